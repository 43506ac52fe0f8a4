#!/usr/bin/env bash
# Memory over a long conversation: the peak resident size of a 100,000-turn
# run through a pipe stays within 1 MiB of that of a 100-turn run.
# usage: memory_flat.sh VOLMI plain|sanitized
volmi=$1
build=$2
source "$(dirname "$0")/proof_lib.sh"
# The address sanitizer's allocator holds freed blocks back and keeps its own
# records, so the resident size of that build says nothing about the program.
[ "$build" = plain ] || skip "peak RSS is not the program's own in a sanitized build"
[ -x /usr/bin/time ] || skip "/usr/bin/time is missing"

# Turns that reach every kind of reply: echoes of growing rest phrases,
# memory phrases, fixed and generic replies, empty lines and repeats.
conversation() {
    awk -v turns="$1" 'BEGIN {
        printf "\nnAnn\n"
        n = split("I need a rest number %d.|My dog %d is very old and tired.|You are %d times too slow.|" \
                  "Can you count to %d?||I dreamed of %d sheep.|The sea is grey %d.|Why not %d?|" \
                  "I am sorry %d.|Everybody says %d.", forms, "|")
        for (i = 1; i <= turns; i++) {
            printf forms[i % n + 1] "\n", i
            if (i % 97 == 0) printf forms[i % n + 1] "\n", i  # a repeat
        }
        print "quit"
    }'
}

peak_kib() { # the peak resident size of a run on the given input, in KiB
    conversation "$1" >"$TEST_DIR/input"
    (cd "$RUN_DIR" && /usr/bin/time -f %M -o "$TEST_DIR/peak" "$volmi" <"$TEST_DIR/input" >/dev/null) ||
        fail "the $1-turn run failed"
    [ "$(tail -n 1 "$RUN_DIR/VOLMI.OUT")" = $'U> QUIT\r' ] || fail "the $1-turn run did not reach QUIT"
    tail -n 1 "$TEST_DIR/peak"
}

short=$(peak_kib 100)
start=$(now_ms)
long=$(peak_kib 100000)
long_ms=$(($(now_ms) - start))
turns=$(grep -c '^U> ' "$RUN_DIR/VOLMI.OUT")
[ "$turns" -gt 100000 ] || fail "only $turns turns in the transcript"
[ $((long - short)) -le 1024 ] || fail "peak RSS $long KiB after 100,000 turns, $short KiB after 100"
echo "PASS (peak RSS: $short KiB after 100 turns, $long KiB after $turns turns in $long_ms ms)"
