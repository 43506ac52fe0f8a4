#!/usr/bin/env bash
# The README's picture of the terminal edition: build/volmi in an 80 x 25
# tmux pane (xterm-256color), its title screen captured with its colours and
# drawn as a page by headless Chromium.
# usage: doc/screenshots/terminal_screenshot.sh  (from the source folder,
# after cmake --build --preset default --target volmi)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../tests/tmux/lib.sh"
volmi=$(pwd)/build/volmi
cd "$TEST_DIR"
tmux_start "$volmi"
tmux_wait_for 'Press enter/return to continue.'
tmux_capture_colours | /usr/bin/python3 "$here/capture_to_html.py" "VOLMI in a terminal" >"$TEST_DIR/screen.html"
chromium --headless --no-sandbox --disable-gpu --hide-scrollbars --window-size=756,566 \
    --screenshot="$here/terminal.png" "file://$TEST_DIR/screen.html" >/dev/null 2>&1
echo "written $here/terminal.png"
