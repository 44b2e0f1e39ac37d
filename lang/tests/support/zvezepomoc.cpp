// The multi-word units a collection finds (zvezepomoc.h).
#include "lang/tests/support/zvezepomoc.h"

#include <memory>

#include "lang/tests/support/vzorcipomoc.h"

namespace pomoc {

std::vector<std::string> ZvezeBesed(JzZbirka2 &z, const std::vector<std::string> &besede,
                                    std::vector<uint32_t> *leme) {
  constexpr int32_t kProstor = 400;
  std::vector<T_ZETON> zetoni;
  std::unique_ptr<TOznakaBesede[]> o(new TOznakaBesede[kProstor]);
  for (const std::string &b : besede) {
    TJTInicializirajOznake(o.get(), kProstor);
    // The count is held between 0 and 400 so that the copied range stays inside the array: 450
    // would copy 400 readings, a negative result none.
    int32_t n = std::min(z.PoisciBesedo(b.c_str(), o.get(), kProstor, 1, 0), kProstor);
    zetoni.push_back({b, std::vector<TOznakaBesede>(o.get(), o.get() + std::max(n, 0))});
  }
  RBesedilo t(zetoni);
  // Only a reference into t, so t has to live until the unit lookup has returned.
  const JzPodatkiBesedila &p = t.zapis;
  // The same array now takes the units; the words' readings already sit in zetoni.
  TJTInicializirajOznake(o.get(), kProstor);
  int32_t n = z.PoisciVecbesedneZveze(p.steviloBesed, p.oznake, p.prvaOznaka, p.steviloOznak, o.get(),
                                      kProstor, 0, &p, t.besedilo.c_str());
  std::vector<std::string> izid;
  if (leme) leme->clear();
  // Here n is not clamped, so the second condition keeps i inside the array, and a negative n
  // gives an empty result.
  for (int32_t i = 0; i < n && i < kProstor; ++i) {
    if (leme) leme->push_back(o[i].idLeme);
    const char *lema = z.VrniLemoBrezOznak(o[i].idLeme, nullptr, -1, 0);
    izid.push_back(std::string(lema ? lema : "") + "+" + std::string(z.VrniMsd(o[i].idOznake)).substr(0, 18));
  }
  TJTSprostiOznake(o.get(), kProstor);
  return izid;
}

}  // namespace pomoc
