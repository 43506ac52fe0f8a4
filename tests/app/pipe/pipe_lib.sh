# Helpers for tests that run the whole program through pipes, in a fresh
# temporary directory, in the C locale (so the output holds the program's
# own code page 437 bytes).
#
#   run_volmi INPUT [ARGS...]   # sets $status; output in $dir/out, $dir/err
#   expect_transcript LINE...   # VOLMI.OUT, CR LF ends, start line by form
set -euo pipefail
volmi=$1
shift
export LANG=C LC_ALL=C
dir=$(mktemp -d "${TMPDIR:-/tmp}/volmi-pipe.XXXXXX")
trap 'rm -rf "$dir"' EXIT
cd "$dir"

fail() { echo "FAIL: $*" >&2; exit 1; }

status=0
run_volmi() {
    local input=$1
    shift
    status=0
    printf '%s' "$input" | timeout 10 "$volmi" "$@" >"$dir/out" 2>"$dir/err" || status=$?
    [ "$status" != 124 ] || fail "the run did not end"
}

expect_status() { [ "$status" = "$1" ] || fail "exit status $status, expected $1"; }

stars=$(printf '*%.0s' {1..80})
start_line_form='^C> [01][0-9]-[0-3][0-9]-[0-9]{4} [0-2][0-9]:[0-5][0-9]:[0-5][0-9] PROGRAM VOLMI STARTED BY '

# The transcript must be exactly these lines, each ended by CR LF. A line
# given as "C> NAME" stands for the start line with any date and time.
expect_transcript() {
    local expected=$dir/expected actual=$dir/actual line
    : >"$expected"
    for line in "$@"; do printf '%s\r\n' "$line" >>"$expected"; done
    [ -f VOLMI.OUT ] || fail "no VOLMI.OUT"
    # Every line must end in CR LF, the last one included.
    [ "$(tail -c 2 VOLMI.OUT | od -An -c | tr -d ' ')" = '\r\n' ] || fail "VOLMI.OUT does not end in CR LF"
    if grep -q $'[^\r]$' VOLMI.OUT; then fail "a line without CR LF"; fi
    sed -E "s/${start_line_form}/C> /" VOLMI.OUT >"$actual"
    if ! grep -qE "${start_line_form}" VOLMI.OUT && grep -q '^C> ' "$expected"; then
        fail "no start line of the right form"
    fi
    cmp -s "$expected" "$actual" || fail "VOLMI.OUT differs: $(diff <(cat -A "$expected") <(cat -A "$actual"))"
}
