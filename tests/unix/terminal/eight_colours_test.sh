#!/usr/bin/env bash
# On an 8-colour terminal (TERM=xterm) the bright slots are bold plus the base
# colour. usage: eight_colours_test.sh DRIVER
TMUX_TERM=xterm
source "$(dirname "$0")/../../tmux/lib.sh"
driver=$1
esc=$'\e'

tmux_start "$driver" "$TEST_DIR/result"
tmux_wait_for '^keys:'
colours=$(tmux_capture_colours)
first=$(sed -n 1p <<<"$colours")
[[ "$first" == *"${esc}[1m"* && "$first" == *"${esc}[34m"* ]] || fail "slot 9 is not bold blue: $(cat -v <<<"$first")"
expected=(34 32 31 35 33)
for i in 1 2 3 4; do
    line=$(sed -n "$((i + 1))p" <<<"$colours")
    [[ "$line" == *"${esc}[${expected[$i]}m"*"slot"* ]] || fail "row $((i + 1)) not in base colour ${expected[$i]}"
done
# capture-pane shows changes only: bold must never be switched off in between,
# and no bright (9x) colour may appear.
sed -n 1,5p <<<"$colours" | grep -qE "${esc}\[(0|22)m|${esc}\[9[0-7]m" && fail "bold dropped or bright colour used"
echo PASS
