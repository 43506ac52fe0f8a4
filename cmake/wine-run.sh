#!/bin/sh
# Runs a Windows program under Wine, for CTest and the Windows tests, in the
# prefix WINEPREFIX, with the program's status. Its output and errors pass
# through files of their own: Wine's server and services, which a program
# may start and which stay on after it, would otherwise hold the caller's
# pipes open, and keep the caller waiting for as long as they stay.
scratch=$(mktemp -d "${TMPDIR:-/tmp}/volmi-wine.XXXXXX") || exit 1
status=0
wine "$@" >"$scratch/out" 2>"$scratch/err" || status=$?
cat "$scratch/out"
cat "$scratch/err" >&2
rm -rf "$scratch"
exit "$status"
