#!/usr/bin/env python3
"""The ending-rule miner on small lexicons made here."""
import os
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))

import endings  # noqa: E402


def pad(msd):
    return msd.ljust(19, '-')


def counts(forms):
    c = endings.Counts()
    for form, readings in forms.items():
        c.add(form, {(lemma, pad(msd)) for lemma, msd in readings})
    return c


def rules(forms, precision=0.3, support=2):
    return [(e, le, t, exc) for _, _, e, le, t, exc in endings.select(counts(forms), precision, support)]


def guess(tag):
    return pad(tag)[:18] + 'x'


class Mining(unittest.TestCase):
    def test_precision_and_support_decide(self):
        forms = {
            'hiše': [('hiša', 'Sozer')], 'miše': [('miša', 'Sozer')], 'ruše': [('ruša', 'Sozer')],
            'kuše': [('kuše', 'Rso')],  # an adverb that is its own lemma: "še" stays ambiguous
            'rake': [('raka', 'Sozer')],  # one form: below the support
        }
        got = rules(forms)
        self.assertIn(('še', 'ša', guess('Sozer'), ()), got)
        self.assertNotIn(('še', 'še', guess('Rso'), ()), got)  # one form
        self.assertNotIn(('ke', 'ka', guess('Sozer'), ()), got)
        # At a precision above 3 of 4 the rule goes.
        self.assertNotIn(('še', 'ša', guess('Sozer'), ()), rules(forms, precision=0.8))

    def test_a_longer_rule_with_the_same_guess_goes(self):
        forms = {w + 'ega': [(w + 'i', 'Pvomer')] for w in ('nov', 'lep', 'star')}
        got = rules(forms)
        self.assertEqual([r for r in got if r[2] == guess('Pvomer')], [('ega', 'i', guess('Pvomer'), ())])
        # Two letters do not reach back to the lemma's stem: "ga" -> "i" would drop the "e".
        self.assertFalse(any(r[0] == 'ga' for r in got))

    def test_adjectives_to_ski_keep_the_whole_ending(self):
        # "-ska" of "-ski" beside "-ka" of "-ki": the collection writes the
        # lemma of a "-ski" rule in lower case, so that rule stays whole.
        forms = {w + 'ska': [(w + 'ski', 'Pvomdi')] for w in ('sloven', 'hrva', 'ruski', 'nem')}
        forms.update({w + 'ka': [(w + 'ki', 'Pvomdi')] for w in ('meh', 'lah', 'žga')})
        got = rules(forms)
        self.assertIn(('ska', 'ski', guess('Pvomdi'), ()), got)
        self.assertIn(('ka', 'ki', guess('Pvomdi'), ()), got)
        self.assertFalse(any(r[0].endswith('ska') and r[0] != 'ska' for r in got))

    def test_exceptions_of_the_given_rules(self):
        forms = {w: [(w, 'Psomei')] for w in ('Andrejev', 'Matejev', 'Pavlev')}
        forms.update({w: [(w[:-3] + 'ec', 'Sommr')] for w in ('Slovencev', 'Korošcev', 'Gorencev')})
        got = rules(forms, precision=0.9)
        self.assertIn(('ev', 'ev', guess('Psomei'), ('cev',)), got)
        self.assertIn(('cev', 'ec', guess('Sommr'), ()), got)

    def test_sources_left_out(self):
        self.assertFalse(endings.source(pad('Pdomeid'), 'zavit/5zaviti', 'zavit'))
        self.assertFalse(endings.source(pad('Rno'), 'rimsko/6rimski', 'rimsko'))
        self.assertFalse(endings.source(pad('Gvpste'), 'biti', 'je'))
        self.assertFalse(endings.source(pad('Gppste'), 'biti', 'je'))
        self.assertFalse(endings.source(pad('Kgmeib'), "en'1", 'eden'))
        self.assertTrue(endings.source(pad('Gppspe'), 'delovati', 'delujem'))
        self.assertTrue(endings.source(pad('Rso'), 'utrjujoč', 'utrjujoč'))

    def test_fields_are_library_text(self):
        self.assertEqual(endings.coded('šče'), '&scaron;&ccaron;e')
        self.assertEqual(endings.coded('ćđž'), '&cacute;&dstrok;&zcaron;')
        self.assertIsNone(endings.coded('ön'))
        self.assertIsNone(endings.coded('Ka'))


class Files(unittest.TestCase):
    def test_rules_and_held_out_readings(self):
        rows = []
        lemmas = ['hiša', 'miša', 'ruša', 'kaša', 'paša', 'laša', 'duša', 'jaša', 'naša', 'taša', 'vaša',
                  'zaša', 'baša', 'gaša', 'faša']
        for lemma in lemmas:
            rows.append((lemma[:-1] + 'e', lemma, 'Sozer', '0'))
            rows.append((lemma, lemma, 'Sozei', '0'))
        rows.append(('lipe', 'lipa', 'Sozer', '1'))  # induced: held out, never asked
        with tempfile.TemporaryDirectory() as d:
            lexicon = os.path.join(d, 'lexicon.tsv')
            with open(lexicon, 'w', encoding='utf-8') as f:
                f.write('# lexicon 1: form\tlemma\tmsd\tcase\taccent\tinduced\n')
                for form, lemma, msd, induced in rows:
                    f.write('\t'.join([form, lemma, pad(msd), '0', '', induced]) + '\n')
            out, hold = os.path.join(d, 'KONCNICESL.TXT'), os.path.join(d, 'leave-out')
            sys.argv = ['endings.py', '--lexicon', lexicon, '--out', out, '--hold-out', hold,
                        '--min-support', '2']
            endings.main()
            with open(out, encoding='ascii') as f:
                lines = f.read().splitlines()
            self.assertTrue(lines[0].startswith('# '))
            self.assertIn('&scaron;e\t&scaron;a\t' + guess('Sozer'), lines)
            with open(os.path.join(hold, 'held-out.tsv'), encoding='utf-8') as f:
                held = [line.split('\t') for line in f.read().splitlines()[1:]]
            out_lemmas = {lemma for lemma in lemmas if endings.held_out(lemma)}
            self.assertTrue(endings.held_out('lipa'))
            self.assertEqual({h[1] for h in held}, out_lemmas)
            self.assertTrue(out_lemmas)
            self.assertTrue(os.path.exists(os.path.join(hold, 'KONCNICESL.TXT')))


if __name__ == '__main__':
    unittest.main()
