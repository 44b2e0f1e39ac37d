// JzAnaliza1, Albanian clause starts (lang/parser/analiza1.h lists its files).
// Where an Albanian clause can begin without a conjunction or a comma:
// after a sentence-initial interjection, before certain verbs and particles
// and before a verb form. The Slovenian rules are the language's
// (lang/parser/sl/zacetkisl.cpp). Soft boundaries carry the code of their
// rule; the first rule that applies decides.
#include "lang/parser/analiza1.h"
#include "lang/parser/pogledbesed.h"

namespace {

constexpr T_MEJA Mehka(int32_t koda) { return {MEJA_MEHKA, koda}; }
constexpr T_MEJA Trda(T_MEJA d) { return {MEJA_TRDA, d.koda}; }

}  // namespace

T_MEJA JzAnaliza1::ZacetekStavkaSQ(int32_t i, T_MEJA d) {
  JzPogledBesed b(*this);
  const int32_t prva = b.PrvaBeseda();
  const bool naZacetku = i == 0;
  const bool odprto = b.Odprto(i);

  if (i - 1 == prva && b.JeEna(i - 1, {"!Ah", "!Eh", "!Hej", "!Oh", "!Ore", "!Po", "!Jo"})) return Trda(d);
  if (i - 2 == prva && b.Je(i - 2, "!Moj")) {
    if (b.JeBesedniZeton(i - 1) || naZacetku) return Trda(d);
    if (b.PoPresledku(i) && b.JeNarekovaj(i - 1)) return Trda(d);
    return d;
  }
  if (b.JeEna(i, {"ishte", "kishte", "nuk", "ai", "&euml;sht&euml;", "ka"}))
    return naZacetku || odprto ? Mehka(1) : d;
  if (b.JeEna(i, {"po", "e"})) return !naZacetku && odprto ? Mehka(3) : d;
  if (b.JeEna(i, {"si", "pa"}) || (b.Je(i, "n&euml;") && b.Naslednja(i, {"mund", "&euml;sht&euml;"}))) {
    if (!naZacetku && !odprto) return d;
    if (b.Je(i, "n&euml;") && b.VZapisu(i - 1) && b.Je(i - 1, "ishte")) return d;
    return Mehka(2);
  }
  if (b.Je(i, "mund")) return Mehka(1);

  // A verb form: "do" before "të"/"ta", or only verb readings of the kinds
  // that begin a clause.
  const bool poTe = b.IndeksVZapisu(i) > 0 && b.JeEna(i - 1, {"t&euml;", "ta"});
  const bool glagolska =
      (b.Je(i, "do") && b.Naslednja(i, {"t&euml;", "ta"})) || b.VsaZiva(i, [poTe](const char *m) {
        const char c3 = CrkaMsd(m, 3);
        return m[0] == 'G' && CrkaMsd(m, 2) == 'p' &&
               (c3 == 'g' || c3 == 'p' || c3 == 'v' || (c3 == 'k' && !poTe));
      });
  if (glagolska) return naZacetku || odprto ? Mehka(9) : d;
  return d;
}
