/*
 * Fills a prosody block from text, one typed value per line at a byte offset. The block is reset
 * first, so offsets not named keep their initial value, and a later line overwrites an earlier
 * one. The first bad line ends the reading with its number, leaving earlier values in place.
 */
#include "tools/glas/proz.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <sstream>

bool PreberiTabeloProzodije(const std::string &besedilo, T_ORAPROZODIJA &blok, std::string &napaka) {
  blok = T_ORAPROZODIJA{};
  std::istringstream vhod(besedilo);
  std::string vrstica;
  for (int st = 1; std::getline(vhod, vrstica); ++st) {
    if (vrstica.empty() || vrstica[0] == '#') continue;
    std::istringstream v(vrstica);
    std::string odmikBesedilo, vrsta, vrednost, ostanek;
    if (!(v >> odmikBesedilo)) continue;
    auto Napaka = [&](const std::string &s) {
      napaka = "line " + std::to_string(st) + ": " + s;
      return false;
    };
    // Exactly three fields: a fourth one is an error too.
    if (!(v >> vrsta >> vrednost) || (v >> ostanek)) return Napaka("offset type value");
    char *konec;
    unsigned long odmik = std::strtoul(odmikBesedilo.c_str(), &konec, 10);
    if (*konec) return Napaka("bad offset " + odmikBesedilo);
    size_t velikost = vrsta == "u8" ? 1 : 4;
    if (vrsta != "u8" && vrsta != "u32" && vrsta != "i32" && vrsta != "f32")
      return Napaka("bad type " + vrsta);
    // Subtracting from the block size avoids a wrap with huge offsets. "-1" converts to the
    // largest unsigned long and is refused here.
    if (odmik > VELIKOST_PROZODIJE - velikost) return Napaka("offset outside the block");
    // The conversions set errno on a range error but do not clear it on success.
    errno = 0;
    if (vrsta == "f32") {
      float f = std::strtof(vrednost.c_str(), &konec);
      if (*konec || errno) return Napaka("bad value " + vrednost);
      blok.Nastavi<float>(odmik, f);
    } else {
      long long n = std::strtoll(vrednost.c_str(), &konec, 10);
      if (*konec || errno) return Napaka("bad value " + vrednost);
      // The wider type lets range errors show before the cast: -1 as u32 is refused instead of
      // becoming 4294967295.
      bool vMejah = vrsta == "u8"    ? n >= 0 && n <= 255
                    : vrsta == "u32" ? n >= 0 && n <= 4294967295LL
                                     : n >= INT32_MIN && n <= INT32_MAX;
      if (!vMejah) return Napaka("value out of range " + vrednost);
      if (vrsta == "u8")
        blok.Nastavi<uint8_t>(odmik, static_cast<uint8_t>(n));
      else if (vrsta == "u32")
        blok.Nastavi<uint32_t>(odmik, static_cast<uint32_t>(n));
      else
        blok.Nastavi<int32_t>(odmik, static_cast<int32_t>(n));
    }
  }
  return true;
}
