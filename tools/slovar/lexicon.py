"""Reads lexicon.tsv and answers the collection's key lookups over it.

The checks use this to prove, before any collection file is written, that
every key the system names resolves to an entry, gives a form for its tag
and finds the form's reading again, with the lookup rules of the
collection: the key's search word (cut at "/", "+", "'" + digit and
" ("), the lemma text compared with "/" as ";", an exact tag or one that
agrees in its first two letters, and generation that takes the first form
of the entry whose tag matches ("-" in either tag matching any letter).
"""
import paradigms

COLUMNS = ('form', 'lemma', 'msd', 'case', 'accent', 'induced')


class Error(Exception):
    pass


def read(path):
    """Yields the rows of a lexicon file as tuples of the six columns."""
    with open(path, encoding='utf-8') as f:
        for n, line in enumerate(f, 1):
            if line.startswith('#'):
                continue
            cols = line.rstrip('\n').split('\t')
            if len(cols) != 6:
                raise Error('%s:%d: %d columns, expected 6' % (path, n, len(cols)))
            yield tuple(cols)


def entry_key(lemma, msd):
    return (lemma, msd[0], msd[2] if msd[0] == 'S' else '')


def lemma_without_notes(lemma):
    """The lemma text as the collection compares it with a key: up to its
    first "+", with a "/" between a non-digit and a digit as ";"."""
    lemma = lemma.split('+', 1)[0]
    out = []
    for i, c in enumerate(lemma):
        if (c == '/' and i > 0 and i + 1 < len(lemma) and lemma[i + 1].isdigit()
                and not lemma[i - 1].isdigit()):
            c = ';'
        out.append(c)
    return ''.join(out)


def search_word(key):
    w = key.split('/', 1)[0].split('+', 1)[0]
    sp = w.find(' ')
    if sp >= 0:
        rest = w[sp + 1:]
        if rest.startswith(('d ', 'm ', 'POC', 'PR', '(', '{')):
            w = w[:sp]
    for i in range(len(w) - 1):
        if w[i] == "'" and w[i + 1].isdigit():
            return w[:i]
    return w


def tag_matches(requested, stored, strict=False):
    if stored[18] != '-' and stored[18] != requested[18]:
        return False
    for r, s in zip(requested, stored):
        if r == '-' or r.isdigit() or (s == '-' and not strict) or r == s:
            continue
        return False
    return True


class Lexicon:
    def __init__(self, rows):
        self.by_form = {}
        self.entries = {}
        for form, lemma, msd, case, accent, induced in rows:
            key = entry_key(lemma, msd)
            self.by_form.setdefault(form.lower(), []).append((key, msd))
            self.entries.setdefault(key, []).append((form, msd))

    @classmethod
    def load(cls, path):
        return cls(read(path))

    def readings(self, form):
        return self.by_form.get(form.lower(), [])

    def resolve(self, key):
        """(entry, tag) of a key, or None: the collection's key lookup."""
        if '+' not in key:
            return None
        lemma_part = key.split('+', 1)[0].replace('/', ';')
        tag = paradigms.pad(key.split('+', 1)[1])
        found = [(e, m) for e, m in self.readings(search_word(key))
                 if lemma_without_notes(e[0]) == lemma_part]
        for e, m in found:
            if m == tag:
                return e, m
        near = [(e, m) for e, m in found if m[:2] == tag[:2]]
        if near:
            return near[-1][0], tag
        return None

    def generate(self, entry, tag, strict=False):
        """(form, stored tag) of the entry for the tag, or None."""
        groups = {}
        order = []
        for form, msd in self.entries.get(entry, ()):
            if form not in groups:
                groups[form] = []
                order.append(form)
            groups[form].append(msd)
        for form in order:
            for msd in groups[form]:
                if tag_matches(tag, msd, strict):
                    return form, msd
        return None

    def check_key(self, key):
        """None when the key resolves, inflects and is found again, else why not."""
        r = self.resolve(key)
        if r is None:
            return 'does not resolve'
        entry, tag = r
        g = self.generate(entry, tag)
        if g is None:
            return 'no form for %s' % tag
        form, msd = g
        if (entry, msd) not in self.readings(form):
            return 'form %s not found again' % form
        return None
