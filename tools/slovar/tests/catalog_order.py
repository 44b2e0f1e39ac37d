#!/usr/bin/env python3
"""The readings chosen over the text of the catalogs, against the lexicon.

    catalog_order.py --dir DIR --razcleni PROGRAM [--unordered LEXICON.tsv] CORPUS.txt

The collection in DIR analyses every line of CORPUS.txt through the
language library (PROGRAM is oratel-razcleni, with basic parsing); a word's
first reading is its choice. Over the word tokens the lexicon has readings
of, the script prints:

- the share with a dictionary reading;
- of the ambiguous ones (the analysis keeps more than one reading), the
  share whose choice is not the one of them that the sources' order puts
  first: the order of a lexicon built without the prior (slovar.py
  --no-prior; the script builds one unless --unordered names it), entries
  by lemma, category and gender and their rows in the sources' order;
- the share whose choice is an induced reading while the lexicon has a
  source reading of the form, overall and among the frequent words and
  the forms of a closed class (pronouns, particles, conjunctions,
  prepositions, adverbs and the auxiliary).

It also checks the first readings of a few forms in sentences of their
own (FIRST below). The status is 1 when an induced reading comes first for
a frequent word or a form of a closed class, or a check fails.
"""
import argparse
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
TOOL = os.path.dirname(HERE)
sys.path.insert(0, TOOL)

import enginekeys  # noqa: E402
import lexicon  # noqa: E402
import slovar  # noqa: E402

# (sentence, word, lemma, the beginning of the tag): the first reading of
# the word in the sentence, after basic parsing.
FIRST = [
    ('Program ga ne najde.', 'ga', 'on', 'Zo'),
    ('Program ga ne najde.', 'ne', 'ne', 'L'),
    ('Datoteko lahko shranite.', 'lahko', 'lahko/6lahek', 'R'),
    ('Preverite, da izberete pravo datoteko.', 'da', 'da', 'Vd'),
    ('Število celic je preveliko.', 'celic', 'celica', 'Sozmr'),
]
# Forms that must have a dictionary reading.
KNOWN = ['pritisnite', 'shrani', 'nastavite', 'morete', 'izbriši', 'kliknite', 'formule', 'urejanje']



def ranks(path):
    """{(form in lower case, lemma, msd): place among the form's readings}
    of a lexicon file."""
    out, seen = {}, {}
    for form, lemma, msd, _, _, _ in lexicon.read(path):
        f = form.lower()
        n = seen[f] = seen.get(f, -1) + 1
        out.setdefault((f, lemma, msd), n)
    return out


def analyse(program, folder, path):
    """[(form, [(lemma, msd)] of its readings, the first the choice)] of
    every word token, in order."""
    out = subprocess.run([program, '--depth', '3', os.path.join(folder, 'LRSLSL.TPZ'), path], check=True,
                         stdout=subprocess.PIPE).stdout.decode('utf-8')
    tokens = []
    for line in out.split('\n'):
        cols = line.strip().split('\t')
        if len(cols) != 4 or cols[2] == 'other':
            continue
        choices = []
        if cols[2] == 'word' and cols[3] != '-':
            for r in cols[3].split('; '):
                if r.endswith(' tokens)'):
                    break
                lemma, tag = r.rsplit(' ', 1)
                choices.append((lemma, (tag + '-' * 19)[:19]))
        tokens.append((cols[1], choices))
    return tokens


def share(a, b):
    return 100.0 * a / b if b else 0.0


def main():
    ap = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    ap.add_argument('--dir', required=True)
    ap.add_argument('--razcleni', required=True)
    ap.add_argument('--unordered', help='a lexicon built without the prior')
    ap.add_argument('corpus')
    args = ap.parse_args()
    path = os.path.join(args.dir, 'lexicon.tsv')
    if not os.path.exists(path) or not os.path.exists(os.path.join(args.dir, 'LRSLSL.TPZ')):
        print('%s was not built: install the packages of setup.sh and build again' % path)
        return 1
    readings, induced, closed = {}, {}, set(enginekeys.FREQUENT_WORDS)
    for form, lemma, msd, _, _, ind in lexicon.read(path):
        f = form.lower()
        readings.setdefault(f, []).append((lemma, msd))
        induced[(f, lemma, msd)] = ind == '1'
        if ind == '0' and (msd[0] in slovar.CLOSED or msd[:2] == 'Gv'):
            closed.add(f)
    source = {f for (f, _, _), ind in induced.items() if not ind}

    if args.unordered:
        unordered = ranks(args.unordered)
    else:
        with tempfile.TemporaryDirectory() as tmp:
            subprocess.run([sys.executable, os.path.join(TOOL, 'slovar.py'), '--out', tmp, '--quiet', '--no-prior'],
                           check=True, env=dict(os.environ, PYTHONDONTWRITEBYTECODE='1'))
            unordered = ranks(os.path.join(tmp, 'lexicon.tsv'))

    tokens = analyse(args.razcleni, args.dir, args.corpus)
    words = [(f.lower(), c) for f, c in tokens if any(ch.isalpha() for ch in f)]
    known = [(f, c) for f, c in words if f in readings]
    ambiguous = [(f, c) for f, c in known if len(c) > 1]
    moved = sum(1 for f, c in ambiguous
                if c[0] != min(c, key=lambda r: unordered.get((f,) + r, len(readings[f]))))
    known = [(f, c[0] if c else None) for f, c in known]
    first_induced = [(f, c) for f, c in known if c is not None and induced.get((f,) + c) and f in source]
    in_closed = [(f, c) for f, c in first_induced if f in closed]
    print('word tokens %d, with a dictionary reading %d (%.1f%%)' %
          (len(words), len(known), share(len(known), len(words))))
    print('ambiguous tokens %d; the first reading is not the sources\' first in %d (%.1f%%)' %
          (len(ambiguous), moved, share(moved, len(ambiguous))))
    print('tokens whose first reading is induced while a source reading exists: %d (%.2f%%); '
          'of the frequent words and closed classes: %d' %
          (len(first_induced), share(len(first_induced), len(known)), len(in_closed)))
    status = 0
    for f, c in in_closed[:20]:
        print('FAIL: %s first reads %s %s, an induced reading' % (f, c[0], c[1].rstrip('-')))
        status = 1

    with tempfile.NamedTemporaryFile('w', encoding='utf-8', suffix='.txt') as t:
        t.write(''.join(s + '\n' for s, _, _, _ in FIRST))
        t.flush()
        got = analyse(args.razcleni, args.dir, t.name)
    at = 0
    for sentence, word, lemma, prefix in FIRST:
        while at < len(got) and got[at][0] != word:
            at += 1
        c = got[at][1][0] if at < len(got) and got[at][1] else None
        at += 1
        ok = c is not None and c[0] == lemma and c[1].startswith(prefix)
        print('%s "%s" in "%s": %s' % ('ok  ' if ok else 'FAIL', word, sentence,
                                        '%s %s' % (c[0], c[1].rstrip('-')) if c else 'no reading'))
        status |= not ok
    for word in KNOWN:
        ok = word in readings
        print('%s "%s" has a dictionary reading' % ('ok  ' if ok else 'FAIL', word))
        status |= not ok
    return status


if __name__ == '__main__':
    sys.exit(main())
