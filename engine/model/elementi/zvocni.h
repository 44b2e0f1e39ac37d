// Elements on the way to sound: syllables, phonemes with their prosody,
// chosen diphones, phoneme sound in two halves, and samples.
#pragma once

#include "base/zbirke/tabela.h"
#include "engine/model/elementi/element.h"
#include "engine/model/fonemi/fonemi.h"

struct T_ORASIGDIFONDAT;

class ROraElZlog : public ROraElement {
 public:
  using ROraElement::ROraElement;
  ORA_KOPIRAJ(ROraElZlog)
};

class ROraElFonem : public ROraElement {
 public:
  explicit ROraElFonem(T_ORAFONEM koda = FONEM_NEZNAN, const T_ORAPOLOZAJ &polozaj = BREZ_POLOZAJA)
      : ROraElement(polozaj), koda(koda) {}
  // The binary form; the stream's status tells whether it was whole.
  explicit ROraElFonem(RTokPodatkov &tok);
  ORA_KOPIRAJ(ROraElFonem)
  int32_t Izpisi(RTokPodatkov &tok) const override;
  int32_t Zapisi(RTokPodatkov &tok) const override;

  T_ORAFONEM koda;
  float f0 = 0;        // target, Hz
  float trajanje = 0;  // ms
  // Where F0 and duration came from; 0: not set.
  int32_t vrstaF0 = 0;
  int32_t vrstaTrajanja = 0;
};

// A chosen diphone record of the voice (not owned).
class ROraElDifon : public ROraElement {
 public:
  explicit ROraElDifon(const T_ORASIGDIFONDAT *difon = nullptr, const T_ORAPOLOZAJ &polozaj = BREZ_POLOZAJA)
      : ROraElement(polozaj), difon(difon) {}
  ORA_KOPIRAJ(ROraElDifon)

  const T_ORASIGDIFONDAT *difon;
};

// A phoneme's sound cut from two diphones: the right part of the one before
// and the left part of the one after.
class ROraElZvokFonemaDi : public ROraElement {
 public:
  struct T_POLOVICA {
    T_POLOVICA() = default;
    T_POLOVICA(const T_POLOVICA &druga);
    T_POLOVICA &operator=(const T_POLOVICA &druga);

    float perioda = 0;  // mean pitch period, samples
    RDinTabela<T_ORAVZOREC16M> vzorci;
    RDinTabela<uint64_t> oznake;  // epochs
  };

  explicit ROraElZvokFonemaDi(const T_ORAPOLOZAJ &polozaj = BREZ_POLOZAJA) : ROraElement(polozaj) {}
  ROraElZvokFonemaDi(float perioda1, const uint64_t *oznake1, size_t n1, const T_ORAVZOREC16M *vzorci1,
                     size_t m1, float perioda2, const uint64_t *oznake2, size_t n2,
                     const T_ORAVZOREC16M *vzorci2, size_t m2, const T_ORAPOLOZAJ &polozaj);
  ORA_KOPIRAJ(ROraElZvokFonemaDi)

  T_POLOVICA leva;
  T_POLOVICA desna;
};

class ROraElZvocniZapis : public ROraElement {
 public:
  explicit ROraElZvocniZapis(const T_ORAPOLOZAJ &polozaj = BREZ_POLOZAJA) : ROraElement(polozaj) {}
  ROraElZvocniZapis(const T_ORAVZOREC16M *vzorci, size_t n, const T_ORAPOLOZAJ &polozaj);
  ROraElZvocniZapis(const ROraElZvocniZapis &drugi);
  // The binary form; the stream's status tells whether it was whole.
  explicit ROraElZvocniZapis(RTokPodatkov &tok);
  ORA_KOPIRAJ(ROraElZvocniZapis)
  int32_t Zapisi(RTokPodatkov &tok) const override;

  RDinTabela<T_ORAVZOREC16M> vzorci;

 protected:
  // The sample count and the samples; a failure leaves no samples.
  void PreberiVzorce(RTokPodatkov &tok);
};

// Samples with their pitch marks (epochs).
class ROraElZvokFonema : public ROraElZvocniZapis {
 public:
  explicit ROraElZvokFonema(const T_ORAPOLOZAJ &polozaj = BREZ_POLOZAJA) : ROraElZvocniZapis(polozaj) {}
  ROraElZvokFonema(float perioda, const uint64_t *oznake, size_t n, const T_ORAVZOREC16M *vzorci,
                   size_t stevilo, const T_ORAPOLOZAJ &polozaj);
  ROraElZvokFonema(const ROraElZvokFonema &drugi);
  explicit ROraElZvokFonema(RTokPodatkov &tok);
  ORA_KOPIRAJ(ROraElZvokFonema)
  int32_t Zapisi(RTokPodatkov &tok) const override;

  float perioda = 0;  // mean pitch period, samples
  RDinTabela<uint64_t> oznake;
};
