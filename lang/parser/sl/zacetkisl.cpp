// JzAnaliza1, Slovenian clause starts (lang/parser/analiza1.h lists its files).
// Where a Slovenian clause can begin without a conjunction or a comma:
// after a sentence-initial interjection, before a modal verb, a clitic or
// an auxiliary, before "saj", "zato", "pa" and the relative words. The core's
// segmentation asks it for Slovenian text (JzAnaliza1::ZacetekStavkaSL; the
// Albanian rules are the core's, lang/parser/zacetki.cpp). Most of these
// boundaries are tentative (soft, with a code from 1 to 10 that names the
// rule): the segment analysis works on the finer segments and
// ZdruziSegmente takes them back. The few hard ones with code 0 stay. The
// first rule that applies decides; one whose inner conditions fail leaves
// the decision as it came.
#include <vector>

#include "lang/parser/analiza1.h"
#include "lang/parser/jezikovnebesede.h"
#include "lang/parser/pogledbesed.h"

namespace {

constexpr T_MEJA Mehka(int32_t koda) { return {MEJA_MEHKA, koda}; }
constexpr T_MEJA kTrda0 = {MEJA_TRDA, 0};
constexpr T_MEJA Trda(T_MEJA d) { return {MEJA_TRDA, d.koda}; }

// Pairs of a clitic after a word that begin no clause (the previous word,
// then the clitic).
struct T_PAR {
  const char *prejsnja[16];  // null-terminated
  const char *beseda[22];
};
const T_PAR kPari[] = {
    {{"sem", "si", "ste", "so", "smo", "sva", "sta", "vi", "saj"},
     {"se", "si", "jih", "jo", "me", "ga", "lahko", "ti", "vi", "mu", "mi", "ju", "gotovo"}},
    {{"se", "si", "mu", "jo", "jim", "ji"},
     {"je", "si", "jih", "jo", "me", "ga", "nam", "nama", "ji", "ti", "vi", "ju", "jima", "vas", "vama",
      "naju", "nas"}},
    {{"da", "saj"}, {"je", "si", "jih", "jo", "me", "ga", "ji", "ti", "vi", "naj"}},
    {{"to", "bo", "bom", "bodo", "bo&scaron;", "bova", "bosta", "bomo", "boste", "je", "potem", "bota",
      "bote", "se", "bojo"},
     {"lahko", "gotovo"}},
    {{"mu", "jo", "ga", "ju", "da", "ti", "vi", "ki", "je", "to", "tega", "si"},
     {"ni",     "nima",  "lahko", "bo",    "bodo", "bo&scaron;",   "bomo",
      "bosta",  "boste", "bom",   "bova",  "bota", "bote",         "nebota",
      "nebote", "bojo",  "nisem", "nismo", "niso", "no&ccaron;em", "gotovo"}},
    {{"niti", "ga", "jo", "je", "tega", "to", "gotovo"}, {"ne"}},
    {{"ne", "naj"},
     {"bo", "bom", "bomo", "boste", "bodo", "bota", "bote", "bosta", "bojo", "bi", "bo&scaron;"}},
    {{"nikoli"}, {"ne", "ni", "nima", "nisem", "nismo", "niso", "nebo", "no&ccaron;em"}},
};

// The pairs' lists made ready for the tests.
struct T_PRIPRAVLJEN_PAR {
  JzSeznamBesed prejsnja, beseda;
};
const std::vector<T_PRIPRAVLJEN_PAR> &Pari() {
  static const std::vector<T_PRIPRAVLJEN_PAR> pari = [] {
    std::vector<T_PRIPRAVLJEN_PAR> v;
    for (const T_PAR &p : kPari) v.push_back({JzSeznamBesed(p.prejsnja), JzSeznamBesed(p.beseda)});
    return v;
  }();
  return pari;
}

// Every live reading a verb of the auxiliary kind ("pp" or "pv").
bool SamoPomozni(const JzPogledBesed &b, int32_t i, bool brezY) {
  return b.VsaZiva(i, [brezY](const char *m) {
    return m[0] == 'G' && CrkaMsd(m, 2) == 'p' && (CrkaMsd(m, 3) == 'p' || CrkaMsd(m, 3) == 'v') &&
           (!brezY || CrkaMsd(m, 19) != 'y');
  });
}

// The rules for a Slovenian clitic at i.
T_MEJA KlitikaSL(const JzPogledBesed &b, int32_t i, T_MEJA d) {
  if (i > 0) {
    if (!b.Odprto(i)) return d;
    const std::vector<T_PRIPRAVLJEN_PAR> &pari = Pari();
    for (size_t k = 0; k < pari.size(); ++k) {
      bool prejsnja = b.JeEna(i - 1, pari[k].prejsnja);
      if (k == 1 && i >= 2 && b.Je(i - 1, "mi") && b.Je(i - 2, "in")) prejsnja = true;
      if (prejsnja && b.JeEna(i, pari[k].beseda)) return d;
    }
  }
  if (b.Naslednja(i, {"mamo"}) && b.Je(i, "njega")) return d;
  if (i > 0) {
    if (b.JeEna(i - 1, {"bi", "bil", "bila", "je", "se", "bom"}) && b.Je(i, "jaz")) return d;
    if (b.JeEna(i - 1, {"pa", "&ccaron;e"})) return d;
    if (b.JeEna(i - 1, {"mi", "nam"}) && b.JeEna(i, {"je", "si", "jih", "jo", "me", "ga", "bo", "nam", "nama",
                                                     "ju", "ji", "ti", "jima", "vama", "nas", "naju"}))
      return Mehka(7);
  }
  static const JzSeznamBesed nikalne(NikalneSL);
  if (b.JeEna(i, nikalne)) return i > 0 && b.Je(i - 1, "ne") ? kTrda0 : Mehka(4);
  if (i == 0) return Mehka(1);
  if (b.Je(i - 1, "druga&ccaron;e")) return Mehka(4);
  if (b.JeEna(i - 1, {"kot", "kakor", "kako"})) return Mehka(1);
  // "vi" after a word starts a clause for good.
  return b.Je(i, "vi") ? T_MEJA{MEJA_TRDA, 1} : Mehka(1);
}

// Lists that ZacetekStavkaSL tests on the word at the boundary: each is
// asked of nearly every word, so they are hashed once (JzSeznamBesed).
const char *const kPraviSL[] = {"pravi", "pravim",         "vodi", "dela",      "spravi",
                                "sledi", "pre&zcaron;ivi", "pa",   "preprosto", nullptr};
const char *const kOdnosneSL[] = {"kar", "kak", "kk", "kam", "kadar", "kdaj", "kadarkoli", "kdo", nullptr};
const char *const kTorejSL[] = {"torej", "naj", "!nato", "nej", nullptr};
const char *const kNePomozniSL[] = {"da", "&ccaron;e", "mamo", "isti", "prosim", nullptr};

}  // namespace

T_MEJA JzAnaliza1::ZacetekStavkaSL(int32_t i, T_MEJA d) {
  static const JzSeznamBesed klitike(KlitikeSL), klitikeBrezStresic(KlitikeBrezStresicSL), medmeti(MedmetiSL),
      modalni(ModalniSL), casovne(CasovneSL), pravi(kPraviSL), odnosne(kOdnosneSL), torej(kTorejSL),
      nePomozni(kNePomozniSL);
  JzPogledBesed b(*this);
  // The word at i, fetched once for the many tests on it.
  const JzTestiBesede t = b.Testi(i);
  const int32_t prva = b.PrvaBeseda();
  const bool naZacetku = i == 0;
  const bool odprto = b.Odprto(i);
  // Not after the previous word, unless it is one of these.
  auto OdprtoRazen = [&](std::initializer_list<const char *> razen) {
    return odprto && !b.JeEna(i - 1, razen);
  };

  if (i == 2 && b.Je(1, "!ja") && b.Je(0, "!No")) return Trda(d);
  if (i - 1 == prva && b.Je(i - 1, "!Ne")) return Trda(d);
  if (t.JeEna(klitike) || (parametri && parametri->stikaloRazclembe && t.JeEna(klitikeBrezStresic)))
    return KlitikaSL(b, i, d);

  if (i - 1 == prva && b.JeEna(i - 1, medmeti)) return Trda(d);
  if (i == prva + 3 && b.Je(i - 1, "kam") && b.Je(i - 2, "pa") && b.Je(i - 3, "!Kam")) return Trda(d);

  // The rules from here to the auxiliaries each start from the word's own
  // text: a word that is none of their words passes them all by.
  static const JzSeznamBesed besedePravil([] {
    std::vector<const char *> v;
    for (const char *const *s : {ModalniSL, CasovneSL, kPraviSL, kOdnosneSL, kTorejSL})
      for (; *s; ++s) v.push_back(*s);
    for (const char *l : {"te", "pa", "tudi", "kadar", "tako", "kot", "kakor", "saj", "zato", "tega", "to"})
      v.push_back(l);
    v.push_back(nullptr);
    return JzSeznamBesed(v.data());
  }());
  if (t.JeEna(besedePravil)) {
    if (t.JeEna(modalni) || (t.Je("te") && b.Naslednja(i, {"je", "prosim"}))) {
      if (naZacetku) return Mehka(4);
      if (!OdprtoRazen({"se", "si", "ne", "ga", "jo"})) return d;
      if (t.Je("nikoli") &&
          b.JeEna(i - 1, {"ni", "nisem", "nisi", "nista", "nisva", "nismo", "niste", "niso"}))
        return d;
      if (b.Naslednja(i, {","}) && b.Je(i - 1, "bog") && t.Je("ve")) return d;
      if (b.Je(i - 1, "pa")) return d;
      return Mehka(4);
    }

    if (t.Je("pa") && b.Naslednja(i, {"naj"})) {
      if (naZacetku) return Mehka(8);
      return OdprtoRazen({"da", "saj", "jo"}) ? Mehka(8) : d;
    }

    if (t.JeEna(pravi) || (t.Je("tudi") && b.Naslednja(i, {"ne", "ni", "nisem", "nisi", "nisva", "nista",
                                                           "nismo", "niste", "niso"}))) {
      if (!naZacetku &&
          !OdprtoRazen({"se", "si", "saj", "&ccaron;e", "no", "lahko", "lohk", "zdaj", "ne", "ga", "jo"}))
        return d;
      if (t.Je("pa") && (b.Naslednja(i, {","}) || (i >= 2 && b.Je(i - 2, ",")))) return d;
      if (b.Je(i - 1, "pa") || (b.JeEna(i - 1, {"ve&ccaron;", "veliko"}) && t.Je("dela"))) return d;
      return Mehka(9);
    }

    // A time word before "pa" closes what came before for good.
    if (b.VPovedi(i + 2) && b.Je(i + 1, "pa") && !b.Je(i + 2, "naj") && t.JeEna(casovne)) {
      if (!naZacetku && !OdprtoRazen({"se", "si", "saj", "&ccaron;e", "no", "ne", "ga", "jo"})) return d;
      return b.Je(i - 1, "pa") ? d : kTrda0;
    }

    if (t.JeEna(odnosne) || (t.Je("kadar") && b.Naslednja(i, {"koli"})) ||
        (t.Je("tako") && b.Naslednja(i, {"kot", "kakor"}))) {
      if (!naZacetku && !odprto) return d;
      if (t.Je("kar") && b.VZapisu(i - 1) && b.Je(i - 1, "je")) return d;
      return Mehka(2);
    }

    if (t.JeEna({"kot", "kakor"}) && b.VZapisu(i - 1) && b.JeEna(i - 1, {"ve&ccaron;", "manj"}))
      return naZacetku || odprto ? Mehka(10) : d;

    if (t.JeEna({"saj", "zato"})) {
      if (naZacetku) return Mehka(3);
      return OdprtoRazen({"da", "saj"}) ? Mehka(3) : d;
    }

    if (t.JeEna(torej)) {
      if (naZacetku) return Mehka(8);
      return OdprtoRazen({"da", "saj", "jo", "pa"}) ? Mehka(8) : d;
    }

    if (t.JeEna({"tega", "to"}) &&
        (b.Naslednja(i, {"ne", "nebi"}) ||
         (b.VPovedi(i + 2) && b.JeEna(i + 1, {"verjetno", "najbr&zcaron;", "mogo&ccaron;e", "morda"}) &&
          b.JeEna(i + 2, {"ne", "nebi"}))))
      return Mehka(1);
  }

  // Two auxiliaries in a row.
  if (b.IndeksVZapisu(i) > 0 && SamoPomozni(b, i, true) && SamoPomozni(b, i - 1, true)) return {MEJA_TRDA, 6};

  if (!t.JeEna(nePomozni) && SamoPomozni(b, i, false)) {
    if (!naZacetku && !OdprtoRazen({"se", "si", "saj", "&ccaron;e", "no", "lahko", "lohk", "zdaj", "rad",
                                    "rada", "radi", "rade", "ne", "ga", "jo"}))
      return d;
    if (i + 1 < b.n && b.Je(i + 1, "in")) return d;
    if (naZacetku) return Mehka(9);
    return b.Je(i - 1, "pa") ? d : Mehka(9);
  }
  return d;
}
