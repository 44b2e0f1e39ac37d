"""The dictionary keys that the speech engine, the contractions and the
tagger name, for the checks of the collection file.

    enginekeys.py OUT.tsv

Keys are "lemma+MSD" as the engine passes them to the collection; every
one must resolve to an entry, give a form for its tag and find that form's
reading again. OUT.tsv lists them for the checks (UTF-8, a "#" header
line, then rows of a kind and its columns):

    engine    KEY             a key of the verbalisers and punctuation names
    number    KEY             a key that numbers in words compose
    special   WORD  PATTERN   a word of a contraction and the exact tag it names
    frequent  WORD            one of the tagger's frequent words
    pseudo    WORD            a pseudo-word of the tagger
"""
import os
import sys

import numerals

NOUN = ('ei', 'er', 'di', 'mi', 'mr')   # count forms F1..F5 of a noun


def noun(lemma, g):
    return ['%s+So%s%s' % (lemma, g, e) for e in NOUN]


# Digits: the numeral for one digit, then the digit's noun.
DIGIT_NUMERALS = ["nič+Rko", "en'1+Kgzeib", "dva'2+Kgzdib", "trije'3+Kgzmib", "štirje'4+Kgzmib",
                  "pet'5+Kgzeib", "šest'6+Kgzeib", "sedem'7+Kgzeib", "osem'8+Kgzeib", "devet'9+Kgzeib"]
DIGIT_NOUNS = ["ničla'0", "enka'1", "dvojka'2", "trojka'3", "štirica'4", "petica'5", "šestica'6",
               "sedmica'7", "osmica'8", "devetica'9"]
LETTER_KEYS = ["dvojen'2+Kmmeibd", "dvojen'2+Kmmdib", "dvojen'2+Kmmmib", "dvojen'2+Kmmmrb",
               "mehek+Pkomeid", "mehek+Pkomdi", "mehek+Pkommi", "mehek+Pkommr"]
LETTER_NAMES = [('iks', 'm'), ('ipsilon', 'm'), ('mikro', 'm'), ('alfa', 'z'), ('gama', 'z'), ('fi', 'm'),
                ('beta', 'z'), ('delta', 'z'), ('epsilon', 'm'), ('dzeta', 'z'), ('eta', 'z'),
                ('theta', 'z'), ('jota', 'z'), ('kapa', 'z'), ('lambda', 'z'), ('mi', 'm'), ('ni', 'm'),
                ('ksi', 'm'), ('omikron', 'm'), ('pi', 'm'), ('ro', 'm'), ('sigma', 'z'), ('tau', 'm'),
                ('hi', 'm'), ('psi', 'm'), ('omega', 'z'), ('znak', 'm')]
CURRENCIES = [('avstrijski', 'šiling', 'm'), ('avstralski', 'dolar', 'm'), ('kanadski', 'dolar', 'm'),
              ('švicarski', 'frank', 'm'), ('nemški', 'marka', 'z'), ('danski', 'krona', 'z'),
              (None, 'evro', 'm'), ('britanski', 'funt', 'm'), ('hrvaški', 'kuna', 'z'),
              ('madžarski', 'forint', 'm'), ('italijanski', 'lira', 'z'), ('japonski', 'jen', 'm'),
              ('norveški', 'krona', 'z'), ('švedski', 'krona', 'z'), ('slovenski', 'tolar', 'm'),
              ('ameriški', 'dolar', 'm')]
UNITS = [('gigabajt', 'm'), ('megabajt', 'm'), ('centimeter', 'm'), ('gram', 'm'), ('kilobajt', 'm'),
         ('kilogram', 'm'), ('kilometer', 'm'), ('liter', 'm'), ('meter', 'm'), ('mililiter', 'm'),
         ('milimeter', 'm')]
UNIT_WORDS = ["na+Dpet", "ura+Sozet", "Celzij+Somer"]   # km/h, °C after their nouns
METALS = ["srebro+Soser", "zlato+Soser", "paladij+Somer", "platina+Sozer"]
DENOMINATORS = ['polovica', 'tretjina', 'četrtina', 'petina', 'šestina', 'sedmina', 'osmina', 'devetina',
                'desetina', 'enajstina', 'dvanajstina', 'trinajstina', 'štirinajstina', 'petnajstina',
                'šestnajstina', 'sedemnajstina', 'osemnajstina', 'devetnajstina', 'dvajsetina', 'stotina',
                'tisočina']
MONTHS = ['januar', 'februar', 'marec', 'april', 'maj', 'junij', 'julij', 'avgust', 'september',
          'oktober', 'november', 'december']
FIXED = ["cel+Pkozei", "cel+Pkozdi", "cel+Pkozmi", "cel+Pkozmr", "sekunda+Sozei", "sekunda+Sozdi",
         "sekunda+Sozmi", "sekunda+Sozmr", "tisočinka+Sozei", "tisočinka+Sozdi", "tisočinka+Sozmi",
         "tisočinka+Sozmr", "ničla'0+Sozei", "ničla'0+Sozdi", "ničla'0+Sozmi", "ničla'0+Sozmr",
         "nič+Rko", "proti+Rno", "krat+Rso", "ulomljen/5ulomiti+Pdosei", "rimsko/6rimski+Rno", "do+Dper"]

# Punctuation classes: (first form's words, gender, forms F2..F5 or the
# noun whose endings they are, or "same" for F1 in every form).
P = 'noun'


def pair(adj, msds, name, g):
    """F2..F5 of an adjective (with its four MSDs) before a noun."""
    return [['%s+%s' % (adj, m), k] for m, k in zip(msds, noun(name, g)[1:])]


def after(name, g, word):
    """F2..F5 of a noun followed by a fixed word."""
    return [[k, word] for k in noun(name, g)[1:]]


LEVI = ('Pvomer', 'Pvomdi', 'Pvommi', 'Pvommr')
QUOTE = ('Pvomeid', 'Pvomdi', 'Pvommi', 'Pvommr')
OGLAT = ('Pkomeid', 'Pkomdi', 'Pkommi', 'Pkommr')
ZAVIT = ('Pdomeid', 'Pdomdi', 'Pdommi', 'Pdommr')
PUNCTUATION = [
    (["presledek"], 'm', P), (["vejica"], 'z', P), (["pika"], 'z', P), (["vprašaj"], 'm', P),
    (["levi+Pvomeid", "vprašaj+Somei"], 'm', pair('levi', LEVI, 'vprašaj', 'm')),
    (["klicaj"], 'm', P),
    (["levi+Pvomeid", "klicaj+Somei"], 'm', pair('levi', LEVI, 'klicaj', 'm')),
    (["dvojen'2+Kmmeibd", "klicaj+Somei"], 'm',
     pair("dvojen'2", ('Kmmerbd', 'Kmmdib', 'Kmmmib', 'Kmmmrb'), 'klicaj', 'm')),
    (["podpičje"], 's', P), (["dvopičje"], 's', P), (["tripičje"], 's', P), (["pomišljaj"], 'm', P),
    (["vezaj"], 'm', P), (["narekovaj"], 'm', P),
    (["levi+Pvomeid", "narekovaj+Somei"], 'm', pair('levi', QUOTE, 'narekovaj', 'm')),
    (["desni+Pvomeid", "narekovaj+Somei"], 'm', pair('desni', QUOTE, 'narekovaj', 'm')),
    (["narekovaj+Somei", "spodaj+Rjo"], 'm', after('narekovaj', 'm', "spodaj+Rjo")),
    (["narekovaj+Somei", "zgoraj+Rjo"], 'm', after('narekovaj', 'm', "zgoraj+Rjo")),
    (["apostrof"], 'm', P), (["oklepaj"], 'm', P), (["zaklepaj"], 'm', P),
    (["oglat+Pkomeid", "oklepaj+Somei"], 'm', pair('oglat', OGLAT, 'oklepaj', 'm')),
    (["oglat+Pkomeid", "zaklepaj+Somei"], 'm', pair('oglat', OGLAT, 'zaklepaj', 'm')),
    (["zavit/5zaviti+Pdomeid", "oklepaj+Somei"], 'm', pair('zavit/5zaviti', ZAVIT, 'oklepaj', 'm')),
    (["zavit/5zaviti+Pdomeid", "zaklepaj+Somei"], 'm', pair('zavit/5zaviti', ZAVIT, 'zaklepaj', 'm')),
    (["strešica"], 'z', P), (["zvezdica"], 'z', P), (["višaj"], 'm', P), (["odstotek"], 'm', P),
    (["odtisoček"], 'm', P), (["in (n)+Vnei"], 'm', 'same'), (["poševnica"], 'z', P),
    (["poševnica+Sozei", "nazaj (a)+Rao"], 'z', after('poševnica', 'z', "nazaj (a)+Rao")),
    (["navpičnica"], 'z', P),
    (["deljen/5deliti+Pdozei", "navpičnica+Sozei"], 'z',
     pair('deljen/5deliti', ('Pdozer', 'Pdozdi', 'Pdozmi', 'Pdozmr'), 'navpičnica', 'z')),
    (["podčrtaj"], 'm', P), (["velik+Pkpsei"], 's', 'same'),
    (["velik+Pkpsei", "ali (n)+Vnea", "enak+Pkosei"], 's', 'same'), (["majhen+Pkpsei"], 's', 'same'),
    (["majhen+Pkpsei", "ali (n)+Vnea", "enak+Pkosei"], 's', 'same'), (["ajka"], 'z', P),
    (["odstavek"], 'm', P), (["tilda"], 'z', P), (["sedij"], 'm', P), (["stopinja"], 'z', P),
    (["minuta"], 'z', P), (["sekunda"], 'z', P), (["valuta"], 'z', P), (["evro"], 'm', P),
    (["dolar"], 'm', P), (["funt"], 'm', P), (["jen"], 'm', P), (["cent"], 'm', P), (["moški"], 'm', P),
    (["ženska"], 'z', P), (["križec"], 'm', P), (["plus"], 'm', P), (["minus"], 'm', P),
    (["plus+Somei", "minus+Somei"], 'm', [["plus+Somei", k] for k in noun('minus', 'm')[1:]]),
    (["krat"], 'm', P), (["deljen/5deliti+Pdosei"], 's', 'same'),
    (["biti (v)+Gvpste--d", "enak+Pkosei"], 's', 'same'),
    (["približno/6približen+Rno", "enak+Pkosei"], 's', 'same'), (["enak+Pkosei"], 's', 'same'),
    (["enakovreden+Pkosei"], 's', 'same'), (["negacija"], 'z', P),
    (["avtorski+Pvozei", "pravica+Sozei"], 's',
     pair('avtorski', ('Pvozer', 'Pvozdi', 'Pvozmi', 'Pvozmr'), 'pravica', 'z')),
]

# Number templates of the engine (the gender letter g of a table row is
# each of m, z, s).
NUMBER_TEMPLATES = ["Kgz-tb", "Kgz-ib", "Kgzeib", "Kgz-ib--s", "Kgm-ib--p", "Kgz-ib--p", "Kgs-ib--p",
                    "Kgzeib--p-mr", "Kgzeib----mr", "Kgmeib----mr", "Kgseib----mr", "Kvseib",
                    "Kvmerbd-pnei", "Kvmerbd-snei", "Kgs-ibd-sn"]


def engine_keys():
    """Every dictionary key of the verbalisers and punctuation names, once."""
    keys = list(DIGIT_NUMERALS)
    for n in DIGIT_NOUNS:
        keys += ['%s+Soz%s' % (n, e) for e in ('er', 'di', 'mi', 'mr')]
    keys += LETTER_KEYS
    for name, g in LETTER_NAMES:
        keys += ['%s+So%s%s' % (name, g, e) for e in ('ei', 'di', 'mi', 'mr')]
    for adj, n, g in CURRENCIES:
        if adj:
            keys += ['%s+Pvo%s%s' % (adj, g, e) for e in ('eid' if g == 'm' else 'ei', 'erd' if g == 'm' else 'er',
                                                           'di', 'mi', 'mr')]
        keys += noun(n, g)
    keys += noun('unča', 'z') + METALS
    for n, g in UNITS:
        keys += noun(n, g)
    keys += UNIT_WORDS
    for d in DENOMINATORS:
        keys += noun(d, 'z')
    keys += ['%s+Somer' % m for m in MONTHS]
    keys += FIXED
    for first, g, rest in PUNCTUATION:
        if rest == P:
            keys += noun(first[0], g)
            continue
        keys += first
        if rest != 'same':
            for words in rest:
                keys += words
    seen, out = set(), []
    for k in keys:
        if k not in seen:
            seen.add(k)
            out.append(k)
    return out


def number_cases():
    """(number, template) pairs whose composed keys are checked."""
    values = list(range(0, 1001))
    for k in range(3, 19):
        values += [10 ** k, 2 * 10 ** k, 5 * 10 ** k, 10 ** k + 1, 21 * 10 ** k]
    values += [2001, 101000, 1001000, -3, -(2 ** 63)]
    return [(v, t) for t in NUMBER_TEMPLATES for v in values]


def number_keys():
    seen, out = set(), []
    for v, t in number_cases():
        for k in numerals.compose(v, t):
            if k not in seen:
                seen.add(k)
                out.append(k)
    return out


# The words the contractions are made of, with the exact tags they name.
SPECIAL_COMPONENTS = [
    ("čez", "Dpet"), ("med", "Dpetm"), ("nad", "Dpet"), ("na", "Dpet"), ("ob", "Dpet"), ("pod", "Dpet"),
    ("po", "Dpet"), ("pred", "Dpet"), ("skozi", "Dpet"), ("v", "Dpet"), ("za", "Dpet"),
    ("sebe", "Zp---t--nos"), ("mene", "Zop-et--n-s------e-"), ("njega", "Zotmet--n-s------e-"),
    ("ono", "Zotset--n-s------e-"), ("nje", "Zotmmt--n-s------m-"), ("nje", "Zotzmt--n-s------m-"),
    ("nje", "Zotsmt--n-s------m-"), ("njo", "Zotzet--n-s------e-"), ("njiju", "Zotmdt--n-s------d-"),
    ("njiju", "Zotzdt--n-s------d-"), ("njiju", "Zotsdt--n-s------d-"), ("tebe", "Zod-et--n-s------e-"),
    ("ena", "Kgzeib"), ("od", "Dperm"), ("od", "Dperd"), ("eno", "Kgzetb"), ("eno", "Kgseib"),
    ("eno", "Kgsetb"), ("enem", "Kgmemb"), ("enem", "Kgsemb"), ("eden", "Kgmeib--s"), ("enega", "Kgmerb"),
    ("enega", "Kgmetb---d"), ("enega", "Kgserb"), ("ene", "Kgmmtb-e"), ("ene", "Kgzerb"),
    ("ene", "Kgzmib-e"), ("ene", "Kgzmtb-e"), ("eni", "Kgzemb"), ("ene", "Zn-zmi----p"),
    ("eni", "Zn-zem----p"), ("eni", "Zn-zed----p"),
    ("da", "Vdedid"), ("so", "Gppstm--n"), ("so", "Gvpstm--n"), ("je", "Gppste--n"), ("je", "Gvpste--n"),
    ("ste", "Gvpsdm--n"), ("ste", "Gppsdm--n"), ("sta", "Gvpstd--n"), ("sta", "Gppstd--n"),
    ("če", "Vdedgd"), ("če", "Vvea-d"), ("ti", "Zod-ei--n-s------e-"), ("si", "Gppsde--n"),
    ("si", "Gvpsde--n"), ("to", "Zk-set----s------e-"), ("ali", "Vpel-n"), ("pa", "Lb"), ("ali", "Vnea-n"),
    ("vam", "Zovmmd--d-s------e-"), ("vam", "Zovmmd--n-s------e-"), ("vam", "Zod-md--d-s------m-"),
    ("vam", "Zod-md--n-s------m-"), ("bil", "Gpdr-emt"), ("bila", "Gpdr-ezt"), ("bilo", "Gpdr-est"),
    ("ne", "Ln"), ("glede", "Rso"), ("dvoje", "Ki-eib----mr"), ("stvari", "Sozmr---m"),
    ("dvoje", "Ki-etb----mr"), ("troje", "Ki-eib----mr"), ("troje", "Ki-etb----mr"),
]

FREQUENT_WORDS = [
    "je", "in", "v", "se", "da", "na", "so", "ki", "ne", "za", "pa", "bi", "z", "ni", "s", "po", "ga", "to",
    "še", "sem", "kot", "če", "ko", "ali", "tako", "tudi", "si", "od", "iz", "bo", "bil", "pri", "mu",
    "bilo", "lahko", "o", "že", "kaj", "bila", "jo", "vse", "jih", "rekel", "do", "sta", "kar", "tem",
    "med", "mi", "naj", "samo", "nekaj", "kako", "tega", "ker", "več", "ob", "pred", "ta", "k", "prav", "le",
    "ti", "zdaj", "vendar", "me", "potem", "te", "zaradi", "ji", "a", "kakor", "zato", "smo", "saj", "bom",
    "zelo", "bili", "toda", "nič", "vedno", "brez", "svoje", "bolj", "bodo", "proti", "niso", "ste", "jim",
    "spet", "vam", "ima", "ampak", "pod", "dobro", "ter", "sam", "zakaj", "člen", "vsi",
]

PSEUDO_WORDS = ["$vejica", "$vezaj", "$posevnica", "&"]


def rows():
    """The rows of the key list, in its order."""
    out = [('engine', k) for k in engine_keys()]
    out += [('number', k) for k in number_keys()]
    out += [('special', w, p) for w, p in SPECIAL_COMPONENTS]
    out += [('frequent', w) for w in FREQUENT_WORDS]
    out += [('pseudo', w) for w in PSEUDO_WORDS]
    return out


def main(argv):
    if len(argv) != 2:
        print('usage: enginekeys.py OUT.tsv', file=sys.stderr)
        return 2
    tmp = argv[1] + '.tmp'
    with open(tmp, 'w', encoding='utf-8', newline='\n') as f:
        f.write('# keys 1: kind\tkey or word[\tpattern]\n')
        for r in rows():
            f.write('\t'.join(r) + '\n')
    os.replace(tmp, argv[1])
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
