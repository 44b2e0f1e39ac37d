/*
 * Gives the engine's morphological tags for two kinds of speech-API markup. A part of speech
 * becomes a single letter, while a context category either carries its own tag after "msd_" or is
 * looked up in kKonteksti. Both category paths fill the whole DOLZINA_MSD buffer, the first
 * padding with zeros and the second with "-" before a final zero.
 */
#include "sapi/fragmenti/oznake.h"

#include <cstring>

#include "base/nizi/pretvorbe.h"

namespace {

struct T_KONTEKST {
  const char *kategorija;
  const char *oznaka;  // the given letters; "-" fills the rest
};

constexpr T_KONTEKST kKonteksti[] = {
    {"date_mdy", "Odm"},
    {"date_dmy", "Odd"},
    {"date_ymd", "Odl"},
    {"date_ym", "Odf"},
    {"date_my", "Odb"},
    {"date_dm", "Oda"},
    {"date_md", "Odc"},
    {"time", "Or"},
    {"number_cardinal", "K----a"},
    {"number_fraction", "K----a"},
    {"number_decimal", "K----a"},
    {"number_roman", "K----r"},
    {"phone_number", "Ot"},
    {"currency", "Oo"},
    {"web_url", "Onu"},
    {"email_address", "One"},
};

constexpr char16_t MaleAscii(char16_t c) { return c >= u'A' && c <= u'Z' ? c + (u'a' - u'A') : c; }

// Whether the text begins with the lower-case ASCII name (whole when `cela`).
bool Zacne(const char16_t *besedilo, const char *ime, bool cela, size_t *dolzina) {
  size_t i = 0;
  // A text shorter than the name fails at its terminator, which equals no letter of the name, so
  // nothing is read past its end.
  for (; ime[i]; ++i)
    if (MaleAscii(besedilo[i]) != static_cast<unsigned char>(ime[i])) return false;
  *dolzina = i;
  return !cela || besedilo[i] == 0;
}

}  // namespace

char CrkaBesedneVrste(int32_t vrsta) {
  switch (vrsta) {
    case SPPS_Noun: return 'S';
    case SPPS_Verb: return 'G';
    case SPPS_Modifier: return 'R';
    case SPPS_Interjection: return 'M';
    default: return '-';
  }
}

bool OznakaKonteksta(const char16_t *kategorija, char oznaka[DOLZINA_MSD]) {
  if (!kategorija) return false;
  size_t n;
  if (Zacne(kategorija, "msd_", false, &n)) {
    RNizA utf8 = PretvoriVUTF8(kategorija + n, SIZE_MAX);
    const char *z = utf8.VrniNiz();
    size_t dolzina = utf8.VrniDolzino();
    if (dolzina > DOLZINA_MSD - 1) {
      // z[dolzina] is the first byte left out. If it continues a character, that character
      // straddles the cut and is dropped whole: a two-byte one at 18 and 19 shortens a cut at 19
      // to 18.
      dolzina = DOLZINA_MSD - 1;
      // Back to the start of a character that does not fit whole.
      while (dolzina > 0 && (static_cast<unsigned char>(z[dolzina]) & 0xC0) == 0x80) --dolzina;
    }
    std::memcpy(oznaka, z, dolzina);
    std::memset(oznaka + dolzina, 0, DOLZINA_MSD - dolzina);
    // The buffer has been written even when the tag is refused here; a null or unknown category
    // leaves it untouched.
    return dolzina > 0 && oznaka[0] != '-';
  }
  for (const T_KONTEKST &k : kKonteksti) {
    if (!Zacne(kategorija, k.kategorija, true, &n)) continue;
    std::memset(oznaka, '-', DOLZINA_MSD - 1);
    oznaka[DOLZINA_MSD - 1] = 0;
    std::memcpy(oznaka, k.oznaka, std::strlen(k.oznaka));
    return true;
  }
  return false;
}
