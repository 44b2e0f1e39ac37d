#!/usr/bin/env python3
"""Writes the speech engine's Slovenian tables as C++ source from a table file.

The table files lie in engine/sl/: imena.txt, the normaliser's spoken names
and number templates; naglasi.txt, the known prefixes and the accent rules
of word beginnings and endings, the tags of words without an accent, the
accent rules of readings and the words with an accent of their own;
glasovi.txt, the letter-to-phoneme rules; medbesedna.txt, the cross-word
rules. Each holds sections "[Name]", Name the
C++ array the section defines; the rows of each section are described in
the file's head. A row's fields are parted by white space; "-" is an empty
field; "\\uXXXX" in a field stands for that character (written so for
combining marks). Lines beginning with "#" and empty lines are notes.

Phonemes are written by the symbols of the engine's inventory
(TabelaFonemov in engine/model/fonemi/fonemi.cpp, which this script reads).

The source includes the header that declares the arrays, gives each array
the bound of its rows (so that a count in the header that differs does not
compile), lays out one row per line and keeps clang-format off, so the committed file is exactly what
this script writes.

Run from the source root (the paths are written into the source):
  python3 tools/engine-tables.py [--check] TABLES.txt OUTPUT.cpp
  e.g. python3 tools/engine-tables.py engine/sl/imena.txt engine/sl/imena_tabele.cpp
With --check nothing is written: the result is 1 when OUTPUT differs from
what the tables give.
"""

import os
import re
import sys
import unicodedata

import tablefile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
INVENTORY = os.path.join(ROOT, "engine", "model", "fonemi", "fonemi.cpp")

SECTION = re.compile(r"^\[([A-Za-z_][A-Za-z0-9_]*)\]$")
ESCAPE = re.compile(r"\\u([0-9A-Fa-f]{4})")

# Pattern classes of the cross-word rules.
CLASSES = {
    "samoglasnik": "VZOREC_SAMOGLASNIK",
    "naglašen-samoglasnik": "VZOREC_NAGLASEN_SAMOGLASNIK",
    "soglasnik": "VZOREC_SOGLASNIK",
    "zveneč-soglasnik": "VZOREC_ZVENECI_SOGLASNIK",
    "nezveneč-soglasnik": "VZOREC_NEZVENECI_SOGLASNIK",
    "zvočnik": "VZOREC_ZVOCNIK",
    "zveneč-nezvočnik": "VZOREC_ZVENECI_NEZVOCNIK",
    "nezveneč-nezvočnik": "VZOREC_NEZVENECI_NEZVOCNIK",
}
NOUN = ("ei", "er", "di", "mi", "mr")  # count forms F1 to F5 of a noun
GENDERS = ("m", "z", "s")
MSD_LENGTH = 19
PATTERN_LENGTH = 8  # DOLZINA_VZORCA_PRAVILA and DOLZINA_VZORCA


class TableError(Exception):
    pass


def phoneme_codes():
    """Symbol -> code of the phonemes and pauses (codes 1 to 63)."""
    with open(INVENTORY, encoding="utf-8") as f:
        text = f.read()
    start = text.index("TabelaFonemov[STEVILO_SIMBOLOV]")
    body = text[start : text.index("};", start)]
    codes = {}
    for code, symbol in re.findall(r'\{(\d+), "((?:[^"\\]|\\.)*)"\}', body):
        symbol = symbol.replace('\\"', '"').replace("\\\\", "\\")
        if 1 <= int(code) <= 63:
            codes.setdefault(symbol, int(code))
    if not codes:
        raise TableError(f"{INVENTORY}: no phoneme symbols found")
    return codes


# ---- Reading -------------------------------------------------------------------


def read_sections(path):
    """[(name, [(line number, fields)])] in file order."""
    sections = []
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            line = raw.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            m = SECTION.match(line)
            if m:
                if any(m.group(1) == s[0] for s in sections):
                    raise TableError(f"line {number}: section {m.group(1)} stands twice")
                sections.append((m.group(1), []))
                continue
            if not sections:
                raise TableError(f"line {number}: a row before the first section")
            fields = [ESCAPE.sub(lambda e: chr(int(e.group(1), 16)), w) for w in line.split()]
            sections[-1][1].append((number, fields))
    return sections


def need(row, count, what):
    number, fields = row
    if len(fields) != count:
        raise TableError(f"line {number}: {what}")
    return fields


def gender(row, g):
    if g not in GENDERS:
        raise TableError(f"line {row[0]}: a gender is one of m, z, s: {g!r}")
    return g


def noun(lemma, g):
    return [[f"{lemma}+So{g}{e}"] for e in NOUN]


def counted(stem, g):
    """F1, F3, F4 and F5 of a stem "lemma+tag start"; F2 never asked for."""
    return {"oblike": [[stem + "ei"], None, [stem + "di"], [stem + "mi"], [stem + "mr"]], "spol": g}


def phonetic(sound, suffixes):
    return [[sound + s] for s in suffixes]


def letter_names(row):
    """A letter's row of [ImenaCrk]."""
    number, fields = row
    if len(fields) < 3:
        raise TableError(f"line {number}: a letter, a kind and its words")
    letter, kind, rest = fields[0], fields[1], fields[2:]
    if len(letter) != 1 or letter != letter.lower():
        raise TableError(f"line {number}: a letter is one lower-case character: {letter!r}")
    if kind == "glas" and len(rest) in (1, 2):
        # Said as it sounds; the inflected forms may take a sound of their own.
        first, other = rest[0], rest[-1]
        forms = [[first], None, [other + "|ja"], [other + "|ji"], [other + "|jEv"]]
        return letter, {"oblike": forms, "spol": "m"}
    if kind == "ime" and len(rest) == 2:
        g = gender(row, rest[1])
        return letter, counted(f"{rest[0]}+So{g}", g)
    if kind == "pred" and len(rest) == 6:
        word, tags, sound = rest[0], rest[1:5], rest[5]
        forms = [[f"{word}+{tags[0]}", sound], None]
        forms += [[f"{word}+{t}", sound + s] for t, s in zip(tags[1:], ("|ja", "|ji", "|jEv"))]
        return letter, {"oblike": forms, "spol": "m"}
    raise TableError(f"line {number}: a letter is 'glas SOUND [SOUND]', 'ime LEMMA GENDER' or "
                     f"'pred WORD TAG1 TAG3 TAG4 TAG5 SOUND'")


ADJECTIVE_TAGS = {
    "m": ("Pvomeid", "Pvomerd", "Pvomdi", "Pvommi", "Pvommr"),
    "z": ("Pvozei", "Pvozer", "Pvozdi", "Pvozmi", "Pvozmr"),
}


def currency(row):
    number, fields = row
    if len(fields) < 3:
        raise TableError(f"line {number}: a code, a kind and its words")
    code, kind, rest = fields[0], fields[1], fields[2:]
    if kind in ("moski", "zenski") and len(rest) == 2:
        g = "m" if kind == "moski" else "z"
        forms = [[f"{rest[0]}+{t}", n[0]] for t, n in zip(ADJECTIVE_TAGS[g], noun(rest[1], g))]
        return code, {"oblike": forms, "spol": g}
    if kind == "samostalnik" and len(rest) == 2:
        g = gender(row, rest[1])
        return code, {"oblike": noun(rest[0], g), "spol": g}
    if kind == "unca" and len(rest) == 1:
        return code, {"oblike": [[n[0], rest[0]] for n in noun("unča", "z")], "spol": "z"}
    raise TableError(f"line {number}: a currency is 'moski ADJECTIVE NOUN', 'zenski ADJECTIVE NOUN', "
                     f"'samostalnik NOUN GENDER' or 'unca METAL'")


def unit(row):
    """A row of [TabelaEnot]: a noun alone, or a noun and fixed keys behind it."""
    number, fields = row
    if len(fields) < 4 or fields[1] != "samostalnik":
        raise TableError(f"line {number}: a unit is 'samostalnik NOUN GENDER [KEY...]'")
    g = gender(row, fields[3])
    return fields[0], {"oblike": [n + fields[4:] for n in noun(fields[2], g)], "spol": g}


def msd(row, text):
    if len(text) != MSD_LENGTH:
        raise TableError(f"line {row[0]}: a tag has {MSD_LENGTH} letters: {text!r}")
    return text


def accent_rule(row):
    text, syllable, length, quality = need(row, 4, "a rule is TEXT SYLLABLE dolg|kratek široki|ozki")
    if length not in ("dolg", "kratek") or quality not in ("široki", "ozki"):
        raise TableError(f"line {row[0]}: the accent is dolg or kratek, e and o široki or ozki")
    try:
        syllable = int(syllable)
    except ValueError:
        raise TableError(f"line {row[0]}: the syllable is a number: {syllable!r}") from None
    return (text, syllable, length == "dolg", quality == "široki")


def reading_tag(row, text):
    """The first letters of a tag, the category named."""
    if not text or len(text) > MSD_LENGTH or text[0] == "-":
        raise TableError(f"line {row[0]}: a tag names its category in at most {MSD_LENGTH} letters: {text!r}")
    return text


def pattern(row, text):
    if text == "-":
        return ""
    if len(text) >= PATTERN_LENGTH:
        raise TableError(f"line {row[0]}: a pattern has fewer than {PATTERN_LENGTH} units: {text!r}")
    return text


def phonemes(row, symbols, codes, classes=False):
    out = []
    for s in symbols:
        if classes and s in CLASSES:
            out.append(CLASSES[s])
        elif s in codes:
            out.append(str(codes[s]))
        else:
            raise TableError(f"line {row[0]}: not a phoneme symbol: {s!r}")
    if len(out) >= PATTERN_LENGTH:
        raise TableError(f"line {row[0]}: fewer than {PATTERN_LENGTH} phonemes")
    return out


def letter_rule(row, codes):
    number, fields = row
    if len(fields) < 5:
        raise TableError(f"line {number}: a rule is TAG LEFT LETTERS RIGHT PHONEMES...")
    tag = "" if fields[0] == "-" else fields[0]
    if len(tag) > MSD_LENGTH:
        raise TableError(f"line {number}: a tag has at most {MSD_LENGTH} letters: {tag!r}")
    left, letters, right = (pattern(row, f) for f in fields[1:4])
    if not letters:
        raise TableError(f"line {number}: a rule names its letters")
    return (tag, left, letters, right, phonemes(row, fields[4:], codes))


def crossword_rule(row, codes):
    fields = need(row, 4, "a rule is END START NEW-END NEW-START")
    out = []
    for f in fields:
        out.append([] if f == "-" else phonemes(row, f.split(","), codes, classes=True))
    if not out[0] or not out[1]:
        raise TableError(f"line {row[0]}: a rule names the end and the start it matches")
    return out


# ---- Writing -------------------------------------------------------------------


def escape(text):
    out = []
    for c in text:
        if c in '"\\':
            out.append("\\" + c)
        elif ord(c) < 0x20 or ord(c) == 0x7F or unicodedata.category(c).startswith("M"):
            out.append("\\u%04X" % ord(c))
        else:
            out.append(c)
    return "".join(out)


def u16(text):
    return f'u"{escape(text)}"'


def word_list(words):
    """Keys ended each by a 0, the list by an empty key; one literal a key,
    so that no key's first character joins the escape before it."""
    if words is None:
        return "nullptr"
    return " ".join(f'{"u" if i == 0 else ""}"{escape(w)}\\0"' for i, w in enumerate(words))


def names(row):
    forms = ", ".join(word_list(f) for f in row["oblike"])
    return f"{{{{{forms}}}, '{row['spol']}'}}"


def normaliser(sections):
    out = []
    for name, rows in sections:
        if name == "ImenaStevk":
            if [need(r, 3, "a digit, its numeral and its noun")[0] for r in rows] != list("0123456789"):
                raise TableError("[ImenaStevk] holds the digits 0 to 9 in order")
            out.append(f"const T_ORAIMENA ImenaStevk[{len(rows)}] = {{")
            for r in rows:
                _, numeral, lemma = r[1]
                forms = [[numeral]] + [[f"{lemma}+Soz{e}"] for e in NOUN[1:]]
                out.append(f"    {names({'oblike': forms, 'spol': 'z'})},")
            out.append("};")
        elif name == "ImenaCrk":
            out.append(f"const T_ORAIMECRKE ImenaCrk[{len(rows)}] = {{")
            previous = None
            for r in rows:
                letter, row = letter_names(r)
                if previous is not None and letter <= previous:
                    raise TableError(f"line {r[0]}: letters stand sorted, each once")
                previous = letter
                out.append(f"    {{u'{escape(letter)}', {names(row)}}},")
            out.append("};")
        elif name == "ImeZnaka":
            if len(rows) != 1:
                raise TableError("[ImeZnaka] is one row")
            lemma, g = need(rows[0], 2, "a lemma and its gender")
            out.append(f"const T_ORAIMENA ImeZnaka = {names(counted(f'{lemma}+So{g}', gender(rows[0], g)))};")
        elif name in SEARCHED:
            # Tables searched by their text: sorted, each text once.
            typ, what, row_of = SEARCHED[name]
            out.append(f"const {typ} {name}[{len(rows)}] = {{")
            previous = None
            for r in rows:
                code, value = row_of(r)
                if previous is not None and code <= previous:
                    raise TableError(f"line {r[0]}: {what} stand sorted, each once")
                previous = code
                out.append(f"    {{{u16(code)}, {value}}},")
            out.append("};")
        elif name == "TabelaImenovalcev":
            out.append(f"const T_ORAIMENOVALEC TabelaImenovalcev[{len(rows)}] = {{")
            previous = 0
            for r in rows:
                value, lemma = need(r, 2, "a value and the denominator's feminine lemma")
                if not value.isdigit() or int(value) <= previous:
                    raise TableError(f"line {r[0]}: values stand rising: {value!r}")
                previous = int(value)
                out.append(f"    {{{value}, {names({'oblike': noun(lemma, 'z'), 'spol': 'z'})}}},")
            out.append("};")
        elif name == "ImenaMesecev":
            if len(rows) != 12:
                raise TableError("[ImenaMesecev] holds twelve months")
            out.append(f"const char16_t *const ImenaMesecev[{len(rows)}] = {{")
            out.extend(f"    {word_list(need(r, 1, 'a key'))}," for r in rows)
            out.append("};")
        elif name == "Stetja":
            for r in rows:
                array, stem = need(r, 2, "a name and its stem 'lemma+tag start'")
                out.append(f"const T_ORAIMENA {array} = {names(counted(stem, 'z'))};")
        elif name == "Kljuci":
            for r in rows:
                array, key = need(r, 2, "a name and its key")
                out.append(f"const char16_t {array}[] = {word_list([key])};")
        elif name == "Predloge":
            for r in rows:
                array, tag = need(r, 2, "a name and its tag template")
                out.append(f'const char {array}[] = "{msd(r, tag)}";')
        else:
            raise TableError(f"no such table of the normaliser: [{name}]")
        out.append("")
    return out


def pronunciation(sections, codes):
    out = []
    for name, rows in sections:
        if name == "TabelaPredpon":
            out.append(f"const T_ORAPREDPONA TabelaPredpon[{len(rows)}] = {{")
            for r in rows:
                prefix, accented = need(r, 2, "a prefix and its accented form")
                out.append(f"    {{{u16(prefix)}, {u16(accented)}}},")
            out.append("};")
        elif name == "NenaglaseneOznake":
            out.append(f"const T_ORANENAGLASENA NenaglaseneOznake[{len(rows)}] = {{")
            for r in rows:
                if len(r[1]) not in (1, 2):
                    raise TableError(f"line {r[0]}: a row is TAG [LEMMA]")
                lemma = r[1][1] if len(r[1]) == 2 else ""
                out.append(f'    {{"{reading_tag(r, r[1][0])}", {u16(lemma)}}},')
            out.append("};")
        elif name == "NaglasnaPravilaOblik":
            out.append(f"const T_ORAPRAVILOOBLIKE NaglasnaPravilaOblik[{len(rows)}] = {{")
            for r in rows:
                fields = need(r, 7, "a rule is TAG LEMMA PRESENT WORD SYLLABLE dolg|kratek široki|ozki")
                tag = reading_tag(r, fields[0])
                lemma, present, word = ("" if f == "-" else f for f in fields[1:4])
                _, syllable, long_, open_ = accent_rule((r[0], ["-"] + fields[4:]))
                out.append(f'    {{"{tag}", {u16(lemma)}, {u16(present)}, {u16(word)}, {syllable}, '
                           f"{str(long_).lower()}, {str(open_).lower()}}},")
            out.append("};")
        elif name in ("NaglasnaPravilaZacetkov", "NaglasnaPravilaKoncnic"):
            rules = [accent_rule(r) for r in rows]
            key = (lambda t: t) if name.endswith("Zacetkov") else (lambda t: t[::-1])
            for a, b, r in zip(rules, rules[1:], rows[1:]):
                if key(a[0]) >= key(b[0]):
                    raise TableError(f"line {r[0]}: the rules stand sorted by their text"
                                     + ("" if name.endswith("Zacetkov") else " read backwards"))
            out.append(f"const T_ORANAGLASNOPRAVILO {name}[{len(rows)}] = {{")
            for text, syllable, long_, open_ in rules:
                out.append(f"    {{{u16(text)}, {syllable}, {str(long_).lower()}, {str(open_).lower()}}},")
            out.append("};")
        elif name == "NaglasneBesede":
            words = [accent_rule(r) for r in rows]
            for a, b, r in zip(words, words[1:], rows[1:]):
                if a[0] >= b[0]:
                    raise TableError(f"line {r[0]}: the words stand sorted by their text")
            out.append(f"const T_ORANAGLASNOPRAVILO NaglasneBesede[{len(rows)}] = {{")
            for text, syllable, long_, open_ in words:
                out.append(f"    {{{u16(text)}, {syllable}, {str(long_).lower()}, {str(open_).lower()}}},")
            out.append("};")
        elif name in ("PosebnaPravilaCrkFonemov", "PravilaCrkFonemov"):
            out.append(f"const T_ORAPRAVILOCRKFONEMOV {name}[{len(rows)}] = {{")
            for r in rows:
                tag, left, letters, right, codes_ = letter_rule(r, codes)
                out.append(f'    {{"{tag}", {u16(left)}, {u16(letters)}, {u16(right)}, {{{", ".join(codes_)}}}}},')
            out.append("};")
        elif name == "MedbesednaPravila":
            out.append(f"const T_ORAMEDBESEDNOPRAVILO MedbesednaPravila[{len(rows)}] = {{")
            for r in rows:
                parts = ", ".join("{" + ", ".join(p) + "}" for p in crossword_rule(r, codes))
                out.append(f"    {{{parts}}},")
            out.append("};")
        else:
            raise TableError(f"no such table of pronunciation: [{name}]")
        out.append("")
    return out


# The header that declares each section's array.
HEADERS = {
    "engine/stopnje/normalizator/imena.h": ("ImenaStevk", "ImenaCrk", "ImeZnaka", "TabelaValut", "TabelaEnot",
                                            "TabelaTipk",
                                            "TabelaImenovalcev", "ImenaMesecev", "Stetja", "Kljuci",
                                            "Predloge"),
    "engine/stopnje/izgovorjava/tabele.h": ("TabelaPredpon", "NenaglaseneOznake", "NaglasnaPravilaOblik",
                                            "NaglasnaPravilaZacetkov",
                                            "NaglasnaPravilaKoncnic", "NaglasneBesede",
                                            "PosebnaPravilaCrkFonemov",
                                            "PravilaCrkFonemov"),
    "engine/stopnje/grafon/pravila.h": ("MedbesednaPravila",),
}


def source(sections, tables_path, output):
    headers = {h for name, _ in sections for h, names_ in HEADERS.items() if name in names_}
    if len(headers) != 1:
        raise TableError("the sections of a file are declared in one header")
    header = headers.pop()
    if header.endswith("imena.h"):
        body = normaliser(sections)
    else:
        body = pronunciation(sections, phoneme_codes())
    out = [
        f"// Generated by tools/engine-tables.py from {tables_path}; do not edit.",
        f"//   python3 tools/engine-tables.py {tables_path} {output}",
        f'#include "{header}"',
        "",
        "// clang-format off",
        "",
    ]
    out += body
    out.append("// clang-format on")
    return "\n".join(out) + "\n"


def currency_row(r):
    code, row = currency(r)
    return code, names(row)


def unit_row(r):
    code, row = unit(r)
    return code, names(row)


def key_row(r):
    code, sound = need(r, 2, "a key and its sound")
    return code, word_list([sound])


# The tables searched by their text: element type, what their texts are,
# and a row's text with its C++ value.
SEARCHED = {
    "TabelaValut": ("T_ORAVALUTA", "codes", currency_row),
    "TabelaEnot": ("T_ORAVALUTA", "symbols", unit_row),
    "TabelaTipk": ("T_ORATIPKA", "keys", key_row),
}


def main(argv):
    return tablefile.main(argv, "engine-tables.py", read_sections, source, (TableError, ValueError), "utf-8")


if __name__ == "__main__":
    sys.exit(main(sys.argv))
