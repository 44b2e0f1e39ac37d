#include "base/regznaki.h"

bool RRegElPoljubenZnakSGML::Razpoznaj(const char *besedilo, size_t pos, size_t len, unsigned) {
  if (!ImaZnak(besedilo, pos, len)) return Neuspeh(pos);
  if (besedilo[pos] != '&') return Uspeh(pos, pos + 1);
  for (size_t i = pos + 1; i < len; ++i) {
    char c = besedilo[i];
    if (c == ';') return Uspeh(pos, i + 1);
    if (c == '\0' || c == '&' || RegJePresledek(c, locale)) break;
  }
  // No reference: the '&' is a character of its own.
  return Uspeh(pos, pos + 1);
}
