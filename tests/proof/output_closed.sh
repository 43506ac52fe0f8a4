#!/usr/bin/env bash
# The reader of the output goes away while more input is still to come (as
# in `volmi | head -1`): the run ends at once, at its next write, like an
# end of input: status 0, not a signal, nothing on standard error, the
# transcript closed and whole.
# usage: output_closed.sh VOLMI title|turn, or --list for the cases
cases=(title turn)
[ "${1:-}" != --list ] || { printf '%s\n' "${cases[@]}"; exit 0; }
volmi=$1
case_name=$2
source "$(dirname "$0")/proof_lib.sh"

mkfifo "$TEST_DIR/screen"
case $case_name in
title) head -n 1 <"$TEST_DIR/screen" >"$TEST_DIR/read" 3>&- & ;;
turn) sed '/^I need a rest\.$/q' <"$TEST_DIR/screen" >"$TEST_DIR/read" 3>&- & ;;
*) fail "no case $case_name" ;;
esac
reader=$!
started_pids+=("$reader")
run_output=$TEST_DIR/screen start_run --

if [ "$case_name" = turn ]; then
    type_text "$first_turn"
    type_line "${conversation_lines[0]}"
fi
wait_until "the reader to end" has_ended "$reader"
wait "$reader"
# The program is now waiting for input, with nowhere to write.
if [ "$case_name" = title ]; then
    type_text "$first_turn"
else
    type_line "${conversation_lines[1]}"
fi
type_line "More input to come."
wait_for_run_end
expect_status 0
[ ! -s "$TEST_DIR/err" ] || fail "standard error: $(cat "$TEST_DIR/err")"
if [ "$case_name" = title ]; then
    [ "$(cat "$TEST_DIR/read")" = "$(screen_rows title | head -n 1)" ] ||
        fail "the reader saw '$(cat -v "$TEST_DIR/read")', not the title's first row"
    [ ! -e "$RUN_DIR/VOLMI.OUT" ] || fail "the run went on to the transcript"
else
    tail -n 1 "$TEST_DIR/read" | grep -qx 'I need a rest.' || fail "the reader saw: $(cat "$TEST_DIR/read")"
    expect_transcript "${conversation_transcript[@]}"
fi
echo "PASS (ended $run_ms ms after the input)"
