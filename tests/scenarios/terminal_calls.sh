# The calls a terminal scenario makes (tests/scenarios/terminal.sh says
# what each does), with their defaults for one edition in one tmux pane, and
# the steps that scenarios share.

run_folders=("$TEST_DIR")
small_window_word=terminal

# The single-pane defaults; a driver defines its own after sourcing
# tests/scenarios/terminal.sh.
start_program() { start_program_sized 80 25 "$@"; }
start_program_sized() {
    local columns=$1 rows=$2
    shift 2
    tmux_start_sized "$columns" "$rows" "${program[@]}" "$@"
}
resize_window() { tmux_cmd resize-window -t "${TMUX_TARGET%%:*}" -x "$1" -y "$2"; }
send_keys() { tmux_send "$@"; }
send_text() { tmux_send_text "$1"; }
wait_for() { tmux_wait_for "$1"; }
expect_golden() { tmux_expect_screen "$1"; }
expect_alike() { :; }
expect_end() { tmux_expect_clean_exit "$1"; }
expect_transcript() { check_transcript "${run_folders[0]}/VOLMI.OUT" "$@"; }
scribble() {
    printf '\e[5;1H%s\e[H' "$1" >"$(tmux_cmd display-message -p -t "$TMUX_TARGET" '#{pane_tty}')"
}

# Shared steps.
screen_row() { tmux_capture | sed -n "${1}p"; }
# The cursor's column and row from 0 where it shows, "hidden" where not.
screen_cursor() { tmux_cmd display-message -p -t "$TMUX_TARGET" '#{?cursor_flag,#{cursor_x}#,#{cursor_y},hidden}'; }
transcript() { echo "${run_folders[0]}/VOLMI.OUT"; }
row_is() { [ "$(screen_row "$1")" = "$2" ]; }
wait_for_row() { wait_until "row $1 to be '$2'" row_is "$1" "$2"; }
reach_first_turn() {
    wait_for 'Press enter/return to continue.'
    send_keys Enter n
    wait_for 'WHO AM I TALKING TO'
    send_text Ann
    send_keys Enter
    wait_for '^HELLO ANN\.  WHAT CAN I HELP YOU WITH TODAY\?$'
    expect_alike "the first turn"
}
quit_and_expect_end() {
    send_text quit
    send_keys Enter
    expect_end 0
}
# After the end the cursor stands at the start of the row below the last
# text, which is on row $1 (from 1).
expect_handback() { [ "$(screen_cursor)" = "0,$1" ] || fail "cursor handed back at $(screen_cursor), not 0,$1"; }
# The closing pause: its prompt shows with the cursor hidden, and the run
# waits for a key, then gets one.
answer_closing_pause() {
    wait_for '^Hit any key to return to system$'
    local folder
    for folder in "${run_folders[@]}"; do [ ! -f "$folder/status" ] || fail "ended before the key"; done
    [ "$(screen_cursor)" = hidden ] || fail "cursor visible at the closing pause"
    send_keys x
}

run_scenario() {
    declare -F "scenario_$1" >/dev/null || fail "no scenario $1"
    "scenario_$1"
}
