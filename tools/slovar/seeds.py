"""The hand seeds (seed.tsv) and the abbreviations (abbrev.tsv).

seed.tsv, tab-separated, "#" comments:

    lemma   what   [arguments]   [accent]

what is either an MSD (letters not given are "-") or a paradigm "@name".
For an MSD the argument is the form (default: the lemma's base text, the
lemma cut before "'" + digit, "/" and " ("); for a paradigm the arguments
are name=value pairs:

    @noun-m     stem= (oblique stem), nom= (nominative), animate=1
    @noun-f     gen= (genitive plural)
    @noun-n     gen= (genitive plural)
    @noun-adj   masculine noun with adjective endings (moški)
    @adj        type= (type letter, default k), stem= (oblique stem)
    @num-adj    type= ; an adjective-like numeral (dvojen'2): K tags

A lemma written with a leading "!" replaces the source readings of the
same form, category and base text (where a seed refines a tag that the
source gives too coarsely, "ali" Vpel-n for the source's Vpe); all other
rows add readings.
"""
import os

import numerals
import paradigms
import tsv

HERE = os.path.dirname(os.path.abspath(__file__))
SEED_FILE = os.path.join(HERE, 'seed.tsv')
# Closed-class words the sources lack, as seed.tsv writes them.
CLOSED_FILE = os.path.join(HERE, 'closed.tsv')
ABBREV_FILE = os.path.join(HERE, 'abbrev.tsv')


class Error(Exception):
    pass


def _options(args, path, n):
    opts = {}
    for a in args.split():
        if '=' not in a:
            raise Error('%s:%d: expected name=value, got %r' % (path, n, a))
        k, v = a.split('=', 1)
        opts[k] = v
    return opts


def _num_adj(base, kind, stem):
    out = []
    for f, msd in paradigms.adjective(base, 'k', stem):
        m = list(paradigms.pad('K' + kind + msd[3] + msd[4] + msd[5] + 'b'))
        m[6] = msd[6]
        m[9] = msd[8]
        out.append((f, ''.join(m)))
    return out


def expand(lemma, what, args, path='seed', n=0):
    """[(form, msd)] of one seed row."""
    base = numerals.base_text(lemma)
    if not what.startswith('@'):
        if len(what) > 19 or not what[:1].isalpha():
            raise Error('%s:%d: bad MSD %r' % (path, n, what))
        return [(args or base, paradigms.pad(what))]
    o = _options(args, path, n)
    name = what[1:]
    if name == 'noun-m':
        return paradigms.noun_m(base, o.get('stem'), o.get('animate') == '1', o.get('nom'))
    if name == 'noun-f':
        return paradigms.noun_f(base, o.get('gen'))
    if name == 'noun-n':
        return paradigms.noun_n(base, o.get('gen'))
    if name == 'noun-adj':
        return paradigms.noun_adjectival(base)
    if name == 'adj':
        return paradigms.adjective(base, o.get('type', 'k'), o.get('stem'))
    if name == 'num-adj':
        return _num_adj(base, o.get('type', 'm'), o.get('stem'))
    raise Error('%s:%d: unknown paradigm %r' % (path, n, what))


def load(path=SEED_FILE):
    """[(lemma, form, msd, accent, replaces)] in file order."""
    rows = []
    for n, cols in tsv.rows(path):
        if len(cols) < 2:
            raise Error('%s:%d: needs a lemma and an MSD or paradigm' % (path, n))
        lemma, what = cols[0], cols[1]
        args = cols[2] if len(cols) > 2 else ''
        accent = cols[3] if len(cols) > 3 else ''
        replaces = lemma.startswith('!')
        if replaces:
            lemma = lemma[1:]
        for form, msd in expand(lemma, what, args, path, n):
            rows.append((lemma, form, msd, accent, replaces))
    return rows


def load_abbreviations(path=ABBREV_FILE):
    """[(entry, list, expansion, msd)]: entry as the tokenizer writes it
    (with its "!", "#" or "=" prefix), list "a" (abbreviations) or "e"
    (end abbreviations), the spoken expansion ("" when none is known)
    and the MSD of its reading."""
    rows = []
    for n, cols in tsv.rows(path):
        if len(cols) < 2 or cols[1] not in ('a', 'e'):
            raise Error('%s:%d: needs an entry and the list a or e' % (path, n))
        cols += [''] * (4 - len(cols))
        if cols[2] and not cols[3]:
            raise Error('%s:%d: an expansion needs the MSD of its reading' % (path, n))
        rows.append((cols[0], cols[1], cols[2], paradigms.pad(cols[3]) if cols[3] else ''))
    return rows


def abbreviation_form(entry):
    """The dictionary form of an abbreviation: without its prefix, with the
    full stop the tagger joins to it."""
    return entry.lstrip('!#=') + '.'
