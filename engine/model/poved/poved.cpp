/*
 * Ties each sentence to a span of a reference-counted text. Ustvari returns a text whose one
 * reference belongs to the caller; NastaviBesedilo and the copy constructor add one per sentence,
 * and the destructor drops it.
 */
#include "engine/model/poved/poved.h"

RDeljenoBesedilo *RDeljenoBesedilo::Ustvari(const char16_t *besedilo, size_t dolzina) {
  auto *b = new (std::nothrow) RDeljenoBesedilo();
  if (!b) SproziIzjemo(IZJEMA_POMNILNIK);
  b->besedilo_.Nastavi(besedilo, dolzina);
  return b;
}

ROraPoved::ROraPoved(const ROraPoved &druga)
    : RElement(),
      raven(druga.raven),
      stanje(druga.stanje),
      elementi(druga.elementi),
      besedilo_(druga.besedilo_ ? druga.besedilo_->Pridobi() : nullptr),
      obseg_(druga.obseg_) {}

ROraPoved::~ROraPoved() {
  if (besedilo_) besedilo_->Spusti();
}

void ROraPoved::NastaviBesedilo(RDeljenoBesedilo *besedilo, const T_ORAPOLOZAJ &obseg) {
  // Taking the new reference first keeps the text alive when the same one is set again.
  if (besedilo) besedilo->Pridobi();
  if (besedilo_) besedilo_->Spusti();
  besedilo_ = besedilo;
  obseg_ = obseg;
}

const RNizU &ROraPoved::VrniBesedilo() const {
  static const RNizU prazno;
  return besedilo_ ? besedilo_->Besedilo() : prazno;
}

const char16_t *ROraPoved::VrniDelBesedila(size_t najvec, size_t *dolzina) const {
  *dolzina = 0;
  const RNizU &b = VrniBesedilo();
  uint64_t n = b.VrniDolzino();
  if (obseg_.zacetek > obseg_.konec || obseg_.zacetek >= n) return nullptr;
  // With 7 units of text, a span from 5 to 9 is cut to 5 to 7, giving 2 units.
  uint64_t konec = obseg_.konec < n ? obseg_.konec : n;
  uint64_t d = konec - obseg_.zacetek;
  *dolzina = static_cast<size_t>(d < najvec ? d : najvec);
  return b.VrniNiz() + obseg_.zacetek;
}
