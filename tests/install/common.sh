# Shared by the install tests, on top of tests/support/test_lib.sh: where the
# build tree is, and a scratch directory removed on exit.
source "$(dirname "${BASH_SOURCE[0]}")/../support/test_lib.sh"

buildDir=${1:?usage: $0 BUILD_DIR}
make_test_dir install
scratch=$TEST_DIR

# cmake --install and cpack both rewrite the build tree's install manifest,
# which a user needs to uninstall what they installed: put it back as it was.
manifest=$buildDir/install_manifest.txt
if [[ -f "$manifest" ]]; then cp -p "$manifest" "$scratch/manifest.saved"; fi
restoreManifest() {
  if [[ -f "$scratch/manifest.saved" ]]; then cp -p "$scratch/manifest.saved" "$manifest"
  else rm -f "$manifest"; fi
}
on_exit restoreManifest

# Installs the build tree into a fresh prefix and prints that prefix.
installTree() {
  local prefix=$scratch/prefix
  cmake --install "$buildDir" --prefix "$prefix" >"$scratch/install.log" \
    || { cat "$scratch/install.log" >&2; fail "cmake --install failed"; }
  echo "$prefix"
}

# Every file and directory under a tree, relative to it, sorted.
listTree() { (cd "$1" && find . -mindepth 1 | LC_ALL=C sort); }
