#!/usr/bin/env python3
"""The language library against Apertium's Slovenian analyser and tagger on
the same text, in one run, as whole processes:

    python3 bench/apertium_bench.py [--runs N] BUILD TEXT.txt

BUILD is the build tree (its bench/ programs and Podatki/LRSLSL.TPZ). Four
commands go over the UTF-8 text, each N times (3 unless told), and the
fastest run of each counts:

  analysis  razclemba_bench at depth 3 (tokenizer, tagger and basic
            parsing, a request per line, the collection file from disk)
  apertium  apertium-destxt | lt-proc slv-hbs.automorf.bin |
            apertium-tagger -g slv-hbs.prob (apertium-hbs-slv)
  tagging   oznacevanje_bench --once (tokenizer and tagging pass, every
            line once)
  lt-proc   apertium-destxt | lt-proc slv-hbs.automorf.bin

Words are the text's white-space separated words, the same count for all
four. Prints each command's time, words per second and peak resident
memory, and the two ratios against their goals: the analysis at least
twice the analyser and tagger, the tagging at least twice lt-proc, our
peak memory under 100 MB.
"""
import argparse
import os
import subprocess
import sys
import tempfile
import time

APERTIUM = '/usr/share/apertium/apertium-hbs-slv'
GOAL_RATIO = 2.0
GOAL_MB = 100


def run(argv, text, shell=False):
    """(seconds, peak resident KB) of one run to its end; a pipeline's peak
    is that of its largest process."""
    start = time.monotonic()
    with open(text, 'rb') as stdin, open(os.devnull, 'wb') as out, tempfile.TemporaryFile() as err:
        p = subprocess.Popen(argv, stdin=stdin, stdout=out, stderr=err, shell=shell)
        _, status, usage = os.wait4(p.pid, 0)
        seconds = time.monotonic() - start
        p.returncode = os.waitstatus_to_exitcode(status)
        if p.returncode != 0:
            err.seek(0)
            sys.exit('%s failed (%d): %s' % (argv if shell else argv[0], p.returncode,
                                             err.read().decode(errors='replace')))
    return seconds, usage.ru_maxrss


def best(argv, text, runs, shell=False):
    """The fastest of the runs and the largest peak memory of them."""
    results = [run(argv, text, shell) for _ in range(runs)]
    return min(r[0] for r in results), max(r[1] for r in results)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    ap.add_argument('--runs', type=int, default=3)
    ap.add_argument('build')
    ap.add_argument('text')
    args = ap.parse_args()
    podatki = os.path.join(args.build, 'Podatki')
    bench = os.path.join(args.build, 'bench')
    for f in ('slv-hbs.automorf.bin', 'slv-hbs.prob'):
        if not os.path.exists(os.path.join(APERTIUM, f)):
            sys.exit('apertium-hbs-slv is missing: install apertium-hbs-slv lttoolbox apertium')
    with open(args.text, encoding='utf-8', errors='replace') as f:
        words = len(f.read().split())
    if not words:
        sys.exit('no words in %s' % args.text)

    morf = os.path.join(APERTIUM, 'slv-hbs.automorf.bin')
    prob = os.path.join(APERTIUM, 'slv-hbs.prob')
    commands = [
        ('analysis', [os.path.join(bench, 'razclemba_bench'), '--depth', '3', podatki, args.text], False),
        ('apertium', 'apertium-destxt | lt-proc %s | apertium-tagger -g %s' % (morf, prob), True),
        ('tagging', [os.path.join(bench, 'oznacevanje_bench'), '--once', podatki, args.text], False),
        ('lt-proc', 'apertium-destxt | lt-proc %s' % morf, True),
    ]
    results = {}
    for name, argv, shell in commands:
        seconds, peak = best(argv, args.text, args.runs, shell)
        results[name] = (seconds, peak)
        print('%-9s %7.3f s  %9.0f words/s  peak %6.1f MB' % (name, seconds, words / seconds, peak / 1024))

    print('%d words of %s' % (words, args.text))
    for ours, theirs in (('analysis', 'apertium'), ('tagging', 'lt-proc')):
        ratio = results[theirs][0] / results[ours][0]
        met = ratio >= GOAL_RATIO
        print('%s against %s: %.2fx (goal %.0fx: %s)' % (ours, theirs, ratio, GOAL_RATIO,
                                                          'met' if met else 'not met'))
    peak_mb = max(results['analysis'][1], results['tagging'][1]) / 1024
    print('our peak resident memory %.1f MB (goal under %d MB: %s)' %
          (peak_mb, GOAL_MB, 'met' if peak_mb < GOAL_MB else 'not met'))
    return 0


if __name__ == '__main__':
    sys.exit(main())
