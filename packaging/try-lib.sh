# What packaging/try-release runs each program with, sourced by it (with
# $source, $scratch, fail and the names of packaging/release-names.sh):
# the README's sample conversation, the glibc floor, the Debian 11 roots
# that the Linux programs are run on, and the title screen in tmux.

# The README's sample conversation: what it types, and the transcript lines
# it shows (the start line's date and time are the run's own).
readme=$source/README.md
input=$(sed -n "s/^    printf '\(.*\)' | volmi .*/\1/p" "$readme")
expected=$(sed -n 's/^    \([SU]> .*\)/\1/p' "$readme")
[ -n "$input" ] && [ -n "$expected" ] || fail "no sample conversation found in README.md"

# Runs a program (the words after the folder) in the given empty folder with
# the sample's input on a pipe; its transcript must be the sample's. What it
# wrote stays in the folder's stdout.
converse() {
  local folder=$1 status=0
  shift
  mkdir -p "$folder"
  (cd "$folder" && printf "$input" | env -i PATH=/usr/bin:/bin HOME="$folder" LANG=C.UTF-8 \
     WINEPREFIX="${WINEPREFIX-}" WINEDEBUG=-all timeout 600 "$@" >stdout 2>stderr) || status=$?
  [ "$status" -eq 0 ] || fail "$* ended with status $status: $(cat "$folder/stderr")"
  [ -f "$folder/VOLMI.OUT" ] || fail "$* left no VOLMI.OUT"
  local transcript
  transcript=$(tr -d '\r' <"$folder/VOLMI.OUT")
  grep -Eqx 'C> [0-9]{2}-[0-9]{2}-[0-9]{4} [0-9]{2}:[0-9]{2}:[0-9]{2} PROGRAM VOLMI STARTED BY ANN' <<<"$transcript" \
    || fail "$*: no start line in VOLMI.OUT: $transcript"
  [ "$(grep -E '^[SU]> ' <<<"$transcript")" = "$expected" ] \
    || fail "$*: the conversation differs from the README's:
$(diff <(echo "$expected") <(grep -E '^[SU]> ' <<<"$transcript"))"
}

# The Linux programs need no glibc newer than this (RHEL 7, Ubuntu 14.04,
# Debian 8 and every later system), read from the versions of the symbols
# they take from it.
glibcFloor=2.17
checkGlibcFloor() {  # program what
  local highest
  highest=$(LC_ALL=C readelf -V -W "$1" | sed -n 's/.*Name: GLIBC_\([0-9.]*\).*/\1/p' | sort -uV | tail -n 1)
  [ -n "$highest" ] || fail "$2 names no glibc version"
  dpkg --compare-versions "$highest" le "$glibcFloor" || fail "$2 needs GLIBC_$highest, above the floor of $glibcFloor"
  echo "$2 needs GLIBC_$highest at most (the floor: $glibcFloor)"
}

# A Debian 11 root of an architecture (glibc 2.31, the oldest Debian the
# registry serves), as the release builds against: made once per run.
rootOf() {  # Debian architecture
  local root=$scratch/debian11-$1
  [ -d "$root" ] || "$source/packaging/make-sysroot" "$1" "$root" >"$root.log" 2>&1 \
    || fail "no Debian 11 root for $1: $(tail -n 5 "$root.log")"
  echo "$root"
}

# How a Linux program of a machine is run on Debian 11's own C library: the
# x86-64 one through that root's loader and libraries, the ARM ones under
# qemu-user with the root as their system (-L).
declare -A runnerOf=()
setRunners() {
  local machine root
  for machine in "${linuxMachines[@]}"; do
    root=$(rootOf "${debianArchitectureOf[$machine]}")
    case $machine in
      x86_64) runnerOf[$machine]="$root/lib64/ld-linux-x86-64.so.2 --library-path $root/lib/x86_64-linux-gnu:$root/usr/lib/x86_64-linux-gnu" ;;
      *) runnerOf[$machine]="${qemuOf[$machine]} -L $root" ;;
    esac
  done
}

# The title screen of a program in a tmux pane of 80 x 25 on a server of
# its own, as its rows read once the title's last line is there.
titleScreen() {  # folder command...
  local folder=$1 socket="volmi-try-$$-$RANDOM" rows="" deadline=$((SECONDS + 300))
  shift
  mkdir -p "$folder"
  tmux -L "$socket" -f /dev/null new-session -d -x 80 -y 25 -c "$folder" \
    "env TERM=xterm-256color LANG=C.UTF-8 $*; sleep 600"
  while [ "$SECONDS" -lt "$deadline" ]; do
    rows=$(tmux -L "$socket" capture-pane -p 2>/dev/null) || rows=""
    grep -q 'Press enter/return to continue.' <<<"$rows" && break
    sleep 0.2
  done
  tmux -L "$socket" kill-server 2>/dev/null || true
  grep -q 'Press enter/return to continue.' <<<"$rows" || fail "$*: no title screen in tmux; it showed: $rows"
  echo "$rows"
}
