#!/usr/bin/env bash
# Reads the built ketrim.exe and fails if its hardening or its linking
# regressed: 32-bit GUI, ASLR and DEP, no writable code, Windows' own DLLs only.
#   ui/pe_hardening_test.sh path/to/ketrim.exe
set -uo pipefail

exe=$1
objdump=i686-w64-mingw32-objdump
headers=$($objdump -p "$exe") || { echo "cannot read $exe"; exit 1; }
sections=$($objdump -h "$exe")

passed=0
failed=0
check() {
  local what=$1
  shift
  if "$@"; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAILED: $what"
  fi
}

has() { grep -qE "$1" <<<"$headers"; }
lacks() { ! grep -qE "$1" <<<"$headers"; }

check "PE32 for i386" has '^Magic[[:space:]]+010b'
check "file format pei-i386" grep -q 'file format pei-i386' <<<"$sections"
check "Windows GUI subsystem" has '^Subsystem[[:space:]]+00000002'
check "ASLR (dynamic base)" has '^[[:space:]]+DYNAMIC_BASE'
check "DEP (NX compatible)" has '^[[:space:]]+NX_COMPAT'
check "relocations kept for ASLR" lacks 'relocations stripped'

# objdump -h prints each section's flags on the line after its name; code
# without READONLY would be writable and executable.
writable_code=$(awk '/^ +[0-9]+ /{name=$2; next} /CODE/ && !/READONLY/{print name}' <<<"$sections")
check "no writable-and-executable section${writable_code:+ (found: $writable_code)}" test -z "$writable_code"

allowed='^(KERNEL32|USER32|GDI32|COMCTL32|msvcrt|ADVAPI32)\.dll$'
imports=$(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$headers")
foreign=$(grep -viE "$allowed" <<<"$imports" | tr '\n' ' ')
check "imports only Windows' own DLLs${foreign:+ (also: $foreign)}" test -z "$foreign"
check "imports at least USER32" grep -qix 'USER32.dll' <<<"$imports"

echo "pe_hardening: $passed passed, $failed failed"
[[ $failed -eq 0 ]]
