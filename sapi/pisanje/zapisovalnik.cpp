/*
 * Walks a sentence's elements in order, sending their audio to the site and announcing sentences,
 * words, phonemes, visemes and bookmarks as events. ObdelajPoved reads the site's interest once
 * per sentence, sends the sentence boundary and then leaves the elements to Sprehodi. Events and
 * audio are tied together by polozajZvoka_, the running count of samples the site accepted:
 * PisiZvok advances it and Dogodek stamps it on each event, so an event must be built before the
 * audio it should precede is written.
 */
#include "sapi/pisanje/zapisovalnik.h"

#include <algorithm>
#include <cmath>

#include "base/nizi/pretvorbe.h"
#include "engine/interface/fonemi.h"
#include "sapi/fragmenti/fonemims.h"

namespace {

// A bookmark's name as a signed decimal number; no number gives 0, and an
// overflow the bound on its side.
int64_t StevilkaZaznamka(const RNizU &ime) {
  uint8_t z = 0;
  uint64_t v = RazcleniCeloStevilo(ime.VrniNiz(), ime.VrniDolzino(), nullptr, 10, &z);
  constexpr uint64_t MEJA = static_cast<uint64_t>(INT64_MAX);
  // The magnitude is checked before the cast and negation, which could not represent it otherwise:
  // -12 arrives as 12 with the minus flag and gives -12, while a magnitude above INT64_MAX gives
  // INT64_MIN.
  if (z & RAZCLENI_MINUS)
    return (z & RAZCLENI_PREKORACITEV) || v > MEJA ? INT64_MIN : -static_cast<int64_t>(v);
  return (z & RAZCLENI_PREKORACITEV) || v > MEJA ? INT64_MAX : static_cast<int64_t>(v);
}

// Milliseconds rounded to a whole number, its low 16 bits.
uint32_t TrajanjeMS(float trajanje) {
  // 80.4 gives 80 and 80.5 gives 81; 65546 wraps to 10. Values that are not finite, or still
  // negative after the half is added, give 0, since converting them to an unsigned integer would
  // be undefined.
  double d = static_cast<double>(trajanje) + 0.5;
  if (!std::isfinite(d) || d < 0) return 0;
  return static_cast<uint32_t>(std::fmod(std::floor(d), 65536.0));
}

// A 32-bit parameter sign-extended to the width of WPARAM.
WPARAM Razsiri(uint32_t v) { return static_cast<WPARAM>(static_cast<intptr_t>(static_cast<int32_t>(v))); }

// An inverted range has length 0 instead of wrapping round to a huge unsigned number.
uint64_t Razlika(const T_ORAPOLOZAJ &p) { return p.konec >= p.zacetek ? p.konec - p.zacetek : 0; }

const ROraElFonem *NaslednjiFonem(const ROraSeznamElementov::V *v) {
  // The search starts after v and passes over words, audio and other elements; null means that no
  // phoneme follows in this list.
  for (v = v->naslednje; v; v = v->naslednje)
    if (auto *f = dynamic_cast<const ROraElFonem *>(v->vrednost)) return f;
  return nullptr;
}

// Samples handed to the site in one call at most.
constexpr size_t NAJVEC_VZORCEV = size_t(1) << 30;

}  // namespace

int32_t ROraStZapisovalnikMS::ObdelajPoved() {
  // With any other notifier there is no site to write to, so the base stage handles the sentence.
  auto *stran = dynamic_cast<ROraObvestilnikMS *>(obvestilnik_);
  if (!stran) return ROraStopnja::ObdelajPoved();
  if (!poved_) return 0;
  zanimanje_ = stran->VrniZanimanje();
  if (Zanima(SPEI_SENTENCE_BOUNDARY)) PosljiMejoPovedi(*stran);
  int32_t s = Sprehodi(*stran);
  // An interrupted sentence keeps its old level; every other result, a failed write included, sets
  // the output level.
  if (s != ORA_E_PREKINJENO) poved_->raven = izhodnaRaven_;
  return s;
}

int32_t ROraStZapisovalnikMS::Sprehodi(ROraObvestilnikMS &stran) {
  while (vozlisce_) {
    // Polled before each element, so an abort or skip stops the walk before that element is
    // announced or written.
    stran.PreveriAkcije();
    if (stran.JePrekinjeno() || stran.JePreskok()) return ORA_E_PREKINJENO;
    const ROraElement *e = vozlisce_->vrednost;
    if (auto *zaznamek = dynamic_cast<const ROraElZaznamek *>(e)) {
      if (Zanima(SPEI_TTS_BOOKMARK)) {
        // The site copies the name before the element goes.
        SPEVENT d = Dogodek(SPEI_TTS_BOOKMARK, static_cast<WPARAM>(StevilkaZaznamka(zaznamek->ime)),
                            reinterpret_cast<LPARAM>(zaznamek->ime.VrniNiz()));
        d.elParamType = SPET_LPARAM_IS_STRING;
        stran.DodajDogodek(d);
      }
    } else if (auto *beseda = dynamic_cast<const ROraElBeseda *>(e)) {
      if (Zanima(SPEI_WORD_BOUNDARY))
        stran.DodajDogodek(Dogodek(SPEI_WORD_BOUNDARY, static_cast<WPARAM>(Razlika(beseda->polozaj)),
                                   static_cast<LPARAM>(beseda->polozaj.zacetek)));
    } else if (auto *fonem = dynamic_cast<const ROraElFonem *>(e)) {
      PosljiFonem(stran, *fonem);
    } else if (auto *zvok = dynamic_cast<const ROraElZvocniZapis *>(e)) {
      int32_t s = PisiZvok(stran, *zvok);
      if (s < 0) return s;
    }
    // Nothing in this loop advances vozlisce_ itself; that is left to this call, which is why the
    // element is used only before it.
    int32_t s = ObdelajElement();
    if (s < 0) return s;
  }
  return 0;
}

void ROraStZapisovalnikMS::PosljiMejoPovedi(ROraObvestilnikMS &stran) {
  uint64_t zacetek = UINT64_MAX, konec = 0;
  bool besedilo = false;
  for (auto *v = poved_->elementi.VrniPrvo(); v; v = v->naslednje) {
    auto *b = dynamic_cast<const ROraElBesedilo *>(v->vrednost);
    if (!b) continue;
    besedilo = true;
    // Text at 10 to 14 and 15 to 20 gives start 10 and end 20, a length of 10 that includes the
    // gap. The starting values, the largest start and end 0, lose to the first element's position.
    zacetek = std::min(zacetek, b->polozaj.zacetek);
    konec = std::max(konec, b->polozaj.konec);
  }
  if (!besedilo) {
    // No text: the sentence stands where its first placed element does
    // (a trailing bookmark or pause), with no length.
    zacetek = 0;
    for (auto *v = poved_->elementi.VrniPrvo(); v; v = v->naslednje)
      if (v->vrednost && v->vrednost->polozaj.zacetek <= v->vrednost->polozaj.konec) {
        zacetek = v->vrednost->polozaj.zacetek;
        break;
      }
    konec = zacetek;
  }
  stran.DodajDogodek(Dogodek(SPEI_SENTENCE_BOUNDARY, static_cast<WPARAM>(Razlika({zacetek, konec})),
                             static_cast<LPARAM>(zacetek)));
}

void ROraStZapisovalnikMS::PosljiFonem(ROraObvestilnikMS &stran, const ROraElFonem &fonem) {
  bool fonemi = Zanima(SPEI_PHONEME), vizemi = Zanima(SPEI_VISEME);
  if (!fonemi && !vizemi) return;
  const ROraElFonem *naslednji = NaslednjiFonem(vozlisce_);
  uint32_t lastnosti = (prozodija::JeNaglasen(fonem.koda) ? SPVFEATURE_STRESSED : 0) |
                       (stanje_.poudarek.vkljucen ? SPVFEATURE_EMPHASIS : 0);
  // The duration takes the high half and the next sound's id the low half: 80 ms with next id 12
  // gives 80 * 65536 + 12 = 5242892. After the last phoneme the low half is 0.
  uint32_t trajanje = TrajanjeMS(fonem.trajanje) << 16;
  if (fonemi) {
    uint32_t naslednjiId = naslednji ? VrniIdFonemaMS(naslednji->koda) : 0;
    stran.DodajDogodek(Dogodek(SPEI_PHONEME, Razsiri(trajanje | naslednjiId),
                               static_cast<LPARAM>(lastnosti << 16 | VrniIdFonemaMS(fonem.koda))));
  }
  if (vizemi) {
    uint32_t naslednjiVizem = naslednji ? static_cast<uint32_t>(VrniVizemFonema(naslednji->koda)) : 0;
    stran.DodajDogodek(Dogodek(SPEI_VISEME, Razsiri(trajanje | naslednjiVizem),
                               static_cast<LPARAM>(lastnosti << 16 | VrniVizemFonema(fonem.koda))));
  }
}

int32_t ROraStZapisovalnikMS::PisiZvok(ROraObvestilnikMS &stran, const ROraElZvocniZapis &zvok) {
  const T_ORAVZOREC16M *vzorci = zvok.vzorci.VrniElemente();
  size_t n = zvok.vzorci.VrniStevilo();
  while (n > 0) {
    // The cap keeps the byte count within a 32-bit ULONG for samples of fewer than four bytes.
    size_t kos = std::min(n, NAJVEC_VZORCEV);
    ULONG bajtov = static_cast<ULONG>(kos * sizeof(T_ORAVZOREC16M)), zapisano = 0;
    if (FAILED(stran.Pisi(vzorci, bajtov, &zapisano))) return ORAMS_E_PISANJE;
    // A site reporting more than it was offered must not push the audio position past the samples
    // that exist.
    zapisano = std::min(zapisano, bajtov);
    // Counts whole samples only, and only accepted ones. A short write ends this recording without
    // an error, and later events follow from the shorter position.
    polozajZvoka_ += zapisano / sizeof(T_ORAVZOREC16M);
    // What the site did not take of a piece is not offered again.
    if (zapisano < bajtov) break;
    vzorci += kos;
    n -= kos;
  }
  return 0;
}

SPEVENT ROraStZapisovalnikMS::Dogodek(SPEVENTENUM vrsta, WPARAM w, LPARAM l) const {
  SPEVENT d{};
  d.eEventId = vrsta;
  d.elParamType = SPET_LPARAM_IS_UNDEFINED;
  d.ulStreamNum = static_cast<ULONG>(stevilkaToka_);
  // The position is kept in samples, while the event's offset is in bytes.
  d.ullAudioStreamOffset = polozajZvoka_ * sizeof(T_ORAVZOREC16M);
  d.wParam = w;
  d.lParam = l;
  return d;
}
