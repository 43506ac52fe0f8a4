# The pipe scenarios, each written once and run by every edition's driver:
# tests/app/pipe/program_pipe_test.sh (the Unix program) and
# tests/windows/windows_pipe_test.sh (volmi.exe under Wine).
#
# A driver sources tests/support/test_lib.sh, makes $TEST_DIR and goes to
# the folder the runs are made in, defines the calls below, sources this
# file and calls run_scenario CASE:
#
#   run_volmi INPUT [ARGS...]   one run through pipes in the current folder;
#                               sets $status; its output in $TEST_DIR/out,
#                               its errors in $TEST_DIR/err
#   line_end                    what the edition's output lines end in
#                               beyond LF: nothing, or a CR
#   with_line_ends              a filter: lines ended as the edition's
#
# Both runs are in the C locale, their output the program's code page 437.

expect_transcript() { check_transcript VOLMI.OUT "$@"; }
# The screens as the stream console writes them: those of tests/screens, and
# the turns of other lines.
turn_screen() { printf '\n%s\n\n%s\n' "$1" "$2"; }

scenario_worked_example() {
    run_volmi "$first_turn"$'I need a rest.\n\nMy mother hates me.\nquit\n'
    expect_status 0
    expect_transcript "$stars" "C> ANN" \
        "S> HELLO ANN.  WHAT CAN I HELP YOU WITH TODAY?" "U> I NEED A REST." \
        "S> WHAT WOULD IT MEAN TO YOU IF YOU GOT A REST?" "U> " \
        "S> DO YOU HAVE A PROBLEM?" "U> MY MOTHER HATES ME." \
        "S> TELL ME MORE ABOUT YOUR FAMILY." "U> QUIT"
    { screen_rows title; screen_rows offer; screen_lines greeting; screen_lines turn
      turn_screen "WHAT WOULD IT MEAN TO YOU IF YOU GOT A REST?" ""
      turn_screen "DO YOU HAVE A PROBLEM?" "My mother hates me."
      turn_screen "TELL ME MORE ABOUT YOUR FAMILY." "quit"; } | with_line_ends >"$TEST_DIR/expected.out"
    cmp -s "$TEST_DIR/expected.out" "$TEST_DIR/out" || fail "output differs: $(diff <(cat -A "$TEST_DIR/expected.out") <(cat -A "$TEST_DIR/out"))"
    [ ! -s "$TEST_DIR/err" ] || fail "standard error: $(cat "$TEST_DIR/err")"
}

scenario_quit_at_name() {
    for quit in quit QUIT Quit; do
        run_volmi $'\nn'"$quit"$'\n'
        expect_status 0
        expect_transcript "$stars"
    done
}

scenario_names() {
    # Each refused line is asked again; the first usable one gives the name.
    run_volmi $'\nn\nQ\n O\'Brien\n Bob\nR2D2\n007\nO\'Brien\nMary-Ann\nquit\n'
    expect_status 0
    expect_transcript "$stars" "C> MARY" "S> HELLO MARY.  WHAT CAN I HELP YOU WITH TODAY?" "U> QUIT"
    [ "$(grep -c 'WHO AM I TALKING TO' "$TEST_DIR/out")" = 8 ] || fail "the question was not asked once per line"
    for typed in 'john smith:JOHN' 'Al:AL' 'quit now:QUIT' $'Jos\xc3\xa9:JOS' $'Jos\x82:JOS'; do
        run_volmi $'\nn'"${typed%%:*}"$'\nquit\n'
        expect_transcript "$stars" "C> ${typed##*:}" "S> HELLO ${typed##*:}.  WHAT CAN I HELP YOU WITH TODAY?" "U> QUIT"
    done
}

scenario_turn_lines() {
    # QUIT only alone on the line; empty lines and repeats; one character.
    run_volmi "$first_turn"$'QUIT.\n quit\nquit \nQUIT NOW\nI am sad.\n\ni AM sad.\nI am sad.\nI am sad. \nx\nQuit\n'
    expect_status 0
    tail_lines=$(sed -n '5,$p' VOLMI.OUT | tr -d '\r' | cut -c1-2 | tr '\n' ' ')
    [ "$tail_lines" = "S> U> S> U> S> U> S> U> S> U> S> U> S> U> S> U> S> U> S> U> " ] || fail "turn lines: $tail_lines"
    grep -qx $'U>  QUIT\r' VOLMI.OUT || fail "leading blank not kept"
    grep -qx $'U> QUIT \r' VOLMI.OUT || fail "trailing blank not kept"
    # The sentence after the empty line is a repeat, and so is the next one.
    [ "$(grep -c "S> PLEASE DON'T REPEAT YOURSELF!" VOLMI.OUT)" = 2 ] || fail "repeats not answered twice"
    grep -qx $'S> DO YOU HAVE A PROBLEM?\r' VOLMI.OUT || fail "empty line not answered"
    [ "$(tail -n 1 VOLMI.OUT)" = $'U> QUIT\r' ] || fail "not ended by Quit"
    # After "x" (a working text of two blanks) comes a generic reply.
    reply=$(grep -A1 -x $'U> X\r' VOLMI.OUT | tail -n 1 | tr -d '\r')
    case $reply in
    "S> I AM NOT SURE I UNDERSTAND YOU FULLY." | "S> PLEASE GO ON." | "S> WHAT DOES THAT SUGGEST TO YOU?" | \
        "S> DO YOU FEEL STRONGLY ABOUT DISCUSSING SUCH THINGS?") ;;
    *) fail "reply to a one-character line: $reply" ;;
    esac
}

scenario_long_and_high_bytes() {
    long=$(printf 'a%.0s' {1..300})
    run_volmi "$first_turn$long"$'\n\x82\xe9 \x01 caf\xe9.\nquit\n'
    expect_status 0
    user_line=$(sed -n '4p' VOLMI.OUT | tr -d '\r')
    [ ${#user_line} = 258 ] || fail "user line of ${#user_line} characters"
    [ "$user_line" = "U> $(printf 'A%.0s' {1..255})" ] || fail "long line not kept whole to 255 characters"
    # Bytes above 127 kept as they came; the control byte 0x01 (once kept
    # raw) dropped, as the keyboard refuses it.
    grep -q $'^U> \x82\xe9  CAF\xe9.\r$' VOLMI.OUT || fail "bytes above 127 changed, or 0x01 kept"
}

scenario_long_line_of_nothing_kept() {
    # Over 128 KiB in a UTF-8 locale, of characters without a PC form (none is
    # kept): an empty line, and the sentence after it is the next turn.
    euros=$(printf '\xe2\x82\xac%.0s' {1..44000})
    LANG=C.UTF-8 LC_ALL=C.UTF-8 run_volmi "$first_turn$euros"$'\nI need a rest.\nquit\n'
    expect_status 0
    expect_transcript "$stars" "C> ANN" "S> HELLO ANN.  WHAT CAN I HELP YOU WITH TODAY?" "U> " \
        "S> DO YOU HAVE A PROBLEM?" "U> I NEED A REST." "S> WHAT WOULD IT MEAN TO YOU IF YOU GOT A REST?" "U> QUIT"
}

scenario_second_run() {
    run_volmi $'\nnAnnabel\nI want a long holiday by the sea.\nquit\n'
    run_volmi $'\nnBo\nquit\n'
    expect_transcript "$stars" "C> BO" "S> HELLO BO.  WHAT CAN I HELP YOU WITH TODAY?" "U> QUIT"
}

scenario_end_of_input() {
    # At the title, the offer, the instructions, the name prompt and a turn.
    for input in '' $'\n' $'\nx' $'\ny' $'\ny\n' $'\nn' $'\nnAnn' $'\nnAnn\n' $'\nnAnn\nHello.\n'; do
        rm -f VOLMI.OUT
        run_volmi "$input"
        expect_status 0
        grep -q 'Hit any key' "$TEST_DIR/out" && fail "a pause at the end of input"
    done
    expect_transcript "$stars" "C> ANN" "S> HELLO ANN.  WHAT CAN I HELP YOU WITH TODAY?" "U> HELLO."
}

scenario_directory_in_the_way() {
    mkdir VOLMI.OUT
    run_volmi $'\nn'
    expect_status 1
    grep -qx "Path/File access error while creating VOLMI.OUT$line_end" "$TEST_DIR/err" ||
        fail "error report: $(show "$TEST_DIR/err")"
    grep -qx "Hit any key to return to system$line_end" "$TEST_DIR/out" || fail "no closing pause"
    grep -q 'WHO AM I' "$TEST_DIR/out" && fail "greeting shown"
    [ -d VOLMI.OUT ] || fail "directory touched"
}

run_scenario() {
    declare -F "scenario_$1" >/dev/null || fail "no scenario $1"
    "scenario_$1"
}
