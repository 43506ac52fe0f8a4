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
# resizes, the fatal report and the break, to the hand-back.
# usage: sequences_test.sh WINDOWS_CONSOLE_IN_PANE VOLMI CASE
source "$(dirname "$0")/../../tmux/lib.sh"
windows_program=$1
unix_program=$2
case_name=$3
mkdir "$TEST_DIR/windows" "$TEST_DIR/unix"
TMUX_TARGET=windows:0.0

show_unix_screen() {
    echo "--- the Unix program's screen:"
    tmux_cmd capture-pane -p -t unix:0.0 2>/dev/null || true
}
fail_context_add show_unix_screen

# Starts both in panes of the given size, each in a folder of its own.
start_both() {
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
send_both() { tmux_cmd send-keys -t windows:0.0 "$@" && tmux_cmd send-keys -t unix:0.0 "$@"; }
send_text_both() { send_both -l "$1"; }
resize_both() { tmux_cmd resize-window -t windows -x "$1" -y "$2" && tmux_cmd resize-window -t unix -x "$1" -y "$2"; }

shows() { tmux_cmd capture-pane -p -t "$1:0.0" | grep -qE -- "$2"; }
wait_both() {
    wait_until "the Windows console to show '$1'" shows windows "$1"
    wait_until "the Unix program to show '$1'" shows unix "$1"
}
# The cursor's column and row where it shows, "hidden" where not: a hidden
# cursor's place is nothing the user sees.
cursor_of() {
    tmux_cmd display-message -p -t "$1:0.0" '#{?cursor_flag,#{cursor_x}#,#{cursor_y},hidden}'
}

# Whether the two panes show the same screen now; the differences in
# $TEST_DIR/differences.
same_screens() {
    tmux_cmd capture-pane -p -e -t unix:0.0 >"$TEST_DIR/unix.capture"
    tmux_cmd capture-pane -p -e -t windows:0.0 >"$TEST_DIR/windows.capture"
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
expect_same_as_unix() {
    local deadline=$((SECONDS + TMUX_TIMEOUT))
    until same_screens; do
        [ "$SECONDS" -lt "$deadline" ] || fail "$1: the screens differ: $(cat "$TEST_DIR/differences")"
        sleep 0.1
    done
}
# The golden screen, and the Unix program's.
expect_golden() {
    tmux_expect_screen "$1"
    expect_same_as_unix "$1"
}
# Both ended with the status, the terminal's mode as they found it, the
# screens they leave the same and the cursor handed back to the same place.
expect_both_ended() {
    local session status
    for session in windows unix; do
        wait_for_file "$TEST_DIR/$session/status" '^[0-9]+$'
        status=$(cat "$TEST_DIR/$session/status")
        [ "$status" = "$1" ] || fail "the $session run ended with status $status, expected $1"
        cmp -s "$TEST_DIR/$session/stty.before" "$TEST_DIR/$session/stty.after" ||
            fail "the $session run left the terminal's mode changed"
    done
    expect_same_as_unix "after the end"
    [ "$(tmux_cursor_visible)" = 1 ] || fail "cursor hidden after the end"
}
# The transcripts alike, the start line's date and time aside.
expect_same_transcripts() {
    cmp -s <(sed -E "s/${start_line_form}/C> /" "$TEST_DIR/unix/VOLMI.OUT") \
        <(sed -E "s/${start_line_form}/C> /" "$TEST_DIR/windows/VOLMI.OUT") ||
        fail "the transcripts differ: $(diff <(cat -A "$TEST_DIR/unix/VOLMI.OUT") <(cat -A "$TEST_DIR/windows/VOLMI.OUT"))"
}
reach_first_turn() {
    wait_both 'Press enter/return to continue.'
    send_both Enter n
    wait_both 'WHO AM I TALKING TO'
    send_text_both Ann
    send_both Enter
    wait_both '^HELLO ANN\.  WHAT CAN I HELP YOU WITH TODAY\?$'
    expect_same_as_unix "the first turn"
}
quit_both() {
    send_text_both quit
    send_both Enter
    expect_both_ended 0
}

case $case_name in
title)
    start_both 80 25
    wait_both 'Press enter/return to continue.'
    expect_golden title
    # Letters and function keys do nothing at the title.
    send_both x F1 Up
    expect_golden title
    send_both Enter
    wait_both '^Do you want and/or need instructions\?$'
    expect_golden offer
    send_both n
    wait_both 'WHO AM I TALKING TO'
    send_text_both Ann
    wait_both '^Ann$'
    expect_golden greeting
    ;;
instructions)
    start_both 80 25
    wait_both 'Press enter/return to continue.'
    send_both Enter y
    wait_both 'I N S T R U C T I O N S'
    expect_golden instructions
    send_both Enter
    wait_both 'WHO AM I TALKING TO'
    expect_same_as_unix "the name prompt after the instructions"
    # A name of one letter is refused: the question again on a cleared screen.
    send_text_both 'J'
    send_both Enter
    wait_both '^$'
    expect_same_as_unix "the name prompt again"
    quit_both
    ;;
turns)
    start_both 80 25
    reach_first_turn
    send_text_both 'I need a rest.'
    wait_both '^I need a rest\.$'
    expect_golden turn
    send_both Enter
    wait_both '^WHAT WOULD IT MEAN TO YOU IF YOU GOT A REST\?$'
    expect_same_as_unix "the second turn"
    # A reply longer than a row, and a line typed past the row's end.
    send_text_both 'I want to see the long summer afternoons at the old lake house by the pines again.'
    wait_both '^n\.$'  # 82 characters: the last two on the next row
    expect_same_as_unix "a line longer than a row"
    send_both Enter
    wait_both 'BY THE PINES AGAIN\?$'
    expect_same_as_unix "a reply longer than a row"
    quit_both
    expect_same_transcripts
    ;;
editing)
    start_both 80 25
    reach_first_turn
    # "I am sad" from "xI a sadd": Home, Delete, End, Backspace, Left, typed in the middle.
    send_text_both 'xI a sadd'
    send_both Home Delete End BSpace Left Left Left Left
    send_text_both m
    wait_both '^I am sad$'
    expect_same_as_unix "the line edited"
    # Right and a character refused (no code page 437 form) change nothing.
    send_both Right Right
    send_text_both '€'
    expect_same_as_unix "a refused character"
    send_both Enter
    wait_both '^IS IT BECAUSE YOU ARE'
    # Ctrl+U erases the line; Up brings the last line back, Down leaves it.
    send_text_both 'not this'
    send_both C-u
    wait_both '^$'
    expect_same_as_unix "the line erased"
    send_both Up
    wait_both '^I am sad$'
    expect_same_as_unix "the line recalled"
    send_both Down Up
    send_text_both '.'
    wait_both '^I am sad\.$'
    # Another program writes over the screen; Ctrl+L draws it again.
    for session in windows unix; do
        printf '\e[5;1HSCRIBBLED OVER\e[H' >"$(tmux_cmd display-message -p -t "$session:0.0" '#{pane_tty}')"
    done
    wait_both 'SCRIBBLED OVER'
    send_both C-l
    wait_until "Ctrl+L to draw the screen again" eval '! shows windows SCRIBBLED'
    expect_same_as_unix "after Ctrl+L"
    send_both Enter
    wait_both 'PLEASE DON.T REPEAT YOURSELF!|YOU ARE SAD'
    expect_same_as_unix "the recalled line's turn"
    quit_both
    expect_same_transcripts
    ;;
limit)
    start_both 80 25
    reach_first_turn
    send_text_both "$(printf 'a%.0s' {1..300})"
    wait_both '^a{15}$'  # 255 = 3 rows of 80 and 15
    expect_same_as_unix "255 characters, the rest refused"
    send_both Enter
    wait_both '^$'
    expect_same_as_unix "the turn after the long line"
    quit_both
    expect_same_transcripts
    [ "$(sed -n 4p "$TEST_DIR/windows/VOLMI.OUT" | tr -d '\r')" = "U> $(printf 'A%.0s' {1..255})" ] ||
        fail "line not cut at 255 characters: $(show "$TEST_DIR/windows/VOLMI.OUT")"
    ;;
small_window)
    start_both 70 20
    wait_both '^This (window|terminal) is 70 x 20;$'
    # The notice names the window on Windows and the terminal on Unix; the
    # rest is the same.
    [ "$(tmux_cmd capture-pane -p -t windows:0.0 | head -n 2)" = "This window is 70 x 20;
VOLMI needs at least 80 x 24." ] || fail "the notice: $(tmux_capture | head -n 3)"
    [ "$(cursor_of windows)" = "$(cursor_of unix)" ] || fail "the notice's cursor: $(cursor_of windows), not $(cursor_of unix)"
    # Large enough: the title drawn whole.
    resize_both 80 25
    wait_both 'Press enter/return to continue.'
    expect_golden title
    # Keys taken while the notice shows: the greeting comes in a small
    # window, and a height-only change brings the notice back.
    send_both Enter n
    wait_both 'WHO AM I TALKING TO'
    resize_both 80 20
    wait_until "the notice of the new size" shows windows '^This window is 80 x 20;$'
    send_text_both Bo
    resize_both 80 25
    wait_both '^Bo$'
    expect_same_as_unix "the greeting again, with what was typed meanwhile"
    send_both Enter
    wait_both 'HELLO BO'
    expect_same_as_unix "the first turn after the resizes"
    # A larger window shows the same 80 x 25 screen in its top left.
    resize_both 100 30
    wait_until "the screen drawn for the larger window" eval '[ "$(cursor_of windows)" = "$(cursor_of unix)" ]'
    expect_same_as_unix "in a larger window"
    quit_both
    ;;
fatal)
    # A folder in the way of VOLMI.OUT: the report on the screen, the pause, status 1.
    mkdir "$TEST_DIR/windows/VOLMI.OUT" "$TEST_DIR/unix/VOLMI.OUT"
    start_both 80 25
    wait_both 'Press enter/return to continue.'
    send_both Enter n
    wait_both '^Path/File access error'
    wait_both '^Hit any key to return to system$'
    expect_same_as_unix "the fatal report"
    send_both x
    expect_both_ended 1
    ;;
break)
    start_both 80 25
    reach_first_turn
    send_text_both 'I want a holiday.'
    send_both Enter
    wait_both 'WHAT WOULD IT MEAN'
    send_text_both 'half a line'
    send_both C-c
    wait_both '^\*Break\*$'
    wait_both '^Hit any key to return to system$'
    expect_same_as_unix "the break"
    send_both x
    expect_both_ended 130
    expect_same_transcripts
    ;;
*) fail "no case $case_name" ;;
esac
echo PASS
