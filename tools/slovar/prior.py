"""How likely each reading of a form is, learned at build time from
Slovenian text, and the order of the lexicon's rows that follows from it.

The text is the Slovenian messages of the translation catalogs
(catalogs.py). Apertium's Slovenian analyser (lt-proc) analyses it, the
pair's constraint grammar (cg-proc) removes the analyses its context rules
out, and the pair's tagger (apertium-tagger -g with its .prob) chooses one
of those left. The builder maps each analysis to the readings it maps the
lexicon's analysis to, so the counts are of (form, lemma, tag) in the
project's tags (estimate):

- a token that the constraint grammar leaves one reading counts for it;
- of a token it leaves several, the tagger's choice takes a share (the
  tagger tells lemmas and parts of speech apart fairly, the finer letters
  such as case and number hardly), and the rest is shared among the
  readings left in proportion to their likelihood, estimated again in a
  few rounds (expectation maximisation).

A reading's likelihood among the readings of its form (Prior): the form's
own counts, smoothed with a back-off that multiplies the counts of the
reading's lemma, of its part of speech, and a model of its tag's letters
(each letter of each part of speech counted over the text); for a form the
text lacks only the back-off speaks, and readings that nothing tells apart
keep the sources' order. A hand table (order.tsv) puts first the readings
of a few frequent forms that the text's counts get plainly wrong.

The collection writer keeps the order of the rows: the readings of a form
are stored in the order of the rows that hold it, and an entry's rows are
consecutive. order() therefore puts the rows of one form together within
its entry, most likely reading first, and orders the entries so that each
form's most likely reading comes first: induced readings after every source
reading of the form (an induced reading that could not be put there is
refused), then the likeliest entry first, where forms disagree the more
frequent form winning.
"""
import heapq
import itertools
import os
import re
import subprocess
import sys
import tempfile

import tsv

APERTIUM_DIR = '/usr/share/apertium/apertium-hbs-slv'
DEFAULT_AUTOMORF = os.path.join(APERTIUM_DIR, 'slv-hbs.automorf.bin')
DEFAULT_GRAMMAR = os.path.join(APERTIUM_DIR, 'slv-hbs.rlx.bin')
DEFAULT_PROB = os.path.join(APERTIUM_DIR, 'slv-hbs.prob')
ORDER_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'order.tsv')
# Weight of the back-off against the counts of the form itself.
BACKOFF = 2.0
# The share of an ambiguous token that goes to the tagger's choice.
TAGGER_SHARE = 0.5
ROUNDS = 4


class Error(Exception):
    pass


class Tagging:
    """The analysis and tagging of a text, running in the background from
    its start to result()."""

    def __init__(self, text, automorf=DEFAULT_AUTOMORF, grammar=DEFAULT_GRAMMAR, prob=DEFAULT_PROB,
                 destxt='apertium-destxt', lt_proc='lt-proc', cg_proc='cg-proc', tagger='apertium-tagger',
                 command=None):
        """text: the lines of the text, or, with command, the program (a
        list of arguments) that writes them."""
        for path in (automorf, grammar, prob):
            if not os.path.exists(path):
                raise Error('%s not found (package apertium-hbs-slv)' % path)
        self._tagger = [tagger, '-g', '-p', prob]
        self._input = tempfile.TemporaryFile()
        for line in text or ():
            self._input.write(line.encode('utf-8') + b'\n')
        self._input.seek(0)
        self._procs = []
        source = self._input
        commands = ([command] if command else []) + [[destxt], [lt_proc, '-w', automorf], [cg_proc, grammar]]
        try:
            for cmd in commands:
                p = subprocess.Popen(cmd, stdin=source, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
                if source is not self._input:
                    source.close()  # the next process holds it now
                self._procs.append(p)
                source = p.stdout
        except FileNotFoundError as e:
            for p in self._procs:
                p.kill()
                p.wait()
            self._input.close()
            raise Error('%s not found (packages apertium, lttoolbox, cg3)' % e.filename)

    def outputs(self):
        """(the analyses left by the constraint grammar, the tagger's
        choices), each as text of the Apertium stream format with a line for
        each line of the text."""
        left = self._procs[-1].stdout.read()
        failed = [os.path.basename(p.args[-1] if p.args[0] == sys.executable else p.args[0])
                  for p in self._procs if p.wait() != 0]
        self._procs[-1].stdout.close()
        self._input.close()
        if failed:
            raise Error('%s failed on the text' % ', '.join(failed))
        try:
            chosen = subprocess.run(self._tagger, input=left, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        except FileNotFoundError:
            raise Error('%s not found (package apertium)' % self._tagger[0])
        if chosen.returncode != 0:
            raise Error('%s failed on the text' % self._tagger[0])
        return left.decode('utf-8', 'replace'), chosen.stdout.decode('utf-8', 'replace')

    def result(self):
        """({(form, analyses left, analysis chosen): tokens}, {form: tokens}),
        forms and analyses in lower case, the analyses left a sorted tuple."""
        left, chosen = self.outputs()
        a, b = list(units(left, True)), list(units(chosen))
        if len(a) != len(b):
            raise Error('the tagger gave %d units for %d' % (len(b), len(a)))
        tokens, forms = {}, {}
        for (_, form, analyses), (_, _, choice) in zip(a, b):
            form = form.lower()
            forms[form] = forms.get(form, 0) + 1
            if analyses and choice is not None:
                key = (form, tuple(analyses), choice)
                tokens[key] = tokens.get(key, 0) + 1
        # Forms and analyses in lower case, the analyses in order, once.
        out = {}
        for (form, analyses, choice), n in tokens.items():
            key = (form, tuple(sorted({x.lower() for x in analyses})), choice.lower())
            out[key] = out.get(key, 0) + n
        return out, forms


# A lexical unit of the stream format, ^form/analysis/...$, or a block of
# formatting, [...] (the line ends are in these).
_ITEM = re.compile(r'\^((?:[^$\\]|\\.)*)\$|\[((?:[^\]\\]|\\.)*)\]')
_SLASH = re.compile(r'(?<!\\)/')
_ESCAPE = re.compile(r'\\(.)')


def units(text, every=False):
    """(line, form, analysis) of every lexical unit of the stream format,
    lines counted from 0; analysis None for a form the analyser does not
    know; with every, the list of the unit's analyses instead."""
    line = 0
    for m in _ITEM.finditer(text):
        if m.group(1) is None:
            line += m.group(2).count('\n')
            continue
        unit = m.group(1)
        parts = [_ESCAPE.sub(r'\1', x) for x in _SLASH.split(unit)] if '\\' in unit else unit.split('/')
        analyses = [x for x in parts[1:] if not x.startswith('*')] or None
        yield line, parts[0], analyses if every or not analyses else analyses[0]


def estimate(tokens, evidence, rounds=ROUNDS):
    """{(form, lemma, msd): tokens} of the text (see the module's text).

    tokens: as Tagging.result gives them; evidence: {(form, analysis), both
    in lower case: [(lemma, msd)]}, the readings an analysis maps to."""
    items = []
    for (form, left, choice), n in sorted(tokens.items()):
        readings = sorted({r for a in left for r in evidence.get((form, a), ())})
        if not readings:
            continue
        chosen = set(evidence.get((form, choice), ()))
        items.append((form, n, readings, [r in chosen for r in readings]))
    counts = {}
    for form, n, readings, chosen in items:
        share = TAGGER_SHARE if len(readings) > 1 and any(chosen) else 0.0
        k = sum(chosen)
        for r, c in zip(readings, chosen):
            key = (form,) + r
            counts[key] = counts.get(key, 0.0) + n * ((1 - share) / len(readings) + (share / k if c else 0.0))
    for _ in range(rounds):
        model = Prior(counts)
        new = {}
        for form, n, readings, chosen in items:
            share = TAGGER_SHARE if len(readings) > 1 and any(chosen) else 0.0
            k = sum(chosen)
            like = model.likelihoods(form, readings, hand=False)
            z = sum(like)
            for r, c, p in zip(readings, chosen, like):
                key = (form,) + r
                new[key] = new.get(key, 0.0) + n * ((1 - share) * p / z + (share / k if c else 0.0))
        counts = new
    return counts


def load_order(path=None):
    """{form in lower case: [(lemma, tag prefix)]} of the hand order table
    (order.tsv: form, lemma, tag prefix; rows of a form in the order wanted)."""
    out = {}
    for n, cols in tsv.rows(path or ORDER_FILE):
        if len(cols) != 3 or not cols[2][:1].isalpha():
            raise Error('%s:%d: expected a form, a lemma and the beginning of a tag' % (path or ORDER_FILE, n))
        out.setdefault(cols[0].lower(), []).append((cols[1], cols[2]))
    return out


class Prior:
    """Likelihoods of readings (see the module's text).

    counts: {(form in lower case, lemma, msd): tokens}; text: {form in lower
    case: tokens} of the whole text (which orders the forms that disagree
    about the order of their entries); first: the hand order table."""

    def __init__(self, counts, text=None, first=None):
        self.form, self.lemma, self.pos, self.tokens = {}, {}, {}, {}
        letters = {}
        for (form, lemma, msd), n in counts.items():
            if n <= 0:
                continue
            self.form[(form, lemma, msd)] = n
            self.lemma[lemma] = self.lemma.get(lemma, 0) + n
            self.pos[msd[0]] = self.pos.get(msd[0], 0) + n
            self.tokens[form] = self.tokens.get(form, 0) + n
            for i in range(1, 18):
                t = letters.setdefault((msd[0], i), {})
                t[msd[i]] = t.get(msd[i], 0.0) + n
        for form, n in (text or {}).items():
            self.tokens[form] = max(self.tokens.get(form, 0), n)
        self.first = first or {}
        self.letters, self._vectors, self._same = {}, {}, {}
        for key, t in letters.items():
            z = sum(t.values()) + 0.5 * (len(t) + 1)
            table = {c: (x + 0.5) / z for c, x in t.items()}
            table[None] = 0.5 / z
            self.letters[key] = table

    def _shape(self, msd, diff):
        v = self._vectors.get(msd)
        if v is None:
            v = self._vectors[msd] = [1.0] + [self._letter(msd[0], i, msd[i]) for i in range(1, 18)]
        p = 1.0
        for i in diff:
            p *= v[i]
        return p

    def _letter(self, cat, i, letter):
        table = self.letters.get((cat, i))
        return table.get(letter, table[None]) if table else 1.0

    def likelihoods(self, form, readings, hand=True):
        """The likelihood of each (lemma, msd) of readings, all readings of a
        form in lower case, in their order; with hand, a reading the hand
        order table names for the form comes before all others, in the
        table's order."""
        if len(readings) == 1:
            return [1.0]
        # A form the text lacks, of one lemma: only the tags tell its
        # readings apart, the same way for every such form.
        lemma = readings[0][0]
        alone = form not in self.tokens and (not hand or form not in self.first) and \
            all(r[0] == lemma for r in readings)
        if alone:
            key = tuple(m for _, m in readings)
            hit = self._same.get(key)
            if hit is not None:
                return hit
        diff = [i for i, letters in enumerate(zip(*(m for _, m in readings))) if 0 < i < 18 and len(set(letters)) > 1]
        backoff = [(self.lemma.get(lemma, 0) + 1.0) * (self.pos.get(msd[0], 0) + 1.0) * self._shape(msd, diff)
                   for lemma, msd in readings]
        total = sum(backoff)
        seen = [self.form.get((form, lemma, msd), 0) for lemma, msd in readings]
        z = sum(seen) + BACKOFF
        out = [(c + BACKOFF * b / total) / z for c, b in zip(seen, backoff)]
        wanted = self.first.get(form) if hand else None
        if wanted:
            for j, (lemma, msd) in enumerate(readings):
                for k, (l, prefix) in enumerate(wanted):
                    if lemma == l and msd.startswith(prefix):
                        out[j] = 2.0 + (len(wanted) - k) / len(wanted)
                        break
        if alone:
            self._same[key] = out
        return out


def _reaches(graph, start, goal):
    stack, seen = [start], {start}
    while stack:
        for t in graph.get(stack.pop(), ()):
            if t == goal:
                return True
            if t not in seen:
                seen.add(t)
                stack.append(t)
    return False


def _topological(keys, graph):
    """The keys in order: every edge's source before its target, else the
    keys' own order."""
    rank = {k: i for i, k in enumerate(keys)}
    waiting = {}
    for targets in graph.values():
        for t in targets:
            waiting[t] = waiting.get(t, 0) + 1
    heap = [rank[k] for k in keys if not waiting.get(k)]
    heapq.heapify(heap)
    out = []
    while heap:
        k = keys[heapq.heappop(heap)]
        out.append(k)
        for t in graph.get(k, ()):
            waiting[t] -= 1
            if not waiting[t]:
                heapq.heappush(heap, rank[t])
    return out


def order(entries, prior):
    """The rows of the lexicon in the order of likelihood.

    entries: {entry key: [(form, msd, accent, induced, tokens)]}, each
    entry's rows in the sources' order, its base form first. Returns
    ([(entry key, rows)], refused) with the rows reordered and the induced
    rows that would have preceded a source reading of their form left out
    (refused counts them)."""
    keys = sorted(entries)
    # Every row by a number: its form in lower case, its entry (by number),
    # and the rows of every form.
    lower = [row[0].lower() for key in keys for row in entries[key]]
    entry = [e for e, key in enumerate(keys) for _ in entries[key]]
    induced = [row[3] for key in keys for row in entries[key]]
    first = list(itertools.accumulate((len(entries[key]) for key in keys), initial=0))
    by_form = {}
    for j, f in enumerate(lower):
        refs = by_form.get(f)
        if refs is None:
            by_form[f] = [j]
        else:
            refs.append(j)
    like = [1.0] * len(lower)
    for form, refs in by_form.items():
        if len(refs) > 1:
            readings = [(keys[entry[j]][0], entries[keys[entry[j]]][j - first[entry[j]]][1]) for j in refs]
            for j, p in zip(refs, prior.likelihoods(form, readings)):
                like[j] = p

    # Within an entry: its forms in order of first appearance, which keeps
    # the form made for each tag; a form's readings source first, then
    # likeliest first.
    ordered = []
    for e in range(len(keys)):
        rows = range(first[e], first[e + 1])
        if len(set(lower[first[e]:first[e + 1]])) == len(rows):
            ordered.append(rows)
            continue
        groups = {}
        for j in rows:
            groups.setdefault(lower[j], []).append(j)
        out = []
        for idx in groups.values():
            out += sorted(idx, key=lambda j: (induced[j], -like[j], j))
        ordered.append(out)

    # Across entries: what each form needs of the order of its entries, the
    # entries as it wants them and which of them have a source reading of it.
    needs = []
    for form, refs in by_form.items():
        if entry[refs[0]] == entry[refs[-1]]:
            continue
        best = {}
        for j in refs:
            b = (not induced[j], like[j])
            if b > best.get(entry[j], (False, -1.0)):
                best[entry[j]] = b
        if len(best) > 1:
            want = sorted(best, key=lambda e: (not best[e][0], -best[e][1], e))
            needs.append((form, want, {e: best[e][0] for e in want}))
    needs.sort(key=lambda n: (-prior.tokens.get(n[0], 0), n[0]))

    def satisfied(rank, want, source):
        if any(rank[e] < rank[want[0]] for e in want[1:]):
            return False
        last = max((rank[e] for e in want if source[e]), default=-1)
        return all(rank[e] > last for e in want if not source[e])

    graph = {}

    def add(u, v):
        if v not in graph.get(u, ()) and not _reaches(graph, v, u):
            graph.setdefault(u, set()).add(v)

    def induced_after_source(forms):
        for _, want, source in forms:
            for s in want:
                if source[s]:
                    for e in want:
                        if not source[e]:
                            add(s, e)

    def likeliest_first(forms):
        for _, want, _ in forms:
            for e in want[1:]:
                add(want[0], e)

    # Induced readings after source readings, then the likeliest entry of
    # each form of the text (or of the hand table) before its others, the
    # more frequent forms first; then edges only where the order fails a
    # form, until it fails none (or a few rounds: forms that want opposite
    # orders cannot all be served).
    induced_after_source(n for n in needs if not all(n[2].values()))
    likeliest_first(n for n in needs if prior.tokens.get(n[0]) or n[0] in prior.first)
    sequence = _topological(list(range(len(keys))), graph)
    for _ in range(4):
        rank = [0] * len(keys)
        for i, e in enumerate(sequence):
            rank[e] = i
        wrong = [n for n in needs if not satisfied(rank, n[1], n[2])]
        if not wrong:
            break
        induced_after_source(wrong)
        likeliest_first(wrong)
        sequence = _topological(list(range(len(keys))), graph)

    # An induced row is kept only when no source reading of its form comes
    # after it.
    last_source = {}
    position = 0
    for e in sequence:
        for j in ordered[e]:
            if not induced[j]:
                last_source[lower[j]] = position
            position += 1
    drop = set()
    position = 0
    for e in sequence:
        for j in ordered[e]:
            if induced[j] and last_source.get(lower[j], -1) > position:
                drop.add(j)
            position += 1
    out = []
    for e in sequence:
        rows = entries[keys[e]]
        kept = [rows[j - first[e]] for j in ordered[e] if j not in drop]
        if kept:
            out.append((keys[e], kept))
    return out, len(drop)
