/*
 * Runs single phrase and clause steps of the Slovenian parser against overridden store and search
 * methods that note the call and return at once, without searching further. The two fixture
 * classes set the parser's counters and state by hand; Clan and Enota add the input, which has to
 * be in place before the test calls the step that uses it. The recorded calls then pile up in call
 * order until Ponastavi or Dodaj clears them, and are read back through lookups such as Shramba
 * and Prvo.
 */
#include "lang/tests/support/zapisovalnikzvez.h"

#include <cstring>

#include "lang/tests/support/stanjapomoc.h"

namespace {
JzZapisovalnaAnaliza::T_KLIC Zapis(bool shrani, int32_t zacetek, int32_t konec, const T_STANJE_ANALIZE_S *s) {
  JzZapisovalnaAnaliza::T_KLIC k{};
  k.shrani = shrani;
  k.zacetek = zacetek;
  k.konec = konec;
  // A flat copy of the fields; the text is taken separately because the caller can go on changing
  // its buffer after the call.
  std::memcpy(static_cast<void *>(&k.stanje), s, sizeof(*s));
  k.besedilo.assign(s->besedilo, s->dolzinaBesedila < VELIKOST_BESEDILA_ZVEZE ? s->dolzinaBesedila
                                                                              : VELIKOST_BESEDILA_ZVEZE);
  return k;
}

int32_t NovClan(JzAnaliza1 &a, const std::string &besedilo, const std::function<void(T_SESTAVNIK &)> &nastavi,
                int32_t zacetek, int32_t konec) {
  T_SESTAVNIK p{};
  p.zacetek = p.zacetnaSkupina = zacetek;
  p.konec = p.konecSkupine = konec;
  // nastavi runs last, so it can override the span and group bounds set above; without it the
  // other fields stay zero.
  if (nastavi) nastavi(p);
  return DodajSestavnik(a, besedilo, p);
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
  // An answer of 1 also raises omejitev; other answers leave that flag alone.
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
  // n-- runs only for a store call, since && stops at a false left side: after the calls store,
  // search, store, Shramba(1) gives the third. The pointer goes stale once klici grows or is
  // cleared.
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
  // Ponastavi sets these two counters to the same values, so change them in both places.
  a.steviloSestavnikov = 1;
  a.dolzinaBesedilaSestavnikov = PROSTOR_ZACASNEGA_SESTAVNIKA + 1;
}

int32_t JzZapisovalnikZvez::Clan(const std::string &besedilo,
                                 const std::function<void(T_SESTAVNIK &)> &nastavi, int32_t zacetek,
                                 int32_t konec) {
  return NovClan(a, besedilo, nastavi, zacetek, konec);
}

void JzZapisovalnikZvez::Besedilo(const std::string &t) {
  std::memcpy(stanje->besedilo, t.data(), t.size());
  stanje->dolzinaBesedila = t.size();
}

void JzZapisovalnikZvez::Ponastavi() {
  // rezultatShrambe and lastnosti stay as the test set them; pointers to the old stanje or into
  // klici are dead after this.
  a.klici.clear();
  a.prekinjeno = a.prekoracitev = a.omejitev = 0;
  a.steviloSestavnikov = 1;
  a.dolzinaBesedilaSestavnikov = PROSTOR_ZACASNEGA_SESTAVNIKA + 1;
  stanje = NovoStanjeZveze();
}

int32_t JzZapisovalnaAnalizaStavkov::ZgradiStavek(int32_t zacetek, int32_t konec, T_STANJE_ANALIZE *stanje) {
  T_NADALJEVANJE n{};
  n.zacetek = zacetek;
  n.konec = konec;
  std::memcpy(static_cast<void *>(&n.stanje), stanje, sizeof *stanje);
  if (stanje->besedilo)
    n.besedilo.assign(stanje->besedilo, stanje->dolzinaBesedila < VELIKOST_BESEDILA_STAVKA
                                            ? stanje->dolzinaBesedila
                                            : VELIKOST_BESEDILA_STAVKA);
  nadaljevanja.push_back(std::move(n));
  return 0;
}

int32_t JzZapisovalnaAnalizaStavkov::VrniLastnostJezika(int32_t lastnost) {
  return lastnosti ? lastnosti(lastnost) : JzAnalizaSL::VrniLastnostJezika(lastnost);
}

JzZapisovalnikStavkov::JzZapisovalnikStavkov(int32_t polozajev, int32_t jezik)
    : zbirka(jezik, jezik), a(&zbirka), gradnik(std::make_unique<JzGradnikPovedi>(zbirka)) {
  a.jezik = jezik;
  a.steviloSestavnikov = 1;
  a.dolzinaBesedilaSestavnikov = PROSTOR_ZACASNEGA_SESTAVNIKA + 1;
  a.steviloEnot = 0;
  T_DELOVNA_POVED &d = *a.delovnaPoved;
  std::memset(static_cast<void *>(&d), 0, sizeof d);
  d.konec = polozajev;
  for (int32_t p = 0; p < NAJVEC_POLOZAJEV; ++p) {
    // Each position starts as its own group. The chosen unit is -1 because 0 is a valid unit
    // number.
    d.skupine[p] = p;
    d.izbranaEnota[p] = -1;
  }
  stanje = NovoStanjeStavka(a);
}

int32_t JzZapisovalnikStavkov::Clan(const std::string &besedilo,
                                    const std::function<void(T_SESTAVNIK &)> &nastavi, int32_t zacetek,
                                    int32_t konec) {
  return NovClan(a, besedilo, nastavi, zacetek, konec);
}

void JzZapisovalnikStavkov::Besedilo(const std::string &t) {
  stanje->dolzinaBesedila = 0;
  DodajBesediloStavka(*stanje, t);
}

void JzZapisovalnikStavkov::Besede(const std::string &opis) {
  // A new builder drops the words of an earlier call. a.vhod points to the builder's record, so it
  // has to be set again below.
  gradnik = std::make_unique<JzGradnikPovedi>(zbirka);
  gradnik->Opis(opis);
  JzPodatkiBesedila &zapis = gradnik->Zapis();
  a.vhod = &zapis;
  a.besediloKosa = gradnik->Besedilo();
  a.poved = 0;
  a.prvaBeseda = 0;
  a.steviloBesed = zapis.steviloBesed;
}

int32_t JzZapisovalnikStavkov::Enota(int32_t polozaj, const std::string &opis, int32_t branje) {
  T_ENOTA &u = a.enote[a.steviloEnot];
  std::memset(static_cast<void *>(&u), 0, sizeof u);
  std::string o = opis;
  // Filling one byte less than DOLZINA_OPISA_ENOTE leaves the zero from memset after the letters.
  o.resize(DOLZINA_OPISA_ENOTE - 1, '-');
  std::memcpy(u.opis, o.data(), o.size());
  u.zacetek = polozaj;
  u.steviloElementov = 1;
  u.razpon = 1;
  u.branja[0] = branje;
  T_DELOVNA_POVED &d = *a.delovnaPoved;
  // Keeps prvaEnota[p + 1] one past the last unit of p. With units at 0, 0 and 2, entries 0 to 3
  // end as 0, 2, 2, 3: position 0 has units 0 and 1, position 1 has none.
  for (int32_t p = polozaj + 1; p <= NAJVEC_POLOZAJEV; ++p) d.prvaEnota[p] = a.steviloEnot + 1;
  if (a.steviloEnot == 0 || a.enote[a.steviloEnot - 1].zacetek != polozaj)
    d.prvaEnota[polozaj] = a.steviloEnot;
  return a.steviloEnot++;
}

std::vector<std::string> JzZapisovalnikStavkov::Besedila() const {
  std::vector<std::string> b;
  for (const auto &n : a.nadaljevanja) b.push_back(n.besedilo);
  return b;
}

void JzZapisovalnikStavkov::Dodaj(int32_t c, int32_t konec) {
  // Only the continuations of this offer remain, so a pointer from an earlier Prvo call is no
  // longer valid.
  a.nadaljevanja.clear();
  a.DodajZvezoStavku(konec, stanje.get(), c, -1, 0);
}

const JzZapisovalnaAnalizaStavkov::T_NADALJEVANJE *JzZapisovalnikStavkov::Prvo(
    const std::string &zacetek) const {
  // rfind from position 0 can match only at the start, so this is a prefix test; an empty prefix
  // gives the first continuation.
  for (const auto &n : a.nadaljevanja)
    if (n.besedilo.rfind(zacetek, 0) == 0) return &n;
  return nullptr;
}

std::vector<std::string> JzZapisovalnikStavkov::Z(const std::string &zacetek) const {
  std::vector<std::string> b;
  for (const auto &n : a.nadaljevanja)
    if (n.besedilo.rfind(zacetek, 0) == 0) b.push_back(n.besedilo);
  return b;
}

void JzZapisovalnikStavkov::Imenska(T_SESTAVNIK &s) {
  s.raven = 0;
  s.zastavice = 0x01;
  s.zastavice2 = 0x02;
  s.zastavice4 = 0x02;
}
