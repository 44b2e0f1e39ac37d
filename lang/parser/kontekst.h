// The discourse context: constituents the text mentioned recently, each
// with its agreement letters, its tree text and a weight that grows when it
// is mentioned again or chosen as a referent and decays as the text goes on.
// The parser core owns two, one for ordinary text and one for quotations.
//
// Inert (every operation 0, nothing changed) until Inicializiraj gives it
// its arrays and its text pool; it stays inert when they cannot be had.
#pragma once

#include <cstdint>

class JzZbirka;

constexpr int32_t KONTEKST_VNOSOV = 500;
constexpr int32_t KONTEKST_BESEDILA = 50000;
// Results of JzKontekst::Dodaj besides 0 (added).
constexpr int32_t KONTEKST_ZE_DODAN = 1;
constexpr int32_t KONTEKST_POLN = -2;
constexpr int32_t KONTEKST_BREZ_PROSTORA = -3;

class JzKontekst {
 public:
  JzKontekst() = default;
  JzKontekst(const JzKontekst &) = delete;
  JzKontekst &operator=(const JzKontekst &) = delete;
  virtual ~JzKontekst();

  // Stores the collection and empties the context; the first call takes
  // the arrays and the pool, a later one keeps them. 0.
  int32_t Inicializiraj(JzZbirka *zbirka);
  // Empties the context, keeping its allocations. 0.
  int32_t Ponastavi();

  // Remembers the constituent whose tree text opens at `besedilo` (only its
  // subtree is kept, its inner nodes' prefixes made "-"), under the code
  // key of `koda` (up to four bytes: a code such as "OSB" and its NUL), with
  // its kind and letters 2, 1 and 6 of its features, and a pending weight
  // of 100. 0 added; 1 already held (the same subtree, from wherever it was
  // given): the key becomes the caller's and the pending weight grows by
  // 100; -2 no free entry; -3 the text pool full. -2 and -3 change nothing.
  int32_t Dodaj(const char *koda, const char *besedilo);
  // The entry of rank `rang` (0 the best, up to 4) among those of positive
  // weight that agree with the kind and the three letters ("-" agrees with
  // any), 100 more for the caller's code key, ties to the later entry; for
  // kind "M" those whose text holds "(-IMPm:" and `besedilo` up to its first
  // "[" instead. The chosen entry's pending weight grows by 50, that of the
  // rank before it drops by 50. Its text, valid until the next halving,
  // quartering or reset; null for none, for a rank outside 0 to 4 (nothing
  // changed), and for a pronoun or elliptic head (the weights still move).
  const char *Poisci(int32_t rang, const char *koda, char vrsta, char znak2, char znak1, char znak6,
                     const char *besedilo);
  // Every pending weight added to its weight and cleared. 0.
  int32_t PotrdiUtezi();
  // Every nonzero weight divided by 2 or by 4 (the fraction dropped, also
  // below 0), then the context compacted. 0.
  int32_t Prepolovi();
  int32_t ZmanjsajNaCetrtino();
  // Frees every entry whose weight and pending weight are both 0: its text
  // leaves the pool, the texts behind it move down, the slot is free for
  // the next entry. The entry count does not shrink.
  void Zgosti();

  JzZbirka *zbirka = nullptr;  // for the feature derivation; not owned
  int32_t kapaciteta = 0;      // entries: 0 until initialised, then 500
  int32_t stevilo = 0;         // entries in use, free slots included
  int32_t *kode = nullptr;     // first four bytes of the caller's code text
  char *vrste = nullptr;       // feature letter 0 (the kind)
  char *znaki2 = nullptr;      // feature letters 2, 1 and 6
  char *znaki1 = nullptr;
  char *znaki6 = nullptr;
  int32_t *odmiki = nullptr;  // tree text in the pool; 0 a free slot
  int32_t *utezi = nullptr;
  int32_t *cakajoce = nullptr;  // added to the weight when the sentence is confirmed
  int32_t kapacitetaBesedila = 0;
  int32_t dolzinaBesedila = 0;  // from 1, so that offset 0 means none
  char *zalogaBesedil = nullptr;

 private:
  void SprostiPolja();
  int32_t Deli(int32_t delitelj);
  bool Deluje() const { return zalogaBesedil && kapaciteta > 0; }
};
