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
    1 VERSIONINFO FILEVERSION 1,0,0,0
    BEGIN                        // optional: the translations, in order
        BLOCK "VarFileInfo"
        BEGIN
            VALUE "Translation", 0x0424, 1250, 0x0409, 1252
        END
    END
    5 RCDATA "head.x"            // a file's bytes as they are (RT_RCDATA)
    6 BITMAP "picture.png"       // a PNG (8-bit grey, RGB, palette, alpha)
                                 // or 24/32-bit BMP, stored as a DIB
    8 CURSOR "hand.cur"          // RT_CURSOR images and an RT_GROUP_CURSOR
    9 TOOLBAR 16, 15             // image width and height, then the items
    BEGIN
        BUTTON 57600
        SEPARATOR
    END
    10 ACCELERATORS
    BEGIN
        "N", 57600, VIRTKEY, CONTROL    // key: "c", "^C", a number or VK_*
        VK_F1, 57670, VIRTKEY           // then ASCII or VIRTKEY, NOINVERT,
    END                                 // SHIFT, CONTROL, ALT
    11 MENUEX
    BEGIN
        POPUP "&File", 0, MFT_STRING, MFS_ENABLED [, help id]
        BEGIN
            MENUITEM "&Open", 57601 [, type [, state]]
            MENUITEM SEPARATOR
        END
    END
    12 DIALOGEX 0, 0, 200, 80 [, help id]
    STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION     // each optional
    EXSTYLE 0
    CAPTION "Title"
    FONT 8, "MS Shell Dlg" [, weight, italic, charset]
    MENU 11
    CLASS "name"
    BEGIN
        CONTROL "text", 1, "Button", BS_PUSHBUTTON | NOT WS_VISIBLE,
                10, 10, 50, 14 [, extended style [, help id]]
    END

Numbers may be written as constants (WS_*, DS_*, BS_*, SS_*, ES_*, CBS_*,
LBS_*, WS_EX_*, MFT_*, MFS_*, VK_*) joined with "|"; "NOT x" clears bits
from the default (a control starts as WS_CHILD | WS_VISIBLE). A control's
class is a name or an atom (the standard classes become atoms), its text a
literal or a resource ordinal. The binary layouts are those of
platform/resource_formats.h.

Every STRINGTABLE entry goes into block id / 16 + 1 of its language, 16
counted UTF-16 strings a block. An ICON becomes one RT_ICON resource per
image (numbered from 1 across the module) and an RT_GROUP_ICON resource of
the given id holding the group directory with 14-byte entries. Further
statements are added to STATEMENTS.

With --symbol the table is emitted under that name with hidden visibility:
a table that a library links into every module using it and looks up by
itself, apart from the module's own. With --tjv the resources go into a
UI-language module file instead (numbered types and names only).
"""
import argparse
import os
import struct
import sys
import zlib

RT_CURSOR = 1
RT_BITMAP = 2
RT_ICON = 3
RT_MENU = 4
RT_DIALOG = 5
RT_STRING = 6
RT_ACCELERATOR = 9
RT_RCDATA = 10
RT_GROUP_CURSOR = 12
RT_GROUP_ICON = 14
RT_VERSION = 16
RT_TOOLBAR = 241

TJV_MAGIC = b"ORATJV\r\n"
TJV_VERSION = 1


class Error(Exception):
    pass


class Lexer:
    def __init__(self, text, path):
        self.text, self.path, self.i, self.line = text, path, 0, 1

    def fail(self, msg):
        raise Error(f"{self.path}:{self.line}: {msg}")

    def fail_at(self, line, msg):
        raise Error(f"{self.path}:{line}: {msg}")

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
        self.cursor_ids = 0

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
    start = begin_block(lex)
    while not block_end(lex, start):
        tok = lex.next()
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
    children = b""
    if lex.peek() in (("sym", "{"), ("word", "BEGIN")):
        start = begin_block(lex)
        while not block_end(lex, start):
            lex.expect("word", "BLOCK")
            name = lex.expect("str")
            if name != "VarFileInfo":
                lex.fail(f"unknown version block {name!r}")
            inner = begin_block(lex)
            pairs = None
            while not block_end(lex, inner):
                lex.expect("word", "VALUE")
                if lex.expect("str") != "Translation" or pairs is not None:
                    lex.fail("VarFileInfo holds one value, Translation")
                pairs = []
                while comma(lex):
                    pairs.append(signed(lex, 0, 0xFFFF, "language"))
                    lex.expect("sym", ",")
                    pairs.append(signed(lex, 0, 0xFFFF, "code page"))
                if not pairs:
                    lex.fail("Translation needs a language and a code page")
            if pairs is None:
                lex.fail_at(inner, "VarFileInfo without Translation")
            var = version_node("Translation", struct.pack(f"<{len(pairs)}H", *pairs), False)
            children += version_node("VarFileInfo", b"", True, var)
    data = version_node("VS_VERSION_INFO", fixed, False, children)
    mod.add_resource(lex, RT_VERSION, vid, data)


CONSTANTS = {
    # window styles
    "WS_OVERLAPPED": 0, "WS_POPUP": 0x80000000, "WS_CHILD": 0x40000000, "WS_MINIMIZE": 0x20000000,
    "WS_VISIBLE": 0x10000000, "WS_DISABLED": 0x08000000, "WS_CLIPSIBLINGS": 0x04000000,
    "WS_CLIPCHILDREN": 0x02000000, "WS_MAXIMIZE": 0x01000000, "WS_CAPTION": 0x00C00000,
    "WS_BORDER": 0x00800000, "WS_DLGFRAME": 0x00400000, "WS_VSCROLL": 0x00200000, "WS_HSCROLL": 0x00100000,
    "WS_SYSMENU": 0x00080000, "WS_THICKFRAME": 0x00040000, "WS_GROUP": 0x00020000, "WS_TABSTOP": 0x00010000,
    "WS_MINIMIZEBOX": 0x00020000, "WS_MAXIMIZEBOX": 0x00010000,
    "WS_EX_DLGMODALFRAME": 0x1, "WS_EX_NOPARENTNOTIFY": 0x4, "WS_EX_TOPMOST": 0x8, "WS_EX_TRANSPARENT": 0x20,
    "WS_EX_TOOLWINDOW": 0x80, "WS_EX_WINDOWEDGE": 0x100, "WS_EX_CLIENTEDGE": 0x200,
    "WS_EX_CONTEXTHELP": 0x400, "WS_EX_STATICEDGE": 0x20000, "WS_EX_CONTROLPARENT": 0x10000,
    "WS_EX_NOACTIVATE": 0x08000000,
    # dialog styles
    "DS_ABSALIGN": 0x1, "DS_SYSMODAL": 0x2, "DS_LOCALEDIT": 0x20, "DS_SETFONT": 0x40, "DS_MODALFRAME": 0x80,
    "DS_NOIDLEMSG": 0x100, "DS_SETFOREGROUND": 0x200, "DS_3DLOOK": 0x4, "DS_FIXEDSYS": 0x8,
    "DS_NOFAILCREATE": 0x10, "DS_CONTROL": 0x400, "DS_CENTER": 0x800, "DS_CENTERMOUSE": 0x1000,
    "DS_CONTEXTHELP": 0x2000, "DS_SHELLFONT": 0x48,
    # buttons
    "BS_PUSHBUTTON": 0x0, "BS_DEFPUSHBUTTON": 0x1, "BS_CHECKBOX": 0x2, "BS_AUTOCHECKBOX": 0x3,
    "BS_RADIOBUTTON": 0x4, "BS_3STATE": 0x5, "BS_AUTO3STATE": 0x6, "BS_GROUPBOX": 0x7,
    "BS_AUTORADIOBUTTON": 0x9, "BS_OWNERDRAW": 0xB, "BS_LEFTTEXT": 0x20, "BS_ICON": 0x40, "BS_BITMAP": 0x80,
    "BS_LEFT": 0x100, "BS_RIGHT": 0x200, "BS_CENTER": 0x300, "BS_TOP": 0x400, "BS_BOTTOM": 0x800,
    "BS_VCENTER": 0xC00, "BS_MULTILINE": 0x2000, "BS_NOTIFY": 0x4000, "BS_FLAT": 0x8000,
    # statics
    "SS_LEFT": 0x0, "SS_CENTER": 0x1, "SS_RIGHT": 0x2, "SS_ICON": 0x3, "SS_BLACKRECT": 0x4,
    "SS_GRAYRECT": 0x5, "SS_WHITERECT": 0x6, "SS_BLACKFRAME": 0x7, "SS_LEFTNOWORDWRAP": 0xC,
    "SS_BITMAP": 0xE, "SS_ETCHEDHORZ": 0x10, "SS_NOPREFIX": 0x80, "SS_NOTIFY": 0x100,
    "SS_CENTERIMAGE": 0x200, "SS_SUNKEN": 0x1000, "SS_ENDELLIPSIS": 0x4000,
    # edits, combo and list boxes
    "ES_LEFT": 0x0, "ES_CENTER": 0x1, "ES_RIGHT": 0x2, "ES_MULTILINE": 0x4, "ES_AUTOVSCROLL": 0x40,
    "ES_AUTOHSCROLL": 0x80, "ES_READONLY": 0x800, "ES_WANTRETURN": 0x1000, "ES_NUMBER": 0x2000,
    "CBS_SIMPLE": 0x1, "CBS_DROPDOWN": 0x2, "CBS_DROPDOWNLIST": 0x3, "CBS_OWNERDRAWFIXED": 0x10,
    "CBS_AUTOHSCROLL": 0x40, "CBS_SORT": 0x100, "CBS_HASSTRINGS": 0x200,
    "LBS_NOTIFY": 0x1, "LBS_SORT": 0x2, "LBS_OWNERDRAWFIXED": 0x10, "LBS_HASSTRINGS": 0x40,
    "LBS_NOINTEGRALHEIGHT": 0x100,
    # menus
    "MFT_STRING": 0x0, "MFT_BITMAP": 0x4, "MFT_MENUBARBREAK": 0x20, "MFT_MENUBREAK": 0x40,
    "MFT_OWNERDRAW": 0x100, "MFT_RADIOCHECK": 0x200, "MFT_SEPARATOR": 0x800, "MFT_RIGHTORDER": 0x2000,
    "MFT_RIGHTJUSTIFY": 0x4000, "MFS_ENABLED": 0x0, "MFS_UNCHECKED": 0x0, "MFS_UNHILITE": 0x0,
    "MFS_GRAYED": 0x3, "MFS_DISABLED": 0x3, "MFS_CHECKED": 0x8, "MFS_HILITE": 0x80, "MFS_DEFAULT": 0x1000,
    # virtual keys
    "VK_BACK": 0x08, "VK_TAB": 0x09, "VK_RETURN": 0x0D, "VK_ESCAPE": 0x1B, "VK_SPACE": 0x20,
    "VK_PRIOR": 0x21, "VK_NEXT": 0x22, "VK_END": 0x23, "VK_HOME": 0x24, "VK_LEFT": 0x25, "VK_UP": 0x26,
    "VK_RIGHT": 0x27, "VK_DOWN": 0x28, "VK_INSERT": 0x2D, "VK_DELETE": 0x2E, "VK_ADD": 0x6B,
    "VK_SUBTRACT": 0x6D, "VK_PAUSE": 0x13,
}
CONSTANTS.update({f"VK_F{n}": 0x6F + n for n in range(1, 25)})

# Standard window classes stored as atoms.
CLASS_ATOMS = {"BUTTON": 0x80, "EDIT": 0x81, "STATIC": 0x82, "LISTBOX": 0x83, "SCROLLBAR": 0x84,
               "COMBOBOX": 0x85}


def begin_block(lex):
    """Consumes BEGIN or {; the line it stands on, for an unterminated block."""
    tok = lex.next()
    if tok not in (("sym", "{"), ("word", "BEGIN")):
        lex.fail("expected { or BEGIN")
    return lex.line


def block_end(lex, start):
    """True when the next token closes the block (it is consumed then)."""
    tok = lex.peek()
    if tok[0] == "end":
        lex.fail_at(start, "unterminated block")
    if tok in (("sym", "}"), ("word", "END")):
        lex.next()
        return True
    return False


def comma(lex):
    if lex.peek() == ("sym", ","):
        lex.next()
        return True
    return False


def signed(lex, low=-0x8000, high=0x7FFF, what="number"):
    neg = False
    if lex.peek() == ("sym", "-"):
        lex.next()
        neg = True
    tok = lex.next()
    if tok[0] != "num":
        lex.fail(f"expected a {what}, found {tok[1]!r}")
    v = -tok[1] if neg else tok[1]
    if not low <= v <= high:
        lex.fail(f"{what} {v} out of range")
    return v


def flags(lex, default=0, bits=32):
    """constant | number | NOT constant ..., from a default."""
    value = default
    while True:
        clear = False
        tok = lex.next()
        if tok == ("word", "NOT"):
            clear = True
            tok = lex.next()
        if tok[0] == "num":
            v = tok[1]
        elif tok[0] == "word" and tok[1] in CONSTANTS:
            v = CONSTANTS[tok[1]]
        else:
            lex.fail(f"expected a number or a constant, found {tok[1]!r}")
        if not 0 <= v < 1 << bits:
            lex.fail(f"value {v:#x} out of range")
        value = value & ~v if clear else value | v
        if lex.peek() != ("sym", "|"):
            return value
        lex.next()


def units(text):
    return text.encode("utf-16-le", "surrogatepass")


def sz(text):
    return units(text) + b"\0\0"


def name_or_ordinal(v):
    if v is None:
        return b"\0\0"
    if isinstance(v, int):
        return struct.pack("<HH", 0xFFFF, v)
    return sz(v)


def pad4(out):
    out += bytes((-len(out)) % 4)


def dialogex(lex, mod, rid):
    rect = [signed(lex)]
    for _ in range(3):
        lex.expect("sym", ",")
        rect.append(signed(lex))
    helpid = flags(lex) if comma(lex) else 0
    style, exstyle, caption, font, menu, cls = None, 0, "", None, None, None
    while True:
        tok = lex.peek()
        if tok == ("word", "STYLE"):
            lex.next()
            style = flags(lex)
        elif tok == ("word", "EXSTYLE"):
            lex.next()
            exstyle = flags(lex)
        elif tok == ("word", "CAPTION"):
            lex.next()
            caption = lex.expect("str")
        elif tok == ("word", "FONT"):
            lex.next()
            point = signed(lex, 0, 0xFFFF, "point size")
            lex.expect("sym", ",")
            face = lex.expect("str")
            weight, italic, charset = 0, 0, 1
            if comma(lex):
                weight = signed(lex, 0, 0xFFFF, "weight")
                if comma(lex):
                    italic = signed(lex, 0, 0xFF, "italic flag")
                    if comma(lex):
                        charset = signed(lex, 0, 0xFF, "charset")
            font = (point, weight, italic, charset, face)
        elif tok == ("word", "MENU"):
            lex.next()
            t = lex.next()
            if t[0] not in ("num", "str"):
                lex.fail("expected a menu id or name")
            menu = t[1]
        elif tok == ("word", "CLASS"):
            lex.next()
            cls = lex.expect("str")
        else:
            break
    if style is None:
        style = 0x80880000 | (0x00C00000 if caption else 0)  # WS_POPUP | WS_BORDER | WS_SYSMENU
    if font:
        style |= 0x40  # DS_SETFONT
    start = begin_block(lex)
    controls = []
    while not block_end(lex, start):
        tok = lex.next()
        if tok != ("word", "CONTROL"):
            lex.fail(f"expected CONTROL, found {tok[1]!r}")
        t = lex.next()
        if t[0] not in ("str", "num"):
            lex.fail("expected a control's text or resource ordinal")
        text = t[1]
        if isinstance(text, int) and not 0 <= text <= 0xFFFF:
            lex.fail(f"resource ordinal {text} out of range")
        lex.expect("sym", ",")
        t = lex.peek()
        if t[0] != "num":
            lex.fail("control without id")
        cid = lex.next()[1]
        if not 0 <= cid <= 0xFFFFFFFF:
            lex.fail(f"control id {cid} out of range")
        lex.expect("sym", ",")
        t = lex.next()
        if t[0] == "str":
            klass = CLASS_ATOMS.get(t[1].upper(), t[1])
        elif t[0] == "num" and 0 < t[1] <= 0xFFFF:
            klass = t[1]
        else:
            lex.fail("expected a control's class name or atom")
        lex.expect("sym", ",")
        cstyle = flags(lex, 0x50000000)  # WS_CHILD | WS_VISIBLE
        crect = []
        for _ in range(4):
            lex.expect("sym", ",")
            crect.append(signed(lex))
        cex = flags(lex) if comma(lex) else 0
        chelp = flags(lex) if comma(lex) else 0
        controls.append((chelp, cex, cstyle, crect, cid, klass, text))
    if len(controls) > 0xFFFF:
        lex.fail("too many controls")
    out = bytearray(struct.pack("<HHIIIH4h", 1, 0xFFFF, helpid, exstyle, style, len(controls), *rect))
    out += name_or_ordinal(menu) + name_or_ordinal(cls) + sz(caption)
    if font:
        out += struct.pack("<HHBB", *font[:4]) + sz(font[4])
    for chelp, cex, cstyle, crect, cid, klass, text in controls:
        pad4(out)
        out += struct.pack("<III4hI", chelp, cex, cstyle, *crect, cid)
        out += name_or_ordinal(klass) + name_or_ordinal(text) + struct.pack("<H", 0)
    mod.add_resource(lex, RT_DIALOG, rid, bytes(out))


def menu_items(lex, depth=0):
    start = begin_block(lex)
    items = []
    while not block_end(lex, start):
        tok = lex.next()
        if tok == ("word", "MENUITEM"):
            if lex.peek() == ("word", "SEPARATOR"):
                lex.next()
                items.append((0x800, 0, 0, "", None, 0))
                continue
            text = lex.expect("str")
            mid = flags(lex) if comma(lex) else 0
            mtype = flags(lex) if comma(lex) else 0
            state = flags(lex) if comma(lex) else 0
            items.append((mtype, state, mid, text, None, 0))
        elif tok == ("word", "POPUP"):
            line = lex.line
            text = lex.expect("str")
            mid = flags(lex) if comma(lex) else 0
            mtype = flags(lex) if comma(lex) else 0
            state = flags(lex) if comma(lex) else 0
            helpid = flags(lex) if comma(lex) else 0
            if depth >= 15:
                lex.fail("popups nested too deep")
            children = menu_items(lex, depth + 1)
            if not children:
                lex.fail_at(line, "a popup needs at least one item")
            items.append((mtype, state, mid, text, children, helpid))
        else:
            lex.fail(f"expected MENUITEM or POPUP, found {tok[1]!r}")
    return items


def write_menu_items(out, items):
    for k, (mtype, state, mid, text, children, helpid) in enumerate(items):
        pad4(out)
        res = (0x01 if children is not None else 0) | (0x80 if k == len(items) - 1 else 0)
        out += struct.pack("<IIIH", mtype, state, mid, res) + sz(text)
        if children is not None:
            pad4(out)
            out += struct.pack("<I", helpid)
            write_menu_items(out, children)


def menuex(lex, mod, rid):
    helpid = flags(lex) if lex.peek()[0] == "num" else 0
    items = menu_items(lex)
    out = bytearray(struct.pack("<HHI", 1, 4, helpid))
    write_menu_items(out, items)
    mod.add_resource(lex, RT_MENU, rid, bytes(out))


def toolbar(lex, mod, rid):
    width = signed(lex, 1, 0xFFFF, "image width")
    lex.expect("sym", ",")
    height = signed(lex, 1, 0xFFFF, "image height")
    start = begin_block(lex)
    items = []
    while not block_end(lex, start):
        tok = lex.next()
        if tok == ("word", "SEPARATOR"):
            items.append(0)
        elif tok == ("word", "BUTTON"):
            t = lex.next()
            if t[0] != "num":
                lex.fail(f"expected a tool bar item's command id, found {t[1]!r}")
            if not 0 < t[1] <= 0xFFFF:
                lex.fail(f"tool bar item {t[1]} out of range")
            items.append(t[1])
        else:
            lex.fail(f"expected BUTTON or SEPARATOR, found {tok[1]!r}")
    if len(items) > 0xFFFF:
        lex.fail("too many tool bar items")
    data = struct.pack(f"<4H{len(items)}H", 1, width, height, len(items), *items)
    mod.add_resource(lex, RT_TOOLBAR, rid, data)


def accelerators(lex, mod, rid):
    start = begin_block(lex)
    entries = []
    while not block_end(lex, start):
        tok = lex.next()
        caret = False
        if tok[0] == "str":
            text = tok[1]
            if len(text) == 2 and text[0] == "^" and text[1].isalpha():
                key, caret = ord(text[1].upper()) - 64, True
            elif len(text) == 1:
                key = ord(text)
            else:
                lex.fail(f"an accelerator's key is one character, not {text!r}")
        elif tok[0] == "num":
            key = tok[1]
        elif tok[0] == "word" and tok[1] in CONSTANTS and tok[1].startswith("VK_"):
            key = CONSTANTS[tok[1]]
        else:
            lex.fail(f"expected an accelerator's key, found {tok[1]!r}")
        if not 0 <= key <= 0xFFFF:
            lex.fail(f"accelerator key {key} out of range")
        lex.expect("sym", ",")
        t = lex.next()
        if t[0] != "num" or not 0 <= t[1] <= 0xFFFF:
            lex.fail("expected an accelerator's command id")
        command, flag = t[1], 0
        names = {"VIRTKEY": 0x01, "ASCII": 0, "NOINVERT": 0x02, "SHIFT": 0x04, "CONTROL": 0x08, "ALT": 0x10}
        while comma(lex):
            w = lex.next()
            if w[0] != "word" or w[1] not in names:
                lex.fail(f"unknown accelerator option {w[1]!r}")
            flag |= names[w[1]]
        if flag & 0x01 and caret:
            lex.fail("a control character is no virtual key")
        if flag & 0x01 and tok[0] == "str" and "a" <= chr(key) <= "z":
            key = ord(chr(key).upper())  # virtual keys of letters are the capitals
        entries.append((flag, key, command))
    if not entries:
        lex.fail_at(start, "an accelerator table needs an entry")
    out = bytearray()
    for k, (flag, key, command) in enumerate(entries):
        out += struct.pack("<4H", flag | (0x80 if k == len(entries) - 1 else 0), key, command, 0)
    mod.add_resource(lex, RT_ACCELERATOR, rid, bytes(out))


def rcdata(lex, mod, rid):
    _, data = read_file(lex, "data")
    mod.add_resource(lex, RT_RCDATA, rid, data)


def dib_header(width, height, bits):
    stride = (width * bits + 31) // 32 * 4
    return struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, stride * height, 2835, 2835, 0, 0), stride


def png_to_dib(lex, path, data):
    pos, chunks = 8, []
    while pos + 8 <= len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        if pos + 12 + n > len(data):
            lex.fail(f"{path} is cut short")
        chunks.append((kind, data[pos + 8:pos + 8 + n]))
        pos += 12 + n
        if kind == b"IEND":
            break
    if not chunks or chunks[0][0] != b"IHDR" or len(chunks[0][1]) != 13:
        lex.fail(f"{path} is not a PNG file")
    width, height, depth, ctype, _, _, interlace = struct.unpack(">IIBBBBB", chunks[0][1])
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}.get(ctype)
    if depth != 8 or channels is None or interlace or not 0 < width < 1 << 15 or not 0 < height < 1 << 15:
        lex.fail(f"{path}: only 8-bit, non-interlaced PNG images are taken")
    palette = b"".join(c for k, c in chunks if k == b"PLTE")
    trns = b"".join(c for k, c in chunks if k == b"tRNS")
    try:
        raw = zlib.decompress(b"".join(c for k, c in chunks if k == b"IDAT"))
    except zlib.error:
        lex.fail(f"{path}: bad image data")
    row = width * channels
    if len(raw) < (row + 1) * height:
        lex.fail(f"{path}: image data cut short")
    rows, prev = [], bytearray(row)
    for y in range(height):
        f = raw[y * (row + 1)]
        cur = bytearray(raw[y * (row + 1) + 1:(y + 1) * (row + 1)])
        for i in range(row):
            a = cur[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if f == 1:
                cur[i] = (cur[i] + a) & 0xFF
            elif f == 2:
                cur[i] = (cur[i] + b) & 0xFF
            elif f == 3:
                cur[i] = (cur[i] + (a + b) // 2) & 0xFF
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                cur[i] = (cur[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xFF
            elif f != 0:
                lex.fail(f"{path}: unknown row filter {f}")
        rows.append(cur)
        prev = cur
    alpha = ctype in (4, 6) or (ctype == 3 and trns)
    bits = 32 if alpha else 24
    head, stride = dib_header(width, height, bits)
    out = bytearray(head)
    for cur in reversed(rows):  # bottom-up
        line = bytearray()
        for x in range(width):
            if ctype == 0:
                r = g = b = cur[x]
                a = 255
            elif ctype == 4:
                r = g = b = cur[2 * x]
                a = cur[2 * x + 1]
            elif ctype == 2:
                r, g, b = cur[3 * x:3 * x + 3]
                a = 255
            elif ctype == 6:
                r, g, b, a = cur[4 * x:4 * x + 4]
            else:
                k = cur[x]
                if 3 * k + 3 > len(palette):
                    lex.fail(f"{path}: colour {k} outside the palette")
                r, g, b = palette[3 * k:3 * k + 3]
                a = trns[k] if k < len(trns) else 255
            line += bytes((b, g, r, a)) if alpha else bytes((b, g, r))
        out += line + bytes(stride - len(line))
    return bytes(out)


def bmp_to_dib(lex, path, data):
    if len(data) < 54:
        lex.fail(f"{path} is cut short")
    offbits = struct.unpack_from("<I", data, 10)[0]
    hsize, width, height, planes, bits, comp = struct.unpack_from("<IiiHHI", data, 14)
    if hsize < 40 or planes != 1 or bits not in (24, 32) or comp not in (0, 3) or (comp == 3 and bits != 32):
        lex.fail(f"{path}: only 24- and 32-bit uncompressed bitmaps are taken")
    if width <= 0 or height == 0:
        lex.fail(f"{path}: bad size")
    stride = (width * bits + 31) // 32 * 4
    masks = 12 if comp == 3 and hsize == 40 else 0
    pixels = stride * abs(height)
    if 14 + hsize + masks > len(data) or offbits + pixels > len(data):
        lex.fail(f"{path} is cut short")
    head = bytearray(data[14:14 + hsize + masks])
    struct.pack_into("<I", head, 32, 0)  # no colour table
    return bytes(head) + data[offbits:offbits + pixels]


def bitmap(lex, mod, rid):
    path, data = read_file(lex, "bitmap")
    if data.startswith(b"\x89PNG\r\n\x1a\n"):
        dib = png_to_dib(lex, path, data)
    elif data.startswith(b"BM"):
        dib = bmp_to_dib(lex, path, data)
    else:
        lex.fail(f"{path} is neither a PNG nor a BMP file")
    mod.add_resource(lex, RT_BITMAP, rid, dib)


def cursor(lex, mod, gid):
    path, data = read_file(lex, "cursor")
    if len(data) < 6 or struct.unpack_from("<HH", data, 0) != (0, 2):
        lex.fail(f"{path} is not a cursor file")
    count = struct.unpack_from("<H", data, 4)[0]
    if len(data) < 6 + 16 * count:
        lex.fail(f"{path} is cut short")
    group = bytearray(struct.pack("<3H", 0, 2, count))
    for k in range(count):
        w, h, _, _, hx, hy, size, offset = struct.unpack_from("<4B2H2I", data, 6 + 16 * k)
        if offset + size > len(data) or size < 40:
            lex.fail(f"image {k} of {path} lies outside the file")
        image = data[offset:offset + size]
        bits = struct.unpack_from("<H", image, 14)[0]
        mod.cursor_ids += 1
        while (RT_CURSOR, mod.cursor_ids, mod.language) in mod.resources:
            mod.cursor_ids += 1
        mod.add_resource(lex, RT_CURSOR, mod.cursor_ids, struct.pack("<HH", hx, hy) + image)
        group += struct.pack("<4HIH", w or 256, 2 * (h or 256), 1, bits, size + 4, mod.cursor_ids)
    mod.add_resource(lex, RT_GROUP_CURSOR, gid, bytes(group))


def version_node(key, value, text, children=b""):
    """A VS_VERSIONINFO node: length, value length, type, key, value, children."""
    head = 6 + len(sz(key))
    out = bytearray(struct.pack("<3H", 0, len(value) // 2 if text else len(value), 1 if text else 0))
    out += sz(key)
    pad4(out)
    out += value
    if children:
        pad4(out)
        out += children
    struct.pack_into("<H", out, 0, len(out))
    assert head <= len(out)
    return bytes(out)


# Statements that start with a resource id: id KEYWORD ...
ID_STATEMENTS = {"ICON": icon, "VERSIONINFO": versioninfo, "REGISTRY": registry, "DIALOGEX": dialogex,
                 "MENUEX": menuex, "TOOLBAR": toolbar, "BITMAP": bitmap, "RCDATA": rcdata,
                 "ACCELERATORS": accelerators, "CURSOR": cursor}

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


def emit_tjv(res):
    """A UI-language module: magic, format version, entry count, the
    (type, name, language, size, offset) entries, then the data, each
    resource at a multiple of 8."""
    for rtype, rid, _ in res:
        if isinstance(rtype, str) or isinstance(rid, str):
            raise Error(f"resource {rtype}/{rid}: a .tjv holds numbered types and names only")
    keys = sorted(res)
    offset = 16 + 20 * len(keys)
    table, blob = bytearray(), bytearray()
    for rtype, rid, lang in keys:
        data = res[(rtype, rid, lang)]
        start = (offset + len(blob) + 7) // 8 * 8
        blob += bytes(start - offset - len(blob))
        table += struct.pack("<IIHHII", rtype, rid, lang, 0, len(data), start)
        blob += data
    return TJV_MAGIC + struct.pack("<II", TJV_VERSION, len(keys)) + bytes(table) + bytes(blob)


def write_atomically(path, data):
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, path)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("-o", "--output", help="the table's C++ source")
    ap.add_argument("--symbol", help="emit a hidden table under this name")
    ap.add_argument("--tjv", help="write a UI-language module file")
    ap.add_argument("sources", nargs="+")
    args = ap.parse_args()
    if not args.output and not args.tjv:
        ap.error("give -o or --tjv")
    mod = Module()
    try:
        for s in args.sources:
            parse(s, mod)
        res = mod.table()
        text = emit(res, args.sources, args.symbol) if args.output else None
        tjv = emit_tjv(res) if args.tjv else None
    except (Error, OSError, UnicodeDecodeError) as e:
        print(f"resgen: {e}", file=sys.stderr)
        return 1
    if text is not None:
        write_atomically(args.output, text.encode("utf-8"))
    if tjv is not None:
        write_atomically(args.tjv, tjv)
    return 0


if __name__ == "__main__":
    sys.exit(main())
