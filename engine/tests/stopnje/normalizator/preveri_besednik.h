// Runs the normaliser over one token of any text, tag and options, behind a
// word, over the fixture collection in which every key resolves, and
// checks what the later stages rely on: the stage succeeds and leaves the
// sentence at level 1; the word before the token keeps its place; every
// element lies inside the word's or the token's span; what is left of
// punctuation is a pause or the final full stop, never a symbol or a
// hyphen; every word has text and either a dictionary reading, phonemes or
// the text it came with; the sentence ends in punctuation; the words are
// at most a few for each character. For the normal suite and a fuzz target.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/model/locila/locila.h"
#include "engine/stopnje/normalizator/besednik.h"
#include "engine/tests/stopnje/normalizator/povedi.h"
#include "engine/tests/stopnje/normalizator/zbirka.h"

namespace testni {

// The tags a token may come with: every kind the stage tells apart.
inline const char *const OZNAKE_ZETONOV[] = {"Kgzeia", "Kg---r",
                                             "Kvmeia", "Kmz--a",
                                             "Ko---a", "Kg---b",
                                             "Kg----", "Od",
                                             "Odm",    "Odl",
                                             "Odf",    "Odb",
                                             "Oda",    "Odc",
                                             "Or",     "Oq",
                                             "Oqb",    "Oqc",
                                             "Oni",    "One",
                                             "Ot",     "Oo",
                                             "Oz",     "Ox",
                                             "-",      "Sq",
                                             "Sx",     "Sz",
                                             "Somei",  "Dpem",
                                             "Vp",     "Gppste",
                                             "Rsn",    "Pkomeid-----------M"};
constexpr size_t STEVILO_OZNAK_ZETONOV = sizeof OZNAKE_ZETONOV / sizeof OZNAKE_ZETONOV[0];

class RPreverjanjeBesednika {
 public:
  RPreverjanjeBesednika() : namesti_(Ustvari) { EXPECT_EQ(stopnja_.Inicializiraj(), 0); }
  ~RPreverjanjeBesednika() { stopnja_.Sprosti(); }

  // With `naglas` the token has that accented form (from the dictionary).
  void Preveri(const std::u16string &zeton, const char *msd, const T_ORAMOZNOSTIBRANJA &moznosti,
               bool crkovanje, bool beriLocila, const std::u16string *naglas = nullptr) {
    using namespace besednikpomoc;
    // No word of the analyser's is empty.
    if (zeton.empty() || !zeton[0]) return;
    stopnja_.moznosti = moznosti;
    ROraPoved p;
    if (crkovanje) p.elementi.DodajElement(new ROraElCrkovanje(1, {0, 0}));
    if (beriLocila) p.elementi.DodajElement(new ROraElBeriLocila(1, {0, 0}));
    auto *pred = new ROraElBeseda(u"ab", 2, {0, 2});
    // Its phonemes given: only spelling changes it.
    const T_ORAFONEM ab[] = {1, 4};
    pred->izgovarjava.Nastavi(ab, 2);
    pred->virIzgovarjave = ROraElBeseda::IZGOVARJAVA_PODANA;
    p.elementi.DodajElement(pred);
    constexpr uint64_t Z = 10;
    const uint64_t k = Z + zeton.size();
    auto *w = new ROraElBeseda(zeton.data(), zeton.size(), {Z, k});
    char *m = w->branja[0].msd;
    std::memcpy(m, PRAZNA_MSD, DOLZINA_MSD);
    for (size_t i = 0; msd[i] && i < DOLZINA_MSD - 1; ++i) m[i] = msd[i];
    if (naglas) {
      w->naglas.Nastavi(naglas->data(), naglas->size());
      w->virNaglasa = ROraElBeseda::NAGLAS_KNJIZNICA;
    }
    const RNizU besedilo = w->besedilo;
    p.elementi.DodajElement(w);

    ASSERT_EQ(stopnja_.ZacniPoved(&p, &obvestilnik_), 0);
    ASSERT_EQ(stopnja_.ObdelajPoved(), 0);
    ASSERT_EQ(p.raven, RAVEN_NORMALIZIRANO);

    const std::string izpis = Izpis(p).substr(0, 300) + " @ " + Polozaji(p).substr(0, 200);
    size_t besed = 0;
    bool vZetonu = false;
    const ROraElement *zadnje = nullptr;
    for (auto *v = p.elementi.VrniPrvo(); v; v = v->naslednje) {
      const ROraElement *e = v->vrednost;
      if (!dynamic_cast<const ROraElBesedilo *>(e)) continue;
      zadnje = e;
      const T_ORAPOLOZAJ &o = e->polozaj;
      ASSERT_LE(o.zacetek, o.konec) << izpis;
      const bool zeton = o.zacetek >= Z && o.konec <= k;
      ASSERT_TRUE(zeton || o.konec <= 2) << izpis;
      // The word before, or what became of it, stays in front.
      if (zeton && !(o.zacetek == k && v->naslednje == nullptr)) vZetonu = true;
      ASSERT_FALSE(vZetonu && !zeton) << izpis;
      if (auto *l = dynamic_cast<const ROraElLocilo *>(e)) {
        ASSERT_TRUE(l->razred == LOCILO_PRESLEDEK || (l->razred == LOCILO_PIKA && !v->naslednje)) << izpis;
        continue;
      }
      auto *b = dynamic_cast<const ROraElBeseda *>(e);
      ASSERT_NE(b, nullptr) << izpis;
      ++besed;
      ASSERT_FALSE(b->besedilo.JePrazen()) << izpis;
      const bool izSlovarja = b->branja[0].idLeme != 0;
      const bool fonemi =
          b->virIzgovarjave == ROraElBeseda::IZGOVARJAVA_PRAVILA && !b->izgovarjava.JePrazen();
      ASSERT_TRUE(izSlovarja || fonemi || !zeton || Konec(besedilo, b->besedilo)) << izpis;
      if (!zeton && !crkovanje) {
        ASSERT_EQ(Utf8(b->besedilo), "ab");
      }
    }
    ASSERT_NE(zadnje, nullptr);
    ASSERT_NE(dynamic_cast<const ROraElLocilo *>(zadnje), nullptr) << izpis;
    ASSERT_LE(besed, 4 * zeton.size() + 8) << izpis;
  }

 private:
  // Whether the word is the token's text or the end of it (a number
  // before an adjective taken off).
  static bool Konec(const RNizU &zeton, const RNizU &beseda) {
    size_t n = zeton.VrniDolzino(), m = beseda.VrniDolzino();
    return m <= n && std::char_traits<char16_t>::compare(zeton.VrniNiz() + n - m, beseda.VrniNiz(), m) == 0;
  }
  static JzZbirka0 *Ustvari(T_TJTPARAMETRI *nastavitve) {
    auto *z = new besednikpomoc::JzZbirkaBesednika;
    z->Nastavitve = nastavitve;
    return z;
  }

  analizpomoc::RNamestiZbirko namesti_;
  ROraStBesednik stopnja_;
  ROraObvestilnik obvestilnik_;
};

}  // namespace testni
