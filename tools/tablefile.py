"""The command line of the table generators (parser-tables.py,
engine-tables.py): read a table file, write its C++ source or check that
the source is current."""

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


def main(argv, tool, read, source, errors, encoding):
    """[--check] TABLES.txt OUTPUT.cpp: read(tables_path) gives the tables,
    source(tables, tables_path, output) the text; errors are the exception
    types that mean a bad table file. The exit status."""
    args = argv[1:]
    check = bool(args) and args[0] == "--check"
    if check:
        args = args[1:]
    if len(args) != 2 or not args[1].endswith(".cpp"):
        print(f"usage: {tool} [--check] TABLES.txt OUTPUT.cpp", file=sys.stderr)
        return 2
    tables_path, output = args
    try:
        tables = read(tables_path)
        if not tables:
            raise ValueError("no tables")
        text = source(tables, tables_path, output)
    except (OSError, ValueError) + tuple(errors) as e:
        print(f"{tables_path}: {e}", file=sys.stderr)
        return 1
    return write_or_check(output, text, tables_path, check, encoding)
