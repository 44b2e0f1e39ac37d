#!/usr/bin/env python3
"""Word tokens and coverage counts of the coverage tool."""
import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))

import coverage  # noqa: E402


class Coverage(unittest.TestCase):
    def test_tokens(self):
        cases = [("Datoteke ni bilo.", ['Datoteke', 'ni', 'bilo']),
                 ("e-pošta in 'x' 12 kg", ['e-pošta', 'in', 'x', 'kg']),
                 ("rock'n'roll --x- %d", ["rock'n'roll", 'x', 'd']),
                 ("", [])]
        for text, words in cases:
            with self.subTest(text=text):
                self.assertEqual(coverage.tokens(text), words)

    def test_counts_ignore_case(self):
        total, hit, unknown = coverage.coverage(['Hiša', 'hiša', 'HIŠA', 'datoteka', 'Datoteka'], {'hiša'})
        self.assertEqual((total, hit), (5, 3))
        self.assertEqual(unknown['datoteka'], 2)


if __name__ == '__main__':
    unittest.main()
