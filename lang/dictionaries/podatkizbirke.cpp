// JzZbirka2, pattern-data records (lang/dictionaries/zbirka2.h lists its files).
// Pattern-data records of the collection file (the senses readings name):
// their fields, lists and labels, and the label hash table.
#include <algorithm>
#include <cstring>

#include "lang/dictionaries/zbirka2.h"

namespace {

// Reads up to `prostor` of n u32 values into `izhod` (null: counts them
// only) and skips the rest; false when the list is cut.
template <typename B>
bool PreberiSeznam(B &r, uint32_t n, uint32_t *izhod, int32_t prostor) {
  // Room for 4 out of n = 10 gives vzetih = 4, and the closing skip passes the other 6 * 4 = 24
  // bytes; zero or negative room takes nothing and skips the whole list.
  uint32_t vzetih = prostor > 0 ? std::min<uint32_t>(n, static_cast<uint32_t>(prostor)) : 0;
  // The whole list is checked before the first value is stored, so a cut list leaves izhod
  // untouched.
  if (r.Ostane() < 4ull * n) return false;
  for (uint32_t k = 0; k < vzetih; ++k) {
    uint32_t v = 0;
    r.U32(v);
    if (izhod) izhod[k] = v;
  }
  return r.Preskoci(4ull * (n - vzetih));
}

}  // namespace

// Leaves the reader just behind the two counts, where the lists begin. c2 is the length of list 1,
// c1 that of each half of list 2, so the two lists take 4 * c2 + 8 * c1 bytes.
bool JzZbirka2::PreberiGlavoPodatkov(uint32_t idPodatkov, uint8_t &c1, uint8_t &c2, RBralnik &r) const {
  if (idPodatkov == 0 || (idPodatkov & TJT_ID_UGANJENE)) return false;
  r = Razdelek(TPZ_PODATKI, idPodatkov);
  r.Preskoci(TPZ_GLAVA_PODATKOV + ((Lastnosti & TPZ_L_DODATNO_POLJE) ? 4 : 0));
  r.Bajt(c1);
  return r.Bajt(c2);
}

bool JzZbirka2::PreskociSeznama12(uint32_t idPodatkov, RBralnik &r) const {
  uint8_t c1 = 0, c2 = 0;
  return PreberiGlavoPodatkov(idPodatkov, c1, c2, r) && r.Preskoci(4ull * c2 + 8ull * c1);
}

// Lists 3 and 4 lie behind the first two lists and, where the collection has labels, behind a
// length byte and the label itself. With e = 2 and n = 3 the data that follows is 2 * 4 + 3 * 8 =
// 32 bytes.
bool JzZbirka2::PreberiSeznama34(uint32_t idPodatkov, uint16_t &e, uint16_t &n, RBralnik &r) const {
  if (!(Lastnosti & TPZ_L_SEZNAMI) || !PreskociSeznama12(idPodatkov, r)) return false;
  if (Lastnosti & TPZ_L_OZNAKE_PODATKOV) {
    uint8_t d = 0;
    r.Bajt(d);
    r.Preskoci(d);
  }
  r.U16(e);
  return r.U16(n);
}

int32_t JzZbirka2::VrniPodatkeVzorca(uint32_t idPodatkov, uint32_t *a, uint8_t *b, uint8_t *c, uint32_t *d,
                                     uint32_t *e, uint32_t *f) {
  if (idPodatkov == 0 || (idPodatkov & TJT_ID_UGANJENE))
    return JzZbirka0::VrniPodatkeVzorca(idPodatkov, a, b, c, d, e, f);
  RBralnik r = Razdelek(TPZ_PODATKI, idPodatkov);
  uint8_t vb = 0, vc = 0;
  uint32_t va = 0, vd = 0, ve = 0, vf = 0;
  r.Bajt(vb);
  r.U32(va);
  r.Bajt(vc);
  r.U32(vd);
  r.U32(ve);
  // Without the additional field in the record, f repeats the value of e.
  vf = ve;
  if (Lastnosti & TPZ_L_DODATNO_POLJE) r.U32(vf);
  // The caller's variables are written only after every field was read, so a cut record gives the
  // base class's answer and not a mixture.
  if (!r.Dobro()) return JzZbirka0::VrniPodatkeVzorca(idPodatkov, a, b, c, d, e, f);
  if (a) *a = va;
  if (b) *b = vb;
  if (c) *c = vc;
  if (d) *d = vd;
  if (e) *e = ve;
  if (f) *f = vf;
  return 0;
}

// "*" stands for a record that cannot be read, "**" for a collection without labels. A real label
// is returned in the member buffer, so the next call overwrites it.
const char *JzZbirka2::VrniOznakoVzorca(uint32_t idPodatkov) {
  RBralnik r;
  if (!PreskociSeznama12(idPodatkov, r)) return "*";
  if (!(Lastnosti & TPZ_L_OZNAKE_PODATKOV)) return "**";
  uint8_t n = 0;
  if (!r.Bajt(n) || !r.Bajti(oznakaVzorca_, n)) return "*";
  for (size_t k = 0; k < n; ++k) oznakaVzorca_[k] = static_cast<char>(oznakaVzorca_[k] ^ TPZ_KLJUC_C);
  oznakaVzorca_[n] = 0;
  return oznakaVzorca_;
}

uint32_t JzZbirka2::PoisciVRazprsitvi(const char *besedilo) {
  if (!besedilo || !(Lastnosti & TPZ_L_RAZPRSITEV)) return 0;
  // A copy: the text may be the label buffer the comparisons below fill.
  char oznaka[sizeof oznakaVzorca_];
  const size_t dolzina = strnlen(besedilo, sizeof oznaka);
  if (dolzina == sizeof oznaka) return 0;  // longer than any label
  std::memcpy(oznaka, besedilo, dolzina + 1);
  const uint32_t vedro = IzracunajZgoscenoVrednost(oznaka) & TPZ_MASKA_RAZPRSITVE;
  // A bucket entry holds the offset of its id list, counted within this same section, and the
  // number of ids in it.
  RBralnik r = Razdelek(TPZ_RAZPRSITEV, static_cast<uint64_t>(vedro) * TPZ_VELIKOST_VEDRA);
  uint32_t odmik = 0;
  uint16_t n = 0;
  r.U32(odmik);
  if (!r.U16(n) || n == 0) return 0;
  uint64_t seznam = odmik;
  for (uint16_t k = 0; k < n; ++k, seznam += 4) {
    RBralnik s = Razdelek(TPZ_RAZPRSITEV, seznam);
    uint32_t id = 0;
    if (!s.U32(id)) return 0;
    // Different labels can share a bucket, so each candidate's label is compared in full; the
    // first equal one wins.
    if (std::strcmp(VrniOznakoVzorca(id), oznaka) == 0) return id;
  }
  return 0;
}

int32_t JzZbirka2::VrniSeznamVzorca(uint32_t idPodatkov, uint32_t *vrednosti, int32_t prostor) {
  uint8_t c1 = 0, c2 = 0;
  RBralnik r;
  // List 2 must be complete too, although only list 1 is read.
  if (!PreberiGlavoPodatkov(idPodatkov, c1, c2, r) || r.Ostane() < 4ull * c2 + 8ull * c1 ||
      !PreberiSeznam(r, c2, vrednosti, prostor))
    return 0;
  // The result is the number of values taken: c2 = 7 with room for 3 gives 3, also when vrednosti
  // is null.
  return std::min<int32_t>(c2, std::max(prostor, 0));
}

int32_t JzZbirka2::VrniSeznamVzorca2(uint32_t idPodatkov, uint32_t *a, uint32_t *b, int32_t prostor) {
  uint8_t c1 = 0, c2 = 0;
  RBralnik r;
  if (!PreberiGlavoPodatkov(idPodatkov, c1, c2, r) || !r.Preskoci(4ull * c2) ||
      !PreberiSeznam(r, c1, a, prostor) || !PreberiSeznam(r, c1, b, prostor))
    return 0;
  return std::min<int32_t>(c1, std::max(prostor, 0));
}

int32_t JzZbirka2::VrniSeznamVzorca3(uint32_t idPodatkov, uint32_t *vrednosti, int32_t prostor) {
  uint16_t e = 0, n = 0;
  RBralnik r;
  if (!PreberiSeznama34(idPodatkov, e, n, r) || r.Ostane() < 4ull * e + 8ull * n ||
      !PreberiSeznam(r, e, vrednosti, prostor))
    return 0;
  return std::min<int32_t>(e, std::max(prostor, 0));
}

int32_t JzZbirka2::VrniSeznamVzorca4(uint32_t idPodatkov, uint32_t *b, uint32_t *a, int32_t prostor) {
  uint16_t e = 0, n = 0;
  RBralnik r;
  // List 4a goes to `a`, list 4b to `b`; all of 4a is read before 4b.
  if (!PreberiSeznama34(idPodatkov, e, n, r) || !r.Preskoci(4ull * e) || !PreberiSeznam(r, n, a, prostor) ||
      !PreberiSeznam(r, n, b, prostor))
    return 0;
  return std::min<int32_t>(n, std::max(prostor, 0));
}
