#!/usr/bin/env python3
"""Builds the Slovenian lexicon of the collection file from open Debian data.

    slovar.py --out DIR [--no-induce] [--no-prior] [source options]

Sources: the Slovenian analyser of apertium-hbs-slv (listed with lt-print
of lttoolbox-dev), the word list of hunspell-sl (expanded with unmunch of
hunspell-tools), the headwords of mythes-sl, the project's seeds
(seed.tsv, abbrev.tsv, the numerals of numerals.py, the closed-class
words of closed.tsv), and the Slovenian
translation catalogs of the packages setup.sh installs (catalogs.py),
analysed and tagged by the pair's analyser, constraint grammar and tagger
(lt-proc, cg-proc of cg3, apertium-tagger), from which the order of each
form's readings is learned (prior.py). Lemmas induced by analogy
(induce.py: mythes headwords, and the infinitives of hunspell's words) and
readings made by rule (generate.py: the cells verbs lack, passive
participles, verbal nouns, nouns and adjectives of the catalogs' words whose
paradigm hunspell attests; affixes.py: the other stems of hunspell by their
affix classes) are marked induced; no induced reading goes to a
form of a closed class or to a frequent word, nor comes before a source
reading of its form. The same sources give the same bytes.

Files written into DIR (UTF-8, LF line ends; the first line of each is a
header comment beginning with "#", every other line is a row):

lexicon.tsv -- one row per reading of a one-word form, six tab-separated
columns:

    form     the word form as written ("novega", "Cilićev", "dr.", "&")
    lemma    the lemma text: "nov", "pet'5", "zavit/5zaviti", "biti (v)",
             "$vejica"
    msd      the tag: 19 ASCII letters, "-" where unspecified; the 19th is
             always "-"
    case     the entry's case class from the letters of its base text: 0 no
             capital, 1 a capital initial only, 2 all capitals, 4 mixed
             ("New York", "iPhone")
    accent   the accent string, "first part#accented form" ("#ê|na",
             "#.doktor" for an abbreviation), or empty
    induced  1 for a reading of a lemma induced from mythes-sl, else 0

  Rows with the same lemma, the same category (msd letter 1) and, for
  nouns (S), the same gender (msd letter 3) are one entry. An entry's rows
  are consecutive. Within an entry the rows whose form is the entry's base
  text (the lemma cut before "'" + digit, before a "/" that is not its
  first character and before " (") come first, the others follow in the
  order of the source's paradigm, the rows of one form together. Forms are
  made by taking the first form of an entry that carries a requested tag,
  so the writer keeps this order (form groups in order of first
  appearance). The readings of one form are stored in the order of their
  rows too, and the tagger takes the first reading that its rules leave:
  the rows of a form are in the order of likelihood (prior.py), and the
  entries in the order that puts each form's likeliest reading first (a
  form that wants the opposite order of two entries than a more frequent
  one does not get it; without the prior the entries are sorted by
  lemma, category and gender in code point order). An induced reading
  never comes before a source reading of its form. A key that matches
  several readings of its search word takes the first exact one, or the
  last one of the right category. A form is never empty, holds no tab, space or
  newline, does not begin with "#", is at most 100 bytes in entity-coded
  text (counting 8 bytes for a character outside ASCII) and uses only
  characters the word trie can code; a lemma is at most 255 such bytes.

lexicon-hunspell.tsv -- the lemmas of hunspell-sl's stems that their affix
  classes decide (affixes.py), the same six columns, every reading
  induced; read after lexicon.tsv, so their readings come after the
  others of their forms. The ending rules are not mined from them.

lexicon-multiword.tsv -- the lemmas of several words ("glede na",
  "klimatska naprava"), the same six columns, forms with spaces between
  the words; kept apart for multi-word unit records.

abbreviations.tsv -- the tokenizer's abbreviations, four columns: entry
  (as the tokenizer lists it, with its "!", "#" or "=" prefix), list ("a"
  abbreviations, "e" end abbreviations), form (the dictionary form with its
  full stop, empty when the entry has no reading) and expansion.

lexicon-prior.tsv -- what the tagged catalogs tell of the order: for every
  form of their text and each of its analyses, the reading the analysis
  maps to and the tokens counted for it (prior.estimate), five columns:
  form (lower case), analysis, lemma, msd, tokens.

lexicon-report.txt -- counts (the induced and made readings and those
  refused among them, the forms by the source that gave them first), and
  the seed forms that hunspell-sl lacks.
"""
import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import affixes  # noqa: E402
import apertium  # noqa: E402
import catalogs  # noqa: E402
import enginekeys  # noqa: E402
import generate  # noqa: E402
import hunspell  # noqa: E402
import induce  # noqa: E402
import msdmap  # noqa: E402
import numerals  # noqa: E402
import prior  # noqa: E402
import seeds  # noqa: E402

HEADER = '# lexicon 1: form\tlemma\tmsd\tcase\taccent\tinduced\n'
# Closed classes: pronouns, particles, conjunctions, prepositions, adverbs
# (and the auxiliary, by its type letter).
CLOSED = 'ZLVDR'
# The share of a verb's forms that hunspell must attest when the verb is
# only its word.
HUNSPELL_SHARE = 0.9
TRIE_ASCII = set("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789'- #$(),./;&")
# Letters of the common forms: coded as they are, no space among them.
TRIE_LETTERS = set("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZčšžČŠŽ-'")
MAX_BYTES = 100
MAX_LEMMA_BYTES = 255  # an entry stores its lemma's length in one byte


class Error(Exception):
    pass


def case_class(lemma):
    letters = [c for c in numerals.base_text(lemma) if c.isalpha()]
    if not any(c.isupper() for c in letters):
        return 0
    if all(c.isupper() for c in letters):
        return 2
    if letters[0].isupper() and not any(c.isupper() for c in letters[1:]):
        return 1
    return 4


def coded_length(form):
    """Bytes of the form in the library's entity-coded text (a character
    outside ASCII becomes an 8-byte entity such as "&ccaron;")."""
    n = len(form)
    return n if form.isascii() else n + 7 * (n - len(form.encode('ascii', 'ignore')))


def form_problem(form, multiword=False):
    if not form:
        return 'empty'
    if form.startswith('#'):
        return 'begins with #'
    if not (set(form) - TRIE_LETTERS):
        return None if coded_length(form) <= MAX_BYTES else 'longer than %d bytes' % MAX_BYTES
    for c in form:
        if c in '\t\n\r' or (c == ' ' and not multiword):
            return 'white space'
        if ord(c) < 128 and c not in TRIE_ASCII:
            return 'uncodable %r' % c
    if coded_length(form) > MAX_BYTES:
        return 'longer than %d bytes' % MAX_BYTES
    return None


def entry_key(lemma, msd):
    return (lemma, msd[0], msd[2] if msd[0] == 'S' else '')


class Lexicon:
    """Readings grouped into entries, each kept in insertion order, with the
    tokens of the tagged text that chose each."""

    def __init__(self):
        self.entries = {}
        self.values = {}
        # The forms (lower case) and, by the source named in `source`, how
        # many forms each source added first.
        self.forms = set()
        self.source = ''
        self.origins = {}
        # Lemmas derived by affix classes, (lemma, base, rows, missing) as
        # affixes.derive gives them, written after the entries.
        self.derived = []

    def add(self, form, lemma, msd, accent='', induced=0, tokens=0):
        f = form.lower()
        if f not in self.forms:
            self.forms.add(f)
            self.origins[self.source] = self.origins.get(self.source, 0) + 1
        rows = self.entries.setdefault(entry_key(lemma, msd), {})
        key = (form, msd)
        old = rows.get(key)
        if old is None:
            v = (accent, induced, tokens)
            rows[key] = self.values.setdefault(v, v)  # most readings share a few values
        else:
            rows[key] = (old[0] or accent, min(old[1], induced), old[2] + tokens)

    def drop(self, predicate):
        """Removes the readings (form, lemma, msd) for which predicate holds.
        Returns their number and their tokens by (form in lower case,
        category, base text), each as {msd: tokens}."""
        n, tokens = 0, {}
        for key in list(self.entries):
            rows = self.entries[key]
            for fm in [k for k in rows if predicate(k[0], key[0], k[1])]:
                t = tokens.setdefault((fm[0].lower(), fm[1][0], numerals.base_text(key[0])), {})
                t[fm[1]] = t.get(fm[1], 0) + rows[fm][2]
                del rows[fm]
                n += 1
            if not rows:
                del self.entries[key]
        return n, tokens

    def counts(self):
        """{(form in lower case, lemma, msd): tokens} of the tagged text."""
        out = {}
        for key, rows in self.entries.items():
            for (form, msd), (_, _, tokens) in rows.items():
                if tokens:
                    k = (form.lower(), key[0], msd)
                    out[k] = out.get(k, 0) + tokens
        return out

    def rows(self, likelihood=None):
        """The entries in the order of the lexicon file, [(entry key, [(form,
        msd, accent, induced, tokens)])]: with a prior.Prior in the order of
        likelihood (prior.order), without one by key. The lexicon is empty
        afterwards. Returns (entries, the induced readings the order
        refused)."""
        entries = {}
        for key in sorted(self.entries):
            base = numerals.base_text(key[0])
            items = list(self.entries.pop(key).items())
            items.sort(key=lambda it: it[0][0] != base)  # stable: base form first
            entries[key] = [(form, msd, accent, induced, tokens)
                            for (form, msd), (accent, induced, tokens) in items]
        if likelihood is None:
            return list(entries.items()), 0
        return prior.order(entries, likelihood)


def refines(msd, coarse):
    """msd has every letter that coarse names ('-' in coarse is open)."""
    return all(c == '-' or c == m for m, c in zip(msd, coarse))


def moved_tokens(replaced, msd, rivals=None):
    """The tokens a new reading msd takes of the readings it replaces
    ({msd: tokens}): of each one it refines, and of each one that none of
    rivals (the msds of all the new readings of the same form, category and
    base text) refines; without rivals, of all."""
    return sum(n for old, n in (replaced or {}).items()
               if rivals is None or refines(msd, old) or not any(refines(r, old) for r in rivals))


def lines(entries):
    """The lexicon file's rows of entries as Lexicon.rows gives them."""
    for key, rows in entries:
        cc = case_class(key[0])
        for form, msd, accent, induced, _ in rows:
            yield form, key[0], msd, cc, accent, induced


def write_tsv(path, rows, header=HEADER):
    tmp = path + '.tmp'
    with open(tmp, 'w', encoding='utf-8', newline='\n') as f:
        f.write(header)
        f.writelines('\t'.join(map(str, r)) + '\n' for r in rows)
    os.replace(tmp, path)


def add_induced(lex, found, closed):
    """Adds the rows of induced lemmas, found: [(lemma, [(form, msd)])],
    marked induced, except those of a form in closed (lower case), and all
    of a lemma whose base text is in closed. Returns (lemmas added, readings
    added, readings refused)."""
    lemmas = readings = refused = 0
    for lemma, rows in found:
        whole = numerals.base_text(lemma).lower() in closed
        kept = 0
        for form, msd in rows:
            if form_problem(form) is not None:
                continue
            if whole or form.lower() in closed:
                refused += 1
            else:
                lex.add(form, lemma, msd, '', 1)
                kept += 1
        lemmas += kept > 0
        readings += kept
    return lemmas, readings, refused


def induce_and_generate(lex, args, attested, text):
    """Adds the lemmas induced by analogy and the readings made by rule
    (all marked induced); text: the forms of the build's text (lower case).
    Returns the report's lines."""
    report = []
    by_entry, known = {}, set()
    for (lemma, cat, _), rows in lex.entries.items():
        known.add((numerals.base_text(lemma), cat))
        if cat in 'SPGR' and numerals.base_text(lemma) == lemma:
            by_entry.setdefault((lemma, cat), []).extend(rows)
    table = induce.paradigms(by_entry)
    # Analogy never adds a reading to a form of a closed class or to a
    # frequent word, and a lemma whose own form is one is no lemma.
    closed = {f.lower() for (_, cat, _), rows in lex.entries.items() for f, msd in rows
              if cat in CLOSED or msd[:2] == 'Gv'}
    closed.update(enginekeys.FREQUENT_WORDS)
    refused = 0

    def add(found):
        nonlocal refused
        lemmas, readings, r = add_induced(lex, found, closed)
        refused += r
        return lemmas, readings

    lex.source = 'mythes-sl headwords'
    cands = induce.headwords(args.mythes)
    found = induce.induce(cands, known, by_entry, attested, table)
    n = add((lemma, rows) for lemma, _, rows in found)
    report.append('mythes headwords: %d; induced lemmas: %d, readings: %d' % ((len(cands),) + n))

    # Verbs that only hunspell knows, by their infinitive.
    lex.source = 'hunspell-sl infinitives'
    forms = {f.lower() for rows in lex.entries.values() for f, _ in rows}
    known.update((lemma, cat) for lemma, cat, _ in found)
    found = induce.induce(generate.infinitives(attested, forms), known, by_entry, attested, table,
                          HUNSPELL_SHARE)
    n = add((lemma, rows) for lemma, _, rows in found)
    report.append('verbs of hunspell-sl words: %d, readings: %d' % n)

    # The cells the verbs lack, their participles and verbal nouns.
    lex.source = 'verb cells, participles, verbal nouns'
    verbs = {}
    for (lemma, cat, _), rows in lex.entries.items():
        if cat == 'G' and lemma.endswith(('ti', 'či')) and any(m[1] == 'p' for _, m in rows):
            verbs[lemma] = list(rows)
    verb_forms = {}
    for lemma, rows in verbs.items():
        for f, _ in rows:
            verb_forms.setdefault(f, set()).add(lemma)
    cells = []
    for lemma in sorted(verbs):
        new = generate.verb_cells(lemma, verbs[lemma], attested, lambda f: bool(verb_forms.get(f, set()) - {lemma}))
        if new:
            cells.append((lemma, new))
    n = add(cells)
    report.append('verb cells made: %d, of %d verbs' % (n[1], n[0]))
    known = {(numerals.base_text(lemma), cat) for lemma, cat, _ in lex.entries}
    n = add(generate.participles(sorted(verbs), known, attested))
    report.append('passive participles made: %d, readings: %d' % n)
    n = add(generate.verbal_nouns(sorted(verbs), known, attested))
    report.append('verbal nouns made: %d, readings: %d' % n)

    # Nouns and adjectives that only hunspell knows, where the build's text
    # has one of their forms.
    lex.source = "hunspell-sl words of the catalogs' text"
    forms = {f.lower() for rows in lex.entries.values() for f, _ in rows}
    found = generate.fit(generate.names(table, sorted(text), attested, forms), attested)
    kinds = {}
    for _, cat, _ in found:
        kinds[cat] = kinds.get(cat, 0) + 1
    n = add((lemma, rows) for lemma, _, rows in found)
    report.append('nouns and adjectives of hunspell-sl words: %s; readings: %d' %
                  (', '.join('%s %d' % (c, kinds[c]) for c in sorted(kinds)), n[1]))

    # The rest of hunspell's words, by the affix classes of their stems.
    # Capitalised stems (names and their possessives) are left out: they
    # would double the lexicon. The lemmas are kept as their relations and
    # written after the other entries (their readings are induced, so they
    # come after every source reading of their forms).
    stems, classes = affixes.read(args.hunspell_dic, args.hunspell_aff)
    fams = affixes.families(stems, classes)
    del stems
    # Nouns and adjectives: a verb's lemma is no stem of hunspell's.
    entries = {key: list(rows) for key, rows in lex.entries.items()
               if key[1] in 'SP' and numerals.base_text(key[0]) == key[0]}
    owners = {}
    for key, rows in entries.items():
        for f, _ in rows:
            owners.setdefault(f, []).append(key)
    table = affixes.learn(fams, owners, entries)
    del owners
    lemmas = {(key[0], key[1]) for key in lex.entries}
    found = affixes.derive([f for f in fams if not f[0][:1].isupper()], table, lex.forms, lemmas, attested)
    del fams, entries
    # A lemma that another noun or adjective has only as an accusative or
    # instrumental is that word's form, not a lemma of its own: hunspell
    # lists the accusative "kliko" of klika as a neuter stem (but "klik",
    # also the genitive plural of klika, is a lemma).
    lemma_texts = {lemma.lower() for lemma, _, _, _, _ in found}
    cases = {}
    for (lemma, cat, _), rows in lex.entries.items():
        if cat not in 'SP':
            continue
        base = numerals.base_text(lemma).lower()
        for f, msd in rows:
            f = f.lower()
            if f in lemma_texts and f != base:
                cases.setdefault((f, cat), set()).add(msd[4 if cat == 'S' else 5])
    others = {k for k, c in cases.items() if c <= {'t', 'o'}}
    del cases
    # Nor does a verb's form get a derived noun's or adjective's reading:
    # "prilepi" stays the verb's only, "uspelo" the participle's.
    verb_forms = {f.lower() for (_, cat, _), rows in lex.entries.items() if cat == 'G' for f, _ in rows}
    kinds, readings, new, others_refused, verbs_refused = {}, 0, 0, 0, 0
    lex.derived = []
    for lemma, cat, base, rows, missing in found:
        if lemma.lower() in closed:
            refused += len(rows)
            continue
        if (lemma.lower(), cat) in others:
            others_refused += 1
            continue
        drop = {e for e, _ in rows if form_problem(base + e) is not None or (base + e).lower() in closed}
        refused += sum(e in drop for e, _ in rows)
        verbs = {e for e, _ in rows if (base + e).lower() in verb_forms} - drop
        verbs_refused += sum(e in verbs for e, _ in rows)
        drop |= verbs
        missing = missing | drop
        kept = [e for e, _ in rows if e not in missing]
        if not kept:
            continue
        lex.derived.append((lemma, base, rows, missing))
        kinds[cat] = kinds.get(cat, 0) + 1
        readings += len(kept)
        for e in set(kept):
            f = (base + e).lower()
            if f not in lex.forms:
                lex.forms.add(f)
                new += 1
    lex.origins['hunspell-sl affix classes'] = new
    report.append("lemmas of hunspell-sl affix classes: %s; readings: %d; lemmas refused as another word's "
                  'accusative or instrumental: %d; readings refused on verb forms: %d' %
                  (', '.join('%s %d' % (c, kinds[c]) for c in sorted(kinds)), readings, others_refused, verbs_refused))
    report.append('induced readings refused (a form of a closed class or a frequent word): %d' % refused)
    return report


def build(args):
    report = []
    # The catalogs are read (by catalogs.py, a process of its own) and tagged
    # in the background while the analyser is listed and hunspell's words
    # are expanded.
    tagging = None
    if args.prior:
        catalogs.catalogs(False)  # a missing catalog is an error here, not in the pipe
        tagging = prior.Tagging(None, args.apertium, args.apertium_grammar, args.apertium_prob, args.destxt,
                                args.lt_proc, args.cg_proc, args.tagger,
                                [sys.executable, os.path.join(HERE, 'catalogs.py')])
    table = msdmap.Table(args.map)
    items = apertium.analyses(args.apertium, args.lt_print)
    report.append('apertium analyses: %d' % len(items))
    mapped, dropped = msdmap.map_analyses(((f, a) for _, f, a in items), table, None if tagging else ())
    del items
    readings = msdmap.second_pass(mapped)
    del mapped
    report.append('apertium readings: %d (%d analyses without a reading)' % (len(readings), dropped))
    attested = hunspell.words(args.hunspell_dic, args.hunspell_aff, args.unmunch)
    tagged, text_forms = tagging.result() if tagging else ({}, {})
    # What the text's analyses map to, and the counts of its readings.
    evidence = {}
    for i, (form, lemma, msd, analysis) in enumerate(readings):
        if analysis is not None:
            f = form.lower()
            if f in text_forms:
                evidence.setdefault((f, analysis.lower()), set()).add((lemma, msd))
            readings[i] = (form, lemma, msd, None)
    counts = prior.estimate(tagged, evidence)
    if tagging:
        report.append('catalog tokens: %d, analysed: %d, with readings of the lexicon: %d' %
                      (sum(text_forms.values()), sum(tagged.values()), round(sum(counts.values()))))

    lex, multi = Lexicon(), Lexicon()
    lex.source = 'apertium-hbs-slv'
    bad = {}
    for form, lemma, msd, _ in readings:
        tokens = counts.get((form.lower(), lemma, msd), 0) if counts else 0
        if ' ' in form:
            if form_problem(form, True) is None:
                multi.add(form, lemma, msd)
            continue
        p = form_problem(form)
        if p:
            bad[p] = bad.get(p, 0) + 1
            continue
        lex.add(form, lemma, msd, tokens=tokens)
    del readings
    for p in sorted(bad):
        report.append('source forms left out (%s): %d' % (p, bad[p]))

    report.append('hunspell forms: %d' % len(attested))

    # Numerals of the speller replace the source's entries of the same lemma.
    nums = numerals.entries()
    names = {lemma for lemma, _ in nums}
    # The tokens of a replaced reading go to the readings that replace it.
    n, moved = lex.drop(lambda f, lemma, msd: msd[0] == 'K' and lemma in names)
    report.append('source numeral readings replaced: %d' % n)
    seed_forms = []
    lex.source = 'seeds and numerals'
    for lemma, rows in nums:
        for form, msd, accent in rows:
            lex.add(form, lemma, msd, accent,
                    tokens=moved_tokens(moved.get((form.lower(), 'K', numerals.base_text(lemma))), msd))
            seed_forms.append((form, lemma, msd))

    seed_rows = seeds.load(args.seeds)
    replaced = {(form, msd[0], numerals.base_text(lemma)) for lemma, form, msd, _, r in seed_rows if r}
    n, moved = lex.drop(lambda f, lemma, msd: (f, msd[0], numerals.base_text(lemma)) in replaced)
    report.append('source readings replaced by seeds: %d' % n)
    # A seed reading takes the tokens of the replaced readings whose tag it
    # refines ("če" Vdedgd those of "Vde", its Vvea-d none of them).
    rivals = {}
    for lemma, form, msd, _, _ in seed_rows:
        rivals.setdefault((form.lower(), msd[0], numerals.base_text(lemma)), []).append(msd)
    for lemma, form, msd, accent, _ in seed_rows:
        p = form_problem(form)
        if p:
            raise Error('seed %s %s: %s' % (lemma, form, p))
        k = (form.lower(), msd[0], numerals.base_text(lemma))
        lex.add(form, lemma, msd, accent, tokens=moved_tokens(moved.get(k), msd, rivals[k]))
        seed_forms.append((form, lemma, msd))

    # Closed-class words of the hand-checked list, as source readings, so
    # that no induced reading goes to them.
    lex.source = 'closed-class list'
    for lemma, form, msd, accent, _ in seeds.load(args.closed):
        if msd[0] not in CLOSED:
            raise Error('%s: %s %s is of no closed class' % (args.closed, form, msd))
        if form not in attested:
            raise Error('%s: hunspell-sl lacks %s' % (args.closed, form))
        lex.add(form, lemma, msd, accent)

    lex.source = 'seeds and numerals'
    abbrev_rows = []
    for entry, kind, expansion, msd in seeds.load_abbreviations(args.abbrev):
        form = seeds.abbreviation_form(entry) if expansion else ''
        if form:
            lex.add(form, form, msd, '#.' + expansion)
        abbrev_rows.append((entry, kind, form, expansion))

    if args.induce:
        report += induce_and_generate(lex, args, attested, text_forms)

    missing = sorted({(f, lemma) for f, lemma, _ in seed_forms
                      if f not in attested and f.lower() not in attested})
    del attested
    origins = dict(lex.origins)
    likelihood = None
    if args.prior:
        likelihood = prior.Prior(lex.counts(), text_forms, prior.load_order(args.order))
    entries, refused = lex.rows(likelihood)
    if args.induce:
        report.append('induced readings refused (they would precede a source reading): %d' % refused)
    os.makedirs(args.out, exist_ok=True)
    tags, forms, stats = set(), set(), [0, 0]

    derived = lex.derived

    def derived_entries():
        # The rows are made as they are written.
        for lemma, base, rows, missing in derived:
            yield entry_key(lemma, rows[0][1]), [(f, m, '', 1, 0) for f, m in affixes.rows(lemma, base, rows, missing)]

    def every_entry():
        yield from entries
        yield from derived_entries()

    for key, rows in every_entry():
        if coded_length(key[0]) > MAX_LEMMA_BYTES:
            raise Error('lemma %s is longer than %d bytes' % (key[0], MAX_LEMMA_BYTES))
        for r in rows:
            tags.add(r[1])
            forms.add(r[0])
            stats[1] += r[3]
        stats[0] += len(rows)
    for t in tags:
        if len(t) != 19 or t[18] != '-':
            raise Error('bad tag %r' % t)
    if len(tags) >= 18999:
        raise Error('%d tags: the tag table holds 18999' % len(tags))
    write_tsv(os.path.join(args.out, 'lexicon.tsv'), lines(entries))
    write_tsv(os.path.join(args.out, 'lexicon-hunspell.tsv'), lines(derived_entries()))
    multi_counts = (len(multi.entries), sum(len(v) for v in multi.entries.values()))
    write_tsv(os.path.join(args.out, 'lexicon-multiword.tsv'), lines(multi.rows()[0]))
    write_tsv(os.path.join(args.out, 'abbreviations.tsv'), abbrev_rows,
              '# abbreviations 1: entry\tlist\tform\texpansion\n')
    write_tsv(os.path.join(args.out, 'lexicon-prior.tsv'),
              sorted((f, a, lemma, msd, '%.2f' % counts.get((f, lemma, msd), 0))
                     for (f, a), rs in evidence.items() for lemma, msd in rs),
              '# prior 1: form\tanalysis\tlemma\tmsd\ttokens\n')

    report.append('forms by where they came from first: ' +
                  ', '.join('%s %d' % (k, origins[k]) for k in sorted(origins, key=lambda k: -origins[k])))
    report.append('entries: %d' % (len(entries) + len(derived)))
    report.append('forms: %d' % len(forms))
    report.append('readings: %d (induced %d)' % tuple(stats))
    if likelihood:
        report.append('tagged catalog tokens in the prior: %d, forms: %d' %
                      (sum(likelihood.tokens.values()), len(likelihood.tokens)))
    report.append('tags: %d' % len(tags))
    report.append('multi-word entries: %d, readings: %d' % multi_counts)
    report.append('seed forms that hunspell-sl lacks: %d' % len(missing))
    for f, lemma in missing:
        report.append('  %s\t%s' % (f, lemma))
    with open(os.path.join(args.out, 'lexicon-report.txt'), 'w', encoding='utf-8', newline='\n') as f:
        f.write('\n'.join(report) + '\n')
    return report


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    ap.add_argument('--out', required=True, help='output folder')
    ap.add_argument('--no-induce', dest='induce', action='store_false',
                    help='leave out the lemmas induced from mythes-sl')
    ap.add_argument('--apertium', default=apertium.DEFAULT_BIN)
    ap.add_argument('--lt-print', default='lt-print')
    ap.add_argument('--hunspell-dic', default=hunspell.DEFAULT_DIC)
    ap.add_argument('--hunspell-aff', default=hunspell.DEFAULT_AFF)
    ap.add_argument('--unmunch', default='unmunch')
    ap.add_argument('--mythes', default=induce.DEFAULT_DAT)
    ap.add_argument('--no-prior', dest='prior', action='store_false',
                    help='entries by key, readings in the sources\' order, without the tagged catalogs')
    ap.add_argument('--order', default=prior.ORDER_FILE)
    ap.add_argument('--apertium-grammar', default=prior.DEFAULT_GRAMMAR)
    ap.add_argument('--apertium-prob', default=prior.DEFAULT_PROB)
    ap.add_argument('--destxt', default='apertium-destxt')
    ap.add_argument('--lt-proc', default='lt-proc')
    ap.add_argument('--cg-proc', default='cg-proc')
    ap.add_argument('--tagger', default='apertium-tagger')
    ap.add_argument('--map', default=msdmap.DEFAULT_TABLE)
    ap.add_argument('--seeds', default=seeds.SEED_FILE)
    ap.add_argument('--abbrev', default=seeds.ABBREV_FILE)
    ap.add_argument('--closed', default=seeds.CLOSED_FILE)
    ap.add_argument('--quiet', action='store_true')
    args = ap.parse_args(argv)
    for path, package in ((args.apertium, 'apertium-hbs-slv'), (args.hunspell_dic, 'hunspell-sl'),
                          (args.hunspell_aff, 'hunspell-sl')) + (((args.mythes, 'mythes-sl'),) if args.induce else ()):
        if not os.path.exists(path):
            print('slovar: %s not found (install %s)' % (path, package), file=sys.stderr)
            return 1
    try:
        report = build(args)
    except (Error, apertium.Error, catalogs.Error, hunspell.Error, induce.Error, msdmap.Error, prior.Error,
            seeds.Error) as e:
        print('slovar: %s' % e, file=sys.stderr)
        return 1
    if not args.quiet:
        print('\n'.join(r for r in report if not r.startswith('  ')))
    return 0


if __name__ == '__main__':
    sys.exit(main())
