#!/usr/bin/env bash
# The whole program in a real terminal (tmux, 80 x 25, xterm-256color,
# UTF-8): the title box, the offer and the instructions page, the greeting,
# turn screens in their colours, monochrome, the break and QUIT.
# usage: program_terminal_test.sh VOLMI CASE
source "$(dirname "$0")/../../tmux/lib.sh"
volmi=$1
case_name=$2
esc=$'\e'
cd "$TEST_DIR"

row() { tmux_capture | sed -n "${1}p"; }
colour_row() { tmux_capture_colours | sed -n "${1}p"; }
expect_row() { [ "$(row "$1")" = "$2" ] || fail "row $1 is '$(row "$1")', expected '$2'"; }
# True when the row's text is drawn in the given SGR foreground (93 yellow,
# 92 light green, 91 light red, 95 light magenta, 94 light blue, 37 grey).
row_in_colour() { [[ "$(colour_row "$1")" == *"${esc}[$2m"* ]] || fail "row $1 not in colour $2: $(colour_row "$1" | cat -v)"; }
start_volmi() {
    tmux_start "$volmi" "$@"
    tmux_wait_for 'Press enter/return to continue.'
}
# The SGR colour codes used anywhere on the screen.
colours_used() { tmux_capture_colours | grep -oE "${esc}\[[0-9;]*m" | sort -u | tr -d "$esc" | tr '\n' ' '; }

horizontal=$(printf '═%.0s' {1..42})
case $case_name in
title)
    start_volmi
    expect_row 4 "                    ╔${horizontal}╗"
    expect_row 5 "                    ║                                          ║"
    expect_row 6 "                    ║ VOLMI [V 1.2-R]                          ║"
    expect_row 7 "                    ║                 VOLMI12R                 ║"
    for r in 8 9 10; do
        line=$(row "$r")
        [ "${line:20:1}" = "║" ] && [ "${line:63:1}" = "║" ] && [ ${#line} = 64 ] || fail "credit row $r framed wrong: '$line'"
    done
    expect_row 11 "                    ║                                          ║"
    expect_row 12 "                    ╚${horizontal}╝"
    expect_row 20 "Press enter/return to continue."
    row_in_colour 4 91
    row_in_colour 6 95
    row_in_colour 7 93
    row_in_colour 8 95
    row_in_colour 20 93
    [ "$(tmux_cursor_visible)" = 0 ] || fail "cursor visible on the title screen"
    # Letters and function keys are ignored; two Enters: the second goes to the offer.
    tmux_send x F1 Up
    tmux_send Enter Enter
    tmux_wait_for '^Do you want and/or need instructions\?$'
    expect_row 20 "Do you want and/or need instructions?"
    row_in_colour 20 93
    # 'n' leaves the question until the greeting clears the screen.
    tmux_send n
    tmux_wait_for 'WHO AM I TALKING TO'
    expect_row 3 "HELLO I AM VOLMI.  WHO AM I TALKING TO?"
    row_in_colour 3 93
    tmux_send_text ann
    tmux_wait_for '^ann$'
    expect_row 4 "ann"
    row_in_colour 4 92
    [ "$(tmux_cursor_visible)" = 1 ] || fail "cursor hidden while the name is typed"
    ;;
instructions)
    start_volmi
    tmux_send Enter y
    tmux_wait_for 'I N S T R U C T I O N S'
    rule=$(printf '═%.0s' {1..76})
    expect_row 1 "VOLMI12R   VOLMI    [V 1.20-R]"
    expect_row 2 "$rule"
    expect_row 3 "                            I N S T R U C T I O N S"
    expect_row 4 "$rule"
    expect_row 5 ""
    expect_row 6 "VOLMI is designed to give first hand experiance to the user of an area in AI"
    expect_row 7 "refered to as Natural Language Processing.  Although in this program the CPU"
    expect_row 8 "has no understanding of what has been entered by the user in any way.  All I"
    expect_row 9 "have put into this program is  the ability to seem to understand and respond"
    expect_row 10 "to the inputed sentances in a way that seem's to make  the  computer look as"
    expect_row 11 "if it has under stood the input.   This program has no memory of past input/"
    expect_row 12 "output and there for asking it if it remembers some item of information  the"
    # capture-pane drops the row's five trailing blanks.
    expect_row 13 "user had supplied in the conversation will just have a random responce."
    expect_row 14 ""
    expect_row 15 "There are 2 things you must know to use this program. 1) is that in order to"
    expect_row 16 "exit the program at any prompt all you have got to do is  enter  'QUIT'  and"
    expect_row 17 "then push the ENTER / RETURN key.  And 2) all entries made must have an  '.'"
    expect_row 18 "or '?' as the last letter in the line."
    expect_row 19 ""
    expect_row 20 "Press enter/return to continue."
    row_in_colour 1 93
    row_in_colour 2 91
    row_in_colour 3 94
    row_in_colour 4 91
    row_in_colour 6 93
    tmux_send Enter
    tmux_wait_for 'WHO AM I TALKING TO'
    [ -z "$(tmux_capture | grep -v 'WHO AM I' | tr -d ' \n')" ] || fail "screen not cleared before the greeting"
    ;;
turns)
    start_volmi
    tmux_reach_first_turn Ann
    expect_row 1 ""
    expect_row 2 "HELLO ANN.  WHAT CAN I HELP YOU WITH TODAY?"
    row_in_colour 2 93
    tmux_send_text 'I feel I am lost.'
    tmux_wait_for '^I feel I am lost\.$'
    expect_row 4 "I feel I am lost."
    row_in_colour 4 92
    tmux_send Enter
    tmux_wait_for '^DO YOU REALLY THINK SO\?$'
    # A reply longer than 80 characters goes on at row 3.
    tmux_send_text 'I want to see the long summer afternoons at the old lake house by the pines again.'
    tmux_send Enter
    tmux_wait_for '^WHAT WOULD IT MEAN TO YOU IF YOU GOT'
    [ "$(row 2)$(row 3)" = "WHAT WOULD IT MEAN TO YOU IF YOU GOT TO SEE THE LONG SUMMER AFTERNOONS AT THE OLD LAKE HOUSE BY THE PINES AGAIN?" ] ||
        fail "long reply: '$(row 2)' '$(row 3)'"
    [ "$(row 2 | wc -m)" = 81 ] || fail "row 2 not full"
    tmux_send_text quit
    tmux_send Enter
    tmux_expect_clean_exit 0
    # The last screen stays visible.
    screen_has '^quit$' || fail "last screen not kept"
    [ "$(tail -n 1 VOLMI.OUT)" = $'U> QUIT\r' ] || fail "transcript not complete"
    ;;
monochrome)
    start_volmi /M
    [ "$(colours_used)" = "[37m [40m " ] || fail "title in more than light grey: $(colours_used)"
    tmux_send Enter y
    tmux_wait_for 'I N S T R U C T I O N S'
    [ "$(colours_used)" = "[37m [40m " ] || fail "instructions in more than light grey: $(colours_used)"
    tmux_send Enter
    tmux_wait_for 'WHO AM I TALKING TO'
    tmux_send_text Bo
    tmux_send Enter
    tmux_wait_for 'HELLO BO'
    tmux_send_text 'I am sad.'
    tmux_wait_for 'I am sad'
    [ "$(colours_used)" = "[37m [40m " ] || fail "turn in more than light grey: $(colours_used)"
    ;;
break)
    start_volmi
    tmux_reach_first_turn Ann
    tmux_send_text 'I want a holiday.'
    tmux_send Enter
    tmux_wait_for 'WHAT WOULD IT MEAN'
    tmux_send_text 'half a line'
    tmux_send C-c
    tmux_wait_for '^\*Break\*$'
    tmux_answer_closing_pause
    tmux_expect_clean_exit 130
    [ "$(tail -n 2 VOLMI.OUT | tr -d '\r')" = "S> HELLO ANN.  WHAT CAN I HELP YOU WITH TODAY?
U> I WANT A HOLIDAY." ] || fail "transcript: $(cat -A VOLMI.OUT)"
    ;;
*) fail "no case $case_name" ;;
esac
echo PASS
