#!/usr/bin/env bash
# How standard input is read: left non-blocking, failing, a directory.
# usage: see fault_lib.sh, or --list for the cases
cases=(pipe.nonblocking_input pipe.input_read_error pipe.input_directory terminal.nonblocking_input
       terminal.input_read_error)
[ "${1:-}" != --list ] || { printf '%s\n' "${cases[@]}"; exit 0; }
source "$(dirname "$0")/fault_lib.sh" "$@"

case $form.$case_name in
pipe.nonblocking_input)
    # Standard input left non-blocking by whoever started the program.
    start_run "$nonblocking" --
    wait_for_output 'Press enter/return to continue.'
    child() { pgrep -P "$run_pid"; }
    wait_until "the program to start" child
    title_ticks=$(expect_sleeping_wait "$(child)")
    type_text "$first_turn"
    type_line "${conversation_lines[0]}"
    wait_for_transcript "U> ${conversation_lines[0]^^}"
    turn_ticks=$(expect_sleeping_wait "$(child)")
    close_input
    wait_for_run_end
    expect_status 0
    expect_no_errors
    echo "(CPU ticks in 1 s of waiting: $title_ticks at the title, $turn_ticks at a turn)"
    ;;
terminal.nonblocking_input)
    # At a terminal that TERM gives no screen control for, the plain lines
    # wait on the terminal itself.
    start_shell
    shell_line "TERM=dumb $nonblocking $volmi"
    tmux_wait_for 'Press enter/return to continue.'
    title_ticks=$(expect_sleeping_wait "$(wait_for_volmi)")
    shell_line ''
    shell_line n
    shell_line Ann
    tmux_wait_for '^HELLO ANN\.  WHAT CAN I HELP YOU WITH TODAY\?$'
    turn_ticks=$(expect_sleeping_wait "$(volmi_pid)")
    shell_line quit
    tmux_wait_for '^\$ ?$'
    expect_shell_status 0
    expect_terminal_as_before
    echo "(CPU ticks in 1 s of waiting: $title_ticks at the title, $turn_ticks at a turn)"
    ;;
pipe.input_read_error)
    # A read of standard input that fails is a fatal error, never the end
    # of input: the rest of the conversation would go unread, status 0.
    for error in EIO ENOMEM EFAULT; do
        with_failing_calls "read=$error"
        pipe_run "$first_turn"$'I need a rest.\nquit\n' "${failing[@]}" --
        expect_status 1
        case $error in
        ENOMEM) expect_errors "Out of memory while reading standard input" ;;
        *) expect_errors "Device I/O error while reading standard input" ;;
        esac
        expect_closing_pause
    done
    ;;
terminal.input_read_error)
    # At the terminal too, a read that fails for another reason than the
    # terminal gone (ENOMEM, EFAULT, EINVAL) is a fatal error, never the
    # quiet end.
    start_shell
    for error in ENOMEM EFAULT EINVAL; do
        with_failing_calls "read=$error"
        shell_line "${failing[*]} $volmi"
        tmux_wait_for 'Press enter/return to continue.'
        tmux_send Enter
        case $error in
        ENOMEM) tmux_wait_for '^Out of memory while reading standard input$' ;;
        *) tmux_wait_for '^Device I/O error while reading standard input$' ;;
        esac
        # The Enter that the failed read left unread answers the closing pause.
        tmux_wait_for '^Hit any key to return to system$'
        tmux_wait_for '^\$ ?$'
        expect_shell_status 1
        expect_terminal_as_before
        shell_line clear
        tmux_wait_for '^\$ ?$'
    done
    ;;
pipe.input_directory)
    # Standard input a directory (EISDIR).
    status=0
    (cd "$RUN_DIR" && timeout "$TEST_TIMEOUT" "$volmi" <"$RUN_DIR" >"$TEST_DIR/out" 2>"$TEST_DIR/err") || status=$?
    expect_status 1
    expect_errors "Path/File access error while reading standard input"
    expect_closing_pause
    ;;
*) fail "no case $case_name in the $form form" ;;
esac
echo PASS
