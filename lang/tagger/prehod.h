// The tagging pass: the frame of one JzOznacevalnik1::Oznaci call. It walks
// the tokens of a text record from the last to the first and gives each its
// readings: fixed ones for forced cuts, punctuation and special tokens, the
// word lookups and joins with the following tokens, token splits, guesses,
// and the tagger's multi-token hooks.
//
// Readings are found after the record's committed ones (reading count n_
// for the token being tagged) and committed when the token is done; every
// reading that is not committed is freed at once, so free slots of the
// array never own a sense list.
#pragma once

#include <cstddef>
#include <cstdint>

#include "lang/common/zapisi.h"
#include "lang/tagger/oznacevalnik.h"

class JzPodatkiBesedila;
class RKazalnikNapredka;
struct T_DoLoCeNiRaZrEz;

// The lookup form of a token: bytes 0x92 and '`' and "&rsquo;" become "'",
// "&shy;" is dropped, "&filig;" becomes "fi", "&oelig;" "oe" (not for
// French), "e" or "E" followed by "&Dot;" or "&#x308;" "&euml;" or "&Euml;";
// a whole "&fracNM;" becomes "N/M". Never longer than the token; `izhod`
// needs n + 1 bytes.
void NormalizirajObliko(const char *beseda, size_t n, int32_t jezik, char *izhod);

// RPrehodOznacevalnika is defined in: oznaci.cpp (the pass, fixed readings and the record's readings),
// iskanje.cpp (word lookups and joins), deljenje.cpp (split words), ugibanjeoznak.cpp (guesses).
class RPrehodOznacevalnika {
 public:
  // Lookup forms and joined forms hold at most this many bytes, NUL
  // included.
  static constexpr int32_t VELIKOST_OBLIKE = 1024;
  static constexpr int32_t STEVILO_POSEBNIH = 12;

  RPrehodOznacevalnika(JzOznacevalnik1 &oznacevalnik, JzPodatkiBesedila &zapis, const char *besedilo,
                       const T_DoLoCeNiRaZrEz *razrezi, int32_t moznost, RKazalnikNapredka *napredek);
  RPrehodOznacevalnika(const RPrehodOznacevalnika &) = delete;
  RPrehodOznacevalnika &operator=(const RPrehodOznacevalnika &) = delete;

  // 0, or USTAVITEV_OZNACEVALNIKA when the indicator asked to stop.
  int32_t Izvedi();

 private:
  // ---- The pass (oznaci.cpp) ----
  void OznaciBesedo();
  bool StalnaOznakaRazreza();
  void Locilo();
  void SkupineStevk();
  void Potrdi();
  // Moves the k readings at the end of the array to `mesto` (inside or at
  // the end of w_'s readings); w_ and the record count them, and the first
  // index of every later token from `mesto` on moves up by k.
  void VstaviOznake(int32_t mesto, int32_t k);
  void KaveljInZdruzitve();

  // ---- Word lookup and joins (iskanje.cpp) ----
  void IsciBesedo();
  void NadomestneOblike();
  void RazliciceKoncnic();
  void StevniskeZveze();
  void ZdruziZVezajem();
  void ZdruziSNaslednjo();
  // Joins w_'s lookup form with `pripona` (or nothing) and looks it up
  // with `nacin`: the readings that pass `ustreza` get `vir` (0 keeps the
  // letter) and the span grows by `vec`; they are appended to w_'s committed
  // readings.
  template <class Pogoj>
  void Zdruzi(const char *pripona, size_t n, char naslednji, Pogoj &&ustreza, char vir, int32_t vec);

  // ---- Token splitting (deljenje.cpp) ----
  bool RazdeliPredpono();
  void RazdeliPosebno();
  int32_t OmejiPosebneNaBesedilo(int32_t m);
  // Inserts k token entries after w_ (shifting the later ones and the
  // segments); false when the record cannot grow.
  bool VstaviBesede(int32_t k);

  // ---- Guessing (ugibanjeoznak.cpp) ----
  void Ugibaj();
  void PodobneBesede(int32_t raven, int32_t nacin);
  void NemskaSestavljenka();

  // ---- Tools ----
  // Looks `oblika` up into the free slots after the n_ found readings; the
  // number found (left uncounted).
  uint32_t Isci(const char *oblika, int32_t nacin, char naslednji, char prejsnji);
  // The same, counting them, and raising their span by `vec`.
  uint32_t IsciInDodaj(const char *oblika, int32_t nacin, char naslednji, char prejsnji, int32_t vec = 0);
  // Free slots after the n_ found readings, and the first of them.
  uint32_t Prostor() const;
  TOznakaBesede *Prosto() const;
  TOznakaBesede *Najdene() const;
  // Sets the source letter of a reading (its tag re-resolved).
  void NastaviVir(TOznakaBesede &o, char vir) const;
  // Adds a fixed reading of a tag in letters while there is room.
  bool DodajStalno(const char *msd, int32_t steviloBesed = 1);
  // Token k's text, length and class.
  const char *Besedilo(int32_t k) const;
  int32_t Dolzina(int32_t k) const;
  bool JeBeseda(int32_t k) const;
  // Token k's text equals `s`.
  bool Je(int32_t k, const char *s) const;
  // The text byte right after token k, and the one before it (0 at the start).
  char Za(int32_t k) const;
  char Pred(int32_t k) const;
  // Tokens k and k + 1 touch.
  bool Stika(int32_t k) const;
  // The collection's built-in special entries for the lookup form (asked once
  // per token).
  bool ImaPosebno();
  // Token w names a key or a letter: it is a key joined by "+" to another
  // ("Ctrl+O", "Alt+P"), or one capital letter after a word with lower-case
  // letters ("tipko O"), or two before punctuation ("nato PO.").
  bool ImeTipke(int32_t w) const;

  JzOznacevalnik1 &t_;
  JzZbirka0 *z_;
  JzPodatkiBesedila &p_;
  const char *besedilo_;
  const T_DoLoCeNiRaZrEz *razrezi_;
  int32_t moznost_;
  RKazalnikNapredka *napredek_;
  int32_t jezik_;

  // The token being tagged, the loop counter, and the readings found for it.
  int32_t w_ = 0;
  int32_t i_ = 0;
  uint32_t n_ = 0;
  bool zacetekSegmenta_ = false;
  int32_t malaZacetnica_ = 0;
  // 1 when the form has special entries, 0 when not, -1 not asked yet.
  int32_t posebno_ = -1;
  // The token's own text, its lookup form, and derived forms.
  char beseda_[VELIKOST_OBLIKE];
  char oblika_[VELIKOST_OBLIKE];
  char izpeljana_[VELIKOST_OBLIKE];
  T_POSEBNAANALIZA posebne_[STEVILO_POSEBNIH];
};
