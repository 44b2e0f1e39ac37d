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
expect_message unterminated-strings 'STRINGTABLE\n{\n  1 "a"\n' '2: unterminated block'
expect_message unterminated-dialog '1 DIALOGEX 0, 0, 10, 10\nBEGIN\n  CONTROL "a", 1, "Button", 0, 1, 2, 3, 4\n' '2: unterminated block'
expect_message unterminated-popup '1 MENUEX\nBEGIN\n  POPUP "a"\n  BEGIN\n    MENUITEM "b", 2\nEND\n' '2: unterminated block'
expect_message unterminated-version '1 VERSIONINFO FILEVERSION 1,0,0,0\nBEGIN\n BLOCK "VarFileInfo"\n BEGIN\n' '4: unterminated block'
expect_message control-without-id '1 DIALOGEX 0, 0, 10, 10\nBEGIN\n  CONTROL "a", "Button", 0, 1, 2, 3, 4\nEND\n' '3: control without id'
expect_message toolbar-item-zero '1 TOOLBAR 16, 15\nBEGIN\n  BUTTON 0\nEND\n' '3: tool bar item 0 out of range'
expect_message toolbar-item-too-big '1 TOOLBAR 16, 15\nBEGIN\n  BUTTON 65536\nEND\n' '3: tool bar item 65536 out of range'
expect_message missing-bitmap '1 BITMAP "none.png"\n' '1: cannot read none.png'
expect_message missing-rcdata '1 RCDATA "none.x"\n' '1: cannot read none.x'
expect_message missing-cursor '1 CURSOR "none.cur"\n' '1: cannot read none.cur'
expect_message empty-popup '1 MENUEX\nBEGIN\n  POPUP "a"\n  BEGIN\n  END\nEND\n' '3: a popup needs at least one item'
expect_message translation-without-pair '1 VERSIONINFO FILEVERSION 1,0,0,0\nBEGIN\n BLOCK "VarFileInfo"\n BEGIN\n  VALUE "Translation"\n END\nEND\n' '5: Translation needs'
expect_message vk-control-character '1 ACCELERATORS\nBEGIN\n  "^C", 5, VIRTKEY\nEND\n' '3: a control character is no virtual key'
printf 'not an image' > "$tmp/fake.png"
expect_message not-a-bitmap '1 BITMAP "fake.png"\n' '1: fake.png is neither a PNG nor a BMP file'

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
# A UI-language module: numbered resources only; 16 bytes of header, one
# 20-byte entry, the block at the next multiple of 8 (40) with its 19 units.
printf 'LANGUAGE 0x0424\nSTRINGTABLE\n{\n  1 "ena"\n}\n' > "$tmp/sl.rc"
"$python" "$resgen" --tjv "$tmp/sl.tjv" "$tmp/sl.rc" || fail tjv
[ "$(head -c 8 "$tmp/sl.tjv" | od -An -c | tr -d ' ')" = 'ORATJV\r\n' ] || fail "tjv: magic"
[ "$(stat -c %s "$tmp/sl.tjv")" -eq 78 ] || fail "tjv: size $(stat -c %s "$tmp/sl.tjv")"
set +e
"$python" "$resgen" --tjv "$tmp/reg.tjv" "$tmp/reg.rc" 2> "$tmp/err"
status=$?
set -e
[ "$status" -eq 1 ] && grep -qF 'a .tjv holds numbered types and names only' "$tmp/err" || fail "tjv: named type"
echo ok
