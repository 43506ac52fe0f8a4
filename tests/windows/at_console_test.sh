#!/usr/bin/env bash
# What needs a console that answers, run at Wine's console in tmux (under
# ctest the output goes to files, and Wine's console then answers no call):
# - con_handle: the unit test of a console opened for writing alone, which
#   must pass there, not skip;
# - con_output: volmi.exe > CON in cmd at code page 65001, where cmd opens
#   CON for writing alone: the program must take it for the console and
#   switch it to code page 437 for the run, or the frame shows as U+FFFD.
# usage: at_console_test.sh WINDOWS_TESTS.EXE VOLMI.EXE CASE, or --list for the cases
# The environment: WINEPREFIX (booted).
cases=(con_handle con_output)
[ "${1:-}" != --list ] || { printf '%s\n' "${cases[@]}"; exit 0; }
TMUX_TIMEOUT=${TMUX_TIMEOUT:-60}  # Wine starts slower than a Unix program
source "$(dirname "$0")/../tmux/lib.sh"
tests=$1
volmi=$2
case_name=$3
export WINEDEBUG=-all
cd "$TEST_DIR"

case $case_name in
con_handle)
    filter=Win32EnvironmentTest.AConsoleOpenedForWritingAloneIsTheConsole
    tmux_start wine "$tests" "--gtest_filter=$filter" "--gtest_output=xml:result.xml"
    tmux_wait_for_exit
    status=$(cat "$TEST_DIR/status")
    [ -s result.xml ] || fail "no result written (status $status)"
    grep -q '<testcase' result.xml || fail "no test matched $filter"
    ! grep -q '<skipped' result.xml ||
        fail "skipped at Wine's console: $(grep -o 'message="[^"]*"' result.xml | head -n 3)"
    [ "$status" = 0 ] || fail "status $status: $(grep -A3 '<failure' result.xml | head -n 20)"
    ;;
con_output)
    cp "$volmi" volmi.exe
    tmux_start wine cmd /c 'chcp 65001 & volmi.exe > CON'
    tmux_wait_for 'VOLMI \[V 1\.2-R\]'
    screen_has '╔═+╗' || fail "the frame is not drawn in code page 437: $(tmux_capture | head -n 6)"
    ! screen_has $'\uFFFD' || fail "U+FFFD on the screen: $(tmux_capture | head -n 6)"
    ;;
*) fail "no case $case_name" ;;
esac
echo PASS
