"""Apertium analyses -> readings (form, lemma, MSD) of the collection.

The letters come from the table msd-map.tsv; what depends on the lemma or
on the other forms of a lemma is done here, in a second pass over all
readings (its rules are listed at the end of the table).
"""
import os
import re

import numerals
import tsv

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_TABLE = os.path.join(HERE, 'msd-map.tsv')
DASHES = '-' * 19
CASES = {'i', 'r', 'd', 't', 'm', 'o'}


class Error(Exception):
    pass


class Table:
    """The rows of msd-map.tsv: (category, feature, sets or None, when)."""

    def __init__(self, path=DEFAULT_TABLE):
        self.rows = []
        self.by_category = {}
        for n, cols in tsv.rows(path):
            if len(cols) < 3:
                raise Error('%s:%d: needs category, feature and sets' % (path, n))
            cat, feat, sets = cols[0], cols[1], cols[2]
            when = frozenset(cols[3].split()) if len(cols) > 3 and cols[3] else frozenset()
            if sets == 'drop':
                parsed = None
            else:
                parsed = []
                for item in sets.split():
                    m = re.fullmatch(r'(\d+)=(.)', item)
                    if not m or int(m.group(1)) > 18:
                        raise Error('%s:%d: bad setting %r' % (path, n, item))
                    parsed.append((int(m.group(1)), m.group(2)))
            row = (cat, feat, parsed, when)
            self.rows.append(row)
            self.by_category.setdefault(cat, []).append(row)

    def msd(self, category, symbols):
        """The MSD of an analysis of the category with the given symbols, or
        None when a row drops it or no row knows the category."""
        rows = self.by_category.get(category)
        if not rows:
            return None
        have = set(symbols)
        m = list(DASHES)
        for cat, feat, sets, when in rows:
            if feat != '*' and feat not in have:
                continue
            if not when <= have:
                continue
            if sets is None:
                return None
            for pos, letter in sets:
                m[pos] = letter
        return ''.join(m)


SYMBOL = re.compile(r'<([^<>]+)>')


def parse(analysis):
    """(lemma, [symbols], possessor) of an analysis.

    "X<np><cog><ma>+pos<adj>..." is a possessive adjective of X: the
    symbols are the adjective's and possessor is X. "lemma<...># rest"
    is a lemma of several words whose first one inflects."""
    possessor = None
    if '>+' in analysis:
        head, tail = analysis.split('>+', 1)
        possessor = head[:head.index('<')] if '<' in head else head
        analysis = tail
    lt = analysis.find('<')
    if lt < 0:
        return analysis, [], possessor
    lemma = analysis[:lt]
    rest = analysis[lt:]
    if '#' in rest:
        rest, tail = rest.split('#', 1)
        lemma += tail
    return lemma, SYMBOL.findall(rest), possessor


def first_category(symbols):
    return symbols[0] if symbols else None


class Reading:
    """One mapped analysis; slots keep the half million of them small."""
    __slots__ = ('form', 'lemma', 'msd', 'cat', 'sym', 'possessor', 'verb', 'analysis')

    def __init__(self, form, lemma, msd, cat, sym, possessor, verb=None, analysis=None):
        self.form, self.lemma, self.msd, self.cat = form, lemma, msd, cat
        self.sym, self.possessor, self.verb, self.analysis = sym, possessor, verb, analysis


PARTICIPLE_DROPS = frozenset(('vblex', 'pp', 'perf', 'imperf', 'tv', 'iv'))


def map_analyses(items, table, keep=()):
    """Readings of the apertium analyses, before the second pass.

    items: (form, analysis); the readings of forms in keep (lower case), or
    of all when keep is None, keep their analysis. Returns ([Reading],
    number of analyses left out)."""
    out = []
    dropped = 0
    cache = {}  # tag part of an analysis -> (category, symbols, msd)
    intern = {}
    for form, analysis in items:
        lemma, symbols, possessor = parse(analysis)
        key = (tuple(symbols), possessor is not None)
        hit = cache.get(key)
        if hit is None:
            cat = first_category(symbols)
            verb = cat == 'vblex' and 'pp' in symbols
            if verb:
                sym = ['adj'] + [x for x in symbols if x not in PARTICIPLE_DROPS]
                msd = table.msd('adj', sym)
                if msd is not None:
                    msd = msd[0] + 'd' + msd[2:]
                cat = 'adj'
            else:
                sym = symbols
                msd = table.msd(cat, symbols)
            hit = cache[key] = (cat, frozenset(sym), msd, verb)
        cat, sym, msd, verb = hit
        if msd is None:
            dropped += 1
            continue
        lemma = intern.setdefault(lemma, lemma)
        out.append(Reading(form, lemma, msd, cat, sym, possessor, lemma if verb else None,
                           analysis if keep is None or keep and form.lower() in keep else None))
    return out, dropped


def _set(msd, pos, letter):
    return msd[:pos] + letter + msd[pos + 1:]


def second_pass(readings):
    """Lemma and letter rules that need the other readings of a lemma.

    Returns the readings as (form, lemma, msd, analysis or None), grouped
    by source lemma (with the readings of biti doubled)."""
    # Lemma groups: the source lemma with its category, and for possessives
    # and participles the word they come from.
    groups = {}
    for r in readings:
        if r.possessor is not None:
            key = ('pos', r.possessor, r.lemma)
        elif r.verb is not None:
            key = ('pp', r.verb)
        else:
            key = (r.cat, r.lemma)
        groups.setdefault(key, []).append(r)

    # Masculine singular forms in a case, per degree of adjectives.
    def msg(rs, case):
        found = {}
        for r in rs:
            m = r.msd
            if m[0] in 'PZ' and m[3:6] == 'me' + case:
                found.setdefault(m[2] if m[0] == 'P' else '-', set()).add(r.form)
            elif m[0] == 'K' and m[2:5] == 'me' + case:
                found.setdefault('-', set()).add(r.form)
        return found

    new_lemma = {}
    for key, rs in groups.items():
        if key[0] in ('pos', 'pp'):
            # The indefinite masculine singular nominative is the lemma.
            noms = sorted(r.form for r in rs if r.msd[2:7] == 'omein') or \
                sorted(r.form for r in rs if r.msd[2:6] == 'omei') or sorted(r.form for r in rs)
            new_lemma[key] = noms[0] if key[0] == 'pos' else '%s/5%s' % (noms[0], key[1])

    # Neuter singular nominatives of adjectives (positive degree) -> lemmas,
    # for the adverbs made from them.
    neuter = {}
    for key, rs in groups.items():
        if key[0] == 'adj':
            for r in rs:
                if r.msd[2:6] == 'osei':
                    neuter.setdefault(r.form, set()).add(r.lemma)

    out = []
    for key, rs in groups.items():
        gens = msg(rs, 'r')
        for r in rs:
            lemma, msd = new_lemma.get(key, r.lemma), r.msd
            if msd[0] == 'P':
                if key[0] == 'pos':
                    msd = _set(msd, 1, 's')
                elif msd[1] != 'd':
                    msd = _set(msd, 1, 'v' if lemma.endswith('i') else 'k')
                if msd[3:6] == 'met':
                    if r.form in gens.get(msd[2], ()):
                        msd = _set(_set(msd, 6, '-'), 8, 'd')
                    else:
                        msd = _set(msd, 8, 'n')
            elif msd[0] == 'Z':
                msd = pronoun(r, msd, gens.get('-', ()))
                if lemma == 'prpers':
                    lemma = {'p': 'jaz', 'd': 'ti', 't': 'on'}.get(msd[2], lemma)
            elif msd[0] == 'K':
                lemma, msd = numeral(r, lemma, msd, gens.get('-', ()))
            elif msd[0] == 'R' and msd[1] == 's' and lemma in neuter:
                msd = _set(msd, 1, 'n')
                lemma = '%s/6%s' % (lemma, sorted(neuter[lemma])[0])
            elif msd[0] == 'G' and lemma == 'biti':
                if r.cat == 'vbser':
                    msd = _set(msd, 14, '-')
                    out.append((r.form, 'biti', msd, r.analysis))
                    out.append((r.form, 'biti (v)', _set(msd, 1, 'v'), r.analysis))
                    continue
                lemma = 'biti (bijem)'
            out.append((r.form, lemma, msd, r.analysis))
    return general_pronouns(out)


# Apertium lists the general pronouns twice, as indefinite (ves<ind>,
# vsak<ind>) and as general (vse<tot>, vsak<tot>), with the same forms; both
# become the general reading, under the masculine nominative (ves, vsa,
# vse).
GENERAL_LEMMAS = {'vse': 'ves'}


def general_pronouns(readings):
    out, general = [], set()
    for form, lemma, msd, analysis in readings:
        if msd[:2] == 'Zc':
            lemma = GENERAL_LEMMAS.get(lemma, lemma)
            general.add((form, lemma, msd[2:]))
        out.append((form, lemma, msd, analysis))
    return [(f, lemma, 'Zc' + msd[2:] if msd[:2] == 'Zn' and (f, lemma, msd[2:]) in general else msd, a)
            for f, lemma, msd, a in out]


def pronoun(r, msd, gens):
    sym = r.sym
    nominal = ('pers' in sym or 'emph' in sym or msd[3] == '-' or
               not (sym & {'m', 'ma', 'mi', 'f', 'nt'}))
    if 'ref' in sym and msd[9] == 's':
        nominal = False
    if nominal:
        msd = _set(_set(msd, 10, 's'), 17, msd[4])
    else:
        msd = _set(msd, 10, 'p')
        if msd[3:6] == 'met':
            msd = _set(msd, 12, 'd' if r.form in gens else 'n')
    return msd


def numeral(r, lemma, msd, gens):
    value = numerals.value_of(lemma, ordinal=msd[1] == 'v')
    if value is not None:
        lemma = "%s'%d" % (lemma, value)
        if msd[1] == 'g' and value % 100 >= 5 and msd[4] in ('i', 't'):
            msd = _set(_set(_set(msd, 3, 'e'), 10, 'm'), 11, 'r')
    if msd[2:5] == 'met' and msd[9] == '-':
        msd = _set(msd, 9, 'd' if r.form in gens else 'n')
    return lemma, msd
