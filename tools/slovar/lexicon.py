"""Reads lexicon.tsv, the lexicon builder's table of readings.

The lookups of keys, forms and patterns are checked on the collection file
written from it, through the library's reader (tools/slovar/tests).
"""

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
