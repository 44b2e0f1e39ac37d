// The prosody stage of diphone voices: every phoneme of a sentence gets its
// duration (ms) and its target F0 (Hz) from the rules below and the numbers
// of the voice's prosody block. A value that another stage already fixed
// (kind not 0 on arrival) stays; what this stage writes gets kind 2, and
// only values of kind 2 are changed by the later steps.
#pragma once

#include "base/nizi/niz.h"
#include "base/tokovi/datoteka.h"
#include "base/zbirke/tabela.h"
#include "engine/model/glas/blokprozodije.h"
#include "engine/stopnje/stopnja.h"

// The kind of an F0 or a duration this stage wrote.
constexpr int32_t VRSTA_PROZODIJE = 2;

// Offsets of the prosody block (c a phoneme code, k a punctuation class,
// t a phrase type).
namespace pro {
constexpr size_t TEMPO = 0;
constexpr size_t NAJKRAJSE = 8;  // + 56c, u32 ms
constexpr size_t TRAJANJE = 24;  // + 56c + 4 slot, f32 ms
constexpr size_t F0 = 44;        // + 56c + 4 slot, f32 Hz
constexpr size_t VRSTICA = 56;   // bytes per code
constexpr size_t DOLZINA_REF = 3588;
constexpr size_t DOLZINA_EKSP = 3592;
constexpr size_t DOLZINA_UTEZ = 3596;
constexpr size_t NACIN_TRAJANJ = 3600;  // u8
constexpr size_t NAGLAS_11 = 3604;      // class 1, type 1: three i32
constexpr size_t NAGLAS_12 = 3616;      // class 1, type 2: two i32
constexpr size_t NAGLAS_12_KRATKE = 3624;
constexpr size_t NAGLAS_21 = 3632;      // class 2, type 1: two i32
constexpr size_t NAGLAS_22 = 3640;      // class 2, type 2: two i32
constexpr size_t NACIN_NAGLASA = 3648;  // u8
constexpr size_t FAKTOR_SOGLASNIKI = 3652;
constexpr size_t FAKTOR_SAMOGLASNIKI = 3656;
constexpr size_t FAKTOR_PRVI = 3660;
constexpr size_t FAKTOR_ZADNJI = 3664;
constexpr size_t PREMOR_HITREJE = 3668;
constexpr size_t PREMOR_POCASNEJE = 3672;
constexpr size_t FAKTOR_KONEC_FRAZE = 3676;
constexpr size_t NAJKRAJSE_SAMOGLASNIKI = 3680;
constexpr size_t NAJKRAJSE_DRUGI = 3684;
constexpr size_t PREMOR = 3688;  // + 4k
constexpr size_t STEVILO_RAZREDOV = 68;
constexpr size_t DVIG_1 = 3960;  // rise, fall: accent type 1
constexpr size_t PADEC_1 = 3964;
constexpr size_t DVIG_2 = 3968;  // the other types
constexpr size_t PADEC_2 = 3972;
constexpr size_t ODMIKI_PRVE = 3980;  // three f32: vowels, first, last phoneme
constexpr size_t ODMIKI_DRUGE = 3992;
constexpr size_t ODMIKI_ZADNJE = 4004;
constexpr size_t JEDRO_ZADNJE = 4016;      // i32
constexpr size_t NACIN_INTONACIJE = 4020;  // u8
constexpr size_t OBRIS = 4024;             // + 24t, six f32
constexpr size_t VRSTICA_OBRISA = 24;
}  // namespace pro

// One syllable: its phonemes [prvi, konec) of the phoneme table.
struct T_ORAPROZLOG {
  int64_t prvi;
  int64_t konec;
  ROraSeznamElementov::V *zacetek;  // its start element (none for one a phoneme opened)
  int64_t jedro;                    // nucleus phoneme, -1: none
  uint8_t naglasen;
};

// One prosodic word (a preposition and the word after it make one) or one
// punctuation element: its syllables [prviZlog, konecZlog).
struct T_ORAPROBESEDA {
  int64_t prviZlog = 0;
  int64_t konecZlog = 0;
  ROraSeznamElementov::V *zacetek = nullptr;  // its first word or punctuation element
  int32_t polozaj = 0;                        // position class 1 or 2
  int32_t tipNaglasa = 0;
  int64_t naglasniZlog = -1;
  uint8_t prvaVPovedi = 0;
  uint8_t prvaVFrazi = 0;
  uint8_t zadnjaVFrazi = 0;
  uint8_t zadnjaVPovedi = 0;
  int32_t razredLocila = 255;
  // A word rather than punctuation: a punctuation element without a class
  // has class 255 too.
  uint8_t beseda = 0;
  // The first two letters of the tag of the record's last word.
  char oznaka[2] = {'-', '-'};
  float hitrost = 1.0f;
  float ton = 1.0f;
  float razpon = 1.0f;
  uint8_t poudarek = 0;
  // One of its words asks (an interrogative pronoun or adverb).
  uint8_t vprasalna = 0;
};

// One phrase, from a sentence start element: its records [prvaBeseda,
// konecBesed). The piece of a cut sentence that has no start element is one
// phrase of type 0.
struct T_ORAPROSTAVEK {
  int64_t prvaBeseda;
  int64_t konecBesed;
  ROraSeznamElementov::V *zacetek;  // null for such a piece
  int32_t tip;                      // 0-4
};

class ROraStProzodija : public ROraStopnja {
 public:
  // Null: "Tonovec.tnv" in the data folder.
  explicit ROraStProzodija(const char16_t *pot = nullptr);

  // Reads the block from the first PRO chunk of the file: 0; ORA_E_NI_BLOKA
  // and a zero block without one; ORA_E_POKVARJENA_DATOTEKA and a zero block
  // when its tempo divisor is not a positive number; the file's status, and
  // the block as it was, when the file cannot be opened or walked.
  int32_t Inicializiraj() override;
  // The same from a file already open.
  int32_t NaloziProzodijo(RDatoteka &datoteka);

  // The tables, the steps in order, then the phrase intonation of the
  // block's mode; the sentence becomes level 3. The first failure is
  // returned and the sentence keeps its level: ORA_E_PREKINJENO when the
  // stop flag is seen, ORA_E_NI_BLOKA without a usable block.
  int32_t ObdelajPoved() override;

  // The steps, each over the tables of the sentence in hand; 0 or
  // ORA_E_PREKINJENO. Public for the tests of single rules.
  int32_t ZgradiTabele();
  int32_t DolociNaglasneTipe();
  int32_t DolociPrivzeteVrednosti();
  int32_t NormalizirajBesede();
  int32_t UpostevajHitrost();
  int32_t DodajNaglase();
  int32_t OmejiTrajanja();
  int32_t OmejiSpremembeF0();
  int32_t InterpolirajF0();
  int32_t IntonirajFraze();
  int32_t BrezIntonacije();
  // Frees the tables.
  void SprostiTabele();

  // The voice file for the next Inicializiraj (null: the default one).
  void NastaviPot(const char16_t *pot);
  const RNizU &VrniPot() const { return pot_; }
  const T_ORAPROZODIJA &VrniProzodijo() const { return p_; }
  const RDinTabela<ROraElFonem *> &VrniFoneme() const { return fonemi_; }
  const RDinTabela<T_ORAPROZLOG> &VrniZloge() const { return zlogi_; }
  const RDinTabela<T_ORAPROBESEDA> &VrniBesede() const { return besede_; }
  const RDinTabela<T_ORAPROSTAVEK> &VrniStavke() const { return stavki_; }

 private:
  struct T_OBSEG {
    int64_t od, do_;
  };
  T_OBSEG FonemiBesede(const T_ORAPROBESEDA &b) const;
  // The three F0 offsets of a record by its place in the sentence.
  size_t OdmikiBesede(const T_ORAPROBESEDA &b) const;
  float HitrostObvestilnika();
  float F(size_t odmik) const { return p_.Vrni<float>(odmik); }
  int32_t I(size_t odmik) const { return p_.Vrni<int32_t>(odmik); }
  uint8_t B(size_t odmik) const { return p_.Vrni<uint8_t>(odmik); }
  // Slot s (0-3) of code c.
  float Trajanje(T_ORAFONEM c, int s) const { return F(pro::TRAJANJE + pro::VRSTICA * c + 4 * s); }
  float TonKode(T_ORAFONEM c, int s) const { return F(pro::F0 + pro::VRSTICA * c + 4 * s); }

  RNizU pot_;
  T_ORAPROZODIJA p_;
  bool uporaben_ = false;  // a block with a usable tempo is loaded

  RDinTabela<ROraElFonem *> fonemi_;
  RDinTabela<T_ORAPROZLOG> zlogi_;
  RDinTabela<T_ORAPROBESEDA> besede_;
  RDinTabela<T_ORAPROSTAVEK> stavki_;
};
