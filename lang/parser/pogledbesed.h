// A view of the current sentence for the segmentation, the clause-start
// rules and the word preparation: the tokens around a position, their
// texts, classes and readings' MSD strings, and the elimination of readings
// by their MSD. Positions count from the sentence's first word; a position
// the record does not hold answers as a token with no text, no class and no
// readings, so the rules may look one or two tokens past either end.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "lang/dictionaries/zbirka0.h"
#include "lang/parser/analiza1.h"
#include "lang/records/podatkibesedila.h"

// Flag bits of a reading's tag id: eliminated, and kept by the chosen
// analysis.
constexpr uint32_t OZNAKA_IZLOCENA = 0x80000000u;
constexpr uint32_t OZNAKA_OHRANJENA = 0x40000000u;
constexpr uint32_t OZNAKA_ZASTAVICI = OZNAKA_IZLOCENA | OZNAKA_OHRANJENA;

// The readings of record word w; false for a word the record does not hold
// (its readings then count as none). Inline, as the view's queries are: the
// rules ask them hundreds of times per word.
inline bool BranjaBesede(const JzPodatkiBesedila *zapis, int32_t w, TOznakaBesede *&prva, int32_t &n) {
  prva = nullptr;
  n = 0;
  if (!zapis || w < 0 || w >= zapis->steviloBesed) return false;
  const int32_t p = zapis->prvaOznaka[w];
  const int32_t k = zapis->steviloOznak[w];
  if (k > 0 && p >= 0 && p <= zapis->steviloVsehOznak - k) {
    prva = zapis->oznake + p;
    n = k;
  }
  return true;
}

// Letter k (from 1) of an MSD, 0 past its end.
inline char CrkaMsd(const char *msd, int k) {
  if (k > 6) {
    // The rules ask for late letters often: one library scan beats the loop.
    const size_t pred = static_cast<size_t>(k - 1);
    return strnlen(msd, pred) < pred ? 0 : msd[k - 1];
  }
  for (int j = 1; j < k; ++j)
    if (!msd[j - 1]) return 0;
  return msd[k - 1];
}

inline bool ZacetekMsd(const char *msd, const char *predpona) {
  for (; *predpona; ++msd, ++predpona)
    if (*msd != *predpona) return false;
  return true;
}

// The word test of JzAnaliza1::JeBeseda on a token's bytes: "#" any number,
// "!" before a literal exactly (without case when `brezVelikosti`), else
// with ASCII letters folded.
inline bool UjemaLiteral(const char *beseda, size_t dolzina, const char *literal, bool brezVelikosti) {
  auto mala = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; };
  const char c = literal[0];
  if (c == '#') return beseda[0] >= '0' && beseda[0] <= '9';
  const char *x = c == '!' ? literal + 1 : literal;
  // Most literals of a list differ from the token in their first byte.
  if (dolzina && mala(x[0]) != mala(beseda[0])) return false;
  const bool tocno = c == '!' && !brezVelikosti;
  size_t k = 0;
  for (; k < dolzina; ++k)
    if (!x[k] || (tocno ? x[k] != beseda[k] : mala(x[k]) != mala(beseda[k]))) return false;
  return !x[k];
}

// A null-terminated list of such literals made ready for many tests: it
// answers as UjemaLiteral over its literals in turn would, from one hash
// lookup of the token's ASCII-folded bytes instead of a pass over the list.
// Made once per list (a function's static over a static list).
class JzSeznamBesed {
 public:
  explicit JzSeznamBesed(const char *const *seznam);
  // Inline up to the hash: most tokens fail on length or first letter.
  bool Ujema(const char *beseda, size_t dolzina, bool brezVelikosti) const {
    if (stevilo_ && beseda[0] >= '0' && beseda[0] <= '9') return true;
    // No literal is this long (a length from a damaged record included).
    if (dolzina > najdaljsi_) return false;
    if (dolzina < 64 && !(dolzine_ >> dolzina & 1)) return false;
    if (dolzina) {
      const char c0 = beseda[0];
      const auto c = static_cast<unsigned char>(c0 >= 'A' && c0 <= 'Z' ? c0 + ('a' - 'A') : c0);
      if (!(prvi_[c >> 6] >> (c & 63) & 1)) return false;
    }
    return UjemaRazprseno(beseda, dolzina, brezVelikosti);
  }

 private:
  bool UjemaRazprseno(const char *beseda, size_t dolzina, bool brezVelikosti) const;

  struct T_VNOS {
    std::string besedilo;  // without the "!"
    bool tocno;            // "!": the case counts
  };
  std::vector<T_VNOS> vnosi_;
  std::vector<uint32_t> mesta_;  // by the hash of the folded text: entry + 1, 0 empty
  size_t najdaljsi_ = 0;
  // The lengths (below 64) and the folded first bytes the literals have: a
  // token with neither is answered before it is hashed.
  uint64_t dolzine_ = 0;
  uint64_t prvi_[4] = {};
  bool stevilo_ = false;  // a "#" literal: any token that starts with a digit
};

// One token's bytes, fetched once for a run of word tests on it (the tests
// of JzPogledBesed::Je and JeEna); a token outside the record matches
// nothing.
class JzTestiBesede {
 public:
  JzTestiBesede() = default;
  JzTestiBesede(const char *beseda, size_t dolzina, bool brezVelikosti)
      : beseda_(beseda), dolzina_(dolzina), brezVelikosti_(brezVelikosti) {}
  bool Je(const char *literal) const {
    return beseda_ && literal && UjemaLiteral(beseda_, dolzina_, literal, brezVelikosti_);
  }
  bool JeEna(std::initializer_list<const char *> seznam) const {
    for (const char *l : seznam)
      if (Je(l)) return true;
    return false;
  }
  bool JeEna(const JzSeznamBesed &seznam) const {
    return beseda_ && seznam.Ujema(beseda_, dolzina_, brezVelikosti_);
  }
  // The token's length in bytes (0 outside the record).
  size_t Dolzina() const { return beseda_ ? dolzina_ : 0; }

 private:
  const char *beseda_ = nullptr;
  size_t dolzina_ = 0;
  bool brezVelikosti_ = false;
};

class JzPogledBesed {
 public:
  // Inline, as the rules make a view per call.
  explicit JzPogledBesed(JzAnaliza1 &jedro) : jedro_(jedro), zapis_(jedro.vhod), zbirka0_(jedro.Zbirka0()) {
    // A sentence that runs past the record ends where the record does.
    if (zapis_ && jedro_.prvaBeseda >= 0 && jedro_.prvaBeseda <= zapis_->steviloBesed)
      n = std::clamp(jedro_.steviloBesed, 0, zapis_->steviloBesed - jedro_.prvaBeseda);
  }

  // Words of the sentence, as far as the record holds them.
  int32_t n = 0;

  bool VPovedi(int32_t i) const { return i >= 0 && i < n; }
  // The record holds the token at position i (it may lie in another
  // sentence).
  bool VZapisu(int32_t i) const {
    const int64_t w = static_cast<int64_t>(jedro_.prvaBeseda) + i;
    return zapis_ && w >= 0 && w < zapis_->steviloBesed;
  }
  int32_t IndeksVZapisu(int32_t i) const { return jedro_.prvaBeseda + i; }

  // The word test of the core (JzAnaliza1::JeBeseda), false outside the
  // record; inline, as the rules run it hundreds of times per word.
  bool Je(int32_t i, const char *literal) const { return Testi(i).Je(literal); }
  bool JeEna(int32_t i, std::initializer_list<const char *> seznam) const { return Testi(i).JeEna(seznam); }
  // Token i for many tests in turn.
  JzTestiBesede Testi(int32_t i) const {
    const JzPodatkiBesedila *vhod = jedro_.vhod;
    const int32_t w = jedro_.prvaBeseda + i;
    if (!jedro_.besediloKosa || !vhod || w < 0 || w >= vhod->steviloBesed) return {};
    const bool brezVelikosti = jedro_.parametri && (jedro_.parametri->zastavice & TJT_ZASTAVICA_NEOBCUTLJIVO);
    return {jedro_.besediloKosa + vhod->odmikBesede[w], static_cast<size_t>(vhod->dolzinaBesede[w]),
            brezVelikosti};
  }
  // A null-terminated list.
  bool JeEna(int32_t i, const char *const *seznam) const;
  bool JeEna(int32_t i, const JzSeznamBesed &seznam) const { return Testi(i).JeEna(seznam); }
  // Position i+1 is inside the sentence and matches one of the literals.
  bool Naslednja(int32_t i, std::initializer_list<const char *> seznam) const {
    return VPovedi(i + 1) && JeEna(i + 1, seznam);
  }

  // The token's class (RAZRED_...), -1 outside the record; inline, as the
  // rules ask it of nearly every token they look at.
  int32_t Razred(int32_t i) const { return VZapisu(i) ? zapis_->razredBesede[IndeksVZapisu(i)] : -1; }
  bool JeBesedniZeton(int32_t i) const { return Razred(i) == RAZRED_BESEDA; }
  bool JeLocilo(int32_t i) const { return Razred(i) > RAZRED_BESEDA; }
  // The token's byte offset in the chunk, -1 outside the record.
  int32_t Odmik(int32_t i) const { return VZapisu(i) ? zapis_->odmikBesede[IndeksVZapisu(i)] : -1; }
  // The token's text in the chunk (not ended by a NUL there; the chunk's
  // text is), empty outside the record or without the chunk's text.
  std::string_view Besedilo(int32_t i) const {
    if (!VZapisu(i) || !jedro_.besediloKosa) return {};
    const int32_t w = IndeksVZapisu(i);
    if (zapis_->odmikBesede[w] < 0 || zapis_->dolzinaBesede[w] <= 0) return {};
    return {jedro_.besediloKosa + zapis_->odmikBesede[w], static_cast<size_t>(zapis_->dolzinaBesede[w])};
  }
  // Token i+1 sits at token i's offset (one written word split in two).
  bool Zlepljena(int32_t i) const { return VZapisu(i + 1) && Odmik(i + 1) == Odmik(i); }
  // The byte k before the text of token i; 0 when the chunk holds none
  // there (the token starts fewer than k bytes into it).
  char BajtPred(int32_t i, int32_t k) const;
  // A space before token i that does not follow a comma.
  bool PoPresledku(int32_t i) const { return BajtPred(i, 1) == ' ' && BajtPred(i, 2) != ','; }
  // A double quotation sign: "&quot;", "&rdquo;" or the plain one.
  bool JeNarekovaj(int32_t i) const { return JeEna(i, {"!&quot;", "!&rdquo;", "!\""}); }
  // A clause may start at i: at the sentence start, after a word, or after
  // a closing quotation sign and a space that does not follow a comma.
  bool Odprto(int32_t i) const {
    return i == 0 || JeBesedniZeton(i - 1) || (JeNarekovaj(i - 1) && PoPresledku(i));
  }
  // The sentence's first word: 1 after an opening punctuation token, else 0.
  int32_t PrvaBeseda() const { return Razred(0) == RAZRED_LOCILO ? 1 : 0; }

  // The readings of token i (none outside the record).
  int32_t Branja(int32_t i, TOznakaBesede *&prva) const {
    int32_t k = 0;
    if (!VZapisu(i) || !BranjaBesede(zapis_, IndeksVZapisu(i), prva, k)) prva = nullptr;
    return k;
  }
  bool ImaBranja(int32_t i) const {
    TOznakaBesede *o;
    return Branja(i, o) > 0;
  }
  const char *Msd(const TOznakaBesede &o) const {
    const uint32_t id = o.idOznake & TJT_MASKA_OZNAKE;
    const char *m = zbirka0_ ? zbirka0_->VrniMsd(id) : jedro_.zbirka ? jedro_.zbirka->VrniMsd(id) : nullptr;
    return m ? m : "";
  }
  static bool Ziva(const TOznakaBesede &o) { return (o.idOznake & OZNAKA_IZLOCENA) == 0; }

  // Some reading of token i (live ones only, or all) whose MSD passes p.
  template <class P>
  bool Ima(int32_t i, bool tudiIzlocena, P p) const {
    TOznakaBesede *o;
    const int32_t k = Branja(i, o);
    for (int32_t j = 0; j < k; ++j)
      if ((tudiIzlocena || Ziva(o[j])) && p(Msd(o[j]))) return true;
    return false;
  }
  // Some live reading of token i passes p(msd, reading).
  template <class P>
  bool ImaBranje(int32_t i, P p) const {
    TOznakaBesede *o;
    const int32_t k = Branja(i, o);
    for (int32_t j = 0; j < k; ++j)
      if (Ziva(o[j]) && p(Msd(o[j]), o[j])) return true;
    return false;
  }
  // Eliminates each live reading of token i that passes p(msd, reading), in
  // stored order or from the last. Without force the token keeps its last
  // live reading.
  template <class P>
  void Izloci(int32_t i, P p, bool vsili = false, bool odZadnjega = false) const {
    TOznakaBesede *o;
    const int32_t k = Branja(i, o);
    for (int32_t s = 0; s < k; ++s) {
      const int32_t j = odZadnjega ? k - 1 - s : s;
      if (Ziva(o[j]) && p(Msd(o[j]), o[j])) jedro_.IzlociOznako(i, j, vsili ? 1 : 0);
    }
  }
  // Token i has a live reading and every live one passes p.
  template <class P>
  bool VsaZiva(int32_t i, P p) const {
    TOznakaBesede *o;
    const int32_t k = Branja(i, o);
    bool katera = false;
    for (int32_t j = 0; j < k; ++j) {
      if (!Ziva(o[j])) continue;
      if (!p(Msd(o[j]))) return false;
      katera = true;
    }
    return katera;
  }

 private:
  JzAnaliza1 &jedro_;
  const JzPodatkiBesedila *zapis_;
  JzZbirka0 *zbirka0_;  // the collection when its tag table can be read directly
};

// The Slovenian rules of the tag pruning that the core runs for Slovenian
// text (lang/parser/sl/ciscenjesl.cpp): words whose clean readings of some
// kinds cannot hold, and "jih" after ", ki" in the gender of the noun
// before the comma.
void PravilaBesedSL(const JzPogledBesed &v);
void UskladiJihSL(const JzPogledBesed &v);
