#!/usr/bin/env bash
# The driver's screen in a 256-colour terminal: box glyphs at their columns,
# each slot's colour, wrapping at column 80; with "/m" light grey only.
# usage: screen_test.sh DRIVER colours|monochrome, or --list for the cases
cases=(colours monochrome)
[ "${1:-}" != --list ] || { printf '%s\n' "${cases[@]}"; exit 0; }
source "$(dirname "$0")/../../tmux/lib.sh"
driver=$1
case_name=$2
esc=$'\e'

if [ "$case_name" = monochrome ]; then
    # Every slot light grey.
    tmux_start "$driver" "$TEST_DIR/result" /m
    tmux_wait_for '^keys:'
    colours=$(tmux_capture_colours)
    foregrounds=$(grep -oE "${esc}\[[0-9;]*m" <<<"$colours" | sort -u | tr -d "$esc" | tr '\n' ' ')
    [ "$foregrounds" = "[37m [40m " ] || fail "monochrome shows more than light grey on black: $foregrounds"
    echo PASS
    exit 0
fi
[ "$case_name" = colours ] || fail "no case $case_name"

tmux_start "$driver" "$TEST_DIR/result"
tmux_wait_for '^keys:'
screen=$(tmux_capture)
for row in 1 2 3 4 5; do
    line=$(sed -n "${row}p" <<<"$screen")
    [ "${line:8:6}" = "╔═╗║╚╝" ] || fail "row $row: box characters not in columns 9-14: '$line'"
done
[ "$(sed -n 6p <<<"$screen")" = "$(printf -- '-%.0s' {1..80})" ] || fail "row 6 is not 80 dashes"
[ "$(sed -n 7p <<<"$screen")" = "WRAP" ] || fail "text past column 80 did not go on at row 7"

# Light blue, light green, light red, light magenta, yellow, all on black.
colours=$(tmux_capture_colours)
expected=(94 92 91 95 93)
for i in 0 1 2 3 4; do
    line=$(sed -n "$((i + 1))p" <<<"$colours")
    [[ "$line" == *"${esc}[${expected[$i]}m"*"slot"* ]] || fail "row $((i + 1)) not in colour ${expected[$i]}: $(cat -v <<<"$line")"
done
[[ "$(sed -n 1p <<<"$colours")" == *"${esc}[40m"* ]] || fail "background is not black"
[ "$(tmux_cursor_visible)" = 0 ] || fail "cursor shown outside a line read"
tmux_send q
tmux_wait_for '^line:'
[ "$(tmux_cursor_visible)" = 1 ] || fail "cursor hidden while a line is read"
tmux_send Enter Enter
tmux_wait_for_exit

echo PASS
