// JzAnaliza1, the tree-text queries that look through constituent
// references (lang/parser/analiza1.h lists its files). A reference stands
// for the stored text of the constituent it names; a stored text may only
// name constituents stored before it, so every walk through references
// goes down the table and ends, whatever a damaged text holds.
#include <cstring>

#include "lang/parser/analiza1.h"
#include "lang/parser/drevo.h"
#include "lang/parser/pisanje.h"
#include "lang/parser/znacilke.h"

namespace {

// Numbers one group reference may hold; the search driver groups at most a
// span's alternatives, far fewer.
constexpr int32_t kNajvecVSkupini = 64;
// How deep a walk follows references, and how many it follows in all: a
// damaged pool could chain thousands of entries or name one entry many
// times over. Past either the walk answers as for a malformed reference.
constexpr int32_t kNajvecGlobine = 200;
constexpr int32_t kNajvecSklicev = 100000;

struct T_HOJA {
  JzAnaliza1 &jedro;
  int32_t sklicev = 0;
  // One more reference at depth g may be followed.
  bool Naprej(int32_t g) { return g < kNajvecGlobine && ++sklicev <= kNajvecSklicev; }
};

}  // namespace

const char *JzAnaliza1::BesediloSklica(int32_t n, int32_t meja) const {
  if (!sestavniki || !besediloSestavnikov || n < 1 || n >= meja || n >= steviloSestavnikov ||
      n >= kapacitetaSestavnikov)
    return nullptr;
  const int32_t odmik = sestavniki[n].besedilo;
  if (odmik <= 0) return "";
  const int32_t konec = dolzinaBesedilaSestavnikov < kapacitetaBesedilaSestavnikov
                            ? dolzinaBesedilaSestavnikov
                            : kapacitetaBesedilaSestavnikov;
  if (odmik >= konec) return nullptr;
  // Only a text that ends inside the pool's used part.
  const char *t = besediloSestavnikov + odmik;
  return std::memchr(t, 0, static_cast<size_t>(konec - odmik)) ? t : nullptr;
}

namespace {

int32_t VsebujeV(T_HOJA &h, const char *t, const char *niz, int32_t meja, int32_t globina) {
  if (std::strstr(t, niz)) return 1;
  for (const char *p = std::strchr(t, '('); p; p = std::strchr(p + 1, '(')) {
    int32_t stevilke[kNajvecVSkupini], znakov = 0;
    const int32_t n = PreberiSklice(p, meja, stevilke, kNajvecVSkupini, &znakov);
    if (n == 0) continue;
    if (n < 0) return -1;
    for (int32_t k = 0; k < n && k < kNajvecVSkupini; ++k) {
      const char *b = h.jedro.BesediloSklica(stevilke[k], meja);
      if (!b || !h.Naprej(globina)) return -1;
      const int32_t r = VsebujeV(h, b, niz, stevilke[k], globina + 1);
      if (r != 0) return r;
    }
  }
  return 0;
}

// The text a reference at the start of t stands for: t itself when it
// begins with none, null when the reference is malformed.
const char *RazresiPrvega(JzAnaliza1 &jedro, const char *t) {
  int32_t n = 0;
  const int32_t r = PreberiSklice(t, jedro.steviloSestavnikov, &n, 1, nullptr);
  if (r == 0) return t;
  return r < 0 ? nullptr : jedro.BesediloSklica(n, jedro.steviloSestavnikov);
}

int32_t PoisciPosebniPomenV(T_HOJA &h, const char *t, int32_t meja, int32_t globina) {
  int32_t r = 0;
  bool veznik = false;
  for (const char *p = t; *p;) {
    if (*p == '(') {
      if (UstrezaKodi(p, "ORI") || p[1] == '*' || UstrezaKodi(p, "PLO")) {
        p += DolzinaPoddrevesa(p, 0);
        continue;
      }
      int32_t stevilke[kNajvecVSkupini], znakov = 0;
      const int32_t n = PreberiSklice(p, meja, stevilke, kNajvecVSkupini, &znakov);
      if (n < 0) return -1;
      if (n > 0) {
        for (int32_t k = 0; k < n && k < kNajvecVSkupini; ++k) {
          const int32_t c = stevilke[k];
          const char *b = h.jedro.BesediloSklica(c, meja);
          if (!b) return -1;
          uint8_t &predpomnjeno = h.jedro.sestavniki[c].posebniPomeni;
          if (predpomnjeno != 0) {
            r = predpomnjeno - 1;
          } else {
            if (!h.Naprej(globina)) return -1;
            r = PoisciPosebniPomenV(h, b, c, globina + 1);
            if (r >= 0) predpomnjeno = static_cast<uint8_t>(r + 1);
          }
          if (r != 0) return r;
        }
        p += znakov;
        continue;
      }
      if (UstrezaKodi(p, "CLN") && ZnakDrevesa(p, 5) == 'i') return 1;
      if (UstrezaKodi(p, "VEZn") && (ZnakDrevesa(p, 6) == 'a' || ZnakDrevesa(p, 6) == 'i')) veznik = true;
      ++p;
      continue;
    }
    if (*p == '{') {
      // On from the leaf's first ';' or '}'.
      const char *q = p + 1;
      while (*q && *q != ';' && *q != '}') ++q;
      if (*q == ';' && q[1] != '}') {
        const uint32_t id = PrviPomenLista(p);
        // A leaf whose first sense is 0 does not end the scan.
        if (id != 0) {
          if (const int32_t vrsta = VrstaPosebnegaPomena(id, h.jedro.zbirka)) return vrsta;
          if (veznik) return r;
        }
      } else if (veznik) {
        return r;
      }
      p = q;
      continue;
    }
    ++p;
  }
  return r;
}

}  // namespace

int32_t JzAnaliza1::VsebujeZSklici(const char *besedilo, const char *niz) {
  if (!besedilo || !niz) return 0;
  T_HOJA h{*this};
  return VsebujeV(h, besedilo, niz, steviloSestavnikov, 0);
}

int32_t JzAnaliza1::IzpeljiZnacilkeSklica(const char *besedilo, char *znacilke, JzZbirka *z,
                                          int32_t kopirajStevilo, int32_t nacin, int32_t nacinPomenov,
                                          int32_t brezOri, int32_t brezOznak) {
  const char *t = besedilo ? RazresiPrvega(*this, besedilo) : nullptr;
  if (!t) return -1;
  return IzpeljiZnacilke(t, znacilke, z, kopirajStevilo, nacin, nacinPomenov, brezOri, brezOznak);
}

int32_t JzAnaliza1::IzpeljiZnacilkeVprSklica(const char *besedilo, char *znacilke, JzZbirka *z,
                                             int32_t kopirajStevilo, int32_t brezOri, int32_t brezOznak,
                                             int32_t nacinPomenov) {
  const char *t = besedilo ? RazresiPrvega(*this, besedilo) : nullptr;
  if (!t) return -1;
  return IzpeljiZnacilkeVpr(t, znacilke, z, kopirajStevilo, brezOri, brezOznak, nacinPomenov);
}

int32_t JzAnaliza1::JeVrstaO(const char *besedilo, JzZbirka *z) {
  char znacilke[DOLZINA_ZNACILK];
  std::memset(znacilke, '-', sizeof znacilke);
  IzpeljiZnacilkeSklica(besedilo, znacilke, z, 0, 0, 0, 0, 1);
  return znacilke[5] == 'o' ? 1 : 0;
}

int32_t JzAnaliza1::PoisciPosebniPomen(const char *besedilo) {
  if (!besedilo) return 0;
  T_HOJA h{*this};
  return PoisciPosebniPomenV(h, besedilo, steviloSestavnikov, 0);
}
