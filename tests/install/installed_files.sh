#!/usr/bin/env bash
# The installed tree holds the program, its manual page, its documents and
# the uninstall script, and nothing else.
source "$(dirname "$0")/common.sh"

prefix=$(installTree)
expected='./bin
./bin/volmi
./share
./share/doc
./share/doc/volmi
./share/doc/volmi/LICENSE
./share/doc/volmi/README.md
./share/man
./share/man/man6
./share/man/man6/volmi.6
./share/volmi
./share/volmi/uninstall.sh'
actual=$(listTree "$prefix")
[[ "$actual" == "$expected" ]] || fail "installed files differ:
$(diff <(echo "$expected") <(echo "$actual"))"

[[ -x "$prefix/bin/volmi" ]] || fail "bin/volmi is not executable"
for doc in share/doc/volmi/LICENSE share/doc/volmi/README.md share/man/man6/volmi.6; do
  [[ -r "$prefix/$doc" && ! -x "$prefix/$doc" ]] || fail "$doc should be readable and not executable"
done
echo "installed tree as expected"
