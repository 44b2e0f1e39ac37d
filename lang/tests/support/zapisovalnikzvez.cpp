#include "lang/tests/support/zapisovalnikzvez.h"

#include <cstring>

#include "lang/tests/support/stanjapomoc.h"

namespace {
JzZapisovalnaAnaliza::T_KLIC Zapis(bool shrani, int32_t zacetek, int32_t konec, const T_STANJE_ANALIZE_S *s) {
  JzZapisovalnaAnaliza::T_KLIC k{};
  k.shrani = shrani;
  k.zacetek = zacetek;
  k.konec = konec;
  std::memcpy(static_cast<void *>(&k.stanje), s, sizeof(*s));
  k.besedilo.assign(s->besedilo, s->dolzinaBesedila < VELIKOST_BESEDILA_ZVEZE ? s->dolzinaBesedila
                                                                              : VELIKOST_BESEDILA_ZVEZE);
  return k;
}
}  // namespace

int32_t JzZapisovalnaAnaliza::DodajZvezo(int32_t zacetek, int32_t konec, T_STANJE_ANALIZE_S *stanje,
                                         int32_t enota, const int32_t *, int32_t, int32_t predlogNaprej,
                                         int32_t globina) {
  T_KLIC k = Zapis(true, zacetek, konec, stanje);
  k.enota = enota;
  k.predlogNaprej = predlogNaprej;
  k.globina = globina;
  klici.push_back(std::move(k));
  if (rezultatShrambe == 1) omejitev = 1;
  return rezultatShrambe;
}

int32_t JzZapisovalnaAnaliza::ZgradiZvezo(int32_t zacetek, int32_t polozaj, T_STANJE_ANALIZE_S *stanje,
                                          int32_t predlogNaprej, int32_t) {
  T_KLIC k = Zapis(false, zacetek, polozaj, stanje);
  k.predlogNaprej = predlogNaprej;
  klici.push_back(std::move(k));
  return 0;
}

int32_t JzZapisovalnaAnaliza::VrniLastnostJezika(int32_t lastnost) {
  return lastnosti ? lastnosti(lastnost) : JzAnalizaSL::VrniLastnostJezika(lastnost);
}

const JzZapisovalnaAnaliza::T_KLIC *JzZapisovalnaAnaliza::Shramba(size_t n) const {
  for (const T_KLIC &k : klici)
    if (k.shrani && n-- == 0) return &k;
  return nullptr;
}

const JzZapisovalnaAnaliza::T_KLIC *JzZapisovalnaAnaliza::Iskanje(size_t n) const {
  for (const T_KLIC &k : klici)
    if (!k.shrani && n-- == 0) return &k;
  return nullptr;
}

JzZapisovalnikZvez::JzZapisovalnikZvez(int32_t jezik)
    : zbirka(jezik, jezik), a(&zbirka), stanje(NovoStanjeZveze()) {
  a.jezik = jezik;
  a.steviloSestavnikov = 1;
  a.dolzinaBesedilaSestavnikov = PROSTOR_ZACASNEGA_SESTAVNIKA + 1;
}

int32_t JzZapisovalnikZvez::Clan(const std::string &besedilo,
                                 const std::function<void(T_SESTAVNIK &)> &nastavi, int32_t zacetek,
                                 int32_t konec) {
  T_SESTAVNIK p{};
  p.zacetek = p.zacetnaSkupina = zacetek;
  p.konec = p.konecSkupine = konec;
  if (nastavi) nastavi(p);
  return DodajSestavnik(a, besedilo, p);
}

void JzZapisovalnikZvez::Besedilo(const std::string &t) {
  std::memcpy(stanje->besedilo, t.data(), t.size());
  stanje->dolzinaBesedila = t.size();
}

void JzZapisovalnikZvez::Ponastavi() {
  a.klici.clear();
  a.prekinjeno = a.prekoracitev = a.omejitev = 0;
  a.steviloSestavnikov = 1;
  a.dolzinaBesedilaSestavnikov = PROSTOR_ZACASNEGA_SESTAVNIKA + 1;
  stanje = NovoStanjeZveze();
}
