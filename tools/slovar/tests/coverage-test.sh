#!/usr/bin/env bash
# Token coverage of the Slovenian translation catalogs (made here with
# msgunfmt, never kept) by the built collection file and its ending rules;
# the figures go to the test log, and less than 77% of tokens with a
# dictionary reading, or 95% with a reading of any kind (dictionary, special
# entry or guess), fails.
#   coverage-test.sh PYTHON CATALOGS.py ORATEL-COVERAGE DATA-DIR
set -euo pipefail
python=$1 catalogs=$2 tool=$3 dir=$4
for f in LRSLSL.TPZ KONCNICESL.TXT; do
  [ -f "$dir/$f" ] && continue
  echo "$dir/$f was not built: install apertium-hbs-slv lttoolbox-dev hunspell-sl hunspell-tools mythes-sl and build again" >&2
  exit 1
done
command -v msgunfmt >/dev/null || { echo "msgunfmt is missing: install gettext" >&2; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
PYTHONDONTWRITEBYTECODE=1 "$python" "$catalogs" >"$tmp/corpus.txt"
echo "corpus: $(wc -l <"$tmp/corpus.txt") message lines of the sl catalogs"
"$tool" --top 40 --at-least 77 --read-at-least 95 "$dir" "$tmp/corpus.txt"
