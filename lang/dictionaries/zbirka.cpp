/*
 * Supplies the neutral answers of a collection and a few free helpers for codes, tags and labels.
 * The lookups answer with zero, null or a placeholder text, so a derived collection overrides just
 * the operations it can serve. PrimerjajOznaki is the default with real logic: it fetches both
 * tags through the virtual VrniMsd and so follows whatever tag table the derived class has. The
 * helpers keep no state; the one shared value is the counter behind the identities.
 */
#include "lang/dictionaries/zbirka.h"

#include <atomic>
#include <cstring>
#include <iterator>

namespace {
// The position is the language index, so the order must follow the TJT_JEZIK_ constants: 0 gives
// SL, 10 gives SQ.
const char *const kKodeJezikov[] = {"SL", "DE", "EN", "IT", "FR", "LA", "HR", "ES", "PT", "CS", "SQ"};
}

const char *VrniKodoJezikaZbirke(int32_t jezik) {
  if (jezik < 0 || static_cast<size_t>(jezik) >= std::size(kKodeJezikov)) return nullptr;
  return kKodeJezikov[jezik];
}

JzZbirka::JzZbirka() {
  // One counter serves all collections of the process, and the atomic step keeps two threads from
  // getting the same number. Relaxed order is enough because no other data is published through
  // it. Counting starts at 1.
  static std::atomic<uint64_t> naslednja{1};
  identiteta_ = naslednja.fetch_add(1, std::memory_order_relaxed);
}

// The defaults: nothing found, nothing written.

int32_t JzZbirka::VrniPogosteAnalize(const char *, TOznakaBesede *, int32_t) { return 0; }
int32_t JzZbirka::PoisciBesedo(const char *, TOznakaBesede *, int64_t, int32_t, int32_t) { return 0; }
int32_t JzZbirka::PoisciVecbesedneZveze(int32_t, const TOznakaBesede *, const int32_t *, const int32_t *,
                                        TOznakaBesede *, int32_t, int32_t, const JzPodatkiBesedila *,
                                        const char *) {
  return 0;
}
uint32_t JzZbirka::VrniIdOznake(const char *) { return 0; }
int32_t JzZbirka::UganiPoKoncnici(const char *, TOznakaBesede *, int32_t) { return 0; }
const char *JzZbirka::VrniMsd(uint32_t) { return TJT_PRAZNA_OZNAKA; }
const char *JzZbirka::VrniLemoBrezOznak(uint32_t, const char *, int32_t, int32_t) { return "*"; }
const char *JzZbirka::VrniOznakoVzorca(uint32_t) { return "*"; }
const char *JzZbirka::TvoriObliko(uint32_t, const char *, uint32_t *, int32_t) { return "*"; }
int32_t JzZbirka::TvoriOblike(uint32_t, const char *, char *, int32_t, uint32_t *, int32_t) { return 0; }
int32_t JzZbirka::VrniPovezaneVnose(uint32_t, uint32_t *, uint32_t *) { return 0; }
const char *JzZbirka::VrniNaglas(uint32_t) { return nullptr; }
uint32_t JzZbirka::PoisciPovezanoObliko(int32_t, uint32_t, uint32_t) { return 0; }

// Both texts are held at once, so an override of VrniMsd must keep the first one intact through
// the second call. Unlike PrimerjajZVprasaji, tags of different length do not agree here.
int32_t JzZbirka::PrimerjajOznaki(uint32_t prva, uint32_t druga) {
  const char *a = VrniMsd(prva);
  const char *b = VrniMsd(druga);
  size_t i = 0;
  for (; a[i]; ++i) {
    if (a[i] != b[i] && a[i] != '?' && b[i] != '?') return 0;
    // Reached at the end of `b` only when a[i] is '?'; without it the walk would read past the
    // NUL.
    if (!b[i]) return 0;  // `a` goes on past the end of `b`
  }
  return b[i] == 0 ? 1 : 0;
}

int32_t JzZbirka::VrniVrstoGesla(uint32_t) { return 0; }
int32_t JzZbirka::VrniLastnostGesla(uint32_t) { return 0; }
uint32_t JzZbirka::PoisciVzorecLeme(const char *, char) { return 0; }
int32_t JzZbirka::VrniSeznamVzorca(uint32_t, uint32_t *, int32_t) { return 0; }
int32_t JzZbirka::VrniIzpeljavo(uint32_t, uint32_t *) { return 0; }
int32_t JzZbirka::VrniSeznamOblik(uint32_t, uint32_t *, int32_t *, int32_t) { return 0; }
const char *JzZbirka::PoisciUporabniski1(const char *) { return nullptr; }
int32_t JzZbirka::DodajUporabniski1(const char *, const char *) { return 0; }
const char *JzZbirka::VrniUporabniske2(const char *) { return nullptr; }
int32_t JzZbirka::DodajUporabniski2(const char *, const char *) { return 0; }
const char *JzZbirka::VrniUporabniske3(uint32_t, uint32_t) { return nullptr; }
int32_t JzZbirka::DodajUporabniski3(uint32_t, const char *) { return 0; }
int32_t JzZbirka::PoisciUporabniskoZvezo(const JzPodatkiBesedila *, int32_t, int32_t, const char **, char *) {
  return 0;
}
int32_t JzZbirka::PoisciUporabniskoZvezo2(const char *, const JzPodatkiBesedila *, int32_t, int32_t,
                                          const int32_t **, const int32_t **, const int32_t **) {
  return 0;
}
int32_t JzZbirka::VrniUporabniskeZapise(const T_TJTUPORABNISKIZAPIS **) { return 0; }
uint32_t JzZbirka::PreslikajUporabniski(uint32_t) { return 0; }
int32_t JzZbirka::PoisciUporabniskoZaporedje(int32_t, JzPodatkiBesedila *, const char *) { return 0; }
int32_t JzZbirka::VrniLeme(const char *, uint32_t *, int32_t, uint64_t *, uint64_t *, uint32_t *, int32_t) {
  return 0;
}

// Unlike the other defaults this one writes: the buffer becomes an empty text, so a caller that
// ignores the result still reads a terminated string.
int32_t JzZbirka::VrniLemo(uint32_t, char *izhod, int32_t velikost, const char *, int32_t) {
  if (izhod && velikost > 0) izhod[0] = 0;
  return 0;
}

int32_t JzZbirka::PoisciGeslo(const char *, uint32_t *, uint32_t *) { return 0; }
int32_t JzZbirka::VrniPodatkeTipa1(uint32_t, uint32_t *, int32_t, uint32_t *, uint32_t *) { return 0; }
int32_t JzZbirka::VrniPodatkeGesla(uint32_t, T_PODATKIVNOSA *) { return 0; }
int32_t JzZbirka::VrniPodatkeTipa3(uint32_t, T_PODATKIVNOSA *) { return 0; }
int32_t JzZbirka::VrniPodatkeVzorca(uint32_t, uint32_t *, uint8_t *, uint8_t *, uint32_t *, uint32_t *,
                                    uint32_t *) {
  return 0;
}
int32_t JzZbirka::VrniSeznamVzorca2(uint32_t, uint32_t *, uint32_t *, int32_t) { return 0; }
uint32_t JzZbirka::VrniVzorec(uint32_t) { return 0; }
int32_t JzZbirka::VrniParameter(int32_t) { return 0; }
int32_t JzZbirka::DodajPosebneAnalize(const char *, T_POSEBNAANALIZA *, const TOznakaBesede *, int32_t) {
  return 0;
}
const char *JzZbirka::PoisciPosebnoGeslo(const char *, const char *) { return nullptr; }
const char *JzZbirka::PoisciVecbesedno(const JzPodatkiBesedila *, const char *, int32_t, int32_t, int32_t *) {
  return nullptr;
}
uint32_t JzZbirka::VrniZig() { return 0; }
int32_t JzZbirka::VrniLemeZveze(const char *, uint32_t *, int32_t, uint64_t *, uint64_t *, uint32_t *,
                                int32_t) {
  return 0;
}
int32_t JzZbirka::VrniSeznamVzorca3(uint32_t, uint32_t *, int32_t) { return 0; }
int32_t JzZbirka::VrniSeznamVzorca4(uint32_t, uint32_t *, uint32_t *, int32_t) { return 0; }
uint32_t JzZbirka::PoisciVRazprsitvi(const char *) { return 0; }
int32_t JzZbirka::VrniOpisGesla(uint32_t, uint64_t *, uint64_t *, int32_t, char *, int32_t) { return 0; }
int32_t JzZbirka::VrniVseOblike(uint32_t, uint64_t *, uint64_t *, int32_t, char *, int32_t) { return 0; }
bool JzZbirka::JePrekinjeno() { return false; }

int32_t PrimerjajZVprasaji(const char *a, const char *b, int32_t n) {
  int32_t i = 0;
  size_t j = 0;  // stays on the NUL of `b` once it is reached
  for (; a[i] && i < n; ++i) {
    char c = b[j];
    if (a[i] != c && a[i] != '?' && c != '?') return 0;
    if (c) ++j;
  }
  if (i == n) return 1;
  return b[j] == 0 ? 1 : 0;
}

// Bytes at even and odd positions are XORed apart, and five bits of each are kept beside the low
// four bits of the length. "AB" gives 1 | 2 << 5 | 2 << 10 = 2113. ASCII letters that differ only
// in case hash alike, and a non-empty text can also give 0, so a match must be confirmed by
// comparing the texts.
uint32_t IzracunajZgoscenoVrednost(const char *besedilo) {
  if (!besedilo || !besedilo[0]) return 0;
  uint32_t sodi = 0, lihi = 0, n = 0;
  for (const unsigned char *p = reinterpret_cast<const unsigned char *>(besedilo); *p; ++p, ++n) {
    if (n % 2 == 0)
      sodi ^= *p;
    else
      lihi ^= *p;
  }
  return (lihi & 0x1F) << 5 | (sodi & 0x1F) | (n & 0xF) << 10 | (n & 0xFFFF0000u);
}

int32_t VrniStevilkoBesedneVrste(char crka) {
  static const char kVrste[] = "SGPRZDVLMKOE";
  // strchr also finds the terminating NUL, so without the test a zero letter would give 13 instead
  // of -1.
  const char *p = crka ? std::strchr(kVrste, crka) : nullptr;
  return p ? static_cast<int32_t>(p - kVrste) + 1 : -1;
}
