#!/usr/bin/env bash
# What a hostile or unlucky user does to the program, through a pipe and, in
# the cases about the terminal, in tmux from an interactive dash (a shell that
# leaves the terminal as the program left it): each case says what the user
# must see, its status, its message and the terminal's state afterwards.
# usage: faults.sh VOLMI pipe|terminal CASE plain|sanitized NONBLOCKING_HELPER FAILING_CALLS_LIBRARY
volmi=$1
form=$2
case_name=$3
build=$4
nonblocking=$(realpath "$5")
failing_calls=$(realpath "$6")
here=$(dirname "$0")
[ "$form" = terminal ] && source "$here/../tmux/lib.sh"
source "$here/proof_lib.sh"

# ---- Pipe runs that end on their own ----

# Runs the program in $RUN_DIR on the given input, with the words before
# "--" in front of it (a wrapper) and its output in $TEST_DIR/out and err
# (unless redirected by the wrapper); sets $status.
pipe_run() {
    local input=$1 prefix=()
    shift
    while [ "$1" != -- ]; do prefix+=("$1"); shift; done
    shift
    status=0
    note_run_dates
    (cd "$RUN_DIR" && printf '%s' "$input" |
        timeout "$TEST_TIMEOUT" "${prefix[@]}" "$volmi" "$@" >"$TEST_DIR/out" 2>"$TEST_DIR/err") || status=$?
    [ "$status" != 124 ] || fail "the run did not end"
}
expect_errors() { [ "$(cat "$TEST_DIR/err")" = "$1" ] || fail "standard error: '$(cat "$TEST_DIR/err")', expected '$1'"; }
expect_no_errors() { [ ! -s "$TEST_DIR/err" ] || fail "standard error: $(cat "$TEST_DIR/err")"; }
expect_closing_pause() {
    [ "$(tail -n 1 "$TEST_DIR/out")" = "Hit any key to return to system" ] || fail "no closing pause at the end"
}
# The system calls that fail in the run (tests/proof/failing_calls.cpp).
with_failing_calls() {
    [ "$build" = plain ] || skip "the address sanitizer must be the first library loaded"
    failing=(env LD_PRELOAD="$failing_calls" VOLMI_FAILING_CALLS="$1")
}
# A conversation of numbered lines, each reply fixed by the line.
numbered_lines() { for ((i = 1; i <= $1; i++)); do printf 'I need a rest number %d.\n' "$i"; done; }

# ---- The terminal: an interactive dash in tmux ----

# A dash at the given size (80 x 25 unless given), in $RUN_DIR, prompt "$ ".
start_shell() {
    tmux_cmd new-session -d -s test -x "${1:-80}" -y "${2:-25}" \
        env TERM="$TMUX_TERM" LANG="$TMUX_PANE_LANG" LC_ALL="$TMUX_PANE_LANG" PS1='$ ' ENV= HOME="$TEST_DIR" \
        dash -i
    tmux_wait_for '^\$ ?$'
    shell_line "cd $RUN_DIR"
    note_mode stty.before
    note_run_dates
}
# A line typed to the shell, ended by a line feed: a terminal left in raw
# mode (no CR to LF) still gives the shell the whole line.
shell_line() {
    tmux_send_text "$1"
    tmux_send C-j
}
note_mode() {
    rm -f "$TEST_DIR/$1"
    shell_line "stty -g >$TEST_DIR/$1"
    wait_for_file "$TEST_DIR/$1" ':'
}
# The status of the command that ended, through the shell.
expect_shell_status() {
    shell_line 'echo "status $?"'
    # (after the prompt, where the terminal does not echo what is typed)
    tmux_wait_for "(^|\\\$ )status $1\$"
}
# The terminal as the shell had it: its mode, the cursor shown, the keypad
# in its normal mode.
expect_terminal_as_before() {
    note_mode stty.after
    cmp -s "$TEST_DIR/stty.before" "$TEST_DIR/stty.after" ||
        fail "terminal mode not restored: $(cat "$TEST_DIR/stty.before") became $(cat "$TEST_DIR/stty.after")"
    [ "$(tmux_cursor_visible)" = 1 ] || fail "cursor hidden after the end"
    [ "$(tmux_cmd display-message -p -t "$TMUX_TARGET" '#{keypad_cursor_flag}#{keypad_flag}')" = 00 ] ||
        fail "keypad transmit mode left on"
}
# The pid of the volmi process below the shell.
volmi_pid() {
    local pane
    pane=$(tmux_cmd display-message -p -t "$TMUX_TARGET" '#{pane_pid}')
    ps -e -o pid= -o ppid= -o comm= | awk -v root="$pane" '
        { parent[$1] = $2; name[$1] = $3 }
        END { for (p in name) if (name[p] == "volmi") { q = p; while (q in parent && q != root) q = parent[q]; if (q == root) print p } }'
}
wait_for_volmi() {
    has_volmi() { [ -n "$(volmi_pid)" ]; }
    wait_until "the program to start" has_volmi
    volmi_pid
}
# Sleeps while it waits: at most 2 clock ticks of CPU in a second.
expect_sleeping_wait() {
    local pid=$1 before after
    run_sleeps() { [ "$(process_state "$pid")" = S ]; }
    wait_until "the program to wait" run_sleeps
    before=$(cpu_ticks "$pid")
    sleep 1 # the span over which the CPU time is measured
    after=$(cpu_ticks "$pid")
    [ $((after - before)) -le 2 ] || fail "the waiting program used $((after - before)) clock ticks in a second"
    echo "$((after - before))"
}
# Bytes 0x80-0x9F in a file (C1 controls to an ISO 8859 terminal).
c1_count() { LC_ALL=C tr -d '\000-\177\240-\377' <"$1" | wc -c; }

case $form.$case_name in
pipe.fifo_transcript)
    # A FIFO where the transcript goes, with nobody reading it.
    mkfifo "$RUN_DIR/VOLMI.OUT"
    pipe_run $'\nnAnn\n' --
    expect_status 1
    expect_errors "Path/File access error while creating VOLMI.OUT"
    expect_closing_pause
    [ -p "$RUN_DIR/VOLMI.OUT" ] || fail "the FIFO was touched"
    ;;
terminal.fifo_transcript)
    start_shell
    mkfifo "$RUN_DIR/VOLMI.OUT"
    shell_line "$volmi"
    tmux_wait_for 'Press enter/return to continue.'
    tmux_send Enter n
    tmux_wait_for '^Path/File access error while creating VOLMI.OUT$'
    tmux_answer_closing_pause
    tmux_wait_for '^\$ ?$'
    expect_shell_status 1
    expect_terminal_as_before
    ;;
pipe.output_full)
    # Standard output on a device that is always full.
    status=0
    (cd "$RUN_DIR" && printf '%s' "$first_turn" | timeout "$TEST_TIMEOUT" "$volmi" >/dev/full 2>"$TEST_DIR/err") ||
        status=$?
    expect_status 1
    expect_errors "Disk full while writing standard output"
    ;;
pipe.output_size_limit)
    # The output file reaches the file-size limit (4 KiB) mid-conversation.
    { printf '%s' "$first_turn"; numbered_lines 200; echo quit; } >"$TEST_DIR/input"
    status=0
    (cd "$RUN_DIR" && ulimit -f 4 && timeout "$TEST_TIMEOUT" "$volmi" <"$TEST_DIR/input" >"$TEST_DIR/out" 2>"$TEST_DIR/err") ||
        status=$?
    expect_status 1
    expect_errors "Disk full while writing standard output"
    [ "$(stat -c %s "$TEST_DIR/out")" = 4096 ] || fail "output of $(stat -c %s "$TEST_DIR/out") bytes, not the limit"
    # The transcript holds every turn up to the last one read, whole.
    turns=$(grep -c '^U> ' "$RUN_DIR/VOLMI.OUT")
    [ "$turns" -ge 1 ] && [ "$turns" -lt 200 ] || fail "$turns turns in the transcript"
    expected=("$stars" "C> ANN" "S> HELLO ANN.  WHAT CAN I HELP YOU WITH TODAY?" "U> I NEED A REST NUMBER 1.")
    for ((i = 2; i <= turns; i++)); do
        expected+=("S> WHAT WOULD IT MEAN TO YOU IF YOU GOT A REST NUMBER $((i - 1))?" "U> I NEED A REST NUMBER $i.")
    done
    expect_transcript "${expected[@]}"
    ;;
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
pipe.nonblocking_input)
    # Standard input left non-blocking by whoever started the program.
    start_run "$nonblocking" --
    wait_for_output 'Press enter/return to continue.'
    child() { pgrep -P "$run_pid"; }
    wait_until "the program to start" child
    title_ticks=$(expect_sleeping_wait "$(child)")
    type_text "$first_turn"
    type_line "${conversation_lines[0]}"
    wait_for_transcript "U> ${conversation_lines[0]^^}"
    turn_ticks=$(expect_sleeping_wait "$(child)")
    close_input
    wait_for_run_end
    expect_status 0
    expect_no_errors
    echo "(CPU ticks in 1 s of waiting: $title_ticks at the title, $turn_ticks at a turn)"
    ;;
terminal.nonblocking_input)
    # At a terminal that TERM gives no screen control for, the plain lines
    # wait on the terminal itself.
    start_shell
    shell_line "TERM=dumb $nonblocking $volmi"
    tmux_wait_for 'Press enter/return to continue.'
    title_ticks=$(expect_sleeping_wait "$(wait_for_volmi)")
    shell_line ''
    shell_line n
    shell_line Ann
    tmux_wait_for '^HELLO ANN\.  WHAT CAN I HELP YOU WITH TODAY\?$'
    turn_ticks=$(expect_sleeping_wait "$(volmi_pid)")
    shell_line quit
    tmux_wait_for '^\$ ?$'
    expect_shell_status 0
    expect_terminal_as_before
    echo "(CPU ticks in 1 s of waiting: $title_ticks at the title, $turn_ticks at a turn)"
    ;;
pipe.closed_standard_error)
    # Started with standard error closed: the transcript must not take its
    # descriptor, where a report meant for standard error would land in it.
    start_run bash -c 'exec "$0" "$@" 2>&-' --
    type_text "$first_turn"
    wait_for_output 'HELLO ANN.'
    [ "$(readlink "/proc/$run_pid/fd/2")" = /dev/null ] || fail "descriptor 2 is $(readlink "/proc/$run_pid/fd/2")"
    for fd in /proc/"$run_pid"/fd/*; do
        if [ "$(readlink "$fd")" = "$RUN_DIR/VOLMI.OUT" ]; then transcript_fd=${fd##*/}; fi
    done
    [ "${transcript_fd:-0}" -ge 3 ] || fail "the transcript took descriptor ${transcript_fd:-none}"
    type_line "${conversation_lines[0]}"
    type_line "${conversation_lines[1]}"
    type_line quit
    close_input
    wait_for_run_end
    expect_status 0
    expect_transcript "${conversation_transcript[@]}" "S> TELL ME MORE ABOUT YOUR FAMILY." "U> QUIT"
    ;;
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
    start_shell
    tmux_cmd pipe-pane -o -t "$TMUX_TARGET" "cat >>$TEST_DIR/terminal.bytes"
    shell_line "$volmi"
    tmux_reach_first_turn Ann
    tmux_send_text 'caf'
    tmux_send -H 82 9b 33 31 6d 85
    tmux_send_text 'x'
    tmux_wait_for 'x$'
    tmux_send Enter
    wait_for_transcript $'U> CAF\x82\x9b31M\x85X'
    tmux_send_text quit
    tmux_send Enter
    tmux_wait_for '^\$ ?$'
    expect_shell_status 0
    expect_terminal_as_before
    [ "$(c1_count "$TEST_DIR/terminal.bytes")" = 0 ] || fail "bytes 0x80-0x9F sent to the terminal"
    grep -qa 'caf??31m?x' "$TEST_DIR/terminal.bytes" || fail "the typed line not shown with ? for those bytes"
    ;;
pipe.null_transcript)
    # VOLMI.OUT as a link to /dev/null: the user keeps no transcript.
    ln -s /dev/null "$RUN_DIR/VOLMI.OUT"
    pipe_run "$first_turn"$'I need a rest.\nquit\n' --
    expect_status 0
    expect_no_errors
    grep -qx 'WHAT WOULD IT MEAN TO YOU IF YOU GOT A REST?' "$TEST_DIR/out" || fail "the conversation did not take place"
    [ "$(readlink "$RUN_DIR/VOLMI.OUT")" = /dev/null ] && [ -c /dev/null ] || fail "the link or /dev/null changed"
    ;;
pipe.memory_limit)
    # Every address-space limit from the one at which the program first
    # starts to the one at which it no longer runs short: it ends normally
    # or with "Out of memory" and status 1, never in the C++ runtime.
    [ "$build" = plain ] || skip "the sanitizers reserve more address space than any limit tried"
    input="$first_turn"$'I need a rest.\nMy mother hates me.\nquit\n'
    limited_run() {
        status=0
        (cd "$RUN_DIR" && ulimit -v "$1" && printf '%s' "$input" | "$volmi" >"$TEST_DIR/out" 2>"$TEST_DIR/err") ||
            status=$?
    }
    limit=2048
    while limited_run "$limit" && [ "$status" = 127 ]; do limit=$((limit + 64)); done
    [ "$limit" -lt 65536 ] || fail "the program never started"
    limit=$((limit - 64))
    fine=0 out_of_memory=0 tried=0
    while [ "$fine" -lt 64 ]; do
        limited_run "$limit"
        tried=$((tried + 1))
        case $status in
        0) fine=$((fine + 1)) ;;
        127) [ "$fine" = 0 ] || fail "at $limit KiB the loader failed after a run that ended well" ;;
        139)
            # glibc's loader crashes (in init_tls) when its own allocation
            # fails, in a few KiB just above where it reports the failure:
            # nothing written, and no run has reached the program yet.
            [ "$fine" = 0 ] && [ "$out_of_memory" = 0 ] && [ ! -s "$TEST_DIR/out" ] && [ ! -s "$TEST_DIR/err" ] ||
                fail "status 139 at $limit KiB, standard error: $(head -c 300 "$TEST_DIR/err")"
            ;;
        1)
            grep -qxE 'Out of memory( while .*)?' "$TEST_DIR/err" ||
                fail "status 1 at $limit KiB, standard error: $(cat "$TEST_DIR/err")"
            fine=0 out_of_memory=$((out_of_memory + 1))
            ;;
        *) fail "status $status at $limit KiB, standard error: $(head -c 300 "$TEST_DIR/err")" ;;
        esac
        limit=$((limit + 4))
    done
    echo "($tried limits, up to $limit KiB; $out_of_memory of them Out of memory)"
    ;;
terminal.history_memory)
    # 20,000 lines typed (pasted) at the terminal: the peak resident size
    # stays within 1.5 times that after 100.
    [ "$build" = plain ] || skip "peak RSS is not the program's own in a sanitized build"
    # Run in this shell, not in a command substitution: its tmux server is
    # then this script's, killed by the next call or at the exit.
    peak_after() {
        tmux_cleanup
        rm -f "$RUN_DIR/VOLMI.OUT"
        start_shell
        shell_line "$volmi"
        tmux_reach_first_turn Ann
        local filler
        filler=$(printf ' and the line goes on%.0s' {1..9})
        for ((i = 1; i <= $1; i++)); do printf 'Line %d of the long paste%s.\n' "$i" "$filler"; done >"$TEST_DIR/paste"
        tmux_cmd load-buffer "$TEST_DIR/paste"
        tmux_cmd paste-buffer -t "$TMUX_TARGET"
        TEST_TIMEOUT=240 wait_for_transcript "U> LINE $1 OF THE LONG PASTE${filler^^}."
        local peak
        peak=$(awk '/VmHWM/ { print $2 }' "/proc/$(wait_for_volmi)/status")
        [ -n "$peak" ] || fail "no peak resident size for the program"
        last_peak=$peak
        tmux_send_text quit
        tmux_send Enter
        tmux_wait_for '^\$ ?$'
        expect_shell_status 0
    }
    peak_after 100
    short=$last_peak
    peak_after 20000
    long=$last_peak
    [ $((long * 2)) -le $((short * 3)) ] || fail "peak RSS $long KiB after 20,000 lines, $short KiB after 100"
    echo "(peak RSS: $short KiB after 100 typed lines, $long KiB after 20,000)"
    ;;
terminal.closing_pause_redraw)
    # Ctrl+L and a resize at the closing pause keep the report and the
    # break on the screen.
    start_shell
    mkdir "$RUN_DIR/VOLMI.OUT"
    shell_line "$volmi"
    tmux_wait_for 'Press enter/return to continue.'
    tmux_send Enter n
    expect_kept() {
        tmux_wait_for "$1"
        tmux_send C-l
        tmux_cmd resize-window -t test -x 60 -y 20
        tmux_wait_for '^This terminal is 60 x 20;$'
        tmux_cmd resize-window -t test -x 80 -y 25
        tmux_wait_for '^Hit any key to return to system$'
        screen_has "$1" || fail "'$1' gone from the redrawn screen"
        tmux_send C-l
        tmux_wait_for '^Hit any key to return to system$'
        screen_has "$1" || fail "'$1' gone from the screen after Ctrl+L"
    }
    expect_kept '^Path/File access error while creating VOLMI.OUT$'
    tmux_answer_closing_pause
    tmux_wait_for '^\$ ?$'
    expect_shell_status 1
    expect_terminal_as_before
    rmdir "$RUN_DIR/VOLMI.OUT"
    shell_line "clear; $volmi"
    tmux_reach_first_turn Ann
    tmux_send_text 'half'
    tmux_send C-c
    expect_kept '^\*Break\*$'
    tmux_answer_closing_pause
    tmux_wait_for '^\$ ?$'
    expect_shell_status 130
    expect_terminal_as_before
    ;;
terminal.few_descriptors)
    # Too few descriptors to take the terminal: the notice says so, not that
    # TERM is unknown.
    [ "$build" = plain ] || skip "the sanitizers need free descriptors themselves"
    start_shell
    shell_line "(ulimit -n 4; exec $volmi)"
    tmux_wait_for 'Press enter/return to continue.'
    # (the notice is longer than a row: wrapped rows joined)
    notice=$(tmux_cmd capture-pane -p -J -t "$TMUX_TARGET" | grep '^volmi: ') || fail "no notice"
    [[ "$notice" == *'Too many files'*'; plain lines are used instead' ]] || fail "the notice does not say what failed"
    [[ "$notice" != *'no screen control'* ]] || fail "the notice blames TERM"

    # The run goes on in plain lines, the transcript on the one descriptor left.
    shell_line ''
    shell_line n
    shell_line Ann
    tmux_wait_for '^HELLO ANN\.  WHAT CAN I HELP YOU WITH TODAY\?$'
    shell_line quit
    tmux_wait_for '^\$ ?$'
    expect_shell_status 0
    expect_terminal_as_before
    expect_transcript "$stars" "C> ANN" "S> HELLO ANN.  WHAT CAN I HELP YOU WITH TODAY?" "U> QUIT"
    ;;
pipe.control_glyphs)
    # Typed in UTF-8, the glyphs of 0x0A, 0x0D and 0x01 (code page 437's
    # ring, note and smiley) are dropped: the line stays one transcript line.
    pipe_run "$first_turn"$'I need a re\xe2\x97\x99\xe2\x99\xaa\xe2\x98\xbast.\nquit\n' env LC_ALL=C.UTF-8 --
    expect_status 0
    expect_no_errors
    grep -qx 'I need a rest.' "$TEST_DIR/out" || fail "the line is not shown without the glyphs"
    expect_transcript "$stars" "C> ANN" "S> HELLO ANN.  WHAT CAN I HELP YOU WITH TODAY?" "U> I NEED A REST." \
        "S> WHAT WOULD IT MEAN TO YOU IF YOU GOT A REST?" "U> QUIT"
    ;;
terminal.control_glyphs)
    # Typed at the terminal, the same glyphs are refused with a beep each.
    start_shell
    tmux_cmd pipe-pane -o -t "$TMUX_TARGET" "cat >>$TEST_DIR/terminal.bytes"
    shell_line "$volmi"
    tmux_reach_first_turn Ann
    tmux_send_text 'I need a re'
    tmux_send_text $'\xe2\x97\x99\xe2\x99\xaa\xe2\x98\xba'
    tmux_send_text 'st.'
    tmux_wait_for '^I need a rest\.$'
    tmux_send Enter
    wait_for_transcript 'U> I NEED A REST.'
    bells=$(tr -cd '\a' <"$TEST_DIR/terminal.bytes" | wc -c)
    [ "$bells" = 3 ] || fail "$bells beeps for the three glyphs"
    tmux_send_text quit
    tmux_send Enter
    tmux_wait_for '^\$ ?$'
    expect_shell_status 0
    expect_terminal_as_before
    expect_transcript "$stars" "C> ANN" "S> HELLO ANN.  WHAT CAN I HELP YOU WITH TODAY?" "U> I NEED A REST." \
        "S> WHAT WOULD IT MEAN TO YOU IF YOU GOT A REST?" "U> QUIT"
    ;;
terminal.slow_character)
    # The bytes of one UTF-8 character further apart than an Esc waits for
    # the rest of a sequence (a slow or laggy line): still the character.
    start_shell
    tmux_cmd pipe-pane -o -t "$TMUX_TARGET" "cat >>$TEST_DIR/terminal.bytes"
    shell_line "$volmi"
    tmux_reach_first_turn Ann
    tmux_send_text 'caf'
    tmux_wait_for '^caf$'
    tmux_send -H c3
    sleep 0.5 # the gap between the two bytes, ten times the wait for an Esc's sequence
    tmux_send -H a9
    tmux_send_text '.'
    tmux_wait_for '^café\.$'
    tmux_send Enter
    wait_for_transcript $'U> CAF\x82.'
    bells=$(tr -cd '\a' <"$TEST_DIR/terminal.bytes" | wc -c)
    [ "$bells" = 0 ] || fail "$bells beeps for a slow character"
    tmux_send_text quit
    tmux_send Enter
    tmux_wait_for '^\$ ?$'
    expect_shell_status 0
    expect_terminal_as_before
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
terminal.ctrl_d_line)
    # At a terminal without screen control, a last line ended by Ctrl+D
    # (twice: the first hands over what was typed) has no line end of the
    # terminal's: the program ends the row, and the next screen starts below.
    start_shell
    shell_line "TERM=dumb $volmi"
    tmux_wait_for 'Press enter/return to continue.'
    shell_line ''
    shell_line n
    shell_line Ann
    tmux_wait_for '^HELLO ANN\.  WHAT CAN I HELP YOU WITH TODAY\?$'
    tmux_send_text 'I need a rest.'
    tmux_send C-d C-d
    tmux_wait_for '^\$ ?$'
    expect_shell_status 0
    expect_terminal_as_before
    rows=$(tmux_capture | grep -A 3 -x 'I need a rest\.' | tr '\n' '|')
    [ "$rows" = "I need a rest.||WHAT WOULD IT MEAN TO YOU IF YOU GOT A REST?||" ] ||
        fail "after the line ended by Ctrl+D: $rows"
    expect_transcript "$stars" "C> ANN" "S> HELLO ANN.  WHAT CAN I HELP YOU WITH TODAY?" "U> I NEED A REST."
    ;;
terminal.ctrl_s)
    # Ctrl+S is a key like any other (refused with a beep), never the
    # terminal's flow control that would freeze the program's output.
    start_shell
    tmux_cmd pipe-pane -o -t "$TMUX_TARGET" "cat >>$TEST_DIR/terminal.bytes"
    shell_line "$volmi"
    tmux_reach_first_turn Ann
    tmux_send C-s
    tmux_send_text 'abc'
    tmux_wait_for '^abc$'
    bells=$(tr -cd '\a' <"$TEST_DIR/terminal.bytes" | wc -c)
    [ "$bells" = 1 ] || fail "$bells beeps for Ctrl+S"
    tmux_send Enter
    wait_for_transcript 'U> ABC'
    tmux_send_text quit
    tmux_send Enter
    tmux_wait_for '^\$ ?$'
    expect_shell_status 0
    expect_terminal_as_before
    ;;
terminal.small_end)
    # Ended on a terminal too small for the screens (from the start, or made
    # so during the run): the shell's prompt comes right below the size
    # notice, which stays.
    start_shell 60 20
    shell_line "clear; $volmi"
    tmux_wait_for '^This terminal is 60 x 20;$'
    tmux_send Enter n
    tmux_send_text Ann
    tmux_send Enter
    wait_for_file "$RUN_DIR/VOLMI.OUT" 'STARTED BY ANN'
    tmux_send_text quit
    tmux_send Enter
    tmux_wait_for '^\$ ?$'
    rows=$(tmux_capture | sed -n '1,3p' | tr '\n' '|')
    [[ "$rows" == 'This terminal is 60 x 20;|VOLMI needs at least 80 x 24.|$'* ]] ||
        fail "the prompt is not right below the notice: $rows"
    expect_shell_status 0
    expect_terminal_as_before
    # The same when the terminal is made small during the run.
    tmux_cmd resize-window -t test -x 80 -y 25
    shell_line "clear; $volmi"
    tmux_reach_first_turn Ann
    tmux_cmd resize-window -t test -x 60 -y 20
    tmux_wait_for '^This terminal is 60 x 20;$'
    tmux_send_text quit
    tmux_send Enter
    tmux_wait_for '^\$ ?$'
    rows=$(tmux_capture | sed -n '1,3p' | tr '\n' '|')
    [[ "$rows" == 'This terminal is 60 x 20;|VOLMI needs at least 80 x 24.|$'* ]] ||
        fail "made small during the run, the prompt is not right below the notice: $rows"
    expect_shell_status 0
    expect_terminal_as_before
    ;;
terminal.tall_end)
    # On a terminal taller than 25 rows the program scrolls only the first
    # 25; on the way out the whole height is the shell's again.
    start_shell 80 40
    shell_line "$volmi"
    tmux_reach_first_turn Ann
    tmux_send_text quit
    tmux_send Enter
    tmux_wait_for '^\$ ?$'
    expect_shell_status 0
    shell_line 'seq 60'
    tmux_wait_for '^60$'
    rows=$(tmux_capture | sed -n '39,40p' | tr '\n' '|')
    [[ "$rows" == '60|$'* ]] || fail "the shell's output does not scroll the last row: rows 39-40 are $rows"
    expect_terminal_as_before
    ;;
pipe.nonblocking_output_full)
    # Standard output left non-blocking and full (its reader takes nothing
    # for a while): the program sleeps until there is room, then writes the
    # rest; nothing is lost.
    { printf '%s' "$first_turn"; numbered_lines 3000; echo quit; } >"$TEST_DIR/input"
    mkfifo "$TEST_DIR/output"
    exec 4<>"$TEST_DIR/output" # held open, never read: the FIFO fills
    note_run_dates
    (cd "$RUN_DIR" && exec "$nonblocking" --output "$volmi" <"$TEST_DIR/input" >"$TEST_DIR/output" 2>"$TEST_DIR/err" 4>&-) &
    run_pid=$!
    started_pids+=("$run_pid")
    child() { pgrep -P "$run_pid"; }
    wait_until "the program to start" child
    full_ticks=$(expect_sleeping_wait "$(child)")
    # A reader from now on, opened before the held end closes (with no
    # reader at all the program would take the output for closed).
    exec 5<"$TEST_DIR/output"
    cat <&5 >"$TEST_DIR/out" 4>&- 5<&- &
    started_pids+=($!)
    exec 4>&- 5<&-
    wait_for_run_end
    expect_status 0
    expect_no_errors
    [ "$(grep -c '^U> ' "$RUN_DIR/VOLMI.OUT")" = 3001 ] || fail "$(grep -c '^U> ' "$RUN_DIR/VOLMI.OUT") turns in the transcript"
    wait_until "the output to be read to its end" output_has 'IF YOU GOT A REST NUMBER 3000?'
    [ "$(grep -c '^I need a rest number' "$TEST_DIR/out")" = 3000 ] || fail "lines of the output lost"
    echo "(CPU ticks in 1 s of waiting on the full output: $full_ticks)"
    ;;
pipe.interrupted_transcript_creation)
    # Each step of creating VOLMI.OUT interrupted once by a signal (a resize
    # while a network or FUSE file system answers): each made again.
    with_failing_calls 'open=EINTR fstat=EINTR flock=EINTR ftruncate=EINTR'
    echo 'an older transcript, longer than the new one will be' >"$RUN_DIR/VOLMI.OUT"
    pipe_run "$first_turn"$'I need a rest.\nquit\n' "${failing[@]}" --
    expect_status 0
    expect_no_errors
    expect_transcript "$stars" "C> ANN" "S> HELLO ANN.  WHAT CAN I HELP YOU WITH TODAY?" "U> I NEED A REST." \
        "S> WHAT WOULD IT MEAN TO YOU IF YOU GOT A REST?" "U> QUIT"
    ;;
pipe.no_locks)
    # A file system without locks (flock gives ENOLCK): the run goes on
    # without the lock.
    with_failing_calls 'flock=ENOLCK*'
    pipe_run "$first_turn"$'I need a rest.\nquit\n' "${failing[@]}" --
    expect_status 0
    expect_no_errors
    expect_transcript "$stars" "C> ANN" "S> HELLO ANN.  WHAT CAN I HELP YOU WITH TODAY?" "U> I NEED A REST." \
        "S> WHAT WOULD IT MEAN TO YOU IF YOU GOT A REST?" "U> QUIT"
    ;;
pipe.input_read_error)
    # A read of standard input that fails is a fatal error, never the end
    # of input: the rest of the conversation would go unread, status 0.
    for error in EIO ENOMEM EFAULT; do
        with_failing_calls "read=$error"
        pipe_run "$first_turn"$'I need a rest.\nquit\n' "${failing[@]}" --
        expect_status 1
        case $error in
        ENOMEM) expect_errors "Out of memory while reading standard input" ;;
        *) expect_errors "Device I/O error while reading standard input" ;;
        esac
        expect_closing_pause
    done
    ;;
pipe.input_directory)
    # Standard input a directory (EISDIR).
    status=0
    (cd "$RUN_DIR" && timeout "$TEST_TIMEOUT" "$volmi" <"$RUN_DIR" >"$TEST_DIR/out" 2>"$TEST_DIR/err") || status=$?
    expect_status 1
    expect_errors "Path/File access error while reading standard input"
    expect_closing_pause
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
terminal.long_restore)
    # A terminfo entry whose attributes-off and cursor addressing are long
    # (padding, repeated sequences): the screens as usual, the terminal
    # handed back whole at the end.
    sgr0=$(printf '\\E(B\\E[m%.0s' {1..80})
    cup='\E[%i%p1%d;%p2%dH'$(printf '\\E[%%p1%%d;%%p2%%dH%.0s' {1..9})
    printf 'volmi-long|long restore strings,\n\tsgr0=%s,\n\tcup=%s,\n\tuse=%s,\n' "$sgr0" "$cup" "$TMUX_TERM" \
        >"$TEST_DIR/long.src"
    tic -x -o "$TEST_DIR/terminfo" "$TEST_DIR/long.src" || skip "tic cannot compile the entry"
    start_shell
    shell_line "TERMINFO=$TEST_DIR/terminfo TERM=volmi-long $volmi"
    tmux_wait_for 'Press enter/return to continue.'
    ! screen_has '^volmi: ' || fail "plain lines: $(tmux_capture | grep '^volmi: ')"
    tmux_send Enter n
    tmux_wait_for 'WHO AM I TALKING TO\?'
    tmux_send_text 'Ann'
    tmux_send Enter
    tmux_wait_for '^HELLO ANN\.  WHAT CAN I HELP YOU WITH TODAY\?$'
    tmux_send_text quit
    tmux_send Enter
    tmux_wait_for '^\$ ?$'
    expect_shell_status 0
    expect_terminal_as_before
    ;;
*) fail "no case $case_name in the $form form" ;;
esac
echo PASS
