#!/usr/bin/env bash
# Each way the transcript can fail, through a pipe and in a real terminal:
# the message and where on standard error, "Hit any key to return to system",
# status 1, in the terminal the mode and the cursor put back.
# usage: transcript_failures.sh VOLMI pipe|terminal CASE plain|sanitized, or --list for the cases
cases=(directory read_only_file read_only_directory no_file_handle disk_full)
[ "${1:-}" != --list ] || { printf '%s\n' "${cases[@]}"; exit 0; }
volmi=$1
form=$2
case_name=$3
build=$4
here=$(dirname "$0")
[ "$form" = terminal ] && source "$here/../tmux/lib.sh"
source "$here/proof_lib.sh"

# Sets up $RUN_DIR for the case; sets the expected message, the run's file
# size limit in KiB, and whether the name and turns must be typed.
file_size_limit=unlimited
limit_handles=no
conversation=no
case $case_name in
directory)
    mkdir "$RUN_DIR/VOLMI.OUT"
    message="Path/File access error while creating VOLMI.OUT"
    ;;
read_only_file)
    need_plain_user
    printf 'kept\r\n' >"$RUN_DIR/VOLMI.OUT"
    chmod 444 "$RUN_DIR/VOLMI.OUT"
    chown 65534:65534 "$RUN_DIR/VOLMI.OUT" 2>/dev/null || true
    message="Path/File access error while creating VOLMI.OUT"
    ;;
read_only_directory)
    need_plain_user
    chmod 555 "$RUN_DIR"
    message="Path/File access error while creating VOLMI.OUT"
    ;;
no_file_handle)
    command -v prlimit >/dev/null || skip "prlimit is missing"
    # The undefined-behaviour sanitizer tests memory through a pipe of its own
    # and, with no descriptor free, reports a fault that is not there.
    [ "$build" = plain ] || skip "the sanitizers need free descriptors themselves"
    limit_handles=yes
    message="Too many files while creating VOLMI.OUT"
    ;;
disk_full)
    file_size_limit=1 # KiB: a few turns of long lines
    conversation=yes
    message="Disk full while writing VOLMI.OUT"
    ;;
*) fail "no case $case_name" ;;
esac

# Once the title screen shows, no descriptor is left free for the
# transcript. (A limit set before the start would stop the dynamic loader.)
take_all_handles() {
    local pid=$1 lowest=0
    while [ -e "/proc/$pid/fd/$lowest" ]; do lowest=$((lowest + 1)); done
    prlimit --pid "$pid" --nofile="$lowest:$lowest"
}

long_line=$(printf 'I want to see the long summer afternoons at the old lake house %.0s' 1 2 3)
turn_ended() { transcript_has "U> $1" || screen_has 'Hit any key'; }

expect_files_after() {
    case $case_name in
    directory) [ -d "$RUN_DIR/VOLMI.OUT" ] || fail "the directory was touched" ;;
    read_only_file) [ "$(cat "$RUN_DIR/VOLMI.OUT")" = $'kept\r' ] || fail "the read-only file was changed" ;;
    read_only_directory | no_file_handle) [ ! -e "$RUN_DIR/VOLMI.OUT" ] || fail "VOLMI.OUT was created" ;;
    disk_full)
        [ "$(stat -c %s "$RUN_DIR/VOLMI.OUT")" = 1024 ] || fail "VOLMI.OUT of $(stat -c %s "$RUN_DIR/VOLMI.OUT") bytes, not the limit"
        head -c 82 "$RUN_DIR/VOLMI.OUT" | cmp -s - <(printf '%s\r\n' "$stars") || fail "the transcript lost its start"
        ;;
    esac
}

if [ "$form" = pipe ]; then
    wrapper=(bash -c 'ulimit -f "$0" && exec "$@"' "$file_size_limit" "${as_plain_user[@]}")
    # Both outputs go to one pipe (which the size limit does not reach), so
    # that their order shows as it would on a screen.
    mkfifo "$TEST_DIR/screen"
    cat <"$TEST_DIR/screen" >"$TEST_DIR/out" 3>&- &
    screen_reader=$!
    started_pids+=("$screen_reader")
    run_output=$TEST_DIR/screen errors_with_output=yes start_run "${wrapper[@]}" --
    wait_for_output 'Press enter/return to continue.'
    [ "$limit_handles" = no ] || take_all_handles "$run_pid"
    if [ "$conversation" = yes ]; then
        type_text "$first_turn"
        for _ in {1..10}; do type_line "$long_line"; done
    else
        type_text $'\nn'
    fi
    close_input
    wait_for_run_end
    expect_status 1
    # The reader of the pipe has all of the output once it ends.
    wait_until "the reader of the output to end" has_ended "$screen_reader"
    [ "$(tail -n 1 "$TEST_DIR/out")" = "Hit any key to return to system" ] || fail "the output does not end in the closing pause"
    # The report follows the last text of the screen, on a line of its own.
    [ "$(grep -c -- "$message" "$TEST_DIR/out")" = 1 ] || fail "the report is not there once"
    # (a pattern: the echoed line of the failing turn, or the offer)
    if [ "$conversation" = yes ]; then last_text="$long_line"*; else last_text='Do you want and/or need instructions?'; fi
    [[ "$(tail -n 3 "$TEST_DIR/out" | head -n 1)" == $last_text ]] && [ "$(tail -n 2 "$TEST_DIR/out" | head -n 1)" = "$message" ] ||
        fail "the report is out of place"
    if [ "$conversation" = no ] && output_has 'WHO AM I'; then fail "the greeting was shown"; fi
    expect_files_after
    echo "PASS ($run_ms ms from the end of input)"
    exit 0
fi

# In the terminal: the pane notes the program's pid, changes the user and
# the file size limit, and runs the program in $RUN_DIR.
tmux_start bash -c 'cd "$0" && echo $$ >"$1" && ulimit -f "$2" && shift 2 && exec "$@"' \
    "$RUN_DIR" "$TEST_DIR/pid" "$file_size_limit" "${as_plain_user[@]}" "$volmi"
tmux_wait_for 'Press enter/return to continue.'
pid=$(cat "$TEST_DIR/pid")
[ "$limit_handles" = no ] || take_all_handles "$pid"
if [ "$conversation" = no ]; then tmux_send Enter n; fi
if [ "$conversation" = yes ]; then
    tmux_reach_first_turn Ann
    for turn in {1..10}; do
        tmux_send_text "$long_line $turn"
        tmux_wait_for " $turn\$"
        tmux_send Enter
        # The turn is recorded whole, or the disk filled while it was.
        wait_until "turn $turn to end" turn_ended "${long_line^^} $turn"
        if screen_has 'Hit any key'; then break; fi
    done
fi
tmux_wait_for "^${message}\$"
tmux_wait_for '^Hit any key to return to system$'
# On a row of its own, below the screen's text, and the pause right under it.
[ "$(tmux_capture | grep -A1 -x -- "$message" | tail -n 1)" = "Hit any key to return to system" ] ||
    fail "the report is not on its own row above the pause"
tmux_answer_closing_pause
tmux_expect_clean_exit 1
expect_files_after
echo PASS
