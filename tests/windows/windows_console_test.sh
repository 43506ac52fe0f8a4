#!/usr/bin/env bash
# volmi.exe at a console: Wine's console in tmux (80 x 25), which Wine draws
# on the terminal it runs in. The terminal scenarios of
# tests/scenarios/terminal.sh; and plain streams at the console (output to a
# file): the break and the code pages put back.
# usage: windows_console_test.sh VOLMI.EXE CASE, or --list for the cases
# The environment: WINEPREFIX (booted), VOLMI_WINE_RUN (windows/cmake/wine-run.sh),
# VOLMI_SCREEN_TOOL_EXE (the screen checker, a Windows program too).
cases=(title instructions turns editing code_page limit break quit_at_name small_window resize fatal second_run
       streams_break streams_code_pages)
[ "${1:-}" != --list ] || { printf '%s\n' "${cases[@]}"; exit 0; }
TMUX_TIMEOUT=${TMUX_TIMEOUT:-60}  # Wine starts slower than a Unix program
source "$(dirname "$0")/../tmux/lib.sh"
volmi=$1
case_name=$2
export WINEDEBUG=-all
program=(wine "$volmi")
pipe_program=(sh "${VOLMI_WINE_RUN:?}" "$volmi")
source "$(dirname "$0")/../scenarios/terminal.sh"
small_window_word=window
cd "$TEST_DIR"

# The screen checker runs under Wine as well.
VOLMI_SCREEN_TOOL="$TEST_DIR/screen_tool"
printf '#!/bin/sh\nexec sh "%s" "%s" "$@"\n' "${VOLMI_WINE_RUN:?}" "${VOLMI_SCREEN_TOOL_EXE:?}" >"$VOLMI_SCREEN_TOOL"
chmod +x "$VOLMI_SCREEN_TOOL"

# Wine's console knows the Home and End keys as xterm sends them, not as
# tmux does (ESC [1~, ESC [4~): they are typed as xterm's.
send_keys() {
    local key
    for key in "$@"; do
        case $key in
        Home) tmux_send_text $'\e[H' ;;
        End) tmux_send_text $'\e[F' ;;
        *) tmux_send "$key" ;;
        esac
    done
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
resize)
    skip "Wine's console passes no resize of the terminal it runs in on to the program as a window-size event"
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
*) run_scenario "$case_name" ;;
esac
echo PASS
