#!/usr/bin/env python3
"""Builds the Slovenian lexicon of the collection file from open Debian data.

    slovar.py --out DIR [--no-induce] [source options]

Sources: the Slovenian analyser of apertium-hbs-slv (listed with lt-print
of lttoolbox-dev), the word list of hunspell-sl (expanded with unmunch of
hunspell-tools), the headwords of mythes-sl, and the project's seeds
(seed.tsv, abbrev.tsv, the numerals of numerals.py). The same sources give
the same bytes.

Files written into DIR (UTF-8, LF line ends; the first line of each is a
header comment beginning with "#", every other line is a row):

lexicon.tsv -- one row per reading of a one-word form, six tab-separated
columns:

    form     the word form as written ("novega", "Cilićev", "dr.", "&")
    lemma    the lemma text: "nov", "pet'5", "zavit/5zaviti", "biti (v)",
             "$vejica"
    msd      the tag: 19 ASCII letters, "-" where unspecified; the 19th is
             always "-"
    case     the entry's case class from the letters of its base text: 0 no
             capital, 1 a capital initial only, 2 all capitals, 4 mixed
             ("New York", "iPhone")
    accent   the accent string, "first part#accented form" ("#ê|na",
             "#.doktor" for an abbreviation), or empty
    induced  1 for a reading of a lemma induced from mythes-sl, else 0

  Rows with the same lemma, the same category (msd letter 1) and, for
  nouns (S), the same gender (msd letter 3) are one entry. An entry's rows
  are consecutive; entries are sorted by (lemma, category, gender) in code
  point order. Within an entry the rows whose form is the entry's base text
  (the lemma cut before "'" + digit, before a "/" that is not its first
  character and before " (") come first, the others follow in the order of
  the source's paradigm. Forms are made by taking the first form of an
  entry that carries a requested tag, so the writer keeps this order (form
  groups in order of first appearance). The readings of one form are
  stored in the order of their rows too: a key that matches several
  readings of its search word takes the first exact one, or the last one
  of the right category. A form is never empty, holds no tab, space or
  newline, does not begin with "#", is at most 100 bytes in entity-coded
  text (counting 8 bytes for a character outside ASCII) and uses only
  characters the word trie can code; a lemma is at most 255 such bytes.

lexicon-multiword.tsv -- the lemmas of several words ("glede na",
  "klimatska naprava"), the same six columns, forms with spaces between
  the words; kept apart for multi-word unit records.

abbreviations.tsv -- the tokenizer's abbreviations, four columns: entry
  (as the tokenizer lists it, with its "!", "#" or "=" prefix), list ("a"
  abbreviations, "e" end abbreviations), form (the dictionary form with its
  full stop, empty when the entry has no reading) and expansion.

lexicon-report.txt -- counts, and the seed forms that hunspell-sl lacks.
"""
import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import apertium  # noqa: E402
import hunspell  # noqa: E402
import induce  # noqa: E402
import msdmap  # noqa: E402
import numerals  # noqa: E402
import seeds  # noqa: E402

HEADER = '# lexicon 1: form\tlemma\tmsd\tcase\taccent\tinduced\n'
TRIE_ASCII = set("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789'- #$(),./;&")
MAX_BYTES = 100
MAX_LEMMA_BYTES = 255  # an entry stores its lemma's length in one byte


class Error(Exception):
    pass


def case_class(lemma):
    letters = [c for c in numerals.base_text(lemma) if c.isalpha()]
    if not any(c.isupper() for c in letters):
        return 0
    if all(c.isupper() for c in letters):
        return 2
    if letters[0].isupper() and not any(c.isupper() for c in letters[1:]):
        return 1
    return 4


def coded_length(form):
    """Bytes of the form in the library's entity-coded text (a character
    outside ASCII becomes an 8-byte entity such as "&ccaron;")."""
    return sum(1 if ord(c) < 128 else 8 for c in form)


def form_problem(form, multiword=False):
    if not form:
        return 'empty'
    if form.startswith('#'):
        return 'begins with #'
    for c in form:
        if c in '\t\n\r' or (c == ' ' and not multiword):
            return 'white space'
        if ord(c) < 128 and c not in TRIE_ASCII:
            return 'uncodable %r' % c
    if coded_length(form) > MAX_BYTES:
        return 'longer than %d bytes' % MAX_BYTES
    return None


def entry_key(lemma, msd):
    return (lemma, msd[0], msd[2] if msd[0] == 'S' else '')


class Lexicon:
    """Readings grouped into entries, each kept in insertion order."""

    def __init__(self):
        self.entries = {}

    def add(self, form, lemma, msd, accent='', induced=0):
        rows = self.entries.setdefault(entry_key(lemma, msd), {})
        key = (form, msd)
        old = rows.get(key)
        if old is None or (accent and not old[0]):
            rows[key] = (accent, induced if old is None else min(old[1], induced))

    def drop(self, predicate):
        """Removes the readings (form, lemma, msd) for which predicate holds."""
        n = 0
        for key in list(self.entries):
            rows = self.entries[key]
            for fm in [k for k in rows if predicate(k[0], key[0], k[1])]:
                del rows[fm]
                n += 1
            if not rows:
                del self.entries[key]
        return n

    def rows(self):
        for key in sorted(self.entries):
            lemma = key[0]
            base = numerals.base_text(lemma)
            items = list(self.entries[key].items())
            items.sort(key=lambda it: it[0][0] != base)  # stable: base form first
            cc = case_class(lemma)
            for (form, msd), (accent, induced) in items:
                yield form, lemma, msd, cc, accent, induced


def write_tsv(path, rows, header=HEADER):
    tmp = path + '.tmp'
    with open(tmp, 'w', encoding='utf-8', newline='\n') as f:
        f.write(header)
        for r in rows:
            f.write('\t'.join(str(x) for x in r) + '\n')
    os.replace(tmp, path)


def build(args):
    report = []
    table = msdmap.Table(args.map)
    items = apertium.analyses(args.apertium, args.lt_print)
    report.append('apertium analyses: %d' % len(items))
    mapped, dropped = msdmap.map_analyses(((f, a) for _, f, a in items), table)
    del items
    readings = msdmap.second_pass(mapped)
    del mapped
    report.append('apertium readings: %d (%d analyses without a reading)' % (len(readings), dropped))

    lex, multi = Lexicon(), Lexicon()
    bad = {}
    for form, lemma, msd in readings:
        if ' ' in form:
            if form_problem(form, True) is None:
                multi.add(form, lemma, msd)
            continue
        p = form_problem(form)
        if p:
            bad[p] = bad.get(p, 0) + 1
            continue
        lex.add(form, lemma, msd)
    del readings
    for p in sorted(bad):
        report.append('source forms left out (%s): %d' % (p, bad[p]))

    attested = hunspell.words(args.hunspell_dic, args.hunspell_aff, args.unmunch)
    report.append('hunspell forms: %d' % len(attested))

    # Numerals of the speller replace the source's entries of the same lemma.
    nums = numerals.entries()
    names = {lemma for lemma, _ in nums}
    n = lex.drop(lambda f, lemma, msd: msd[0] == 'K' and lemma in names)
    report.append('source numeral readings replaced: %d' % n)
    seed_forms = []
    for lemma, rows in nums:
        for form, msd, accent in rows:
            lex.add(form, lemma, msd, accent)
            seed_forms.append((form, lemma, msd))

    seed_rows = seeds.load(args.seeds)
    replaced = {(form, msd[0], numerals.base_text(lemma)) for lemma, form, msd, _, r in seed_rows if r}
    n = lex.drop(lambda f, lemma, msd: (f, msd[0], numerals.base_text(lemma)) in replaced)
    report.append('source readings replaced by seeds: %d' % n)
    for lemma, form, msd, accent, _ in seed_rows:
        p = form_problem(form)
        if p:
            raise Error('seed %s %s: %s' % (lemma, form, p))
        lex.add(form, lemma, msd, accent)
        seed_forms.append((form, lemma, msd))

    abbrev_rows = []
    for entry, kind, expansion, msd in seeds.load_abbreviations(args.abbrev):
        form = seeds.abbreviation_form(entry) if expansion else ''
        if form:
            lex.add(form, form, msd, '#.' + expansion)
        abbrev_rows.append((entry, kind, form, expansion))

    if args.induce:
        by_entry = {}
        known = set()
        for (lemma, cat, _), rows in lex.entries.items():
            known.add((numerals.base_text(lemma), cat))
            if cat in 'SPGR' and numerals.base_text(lemma) == lemma:
                by_entry.setdefault((lemma, cat), []).extend(rows)
        cands = induce.headwords(args.mythes)
        found = induce.induce(cands, known, by_entry, attested)
        nr = 0
        for lemma, cat, rows in found:
            for form, msd in rows:
                if form_problem(form) is None:
                    lex.add(form, lemma, msd, '', 1)
                    nr += 1
        report.append('mythes headwords: %d; induced lemmas: %d, readings: %d' % (len(cands), len(found), nr))

    out_rows = list(lex.rows())
    for r in out_rows:
        if len(r[2]) != 19 or r[2][18] != '-':
            raise Error('bad tag %r of %s' % (r[2], r[0]))
        if coded_length(r[1]) > MAX_LEMMA_BYTES:
            raise Error('lemma %s is longer than %d bytes' % (r[1], MAX_LEMMA_BYTES))
    tags = {r[2] for r in out_rows}
    if len(tags) >= 18999:
        raise Error('%d tags: the tag table holds 18999' % len(tags))
    os.makedirs(args.out, exist_ok=True)
    write_tsv(os.path.join(args.out, 'lexicon.tsv'), out_rows)
    write_tsv(os.path.join(args.out, 'lexicon-multiword.tsv'), multi.rows())
    write_tsv(os.path.join(args.out, 'abbreviations.tsv'), abbrev_rows,
              '# abbreviations 1: entry\tlist\tform\texpansion\n')

    report.append('entries: %d' % len(lex.entries))
    report.append('forms: %d' % len({r[0] for r in out_rows}))
    report.append('readings: %d (induced %d)' % (len(out_rows), sum(r[5] for r in out_rows)))
    report.append('tags: %d' % len(tags))
    report.append('multi-word entries: %d, readings: %d' %
                  (len(multi.entries), sum(len(v) for v in multi.entries.values())))
    missing = sorted({(f, lemma) for f, lemma, _ in seed_forms
                      if f not in attested and f.lower() not in attested})
    report.append('seed forms that hunspell-sl lacks: %d' % len(missing))
    for f, lemma in missing:
        report.append('  %s\t%s' % (f, lemma))
    with open(os.path.join(args.out, 'lexicon-report.txt'), 'w', encoding='utf-8', newline='\n') as f:
        f.write('\n'.join(report) + '\n')
    return report


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    ap.add_argument('--out', required=True, help='output folder')
    ap.add_argument('--no-induce', dest='induce', action='store_false',
                    help='leave out the lemmas induced from mythes-sl')
    ap.add_argument('--apertium', default=apertium.DEFAULT_BIN)
    ap.add_argument('--lt-print', default='lt-print')
    ap.add_argument('--hunspell-dic', default=hunspell.DEFAULT_DIC)
    ap.add_argument('--hunspell-aff', default=hunspell.DEFAULT_AFF)
    ap.add_argument('--unmunch', default='unmunch')
    ap.add_argument('--mythes', default=induce.DEFAULT_DAT)
    ap.add_argument('--map', default=msdmap.DEFAULT_TABLE)
    ap.add_argument('--seeds', default=seeds.SEED_FILE)
    ap.add_argument('--abbrev', default=seeds.ABBREV_FILE)
    ap.add_argument('--quiet', action='store_true')
    args = ap.parse_args(argv)
    for path, package in ((args.apertium, 'apertium-hbs-slv'), (args.hunspell_dic, 'hunspell-sl'),
                          (args.hunspell_aff, 'hunspell-sl')) + (((args.mythes, 'mythes-sl'),) if args.induce else ()):
        if not os.path.exists(path):
            print('slovar: %s not found (install %s)' % (path, package), file=sys.stderr)
            return 1
    try:
        report = build(args)
    except (Error, apertium.Error, hunspell.Error, induce.Error, msdmap.Error, seeds.Error) as e:
        print('slovar: %s' % e, file=sys.stderr)
        return 1
    if not args.quiet:
        print('\n'.join(r for r in report if not r.startswith('  ')))
    return 0


if __name__ == '__main__':
    sys.exit(main())
