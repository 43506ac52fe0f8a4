#!/usr/bin/env bash
# volmi.exe is linked statically: the DLLs it imports are only those that
# every Windows has, never the compiler's own (libstdc++-6.dll,
# libgcc_s_*.dll, libwinpthread-1.dll).
# usage: imports_test.sh OBJDUMP VOLMI.EXE
source "$(dirname "$0")/../support/test_lib.sh"
objdump=$1
volmi=$2
imports=$("$objdump" -p "$volmi" | sed -n 's/^[[:space:]]*DLL Name: //p')
[ -n "$imports" ] || fail "no imports found in $volmi"
for dll in $imports; do
    case ${dll^^} in
    KERNEL32.DLL | USER32.DLL | ADVAPI32.DLL | MSVCRT.DLL | API-MS-WIN-*) ;;
    *) fail "volmi.exe imports $dll (all: $(echo $imports))" ;;
    esac
done
echo PASS
