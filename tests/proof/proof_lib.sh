# Helpers for the whole-program proofs: a fresh temporary directory, runs fed
# through a FIFO that the test keeps open, waits that poll (never sleep for a
# fixed time), exit status and CPU time of a running program, and the
# transcript checked line by line.
#
# Source it after tests/tmux/lib.sh for a terminal test (it then shares that
# library's $TEST_DIR), or alone for a pipe test (C locale, so that bytes
# pass unchanged). Both stand on tests/support/test_lib.sh.
#
#   start_run [PREFIX...] -- ARGS   # volmi <FIFO >out 2>err, pid in $run_pid
#                                   # (SIGINT and SIGQUIT by default)
#                                   # ($run_output names another output;
#                                   # $errors_with_output sends err there too)
#   type_text TEXT; close_input     # feed the FIFO; end the input
#   wait_for_run_end                # sets $status and $run_ms
#   cpu_ticks PID                   # utime + stime in clock ticks
#   expect_transcript LINE...       # VOLMI.OUT exactly, "C> NAME" by form
source "$(dirname "${BASH_SOURCE[0]}")/../support/test_lib.sh"
volmi=$(realpath "$volmi")

if [ -z "${TMUX_SOCKET:-}" ]; then
    export LANG=C LC_ALL=C
    make_test_dir proof
fi
# The run's own directory, below one that any user may pass through.
chmod 711 "$TEST_DIR"
RUN_DIR=$TEST_DIR/run
mkdir "$RUN_DIR"

started_pids=()
kill_started() {
    local pid
    for pid in "${started_pids[@]}"; do kill -9 "$pid" 2>/dev/null || true; done
}
on_exit kill_started

# A failure shows what the last run wrote.
fail_context_add show_run_output

now_ms() { echo $((${EPOCHREALTIME/./} / 1000)); }

# Clock ticks of user and system time the process has used so far.
cpu_ticks() { sed 's/^.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'; }

# True once the process has ended (a zombie not yet waited for counts).
has_ended() {
    local state
    state=$(process_state "$1")
    [ -z "$state" ] || [ "$state" = Z ]
}

# The command to run the program as a user without override rights, in
# $as_plain_user (empty when the tests do not run as root); skips the test
# when that cannot be had.
as_plain_user=()
need_plain_user() {
    [ "$(id -u)" = 0 ] || return 0
    command -v setpriv >/dev/null || skip "running as root and setpriv is missing"
    as_plain_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
    "${as_plain_user[@]}" test -x "$volmi" ||
        skip "running as root and user 65534 cannot run $volmi"
    "${as_plain_user[@]}" test -x "$RUN_DIR" || skip "running as root and user 65534 cannot enter $RUN_DIR"
    chown 65534:65534 "$RUN_DIR"
}

# Starts the program in $RUN_DIR with its input from a FIFO that this shell
# holds open on descriptor 3, its output in $TEST_DIR/out and $TEST_DIR/err.
# Words before "--" go in front of the program (a user change, a wrapper).
start_run() {
    local prefix=()
    while [ "$1" != -- ]; do prefix+=("$1"); shift; done
    shift
    rm -f "$TEST_DIR/in"
    note_run_dates
    mkfifo -m 644 "$TEST_DIR/in"
    exec 3<>"$TEST_DIR/in"
    (
        cd "$RUN_DIR"
        exec <"$TEST_DIR/in" >"${run_output:-$TEST_DIR/out}" 2>"$TEST_DIR/err" 3>&-
        [ -z "${errors_with_output:-}" ] || exec 2>&1
        # A background job of a script starts with SIGINT and SIGQUIT ignored,
        # which the program keeps: the run gets them back by default, as a
        # user's run from a prompt has them.
        exec env --default-signal=INT,QUIT "${prefix[@]}" "$volmi" "$@"
    ) &
    run_pid=$!
    started_pids+=("$run_pid")
}
type_text() { printf '%s' "$1" >&3; }
type_line() { printf '%s\n' "$1" >&3; }
close_input() { exec 3>&-; }

# Waits for the run to end; sets $status and $run_ms, the time from the call
# to the end (reported, never a cause of failure).
wait_for_run_end() {
    local start
    start=$(now_ms)
    run_has_ended() { has_ended "$run_pid"; }
    wait_until "the run to end" run_has_ended
    run_ms=$(($(now_ms) - start))
    status=0
    { wait "$run_pid"; } 2>/dev/null || status=$? # no job report for a killed run
}

output_has() { grep -qF -- "$1" "$TEST_DIR/out"; }
wait_for_output() { wait_until "the output to show '$1'" output_has "$1"; }
transcript_has() { [ -f "$RUN_DIR/VOLMI.OUT" ] && grep -qxF -- "$1"$'\r' "$RUN_DIR/VOLMI.OUT"; }
wait_for_transcript() { wait_until "VOLMI.OUT to hold '$1'" transcript_has "$1"; }

# VOLMI.OUT must be exactly these lines (check_transcript).
expect_transcript() { check_transcript "$RUN_DIR/VOLMI.OUT" "$@"; }

# A conversation whose replies do not depend on the random source.
conversation_lines=("I need a rest." "My mother hates me.")
conversation_transcript=("$stars" "C> ANN" "S> HELLO ANN.  WHAT CAN I HELP YOU WITH TODAY?" "U> I NEED A REST."
    "S> WHAT WOULD IT MEAN TO YOU IF YOU GOT A REST?" "U> MY MOTHER HATES ME.")
# Types the conversation's second line and QUIT and ends the input: the run
# must end with status 0 and the whole conversation in VOLMI.OUT.
finish_conversation() {
    type_line "${conversation_lines[1]}"
    type_line quit
    close_input
    wait_for_run_end
    expect_status 0
    expect_transcript "${conversation_transcript[@]}" "S> TELL ME MORE ABOUT YOUR FAMILY." "U> QUIT"
}
