#!/usr/bin/env bash
# What a Windows user unpacks: the zip holds volmi.exe and the texts a double
# click opens (README.txt, LICENSE.txt, volmi-manual.txt), each with CR LF
# line ends only; the README is one for Windows users, the manual the Windows
# one, with none of the Unix page's own items and the Windows ones in their
# place.
# usage: windows_package_test.sh CASE BUILD-DIR, or --list for the cases
cases=(manual zip)
[ "${1:-}" != --list ] || { printf '%s\n' "${cases[@]}"; exit 0; }
source "$(dirname "$0")/../support/test_lib.sh"
case_name=$1
build=$2
make_test_dir windows-package

# Fails unless every line of the file ends in CR LF.
expect_crlf() {
    [ -s "$1" ] || fail "$1 is empty or missing"
    ! LC_ALL=C grep -nv $'\r$' "$1" | head -n 3 | grep . ||
        fail "$1 has lines without CR LF: $(LC_ALL=C grep -nv $'\r$' "$1" | head -n 3)"
    ! LC_ALL=C grep -n $'\r.' "$1" | head -n 1 | grep -q . || fail "$1 has a lone CR"
}

case $case_name in
manual)
    manual=$build/volmi-manual.txt
    expect_crlf "$manual"
    # The Unix page's own items, which mean nothing on Windows.
    for word in SIGTSTP SIGTTIN SIGWINCH SIGHUP flock terminfo umask fg bg TERM /dev/null locale man; do
        ! grep -qw -- "$word" "$manual" || fail "the Windows manual says '$word': $(grep -nw -- "$word" "$manual" | head -n 3)"
    done
    # What a Windows user needs instead.
    for phrase in 'volmi.exe \[/M\]' 'Ctrl\+Break' 'status 129' 'Ctrl\+Z then Enter' 'code page 437' \
        'double click' 'C:\\Program Files' 'winpty volmi\.exe' 'Windows Terminal' 'chcp 437' \
        'classic console window' 'Ctrl\+V' 'volmi\.exe > CON'; do
        tr -d '\r' <"$manual" | tr '\n' ' ' | tr -s ' ' | grep -qE -- "$phrase" ||
            fail "the Windows manual lacks '$phrase'"
    done
    ;;
zip)
    need_tool cpack
    cpack --config "$build/CPackConfig.cmake" -B "$TEST_DIR" >"$TEST_DIR/cpack.log" 2>&1 ||
        fail "cpack: $(tail -n 5 "$TEST_DIR/cpack.log")"
    zips=("$TEST_DIR"/*.zip)
    [ -f "${zips[0]}" ] || fail "no zip made: $(ls "$TEST_DIR")"
    mkdir "$TEST_DIR/unpacked"
    /usr/bin/python3 -c 'import sys, zipfile; zipfile.ZipFile(sys.argv[1]).extractall(sys.argv[2])' \
        "${zips[0]}" "$TEST_DIR/unpacked"
    listing=$(cd "$TEST_DIR/unpacked" && find . -type f | sed 's|^\./||' | sort | tr '\n' ' ')
    [ "$listing" = "LICENSE.txt README.txt volmi-manual.txt volmi.exe " ] || fail "the zip holds: $listing"
    for text in LICENSE.txt README.txt volmi-manual.txt; do
        expect_crlf "$TEST_DIR/unpacked/$text"
    done
    # A text for Windows users alone: no Markdown, no Unix commands.
    readme=$TEST_DIR/unpacked/README.txt
    for word in sudo apt; do
        ! grep -qw -- "$word" "$readme" || fail "README.txt says '$word': $(grep -nw -- "$word" "$readme" | head -n 3)"
    done
    for text in ./build '](' '|---|'; do
        ! grep -qF -- "$text" "$readme" || fail "README.txt has '$text': $(grep -nF -- "$text" "$readme" | head -n 3)"
    done
    for phrase in volmi.exe VOLMI.OUT 'Ctrl\+Break' 'Windows Terminal' 'winpty volmi.exe' volmi-manual.txt 129 130; do
        grep -qE -- "$phrase" "$readme" || fail "README.txt lacks '$phrase'"
    done
    ;;
*) fail "no case $case_name" ;;
esac
echo PASS
