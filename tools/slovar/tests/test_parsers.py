#!/usr/bin/env python3
"""The readers of outside input over random and mutated inputs: they give a
result or their own Error, never another exception."""
import os
import random
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))

import apertium  # noqa: E402
import induce  # noqa: E402
import lexicon  # noqa: E402
import msdmap  # noqa: E402
import prior  # noqa: E402
import seeds  # noqa: E402

ALPHABET = 'abcčsšzž<>+#\t\n-0123456789 |()εé'


def mutate(rng, text):
    chars = list(text)
    for _ in range(rng.randint(1, 4)):
        op = rng.randrange(3)
        pos = rng.randrange(len(chars) + 1)
        if op == 0 and chars:
            del chars[min(pos, len(chars) - 1)]
        elif op == 1:
            chars.insert(pos, rng.choice(ALPHABET))
        elif chars:
            chars[min(pos, len(chars) - 1)] = rng.choice(ALPHABET)
    return ''.join(chars)


def random_dag(rng):
    """A random acyclic transducer listing and its number of paths."""
    n = rng.randint(2, 8)
    lines, arcs = [], {}
    for s in range(n - 1):
        for _ in range(rng.randint(0, 3)):
            t = rng.randint(s + 1, n - 1)
            arcs.setdefault(s, []).append(t)
            lines.append('%d\t%d\t%s\t%s\t0.0' % (s, t, rng.choice('abε'), rng.choice(['<n>', 'x', 'ε'])))
    finals = sorted(rng.sample(range(n), rng.randint(1, n)))
    lines += ['%d\t0.0' % f for f in finals]
    count = {}
    for s in reversed(range(n)):
        count[s] = (1 if s in finals else 0) + sum(count[t] for t in arcs.get(s, ()))
    return '\n'.join(lines) + '\n', count[0]


class Parsers(unittest.TestCase):
    def test_transducer_listing(self):
        rng = random.Random(1)
        for _ in range(1500):
            text, expected = random_dag(rng)
            trans, finals = apertium.sections(text)[0]
            self.assertEqual(len(apertium.paths(trans, finals)), expected)
            try:
                for tr, fi in apertium.sections(mutate(rng, text)):
                    for a, b in apertium.paths(tr, fi):
                        self.assertIsInstance(a, str)
                        self.assertIsInstance(b, str)
            except apertium.Error:
                pass

    def test_analyses(self):
        rng = random.Random(2)
        table = msdmap.Table()
        base = ['nov<adj><m><sg><acc><ind>', 'Cilić<np><cog><ma>+pos<adj><f><pl><ins>',
                'davek<n><mi><sg><nom># na dohodek', 'biti<vbser><pres><neg><p3><sg>',
                'prpers<prn><pers><p1><mfn><sg><acc>', 'pet<num><f><pl><acc>']
        items = []
        for _ in range(1500):
            a = mutate(rng, rng.choice(base))
            lemma, symbols, possessor = msdmap.parse(a)
            self.assertIsInstance(lemma, str)
            m = table.msd(symbols[0] if symbols else None, symbols)
            if m is not None:
                self.assertEqual(len(m), 19)
                self.assertEqual(m[18], '-')
            items.append(('w%d' % len(items), a))
        mapped, _ = msdmap.map_analyses(items, table)
        for form, lemma, msd, _ in msdmap.second_pass(mapped):
            self.assertEqual(len(msd), 19)

    def test_lexicon_and_seed_rows(self):
        rng = random.Random(3)
        line = 'novega\tnov\tPkomer-------------\t0\t\t0\n'
        with tempfile.TemporaryDirectory() as tmp:
            for i in range(500):
                path = os.path.join(tmp, 'l.tsv')
                with open(path, 'w', encoding='utf-8') as f:
                    f.write(mutate(rng, line))
                try:
                    for row in lexicon.read(path):
                        self.assertEqual(len(row), 6)
                except lexicon.Error:
                    pass
                seed = os.path.join(tmp, 's.tsv')
                with open(seed, 'w', encoding='utf-8') as f:
                    f.write(mutate(rng, rng.choice(['odstotek\t@noun-m\tstem=odstotk\n', 'ali\tVpel-n\n',
                                                    "dvoje\tKi-eib----mr\t\t#dvó|je\n"])))
                try:
                    for _, form, msd, _, _ in seeds.load(seed):
                        self.assertEqual(len(msd), 19)
                except seeds.Error:
                    pass

    def test_thesaurus(self):
        rng = random.Random(4)
        text = 'ISO8859-2\nžal|1\n(sam.)|pasica|prepasnica\nšala|2\n(sam.)|vic\n(gl.)|x\n'
        with tempfile.TemporaryDirectory() as tmp:
            path = os.path.join(tmp, 'th.dat')
            for _ in range(500):
                with open(path, 'wb') as f:
                    f.write(mutate(rng, text).encode('iso8859-2', 'replace'))
                try:
                    for word, cat in induce.headwords(path):
                        self.assertIn(cat, 'SPGR')
                except induce.Error:
                    pass

    def test_tagger_stream_and_order_table(self):
        rng = random.Random(5)
        stream = '^Ime/ime<n><nt><sg><nom>/ime<n><acc>$ ^URL/*URL$[\n]^a\\/b/a<n>$^./.<sent>$[][\n]'
        for _ in range(1500):
            for line, form, analyses in prior.units(mutate(rng, stream), True):
                self.assertIsInstance(line, int)
                self.assertIsInstance(form, str)
                self.assertTrue(analyses is None or all(isinstance(a, str) for a in analyses))
        with tempfile.TemporaryDirectory() as tmp:
            path = os.path.join(tmp, 'order.tsv')
            for _ in range(500):
                with open(path, 'w', encoding='utf-8') as f:
                    f.write(mutate(rng, 'da\tda\tVd\nnaj\tnaj\tL\n'))
                try:
                    for form, wanted in prior.load_order(path).items():
                        self.assertTrue(all(len(w) == 2 for w in wanted))
                except prior.Error:
                    pass


if __name__ == '__main__':
    unittest.main()
