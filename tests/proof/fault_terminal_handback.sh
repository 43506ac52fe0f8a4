#!/usr/bin/env bash
# The terminal as the run leaves it and as it meets it: the closing pause
# redrawn, a long restore, Ctrl+D and Ctrl+S, a small and a tall window.
# usage: see fault_lib.sh, or --list for the cases
cases=(terminal.closing_pause_redraw terminal.long_restore terminal.ctrl_d_line terminal.ctrl_s
       terminal.small_end terminal.tall_end terminal.grown_window_signal)
[ "${1:-}" != --list ] || { printf '%s\n' "${cases[@]}"; exit 0; }
source "$(dirname "$0")/fault_lib.sh" "$@"

case $form.$case_name in
terminal.closing_pause_redraw)
    # Ctrl+L and a resize at the closing pause keep the report and the
    # break on the screen.
    start_shell
    mkdir "$RUN_DIR/VOLMI.OUT"
    shell_line "$volmi"
    tmux_wait_for 'Press enter/return to continue.'
    tmux_send Enter n
    expect_kept() {
        tmux_wait_for "$1"
        tmux_send C-l
        tmux_cmd resize-window -t test -x 60 -y 20
        tmux_wait_for '^This terminal is 60 x 20;$'
        tmux_cmd resize-window -t test -x 80 -y 25
        tmux_wait_for '^Hit any key to return to system$'
        screen_has "$1" || fail "'$1' gone from the redrawn screen"
        tmux_send C-l
        tmux_wait_for '^Hit any key to return to system$'
        screen_has "$1" || fail "'$1' gone from the screen after Ctrl+L"
    }
    expect_kept '^Path/File access error while creating VOLMI.OUT$'
    tmux_answer_closing_pause
    tmux_wait_for '^\$ ?$'
    expect_shell_status 1
    expect_terminal_as_before
    rmdir "$RUN_DIR/VOLMI.OUT"
    shell_line "clear; $volmi"
    tmux_reach_first_turn Ann
    tmux_send_text 'half'
    tmux_send C-c
    expect_kept '^\*Break\*$'
    tmux_answer_closing_pause
    tmux_wait_for '^\$ ?$'
    expect_shell_status 130
    expect_terminal_as_before
    ;;
terminal.long_restore)
    # A terminfo entry whose attributes-off and cursor addressing are long
    # (padding, repeated sequences): the screens as usual, the terminal
    # handed back whole at the end.
    sgr0=$(printf '\\E(B\\E[m%.0s' {1..80})
    cup='\E[%i%p1%d;%p2%dH'$(printf '\\E[%%p1%%d;%%p2%%dH%.0s' {1..9})
    printf 'volmi-long|long restore strings,\n\tsgr0=%s,\n\tcup=%s,\n\tuse=%s,\n' "$sgr0" "$cup" "$TMUX_TERM" \
        >"$TEST_DIR/long.src"
    tic -x -o "$TEST_DIR/terminfo" "$TEST_DIR/long.src" || skip "tic cannot compile the entry"
    start_shell
    shell_line "TERMINFO=$TEST_DIR/terminfo TERM=volmi-long $volmi"
    tmux_wait_for 'Press enter/return to continue.'
    ! screen_has '^volmi: ' || fail "plain lines: $(tmux_capture | grep '^volmi: ')"
    tmux_send Enter n
    tmux_wait_for 'WHO AM I TALKING TO\?'
    tmux_send_text 'Ann'
    tmux_send Enter
    tmux_wait_for '^HELLO ANN\.  WHAT CAN I HELP YOU WITH TODAY\?$'
    tmux_send_text quit
    tmux_send Enter
    tmux_wait_for '^\$ ?$'
    expect_shell_status 0
    expect_terminal_as_before
    ;;
terminal.ctrl_d_line)
    # At a terminal without screen control, a last line ended by Ctrl+D
    # (twice: the first hands over what was typed) has no line end of the
    # terminal's: the program ends the row, and the next screen starts below.
    start_shell
    shell_line "TERM=dumb $volmi"
    tmux_wait_for 'Press enter/return to continue.'
    shell_line ''
    shell_line n
    shell_line Ann
    tmux_wait_for '^HELLO ANN\.  WHAT CAN I HELP YOU WITH TODAY\?$'
    tmux_send_text 'I need a rest.'
    tmux_send C-d C-d
    tmux_wait_for '^\$ ?$'
    expect_shell_status 0
    expect_terminal_as_before
    rows=$(tmux_capture | grep -A 3 -x 'I need a rest\.' | tr '\n' '|')
    [ "$rows" = "I need a rest.||WHAT WOULD IT MEAN TO YOU IF YOU GOT A REST?||" ] ||
        fail "after the line ended by Ctrl+D: $rows"
    expect_transcript "$stars" "C> ANN" "S> HELLO ANN.  WHAT CAN I HELP YOU WITH TODAY?" "U> I NEED A REST."
    ;;
terminal.ctrl_s)
    # Ctrl+S is a key like any other (refused with a beep), never the
    # terminal's flow control that would freeze the program's output.
    start_shell
    tmux_cmd pipe-pane -o -t "$TMUX_TARGET" "cat >>$TEST_DIR/terminal.bytes"
    shell_line "$volmi"
    tmux_reach_first_turn Ann
    tmux_send C-s
    tmux_send_text 'abc'
    tmux_wait_for '^abc$'
    bells=$(tr -cd '\a' <"$TEST_DIR/terminal.bytes" | wc -c)
    [ "$bells" = 1 ] || fail "$bells beeps for Ctrl+S"
    tmux_send Enter
    wait_for_transcript 'U> ABC'
    tmux_send_text quit
    tmux_send Enter
    tmux_wait_for '^\$ ?$'
    expect_shell_status 0
    expect_terminal_as_before
    ;;
terminal.small_end)
    # Ended on a terminal too small for the screens (from the start, or made
    # so during the run): the shell's prompt comes right below the size
    # notice, which stays.
    quit_below_the_notice() {
        tmux_send_text quit
        tmux_send Enter
        tmux_wait_for '^\$ ?$'
        rows=$(tmux_capture | sed -n '1,3p' | tr '\n' '|')
        [[ "$rows" == 'This terminal is 60 x 20;|VOLMI needs at least 80 x 24.|$'* ]] ||
            fail "$1, the prompt is not right below the notice: $rows"
        expect_shell_status 0
        expect_terminal_as_before
    }
    start_shell 60 20
    shell_line "clear; $volmi"
    tmux_wait_for '^This terminal is 60 x 20;$'
    tmux_send Enter n
    tmux_send_text Ann
    tmux_send Enter
    wait_for_file "$RUN_DIR/VOLMI.OUT" 'STARTED BY ANN'
    quit_below_the_notice "small from the start"
    # The same when the terminal is made small during the run.
    tmux_cmd resize-window -t test -x 80 -y 25
    shell_line "clear; $volmi"
    tmux_reach_first_turn Ann
    tmux_cmd resize-window -t test -x 60 -y 20
    tmux_wait_for '^This terminal is 60 x 20;$'
    quit_below_the_notice "made small during the run"
    ;;
terminal.tall_end)
    # On a terminal taller than 25 rows the program scrolls only the first
    # 25; on the way out the whole height is the shell's again.
    start_shell 80 40
    shell_line "$volmi"
    tmux_reach_first_turn Ann
    tmux_send_text quit
    tmux_send Enter
    tmux_wait_for '^\$ ?$'
    expect_shell_status 0
    shell_line 'seq 60'
    tmux_wait_for '^60$'
    rows=$(tmux_capture | sed -n '39,40p' | tr '\n' '|')
    [[ "$rows" == '60|$'* ]] || fail "the shell's output does not scroll the last row: rows 39-40 are $rows"
    expect_terminal_as_before
    ;;
terminal.grown_window_signal)
    # The window grows from 30 rows to 50 and SIGTERM comes before the
    # program has taken the resize (it is stopped meanwhile; the shell that
    # started it, without job control, never sees the stop): on the way out
    # the whole height scrolls for the shell, not the 30 rows it knew of.
    start_shell 80 30
    shell_line "sh -c '$volmi; echo ended'"
    tmux_reach_first_turn Ann
    pid=$(wait_for_volmi)
    kill -STOP "$pid"
    stopped() { [ "$(process_state "$pid")" = T ]; }
    wait_until "the program to stop" stopped
    tmux_cmd resize-window -t test -x 80 -y 50
    grown() { [ "$(tmux_cmd display-message -p -t "$TMUX_TARGET" '#{pane_height}')" = 50 ]; }
    wait_until "the window to grow" grown
    kill -TERM "$pid"
    kill -CONT "$pid"
    tmux_wait_for '^ended$'
    tmux_wait_for '^\$ ?$'
    shell_line 'seq 80'
    tmux_wait_for '^80$'
    rows=$(tmux_capture | sed -n '49,50p' | tr '\n' '|')
    [[ "$rows" == '80|$'* ]] || fail "the shell's output does not scroll the last row: rows 49-50 are $rows"
    expect_terminal_as_before
    ;;
*) fail "no case $case_name in the $form form" ;;
esac
echo PASS
