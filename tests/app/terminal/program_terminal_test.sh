#!/usr/bin/env bash
# The whole program in a real terminal (tmux, 80 x 25, xterm-256color,
# UTF-8): the title box, the offer and the instructions page, the greeting
# and a turn, each against its screen in tests/screens; monochrome, the
# break and QUIT.
# usage: program_terminal_test.sh VOLMI CASE
source "$(dirname "$0")/../../tmux/lib.sh"
volmi=$1
case_name=$2
esc=$'\e'
cd "$TEST_DIR"

row() { tmux_capture | sed -n "${1}p"; }
start_volmi() {
    tmux_start "$volmi" "$@"
    tmux_wait_for 'Press enter/return to continue.'
}
# The SGR colour codes used anywhere on the screen.
colours_used() { tmux_capture_colours | grep -oE "${esc}\[[0-9;]*m" | sort -u | tr -d "$esc" | tr '\n' ' '; }

case $case_name in
title)
    start_volmi
    # Two Enters: the second goes to the offer.
    tmux_expect_opening_screens Enter Enter
    ;;
instructions)
    start_volmi
    tmux_send Enter y
    tmux_wait_for 'I N S T R U C T I O N S'
    tmux_expect_screen instructions
    tmux_send Enter
    tmux_wait_for 'WHO AM I TALKING TO'
    [ -z "$(tmux_capture | grep -v 'WHO AM I' | tr -d ' \n')" ] || fail "screen not cleared before the greeting"
    ;;
turns)
    start_volmi
    tmux_reach_first_turn Ann
    tmux_send_text 'I need a rest.'
    tmux_wait_for '^I need a rest\.$'
    tmux_expect_screen turn
    tmux_send Enter
    tmux_wait_for '^WHAT WOULD IT MEAN TO YOU IF YOU GOT A REST\?$'
    # A reply longer than 80 characters goes on at row 3.
    tmux_send_text 'I want to see the long summer afternoons at the old lake house by the pines again.'
    tmux_send Enter
    tmux_wait_for '^WHAT WOULD IT MEAN TO YOU IF YOU GOT'
    [ "$(row 2)$(row 3)" = "WHAT WOULD IT MEAN TO YOU IF YOU GOT TO SEE THE LONG SUMMER AFTERNOONS AT THE OLD LAKE HOUSE BY THE PINES AGAIN?" ] ||
        fail "long reply: '$(row 2)' '$(row 3)'"
    [ "$(row 2 | wc -m)" = 81 ] || fail "row 2 not full"
    tmux_send_text quit
    tmux_send Enter
    tmux_expect_clean_exit 0
    # The last screen stays visible.
    screen_has '^quit$' || fail "last screen not kept"
    [ "$(tail -n 1 VOLMI.OUT)" = $'U> QUIT\r' ] || fail "transcript not complete"
    ;;
monochrome)
    start_volmi /M
    [ "$(colours_used)" = "[37m [40m " ] || fail "title in more than light grey: $(colours_used)"
    tmux_send Enter y
    tmux_wait_for 'I N S T R U C T I O N S'
    [ "$(colours_used)" = "[37m [40m " ] || fail "instructions in more than light grey: $(colours_used)"
    tmux_send Enter
    tmux_wait_for 'WHO AM I TALKING TO'
    tmux_send_text Bo
    tmux_send Enter
    tmux_wait_for 'HELLO BO'
    tmux_send_text 'I am sad.'
    tmux_wait_for 'I am sad'
    [ "$(colours_used)" = "[37m [40m " ] || fail "turn in more than light grey: $(colours_used)"
    ;;
break)
    start_volmi
    tmux_reach_first_turn Ann
    tmux_send_text 'I want a holiday.'
    tmux_send Enter
    tmux_wait_for 'WHAT WOULD IT MEAN'
    tmux_send_text 'half a line'
    tmux_send C-c
    tmux_wait_for '^\*Break\*$'
    tmux_answer_closing_pause
    tmux_expect_clean_exit 130
    [ "$(tail -n 2 VOLMI.OUT | tr -d '\r')" = "S> HELLO ANN.  WHAT CAN I HELP YOU WITH TODAY?
U> I WANT A HOLIDAY." ] || fail "transcript: $(cat -A VOLMI.OUT)"
    ;;
*) fail "no case $case_name" ;;
esac
echo PASS
