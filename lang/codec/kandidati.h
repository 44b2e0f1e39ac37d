// The two orders of a sentence's clause candidates. They read three fields
// of the parser's candidate record: the first word (-1 once the candidate
// is dropped), the end word (one past its last word) and the creation
// index (unique within the list).
#pragma once

#include <cstdint>

struct T_KLJUC_KANDIDATA {
  int32_t zacetek;
  int32_t konec;
  uint16_t indeks;
};

// The parser's order: later first words first, then the order of creation;
// dropped candidates come last. -1, 0 or 1.
int PrimerjajKandidataStavka(const T_KLJUC_KANDIDATA &a, const T_KLJUC_KANDIDATA &b);
// By end word, then first word, then creation index, each smaller first.
int PrimerjajKandidataStavkaPoKoncu(const T_KLJUC_KANDIDATA &a, const T_KLJUC_KANDIDATA &b);

// The quick-sort forms over a candidate record type T, whose three keys a
// function KljucKandidata(const T &) next to the record gives.
template <class T>
int PrimerjajKandidataStavka(const void *a, const void *b) {
  return PrimerjajKandidataStavka(KljucKandidata(*static_cast<const T *>(a)),
                                  KljucKandidata(*static_cast<const T *>(b)));
}
template <class T>
int PrimerjajKandidataStavkaPoKoncu(const void *a, const void *b) {
  return PrimerjajKandidataStavkaPoKoncu(KljucKandidata(*static_cast<const T *>(a)),
                                         KljucKandidata(*static_cast<const T *>(b)));
}
