// The tagger: gives every token of a tokenized text record its readings.
// JzOznacevalnik1 serves every language; its language variants
// (razlicice.h) hand it their ending tables and separators and override its
// language hooks. The object keeps no state between calls: a tagging pass
// lives in its own frame and in the record it is given.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "lang/common/delavci.h"
#include "lang/common/zapisi.h"
#include "lang/dictionaries/indekskoncnic.h"
#include "lang/tagger/oznake.h"
#include "lang/tagger/podobnebesede.h"

class JzZbirka0;
class JzPodatkiBesedila;

// An ending pair: a word ending in `koncnica` is looked up with
// `zamenjava` in its place, and a reading is kept when its tag begins with
// `msd`; it gets `oznaka` as its source letter. `prviPrehod` rows are tried
// right after the dictionary, the others last; `najmanjDolzina` is the
// shortest word (bytes) the row applies to, 0 for any. A row whose ending
// is null ends a table.
struct T_PARKONCNIC {
  const char *koncnica;
  const char *zamenjava;
  const char *msd;
  char oznaka;
  uint8_t prviPrehod;
  uint8_t najmanjDolzina;
};

// An ending variant of the tagging pass: as an ending pair, with a part the
// reading's lemma must contain (or null). A row whose ending is null ends a
// table.
struct T_RAZLICICAKONCNICE {
  const char *koncnica;
  const char *zamenjava;
  const char *delLeme;
  const char *msd;
  char oznaka;
};

// The tags the tagger resolves once at construction, in resolution order.
// Names spell the tag with '_' for '-'; a trailing _l, _s or _n is the twin
// that carries that source letter.
enum EStalnaOznaka : int {
  Kg___a,
  Kg_e_a,
  Kg_d_a,
  Kg_m_a,
  Kv___a,
  Ku___a,
  Kv___r,
  Rro,
  Ox,
  Oi,
  Om,
  Od,
  Ov,
  Or,
  Oz,
  Ob,
  Oqa,
  Oqb,
  Oqc,
  Someo___e,
  Sommd___m,
  Someo___e_l,
  Sommd___m_l,
  Someo___e_s,
  Sommd___m_s,
  Sommr___m,
  Somdr___d,
  Sommr___m_l,
  Somdr___d_l,
  Sommr___m_s,
  Somdr___d_s,
  Somdd___d,
  Somdo___d,
  Somdd___d_l,
  Somdo___d_l,
  Somdd___d_s,
  Somdo___d_s,
  Sozdd___d,
  Sozdo___d,
  Sozdd___d_n,
  Sozdo___d_n,
  Somei___e,
  Somei___e_n,
  Sozmr___m,
  Sozmr___m_n,
  Sozdr___d,
  Sozdr___d_n,
  Sozeo___e,
  Sozeo___e_n,
  Sozmo___m,
  Sozmo___m_n,
  Ko___a,
  STEVILO_STALNIH_OZNAK
};

// The tag in letters of each fixed tag, in the order above.
extern const char *const STALNE_OZNAKE[STEVILO_STALNIH_OZNAK];

// The modes of PoisciOznakeOblike.
constexpr int32_t OBLIKA_VSE = 0;         // every rule
constexpr int32_t OBLIKA_SLOVAR = 1;      // frequent words and the dictionary only
constexpr int32_t OBLIKA_S_STEVKAMI = 2;  // as 1, and numbers made of digits alone

// Words this long (bytes) or longer get no readings from the word lookup.
constexpr size_t NAJDALJSA_OBLIKA = 100;

// JzOznacevalnik1 is defined in: oznacevalnik.cpp (construction and the variants' hooks), oblike.cpp (the
// readings of one word form), oznaci.cpp (the tagging pass over a record).
class JzOznacevalnik1 : public JzOznacevalnik {
 public:
  // The collection is not owned; either table may be null. A null
  // collection leaves the tagger unready (VrniStanje gives
  // NAPAKA_TJT_ZBIRKA) and every lookup empty.
  JzOznacevalnik1(JzZbirka0 *zbirka_, const T_PARKONCNIC *pariKoncnic_,
                  const T_RAZLICICAKONCNICE *razliciceKoncnic_);
  ~JzOznacevalnik1() override = default;

  // Tags one text record.
  int32_t Oznaci(JzPodatkiBesedila *zapis, const char *besedilo, const T_DoLoCeNiRaZrEz *razrezi,
                 int32_t moznost) override;

  // All readings of one word form as written (library text), into at most
  // `prostor` records from `oznake` on (free slots, initialised); the
  // number written. `malaZacetnica`: the token begins with a lower-case
  // letter; `naslednji`, `prejsnji`: the text bytes right after and before
  // the token (0 at the ends). The word is only read: its variants are made
  // in a buffer of the call.
  virtual uint32_t PoisciOznakeOblike(const char *beseda, TOznakaBesede *oznake, uint32_t prostor,
                                      int32_t nacin, int32_t malaZacetnica, char naslednji, char prejsnji);

  // Language hooks. Those that add readings write them from
  // oznake[*stevilo] on while the count is below the room, raise the count
  // by one per reading and return 1 when the array became full, else 0.

  // The characters of an acronym (capital letters, digits and '-' with at
  // least one capital) within n bytes (-1: the whole text); else 0.
  virtual int32_t DolzinaKratice(const char *besedilo, int32_t n);
  // Readings that span several tokens from token `beseda` on: multi-word
  // units, dates written in three tokens, a negated "biti" written apart.
  // Appended after the record's reading count, which stays as it was; the
  // number appended.
  virtual int32_t ObdelajZanikaniGlagol(int32_t beseda, JzPodatkiBesedila *podatki, const char *besedilo);
  // Cardinal readings of the number in the first `dolzina` bytes.
  virtual int32_t DodajOznakeGlavnegaStevnika(const char *stevke, TOznakaBesede *oznake, uint64_t prostor,
                                              int32_t dolzina, uint64_t *stevilo);
  // Ordinal readings, each covering `steviloBesed` tokens; -1 (nothing
  // written) from a variant that does not know the word.
  virtual int32_t DodajOznakeVrstilnegaStevnika(const char *beseda, TOznakaBesede *oznake, uint64_t prostor,
                                                int32_t dolzina, uint64_t *stevilo, int32_t steviloBesed);
  // Readings of a decimal number whose separator is at byte `locilo`.
  virtual int32_t DodajOznakeStevila(const char *beseda, TOznakaBesede *oznake, uint64_t prostor,
                                     int32_t locilo, uint64_t *stevilo);
  // Readings of acronyms, hashtags and mentions; none here.
  virtual int32_t DodajOznakeOstalo(const char *beseda, TOznakaBesede *oznake, uint64_t prostor,
                                    int32_t dolzina, uint64_t *stevilo);

  // The collection's source language (TJT_JEZIK_...), -1 without one.
  int32_t Jezik() const;
  JzZbirka0 *Zbirka0() const;
  // The id of a fixed tag in this tagger's collection.
  uint32_t Id(EStalnaOznaka oznaka) const { return stalneOznake[oznaka]; }

  uint32_t stalneOznake[STEVILO_STALNIH_OZNAK] = {};
  char decimalniZnak = ',';
  char lociloTisocic = '.';
  const T_PARKONCNIC *pariKoncnic;
  const T_RAZLICICAKONCNICE *razliciceKoncnic;
  // The ending pairs of the last pass [0] and of the first [1], as rows of
  // the table in its order, each with its index: a word visits only the
  // rows of the pass it is in.
  std::vector<size_t> pariPrehoda[2];
  RIndeksKoncnic indeksParov[2];
  RIndeksKoncnic indeksRazlicic;
  // The generator of similar spellings, kept from pass to pass: its
  // buffers are large, and a pass seldom needs them.
  JzSeznamPodobnihBesed podobneBesede;

 protected:
  // Looks the form up into oznake[n..prostor) and keeps what passes (see
  // ObdrziOznake); the new count.
  template <class Pogoj, class Sprememba>
  uint32_t PoskusiObliko(const char *oblika, TOznakaBesede *oznake, uint32_t n, uint32_t prostor,
                         Pogoj &&ustreza, Sprememba &&spremeni);

 private:
  // The steps of PoisciOznakeOblike after the dictionary lookup.
  uint32_t ParKoncnic(const char *beseda, TOznakaBesede *oznake, uint32_t n, uint32_t prostor, bool prvi,
                      int32_t malaZacetnica);
  bool OblikeStevil(const char *beseda, TOznakaBesede *oznake, uint64_t prostor, uint64_t *stevilo);
  uint32_t SlovenskeRazlicice(const char *beseda, TOznakaBesede *oznake, uint32_t prostor,
                              int32_t malaZacetnica, char naslednji);
  uint32_t KraticaBrezPike(const char *beseda, TOznakaBesede *oznake, uint32_t prostor, char naslednji);
};

template <class Pogoj, class Sprememba>
uint32_t JzOznacevalnik1::PoskusiObliko(const char *oblika, TOznakaBesede *oznake, uint32_t n,
                                        uint32_t prostor, Pogoj &&ustreza, Sprememba &&spremeni) {
  if (!oblika || !zbirka || n >= prostor) return n;
  int32_t k = zbirka->PoisciBesedo(oblika, oznake + n, prostor - n, 0, 1);
  if (k <= 0) return n;
  if (static_cast<uint32_t>(k) > prostor - n) k = static_cast<int32_t>(prostor - n);
  return n + ObdrziOznake(zbirka, oznake + n, static_cast<uint32_t>(k), ustreza, spremeni);
}
