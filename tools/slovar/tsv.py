"""Rows of the project's tab-separated tables.

A comment line is "#" alone or "#" and a space, so that a first column may
itself begin with "#" (the abbreviation "#ust").
"""


def rows(path):
    """Yields (line number, columns) of every row that is not a comment or blank."""
    with open(path, encoding='utf-8') as f:
        for n, line in enumerate(f, 1):
            line = line.rstrip('\n')
            if line.strip() and line != '#' and not line.startswith('# '):
                yield n, line.split('\t')
