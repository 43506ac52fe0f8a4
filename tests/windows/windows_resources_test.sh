#!/usr/bin/env bash
# What Windows can say of volmi.exe, read back from the built program under
# Wine through the calls Explorer and Task Manager use: the version (the
# project's own), the names, the icon in its sizes and the manifest
# (Windows 10 and 11, no code page of its own, long paths).
# usage: windows_resources_test.sh PROBE.EXE VOLMI.EXE VERSION
# The environment: WINEPREFIX (booted), VOLMI_WINE_RUN (windows/cmake/wine-run.sh).
source "$(dirname "$0")/../support/test_lib.sh"
probe=$1
volmi=$2
version=$3
export WINEDEBUG=-all
make_test_dir windows-resources

sh "${VOLMI_WINE_RUN:?}" "$probe" "Z:$volmi" | tr -d '\r' >"$TEST_DIR/resources" ||
    fail "the probe failed: $(show "$TEST_DIR/resources")"
value() { sed -n "s/^$1=//p" "$TEST_DIR/resources"; }
expect() { [ "$(value "$1")" = "$2" ] || fail "$1 is '$(value "$1")', expected '$2' (all: $(show "$TEST_DIR/resources"))"; }

expect FileVersion "$version"
expect ProductVersion "$version"
expect FixedFileVersion "$version.0"
expect FixedProductVersion "$version.0"
expect FileType 1  # an application
expect LegalCopyright "The VOLMI authors"
expect CompanyName "The VOLMI authors"
expect OriginalFilename volmi.exe
expect ProductName VOLMI
[[ "$(value FileDescription)" == VOLMI,* ]] || fail "FileDescription: $(value FileDescription)"
expect Icons "16 24 32 48 64 256"
manifest=$(value Manifest)
grep -q 'supportedOS Id="{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"' <<<"$manifest" ||
    fail "the manifest names not Windows 10 and 11: $manifest"
grep -q 'requestedExecutionLevel level="asInvoker"' <<<"$manifest" || fail "the manifest asks for elevation: $manifest"
! grep -qi '<activeCodePage' <<<"$manifest" || fail "the manifest sets a code page: $manifest"
grep -q '<ws2:longPathAware>true</ws2:longPathAware>' <<<"$manifest" ||
    fail "the manifest asks for no long paths: $manifest"
echo PASS
