#!/usr/bin/env bash
# volmi.exe through pipes, under Wine: the pipe scenarios of
# tests/scenarios/pipe.sh, its output lines ended by CR LF; the same
# conversation as the Unix program's, its transcript the same bytes but for
# the start line's date and time, its output the same bytes with CR LF line
# ends; a reader of the output that leaves early; standard input that cannot
# be read.
# usage: windows_pipe_test.sh VOLMI.EXE CASE, or --list for the cases
# The environment: WINEPREFIX (booted), VOLMI_WINE_RUN (windows/cmake/wine-run.sh),
# VOLMI_SCREEN_TOOL_EXE (the screen tool, a Windows program too) and, for the
# comparison, VOLMI_UNIX_PROGRAM (the Unix build's volmi).
cases=(worked_example quit_at_name names turn_lines long_and_high_bytes long_line_of_nothing_kept second_run
       end_of_input folder_in_the_way same_as_unix reader_leaves input_unreadable)
[ "${1:-}" != --list ] || { printf '%s\n' "${cases[@]}"; exit 0; }
source "$(dirname "$0")/../support/test_lib.sh"
source "$(dirname "$0")/../scenarios/pipe.sh"
volmi=$1
case_name=$2
export WINEDEBUG=-all LANG=C LC_ALL=C
make_test_dir windows-pipe
fail_context_add show_run_output
mkdir "$TEST_DIR/windows" "$TEST_DIR/unix"
cd "$TEST_DIR/windows"

# The screen tool runs under Wine as well.
VOLMI_SCREEN_TOOL="$TEST_DIR/screen_tool"
printf '#!/bin/sh\nexec sh "%s" "%s" "$@"\n' "${VOLMI_WINE_RUN:?}" "${VOLMI_SCREEN_TOOL_EXE:?}" >"$VOLMI_SCREEN_TOOL"
chmod +x "$VOLMI_SCREEN_TOOL"

line_end=$'\r'
# (The screen tool, a Windows program, ends its own lines so already.)
with_line_ends() { sed 's/\r*$/\r/'; }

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
run_volmi() {
    local input=$1 attempt
    shift
    for attempt in 1 2 3; do
        run_in windows "$input" wine "$volmi" "$@"
        if [ "$status" = 0 ] || [ -s "$TEST_DIR/out" ]; then break; fi
    done
}
without_start_line() { sed -E "s/${start_line_form}/C> /" "$1"; }

case $case_name in
long_line_of_nothing_kept)
    skip "standard input's bytes are code page 437 on Windows whatever the locale: a UTF-8 character is kept as three"
    ;;
folder_in_the_way) run_scenario directory_in_the_way ;; # the scenario's name on Windows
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
    run_volmi "$input"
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
        # A run that wrote nothing never started (see run_volmi).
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
*) run_scenario "$case_name" ;;
esac
echo PASS
