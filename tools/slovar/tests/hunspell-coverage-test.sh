#!/usr/bin/env bash
# The words hunspell-sl accepts that have no dictionary reading, over text
# the builder never reads (the catalogs of catalogs.py --text, made here and
# never kept): oratel-coverage prints their share and fails above PERCENT.
#   hunspell-coverage-test.sh PYTHON TOOL-DIR DATA-DIR OR-COVERAGE UNMUNCH PERCENT
set -euo pipefail
python=$1 tool=$2 dir=$3 coverage=$4 unmunch=$5 percent=$6
for f in LRSLSL.TPZ KONCNICESL.TXT; do
  [ -f "$dir/$f" ] && continue
  echo "$dir/$f was not built: install apertium-hbs-slv apertium cg3 lttoolbox lttoolbox-dev hunspell-sl hunspell-tools mythes-sl gettext and build again" >&2
  exit 1
done
command -v msgunfmt >/dev/null || { echo "msgunfmt is missing: install gettext" >&2; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export PYTHONDONTWRITEBYTECODE=1
"$python" "$tool/catalogs.py" --text >"$tmp/text.txt"
"$python" "$tool/hunspell.py" --unmunch "$unmunch" >"$tmp/hunspell.txt"
echo "text: $(wc -l <"$tmp/text.txt") message lines; hunspell-sl: $(wc -l <"$tmp/hunspell.txt") forms"
"$coverage" --top 30 --hunspell "$tmp/hunspell.txt" --unread-at-most "$percent" "$dir" "$tmp/text.txt"
