#!/usr/bin/env python3
"""Scores the readings chosen for a hand-analysed slice of catalog text.

    score_slice.py --dir DIR --razcleni PROGRAM [--slice FILE]
                   [--lemma P] [--pos P] [--tag P]

The slice (golden-slice.tsv) holds sentences of the Slovenian translation
catalogs, each a line "> text", followed by the correct reading of each of
its Slovenian words, "form<TAB>lemma<TAB>tag", written by hand. The
collection in DIR analyses the sentences through the language library
(PROGRAM is oratel-razcleni, by default with basic parsing); its first reading of
each word is its choice. Apertium's Slovenian tagger (lt-proc, cg-proc,
apertium-tagger with the pair's .prob) analyses the same text, its choices
mapped to readings through DIR/lexicon-prior.tsv. Both are scored: the
share of words whose lemma (its base text, case aside), part of speech
(the tag's first letter) and whole tag (19 letters) are right; a word
without a reading is wrong in all three. The status is 1 when the
collection's shares are below the given percentages or a package is
missing.
"""
import argparse
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
TOOL = os.path.dirname(HERE)
sys.path.insert(0, TOOL)

import numerals  # noqa: E402
import prior  # noqa: E402

SLICE = os.path.join(HERE, 'golden-slice.tsv')


def pad(msd):
    return (msd + '-' * 19)[:19]


def read_slice(path):
    """[(sentence, [(form, lemma, tag)])]."""
    out = []
    with open(path, encoding='utf-8') as f:
        for n, line in enumerate(f, 1):
            line = line.rstrip('\n')
            if not line or line.startswith('#'):
                continue
            if line.startswith('> '):
                out.append((line[2:], []))
                continue
            cols = line.split('\t')
            if len(cols) != 3 or not out:
                raise SystemExit('%s:%d: expected form, lemma and tag' % (path, n))
            out[-1][1].append((cols[0], cols[1], pad(cols[2])))
    return out


def utf16_length(text):
    return len(text.encode('utf-16-le')) // 2


def project_choices(program, folder, text_path, sentences, depth):
    """For each sentence, [(form, [(lemma, tag)] of its first reading)]."""
    out = subprocess.run([program, '--depth', str(depth), os.path.join(folder, 'LRSLSL.TPZ'), text_path],
                         check=True, stdout=subprocess.PIPE).stdout.decode('utf-8')
    starts, at = [], 0
    for s in sentences:
        starts.append(at)
        at += utf16_length(s) + 1
    result = [[] for _ in sentences]
    for line in out.split('\n'):
        cols = line.strip().split('\t')
        if len(cols) != 4 or '-' not in cols[0]:
            continue
        start = int(cols[0].split('-')[0])
        k = max(i for i, s in enumerate(starts) if s <= start)
        choice = []
        if cols[2] == 'word' and cols[3] != '-':
            first = cols[3].split('; ')[0]
            if first.endswith(' tokens)'):
                first = first[:first.rindex(' (')]
            lemma, tag = first.rsplit(' ', 1)
            choice = [(lemma, pad(tag))]
        result[k].append((cols[1], choice))
    return result


def apertium_choices(text_path, folder, sentences):
    """As project_choices, for Apertium's tagger: every reading the chosen
    analysis maps to."""
    evidence = {}
    with open(os.path.join(folder, 'lexicon-prior.tsv'), encoding='utf-8') as f:
        for line in f:
            if line.startswith('#'):
                continue
            form, analysis, lemma, msd, _ = line.rstrip('\n').split('\t')
            evidence.setdefault((form, analysis.lower()), []).append((lemma, msd))
    with open(text_path, encoding='utf-8') as f:
        out = prior.Tagging(f.read().split('\n')[:-1]).outputs()[1]
    result = [[] for _ in sentences]
    for line, form, analysis in prior.units(out):
        if line < len(result):
            key = (form.lower(), (analysis or '').lower())
            result[line].append((form, evidence.get(key, [])))
    return result


class Score:
    def __init__(self):
        self.words = self.lemma = self.pos = self.tag = self.unmatched = 0

    def add(self, gold, choices):
        self.words += 1
        if choices is None:
            self.unmatched += 1
            return
        g_lemma = numerals.base_text(gold[1]).lower()
        self.lemma += any(numerals.base_text(lemma).lower() == g_lemma for lemma, _ in choices)
        self.pos += any(tag[0] == gold[2][0] for _, tag in choices)
        self.tag += any(tag == gold[2] for _, tag in choices)

    def share(self, n):
        return 100.0 * n / self.words if self.words else 0.0

    def line(self, name):
        return '%-10s words %4d  lemma %5.1f%%  part of speech %5.1f%%  tag %5.1f%%%s' % (
            name, self.words, self.share(self.lemma), self.share(self.pos), self.share(self.tag),
            '  (%d not found in its tokens)' % self.unmatched if self.unmatched else '')


def score(slice_rows, chosen, misses=None):
    """Aligns each sentence's words with the tokens in order, by form."""
    s = Score()
    for (sentence, gold), tokens in zip(slice_rows, chosen):
        j = 0
        for g in gold:
            k = j
            while k < len(tokens) and tokens[k][0].lower() != g[0].lower():
                k += 1
            if k == len(tokens):
                s.add(g, None)
                continue
            s.add(g, tokens[k][1])
            if misses is not None and (g[1], g[2]) not in tokens[k][1]:
                misses.append((g, tokens[k][1][:1]))
            j = k + 1
    return s


def main():
    ap = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    ap.add_argument('--dir', required=True)
    ap.add_argument('--razcleni', required=True)
    ap.add_argument('--slice', default=SLICE)
    ap.add_argument('--depth', type=int, default=3, help='depth of the analysis (3: basic parsing)')
    ap.add_argument('--lemma', type=float, default=0)
    ap.add_argument('--pos', type=float, default=0)
    ap.add_argument('--tag', type=float, default=0)
    ap.add_argument('--misses', action='store_true', help='list the words the collection gets wrong')
    args = ap.parse_args()
    for name in ('LRSLSL.TPZ', 'lexicon-prior.tsv'):
        if not os.path.exists(os.path.join(args.dir, name)):
            print('%s was not built in %s: install apertium-hbs-slv, cg3, lttoolbox-dev, hunspell-sl, '
                  'hunspell-tools, mythes-sl and the catalogs of setup.sh, and build again' % (name, args.dir))
            return 1
    rows = read_slice(args.slice)
    with tempfile.NamedTemporaryFile('w', encoding='utf-8', suffix='.txt') as f:
        f.write(''.join(s + '\n' for s, _ in rows))
        f.flush()
        misses = []
        mine = score(rows, project_choices(args.razcleni, args.dir, f.name, [s for s, _ in rows], args.depth), misses)
        try:
            theirs = score(rows, apertium_choices(f.name, args.dir, [s for s, _ in rows]))
        except prior.Error as e:
            print('apertium: %s' % e)
            return 1
    print('golden slice: %d sentences, %d words; the collection at depth %d' % (len(rows), mine.words, args.depth))
    print(mine.line('collection'))
    print(theirs.line('apertium'))
    if args.misses:
        for g, got in misses:
            print('  %-16s %-24s %-20s got %s' % (g[0], g[1], g[2].rstrip('-'),
                                                   ' '.join('%s %s' % (l, t.rstrip('-')) for l, t in got)))
    status = 0
    for name, got, least in (('lemma', mine.lemma, args.lemma), ('part of speech', mine.pos, args.pos),
                             ('tag', mine.tag, args.tag)):
        if mine.share(got) < least:
            print('the collection is below %.1f%% in %s' % (least, name))
            status = 1
    return status


if __name__ == '__main__':
    sys.exit(main())
