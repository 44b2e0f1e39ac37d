#include "lang/interface/internal/oblikebesedila.h"

#include "platform/codepage.h"

namespace oblike_besedila {

size_t T_KODNASTRAN::Izhod(char *izhod, size_t prostor, const char *besedilo, size_t dolzina,
                           bool &odrezano) {
  // The decoder also stops before a character whose bytes do not fit, so
  // whether all of it fit is told by decoding it whole first: a byte of
  // library text never takes more than three bytes of the code page.
  size_t d = DolzinaDo(besedilo, dolzina);
  RNizA cela;
  char *p = cela.Pripravi(3 * d + 4);
  size_t n = SgmlVVecbajtno(p, 3 * d + 5, besedilo, d, 0, nullptr, nullptr, CP_ACP);
  odrezano = n >= prostor;
  if (!odrezano) {
    std::memcpy(izhod, p, n + 1);
    return n;
  }
  return SgmlVVecbajtno(izhod, prostor, besedilo, d, 0, nullptr, nullptr, CP_ACP);
}

}  // namespace oblike_besedila
