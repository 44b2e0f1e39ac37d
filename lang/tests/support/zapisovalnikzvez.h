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
#include "lang/tests/support/gradnikpovedi.h"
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

// A Slovenian parser whose clause search only records the states it is
// continued with, for the tests of the clause steps:
//
//   JzZapisovalnikStavkov o(3);                 // a sentence of 3 positions
//   int32_t c = o.Clan("(-SFR:(-JED:Y))", [](T_SESTAVNIK &s) { s.raven = 29; });
//   o.a.DodajZvezoStavku(1, o.stanje.get(), c, -1, 0);
//   o.a.nadaljevanja[0].besedilo                // the clause text continued with
class JzZapisovalnaAnalizaStavkov : public JzAnalizaSL {
 public:
  explicit JzZapisovalnaAnalizaStavkov(JzZbirka *zbirka) : JzAnalizaSL(zbirka) {}

  struct T_NADALJEVANJE {
    int32_t zacetek, konec;
    T_STANJE_ANALIZE stanje;  // the fields; the text is in besedilo
    std::string besedilo;
  };
  std::vector<T_NADALJEVANJE> nadaljevanja;
  // Language properties by number (missing: the Slovenian variant's).
  std::function<int32_t(int32_t)> lastnosti;

  int32_t ZgradiStavek(int32_t zacetek, int32_t konec, T_STANJE_ANALIZE *stanje) override;
  int32_t VrniLastnostJezika(int32_t lastnost) override;
};

class JzZapisovalnikStavkov {
 public:
  // The sentence work record holds `polozajev` positions in one segment, no
  // units; the clause state is cleared, on the record's text.
  explicit JzZapisovalnikStavkov(int32_t polozajev = 4, int32_t jezik = TJT_JEZIK_SL);
  // A constituent from `zacetek` to `konec` (its end bound too) with the
  // text and the fields `nastavi` sets. Its number.
  int32_t Clan(const std::string &besedilo, const std::function<void(T_SESTAVNIK &)> &nastavi = {},
               int32_t zacetek = 0, int32_t konec = 1);
  // The clause's text so far.
  void Besedilo(const std::string &t);
  // The sentence's words, as JzGradnikPovedi::Opis takes them.
  void Besede(const std::string &opis);
  // A unit at a position (its code and agreement letters in `opis`), with
  // one element whose reading is `branje` (-1 a text element); units are
  // added in position order. Its number.
  int32_t Enota(int32_t polozaj, const std::string &opis, int32_t branje = -1);
  // The texts the search was continued with, in order.
  std::vector<std::string> Besedila() const;
  // Offers constituent c, ending at `konec`, to the clause state afresh.
  void Dodaj(int32_t c, int32_t konec = 1);
  // The first continuation whose text begins so, or null; all their texts.
  const JzZapisovalnaAnalizaStavkov::T_NADALJEVANJE *Prvo(const std::string &zacetek) const;
  std::vector<std::string> Z(const std::string &zacetek) const;
  // A noun phrase as the phrase search stores one: flags A 0x01, B 0x02
  // (it may take the first roles), D 0x02 (and the case roles).
  static void Imenska(T_SESTAVNIK &s);

  JzTestnaZbirka zbirka;
  JzZapisovalnaAnalizaStavkov a;
  std::unique_ptr<JzGradnikPovedi> gradnik;
  std::unique_ptr<T_STANJE_ANALIZE> stanje;
};
