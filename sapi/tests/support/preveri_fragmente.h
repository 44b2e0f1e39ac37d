// What the analyser's input must hold after the fragments of a call were
// converted, whatever the fragments were: the spoken texts in order, each
// at its span of the analysed text (at its own offset while the fragments
// came in order), spaces everywhere else; spans that never go back; the
// sentences' text the analysed one; forced cuts in order inside it. Shared
// by the tests and the fuzz target.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "sapi/fragmenti/analizatorms.h"

namespace oratel_test {

inline void PreveriVhod(const ROraAnalizatorMS &a, const SPVTEXTFRAG *fragmenti) {
  // The texts that make text elements, with their offsets; `vRedu` while
  // no fragment so far started before the one before it ended.
  struct T_BESEDILO {
    std::u16string besedilo;
    uint64_t odmik;
    bool vRedu;
  };
  std::vector<T_BESEDILO> pricakovana;
  uint64_t konec = 0;
  bool vRedu = true;
  size_t kategorij = 0;
  const char16_t *kategorija = nullptr;
  for (const SPVTEXTFRAG *f = fragmenti; f; f = f->pNext) {
    const size_t n = DolzinaDo(f->pTextStart, f->ulTextLen);
    vRedu = vRedu && f->ulTextSrcOffset >= konec;
    konec = uint64_t{f->ulTextSrcOffset} + n;
    const SPVACTIONS d = f->State.eAction;
    if (d == SPVA_Speak || d == SPVA_SpellOut || (d == SPVA_Pronounce && n))
      pricakovana.push_back(
          {std::u16string(f->pTextStart ? f->pTextStart : u"", n), f->ulTextSrcOffset, vRedu});
    if (f->State.Context.pCategory != kategorija) ++kategorij;
    kategorija = f->State.Context.pCategory;
  }

  const std::u16string_view besedilo(a.besediloAnalize.VrniNiz(), a.besediloAnalize.VrniDolzino());
  ASSERT_EQ(std::u16string_view(a.VrniVhodnoBesedilo().VrniNiz(), a.VrniVhodnoBesedilo().VrniDolzino()),
            besedilo);
  ASSERT_EQ(a.polozaj, 0u);
  // Units between the texts are spaces.
  auto Presledki = [&](uint64_t od, uint64_t do_) {
    return besedilo.substr(od, do_ - od).find_first_not_of(u' ') == std::u16string_view::npos;
  };
  size_t k = 0;
  uint64_t zacetek = 0, konecBesedila = 0;
  for (auto *v = a.vhodniElementi.VrniPrvo(); v; v = v->naslednje) {
    const ROraElement *e = v->vrednost;
    ASSERT_NE(e, nullptr);
    ASSERT_LE(e->polozaj.zacetek, e->polozaj.konec);
    ASSERT_GE(e->polozaj.zacetek, zacetek) << "a span goes back";
    zacetek = e->polozaj.zacetek;
    if (typeid(*e) != typeid(ROraElBesedilo)) continue;
    const auto *b = static_cast<const ROraElBesedilo *>(e);
    ASSERT_LT(k, pricakovana.size()) << "a text element too many";
    const std::u16string s(b->besedilo.VrniNiz(), b->besedilo.VrniDolzino());
    ASSERT_EQ(s, pricakovana[k].besedilo) << "text " << k;
    ASSERT_EQ(e->polozaj.konec - e->polozaj.zacetek, s.size());
    ASSERT_GE(e->polozaj.zacetek, konecBesedila) << "texts overlap";
    ASSERT_LE(e->polozaj.konec, besedilo.size());
    ASSERT_EQ(besedilo.substr(e->polozaj.zacetek, s.size()), s) << "text " << k << " is not at its span";
    if (pricakovana[k].vRedu && pricakovana[k].odmik <= ROraAnalizatorMS::NAJVEC_VRZELI) {
      ASSERT_EQ(e->polozaj.zacetek, pricakovana[k].odmik) << "text " << k << " is not at its offset";
    }
    ASSERT_TRUE(Presledki(konecBesedila, e->polozaj.zacetek)) << "before text " << k;
    konecBesedila = e->polozaj.konec;
    ++k;
  }
  ASSERT_EQ(k, pricakovana.size()) << "a text lost";
  // The analysed text ends with the last text.
  ASSERT_EQ(konecBesedila, besedilo.size());

  ASSERT_LE(a.razrezi.VrniStevilo(), kategorij);
  uint64_t konecRazreza = 0;
  for (size_t i = 0; i < a.razrezi.VrniStevilo(); ++i) {
    const T_TJTRAZREZ &r = a.razrezi.VrniElemente()[i];
    ASSERT_GE(r.zacetek, konecRazreza) << "cut " << i;
    ASSERT_LT(r.zacetek, r.konec) << "cut " << i;
    ASSERT_LE(r.konec, besedilo.size()) << "cut " << i;
    ASSERT_LT(strnlen(r.namig, sizeof r.namig), size_t{DOLZINA_MSD});
    ASSERT_NE(r.namig[0], '-');
    ASSERT_NE(r.namig[0], 0);
    konecRazreza = r.konec;
  }
}

}  // namespace oratel_test
