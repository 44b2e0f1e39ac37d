"""Lemmas induced from the headwords of mythes-sl.

mythes-sl lists headwords with a part of speech but no forms. A headword
that the lexicon lacks becomes a lemma when one of the lexicon's paradigms
fits it: a paradigm is a lemma ending with its {form ending, MSD} set,
taken from at least two lemmas of the lexicon; it fits when the headword
ends in its lemma ending, and it is kept when hunspell-sl attests at least
80% of the forms it makes (the paradigm with the highest share wins).
hunspell alone cannot propose lemmas (one-form paradigms are always
attested), so the headwords come from mythes only.
"""
import os

DEFAULT_DAT = '/usr/share/mythes/th_sl_SI_v2.dat'
POS = {'(sam.)': 'S', '(prid.)': 'P', '(gl.)': 'G', '(prisl.)': 'R'}
MIN_LEMMAS = 2
MIN_SHARE = 0.8
# Nouns, adjectives and verbs inflect: a paradigm of one or two forms (an
# abbreviation's) fits every headword and is no paradigm for them.
MIN_ENDINGS = {'S': 3, 'P': 3, 'G': 3}


class Error(Exception):
    pass


def headwords(path=DEFAULT_DAT):
    """Sorted (word, category letter) of the one-word headwords."""
    if not os.path.exists(path):
        raise Error('%s not found (package mythes-sl)' % path)
    with open(path, 'rb') as f:
        enc = f.readline().strip().decode('ascii', 'replace').replace('ISO8859', 'iso8859')
        data = f.read()
    try:
        text = data.decode(enc, 'replace')
    except LookupError:
        raise Error('%s: unknown encoding %r on its first line' % (path, enc))
    out = set()
    lines = text.split('\n')
    i = 0
    while i < len(lines):
        line = lines[i]
        i += 1
        if not line or '|' not in line or line.startswith('('):
            continue
        word, count = line.rsplit('|', 1)
        try:
            n = int(count)
        except ValueError:
            continue
        if n < 0:
            continue
        for sense in lines[i:i + n]:
            pos = sense.split('|', 1)[0]
            if pos in POS and ' ' not in word and word.replace('-', '').isalpha():
                out.add((word, POS[pos]))
        i += n
    return sorted(out)


def _stem_length(lemma, forms):
    n = len(lemma)
    for f in forms:
        k = 0
        m = min(n, len(f))
        while k < m and f[k] == lemma[k]:
            k += 1
        n = k
    return n


def paradigms(entries):
    """Paradigms of the lexicon's entries.

    entries: {(lemma, category letter): [(form, msd)]}. Returns
    {(category, capitalised, lemma ending): [(endings, rows, count)]} with
    the most frequent paradigm first."""
    counts = {}
    for (lemma, cat), rows in entries.items():
        k = _stem_length(lemma, [f for f, _ in rows])
        if k == 0:
            continue
        items = tuple(sorted({(f[k:], m) for f, m in rows}))
        key = (cat, lemma[:1].isupper(), lemma[k:], items)
        counts[key] = counts.get(key, 0) + 1
    out = {}
    for (cat, cap, suffix, items), n in counts.items():
        if n < MIN_LEMMAS:
            continue
        endings = frozenset(e for e, _ in items)
        out.setdefault((cat, cap, suffix), []).append((endings, items, n))
    for v in out.values():
        v.sort(key=lambda p: (-p[2], p[1]))
    return out


def induce(candidates, known, entries, attested, table=None, min_share=MIN_SHARE):
    """[(lemma, category, [(form, msd)])] for the candidates that fit.

    candidates: (word, category); known: {(lemma, category)} already in the
    lexicon; entries: as for paradigms() (or table, what paradigms() gives
    for them); attested: hunspell's forms."""
    table = table or paradigms(entries)
    out = []
    for word, cat in candidates:
        if (word, cat) in known:
            continue
        cap = word[:1].isupper()
        best = None
        for k in range(len(word), 0, -1):
            group = table.get((cat, cap, word[k:]))
            if not group:
                continue
            stem = word[:k]
            seen = {}
            for endings, items, n in group:
                if len(endings) < MIN_ENDINGS.get(cat, 1):
                    continue
                good = 0
                for e in endings:
                    a = seen.get(e)
                    if a is None:
                        a = seen[e] = (stem + e) in attested
                    good += a
                share = good / len(endings)
                # Higher share, then the more frequent paradigm, then the
                # longer lemma ending; the order of the group breaks ties.
                score = (share, n, len(word) - k)
                if best is None or score > best[0]:
                    best = (score, stem, items)
        if best is None or best[0][0] < min_share:
            continue
        _, stem, items = best
        out.append((word, cat, [(stem + e, m) for e, m in items]))
    return out
