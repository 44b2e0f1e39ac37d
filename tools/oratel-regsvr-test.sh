#!/usr/bin/env bash
# The registration tool with the engine library against a store in a
# temporary directory.
set -euo pipefail
regsvr=$1 reg=$2 module=$3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export ORATEL_REGISTRY_MACHINE=$tmp/m ORATEL_REGISTRY_USER=$tmp/u
fail() { echo "FAIL: $*" >&2; exit 1; }
jedro='HKCR\CLSID\{FB47C868-BC8D-454F-A7C5-006BE2FEADDC}'
vmesnik='HKCR\CLSID\{69B46632-C1F4-4B6F-984C-2C49CA4EC6C1}'
present() { "$reg" get "$@" >/dev/null 2>&1; }

"$regsvr" "$module" || fail register
[ "$("$reg" get "$jedro\\InprocServer32" @)" = "$module" ] || fail "engine class"
present "$vmesnik\\InprocServer32" || fail "settings class"
present 'HKLM\SOFTWARE\Microsoft\Speech\Voices\Preview' 424 || fail preview
# Registering twice changes nothing.
"$reg" export 'HKLM\SOFTWARE' "$tmp/once.txt"
"$regsvr" "$module" || fail "register again"
"$reg" export 'HKLM\SOFTWARE' "$tmp/twice.txt"
diff <(grep -v '^written=' "$tmp/once.txt") <(grep -v '^written=' "$tmp/twice.txt") >/dev/null || fail "second registration"

# A relative path is taken from the current directory.
(cd "$(dirname "$module")" && "$regsvr" /u "./$(basename "$module")") || fail unregister
if present "$jedro"; then fail "engine class kept"; fi
if present "$vmesnik"; then fail "settings class kept"; fi
present 'HKLM\SOFTWARE\Microsoft\Speech\Voices' || fail "shared key removed"
present 'HKCR\CLSID' || fail "class root removed"

# A module that cannot be loaded, or whose call fails.
set +e
"$regsvr" "$tmp/none.so" 2>/dev/null; [ $? = 1 ] || fail "missing module"
for args in "" "/u" "/u /u $module" "/x $module" "-u $module" "$module $module"; do
  # shellcheck disable=SC2086
  "$regsvr" $args 2>/dev/null
  [ $? = 2 ] || fail "command line '$args'"
done
echo ok
