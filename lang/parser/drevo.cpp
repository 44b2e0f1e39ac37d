/*
 * Answers questions about a bracketed tree text by scanning its characters directly, with no node
 * objects built along the way. Most scans keep a running parenthesis depth, and those that pass
 * over a whole node jump by the length DolzinaPoddrevesa gives. Node codes are tested by ImaKodo
 * or UstrezaKodi, and numbers go through the decimal and hexadecimal readers, which report how
 * many characters to step over. The sense and tag tests at the end combine these pieces and
 * compare the ids they read with what JzZbirka returns. Nothing is kept between calls, so the
 * functions can be called in any order.
 */
#include "lang/parser/drevo.h"

#include <cstring>

#include "lang/dictionaries/zbirka.h"

namespace {

// The node at t (a "(") has the code: its first three characters against
// offsets 2 to 4.
bool ImaKodo(const char *t, const char *koda) {
  if (!koda || t[0] != '(' || !t[1]) return false;
  // A text that ends early differs from the code at its NUL, so the loop leaves before reading
  // past it. A code shorter than three characters matches as a prefix.
  for (int k = 0; k < 3 && koda[k]; ++k)
    if (t[2 + k] != koda[k]) return false;
  return true;
}

int Cifra16(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The first sense id after the first ";" from p on, the search stopping at
// a "}": 0 when there is none.
uint32_t PrviPomen(const char *p) {
  while (*p && *p != ';' && *p != '}') ++p;
  // This also covers a ";" directly before "}", an empty sense field.
  if (*p != ';' || p[1] == '}') return 0;
  uint32_t id = 0;
  PreberiSestnajstisko(p + 1, &id);
  return id;
}

// The (n+1)-th match inside the node at t, the scan going on while the depth
// stays above `najnizja` (0 the node itself, -1 with its following siblings).
int32_t Isci(const char *t, const char *vzorec, const char *const izkljuceni[3], int32_t n, bool doKonca,
             int32_t najnizja) {
  if (!t || !t[0] || !t[1] || !vzorec || !vzorec[0]) return 0;
  const size_t m = std::strlen(vzorec);
  // The "(" at t counts as already open and the scan starts behind it, so a match offset is at
  // least 1 and 0 can mean none.
  int32_t globina = 1;
  const char *p = t + 1;
  while (doKonca || globina > najnizja) {
    for (int k = 0; k < 3; ++k) {
      if (*p == '(' && ImaKodo(p, izkljuceni[k])) {
        // The skipped node brings its own closing parenthesis, so globina stays as it was.
        p += DolzinaPoddrevesa(p, 0);
        if (!*p) return 0;
      }
    }
    if (*p == '(')
      ++globina;
    else if (*p == ')')
      --globina;
    // The comparison comes after the depth change, so the ")" that ends the scan is still tested
    // as the start of a match. The pattern may also run on past that point.
    if (std::strncmp(p, vzorec, m) == 0) {
      if (n <= 0) return static_cast<int32_t>(p - t);
      --n;
    }
    ++p;
    if (!*p) return 0;
  }
  return 0;
}

}  // namespace

char ZnakDrevesa(const char *t, int32_t k) {
  if (!t || k < 0) return 0;
  // Each earlier character is checked first, because a k past the NUL must not be read directly.
  for (int32_t i = 0; i < k; ++i)
    if (!t[i]) return 0;
  return t[k];
}

bool ImaNaMestu(const char *t, int32_t k, const char *vzorec) {
  if (!t || !vzorec || k < 0) return false;
  for (int32_t i = 0; i < k; ++i)
    if (!t[i]) return false;
  return std::strncmp(t + k, vzorec, std::strlen(vzorec)) == 0;
}

bool UstrezaKodi(const char *t, const char *vzorec) {
  // Once t[2] equals a non-empty pattern's first character it cannot be the NUL, which makes t + 3
  // readable. An empty pattern matches no node.
  if (!t || !vzorec || t[0] != '(' || !t[1] || t[2] != vzorec[0] || !vzorec[0]) return false;
  return std::strncmp(t + 3, vzorec + 1, std::strlen(vzorec + 1)) == 0;
}

int32_t PreberiDesetisko(const char *p, int32_t *v) {
  int64_t vrednost = 0;
  int32_t n = 0;
  // Growth stops once the value passes INT32_MAX, so it stays far inside 64 bits while n goes on
  // counting. "2147483648" gives -1 and a length of 10.
  for (; p && p[n] >= '0' && p[n] <= '9'; ++n)
    if (vrednost <= INT32_MAX) vrednost = vrednost * 10 + (p[n] - '0');
  if (v) *v = n > 0 && vrednost <= INT32_MAX ? static_cast<int32_t>(vrednost) : -1;
  return n;
}

int32_t PreberiSestnajstisko(const char *p, uint32_t *v) {
  uint64_t vrednost = 0;
  int32_t n = 0;
  // At most one digit is added beyond the 32-bit range, so the sum needs no more than 36 bits.
  // "1F}" gives 31 and a length of 2.
  for (int c; p && (c = Cifra16(p[n])) >= 0; ++n)
    if (vrednost <= UINT32_MAX) vrednost = vrednost * 16 + static_cast<uint64_t>(c);
  if (v) *v = vrednost <= UINT32_MAX ? static_cast<uint32_t>(vrednost) : 0;
  return n;
}

const char *MsdOznake(JzZbirka *zbirka, uint32_t id) {
  const char *msd = zbirka ? zbirka->VrniMsd(id & TJT_MASKA_OZNAKE) : nullptr;
  return msd ? msd : "";
}

int32_t PreberiSklic(const char *p, int32_t *n, int32_t meja) {
  if (n) *n = 0;
  if (!p) return 0;
  int32_t zacetek;
  if (p[0] == '(' && p[1] && p[2] == '#')
    zacetek = 3;
  else if (p[0] == '#')
    zacetek = 1;
  else
    return 0;
  int32_t v;
  const int32_t cifre = PreberiDesetisko(p + zacetek, &v);
  // The length is returned even when the number is rejected, so a caller can still step over it.
  // On "(-#5#7" the first call gives 5 and length 4, and a call at "#7" gives 7 and length 2.
  if (n && v >= 1 && v < meja) *n = v;
  return zacetek + cifre;
}

int32_t PreberiSklicStavka(const char *p, int32_t *n, int32_t meja) {
  // Here 0 is a valid number, so -1 marks the malformed case. "(@12,14" gives 12 and length 4.
  if (n) *n = -1;
  if (!p || p[0] != '(' || p[1] != '@') return 0;
  int32_t v;
  const int32_t cifre = PreberiDesetisko(p + 2, &v);
  if (n && v >= 0 && v < meja) *n = v;
  return 2 + cifre;
}

int32_t ZberiIndekseBesed(const char *t, int32_t *polozaji, int32_t kapaciteta, int32_t ustavi,
                          const char *preskoci) {
  if (!t || !t[0]) return 0;
  int32_t stevilo = 0, globina = 1;
  bool vrzel = false;
  const char *p = t + 1;
  while (globina != 0 && *p) {
    if (*p == '(') {
      if (preskoci && UstrezaKodi(p, preskoci)) {
        p += DolzinaPoddrevesa(p, 0);
        continue;
      }
      ++globina;
      // Positions gathered before the stopping node are kept and returned. The node at t itself is
      // not tested, since the scan starts behind its "(".
      if ((ustavi == ZBERI_DO_SFR && ImaKodo(p, "SFR")) || (ustavi == ZBERI_DO_PLO && ImaKodo(p, "PLO")))
        break;
      ++p;
      continue;
    }
    if (*p == ')') {
      --globina;
      ++p;
      continue;
    }
    if (*p != '[') {
      ++p;
      continue;
    }
    ++p;
    while (*p) {
      if (*p == '/') {
        vrzel = true;
        ++p;
        continue;
      }
      if (*p == ']') {
        ++p;
        break;
      }
      // Checked before each number, this keeps the insertion below inside the array. A full array
      // holds the first distinct positions met in the text, not necessarily the smallest.
      if (polozaji && stevilo >= kapaciteta) return stevilo;
      int32_t v;
      const int32_t cifre = PreberiDesetisko(p, &v);
      // Something that is no number ends the group; a number too long for
      // a position is passed over.
      if (cifre == 0) break;
      p += cifre;
      if (v >= 0 && !polozaji) {
        ++stevilo;
      } else if (v >= 0) {
        // Into its place in ascending order, once.
        int32_t k = stevilo;
        while (k > 0 && polozaji[k - 1] > v) --k;
        // With 2, 5, 9 stored, a 7 stops at k = 2, moves the 9 up and lands between; a second 5
        // also stops at k = 2, finds itself at index 1 and is dropped.
        if (k == 0 || polozaji[k - 1] != v) {
          std::memmove(polozaji + k + 1, polozaji + k, sizeof(int32_t) * static_cast<size_t>(stevilo - k));
          polozaji[k] = v;
          ++stevilo;
        }
      }
      if (kapaciteta == 1 && stevilo == 1) return 1;
      if (*p != ',') break;
      ++p;
    }
  }
  // "[/]" gives -1 and "[]" gives 0, so a caller can tell a gap from no positions at all.
  return stevilo == 0 && vrzel ? -1 : stevilo;
}

int32_t PrestejVrzeli(const char *t) {
  if (!t || !t[0]) return 0;
  int32_t vrzeli = 0, globina = 1;
  for (const char *p = t + 1; globina != 0 && *p; ++p) {
    if (*p == '(') {
      ++globina;
    } else if (*p == ')') {
      --globina;
    } else if (*p == '[') {
      for (++p; *p && *p != ']'; ++p) {
        if (*p != '/') return 0;
        ++vrzeli;
      }
      // An unclosed group leaves p on the NUL, and the outer loop's ++p would step past it.
      if (!*p) break;
    }
  }
  return vrzeli;
}

int32_t PreveriGlobino(const char *t, int32_t globina) {
  if (!t) return 0;
  // The first character counts as one open parenthesis whatever it is, so a balanced node gives 0
  // and a lone "(" gives 1. The count runs to the NUL, beyond the node's own end.
  int64_t g = 1;
  if (t[0])
    for (const char *p = t + 1; *p; ++p) g += *p == '(' ? 1 : *p == ')' ? -1 : 0;
  return g == globina ? 1 : 0;
}

// With `skupine` 0 the result is a true offset: t plus it is just behind the closing ")" or on the
// NUL, and it is at least 1 for a non-empty text, so jumping loops advance. With `skupine` set,
// "(-A[12,15]b)" measures 8 instead of 12, which must not be used to move a pointer.
int32_t DolzinaPoddrevesa(const char *t, int32_t skupine) {
  if (!t || !t[0]) return 0;
  int32_t dolzina = 1, globina = 1;
  const char *p = t + 1;
  while (globina != 0 && *p) {
    if (skupine && *p == '[') {
      const char *konec = p + 1;
      while (*konec && *konec != ']') ++konec;
      // The brackets and one character stand for the group.
      const int32_t znakov = static_cast<int32_t>(konec - p - 1);
      if (znakov >= 2) {
        dolzina += 2 + 1;
        p = *konec ? konec + 1 : konec;
        if (!*konec) --dolzina;  // an unclosed group has no "]" to count
        continue;
      }
    }
    if (*p == '(')
      ++globina;
    else if (*p == ')')
      --globina;
    ++dolzina;
    ++p;
  }
  return dolzina;
}

int32_t DolzinaDoOklepaja(const char *t, int32_t p) {
  if (!t || p < 1) return 0;
  // p must lie inside the text.
  if (strnlen(t, static_cast<size_t>(p) + 1) <= static_cast<size_t>(p)) return 0;
  // Walking back, a ")" opens a nested node that its "(" closes again. In "(a(b)c)", p = 4 gives
  // 3, the length of "(b)", while p = 5 passes over that node and gives 6.
  int32_t globina = 1, i = p - 1;
  for (;; --i) {
    if (t[i] == ')')
      ++globina;
    else if (t[i] == '(' && --globina == 0)
      break;
    if (i == 0) break;
  }
  return p - i + 1;
}

const char *PoisciNazaj(const char *polozaj, const char *meja, const char *iskana, const char *pregrada1,
                        const char *pregrada2, const char *pregrada3) {
  if (!polozaj || !meja || polozaj < meja) return nullptr;
  // The text is what lies before its first NUL after the bound.
  const size_t do_polozaja = static_cast<size_t>(polozaj - meja);
  // The limit keeps the length scan from reading beyond `polozaj`.
  const size_t dolzina = strnlen(meja, do_polozaja + 1);
  if (dolzina < do_polozaja) polozaj = meja + dolzina;
  const char *const pregrade[3] = {pregrada1, pregrada2, pregrada3};
  for (const char *p = polozaj;; --p) {
    if (*p == '(') {
      // Barriers are tested first, so a node matching both a barrier and `iskana` ends the search.
      // No depth is kept: an already closed sibling counts as much as an enclosing node.
      for (const char *pregrada : pregrade)
        if (pregrada && UstrezaKodi(p, pregrada)) return nullptr;
      if (!iskana || UstrezaKodi(p, iskana)) return p;
    }
    if (p == meja) return nullptr;
  }
}

int32_t PoisciVPoddrevesu(const char *t, const char *vzorec, const char *izkljuci1, const char *izkljuci2,
                          const char *izkljuci3, int32_t n) {
  const char *const izkljuceni[3] = {izkljuci1, izkljuci2, izkljuci3};
  // A lowest depth of 0 ends the scan at the node's own ")"; PoisciNaprej passes -1 to allow one
  // more closing level.
  return Isci(t, vzorec, izkljuceni, n, false, 0);
}

int32_t PoisciNaprej(const char *t, const char *vzorec, const char *izkljuci1, const char *izkljuci2,
                     const char *izkljuci3, int32_t doKonca) {
  const char *const izkljuceni[3] = {izkljuci1, izkljuci2, izkljuci3};
  return Isci(t, vzorec, izkljuceni, 0, doKonca != 0, -1);
}

uint32_t PrviPomenLista(const char *p) { return p && *p == '{' ? PrviPomen(p + 1) : 0; }

int32_t VrstaPosebnegaPomena(uint32_t id, JzZbirka *zbirka) {
  // 0 stands for no sense, so it must not be compared with parameters, which could hold 0 too.
  if (id == 0 || !zbirka) return 0;
  // The collection's special senses; 50 answers 2.
  static constexpr int32_t kPosebni[] = {0, 1, 3, 61, 4, 5, 6, 7, 8, 9, 40, 54, 69, 79, 88, 2};
  for (int32_t k : kPosebni)
    if (id == static_cast<uint32_t>(zbirka->VrniParameter(k))) return 1;
  return id == static_cast<uint32_t>(zbirka->VrniParameter(50)) ? 2 : 0;
}

int32_t ImaPosebniPomen(const char *t, JzZbirka *zbirka) {
  if (!t) return 0;
  for (const char *p = t; *p;) {
    if (*p == '(') {
      if (ImaKodo(p, "ORI") || p[1] == '*' || ImaKodo(p, "PLO")) {
        p += DolzinaPoddrevesa(p, 0);
        continue;
      }
      // Offset 5 is the first feature letter, behind the code at offsets 2 to 4. This test works
      // without a collection; the sense test below needs one.
      if (ImaKodo(p, "CLN") && ZnakDrevesa(p, 5) == 'i') return 1;
    } else if (*p == '{' && zbirka) {
      if (const int32_t r = VrstaPosebnegaPomena(PrviPomen(p + 1), zbirka)) return r;
    }
    ++p;
  }
  return 0;
}

int32_t ImaDolociloSPosebnimPredlogom(const char *t, JzZbirka *zbirka) {
  if (!t || !zbirka) return 0;
  int32_t globina = 0;
  for (const char *p = t; *p; ++p) {
    if (*p == '(') {
      // The scan begins on the node's own "(" at depth 0, so depth 1 here means a direct child.
      if (globina == 1 && ImaNaMestu(p, 0, "(-PDOp:(-PRF:(-PRS")) {
        const uint32_t id = PrviPomen(p + 1);
        if (id != 0 && id == static_cast<uint32_t>(zbirka->VrniParameter(22))) return 1;
      }
      ++globina;
    } else if (*p == ')') {
      if (--globina <= 0) return 0;
    }
  }
  return 0;
}

int32_t VsebujeOznakoPrislova(const char *t, JzZbirka *zbirka) {
  if (!t || !zbirka) return 0;
  for (const char *p = std::strchr(t, '<'); p; p = std::strchr(p + 1, '<')) {
    uint32_t id = 0;
    PreberiSestnajstisko(p + 1, &id);
    // A "<" with no usable hexadecimal id behind it reads as 0 and is passed over.
    if (id == 0) continue;
    const char *msd = MsdOznake(zbirka, id);
    // The bounded read matters because a tag may be shorter than seven characters.
    if (msd[0] == 'R' && ZnakDrevesa(msd, 6) == 'n') return 1;
  }
  return 0;
}
