#!/usr/bin/env python3
"""Writes lang/codec/entitete_tabela.cpp: the entity table of library text.

    python3 tools/entitygen.py > lang/codec/entitete_tabela.cpp
    clang-format -i lang/codec/entitete_tabela.cpp

Needs, at generation time only: the ISO 8879:1986 entity sets of Debian's
sgml-data package, Python's html.entities (the HTML 4.01 names and the
HTML Living Standard's values) and ICU's libicuuc (the age of a character).

The names are those of HTML 4.01 and of the ISO sets below. A name keeps
the Living Standard's value, except the few whose value this system has
always used differently (OWN_VALUES). Names that standard does not define
come from OWN_NAMES only. A name whose value is a character added after
Unicode 3.0 is left out: the system's dictionaries predate those. Then come
the decomposed accent forms: every ASCII letter with ten diacritics, and the
schwa forms.
"""

import ctypes
import ctypes.util
import html.entities
import re
import string
import sys

ISO_DIR = "/usr/share/sgml/entities/sgml-iso-entities-8879.1986/"
ISO_SETS = ("ISOlat1 ISOlat2 ISOnum ISOpub ISOdia ISOgrk1 ISOgrk2 ISOgrk3 ISOgrk4 ISOcyr1 "
            "ISOcyr2 ISObox ISOtech ISOamsa ISOamsb ISOamsc ISOamsn ISOamso ISOamsr").split()

OWN_VALUES = {
    "Upsi": 0x03A5, "amalg": 0x2210, "angst": 0x212B, "apos": 0x02BC, "barwed": 0x22BC,
    "bepsi": 0x220D, "egs": 0x22DD, "els": 0x22DC, "gammad": 0x03DC, "ges": 0x2265,
    "gne": 0x2269, "gvnE": 0x2269, "hyphen": 0x002D, "lang": 0x2329, "les": 0x2264,
    "lne": 0x2268, "loz": 0x2727, "lozf": 0x2726, "lvnE": 0x2268, "nges": 0x2271,
    "nles": 0x2270, "npre": 0x22E0, "nsce": 0x22E1, "nsubE": 0x2288, "nsupE": 0x2289,
    "ohm": 0x2126, "pre": 0x227C, "rang": 0x232A, "rdquor": 0x201C, "rsquor": 0x2018,
    "sce": 0x227D, "squarf": 0x25A0, "subE": 0x2286, "subnE": 0x228A, "supE": 0x2287,
    "supnE": 0x228B, "vsubnE": 0x228A, "vsubne": 0x228A, "vsupnE": 0x228B, "vsupne": 0x228B,
    "xcirc": 0x25CB, "xhArr": 0x2194, "xharr": 0x2194, "xlArr": 0x21D0, "xrArr": 0x21D2,
}

OWN_NAMES = {
    "Aacgr": 0x0386, "Agr": 0x0391, "Bgr": 0x0392, "Dgr": 0x0394, "EEacgr": 0x0389,
    "EEgr": 0x0397, "Eacgr": 0x0388, "Edotb": 0x1EB8, "Egr": 0x0395, "Ggr": 0x0393,
    "Iacgr": 0x038A, "Idigr": 0x03AA, "Igr": 0x0399, "KHgr": 0x03A7, "Kgr": 0x039A,
    "Lgr": 0x039B, "Mgr": 0x039C, "Ngr": 0x039D, "OHacgr": 0x038F, "OHgr": 0x03A9,
    "Oacgr": 0x038C, "Ocaron": 0x01D1, "Odotb": 0x1ECC, "Ogr": 0x039F, "PHgr": 0x03A6,
    "PSgr": 0x03A8, "Pgr": 0x03A0, "Rgr": 0x03A1, "Sgr": 0x03A3, "THgr": 0x0398,
    "Tgr": 0x03A4, "Uacgr": 0x038E, "Udigr": 0x03AB, "Ugr": 0x03A5, "Xgr": 0x039E,
    "Zgr": 0x0396, "aacgr": 0x03AC, "agr": 0x03B1, "ang90": 0x221F, "b.Delta": 0x0394,
    "b.Gamma": 0x0393, "b.Lambda": 0x039B, "b.Omega": 0x03A9, "b.Phi": 0x03A6,
    "b.Pi": 0x03A0, "b.Psi": 0x03A8, "b.Sigma": 0x03A3, "b.Theta": 0x0398,
    "b.Upsi": 0x03A5, "b.Xi": 0x039E, "b.alpha": 0x03B1, "b.beta": 0x03B2,
    "b.chi": 0x03C7, "b.delta": 0x03B4, "b.epsi": 0x03B5, "b.epsis": 0x03B5,
    "b.epsiv": 0x03B5, "b.eta": 0x03B7, "b.gamma": 0x03B3, "b.gammad": 0x03DC,
    "b.iota": 0x03B9, "b.kappa": 0x03BA, "b.kappav": 0x03F0, "b.lambda": 0x03BB,
    "b.mu": 0x03BC, "b.nu": 0x03BD, "b.omega": 0x03CE, "b.phis": 0x03C6,
    "b.phiv": 0x03D5, "b.pi": 0x03C0, "b.piv": 0x03D6, "b.psi": 0x03C8,
    "b.rho": 0x03C1, "b.rhov": 0x03F1, "b.sigma": 0x03C3, "b.sigmav": 0x03C2,
    "b.tau": 0x03C4, "b.thetas": 0x03B8, "b.thetav": 0x03D1, "b.upsi": 0x03C5,
    "b.xi": 0x03BE, "b.zeta": 0x03B6, "bgr": 0x03B2, "circlef": 0x25CF,
    "circlefb": 0x25D2, "circlefl": 0x25D0, "circlefr": 0x25D1, "circleft": 0x25D3,
    "cupre": 0x227C, "darr2": 0x21CA, "dgr": 0x03B4, "diamondf": 0x25C6, "dlarr": 0x2199,
    "drarr": 0x2198, "eacgr": 0x03AD, "edotb": 0x1EB9, "eeacgr": 0x03AE, "eegr": 0x03B7,
    "egr": 0x03B5, "epsis": 0x220A, "gcedil": 0x0123, "ggr": 0x03B3, "gsdot": 0x22D7,
    "iacgr": 0x03AF, "idiagr": 0x0390, "idigr": 0x03CA, "igr": 0x03B9, "kgr": 0x03BA,
    "khgr": 0x03C7, "larr2": 0x21C7, "ldot": 0x22D6, "lgr": 0x03BB, "lrarr2": 0x21C6,
    "lrhar2": 0x21CB, "mgr": 0x03BC, "ngr": 0x03BD, "oacgr": 0x03CC, "ocaron": 0x01D2,
    "odotb": 0x1ECD, "ogr": 0x03BF, "ohacgr": 0x03CE, "ohgr": 0x03C9, "page": 0x000C,
    "pgr": 0x03C0, "phgr": 0x03C6, "phis": 0x03C6, "psgr": 0x03C8, "rarr2": 0x21C9,
    "rgr": 0x03C1, "rlarr2": 0x21C4, "rlhar2": 0x21CC, "samalg": 0x2210, "sbsol": 0x005C,
    "schwa": 0x0259, "sfgr": 0x03C2, "sgr": 0x03C3, "tgr": 0x03C4, "thetas": 0x03B8,
    "thgr": 0x03B8, "uacgr": 0x03CD, "uarr2": 0x21C8, "udiagr": 0x03B0, "udigr": 0x03CB,
    "ugr": 0x03C5, "vprime": 0x2032, "vtab": 0x000B, "xgr": 0x03BE, "zgr": 0x03B6,
}

# One name is held twice with one value.
TWICE = "inodot"

DIACRITICS = (("grave", 0x0300), ("acute", 0x0301), ("circ", 0x0302), ("tilde", 0x0303),
              ("macr", 0x0304), ("breve", 0x0306), ("dot", 0x0307), ("uml", 0x0308),
              ("caron", 0x030C), ("bring", 0x032F))
SCHWA_FORMS = (("schwagrave", 0x0300), ("schwaacute", 0x0301), ("schwamacr", 0x0304),
               ("schwadgrave", 0x030F))

ONE_UNIT = 1011
TWO_UNIT = 524


def fail(message):
    sys.exit("entitygen: " + message)


def icu_char_age():
    path = ctypes.util.find_library("icuuc")
    if not path:
        fail("libicuuc not found")
    lib = ctypes.CDLL(path)
    # ICU renames its functions by version: u_charAge_72 and the like.
    for version in range(90, 40, -1):
        fn = getattr(lib, "u_charAge_%d" % version, None)
        if fn:
            break
    else:
        fn = getattr(lib, "u_charAge", None)
    if not fn:
        fail("u_charAge not found in " + path)

    def age(code):
        v = (ctypes.c_uint8 * 4)()
        fn(ctypes.c_int32(code), v)
        return (v[0], v[1])
    return age


def iso_names():
    names = set()
    for s in ISO_SETS:
        try:
            text = open(ISO_DIR + s + ".ent", encoding="latin-1").read()
        except OSError as e:
            fail("%s (install sgml-data)" % e)
        names.update(re.findall(r"<!ENTITY\s+(\S+)\s+SDATA", text))
    return names


def one_unit_records():
    age = icu_char_age()
    standard = {k[:-1]: v for k, v in html.entities.html5.items() if k.endswith(";")}
    names = iso_names() | set(html.entities.name2codepoint) | set(OWN_VALUES)
    records = []
    for name in names:
        if name in OWN_VALUES:
            value = OWN_VALUES[name]
        elif name in standard:
            units = standard[name]
            if len(units) != 1 or ord(units) > 0xFFFF:
                continue  # only a sequence of characters: no one-unit form
            value = ord(units)
        else:
            continue  # names the standard lacks come from OWN_NAMES only
        if age(value) > (3, 0):
            continue
        records.append((name, (value,)))
    for name, value in OWN_NAMES.items():
        if name in standard:
            fail(name + " is defined by the standard")
        records.append((name, (value,)))
    records.append((TWICE, dict(records)[TWICE]))
    return records


def two_unit_records():
    records = []
    for letter in string.ascii_letters:
        for word, mark in DIACRITICS:
            records.append((letter + word, (ord(letter), mark)))
    for name, mark in SCHWA_FORMS:
        records.append((name, (0x0259, mark)))
    return records


def main():
    one = one_unit_records()
    two = two_unit_records()
    if len(one) != ONE_UNIT or len(two) != TWO_UNIT:
        fail("%d one-unit and %d two-unit records" % (len(one), len(two)))
    records = one + two
    for name, _ in records:
        if len(name.encode()) > 11:
            fail(name + " is longer than 11 bytes")
    # By name in byte order; of one name the precomposed form first.
    records.sort(key=lambda r: (r[0].encode(), len(r[1])))
    # By value (units as unsigned numbers, a shorter value first), then name.
    by_value = sorted(range(len(records)),
                      key=lambda i: (records[i][1] + (0,) * (3 - len(records[i][1])),
                                     records[i][0].encode(), i))

    out = sys.stdout
    out.write("// Generated by tools/entitygen.py; do not edit.\n")
    out.write("//   python3 tools/entitygen.py > lang/codec/entitete_tabela.cpp\n")
    out.write("//   clang-format -i lang/codec/entitete_tabela.cpp\n")
    out.write("// Generation only needs sgml-data (ISO 8879 entity sets), Python's\n")
    out.write("// html.entities (Python %d.%d) and ICU; the build does not.\n"
              % sys.version_info[:2])
    out.write('#include "lang/codec/entitete.h"\n\n')
    out.write("const T_ENTITETA TabelaEntitet[STEVILO_ENTITET + 1] = {\n")
    for name, value in records:
        units = ", ".join("0x%04X" % u for u in value + (0,) * (3 - len(value)))
        out.write('    {"%s", {%s}},\n' % (name, units))
    out.write('    {"", {0, 0, 0}},\n};\n\n')
    out.write("const uint16_t IndeksEntitetPoVrednosti[STEVILO_ENTITET] = {\n")
    for k in range(0, len(by_value), 12):
        out.write("    " + ", ".join("%4d" % i for i in by_value[k:k + 12]) + ",\n")
    out.write("};\n")


if __name__ == "__main__":
    main()
