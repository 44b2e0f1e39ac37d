/*
 * Fills the parser's tables directly, so that a test can start a phrase or clause step without
 * running the steps before it. Constituents and units go to the end of tables in the parser object
 * and are known by their index, while states are separate heap objects. Clause states borrow their
 * text and lists from the parser's work record, so the parser must outlive them and they all write
 * to the same text.
 */
#include "lang/tests/support/stanjapomoc.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "lang/records/podatkibesedila.h"

int32_t DodajSestavnik(JzAnaliza1 &jedro, const std::string &besedilo, const T_SESTAVNIK &polja) {
  if (jedro.steviloSestavnikov >= jedro.kapacitetaSestavnikov) throw std::length_error("constituent table");
  // The scratch text fills at most offsets 1 to PROSTOR_ZACASNEGA_SESTAVNIKA, so the first offset
  // free for other entries is one past it. An empty pool jumps there; a longer one keeps its
  // length.
  jedro.dolzinaBesedilaSestavnikov =
      std::max(jedro.dolzinaBesedilaSestavnikov, PROSTOR_ZACASNEGA_SESTAVNIKA + 1);
  const int32_t odmik = jedro.dolzinaBesedilaSestavnikov;
  if (odmik + static_cast<int64_t>(besedilo.size()) + 1 > jedro.kapacitetaBesedilaSestavnikov)
    throw std::length_error("constituent text pool");
  std::memcpy(jedro.besediloSestavnikov + odmik, besedilo.c_str(), besedilo.size() + 1);
  jedro.dolzinaBesedilaSestavnikov += static_cast<int32_t>(besedilo.size()) + 1;
  const int32_t n = jedro.steviloSestavnikov++;
  T_SESTAVNIK &s = jedro.sestavniki[n];
  // The copy brings along the offset in polja, so the real one must be written after it.
  std::memcpy(static_cast<void *>(&s), &polja, sizeof s);
  s.besedilo = odmik;
  return n;
}

void NastaviZacasniSestavnik(JzAnaliza1 &jedro, const std::string &besedilo) {
  if (besedilo.size() + 1 > static_cast<size_t>(PROSTOR_ZACASNEGA_SESTAVNIKA))
    throw std::length_error("scratch constituent");
  // The zero at the end counts towards the scratch area. Entry 0 is cleared and rewritten on each
  // call, and the constituent count stays as it was.
  std::memcpy(jedro.besediloSestavnikov + 1, besedilo.c_str(), besedilo.size() + 1);
  std::memset(static_cast<void *>(&jedro.sestavniki[0]), 0, sizeof(T_SESTAVNIK));
  jedro.sestavniki[0].besedilo = 1;
}

std::unique_ptr<T_STANJE_ANALIZE_S> NovoStanjeZveze() {
  auto s = std::make_unique<T_STANJE_ANALIZE_S>();
  std::memset(static_cast<void *>(s.get()), 0, sizeof *s);
  s->ohranjenaEnota = -1;
  s->parnaEnota = -1;
  return s;
}

std::unique_ptr<T_STANJE_ANALIZE> NovoStanjeStavka(JzAnaliza1 &jedro) {
  auto s = std::make_unique<T_STANJE_ANALIZE>();
  std::memset(static_cast<void *>(s.get()), 0, sizeof *s);
  s->besedilo = jedro.delovnaPoved->besediloStavka;
  for (int k = 0; k < 3; ++k) s->podrocja[k] = &jedro.delovnaPoved->podrocjaStavka[k];
  return s;
}

void DodajBesediloStavka(T_STANJE_ANALIZE &stanje, const std::string &besedilo) {
  int32_t prekoracitev = 0;
  if (stanje.DodajNiz(besedilo.c_str(), &prekoracitev) != 0) throw std::length_error("clause text");
}

int32_t IndeksBranja(const JzAnaliza1 &jedro, int32_t beseda, int32_t k) {
  // beseda counts from the sentence start: with prvaBeseda 5, word 2 is record word 7, and if its
  // readings start at 12, k = 1 gives 13.
  const int32_t w = jedro.prvaBeseda + beseda;
  if (!jedro.vhod || w < 0 || w >= jedro.vhod->steviloBesed || k < 0 || k >= jedro.vhod->steviloOznak[w])
    throw std::out_of_range("reading");
  return jedro.vhod->prvaOznaka[w] + k;
}

int32_t DodajEnoto(JzAnaliza1 &jedro, const std::string &opis, int32_t zacetek,
                   const std::vector<int32_t> &branja, int32_t glavni) {
  if (jedro.steviloEnot >= NAJVEC_ENOT || branja.empty() || branja.size() > NAJVEC_ELEMENTOV_ENOTE)
    throw std::length_error("unit table");
  T_ENOTA &u = jedro.enote[jedro.steviloEnot];
  std::memset(static_cast<void *>(&u), 0, sizeof u);
  std::string o = opis;
  // Pads a short description and cuts a long one; the cleared last byte stays as the ending zero.
  o.resize(DOLZINA_OPISA_ENOTE - 1, '-');
  std::memcpy(u.opis, o.data(), o.size());
  u.zacetek = zacetek;
  u.steviloElementov = static_cast<int16_t>(branja.size());
  int32_t razpon = 0;
  for (size_t k = 0; k < branja.size(); ++k) {
    u.branja[k] = branja[k];
    const int32_t r = branja[k];
    // A text element (-1) or an index outside the record counts as one word, so {-1, a reading of
    // 3 words} spans 4.
    const bool veljavno = jedro.vhod && r >= 0 && r < jedro.vhod->steviloVsehOznak;
    razpon += veljavno && jedro.vhod->oznake[r].steviloBesed > 1 ? jedro.vhod->oznake[r].steviloBesed : 1;
  }
  u.razpon = static_cast<int16_t>(razpon);
  if (glavni >= 0 && static_cast<size_t>(glavni) < branja.size() && jedro.vhod && branja[glavni] >= 0) {
    const TOznakaBesede &b = jedro.vhod->oznake[branja[glavni]];
    if (jedro.zbirka->VrniPodatkeGesla(b.idLeme, &u.pomenskiPodatki) >= 0) {
      u.imaPomenskePodatke = 1;
      if (b.pomeni[0])
        jedro.zbirka->VrniPodatkeVzorca(b.pomeni[0], nullptr, nullptr, nullptr, &u.podatkiPomena, nullptr,
                                        nullptr);
    } else {
      // A failed lookup leaves the unit without a frame: the flag stays 0 and the data is cleared
      // again.
      std::memset(&u.pomenskiPodatki, 0, sizeof u.pomenskiPodatki);
    }
  }
  // The count rises last, so a refused unit leaves the table unchanged.
  return jedro.steviloEnot++;
}
