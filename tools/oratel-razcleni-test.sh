#!/bin/bash
# oratel-razcleni over a collection written by tpzgen from a small lexicon.
set -euo pipefail
tpzgen=$1
razcleni=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

printf '%s\n' \
  $'cesta\tcesta\tSozei\t0\t\t0' $'ceste\tcesta\tSozer\t0\t\t0' $'cesto\tcesta\tSozet\t0\t\t0' \
  $'je\tbiti\tGppste\t0\t\t0' $'za\tza\tDpet\t0\t\t0' $'naša\tnaš\tZsdzei\t0\t\t0' \
  >"$dir/lex.tsv"
SOURCE_DATE_EPOCH=0 "$tpzgen" "$dir/lex.tsv" "$dir/LRSLSL.TPZ"
printf 'Naša cesta je za ceste.\nCesto?' >"$dir/text.txt"

fail() { echo "FAIL: $*"; echo "--- output"; cat "$dir/out"; exit 1; }
"$razcleni" "$dir/LRSLSL.TPZ" "$dir/text.txt" >"$dir/out" || fail "exit status $?"
expect() { grep -qxF -- "$1" "$dir/out" || fail "no line: $1"; }
expect 'sentence 1'
expect '  segment 1 role 0'
expect $'    0-4\tNaša\tword\tnaš Zsdzei'
expect $'    5-10\tcesta\tword\tcesta Sozei'
expect $'    11-13\tje\tword\tbiti Gppste'
expect $'    22-23\t.\tother\t-'
expect 'sentence 2'
expect $'    24-29\tCesto\tword\tcesta Sozet'
[ "$(grep -c '^sentence' "$dir/out")" = 2 ] || fail "not two sentences"

# A NUL and the span bytes in the file are spaces, with one warning; no
# text after them is lost.
printf 'Na\305\241a cesta\0je za\022 ceste.\nCesto\023?' >"$dir/control.txt"
"$razcleni" "$dir/LRSLSL.TPZ" "$dir/control.txt" >"$dir/out" 2>"$dir/err" || fail "exit status $?"
expect $'    11-13\tje\tword\tbiti Gppste'
expect $'    18-23\tceste\tword\tcesta Sozer'
expect $'    25-30\tCesto\tword\tcesta Sozet'
[ "$(grep -c 'read as spaces' "$dir/err")" = 1 ] || fail "not one warning: $(cat "$dir/err")"
grep -q ': 3 NUL, U+0012 or U+0013' "$dir/err" || fail "the warning does not count 3: $(cat "$dir/err")"

# Wrong command lines and a collection that is not there.
"$razcleni" >/dev/null 2>&1 && fail "no arguments accepted"
"$razcleni" "$dir/lex.tsv" "$dir/text.txt" >/dev/null 2>&1 && fail "a wrong file name accepted"
mkdir "$dir/prazno"
if "$razcleni" "$dir/prazno/LRSLSL.TPZ" "$dir/text.txt" 2>"$dir/err"; then fail "a missing collection accepted"; fi
grep -q 'cannot be loaded' "$dir/err" || fail "no message for a missing collection"
echo PASS
