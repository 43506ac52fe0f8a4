#!/usr/bin/env bash
# The Windows tests that need a console, run at Wine's console in tmux (under
# ctest their output goes to files, and Wine's console then answers no call):
# each must pass there, not skip.
# usage: at_console_test.sh WINDOWS_TESTS.EXE GTEST-FILTER
# The environment: WINEPREFIX (booted).
TMUX_TIMEOUT=${TMUX_TIMEOUT:-60}  # Wine starts slower than a Unix program
source "$(dirname "$0")/../tmux/lib.sh"
tests=$1
filter=$2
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
