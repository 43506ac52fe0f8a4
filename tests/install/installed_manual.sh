#!/usr/bin/env bash
# The installed manual page formats without a single warning, in an 80-column
# terminal, in a UTF-8 and in the C locale.
source "$(dirname "$0")/common.sh"
need_tool groff
need_tool man

prefix=$(installTree)
page=$prefix/share/man/man6/volmi.6

groffOutput=$(groff -ww -mandoc -z "$page" 2>&1)
[[ -z "$groffOutput" ]] || fail "groff warns:
$groffOutput"

for locale in C.UTF-8 C; do
  rendered=$scratch/volmi.$locale.txt
  LC_ALL=$locale MANWIDTH=80 man --warnings -l "$page" >"$rendered" 2>"$scratch/man.err" \
    || fail "man -l failed in $locale: $(cat "$scratch/man.err")"
  [[ ! -s "$scratch/man.err" ]] || fail "man -l warns in $locale: $(cat "$scratch/man.err")"
  for heading in NAME SYNOPSIS DESCRIPTION KEYS 'EXIT STATUS' TRANSCRIPT FILES NOTES; do
    grep -q "^$heading\$" "$rendered" || fail "heading $heading missing in $locale"
  done
  width=$(LC_ALL=C.UTF-8 wc -L <"$rendered")
  [[ $width -le 80 ]] || fail "a rendered line is $width columns wide in $locale"
  # A request or escape that slipped through shows as text.
  ! grep -nE '^\.[A-Za-z]|\\f|\\\(' "$rendered" || fail "unformatted roff in $locale output"
done
echo "manual page renders cleanly"
