#!/usr/bin/env python3
"""Copies a table file with one row changed, for the tests that build the
engine from a changed table.

    spremeni.py IN OUT ROW NEW

ROW is the row as its fields (white space between them counts as one
space); it must stand exactly once in IN, else the copy fails, so a test
whose row has left the table says so instead of testing nothing.
"""
import os
import sys


def main(argv):
    if len(argv) != 5:
        print("usage: spremeni.py IN OUT ROW NEW", file=sys.stderr)
        return 2
    src, out, row, new = argv[1:]
    with open(src, encoding="utf-8") as f:
        lines = f.read().split("\n")
    hits = [i for i, line in enumerate(lines) if line.split() == row.split()]
    if len(hits) != 1:
        print(f"{src}: the row {row!r} stands {len(hits)} times, not once", file=sys.stderr)
        return 1
    lines[hits[0]] = new
    tmp = out + ".tmp"
    with open(tmp, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines))
    os.replace(tmp, out)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
