// The properties of the pronunciation queries (naglaslastnosti.h).
#include "lang/tests/support/naglaslastnosti.h"

#include <cstring>
#include <memory>
#include <string>

#include "lang/interface/poizvedbe.h"
#include "lang/interface/zbirkarocaj.h"
#include "lang/tests/support/testnazbirka.h"

namespace {

// A collection whose accent id 1 gives the string under test.
class JzEnNaglas : public JzTestnaZbirka {
 public:
  // Ids other than 1 give null. The pointer goes into naglas itself, so it holds only until the
  // next assignment to the string.
  const char *VrniNaglas(uint32_t idNaglasa) override { return idNaglasa == 1 ? naglas.c_str() : nullptr; }
  std::string naglas;
};

struct T_ROCAJ {
  RTJTZbirka rocaj;
  JzEnNaglas *zbirka;
  // The handle takes ownership of the collection; the raw pointer stays beside it only so that the
  // string can be changed between runs.
  T_ROCAJ() : zbirka(new JzEnNaglas) { rocaj.zbirka.reset(zbirka); }
};

// An output of exactly its capacity on the heap, so that a write past it is
// caught.
template <class T>
std::unique_ptr<T[]> Izhod(size_t kapaciteta) {
  std::unique_ptr<T[]> p(new T[kapaciteta + 1]);
  // The slot at index kapaciteta is the guard, outside the capacity told to the query. With
  // capacity 0 it is the only slot.
  for (size_t i = 0; i <= kapaciteta; ++i) p[i] = T(0x5A);
  return p;
}

// A terminator counts only below the capacity, so capacity 0 gives false and a query answering 0
// there breaks the property.
template <class T>
bool Zakljucen(const T *p, size_t kapaciteta) {
  for (size_t i = 0; i < kapaciteta; ++i)
    if (p[i] == T(0)) return p[kapaciteta] == T(0x5A);
  return false;
}

}  // namespace

const char *PreveriNaglas(const uint8_t *podatki, size_t n) {
  static T_ROCAJ h;
  if (n == 0) return nullptr;
  // A first byte of 37 gives capacity 5, short enough to reach the truncated results as well.
  size_t kapaciteta = podatki[0] % 32;
  const char *t = reinterpret_cast<const char *>(podatki + 1);
  std::string &s = h.zbirka->naglas;
  // The input need not hold a NUL, so the search for one is bounded by the n - 1 bytes left; n ==
  // 1 tests an empty string.
  s.assign(t, strnlen(t, n - 1));

  auto drugi = Izhod<char>(kapaciteta);
  int32_t r2 = TJTVrniNaglasSgml(&h.rocaj, 1, drugi.get(), kapaciteta);
  auto prvi = Izhod<char>(kapaciteta);
  int32_t r1 = TJTVrniPrviDelNaglasa(&h.rocaj, 1, prvi.get(), kapaciteta);
  auto siroki = Izhod<char16_t>(kapaciteta);
  int32_t rw = TJTVrniNaglas(&h.rocaj, 1, siroki.get(), kapaciteta);

  if (drugi[kapaciteta] != 0x5A || prvi[kapaciteta] != 0x5A || siroki[kapaciteta] != 0x5A)
    return "a write past the capacity";
  if (r2 != 0 && r2 != OPOMBA_TJT_ODREZANO && r2 != NAPAKA_TJT_NINAGLASA) return "an accented form's status";
  if (r1 != 0 && r1 != OPOMBA_TJT_ODREZANO && r1 != NAPAKA_TJT_NIPRVEGADELA) return "a first part's status";
  if ((rw == NAPAKA_TJT_NINAGLASA) != (r2 == NAPAKA_TJT_NINAGLASA)) return "the two forms disagree";
  // Without a '#' there is nothing to split, so both part queries must answer with a negative
  // status.
  if (s.find('#') == std::string::npos && (r1 >= 0 || r2 >= 0)) return "a part without a '#'";
  if (r2 == 0 && !Zakljucen(drugi.get(), kapaciteta)) return "an accented form not ended";
  if (r1 == 0 && !Zakljucen(prvi.get(), kapaciteta)) return "a first part not ended";
  if (rw == 0 && !Zakljucen(siroki.get(), kapaciteta)) return "a UTF-16 form not ended";
  if (r2 == 0) {
    // For "ab#cd" the accented form is "cd", d is "#cd", and the last three characters of the
    // string must equal it. Only status 0 is compared, since a truncated form need not reach the
    // end.
    std::string d = std::string("#") + drugi.get();
    if (s.size() < d.size() || s.compare(s.size() - d.size(), d.size(), d) != 0)
      return "the accented form is not what follows a '#'";
    if (r1 == 0 && std::string(prvi.get()) + d != s) return "the two parts are not the string";
  }
  // Checked apart from the second form, which may have been truncated: for "ab#cd" the first three
  // characters must be "ab#".
  if (r1 == 0 && s.compare(0, std::strlen(prvi.get()) + 1, std::string(prvi.get()) + "#") != 0)
    return "the first part is not what precedes a '#'";
  return nullptr;
}
