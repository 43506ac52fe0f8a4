#!/usr/bin/env bash
# cpack builds a Debian package holding exactly the installed files, whose
# Depends line comes from the shared libraries the program links.
source "$(dirname "$0")/common.sh"
needTool cpack
needTool dpkg-deb
needTool dpkg-shlibdeps
needTool ldd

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

# Each library the packed program links must be owned by a package named in
# Depends (when dpkg knows which package installed it).
dpkg-deb -x "$deb" "$scratch/root"
while read -r soname path; do
  owner=$(dpkg -S "$path" 2>/dev/null | cut -d: -f1) || true
  [[ -z "$owner" ]] && continue
  [[ ",$depends," == *[\ ,]"$owner"[\ ,]* ]] \
    || fail "$soname comes from $owner, which Depends does not name: '$depends'"
done < <(ldd "$scratch/root/usr/bin/volmi" | awk '$2 == "=>" && $3 ~ /^\// {print $1, $3}')
echo "package $(basename "$deb"): Depends: $depends"
