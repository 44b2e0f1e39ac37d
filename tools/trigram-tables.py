#!/usr/bin/env python3
"""Builds the trigram tables of the language guesser from open text of Debian.

The text: the translation catalogs of widely translated packages (read with
msgunfmt; the English text is their msgids), one message in five held back
for the tests, chosen by the FNV-1a hash of its msgid (see held_back). Words
are counted per language over the remaining messages; a translated word that
also stands in its English original is an untranslated name and is dropped,
and where a hunspell dictionary of the language is installed, words it does
not know are dropped too. Of these frequent words, those that tell the
language best from the others go into its tables (see select).

Usage: trigram-tables.py [--near W] [--far W] OUTPUT.cpp, then clang-format -i
OUTPUT.cpp (the table's first lines give the command).
"""

import argparse
import collections
import heapq
import os
import re
import subprocess
import sys

# Order of the shares and of the tables.
LANGUAGES = ["sl", "en", "de", "fr", "es", "it", "sq", "hr"]

# Catalogs that all seven translations have, with the packages that install
# them (setup.sh installs these packages).
DOMAINS = {
    "at-spi2-core": "at-spi2-common",
    "evince": "evince-common",
    "evolution-data-server": "evolution-data-server-common",
    "gdk-pixbuf": "libgdk-pixbuf2.0-common",
    "gedit": "gedit-common",
    "glib20": "libglib2.0-data",
    "gnome-control-center-2.0": "gnome-control-center-data",
    "gnome-desktop-3.0": "gnome-desktop3-data",
    "gstreamer-1.0": "libgstreamer1.0-0",
    "gtk20": "libgtk2.0-common",
    "gtk20-properties": "libgtk2.0-common",
    "gtk30": "libgtk-3-common",
    "gtk30-properties": "libgtk-3-common",
    "gtk40": "libgtk-4-common",
    "nautilus": "nautilus-data",
    "shared-mime-info": "shared-mime-info",
    "totem": "totem-common",
}

LOCALE_DIR = "/usr/share/locale"

# Spelling dictionaries (hunspell-sl, hunspell-en-us, ...); Albanian has none.
HUNSPELL = {"sl": "sl_SI", "en": "en_US", "de": "de_DE", "fr": "fr_FR",
            "es": "es_ES", "it": "it_IT", "hr": "hr_HR"}


def fnv1a(data):
    h = 0x811C9DC5
    for b in data:
        h = ((h ^ b) * 0x01000193) & 0xFFFFFFFF
    return h


def held_back(msgid):
    """True for the messages kept out of the tables (the tests use them)."""
    return fnv1a(msgid.encode("utf-8")) % 5 == 0


_ESCAPES = {"n": "\n", "t": "\t", "r": "\r", "\\": "\\", '"': '"', "a": "\a",
            "b": "\b", "f": "\f", "v": "\v"}


def _unquote(s):
    out, i = [], 0
    s = s[1:-1]
    while i < len(s):
        c = s[i]
        if c == "\\" and i + 1 < len(s):
            n = s[i + 1]
            if n in _ESCAPES:
                out.append(_ESCAPES[n])
                i += 2
                continue
            m = re.match(r"[0-7]{1,3}", s[i + 1:])
            if m:
                out.append(chr(int(m.group(0), 8)))
                i += 1 + len(m.group(0))
                continue
        out.append(c)
        i += 1
    return "".join(out)


def read_catalog(path):
    """(msgid, [msgstr...]) of every translated message of a .mo file."""
    text = subprocess.run(["msgunfmt", "--no-wrap", path], check=True,
                          capture_output=True).stdout.decode("utf-8", "replace")
    entries, cur, key = [], None, None

    def flush():
        if cur and cur.get("msgid"):
            strs = [v for k, v in sorted(cur.items()) if k.startswith("msgstr")]
            entries.append((cur["msgid"], strs))

    for line in text.splitlines():
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        if line.startswith('"'):
            if cur is not None and key:
                cur[key] += _unquote(line)
            continue
        kw, _, rest = line.partition(" ")
        if kw in ("msgctxt", "msgid"):
            if kw == "msgctxt" or (cur is not None and "msgid" in cur):
                flush()
                cur = {}
            if cur is None:
                cur = {}
        key = kw
        cur[key] = _unquote(rest)
    flush()
    return entries


_MARKUP = re.compile(r"<[^>]*>|&[#\w]+;|%(\d+\$)?[-+ #0']*(\d+|\*)?(\.(\d+|\*))?"
                     r"(hh|h|ll|l|L|q|j|z|t|I64|I32)?[a-zA-Z%]|\$\{[^}]*\}|\{[^}]*\}")


def clean(text, keep_names=False):
    """Message text without markup, format directives, names and mnemonics
    (names and acronyms stay with keep_names)."""
    text = _MARKUP.sub(" ", text)
    kept = []
    for token in text.split():
        if "://" in token or "@" in token or "/" in token or "\\" in token:
            continue
        if token.startswith("-") or "=" in token:
            continue
        if token.count("_") > 1 or re.search(r"_($|[^\w])", token):
            continue
        token = token.replace("_", "")
        letters = re.sub(r"[^\w]", "", token)
        # Identifiers and acronyms: capitals after the first letter.
        if not keep_names and any(c.isupper() for c in letters[1:]):
            continue
        kept.append(token)
    return " ".join(kept)


def words(text):
    """The words of text as the guesser sees them, lower-cased UTF-8."""
    data = text.lower().encode("utf-8")
    out, i, n = [], 0, len(data)
    while i < n:
        if data[i] < 0x41:
            i += 1
            continue
        j = i
        while j < n:
            b = data[j]
            if b >= 0x41 or b == 0x27 or (b == 0x2D and not (j + 1 < n and data[j + 1] == 0x2D)):
                j += 1
            else:
                break
        out.append(data[i:j])
        i = j
    return out


def plain_word(w):
    """Words of letters only: no markup residue, no trailing apostrophe."""
    if any(0x5B <= b <= 0x60 or b >= 0x7B and b < 0x80 for b in w):
        return False
    if w[-1] in (0x27, 0x2D):
        return False
    try:
        s = w.decode("utf-8")
    except UnicodeDecodeError:
        return False
    return all(c.isalpha() or c in "'-’" for c in s)


def corpus(language, part):
    """Deduplicated (English, translation) pairs of the training or test part."""
    pairs = set()
    for domain in DOMAINS:
        langs = LANGUAGES[:1] + LANGUAGES[2:] if language == "en" else [language]
        for lang in langs:
            path = os.path.join(LOCALE_DIR, lang, "LC_MESSAGES", domain + ".mo")
            if not os.path.exists(path):
                sys.exit("missing catalog " + path + " (package " + DOMAINS[domain] + ")")
            for msgid, strs in read_catalog(path):
                if held_back(msgid) != (part == "test"):
                    continue
                if language == "en":
                    pairs.add((msgid, msgid))
                else:
                    for s in strs:
                        if s and s != msgid:
                            pairs.add((msgid, s))
    return sorted(pairs)


def spelling_filter(language, candidates):
    """The candidates the language's hunspell dictionary knows (all without one)."""
    dic = HUNSPELL.get(language)
    if not dic:
        return set(candidates)
    forms = []
    for w in candidates:
        s = w.decode("utf-8")
        forms += [s, s[:1].upper() + s[1:]]
    out = subprocess.run(["hunspell", "-d", dic, "-l"], input="\n".join(forms).encode("utf-8"),
                         check=True, capture_output=True).stdout.decode("utf-8").split("\n")
    rejected = set(out)
    return {w for w in candidates
            if w.decode("utf-8") not in rejected
            or (w.decode("utf-8")[:1].upper() + w.decode("utf-8")[1:]) not in rejected}


def frequent_words(language):
    counts = collections.Counter()
    for msgid, text in corpus(language, "train"):
        original = set(words(clean(msgid))) if language != "en" else set()
        for w in words(clean(text)):
            if plain_word(w) and w not in original:
                counts[w] += 1
    ranked = counts.most_common(20000)
    known = spelling_filter(language, [w for w, _ in ranked])
    return [(w, n) for w, n in ranked if w in known]


def letter_class(b):
    if 0x41 <= b <= 0x5A:
        return b - 0x40
    if 0x61 <= b <= 0x7A:
        return b - 0x60
    if b >= 0x80:
        return 32 + (b & 7)
    return {0x27: 27, 0x2D: 28, 0x7B: 27, 0x7C: 28, 0x7D: 29, 0x7E: 30, 0x7F: 31}.get(
        b, 29 if 0x30 <= b <= 0x39 else 0)


def trigrams(w):
    c = [letter_class(b) for b in w]
    if len(c) <= 3:
        c += [0] * (3 - len(c))
        return [tuple(c)]
    c = [0, 0] + c + [0, 0]
    return [tuple(c[i:i + 3]) for i in range(len(c) - 2)]


def set_bit(table, t):
    a, b, c = t
    table[a * 200 + b * 5 + (c >> 3)] |= 1 << (c & 7)


# The spelling of the "telling" words every table holds.
TELLING = {"sl": ["je", "in", "ki", "da", "če", "še", "že"], "en": ["the", "and", "you"],
           "de": ["der", "und", "ich"], "fr": ["les", "une", "est"], "es": ["que", "los", "por"],
           "it": ["che", "gli", "non"], "sq": ["dhe", "nuk"], "hr": ["ili", "kao", "sve"]}

# Languages near enough that each table must keep clear of the other's text.
NEAR = {"sl": "hr", "hr": "sl"}


class Masses:
    """How much of a language's scored weight each trigram carries."""

    def __init__(self, ranked):
        self.long = collections.Counter()
        self.short = collections.Counter()
        self.total = 0
        for w, n in ranked:
            ts = trigrams(w)
            if len(w) <= 3:
                self.short[ts[0]] += 5 * n
                self.total += 5 * n
            else:
                for t in ts:
                    self.long[t] += n
                self.total += n * len(ts)


def select(language, ranked, masses, near, far):
    """The frequent words that tell the language from the others.

    Greedy: a word's gain is the share of its own language's weight that its
    new trigrams add, less the largest share they add for another language,
    weighted by `near` for a near language and `far` for the rest; the word
    of the highest gain is taken until no gain is positive."""
    others = [o for o in LANGUAGES if o != language]
    long_set, short_set = set(), set()

    def add(w):
        ts = trigrams(w)
        if len(w) <= 3:
            short_set.add(ts[0])
        else:
            long_set.update(ts)

    def gain(w):
        ts = trigrams(w)
        if len(w) <= 3:
            if ts[0] in short_set:
                return None
            share = lambda o: masses[o].short[ts[0]] / masses[o].total
        else:
            new = [t for t in set(ts) if t not in long_set]
            if not new:
                return None
            share = lambda o: sum(masses[o].long[t] for t in new) / masses[o].total
        return share(language) - max((near if NEAR.get(language) == o else far) * share(o)
                                     for o in others)

    for w in TELLING[language]:
        add(w.encode("utf-8"))
    heap = []
    for w, _ in ranked:
        g = gain(w)
        if g is not None and g > 0:
            heapq.heappush(heap, (-g, w))
    chosen = 0
    while heap:
        _, w = heapq.heappop(heap)
        g = gain(w)
        if g is None or g <= 0:
            continue
        # Gains only shrink as the table grows: take the word once it still
        # leads after its gain was brought up to date.
        if heap and g < -heap[0][0]:
            heapq.heappush(heap, (-g, w))
            continue
        add(w)
        chosen += 1
    return long_set, short_set, chosen


def build(near, far):
    ranked = {lang: frequent_words(lang) for lang in LANGUAGES}
    masses = {lang: Masses(ranked[lang]) for lang in LANGUAGES}
    tables = [bytearray(8000) for _ in range(16)]
    for k, lang in enumerate(LANGUAGES):
        long_set, short_set, chosen = select(lang, ranked[lang], masses, near, far)
        for t in long_set:
            set_bit(tables[k], t)
        for t in short_set:
            set_bit(tables[8 + k], t)
        print("%s: %d words of %d, %d long and %d short trigrams"
              % (lang, chosen, len(ranked[lang]), len(long_set), len(short_set)), file=sys.stderr)
    return tables


def write(path, tables, command):
    """The tables as C++ source: their nonzero bytes, expanded at compile time."""
    with open(path, "w", encoding="ascii") as f:
        f.write("// Generated by tools/trigram-tables.py from Debian's translation catalogs and\n")
        f.write("// hunspell dictionaries; do not edit.\n")
        f.write("//   python3 " + command + "\n")
        f.write("//   clang-format -i " + path + "\n")
        f.write('#include "lang/interface/internal/trigrami.h"\n\n')
        f.write("namespace {\n\n")
        f.write("struct Bajt {\n  uint16_t tabela, mesto;\n  uint8_t vrednost;\n};\n\n")
        f.write("constexpr Bajt kBajti[] = {\n")
        for k, t in enumerate(tables):
            row = ["{%d,%d,%d}" % (k, i, b) for i, b in enumerate(t) if b]
            for i in range(0, len(row), 8):
                f.write("    " + ", ".join(row[i:i + 8]) + ",\n")
        f.write("};\n\n")
        f.write("constexpr TabeleTrigramov Sestavi() {\n")
        f.write("  TabeleTrigramov t{};\n")
        f.write("  for (const Bajt &b : kBajti) t[b.tabela][b.mesto] = b.vrednost;\n")
        f.write("  return t;\n}\n\n")
        f.write("}  // namespace\n\n")
        f.write("constinit const TabeleTrigramov kTabeleTrigramov = Sestavi();\n")


def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    p.add_argument("--near", type=float, default=1.1, help="weight of a near language's share")
    p.add_argument("--far", type=float, default=0.5, help="weight of the other languages' shares")
    p.add_argument("output")
    a = p.parse_args()
    tables = build(a.near, a.far)
    command = "tools/trigram-tables.py --near %g --far %g %s" % (a.near, a.far, a.output)
    write(a.output, tables, command)


if __name__ == "__main__":
    main()
