/*
 * Maps punctuation and symbol texts to class codes, and holds the spoken names of those classes.
 * Both tables are indexed by the same code, so the class found by VrniKodoLocila in TabelaLocil
 * also selects the entry in ImenaLocil. VrniKodoLocila handles white space itself and leaves the
 * rest to PoisciRazred, which tries the strings in code order. The order of the classes therefore
 * decides the result wherever one string belongs to several classes or begins another.
 */
#include "engine/model/locila/locila.h"

#include "base/nizi/niz.h"
#include "platform/ctype16.h"

// Every string literal of a list ends in an explicit "\0", so that the
// list ends in an empty string.
const char16_t *const TabelaLocil[STEVILO_RAZREDOV_LOCIL] = {
    nullptr,                 // 0
    u" \0\t\0\n\0\r\0",      // 1 white space
    u",\0",                  // 2
    u".\0",                  // 3
    u"?\0",                  // 4
    u"\u00BF\0",             // 5 inverted question mark
    u"!\0",                  // 6
    u"\u00A1\0",             // 7 inverted exclamation mark
    u"\u203C\0",             // 8 double exclamation mark
    u";\0",                  // 9
    u":\0",                  // 10
    u"\u2026\0...\0",        // 11 ellipsis
    u"\u2013\0-\0",          // 12 dash
    u"\u00AD\0-\0",          // 13 hyphen
    u"\"\0",                 // 14
    u"\u00BB\0",             // 15
    u"\u00AB\0",             // 16
    u"\u201E\0",             // 17
    u"\u201C\0",             // 18
    u"'\0",                  // 19
    u"(\0",                  // 20
    u")\0",                  // 21
    u"[\0",                  // 22
    u"]\0",                  // 23
    u"{\0",                  // 24
    u"}\0",                  // 25
    u"^\0",                  // 26
    u"*\0",                  // 27
    u"#\0",                  // 28
    u"%\0",                  // 29
    u"\u2030\0",             // 30 per mille
    u"&\0",                  // 31
    u"/\0",                  // 32
    u"\\\0",                 // 33
    u"|\0",                  // 34
    u"\u00A6\0",             // 35 broken bar
    u"_\0",                  // 36
    u">\0",                  // 37
    u"\u2265\0",             // 38
    u"<\0",                  // 39
    u"\u2264\0",             // 40
    u"@\0",                  // 41
    u"\u00A7\0",             // 42 section sign
    u"~\0",                  // 43
    u"\u00B8\0",             // 44 cedilla
    u"\u00B0\0",             // 45 degree
    u"'\0",                  // 46 minute
    u"\"\0",                 // 47 second
    u"\u00A4\0",             // 48 currency sign
    u"\u20AC\0",             // 49 euro
    u"$\0",                  // 50
    u"\u00A3\0",             // 51 pound
    u"\u00A5\0",             // 52 yen
    u"\u00A2\0",             // 53 cent
    u"\u2642\0",             // 54 male
    u"\u2640\0",             // 55 female
    u"\u2020\0",             // 56 dagger
    u"+\0",                  // 57
    u"\u2212\0-\0",          // 58 minus
    u"\u00B1\0+-\0",         // 59 plus-minus
    u"\u00D7\0*\0",          // 60 times
    u"\u00F7\0\u2044\0/\0",  // 61 division
    u"\u2260\0",             // 62
    u"\u2248\0",             // 63
    u"=\0",                  // 64
    u"\u2216\0",             // 65
    u"\u00AC\0",             // 66 negation
    u"\u00A9\0",             // 67 copyright
};

// The count forms of a noun of gender g: "lemma+So" g and the endings of
// F1 to F5.
#define ORA_SAMOSTALNIK(lema, g)                                                                        \
  {                                                                                                     \
    u"" lema "+So" g "ei\0", u"" lema "+So" g "er\0", u"" lema "+So" g "di\0", u"" lema "+So" g "mi\0", \
        u"" lema "+So" g "mr\0"                                                                         \
  }
// A word in five tags (one per count form) before a noun of gender g.
#define ORA_PRED(beseda, m1, m2, m3, m4, m5, lema, g)                                           \
  {                                                                                             \
    u"" beseda "+" m1 "\0" lema "+So" g "ei\0", u"" beseda "+" m2 "\0" lema "+So" g "er\0",     \
        u"" beseda "+" m3 "\0" lema "+So" g "di\0", u"" beseda "+" m4 "\0" lema "+So" g "mi\0", \
        u"" beseda "+" m5 "\0" lema "+So" g "mr\0"                                              \
  }
// A noun of gender g followed by a fixed word in every form.
#define ORA_ZA(lema, g, beseda)                                                   \
  {                                                                               \
    u"" lema "+So" g "ei\0" beseda "\0", u"" lema "+So" g "er\0" beseda "\0",     \
        u"" lema "+So" g "di\0" beseda "\0", u"" lema "+So" g "mi\0" beseda "\0", \
        u"" lema "+So" g "mr\0" beseda "\0"                                       \
  }
// One word list in every form.
#define ORA_VSE(seznam) \
  { u"" seznam, u"" seznam, u"" seznam, u"" seznam, u"" seznam }

// The position of an entry is its class code, so an entry added or moved here needs the same
// change in TabelaLocil and in the named codes. The macros join literals into key lists:
// ORA_SAMOSTALNIK("pika", "z") starts with "pika+Sozei", and ORA_PRED puts the key of the
// preceding word in front, as in "levi+Pvomeid" followed by "vprašaj+Somei". The explicit 0 after
// the last key and the literal's own 0 together form the empty key that ends each list.
const T_IMELOCILA ImenaLocil[STEVILO_RAZREDOV_LOCIL] = {
    {{nullptr, nullptr, nullptr, nullptr, nullptr}, 's', 0},
    {ORA_SAMOSTALNIK("presledek", "m"), 'm', 0},
    {ORA_SAMOSTALNIK("vejica", "z"), 'z', 0},
    {ORA_SAMOSTALNIK("pika", "z"), 'z', 0},
    {ORA_SAMOSTALNIK("vprašaj", "m"), 'm', 0},
    {ORA_PRED("levi", "Pvomeid", "Pvomer", "Pvomdi", "Pvommi", "Pvommr", "vprašaj", "m"), 'm', 0},
    {ORA_SAMOSTALNIK("klicaj", "m"), 'm', 0},
    {ORA_PRED("levi", "Pvomeid", "Pvomer", "Pvomdi", "Pvommi", "Pvommr", "klicaj", "m"), 'm', 0},
    {ORA_PRED("dvojen'2", "Kmmeibd", "Kmmerbd", "Kmmdib", "Kmmmib", "Kmmmrb", "klicaj", "m"), 'm', 0},
    {ORA_SAMOSTALNIK("podpičje", "s"), 's', 0},
    {ORA_SAMOSTALNIK("dvopičje", "s"), 's', 0},
    {ORA_SAMOSTALNIK("tripičje", "s"), 's', 0},
    {ORA_SAMOSTALNIK("pomišljaj", "m"), 'm', 0},
    {ORA_SAMOSTALNIK("vezaj", "m"), 'm', 0},
    {ORA_SAMOSTALNIK("narekovaj", "m"), 'm', 0},
    // The genitive keeps the nominative's adjective, as the dictionary's
    // seeds have it.
    {ORA_PRED("levi", "Pvomeid", "Pvomeid", "Pvomdi", "Pvommi", "Pvommr", "narekovaj", "m"), 'm', 0},
    {ORA_PRED("desni", "Pvomeid", "Pvomeid", "Pvomdi", "Pvommi", "Pvommr", "narekovaj", "m"), 'm', 0},
    {ORA_ZA("narekovaj", "m", "spodaj+Rjo"), 'm', 0},
    {ORA_ZA("narekovaj", "m", "zgoraj+Rjo"), 'm', 0},
    {ORA_SAMOSTALNIK("apostrof", "m"), 'm', 0},
    {ORA_SAMOSTALNIK("oklepaj", "m"), 'm', 1},
    {ORA_SAMOSTALNIK("zaklepaj", "m"), 'm', 1},
    {ORA_PRED("oglat", "Pkomeid", "Pkomeid", "Pkomdi", "Pkommi", "Pkommr", "oklepaj", "m"), 'm', 1},
    {ORA_PRED("oglat", "Pkomeid", "Pkomeid", "Pkomdi", "Pkommi", "Pkommr", "zaklepaj", "m"), 'm', 1},
    {ORA_PRED("zavit/5zaviti", "Pdomeid", "Pdomeid", "Pdomdi", "Pdommi", "Pdommr", "oklepaj", "m"), 'm', 1},
    {ORA_PRED("zavit/5zaviti", "Pdomeid", "Pdomeid", "Pdomdi", "Pdommi", "Pdommr", "zaklepaj", "m"), 'm', 1},
    {ORA_SAMOSTALNIK("strešica", "z"), 'z', 1},
    {ORA_SAMOSTALNIK("zvezdica", "z"), 'z', 1},
    {ORA_SAMOSTALNIK("višaj", "m"), 'm', 1},
    {ORA_SAMOSTALNIK("odstotek", "m"), 'm', 1},
    {ORA_SAMOSTALNIK("odtisoček", "m"), 'm', 1},
    {ORA_VSE("in (n)+Vnei\0"), 'm', 1},
    {ORA_SAMOSTALNIK("poševnica", "z"), 'z', 1},
    {ORA_ZA("poševnica", "z", "nazaj (a)+Rao"), 'z', 1},
    {ORA_SAMOSTALNIK("navpičnica", "z"), 'z', 1},
    {ORA_PRED("deljen/5deliti", "Pdozei", "Pdozer", "Pdozdi", "Pdozmi", "Pdozmr", "navpičnica", "z"), 'z', 1},
    {ORA_SAMOSTALNIK("podčrtaj", "m"), 'm', 1},
    {ORA_VSE("velik+Pkpsei\0"), 's', 1},
    {ORA_VSE("velik+Pkpsei\0ali (n)+Vnea\0enak+Pkosei\0"), 's', 1},
    {ORA_VSE("majhen+Pkpsei\0"), 's', 1},
    {ORA_VSE("majhen+Pkpsei\0ali (n)+Vnea\0enak+Pkosei\0"), 's', 1},
    {ORA_SAMOSTALNIK("ajka", "z"), 'z', 1},
    {ORA_SAMOSTALNIK("odstavek", "m"), 'm', 1},
    {ORA_SAMOSTALNIK("tilda", "z"), 'z', 1},
    {ORA_SAMOSTALNIK("sedij", "m"), 'm', 1},
    {ORA_SAMOSTALNIK("stopinja", "z"), 'z', 1},
    {ORA_SAMOSTALNIK("minuta", "z"), 'z', 1},
    {ORA_SAMOSTALNIK("sekunda", "z"), 'z', 1},
    {ORA_SAMOSTALNIK("valuta", "z"), 'z', 1},
    {ORA_SAMOSTALNIK("evro", "m"), 'm', 1},
    {ORA_SAMOSTALNIK("dolar", "m"), 'm', 1},
    {ORA_SAMOSTALNIK("funt", "m"), 'm', 1},
    {ORA_SAMOSTALNIK("jen", "m"), 'm', 1},
    {ORA_SAMOSTALNIK("cent", "m"), 'm', 1},
    {ORA_SAMOSTALNIK("moški", "m"), 'm', 1},
    {ORA_SAMOSTALNIK("ženska", "z"), 'z', 1},
    {ORA_SAMOSTALNIK("križec", "m"), 'm', 1},
    {ORA_SAMOSTALNIK("plus", "m"), 'm', 1},
    {ORA_SAMOSTALNIK("minus", "m"), 'm', 1},
    {ORA_PRED("plus", "Somei", "Somei", "Somei", "Somei", "Somei", "minus", "m"), 'm', 1},
    {ORA_SAMOSTALNIK("krat", "m"), 'm', 1},
    {ORA_VSE("deljen/5deliti+Pdosei\0"), 's', 1},
    {ORA_VSE("biti (v)+Gvpste--d\0enak+Pkosei\0"), 's', 1},
    {ORA_VSE("približno/6približen+Rno\0enak+Pkosei\0"), 's', 1},
    {ORA_VSE("enak+Pkosei\0"), 's', 1},
    {ORA_VSE("enakovreden+Pkosei\0"), 's', 1},
    {ORA_SAMOSTALNIK("negacija", "z"), 's', 1},
    {ORA_PRED("avtorski", "Pvozei", "Pvozer", "Pvozdi", "Pvozmi", "Pvozmr", "pravica", "z"), 's', 1},
};

#undef ORA_SAMOSTALNIK
#undef ORA_PRED
#undef ORA_ZA
#undef ORA_VSE

namespace {

// Counts the units before the 0, so the text must be terminated; an empty string gives 0.
size_t DolzinaNiza(const char16_t *s) {
  size_t n = 0;
  while (s[n]) ++n;
  return n;
}

// Compares exactly n units and does not stop at a 0, so both texts must hold at least n units.
bool Enako(const char16_t *a, const char16_t *b, size_t n) {
  for (size_t i = 0; i < n; ++i)
    if (a[i] != b[i]) return false;
  return true;
}

// The first class, in code order, with a string equal to the text (with
// `celota`) or beginning it; the string's length.
int32_t PoisciRazred(const char16_t *besedilo, size_t n, bool celota, size_t *dolzina) {
  // The lowest code wins. "-" is listed in classes 12, 13 and 58 and gives 12; "/" is listed in 32
  // and 61 and gives 32.
  for (int32_t k = 0; k < STEVILO_RAZREDOV_LOCIL; ++k) {
    const char16_t *s = TabelaLocil[k];
    // Class 0 has no list, and its null pointer must not be read.
    if (!s) continue;
    // Adding the length and 1 steps over the 0 to the next string, and the empty string at the end
    // stops the walk. For class 61 it visits the division sign, U+2044 and "/". A list without its
    // explicit final 0 would send the walk past the literal.
    for (; *s; s += DolzinaNiza(s) + 1) {
      size_t d = DolzinaNiza(s);
      // The length test comes first, so Enako never reads beyond the n units of the text. Order
      // matters when matching a beginning: "..." gives class 3 with length 1, as "." is tried
      // before class 11, whereas the whole text gives 11. In the same way "+-" begins with class
      // 57 but equals a string of class 59.
      if ((celota ? d == n : d <= n) && Enako(besedilo, s, d)) {
        *dolzina = d;
        return k;
      }
    }
  }
  // The length is left as it was when nothing matches, so the caller has to set it beforehand.
  return BREZ_RAZREDA_LOCILA;
}

}  // namespace

int32_t VrniKodoLocila(const char16_t *besedilo, size_t dolzina, size_t *dolzinaIzhod) {
  // The text ends at n or at an earlier 0, and every later read is bounded by this length.
  const size_t n = DolzinaDo(besedilo, dolzina);
  size_t d = 0;
  // The null pointer selects the comparison of the whole text; d is then only a place for
  // PoisciRazred to write to.
  if (!dolzinaIzhod) {
    // iswspace16 decides here, so the class is not limited to the four strings listed for it. It
    // applies to a single unit only: two spaces go on to the table, equal none of its strings and
    // give BREZ_RAZREDA_LOCILA.
    if (n == 1 && iswspace16(besedilo[0])) return LOCILO_PRESLEDEK;
    // An empty text belongs to no class and is not looked up.
    return n ? PoisciRazred(besedilo, n, true, &d) : BREZ_RAZREDA_LOCILA;
  }
  // A run of white space is taken as one piece: two spaces before "a" give class 1 and length 2.
  // This has to precede the table, whose strings would match just one unit of the run.
  if (n && iswspace16(besedilo[0])) {
    while (d < n && iswspace16(besedilo[d])) ++d;
    *dolzinaIzhod = d;
    return LOCILO_PRESLEDEK;
  }
  // Here the string only has to begin the text: "?!" gives class 4 and length 1, and the "!" is
  // left for a further call.
  int32_t k = n ? PoisciRazred(besedilo, n, false, &d) : BREZ_RAZREDA_LOCILA;
  // After a match d keeps the length of the string found. Without one, length 1 lets a caller step
  // over a punctuation mark that has no class, while 0 says that the text does not start with
  // punctuation, as with "abc".
  if (k == BREZ_RAZREDA_LOCILA) d = n && iswpunct16(besedilo[0]) ? 1 : 0;
  *dolzinaIzhod = d;
  return k;
}
