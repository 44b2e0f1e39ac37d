#!/usr/bin/env bash
# The analyser chain at depth 3 (basic parsing) over 10,000 paragraphs of
# the Slovenian translation catalogs (made here with msgunfmt, never kept)
# with the built collection file: every paragraph is analysed without a
# failure and with results whose ranges nest; in a sanitizer build a
# report fails the run too. The benchmark's figures go to the test log.
#   parsing-test.sh PYTHON CATALOGS.py RAZCLEMBA-BENCH DATA-DIR
set -euo pipefail
python=$1 catalogs=$2 tool=$3 dir=$4
if [ ! -f "$dir/LRSLSL.TPZ" ]; then
  echo "$dir/LRSLSL.TPZ was not built: install apertium-hbs-slv lttoolbox-dev hunspell-sl hunspell-tools mythes-sl and build again" >&2
  exit 1
fi
command -v msgunfmt >/dev/null || { echo "msgunfmt is missing: install gettext" >&2; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
PYTHONDONTWRITEBYTECODE=1 "$python" "$catalogs" >"$tmp/corpus.txt"
echo "corpus: $(wc -l <"$tmp/corpus.txt") message lines of the sl catalogs"
"$tool" --paragraphs 10000 --depth 3 "$dir" "$tmp/corpus.txt"
