// Mutated voice and pre-recordings files give statuses, never a crash or a
// read outside the data.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/jedro/nakljucno.h"
#include "engine/model/elementi/elementi.h"
#include "engine/model/glas/pisec.h"
#include "engine/tests/support/preveri_glas.h"

namespace {
// A valid file image is built with the voice writer, damaged at random, and handed to the readers
// to see that they survive it. Izvor puts diphone sets, prosody, an extra block and recordings
// into one string, so a single image exercises several readers. Mutiraj then changes a copy in
// place, and the test repeats this with one to three changes a round.
std::string Izvor() {
  RPomDatoteka d;
  RPisecGlasu p(d);
  T_ORADIFON difoni[4];
  T_ORAFONEM pari[4][2] = {{61, 1}, {1, 4}, {4, 61}, {61, 61}};
  for (int i = 0; i < 4; ++i) {
    difoni[i].levi = pari[i][0];
    difoni[i].desni = pari[i][1];
    for (int k = 0; k < 40; ++k) {
      difoni[i].leva.vzorci.Dodaj(static_cast<int16_t>(k * 100));
      difoni[i].desna.vzorci.Dodaj(static_cast<int16_t>(-k));
    }
    if (i == 1) {
      for (uint64_t m : {5, 15, 25, 35}) difoni[i].leva.oznake.Dodaj(m);
      difoni[i].leva.perioda = 10;
    }
  }
  T_ORAPROZODIJA pro;
  pro.Nastavi<float>(0, 1.0f);
  p.PisiFormat(16000);
  p.PisiProzodijo(pro);
  p.PisiDifone(difoni, 4);
  p.PisiBlok(BLOK_KON, "kon", 3);
  p.PisiFormat(44100);
  p.PisiDifone(difoni + 1, 2);

  ROraSeznamElementov posnetek;
  posnetek.DodajElement(new ROraElStavek(2, {0, 3}));
  posnetek.DodajElement(new ROraElFonem(1, {0, 1}));
  const T_ORAVZOREC16M vzorci[] = {1, 2, 3, 4, 5, 6};
  const uint64_t oznake[] = {1, 3, 5};
  posnetek.DodajElement(new ROraElZvokFonema(2, oznake, 3, vzorci, 6, {0, 1}));
  const ROraSeznamElementov *ps[] = {&posnetek, &posnetek};
  p.PisiFormat(16000);
  p.PisiPosnetke(ps, 2);
  return std::string(static_cast<const char *>(d.VrniPodatke()), d.VrniVelikost());
}

// One change of a kind chosen at random: flipped bytes, a count or offset
// overwritten with an extreme value, a cut, a byte inserted or removed.
void Mutiraj(std::string &s, RNakljucno &r) {
  switch (r.VrniStevilo() % 5) {
    case 0:
      // The mask is 1 to 255, never 0, so a single flip does change its byte.
      for (uint32_t i = 0, n = 1 + r.VrniStevilo() % 8; i < n && !s.empty(); ++i)
        s[r.VrniStevilo() % s.size()] ^= static_cast<char>(1 + r.VrniStevilo() % 255);
      break;
    case 1: {
      static const uint32_t skrajne[] = {0, 1, 2, 0xFFFF, 0x10000, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF};
      if (s.size() < 4) break;
      uint32_t v = skrajne[r.VrniStevilo() % 8];
      // Offsets run from 0 to size - 4, which keeps the four bytes inside the string; memcpy
      // allows an unaligned place.
      std::memcpy(s.data() + r.VrniStevilo() % (s.size() - 3), &v, 4);
      break;
    }
    case 2: s.resize(r.VrniStevilo() % (s.size() + 1)); break;
    case 3: s.insert(s.begin() + r.VrniStevilo() % (s.size() + 1), static_cast<char>(r.VrniStevilo())); break;
    default:
      if (!s.empty()) s.erase(s.begin() + r.VrniStevilo() % s.size());
  }
}
}  // namespace

TEST(MutiraneDatotekeGlasu, GiveStatusesOnly) {
  const std::string izvor = Izvor();
  testni::PreberiVse(izvor.data(), izvor.size());
  // The fixed seed makes runs repeat. The generator carries on between rounds, so replaying round
  // i needs the draws of the rounds before it.
  RNakljucno r(48049);
  for (int i = 0; i < 4000; ++i) {
    std::string s = izvor;
    for (uint32_t k = 0, n = 1 + r.VrniStevilo() % 3; k < n; ++k) Mutiraj(s, r);
    SCOPED_TRACE(i);
    testni::PreberiVse(s.data(), s.size());
    // Stopping at the first failure leaves the traced i as the round that broke.
    if (::testing::Test::HasFailure()) break;
  }
}
