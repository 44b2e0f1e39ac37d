#!/usr/bin/env python3
"""The tag mapping against a table of apertium analyses and their readings."""
import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))

import msdmap  # noqa: E402
import paradigms  # noqa: E402

CASES = os.path.join(HERE, 'msd-cases.tsv')


def load_cases():
    cases = []
    with open(CASES, encoding='utf-8') as f:
        for line in f:
            if line.startswith('#') or not line.strip():
                continue
            cols = line.rstrip('\n').split('\t')
            cases.append((cols[0], cols[1], cols[2], paradigms.pad(cols[3]) if len(cols) > 3 else None))
    return cases


class MsdMapping(unittest.TestCase):
    def test_table(self):
        cases = load_cases()
        self.assertGreaterEqual(len(cases), 40)
        seen, items = set(), []
        for form, analysis, _, _ in cases:
            if (form, analysis) not in seen:
                seen.add((form, analysis))
                items.append((form, analysis))
        mapped, _ = msdmap.map_analyses(items, msdmap.Table())
        got = set(msdmap.second_pass(mapped))
        for form, analysis, lemma, msd in cases:
            with self.subTest(form=form, analysis=analysis):
                if lemma == '-':
                    self.assertFalse([g for g in got if g[0] == form], 'expected no reading')
                else:
                    mine = sorted((g[1], g[2]) for g in got if g[0] == form)
                    self.assertIn((lemma, msd), mine)

    def test_general_pronouns_are_not_indefinite_twice(self):
        items = [('vsem', 'ves<prn><ind><m><pl><dat>'), ('vsem', 'vse<prn><tot><m><pl><dat>'),
                 ('nekaj', 'nekaj<prn><ind><nt><sg><nom>')]
        mapped, _ = msdmap.map_analyses(items, msdmap.Table())
        got = sorted((g[0], g[1], g[2][:2]) for g in msdmap.second_pass(mapped))
        self.assertEqual(got, [('nekaj', 'nekaj', 'Zn'), ('vsem', 'ves', 'Zc'), ('vsem', 'ves', 'Zc')])

    def test_every_letter_of_the_table_is_a_position_letter(self):
        # A table row that sets position 18 would make readings the tagger
        # treats as guessed or joined.
        for cat, feat, sets, when in msdmap.Table().rows:
            for pos, letter in sets or ():
                with self.subTest(category=cat, feature=feat):
                    self.assertLess(pos, 18)
                    self.assertTrue(letter.isalpha() or letter == '-')


if __name__ == '__main__':
    unittest.main()
