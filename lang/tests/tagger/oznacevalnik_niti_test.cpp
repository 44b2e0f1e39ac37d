// Taggers made and used on two threads at once, each over its own
// collection: every tagger answers with the tag ids of its own collection.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "lang/tagger/razlicice.h"
#include "lang/tests/support/oznacevalnik_pomoc.h"
#include "lang/tests/support/testnazbirka.h"

namespace {

// Builds taggers again and again and checks the readings of a few numbers
// against the collection's own tags; the number of wrong answers.
int Preveri(JzTestnaZbirka &z) {
  int napak = 0;
  for (int i = 0; i < 150; ++i) {
    JzOznacevalnikSL t(&z);
    oznpomoc::RPolje o(120);
    uint32_t n = t.PoisciOznakeOblike("1,5", o.Vrni(), 120, OBLIKA_VSE, 0, 0, 0);
    if (n != 54 || oznpomoc::Msd(z, o[0]) != "Kgzeia----er" ||
        oznpomoc::Msd(z, o[53]) != "Kgseoa------------D")
      ++napak;
    TJTSprostiOznake(o.Vrni(), 120);
    TJTInicializirajOznake(o.Vrni(), 120);
    n = t.PoisciOznakeOblike("21", o.Vrni(), 120, OBLIKA_VSE, 0, '.', 0);
    if (n != 18 + 57 || oznpomoc::Msd(z, o[0]) != "Kgzeia----mr" || oznpomoc::Msd(z, o[74]) != "Ov") ++napak;
    TJTSprostiOznake(o.Vrni(), 120);
    TJTInicializirajOznake(o.Vrni(), 120);
    n = t.PoisciOznakeOblike("Markija", o.Vrni(), 120, OBLIKA_VSE, 0, 0, 0);
    if (n != 1 || oznpomoc::Msd(z, o[0]) != oznpomoc::Vir("Smmer---e", 'n')) ++napak;
  }
  return napak;
}

TEST(OznacevalnikNiti, TwoTaggersOnTwoThreadsKeepTheirOwnIds) {
  JzTestnaZbirka a, b;
  // The second collection's ids are shifted, so a list shared between the
  // taggers would give one of them the other's ids.
  for (const char *m : {"Xa", "Xb", "Xc", "Xd", "Xe"}) b.VrniIdOznake(m);
  for (JzTestnaZbirka *z : {&a, &b})
    z->DodajBesedo("Markega", "Marko", "Smmer---e", 0, oznpomoc::MnogoPomenov());
  std::atomic<int> napak{0};
  std::thread prva([&] { napak += Preveri(a); });
  std::thread druga([&] { napak += Preveri(b); });
  prva.join();
  druga.join();
  EXPECT_EQ(napak.load(), 0);
}

}  // namespace
