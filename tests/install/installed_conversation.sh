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
note_run_dates
(cd "$work" && printf '\nn\nAnn\nI am sad.\nquit\n' \
   | timeout "$TEST_TIMEOUT" "$prefix/bin/volmi" >"$scratch/stdout" 2>"$scratch/stderr") || status=$?
[[ $status -eq 0 ]] || fail "exit status $status, expected 0; stderr: $(cat "$scratch/stderr")"

grep -q 'HELLO I AM VOLMI.  WHO AM I TALKING TO?' "$scratch/stdout" \
  || fail "the name question is missing from the output"

check_transcript "$work/VOLMI.OUT" "$stars" "C> ANN" "S> HELLO ANN.  WHAT CAN I HELP YOU WITH TODAY?" \
  "U> I AM SAD." "S> I AM SORRY TO HEAR YOU ARE SAD." "U> QUIT"
echo "installed program held the conversation"
