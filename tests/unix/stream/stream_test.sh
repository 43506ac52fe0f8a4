#!/usr/bin/env bash
# The driver through pipes: the stream console writes no control sequence,
# ends lines at LF and CR LF, reports the end of input as its own outcome,
# keeps the first 255 characters of a line, and turns SIGINT during a line
# read into the break. usage: stream_test.sh DRIVER
source "$(dirname "$0")/../../support/test_lib.sh"
driver=$1
export LANG=C.UTF-8 LC_ALL=C.UTF-8
make_test_dir stream
dir=$TEST_DIR
results() { tr '\n' ' ' <"$dir/result"; }
show_driver_output() { echo "--- output:"; show "$dir/out"; }
fail_context_add show_driver_output

# Runs the driver on the given bytes, read from a file: at its end the input
# is always at its end, where a pipe may not have been closed yet when the
# driver polls for a key after the last line.
feed() {
    printf "$1" >"$dir/input"
    "$driver" "$dir/result" <"$dir/input" >"$dir/out"
}

# Keys (CR LF and LF are each one Enter), then lines ended by CR LF and LF,
# then an empty line.
feed 'x\r\n\nqabc\r\ndef\n\n'
[ "$(results)" = "key 78 key 0d key 0d key 71 line 616263 line 646566 line  eof " ] || fail "lines read as: $(results)"
grep -q $'\e' "$dir/out" && fail "control sequence in the output"
grep -q '^slot 09 ╔═╗║╚╝$' "$dir/out" || fail "box characters not written as UTF-8"
grep -qx 'abc' "$dir/out" || fail "line read not echoed"

# End of input: a last line without LF still counts; then the end is reported.
feed 'qlast'
[ "$(results)" = "key 71 line 6c617374 eof " ] || fail "unterminated last line read as: $(results)"
feed 'q'
[ "$(results)" = "key 71 eof " ] || fail "end of input read as: $(results)"
"$driver" "$dir/result" </dev/null >/dev/null
[ "$(results)" = "eof " ] || fail "end of input in a key wait read as: $(results)"

# 300 characters: the first 255 are the line, the rest up to its end dropped.
feed "q$(printf 'y%.0s' {1..300})\\nok\\n\\n"
[ "$(results)" = "key 71 line $(printf '79%.0s' {1..255}) line 6f6b line  eof " ] || fail "long line read as: $(results)"

# A line far past what is held (200,000 characters, over several reads), after
# a short one in the same read: the short line whole, the long one to 255.
{ printf 'qabc\n'; head -c 200000 /dev/zero | tr '\0' y; printf '\nok\n\n'; } >"$dir/long"
"$driver" "$dir/result" <"$dir/long" >/dev/null
[ "$(results)" = "key 71 line 616263 line $(printf '79%.0s' {1..255}) line 6f6b line  eof " ] ||
    fail "line past the held input read as: $(results)"

# Typed UTF-8 becomes code page 437: é is 0x82; a character without a PC form is dropped.
feed 'q\xc3\xa9\xe2\x82\xac!\n\n'
[ "$(results)" = "key 71 line 8221 line  eof " ] || fail "UTF-8 line read as: $(results)"
grep -qx 'é!' "$dir/out" || fail "echo not in UTF-8"

# In a locale that is not UTF-8 the bytes pass unchanged.
LANG=C LC_ALL=C feed 'q\xe9\n\n'
[ "$(results)" = "key 71 line e9 line  eof " ] || fail "C locale line read as: $(results)"
grep -q $'^slot 09 \xc9\xcd\xbb\xba\xc8\xbc$' "$dir/out" || fail "C locale output not the bytes themselves"
# ... except the control bytes, which a terminal would act on: inside a line
# they are dropped, as the keyboard refuses them (they once stood in the line
# and showed as '?'), so the echo holds none either.
LANG=C LC_ALL=C feed 'q\x7f\x01x\n\n'
[ "$(results)" = "key 71 line 78 line  eof " ] || fail "C locale control bytes read as: $(results)"
grep -qx 'x' "$dir/out" || fail "control bytes echoed: $(cat -A "$dir/out")"

# SIGINT while a line is read is the break; at another moment it ends the run.
mkfifo "$dir/in"
exec 3<>"$dir/in"
start_driver() {
    rm -f "$dir/result" "$dir/out"
    # (a background job of a script starts with SIGINT ignored, which the
    # program keeps: the default action given back, as at a shell prompt)
    env --default-signal=INT "$driver" "$dir/result" <"$dir/in" >"$dir/out" &
    pid=$!
}
# Sends SIGINT to the driver and sets $status to how it ended.
interrupt_driver() {
    kill -INT "$pid"
    status=0
    wait "$pid" || status=$?
}

# The driver waits in the line read once it has shown "line:" and sleeps.
driver_sleeps() { [ "$(process_state "$pid")" = S ]; }
start_driver
printf 'q' >&3
wait_for_file "$dir/out" '^line:$'
wait_until "the driver to wait for a line" driver_sleeps
interrupt_driver
[ "$status" = 130 ] || fail "status $status after SIGINT in a line read"
[ "$(tail -n 1 "$dir/result")" = break ] || fail "the break was not reported"
grep -qx '\*Break\*' "$dir/out" || fail "*Break* not written on its own line"

start_driver
wait_for_file "$dir/out" 'keys:'
interrupt_driver
[ "$status" = 130 ] || fail "status $status after SIGINT in a key wait"
[ ! -s "$dir/result" ] || fail "SIGINT in a key wait reported as $(results)"
exec 3>&-
echo PASS
