#!/usr/bin/env bash
# The registry tool against a store in a temporary directory.
set -euo pipefail
tool=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export ORATEL_REGISTRY_MACHINE=$tmp/m ORATEL_REGISTRY_USER=$tmp/u
fail() { echo "FAIL: $*" >&2; exit 1; }

"$tool" set 'HKCU\Software\Tavelo\Oratel\TJTOdj' Pot sz '/usr/share/oratel'
"$tool" set 'HKCU\Software\Tavelo\Oratel\TJTOdj' N dword 0x10
"$tool" set 'HKLM\Software\X' L multi_sz a 'b c'
[ "$("$tool" get 'hkcu\software\tavelo\oratel\tjtodj' pot)" = /usr/share/oratel ] || fail get sz
[ "$("$tool" get 'HKCU\Software\Tavelo\Oratel\TJTOdj' N)" = 16 ] || fail get dword
[ "$("$tool" get 'HKLM\Software\X' L)" = $'a\nb c' ] || fail get multi_sz
[ "$("$tool" get 'HKCU\Software\Tavelo')" = 'Oratel\' ] || fail list

"$tool" export 'HKCU\Software\Tavelo' "$tmp/out.txt"
grep -qx '"N"=dword:00000010' "$tmp/out.txt" || fail export
"$tool" delete 'HKCU\Software\Tavelo'
if "$tool" get 'HKCU\Software\Tavelo\Oratel\TJTOdj' N 2>/dev/null; then fail delete; fi
"$tool" import "$tmp/out.txt"
[ "$("$tool" get 'HKCU\Software\Tavelo\Oratel\TJTOdj' N)" = 16 ] || fail import

# A file with a fault is named with its line and kept as it is.
printf 'Oratel registry 1\n[HKEY_CURRENT_USER\\A]\n"v"=dword:\n' > "$tmp/u/user.txt"
cp "$tmp/u/user.txt" "$tmp/before"
if msg=$("$tool" set 'HKCU\A' v dword 1 2>&1); then fail corrupt accepted; fi
case $msg in *user.txt:3:*) ;; *) fail "corrupt message: $msg" ;; esac
cmp -s "$tmp/u/user.txt" "$tmp/before" || fail corrupt file changed
echo ok
