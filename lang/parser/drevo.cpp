#include "lang/parser/drevo.h"

#include <cstring>

namespace {

// The node at t (a "(") has the code: its first three characters against
// offsets 2 to 4.
bool ImaKodo(const char *t, const char *koda) {
  if (!koda || t[0] != '(' || !t[1]) return false;
  for (int k = 0; k < 3 && koda[k]; ++k)
    if (t[2 + k] != koda[k]) return false;
  return true;
}

}  // namespace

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

int32_t PoisciVPoddrevesu(const char *t, const char *vzorec, const char *izkljuci1, const char *izkljuci2,
                          const char *izkljuci3, int32_t n) {
  if (!t || !t[0] || !t[1] || !vzorec || !vzorec[0]) return 0;
  const size_t m = std::strlen(vzorec);
  const char *const izkljuceni[3] = {izkljuci1, izkljuci2, izkljuci3};
  int32_t globina = 1;
  const char *p = t + 1;
  while (globina != 0) {
    for (const char *koda : izkljuceni) {
      if (*p == '(' && ImaKodo(p, koda)) {
        p += DolzinaPoddrevesa(p, 0);
        if (!*p) return 0;
      }
    }
    if (*p == '(')
      ++globina;
    else if (*p == ')')
      --globina;
    if (std::strncmp(p, vzorec, m) == 0) {
      if (n <= 0) return static_cast<int32_t>(p - t);
      --n;
    }
    ++p;
    if (!*p) return 0;
  }
  return 0;
}
