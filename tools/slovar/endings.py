#!/usr/bin/env python3
"""Mines the Slovenian ending rules for guessing from the lexicon.

    endings.py --lexicon lexicon.tsv --out KONCNICESL.TXT
               [--hold-out DIR] [--min-precision P] [--min-support N]

A rule says: a word that ends in ENDING may be a form of the lemma made by
putting LEMMA-ENDING in its place, with TAG. The collection tries every
rule whose ending the word ends in and keeps them all as guesses, so a rule
is kept when, among the lexicon's forms that end in its ending, the share
that have its reading (its precision) is at least --min-precision and at
least --min-support forms have it. Endings are 2 to 5 letters. A rule that
gives the same guess as a kept rule of an ending one letter shorter (both
ending and lemma ending one letter longer) adds nothing and goes; but an
adjective's rule to "-ski" or "-ški" stays whole, as the collection writes
its lemma in lower case ("Slovenska" -> "slovenski").

Rules come from adjectives (P), nouns (S), verbs of the main type whose
lemma is an infinitive (G) and adverbs whose lemma is the form itself (R);
lemma texts with derivations, notes or values ("zavit/5zaviti", "biti (v)",
"en'1") cannot be made from a form and are left out. A few rules are given
(GIVEN): their exceptions are endings the rule does not apply to and its
precision is counted without them.

The output is the collection's rule file in library text: a "#" comment,
then one rule a line, ending TAB lemma ending TAB tag (19 letters, "x" as
the 19th, the guess's source letter) [TAB TAB exceptions separated by ","],
in the order P, S, G, R and, within a category, by falling precision.

With --hold-out DIR the rules are mined a second time without the lemmas
of a fixed tenth of the lexicon (by CRC-32 of the lemma text), into
DIR/KONCNICESL.TXT, and the held-out readings that a guess should find go
to DIR/held-out.tsv (form, lemma, msd), for the leave-out test.
"""
import argparse
import collections
import os
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import tsv  # noqa: E402

MIN_ENDING, MAX_ENDING = 2, 5
CATEGORIES = 'PSGR'
GUESS_LETTER = 'x'
# The letters rules are made of, as library text writes them.
LETTERS = {c: c for c in 'abcdefghijklmnopqrstuvwxyz'}
LETTERS.update({'č': '&ccaron;', 'š': '&scaron;', 'ž': '&zcaron;', 'ć': '&cacute;', 'đ': '&dstrok;'})
# (ending, lemma ending) -> exception endings: "-ev" is a possessive
# adjective's own form, but "-cev" mostly a noun's genitive plural.
GIVEN = {('ev', 'ev'): ('cev',)}
HOLD_OUT_SHARE = 10  # one lemma in ten
# The collection writes an adjective's guessed lemma in lower case when the
# rule's lemma ending is one of these ("Slovenska" -> "slovenski"): such
# rules keep the whole ending and stay beside shorter ones.
LOWER_CASE_ENDINGS = ('ski', 'ški')


def held_out(lemma):
    return zlib.crc32(lemma.encode('utf-8')) % HOLD_OUT_SHARE == 0


def plain(lemma):
    return not any(c in lemma for c in "/' (")


def source(msd, lemma, form):
    """Whether a reading can teach a rule."""
    c = msd[0]
    if c not in CATEGORIES or not plain(lemma):
        return False
    if c == 'G':
        return msd[1] == 'p' and (lemma.endswith('ti') or lemma.endswith('či')) and lemma != 'biti'
    if c == 'R':
        return lemma == form
    return True


def coded(text):
    """Library text of a rule field, or None when a letter is not one of LETTERS."""
    out = []
    for c in text:
        e = LETTERS.get(c)
        if e is None:
            return None
        out.append(e)
    return ''.join(out)


def read(path):
    """{form: set of (lemma, msd)} of the lexicon, and the induced readings
    as (form, lemma, msd)."""
    forms = collections.defaultdict(set)
    induced = set()
    for _, c in tsv.rows(path):
        if len(c) == 6:
            forms[c[0]].add((c[1], c[2]))
            if c[5] == '1':
                induced.add((c[0], c[1], c[2]))
    return forms, induced


def exceptions_of(ending, lemma_ending):
    return GIVEN.get((ending, lemma_ending), ())


def _lower_case_ending(tag, lemma):
    """The ending of LOWER_CASE_ENDINGS an adjective's lemma ends in, or ''."""
    if tag[0] == 'P':
        for x in LOWER_CASE_ENDINGS:
            if lemma.endswith(x):
                return x
    return ''


class Counts:
    """Forms by ending and forms by rule, over the lexicon or a part of it."""

    def __init__(self):
        self.words = collections.Counter()  # ending -> forms that end in it
        self.hits = collections.Counter()  # (ending, lemma ending, tag) -> forms with that reading

    def add(self, form, readings, counted=False):
        """A form's readings; `counted` when the form itself is already in."""
        if not readings:
            return
        if not counted:
            for k in range(MIN_ENDING, min(MAX_ENDING, len(form) - 1) + 1):
                self.words[form[-k:]] += 1
        for lemma, msd in readings:
            if not source(msd, lemma, form):
                continue
            tag = msd[:18] + GUESS_LETTER
            whole = _lower_case_ending(tag, lemma)
            for k in range(min(MAX_ENDING, len(form) - 1), MIN_ENDING - 1, -1):
                stem = form[:-k]
                if not lemma.startswith(stem):
                    break  # nor does it with the longer stems of shorter endings
                ending, lemma_ending = form[-k:], lemma[len(stem):]
                if len(lemma_ending) < len(whole):
                    break
                if not any(form.endswith(x) for x in exceptions_of(ending, lemma_ending)):
                    self.hits[(ending, lemma_ending, tag)] += 1

    def __iadd__(self, other):
        self.words.update(other.words)
        self.hits.update(other.hits)
        return self


def select(counts, min_precision, min_support):
    """The kept rules: (category, -precision, ending, lemma ending, tag, exceptions)."""
    kept = {}
    for (ending, lemma_ending, tag), n in counts.hits.items():
        exc = exceptions_of(ending, lemma_ending)
        total = counts.words[ending] - sum(counts.words[x] for x in exc)
        if n < min_support or total <= 0 or n < min_precision * total:
            continue
        if coded(ending) is None or coded(lemma_ending) is None:
            continue
        kept[(ending, lemma_ending, tag)] = (n / total, exc)
    rules = []
    for (ending, lemma_ending, tag), (p, exc) in kept.items():
        shorter = (ending[1:], lemma_ending[1:], tag)
        if (len(ending) > MIN_ENDING and lemma_ending[:1] == ending[:1] and shorter in kept and
                not any(ending.endswith(x) for x in kept[shorter][1]) and
                _lower_case_ending(tag, lemma_ending) != lemma_ending):
            continue
        rules.append((CATEGORIES.index(tag[0]), -p, ending, lemma_ending, tag, exc))
    rules.sort()
    return rules


def write(path, rules, note):
    counts = collections.Counter(r[4][0] for r in rules)
    tmp = path + '.tmp'
    with open(tmp, 'w', encoding='ascii', newline='\n') as f:
        f.write('# Ending rules mined from the lexicon (%s): %d rules, %s\n' %
                (note, len(rules), ', '.join('%s %d' % (c, counts[c]) for c in CATEGORIES)))
        for _, _, ending, lemma_ending, tag, exc in rules:
            fields = [coded(ending), coded(lemma_ending), tag]
            if exc:
                fields += ['', ','.join(coded(x) for x in exc)]
            f.write('\t'.join(fields) + '\n')
    os.replace(tmp, path)


def write_held_out(path, forms, induced):
    # Induced lemmas copy the source's paradigms: they would only test the
    # paradigms the rules came from.
    rows = sorted((form, lemma, msd) for form, readings in forms.items() for lemma, msd in readings
                  if held_out(lemma) and (form, lemma, msd) not in induced)
    tmp = path + '.tmp'
    with open(tmp, 'w', encoding='utf-8', newline='\n') as f:
        f.write('# held-out readings: form\tlemma\tmsd\n')
        for r in rows:
            f.write('\t'.join(r) + '\n')
    os.replace(tmp, path)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    ap.add_argument('--lexicon', required=True)
    ap.add_argument('--out', required=True)
    ap.add_argument('--hold-out', metavar='DIR')
    ap.add_argument('--min-precision', type=float, default=0.3)
    ap.add_argument('--min-support', type=int, default=10)
    args = ap.parse_args()
    forms, induced = read(args.lexicon)
    # One pass: the lemmas kept for the leave-out, and the forms as the
    # held-out lemmas add them.
    kept, rest = Counts(), Counts()
    for form, readings in forms.items():
        k = {x for x in readings if not held_out(x[0])}
        kept.add(form, k)
        rest.add(form, readings - k, counted=bool(k))
    if args.hold_out:
        os.makedirs(args.hold_out, exist_ok=True)
        write(os.path.join(args.hold_out, 'KONCNICESL.TXT'), select(kept, args.min_precision, args.min_support),
              'a tenth of the lemmas held out')
        write_held_out(os.path.join(args.hold_out, 'held-out.tsv'), forms, induced)
    kept += rest
    write(args.out, select(kept, args.min_precision, args.min_support), 'every lemma')


if __name__ == '__main__':
    main()
