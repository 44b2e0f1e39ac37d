#!/usr/bin/env bash
# oratel-coverage says "(no ending rules loaded)" beside the guesses only
# when the ending rules are missing, not whenever no word was guessed.
#   coverage-note-test.sh OR-COVERAGE DATA-DIR
set -euo pipefail
coverage=$1 dir=$2
[ -f "$dir/LRSLSL.TPZ" ] && [ -f "$dir/KONCNICESL.TXT" ] || { echo "$dir lacks the collection or its ending rules" >&2; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
echo "Miza je lepa." >"$tmp/t.txt"
mkdir "$tmp/brez"
ln -s "$(realpath "$dir/LRSLSL.TPZ")" "$tmp/brez/LRSLSL.TPZ"
with=$("$coverage" "$dir" "$tmp/t.txt" | grep 'with a guess only')
without=$("$coverage" "$tmp/brez" "$tmp/t.txt" 2>/dev/null | grep 'with a guess only')
echo "with the rules:    $with"
echo "without the rules: $without"
case $with in *"no ending rules"*) echo "the note stands although the rules are loaded" >&2; exit 1 ;; esac
case $without in *"(no ending rules loaded)"*) ;; *) echo "the note is missing without the rules" >&2; exit 1 ;; esac
