// The pre-recordings reader: the input is a pre-recordings file. Every
// reader gives a status and what it accepts meets the invariants (the
// property check of the mutation tests); recordings that read without error
// written with the writer read back without error to what writes the same
// bytes again.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/glas/glas.h"
#include "engine/glas/pisec.h"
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
  const std::string prvic = Zapisi(posnetki);
  RPomDatoteka z(const_cast<char *>(prvic.data()), prvic.size(), false);
  RPosnetki nazaj;
  Check(PreberiPosnetkeDatoteke(z, nazaj) == 0 && nazaj.VrniStevilo() == posnetki.VrniStevilo(),
        "written recordings read back");
  Check(Zapisi(nazaj) == prvic, "recordings read back write the same bytes");
  return 0;
}
