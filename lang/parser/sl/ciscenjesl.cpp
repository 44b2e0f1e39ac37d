// The Slovenian rules of the core's tag pruning of a segment: words whose
// clean readings of some kinds cannot hold, and the gender of "jih" after
// ", ki". The core calls them for Slovenian text (JzAnaliza1::
// OcistiOznakeSegmenta, lang/parser/ciscenje.cpp).
#include <cstdint>

#include "lang/parser/jezikovnebesede.h"
#include "lang/parser/pogledbesed.h"

namespace {

// A reading no rule marked.
bool Cista(const TOznakaBesede &o) { return (o.idOznake & OZNAKA_ZASTAVICI) == 0; }

char Crka(const char *msd, int k) { return CrkaMsd(msd, k); }

}  // namespace

// Slovenian words whose clean readings of some kinds cannot hold.
void PravilaBesedSL(const JzPogledBesed &v) {
  static const JzSeznamBesed brezSamostalnika(BrezSamostalnikaSL), brezPridevnika(BrezPridevnikaSL);
  for (int32_t i = 0; i < v.n; ++i) {
    auto izloci = [&](auto p) {
      v.Izloci(i, [&](const char *m, const TOznakaBesede &o) { return Cista(o) && p(m); });
    };
    const JzTestiBesede t = v.Testi(i);
    if (t.JeEna(brezSamostalnika))
      izloci([](const char *m) { return m[0] == 'S'; });
    else if (t.JeEna(brezPridevnika))
      izloci([](const char *m) { return m[0] == 'P'; });
    else if (t.Je("je"))
      izloci([](const char *m) {
        return (m[0] == 'Z' && Crka(m, 19) == 'n') || (m[0] == 'G' && Crka(m, 15) == 'n');
      });
    else if (t.Je("primerja"))
      izloci([](const char *m) { return m[0] == 'S' && Crka(m, 19) == 'n'; });
    else if (t.Je("v"))
      izloci([](const char *m) { return m[0] == 'K' && Crka(m, 6) == 'r'; });
    else if (t.Je("proti"))
      izloci([](const char *m) { return m[0] == 'R' || m[0] == 'S'; });
  }
}

// "jih" in ", ki jih" (or ", ki so jih") agrees in gender with the plural
// noun or pronoun before the comma.
void UskladiJihSL(const JzPogledBesed &v) {
  const int32_t n = v.n;
  for (int32_t j = 3; j + 1 < n; ++j) {
    if (!v.Je(j - 2, "!,") || !v.Je(j - 1, "ki")) continue;
    const int32_t jih = v.Je(j, "jih")                                          ? j
                        : v.JeEna(j, {"sem", "bi", "so"}) && v.Je(j + 1, "jih") ? j + 1
                                                                                : -1;
    if (jih < 0) continue;
    auto bitSpola = [](char c) { return c == 'm' ? 1 : c == 'z' ? 2 : c == 's' ? 4 : 0; };
    int spoli = 0;
    TOznakaBesede *o;
    const int32_t k = v.Branja(j - 3, o);
    for (int32_t r = 0; r < k; ++r) {
      if (!JzPogledBesed::Ziva(o[r])) continue;
      const char *m = v.Msd(o[r]);
      if (m[0] == 'S' && Crka(m, 4) == 'm') spoli |= bitSpola(Crka(m, 3));
      if (m[0] == 'Z' && Crka(m, 5) == 'm' && Crka(m, 11) == 's') spoli |= bitSpola(Crka(m, 4));
    }
    if (spoli)
      v.Izloci(jih, [&](const char *m, const TOznakaBesede &) {
        const int b = bitSpola(Crka(m, 4));
        return m[0] == 'Z' && Crka(m, 5) == 'm' && b && !(spoli & b);
      });
  }
}
