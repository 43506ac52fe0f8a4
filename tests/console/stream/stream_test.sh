#!/usr/bin/env bash
# The driver through pipes: the stream console writes no control sequence,
# ends lines at LF and CR LF, reports the end of input as its own outcome,
# keeps the first 255 characters of a line, and turns SIGINT during a line
# read into the break. usage: stream_test.sh DRIVER
set -euo pipefail
driver=$1
export LANG=C.UTF-8 LC_ALL=C.UTF-8
dir=$(mktemp -d "${TMPDIR:-/tmp}/volmi-stream.XXXXXX")
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
results() { tr '\n' ' ' <"$dir/result"; }

# Keys (CR LF and LF are each one Enter), then lines ended by CR LF and LF,
# then an empty line.
printf 'x\r\n\nqabc\r\ndef\n\n' | "$driver" "$dir/result" >"$dir/out"
[ "$(results)" = "key 78 key 0d key 0d key 71 line 616263 line 646566 line  eof " ] || fail "lines read as: $(results)"
grep -q $'\e' "$dir/out" && fail "control sequence in the output"
grep -q '^slot 09 ╔═╗║╚╝$' "$dir/out" || fail "box characters not written as UTF-8"
grep -qx 'abc' "$dir/out" || fail "line read not echoed"

# End of input: a last line without LF still counts; then the end is reported.
printf 'qlast' | "$driver" "$dir/result" >/dev/null
[ "$(results)" = "key 71 line 6c617374 eof " ] || fail "unterminated last line read as: $(results)"
printf 'q' | "$driver" "$dir/result" >/dev/null
[ "$(results)" = "key 71 eof " ] || fail "end of input read as: $(results)"
"$driver" "$dir/result" </dev/null >/dev/null
[ "$(results)" = "eof " ] || fail "end of input in a key wait read as: $(results)"

# 300 characters: the first 255 are the line, the rest up to its end dropped.
{ printf 'q'; printf 'y%.0s' {1..300}; printf '\nok\n\n'; } | "$driver" "$dir/result" >/dev/null
[ "$(results)" = "key 71 line $(printf '79%.0s' {1..255}) line 6f6b line  eof " ] || fail "long line read as: $(results)"

# A line far past what is held (200,000 characters, over several reads), after
# a short one in the same read: the short line whole, the long one to 255.
{ printf 'qabc\n'; head -c 200000 /dev/zero | tr '\0' y; printf '\nok\n\n'; } >"$dir/long"
"$driver" "$dir/result" <"$dir/long" >/dev/null
[ "$(results)" = "key 71 line 616263 line $(printf '79%.0s' {1..255}) line 6f6b line  eof " ] ||
    fail "line past the held input read as: $(results)"

# Typed UTF-8 becomes code page 437: é is 0x82; a character without a PC form is dropped.
printf 'q\xc3\xa9\xe2\x82\xac!\n\n' | "$driver" "$dir/result" >"$dir/out"
[ "$(results)" = "key 71 line 8221 line  eof " ] || fail "UTF-8 line read as: $(results)"
grep -qx 'é!' "$dir/out" || fail "echo not in UTF-8"

# In a locale that is not UTF-8 the bytes pass unchanged.
printf 'q\xe9\n\n' | LANG=C LC_ALL=C "$driver" "$dir/result" >"$dir/out"
[ "$(results)" = "key 71 line e9 line  eof " ] || fail "C locale line read as: $(results)"
grep -q $'^slot 09 \xc9\xcd\xbb\xba\xc8\xbc$' "$dir/out" || fail "C locale output not the bytes themselves"

# SIGINT while a line is read is the break; at another moment it ends the run.
mkfifo "$dir/in"
exec 3<>"$dir/in"
start_driver() {
    rm -f "$dir/result" "$dir/out"
    "$driver" "$dir/result" <"$dir/in" >"$dir/out" &
    pid=$!
}
# Waits until FILE holds a line matching PATTERN (grep options first).
wait_for() {
    local deadline=$((SECONDS + 10))
    until grep -q "$@" 2>/dev/null; do
        [ "$SECONDS" -lt "$deadline" ] || fail "timed out waiting for '$*'"
        sleep 0.05
    done
}
# Sends SIGINT to the driver and sets $status to how it ended.
interrupt_driver() {
    kill -INT "$pid"
    status=0
    wait "$pid" || status=$?
}

start_driver
printf 'q' >&3
wait_for -x 'key 71' "$dir/result"
interrupt_driver
[ "$status" = 130 ] || fail "status $status after SIGINT in a line read"
[ "$(tail -n 1 "$dir/result")" = break ] || fail "the break was not reported"
grep -qx '\*Break\*' "$dir/out" || fail "*Break* not written on its own line"

start_driver
wait_for 'keys:' "$dir/out"
interrupt_driver
[ "$status" = 130 ] || fail "status $status after SIGINT in a key wait"
[ ! -s "$dir/result" ] || fail "SIGINT in a key wait reported as $(results)"
exec 3>&-
echo PASS
