# Helpers for tests that run the whole program through pipes, in a fresh
# temporary directory, in the C locale (so the output holds the program's
# own code page 437 bytes), on top of tests/support/test_lib.sh.
#
#   run_volmi INPUT [ARGS...]   # sets $status; output in $dir/out, $dir/err
#   expect_transcript LINE...   # VOLMI.OUT exactly (check_transcript)
source "$(dirname "${BASH_SOURCE[0]}")/../../support/test_lib.sh"
volmi=$1
shift
export LANG=C LC_ALL=C
make_test_dir pipe
dir=$TEST_DIR
cd "$dir"

# A failure shows what the last run wrote.
fail_context_add show_run_output

status=0
run_volmi() {
    local input=$1
    shift
    status=0
    note_run_dates
    printf '%s' "$input" | timeout "$TEST_TIMEOUT" "$volmi" "$@" >"$dir/out" 2>"$dir/err" || status=$?
    [ "$status" != 124 ] || fail "the run did not end"
}

expect_transcript() { check_transcript VOLMI.OUT "$@"; }
