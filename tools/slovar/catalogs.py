#!/usr/bin/env python3
"""Slovenian text of Debian's translation catalogs, for measuring coverage.

    catalogs.py [--all | --text] > corpus.txt
    catalogs.py [--text] --paths

Writes the Slovenian translations (msgstr) of the sl catalogs, read with
msgunfmt (tools/trigram-tables.py reads them the same way), one message
line a line, each distinct line once. What is not running text goes, as
the language guesser's table builder takes it away: markup, entities and
format directives, the mnemonic mark "_", and tokens that are addresses,
paths, options or assignments. Names, acronyms and words of other
languages stay: they are part of the text a reader meets. The
catalogs are those of the packages setup.sh installs; --all takes every sl
catalog installed. A missing catalog is an error: the figure must not
change with the machine.

--text takes instead the catalogs of the command-line tools and settings
(TEXT), which the builder never reads: text the lexicon has not learned
from, for the coverage of hunspell-sl's words.
"""
import argparse
import concurrent.futures
import glob
import importlib.util
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location('trigram_tables',
                                               os.path.join(HERE, '..', 'trigram-tables.py'))
trigram_tables = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(trigram_tables)


# Domain -> package of the catalogs of --text.
TEXT = {
    'apt': 'apt',
    'bash': 'bash',
    'coreutils': 'coreutils',
    'findutils': 'findutils',
    'gettext-tools': 'gettext',
    'grep': 'grep',
    'gsettings-desktop-schemas': 'gsettings-desktop-schemas',
    'libapt-pkg6.0': 'libapt-pkg6.0',
    'libc': 'libc-l10n',
    'sed': 'sed',
    'tar': 'tar',
}


class Error(Exception):
    pass


def paths(text=False):
    """(path, package) of the catalogs read, whether installed or not."""
    folder = os.path.join(trigram_tables.LOCALE_DIR, 'sl', 'LC_MESSAGES')
    return [(os.path.join(folder, domain + '.mo'), package)
            for domain, package in sorted((TEXT if text else trigram_tables.DOMAINS).items())]


def catalogs(everything, text=False):
    if everything:
        return sorted(glob.glob(os.path.join(trigram_tables.LOCALE_DIR, 'sl', 'LC_MESSAGES', '*.mo')))
    for path, package in paths(text):
        if not os.path.exists(path):
            raise Error('missing %s (install %s)' % (path, package))
    return [path for path, _ in paths(text)]


def lines(everything=False, text=False):
    """The distinct message lines of the catalogs, cleaned, in a fixed order."""
    seen = set()
    paths = catalogs(everything, text)
    # msgunfmt runs for several catalogs at once; the order stays.
    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        read = list(pool.map(trigram_tables.read_catalog, paths))
    for messages in read:
        for msgid, strs in messages:
            for s in strs:
                if not s or s == msgid:
                    continue
                for line in s.splitlines():
                    text = trigram_tables.clean(line, keep_names=True)
                    if text and text not in seen:
                        seen.add(text)
                        yield text


def main():
    ap = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    ap.add_argument('--all', action='store_true', help='every installed sl catalog')
    ap.add_argument('--text', action='store_true', help='the catalogs of TEXT, which the builder does not read')
    ap.add_argument('--paths', action='store_true', help='list the catalogs read instead, one a line')
    args = ap.parse_args()
    if args.paths:
        sys.stdout.write(''.join(p + '\n' for p, _ in paths(args.text)))
        return 0
    try:
        for text in lines(args.all, args.text):
            sys.stdout.write(text + '\n')
    except Error as e:
        print('catalogs.py: %s' % e, file=sys.stderr)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
