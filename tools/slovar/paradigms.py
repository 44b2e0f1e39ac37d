"""Regular Slovenian paradigms for the hand seeds and the numerals.

Each generator gives (form, msd) pairs in a fixed order, the lemma's own
form first. Stems with a fleeting vowel or other changes are given by the
caller (odstotek -> stem odstotk, ničla -> genitive plural ničel).
"""

GENDERS = ('m', 'z', 's')
CASES = ('i', 'r', 'd', 't', 'm', 'o')
SOFT = ('c', 'č', 'j', 'š', 'ž')


def pad(msd):
    return (msd + '-' * 19)[:19]


def _noun_msd(g, n, c, anim='-'):
    m = list(pad('So' + g + n + c))
    if g == 'm' and n == 'e' and c == 't':
        m[7] = anim
    m[8] = n
    return ''.join(m)


def noun_m(lemma, stem=None, animate=False, nom=None):
    """Masculine nouns of the first declension (vprašaj, odstotek, evro, fi).

    stem: the oblique stem (odstotk, evr, fij); nom: the nominative and
    inanimate accusative singular (the lemma by default)."""
    stem = stem or lemma
    nom = nom or lemma
    o = 'e' if stem.endswith(SOFT) else 'o'
    table = [
        ('e', 'i', nom), ('e', 'r', stem + 'a'), ('e', 'd', stem + 'u'),
        ('e', 't', stem + 'a' if animate else nom), ('e', 'm', stem + 'u'), ('e', 'o', stem + o + 'm'),
        ('d', 'i', stem + 'a'), ('d', 'r', stem + o + 'v'), ('d', 'd', stem + o + 'ma'),
        ('d', 't', stem + 'a'), ('d', 'm', stem + 'ih'), ('d', 'o', stem + o + 'ma'),
        ('m', 'i', stem + 'i'), ('m', 'r', stem + o + 'v'), ('m', 'd', stem + o + 'm'),
        ('m', 't', stem + 'e'), ('m', 'm', stem + 'ih'), ('m', 'o', stem + 'i'),
    ]
    anim = 'd' if animate else 'n'
    return [(f, _noun_msd('m', n, c, anim)) for n, c, f in table]


def noun_f(lemma, gen=None):
    """Feminine nouns in -a (vejica, ničla); gen: the genitive plural."""
    stem = lemma[:-1]
    gen = gen or stem
    table = [
        ('e', 'i', 'a'), ('e', 'r', 'e'), ('e', 'd', 'i'), ('e', 't', 'o'), ('e', 'm', 'i'), ('e', 'o', 'o'),
        ('d', 'i', 'i'), ('d', 'r', None), ('d', 'd', 'ama'), ('d', 't', 'i'), ('d', 'm', 'ah'), ('d', 'o', 'ama'),
        ('m', 'i', 'e'), ('m', 'r', None), ('m', 'd', 'am'), ('m', 't', 'e'), ('m', 'm', 'ah'), ('m', 'o', 'ami'),
    ]
    return [(gen if e is None else stem + e, _noun_msd('z', n, c)) for n, c, e in table]


def noun_n(lemma, gen=None):
    """Neuter nouns in -o or -e (srebro, podpičje); gen: the genitive plural."""
    stem, v = lemma[:-1], lemma[-1]
    gen = gen or stem
    table = [
        ('e', 'i', v), ('e', 'r', 'a'), ('e', 'd', 'u'), ('e', 't', v), ('e', 'm', 'u'), ('e', 'o', v + 'm'),
        ('d', 'i', 'i'), ('d', 'r', None), ('d', 'd', v + 'ma'), ('d', 't', 'i'), ('d', 'm', 'ih'), ('d', 'o', v + 'ma'),
        ('m', 'i', 'a'), ('m', 'r', None), ('m', 'd', v + 'm'), ('m', 't', 'a'), ('m', 'm', 'ih'), ('m', 'o', 'i'),
    ]
    return [(gen if e is None else stem + e, _noun_msd('s', n, c)) for n, c, e in table]


def adjective_forms(stem, indefinite=None, soft=None):
    """Positive adjective forms as (form, gender, number, case, extra).

    extra is 'd' or 'n' for definite and indefinite masculine singular
    nominatives and inanimate accusatives, 'a' for the animate accusative,
    '' elsewhere. indefinite: the short masculine form (nov, mehek), None
    when the adjective has only the long one (levi)."""
    if soft is None:
        soft = stem.endswith(SOFT)
    no = 'e' if soft else 'o'
    out = []
    if indefinite is not None:
        out.append((indefinite, 'm', 'e', 'i', 'n'))
    out.append((stem + 'i', 'm', 'e', 'i', 'd'))
    out.append((stem + 'ega', 'm', 'e', 'r', ''))
    out.append((stem + 'emu', 'm', 'e', 'd', ''))
    if indefinite is not None:
        out.append((indefinite, 'm', 'e', 't', 'n'))
    out.append((stem + 'i', 'm', 'e', 't', 'd'))
    out.append((stem + 'ega', 'm', 'e', 't', 'a'))
    out.append((stem + 'em', 'm', 'e', 'm', ''))
    out.append((stem + 'im', 'm', 'e', 'o', ''))
    for c, e in zip(CASES, ('a', 'e', 'i', 'o', 'i', 'o')):
        out.append((stem + e, 'z', 'e', c, ''))
    for c, e in zip(CASES, (no, 'ega', 'emu', no, 'em', 'im')):
        out.append((stem + e, 's', 'e', c, ''))
    for g in GENDERS:
        for c, e in zip(CASES, ('a' if g == 'm' else 'i', 'ih', 'ima', 'a' if g == 'm' else 'i', 'ih', 'ima')):
            out.append((stem + e, g, 'd', c, ''))
    plural = {'m': ('i', 'ih', 'im', 'e', 'ih', 'imi'),
              'z': ('e', 'ih', 'im', 'e', 'ih', 'imi'),
              's': ('a', 'ih', 'im', 'a', 'ih', 'imi')}
    for g in GENDERS:
        for c, e in zip(CASES, plural[g]):
            out.append((stem + e, g, 'm', c, ''))
    return out


def adjective(lemma, kind='k', stem=None, degree='o'):
    """Adjectives (oglat, enakovreden) and participles (zavit/5zaviti).

    lemma is the base form; stem the oblique stem when it differs
    (enakovredn); kind the type letter. A lemma in -i has only long forms."""
    if lemma.endswith('i') and stem is None:
        stem, indefinite = lemma[:-1], None
    else:
        stem, indefinite = stem or lemma, lemma
    out = []
    for f, g, n, c, x in adjective_forms(stem, indefinite):
        m = list(pad('P' + kind + degree + g + n + c))
        if x in ('d', 'n'):
            m[6] = x
        if g == 'm' and n == 'e' and c == 't':
            m[8] = 'd' if x == 'a' else 'n'
        out.append((f, ''.join(m)))
    return out


def noun_adjectival(lemma, gender='m', animate=True):
    """Nouns with adjective endings (moški)."""
    out = []
    for f, g, n, c, x in adjective_forms(lemma[:-1]):
        if g != gender or x == 'n' or (x == 'd' and c == 't' and animate) or (x == 'a' and not animate):
            continue
        out.append((f, _noun_msd(g, n, c, 'd' if animate else 'n')))
    return out
