# The shell layer every script test stands on: failing with what was seen,
# skipping, clean-up on exit, waiting for a state, and the transcript checks.
# Source it first (tests/tmux/lib.sh, the pipe, proof and install scripts do):
#
#   source "$(dirname "$0")/.../support/test_lib.sh"
#   make_test_dir NAME              # $TEST_DIR, removed on exit
#   on_exit COMMAND...              # run on exit, last registered first
#   fail_context_add FUNCTION       # its output goes with every failure
#   fail MESSAGE; skip REASON       # exit 1 / exit $SKIP (77, CTest's skip)
#   wait_until WHAT COMMAND...      # poll until true; fail after TEST_TIMEOUT s
#   wait_for_file FILE ERE          # a line of FILE matches
#   note_run_dates                  # before a run: its start line's date is
#                                   # then checked against the system's
#   check_transcript FILE LINE...   # exactly these lines, every one CR LF
#
# A wait never sleeps for a fixed time: it polls for the state it needs with
# a deadline generous enough for a machine with every core busy.
[ -z "${VOLMI_TEST_LIB:-}" ] || return 0
VOLMI_TEST_LIB=1
set -euo pipefail

SKIP=77
TEST_TIMEOUT=${TEST_TIMEOUT:-30}

exit_commands=()
on_exit() { exit_commands+=("$*"); }
run_exit_commands() {
    local i
    for ((i = ${#exit_commands[@]} - 1; i >= 0; i--)); do eval "${exit_commands[i]}" || true; done
}
trap run_exit_commands EXIT

fail_contexts=()
fail_context_add() { fail_contexts+=("$1"); }
fail() {
    echo "FAIL: $*" >&2
    local context
    for context in "${fail_contexts[@]}"; do "$context" >&2 || true; done
    exit 1
}
skip() { echo "SKIP: $*"; exit "$SKIP"; }
need_tool() { command -v "$1" >/dev/null 2>&1 || skip "$1 is not installed"; }

# A fresh directory for the test's files, removed when the script exits.
make_test_dir() {
    TEST_DIR=$(mktemp -d "${TMPDIR:-/tmp}/volmi-$1.XXXXXX")
    on_exit "chmod -R u+rwx '$TEST_DIR' 2>/dev/null; rm -rf '$TEST_DIR'"
}

# A file's bytes made visible (control characters, line ends), for messages.
show() { if [ -f "$1" ]; then cat -A "$1" | head -c "${2:-4000}"; else echo "(no $1)"; fi; }

# For a failure: what a run wrote to $TEST_DIR/out and $TEST_DIR/err
# (a test adds it with fail_context_add show_run_output).
show_run_output() {
    local name
    for name in out err; do
        [ ! -s "$TEST_DIR/$name" ] || { echo "--- standard $name:"; show "$TEST_DIR/$name"; echo; }
    done
}

# The last run's exit status, in $status, is the one expected.
expect_status() { [ "$status" = "$1" ] || fail "exit status $status, expected $1"; }

# Polls until the command succeeds, or fails the test after TEST_TIMEOUT s.
wait_until() {
    local what=$1
    shift
    local deadline=$((SECONDS + TEST_TIMEOUT))
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || fail "timed out after $TEST_TIMEOUT s waiting for $what"
        sleep 0.02
    done
}
file_has() { [ -f "$1" ] && grep -qE -- "$2" "$1"; }
# Waits until a file holds a line matching the extended regular expression.
wait_for_file() { wait_until "$1 to hold '$2'" file_has "$1" "$2"; }

# The state letter of a process (R running, S sleeping, Z ended, ...).
# Nothing once the process is gone.
process_state() {
    local stat
    stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 0
    stat=${stat##*) }
    echo "${stat%% *}"
}

# The input that takes the program past the title (Enter), the offer (n) and
# the name prompt to the first turn.
first_turn=$'\nnAnn\n'

# The rows of tests/screens/NAME.screen that hold text, in code page 437,
# as the stream console writes them ($VOLMI_SCREEN_TOOL draws them).
screen_rows() { "${VOLMI_SCREEN_TOOL:?the screen tool}" rows "$1"; }
# The same rows in UTF-8.
screen_text() { "${VOLMI_SCREEN_TOOL:?the screen tool}" text "$1"; }
# Rows 1 to the last that holds text: a screen drawn line by line from the top.
screen_lines() { "${VOLMI_SCREEN_TOOL:?the screen tool}" lines "$1"; }

stars=$(printf '*%.0s' {1..80})
start_line_form='^C> [01][0-9]-[0-3][0-9]-[0-9]{4} [0-2][0-9]:[0-5][0-9]:[0-5][0-9] PROGRAM VOLMI STARTED BY '

# Called before a run (check_transcript calls it again after): the dates the
# start line may show.
run_dates=()
note_run_dates() { run_dates+=("$(date +%m-%d-%Y)"); }

# FILE must be exactly the given lines, every one ended by CR LF, the last
# one included. A line given as "C> NAME" stands for the start line: the
# date (month-day-year, one noted by note_run_dates when there are any) and
# a time of day.
check_transcript() {
    local file=$1 line
    shift
    [ -f "$file" ] || fail "no $file"
    local expected actual
    expected=$(mktemp "${TEST_DIR:-${TMPDIR:-/tmp}}/expected.XXXXXX")
    actual=$(mktemp "${TEST_DIR:-${TMPDIR:-/tmp}}/actual.XXXXXX")
    : >"$expected"
    for line in "$@"; do printf '%s\r\n' "$line" >>"$expected"; done
    [ "$(tail -c 2 "$file" | od -An -tx1 | tr -d ' ')" = 0d0a ] || fail "$file does not end in CR LF: $(show "$file")"
    if grep -qv $'\r$' "$file"; then fail "a line of $file without CR LF: $(show "$file")"; fi
    if grep -q '^C> ' "$expected"; then
        grep -qE "$start_line_form" "$file" || fail "no start line of the right form in $file: $(show "$file")"
        if [ ${#run_dates[@]} -gt 0 ]; then
            note_run_dates
            local shown
            shown=$(grep -E "$start_line_form" "$file" | cut -c4-13)
            [[ " ${run_dates[*]} " == *" $shown "* ]] ||
                fail "the start line's date $shown is not the date of the run (${run_dates[*]})"
        fi
    fi
    sed -E "s/${start_line_form}/C> /" "$file" >"$actual"
    if ! cmp -s "$expected" "$actual"; then
        local difference
        difference=$(diff <(cat -A "$expected") <(cat -A "$actual")) || true
        rm -f "$expected" "$actual"
        fail "$file differs from the expected lines: $difference"
    fi
    rm -f "$expected" "$actual"
}
