#!/usr/bin/env bash
# What the input holds: C1 bytes, the glyphs of control bytes, a character
# whose bytes come slowly, a line without an end.
# usage: see fault_lib.sh, or --list for the cases
cases=(pipe.c1_bytes pipe.control_glyphs pipe.endless_line pipe.control_bytes pipe.long_undecodable_line
       terminal.c1_bytes terminal.control_glyphs terminal.slow_character terminal.mouse_report)
[ "${1:-}" != --list ] || { printf '%s\n' "${cases[@]}"; exit 0; }
source "$(dirname "$0")/fault_lib.sh" "$@"

# The run whose one turn was "I need a rest.".
expect_rest_transcript() {
    expect_transcript "$stars" "C> ANN" "S> HELLO ANN.  WHAT CAN I HELP YOU WITH TODAY?" "U> I NEED A REST." \
        "S> WHAT WOULD IT MEAN TO YOU IF YOU GOT A REST?" "U> QUIT"
}
# The program at a shell at its first turn, what it sends the terminal kept
# in terminal.bytes.
start_at_first_turn() {
    start_shell
    tmux_cmd pipe-pane -o -t "$TMUX_TARGET" "cat >>$TEST_DIR/terminal.bytes"
    shell_line "$volmi"
    tmux_reach_first_turn Ann
}
# The beeps sent to the terminal so far.
beeps() { tr -cd '\a' <"$TEST_DIR/terminal.bytes" | wc -c; }
# QUIT typed; the shell's prompt back with status 0, its terminal as before.
quit_to_the_shell() {
    tmux_send_text quit
    tmux_send Enter
    tmux_wait_for '^\$ ?$'
    expect_shell_status 0
    expect_terminal_as_before
}
# "I need a re", BYTES and "st." typed at the first turn: the line and its
# turn are "I need a rest.", with BEEPS beeps for WHAT.
rest_typed_around() {
    local bytes=$1 expected=$2 what=$3
    start_at_first_turn
    tmux_send_text 'I need a re'
    tmux_send_text "$bytes"
    tmux_send_text 'st.'
    tmux_wait_for '^I need a rest\.$'
    tmux_send Enter
    wait_for_transcript 'U> I NEED A REST.'
    [ "$(beeps)" = "$expected" ] || fail "$(beeps) beeps for $what"
    quit_to_the_shell
    expect_rest_transcript
}

case $form.$case_name in
pipe.c1_bytes)
    # In the C locale the output has no byte 0x80-0x9F: a C1 control to an
    # ISO 8859 terminal (0x9B a CSI). The transcript keeps the bytes typed.
    pipe_run "$first_turn"$'I like caf\x82 \x9b31m and \x85 so.\nquit\n' --
    expect_status 0
    [ "$(c1_count "$TEST_DIR/out")" = 0 ] || fail "bytes 0x80-0x9F in the output: $(show "$TEST_DIR/out")"
    grep -qx 'I like caf? ?31m and ? so.' "$TEST_DIR/out" || fail "the line is not shown with ? for those bytes"
    grep -q $'^U> I LIKE CAF\x82 \x9b31M AND \x85 SO.\r$' "$RUN_DIR/VOLMI.OUT" || fail "the transcript changed the bytes"
    ;;
terminal.c1_bytes)
    TMUX_PANE_LANG=C
    start_at_first_turn
    tmux_send_text 'caf'
    tmux_send -H 82 9b 33 31 6d 85
    tmux_send_text 'x'
    tmux_wait_for 'x$'
    tmux_send Enter
    wait_for_transcript $'U> CAF\x82\x9b31M\x85X'
    quit_to_the_shell
    [ "$(c1_count "$TEST_DIR/terminal.bytes")" = 0 ] || fail "bytes 0x80-0x9F sent to the terminal"
    grep -qa 'caf??31m?x' "$TEST_DIR/terminal.bytes" || fail "the typed line not shown with ? for those bytes"
    ;;
pipe.control_glyphs)
    # Typed in UTF-8, the glyphs of 0x0A, 0x0D and 0x01 (code page 437's
    # ring, note and smiley) are dropped: the line stays one transcript line.
    pipe_run "$first_turn"$'I need a re\xe2\x97\x99\xe2\x99\xaa\xe2\x98\xbast.\nquit\n' env LC_ALL=C.UTF-8 --
    expect_status 0
    expect_no_errors
    grep -qx 'I need a rest.' "$TEST_DIR/out" || fail "the line is not shown without the glyphs"
    expect_rest_transcript
    ;;
pipe.control_bytes)
    # Control bytes inside a piped line (an Esc, a bell, a bare CR, 0x01,
    # DEL) are dropped, as the keyboard refuses them: VOLMI.OUT holds none,
    # so showing it acts on no terminal; CR LF still ends the line.
    pipe_run "$first_turn"$'I need\e a\a re\rst\x01.\x7f\r\nquit\n' --
    expect_status 0
    expect_no_errors
    expect_rest_transcript
    controls=$(sed 's/\r$//' "$RUN_DIR/VOLMI.OUT" | LC_ALL=C tr -d '\n\040-\176\200-\377' | wc -c)
    [ "$controls" = 0 ] || fail "$controls control bytes in VOLMI.OUT"
    ;;
pipe.long_undecodable_line)
    # In UTF-8, 300,000 bytes of 0xFF (which decode to nothing), then a
    # sentence, on one line; then 100,000 emoji (no PC form) and another:
    # each sentence is its line, kept as the bytes held are cut.
    ff=$(head -c 300000 /dev/zero | tr '\0' '\377')
    emoji=$(printf '\xf0\x9f\x98\x80%.0s' {1..100000})
    pipe_run "$first_turn$ff"$'I need a rest.\n'"$emoji"$'My mother hates me.\nquit\n' env LC_ALL=C.UTF-8 --
    expect_status 0
    expect_no_errors
    expect_transcript "$stars" "C> ANN" "S> HELLO ANN.  WHAT CAN I HELP YOU WITH TODAY?" "U> I NEED A REST." \
        "S> WHAT WOULD IT MEAN TO YOU IF YOU GOT A REST?" "U> MY MOTHER HATES ME." \
        "S> TELL ME MORE ABOUT YOUR FAMILY." "U> QUIT"
    ;;
terminal.control_glyphs)
    # Typed at the terminal, the same glyphs are refused with a beep each.
    rest_typed_around $'\xe2\x97\x99\xe2\x99\xaa\xe2\x98\xba' 3 "the three glyphs"
    ;;
terminal.mouse_report)
    # X10 mouse reports (a press and a release, left on by another program)
    # in the middle of a word: dropped whole, no character typed, no beep.
    rest_typed_around $'\e[M 5(\e[M#5(' 0 "the mouse reports"
    ;;
terminal.slow_character)
    # The bytes of one UTF-8 character further apart than an Esc waits for
    # the rest of a sequence (a slow or laggy line): still the character.
    start_at_first_turn
    tmux_send_text 'caf'
    tmux_wait_for '^caf$'
    tmux_send -H c3
    sleep 0.5 # the gap between the two bytes, ten times the wait for an Esc's sequence
    tmux_send -H a9
    tmux_send_text '.'
    tmux_wait_for '^café\.$'
    tmux_send Enter
    wait_for_transcript $'U> CAF\x82.'
    [ "$(beeps)" = 0 ] || fail "$(beeps) beeps for a slow character"
    quit_to_the_shell
    ;;
pipe.endless_line)
    # A line of 100 MB with no end in sight, under an address-space limit of
    # 32 MiB: what lies past the 255th character is dropped as it comes, so
    # the run goes on with the line cut, and the next line is the next turn.
    [ "$build" = plain ] || skip "the sanitizers reserve more address space than the limit"
    status=0
    (cd "$RUN_DIR" && ulimit -v 32768 &&
        { printf '%sI need ' "$first_turn"; head -c 100000000 /dev/zero | tr '\0' a; printf '\nI need a rest.\nquit\n'; } |
        timeout "$TEST_TIMEOUT" "$volmi" >"$TEST_DIR/out" 2>"$TEST_DIR/err") || status=$?
    expect_status 0
    expect_no_errors
    expect_transcript "$stars" "C> ANN" "S> HELLO ANN.  WHAT CAN I HELP YOU WITH TODAY?" \
        "U> I NEED $(printf 'A%.0s' {1..248})" "S> WHAT WOULD IT MEAN TO YOU IF YOU GOT $(printf 'A%.0s' {1..247})?" \
        "U> I NEED A REST." "S> WHAT WOULD IT MEAN TO YOU IF YOU GOT A REST?" "U> QUIT"
    ;;
*) fail "no case $case_name in the $form form" ;;
esac
echo PASS
