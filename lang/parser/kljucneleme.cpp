// The key lemmas of the variants, cached per collection and key table.
#include "lang/parser/kljucneleme.h"

#include <algorithm>
#include <cstring>

#include "base/niti/sinhro.h"
#include "lang/dictionaries/zbirka.h"

namespace {

// The last tables looked up, by collection identity (0 is no collection's)
// and table. A parser copies its entry, so an entry can give way to a newer
// collection while parsers of its own still run. Read and written only
// under the lock.
constexpr int kShranjenih = 8;

struct T_LemeZbirke {
  uint64_t zbirka;
  const char *const *kljuci;
  uint32_t leme[NAJVEC_KLJUCNIH_LEM];
};

struct T_ShrambaLem {
  RNevarenOdsek zaklep;
  T_LemeZbirke zbirke[kShranjenih] = {};
  int naslednja = 0;  // the entry the next new table takes
};

T_ShrambaLem &Shramba() {
  static T_ShrambaLem shramba;
  return shramba;
}

}  // namespace

uint32_t LemaKljuca(JzZbirka *zbirka, const char *kljuc) {
  uint32_t lema = 0, oznaka = 0;
  return zbirka->PoisciGeslo(kljuc, &lema, &oznaka) < 0 ? 0 : lema;
}

void PoisciKljucneLeme(JzZbirka *zbirka, const char *const *kljuci, int32_t n, uint32_t *leme) {
  n = std::clamp(n, 0, NAJVEC_KLJUCNIH_LEM);
  T_ShrambaLem &s = Shramba();
  RCakalnik cakalnik(&s.zaklep);
  const uint64_t id = zbirka->VrniIdentiteto();
  const T_LemeZbirke *najdene = nullptr;
  for (const T_LemeZbirke &e : s.zbirke)
    if (e.zbirka == id && e.kljuci == kljuci) najdene = &e;
  if (!najdene) {
    // Looked up in full before the entry is taken, so a lookup that raises
    // leaves no half-filled entry behind.
    T_LemeZbirke nove{id, kljuci, {}};
    for (int32_t k = 0; k < n; ++k) nove.leme[k] = LemaKljuca(zbirka, kljuci[k]);
    T_LemeZbirke &e = s.zbirke[s.naslednja];
    s.naslednja = (s.naslednja + 1) % kShranjenih;
    e = nove;
    najdene = &e;
  }
  std::memcpy(leme, najdene->leme, static_cast<size_t>(n) * sizeof(uint32_t));
}
