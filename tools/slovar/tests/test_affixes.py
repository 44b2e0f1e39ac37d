#!/usr/bin/env python3
"""Lemmas of hunspell's stems by their affix classes: the families an
.aff/.dic pair makes, what the lexicon's families of a flag teach, and the
lemmas and paradigms derived for the families the lexicon lacks."""
import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))

import affixes  # noqa: E402
import paradigms  # noqa: E402

# A feminine noun class (stem + a, e, i, o, ...), a masculine one with a
# condition and a strip, and a prefix.
AFF = '''SET UTF-8
PFX B Y 1
PFX B 0 po .
SFX A Y 7
SFX A 0 a .
SFX A 0 e .
SFX A 0 i .
SFX A 0 o .
SFX A 0 ama .
SFX A 0 ah .
SFX A 0 ami .
SFX M Y 4
SFX M 0 a [^aeiou]
SFX M 0 u [^aeiou]
SFX M 0 om [^aeiou]
SFX M ec ca ec
'''
CLASSES = affixes.parse_aff(AFF)


def noun_f(lemma):
    return [(f, m) for f, m in paradigms.noun_f(lemma)]


def lexicon(*lemmas):
    """The entries and the owners of their forms, as the builder passes them."""
    entries = {(lemma, 'S', 'z'): noun_f(lemma) for lemma in lemmas}
    owners = {}
    for key, rows in entries.items():
        for f, _ in rows:
            owners.setdefault(f, []).append(key)
    return entries, owners


def attested(*lemmas):
    return {f for lemma in lemmas for f, _ in noun_f(lemma)}


class Families(unittest.TestCase):
    def test_suffixes_conditions_strips_and_prefixes(self):
        fams = affixes.families([('klik', 'M'), ('konec', 'M'), ('miza', ''), ('vod', 'AB')], CLASSES)
        got = {stem: (flags, set(forms)) for stem, flags, forms in fams}
        cases = [
            ('klik', 'M', {'klik', 'klika', 'kliku', 'klikom'}),  # ec does not strip
            # "ca" strips ec; the others only add, after a consonant.
            ('konec', 'M', {'konec', 'konca', 'koneca', 'konecu', 'konecom'}),
            ('miza', '', {'miza'}),  # a flagless stem is one form
            ('vod', 'A', {'vod', 'voda', 'vode', 'vodi', 'vodo', 'vodama', 'vodah', 'vodami'}),
            ('povod', 'A', {'povod', 'povoda', 'povode', 'povodi', 'povodo', 'povodama', 'povodah', 'povodami'}),
        ]
        for stem, flags, forms in cases:
            with self.subTest(stem=stem):
                self.assertEqual(got[stem], (flags, forms))


class Derive(unittest.TestCase):
    def fams(self, *stems):
        return affixes.families([(s, 'A') for s in stems], CLASSES)

    def derive(self, known, new, words=None, seen_lemmas=()):
        entries, owners = lexicon(*known)
        table = affixes.learn(self.fams(*[k[:-1] for k in known]), owners, entries)
        forms = {f for rows in entries.values() for f, _ in rows}
        lemmas = {(k[0], k[1]) for k in entries} | set(seen_lemmas)
        words = attested(*known, *new) if words is None else words
        return [(lemma, cat, affixes.rows(lemma, base, rows, missing))
                for lemma, cat, base, rows, missing in
                affixes.derive(self.fams(*[n[:-1] for n in new]), table, forms, lemmas, words)]

    def test_a_family_takes_the_paradigm_its_flags_teach(self):
        got = self.derive(['miza', 'lipa'], ['preslikava'])
        self.assertEqual([(lemma, cat) for lemma, cat, _ in got], [('preslikava', 'S')])
        self.assertEqual(sorted(got[0][2]), sorted(noun_f('preslikava')))
        self.assertEqual(got[0][2][0][0], 'preslikava')  # the lemma's own form first

    def test_bounds(self):
        words = attested('miza', 'lipa', 'preslikava')
        made = {f for f, _ in noun_f('preslikava')}
        # Of the paradigm's 9 forms 8 attested is 0.89 >= 0.8; 7 is 0.78.
        eight = words - {'preslikavam'}
        seven = eight - {'preslikavama'}
        self.assertEqual(len(made), 9)
        cases = [
            ('learned from two families', ['miza', 'lipa'], words, ['preslikava']),
            ('learned from one family only', ['miza'], words, []),
            ('8 of 9 forms attested', ['miza', 'lipa'], eight, ['preslikava']),
            ('7 of 9 forms attested', ['miza', 'lipa'], seven, []),
            ('the lemma itself not attested', ['miza', 'lipa'], words - {'preslikava'}, []),
        ]
        for name, known, w, want in cases:
            with self.subTest(name):
                self.assertEqual([lemma for lemma, _, _ in self.derive(known, ['preslikava'], w)], want)

    def test_known_lemmas_and_forms_are_left_alone(self):
        self.assertEqual(self.derive(['miza', 'lipa'], ['lipa']), [])
        # A lemma the lexicon has under its category, although its forms
        # are new to it.
        self.assertEqual(self.derive(['miza', 'lipa'], ['preslikava'], seen_lemmas=[('preslikava', 'S')]), [])


if __name__ == '__main__':
    unittest.main()
