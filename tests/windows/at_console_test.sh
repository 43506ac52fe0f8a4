#!/usr/bin/env bash
# The Windows tests that need a console, run at Wine's console in tmux (under
# ctest their output goes to files, and Wine's console then answers no call):
# each must pass there, not skip.
# usage: at_console_test.sh WINDOWS_TESTS.EXE CASE, or --list for the cases
# The environment: WINEPREFIX (booted).
cases=(con_handle)
[ "${1:-}" != --list ] || { printf '%s\n' "${cases[@]}"; exit 0; }
TMUX_TIMEOUT=${TMUX_TIMEOUT:-60}  # Wine starts slower than a Unix program
source "$(dirname "$0")/../tmux/lib.sh"
tests=$1
case_name=$2
# Each case's GoogleTest filter.
case $case_name in
con_handle) filter=Win32EnvironmentTest.AConsoleOpenedForWritingAloneIsTheConsole ;;
*) fail "no case $case_name" ;;
esac
export WINEDEBUG=-all
cd "$TEST_DIR"

tmux_start wine "$tests" "--gtest_filter=$filter" "--gtest_output=xml:result.xml"
tmux_wait_for_exit
status=$(cat "$TEST_DIR/status")
[ -s result.xml ] || fail "no result written (status $status)"
grep -q '<testcase' result.xml || fail "no test matched $filter"
! grep -q '<skipped' result.xml || fail "skipped at Wine's console: $(grep -o 'message="[^"]*"' result.xml | head -n 3)"
[ "$status" = 0 ] || fail "status $status: $(grep -A3 '<failure' result.xml | head -n 20)"
echo PASS
