// Word pronunciation of any text: the first byte chooses the reading's tag
// and whether its lemma is derived, the rest is UTF-16 (little-endian
// pairs), lone surrogates and marks included. The text gets an accented
// form by rule, its phonemes are codes of the inventory, and no syllable
// boundary comes from nowhere.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/interface/status.h"
#include "engine/stopnje/izgovorjava/izgovorjava.h"
#include "engine/stopnje/izgovorjava/naglasevanje.h"
#include "engine/stopnje/izgovorjava/pretvorba.h"
#include "fuzz/property.h"

namespace {

size_t Crtic(const char16_t *s, size_t n) {
  size_t k = 0;
  for (size_t i = 0; i < n; ++i) k += s[i] == u'|';
  return k;
}

void PreveriFoneme(const RNizF &f, size_t crtic) {
  size_t meja = 0;
  for (size_t i = 0; i < f.VrniDolzino(); ++i) {
    Check((f[i] >= 1 && f[i] <= FONEM_PREMOR) || f[i] == FONEM_ZLOG, "a phoneme code outside the inventory");
    meja += f[i] == FONEM_ZLOG;
  }
  Check(meja <= crtic, "more syllable boundaries than marks");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *podatki, size_t n) {
  if (n == 0) return 0;
  static const char *const kOznake[] = {"Gpdr-emt------d----", "Ppnmein", "Somei", ""};
  const uint8_t izbira = podatki[0];
  std::u16string t;
  for (size_t i = 1; i + 1 < n; i += 2) t += static_cast<char16_t>(podatki[i] | (podatki[i + 1] << 8));

  ROraElBeseda beseda(t.data(), t.size(), BREZ_POLOZAJA);
  std::strcpy(beseda.branja[0].msd, kOznake[izbira & 3]);
  beseda.branja[0].lemaSPoslevnico = izbira & 4;
  Check(NaglasiBesedo(beseda, nullptr, nullptr, t.data(), t.size()) == 0, "no rule accent");
  Check(beseda.virNaglasa == ROraElBeseda::NAGLAS_SESTAVLJEN ||
            beseda.virNaglasa == ROraElBeseda::NAGLAS_BESEDILO,
        "an accent source other than the rules or the text");
  IzgovoriBesedo(beseda, nullptr, t.data(), t.size());
  Check(beseda.virIzgovarjave == ROraElBeseda::IZGOVARJAVA_PRAVILA, "phonemes not by rule");
  PreveriFoneme(beseda.izgovarjava, Crtic(beseda.naglas.VrniNiz(), beseda.naglas.VrniDolzino()));

  // The text itself as an accented form.
  RNizF fonemi;
  int32_t s = PretvoriVFoneme(fonemi, t.data(), t.size(), izbira & 4, kOznake[izbira & 3]);
  Check(s == 0 || s == ORA_S_DELNO, "a status other than 0 or the note");
  PreveriFoneme(fonemi, Crtic(t.data(), t.size()));

  // Rule accents keep every syllable mark.
  RNizU oblika(t.data(), t.size());
  size_t crtic = Crtic(oblika.VrniNiz(), oblika.VrniDolzino());
  Check(NaglasiPoPravilih(oblika) == 0, "rule accents failed");
  Check(Crtic(oblika.VrniNiz(), oblika.VrniDolzino()) == crtic, "rule accents changed the syllable marks");
  return 0;
}
