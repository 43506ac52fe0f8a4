# What a hostile or unlucky user does to the program, through a pipe and, in
# the cases about the terminal, in tmux from an interactive dash (a shell that
# leaves the terminal as the program left it): each case says what the user
# must see, its status, its message and the terminal's state afterwards.
# The helpers of the fault_*.sh scripts, each of which holds the cases of one
# kind of fault, lists them (FORM.CASE) for --list, and then goes on with
#   source "$(dirname "$0")/fault_lib.sh" "$@"
# usage: fault_*.sh VOLMI pipe|terminal CASE plain|sanitized NONBLOCKING_HELPER FAILING_CALLS_LIBRARY
volmi=$1
form=$2
case_name=$3
build=$4
nonblocking=$(realpath "$5")
failing_calls=$(realpath "$6")
here=$(dirname "${BASH_SOURCE[0]}")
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
