#!/usr/bin/env bash
# A data test over the text of the Slovenian translation catalogs (made here
# with msgunfmt, never kept) and the built collection file with its ending
# rules: the command runs with the corpus file as its last argument, and its
# status is the test's; what it prints goes to the test log.
#   catalog-test.sh PYTHON CATALOGS.py DATA-DIR COMMAND [ARGUMENT...]
set -euo pipefail
python=$1 catalogs=$2 dir=$3
shift 3
for f in LRSLSL.TPZ KONCNICESL.TXT; do
  [ -f "$dir/$f" ] && continue
  echo "$dir/$f was not built: install apertium-hbs-slv apertium cg3 lttoolbox lttoolbox-dev hunspell-sl hunspell-tools mythes-sl gettext and build again" >&2
  exit 1
done
command -v msgunfmt >/dev/null || { echo "msgunfmt is missing: install gettext" >&2; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
PYTHONDONTWRITEBYTECODE=1 "$python" "$catalogs" >"$tmp/corpus.txt"
echo "corpus: $(wc -l <"$tmp/corpus.txt") message lines of the sl catalogs"
"$@" "$tmp/corpus.txt"
