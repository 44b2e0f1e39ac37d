// A Slovenian parser whose store and phrase search only record what they
// were asked, for the tests of the steps that build on them:
//
//   JzZapisovalnikZvez o;                       // the language code as given
//   int32_t j = o.Clan("(-SFR:(-JED:Y)", [](T_SESTAVNIK &s) { s.zastavice4 = 2; });
//   o.a.DodajBesedoZvezi(3, o.stanje.get(), j, 0, 0, 0);
//   o.a.klici[0].besedilo                       // the candidate the store saw
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "lang/parser/sl/analizasl.h"
#include "lang/tests/support/testnazbirka.h"

class JzZapisovalnaAnaliza : public JzAnalizaSL {
 public:
  explicit JzZapisovalnaAnaliza(JzZbirka *zbirka) : JzAnalizaSL(zbirka) {}

  // One call of the store (shrani) or of the search (not shrani), with the
  // candidate as it stood then.
  struct T_KLIC {
    bool shrani;
    int32_t zacetek, konec, enota, predlogNaprej, globina;
    T_STANJE_ANALIZE_S stanje;  // the fields; the text is in besedilo
    std::string besedilo;
  };
  std::vector<T_KLIC> klici;
  // What the store answers.
  int32_t rezultatShrambe = 0;
  // Language properties by number (missing: the Slovenian variant's).
  std::function<int32_t(int32_t)> lastnosti;

  int32_t DodajZvezo(int32_t zacetek, int32_t konec, T_STANJE_ANALIZE_S *stanje, int32_t enota,
                     const int32_t *seznamKandidatov, int32_t kandidatov, int32_t predlogNaprej,
                     int32_t globina) override;
  int32_t ZgradiZvezo(int32_t zacetek, int32_t polozaj, T_STANJE_ANALIZE_S *stanje, int32_t predlogNaprej,
                      int32_t prviNovi) override;
  int32_t VrniLastnostJezika(int32_t lastnost) override;

  const T_KLIC *Shramba(size_t n = 0) const;
  const T_KLIC *Iskanje(size_t n = 0) const;
};

class JzZapisovalnikZvez {
 public:
  explicit JzZapisovalnikZvez(int32_t jezik = TJT_JEZIK_SL);
  // A constituent from `zacetek` to `konec` with the text and the fields
  // `nastavi` sets. Its number.
  int32_t Clan(const std::string &besedilo, const std::function<void(T_SESTAVNIK &)> &nastavi = {},
               int32_t zacetek = 1, int32_t konec = 2);
  // The phrase state's text.
  void Besedilo(const std::string &t);
  // Back to the state of a new one (no calls, no constituents, no flags, a
  // fresh phrase state) without rebuilding the parser's work areas.
  void Ponastavi();

  JzTestnaZbirka zbirka;
  JzZapisovalnaAnaliza a;
  std::unique_ptr<T_STANJE_ANALIZE_S> stanje;
};
