#!/usr/bin/env python3
"""The order of readings: the counts learned from a tagged text, their
likelihoods, the order of the lexicon's rows, and the refusal of induced
readings."""
import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))

import paradigms  # noqa: E402
import prior  # noqa: E402
import slovar  # noqa: E402

P = paradigms.pad


def row(form, msd, induced=0):
    return (form, P(msd), '', induced, 0)


def first_readings(ordered):
    """{form: [(lemma, msd)] in the order of the rows}."""
    out = {}
    for key, rows in ordered:
        for form, msd, _, _, _ in rows:
            out.setdefault(form.lower(), []).append((key[0], msd))
    return out


class Stream(unittest.TestCase):
    def test_units_lines_and_escapes(self):
        text = ('^Ime/ime<n><nt><sg><nom>/ime<n><nt><sg><acc>$ ^URL/*URL$[\n'
                ']^a\\/b/a\\/b<n>$^./.<sent>$[][\n\n]^je/biti<vbser>$')
        got = list(prior.units(text, True))
        self.assertEqual([(u[0], u[1]) for u in got], [(0, 'Ime'), (0, 'URL'), (1, 'a/b'), (1, '.'), (3, 'je')])
        self.assertEqual(got[0][2], ['ime<n><nt><sg><nom>', 'ime<n><nt><sg><acc>'])
        self.assertIsNone(got[1][2])
        self.assertEqual(list(prior.units(text))[0][2], 'ime<n><nt><sg><nom>')


class Estimate(unittest.TestCase):
    EVIDENCE = {('se', 'acc'): [('sebe', P('Zp---t--dos'))], ('se', 'ins'): [('sebe', P('Zp---o--dos'))],
                ('da', 'conj'): [('da', P('Vd'))], ('da', 'verb'): [('dati', P('Gppste--n'))]}

    def test_a_token_the_grammar_leaves_one_reading_counts_whole(self):
        c = prior.estimate({('se', ('acc',), 'acc'): 3}, self.EVIDENCE)
        self.assertAlmostEqual(c[('se', 'sebe', P('Zp---t--dos'))], 3.0)

    def test_the_tagger_takes_a_share_of_an_ambiguous_token(self):
        c = prior.estimate({('da', ('conj', 'verb'), 'verb'): 10}, self.EVIDENCE, rounds=0)
        verb, conj = c[('da', 'dati', P('Gppste--n'))], c[('da', 'da', P('Vd'))]
        self.assertAlmostEqual(verb + conj, 10.0)
        self.assertAlmostEqual(verb, 10 * (prior.TAGGER_SHARE + (1 - prior.TAGGER_SHARE) / 2))

    def test_unambiguous_tokens_decide_the_rest(self):
        # The grammar leaves acc alone 5 times; the ambiguous tokens, where
        # the tagger chooses ins, lean to acc by the form's own counts.
        c = prior.estimate({('se', ('acc',), 'acc'): 5, ('se', ('acc', 'ins'), 'ins'): 4}, self.EVIDENCE)
        self.assertGreater(c[('se', 'sebe', P('Zp---t--dos'))], c[('se', 'sebe', P('Zp---o--dos'))])
        self.assertAlmostEqual(sum(c.values()), 9.0)


class Likelihood(unittest.TestCase):
    def test_the_forms_counts_win_over_the_back_off(self):
        p = prior.Prior({('lahko', 'lahko/6lahek', P('Rno')): 20, ('lahka', 'lahek', P('Pkozei')): 50})
        like = p.likelihoods('lahko', [('lahek', P('Pkosei')), ('lahko/6lahek', P('Rno'))])
        self.assertGreater(like[1], like[0])

    def test_letters_of_the_text_order_a_form_it_lacks(self):
        # Plural genitives are frequent in the text, dual ones rare: a form
        # the text lacks puts its plural first.
        counts = {('točk', 'točka', P('Sozmr---m')): 30, ('točk', 'točka', P('Sozdr---d')): 1,
                  ('mest', 'mesto', P('Sosmr---m')): 10}
        p = prior.Prior(counts)
        like = p.likelihoods('celic', [('celica', P('Sozdr---d')), ('celica', P('Sozmr---m'))])
        self.assertGreater(like[1], like[0])

    def test_the_hand_table_comes_first_in_its_order(self):
        p = prior.Prior({('da', 'dati', P('Gppste--n')): 100},
                        first={'da': [('da', 'Vd'), ('da', 'L')]})
        like = p.likelihoods('da', [('dati', P('Gppste--n')), ('da', P('L')), ('da', P('Vdedid'))])
        self.assertEqual(sorted(range(3), key=lambda i: -like[i]), [2, 1, 0])

    def test_order_table_rows(self):
        t = prior.load_order()
        self.assertEqual(t['da'][0], ('da', 'Vd'))


class Order(unittest.TestCase):
    def order(self, entries, counts=None, text=None):
        return prior.order(entries, prior.Prior(counts or {}, text))

    def test_induced_readings_come_after_source_readings_of_their_form(self):
        entries = {('ga', 'S', 'm'): [row('ga', 'Somei---e', 1), row('gaja', 'Somer---e', 1)],
                   ('on', 'Z', ''): [row('on', 'Zotmei--n-s------e'), row('ga', 'Zot-et--d-s------e')]}
        # The induced noun is likelier by the counts; it still comes second.
        ordered, refused = self.order(entries, {('ga', 'ga', P('Somei---e')): 9})
        self.assertEqual(first_readings(ordered)['ga'][0][0], 'on')
        self.assertEqual(refused, 0)

    def test_the_likeliest_entry_of_a_form_comes_first(self):
        entries = {('lahek', 'P', ''): [row('lahek', 'Pkomein'), row('lahko', 'Pkosei')],
                   ('lahko/6lahek', 'R', ''): [row('lahko', 'Rno')]}
        ordered, _ = self.order(entries, {('lahko', 'lahko/6lahek', P('Rno')): 5})
        self.assertEqual(first_readings(ordered)['lahko'][0][0], 'lahko/6lahek')
        # Without counts the entries keep the order of their keys.
        ordered, _ = self.order(entries)
        self.assertEqual(first_readings(ordered)['lahko'][0][0], 'lahek')

    def test_of_two_forms_that_want_opposite_orders_the_frequent_one_wins(self):
        entries = {('a', 'S', 'm'): [row('a', 'Somei---e'), row('x', 'Somer---e'), row('y', 'Somed---e')],
                   ('b', 'S', 'm'): [row('b', 'Somei---e'), row('x', 'Somer---e'), row('y', 'Somed---e')]}
        counts = {('x', 'b', P('Somer---e')): 3, ('y', 'a', P('Somed---e')): 2}
        ordered, _ = self.order(entries, counts, {'x': 30, 'y': 20})
        got = first_readings(ordered)
        self.assertEqual(got['x'][0][0], 'b')
        self.assertEqual(got['y'][0][0], 'b')
        # With the counts of the text the other way round, a wins both.
        ordered, _ = self.order(entries, counts, {'x': 20, 'y': 30})
        self.assertEqual(first_readings(ordered)['x'][0][0], 'a')

    def test_rows_of_a_form_are_together_in_the_order_of_first_appearance(self):
        # celica: the forms keep the order in which they first appear (the
        # form made for a tag is the first that has it), and a form's
        # readings come likeliest first.
        rows = [row('celica', 'Sozei---e'), row('celic', 'Sozdr---d'), row('celicama', 'Sozdd---d'),
                row('celic', 'Sozmr---m')]
        counts = {('celic', 'celica', P('Sozmr---m')): 5}
        ordered, _ = self.order({('celica', 'S', 'z'): rows}, counts)
        self.assertEqual([(r[0], r[1][:5]) for r in ordered[0][1]],
                         [('celica', 'Sozei'), ('celic', 'Sozmr'), ('celic', 'Sozdr'), ('celicama', 'Sozdd')])

    def test_an_induced_reading_that_cannot_follow_the_source_is_refused(self):
        # a has a source reading of x and an induced one of y, b the other
        # way round: one entry must come first, and its induced reading
        # would precede the other's source reading.
        entries = {('a', 'S', 'm'): [row('a', 'Somei---e'), row('x', 'Somer---e'), row('y', 'Somed---e', 1)],
                   ('b', 'S', 'm'): [row('b', 'Somei---e'), row('y', 'Somer---e'), row('x', 'Somed---e', 1)]}
        ordered, refused = self.order(entries)
        self.assertEqual(refused, 1)
        seen = set()
        for _, rs in ordered:
            for form, _, _, induced, _ in rs:
                if induced:
                    seen.add(form)
                self.assertFalse(not induced and form in seen, form)


class Refusal(unittest.TestCase):
    def test_closed_forms_and_frequent_words_get_no_induced_reading(self):
        lex = slovar.Lexicon()
        found = [('na', [('na', P('Sozei---e')), ('ne', P('Sozer---e')), ('no', P('Sozet---e'))]),
                 ('gaj', [('gaj', P('Somei---e')), ('ga', P('Somer---e'))])]
        lemmas, readings, refused = slovar.add_induced(lex, found, {'na', 'ne', 'ga'})
        # The noun "na" is refused whole (its own form is a preposition),
        # "gaj" keeps all but the form of the pronoun.
        self.assertEqual((lemmas, readings, refused), (1, 1, 4))
        self.assertEqual(list(lex.entries), [('gaj', 'S', 'm')])


class SeedTokens(unittest.TestCase):
    def test_a_seed_takes_the_tokens_of_the_readings_whose_tag_it_refines(self):
        # "če": the catalogs count the subordinating Vde, which the seeds
        # replace by Vdedgd and Vvea-d.
        rivals = [P('Vdedgd'), P('Vvea-d')]
        replaced = {P('Vde'): 77.0, P('L'): 5.0}
        self.assertEqual(slovar.moved_tokens(replaced, P('Vdedgd'), rivals), 82.0)
        self.assertEqual(slovar.moved_tokens(replaced, P('Vvea-d'), rivals), 5.0)
        # Without rivals (the numerals) each new reading takes them all.
        self.assertEqual(slovar.moved_tokens(replaced, P('Vvea-d')), 82.0)
        self.assertEqual(slovar.moved_tokens(None, P('Vvea-d'), rivals), 0)


if __name__ == '__main__':
    unittest.main()
