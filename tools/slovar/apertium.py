"""Analyses of the Slovenian analyser of apertium-hbs-slv.

lt-print dumps the compiled transducer as text: one transition a line
("from to input output weight"), one final state a line ("state weight"),
and "--" between its sections. Every path from state 0 to a final state is
one analysis: the input symbols spell the form, the output symbols the
lemma and its tags ("nov<adj><m><sg><nom><ind>").

Of the five sections the second is a cyclic pattern for numbers and
punctuation (the tokenizer and tagger read those themselves) and the first
holds six contractions (zame, name, ...) that the built-in special entries
cover; both are left out. The others are acyclic and listed whole.
"""
import subprocess
import sys

DEFAULT_BIN = '/usr/share/apertium/apertium-hbs-slv/slv-hbs.automorf.bin'
SKIPPED_SECTIONS = (0, 1)
EPSILON = 'ε'


class Error(Exception):
    pass


def dump(path, lt_print='lt-print'):
    """The lt-print text of the transducer at path."""
    try:
        out = subprocess.run([lt_print, path], check=True, stdout=subprocess.PIPE,
                             stderr=subprocess.PIPE)
    except FileNotFoundError:
        raise Error('%s not found (package lttoolbox-dev)' % lt_print)
    except subprocess.CalledProcessError as e:
        raise Error('%s %s failed: %s' % (lt_print, path, e.stderr.decode('utf-8', 'replace').strip()))
    return out.stdout.decode('utf-8')


def sections(text):
    """[(transitions {state: [(to, in, out)]}, final states)] in file order."""
    result = []
    trans, finals = {}, set()
    for n, line in enumerate(text.split('\n'), 1):
        if not line:
            continue
        if line == '--':
            result.append((trans, finals))
            trans, finals = {}, set()
            continue
        f = line.split('\t')
        try:
            if len(f) >= 4:
                i = '' if f[2] == EPSILON else f[2]
                o = '' if f[3] == EPSILON else f[3]
                trans.setdefault(int(f[0]), []).append((int(f[1]), i, o))
            else:
                finals.add(int(f[0]))
        except ValueError:
            raise Error('line %d of the transducer listing: %r' % (n, line[:80]))
    if trans or finals:
        result.append((trans, finals))
    return result


def paths(trans, finals):
    """Every (input, output) of an acyclic section, in a fixed order.

    Raises Error on a cycle: a section that is not a finite list must be
    skipped by the caller, not cut at some depth."""
    out = []
    # Iterative depth-first walk; the stack holds (state, arc index).
    ins, outs = [], []
    on_path = {0}
    stack = [(0, 0)]
    if 0 in finals:
        out.append(('', ''))
    while stack:
        s, k = stack[-1]
        arcs = trans.get(s, ())
        if k >= len(arcs):
            stack.pop()
            on_path.discard(s)
            if ins:
                ins.pop()
                outs.pop()
            continue
        stack[-1] = (s, k + 1)
        t, i, o = arcs[k]
        if t in on_path:
            raise Error('cycle through state %d' % t)
        ins.append(i)
        outs.append(o)
        on_path.add(t)
        stack.append((t, 0))
        if t in finals:
            out.append((''.join(ins), ''.join(outs)))
    return out


def analyses(path=DEFAULT_BIN, lt_print='lt-print'):
    """[(section, form, analysis)] of the sections that are kept."""
    result = []
    for n, (trans, finals) in enumerate(sections(dump(path, lt_print))):
        if n in SKIPPED_SECTIONS:
            continue
        for form, analysis in paths(trans, finals):
            result.append((n, form.strip(), analysis))
    return result


if __name__ == '__main__':
    for sec, form, analysis in analyses(*(sys.argv[1:2] or [DEFAULT_BIN])):
        print('%d\t%s\t%s' % (sec, form, analysis))
