// A collection for the normaliser's tests in which every key resolves (but
// those a test takes away) and makes the lemma's own word in any tag, and
// the fixture of a stage over it.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <string>

#include "engine/stopnje/normalizator/besednik.h"
#include "engine/tests/stopnje/normalizator/povedi.h"
#include "lang/tests/support/analizator_pomoc.h"
#include "lang/tests/support/testnazbirka.h"

namespace besednikpomoc {

// The library's text of a UTF-8 key: the Slovenian letters as the
// collection's entities.
inline std::string Knjiznicno(const std::string &s) {
  static const std::pair<const char *, const char *> ZAMENJAVE[] = {{"č", "&ccaron;"}, {"š", "&scaron;"},
                                                                    {"ž", "&zcaron;"}, {"Č", "&Ccaron;"},
                                                                    {"Š", "&Scaron;"}, {"Ž", "&Zcaron;"}};
  std::string r = s;
  for (const auto &[utf8, entiteta] : ZAMENJAVE)
    for (size_t p; (p = r.find(utf8)) != std::string::npos;) r.replace(p, std::strlen(utf8), entiteta);
  return r;
}

// Every key "lemma+tag" resolves to an entry of the lemma whose form in any
// tag is the lemma's word (the lemma before its "'", "/" or " ("), unless
// the test takes the key away.
class JzZbirkaBesednika : public JzTestnaZbirka {
 public:
  int32_t PoisciGeslo(const char *kljuc, uint32_t *idLeme, uint32_t *idOznake) override {
    if (idLeme) *idLeme = 0;
    if (idOznake) *idOznake = 0xFFFFFFFFu;
    const char *plus = kljuc ? std::strchr(kljuc, '+') : nullptr;
    if (!idLeme || !idOznake || !plus) return -1;
    std::string k(kljuc);
    while (k.back() == '-') k.pop_back();
    if (manjkajoci.count(k)) return -1;
    std::string lema(kljuc, plus), oznaka(plus + 1);
    oznaka.resize(TJT_DOLZINA_OZNAKE, '-');
    uint32_t id = VrniAliDodajGeslo(lema);
    if (!VrniVzorec(id)) NastaviVzorecGesla(id, DodajVzorec(lema.substr(0, lema.find_first_of("'/ "))));
    *idLeme = id;
    *idOznake = VrniIdOznake(oznaka.c_str());
    return 0;
  }
  const char *TvoriObliko(uint32_t idVzorca, const char *oznaka, uint32_t *idOznake,
                          int32_t strogo) override {
    if (const char *o = JzTestnaZbirka::TvoriObliko(idVzorca, oznaka, idOznake, strogo)) return o;
    const T_VZOREC *v = (idVzorca & 0x80000000u) ? nullptr : Vzorec(idVzorca);
    if (!v || !oznaka) return nullptr;
    if (idOznake) *idOznake = VrniIdOznake(oznaka);
    oblika_ = v->osnova;
    return oblika_.c_str();
  }

  // Keys in library text, their tags without trailing dashes.
  std::set<std::string> manjkajoci;
};

// A stage over that collection with the options' defaults.
class RStopnjaZZbirko : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(stopnja.Inicializiraj(), 0);
    zbirka = aktivna_;
    stopnja.moznosti = T_ORAMOZNOSTIBRANJA::Privzete();
  }
  void TearDown() override { EXPECT_EQ(stopnja.Sprosti(), 0); }

  std::string Obdelaj(RPoved &p) {
    EXPECT_EQ(stopnja.ZacniPoved(&p.poved, &obvestilnik), 0);
    EXPECT_EQ(stopnja.ObdelajPoved(), 0);
    EXPECT_EQ(p.poved.raven, RAVEN_NORMALIZIRANO);
    return Izpis(p.poved);
  }
  // One token of the tag (its sentence in `poved`); its spoken words
  // without the sentence's full stop.
  std::string Beri(const std::string &beseda, const char *msd) {
    poved = std::make_unique<RPoved>();
    poved->Beseda(beseda, msd);
    std::string s = Obdelaj(*poved);
    if (s.size() >= 4 && s.compare(s.size() - 4, 4, " {3}") == 0) s.resize(s.size() - 4);
    return s;
  }

  analizpomoc::RNamestiZbirko namesti{Ustvari};
  ROraStBesednik stopnja;
  ROraObvestilnik obvestilnik;
  JzZbirkaBesednika *zbirka = nullptr;
  std::unique_ptr<RPoved> poved;

 private:
  static JzZbirka0 *Ustvari(T_TJTPARAMETRI *nastavitve) {
    auto *z = new JzZbirkaBesednika;
    z->Nastavitve = nastavitve;
    aktivna_ = z;
    return z;
  }
  static inline JzZbirkaBesednika *aktivna_ = nullptr;
};

}  // namespace besednikpomoc
