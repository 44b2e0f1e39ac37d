#!/usr/bin/env python3
"""Compiles resource source files into a module's resource table (C++).

A resource source file is UTF-8 text:

    // comments run to the end of the line; /* ... */ too
    LANGUAGE 0x0424              // LANGID for what follows (or: primary, sub)
    STRINGTABLE
    {
        100 "text"               // id, then one or more adjacent literals
        101 "line\\n" "more"     // escapes: \\n \\r \\t \\\\ \\" \\0 \\xHHHH, and ""
    }

    7 ICON "picture.ico"         // an icon file, relative to the source file
    1 VERSIONINFO FILEVERSION 1,2,3,4 PRODUCTVERSION 1,2,3,4
                                 // the fixed file information (RT_VERSION)
    2 REGISTRY "script.rgs"      // a file's bytes as they are, under the
                                 // named type "REGISTRY"

Every STRINGTABLE entry goes into block id / 16 + 1 of its language, 16
counted UTF-16 strings a block. An ICON becomes one RT_ICON resource per
image (numbered from 1 across the module) and an RT_GROUP_ICON resource of
the given id holding the group directory with 14-byte entries. Further
statements are added to STATEMENTS.

With --symbol the table is emitted under that name with hidden visibility:
a table that a library links into every module using it and looks up by
itself, apart from the module's own.
"""
import argparse
import os
import struct
import sys

RT_ICON = 3
RT_STRING = 6
RT_GROUP_ICON = 14
RT_VERSION = 16


class Error(Exception):
    pass


class Lexer:
    def __init__(self, text, path):
        self.text, self.path, self.i, self.line = text, path, 0, 1

    def fail(self, msg):
        raise Error(f"{self.path}:{self.line}: {msg}")

    def _skip(self):
        t = self.text
        while self.i < len(t):
            c = t[self.i]
            if c == "\n":
                self.line += 1
                self.i += 1
            elif c.isspace():
                self.i += 1
            elif t.startswith("//", self.i):
                while self.i < len(t) and t[self.i] != "\n":
                    self.i += 1
            elif t.startswith("/*", self.i):
                end = t.find("*/", self.i + 2)
                if end < 0:
                    self.fail("unterminated comment")
                self.line += t.count("\n", self.i, end)
                self.i = end + 2
            else:
                return

    def peek(self):
        save = (self.i, self.line)
        tok = self.next()
        self.i, self.line = save
        return tok

    def next(self):
        """('num', int) | ('str', text) | ('word', WORD) | ('sym', c) | ('end', None)"""
        self._skip()
        t = self.text
        if self.i >= len(t):
            return ("end", None)
        c = t[self.i]
        if c == '"':
            return ("str", self._string())
        if c.isdigit():
            j = self.i
            while j < len(t) and (t[j].isalnum()):
                j += 1
            word = t[self.i:j]
            self.i = j
            try:
                return ("num", int(word, 0))
            except ValueError:
                self.fail(f"bad number {word!r}")
        if c.isalpha() or c == "_":
            j = self.i
            while j < len(t) and (t[j].isalnum() or t[j] == "_"):
                j += 1
            word = t[self.i:j]
            self.i = j
            return ("word", word.upper())
        self.i += 1
        return ("sym", c)

    def _string(self):
        t, out = self.text, []
        self.i += 1
        while True:
            if self.i >= len(t) or t[self.i] == "\n":
                self.fail("unterminated string")
            c = t[self.i]
            self.i += 1
            if c == '"':
                if self.i < len(t) and t[self.i] == '"':
                    out.append('"')
                    self.i += 1
                    continue
                return "".join(out)
            if c != "\\":
                out.append(c)
                continue
            e = t[self.i] if self.i < len(t) else ""
            self.i += 1
            simple = {"n": "\n", "r": "\r", "t": "\t", "\\": "\\", '"': '"', "0": "\0"}
            if e in simple:
                out.append(simple[e])
            elif e in "xX":
                j = self.i
                while j < len(t) and j < self.i + 4 and t[j] in "0123456789abcdefABCDEF":
                    j += 1
                if j == self.i:
                    self.fail("\\x without digits")
                out.append(chr(int(t[self.i:j], 16)))
                self.i = j
            else:
                self.fail(f"unknown escape \\{e}")

    def expect(self, kind, value=None):
        tok = self.next()
        if tok[0] != kind or (value is not None and tok[1] != value):
            self.fail(f"expected {value or kind}, found {tok[1]!r}")
        return tok[1]


def utf16_units(text):
    data = text.encode("utf-16-le", "surrogatepass")
    return [data[k] | data[k + 1] << 8 for k in range(0, len(data), 2)]


class Module:
    def __init__(self):
        self.language = 0
        self.strings = {}  # (language, id) -> units
        self.resources = {}  # (type, id, language) -> bytes
        self.icon_ids = 0

    def add_resource(self, lex, rtype, rid, data):
        key = (rtype, rid, self.language)
        if key in self.resources:
            lex.fail(f"resource {rtype}/{rid} given twice for language {self.language:#06x}")
        self.resources[key] = data

    def table(self):
        blocks = {}
        for (lang, sid), units in self.strings.items():
            blocks.setdefault((lang, sid // 16 + 1), {})[sid % 16] = units
        res = dict(self.resources)
        for (lang, block), entries in blocks.items():
            out = bytearray()
            for k in range(16):
                units = entries.get(k, [])
                if len(units) > 0xFFFF:
                    raise Error(f"string {(block - 1) * 16 + k} is too long")
                for u in [len(units)] + units:
                    out += bytes((u & 0xFF, u >> 8))
            res[(RT_STRING, block, lang)] = bytes(out)
        return res


def st_language(lex, mod):
    first = lex.expect("num")
    if lex.peek() == ("sym", ","):
        lex.next()
        sub = lex.expect("num")
        first = (sub << 10) | first
    if not 0 <= first <= 0xFFFF:
        lex.fail("LANGID out of range")
    mod.language = first


def st_stringtable(lex, mod):
    tok = lex.next()
    if tok not in (("sym", "{"), ("word", "BEGIN")):
        lex.fail("expected { or BEGIN")
    while True:
        tok = lex.next()
        if tok in (("sym", "}"), ("word", "END")):
            return
        if tok[0] != "num" or not 0 <= tok[1] <= 0xFFFF:
            lex.fail(f"expected a string id, found {tok[1]!r}")
        sid = tok[1]
        if lex.peek() == ("sym", ","):
            lex.next()
        text = lex.expect("str")
        while lex.peek()[0] == "str":
            text += lex.next()[1]
        key = (mod.language, sid)
        if key in mod.strings:
            lex.fail(f"string {sid} given twice for language {mod.language:#06x}")
        mod.strings[key] = utf16_units(text)


def read_file(lex, kind):
    """The bytes of the file named next, relative to the source file."""
    path = lex.expect("str")
    # A file name cannot hold a NUL, nor a lone surrogate (no UTF-8 for it).
    if "\0" in path or any(0xD800 <= ord(c) <= 0xDFFF for c in path):
        lex.fail(f"bad {kind} file name {path!r}")
    full = os.path.join(os.path.dirname(lex.path), path)
    try:
        with open(full, "rb") as f:
            return path, f.read()
    except OSError as e:
        lex.fail(f"cannot read {path}: {e.strerror}")


def registry(lex, mod, rid):
    _, data = read_file(lex, "registry script")
    mod.add_resource(lex, "REGISTRY", rid, data)


def icon(lex, mod, gid):
    path, data = read_file(lex, "icon")

    def u16(o):
        return data[o] | data[o + 1] << 8

    def u32(o):
        return u16(o) | u16(o + 2) << 16

    if len(data) < 6 or u16(0) != 0 or u16(2) != 1:
        lex.fail(f"{path} is not an icon file")
    count = u16(4)
    if len(data) < 6 + 16 * count:
        lex.fail(f"{path} is cut short")
    group = bytearray(data[0:6])
    for k in range(count):
        e = 6 + 16 * k
        size, offset = u32(e + 8), u32(e + 12)
        if offset + size > len(data):
            lex.fail(f"image {k} of {path} lies outside the file")
        mod.icon_ids += 1
        while (RT_ICON, mod.icon_ids, mod.language) in mod.resources:
            mod.icon_ids += 1
        mod.add_resource(lex, RT_ICON, mod.icon_ids, data[offset:offset + size])
        group += data[e:e + 12] + bytes((mod.icon_ids & 0xFF, mod.icon_ids >> 8))
    mod.add_resource(lex, RT_GROUP_ICON, gid, bytes(group))


def version_quad(lex):
    parts = [lex.expect("num")]
    for _ in range(3):
        lex.expect("sym", ",")
        parts.append(lex.expect("num"))
    if any(not 0 <= v <= 0xFFFF for v in parts):
        lex.fail("version part out of range")
    return (parts[0] << 16 | parts[1], parts[2] << 16 | parts[3])


def versioninfo(lex, mod, vid):
    versions = {}
    while lex.peek() in (("word", "FILEVERSION"), ("word", "PRODUCTVERSION")):
        word = lex.next()[1]
        versions[word] = version_quad(lex)
    if "FILEVERSION" not in versions:
        lex.fail("VERSIONINFO needs FILEVERSION")
    fms, fls = versions["FILEVERSION"]
    pms, pls = versions.get("PRODUCTVERSION", (fms, fls))
    # VS_FIXEDFILEINFO: signature, structure version, file and product
    # versions, flags mask, flags, OS (VOS_NT_WINDOWS32), type (VFT_DLL),
    # subtype, date. It follows the VS_VERSIONINFO header and its key,
    # padded to 4 bytes.
    fixed = struct.pack("<13I", 0xFEEF04BD, 0x10000, fms, fls, pms, pls, 0x3F, 0, 0x40004, 2, 0, 0, 0)
    key = "VS_VERSION_INFO\0".encode("utf-16-le")
    head = 6 + len(key)
    pad = (-head) % 4
    total = head + pad + len(fixed)
    data = struct.pack("<3H", total, len(fixed), 0) + key + bytes(pad) + fixed
    mod.add_resource(lex, RT_VERSION, vid, data)


# Statements that start with a resource id: id KEYWORD ...
ID_STATEMENTS = {"ICON": icon, "VERSIONINFO": versioninfo, "REGISTRY": registry}

STATEMENTS = {"LANGUAGE": st_language, "STRINGTABLE": st_stringtable}


def parse(path, mod):
    with open(path, encoding="utf-8") as f:
        lex = Lexer(f.read(), path)
    mod.language = 0
    while True:
        tok = lex.next()
        if tok[0] == "end":
            return
        if tok[0] == "num":
            kind = lex.next()
            if kind[0] != "word" or kind[1] not in ID_STATEMENTS:
                lex.fail(f"unknown resource kind {kind[1]!r}")
            if not 0 < tok[1] <= 0xFFFF:
                lex.fail(f"resource id {tok[1]} out of range")
            ID_STATEMENTS[kind[1]](lex, mod, tok[1])
            continue
        if tok[0] != "word" or tok[1] not in STATEMENTS:
            lex.fail(f"unknown statement {tok[1]!r}")
        STATEMENTS[tok[1]](lex, mod)


def emit(res, sources, symbol=None):
    lines = [
        "// Generated by tools/resgen.py from " + ", ".join(os.path.basename(s) for s in sources)
        + "; do not edit.",
        '#include "platform/resource_table.h"',
        "",
        "namespace {",
        "",
    ]
    # Numbered types first, then the named ones.
    keys = sorted(res, key=lambda k: (isinstance(k[0], str), str(k[0]) if isinstance(k[0], str) else k[0],
                                      k[1], k[2]))
    for n, key in enumerate(keys):
        data = res[key]
        lines.append(f"alignas(8) const unsigned char kR{n}[] = {{")
        for k in range(0, len(data), 16):
            lines.append("    " + " ".join(f"0x{b:02x}," for b in data[k:k + 16]))
        if not data:
            lines.append("    0,  // an empty resource: no array is empty")
        lines.append("};")
    lines.append("")
    lines.append("const ResourceEntry kEntries[] = {")
    for n, (rtype, rid, lang) in enumerate(keys):
        size = len(res[(rtype, rid, lang)])
        if isinstance(rtype, str):
            lines.append(f'    {{u"{rtype}", nullptr, 0, {rid}, {lang:#06x}, {size}, kR{n}}},')
        else:
            lines.append(f"    {{nullptr, nullptr, {rtype}, {rid}, {lang:#06x}, {size}, kR{n}}},")
    if not keys:
        lines.append("    {nullptr, nullptr, 0, 0, 0, 0, nullptr},")
    lines.append("};")
    lines.append("")
    lines.append("}  // namespace")
    lines.append("")
    if symbol:
        lines.append(f'extern "C" __attribute__((visibility("hidden"))) const ResourceTable {symbol} = {{')
    else:
        lines.append('extern "C" __attribute__((visibility("default"))) const ResourceTable '
                     "ORATEL_RESOURCE_TABLE_SYMBOL = {")
    lines.append(f"    kResourceTableVersion, {len(keys)}, kEntries}};")
    return "\n".join(lines) + "\n"


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("-o", "--output", required=True)
    ap.add_argument("--symbol", help="emit a hidden table under this name")
    ap.add_argument("sources", nargs="+")
    args = ap.parse_args()
    mod = Module()
    try:
        for s in args.sources:
            parse(s, mod)
        text = emit(mod.table(), args.sources, args.symbol)
    except (Error, OSError, UnicodeDecodeError) as e:
        print(f"resgen: {e}", file=sys.stderr)
        return 1
    tmp = args.output + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(tmp, args.output)
    return 0


if __name__ == "__main__":
    sys.exit(main())
