#!/usr/bin/env bash
# Ctrl+C while a line is read is the break ("*Break*", status 130); SIGTERM
# during a key wait ends the run with 143. Both restore the terminal.
# usage: break_test.sh DRIVER
source "$(dirname "$0")/../../tmux/lib.sh"
driver=$1
result=$TEST_DIR/result

tmux_start "$driver" "$result"
tmux_wait_for '^keys:'
tmux_send C-c q   # Ctrl+C in a key wait is an ordinary key
wait_for_file "$result" '^key 71$'
grep -qx 'key 03' "$result" || fail "Ctrl+C in a key wait not read as code 3"
tmux_wait_for '^line:'
tmux_send_text 'typed'
tmux_send C-c
tmux_wait_for_exit
[ "$(tail -n 1 "$result")" = break ] || fail "the break was not reported: $(tail -n 1 "$result")"
tmux_wait_for '^\*Break\*$'
[ "$(cat "$TEST_DIR/status")" = 130 ] || fail "exit status $(cat "$TEST_DIR/status") after the break"
cmp -s "$TEST_DIR/stty.before" "$TEST_DIR/stty.after" || fail "terminal mode not restored after the break"
[ "$(tmux_cursor_visible)" = 1 ] || fail "cursor left hidden after the break"

tmux_cleanup
trap tmux_cleanup EXIT
TEST_DIR=$(mktemp -d "${TMPDIR:-/tmp}/volmi-tmux.XXXXXX")
result=$TEST_DIR/result
tmux_start "$driver" "$result"
tmux_wait_for '^keys:'
pid=$(pgrep -P "$(tmux_cmd display-message -p -t "$TMUX_TARGET" '#{pane_pid}')") || fail "driver process not found"
kill -TERM "$pid"
tmux_wait_for_exit
[ "$(cat "$TEST_DIR/status")" = 143 ] || fail "exit status $(cat "$TEST_DIR/status") after SIGTERM"
cmp -s "$TEST_DIR/stty.before" "$TEST_DIR/stty.after" || fail "terminal mode not restored after SIGTERM"
[ "$(tmux_cursor_visible)" = 1 ] || fail "cursor left hidden after SIGTERM"
echo PASS
