// Simple inflection patterns of the collection file: an entry's pattern,
// the forms of a pattern for a tag and its {code, id} list.
#include <cstring>

#include "lang/dictionaries/tabelaoznak.h"
#include "lang/dictionaries/zbirka2.h"

namespace {

constexpr uint8_t kZadnjiBajtKoncnice = 0x80;

bool JeStevka(char c) { return c >= '0' && c <= '9'; }

// The character a punctuation pseudo-word stands for, or null.
const char *Locilo(const char *osnova) {
  if (std::strcmp(osnova, "$vezaj") == 0) return "-";
  if (std::strcmp(osnova, "$vejica") == 0) return ",";
  if (std::strcmp(osnova, "$posevnica") == 0) return "/";
  return nullptr;
}

}  // namespace

uint32_t JzZbirka2::VrniVzorec(uint32_t idLeme) {
  if (idLeme & TJT_ID_UGANJENE) return idLeme;
  if (!(Lastnosti & TPZ_L_VZORCI_GESEL)) return 0;
  T_GLAVAGESLA g;
  RBralnik r;
  return PreberiGlavoGesla(idLeme, g, r) ? g.idVzorca : 0;
}

bool JzZbirka2::PreberiOsnovo(uint32_t idVzorca, uint8_t &vrsta, RBralnik &r) {
  if (idVzorca == 0 || (idVzorca & TJT_ID_UGANJENE)) return false;
  r = Razdelek(TPZ_VZORCI, idVzorca);
  uint8_t n = 0;
  if (!r.Bajt(vrsta) || !r.Bajt(n) || !r.Bajti(oblika_, n)) return false;
  for (size_t k = 0; k < n; ++k) oblika_[k] = static_cast<char>(oblika_[k] ^ TPZ_KLJUC_A);
  oblika_[n] = 0;
  return true;
}

const char *JzZbirka2::TvoriObliko(uint32_t idVzorca, const char *oznaka, uint32_t *idOznake,
                                   int32_t strogo) {
  if (idOznake) *idOznake = 0;
  uint8_t vrsta = 0;
  RBralnik r;
  if (!PreberiOsnovo(idVzorca, vrsta, r)) return nullptr;
  char osnova[256];
  std::memcpy(osnova, oblika_, std::strlen(oblika_) + 1);
  const size_t dolzinaOsnove = std::strlen(osnova);
  if (const char *l = Locilo(osnova)) std::strcpy(oblika_, l);
  if (!oznaka || oznaka[0] == '*') return oblika_;
  if (vrsta != 0) return nullptr;
  if (oznaka[0] == 'I') {
    switch (oznaka[1]) {
      case 'e': return "-";
      case 'v': return ",";
      case 's': return "/";
      default: return "*";
    }
  }
  // A requested tag shorter than 19 letters asks for nothing beyond them.
  char zahtevana[TJT_MESTO_OZNAKE];
  NormalizirajOznako(oznaka, zahtevana);
  const char zadnja = zahtevana[TJT_DOLZINA_OZNAKE - 1];
  char oblika[sizeof oblika_];
  for (;;) {
    uint8_t oznak = 0, ohrani = 0;
    if (!r.Bajt(oznak) || oznak == 0 || !r.Bajt(ohrani) || ohrani > dolzinaOsnove) return nullptr;
    std::memcpy(oblika, osnova, ohrani);
    size_t n = ohrani;
    for (uint8_t b = 0; !(b & kZadnjiBajtKoncnice);) {
      if (n + 1 >= sizeof oblika || !r.Bajt(b)) return nullptr;
      oblika[n++] = static_cast<char>((b ^ TPZ_KLJUC_B) & 0x7F);
    }
    oblika[n] = 0;
    for (uint8_t k = 0; k < oznak; ++k) {
      uint32_t id = 0;
      if (!r.U32(id)) return nullptr;
      const char *shranjena = VrniMsd(id);
      char s19 = shranjena[TJT_DOLZINA_OZNAKE - 1];
      if (s19 != '-' && s19 != zadnja) continue;
      bool ujema = true;
      for (size_t p = 0; ujema && p < TJT_MESTO_OZNAKE; ++p) {
        char z = zahtevana[p], s = shranjena[p];
        ujema = z == '-' || JeStevka(z) || (!strogo && s == '-') || z == s;
      }
      if (!ujema) continue;
      std::memcpy(oblika_, oblika, n + 1);
      if (idOznake) *idOznake = id;
      return oblika_;
    }
  }
}

int32_t JzZbirka2::VrniSeznamOblik(uint32_t idVzorca, uint32_t *id, int32_t *kode, int32_t prostor) {
  uint8_t vrsta = 0;
  RBralnik r;
  if (!PreberiOsnovo(idVzorca, vrsta, r) || vrsta != 0) return 0;
  for (uint8_t oznak = 1; oznak;) {
    if (!r.Bajt(oznak)) return 0;
    if (!oznak) break;
    r.Preskoci(1);
    for (uint8_t b = 0; !(b & kZadnjiBajtKoncnice);)
      if (!r.Bajt(b)) return 0;
    if (!r.Preskoci(4ull * oznak)) return 0;
  }
  uint8_t m = 0;
  r.Bajt(m);
  int32_t napisanih = 0;
  for (uint8_t k = 0; k < m && napisanih < prostor; ++k) {
    uint8_t koda = 0;
    uint32_t v = 0;
    r.Bajt(koda);
    if (!r.U32(v)) break;
    if (id) id[napisanih] = v;
    if (kode) kode[napisanih] = koda;
    ++napisanih;
  }
  return napisanih;
}
