"""Writing a generated table source, or checking that it is current: what
the table generators (parser-tables.py, engine-tables.py) share."""

import os
import sys


def write_or_check(output, text, tables_path, check, encoding):
    """With check, 0 when output holds text, else 1 with a message; without,
    writes text to output through a temporary file and returns 0."""
    if check:
        try:
            with open(output, encoding=encoding, newline="") as f:
                current = f.read()
        except OSError as e:
            print(f"{output}: {e}", file=sys.stderr)
            return 1
        if current != text:
            print(f"{output} is not what {tables_path} gives; run the command in its first lines",
                  file=sys.stderr)
            return 1
        return 0
    tmp = output + ".tmp"
    with open(tmp, "w", encoding=encoding, newline="\n") as f:
        f.write(text)
    os.replace(tmp, output)
    return 0
