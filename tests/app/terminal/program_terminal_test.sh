#!/usr/bin/env bash
# The whole program in a real terminal (tmux, 80 x 25, xterm-256color,
# UTF-8): the terminal scenarios of tests/scenarios/terminal.sh, and
# monochrome.
# usage: program_terminal_test.sh VOLMI CASE, or --list for the cases
cases=(title instructions turns editing code_page limit break quit_at_name small_window resize fatal second_run monochrome)
[ "${1:-}" != --list ] || { printf '%s\n' "${cases[@]}"; exit 0; }
source "$(dirname "$0")/../../tmux/lib.sh"
volmi=$1
case_name=$2
esc=$'\e'
program=("$volmi")
pipe_program=("$volmi")
source "$(dirname "$0")/../../scenarios/terminal.sh"
cd "$TEST_DIR"

# The SGR colour codes used anywhere on the screen.
colours_used() { tmux_capture_colours | grep -oE "${esc}\[[0-9;]*m" | sort -u | tr -d "$esc" | tr '\n' ' '; }

case $case_name in
monochrome)
    start_program /M
    wait_for 'Press enter/return to continue.'
    [ "$(colours_used)" = "[37m [40m " ] || fail "title in more than light grey: $(colours_used)"
    send_keys Enter y
    wait_for 'I N S T R U C T I O N S'
    [ "$(colours_used)" = "[37m [40m " ] || fail "instructions in more than light grey: $(colours_used)"
    send_keys Enter
    wait_for 'WHO AM I TALKING TO'
    send_text Bo
    send_keys Enter
    wait_for 'HELLO BO'
    send_text 'I am sad.'
    wait_for 'I am sad'
    [ "$(colours_used)" = "[37m [40m " ] || fail "turn in more than light grey: $(colours_used)"
    ;;
*) run_scenario "$case_name" ;;
esac
echo PASS
