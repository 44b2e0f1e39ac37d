#include "lang/parser/kontekst.h"

#include <cstddef>
#include <cstring>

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

int32_t JzKontekst::Deli(int32_t delitelj) {
  if (!zalogaBesedil || !utezi) return 0;
  for (int32_t i = 0; i < stevilo; ++i) utezi[i] /= delitelj;
  Zgosti();
  return 0;
}

int32_t JzKontekst::Prepolovi() { return Deli(2); }

int32_t JzKontekst::ZmanjsajNaCetrtino() { return Deli(4); }

void JzKontekst::Zgosti() {
  if (!zalogaBesedil || !odmiki) return;
  for (int32_t i = 0; i < stevilo; ++i) {
    const int32_t odmik = odmiki[i];
    if (odmik <= 0 || odmik >= dolzinaBesedila || utezi[i] != 0 || cakajoce[i] != 0) continue;
    const int32_t dolzina =
        static_cast<int32_t>(strnlen(zalogaBesedil + odmik, static_cast<size_t>(dolzinaBesedila - odmik)));
    const int32_t konec = odmik + dolzina < dolzinaBesedila ? odmik + dolzina + 1 : dolzinaBesedila;
    const int32_t premik = konec - odmik;
    std::memmove(zalogaBesedil + odmik, zalogaBesedil + konec, static_cast<size_t>(dolzinaBesedila - konec));
    dolzinaBesedila -= premik;
    for (int32_t k = 0; k < stevilo; ++k)
      if (odmiki[k] > odmik) odmiki[k] -= premik;
    odmiki[i] = 0;
  }
}
