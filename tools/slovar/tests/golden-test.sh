#!/usr/bin/env bash
# A golden output over a fixed slice of the Slovenian translation catalogs'
# text: every 40th message line, 300 of them. Run by catalog-test.sh, which
# makes the corpus and gives it as the last argument. The command writes
# what it made of the slice (its --dump) and the test compares the SHA-256
# of that output with the committed digest: the text and the collection
# come from Debian packages, so only the digest is kept in the tree.
#
#   golden-test.sh DIGEST-FILE SAVED.txt COMMAND [ARGUMENT...] CORPUS
#
# The command runs as COMMAND ARGUMENT... --dump OUT SLICE. A passing run
# keeps its output as SAVED.txt (in the build tree), so that a later change
# is shown as a diff against it. With ORATEL_GOLDEN_UPDATE=1 in the
# environment the digest file is rewritten instead: do that on purpose,
# after reading the differences, and commit it.
set -euo pipefail
digest=$1 saved=$2
shift 2
corpus=${*: -1}
set -- "${@:1:$#-1}"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
awk 'NR % 40 == 1' "$corpus" | head -n 300 >"$tmp/slice.txt"
[ "$(wc -l <"$tmp/slice.txt")" -eq 300 ] || { echo "the catalogs' text is too short for the slice" >&2; exit 1; }
"$@" --dump "$tmp/out.txt" "$tmp/slice.txt" >"$tmp/log" 2>&1 || { cat "$tmp/log"; exit 1; }
got=$(sha256sum "$tmp/out.txt" | cut -d' ' -f1)
if [ "${ORATEL_GOLDEN_UPDATE:-}" = 1 ]; then
  echo "$got" >"$digest"
  cp "$tmp/out.txt" "$saved"
  echo "golden digest written: $digest ($got)"
  exit 0
fi
want=$(cut -d' ' -f1 "$digest")
if [ "$got" = "$want" ]; then
  cp "$tmp/out.txt" "$saved"
  echo "golden output unchanged ($got, $(wc -l <"$tmp/out.txt") lines)"
  exit 0
fi
echo "The output over the slice changed: digest $got, expected $want ($digest)."
if [ -f "$saved" ]; then
  echo "First differences from the output last accepted ($saved):"
  diff -u "$saved" "$tmp/out.txt" | head -n 80 || true
else
  echo "No accepted output in this build tree to compare; its beginning:"
  head -n 40 "$tmp/out.txt"
fi
echo "When the change is meant, run the test with ORATEL_GOLDEN_UPDATE=1 and commit $digest."
exit 1
