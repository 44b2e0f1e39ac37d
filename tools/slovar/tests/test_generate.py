#!/usr/bin/env python3
"""Readings made by rule: the cells verbs lack, passive participles, verbal
nouns and the nouns and adjectives that words name, each kept only where
the attested words have the form."""
import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))

import generate  # noqa: E402
import induce  # noqa: E402
import paradigms  # noqa: E402

P = paradigms.pad


def verb(infinitive, present, aspect='d', first=None):
    """The infinitive, third and first person singular present of a verb."""
    return [(infinitive, P('Gpn-----------' + aspect)), (present, P('Gppste--n-----' + aspect)),
            (first or present + 'm', P('Gppspe--n-----' + aspect))]


def cells(rows):
    return {m[:14].rstrip('-'): f for f, m in rows}


class VerbCells(unittest.TestCase):
    # (infinitive, present, the imperative and 2nd person plural it makes)
    CLASSES = [
        ('delati', 'dela', 'delaj', 'delajte', 'delate'),
        ('shraniti', 'shrani', 'shrani', 'shranite', 'shranite'),
        ('nesti', 'nese', 'nesi', 'nesite', 'nesete'),
        ('piti', 'pije', 'pij', 'pijte', 'pijete'),
        ('kupovati', 'kupuje', 'kupuj', 'kupujte', 'kupujete'),
        ('pritisniti', 'pritisne', 'pritisni', 'pritisnite', 'pritisnete'),
        ('izbrisati', 'izbriše', 'izbriši', 'izbrišite', 'izbrišete'),
        ('reči', 'reče', 'reci', 'recite', 'rečete'),
    ]

    def test_conjugation_classes(self):
        for inf, p, imp, imp2, pres2 in self.CLASSES:
            with self.subTest(verb=inf):
                attested = {imp, imp2, pres2, p + 'mo', p + 'va', p + 'ta', imp + 'mo', inf[:-2] + 'l'}
                got = cells(generate.verb_cells(inf, verb(inf, p), attested))
                self.assertEqual(got.get('Gpv-de'), imp)
                self.assertEqual(got.get('Gpv-dm'), imp2)
                self.assertEqual(got.get('Gpv-pm'), imp + 'mo')
                self.assertEqual(got.get('Gppsdm--n'), pres2)
                self.assertEqual(got.get('Gppspm--n'), p + 'mo')
                self.assertEqual(got.get('Gppstd--n'), p + 'ta')
                if inf.endswith('ti') and inf[-3] in 'aeiou':
                    self.assertEqual(got.get('Gpdr-emt'), inf[:-2] + 'l')
                # Every cell is a word of the list, and keeps the aspect.
                self.assertLessEqual(set(got.values()), attested)
                self.assertEqual({m[14] for _, m in generate.verb_cells(inf, verb(inf, p), attested)}, {'d'})

    def test_a_cell_the_verb_has_is_not_made_again_unless_its_form_is_no_word(self):
        rows = verb('moči', 'more') + [('moreste', P('Gppsdm--n-----n')), ('moreva', P('Gppspd--n-----n'))]
        got = cells(generate.verb_cells('moči', rows, {'morete', 'moreva', 'moremo'}))
        self.assertEqual(got.get('Gppsdm--n'), 'morete')
        self.assertNotIn('Gppspd--n', got)  # moreva is a word already
        self.assertEqual(got.get('Gppspm--n'), 'moremo')

    def test_forms_not_in_the_list_irregular_verbs_and_other_verbs_forms_are_not_made(self):
        self.assertEqual(generate.verb_cells('delati', verb('delati', 'dela'), set()), [])
        for inf, p in (('biti', 'je'), ('vedeti', 've'), ('povedati', 'pove'), ('iti', 'gre')):
            with self.subTest(verb=inf):
                self.assertEqual(generate.verb_cells(inf, verb(inf, p), {p[:-1] + 'i', p + 'te'}), [])
        got = generate.verb_cells('delati', verb('delati', 'dela'), {'delaj', 'delate'},
                                  taken=lambda f: f == 'delaj')
        self.assertEqual(cells(got), {'Gppsdm--n': 'delate'})

    def test_a_verb_without_its_first_person_gets_no_present_from_rules(self):
        rows = [('delati', P('Gpn-----------n')), ('dela', P('Gppste--n-----n'))]
        self.assertNotIn('Gppsdm--n', cells(generate.verb_cells('delati', rows, {'delate'})))


class Derived(unittest.TestCase):
    def test_participle_candidates(self):
        self.assertEqual(generate.participle_candidates('izbrisati'), ['izbrisan'])
        self.assertEqual(generate.participle_candidates('nastaviti')[0], 'nastavljen')
        self.assertEqual(generate.participle_candidates('shraniti')[0], 'shranjen')
        self.assertEqual(generate.participle_candidates('zapustiti')[0], 'zapuščen')
        self.assertEqual(generate.participle_candidates('biti'), [])

    def test_participles_where_the_list_has_most_forms(self):
        forms = {f for f, _ in paradigms.adjective('izbrisan', 'd')}
        got = generate.participles(['izbrisati', 'delati'], set(), forms)
        self.assertEqual([g[0] for g in got], ['izbrisan/5izbrisati'])
        self.assertTrue(all(m.startswith('Pd') for _, m in got[0][1]))
        # An adjective of the same text is there already.
        self.assertEqual(generate.participles(['izbrisati'], {('izbrisan', 'P')}, forms), [])

    def test_verbal_nouns(self):
        forms = {f for f, _ in paradigms.noun_n('urejanje')}
        got = generate.verbal_nouns(['urejati', 'urediti'], set(), forms)
        self.assertEqual([g[0] for g in got], ['urejanje'])
        self.assertIn(('urejanja', P('Soser---e')), got[0][1])
        self.assertEqual(generate.verbal_nouns(['urejati'], set(), forms - {'urejanj', 'urejanju', 'urejanji'}),
                         [])


class Names(unittest.TestCase):
    @staticmethod
    def paradigm(lemma, suffix, endings, tag):
        stem = lemma[:len(lemma) - len(suffix)]
        return [(stem + e, P(tag + 'ridtmoabcd'[i])) for i, e in enumerate(endings)]

    # A masculine paradigm of ten endings and a neuter one of six; filtra
    # fits both.
    MASCULINE = ['er', 'ra', 'ru', 'rom', 'ri', 'rov', 're', 'rih', 'roma', 'rja']
    NEUTER = ['a', 'e', 'i', 'o', 'u', 'am']

    def table(self):
        entries = {}
        for lemma in ('celica', 'datoteka', 'vrstica'):
            entries[(lemma, 'S')] = paradigms.noun_f(lemma)
        for lemma in ('meter', 'liter'):
            entries[(lemma, 'S')] = self.paradigm(lemma, 'er', self.MASCULINE, 'Som')
        for lemma in ('zela', 'bara'):
            entries[(lemma, 'S')] = self.paradigm(lemma, 'a', self.NEUTER, 'Sos')
        return induce.paradigms(entries)

    def test_a_word_names_the_lemma_whose_paradigm_explains_most(self):
        formula = {f for f, _ in paradigms.noun_f('formula')}
        # All of the neuter filtra, nine of the ten forms of filter.
        filtra = {'filt' + e for e in self.MASCULINE[:-1]} | {'filtr' + e for e in self.NEUTER}
        attested = formula | filtra
        got = generate.fit(generate.names(self.table(), ['formule', 'filtra'], attested, set()), attested)
        self.assertEqual([(g[0], g[1]) for g in got], [('filter', 'S'), ('formula', 'S')])
        # Not when the lexicon has the word, nor when the list lacks forms.
        self.assertEqual(generate.names(self.table(), ['formule'], attested, {'formule'}), {})
        few = attested - {'formulam', 'formulah'}
        self.assertEqual(generate.fit(generate.names(self.table(), ['formule'], few, set()), few), [])

    def test_infinitives(self):
        self.assertEqual(generate.infinitives({'shraniti', 'reči', 'shrani', 'Iti', 'delati'}, {'delati'}),
                         [('reči', 'G'), ('shraniti', 'G')])


class Induction(unittest.TestCase):
    def test_a_one_form_paradigm_is_no_paradigm_of_a_noun(self):
        entries = {('URL', 'S'): [('URL', P('Sz'))], ('HTTP', 'S'): [('HTTP', P('Sz'))],
                   ('meter', 'S'): paradigms.noun_m('meter', 'metr'),
                   ('liter', 'S'): paradigms.noun_m('liter', 'litr')}
        entries[('url', 'S')], entries[('http', 'S')] = [('url', P('Sz'))], [('http', P('Sz'))]
        # All forms but one: the full paradigm fits with a share below 1.
        forms = {f for f, _ in paradigms.noun_m('filter', 'filtr')} - {'filtroma'}
        got = induce.induce([('filter', 'S')], set(), entries, forms)
        self.assertEqual(len(got), 1)
        self.assertIn(('filtra', P('Somer---e')), got[0][2])


if __name__ == '__main__':
    unittest.main()
