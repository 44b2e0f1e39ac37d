// A collection for the normaliser's tests in which every key resolves (but
// those a test takes away) and makes the lemma's own word in any tag.
#pragma once

#include <cstring>
#include <set>
#include <string>
#include <vector>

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
// the test takes the key away. The keys asked for are kept.
class JzZbirkaBesednika : public JzTestnaZbirka {
 public:
  int32_t PoisciGeslo(const char *kljuc, uint32_t *idLeme, uint32_t *idOznake) override {
    if (idLeme) *idLeme = 0;
    if (idOznake) *idOznake = 0xFFFFFFFFu;
    const char *plus = kljuc ? std::strchr(kljuc, '+') : nullptr;
    if (!idLeme || !idOznake || !plus) return -1;
    kljuci.emplace_back(kljuc);
    if (manjkajoci.count(kljuc)) return -1;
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

  // Keys in library text.
  std::set<std::string> manjkajoci;
  std::vector<std::string> kljuci;
};

}  // namespace besednikpomoc
