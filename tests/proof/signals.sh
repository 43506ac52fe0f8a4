#!/usr/bin/env bash
# A signal in the middle of a conversation, through a pipe and in a real
# terminal: the transcript holds every line up to the last one typed, the
# status is 128 + the signal's number, the terminal is put back. Every signal
# but SIGTERM, SIGHUP and SIGINT (SIGQUIT, the crash signals, the timers,
# SIGUSR1, the real-time ones...) ends the run by its default action: where
# cores are written to the current directory, a signal that writes one
# leaves one.
# usage: signals.sh VOLMI pipe|terminal SIGNAL plain|sanitized
volmi=$1
form=$2
signal=$3
build=$4
here=$(dirname "$0")
[ "$form" = terminal ] && source "$here/../tmux/lib.sh"
source "$here/proof_lib.sh"

expected_status=$((128 + $(kill -l "$signal")))
last_line="U> ${conversation_lines[-1]^^}"

# Whether this run must leave a core: a signal whose default action writes
# one, cores written by name to the current directory, and a build whose
# runtime does not turn them off (the address sanitizer does).
expect_core=no
case $signal in
QUIT | ABRT | SEGV | BUS | FPE | ILL | SYS | TRAP | XCPU)
    core_pattern=$(cat /proc/sys/kernel/core_pattern 2>/dev/null || echo '|')
    if [ "$form" = pipe ] && [ "$build" = plain ] && [[ "$core_pattern" != *[/%\|]* ]] &&
        ulimit -c unlimited 2>/dev/null; then
        expect_core=yes
    fi
    ;;
esac

if [ "$form" = pipe ]; then
    start_run --
    type_text "$first_turn"
    for line in "${conversation_lines[@]}"; do type_line "$line"; done
    wait_for_transcript "$last_line"
    type_text 'half a li' # a line being typed when the signal comes
    kill -s "$signal" "$run_pid"
    wait_for_run_end
    expect_status "$expected_status"
    [ ! -s "$TEST_DIR/err" ] || fail "standard error: $(cat "$TEST_DIR/err")"
    expect_transcript "${conversation_transcript[@]}"
    if [ "$expect_core" = yes ]; then
        compgen -G "$RUN_DIR/$core_pattern*" >/dev/null || fail "no core in $RUN_DIR after SIG$signal"
    fi
    echo "PASS (ended $run_ms ms after the signal; core expected: $expect_core)"
    exit 0
fi

cd "$RUN_DIR"
tmux_start bash -c 'echo $$ >"$0" && exec "$@"' "$TEST_DIR/pid" "$volmi"
tmux_reach_first_turn Ann
for line in "${conversation_lines[@]}"; do
    tmux_send_text "$line"
    tmux_send Enter
    wait_for_transcript "U> ${line^^}"
done
tmux_send_text 'half a li'
tmux_wait_for '^half a li$'
[ "$(tmux_cursor_visible)" = 1 ] || fail "cursor hidden while a line is typed"
kill -s "$signal" "$(cat "$TEST_DIR/pid")"
tmux_expect_clean_exit "$expected_status"
screen_has '^half a li$' || fail "the last screen was not kept"
# The cursor waits at the start of the row below the last text.
last_text_row=$(tmux_capture | grep -n . | tail -n 1 | cut -d: -f1)
cursor=$(tmux_cmd display-message -p -t "$TMUX_TARGET" '#{cursor_x},#{cursor_y}')
[ "$cursor" = "0,$last_text_row" ] || fail "cursor at $cursor after the end, the text ends on row $last_text_row"
expect_transcript "${conversation_transcript[@]}"
echo PASS
