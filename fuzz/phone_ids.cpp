// Speech-API phone ids and context categories, as a client or a lexicon
// hands them over: the input's UTF-16 units (up to its first 0) read as a
// pronunciation and as a <context> category. Properties: the reading
// covers the input exactly, each step takes the longest row that matches
// there (or one unknown unit as 128), the phoneme string holds one code a
// step and no 0; a tag is 0-terminated within its 20 bytes, is whole UTF-8
// and makes a cut only when it begins with a letter other than "-".
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz/property.h"
#include "sapi/fragmenti/fonemims.h"
#include "sapi/fragmenti/oznake.h"

namespace {

size_t Ujemanje(const char16_t *besedilo, const char16_t *idji) {
  size_t n = 0;
  while (idji[n] && besedilo[n] == idji[n]) ++n;
  return idji[n] ? 0 : n;
}

bool CeloUTF8(const char *s, size_t n) {
  for (size_t i = 0; i < n;) {
    unsigned char b = static_cast<unsigned char>(s[i]);
    size_t dolzina = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (dolzina == 0 || i + dolzina > n) return false;
    for (size_t k = 1; k < dolzina; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += dolzina;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::u16string vhod(size / 2, u'\0');
  std::memcpy(vhod.data(), data, vhod.size() * 2);
  vhod.resize(std::char_traits<char16_t>::length(vhod.c_str()));
  const char16_t *p = vhod.c_str();

  RNizFMS niz;
  niz.DodajFoneme(p);
  size_t korakov = 0;
  for (size_t i = 0; i < vhod.size(); ++korakov) {
    size_t dolzina;
    T_ORAFONEM koda = PreberiFonemMS(p + i, &dolzina);
    Check(dolzina >= 1 && i + dolzina <= vhod.size(), "a step stays inside the input");
    size_t najdaljse = 0;
    for (const T_FONEMMS &vrstica : PhoneTable)
      najdaljse = std::max(najdaljse, Ujemanje(p + i, vrstica.idji));
    Check(najdaljse ? dolzina == najdaljse && koda != FONEM_NEZNAN : dolzina == 1 && koda == FONEM_NEZNAN,
          "each step takes the longest matching row");
    Check(korakov < niz.VrniDolzino() && niz[korakov] == koda, "the string holds the code of each step");
    i += dolzina;
  }
  Check(niz.VrniDolzino() == korakov && niz[korakov] == FONEM_KONEC, "one code a step, then the end");

  char oznaka[DOLZINA_MSD];
  std::memset(oznaka, 'x', sizeof oznaka);
  bool rez = OznakaKonteksta(p, oznaka);
  if (rez) {
    size_t n = strnlen(oznaka, DOLZINA_MSD);
    Check(n < DOLZINA_MSD, "the tag ends within its bytes");
    Check(CeloUTF8(oznaka, n), "the tag is whole UTF-8");
    Check(n > 0 && oznaka[0] != '-', "a cut's tag names its first letter");
  }
  return 0;
}
