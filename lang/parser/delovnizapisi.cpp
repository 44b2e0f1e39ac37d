/*
 * Appends to the tree texts of the search states and copies the records when a search branches.
 * Both states append through the same helpers, which stop one byte short of the buffer and report
 * the overflow, while the stored length alone marks the end of the text.
 */
#include "lang/parser/delovnizapisi.h"

#include <cstring>

// The candidates' agreement letters are read by their byte offsets.
static_assert(offsetof(T_KANDIDAT_STAVKA, stanje) + offsetof(T_STANJE_ANALIZE, crke) == 32);
// The second string starts after two strings of 12 letters: 32 + 24 = 56.
static_assert(offsetof(T_KANDIDAT_STAVKA, stanje) + offsetof(T_STANJE_ANALIZE, crke) +
                  2 * DOLZINA_CRK_STAVKA ==
              56);
static_assert(sizeof(T_PoDaTkIpReDlOgE) == 152);

namespace {

// One character at the length while it stays below the limit.
int32_t DodajEnega(char *besedilo, uint64_t &dolzina, uint64_t meja, char znak, int32_t *prekoracitev) {
  // A state without a text counts as full. The flag is only ever set to 1 here, so the caller must
  // clear it.
  if (!besedilo || dolzina >= meja) {
    if (prekoracitev) *prekoracitev = 1;
    return -1;
  }
  besedilo[dolzina++] = znak;
  return 0;
}

int32_t DodajVse(char *besedilo, uint64_t &dolzina, uint64_t meja, const char *niz, int32_t *prekoracitev) {
  for (; niz && *niz; ++niz)
    if (DodajEnega(besedilo, dolzina, meja, *niz, prekoracitev) != 0) return -1;
  return 0;
}

constexpr uint64_t kMejaZveze = VELIKOST_BESEDILA_ZVEZE - 1;
constexpr uint64_t kMejaStavka = VELIKOST_BESEDILA_STAVKA - 1;

}  // namespace

int32_t T_STANJE_ANALIZE_S::DodajNiz(const char *niz, int32_t *prekoracitev) {
  return DodajVse(besedilo, dolzinaBesedila, kMejaZveze, niz, prekoracitev);
}

int32_t T_STANJE_ANALIZE_S::DodajZnak(char znak, int32_t *prekoracitev) {
  return DodajEnega(besedilo, dolzinaBesedila, kMejaZveze, znak, prekoracitev);
}

int32_t T_STANJE_ANALIZE_S::DodajKodo(uint8_t koda) {
  if (steviloKod >= VELIKOST_KOD_ZVEZE) return -1;
  kode[steviloKod++] = koda;
  return 0;
}

void T_STANJE_ANALIZE_S::Kopiraj(T_STANJE_ANALIZE_S *cilj, const T_STANJE_ANALIZE_S *vir) {
  if (cilj == vir) return;
  // Takes the fields in front of the text in one block. The code list and the score lie behind it
  // and are copied separately, so a field added there needs its own line here.
  std::memcpy(static_cast<void *>(cilj), vir, offsetof(T_STANJE_ANALIZE_S, besedilo));
  uint64_t n =
      vir->dolzinaBesedila < VELIKOST_BESEDILA_ZVEZE ? vir->dolzinaBesedila : VELIKOST_BESEDILA_ZVEZE;
  std::memcpy(cilj->besedilo, vir->besedilo, n);
  uint64_t k = vir->steviloKod < VELIKOST_KOD_ZVEZE ? vir->steviloKod : VELIKOST_KOD_ZVEZE;
  std::memcpy(cilj->kode, vir->kode, k);
  cilj->ocena = vir->ocena;
}

int32_t T_STANJE_ANALIZE::DodajNiz(const char *niz, int32_t *prekoracitev) {
  return DodajVse(besedilo, dolzinaBesedila, kMejaStavka, niz, prekoracitev);
}

int32_t T_STANJE_ANALIZE::DodajZnak(char znak, int32_t *prekoracitev) {
  return DodajEnega(besedilo, dolzinaBesedila, kMejaStavka, znak, prekoracitev);
}

void T_OKVIR_STAVKA::Kopiraj(T_OKVIR_STAVKA *cilj, const T_OKVIR_STAVKA *vir) {
  // The pointers in the clause state are copied as they are, so both entries refer to the same
  // shared text and member lists.
  if (cilj != vir) std::memcpy(static_cast<void *>(cilj), vir, sizeof(T_OKVIR_STAVKA));
}
