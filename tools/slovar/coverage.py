#!/usr/bin/env python3
"""Token coverage of text files by the lexicon.

    coverage.py --lexicon build/Podatki/lexicon.tsv [--no-induced] [--top N] FILE...

Counts the word tokens (runs of letters, "-" and "'" inside a word joined)
of UTF-8 text files and prints the share that has a reading in the lexicon
(compared without regard to case, as the word trie does) and the most
frequent words without one. Guessing by ending rules belongs to the tagger
and is not counted here.
"""
import argparse
import os
import sys
from collections import Counter

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import lexicon  # noqa: E402


def tokens(text):
    """Word tokens of a text: letters, with "-" or "'" between two letters."""
    out, cur = [], []
    n = len(text)
    for i, c in enumerate(text):
        if c.isalpha():
            cur.append(c)
        elif c in "-'" and cur and i + 1 < n and text[i + 1].isalpha():
            cur.append(c)
        elif cur:
            out.append(''.join(cur))
            cur = []
    if cur:
        out.append(''.join(cur))
    return out


def forms(path, induced=True):
    return {r[0].lower() for r in lexicon.read(path) if induced or r[5] == '0'}


def coverage(words, known):
    """(tokens, tokens with a reading, Counter of unknown words)."""
    unknown = Counter()
    hit = 0
    for w in words:
        if w.lower() in known:
            hit += 1
        else:
            unknown[w.lower()] += 1
    return len(words), hit, unknown


def main(argv=None):
    ap = argparse.ArgumentParser(description='Token coverage of text files by the lexicon.')
    ap.add_argument('--lexicon', required=True)
    ap.add_argument('--no-induced', dest='induced', action='store_false',
                    help='count only the readings that are not induced')
    ap.add_argument('--top', type=int, default=20, help='how many unknown words to list')
    ap.add_argument('files', nargs='+')
    args = ap.parse_args(argv)
    known = forms(args.lexicon, args.induced)
    words = []
    for path in args.files:
        with open(path, encoding='utf-8', errors='replace') as f:
            words += tokens(f.read())
    total, hit, unknown = coverage(words, known)
    if not total:
        print('no word tokens')
        return 1
    print('tokens %d: with a dictionary reading %d (%.1f%%), without %d (%.1f%%)' %
          (total, hit, 100.0 * hit / total, total - hit, 100.0 * (total - hit) / total))
    print('types %d, unknown types %d' % (len({w.lower() for w in words}), len(unknown)))
    for w, n in sorted(unknown.items(), key=lambda it: (-it[1], it[0]))[:args.top]:
        print('%7d  %s' % (n, w))
    return 0


if __name__ == '__main__':
    sys.exit(main())
