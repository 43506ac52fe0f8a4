#!/usr/bin/env bash
# Where the transcript goes: a FIFO nobody reads, /dev/null, creation
# interrupted by signals, a file system without locks.
# usage: see fault_lib.sh, or --list for the cases
cases=(pipe.fifo_transcript pipe.null_transcript pipe.interrupted_transcript_creation pipe.no_locks
       terminal.fifo_transcript)
[ "${1:-}" != --list ] || { printf '%s\n' "${cases[@]}"; exit 0; }
source "$(dirname "$0")/fault_lib.sh" "$@"

case $form.$case_name in
pipe.fifo_transcript)
    # A FIFO where the transcript goes, with nobody reading it.
    mkfifo "$RUN_DIR/VOLMI.OUT"
    pipe_run $'\nnAnn\n' --
    expect_status 1
    expect_errors "Path/File access error while creating VOLMI.OUT"
    expect_closing_pause
    [ -p "$RUN_DIR/VOLMI.OUT" ] || fail "the FIFO was touched"
    ;;
terminal.fifo_transcript)
    start_shell
    mkfifo "$RUN_DIR/VOLMI.OUT"
    shell_line "$volmi"
    tmux_wait_for 'Press enter/return to continue.'
    tmux_send Enter n
    tmux_wait_for '^Path/File access error while creating VOLMI.OUT$'
    tmux_answer_closing_pause
    tmux_wait_for '^\$ ?$'
    expect_shell_status 1
    expect_terminal_as_before
    ;;
pipe.null_transcript)
    # VOLMI.OUT as a link to /dev/null: the user keeps no transcript.
    ln -s /dev/null "$RUN_DIR/VOLMI.OUT"
    pipe_run "$first_turn"$'I need a rest.\nquit\n' --
    expect_status 0
    expect_no_errors
    grep -qx 'WHAT WOULD IT MEAN TO YOU IF YOU GOT A REST?' "$TEST_DIR/out" || fail "the conversation did not take place"
    [ "$(readlink "$RUN_DIR/VOLMI.OUT")" = /dev/null ] && [ -c /dev/null ] || fail "the link or /dev/null changed"
    ;;
pipe.interrupted_transcript_creation)
    # Each step of creating VOLMI.OUT interrupted once by a signal (a resize
    # while a network or FUSE file system answers): each made again.
    with_failing_calls 'open=EINTR fstat=EINTR flock=EINTR ftruncate=EINTR'
    echo 'an older transcript, longer than the new one will be' >"$RUN_DIR/VOLMI.OUT"
    pipe_run "$first_turn"$'I need a rest.\nquit\n' "${failing[@]}" --
    expect_status 0
    expect_no_errors
    expect_transcript "$stars" "C> ANN" "S> HELLO ANN.  WHAT CAN I HELP YOU WITH TODAY?" "U> I NEED A REST." \
        "S> WHAT WOULD IT MEAN TO YOU IF YOU GOT A REST?" "U> QUIT"
    ;;
pipe.no_locks)
    # A file system without locks (flock gives ENOLCK): the run goes on
    # without the lock.
    with_failing_calls 'flock=ENOLCK*'
    pipe_run "$first_turn"$'I need a rest.\nquit\n' "${failing[@]}" --
    expect_status 0
    expect_no_errors
    expect_transcript "$stars" "C> ANN" "S> HELLO ANN.  WHAT CAN I HELP YOU WITH TODAY?" "U> I NEED A REST." \
        "S> WHAT WOULD IT MEAN TO YOU IF YOU GOT A REST?" "U> QUIT"
    ;;
*) fail "no case $case_name in the $form form" ;;
esac
echo PASS
