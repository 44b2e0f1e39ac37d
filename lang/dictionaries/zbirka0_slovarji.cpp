// JzZbirka0, the user dictionaries (lang/dictionaries/zbirka0.h lists its files).
// The collection's user-dictionary operations over the pair's two
// dictionaries.
#include "lang/dictionaries/uporabniski.h"
#include "lang/dictionaries/zbirka0.h"

namespace {

// The first answer with text; else "" when one of them knows the word
// without a value; else null.
const char *PrvaVrednost(const char *prva, const char *druga) {
  // An empty text counts as no answer here, so a word known without a value in one dictionary does
  // not hide the other's text: "" and "x" give "x".
  if (prva && prva[0]) return prva;
  if (druga && druga[0]) return druga;
  // Neither has text now, so a non-null pointer means "known, no value": "" with null, in either
  // order, gives "", and two nulls give null.
  return prva ? prva : druga;
}

}  // namespace

// Both dictionaries are asked on each call; the shared one wins by its place in the argument list,
// not by being asked first.
const char *JzZbirka0::PoisciUporabniski1(const char *beseda) {
  return PrvaVrednost(SkupniSlovar ? SkupniSlovar->PoisciST(beseda) : nullptr,
                      SlovarZbirke ? SlovarZbirke->PoisciST(beseda) : nullptr);
}

int32_t JzZbirka0::DodajUporabniski1(const char *beseda, const char *vrednost) {
  return SkupniSlovar ? SkupniSlovar->DodajST(beseda, vrednost, this) : -1;
}

// Buffer 0 here and buffer 1 in VrniUporabniske3 keep the two joined answers apart, so a call of
// one leaves the other's text standing.
const char *JzZbirka0::VrniUporabniske2(const char *beseda) {
  return ZdruziUporabniskeVrednosti(0, SkupniSlovar ? SkupniSlovar->PoisciBE(beseda) : nullptr,
                                    SlovarZbirke ? SlovarZbirke->PoisciBE(beseda) : nullptr);
}

int32_t JzZbirka0::DodajUporabniski2(const char *beseda, const char *vrednost) {
  return SkupniSlovar ? SkupniSlovar->DodajBE(beseda, vrednost, this) : -1;
}

const char *JzZbirka0::VrniUporabniske3(uint32_t idLeme, uint32_t idOznake) {
  return ZdruziUporabniskeVrednosti(1, SkupniSlovar ? SkupniSlovar->PoisciGE(idLeme, idOznake) : nullptr,
                                    SlovarZbirke ? SlovarZbirke->PoisciGE(idLeme, idOznake) : nullptr);
}

int32_t JzZbirka0::DodajUporabniski3(uint32_t idLeme, const char *vrednost) {
  return SkupniSlovar ? SkupniSlovar->DodajGE(idLeme, vrednost, this) : -1;
}

int32_t JzZbirka0::PoisciUporabniskoZvezo(const JzPodatkiBesedila *podatki, int32_t segment, int32_t odmik,
                                          const char **lema, char *oznaka) {
  for (JzUporabniskiSlovar *slovar : {SkupniSlovar, SlovarZbirke}) {
    if (!slovar) continue;
    int32_t n = slovar->PoisciZV(podatki, segment, odmik, lema, oznaka, this);
    // Any non-zero result ends the search, a negative one too; only 0 passes the same output
    // pointers on to the collection dictionary.
    if (n) return n;
  }
  return 0;
}

// Without a collection dictionary the three output pointers are left as they were, so the caller
// must test the result before it uses them.
int32_t JzZbirka0::PoisciUporabniskoZvezo2(const char *besedilo, const JzPodatkiBesedila *podatki,
                                           int32_t segment, int32_t odmik, const int32_t **vrste,
                                           const int32_t **stevke, const int32_t **vrednosti) {
  return SlovarZbirke
             ? SlovarZbirke->PoisciSK(besedilo, podatki, segment, odmik, vrste, stevke, vrednosti, this)
             : 0;
}

int32_t JzZbirka0::VrniUporabniskeZapise(const T_TJTUPORABNISKIZAPIS **zapisi) {
  if (SlovarZbirke) return SlovarZbirke->VrniAN(zapisi);
  // Unlike PoisciUporabniskoZvezo2, this clears the output when there is no dictionary; the caller
  // may pass null if it wants only the count.
  if (zapisi) *zapisi = nullptr;
  return 0;
}

// Without a dictionary the result is 0, not the id passed in, so a caller that wants to keep its
// lemma must test for 0.
uint32_t JzZbirka0::PreslikajUporabniski(uint32_t idLeme) {
  return SlovarZbirke ? SlovarZbirke->PreslikajSI(idLeme) : 0;
}

int32_t JzZbirka0::PoisciUporabniskoZaporedje(int32_t beseda, JzPodatkiBesedila *podatki,
                                              const char *besedilo) {
  return SkupniSlovar ? SkupniSlovar->PoisciDO(beseda, podatki, besedilo) : 0;
}
