#!/usr/bin/env bash
# A real terminal whose TERM gives no screen control (dumb, unknown, unset):
# one line on standard error says so, then plain lines, each typed line shown
# once (by the terminal's own echo), a key wait answered by a line, and the
# terminal as it was after the end.
# usage: plain_terminal_test.sh VOLMI dumb|nonesuch|unset|break, or --list for the cases
cases=(dumb nonesuch unset break)
[ "${1:-}" != --list ] || { printf '%s\n' "${cases[@]}"; exit 0; }
volmi=$1
case_name=$2
case $case_name in
dumb | break) export TMUX_TERM=dumb notice='volmi: TERM=dumb: no screen control known; plain lines are used instead' ;;
nonesuch) export TMUX_TERM=nonesuch notice='volmi: TERM=nonesuch: no screen control known; plain lines are used instead' ;;
unset) notice='volmi: TERM is not set; plain lines are used instead' ;;
*) echo "no case $case_name" >&2; exit 1 ;;
esac
source "$(dirname "$0")/../../tmux/lib.sh"
cd "$TEST_DIR"

if [ "$case_name" = unset ]; then tmux_start env -u TERM "$volmi"; else tmux_start "$volmi"; fi
tmux_wait_for '^Press enter/return to continue.$'
[ "$(tmux_capture | sed -n 1p)" = "$notice" ] || fail "row 1 is not the notice"
[ "$(tmux_capture | grep -c -- 'plain lines')" = 1 ] || fail "the notice shows more than once"
[ "$(tmux_capture | sed -n 2,11p)" = "$(screen_text title)" ] || fail "the title does not follow the notice"
tmux_send Enter
tmux_wait_for '^Do you want and/or need instructions\?$'
tmux_send n Enter
tmux_wait_for 'WHO AM I TALKING TO'
tmux_send_text Ann
tmux_send Enter
tmux_wait_for '^HELLO ANN'
tmux_send_text 'I need a rest.'
tmux_send Enter
tmux_wait_for '^WHAT WOULD IT MEAN'

if [ "$case_name" = break ]; then
    # The break key, halfway through a line; the report starts a row of its own.
    tmux_send_text 'half a li'
    # The terminal's echo must have reached the screen first: the break
    # flushes what the terminal has not yet handed over.
    tmux_wait_for '^half a li$'
    tmux_send C-c
    tmux_wait_for '^Hit any key to return to system$'
    [ "$(tmux_capture | grep -A2 '^half a li' | tail -n 2)" = $'*Break*\nHit any key to return to system' ] ||
        fail "the break is out of place"
    tmux_send Enter
    tmux_expect_clean_exit 130
    echo PASS
    exit 0
fi

tmux_send_text quit
tmux_send Enter
tmux_expect_clean_exit 0
# Rows 9 to 25 of the last screen: nothing typed shows twice, no question is
# asked again.
expected="Press enter/return to continue.

Do you want and/or need instructions?
n


HELLO I AM VOLMI.  WHO AM I TALKING TO?
Ann

HELLO ANN.  WHAT CAN I HELP YOU WITH TODAY?

I need a rest.

WHAT WOULD IT MEAN TO YOU IF YOU GOT A REST?

quit"
actual=$(tmux_capture | sed -n 9,24p)
[ "$actual" = "$expected" ] || fail "the screen differs: $(diff <(echo "$expected") <(echo "$actual"))"
[ -z "$(tmux_capture | sed -n 25p)" ] || fail "row 25 is not empty"
echo PASS
