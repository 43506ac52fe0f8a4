# Shared by the install tests: where the build tree is, a scratch directory
# removed on exit, and the skip code CTest knows.
set -euo pipefail

readonly skipCode=77
buildDir=${1:?usage: $0 BUILD_DIR}
scratch=$(mktemp -d)

# cmake --install and cpack both rewrite the build tree's install manifest,
# which a user needs to uninstall what they installed: put it back as it was.
manifest=$buildDir/install_manifest.txt
if [[ -f "$manifest" ]]; then cp -p "$manifest" "$scratch/manifest.saved"; fi
restoreManifest() {
  if [[ -f "$scratch/manifest.saved" ]]; then cp -p "$scratch/manifest.saved" "$manifest"
  else rm -f "$manifest"; fi
  rm -rf "$scratch"
}
trap restoreManifest EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }
skip() { echo "SKIP: $*"; exit "$skipCode"; }
needTool() { command -v "$1" >/dev/null 2>&1 || skip "$1 is not installed"; }

# Installs the build tree into a fresh prefix and prints that prefix.
installTree() {
  local prefix=$scratch/prefix
  cmake --install "$buildDir" --prefix "$prefix" >"$scratch/install.log" \
    || { cat "$scratch/install.log" >&2; fail "cmake --install failed"; }
  echo "$prefix"
}

# Every file and directory under a tree, relative to it, sorted.
listTree() { (cd "$1" && find . -mindepth 1 | LC_ALL=C sort); }
