#!/usr/bin/env bash
# The uninstall script an install leaves removes exactly what that install
# put there, whatever ran in the build tree since: files it wrote and
# directories it made go; what was there before stays.
source "$(dirname "$0")/common.sh"

prefix=$scratch/prefix
# Something of the user's in a directory the install writes into.
mkdir -p "$prefix/bin" "$prefix/share/man"
echo mine >"$prefix/bin/other-program"
before=$(listTree "$prefix")

cmake --install "$buildDir" --strip --prefix "$prefix" >"$scratch/install.log" \
  || { cat "$scratch/install.log" >&2; fail "cmake --install failed"; }
script=$prefix/share/volmi/uninstall.sh
[[ -f "$script" ]] || fail "the install wrote no uninstall script"

# What runs later in the build tree: another install elsewhere, and cpack,
# both of which rewrite the build tree's own manifests.
cmake --install "$buildDir" --prefix "$scratch/elsewhere" >/dev/null || fail "second install failed"
if command -v cpack >/dev/null && command -v dpkg-shlibdeps >/dev/null; then
  cpack -G DEB --config "$buildDir/CPackConfig.cmake" -B "$scratch/out" >/dev/null 2>&1 || fail "cpack failed"
fi

sh "$script" >"$scratch/uninstall.log" 2>&1 || { cat "$scratch/uninstall.log" >&2; fail "uninstall failed"; }
after=$(listTree "$prefix")
[[ "$after" == "$before" ]] || fail "uninstall did not give back the tree it found:
$(diff <(echo "$before") <(echo "$after"))"
[[ -x "$scratch/elsewhere/bin/volmi" ]] || fail "uninstall removed the other install"

# Installing into a staging directory (DESTDIR), the script names the paths
# of the installed system, not of the staging directory.
DESTDIR=$scratch/stage cmake --install "$buildDir" --prefix /opt/volmi >/dev/null || fail "staged install failed"
staged=$scratch/stage/opt/volmi/share/volmi/uninstall.sh
grep -q "^remove '/opt/volmi/bin/volmi'\$" "$staged" || fail "staged script does not name /opt/volmi/bin/volmi"
! grep -q "$scratch/stage" "$staged" || fail "staged script names the staging directory"
echo "uninstall gave back the tree it found"
