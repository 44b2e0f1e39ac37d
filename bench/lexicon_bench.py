#!/usr/bin/env python3
"""Time and peak memory of building the Slovenian collection file from the
Debian packages: the lexicon (tools/slovar/slovar.py), then the file
(tpzgen), with and without the induced lemmas. The lexicon's step includes
the tagging of the catalogs that orders the readings.

    python3 bench/lexicon_bench.py [--tpzgen build/tools/tpzgen]

Each step runs in a child process so that its peak resident memory is its
own; the build's peak is the larger of the two, its time their sum. Prints
one line per build. The targets: under 60 s and under 1 GB.
"""
import argparse
import os
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TOOL = os.path.join(ROOT, 'tools', 'slovar', 'slovar.py')
EPOCH = '1700000000'
TARGET_SECONDS, TARGET_MB = 60, 1024


def child(argv, env=None):
    """(seconds, peak MB) of a program run to its end."""
    start = time.monotonic()
    pid = os.fork()
    if pid == 0:
        os.environ.update(env or {})
        devnull = os.open(os.devnull, os.O_WRONLY)
        os.dup2(devnull, 1)
        os.execv(argv[0], argv)
    _, status, usage = os.wait4(pid, 0)
    seconds = time.monotonic() - start
    if status != 0:
        raise SystemExit('%s failed (status %d)' % (os.path.basename(argv[0]), status))
    # ru_maxrss is in kilobytes on Linux.
    return seconds, usage.ru_maxrss // 1024


def run(extra, tpzgen):
    with tempfile.TemporaryDirectory() as out:
        t1, m1 = child([sys.executable, TOOL, '--out', out, '--quiet'] + extra, {'PYTHONDONTWRITEBYTECODE': '1'})
        readings = 0
        for name in ('lexicon.tsv', 'lexicon-hunspell.tsv'):
            with open(os.path.join(out, name), encoding='utf-8') as f:
                readings += sum(1 for line in f if not line.startswith('#'))
        name = ' '.join(extra) or 'full'
        if not tpzgen:
            print('lexicon %-12s %6.1f s  peak %4d MB  %d readings' % (name, t1, m1, readings))
            return
        tpz = os.path.join(out, 'LRSLSL.TPZ')
        t2, m2 = child([tpzgen, '--multiword', os.path.join(out, 'lexicon-multiword.tsv'),
                        os.path.join(out, 'lexicon.tsv'), os.path.join(out, 'lexicon-hunspell.tsv'), tpz],
                       {'SOURCE_DATE_EPOCH': EPOCH})
        met = t1 + t2 < TARGET_SECONDS and max(m1, m2) < TARGET_MB
        print('collection %-12s %6.1f s (lexicon %.1f s, writer %.1f s)  peak %4d MB '
              '(lexicon %d MB, writer %d MB)  %d readings  file %.1f MB  %s' %
              (name, t1 + t2, t1, t2, max(m1, m2), m1, m2, readings, os.path.getsize(tpz) / 1e6,
               'within the targets' if met else 'OVER THE TARGETS'))


def main():
    ap = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    default = os.path.join(ROOT, 'build', 'tools', 'tpzgen')
    ap.add_argument('--tpzgen', default=default if os.path.exists(default) else None,
                    help='the collection writer (default: build/tools/tpzgen; without it only the lexicon)')
    args = ap.parse_args()
    run([], args.tpzgen)
    run(['--no-induce'], args.tpzgen)


if __name__ == '__main__':
    main()
