/*
 * Remembers constituents in parallel arrays that share one slot index, their tree texts packed one
 * after another in a single pool. Adding an entry and choosing one both change its pending weight,
 * while the ranking reads only the confirmed weight, so a new entry cannot be found before
 * PotrdiUtezi has run. Halving or quartering shrinks the confirmed weights and then compacts the
 * pool, which frees slots and text room for later additions. Compaction moves texts, so offsets
 * and not pointers are kept between calls.
 */
#include "lang/parser/kontekst.h"

#include <cstddef>
#include <cstring>

#include "base/jedro/kopica.h"
#include "lang/parser/drevo.h"
#include "lang/parser/znacilke.h"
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

// Heads whose text makes no referent: a pronoun or an elliptic head.
constexpr const char *kBrezNanosnika[] = {"(-SFR:(-DSF:(-JED:(-OSZ", "(-SFR:(-DSF:(-JED:(-NOZ"};

// The code key: the code text's first four bytes, none read past its NUL.
int32_t Kljuc(const char *koda) {
  // The zero fill pads short codes, so "OS" always gives the same key, and a null code gives key
  // 0.
  char b[4] = {};
  for (int i = 0; koda && i < 4 && koda[i]; ++i) b[i] = koda[i];
  int32_t k;
  std::memcpy(&k, b, sizeof k);
  return k;
}

// The stored form of a subtree: every "(" followed by anything but ")" or
// the end gets "-" as its prefix. `prejsnji` is the stored character before.
char Shranjen(char prejsnji, char c) { return prejsnji == '(' && c != ')' ? '-' : c; }

// The stored text equals the subtree t[0, n) in its stored form.
bool EnakShranjen(const char *shranjen, const char *t, int32_t n) {
  // Follows the stored character, not the given one: "((" is stored as "(-", and the character
  // after it is then kept. "(*SFR" and "(-SFR" therefore compare equal.
  char prejsnji = 0;
  for (int32_t i = 0; i < n; ++i) {
    const char c = Shranjen(prejsnji, t[i]);
    if (shranjen[i] != c) return false;
    prejsnji = c;
  }
  return shranjen[n] == 0;
}

// Adds in 64 bits and stops at the int32_t limits. A wrapped weight would turn negative and hide a
// strong entry from Poisci.
int32_t Sestej(int32_t a, int32_t b) {
  const int64_t v = static_cast<int64_t>(a) + b;
  return v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : static_cast<int32_t>(v);
}

}  // namespace

JzKontekst::~JzKontekst() {
  SprostiPolja();
  Sprosti(zalogaBesedil);
}

// Leaves kapaciteta alone: the callers are the destructor and a failed first allocation, where it
// is still 0.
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

// Arrays and pool are taken separately, and a part whose capacity is still 0 is tried again by the
// next call. The result is 0 even when memory was refused.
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
  // Lowering the count is enough, since slots past it are not read and Dodaj fills every array of
  // a slot before counting it.
  stevilo = 0;
  dolzinaBesedila = 1;
  return 0;
}

int32_t JzKontekst::Dodaj(const char *koda, const char *besedilo) {
  const int32_t dolzina = DolzinaPoddrevesa(besedilo, 0);
  if (!Deluje() || dolzina == 0) return 0;
  char z[DOLZINA_ZNACILK];
  if (ImaNaMestu(besedilo, 2, "PDO")) {
    // Letters 1 and 6 stay "-" here, so they agree with any request; only letter 2 is read from
    // the text.
    std::memset(z, '-', sizeof z);
    z[0] = 'P';
    const char c = ZnakDrevesa(besedilo, 5);
    z[2] = c == 'a' ? 'j' : c ? c : '-';
  } else {
    IzpeljiZnacilke(besedilo, z, zbirka, 1, ZNACILKE_ZDRUZI, 0, 0, 0);
  }
  const int32_t kljuc = Kljuc(koda);
  // A repeated subtree keeps the kind and letters it was first stored with; the ones just derived
  // are dropped.
  for (int32_t i = 0; i < stevilo; ++i) {
    if (odmiki[i] != 0 && EnakShranjen(zalogaBesedil + odmiki[i], besedilo, dolzina)) {
      kode[i] = kljuc;
      cakajoce[i] = Sestej(cakajoce[i], 100);
      return KONTEKST_ZE_DODAN;
    }
  }
  int32_t i = 0;
  while (i < stevilo && odmiki[i] != 0) ++i;
  // Both refusals come before the first write, so a failed call changes nothing. With 50000 bytes
  // and an empty pool, a subtree of 49997 fits and one of 49998 does not.
  if (static_cast<int64_t>(dolzinaBesedila) + 1 + dolzina >= kapacitetaBesedila)
    return KONTEKST_BREZ_PROSTORA;
  if (i == stevilo && stevilo >= kapaciteta) return KONTEKST_POLN;
  kode[i] = kljuc;
  vrste[i] = z[0];
  znaki2[i] = z[2];
  znaki1[i] = z[1];
  znaki6[i] = z[6];
  odmiki[i] = dolzinaBesedila;
  char *cilj = zalogaBesedil + dolzinaBesedila;
  char prejsnji = 0;
  for (int32_t k = 0; k < dolzina; ++k) prejsnji = cilj[k] = Shranjen(prejsnji, besedilo[k]);
  cilj[dolzina] = 0;
  dolzinaBesedila += dolzina + 1;
  utezi[i] = 0;
  // Being nonzero, this also keeps Zgosti from freeing the entry before its first confirmation.
  cakajoce[i] = 100;
  if (i == stevilo) ++stevilo;
  return 0;
}

const char *JzKontekst::Poisci(int32_t rang, const char *koda, char vrsta, char znak2, char znak1, char znak6,
                               const char *besedilo) {
  constexpr int32_t kRangov = 5;
  if (!Deluje() || rang < 0 || rang >= kRangov) return nullptr;
  // For a head of kind "M" the entry must hold it as a further noun.
  constexpr char kGlava[] = "(-IMPm:";
  constexpr int32_t kNajdaljsa = 290;
  // The array counts the NUL of kGlava too, so the zero fill still ends the key when all 290
  // characters are copied.
  char kljucM[sizeof kGlava + kNajdaljsa] = {};
  if (vrsta == 'M') {
    const int32_t n = DolzinaPoddrevesa(besedilo, 0);
    if (n == 0 || n > kNajdaljsa) return nullptr;
    std::memcpy(kljucM, kGlava, sizeof kGlava - 1);
    char *d = kljucM + sizeof kGlava - 1;
    for (int32_t k = 0; k < n; ++k) {
      *d++ = besedilo[k];
      // The word numbers follow "[", so stopping here lets the same noun match at another place in
      // the text.
      if (besedilo[k] == '[') break;
    }
  }
  const auto ujema = [](char a, char b) { return a == b || a == '-' || b == '-'; };
  const int32_t kljuc = Kljuc(koda);
  int32_t najboljsi[kRangov];
  int64_t tocke[kRangov];
  int32_t najdenih = 0;
  for (int32_t i = 0; i < stevilo; ++i) {
    if (odmiki[i] == 0 || utezi[i] <= 0) continue;
    const char v = vrste[i];
    if (vrsta == 'M') {
      if (v == 'P' || !std::strstr(zalogaBesedil + odmiki[i], kljucM)) continue;
    } else {
      // An entry of kind "P" is reached only by asking for "P"; an entry of unknown kind serves
      // all requests but "d", "p" and "v".
      const bool vrstaUstreza = v == vrsta || (vrsta == '-' && v != 'P') ||
                                (v == '-' && vrsta != 'd' && vrsta != 'p' && vrsta != 'v');
      if (!vrstaUstreza || !ujema(znak2, znaki2[i]) || !ujema(znak1, znaki1[i]) || !ujema(znak6, znaki6[i]))
        continue;
    }
    // Summed in 64 bits because a weight may already stand at INT32_MAX.
    const int64_t t = static_cast<int64_t>(utezi[i]) + (kode[i] == kljuc ? 100 : 0);
    // A later entry goes before every kept one it equals.
    int32_t k = 0;
    while (k < najdenih && tocke[k] > t) ++k;
    if (k >= kRangov) continue;
    // With five kept and k = 1, three entries move from 1..3 to 2..4 and the old last one is
    // overwritten.
    const int32_t premakni = (najdenih < kRangov ? najdenih : kRangov - 1) - k;
    std::memmove(najboljsi + k + 1, najboljsi + k, sizeof(int32_t) * static_cast<size_t>(premakni));
    std::memmove(tocke + k + 1, tocke + k, sizeof(int64_t) * static_cast<size_t>(premakni));
    najboljsi[k] = i;
    tocke[k] = t;
    if (najdenih < kRangov) ++najdenih;
  }
  // Takes back what the rank before gained when it was asked for: rank 0 and then rank 1 leaves +0
  // and +50. This also happens when the asked rank does not exist.
  if (rang > 0 && rang - 1 < najdenih)
    cakajoce[najboljsi[rang - 1]] = Sestej(cakajoce[najboljsi[rang - 1]], -50);
  if (rang >= najdenih) return nullptr;
  const int32_t i = najboljsi[rang];
  cakajoce[i] = Sestej(cakajoce[i], 50);
  const char *t = zalogaBesedil + odmiki[i];
  for (const char *glava : kBrezNanosnika)
    if (ImaNaMestu(t, 0, glava)) return nullptr;
  return t;
}

int32_t JzKontekst::PotrdiUtezi() {
  if (!Deluje()) return 0;
  for (int32_t i = 0; i < stevilo; ++i) {
    utezi[i] = Sestej(utezi[i], cakajoce[i]);
    cakajoce[i] = 0;
  }
  return 0;
}

int32_t JzKontekst::Deli(int32_t delitelj) {
  if (!Deluje()) return 0;
  // A weight of 100 quartered repeatedly goes 25, 6, 1, 0, and at 0 the entry can be freed.
  // Pending weights are not divided.
  for (int32_t i = 0; i < stevilo; ++i) utezi[i] /= delitelj;
  Zgosti();
  return 0;
}

int32_t JzKontekst::Prepolovi() { return Deli(2); }

int32_t JzKontekst::ZmanjsajNaCetrtino() { return Deli(4); }

void JzKontekst::Zgosti() {
  if (!Deluje()) return;
  for (int32_t i = 0; i < stevilo; ++i) {
    const int32_t odmik = odmiki[i];
    if (odmik <= 0 || odmik >= dolzinaBesedila || utezi[i] != 0 || cakajoce[i] != 0) continue;
    const int32_t dolzina =
        static_cast<int32_t>(strnlen(zalogaBesedil + odmik, static_cast<size_t>(dolzinaBesedila - odmik)));
    // Includes the NUL: a text of 9 characters at offset 1 ends at 11, so the entry at 11 moves
    // down by 10 to offset 1.
    const int32_t konec = odmik + dolzina < dolzinaBesedila ? odmik + dolzina + 1 : dolzinaBesedila;
    const int32_t premik = konec - odmik;
    std::memmove(zalogaBesedil + odmik, zalogaBesedil + konec, static_cast<size_t>(dolzinaBesedila - konec));
    dolzinaBesedila -= premik;
    for (int32_t k = 0; k < stevilo; ++k)
      if (odmiki[k] > odmik) odmiki[k] -= premik;
    odmiki[i] = 0;
  }
}
