// The collection file: the input is a collection file's image, read from a
// block of exactly its size so that the sanitizers see any read past it.
// Every pattern, multi-word unit and description lookup (with the ids of
// the lexicon the seeds were written from, and random ones) answers within
// its buffers and its room; the file of that lexicon, written afresh at
// start, answers what the writer was given.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/property.h"
#include "lang/tests/support/vzorcipomoc.h"

namespace {

struct RStanje {
  pomoc::RZbirkaVzorcev zbirka;  // the pair's tag table comes from its file
  std::vector<std::vector<pomoc::T_ZETON>> besedila;
  std::vector<uint8_t> izvirnik;

  RStanje() {
    Check(zbirka.z && zbirka.z->Stanje == 0, "the lexicon's file opens");
    besedila = pomoc::BesedilaZvez(zbirka.l, *zbirka.z);
    izvirnik = zbirka.l.Slika();
    Check(pomoc::PreveriIzvirnik(*zbirka.z, zbirka.l).empty(), "the written file answers the lexicon");
  }
};

RStanje &Stanje() {
  static RStanje stanje;
  return stanje;
}

uint32_t Seme(const uint8_t *data, size_t size) {
  uint32_t h = 2166136261u;
  for (size_t i = 0; i < size; i += 1 + size / 64) h = (h ^ data[i]) * 16777619u;
  return h;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  RStanje &s = Stanje();
  if (size == 0) return 0;
  std::unique_ptr<uint8_t[]> slika(new uint8_t[size]);
  std::memcpy(slika.get(), data, size);
  pomoc::TestniPar &par = s.zbirka.par;
  JzZbirka2 z(&par.parametri, TJT_JEZIK_SL, TJT_JEZIK_SL, nullptr, nullptr, nullptr, nullptr, slika.get(),
              size, nullptr, pomoc::kPosebnaGeslaZvez);
  z.NastaviSkupnePodatke(par.tabela.get(), &par.zaklep, nullptr, nullptr, 2);
  Check(z.Stanje == 0 || z.Stanje == TJT_ZBIRKA_ZNACKA || z.Stanje == TJT_ZBIRKA_RAZLICICA ||
            z.Stanje == TJT_ZBIRKA_RAZDELKI,
        "a known state");
  if (z.Stanje != 0) return 0;
  const std::string napaka = pomoc::PreveriPoizvedbe(z, s.zbirka.l, s.besedila, Seme(data, size));
  Check(napaka.empty(), napaka.c_str());
  if (size == s.izvirnik.size() && std::memcmp(data, s.izvirnik.data(), size) == 0)
    Check(pomoc::PreveriIzvirnik(z, s.zbirka.l).empty(), "an unchanged file answers the lexicon");
  return 0;
}
