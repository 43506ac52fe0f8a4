#!/usr/bin/env bash
# In a locale that is not UTF-8 the box characters come from the terminal's
# line-drawing set. usage: line_drawing_test.sh DRIVER
TMUX_PANE_LANG=C
source "$(dirname "$0")/../../tmux/lib.sh"
driver=$1

tmux_start "$driver" "$TEST_DIR/result"
tmux_wait_for '^keys:'
# tmux shows the line-drawing set as Shift Out, then the VT100 letters.
row=$(tmux_capture_colours | sed -n 1p)
[[ "$row" == *"slot 09 "$'\x0e'"lqkxmj"* ]] || fail "box characters not drawn with the line-drawing set: $(cat -v <<<"$row")"
[[ "$(tmux_capture_colours | sed -n 2p)" == *$'\x0f'"slot 10"* ]] || fail "line-drawing set not left after the box characters"
echo PASS
