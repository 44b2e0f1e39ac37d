#include "lang/parser/pogledbesed.h"

#include <algorithm>

#include "lang/dictionaries/zbirka.h"

JzPogledBesed::JzPogledBesed(JzAnaliza1 &jedro) : jedro_(jedro), zapis_(jedro.vhod) {
  // A sentence that runs past the record ends where the record does.
  if (zapis_ && jedro_.prvaBeseda >= 0 && jedro_.prvaBeseda <= zapis_->steviloBesed)
    n = std::clamp(jedro_.steviloBesed, 0, zapis_->steviloBesed - jedro_.prvaBeseda);
}

bool JzPogledBesed::VZapisu(int32_t i) const {
  const int64_t w = static_cast<int64_t>(jedro_.prvaBeseda) + i;
  return zapis_ && w >= 0 && w < zapis_->steviloBesed;
}

bool JzPogledBesed::JeEna(int32_t i, std::initializer_list<const char *> seznam) const {
  for (const char *l : seznam)
    if (Je(i, l)) return true;
  return false;
}

bool JzPogledBesed::JeEna(int32_t i, const char *const *seznam) const {
  for (; seznam && *seznam; ++seznam)
    if (Je(i, *seznam)) return true;
  return false;
}

int32_t JzPogledBesed::Razred(int32_t i) const {
  return VZapisu(i) ? zapis_->razredBesede[IndeksVZapisu(i)] : -1;
}

int32_t JzPogledBesed::Odmik(int32_t i) const {
  return VZapisu(i) ? zapis_->odmikBesede[IndeksVZapisu(i)] : -1;
}

std::string_view JzPogledBesed::Besedilo(int32_t i) const {
  if (!VZapisu(i) || !jedro_.besediloKosa) return {};
  const int32_t w = IndeksVZapisu(i);
  if (zapis_->odmikBesede[w] < 0 || zapis_->dolzinaBesede[w] <= 0) return {};
  return {jedro_.besediloKosa + zapis_->odmikBesede[w], static_cast<size_t>(zapis_->dolzinaBesede[w])};
}

char JzPogledBesed::BajtPred(int32_t i, int32_t k) const {
  const int32_t odmik = Odmik(i);
  if (!jedro_.besediloKosa || odmik < k) return 0;
  return jedro_.besediloKosa[odmik - k];
}

int32_t JzPogledBesed::Branja(int32_t i, TOznakaBesede *&prva) const {
  int32_t k = 0;
  if (!VZapisu(i) || !BranjaBesede(zapis_, IndeksVZapisu(i), prva, k)) prva = nullptr;
  return k;
}

const char *JzPogledBesed::Msd(const TOznakaBesede &o) const {
  const char *m = jedro_.zbirka ? jedro_.zbirka->VrniMsd(o.idOznake & TJT_MASKA_OZNAKE) : nullptr;
  return m ? m : "";
}
