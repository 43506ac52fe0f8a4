#!/usr/bin/env bash
# volmi.exe > CON in cmd with the console's code page 65001: cmd opens CON
# for writing alone, and the program must still take it for the console and
# switch it to code page 437 for the run, or the frame shows as U+FFFD.
# usage: con_output_test.sh VOLMI.EXE
# The environment: WINEPREFIX (booted).
TMUX_TIMEOUT=${TMUX_TIMEOUT:-60}  # Wine starts slower than a Unix program
source "$(dirname "$0")/../tmux/lib.sh"
volmi=$1
export WINEDEBUG=-all
cd "$TEST_DIR"
cp "$volmi" volmi.exe

tmux_start wine cmd /c 'chcp 65001 & volmi.exe > CON'
tmux_wait_for 'VOLMI \[V 1\.2-R\]'
screen_has '╔═+╗' || fail "the frame is not drawn in code page 437: $(tmux_capture | head -n 6)"
! screen_has $'\uFFFD' || fail "U+FFFD on the screen: $(tmux_capture | head -n 6)"
echo PASS
