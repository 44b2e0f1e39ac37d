"""The word list of hunspell-sl, expanded with unmunch (hunspell-tools).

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
