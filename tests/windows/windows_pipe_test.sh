#!/usr/bin/env bash
# volmi.exe through pipes, under Wine: the same conversation as the Unix
# program's, its transcript the same bytes but for the start line's date and
# time, its output the same bytes with CR LF line ends; the end of input;
# a folder in the way of VOLMI.OUT; a reader of the output that leaves early;
# standard input that cannot be read.
# usage: windows_pipe_test.sh VOLMI.EXE CASE
# The environment: WINEPREFIX (booted) and, for the comparison,
# VOLMI_UNIX_PROGRAM (the Unix build's volmi).
source "$(dirname "$0")/../support/test_lib.sh"
volmi=$1
case_name=$2
export WINEDEBUG=-all LANG=C LC_ALL=C
make_test_dir windows-pipe
fail_context_add show_run_output
mkdir "$TEST_DIR/windows" "$TEST_DIR/unix"

# Runs a program in a folder of its own through pipes; sets $status.
run_in() {
    local folder=$1 input=$2
    shift 2
    status=0
    note_run_dates
    (cd "$TEST_DIR/$folder" &&
        printf '%s' "$input" | timeout "$TEST_TIMEOUT" "$@" 2>"$TEST_DIR/err" | cat >"$TEST_DIR/out") ||
        status=$?
    [ "$status" != 124 ] || fail "the run did not end"
}
# volmi.exe writes its title first; a run that fails having written nothing
# never started (Wine, under many programs at once, now and then ends one
# before it starts: see windows/cmake/wine-run.sh), and is made again.
run_windows() {
    local attempt
    for attempt in 1 2 3; do
        run_in windows "$1" wine "$volmi"
        if [ "$status" = 0 ] || [ -s "$TEST_DIR/out" ]; then break; fi
    done
}
expect_status() { [ "$status" = "$1" ] || fail "exit status $status, expected $1"; }
without_start_line() { sed -E "s/${start_line_form}/C> /" "$1"; }

case $case_name in
same_as_unix)
    [ -x "${VOLMI_UNIX_PROGRAM:-}" ] || skip "no Unix build to compare with (VOLMI_UNIX_PROGRAM)"
    long=$(printf 'a%.0s' {1..300})
    # Every line but the empty one (whose reply is fixed) has a keyword, so
    # that no reply is a random choice, which would follow the seed, and so
    # the second each run starts in.
    input="$first_turn"$'I need a rest.\n\nMy mother hates me.\nI need caf\x82\xe9 \x01 and '"$long"$'\nMy father \x82\xe9 \x01 caf\xe9.\nquit\n'
    run_in unix "$input" "$VOLMI_UNIX_PROGRAM"
    expect_status 0
    mv "$TEST_DIR/out" "$TEST_DIR/unix.out"
    run_windows "$input"
    expect_status 0
    [ ! -s "$TEST_DIR/err" ] || fail "standard error: $(show "$TEST_DIR/err")"
    cmp -s <(without_start_line "$TEST_DIR/unix/VOLMI.OUT") <(without_start_line "$TEST_DIR/windows/VOLMI.OUT") ||
        fail "transcripts differ: $(diff <(cat -A "$TEST_DIR/unix/VOLMI.OUT") <(cat -A "$TEST_DIR/windows/VOLMI.OUT"))"
    grep -qE "$start_line_form" "$TEST_DIR/windows/VOLMI.OUT" || fail "no start line: $(show "$TEST_DIR/windows/VOLMI.OUT")"
    # The same text, with CR LF; where the Unix program, in a locale that is
    # not UTF-8, shows bytes 0x80-0x9F as '?' (an ISO 8859 terminal would
    # obey them), the Windows program writes them: code page 437's letters.
    grep -q $'\x82' "$TEST_DIR/out" || fail "no code page 437 letter 0x82 in the output: $(show "$TEST_DIR/out")"
    cmp -s <(sed 's/$/\r/' "$TEST_DIR/unix.out") <(LC_ALL=C tr '\200-\237' '?' <"$TEST_DIR/out") ||
        fail "output differs: $(diff <(sed 's/$/\r/' "$TEST_DIR/unix.out" | cat -A) <(cat -A "$TEST_DIR/out"))"
    ;;
end_of_input)
    for input in '' $'\n' $'\nn' $'\nnAnn\n' $'\nnAnn\nHello.\n'; do
        run_windows "$input"
        expect_status 0
    done
    check_transcript "$TEST_DIR/windows/VOLMI.OUT" "$stars" "C> ANN" \
        "S> HELLO ANN.  WHAT CAN I HELP YOU WITH TODAY?" "U> HELLO."
    grep -q 'Hit any key' "$TEST_DIR/out" && fail "a pause at the end of input"
    ;;
reader_leaves)
    # The reader of the output takes the title's first byte and leaves; the
    # rest of the conversation comes only once it has gone, so the next
    # screen meets a pipe with no reader: the quiet end, as end of input.
    gone="$TEST_DIR/reader_gone"
    feed() {
        printf '\n'
        wait_until "the reader to leave" test -e "$gone"
        printf 'nAnn\nHello.\nquit\n'
    }
    for attempt in 1 2 3; do
        rm -f "$gone"
        (cd "$TEST_DIR/windows" &&
            feed | timeout "$TEST_TIMEOUT" wine "$volmi" 2>"$TEST_DIR/err" |
            { head -c 1 >"$TEST_DIR/out"; exec 0<&-; touch "$gone"; }
            exit "${PIPESTATUS[1]}") && status=0 || status=$?
        # A run that wrote nothing never started (see run_windows).
        if [ -s "$TEST_DIR/out" ]; then break; fi
    done
    [ "$status" != 124 ] || fail "the run did not end"
    expect_status 0
    [ ! -s "$TEST_DIR/err" ] || fail "standard error: $(show "$TEST_DIR/err")"
    ;;
input_unreadable)
    # Standard input that fails to read (a directory, under Wine): a fatal
    # error with its message, never taken for the end of input.
    for attempt in 1 2 3; do
        (cd "$TEST_DIR/windows" && timeout "$TEST_TIMEOUT" wine "$volmi" <"$TEST_DIR/unix" 2>"$TEST_DIR/err" |
            cat >"$TEST_DIR/out") && status=0 || status=$?
        if [ -s "$TEST_DIR/out" ]; then break; fi
    done
    expect_status 1
    grep -q ' while reading standard input' "$TEST_DIR/err" || fail "report: $(show "$TEST_DIR/err")"
    ;;
folder_in_the_way)
    mkdir "$TEST_DIR/windows/VOLMI.OUT"
    run_windows "$first_turn"$'quit\n'
    expect_status 1
    grep -q 'Path/File access error' "$TEST_DIR/err" || fail "report: $(show "$TEST_DIR/err")"
    ;;
*) fail "no case $case_name" ;;
esac
echo PASS
