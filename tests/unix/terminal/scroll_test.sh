#!/usr/bin/env bash
# Lines read past row 25 scroll the screen up; the cursor stays on the 25 rows.
# usage: scroll_test.sh DRIVER
source "$(dirname "$0")/../../tmux/lib.sh"
driver=$1

tmux_start "$driver" "$TEST_DIR/result"
tmux_wait_for '^keys:'
tmux_send q
tmux_wait_for '^line:'
# "line:" is on row 10 and the lines start on row 11: 18 lines run 4 rows past row 25.
for i in $(seq 1 18); do
    tmux_send_text "l$i"
    tmux_send Enter
done
tmux_wait_for '^l18$'
screen=$(tmux_capture)
[ "$(sed -n 24p <<<"$screen")" = l18 ] || fail "last line not on row 24"
[ "$(sed -n 6p <<<"$screen")" = line: ] || fail "screen did not scroll by 4 rows"
[ "$(sed -n 1p <<<"$screen")" = "slot 14 ╔═╗║╚╝" ] || fail "top rows not scrolled away"
[ "$(tmux_cmd display-message -p -t "$TMUX_TARGET" '#{cursor_y}')" = 24 ] || fail "cursor not on row 25"
echo PASS
