#!/usr/bin/env bash
# Signals and job control: stops, signals the parent ignored or blocked, a
# hang-up while SIGHUP is ignored.
# usage: see fault_lib.sh, or --list for the cases
cases=(pipe.ignored_signals pipe.blocked_signals terminal.job_stop terminal.unhandled_signal
       terminal.stops_ignored terminal.resize_blocked terminal.hang_up_ignored)
[ "${1:-}" != --list ] || { printf '%s\n' "${cases[@]}"; exit 0; }
source "$(dirname "$0")/fault_lib.sh" "$@"

case $form.$case_name in
terminal.job_stop)
    # Ctrl+Z stops the whole job (here a shell script that runs the program),
    # so the shell's prompt comes back; fg brings the screen back.
    start_shell
    shell_line "sh -c '$volmi; echo done \$?'"
    tmux_reach_first_turn Ann
    tmux_send_text 'abc'
    tmux_wait_for '^abc$'
    screen=$(tmux_capture)
    tmux_send C-z
    tmux_wait_for 'Stopped'
    tmux_wait_for '^\$ ?$'
    expect_terminal_as_before
    shell_line fg
    redrawn() { [ "$(tmux_capture)" = "$screen" ]; }
    wait_until "the screen to come back after fg" redrawn
    tmux_send C-u
    tmux_send_text quit
    tmux_send Enter
    tmux_wait_for '^done 0$'
    expect_terminal_as_before
    ;;
terminal.unhandled_signal)
    # A signal the program has no use for, whose default action ends it.
    start_shell
    shell_line "$volmi"
    tmux_reach_first_turn Ann
    tmux_send_text 'half a li'
    tmux_wait_for '^half a li$'
    kill -USR1 "$(wait_for_volmi)"
    expect_shell_status $((128 + $(kill -l USR1)))
    expect_terminal_as_before
    expect_transcript "$stars" "C> ANN"
    ;;
pipe.ignored_signals)
    # A signal that the parent set to be ignored stays ignored: nohup's
    # SIGHUP, the SIGINT and SIGQUIT of a background job in a script,
    # SIGTERM, a user signal, a fault signal sent by another process.
    ignored=(HUP INT QUIT TERM USR1)
    # (The address sanitizer puts its own SIGSEGV handler in place before
    # the program starts: what the parent set is gone by then.)
    [ "$build" != plain ] || ignored+=(SEGV)
    start_run env --ignore-signal="$(
        IFS=,
        echo "${ignored[*]}"
    )" --
    type_text "$first_turn"
    type_line "${conversation_lines[0]}"
    wait_for_transcript "U> ${conversation_lines[0]^^}"
    type_text 'I need a sl'
    for signal in "${ignored[@]}"; do kill -s "$signal" "$run_pid"; done
    type_line 'eep.'
    type_line quit
    close_input
    wait_for_run_end
    expect_status 0
    expect_no_errors
    expect_transcript "${conversation_transcript[@]:0:5}" "U> I NEED A SLEEP." \
        "S> WHAT WOULD IT MEAN TO YOU IF YOU GOT A SLEEP?" "U> QUIT"
    ;;
pipe.blocked_signals)
    # Started with the break and the ending signals blocked: the mask is the
    # program's own, so the break still comes while a line is read.
    start_run env --block-signal=INT,TERM,HUP,WINCH --
    type_text "$first_turn"
    type_text 'half a li'
    wait_for_output 'HELLO ANN.'
    kill -INT "$run_pid"
    wait_for_run_end
    expect_status 130
    [ "$(tail -n 2 "$TEST_DIR/out")" = $'*Break*\nHit any key to return to system' ] ||
        fail "output ends: $(tail -n 3 "$TEST_DIR/out" | cat -A)"
    ;;
terminal.stops_ignored)
    # Started by a shell that ignores SIGTSTP: Ctrl+Z (and a TSTP from
    # outside) stops nothing, so the terminal is never left to a stopped
    # program with no prompt; the run goes on.
    start_shell
    shell_line "sh -c 'trap \"\" TSTP; $volmi; echo done \$?'"
    tmux_reach_first_turn Ann
    tmux_send_text 'I need'
    tmux_wait_for '^I need$'
    tmux_send C-z
    kill -TSTP "$(wait_for_volmi)"
    tmux_send_text ' a rest.'
    tmux_send Enter
    wait_for_transcript 'U> I NEED A REST.'
    [ "$(process_state "$(volmi_pid)")" != T ] || fail "the program stopped"
    tmux_wait_for '^WHAT WOULD IT MEAN TO YOU IF YOU GOT A REST\?$'
    tmux_send_text quit
    tmux_send Enter
    tmux_wait_for '^done 0$'
    expect_terminal_as_before
    ;;
terminal.resize_blocked)
    # Started with SIGWINCH (and the stops) blocked by the parent: the mask
    # is the program's own, so a resize is still seen.
    start_shell
    shell_line "env --block-signal=WINCH,TSTP,CONT $volmi"
    tmux_wait_for 'Press enter/return to continue.'
    tmux_cmd resize-window -t test -x 60 -y 20
    tmux_wait_for '^This terminal is 60 x 20;$'
    tmux_cmd resize-window -t test -x 80 -y 25
    tmux_wait_for 'Press enter/return to continue.'
    tmux_send Enter n
    tmux_wait_for 'WHO AM I TALKING TO\?'
    tmux_send_text quit
    tmux_send Enter
    tmux_wait_for '^\$ ?$'
    expect_shell_status 0
    expect_terminal_as_before
    ;;
terminal.hang_up_ignored)
    # With SIGHUP ignored (nohup), the terminal closing is seen as a read
    # that fails with EIO: at a terminal that is the quiet end, status 0,
    # for the plain lines and for the screens alike.
    for term in dumb "$TMUX_TERM"; do
        tmux_cleanup
        rm -f "$TEST_DIR/hang_up.status" "$RUN_DIR/VOLMI.OUT"
        tmux_cmd new-session -d -s test -x 80 -y 25 -c "$RUN_DIR" \
            env --ignore-signal=HUP LANG="$TMUX_PANE_LANG" LC_ALL="$TMUX_PANE_LANG" \
            sh -c 'TERM=$1 "$2"; echo $? >"$3"' sh "$term" "$volmi" "$TEST_DIR/hang_up.status"
        tmux_wait_for 'Press enter/return to continue.'
        tmux_send Enter
        tmux_wait_for 'Do you want and/or need instructions\?'
        tmux_send n Enter # (a line for the plain lines; the screens take the key)
        tmux_wait_for 'WHO AM I TALKING TO\?'
        tmux_cmd kill-server
        wait_for_file "$TEST_DIR/hang_up.status" '^[0-9]+$'
        [ "$(cat "$TEST_DIR/hang_up.status")" = 0 ] ||
            fail "TERM=$term: status $(cat "$TEST_DIR/hang_up.status") after the hang-up"
    done
    ;;
*) fail "no case $case_name in the $form form" ;;
esac
echo PASS
