#!/usr/bin/env bash
# The resource compiler on bad sources: a file:line: message and exit code 1,
# never a traceback.
set -euo pipefail
python=$1
resgen=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

expect_message() { # NAME SOURCE-TEXT MESSAGE-PART
  printf '%b' "$2" > "$tmp/$1.rc"
  set +e
  "$python" "$resgen" -o "$tmp/out.cpp" "$tmp/$1.rc" 2> "$tmp/err"
  status=$?
  set -e
  [ "$status" -eq 1 ] || fail "$1: exit status $status"
  grep -q Traceback "$tmp/err" && fail "$1: $(cat "$tmp/err")"
  grep -qF "$tmp/$1.rc:$3" "$tmp/err" || fail "$1: $(cat "$tmp/err")"
}

expect_message nul-in-icon-name '// x\n1 ICON "a\\0b.ico"\n' '2: bad icon file name'
expect_message surrogate-in-icon-name '1 ICON "a\\xD800.ico"\n' '1: bad icon file name'
expect_message missing-icon '1 ICON "none.ico"\n' '1: cannot read none.ico'
expect_message missing-registry-script '3 REGISTRY "none.rgs"\n' '1: cannot read none.rgs'
expect_message registry-twice '2 REGISTRY "registry-twice.rc"\n2 REGISTRY "registry-twice.rc"\n' '2: resource REGISTRY/2 given twice'
expect_message unterminated '1 STRINGTABLE {\n' '1: '

# A good source still compiles.
printf 'STRINGTABLE\n{\n  1 "x\\xD800"\n}\n' > "$tmp/good.rc"
"$python" "$resgen" -o "$tmp/out.cpp" "$tmp/good.rc" || fail good
grep -q ORATEL_RESOURCE_TABLE_SYMBOL "$tmp/out.cpp" || fail "good: no table"

# A registry script goes in byte for byte (here Windows-1250 text, and an
# empty one), under the named type.
printf "HKCR { 'Za ra\xe8unalnikov' }" > "$tmp/a.rgs"
: > "$tmp/empty.rgs"
printf '2 REGISTRY "a.rgs"\n3 REGISTRY "empty.rgs"\n' > "$tmp/reg.rc"
"$python" "$resgen" -o "$tmp/out.cpp" "$tmp/reg.rc" || fail registry
grep -qF '0x72, 0x61, 0xe8, 0x75,' "$tmp/out.cpp" || fail "registry: bytes changed"
grep -qF '{u"REGISTRY", nullptr, 0, 2, 0x0000, 26,' "$tmp/out.cpp" || fail "registry: no named entry"
grep -qF '{u"REGISTRY", nullptr, 0, 3, 0x0000, 0,' "$tmp/out.cpp" || fail "registry: no empty entry"
echo ok
