// A paragraph of any bytes (UTF-8, invalid bytes as Latin-1) through full
// parsing over the fixture collection with unit patterns: the call
// succeeds, its ranges nest, and against basic parsing of the same text it
// keeps the same sentence and word ranges, and every word that has a
// reading there keeps at least one.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "fuzz/property.h"
#include "lang/interface/analizator.h"
#include "lang/interface/rezultat.h"
#include "lang/tests/support/analizalastnosti.h"
#include "lang/tests/support/analizator_pomoc.h"
#include "lang/tests/support/polnapomoc.h"

namespace {

const T_TJTJEZIKOVNIPAR kSlovenski{GUID_TJT_SLSL, LANGID_SLOVENSCINA, LANGID_SLOVENSCINA, nullptr, nullptr};

struct T_ROCAJA {
  RTJTAnalizator *polna = nullptr, *osnovna = nullptr;
};

T_ROCAJA &Rocaja() {
  static T_ROCAJA h = [] {
    // The collection's files stay for the whole run.
    static analizpomoc::RParDatoteke *par =
        new analizpomoc::RParDatoteke(polnapomoc::DodajBesede, polnapomoc::kEnote);
    (void)par;
    T_ROCAJA r;
    Check(TJTUstvariAnalizator(&r.polna, &kSlovenski) == 0, "a handle");
    Check(TJTUstvariAnalizator(&r.osnovna, &kSlovenski) == 0, "a second handle");
    const T_TJTUPORABNISKIZAPIS *zapisi = nullptr;
    Check(r.polna->VrniZbirko()->VrniUporabniskeZapise(&zapisi) > 0, "the unit patterns");
    TJTNastaviGlobinoAnalize(r.polna, 0);
    TJTNastaviGlobinoAnalize(r.osnovna, 3);
    return r;
  }();
  return h;
}

// UTF-8 where it decodes, any other byte as itself.
std::u16string Besedilo(const uint8_t *p, size_t n) {
  std::u16string t;
  for (size_t i = 0; i < n;) {
    if (p[i] >= 0xC2 && p[i] < 0xE0 && i + 1 < n && (p[i + 1] & 0xC0) == 0x80) {
      t += static_cast<char16_t>(((p[i] & 0x1F) << 6) | (p[i + 1] & 0x3F));
      i += 2;
    } else {
      t += static_cast<char16_t>(p[i++]);
    }
  }
  return t;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *podatki, size_t n) {
  if (n > 4096) return 0;
  T_ROCAJA &h = Rocaja();
  const std::u16string t = Besedilo(podatki, n);
  T_TJTZAHTEVA z = analizpomoc::Zahteva(t);
  analizpomoc::RRezultat polna, osnovna;
  Check(TJTAnaliziraj(h.polna, &polna.r, &z) == 0, "full parsing succeeds");
  Check(PreveriRezultat(polna.r, z) == nullptr, "the full parse keeps its ranges");
  Check(TJTAnaliziraj(h.osnovna, &osnovna.r, &z) == 0, "basic parsing succeeds");
  const T_TJTREZULTAT &a = polna.r, &b = osnovna.r;
  Check(a.steviloPovedi == b.steviloPovedi, "the same sentences");
  for (uint64_t p = 0; p < a.steviloPovedi; ++p) {
    const auto obseg = [](const T_TJTREZULTAT &r, uint64_t p) -> std::pair<uint64_t, uint64_t> {
      const T_TJTPOVED &v = r.povedi[p];
      if (v.konecSegmentov <= v.prviSegment) return {0, 0};
      return {r.segmenti[v.prviSegment].prvaBeseda, r.segmenti[v.konecSegmentov - 1].konecBesed};
    };
    Check(obseg(a, p) == obseg(b, p), "the same word range per sentence");
  }
  Check(a.steviloBesed == b.steviloBesed, "the same words");
  for (uint64_t w = 0; w < a.steviloBesed; ++w) {
    Check(a.besede[w].zacetek == b.besede[w].zacetek && a.besede[w].konec == b.besede[w].konec,
          "the same word ranges");
    if (b.besede[w].konecOznak > b.besede[w].prvaOznaka)
      Check(a.besede[w].konecOznak > a.besede[w].prvaOznaka, "every word keeps a reading");
  }
  return 0;
}
