#!/usr/bin/env bash
# cpack builds a Debian package holding exactly the installed files, whose
# Depends line comes from the shared libraries the program links.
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
./usr/bin/
./usr/bin/volmi
./usr/share/
./usr/share/doc/
./usr/share/doc/volmi/
./usr/share/doc/volmi/LICENSE
./usr/share/doc/volmi/README.md
./usr/share/man/
./usr/share/man/man6/
./usr/share/man/man6/volmi.6'
actual=$(dpkg-deb -c "$deb" | awk '{print $6}' | grep -vx './' | LC_ALL=C sort)
[[ "$actual" == "$expected" ]] || fail "package contents differ:
$(diff <(echo "$expected") <(echo "$actual"))"

field() { dpkg-deb -f "$deb" "$1"; }
[[ "$(field Package)" == volmi ]] || fail "Package is '$(field Package)'"
[[ "$(field Section)" == games ]] || fail "Section is '$(field Section)'"
[[ "$(field Maintainer)" == 'The VOLMI authors' ]] || fail "Maintainer is '$(field Maintainer)'"
[[ -n "$(field Description)" ]] || fail "no Description"
depends=$(field Depends)
[[ "$depends" == *libc6* ]] || fail "Depends does not name the C library: '$depends'"

# Each library the packed program links directly must be owned by a package
# named in Depends (when dpkg knows which package installed it).
dpkg-deb -x "$deb" "$scratch/root"
program=$scratch/root/usr/bin/volmi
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
echo "package $(basename "$deb"): Depends: $depends"
