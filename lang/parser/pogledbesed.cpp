#include "lang/parser/pogledbesed.h"

#include <algorithm>

#include "lang/dictionaries/zbirka.h"

JzPogledBesed::JzPogledBesed(JzAnaliza1 &jedro)
    : jedro_(jedro), zapis_(jedro.vhod), zbirka0_(jedro.Zbirka0()) {
  // A sentence that runs past the record ends where the record does.
  if (zapis_ && jedro_.prvaBeseda >= 0 && jedro_.prvaBeseda <= zapis_->steviloBesed)
    n = std::clamp(jedro_.steviloBesed, 0, zapis_->steviloBesed - jedro_.prvaBeseda);
}

namespace {

// The token's bytes once, then each literal of a list against them.
JzTestiBesede TestiBesede(const JzAnaliza1 &jedro, int32_t i) {
  const JzPodatkiBesedila *vhod = jedro.vhod;
  const int32_t w = jedro.prvaBeseda + i;
  if (!jedro.besediloKosa || !vhod || w < 0 || w >= vhod->steviloBesed) return {};
  const bool brezVelikosti = jedro.parametri && (jedro.parametri->zastavice & TJT_ZASTAVICA_NEOBCUTLJIVO);
  return {jedro.besediloKosa + vhod->odmikBesede[w], static_cast<size_t>(vhod->dolzinaBesede[w]),
          brezVelikosti};
}

template <class Seznam>
bool JeEnaOd(const JzAnaliza1 &jedro, int32_t i, Seznam &&seznam) {
  const JzTestiBesede t = TestiBesede(jedro, i);
  return seznam([&](const char *l) { return t.Je(l); });
}

}  // namespace

JzTestiBesede JzPogledBesed::Testi(int32_t i) const { return TestiBesede(jedro_, i); }

bool JzPogledBesed::JeEna(int32_t i, std::initializer_list<const char *> seznam) const {
  return JeEnaOd(jedro_, i, [&](auto &&ujema) {
    for (const char *l : seznam)
      if (ujema(l)) return true;
    return false;
  });
}

bool JzPogledBesed::JeEna(int32_t i, const char *const *seznam) const {
  return JeEnaOd(jedro_, i, [&](auto &&ujema) {
    for (; seznam && *seznam; ++seznam)
      if (ujema(*seznam)) return true;
    return false;
  });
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
