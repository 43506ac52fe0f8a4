#!/usr/bin/env bash
# End of input at one wait or prompt, through a pipe that closes and through
# a FIFO that stays open with no data: the program sleeps without using the
# CPU while it waits, and ends once the input closes (the time it took is
# reported), with status 0, no closing pause, and the transcript as far as
# the run came. With cut_character, the input ends inside a UTF-8 character
# (in a UTF-8 locale) at a key wait: the rest of it is never waited for.
# usage: end_of_input.sh VOLMI title|offer|instructions|name|turn [cut_character], or --list for the cases
# At a key wait, the input ending inside a character (at a line, that is the
# last line).
cases=(title offer instructions name turn title.cut_character offer.cut_character instructions.cut_character)
[ "${1:-}" != --list ] || { printf '%s\n' "${cases[@]}"; exit 0; }
volmi=$1
wait_name=$2
cut=${3:-}
source "$(dirname "$0")/proof_lib.sh"

case $wait_name in
title) typed='' shown='Press enter/return to continue.' transcript=() ;;
offer) typed=$'\n' shown='Do you want and/or need instructions?' transcript=() ;;
instructions) typed=$'\ny' shown='I N S T R U C T I O N S' transcript=() ;;
name) typed=$'\nn' shown='WHO AM I TALKING TO?' transcript=("$stars") ;;
turn) typed=$first_turn shown='HELLO ANN.  WHAT CAN I HELP YOU WITH TODAY?' transcript=("$stars" "C> ANN") ;;
*) fail "no wait $wait_name" ;;
esac
if [ "$cut" = cut_character ]; then
    export LC_ALL=C.UTF-8
    typed+=$'\xe2\x95' # the first two of the three bytes of a box line
fi

expect_end() {
    expect_status 0
    [ ! -s "$TEST_DIR/err" ] || fail "standard error: $(cat "$TEST_DIR/err")"
    if output_has 'Hit any key'; then fail "a closing pause at the end of input"; fi
    output_has "$shown" || fail "the run did not reach the $wait_name"
    if [ ${#transcript[@]} = 0 ]; then
        [ ! -e "$RUN_DIR/VOLMI.OUT" ] || fail "a transcript before the name was asked"
    else
        expect_transcript "${transcript[@]}"
    fi
}

# A pipe that holds the input and then closes.
start=$(now_ms)
status=0
note_run_dates
(cd "$RUN_DIR" && printf '%s' "$typed" | timeout "$TEST_TIMEOUT" "$volmi" >"$TEST_DIR/out" 2>"$TEST_DIR/err") || status=$?
pipe_ms=$(($(now_ms) - start))
[ "$status" != 124 ] || fail "through a pipe the run did not end"
expect_end
rm -f "$RUN_DIR/VOLMI.OUT"

# A FIFO kept open with nothing in it: the program must sleep in its wait.
start_run --
type_text "$typed"
wait_for_output "$shown"
run_sleeps() { [ "$(process_state "$run_pid")" = S ]; }
wait_until "the program to wait for input" run_sleeps
before=$(cpu_ticks "$run_pid")
sleep 1 # the span over which the CPU time is measured
after=$(cpu_ticks "$run_pid")
state=$(process_state "$run_pid")
[ "$state" = S ] || fail "the waiting program is in state $state, not sleeping"
[ $((after - before)) -le 2 ] || fail "the waiting program used $((after - before)) clock ticks in a second"
close_input
wait_for_run_end
expect_end
echo "PASS (pipe: $pipe_ms ms; FIFO: $((after - before)) ticks of CPU in 1 s of waiting, ended $run_ms ms after the close)"
