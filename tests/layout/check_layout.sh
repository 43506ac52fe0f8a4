#!/usr/bin/env bash
# The layout's rules, over the tracked sources:
# - the folders every edition shares include no header of the operating
#   system (only the C++ standard library's) and no header of an edition;
# - windows.h is included only inside windows/ (and its tests);
# - an edition's folder includes no header of another edition's;
# - what one edition alone uses lives in its folder: each header of
#   platform/ is included by a shared folder or by two or more editions, and
#   each file of cmake/ is named by the top CMakeLists.txt or by two or more
#   editions.
# Prints each file that breaks a rule and exits 1; 0 when none does.
set -euo pipefail
cd "${1:-$(dirname "$0")/../..}"
# Outside a git checkout (a source archive) there is nothing tracked to check.
git rev-parse --is-inside-work-tree >/dev/null 2>&1 || exit "${VOLMI_TEST_SKIP:-77}"

shared='engine platform presentation transcript app streams'
editions='unix windows web'
# The C++ standard library's headers: any other <...> is the system's.
standard='algorithm|any|array|atomic|bitset|cassert|cctype|cerrno|cfloat|charconv|chrono|cinttypes|climits|clocale|cmath|codecvt|complex|condition_variable|csetjmp|csignal|cstdarg|cstddef|cstdint|cstdio|cstdlib|cstring|ctime|cuchar|cwchar|cwctype|deque|exception|execution|filesystem|forward_list|fstream|functional|future|initializer_list|iomanip|ios|iosfwd|iostream|istream|iterator|limits|list|locale|map|memory|memory_resource|mutex|new|numeric|optional|ostream|queue|random|ratio|regex|scoped_allocator|set|shared_mutex|sstream|stack|stdexcept|streambuf|string|string_view|system_error|thread|tuple|type_traits|typeindex|typeinfo|unordered_map|unordered_set|utility|valarray|variant|vector'

failures=0
fail() {
    printf '%s\n' "$*" >&2
    failures=$((failures + 1))
}

for folder in $shared; do
    while IFS= read -r hit; do
        [ -n "$hit" ] && fail "$hit: a system header in $folder/, which every edition compiles"
    done < <(git ls-files -- "$folder/*.cpp" "$folder/*.h" |
             xargs -r grep -HnE '^\s*#\s*include\s*<' |
             grep -vE "#\s*include\s*<($standard)>" || true)
    while IFS= read -r hit; do
        [ -n "$hit" ] && fail "$hit: $folder/ reaches into an edition's folder"
    done < <(git ls-files -- "$folder/*.cpp" "$folder/*.h" |
             xargs -r grep -HnE "^\s*#\s*include\s*\"($(tr ' ' '|' <<<"$editions"))/" || true)
done

while IFS= read -r hit; do
    [ -n "$hit" ] && fail "$hit: windows.h outside windows/"
done < <(git ls-files -- '*.cpp' '*.h' '*.c' ':!windows/*' ':!tests/windows/*' |
         xargs -r grep -HniE '^\s*#\s*include\s*<windows\.h>' || true)

for edition in $editions; do
    others=$(tr ' ' '\n' <<<"$editions" | grep -vx "$edition" | paste -sd '|')
    while IFS= read -r hit; do
        [ -n "$hit" ] && fail "$hit: $edition/ reaches into another edition's folder"
    done < <(git ls-files -- "$edition/*.cpp" "$edition/*.h" |
             xargs -r grep -HnE "^\s*#\s*include\s*\"($others)/" || true)
done

# The editions (with their tests) that name a file: "shared" when a shared
# folder or the top CMakeLists.txt does.
usersOf() {
    local pattern=$1 where
    for where in $shared; do
        if git grep -qF -- "$pattern" -- "$where/" "tests/$where/"; then echo shared; fi
    done
    if git grep -qF -- "$pattern" -- CMakeLists.txt; then echo shared; fi
    for where in $editions; do
        if git grep -qF -- "$pattern" -- "$where/" "tests/$where/"; then echo "$where"; fi
    done
}
onlyOneEdition() {
    local users
    users=$(usersOf "$1" | sort -u)
    ! grep -qx shared <<<"$users" && [ "$(grep -c . <<<"$users")" -le 1 ]
}
while IFS= read -r header; do
    [ -n "$header" ] || continue
    if onlyOneEdition "#include \"$header\""; then
        fail "$header: one edition alone includes it; it belongs in that edition's folder"
    fi
done < <(git ls-files -- 'platform/*.h')
while IFS= read -r file; do
    [ -n "$file" ] || continue
    if onlyOneEdition "$file"; then
        fail "$file: one edition alone uses it; it belongs in that edition's cmake/"
    fi
done < <(git ls-files -- 'cmake/*')

if [ "$failures" -gt 0 ]; then
    echo "the layout's rules: $failures finding(s)" >&2
    exit 1
fi
echo "the layout's rules hold"
