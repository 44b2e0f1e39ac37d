#include "lang/parser/kontekst.h"

#include <cstddef>

#include "base/jedro/kopica.h"
#include "platform/heap.h"

namespace {

template <class T>
T *Dodeli(int32_t n) {
  return static_cast<T *>(HeapAlloc(VrniKopico(), 0, static_cast<size_t>(n) * sizeof(T)));
}

template <class T>
void Sprosti(T *&p) {
  SprostiBlok(p);
  p = nullptr;
}

}  // namespace

JzKontekst::~JzKontekst() {
  SprostiPolja();
  Sprosti(zalogaBesedil);
}

void JzKontekst::SprostiPolja() {
  Sprosti(kode);
  Sprosti(vrste);
  Sprosti(znaki2);
  Sprosti(znaki1);
  Sprosti(znaki6);
  Sprosti(odmiki);
  Sprosti(utezi);
  Sprosti(cakajoce);
}

int32_t JzKontekst::Inicializiraj(JzZbirka *zbirka_) {
  zbirka = zbirka_;
  stevilo = 0;
  dolzinaBesedila = 1;
  if (kapaciteta == 0) {
    kode = Dodeli<int32_t>(KONTEKST_VNOSOV);
    vrste = Dodeli<char>(KONTEKST_VNOSOV);
    znaki2 = Dodeli<char>(KONTEKST_VNOSOV);
    znaki1 = Dodeli<char>(KONTEKST_VNOSOV);
    znaki6 = Dodeli<char>(KONTEKST_VNOSOV);
    odmiki = Dodeli<int32_t>(KONTEKST_VNOSOV);
    utezi = Dodeli<int32_t>(KONTEKST_VNOSOV);
    cakajoce = Dodeli<int32_t>(KONTEKST_VNOSOV);
    // All or nothing: a context with some arrays missing stays inert.
    if (kode && vrste && znaki2 && znaki1 && znaki6 && odmiki && utezi && cakajoce)
      kapaciteta = KONTEKST_VNOSOV;
    else
      SprostiPolja();
  }
  if (kapacitetaBesedila == 0) {
    zalogaBesedil = Dodeli<char>(KONTEKST_BESEDILA);
    if (zalogaBesedil) kapacitetaBesedila = KONTEKST_BESEDILA;
  }
  if (zalogaBesedil) zalogaBesedil[0] = 0;
  return 0;
}

int32_t JzKontekst::Ponastavi() {
  stevilo = 0;
  dolzinaBesedila = 1;
  return 0;
}
