// What the front analyser's fuzz targets share: an analyser over the tests'
// small collection, and a run over its input to the end with the
// properties every run keeps.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/analiza/analizator.h"
#include "engine/interface/status.h"
#include "fuzz/property.h"
#include "lang/interface/internal/plasti.h"
#include "lang/tests/support/analizalastnosti.h"

// The one analyser of a target (A: the front analyser or one derived).
template <class A>
A &AnalizatorMaleZbirke() {
  static A *a = [] {
    NastaviTvorecZbirkeTJT(UstvariMaloTestnoZbirko);
    auto *r = new A;
    Check(r->Inicializiraj() == 0, "an analyser");
    return r;
  }();
  return *a;
}

// Every call succeeds until the end of the text, which comes within a call
// per unit; words and punctuation lie in order inside the analysed text
// (with `obsegiOznak` every other element's span too). The bookmarks'
// names in the order they came out.
inline std::vector<std::u16string> RazcleniDoKonca(ROraAnalizator &a, bool obsegiOznak) {
  const uint64_t dolzina = a.besediloAnalize.VrniDolzino();
  std::vector<std::u16string> imena;
  uint64_t prej = 0;
  RDinTabela<ROraPoved *> izhod;
  int32_t s = 0;
  for (uint64_t klic = 0; klic <= dolzina + 2 && s == 0; ++klic) {
    s = a.RazcleniBesedilo(izhod, nullptr);
    Check(s == 0 || s == ORA_E_KONEC_BESEDILA, "a call failed");
    Check(s != 0 || izhod.VrniStevilo() > 0, "a call with no sentence");
    for (ROraPoved *p : izhod) {
      for (auto *v = p->elementi.VrniPrvo(); v; v = v->naslednje) {
        const ROraElement *e = v->vrednost;
        const bool vBesedilu = e->polozaj.zacetek <= e->polozaj.konec && e->polozaj.konec <= dolzina;
        if (auto *z = dynamic_cast<const ROraElZaznamek *>(e)) imena.emplace_back(z->ime.VrniNiz());
        auto *b = dynamic_cast<const ROraElBesedilo *>(e);
        // The words of given pronunciations have no text.
        if (!b || b->besedilo.JePrazen()) {
          Check(!obsegiOznak || vBesedilu, "a span outside the text");
          continue;
        }
        Check(vBesedilu, "a span outside the text");
        Check(prej <= e->polozaj.zacetek, "words out of order");
        prej = e->polozaj.konec;
      }
      delete p;
    }
    izhod.OdstraniVse();
  }
  Check(s == ORA_E_KONEC_BESEDILA, "no end of the text");
  return imena;
}
