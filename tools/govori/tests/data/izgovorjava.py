#!/usr/bin/env python3
"""Word pronunciation as oratel-govori says it, read from its events file.

  izgovorjava.py MODE GOVORI PODATKI FILE

MODE naglasi: FILE lists words with their stressed syllable; each word is
spoken alone and the test fails when fewer than 90% are stressed there
(one stressed vowel, on the listed syllable). The misses are printed.
MODE klitike: FILE holds sentences with words marked "*"; it fails when a
marked word has a stressed vowel.
MODE glasovi: FILE is unused; the v, lj and schwa cases below, and the
energy of a v before a consonant against that of "v hiši".
MODE pari: FILE is the voice's list of missing base pairs; the first 20 kB
of the catalogs' Slovenian text (tools/slovar/catalogs.py) are spoken and
every phoneme pair said is listed with the voice's unit that serves it
(the pair of base phonemes); it fails when a pair has none.
"""

import collections
import math
import os
import re
import subprocess
import sys
import tempfile
import wave

VOWELS = {"a", "E", "e", "i", "O", "o", "u", "@"}


def speak(govori, podatki, text, work):
    """[(word, [phoneme, ...], [(start, end) byte offsets of each])], samples."""
    wav, events = os.path.join(work, "x.wav"), os.path.join(work, "x.tsv")
    subprocess.run([govori, "--podatki", podatki, "-q", "-o", wav, "--dogodki", events, text], check=True)
    words, starts = [], []
    with open(events, encoding="utf-8") as f:
        for line in f:
            field = line.rstrip("\n").split("\t")
            if field[1] == "word":
                words.append((field[4], [], []))
            elif field[1] == "phoneme":
                starts.append(int(field[0]))
                if words and field[2] not in ("_", ">"):
                    words[-1][1].append(field[2])
                    words[-1][2].append(len(starts) - 1)
    with wave.open(wav) as w:
        frames = w.readframes(w.getnframes())
    samples = [int.from_bytes(frames[i:i + 2], "little", signed=True) for i in range(0, len(frames), 2)]
    bounds = starts + [len(frames)]
    out = [(t, p, [(bounds[i], bounds[i + 1]) for i in idx]) for t, p, idx in words]
    return out, samples


def stressed(phonemes):
    """The 1-based syllables whose vowel is stressed, and the syllables."""
    syllables, marks = 0, []
    for p in phonemes:
        base = p.lstrip('"').rstrip(":")
        if base in VOWELS:
            syllables += 1
            if p.startswith('"'):
                marks.append(syllables)
    return marks, syllables


def rows(path):
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if line and not line.startswith("#"):
                yield line


def stress_list(govori, podatki, path, work):
    entries = [r.split() for r in rows(path)]
    spoken, _ = speak(govori, podatki, "\n".join(w + "." for w, _, _ in entries), work)
    said = {}
    for text, phonemes, _ in spoken:
        said.setdefault(text.lower(), phonemes)
    misses = []
    for word, syllable, kind in entries:
        phonemes = said.get(word.lower())
        marks = stressed(phonemes)[0] if phonemes is not None else None
        if marks != [int(syllable)]:
            misses.append(f"{word} ({kind}): stressed {marks}, listed {syllable}: {' '.join(phonemes or [])}")
    share = 1 - len(misses) / len(entries)
    for m in misses:
        print("miss:", m)
    print(f"{len(entries) - len(misses)} of {len(entries)} words stressed on their listed syllable ({share:.1%})")
    return 0 if share >= 0.9 else 1


def clitics(govori, podatki, path, work):
    failures = 0
    for sentence in rows(path):
        marked = [w.strip(".,!?").lstrip("*").lower() for w in sentence.split() if w.startswith("*")]
        spoken, _ = speak(govori, podatki, sentence.replace("*", ""), work)
        texts = [t.lower() for t, _, _ in spoken]
        k = 0
        for text, phonemes, _ in spoken:
            if k < len(marked) and text.lower() == marked[k]:
                if stressed(phonemes)[0]:
                    print(f"stressed clitic {text!r} in {sentence!r}: {' '.join(phonemes)}")
                    failures += 1
                k += 1
        if k != len(marked):
            print(f"marked words not found in order in {sentence!r}: {texts}")
            failures += 1
    print(f"{failures} stressed or missing clitics")
    return 1 if failures else 0


# Words and what their phonemes must (True) or must not (False) hold.
CASES = [
    ("vrednost", "U r", True), ("vrednost", "u", False),
    ("vprašal", "U p", True), ("vsak", "U s", True), ("vzeti", "U z", True),
    ("vreme", "U r e m", True), ("vrt", "v", True),
    ("polje", "l' ", True), ("polju", "l' ", True), ("ključ", "l' ", True),
    ("polje", "U", False), ("polje", "l j", False),
    ("moment", "@", False), ("katerem", "@", False),
    ("pes", "@", True), ("konec", "@", True),
]


def rms_db(samples, start, end):
    part = samples[start // 2:end // 2]
    if not part:
        return -200.0
    return 10 * math.log10(sum(s * s for s in part) / len(part) + 1e-9)


def sounds(govori, podatki, work):
    failures = 0
    for word, part, present in CASES:
        spoken, _ = speak(govori, podatki, word, work)
        said = " " + " ".join(p.lstrip('"').rstrip(":") for p in spoken[0][1]) + " "
        if (" " + part + " " in said or (part.endswith(" ") and " " + part in said)) != present:
            print(f"{word}: {said.strip()} should {'' if present else 'not '}hold {part.strip()!r}")
            failures += 1
    # The v before a consonant is heard as loud as in "v hiši".
    level = {}
    for text in ("v hiši", "v sobi", "vsak", "vprašal", "vzeti"):
        spoken, samples = speak(govori, podatki, text, work)
        start, end = spoken[0][2][0]
        level[text] = rms_db(samples, start, end)
        print(f"{text}: v as {spoken[0][1][0]}, {level[text]:.1f} dB")
    for text, db in level.items():
        if db < level["v hiši"] - 10:
            print(f"{text}: the v is {level['v hiši'] - db:.1f} dB below that of 'v hiši'")
            failures += 1
    return 1 if failures else 0


ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..", "..", ".."))


def base_symbols():
    """Symbol -> the symbol of its base phoneme, read from the engine's inventory."""
    with open(os.path.join(ROOT, "engine", "model", "fonemi", "fonemi.cpp"), encoding="utf-8") as f:
        text = f.read()
    start = text.index("TabelaFonemov[STEVILO_SIMBOLOV]")
    body = text[start:text.index("};", start)]
    symbol = {}
    for code, name in re.findall(r'\{(\d+), "((?:[^"\\]|\\.)*)"\}', body):
        symbol.setdefault(int(code), name.replace('\\"', '"'))
    switch = text[text.index("T_ORAFONEM VrniOsnovniFonem"):]
    switch = switch[:switch.index("default:")]
    base, cases = {}, []
    for m in re.finditer(r"case (\d+):(?: return (\d+);)?", switch):
        cases.append(int(m.group(1)))
        if m.group(2):
            for c in cases:
                base[c] = int(m.group(2))
            cases = []
    return {name: symbol[base.get(code, code)] for code, name in symbol.items()}


def pairs(govori, podatki, path, work):
    with open(path, encoding="utf-8") as f:
        missing = {tuple(line.split()) for line in f if line.strip() and not line.startswith("#")}
    text = subprocess.run([sys.executable, os.path.join(ROOT, "tools", "slovar", "catalogs.py")],
                          check=True, capture_output=True, text=True).stdout
    text = text[:text.rfind("\n", 0, 20480) + 1]
    spoken, _ = speak(govori, podatki, text, work)
    events = os.path.join(work, "x.tsv")
    fold = base_symbols()
    said = []
    with open(events, encoding="utf-8") as f:
        for line in f:
            field = line.rstrip("\n").split("\t")
            if field[1] == "phoneme":
                said.append(fold.get(field[2], field[2]))
    counts = collections.Counter(zip(said, said[1:]))
    failures = 0
    for (a, b), n in sorted(counts.items(), key=lambda e: (-e[1], e[0])):
        unit = "none: the voice has no unit" if (a, b) in missing else f"unit {a}-{b}"
        print(f"{a} {b}\t{n}\t{unit}")
        failures += (a, b) in missing
    print(f"{len(counts)} pairs in {len(said)} phonemes, {failures} without a unit")
    return 1 if failures else 0


def main(argv):
    if len(argv) != 5 or argv[1] not in ("naglasi", "klitike", "glasovi", "pari"):
        print(__doc__, file=sys.stderr)
        return 2
    mode, govori, podatki, path = argv[1:]
    with tempfile.TemporaryDirectory() as work:
        if mode == "naglasi":
            return stress_list(govori, podatki, path, work)
        if mode == "klitike":
            return clitics(govori, podatki, path, work)
        if mode == "pari":
            return pairs(govori, podatki, path, work)
        return sounds(govori, podatki, work)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
