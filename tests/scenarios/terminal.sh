# The terminal scenarios, each written once and run by every edition's
# driver: tests/app/terminal/program_terminal_test.sh (the Unix program in
# tmux), tests/windows/windows_console_test.sh (volmi.exe at Wine's console,
# in tmux) and tests/windows/native/sequences_test.sh (the Windows console's
# sequences path in one pane, the Unix program in another, compared).
#
# A driver sources tests/tmux/lib.sh, sets program=(COMMAND...) (the
# edition's program at its console) and pipe_program=(COMMAND...) (the same
# through pipes), sources this file, then defines again whichever of the
# calls below its edition does otherwise, and calls run_scenario CASE. The
# calls, with their single-pane defaults in tests/scenarios/terminal_calls.sh:
#
#   start_program [ARGS...]         the program in an 80 x 25 pane
#   start_program_sized COLS ROWS   the same in a pane of another size
#   resize_window COLS ROWS
#   send_keys KEY...                tmux's key names (Enter, Home, C-c ...)
#   send_text TEXT                  literal text
#   wait_for ERE                    until the screen shows it
#   expect_golden NAME              the screen is tests/screens/NAME.screen
#   expect_alike WHAT               a driver with a twin: both screens alike
#   expect_end STATUS               ended so, terminal mode and cursor as found
#   expect_transcript LINE...       the run's VOLMI.OUT (check_transcript)
#   scribble TEXT                   another program writes over the screen
#   run_folders=(FOLDER...)         where the runs hold VOLMI.OUT and their
#                                   status (run_in_pane.sh); the first is the
#                                   edition's, the one its screen shows; by
#                                   default $TEST_DIR, the driver's folder
#   small_window_word               what the small-window notice calls it
#
# A scenario reads the screen through tmux_capture and the cursor through
# screen_cursor, both of $TMUX_TARGET: the edition's pane.

source "$(dirname "${BASH_SOURCE[0]}")/terminal_calls.sh"

scenario_title() {
    start_program
    wait_for 'Press enter/return to continue.'
    expect_golden title
    [ "$(screen_cursor)" = hidden ] || fail "cursor visible on the title screen"
    # Letters and function keys do nothing at the title.
    send_keys x F1 Up
    expect_golden title
    # Two Enters: the second goes to the offer, which waits for y or n.
    send_keys Enter Enter
    wait_for '^Do you want and/or need instructions\?$'
    expect_golden offer
    send_keys n
    wait_for 'WHO AM I TALKING TO'
    send_text Ann
    wait_for '^Ann$'
    expect_golden greeting
    [ "$(screen_cursor)" != hidden ] || fail "cursor hidden while the name is typed"
}

scenario_instructions() {
    start_program
    wait_for 'Press enter/return to continue.'
    send_keys Enter y
    wait_for 'I N S T R U C T I O N S'
    expect_golden instructions
    send_keys Enter
    wait_for 'WHO AM I TALKING TO'
    [ -z "$(tmux_capture | grep -v 'WHO AM I' | tr -d ' \n')" ] || fail "screen not cleared before the greeting"
    expect_alike "the name prompt after the instructions"
    # A name of one letter is refused: the question again on a cleared screen.
    send_text J
    wait_for '^J$'
    send_keys Enter
    wait_for_row 4 ''
    wait_for 'WHO AM I TALKING TO'
    expect_alike "the name prompt again"
    quit_and_expect_end
}

scenario_turns() {
    start_program
    reach_first_turn
    send_text 'I need a rest.'
    wait_for '^I need a rest\.$'
    expect_golden turn
    send_keys Enter
    wait_for '^WHAT WOULD IT MEAN TO YOU IF YOU GOT A REST\?$'
    expect_alike "the second turn"
    # A line typed past the row's end, and a reply longer than a row: it
    # goes on at row 3.
    send_text 'I want to see the long summer afternoons at the old lake house by the pines again.'
    wait_for '^n\.$' # 82 characters: the last two on the next row
    expect_alike "a line longer than a row"
    send_keys Enter
    wait_for 'BY THE PINES AGAIN\?$'
    [ "$(screen_row 2)$(screen_row 3)" = "WHAT WOULD IT MEAN TO YOU IF YOU GOT TO SEE THE LONG SUMMER AFTERNOONS AT THE OLD LAKE HOUSE BY THE PINES AGAIN?" ] ||
        fail "long reply: '$(screen_row 2)' '$(screen_row 3)'"
    [ "$(screen_row 2 | wc -m)" = 81 ] || fail "row 2 not full"
    expect_alike "a reply longer than a row"
    quit_and_expect_end
    # The last screen stays visible.
    row_is 5 quit || fail "last screen not kept"
    expect_handback 5
    expect_transcript "$stars" "C> ANN" \
        "S> HELLO ANN.  WHAT CAN I HELP YOU WITH TODAY?" "U> I NEED A REST." \
        "S> WHAT WOULD IT MEAN TO YOU IF YOU GOT A REST?" \
        "U> I WANT TO SEE THE LONG SUMMER AFTERNOONS AT THE OLD LAKE HOUSE BY THE PINES AGAIN." \
        "S> WHAT WOULD IT MEAN TO YOU IF YOU GOT TO SEE THE LONG SUMMER AFTERNOONS AT THE OLD LAKE HOUSE BY THE PINES AGAIN?" \
        "U> QUIT"
}

scenario_editing() {
    start_program
    reach_first_turn
    # "I am sad" from "xI a sadd": Home, Delete, End, Backspace, Left, typed in the middle.
    send_text 'xI a sadd'
    send_keys Home Delete End BSpace Left Left Left Left
    send_text m
    wait_for '^I am sad$'
    expect_alike "the line edited"
    # Right at the line's end and a character refused (no code page 437
    # form) change nothing.
    send_keys Right Right
    send_text '€'
    expect_alike "a refused character"
    send_keys Enter
    wait_for '^IS IT BECAUSE YOU ARE'
    # Ctrl+U erases the line; Up brings the last line back, Down leaves it.
    send_text 'not this'
    wait_for '^not this$'
    send_keys C-u
    wait_for_row 4 ''
    expect_alike "the line erased"
    send_keys Up
    wait_for '^I am sad$'
    expect_alike "the line recalled"
    send_keys Down Up
    send_text '.'
    wait_for '^I am sad\.$'
    # Another program writes over the screen; Ctrl+L draws it again.
    scribble 'SCRIBBLED OVER'
    wait_for 'SCRIBBLED OVER'
    send_keys C-l
    wait_until "Ctrl+L to draw the screen again" eval '! tmux_capture | grep -q SCRIBBLED'
    expect_alike "after Ctrl+L"
    send_keys Enter
    wait_for_file "$(transcript)" '^U> I AM SAD\.'
    quit_and_expect_end
    grep -qx $'U> I AM SAD\r' "$(transcript)" || fail "edited line: $(show "$(transcript)")"
    grep -qx $'U> I AM SAD.\r' "$(transcript)" || fail "recalled line: $(show "$(transcript)")"
}

scenario_code_page() {
    start_program
    reach_first_turn
    # é has a code page 437 form (0x82); the euro sign has none and is
    # refused, and so are the glyphs of 0x0A, 0x0D and 0x01, which would be
    # control codes in the line.
    send_text 'Café €é'$'\u25d9\u266a\u263a''!'
    wait_for '^Café é!$'
    expect_alike "the characters kept"
    send_keys Enter
    wait_for_file "$(transcript)" '^U> CAF'
    quit_and_expect_end
    grep -q $'^U> CAF\x82 \x82!\r$' "$(transcript)" || fail "typed line not in code page 437: $(show "$(transcript)")"
}

scenario_limit() {
    start_program
    reach_first_turn
    send_text "$(printf 'a%.0s' {1..300})"
    wait_for '^a{15}$' # 255 = 3 rows of 80 and 15
    expect_alike "255 characters, the rest refused"
    send_keys Enter
    wait_for_file "$(transcript)" '^U> A'
    expect_alike "the turn after the long line"
    quit_and_expect_end
    [ "$(sed -n 4p "$(transcript)" | tr -d '\r')" = "U> $(printf 'A%.0s' {1..255})" ] ||
        fail "line not cut at 255 characters: $(show "$(transcript)")"
}

scenario_break() {
    start_program
    reach_first_turn
    send_text 'I want a holiday.'
    send_keys Enter
    wait_for 'WHAT WOULD IT MEAN'
    send_text 'half a line'
    wait_for '^half a line$'
    send_keys C-c
    wait_for '^\*Break\*$'
    wait_for '^Hit any key to return to system$'
    # The report starts the row below the line broken off, the pause below it.
    row_is 5 '*Break*' || fail "row 5 is '$(screen_row 5)', not the break"
    row_is 6 'Hit any key to return to system' || fail "row 6 is '$(screen_row 6)', not the pause"
    expect_alike "the break"
    answer_closing_pause
    expect_end 130
    expect_handback 6
    [ "$(tail -n 2 "$(transcript)" | tr -d '\r')" = "S> HELLO ANN.  WHAT CAN I HELP YOU WITH TODAY?
U> I WANT A HOLIDAY." ] || fail "transcript: $(show "$(transcript)")"
}

scenario_quit_at_name() {
    start_program
    wait_for 'Press enter/return to continue.'
    send_keys Enter n
    wait_for 'WHO AM I TALKING TO'
    quit_and_expect_end
    expect_transcript "$stars"
}

scenario_small_window() {
    start_program_sized 70 20
    # The notice names the window on Windows and the terminal on Unix; the
    # rest is the same.
    wait_for '^This (window|terminal) is 70 x 20;$'
    [ "$(tmux_capture | head -n 2)" = "This $small_window_word is 70 x 20;
VOLMI needs at least 80 x 24." ] || fail "the notice: $(tmux_capture | head -n 3)"
    [ "$(screen_cursor)" = hidden ] || fail "cursor shown over the notice"
    expect_alike "the notice"
    # Keys are still taken: Enter, n and QUIT end the run.
    send_keys Enter n
    send_text quit
    send_keys Enter
    expect_end 0
    expect_transcript "$stars"
}

scenario_resize() {
    start_program_sized 70 20
    wait_for '^This (window|terminal) is 70 x 20;$'
    # Large enough: the title drawn whole.
    resize_window 80 25
    wait_for 'Press enter/return to continue.'
    expect_golden title
    # Keys taken while the notice shows: the greeting comes in a small
    # window, and a height-only change brings the notice back.
    send_keys Enter n
    wait_for 'WHO AM I TALKING TO'
    resize_window 80 20
    wait_for '^This (window|terminal) is 80 x 20;$'
    send_text Bo
    resize_window 80 25
    wait_for '^Bo$'
    expect_alike "the greeting again, with what was typed meanwhile"
    send_keys Enter
    wait_for 'HELLO BO'
    expect_alike "the first turn after the resizes"
    # A larger window shows the same 80 x 25 screen in its top left.
    resize_window 100 30
    wait_until "the screen drawn for the larger window" eval '[ "$(screen_cursor)" = 0,3 ]'
    expect_alike "in a larger window"
    quit_and_expect_end
}

scenario_fatal() {
    # A folder in the way of VOLMI.OUT: the report on the screen, the pause, status 1.
    local folder
    for folder in "${run_folders[@]}"; do mkdir "$folder/VOLMI.OUT"; done
    start_program
    wait_for 'Press enter/return to continue.'
    send_keys Enter n
    wait_for '^Path/File access error'
    tmux_capture | grep -q '^Do you want and/or need instructions?$' || fail "the report took the place of the screen's text"
    wait_for '^Hit any key to return to system$'
    expect_alike "the fatal report"
    answer_closing_pause
    expect_end 1
}

scenario_second_run() {
    start_program
    reach_first_turn
    # The second run in the same folder, through a pipe, while the first holds VOLMI.OUT.
    status=0
    (cd "${run_folders[0]}" && printf '\nnBo\nquit\n' | "${pipe_program[@]}" >"$TEST_DIR/out" 2>"$TEST_DIR/err") ||
        status=$?
    [ "$status" = 1 ] || fail "second run ended with status $status"
    grep -q 'Path/File access error' "$TEST_DIR/err" || fail "second run's report: $(show "$TEST_DIR/err")"
    quit_and_expect_end
    expect_transcript "$stars" "C> ANN" "S> HELLO ANN.  WHAT CAN I HELP YOU WITH TODAY?" "U> QUIT"
}
