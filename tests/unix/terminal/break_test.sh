#!/usr/bin/env bash
# Ctrl+C while a line is read is the break ("*Break*", status 130); SIGTERM
# during a key wait ends the run with 143. Both restore the terminal.
# usage: break_test.sh DRIVER break|terminate, or --list for the cases
cases=(break terminate)
[ "${1:-}" != --list ] || { printf '%s\n' "${cases[@]}"; exit 0; }
source "$(dirname "$0")/../../tmux/lib.sh"
driver=$1
case_name=$2
result=$TEST_DIR/result

tmux_start "$driver" "$result"
tmux_wait_for '^keys:'
case $case_name in
break)
    tmux_send C-c q # Ctrl+C in a key wait is an ordinary key
    wait_for_file "$result" '^key 71$'
    grep -qx 'key 03' "$result" || fail "Ctrl+C in a key wait not read as code 3: $(cat "$result")"
    tmux_wait_for '^line:'
    tmux_send_text 'typed'
    tmux_send C-c
    tmux_expect_clean_exit 130
    [ "$(tail -n 1 "$result")" = break ] || fail "the break was not reported: $(cat "$result")"
    tmux_wait_for '^\*Break\*$'
    ;;
terminate)
    kill -TERM "$(tmux_command_pid)"
    tmux_expect_clean_exit 143
    ;;
*) fail "no case $case_name" ;;
esac
echo PASS
