/*
 * Finds word pronunciations in the speech API's lexicons and relays a site's requests, events and
 * audio. A look-up that finds no usable entry falls back to the base notifier. Polling through
 * PreveriAkcije copies the site's requests into shared fields, which JePreskok and the base's
 * users then read without asking the site again. The look-up has a lock of its own, apart from the
 * one around the site, so a slow lexicon does not hold up polling.
 */
#include "sapi/pisanje/obvestilniki.h"

#include <algorithm>

#include "engine/interface/hitrost.h"
#include "sapi/fragmenti/fonemims.h"
#include "sapi/fragmenti/oznake.h"

namespace {
constexpr LANGID SLOVENSCINA = 1060;

bool BrezVrste(int32_t vrsta) { return vrsta == SPPS_Unknown || vrsta == SPPS_NotOverriden; }

// Without a part of speech in the tag, the first pronunciation; with one,
// the first of that part of speech, else the first that names none (a
// user's entry without a part of speech serves every reading of the word).
const SPWORDPRONUNCIATION *Izberi(const SPWORDPRONUNCIATION *prva, const char *msd) {
  // A tag starting with '-' names no part of speech and is treated like a missing tag.
  if (!msd || msd[0] == '-') return prva;
  const SPWORDPRONUNCIATION *brez = nullptr;
  for (const SPWORDPRONUNCIATION *p = prva; p; p = p->pNextWordPronunciation) {
    char crka = CrkaBesedneVrste(p->ePartOfSpeech);
    // An entry whose part of speech has no letter also yields '-', which must not count as a
    // match. An exact match returns at once, even when an entry without a part of speech was
    // remembered earlier.
    if (crka != '-' && crka == msd[0]) return p;
    if (!brez && BrezVrste(p->ePartOfSpeech)) brez = p;
  }
  return brez;
}
}  // namespace

ROraObvestilnikSlovar::ROraObvestilnikSlovar() {
  if (FAILED(CoCreateInstance(CLSID_SpLexicon, nullptr, CLSCTX_ALL, IID_ISpLexicon,
                              reinterpret_cast<void **>(&slovar_))))
    slovar_ = nullptr;
}

ROraObvestilnikSlovar::~ROraObvestilnikSlovar() {
  CoTaskMemFree(izgovarjave_.pvBuffer);
  SysFreeString(beseda_);
  if (slovar_) slovar_->Release();
}

int32_t ROraObvestilnikSlovar::VrniIzgovarjavo(RNizF &fonemi, const char16_t *beseda, size_t dolzina,
                                               const char msd[DOLZINA_MSD]) {
  if (!slovar_) return ROraObvestilnik::VrniIzgovarjavo(fonemi, beseda, dolzina, msd);
  size_t n = DolzinaDo(beseda, dolzina);
  // Nothing to look up in an empty word.
  if (n == 0 || n > NAJDALJSA_BESEDA) return ROraObvestilnik::VrniIzgovarjavo(fonemi, beseda, dolzina, msd);

  // Held until the phonemes are appended: the chosen entry belongs to the shared list, which
  // another thread's look-up would overwrite.
  RCakalnik zaklep(&kljucavnicaSlovarja_);
  if (!SysReAllocStringLen(&beseda_, beseda, static_cast<UINT>(n))) return ORA_E_POMNILNIK;
  // Only the head is cleared; the buffer stays in the list for reuse and is freed in the
  // destructor.
  izgovarjave_.pFirstWordPronunciation = nullptr;
  HRESULT hr = slovar_->GetPronunciations(beseda_, SLOVENSCINA, eLEXTYPE_USER | eLEXTYPE_APP, &izgovarjave_);
  const SPWORDPRONUNCIATION *izbrana =
      FAILED(hr) ? nullptr : Izberi(izgovarjave_.pFirstWordPronunciation, msd);
  if (!izbrana) return ROraObvestilnik::VrniIzgovarjavo(fonemi, beseda, dolzina, msd);
  fonemi.NastaviDolzino(0);
  DodajFonemeMS(fonemi, izbrana->szPronunciation);
  return 0;
}

ROraObvestilnikMS::ROraObvestilnikMS(ISpTTSEngineSite *stran) : stran_(stran) {
  if (stran_) stran_->AddRef();
}

ROraObvestilnikMS::~ROraObvestilnikMS() {
  if (stran_) stran_->Release();
}

int32_t ROraObvestilnikMS::PreveriAkcije() {
  RCakalnik zaklep(&zaklep_);
  if (!stran_) return 0;
  DWORD akcije = stran_->GetActions();
  if (akcije & SPVES_ABORT) prekinjen_ = true;
  bool preskok = false;
  LONG stevilo = 0;
  if (akcije & SPVES_SKIP) {
    SPVSKIPTYPE vrsta;
    preskok = SUCCEEDED(stran_->GetSkipInfo(&vrsta, &stevilo));
  }
  // The site asks for a skip until it is completed: only a new one counts
  // as a new request.
  if (preskok && (!preskok_ || steviloPreskoka_ != stevilo)) ++zahtevaPreskoka_;
  preskok_ = preskok;
  steviloPreskoka_ = preskok ? stevilo : 0;
  if (akcije & SPVES_RATE) {
    LONG hitrost = 0;
    // When the site cannot give the rate, the last factor stays in force; the volume below behaves
    // the same way.
    if (SUCCEEDED(stran_->GetRate(&hitrost))) hitrost_ = FaktorHitrosti(hitrost);
  }
  if (akcije & SPVES_VOLUME) {
    uint16_t glasnost = 100;
    // Capped before scaling, so the factor never exceeds 1: 50 gives 0.5 and 250 gives 1.0.
    if (SUCCEEDED(stran_->GetVolume(&glasnost))) glasnost_ = std::min<uint16_t>(glasnost, 100) / 100.0f;
  }
  return 0;
}

bool ROraObvestilnikMS::JePreskok(int64_t *stevilo) {
  RCakalnik zaklep(&zaklep_);
  if (stevilo) *stevilo = steviloPreskoka_;
  return preskok_;
}

void ROraObvestilnikMS::ObPreskoku(int64_t zahtevano) {
  if (stran_) stran_->CompleteSkip(static_cast<LONG>(zahtevano));
}

void ROraObvestilnikMS::DodajDogodek(const SPEVENT &dogodek) {
  RCakalnik zaklep(&zaklep_);
  if (stran_) stran_->AddEvents(&dogodek, 1);
}

ULONGLONG ROraObvestilnikMS::VrniZanimanje() {
  RCakalnik zaklep(&zaklep_);
  ULONGLONG zanimanje = 0;
  // A failed query counts as no interest, whatever the site may have left in the variable.
  if (stran_ && FAILED(stran_->GetEventInterest(&zanimanje))) zanimanje = 0;
  return zanimanje;
}

HRESULT ROraObvestilnikMS::Pisi(const void *podatki, ULONG bajtov, ULONG *zapisano) {
  RCakalnik zaklep(&zaklep_);
  *zapisano = 0;
  if (!stran_) return E_POINTER;
  return stran_->Write(podatki, bajtov, zapisano);
}
