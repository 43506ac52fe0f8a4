#!/usr/bin/env bash
# cpack builds a Debian package laid out as Debian wants a game, whose Depends
# line comes from the shared libraries the program links, and on which
# lintian (when installed) reports no error and no warning.
source "$(dirname "$0")/common.sh"
need_tool cpack
need_tool dpkg-deb
need_tool dpkg-shlibdeps
need_tool ldd
need_tool readelf

cpack -G DEB --config "$buildDir/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1 \
  || { cat "$scratch/cpack.log" >&2; fail "cpack failed"; }
debs=("$scratch"/out/*.deb)
[[ ${#debs[@]} -eq 1 && -f "${debs[0]}" ]] || fail "expected one .deb, found: ${debs[*]}"
deb=${debs[0]}

expected='./usr/
./usr/games/
./usr/games/volmi
./usr/share/
./usr/share/doc/
./usr/share/doc/volmi/
./usr/share/doc/volmi/README.md
./usr/share/doc/volmi/changelog.gz
./usr/share/doc/volmi/copyright
./usr/share/man/
./usr/share/man/man6/
./usr/share/man/man6/volmi.6.gz'
actual=$(dpkg-deb -c "$deb" | awk '{print $6}' | grep -vx './' | LC_ALL=C sort)
[[ "$actual" == "$expected" ]] || fail "package contents differ:
$(diff <(echo "$expected") <(echo "$actual"))"

field() { dpkg-deb -f "$deb" "$1"; }
[[ "$(field Package)" == volmi ]] || fail "Package is '$(field Package)'"
[[ "$(field Section)" == games ]] || fail "Section is '$(field Section)'"
[[ "$(field Maintainer)" =~ ^The\ VOLMI\ authors\ \<[^@\ ]+@[^@\ ]+\.[a-z]+\>$ ]] \
  || fail "Maintainer is '$(field Maintainer)', not a name and an address"
[[ -n "$(field Description)" ]] || fail "no Description"
depends=$(field Depends)
[[ "$depends" == *libc6* ]] || fail "Depends does not name the C library: '$depends'"

# Each library the packed program links directly must be owned by a package
# named in Depends (when dpkg knows which package installed it).
dpkg-deb -x "$deb" "$scratch/root"
program=$scratch/root/usr/games/volmi
needed=$(LC_ALL=C readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
[[ -n "$needed" ]] || fail "readelf found no linked libraries"
while read -r soname path; do
  # dpkg knows a library by the path it unpacked, which may lie behind links.
  owner=$(dpkg -S "$path" 2>/dev/null || dpkg -S "$(realpath "$path")" 2>/dev/null) || true
  owner=${owner%%:*}
  [[ -z "$owner" ]] && continue
  [[ ",$depends," == *[\ ,]"$owner"[\ ,]* ]] \
    || fail "$soname comes from $owner, which Depends does not name: '$depends'"
done < <(ldd "$program" | awk -v needed="$needed" '
  BEGIN { split(needed, list, "\n"); for (i in list) direct[list[i]] = 1 }
  $2 == "=>" && $3 ~ /^\// && ($1 in direct) { print $1, $3 }')

# The manual page and the changelog are compressed without a time stamp, and
# the copyright file is in Debian's machine-readable form.
for gz in usr/share/man/man6/volmi.6.gz usr/share/doc/volmi/changelog.gz; do
  gzip -t "$scratch/root/$gz" || fail "$gz is not a gzip file"
done
head -n 1 "$scratch/root/usr/share/doc/volmi/copyright" \
  | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
  || fail "the copyright file does not name its format"

if command -v lintian >/dev/null 2>&1; then
  # Root is told that lintian would rather not run as root: not a finding.
  # Status 1 is findings of its own, shown below; more is lintian failing.
  status=0
  lintian "$deb" >"$scratch/lintian.out" 2>"$scratch/lintian.err" || status=$?
  [[ $status -le 1 ]] || { cat "$scratch/lintian.err" >&2; fail "lintian failed (status $status)"; }
  grep -v 'running with root privileges is not recommended' "$scratch/lintian.err" >&2 || true
  if grep -E '^[EW]: ' "$scratch/lintian.out" >&2; then fail "lintian reports the lines above"; fi
  grep -q . "$scratch/lintian.out" && cat "$scratch/lintian.out"
  lintianNote="lintian clean"
else
  lintianNote="lintian not installed"
fi
echo "package $(basename "$deb"): Depends: $depends; $lintianNote"
