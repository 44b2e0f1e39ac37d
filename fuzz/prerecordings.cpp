// The pre-recordings reader: the input is a pre-recordings file. Every
// reader gives a status and what it accepts meets the invariants (the
// property check of the mutation tests); recordings that read without error
// written with the writer read back without error to what writes the same
// bytes again. The pre-recordings stage adapts every recorded sound to its
// recorded duration and F0 at two rates: the epochs it gives ascend within
// the new sound, and a cross-faded sound is never longer than the recorded.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/model/glas/glas.h"
#include "engine/model/glas/pisec.h"
#include "engine/stopnje/posnetki/predposnetki.h"
#include "engine/tests/support/preveri_glas.h"
#include "fuzz/gtest_property.h"
#include "fuzz/property.h"

namespace {

std::string Zapisi(const RPosnetki &posnetki) {
  std::vector<const ROraSeznamElementov *> p;
  for (size_t i = 0; i < posnetki.VrniStevilo(); ++i) p.push_back(&posnetki[i]);
  RPomDatoteka d;
  RPisecGlasu pisec(d);
  Check(pisec.PisiFormat(16000) == 0 && pisec.PisiPosnetke(p.data(), p.size()) == 0, "the recordings write");
  return std::string(static_cast<const char *>(d.VrniPodatke()), static_cast<size_t>(d.VrniVelikost()));
}

void Prilagodi(const ROraStPredposnetki &stopnja, const ROraSeznamElementov &posnetek) {
  struct T_PAR {
    const ROraElFonem *fonem;
    const ROraElZvokFonema *zvok;
  };
  std::vector<T_PAR> pari;
  for (auto *v = posnetek.VrniPrvo(); v; v = v->naslednje) {
    if (auto *f = dynamic_cast<const ROraElFonem *>(v->vrednost))
      pari.push_back({f, nullptr});
    else if (auto *z = dynamic_cast<const ROraElZvokFonema *>(v->vrednost); z && !pari.empty())
      pari.back().zvok = z;
  }
  for (size_t j = 0; j < pari.size(); ++j) {
    const ROraElZvokFonema *z = pari[j].zvok;
    if (!z || z->vzorci.VrniStevilo() == 0) continue;
    const ROraElZvokFonema *prej = j > 0 ? pari[j - 1].zvok : nullptr;
    const ROraElZvokFonema *potem = j + 1 < pari.size() ? pari[j + 1].zvok : nullptr;
    for (float hitrost : {0.5f, 2.0f}) {
      ROraElZvokFonema izhod;
      const float ms = pari[j].fonem->trajanje / hitrost;
      if (z->oznake.VrniStevilo() == 0) {
        stopnja.SkrajsajSPrelivom(*z, ms, 16000, izhod);
        Check(izhod.vzorci.VrniStevilo() <= z->vzorci.VrniStevilo(), "a cross-fade is never longer");
        continue;
      }
      stopnja.PrilagodiPosnetek(prej, *z, potem, ms, pari[j].fonem->f0, 16000, izhod);
      const size_t n = izhod.vzorci.VrniStevilo();
      for (size_t k = 0; k < izhod.oznake.VrniStevilo(); ++k) {
        Check(izhod.oznake[k] <= n, "epochs lie within the adapted sound");
        Check(k == 0 || izhod.oznake[k] >= izhod.oznake[k - 1], "epochs ascend");
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  fuzzgtest::AbortOnFailedAssertions();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  testni::PreberiVse(data, size);

  RPomDatoteka d(const_cast<uint8_t *>(data), size, false);
  RPosnetki posnetki;
  if (PreberiPosnetkeDatoteke(d, posnetki) != 0) return 0;
  // The stage's Hann table, without a file.
  static ROraStPredposnetki *stopnja = [] {
    auto *s = new ROraStPredposnetki(u"");
    s->ROraStopnjaHanning::Inicializiraj();
    return s;
  }();
  for (size_t i = 0; i < posnetki.VrniStevilo(); ++i) Prilagodi(*stopnja, posnetki[i]);
  const std::string prvic = Zapisi(posnetki);
  RPomDatoteka z(const_cast<char *>(prvic.data()), prvic.size(), false);
  RPosnetki nazaj;
  Check(PreberiPosnetkeDatoteke(z, nazaj) == 0 && nazaj.VrniStevilo() == posnetki.VrniStevilo(),
        "written recordings read back");
  Check(Zapisi(nazaj) == prvic, "recordings read back write the same bytes");
  return 0;
}
