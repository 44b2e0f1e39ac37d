// Markup and control elements: switches, language, rate, volume, pitch,
// given pronunciation and part of speech, bookmarks, pauses, sentence
// segments and blocks of bytes.
#pragma once

#include <cstring>

#include "base/nizi/niz.h"
#include "base/tokovi/pomdatoteka.h"
#include "engine/model/elementi/element.h"
#include "engine/model/fonemi/fonemi.h"
#include "lang/interface/msd.h"

// A morphological tag (DOLZINA_MSD: 19 positional letters and a 0) with no letter given.
constexpr char PRAZNA_MSD[DOLZINA_MSD] = "-------------------";

class ROraElAktiven : public ROraElement {
 public:
  explicit ROraElAktiven(int vkljucen = 0, const T_ORAPOLOZAJ &polozaj = BREZ_POLOZAJA)
      : ROraElement(polozaj), vkljucen(vkljucen != 0) {}
  ORA_KOPIRAJ(ROraElAktiven)
  int32_t Izpisi(RTokPodatkov &tok) const override;

  bool vkljucen;
};

// Spell the following text letter by letter while on.
class ROraElCrkovanje : public ROraElAktiven {
 public:
  using ROraElAktiven::ROraElAktiven;
  ORA_KOPIRAJ(ROraElCrkovanje)
};

// Read punctuation aloud while on.
class ROraElBeriLocila : public ROraElAktiven {
 public:
  using ROraElAktiven::ROraElAktiven;
  ORA_KOPIRAJ(ROraElBeriLocila)
};

class ROraElPoudarek : public ROraElAktiven {
 public:
  using ROraElAktiven::ROraElAktiven;
  ORA_KOPIRAJ(ROraElPoudarek)
};

class ROraElBinBlok : public ROraElement {
 public:
  ROraElBinBlok(const void *podatki, size_t velikost, const T_ORAPOLOZAJ &polozaj);
  ROraElBinBlok(const ROraElBinBlok &drugi);
  ORA_KOPIRAJ(ROraElBinBlok)
  int32_t Izpisi(RTokPodatkov &tok) const override;

  RPomDatoteka podatki;
};

class ROraElPremor : public ROraElement {
 public:
  explicit ROraElPremor(float milisekund, const T_ORAPOLOZAJ &polozaj = BREZ_POLOZAJA)
      : ROraElement(polozaj), trajanje(milisekund) {}
  ORA_KOPIRAJ(ROraElPremor)
  int32_t Izpisi(RTokPodatkov &tok) const override;

  float trajanje;  // ms
};

class ROraElZaznamek : public ROraElement {
 public:
  ROraElZaznamek(const char16_t *ime, size_t dolzina, const T_ORAPOLOZAJ &polozaj) : ROraElement(polozaj) {
    this->ime.Nastavi(ime, dolzina);
  }
  ORA_KOPIRAJ(ROraElZaznamek)
  int32_t Izpisi(RTokPodatkov &tok) const override;

  RNizU ime;
};

class ROraElJezik : public ROraElement {
 public:
  explicit ROraElJezik(uint32_t jezik = 0, const T_ORAPOLOZAJ &polozaj = BREZ_POLOZAJA)
      : ROraElement(polozaj), jezik(jezik) {}
  ORA_KOPIRAJ(ROraElJezik)
  int32_t Izpisi(RTokPodatkov &tok) const override;

  uint32_t jezik;  // Windows language identifier
};

class ROraElHitrost : public ROraElement {
 public:
  explicit ROraElHitrost(float faktor = 1.0f, const T_ORAPOLOZAJ &polozaj = BREZ_POLOZAJA)
      : ROraElement(polozaj), faktor(faktor) {}
  ORA_KOPIRAJ(ROraElHitrost)
  int32_t Izpisi(RTokPodatkov &tok) const override;

  float faktor;
};

class ROraElGlasnost : public ROraElement {
 public:
  explicit ROraElGlasnost(float faktor = 1.0f, const T_ORAPOLOZAJ &polozaj = BREZ_POLOZAJA)
      : ROraElement(polozaj), faktor(faktor) {}
  ORA_KOPIRAJ(ROraElGlasnost)
  int32_t Izpisi(RTokPodatkov &tok) const override;

  float faktor;
};

class ROraElTon : public ROraElement {
 public:
  explicit ROraElTon(float osnova = 1.0f, float razpon = 1.0f, const T_ORAPOLOZAJ &polozaj = BREZ_POLOZAJA)
      : ROraElement(polozaj), osnova(osnova), razpon(razpon) {}
  ORA_KOPIRAJ(ROraElTon)
  int32_t Izpisi(RTokPodatkov &tok) const override;

  float osnova;
  float razpon;
};

// Phonemes given for the next word.
class ROraElIzgovarjava : public ROraElement {
 public:
  explicit ROraElIzgovarjava(const T_ORAPOLOZAJ &polozaj = BREZ_POLOZAJA) : ROraElement(polozaj) {}
  ROraElIzgovarjava(const T_ORAFONEM *fonemi, size_t n, const T_ORAPOLOZAJ &polozaj)
      : ROraElement(polozaj), fonemi(fonemi, n) {}
  ORA_KOPIRAJ(ROraElIzgovarjava)
  int32_t Izpisi(RTokPodatkov &tok) const override;

  RNizF fonemi;
};

// The morphological tag given for the next word.
class ROraElBesednaVrsta : public ROraElement {
 public:
  explicit ROraElBesednaVrsta(const T_ORAPOLOZAJ &polozaj = BREZ_POLOZAJA) : ROraElement(polozaj) {
    std::memcpy(msd, PRAZNA_MSD, DOLZINA_MSD);
  }
  ROraElBesednaVrsta(const char oznaka[DOLZINA_MSD], const T_ORAPOLOZAJ &polozaj) : ROraElement(polozaj) {
    std::memcpy(msd, oznaka, DOLZINA_MSD);
  }
  ORA_KOPIRAJ(ROraElBesednaVrsta)
  int32_t Izpisi(RTokPodatkov &tok) const override;

  char msd[DOLZINA_MSD];
};

// The start of a sentence segment; the flags are its kind.
class ROraElStavek : public ROraElement {
 public:
  explicit ROraElStavek(uint32_t zastavice = 0, const T_ORAPOLOZAJ &polozaj = BREZ_POLOZAJA)
      : ROraElement(polozaj), zastavice(zastavice) {}
  // The binary form; the stream's status tells whether it was whole.
  explicit ROraElStavek(RTokPodatkov &tok);
  ORA_KOPIRAJ(ROraElStavek)
  int32_t Izpisi(RTokPodatkov &tok) const override;
  int32_t Zapisi(RTokPodatkov &tok) const override;

  uint32_t zastavice;
};
