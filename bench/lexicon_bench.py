#!/usr/bin/env python3
"""Time and peak memory of building the Slovenian lexicon from the Debian
packages (tools/slovar/slovar.py), with and without the induced lemmas.

    python3 bench/lexicon_bench.py

Each build runs in a child process so that its peak resident memory is its
own; prints one line per build.
"""
import os
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TOOL = os.path.join(ROOT, 'tools', 'slovar', 'slovar.py')


def run(extra):
    with tempfile.TemporaryDirectory() as out:
        start = time.monotonic()
        pid = os.fork()
        if pid == 0:
            os.environ['PYTHONDONTWRITEBYTECODE'] = '1'
            os.execv(sys.executable, [sys.executable, TOOL, '--out', out, '--quiet'] + extra)
        _, status, usage = os.wait4(pid, 0)
        seconds = time.monotonic() - start
        if status != 0:
            raise SystemExit('lexicon build failed (status %d)' % status)
        with open(os.path.join(out, 'lexicon.tsv'), encoding='utf-8') as f:
            readings = sum(1 for line in f if not line.startswith('#'))
        size = os.path.getsize(os.path.join(out, 'lexicon.tsv'))
    # ru_maxrss is in kilobytes on Linux.
    print('lexicon %-12s %6.1f s  peak %4d MB  %d readings  %.1f MB' %
          (' '.join(extra) or 'full', seconds, usage.ru_maxrss // 1024, readings, size / 1e6))


if __name__ == '__main__':
    run([])
    run(['--no-induce'])
