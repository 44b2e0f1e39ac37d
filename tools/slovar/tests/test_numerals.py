#!/usr/bin/env python3
"""The keys the number speller composes, and the numeral paradigms."""
import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))

import numerals  # noqa: E402
import paradigms  # noqa: E402
import seeds  # noqa: E402

P = paradigms.pad


class Compose(unittest.TestCase):
    def test_cases(self):
        nom = 'Kgzeib'
        cases = [
            (0, nom, ["nič'0+" + P(nom)]),
            (1000, nom, ["tisoč'1000+Kgmeib"]),
            (2000, nom, ["dva'2+Kgmdtb", "tisoč'1000+Kgmeib"]),
            (2001, nom, ["dva'2+Kgmdtb", "tisoč'1000+Kgmeib", "en'1+" + P(nom)]),
            (1000000, 'Kgmei', ["milijon+Somei"]),
            (5000000, 'Kgmei', ["pet'5+Kgmeib", "milijon+Sommr"]),
            (25, nom, ["petindvajset'25+" + P('Kgzeib----mr')]),
            (-3, nom, ["minus+Somei", "trije'3+" + P('Kgzmib')]),
            (21, 'Kvmerbd-pnei', ["enaindvajseti'21+" + P('Kvmerbd-pnei')]),
            (300, 'Kvmerb', ["tristoti'300+" + P('Kvmerb')]),
            (3000000, 'Kgzerb', ["trije'3+Kgmmrb", "milijon+Sommr"]),
        ]
        for number, template, keys in cases:
            with self.subTest(number=number, template=template):
                self.assertEqual(numerals.compose(number, template), keys)

    def test_most_negative_number_is_spelled_from_its_magnitude(self):
        keys = numerals.compose(-(2 ** 63), 'Kgzeib')
        self.assertEqual(keys[:3], ['minus+Somei', "devet'9+Kgmetb", 'trilijon+Sommr'])
        self.assertEqual(keys[-1], "osem'8+" + P('Kgzeib----mr'))


class Paradigms(unittest.TestCase):
    def forms(self, lemma):
        rows = dict(numerals.entries())[lemma]
        return {(f, m): a for f, m, a in rows}

    def test_numeral_forms(self):
        cases = [("sedem'7", 'sedmih', P('Kgz-rb')), ("osem'8", 'osmimi', P('Kgm-ob')),
                 ("en'1", 'eden', P('Kgmeib--s')), ("en'1", 'enega', P('Kgmetb---d')),
                 ("en'1", 'ene', P('Kgzmtb-e')), ("tretji'3", 'tretje', P('Kvseib')),
                 ("prvi'1", 'prvi', P('Kvmeibd')), ("prvi'1", 'prvega', P('Kvmetb---d')),
                 ("sto'100", 'sto', P('Kg---b')), ('milijarda', 'milijard', P('Sozmr---m'))]
        for lemma, form, msd in cases:
            with self.subTest(lemma=lemma, form=form):
                self.assertIn((form, msd), self.forms(lemma))
        self.assertEqual(self.forms("en'1")[('enega', P('Kgmerb'))], '#ê|ne|ga')

    def test_base_form_first(self):
        for lemma, rows in numerals.entries():
            with self.subTest(lemma=lemma):
                self.assertEqual(rows[0][0], numerals.base_text(lemma))

    def test_seed_paradigms(self):
        cases = [("ničla'0", '@noun-f', 'gen=ničel', 'ničel', 'Sozmr---m'),
                 ('odstotek', '@noun-m', 'stem=odstotk', 'odstotkov', 'Sommr---m'),
                 ('vprašaj', '@noun-m', '', 'vprašajem', 'Someo---e'),
                 ('vprašaj', '@noun-m', '', 'vprašaj', 'Somet--ne'),
                 ('podpičje', '@noun-n', 'gen=podpičij', 'podpičjema', 'Sosdd---d'),
                 ('moški', '@noun-adj', '', 'moškega', 'Somet--de'),
                 ('oglat', '@adj', '', 'oglati', 'Pkomeid'),
                 ('enakovreden', '@adj', 'stem=enakovredn', 'enakovredno', 'Pkosei'),
                 ("dvojen'2", '@num-adj', 'stem=dvojn', 'dvojni', 'Kmmeibd')]
        for lemma, what, args, form, msd in cases:
            with self.subTest(lemma=lemma, form=form):
                self.assertIn((form, P(msd)), seeds.expand(lemma, what, args))

    def test_abbreviation_table_has_every_entry_of_the_tokenizer(self):
        rows = seeds.load_abbreviations()
        self.assertEqual([r[0] for r in rows if r[1] == 'a'][55:57], ['l.r', '#ust'])
        self.assertEqual(sum(r[1] == 'a' for r in rows), 77)
        self.assertEqual([r[0] for r in rows if r[1] == 'e'], ['idr', 'ipd', 'itd', 'itn'])
        self.assertEqual(seeds.abbreviation_form('#ust'), 'ust.')

    def test_values(self):
        self.assertEqual(numerals.value_of('štiriinštirideset'), 44)
        self.assertEqual(numerals.value_of('enaindvajseti', ordinal=True), 21)
        self.assertIsNone(numerals.value_of('tisoč', ordinal=True))
        self.assertEqual(numerals.base_text('zavit/5zaviti'), 'zavit')
        self.assertEqual(numerals.base_text("en'1"), 'en')
        self.assertEqual(numerals.base_text('biti (v)'), 'biti')
        self.assertEqual(numerals.base_text('/'), '/')


if __name__ == '__main__':
    unittest.main()
