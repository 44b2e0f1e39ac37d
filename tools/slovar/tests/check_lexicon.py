#!/usr/bin/env python3
"""Checks of the lexicon built from the Debian packages.

    check_lexicon.py --dir DIR [--induced | --no-induced] CHECK

CHECK is one of: counts, format, multiword, same-bytes. Each fails (exit
status 1) when a source package is missing: these checks are about the
real data and must never pass without it. What the rows answer through the
collection's lookups is checked on the collection file written from them
(collection_test.cpp).
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
TOOL = os.path.dirname(HERE)
sys.path.insert(0, TOOL)

import apertium  # noqa: E402
import hunspell  # noqa: E402
import induce  # noqa: E402
import lexicon  # noqa: E402
import prior  # noqa: E402
import slovar  # noqa: E402

PACKAGES = [(apertium.DEFAULT_BIN, 'apertium-hbs-slv'), (prior.DEFAULT_GRAMMAR, 'apertium-hbs-slv'),
            (prior.DEFAULT_PROB, 'apertium-hbs-slv'), (hunspell.DEFAULT_DIC, 'hunspell-sl'),
            (hunspell.DEFAULT_AFF, 'hunspell-sl'), (induce.DEFAULT_DAT, 'mythes-sl')]
PROGRAMS = [('lt-print', 'lttoolbox-dev'), ('lt-proc', 'lttoolbox'), ('cg-proc', 'cg3'),
            ('apertium-destxt', 'apertium'), ('apertium-tagger', 'apertium'), ('msgunfmt', 'gettext'),
            ('unmunch', 'hunspell-tools')]
FILES = ('lexicon.tsv', 'lexicon-hunspell.tsv', 'lexicon-multiword.tsv', 'abbreviations.tsv', 'lexicon-prior.tsv',
         'lexicon-report.txt')


class Failures:
    def __init__(self):
        self.items = []

    def __call__(self, text):
        self.items.append(text)

    def report(self, name):
        for t in self.items[:50]:
            print('FAIL %s: %s' % (name, t))
        if len(self.items) > 50:
            print('... and %d more' % (len(self.items) - 50))
        return 1 if self.items else 0


def rows(args):
    return list(lexicon.read(os.path.join(args.dir, 'lexicon.tsv')))


def check_counts(args, fail):
    rs = rows(args)
    source = [r for r in rs if r[5] == '0']
    entries = {lexicon.entry_key(r[1], r[2]) for r in source}
    forms = {r[0] for r in source}
    induced = {lexicon.entry_key(r[1], r[2]) for r in rs if r[5] == '1'}
    print('entries %d (induced %d), forms %d, readings %d (induced %d), tags %d' %
          (len(entries) + len(induced), len(induced), len({r[0] for r in rs}), len(rs),
           len(rs) - len(source), len({r[2] for r in rs})))
    # The apertium data alone give about 16,000 entries, 148,000 forms and
    # 490,000 readings; much less means the listing or the mapping lost some.
    if len(entries) < 15000:
        fail('%d entries without induced ones, expected at least 15000' % len(entries))
    if len(forms) < 140000:
        fail('%d forms without induced ones, expected at least 140000' % len(forms))
    if len(source) < 450000:
        fail('%d readings without induced ones, expected at least 450000' % len(source))
    if args.induced and len(induced) < 5000:
        fail('%d induced entries, expected at least 5000' % len(induced))
    if not args.induced and induced:
        fail('%d induced entries in a build without induction' % len(induced))


def check_format(args, fail):
    # The lemmas of hunspell's affix classes are read after the lexicon.
    rs = rows(args) + list(lexicon.read(os.path.join(args.dir, 'lexicon-hunspell.tsv')))
    tags = set()
    last_key, seen_keys, base_done, induced_seen = None, set(), False, set()
    for n, (form, lemma, msd, case, accent, induced) in enumerate(rs, 1):
        tags.add(msd)
        if len(msd) != 19 or not all(c.isascii() and (c.isalpha() or c == '-') for c in msd):
            fail('row %d: tag %r is not 19 letters' % (n, msd))
        elif msd[18] != '-':
            fail('row %d: tag %s has %r as its 19th letter' % (n, msd, msd[18]))
        p = slovar.form_problem(form)
        if p:
            fail('row %d: form %r: %s' % (n, form, p))
        if slovar.coded_length(lemma) > slovar.MAX_LEMMA_BYTES:
            fail('row %d: lemma %r is too long' % (n, lemma))
        if case not in ('0', '1', '2', '4') or case != str(slovar.case_class(lemma)):
            fail('row %d: case class %r of %s' % (n, case, lemma))
        if induced not in ('0', '1'):
            fail('row %d: induced flag %r' % (n, induced))
        key = lexicon.entry_key(lemma, msd)
        if key != last_key:
            if key in seen_keys:
                fail('row %d: the rows of entry %r are not together' % (n, key))
            seen_keys.add(key)
            last_key, base_done, done_forms, last_form = key, False, set(), None
        is_base = form == slovar.numerals.base_text(lemma)
        if is_base and base_done:
            fail('row %d: base form %s of %r after other forms' % (n, form, key))
        if not is_base:
            base_done = True
        # An entry's readings of one form are together, so that their order
        # is the order of likelihood.
        lower = form.lower()
        if lower != last_form and lower in done_forms:
            fail('row %d: the readings of %s in %r are not together' % (n, form, key))
        done_forms.add(lower)
        last_form = lower
        # No induced reading comes before a source reading of its form.
        if induced == '1':
            induced_seen.add(lower)
        elif lower in induced_seen:
            fail('row %d: source reading %s %s after an induced one' % (n, form, lemma))
    if len(tags) >= 18999:
        fail('%d tags; the tag table holds 18999' % len(tags))
    print('%d rows, %d tags' % (len(rs), len(tags)))


def check_multiword(args, fail):
    rs = list(lexicon.read(os.path.join(args.dir, 'lexicon-multiword.tsv')))
    entries = {lexicon.entry_key(r[1], r[2]) for r in rs}
    for r in rs:
        if ' ' not in r[0] or slovar.form_problem(r[0], True):
            fail('multi-word form %r' % r[0])
    if len(entries) < 30:
        fail('%d multi-word entries, expected at least 30' % len(entries))
    if any(' ' in r[0] for r in rows(args)):
        fail('lexicon.tsv holds a form with a space')
    print('%d multi-word entries, %d readings' % (len(entries), len(rs)))


def check_same_bytes(args, fail):
    with tempfile.TemporaryDirectory() as tmp:
        cmd = [sys.executable, os.path.join(TOOL, 'slovar.py'), '--out', tmp, '--quiet']
        if not args.induced:
            cmd.append('--no-induce')
        env = dict(os.environ, PYTHONHASHSEED='12345', PYTHONDONTWRITEBYTECODE='1')
        subprocess.run(cmd, check=True, env=env)
        for name in FILES:
            with open(os.path.join(args.dir, name), 'rb') as a, open(os.path.join(tmp, name), 'rb') as b:
                if a.read() != b.read():
                    fail('%s differs from a second build' % name)
    print('a second build gives the same bytes')


CHECKS = {'counts': check_counts, 'format': check_format, 'multiword': check_multiword,
          'same-bytes': check_same_bytes}


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--dir', required=True)
    ap.add_argument('--induced', dest='induced', action='store_true', default=True)
    ap.add_argument('--no-induced', dest='induced', action='store_false')
    ap.add_argument('check', choices=sorted(CHECKS))
    args = ap.parse_args()
    fail = Failures()
    for path, package in PACKAGES:
        if not os.path.exists(path):
            fail('%s is missing: install the Debian package %s' % (path, package))
    for prog, package in PROGRAMS:
        if shutil.which(prog) is None:
            fail('%s is missing: install the Debian package %s' % (prog, package))
    for name in FILES:
        if not os.path.exists(os.path.join(args.dir, name)):
            fail('%s was not built in %s' % (name, args.dir))
    if not fail.items:
        CHECKS[args.check](args, fail)
    return fail.report(args.check)


if __name__ == '__main__':
    sys.exit(main())
