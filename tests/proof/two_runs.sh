#!/usr/bin/env bash
# Two runs in one folder: while a first run is in its conversation, a second
# one cannot have VOLMI.OUT. It reports so and ends with status 1, and the
# first run's transcript stays whole. Once the first has ended, a run has the
# file again.
# usage: two_runs.sh VOLMI
volmi=$1
source "$(dirname "$0")/proof_lib.sh"

message='Path/File access error while creating VOLMI.OUT, already in use by another run'

start_run --
type_text "$first_turn"
type_line "${conversation_lines[0]}"
wait_for_transcript "U> ${conversation_lines[0]^^}"

second_status=0
(cd "$RUN_DIR" && printf '\nnBo\nquit\n' | timeout "$TEST_TIMEOUT" "$volmi" >"$TEST_DIR/second.out" 2>"$TEST_DIR/second.err") ||
    second_status=$?
[ "$second_status" = 1 ] || fail "the second run ended with status $second_status"
[ "$(cat "$TEST_DIR/second.err")" = "$message" ] || fail "the second run reported: $(cat "$TEST_DIR/second.err")"
[ "$(tail -n 1 "$TEST_DIR/second.out")" = "Hit any key to return to system" ] ||
    fail "the second run did not end with the closing pause: $(tail -n 2 "$TEST_DIR/second.out")"
grep -q 'WHO AM I' "$TEST_DIR/second.out" && fail "the second run greeted"

# The first run goes on as if nothing had happened.
finish_conversation

third_status=0
(cd "$RUN_DIR" && printf '\nnBo\nquit\n' | timeout "$TEST_TIMEOUT" "$volmi" >/dev/null 2>"$TEST_DIR/third.err") || third_status=$?
[ "$third_status" = 0 ] || fail "a run after the first had ended failed: $(cat "$TEST_DIR/third.err")"
expect_transcript "$stars" "C> BO" "S> HELLO BO.  WHAT CAN I HELP YOU WITH TODAY?" "U> QUIT"
echo PASS
