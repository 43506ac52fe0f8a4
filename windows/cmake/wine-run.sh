#!/bin/sh
# Runs a Windows program under Wine, for CTest and the Windows tests, in the
# prefix WINEPREFIX, with the program's status. Its output and errors pass
# through files of their own: Wine's server and services, which a program
# may start and which stay on after it, would otherwise hold the caller's
# pipes open, and keep the caller waiting for as long as they stay.
#
# Under many programs at once, Wine now and then ends one before it starts,
# with status 1 and nothing written (or "wine client error: ... Connection
# reset by peer", when the server it came to was leaving), or fails in the
# system's loader as the program ends ("Inconsistency detected by ld.so"),
# which hides the program's status. Every program run here writes something
# first, so such a run is Wine's failure, not the program's, and is made
# again, up to three times. The server is started
# here to stay 30 seconds after its last program, so that it does not leave
# between two tests.
scratch=$(mktemp -d "${TMPDIR:-/tmp}/volmi-wine.XXXXXX") || exit 1
for attempt in 1 2 3; do
    wineserver -p30 >/dev/null 2>&1 || true
    status=0
    wine "$@" >"$scratch/out" 2>"$scratch/err" || status=$?
    if grep -q '^Inconsistency detected by ld.so' "$scratch/err"; then continue; fi
    if [ "$status" = 0 ] || [ -s "$scratch/out" ]; then break; fi
done
cat "$scratch/out"
cat "$scratch/err" >&2
rm -rf "$scratch"
exit "$status"
