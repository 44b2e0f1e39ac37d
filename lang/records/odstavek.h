// The paragraph record: one chunk of the caller's UTF-16 text as library
// text, the links that map its offsets back, the forced cuts that the
// tokenizer must keep whole, and the two text records the stages write.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/nizi/niz.h"
#include "base/zbirke/tabela.h"
#include "lang/codec/sgml.h"
#include "lang/common/zapisi.h"
#include "lang/records/podatkibesedila.h"

// A forced cut in the chunk's library text. A table of them ends with an
// all-zero entry; the tokenizer stops at the first entry of length 0.
struct T_DoLoCeNiRaZrEz {
  uint32_t zacetek;  // byte offset
  uint32_t dolzina;  // bytes
  char msd[20];      // tag hint, NUL-terminated
};
static_assert(sizeof(T_DoLoCeNiRaZrEz) == 28);

// A growable array that grows by `korak` entries while its capacity is
// below `prag`, else by a quarter of it; an exact reservation takes the
// count as it is (a smaller one shortens the table).
template <class T, size_t prag, size_t korak>
class RTabelaOdstavka : public RDinTabela<T> {
 public:
  int32_t Rezerviraj(size_t n, bool natancno) override {
    if (!natancno) {
      size_t c = this->kapaciteta_;
      if (n <= c) return 0;
      size_t dodatek = c < prag ? korak : c / 4;
      if (n > SIZE_MAX - dodatek) return NAPAKA_POMNILNIK;
      n += dodatek;
    }
    return RDinTabela<T>::Rezerviraj(n, true);
  }

  // Keeps the first n entries.
  void Skrajsaj(size_t n) {
    if (n < this->stevilo_) this->stevilo_ = n;
  }

  // Takes over the other table's elements; the other is left empty.
  void Prevzemi(RTabelaOdstavka &vir) {
    this->OdstraniVse();
    RDinTabela<T>::Rezerviraj(0, true);
    this->elementi_ = vir.elementi_;
    this->stevilo_ = vir.stevilo_;
    this->kapaciteta_ = vir.kapaciteta_;
    vir.elementi_ = nullptr;
    vir.stevilo_ = 0;
    vir.kapaciteta_ = 0;
  }
};

using RTabelaRazrezov = RTabelaOdstavka<T_DoLoCeNiRaZrEz, 16, 4>;
using RTabelaPovezav = RTabelaOdstavka<T_POVEZAVA, 32, 8>;

class RTJTPodatkiOdstavka {
 public:
  RTJTPodatkiOdstavka() = default;
  // Copies the text, both tables and both text records in full; raises
  // IZJEMA_POMNILNIK when a copy cannot be had.
  RTJTPodatkiOdstavka(const RTJTPodatkiOdstavka &vir);
  // Takes over the text, both tables and both text records.
  RTJTPodatkiOdstavka(RTJTPodatkiOdstavka &&vir) noexcept;
  RTJTPodatkiOdstavka &operator=(const RTJTPodatkiOdstavka &) = delete;
  virtual ~RTJTPodatkiOdstavka() = default;

  // Ponastavi, then the text and both tables give back their storage
  // (IZJEMA_POMNILNIK when a shrink fails). Returns 0.
  virtual int32_t Pocisti();

  // Empties the record for the next chunk: no text, cuts or links, both
  // text records initialised for the stages' sizes.
  void Ponastavi();

  // Appends the chunk [zacetek, konec) of the caller's text (up to a NUL)
  // as library text, with a link after every character that is not one byte
  // of its own, and the forced cuts that overlap the chunk, moved with the
  // entities and ended by an all-zero entry.
  void NastaviBesedilo(const char16_t *besedilo, size_t zacetek, size_t konec, const T_TJTRAZREZ *razrezi,
                       size_t steviloRazrezov);

  // Maps the word offsets and lengths of the parser's record and the text's
  // length back to UTF-16 units of the chunk.
  void PreslikajOdmike();

  // The chunk's length in UTF-16 units once mapped back; 0 before.
  uint64_t polozaj = 0;
  RNizA besedilo;
  RTabelaRazrezov razrezi;
  // {UTF-16 offset in the chunk, byte offset in besedilo}, both just after
  // a character written as a reference; increasing in both.
  RTabelaPovezav povezave;
  // The parser's output (and the tokenizer's or tagger's when they run
  // alone); the result writer reads it.
  JzPodatkiBesedila besedilo1;
  // The working record the tokenizer fills and the tagger and parser read.
  JzPodatkiBesedila besedilo2;
};

// A paragraph record of a list of requests.
class RTJTPodatkiOdstavkaMulti : public RTJTPodatkiOdstavka {
 public:
  RTJTPodatkiOdstavkaMulti() = default;
  RTJTPodatkiOdstavkaMulti(const RTJTPodatkiOdstavkaMulti &) = default;
  RTJTPodatkiOdstavkaMulti(RTJTPodatkiOdstavkaMulti &&vir) noexcept
      : RTJTPodatkiOdstavka(static_cast<RTJTPodatkiOdstavka &&>(vir)),
        indeksZahteve(vir.indeksZahteve),
        zacetekOdstavka(vir.zacetekOdstavka) {}

  uint64_t indeksZahteve = 0;    // the request the chunk came from
  uint64_t zacetekOdstavka = 0;  // the chunk's start in the request's text
};
