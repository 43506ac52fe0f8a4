#!/usr/bin/env bash
# The program started from an interactive shell with job control, as a user
# starts it: stopped and continued (Ctrl+Z; kill -TSTP, -TTIN, -TTOU), the window resized
# while a line is typed, started too small and then enlarged, and the screen
# dirtied from outside and redrawn with Ctrl+L. Each case compares the
# screen row by row with the one before, and the terminal mode and cursor
# with what they were before the run. The shell and its checks are
# shell_session.sh's.
# usage: terminal_life_test.sh VOLMI CASE, or --list for the cases
cases=(ctrl_z kill_TSTP kill_TTIN kill_TTOU kill_STOP bg resize winch_burst small_sizes small_start ctrl_l term_at_home)
[ "${1:-}" != --list ] || { printf '%s\n' "${cases[@]}"; exit 0; }
source "$(dirname "$0")/../../tmux/lib.sh"
volmi=$1
case_name=$2
source "$(dirname "$0")/shell_session.sh"
cd "$TEST_DIR"

case $case_name in
ctrl_z | kill_*)
    start_shell 80 25
    start_volmi
    if [ "$case_name" = ctrl_z ]; then
        # At a key wait, with the cursor hidden: it comes back hidden.
        title=$(tmux_capture)
        title_cursor=$(cursor_at)
        tmux_send C-z
        tmux_wait_for 'Stopped'
        expect_mode_as_before stty.stopped_at_title
        shell_line fg
        expect_screen "$title" "$title_cursor"
        [ "$(tmux_cursor_visible)" = 0 ] || fail "cursor shown on the title screen after fg"
    fi
    to_first_turn
    tmux_send_text 'I like'
    tmux_send Left Left
    tmux_wait_for '^I like$'
    expect_screen "$(tmux_capture)" 3,4
    screen=$(tmux_capture)
    if [ "$case_name" = ctrl_z ]; then
        tmux_send C-z
    else
        pid=$(volmi_pid)
        [ -n "$pid" ] || fail "no volmi process"
        kill -"${case_name#kill_}" "$pid"
    fi
    stopped_then_fg "$screen" 3,4
    # Raw keys and the keypad again: Left lands inside the line, Ctrl+C is
    # the break's key; nothing typed before the stop is lost or doubled.
    tmux_send Left
    tmux_send_text X
    tmux_wait_for '^I lXike$'
    tmux_send Enter
    wait_for_file VOLMI.OUT '^U> I LXIKE'
    if [ "$case_name" = ctrl_z ]; then
        quit_and_check
    else
        tmux_send_text 'half'
        tmux_send C-c
        tmux_wait_for '^\*Break\*$'
        tmux_send x
        expect_shell_status 130
        expect_mode_as_before stty.after
    fi
    ;;
bg)
    # Sent on in the background, the program stops again at once, leaving
    # the shell's screen alone, and fg brings it back.
    start_shell 80 25
    start_volmi
    to_first_turn
    tmux_send_text 'abc'
    expect_screen "$(first_turn_with 'abc')" 3,3
    screen=$(tmux_capture)
    tmux_send C-z
    tmux_wait_for 'Stopped'
    # Sent on, the program runs (its count of context switches grows) and
    # stops again; only then does jobs have that to show.
    pid=$(volmi_pid)
    switches_before=$(context_switches "$pid")
    shell_line bg
    ran_and_stopped() { [ "$(context_switches "$pid")" -gt "$switches_before" ] && [ "$(process_state "$pid")" = T ]; }
    wait_until "the program to run and stop again in the background" ran_and_stopped
    shell_line jobs
    # The shell may or may not have reported the stop on its own before the
    # prompt; either way the screen ends with jobs saying so, untouched by
    # the program. The job's line is read joined where a long path wraps it.
    stopped_again() {
        [ "$(tmux_cmd capture-pane -p -J -t "$TMUX_TARGET" | sed 's/ *$//' | grep -v '^$' | tail -n 3)" = "$(printf '$ jobs\n[1]+  Stopped                 %s\n$' "$volmi")" ]
    }
    wait_until "jobs to show the program stopped again, as the last lines of the shell's screen" stopped_again
    shell_line fg
    expect_screen "$screen" 3,3
    tmux_send C-u
    quit_and_check
    ;;
resize)
    start_shell 80 25
    start_volmi
    to_first_turn
    line='I feel the window is narrow and the line is long'
    tmux_send_text "${line:0:20}"
    tmux_wait_for "^${line:0:20}\$"
    tmux_cmd resize-window -t test -x 50 -y 20
    tmux_wait_for '^This terminal is 50 x 20;$'
    tmux_wait_for '^VOLMI needs at least 80 x 24\.$'
    # Keys are still taken while the notice shows.
    tmux_send_text "${line:20}"
    tmux_cmd resize-window -t test -x 80 -y 25
    tmux_wait_for "^$line\$"
    expect_screen "$(first_turn_with "$line")" "3,${#line}"
    tmux_send Enter
    wait_for_file VOLMI.OUT '^U> I FEEL THE WINDOW IS NARROW AND THE LINE IS LONG'
    quit_and_check
    ;;
small_start)
    start_shell 60 20
    run_volmi
    tmux_wait_for '^This terminal is 60 x 20;$'
    [ "$(tmux_cursor_visible)" = 0 ] || fail "cursor shown over the notice"
    # The title's Enter and 'n' to the offer are taken meanwhile.
    tmux_send Enter n
    tmux_send_text Bo
    tmux_cmd resize-window -t test -x 80 -y 24
    tmux_wait_for '^Bo$'
    expect_screen "$(printf '\n\nHELLO I AM VOLMI.  WHO AM I TALKING TO?\nBo')" 3,2
    tmux_send Enter
    tmux_wait_for '^HELLO BO\.'
    quit_and_check
    ;;
kill_STOP)
    # Stopped and continued from outside, with no handler to see the stop:
    # the whole screen is drawn again, over what was written meanwhile.
    start_shell 80 25
    start_volmi
    to_first_turn
    tmux_send_text 'I like'
    tmux_wait_for '^I like$'
    screen=$(tmux_capture)
    pid=$(volmi_pid)
    kill -STOP "$pid"
    is_stopped() { [ "$(process_state "$pid")" = T ]; }
    wait_until "the program to stop" is_stopped
    scribble_from_outside
    kill -CONT "$pid"
    expect_screen "$screen" 3,6
    tmux_send_text '.'
    tmux_wait_for '^I like\.$'
    tmux_send C-u
    quit_and_check
    ;;
winch_burst)
    # A few hundred SIGWINCH at once, then a real resize: the notice shows,
    # and a later resize is still handled.
    start_shell 80 25
    start_volmi
    to_first_turn
    tmux_send_text 'abc'
    tmux_wait_for '^abc$'
    pid=$(volmi_pid)
    for _ in {1..300}; do kill -WINCH "$pid"; done
    tmux_cmd resize-window -t test -x 60 -y 20
    tmux_wait_for '^This terminal is 60 x 20;$'
    tmux_cmd resize-window -t test -x 80 -y 25
    expect_screen "$(first_turn_with 'abc')" 3,3
    tmux_send C-u
    quit_and_check
    ;;
small_sizes)
    # The notice follows every size while the terminal is small, and shows
    # again when it gets small after being large.
    start_shell 80 25
    start_volmi
    to_first_turn
    tmux_cmd resize-window -t test -x 60 -y 20
    tmux_wait_for '^This terminal is 60 x 20;$'
    tmux_cmd resize-window -t test -x 70 -y 20
    tmux_wait_for '^This terminal is 70 x 20;$'
    tmux_cmd resize-window -t test -x 80 -y 25
    tmux_wait_for '^HELLO ANN\.  WHAT CAN I HELP YOU WITH TODAY\?$'
    tmux_cmd resize-window -t test -x 79 -y 25
    tmux_wait_for '^This terminal is 79 x 25;$'
    tmux_cmd resize-window -t test -x 80 -y 25
    tmux_wait_for '^HELLO ANN\.  WHAT CAN I HELP YOU WITH TODAY\?$'
    quit_and_check
    ;;
term_at_home)
    # SIGTERM with the cursor at the start of a line typed over three rows:
    # the shell's prompt comes below the line, not over it.
    start_shell 80 25
    start_volmi
    to_first_turn
    line=$(printf 'abcdefghij%.0s' {1..20})
    tmux_send_text "$line"
    tmux_wait_for '^(abcdefghij){4}$'
    tmux_send Home
    expect_screen "$(tmux_capture)" 3,0
    kill -TERM "$(volmi_pid)"
    expect_shell_status 143
    rows=$(tmux_capture)
    last_typed=$(grep -n 'abcdefghij' <<<"$rows" | tail -n 1 | cut -d: -f1)
    first_prompt=$(grep -n '^\$' <<<"$rows" | awk -F: -v after="$((last_typed - 2))" '$1 > after { print $1; exit }')
    [ "$last_typed" = 6 ] || fail "the typed line ends on row $last_typed"
    [ "${first_prompt:-0}" -gt "$last_typed" ] || fail "the prompt came on row ${first_prompt:-none}, over the line ending on row $last_typed"
    expect_mode_as_before stty.after
    ;;
ctrl_l)
    start_shell 80 25
    start_volmi
    to_first_turn
    tmux_send_text 'I am dirty'
    tmux_send Home
    expect_screen "$(first_turn_with 'I am dirty')" 3,0
    screen=$(tmux_capture)
    scribble_from_outside
    tmux_send C-l
    expect_screen "$screen" 3,0
    tmux_send End
    tmux_send_text '.'
    tmux_wait_for '^I am dirty\.$'
    tmux_send Enter
    wait_for_file VOLMI.OUT '^U> I AM DIRTY\.'
    quit_and_check
    ;;
*) fail "no case $case_name" ;;
esac
echo PASS
