"""Lemmas for hunspell-sl's words by their affix classes.

Each stem of sl_SI.dic carries flags, and each flag names a class of
affixes of sl_SI.aff; a stem with its suffix flags makes a family of forms,
the forms of one word (prefix flags make further stems with the same
suffixes). Families whose forms the lexicon has teach what a family of
those flags is: the lexicon's entry that has most of its forms gives the
relation (stem cut, lemma ending, paradigm rows relative to the stem that
is left). A family the lexicon lacks takes the relation of its flags that
explains at least MIN_EXPLAINED of its forms, among those learned from at
least MIN_LEMMAS families of the same flags and initial case, weighed by
how often it was learned; its lemma must be attested and hunspell must
attest at least MIN_ATTESTED of the paradigm's forms.
Flags alone never make a lemma of a family of fewer than MIN_FORMS forms
(every short paradigm fits it), and forms of flagless stems are left to
the other rules.
"""
import re

from hunspell import _encoding

MIN_LEMMAS = 2
MIN_EXPLAINED = 0.9
MIN_ATTESTED = 0.8
MIN_FORMS = 3  # a family of fewer forms says too little of its paradigm
MAX_CUT = 4  # letters a relation may cut from a stem
TOP = 24  # the relations of one key tried, the most frequent first


class Affix:
    __slots__ = ('strip', 'add', 'cond')

    def __init__(self, strip, add, cond):
        self.strip, self.add, self.cond = strip, add, cond


def _condition(cond, suffix):
    if cond == '.':
        return None
    return re.compile(('(?:%s)$' if suffix else '^(?:%s)') % cond)


def parse_aff(text):
    """{flag: (suffix?, [Affix])} of the text of an .aff file."""
    classes = {}
    for line in text.split('\n'):
        f = line.split()
        if len(f) < 4 or f[0] not in ('SFX', 'PFX'):
            continue
        suffix = f[0] == 'SFX'
        if f[1] not in classes:
            classes[f[1]] = (suffix, [])  # the header: SFX flag cross count
            continue
        if len(f) < 5:
            continue
        strip = '' if f[2] == '0' else f[2]
        add = '' if f[3] == '0' else f[3].split('/')[0]
        classes[f[1]][1].append(Affix(strip, add, _condition(f[4], suffix)))
    return classes


def parse_dic(text):
    """[(stem, flags)] of the text of a .dic file (its count line left out)."""
    out = []
    for line in text.split('\n')[1:]:
        line = line.strip()
        if not line:
            continue
        stem, _, flags = line.partition('/')
        out.append((stem, flags))
    return out


def read(dic, aff):
    """The stems and affix classes of a hunspell dictionary."""
    enc = _encoding(aff).replace('ISO8859', 'iso8859')
    with open(aff, 'rb') as f:
        classes = parse_aff(f.read().decode(enc, 'replace'))
    with open(dic, 'rb') as f:
        stems = parse_dic(f.read().decode(enc, 'replace'))
    return stems, classes


def _suffixed(stem, affixes):
    for a in affixes:
        if a.strip and not stem.endswith(a.strip):
            continue
        if a.cond is not None and not a.cond.search(stem):
            continue
        yield stem[:len(stem) - len(a.strip)] + a.add


def families(stems, classes):
    """[(stem, suffix flags, frozenset of forms)] of the stems: one for each
    stem with its suffix flags, and one for each prefix of it."""
    out = []
    for stem, flags in stems:
        sfx = ''.join(sorted(c for c in set(flags) if c in classes and classes[c][0]))
        bases = [stem]
        for c in sorted(set(flags)):
            if c in classes and not classes[c][0]:
                for a in classes[c][1]:
                    if (a.cond is None or a.cond.search(stem)) and stem.startswith(a.strip):
                        bases.append(a.add + stem[len(a.strip):])
        for b in bases:
            forms = {b}
            for c in sfx:
                forms.update(_suffixed(b, classes[c][1]))
            out.append((b, sfx, frozenset(forms)))
    return out


def _common(stem, forms):
    n = len(stem)
    for f in forms:
        k = 0
        m = min(n, len(f))
        while k < m and f[k] == stem[k]:
            k += 1
        n = k
    return n


def learn(fams, owners, entries):
    """{(flags, capitalised, stem cut): [(relation, families, endings)]},
    the most frequent first.

    owners: {form: [entry key]} of the lexicon's open-class entries;
    entries: {entry key: [(form, msd)]}. A relation is (stem cut, lemma
    ending, category, rows as (ending, msd) after the stem); endings is the
    set of its rows' endings."""
    counts = {}
    for stem, flags, forms in fams:
        if not flags or len(forms) < MIN_FORMS:
            continue
        votes = {}
        for f in forms:
            for key in owners.get(f, ()):
                votes[key] = votes.get(key, 0) + 1
        if not votes:
            continue
        key = min(votes, key=lambda k: (-votes[k], k))
        if votes[key] * 2 < len(forms):
            continue
        lemma = key[0]
        rows = entries[key]
        c = _common(stem, [lemma] + [f for f, _ in rows])
        if len(stem) - c > MAX_CUT or c == 0:
            continue
        rel = (stem[c:], lemma[c:], key[1], tuple(sorted({(f[c:], m) for f, m in rows})))
        k = (flags, stem[:1].isupper(), stem[c:])
        counts.setdefault(k, {})
        counts[k][rel] = counts[k].get(rel, 0) + 1
    out = {}
    for k, rels in counts.items():
        kept = sorted(((r, n) for r, n in rels.items() if n >= MIN_LEMMAS), key=lambda x: (-x[1], x[0]))
        if kept:
            out[k] = [(r, n, frozenset(e for e, _ in r[3])) for r, n in kept[:TOP]]
    return out


def derive(fams, table, known_forms, known_lemmas, attested):
    """[(lemma, category, base, rows, missing)] of the families the lexicon
    lacks: the lemma and the paradigm their flags and forms decide, as the
    stem left (base) and the relation's rows ((ending, msd) after it), with
    missing the endings whose forms hunspell does not attest. A family is
    skipped when every form of it is in known_forms (the lexicon's, lower
    case) or its lemma in known_lemmas ((lemma, category)); a lemma comes
    once, from its first family. The lemma's own form must be attested."""
    out, seen = [], set()
    for stem, flags, forms in fams:
        if not flags or len(forms) < MIN_FORMS or all(f.lower() in known_forms for f in forms):
            continue
        cap = stem[:1].isupper()
        cands = []
        for cut in range(min(MAX_CUT, len(stem) - 1) + 1):
            rels = table.get((flags, cap, stem[len(stem) - cut:] if cut else ''))
            if not rels:
                continue
            base = stem[:len(stem) - cut]
            ends = frozenset(f[len(base):] for f in forms if f.startswith(base))
            for rel, n, endings in rels:
                explained = len(ends & endings) / len(forms)
                if explained >= MIN_EXPLAINED:
                    # A frequent relation beats one that only explains a
                    # stray form more.
                    cands.append((-n * explained, rel, base, endings))
        cands.sort(key=lambda c: (c[0], c[1][:3], c[2]))
        for _, (_, lemma_end, cat, rows), base, endings in cands:
            lemma = base + lemma_end
            if (lemma, cat) in known_lemmas:
                break  # the family is that lemma's
            if lemma not in attested:
                continue
            missing = frozenset(e for e in endings if base + e not in attested)
            if len(missing) > (1 - MIN_ATTESTED) * len(endings):
                continue
            if (lemma, cat) not in seen:
                seen.add((lemma, cat))
                out.append((lemma, cat, base, rows, missing))
            break
    return out


def rows(lemma, base, rows, missing):
    """The (form, msd) of a derived lemma, its own form first."""
    out = [(base + e, m) for e, m in rows if e not in missing]
    out.sort(key=lambda r: r[0] != lemma)  # stable
    return out
