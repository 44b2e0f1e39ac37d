// Text elements: plain text, text in normalisation form C, words with their
// readings, and punctuation.
#pragma once

#include "base/nizi/niz.h"
#include "base/zbirke/tabela.h"
#include "engine/model/elementi/element.h"
#include "engine/model/elementi/krmilni.h"
#include "engine/model/fonemi/fonemi.h"

class RTJTZbirka;
class ROraObvestilnik;

class ROraElBesedilo : public ROraElement {
 public:
  explicit ROraElBesedilo(const T_ORAPOLOZAJ &polozaj = BREZ_POLOZAJA) : ROraElement(polozaj) {}
  // At most `dolzina` units, up to the first 0.
  ROraElBesedilo(const char16_t *besedilo, size_t dolzina, const T_ORAPOLOZAJ &polozaj)
      : ROraElement(polozaj) {
    this->besedilo.Nastavi(besedilo, dolzina);
  }
  ORA_KOPIRAJ(ROraElBesedilo)
  int32_t Izpisi(RTokPodatkov &tok) const override;

  RNizU besedilo;
};

// Its text is held in normalisation form C.
class ROraElBesediloNorm : public ROraElBesedilo {
 public:
  explicit ROraElBesediloNorm(const T_ORAPOLOZAJ &polozaj = BREZ_POLOZAJA) : ROraElBesedilo(polozaj) {}
  // Text that does not compose within `dolzina` + 1 units is kept as given.
  ROraElBesediloNorm(const char16_t *besedilo, size_t dolzina, const T_ORAPOLOZAJ &polozaj);
  explicit ROraElBesediloNorm(const ROraElBesedilo &drugo);
  ROraElBesediloNorm(const ROraElBesediloNorm &) = default;
  ROraElBesediloNorm &operator=(const ROraElBesediloNorm &) = default;
  ORA_KOPIRAJ(ROraElBesediloNorm)

 protected:
  void Normaliziraj(const char16_t *besedilo, size_t dolzina);
};

// The element of one word: its text in form C, its readings, an accented
// form, a pronunciation, where those two came from, and whether it is read
// as an abbreviation.
class ROraElBeseda : public ROraElBesediloNorm {
 public:
  // One reading of the word.
  struct T_ELEMENT {
    int32_t idLeme = 0;            // 0: none
    bool lemaSPoslevnico = false;  // the lemma text holds "/"
    RNizU lema;
    int32_t idOznake = -1;  // -1: none
    char msd[DOLZINA_MSD] = "-------------------";
    int32_t idPomena = 0;  // the first sense; 0: none
  };

  // Where the accented form came from.
  enum : int32_t {
    NAGLAS_NI = 0,
    NAGLAS_KNJIZNICA = 1,
    NAGLAS_OBVESTILNIK = 2,
    NAGLAS_SESTAVLJEN = 3,
    NAGLAS_BESEDILO = 4,
  };
  // Where the pronunciation came from.
  enum : int32_t {
    IZGOVARJAVA_NI = 0,
    IZGOVARJAVA_KNJIZNICA = 1,
    IZGOVARJAVA_OBVESTILNIK = 2,
    IZGOVARJAVA_PRAVILA = 3,
    IZGOVARJAVA_PODANA = 4,
  };

  // The word's text in form C with one empty reading, no accented form and
  // no pronunciation.
  explicit ROraElBeseda(const T_ORAPOLOZAJ &polozaj = BREZ_POLOZAJA);
  ROraElBeseda(const char16_t *besedilo, size_t dolzina, const T_ORAPOLOZAJ &polozaj);
  // The word of a token the language library could not read (and of a
  // one-character sentence): the given phonemes (n codes, up to a 0), or
  // the notifier's; its own accent marks, or the notifier's accented form
  // (engine/analiza/beseda.cpp).
  ROraElBeseda(const T_ORAFONEM *podana, size_t n, ROraObvestilnik *obvestilnik, const char16_t *besedilo,
               size_t dolzina, const T_ORAPOLOZAJ &polozaj);
  // The word of a library reading (any handle of the library): its first
  // reading, the accented form and pronunciation of the accent entry when
  // the form spells the word, else its own marks or the notifier's.
  ROraElBeseda(RTJTZbirka *rocaj, int32_t idLeme, int32_t idOznake, int32_t idPomena, int32_t idNaglasa,
               const T_ORAFONEM *podana, size_t n, ROraObvestilnik *obvestilnik, const char16_t *besedilo,
               size_t dolzina, const T_ORAPOLOZAJ &polozaj);
  ROraElBeseda(const ROraElBeseda &druga);
  ROraElBeseda &operator=(const ROraElBeseda &druga);
  ORA_KOPIRAJ(ROraElBeseda)
  int32_t Izpisi(RTokPodatkov &tok) const override;

  RDinTabela<T_ELEMENT> branja;
  RNizU naglas;  // with accent marks and "|" between the parts
  RNizF izgovarjava;
  int32_t virNaglasa = NAGLAS_NI;
  int32_t virIzgovarjave = IZGOVARJAVA_NI;
  bool okrajsava = false;
};

class ROraElLocilo : public ROraElBesedilo {
 public:
  static constexpr int32_t BREZ_RAZREDA = 255;

  explicit ROraElLocilo(const T_ORAPOLOZAJ &polozaj = BREZ_POLOZAJA)
      : ROraElBesedilo(polozaj), razred(BREZ_RAZREDA) {}
  ROraElLocilo(int razred, const char16_t *besedilo, size_t dolzina, const T_ORAPOLOZAJ &polozaj)
      : ROraElBesedilo(besedilo, dolzina, polozaj), razred(razred) {}
  ORA_KOPIRAJ(ROraElLocilo)
  int32_t Izpisi(RTokPodatkov &tok) const override;

  int32_t razred;  // index into the punctuation classes; 255: none
};
