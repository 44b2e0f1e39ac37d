#!/usr/bin/env python3
"""The word list of hunspell-sl, expanded with unmunch (hunspell-tools).

    hunspell.py [--dic DIC --aff AFF --unmunch UNMUNCH] > words.txt

hunspell-sl has no lemmas or tags; its forms only confirm forms made
elsewhere (the seeds, the induced paradigms).
"""
import subprocess

DEFAULT_DIC = '/usr/share/hunspell/sl_SI.dic'
DEFAULT_AFF = '/usr/share/hunspell/sl_SI.aff'


class Error(Exception):
    pass


def _encoding(aff):
    with open(aff, 'rb') as f:
        for line in f:
            if line.startswith(b'SET '):
                return line[4:].strip().decode('ascii', 'replace')
    return 'ISO8859-1'


def words(dic=DEFAULT_DIC, aff=DEFAULT_AFF, unmunch='unmunch'):
    """The set of every form the dictionary accepts."""
    enc = _encoding(aff).replace('ISO8859', 'iso8859')
    try:
        out = subprocess.run([unmunch, dic, aff], check=True, stdout=subprocess.PIPE,
                             stderr=subprocess.DEVNULL)
    except FileNotFoundError:
        raise Error('%s not found (package hunspell-tools)' % unmunch)
    except subprocess.CalledProcessError as e:
        raise Error('%s %s failed with status %d' % (unmunch, dic, e.returncode))
    try:
        text = out.stdout.decode(enc, 'replace')
    except LookupError:
        raise Error('%s: unknown encoding %r' % (aff, enc))
    return {w.strip() for w in text.split('\n') if w.strip()}


def main():
    import argparse
    import sys
    ap = argparse.ArgumentParser(description='Writes the forms hunspell-sl accepts, one a line, in UTF-8.')
    ap.add_argument('--dic', default=DEFAULT_DIC)
    ap.add_argument('--aff', default=DEFAULT_AFF)
    ap.add_argument('--unmunch', default='unmunch')
    args = ap.parse_args()
    try:
        forms = words(args.dic, args.aff, args.unmunch)
    except (Error, OSError) as e:
        print('hunspell.py: %s' % e, file=sys.stderr)
        return 1
    sys.stdout.write(''.join(w + '\n' for w in sorted(forms)))
    return 0


if __name__ == '__main__':
    raise SystemExit(main())
