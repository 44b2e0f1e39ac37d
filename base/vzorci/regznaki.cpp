/*
 * Matches one character of entity-coded text, counting a whole reference as one, and instantiates
 * the recognizer templates for char and char16_t.
 */
#include "base/vzorci/regznaki.h"

// In "a&lt;b" at pos 1 the ';' is at 4, so the match is [1, 5) and the next part starts at 'b'.
bool RRegElPoljubenZnakSGML::Razpoznaj(const char *besedilo, size_t pos, size_t len, unsigned) {
  if (!ImaZnak(besedilo, pos, len)) return Neuspeh(pos);
  if (besedilo[pos] != '&') return Uspeh(pos, pos + 1);
  for (size_t i = pos + 1; i < len; ++i) {
    char c = besedilo[i];
    if (c == ';') return Uspeh(pos, i + 1);
    // Another '&' ends the scan so that in "&x&lt;" the first '&' matches alone and the second can
    // still start its own reference. Stopping at 0 keeps the scan inside a text that ends before
    // len.
    if (c == '\0' || c == '&' || RegJePresledek(c, locale)) break;
  }
  // No reference: the '&' is a character of its own.
  return Uspeh(pos, pos + 1);
}

// Both character types of every generic recognizer, built once here.
#include "base/vzorci/regnaslovi.h"
#include "base/vzorci/regstevila.h"

// Explicit instantiation compiles every ordinary member, called or not, so each must be valid for
// both types, with its definition included above.
#define REG_OBE_VRSTI(razred)  \
  template class razred<char>; \
  template class razred<char16_t>;
// The macro supplies the semicolons, so these lines carry none.
REG_OBE_VRSTI(RRegElNizP)
REG_OBE_VRSTI(RRegElVejitevNizovP)
REG_OBE_VRSTI(RRegElZnakP)
REG_OBE_VRSTI(RRegElPresledekP)
REG_OBE_VRSTI(RRegElLociloP)
REG_OBE_VRSTI(RRegElPresledekAliLociloP)
REG_OBE_VRSTI(RRegElKonecVrsticeP)
REG_OBE_VRSTI(RRegElMaskaP)
REG_OBE_VRSTI(RRegElPonavljanjeP)
REG_OBE_VRSTI(RRegElStevnikCeli10P)
REG_OBE_VRSTI(RRegElIPv4NaslovP)
REG_OBE_VRSTI(RRegElIPv6NaslovP)
REG_OBE_VRSTI(RRegElDNSNaslovZnakP)
REG_OBE_VRSTI(RRegElDNSNaslovP)
REG_OBE_VRSTI(RRegElIPv6IDObmocjaZnakP)
REG_OBE_VRSTI(RRegElURLUporabnikZnakP)
REG_OBE_VRSTI(RRegElURLGesloZnakP)
REG_OBE_VRSTI(RRegElURLPotZnakP)
REG_OBE_VRSTI(RRegElStevnikCeli10LTP)
REG_OBE_VRSTI(RRegElUlomekP)
REG_OBE_VRSTI(RRegElSteviloRacionalnoP)
REG_OBE_VRSTI(RRegElSteviloDecimalnoP)
REG_OBE_VRSTI(RRegElDatumP)
REG_OBE_VRSTI(RRegElCasP)
REG_OBE_VRSTI(RRegElStevnikRimskiP)
REG_OBE_VRSTI(RRegElTelefonskaStevilkaP)
#undef REG_OBE_VRSTI
