#!/usr/bin/env bash
# volmi.exe at a console: Wine's console in tmux (80 x 25), which Wine draws
# on the terminal it runs in. The screens against tests/screens, the editing
# keys, code page 437 in the transcript, the 255 limit, Ctrl+C, QUIT and the
# hand-back's row, a window too small, a fatal error, a second run in the
# same folder; and plain streams at the console (output to a file): the break
# and the code pages put back.
# usage: windows_console_test.sh VOLMI.EXE CASE
# The environment: WINEPREFIX (booted), VOLMI_WINE_RUN (windows/cmake/wine-run.sh),
# VOLMI_SCREEN_TOOL_EXE (the screen checker, a Windows program too).
TMUX_TIMEOUT=${TMUX_TIMEOUT:-60}  # Wine starts slower than a Unix program
source "$(dirname "$0")/../tmux/lib.sh"
volmi=$1
case_name=$2
export WINEDEBUG=-all
cd "$TEST_DIR"

# The screen checker runs under Wine as well.
VOLMI_SCREEN_TOOL="$TEST_DIR/screen_tool"
printf '#!/bin/sh\nexec sh "%s" "%s" "$@"\n' "${VOLMI_WINE_RUN:?}" "${VOLMI_SCREEN_TOOL_EXE:?}" >"$VOLMI_SCREEN_TOOL"
chmod +x "$VOLMI_SCREEN_TOOL"

row() { tmux_capture | sed -n "${1}p"; }
start_volmi() {
    tmux_start wine "$volmi" "$@"
    tmux_wait_for 'Press enter/return to continue.'
}
# Wine's console knows the Home and End keys as xterm sends them, not as
# tmux does (ESC [1~, ESC [4~): they are typed as xterm's.
send_home() { tmux_send_text $'\e[H'; }
send_end() { tmux_send_text $'\e[F'; }
tmux_cursor_position() { tmux_cmd display-message -p -t "$TMUX_TARGET" '#{cursor_x},#{cursor_y}'; }
quit_and_expect_end() {
    tmux_send_text quit
    tmux_send Enter
    tmux_expect_clean_exit 0
}

# Wine's console takes the pane's terminal into its own mode only as its
# first read of the console begins; a key typed before that can be lost in
# the terminal's line mode (shown there as ^J). At the title, where a second
# Enter does no harm (the offer waits for y or n), Enter is typed again until
# the program's output ($1) holds the offer.
enter_past_the_title() {
    local deadline=$((SECONDS + TEST_TIMEOUT)) tries
    until file_has "$1" 'Do you want and/or need instructions\?'; do
        [ "$SECONDS" -lt "$deadline" ] || fail "timed out after $TEST_TIMEOUT s waiting for the offer in $1"
        tmux_send Enter
        for tries in $(seq 100); do
            file_has "$1" 'Do you want and/or need instructions\?' && break
            sleep 0.02
        done
    done
}

case $case_name in
title)
    start_volmi
    tmux_expect_opening_screens Enter
    ;;
instructions)
    start_volmi
    tmux_send Enter y
    tmux_wait_for 'I N S T R U C T I O N S'
    tmux_expect_screen instructions
    tmux_send Enter
    tmux_wait_for 'WHO AM I TALKING TO'
    ;;
turns)
    start_volmi
    tmux_reach_first_turn Ann
    tmux_send_text 'I need a rest.'
    tmux_wait_for '^I need a rest\.$'
    tmux_expect_screen turn
    tmux_send Enter
    tmux_wait_for '^WHAT WOULD IT MEAN TO YOU IF YOU GOT A REST\?$'
    quit_and_expect_end
    screen_has '^quit$' || fail "last screen not kept"
    # Handed back at the start of the row below the last text (row 4).
    [ "$(tmux_cursor_position)" = 0,4 ] || fail "cursor handed back at $(tmux_cursor_position), not 0,4"
    check_transcript VOLMI.OUT "$stars" "C> ANN" \
        "S> HELLO ANN.  WHAT CAN I HELP YOU WITH TODAY?" "U> I NEED A REST." \
        "S> WHAT WOULD IT MEAN TO YOU IF YOU GOT A REST?" "U> QUIT"
    ;;
editing)
    start_volmi
    tmux_reach_first_turn Ann
    # "I am sad" from "xI a sadd": Home, Delete, End, Backspace, Left, typed in the middle.
    tmux_send_text 'xI a sadd'
    send_home
    tmux_send Delete
    send_end
    tmux_send BSpace Left Left Left Left
    tmux_send_text m
    tmux_wait_for '^I am sad$'
    tmux_send Enter
    tmux_wait_for '^IS IT BECAUSE YOU ARE'
    # Ctrl+U erases the line; Up brings the last line back.
    tmux_send_text 'not this'
    tmux_send C-u
    tmux_send Up
    tmux_wait_for '^I am sad$'
    tmux_send_text '.'
    tmux_send Enter
    wait_for_file VOLMI.OUT '^U> I AM SAD\.'

    quit_and_expect_end
    grep -qx $'U> I AM SAD\r' VOLMI.OUT || fail "edited line: $(show VOLMI.OUT)"
    grep -qx $'U> I AM SAD.\r' VOLMI.OUT || fail "recalled line: $(show VOLMI.OUT)"
    ;;
code_page)
    start_volmi
    tmux_reach_first_turn Ann
    # é has a code page 437 form (0x82); the euro sign has none and is
    # refused, and so are the glyphs of 0x0A, 0x0D and 0x01, which would be
    # control codes in the line.
    tmux_send_text 'Café €é'$'\u25d9\u266a\u263a''!'
    tmux_wait_for '^Café é!$'
    tmux_send Enter
    wait_for_file VOLMI.OUT '^U> CAF'
    quit_and_expect_end
    grep -q $'^U> CAF\x82 \x82!\r$' VOLMI.OUT || fail "typed line not in code page 437: $(show VOLMI.OUT)"
    ;;
limit)
    start_volmi
    tmux_reach_first_turn Ann
    tmux_send_text "$(printf 'a%.0s' {1..300})"
    tmux_wait_for '^a{15}$'  # 255 = 3 rows of 80 and 15
    tmux_send Enter
    tmux_wait_for '^$'
    quit_and_expect_end
    [ "$(sed -n 4p VOLMI.OUT | tr -d '\r')" = "U> $(printf 'A%.0s' {1..255})" ] ||
        fail "line not cut at 255 characters: $(show VOLMI.OUT)"
    ;;
break)
    start_volmi
    tmux_reach_first_turn Ann
    tmux_send_text 'I want a holiday.'
    tmux_send Enter
    tmux_wait_for 'WHAT WOULD IT MEAN'
    tmux_send_text 'half a line'
    tmux_send C-c
    tmux_wait_for '^\*Break\*$'
    tmux_answer_closing_pause
    tmux_expect_clean_exit 130
    [ "$(tail -n 2 VOLMI.OUT | tr -d '\r')" = "S> HELLO ANN.  WHAT CAN I HELP YOU WITH TODAY?
U> I WANT A HOLIDAY." ] || fail "transcript: $(show VOLMI.OUT)"
    ;;
quit_at_name)
    start_volmi
    tmux_send Enter n
    tmux_wait_for 'WHO AM I TALKING TO'
    quit_and_expect_end
    check_transcript VOLMI.OUT "$stars"
    ;;
small_window)
    tmux_cmd new-session -d -s test -x 70 -y 20 bash "$TMUX_LIB_DIR/run_in_pane.sh" "$TEST_DIR" wine "$volmi"
    tmux_wait_for '^This window is 70 x 20;$'
    tmux_wait_for '^VOLMI needs at least 80 x 24\.$'
    # Keys are still taken: Enter, n and QUIT end the run.
    tmux_send Enter n
    tmux_send_text quit
    tmux_send Enter
    tmux_expect_clean_exit 0
    ;;
second_run)
    start_volmi
    tmux_reach_first_turn Ann
    # The second run in the same folder, through a pipe, while the first holds VOLMI.OUT.
    status=0
    printf '\nnBo\nquit\n' | sh "$VOLMI_WINE_RUN" "$volmi" >"$TEST_DIR/out" 2>"$TEST_DIR/err" || status=$?
    [ "$status" = 1 ] || fail "second run ended with status $status"
    grep -q 'Path/File access error' "$TEST_DIR/err" || fail "second run's report: $(show "$TEST_DIR/err")"
    quit_and_expect_end
    check_transcript VOLMI.OUT "$stars" "C> ANN" \
        "S> HELLO ANN.  WHAT CAN I HELP YOU WITH TODAY?" "U> QUIT"
    ;;
streams_break)
    # The output to a file, the input the console in its own line mode: the
    # stream console, whose break is Ctrl+C while a line is read.
    # Here Ctrl+C reaches the pane's processes as SIGINT too: Wine takes it
    # for the console's Ctrl+C; the shell that starts it goes by exec, so
    # that none dies of it in between.
    tmux_start bash -c 'exec wine "$0" >out.txt' "$volmi"
    wait_for_file out.txt 'Press enter/return to continue'
    enter_past_the_title out.txt
    tmux_send n Enter
    wait_for_file out.txt 'WHO AM I TALKING TO'
    tmux_send_text Ann
    tmux_send Enter
    wait_for_file out.txt 'HELLO ANN'
    tmux_send_text 'half a line'
    tmux_send C-c
    wait_for_file out.txt 'Hit any key to return to system'
    [ ! -f "$TEST_DIR/status" ] || fail "ended before the key"
    tmux_send x Enter
    tmux_wait_for_exit
    [ "$(cat "$TEST_DIR/status")" = 130 ] || fail "exit status $(cat "$TEST_DIR/status"), expected 130"
    grep -q '^\*Break\*' out.txt || fail "no *Break*: $(show out.txt)"
    ;;
streams_code_pages)
    # Code page 437 for the run where plain streams meet the console; the
    # code pages found (850 here) put back on the way out.
    tmux_start wine "${VOLMI_CODE_PAGE_PROBE:?}" "$volmi" out.txt
    wait_for_file out.txt 'Press enter/return to continue'
    enter_past_the_title out.txt
    tmux_send n Enter
    wait_for_file out.txt 'WHO AM I TALKING TO'
    tmux_send_text quit
    tmux_send Enter
    tmux_wait_for '^status 0 input 850 output 850$'
    ;;
fatal)
    # A folder in the way of VOLMI.OUT: the report on the screen, the pause, status 1.
    mkdir VOLMI.OUT
    start_volmi
    tmux_send Enter n
    tmux_wait_for '^Path/File access error'
    screen_has '^Do you want and/or need instructions\?$' || fail "the report took the place of the screen's text"
    tmux_answer_closing_pause
    tmux_expect_clean_exit 1
    ;;
*) fail "no case $case_name" ;;
esac
echo PASS
