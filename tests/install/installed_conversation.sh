#!/usr/bin/env bash
# The installed program holds a short conversation through pipes and leaves
# its transcript in the working directory.
source "$(dirname "$0")/common.sh"

prefix=$(installTree)
work=$scratch/work
mkdir "$work"

# Enter for the title screen, N for the instructions offer (its line end is
# read as an empty name, which is asked again), the name, one sentence, QUIT.
status=0
(cd "$work" && printf '\nn\nAnn\nI am sad.\nquit\n' \
   | timeout 10 "$prefix/bin/volmi" >"$scratch/stdout" 2>"$scratch/stderr") || status=$?
[[ $status -eq 0 ]] || fail "exit status $status, expected 0; stderr: $(cat "$scratch/stderr")"

grep -q 'HELLO I AM VOLMI.  WHO AM I TALKING TO?' "$scratch/stdout" \
  || fail "the name question is missing from the output"

transcript=$work/VOLMI.OUT
[[ -f "$transcript" ]] || fail "VOLMI.OUT was not written"

# Every line ends in CR LF, and the file ends with a line end.
lineCount=$(wc -l <"$transcript")
crlfCount=$(grep -c $'\r$' "$transcript" || true)
[[ $lineCount -gt 0 && $lineCount -eq $crlfCount ]] \
  || fail "$crlfCount of $lineCount lines end in CR LF"
[[ "$(tail -c 2 "$transcript" | od -An -c | tr -d ' ')" == '\r\n' ]] \
  || fail "VOLMI.OUT does not end with CR LF"

asterisks=$(printf '%*s' 80 '' | tr ' ' '*')
mapfile -t lines < <(tr -d '\r' <"$transcript")
[[ ${#lines[@]} -eq 6 ]] || fail "VOLMI.OUT has ${#lines[@]} lines, expected 6:
$(cat -A "$transcript")"
[[ "${lines[0]}" == "$asterisks" ]] || fail "first line is not 80 asterisks: ${lines[0]}"
[[ "${lines[1]}" =~ ^C\>\ [0-9]{2}-[0-9]{2}-[0-9]{4}\ [0-9]{2}:[0-9]{2}:[0-9]{2}\ PROGRAM\ VOLMI\ STARTED\ BY\ ANN$ ]] \
  || fail "unexpected start line: ${lines[1]}"
expectedTurns='S> HELLO ANN.  WHAT CAN I HELP YOU WITH TODAY?
U> I AM SAD.
S> I AM SORRY TO HEAR YOU ARE SAD.
U> QUIT'
actualTurns=$(printf '%s\n' "${lines[@]:2}")
[[ "$actualTurns" == "$expectedTurns" ]] || fail "unexpected turns:
$(diff <(echo "$expectedTurns") <(echo "$actualTurns"))"
echo "installed program held the conversation"
