"""Readings the sources lack, made by the regular Slovenian paradigms and
kept only where hunspell-sl's word list attests the form.

- Verb cells (verb_cells): from a verb's present third person singular P
  (dela, misli, nese, pije, kupuje, pritisne, izbriše) its conjugation
  class is the last letter: the present (P+m, P+š, P+va, P+ta, P+mo, P+te),
  the imperative (a: delaj; i: misli; e: nesi, izbriši, after a vowel and
  j: pij, kupuj; a verb in -či may change č and ž to c and z: reci), each
  with -va, -ta, -mo, -te, and, for an infinitive in a vowel and -ti, the
  l-participle (-l, -la, -lo, -li, -le) and the supine. Irregular verbs
  (biti, iti, jesti, vedeti, imeti, hoteti and their compounds) are left
  alone, and a form another verb already has is not taken.
- Passive participles (participles): -ati gives -an (izbrisan), -iti the
  stem with its consonant softened and -en (nastavljen, shranjen,
  zapuščen), -eti -en or -t; the participle becomes an adjective entry
  "participle/5verb" when hunspell attests most of its forms.
- Verbal nouns (verbal_nouns): -ati and -eti give -nje (urejanje,
  videnje), a neuter noun of the -je paradigm, when hunspell attests most
  of its forms.
- Lemmas from hunspell: an infinitive (-ti, -či) that no entry has
  (infinitives, for induce.py to test with the lexicon's paradigms), and
  the nouns and adjectives that a word names by the endings of their
  paradigms (names: formule names formula), kept where hunspell attests
  nearly every form of the paradigm that explains most of its words (fit:
  filtra is of filter, not of a neuter filtra).
"""
import math

import paradigms

PRESENT = (('pe', 'm'), ('de', 'š'), ('pd', 'va'), ('dd', 'ta'), ('td', 'ta'), ('pm', 'mo'), ('dm', 'te'))
IMPERATIVE = (('de', ''), ('pd', 'va'), ('dd', 'ta'), ('pm', 'mo'), ('dm', 'te'))
L_PARTICIPLE = (('l', ('em',)), ('la', ('ez', 'dm', 'ms')), ('lo', ('es',)), ('li', ('mm', 'dz', 'ds')),
                ('le', ('mz',)))
IRREGULAR = ('biti', 'iti', 'jesti', 'vedeti', 'imeti', 'hoteti')
IRREGULAR_ENDINGS = ('vedeti', 'vedati', 'jesti')
VOWELS = 'aeiou'
# Softening of a stem's last consonants before the -en of a participle.
SOFT = (('st', 'šč'), ('zd', 'žj'), ('sk', 'šč'), ('p', 'plj'), ('b', 'blj'), ('m', 'mlj'), ('v', 'vlj'),
        ('f', 'flj'), ('n', 'nj'), ('l', 'lj'), ('t', 'č'), ('d', 'j'), ('s', 'š'), ('z', 'ž'), ('c', 'č'),
        ('k', 'č'), ('g', 'ž'))
MIN_SHARE = 0.8
# The share of a noun's or adjective's endings hunspell must attest when
# only its words name it.
MIN_SHARE_WORDS = 0.9


def _verb(msd, aspect):
    return paradigms.pad(msd[:14] + aspect)


def _aspect(rows):
    letters = sorted(m[14] for _, m in rows if m[14] != '-')
    return max(sorted(set(letters)), key=letters.count) if letters else '-'


def irregular(lemma):
    """Verbs whose forms the rules do not make: a lemma with a note, the
    irregular verbs, and the compounds of those that keep their forms."""
    return ' ' in lemma or lemma in IRREGULAR or lemma.endswith(IRREGULAR_ENDINGS)


def imperative_stems(p, infinitive):
    """The candidate imperative stems of a verb with present P, likelier first."""
    v = p[-1]
    if v == 'a':
        return [p + 'j']
    if v == 'i':
        return [p]
    if p.endswith('je') and len(p) > 2 and p[-3] in VOWELS:
        return [p[:-1]]
    plain = p[:-1] + 'i'
    if infinitive.endswith('či') and p[-2] in 'čž':
        return [p[:-2] + {'č': 'c', 'ž': 'z'}[p[-2]] + 'i', plain]
    return [plain]


def verb_cells(lemma, rows, attested, taken=lambda form: False):
    """[(form, msd)] of the cells of a verb's paradigm that its rows lack.

    rows: the verb's (form, msd); attested: hunspell's forms; taken: true
    of a form that another verb has."""
    if irregular(lemma) or not lemma.endswith(('ti', 'či')):
        return []
    # A cell whose forms hunspell all lacks counts as missing (the source
    # writes "moreste" where Slovenian has "morete").
    have = {m[:14] for f, m in rows if f in attested}
    aspect = _aspect(rows)
    forms = {f for f, _ in rows}
    out, made = [], set()

    def add(form, msd):
        msd = _verb(msd, aspect)
        if msd[:14] not in have and form in attested and not taken(form) and (form, msd) not in made:
            out.append((form, msd))
            made.add((form, msd))

    # Every present whose first person is there too (a lemma may hold two
    # verbs: moči has more and moči).
    for p in sorted(f for f, m in rows if m.startswith('Gppste') and f + 'm' in forms):
        if len(p) < 3 or p[-1] not in 'aie' or p.endswith('gre'):
            continue
        for pn, e in PRESENT:
            add(p + e, 'Gpps' + pn + '--n-----')
        for stem in imperative_stems(p, lemma):
            if stem in attested:
                for pn, e in IMPERATIVE:
                    add(stem + e, 'Gpv-' + pn + '--------')
                break
    if lemma.endswith('ti') and lemma[-3] in VOWELS:
        stem = lemma[:-2]
        for e, cells in L_PARTICIPLE:
            for ng in cells:
                add(stem + e, 'Gpdr-' + ng + 't------')
        add(stem + 't', 'Gpm-----------')
    return out


def participle_candidates(verb):
    """Candidate passive participles of a verb's infinitive, likelier first."""
    if irregular(verb) or not verb.endswith('ti') or len(verb) < 5:
        return []
    if verb.endswith('ati'):
        return [verb[:-2] + 'n']
    if verb.endswith('iti'):
        stem = verb[:-3]
        out = []
        for a, b in SOFT:
            if stem.endswith(a):
                out.append(stem[:-len(a)] + b + 'en')
                break
        return out + [stem + 'en']
    if verb.endswith('eti'):
        return [verb[:-2] + 'n', verb[:-3] + 'en', verb[:-2] + 't']
    if verb.endswith('uti'):
        return [verb[:-2] + 't']
    return []


def _share(rows, attested):
    forms = {f for f, _ in rows}
    return sum(f in attested for f in forms) / len(forms) if forms else 0.0


def participles(verbs, known, attested):
    """[(lemma "participle/5verb", [(form, msd)])] for the verbs whose
    participle hunspell attests; known: (base text, category) of entries."""
    out = []
    for verb in verbs:
        for part in participle_candidates(verb):
            if part not in attested or (part, 'P') in known:
                continue
            rows = paradigms.adjective(part, 'd')
            if _share(rows, attested) >= MIN_SHARE:
                out.append(('%s/5%s' % (part, verb), [(f, m) for f, m in rows if f in attested]))
                break
    return out


def verbal_nouns(verbs, known, attested):
    """[(noun, [(form, msd)])] of the verbal nouns in -nje of the verbs."""
    out = []
    for verb in verbs:
        if irregular(verb) or not verb.endswith(('ati', 'eti')):
            continue
        noun = verb[:-2] + 'nje'
        if noun not in attested or (noun, 'S') in known:
            continue
        rows = paradigms.noun_n(noun)
        if _share(rows, attested) >= MIN_SHARE:
            out.append((noun, [(f, m) for f, m in rows if f in attested]))
    return out


def infinitives(attested, forms):
    """[(word, 'G')] of hunspell's infinitives (-ti, -či) that are no form
    of the lexicon (forms, lower case)."""
    return sorted((w, 'G') for w in attested if w.endswith(('ti', 'či')) and w.islower() and w not in forms)


def names(table, words, attested, forms):
    """The noun and adjective lemmas that words (lower case) may belong to by
    the paradigms of table (induce.paradigms): {word: [(lemma, category,
    stem length, endings, rows, lemmas of the paradigm)]} for the paradigms
    of at least six endings that the word's ending fits. forms: the
    lexicon's forms (lower case), which are no new words or lemmas."""
    by_ending = {}
    for (cat, cap, suffix), group in table.items():
        if cat not in 'SP' or cap:
            continue
        for endings, items, n in group:
            if len(endings) >= 6:
                for e in endings:
                    by_ending.setdefault(e, []).append((cat, suffix, endings, items, n))
    out = {}
    for word in words:
        if word in forms or not word.isalpha() or not word.islower():
            continue
        for k in range(min(len(word), 5) + 1):
            stem = word[:len(word) - k]
            for cat, suffix, endings, items, n in by_ending.get(word[len(word) - k:], ()):
                lemma = stem + suffix
                if len(lemma) > 2 and lemma not in forms and lemma in attested:
                    out.setdefault(word, []).append((lemma, cat, len(stem), endings, items, n))
    return out


def fit(names, attested, min_share=MIN_SHARE_WORDS):
    """[(lemma, category, [(form, msd)])] of the lemmas of the words of
    names: for each word the paradigm that explains the most of hunspell's
    words, weighed by the log of the lemmas it has (a word's forms may
    also be another word's, as miške and miškom of mišek: the common
    paradigm of miška wins), kept when hunspell attests at least min_share
    of its endings; a lemma once."""
    best = {}
    for word in sorted(names):
        top = None
        for lemma, cat, k, endings, items, n in names[word]:
            stem = lemma[:k]
            good = sum((stem + e) in attested for e in endings)
            score = (good + math.log2(n), good / len(endings), cat, lemma)
            if top is None or score > top[0]:
                top = (score, lemma, cat, [(stem + e, m) for e, m in items])
        if top and top[0][1] >= min_share and top[1] not in best:
            best[top[1]] = (top[2], top[3])
    return [(lemma, cat, rows) for lemma, (cat, rows) in sorted(best.items())]
