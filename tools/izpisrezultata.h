// The language library's analysis result as text, for people and for the
// golden outputs of the data tests: a line per sentence and per segment
// (with its role), and one line per token:
//
//   START-END <tab> TOKEN <tab> KIND <tab> LEMMA TAG; LEMMA TAG ...
//
// positions in UTF-16 units of the text, KIND "word", "guessed" (every
// reading a guess) or "other" (punctuation and the like), tags without
// their trailing dashes, "(n tokens)" after a reading of a multi-word unit.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/nizi/niz.h"
#include "lang/codec/sgml.h"
#include "lang/dictionaries/zbirka0.h"
#include "lang/interface/rezultat.h"
#include "platform/codepage.h"

namespace izpis {

inline std::string Utf8(const char16_t *t, size_t n) {
  RNizA a(t, n, CP_UTF8);
  return std::string(a.VrniNiz(), a.VrniDolzino());
}

// Library text as UTF-8.
inline std::string IzKnjiznice(const char *t) {
  char izhod[1024];
  size_t n = SgmlVVecbajtno(izhod, sizeof izhod, t, std::strlen(t), 0, nullptr, nullptr, CP_UTF8);
  return std::string(izhod, n);
}

inline const char *Vrsta(int32_t v) {
  switch (v) {
    case TJT_BESEDA: return "word";
    case TJT_BESEDA_UGANJENA: return "guessed";
    default: return "other";
  }
}

// "lemma tag", the lemma "*" when it has none, the tag without its dashes.
inline std::string Branje(JzZbirka0 *zbirka, uint32_t idLeme, uint32_t idOznake) {
  char lema[512];
  if (zbirka->VrniLemo(idLeme, lema, sizeof lema, "", 0) != 0) lema[0] = 0;
  std::string msd = zbirka->VrniMsd(idOznake);
  while (!msd.empty() && msd.back() == '-') msd.pop_back();
  return (lema[0] ? IzKnjiznice(lema) : std::string("*")) + " " + msd;
}

inline std::string Branja(const T_TJTREZULTAT &r, const T_TJTBESEDA &w, JzZbirka0 *zbirka) {
  std::string izhod;
  for (uint64_t k = w.prvaOznaka; k < w.konecOznak; ++k) {
    const T_TJTOZNAKA &o = r.oznake[k];
    if (!izhod.empty()) izhod += "; ";
    izhod += Branje(zbirka, static_cast<uint32_t>(o.idLeme), static_cast<uint32_t>(o.idOznake));
    if (o.steviloBesed > 1) izhod += " (" + std::to_string(o.steviloBesed) + " tokens)";
  }
  return izhod.empty() ? "-" : izhod;
}

// The result of the UTF-16 text `t` to `f`.
inline void Izpisi(std::FILE *f, const T_TJTREZULTAT &r, const std::u16string &t, JzZbirka0 *zbirka) {
  for (uint64_t p = 0; p < r.steviloPovedi; ++p) {
    std::fprintf(f, "sentence %llu\n", static_cast<unsigned long long>(p + 1));
    for (uint64_t g = r.povedi[p].prviSegment; g < r.povedi[p].konecSegmentov; ++g) {
      const T_TJTSEGMENT &s = r.segmenti[g];
      std::fprintf(f, "  segment %llu role %d\n",
                   static_cast<unsigned long long>(g - r.povedi[p].prviSegment + 1), s.vloga);
      for (uint64_t b = s.prvaBeseda; b < s.konecBesed; ++b) {
        const T_TJTBESEDA &w = r.besede[b];
        uint64_t konec = w.konec < t.size() ? w.konec : t.size();
        std::string beseda = w.zacetek < konec ? Utf8(t.c_str() + w.zacetek, konec - w.zacetek) : "";
        std::fprintf(f, "    %llu-%llu\t%s\t%s\t%s\n", static_cast<unsigned long long>(w.zacetek),
                     static_cast<unsigned long long>(w.konec), beseda.c_str(), Vrsta(w.vrsta),
                     Branja(r, w, zbirka).c_str());
      }
    }
  }
}

}  // namespace izpis
