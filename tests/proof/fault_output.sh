#!/usr/bin/env bash
# Standard output full, at its size limit, or full and non-blocking.
# usage: see fault_lib.sh, or --list for the cases
cases=(pipe.output_full pipe.output_size_limit pipe.nonblocking_output_full pipe.output_out_of_memory)
[ "${1:-}" != --list ] || { printf '%s\n' "${cases[@]}"; exit 0; }
source "$(dirname "$0")/fault_lib.sh" "$@"

case $form.$case_name in
pipe.output_full)
    # Standard output on a device that is always full.
    status=0
    (cd "$RUN_DIR" && printf '%s' "$first_turn" | timeout "$TEST_TIMEOUT" "$volmi" >/dev/full 2>"$TEST_DIR/err") ||
        status=$?
    expect_status 1
    expect_errors "Disk full while writing standard output"
    ;;
pipe.output_out_of_memory)
    # A write of standard output that fails for want of memory (ENOMEM)
    # says so, as running short anywhere else does.
    with_failing_calls "write=ENOMEM"
    pipe_run "$first_turn" "${failing[@]}" --
    expect_status 1
    expect_errors "Out of memory while writing standard output"
    ;;
pipe.output_size_limit)
    # The output file reaches the file-size limit (4 KiB) mid-conversation.
    { printf '%s' "$first_turn"; numbered_lines 200; echo quit; } >"$TEST_DIR/input"
    status=0
    (cd "$RUN_DIR" && ulimit -f 4 && timeout "$TEST_TIMEOUT" "$volmi" <"$TEST_DIR/input" >"$TEST_DIR/out" 2>"$TEST_DIR/err") ||
        status=$?
    expect_status 1
    expect_errors "Disk full while writing standard output"
    [ "$(stat -c %s "$TEST_DIR/out")" = 4096 ] || fail "output of $(stat -c %s "$TEST_DIR/out") bytes, not the limit"
    # The transcript holds every turn up to the last one read, whole.
    turns=$(grep -c '^U> ' "$RUN_DIR/VOLMI.OUT")
    [ "$turns" -ge 1 ] && [ "$turns" -lt 200 ] || fail "$turns turns in the transcript"
    expected=("$stars" "C> ANN" "S> HELLO ANN.  WHAT CAN I HELP YOU WITH TODAY?" "U> I NEED A REST NUMBER 1.")
    for ((i = 2; i <= turns; i++)); do
        expected+=("S> WHAT WOULD IT MEAN TO YOU IF YOU GOT A REST NUMBER $((i - 1))?" "U> I NEED A REST NUMBER $i.")
    done
    expect_transcript "${expected[@]}"
    ;;
pipe.nonblocking_output_full)
    # Standard output left non-blocking and full (its reader takes nothing
    # for a while): the program sleeps until there is room, then writes the
    # rest; nothing is lost.
    { printf '%s' "$first_turn"; numbered_lines 3000; echo quit; } >"$TEST_DIR/input"
    mkfifo "$TEST_DIR/output"
    exec 4<>"$TEST_DIR/output" # held open, never read: the FIFO fills
    note_run_dates
    (cd "$RUN_DIR" && exec "$nonblocking" --output "$volmi" <"$TEST_DIR/input" >"$TEST_DIR/output" 2>"$TEST_DIR/err" 4>&-) &
    run_pid=$!
    started_pids+=("$run_pid")
    child() { pgrep -P "$run_pid"; }
    wait_until "the program to start" child
    full_ticks=$(expect_sleeping_wait "$(child)")
    # A reader from now on, opened before the held end closes (with no
    # reader at all the program would take the output for closed).
    exec 5<"$TEST_DIR/output"
    cat <&5 >"$TEST_DIR/out" 4>&- 5<&- &
    started_pids+=($!)
    exec 4>&- 5<&-
    wait_for_run_end
    expect_status 0
    expect_no_errors
    [ "$(grep -c '^U> ' "$RUN_DIR/VOLMI.OUT")" = 3001 ] || fail "$(grep -c '^U> ' "$RUN_DIR/VOLMI.OUT") turns in the transcript"
    wait_until "the output to be read to its end" output_has 'IF YOU GOT A REST NUMBER 3000?'
    [ "$(grep -c '^I need a rest number' "$TEST_DIR/out")" = 3000 ] || fail "lines of the output lost"
    echo "(CPU ticks in 1 s of waiting on the full output: $full_ticks)"
    ;;
*) fail "no case $case_name in the $form form" ;;
esac
echo PASS
