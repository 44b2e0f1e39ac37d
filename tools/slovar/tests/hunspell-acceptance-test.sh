#!/usr/bin/env bash
# oratel-coverage counts a word hunspell accepts as its list holds it, or
# capitalised or in capitals when the list holds its lower-case or
# capitalised form, and only when it has no dictionary reading; the bound
# of --unread-at-most is a share the count may reach.
#   hunspell-acceptance-test.sh OR-COVERAGE DATA-DIR
set -euo pipefail
coverage=$1 dir=$2
[ -f "$dir/LRSLSL.TPZ" ] && [ -f "$dir/KONCNICESL.TXT" ] || { echo "$dir lacks the collection or its ending rules" >&2; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
printf 'xyzzy\nZqvork\nmiza\n' >"$tmp/words.txt"
# Accepted without a reading: xyzzy Xyzzy XYZZY Zqvork ZQVORK (5 of 8);
# xYzzy and zqvork are not accepted, miza has a reading.
echo "xyzzy Xyzzy XYZZY xYzzy Zqvork ZQVORK zqvork miza" >"$tmp/t.txt"
out=$("$coverage" --hunspell "$tmp/words.txt" --unread-at-most 62.5 "$dir" "$tmp/t.txt")
echo "$out" | grep -E "word tokens|hunspell-sl's"
echo "$out" | grep -Eq "^word tokens 8$" || { echo "expected 8 word tokens" >&2; exit 1; }
echo "$out" | grep -Eq "hunspell-sl's, no dictionary reading +5 +62.50%" || { echo "expected 5 accepted words without a reading" >&2; exit 1; }
if "$coverage" --hunspell "$tmp/words.txt" --unread-at-most 62.4 "$dir" "$tmp/t.txt" >/dev/null; then
  echo "62.5% passed a bound of 62.4%" >&2
  exit 1
fi
