#!/usr/bin/env python3
"""Slovenian text of Debian's translation catalogs, for measuring coverage.

    catalogs.py [--all] > corpus.txt

Writes the Slovenian translations (msgstr) of the sl catalogs, read with
msgunfmt (tools/trigram-tables.py reads them the same way), one message
line a line, each distinct line once. What is not running text goes: markup,
entities and format directives, the mnemonic mark "_", and tokens that are
addresses, paths, options or assignments. Names, acronyms and words of
other languages stay: they are part of the text a reader meets. The
catalogs are those of the packages setup.sh installs; --all takes every sl
catalog installed. A missing catalog is an error: the figure must not
change with the machine.
"""
import argparse
import glob
import importlib.util
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location('trigram_tables',
                                               os.path.join(HERE, '..', 'trigram-tables.py'))
trigram_tables = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(trigram_tables)


def clean(text):
    """A message line without what is not running text."""
    text = trigram_tables._MARKUP.sub(' ', text)
    kept = []
    for token in text.split():
        if '://' in token or '@' in token or '/' in token or '\\' in token:
            continue
        if token.startswith('-') or '=' in token:
            continue
        # A mnemonic mark before a letter ("_Datoteka"); other "_" join
        # identifiers.
        token = re.sub(r'_(?=\w)', '', token) if token.count('_') == 1 else token
        if '_' in token:
            continue
        kept.append(token)
    return ' '.join(kept)


def catalogs(everything):
    folder = os.path.join(trigram_tables.LOCALE_DIR, 'sl', 'LC_MESSAGES')
    if everything:
        return sorted(glob.glob(os.path.join(folder, '*.mo')))
    out = []
    for domain, package in sorted(trigram_tables.DOMAINS.items()):
        path = os.path.join(folder, domain + '.mo')
        if not os.path.exists(path):
            raise SystemExit('catalogs.py: missing %s (install %s)' % (path, package))
        out.append(path)
    return out


def main():
    ap = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    ap.add_argument('--all', action='store_true', help='every installed sl catalog')
    args = ap.parse_args()
    seen = set()
    out = sys.stdout
    for path in catalogs(args.all):
        for msgid, strs in trigram_tables.read_catalog(path):
            for s in strs:
                if not s or s == msgid:
                    continue
                for line in s.splitlines():
                    text = clean(line)
                    if text and text not in seen:
                        seen.add(text)
                        out.write(text + '\n')
    return 0


if __name__ == '__main__':
    sys.exit(main())
