# The program at an interactive shell with job control, in tmux, for
# terminal_life_test.sh: the shell started and spoken to, the program started
# and found, the screen, cursor and terminal mode compared with what they
# were, and the run ended with its checks. Sourced after tests/tmux/lib.sh,
# with $volmi the program.

# A shell at the given size; "$ " is its prompt.
start_shell() {
    tmux_cmd new-session -d -s test -x "$1" -y "$2" \
        env TERM="$TMUX_TERM" LANG="$TMUX_PANE_LANG" LC_ALL="$TMUX_PANE_LANG" PS1='$ ' HOME="$TEST_DIR" HISTFILE=/dev/null \
        bash --norc --noprofile -i
    tmux_wait_for '^\$$'
}
shell_line() {
    tmux_send_text "$1"
    tmux_send Enter
}
# Notes `stty -g` in a file, through the shell, and waits for it.
note_mode() {
    shell_line "stty -g >$TEST_DIR/$1"
    wait_for_file "$TEST_DIR/$1" ':'
}
# The program alone on its command line: a stopped job would let the shell
# go on with the rest of a list.
run_volmi() {
    note_mode stty.before
    shell_line "cd $TEST_DIR && clear"
    shell_line "$volmi"
}
start_volmi() {
    run_volmi
    tmux_wait_for 'Press enter/return to continue.'
}
# Once the program has ended: its status, through the shell.
expect_shell_status() {
    tmux_wait_for '^\$$'
    shell_line 'echo "status $?"'
    tmux_wait_for "^status $1\$"
}
to_first_turn() { tmux_reach_first_turn Ann; }
# Voluntary and involuntary context switches of a process so far.
context_switches() { awk '/ctxt_switches/ { n += $2 } END { print n }' "/proc/$1/status"; }
volmi_pid() { ps -o pid= -o comm= --ppid "$(tmux_cmd display-message -p -t "$TMUX_TARGET" '#{pane_pid}')" | awk '$2 == "volmi" { print $1 }'; }
cursor_at() { tmux_cmd display-message -p -t "$TMUX_TARGET" '#{cursor_y},#{cursor_x}'; }
same_screen() { [ "$(tmux_capture)" = "$1" ] && [ "$(cursor_at)" = "$2" ]; }
# Waits until the screen and cursor are again those noted.
expect_screen() {
    local deadline=$((SECONDS + TMUX_TIMEOUT))
    until same_screen "$1" "$2"; do
        if [ "$SECONDS" -ge "$deadline" ]; then
            diff <(echo "$1") <(tmux_capture) >&2 || true
            fail "screen not redrawn as it was (cursor $(cursor_at), expected $2)"
        fi
        sleep 0.05
    done
}
expect_mode_as_before() {
    note_mode "$1"
    cmp -s "$TEST_DIR/stty.before" "$TEST_DIR/$1" || fail "terminal mode $1 differs: $(cat "$TEST_DIR/$1") vs $(cat "$TEST_DIR/stty.before")"
    [ "$(tmux_cursor_visible)" = 1 ] || fail "cursor hidden at the shell ($1)"
}
# Stopped: the shell says so, the terminal is as before, then fg brings the
# screen back as it was.
stopped_then_fg() {
    local screen=$1 cursor=$2
    tmux_wait_for 'Stopped'
    expect_mode_as_before stty.stopped
    shell_line fg
    expect_screen "$screen" "$cursor"
    [ "$(tmux_cursor_visible)" = 1 ] || fail "cursor hidden while the line is read, after fg"
}
quit_and_check() {
    tmux_send_text quit
    tmux_send Enter
    expect_shell_status 0
    expect_mode_as_before stty.after
    [ "$(tail -n 1 VOLMI.OUT)" = $'U> QUIT\r' ] || fail "transcript ends $(tail -n 1 VOLMI.OUT | cat -A)"
}
# The first turn's screen with TEXT typed on its line.
first_turn_with() { printf '\nHELLO ANN.  WHAT CAN I HELP YOU WITH TODAY?\n\n%s' "$1"; }
# Writes over the program's screen from outside, straight to the terminal.
scribble_from_outside() {
    local tty
    tty=$(tmux_cmd display-message -p -t "$TMUX_TARGET" '#{pane_tty}')
    printf '\033[2;5HSCRIBBLE\033[10;1Hmore scribble\n' >"$tty"
    tmux_wait_for 'SCRIBBLE'
}
