#!/usr/bin/env bash
# The Windows console's sequences path, the one Windows 10 and 11 consoles
# take, drawn into a real terminal: the Windows console built natively
# (windows_console_in_pane) runs in one tmux pane and the Unix program in
# another, both 80 x 25; the same keys go to both. Each screen the Windows
# console draws is compared with its golden screen in tests/screens where
# there is one, and with the Unix program's, cell for cell: the text, the
# colour of each character, every cell on black, the cursor's place and
# whether it shows. Through the title, the instructions, the name, turns,
# the editing keys, Ctrl+L, the 255 limit, the small-window notice and
# resizes, the fatal report and the break, to the hand-back: the terminal
# scenarios of tests/scenarios/terminal.sh.
# usage: sequences_test.sh WINDOWS_CONSOLE_IN_PANE VOLMI CASE, or --list for the cases
cases=(title instructions turns editing code_page limit break quit_at_name small_window resize fatal second_run)
[ "${1:-}" != --list ] || { printf '%s\n' "${cases[@]}"; exit 0; }
source "$(dirname "$0")/../../tmux/lib.sh"
windows_program=$1
unix_program=$2
case_name=$3
mkdir "$TEST_DIR/windows" "$TEST_DIR/unix"
TMUX_TARGET=windows:0.0
program=("$windows_program")
# The pane program's transcript is the Unix program's file, held alike.
pipe_program=("$unix_program")
source "$(dirname "$0")/../../scenarios/terminal.sh"
run_folders=("$TEST_DIR/windows" "$TEST_DIR/unix")
small_window_word=window

show_both_screens() {
    local session
    for session in windows unix; do
        echo "--- the $session run's screen (cursor $(cursor_of "$session" 2>/dev/null)):"
        tmux_cmd capture-pane -p -t "$session:0.0" 2>/dev/null || true
        [ ! -f "$TEST_DIR/$session/status" ] || echo "--- it ended with status $(cat "$TEST_DIR/$session/status")"
    done
}
fail_context_add show_both_screens

# Starts both in panes of the given size, each in a folder of its own.
start_program_sized() {
    local columns=$1 rows=$2 session program
    shift 2
    note_run_dates
    for session in windows unix; do
        program=$windows_program
        [ "$session" = windows ] || program=$unix_program
        (cd "$TEST_DIR/$session" &&
            tmux_cmd new-session -d -s "$session" -x "$columns" -y "$rows" \
                env TERM="$TMUX_TERM" LANG=C.UTF-8 LC_ALL=C.UTF-8 \
                bash "$TMUX_LIB_DIR/run_in_pane.sh" "$TEST_DIR/$session" "$program" "$@")
    done
}
send_keys() { tmux_cmd send-keys -t windows:0.0 "$@" && tmux_cmd send-keys -t unix:0.0 "$@"; }
send_text() { send_keys -l "$1"; }
resize_window() { tmux_cmd resize-window -t windows -x "$1" -y "$2" && tmux_cmd resize-window -t unix -x "$1" -y "$2"; }
scribble() {
    local session
    for session in windows unix; do
        printf '\e[5;1H%s\e[H' "$1" >"$(tmux_cmd display-message -p -t "$session:0.0" '#{pane_tty}')"
    done
}

shows() { tmux_cmd capture-pane -p -t "$1:0.0" | grep -qE -- "$2"; }
wait_for() {
    wait_until "the Windows console to show '$1'" shows windows "$1"
    wait_until "the Unix program to show '$1'" shows unix "$1"
}
cursor_of() { TMUX_TARGET=$1:0.0 screen_cursor; }

# Whether the two panes show the same screen now; the differences in
# $TEST_DIR/differences. The small-window notice names the window on
# Windows where Unix names the terminal: the one word read as Unix's.
same_screens() {
    tmux_cmd capture-pane -p -e -t unix:0.0 >"$TEST_DIR/unix.capture"
    tmux_cmd capture-pane -p -e -t windows:0.0 |
        sed -E '1s/^((\x1b\[[0-9;]*m)*)This window is /\1This terminal is /' >"$TEST_DIR/windows.capture"
    "${VOLMI_SCREEN_TOOL:?the screen checker}" same "$TEST_DIR/unix.capture" "$TEST_DIR/windows.capture" \
        >"$TEST_DIR/differences" || return 1
    local unix_cursor windows_cursor
    unix_cursor=$(cursor_of unix)
    windows_cursor=$(cursor_of windows)
    [ "$unix_cursor" = "$windows_cursor" ] && return 0
    echo "cursor (column,row from 0): the Unix program's $unix_cursor, the Windows console's $windows_cursor" \
        >"$TEST_DIR/differences"
    return 1
}
# Both panes have drawn what the keys sent so far ask for: the same screen,
# waited for, since either may still be drawing.
expect_alike() {
    local deadline=$((SECONDS + TMUX_TIMEOUT))
    until same_screens; do
        [ "$SECONDS" -lt "$deadline" ] || fail "$1: the screens differ: $(cat "$TEST_DIR/differences")"
        sleep 0.1
    done
}
# The golden screen, and the Unix program's.
expect_golden() {
    tmux_expect_screen "$1"
    expect_alike "$1"
}
# Both ended with the status, the terminal's mode as they found it, the
# screens they leave the same and the cursor handed back to the same place.
expect_end() {
    local session status
    for session in windows unix; do
        wait_for_file "$TEST_DIR/$session/status" '^[0-9]+$'
        status=$(cat "$TEST_DIR/$session/status")
        [ "$status" = "$1" ] || fail "the $session run ended with status $status, expected $1"
        cmp -s "$TEST_DIR/$session/stty.before" "$TEST_DIR/$session/stty.after" ||
            fail "the $session run left the terminal's mode changed"
    done
    expect_alike "after the end"
    [ "$(tmux_cursor_visible)" = 1 ] || fail "cursor hidden after the end"
}
# The Windows console's transcript, and the Unix program's alike, the start
# line's date and time aside.
expect_transcript() {
    check_transcript "$TEST_DIR/windows/VOLMI.OUT" "$@"
    cmp -s <(sed -E "s/${start_line_form}/C> /" "$TEST_DIR/unix/VOLMI.OUT") \
        <(sed -E "s/${start_line_form}/C> /" "$TEST_DIR/windows/VOLMI.OUT") ||
        fail "the transcripts differ: $(diff <(cat -A "$TEST_DIR/unix/VOLMI.OUT") <(cat -A "$TEST_DIR/windows/VOLMI.OUT"))"
}

run_scenario "$case_name"
echo PASS
