# Shared helpers for tests that run a program in tmux and read the screen back.
# Source it from a bash test script:
#
#   source "$(dirname "$0")/../tmux/lib.sh"
#   tmux_start "$program" args...     # 80 x 25 pane, TERM=$TMUX_TERM (xterm-256color),
#                                     # LANG=$TMUX_PANE_LANG (C.UTF-8)
#   tmux_wait_for 'Press enter'       # poll the screen until a pattern shows
#   tmux_send Enter; tmux_send_text 'hello'
#   tmux_capture_colours | grep ...   # the screen with its colour sequences
#
# Every session runs on a private server (tmux -L), so tests run in parallel;
# the server is killed when the script exits. A wait fails the test after
# TMUX_TIMEOUT seconds (default 10), never sleeps for a fixed time.
set -euo pipefail

TMUX_TIMEOUT=${TMUX_TIMEOUT:-10}
TMUX_TERM=${TMUX_TERM:-xterm-256color}
TMUX_PANE_LANG=${TMUX_PANE_LANG:-C.UTF-8}  # the locale of the command in the pane
export LANG=C.UTF-8 LC_ALL=C.UTF-8
TEST_DIR=$(mktemp -d "${TMPDIR:-/tmp}/volmi-tmux.XXXXXX")
TMUX_SOCKET="volmi-$$-${RANDOM}"
TMUX_TARGET="test:0.0"
TMUX_LIB_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

tmux_cmd() { tmux -L "$TMUX_SOCKET" -f /dev/null "$@"; }

tmux_cleanup() {
    tmux_cmd kill-server >/dev/null 2>&1 || true
    rm -rf "$TEST_DIR"
}
trap tmux_cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    if tmux_cmd has-session -t test 2>/dev/null; then
        echo "--- screen:" >&2
        tmux_cmd capture-pane -p -t "$TMUX_TARGET" >&2 || true
    fi
    exit 1
}

# Starts the command in a fresh 80 x 25 pane, inside run_in_pane.sh, which
# notes `stty -g` before and after the command ($TEST_DIR/stty.before,
# stty.after), its exit status ($TEST_DIR/status) and then keeps the pane open.
tmux_start() {
    tmux_cmd new-session -d -s test -x 80 -y 25 \
        env TERM="$TMUX_TERM" LANG="$TMUX_PANE_LANG" LC_ALL="$TMUX_PANE_LANG" \
        bash "$TMUX_LIB_DIR/run_in_pane.sh" "$TEST_DIR" "$@"
}

tmux_capture() { tmux_cmd capture-pane -p -t "$TMUX_TARGET"; }
# With the colour and attribute sequences of each cell.
tmux_capture_colours() { tmux_cmd capture-pane -p -e -t "$TMUX_TARGET"; }

# Named keys as tmux knows them: Enter, BSpace, Left, F1, Escape, C-c ...
tmux_send() { tmux_cmd send-keys -t "$TMUX_TARGET" "$@"; }
# Literal text, one key per character.
tmux_send_text() { tmux_cmd send-keys -t "$TMUX_TARGET" -l "$1"; }

# Polls until the command succeeds, or fails the test after the timeout.
wait_until() {
    local what=$1
    shift
    local deadline=$((SECONDS + TMUX_TIMEOUT))
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || fail "timed out waiting for $what"
        sleep 0.05
    done
}

screen_has() { tmux_capture | grep -qE -- "$1"; }
# Waits until the screen shows the extended regular expression.
tmux_wait_for() { wait_until "screen to show '$1'" screen_has "$1"; }

file_has() { [ -f "$1" ] && grep -qE -- "$2" "$1"; }
# Waits until a file holds a line matching the extended regular expression.
wait_for_file() { wait_until "$1 to hold '$2'" file_has "$1" "$2"; }

# Waits until the command in the pane has ended; its status is then in
# $TEST_DIR/status.
tmux_wait_for_exit() { wait_for_file "$TEST_DIR/status" '^[0-9]+$'; }

# 1 when the pane's cursor is visible, 0 when hidden.
tmux_cursor_visible() { tmux_cmd display-message -p -t "$TMUX_TARGET" '#{cursor_flag}'; }

# Waits until the command in the pane has ended, then fails unless it ended
# with the given status, the terminal mode as it was and the cursor visible.
tmux_expect_clean_exit() {
    tmux_wait_for_exit
    local status
    status=$(cat "$TEST_DIR/status")
    [ "$status" = "$1" ] || fail "exit status $status, expected $1"
    cmp -s "$TEST_DIR/stty.before" "$TEST_DIR/stty.after" || fail "terminal mode not restored"
    [ "$(tmux_cursor_visible)" = 1 ] || fail "cursor hidden after the end"
}

# The closing pause: its prompt shows and the run waits for a key, then gets one.
tmux_answer_closing_pause() {
    tmux_wait_for '^Hit any key to return to system$'
    [ ! -f "$TEST_DIR/status" ] || fail "ended before the key"
    tmux_send x
}
