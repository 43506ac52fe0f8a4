#!/usr/bin/env bash
# SIGINT through a pipe: while a line is read it is the break ("*Break*",
# the closing prompt without a wait, status 130, the transcript whole); at
# any other moment it ends the run at once with status 130 and nothing more.
# usage: interrupt.sh VOLMI line|key_wait, or --list for the cases
cases=(line key_wait)
[ "${1:-}" != --list ] || { printf '%s\n' "${cases[@]}"; exit 0; }
volmi=$1
moment=$2
source "$(dirname "$0")/proof_lib.sh"

start_run --
if [ "$moment" = line ]; then
    type_text "$first_turn"
    for line in "${conversation_lines[@]}"; do type_line "$line"; done
    wait_for_output 'TELL ME MORE ABOUT YOUR FAMILY.'
    type_text 'half a li'
    kill -INT "$run_pid"
    wait_for_run_end
    expect_status 130
    [ "$(tail -n 2 "$TEST_DIR/out")" = $'*Break*\nHit any key to return to system' ] ||
        fail "output ends: $(tail -n 3 "$TEST_DIR/out" | cat -A)"
    expect_transcript "${conversation_transcript[@]}"
else
    wait_for_output 'Press enter/return to continue.'
    kill -INT "$run_pid"
    wait_for_run_end
    expect_status 130
    ! output_has 'Break' || fail "the break shown outside line input"
    ! output_has 'Hit any key' || fail "a closing pause outside line input"
fi
[ ! -s "$TEST_DIR/err" ] || fail "standard error: $(cat "$TEST_DIR/err")"
echo "PASS (ended $run_ms ms after the signal)"
