# Shared helpers for tests that run a program in tmux and read the screen back,
# on top of tests/support/test_lib.sh (fail, skip, waits, transcript checks).
# Source it from a bash test script:
#
#   source "$(dirname "$0")/../tmux/lib.sh"
#   tmux_start "$program" args...     # 80 x 25 pane, TERM=$TMUX_TERM (xterm-256color),
#                                     # LANG=$TMUX_PANE_LANG (C.UTF-8)
#   tmux_wait_for 'Press enter'       # poll the screen until a pattern shows
#   tmux_send Enter; tmux_send_text 'hello'
#   tmux_capture_colours | grep ...   # the screen with its colour sequences
#
# Every session runs on a private server (tmux -L) whose socket name is used
# once: the script's pid, a count and the clock. The server is killed when the
# script exits, or by tmux_cleanup, after which the next tmux_start gets a new
# server and socket. A wait fails the test after TMUX_TIMEOUT seconds (default
# TEST_TIMEOUT), never sleeps for a fixed time; a failure shows the screen.
source "$(dirname "${BASH_SOURCE[0]}")/../support/test_lib.sh"

TMUX_TIMEOUT=${TMUX_TIMEOUT:-$TEST_TIMEOUT}
TEST_TIMEOUT=$TMUX_TIMEOUT
TMUX_TERM=${TMUX_TERM:-xterm-256color}
TMUX_PANE_LANG=${TMUX_PANE_LANG:-C.UTF-8}  # the locale of the command in the pane
export LANG=C.UTF-8 LC_ALL=C.UTF-8
make_test_dir tmux
TMUX_TARGET="test:0.0"
TMUX_LIB_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

tmux_servers=0
tmux_new_socket() {
    tmux_servers=$((tmux_servers + 1))
    TMUX_SOCKET="volmi-$$-$tmux_servers-${EPOCHREALTIME/./}"
}
tmux_new_socket

tmux_cmd() { tmux -L "$TMUX_SOCKET" -f /dev/null "$@"; }

# Kills this script's server; a later tmux_start starts a new one on a socket
# of its own.
tmux_cleanup() {
    tmux_cmd kill-server >/dev/null 2>&1 || true
    tmux_new_socket
}
on_exit tmux_cleanup

tmux_show_screen() {
    if tmux_cmd has-session -t test 2>/dev/null; then
        echo "--- screen:"
        tmux_cmd capture-pane -p -t "$TMUX_TARGET" || true
        echo "--- end of screen"
    fi
}
fail_context_add tmux_show_screen

# Starts the command in a fresh 80 x 25 pane, inside run_in_pane.sh, which
# notes `stty -g` before and after the command ($TEST_DIR/stty.before,
# stty.after), its exit status ($TEST_DIR/status) and then keeps the pane open.
tmux_start() { tmux_start_sized 80 25 "$@"; }
# The same in a pane of COLUMNS x ROWS.
tmux_start_sized() {
    local columns=$1 rows=$2
    shift 2
    note_run_dates
    tmux_cmd new-session -d -s test -x "$columns" -y "$rows" \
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

screen_has() { tmux_capture | grep -qE -- "$1"; }
# Waits until the screen shows the extended regular expression.
tmux_wait_for() { wait_until "screen to show '$1'" screen_has "$1"; }

# Waits until the command in the pane has ended; its status is then in
# $TEST_DIR/status.
tmux_wait_for_exit() { wait_for_file "$TEST_DIR/status" '^[0-9]+$'; }

# 1 when the pane's cursor is visible, 0 when hidden.
tmux_cursor_visible() { tmux_cmd display-message -p -t "$TMUX_TARGET" '#{cursor_flag}'; }

# The pid of the command the pane runs (run_in_pane.sh's child).
tmux_command_pid() {
    local pane_pid
    pane_pid=$(tmux_cmd display-message -p -t "$TMUX_TARGET" '#{pane_pid}')
    wait_until "the command in the pane to start" pgrep -P "$pane_pid" >/dev/null
    pgrep -P "$pane_pid" | head -n 1
}

# Waits until the command in the pane has ended, then fails unless it ended
# with the given status, the terminal mode as it was and the cursor visible.
tmux_expect_clean_exit() {
    tmux_wait_for_exit
    local status
    status=$(cat "$TEST_DIR/status")
    [ "$status" = "$1" ] || fail "exit status $status, expected $1"
    cmp -s "$TEST_DIR/stty.before" "$TEST_DIR/stty.after" ||
        fail "terminal mode not restored: $(cat "$TEST_DIR/stty.before") became $(cat "$TEST_DIR/stty.after")"
    [ "$(tmux_cursor_visible)" = 1 ] || fail "cursor hidden after the end"
}

# The closing pause: its prompt shows with the cursor hidden and the run waits
# for a key, then gets one.
tmux_answer_closing_pause() {
    tmux_wait_for '^Hit any key to return to system$'
    [ ! -f "$TEST_DIR/status" ] || fail "ended before the key"
    [ "$(tmux_cursor_visible)" = 0 ] || fail "cursor visible at the closing pause"
    tmux_send x
}

# Fails unless the pane shows the screen of tests/screens/NAME.screen, its
# text and the colour of each character ($VOLMI_SCREEN_TOOL is the checker).
tmux_expect_screen() {
    local differences
    differences=$(tmux_capture_colours | "${VOLMI_SCREEN_TOOL:?the screen checker}" check "$1") || fail "$differences"
}

# From the title to the name typed at the greeting, each screen against its
# golden file: letters and function keys are ignored at the title, then the
# keys given (Enter, or more) go to it; 'n' leaves the offer's question until
# the greeting clears the screen.
tmux_expect_opening_screens() {
    tmux_expect_screen title
    [ "$(tmux_cursor_visible)" = 0 ] || fail "cursor visible on the title screen"
    tmux_send x F1 Up
    tmux_send "$@"
    tmux_wait_for '^Do you want and/or need instructions\?$'
    tmux_expect_screen offer
    tmux_send n
    tmux_wait_for 'WHO AM I TALKING TO'
    tmux_send_text Ann
    tmux_wait_for '^Ann$'
    tmux_expect_screen greeting
    [ "$(tmux_cursor_visible)" = 1 ] || fail "cursor hidden while the name is typed"
}

# Takes the program from its title to the first turn: Enter, no
# instructions, the name; waits for the greeting's reply.
tmux_reach_first_turn() {
    local name=${1:-Ann}
    tmux_wait_for 'Press enter/return to continue.'
    tmux_send Enter n
    tmux_wait_for 'WHO AM I TALKING TO'
    tmux_send_text "$name"
    tmux_send Enter
    tmux_wait_for "^HELLO ${name^^}\.  WHAT CAN I HELP YOU WITH TODAY\?$"
}
