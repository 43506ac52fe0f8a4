#!/usr/bin/env bash
# Descriptors: standard error closed at start, too few to take the terminal.
# usage: see fault_lib.sh, or --list for the cases
cases=(pipe.closed_standard_error terminal.few_descriptors)
[ "${1:-}" != --list ] || { printf '%s\n' "${cases[@]}"; exit 0; }
source "$(dirname "$0")/fault_lib.sh" "$@"

case $form.$case_name in
pipe.closed_standard_error)
    # Started with standard error closed: the transcript must not take its
    # descriptor, where a report meant for standard error would land in it.
    start_run bash -c 'exec "$0" "$@" 2>&-' --
    type_text "$first_turn"
    wait_for_output 'HELLO ANN.'
    [ "$(readlink "/proc/$run_pid/fd/2")" = /dev/null ] || fail "descriptor 2 is $(readlink "/proc/$run_pid/fd/2")"
    for fd in /proc/"$run_pid"/fd/*; do
        if [ "$(readlink "$fd")" = "$RUN_DIR/VOLMI.OUT" ]; then transcript_fd=${fd##*/}; fi
    done
    [ "${transcript_fd:-0}" -ge 3 ] || fail "the transcript took descriptor ${transcript_fd:-none}"
    type_line "${conversation_lines[0]}"
    finish_conversation
    ;;
terminal.few_descriptors)
    # Too few descriptors to take the terminal: the notice says so, not that
    # TERM is unknown.
    [ "$build" = plain ] || skip "the sanitizers need free descriptors themselves"
    start_shell
    shell_line "(ulimit -n 4; exec $volmi)"
    tmux_wait_for 'Press enter/return to continue.'
    # (the notice is longer than a row: wrapped rows joined)
    notice=$(tmux_cmd capture-pane -p -J -t "$TMUX_TARGET" | grep '^volmi: ') || fail "no notice"
    [[ "$notice" == *'Too many files'*'; plain lines are used instead' ]] || fail "the notice does not say what failed"
    [[ "$notice" != *'no screen control'* ]] || fail "the notice blames TERM"

    # The run goes on in plain lines, the transcript on the one descriptor left.
    shell_line ''
    shell_line n
    shell_line Ann
    tmux_wait_for '^HELLO ANN\.  WHAT CAN I HELP YOU WITH TODAY\?$'
    shell_line quit
    tmux_wait_for '^\$ ?$'
    expect_shell_status 0
    expect_terminal_as_before
    expect_transcript "$stars" "C> ANN" "S> HELLO ANN.  WHAT CAN I HELP YOU WITH TODAY?" "U> QUIT"
    ;;
*) fail "no case $case_name in the $form form" ;;
esac
echo PASS
