#!/usr/bin/env bash
# The README's picture of the Windows edition: build-windows/volmi.exe run
# under Wine in an 80 x 25 tmux pane, its title screen captured with its
# colours and drawn as a page by headless Chromium.
# usage: doc/screenshots/windows_screenshot.sh  (from the source folder,
# after cmake --build --preset windows)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../tests/tmux/lib.sh"
volmi=$(pwd)/build-windows/volmi.exe
export WINEPREFIX=$(pwd)/build-windows/wine-prefix WINEDEBUG=-all
cd "$TEST_DIR"
tmux_start wine "$volmi"
tmux_wait_for 'Press enter/return to continue.'
tmux_capture_colours | /usr/bin/python3 "$here/capture_to_html.py" "VOLMI under Wine" >"$TEST_DIR/screen.html"
chromium --headless --no-sandbox --disable-gpu --hide-scrollbars --window-size=756,566 \
    --screenshot="$here/windows.png" "file://$TEST_DIR/screen.html" >/dev/null 2>&1
echo "written $here/windows.png"
