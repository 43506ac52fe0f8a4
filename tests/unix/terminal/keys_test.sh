#!/usr/bin/env bash
# Keys and line editing at the terminal: F1, arrows and Esc read as single
# keys, é as byte 0x82, edits come back exact, the 256th character refused,
# Up recalls the line before; afterwards the terminal mode is as it was and
# the cursor visible. usage: keys_test.sh DRIVER
source "$(dirname "$0")/../../tmux/lib.sh"
driver=$1
result=$TEST_DIR/result

tmux_start "$driver" "$result"
tmux_wait_for '^keys:'
tmux_send F1 Up Down Left Right Escape
tmux_send_text 'é'
tmux_send q
wait_for_file "$result" '^key 71$'
keys=$(grep '^key' "$result" | cut -d' ' -f2 | tr '\n' ' ')
[ "$keys" = "003b 0048 0050 004b 004d 1b 82 71 " ] || fail "keys read as: $keys"

tmux_wait_for '^line:'
# "abcd", Backspace -> "abc", two Left, "X" -> "aXbc", Delete -> "aXc",
# End, "é" -> "aXcé", Home, "<" -> "<aXcé".
tmux_send_text 'abcd'
tmux_send BSpace Left Left
tmux_send_text 'X'
tmux_send Delete End
tmux_send_text 'é'
tmux_send Home
tmux_send_text '<'
tmux_send Enter
wait_for_file "$result" '^line '
[ "$(sed -n '/^line/{p;q}' "$result")" = "line 3c61586382" ] || fail "edited line came back as $(grep '^line' "$result")"

# 300 characters typed: the line keeps the first 255.
tmux_send_text "$(printf 'z%.0s' {1..300})"
tmux_send Enter
wait_for_file "$result" "^line (7a){255}$"
# Up recalls the line before it; then an empty line and one more key end the driver.
tmux_send Up Enter Enter Enter
tmux_wait_for_exit
[ "$(grep -c -E '^line (7a){255}$' "$result")" = 2 ] || fail "Up did not recall the last line"
grep -qx done "$result" || fail "driver did not finish"
[ "$(cat "$TEST_DIR/status")" = 0 ] || fail "exit status $(cat "$TEST_DIR/status")"
cmp -s "$TEST_DIR/stty.before" "$TEST_DIR/stty.after" || fail "terminal mode not restored"
[ "$(tmux_cursor_visible)" = 1 ] || fail "cursor left hidden"
echo PASS
