// JzAnaliza1, the word and tag tests (lang/parser/analiza1.h lists its files).
// The word and tag tests through which every phase asks about or changes
// one word of the current sentence. They run hundreds of times per word, so
// they allocate nothing and scan a word's readings once.
#include <cstring>

#include "lang/parser/analiza1.h"
#include "lang/parser/pogledbesed.h"
#include "lang/records/podatkibesedila.h"

namespace {

bool Ziva(const TOznakaBesede &o) { return (o.idOznake & OZNAKA_IZLOCENA) == 0; }

}  // namespace

int32_t JzAnaliza1::ImaOznako(int32_t i, uint32_t t) {
  TOznakaBesede *o;
  int32_t n;
  if (t & OZNAKA_IZLOCENA || !BranjaBesede(vhod, prvaBeseda + i, o, n)) return 0;
  for (int32_t k = 0; k < n; ++k)
    if (Ziva(o[k]) && o[k].idOznake == t) return 1;
  return 0;
}

int32_t JzAnaliza1::JeBeseda(int32_t i, const char *literal) {
  int32_t w = prvaBeseda + i;
  if (!literal || !besediloKosa || !vhod || w < 0 || w >= vhod->steviloBesed) return 0;
  const char *beseda = besediloKosa + vhod->odmikBesede[w];
  const size_t dolzina = static_cast<size_t>(vhod->dolzinaBesede[w]);
  return UjemaLiteral(beseda, dolzina, literal, ZastaviceMoznosti() & TJT_ZASTAVICA_NEOBCUTLJIVO) ? 1 : 0;
}

int32_t JzAnaliza1::IzlociOznakeLeme(int32_t i, int32_t k) {
  TOznakaBesede *o;
  int32_t n;
  if (!kljucneLeme || k < 0 || k >= steviloKljucnihLem || !BranjaBesede(vhod, prvaBeseda + i, o, n)) return 0;
  // A key the collection did not know names no lemma.
  const uint32_t lema = kljucneLeme[k];
  if (!lema) return 0;
  for (int32_t j = 0; j < n; ++j)
    if (Ziva(o[j]) && o[j].idLeme == lema) {
      ++izlocitve;
      o[j].idOznake |= OZNAKA_IZLOCENA;
    }
  return 0;
}

int32_t JzAnaliza1::IzlociOznakeMsd(int32_t i, const char *msd) {
  if (!msd || !zbirka) return 0;
  const uint32_t t = zbirka->VrniIdOznake(msd);
  TOznakaBesede *o;
  int32_t n;
  if (!BranjaBesede(vhod, prvaBeseda + i, o, n)) return 0;
  for (int32_t j = 0; j < n; ++j)
    if (Ziva(o[j]) && o[j].idOznake == t) {
      ++izlocitve;
      o[j].idOznake |= OZNAKA_IZLOCENA;
    }
  return 0;
}

int32_t JzAnaliza1::IzlociOznako(int32_t i, int32_t j, int32_t vsili) {
  TOznakaBesede *o;
  int32_t n;
  if (!BranjaBesede(vhod, prvaBeseda + i, o, n) || j < 0 || j >= n) return 0;
  if (!vsili) {
    int32_t zivih = 0;
    for (int32_t k = 0; k < n && zivih < 2; ++k) zivih += Ziva(o[k]) ? 1 : 0;
    if (zivih < 2) return 0;
  }
  // Counted even when the reading was eliminated before.
  ++izlocitve;
  o[j].idOznake |= OZNAKA_IZLOCENA;
  return 0;
}
