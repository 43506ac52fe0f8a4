#!/usr/bin/env bash
# Memory: an address-space limit at every step, the history of a long run.
# usage: see fault_lib.sh, or --list for the cases
cases=(pipe.memory_limit pipe.memory_limit_encoding terminal.history_memory)
[ "${1:-}" != --list ] || { printf '%s\n' "${cases[@]}"; exit 0; }
source "$(dirname "$0")/fault_lib.sh" "$@"

# Runs the input at every address-space limit, 4 KiB apart, from the one at
# which the program first starts to 64 limits past the last one that ran
# short: each run ends normally (and passes CHECK, when given) or with "Out
# of memory" and status 1, never in the C++ runtime.
scan_memory_limits() { # input [check]
    [ "$build" = plain ] || skip "the sanitizers reserve more address space than any limit tried"
    local input=$1 check=${2:-true} fine=0 out_of_memory=0 tried=0
    limited_run() {
        status=0
        rm -f "$RUN_DIR/VOLMI.OUT"
        (cd "$RUN_DIR" && ulimit -v "$1" && printf '%s' "$input" | "$volmi" >"$TEST_DIR/out" 2>"$TEST_DIR/err") ||
            status=$?
    }
    limit=2048
    while limited_run "$limit" && [ "$status" = 127 ]; do limit=$((limit + 64)); done
    [ "$limit" -lt 65536 ] || fail "the program never started"
    limit=$((limit - 64))
    while [ "$fine" -lt 64 ]; do
        limited_run "$limit"
        tried=$((tried + 1))
        case $status in
        0)
            fine=$((fine + 1))
            "$check"
            ;;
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
}

case $form.$case_name in
pipe.memory_limit)
    # Every address-space limit from the one at which the program first
    # starts to the one at which it no longer runs short: it ends normally
    # or with "Out of memory" and status 1, never in the C++ runtime.
    scan_memory_limits "$first_turn"$'I need a rest.\nMy mother hates me.\nquit\n'
    ;;
pipe.memory_limit_encoding)
    # The same in a UTF-8 locale, where loading the locale is itself short of
    # memory in a band of limits: a run that ends well has kept UTF-8 (the
    # box's corner as UTF-8, the typed e acute as one character), never
    # fallen back to bytes in silence.
    utf8_locale=$(locale -a 2>/dev/null | grep -i -m1 '^c\.utf-\?8$') || skip "no C.UTF-8 locale"
    export LANG=$utf8_locale LC_ALL=$utf8_locale
    kept_utf8() {
        grep -q $'\xe2\x95\x94' "$TEST_DIR/out" || fail "the box not in UTF-8 at $limit KiB"
        grep -q $'^U> CAF\x82.\r$' "$RUN_DIR/VOLMI.OUT" || fail "the typed character changed at $limit KiB"
    }
    scan_memory_limits "$first_turn"$'caf\xc3\xa9.\nquit\n' kept_utf8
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
*) fail "no case $case_name in the $form form" ;;
esac
echo PASS
