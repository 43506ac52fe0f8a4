#!/usr/bin/env bash
# 100,000 lines of random bytes through a pipe, in the C locale: the run ends
# cleanly at the end of input, and the transcript holds each line as typed
# (upper-cased, cut to 255 characters) and a reply the program can give.
# usage: random_lines.sh VOLMI GENERATOR CHECKER [COUNT]
# (the sanitized build, some fifteen times slower, runs the first 20,000)
volmi=$1
generator=$2
checker=$3
count=${4:-100000}
source "$(dirname "$0")/proof_lib.sh"

seed=20241221
"$generator" "$seed" "$count" >"$TEST_DIR/lines"
start=$(now_ms)
status=0
{ printf '%s' "$first_turn"; cat "$TEST_DIR/lines"; } |
    (cd "$RUN_DIR" && timeout 250 "$volmi" >/dev/null 2>"$TEST_DIR/err") || status=$?
run_ms=$(($(now_ms) - start))
[ "$status" != 124 ] || fail "the run did not end"
expect_status 0
[ ! -s "$TEST_DIR/err" ] || fail "standard error: $(head -c 2000 "$TEST_DIR/err")"
summary=$("$checker" "$TEST_DIR/lines" "$RUN_DIR/VOLMI.OUT") || fail "the transcript is wrong"
echo "PASS ($summary; the run took $run_ms ms)"
