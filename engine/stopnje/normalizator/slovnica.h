// The normaliser's grammar: the recognizers that find the parts of a
// number, date, time, score, money amount, phone number or IPv4 address
// inside one token, built once and kept together. The composites share
// their parts, so a part's result holds only until the next composite that
// shares it runs; read a match's parts before trying another. Matches start
// with the flags 0, money amounts and scores with REG_BREZ_VELIKOSTI.
#pragma once

#include <cstdint>

#include "base/vzorci/regelement.h"
#include "base/vzorci/regnaslovi.h"
#include "base/vzorci/regstevila.h"
#include "base/vzorci/regznaki.h"
#include "engine/stopnje/normalizator/razpoznavalniki.h"

// The largest value the language library says as a number (it takes signed
// 64 bits); every integer of the grammar marks a larger value prekoracen.
constexpr uint64_t ORA_NAJVECJE_STEVILO = INT64_MAX;

class ROraSlovnica {
 public:
  using Maska = RRegElMaskaP<char16_t>;
  using Znak = RRegElZnakP<char16_t>;
  using Celo = RRegElStevnikCeli10P<char16_t>;

  // The date recognizers by order, datumi[k] with the order 1 << k
  // (DATUM_DMY, DATUM_MDY, DATUM_YMD, DATUM_YM, DATUM_MY, DATUM_DM, DATUM_MD).
  static constexpr int STEVILO_DATUMOV = 7;

  ROraSlovnica();
  ROraSlovnica(const ROraSlovnica &) = delete;
  ROraSlovnica &operator=(const ROraSlovnica &) = delete;

  RRegElPresledekP<char16_t> presledek;
  Maska plus;
  Maska minus;
  Maska plusMinus;
  Maska eksponentPlus;
  Maska eksponentMinus;
  Maska lociloTisocic;
  Maska lociloDecimalk;
  // "0" to "9" alone (IPv4 octets).
  Znak stevke[10];
  // Everything that reads as the digit k: the ASCII digit, its circled,
  // parenthesised and full-width forms, and "o", "O" for 0 and "l" for 1.
  Maska naboriStevk[10];
  Celo celo;
  RRegElStevnikCeli10LTP<char16_t> celoTisocice;
  Celo stevec;
  Maska ulomkovaCrta;
  Celo imenovalec;
  RRegElUlomekP<char16_t> ulomek;
  RRegElSteviloRacionalnoP<char16_t> racionalno;
  Celo decimalke;
  Maska eksponentCrka;
  Celo eksponent;
  RRegElSteviloDecimalnoP<char16_t> decimalno;
  // 1, 5, 10, 50, 100, 500, 1000, 5000 and 10000.
  Maska rimskiSimboli[9];
  RRegElStevnikRimskiP<char16_t> rimsko;
  RRegElVejitevNizovP<char16_t> valuta;
  RRegElSteviloMonetarnoP<char16_t> monetarno;
  Celo rezultatLevo;
  Maska rezultatLocilo;
  Celo rezultatDesno;
  RRegElRezultatP<char16_t> rezultat;
  Celo dan;
  Celo mesec;
  Celo leto;
  Maska lociloDatuma;
  RRegElDatumP<char16_t> datumi[STEVILO_DATUMOV];
  Celo ure;
  Celo minute;
  Celo sekunde;
  Celo delciSekunde;
  Maska lociloCasa;
  RRegElCasP<char16_t> cas;
  Znak pika;
  RRegElIPv4NaslovP<char16_t> ipv4;
  Maska telefonskeStevke;
  Znak telefonskiPlus;
  Maska oklepaj;
  Maska zaklepaj;
  Maska telefonskiPomisljaji;
  RRegElTelefonskaStevilkaP<char16_t> telefonska;
  // What a reader skips after a number: the full stop of an ordinal, the
  // sign of a multiplicative.
  Maska vrstilnaPika;
  Maska znakMnozenja;
};
