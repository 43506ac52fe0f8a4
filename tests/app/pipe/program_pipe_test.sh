#!/usr/bin/env bash
# The whole program through pipes, in a fresh temporary directory, in the C
# locale (so the output holds the program's own code page 437 bytes): the
# pipe scenarios of tests/scenarios/pipe.sh.
# usage: program_pipe_test.sh VOLMI CASE, or --list for the cases
cases=(worked_example quit_at_name names turn_lines long_and_high_bytes long_line_of_nothing_kept second_run
       end_of_input directory_in_the_way)
[ "${1:-}" != --list ] || { printf '%s\n' "${cases[@]}"; exit 0; }
source "$(dirname "$0")/../../support/test_lib.sh"
source "$(dirname "$0")/../../scenarios/pipe.sh"
volmi=$1
case_name=$2
export LANG=C LC_ALL=C
make_test_dir pipe
cd "$TEST_DIR"
# A failure shows what the last run wrote.
fail_context_add show_run_output

line_end=
with_line_ends() { cat; }
run_volmi() {
    local input=$1
    shift
    status=0
    note_run_dates
    printf '%s' "$input" | timeout "$TEST_TIMEOUT" "$volmi" "$@" >"$TEST_DIR/out" 2>"$TEST_DIR/err" || status=$?
    [ "$status" != 124 ] || fail "the run did not end"
}

run_scenario "$case_name"
echo PASS
