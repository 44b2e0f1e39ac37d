/*
 * Implements the engine object that the speech API drives: it loads a voice from an object token,
 * speaks fragment lists and exposes the reading options as properties. SetObjectToken loads
 * recordings and a voice into glas_. Speak then applies the options, has the analyser take in the
 * fragments, and runs a chain of stages that ends in zapisovalnik_. Both take zaklepGovora_, so a
 * voice is not replaced under a running call, while zaklepZetona_ guards the stored token.
 * Failures come back as results that tell which part failed.
 */
#include "sapi/jedro/jedro.h"

#include <algorithm>

#include "base/porocila/izjeme.h"
#include "platform/seh.h"

// The profile's options after the analyser's are the normaliser's, in its order.
static_assert(STEVILO_MOZNOSTI_BESEDNIKA == STEVILO_MOZNOSTI_BRANJA);

namespace {

// A string value of the token's own key; a failed read or null is none.
bool BeriNiz(ISpObjectToken *zeton, const char16_t *ime, RNizU &niz) {
  // The string is the caller's to free, which is done on both paths, as CoTaskMemFree accepts
  // null. When the result is false, niz keeps its old content.
  char16_t *vrednost = nullptr;
  bool je = SUCCEEDED(zeton->GetStringValue(ime, &vrednost)) && vrednost;
  if (je) niz.Nastavi(vrednost);
  CoTaskMemFree(vrednost);
  return je;
}

bool BeriDWORD(ISpObjectToken *zeton, const char16_t *ime, DWORD *vrednost) {
  return SUCCEEDED(zeton->GetDWORD(ime, vrednost));
}

// The speaking results of the chain's places.
constexpr HRESULT kRezultatiMest[STEVILO_MEST_VERIGE] = {
    ORAMS_E_NORMALIZATOR, ORAMS_E_GRAFON,    ORAMS_E_PREDPOSNETKI, ORAMS_E_SINTETIZATOR,
    ORAMS_E_PROZODIJA,    ORAMS_E_GENERATOR, ORAMS_E_TDPSOLA,      ORAMS_E_GLASNOST,
};

// Accepts mono 16-bit PCM, where a block is 1 * 16 / 8 = 2 bytes. The sample rate is not judged
// here; Speak hands it to the notifier.
bool JeFormatJedra(REFGUID formatId, const WAVEFORMATEX *f) {
  return IsEqualGUID(formatId, SPDFID_WaveFormatEx) && f && f->wFormatTag == WAVE_FORMAT_PCM &&
         f->nChannels == 1 && f->wBitsPerSample == 16 && f->nBlockAlign == 2;
}

}  // namespace

CJedro::CJedro() = default;

CJedro::~CJedro() {
  // Gives back the reference that SetObjectToken took.
  if (zeton_) zeton_->Release();
}

// The casts choose the right base of the object, and the three settings ids share one pointer. No
// reference is added here.
IUnknown *CJedro::VrniVmesnik(REFIID riid) {
  if (IsEqualIID(riid, IID_ISpTTSEngine)) return static_cast<ISpTTSEngine *>(this);
  if (IsEqualIID(riid, IID_ISpObjectWithToken)) return static_cast<ISpObjectWithToken *>(this);
  if (IsEqualIID(riid, IID_IOraNastavitve2) || IsEqualIID(riid, IID_IOraNastavitve) ||
      IsEqualIID(riid, IID_IDispatch))
    return static_cast<IOraNastavitve2 *>(this);
  return nullptr;
}

HRESULT CJedro::FinalConstruct() {
  if (analizator_.Inicializiraj() < 0) return ORAMS_E_ZACETEK_ANALIZATORJA;
  if (normalizator_.Inicializiraj() < 0) return ORAMS_E_ZACETEK_NORMALIZATORJA;
  if (grafon_.Inicializiraj() < 0) return ORAMS_E_ZACETEK_GRAFONA;
  // Inicializiraj can change this place to tell which of the voice's parts failed; it decides
  // between the two results below.
  T_MESTOSTOPNJE mesto = MESTO_TDPSOLA;
  if (glas_.Inicializiraj(&mesto) < 0)
    return mesto == MESTO_TDPSOLA ? ORAMS_E_ZACETEK_TDPSOLA : ORAMS_E_ZACETEK_GLASNOSTI;
  if (zapisovalnik_.Inicializiraj() < 0) return ORAMS_E_ZACETEK_ZAPISOVALNIKA;
  return S_OK;
}

// Releases the parts in the reverse of the order in which FinalConstruct started them.
void CJedro::FinalRelease() {
  zapisovalnik_.Sprosti();
  glas_.Sprosti();
  grafon_.Sprosti();
  normalizator_.Sprosti();
  analizator_.Sprosti();
}

// The table points into this object's own members, so a chain built from it is good only while the
// object lives and zaklepGovora_ is held.
T_STOPNJEGLASU CJedro::Stopnje() {
  T_STOPNJEGLASU s;
  s[MESTO_NORMALIZATOR] = &normalizator_;
  s[MESTO_GRAFON] = &grafon_;
  glas_.Napolni(s, true);
  return s;
}

// Only an error outcome gives a failure; every other outcome counts as success.
HRESULT CJedro::Rezultat(const T_IZIDGOVORA &izid, const T_VERIGAGOVORA &veriga) {
  if (izid.vrsta != IZID_NAPAKA) return S_OK;
  switch (izid.del) {
    case DEL_ANALIZATOR: return ORAMS_E_ANALIZATOR;
    case DEL_ZAPISOVALNIK: return ORAMS_E_ZAPISOVALNIK;
    case DEL_STOPNJA: {
      // izid.stopnja is a position in the assembled chain, but kRezultatiMest is ordered by fixed
      // place, so Mesto translates. The range check keeps a place outside the table from being
      // used as an index.
      T_MESTOSTOPNJE m = veriga.Mesto(izid.stopnja);
      return m < STEVILO_MEST_VERIGE ? kRezultatiMest[m] : E_FAIL;
    }
    default: return E_FAIL;
  }
}

HRESULT CJedro::Speak(DWORD zastavice, REFGUID formatId, const WAVEFORMATEX *format,
                      const SPVTEXTFRAG *fragmenti, ISpTTSEngineSite *stran) {
  ExceptionGuard varuh(FiltrirajIzjemo);
  // Held for the whole call, because the options, the analyser's input and the stages are shared
  // by all calls on this object: a second Speak waits.
  RCakalnik zaklep(&zaklepGovora_);
  // Having nothing to say succeeds before the format and the site are looked at.
  if (!fragmenti || (fragmenti->ulTextLen == 0 && !fragmenti->pNext)) return S_OK;
  if (!JeFormatJedra(formatId, format)) return SPERR_UNSUPPORTED_FORMAT;
  if (!stran) return E_INVALIDARG;

  ROraObvestilnikMS obvestilnik(stran);
  // The profile of the library's application, or the same profile when the
  // object lives without one.
  const COraWinApp lastni(nullptr, IME_PROFILA_ORAMS);
  const COraWinApp *profil = VrniAplikacijo();
  // The options are read anew for each call, so a property set in between takes effect with the
  // next Speak.
  const T_BRANJEMOZNOSTI branje = prekrivanja_.Preberi(profil ? *profil : lastni);
  // A negative value means no choice was made, and the analyser keeps the mode it has.
  if (branje.osnovnaRazclemba >= 0) analizator_.NastaviOsnovnoRazclembo(branje.osnovnaRazclemba == 1);
  std::copy(std::begin(branje.besednik), std::end(branje.besednik), normalizator_.moznosti.zastavice);

  // The notifier takes a signed rate; without the cap, a rate of 2147483648 or more would turn
  // negative.
  obvestilnik.NastaviFrekvencoVzorcenja(
      static_cast<int32_t>(std::min<DWORD>(format->nSamplesPerSec, INT32_MAX)));
  zapisovalnik_.ZacniKlic();
  // The result can be ignored, since RazcleniFragmente returns 0 on every path. It must run before
  // the chain, which reads the input it leaves in analizator_.
  analizator_.RazcleniFragmente(zastavice, fragmenti, &obvestilnik);

  ROraNitAnalizator nit(&analizator_);
  const T_VERIGAGOVORA veriga = SestaviVerigo(Stopnje(), JeHMM());
  ROraGovor govor(veriga.stopnje, veriga.stevilo, &zapisovalnik_);
  return Rezultat(govor.Govori(nit, &obvestilnik, branje.cevovodno), veriga);
}

// Offers the one format the engine speaks. Of the wanted format only the sample rate counts, 16000
// when none is given. The structure comes from CoTaskMemAlloc, and the caller frees it.
HRESULT CJedro::GetOutputFormat(const GUID *, const WAVEFORMATEX *ciljni, GUID *formatId,
                                WAVEFORMATEX **format) {
  ExceptionGuard varuh(FiltrirajIzjemo);
  if (!formatId || !format) return E_INVALIDARG;
  const DWORD zelena = ciljni ? ciljni->nSamplesPerSec : 16000;
  auto *f = static_cast<WAVEFORMATEX *>(CoTaskMemAlloc(sizeof(WAVEFORMATEX)));
  *format = f;
  if (!f) return E_OUTOFMEMORY;
  // A voice's rate is used only up to UINT32_MAX / 2, as the byte rate below is twice that and
  // must fit a DWORD: 2147483647 gives 4294967294.
  uint64_t hz = glas_.VrniFrekvenco(zelena);
  // Without a voice there is no rate of its own: the one asked for.
  if (hz == 0 || hz > UINT32_MAX / 2) hz = zelena;
  // These values meet the test in JeFormatJedra, so Speak accepts the format given out here.
  f->wFormatTag = WAVE_FORMAT_PCM;
  f->nChannels = 1;
  f->nSamplesPerSec = static_cast<DWORD>(hz);
  f->nAvgBytesPerSec = static_cast<DWORD>(hz * 2);
  f->nBlockAlign = 2;
  f->wBitsPerSample = 16;
  f->cbSize = 0;
  *formatId = SPDFID_WaveFormatEx;
  return S_OK;
}

// Runs with zaklepGovora_ held by the caller. POS, the recordings, is independent of the voice; of
// the two voice kinds, LRT goes before TNV, which is not read when LRT is there. A token with none
// of them still succeeds.
HRESULT CJedro::NaloziGlas(ISpObjectToken *zeton) {
  RNizU pot;
  if (BeriNiz(zeton, u"POS", pot) && glas_.NaloziPosnetke(pot.VrniNiz(), nullptr) < 0)
    return ORAMS_E_DATOTEKA_PREDPOSNETKOV;
  DWORD vrednost = 0;
  if (BeriNiz(zeton, u"LRT", pot)) {
    // A speed of 0 would divide the durations by zero: it counts as none.
    const float hitrost = BeriDWORD(zeton, u"Hitrost", &vrednost) && vrednost != 0
                              ? static_cast<float>(vrednost) / 100.0f
                              : 0.0f;
    if (glas_.NaloziGlasHMM(pot.VrniNiz(), hitrost) < 0) return ORAMS_E_GLAS_HMM;
  } else if (BeriNiz(zeton, u"TNV", pot)) {
    T_MESTOSTOPNJE mesto = MESTO_PROZODIJA;
    if (glas_.NaloziDifonskiGlas(pot.VrniNiz(), &mesto) < 0)
      return mesto == MESTO_PROZODIJA ? ORAMS_E_GLAS_PROZODIJE : ORAMS_E_GLAS_GENERATORJA;
  }
  // A percentage: 150 becomes 1.5. Without the value the gain is left alone.
  if (BeriDWORD(zeton, u"Ojacitev", &vrednost)) glas_.NastaviOjacitev(static_cast<float>(vrednost) / 100.0f);
  return S_OK;
}

HRESULT CJedro::SetObjectToken(ISpObjectToken *zeton) {
  ExceptionGuard varuh(FiltrirajIzjemo);
  if (!zeton) return E_INVALIDARG;
  {
    // This inner scope lets go of the speech lock before the token's lock is taken, so the two are
    // never held together here. Loading waits for a running Speak to end.
    RCakalnik zaklep(&zaklepGovora_);
    HRESULT hr = NaloziGlas(zeton);
    if (FAILED(hr)) return hr;
  }
  RCakalnik zaklep(&zaklepZetona_);
  // The voice has been replaced all the same.
  if (zeton_) return SPERR_ALREADY_INITIALIZED;
  // The object keeps its own reference, as the token is used after this call returns.
  zeton->AddRef();
  zeton_ = zeton;
  return S_OK;
}

// Hands out the token with a reference for the caller, added under the lock. Before any token is
// set, the result is null with S_FALSE.
HRESULT CJedro::GetObjectToken(ISpObjectToken **zeton) {
  ExceptionGuard varuh(FiltrirajIzjemo);
  if (!zeton) return E_POINTER;
  RCakalnik zaklep(&zaklepZetona_);
  *zeton = zeton_;
  if (!zeton_) return S_FALSE;
  zeton_->AddRef();
  return S_OK;
}

HRESULT CJedro::GetTypeInfoCount(UINT *stevilo) {
  ExceptionGuard varuh(FiltrirajIzjemo);
  return TabelaIOraNastavitve().DispatchGetTypeInfoCount(stevilo);
}

HRESULT CJedro::GetTypeInfo(UINT indeks, LCID, ITypeInfo **info) {
  ExceptionGuard varuh(FiltrirajIzjemo);
  return TabelaIOraNastavitve().DispatchGetTypeInfo(indeks, info);
}

HRESULT CJedro::GetIDsOfNames(REFIID riid, LPOLESTR *imena, UINT stevilo, LCID, DISPID *idji) {
  ExceptionGuard varuh(FiltrirajIzjemo);
  return TabelaIOraNastavitve().DispatchGetIDsOfNames(riid, imena, stevilo, idji);
}

HRESULT CJedro::Invoke(DISPID id, REFIID riid, LCID, WORD zastavice, DISPPARAMS *parametri, VARIANT *izid,
                       EXCEPINFO *izjema, UINT *napacni) {
  ExceptionGuard varuh(FiltrirajIzjemo);
  // The cast gives the dispatch table the settings interface, whose methods it is to call; the
  // locale is dropped, as in the other dispatch methods.
  return TabelaIOraNastavitve().DispatchInvoke(static_cast<IOraNastavitve2 *>(this), id, riid, zastavice,
                                               parametri, izid, izjema, napacni);
}

// Defines the put and get of one property over its slot in prekrivanja_, from which Speak reads
// its options.
#define ORA_LASTNOST(ime, moznost)           \
  HRESULT CJedro::put_##ime(VARIANT *v) {    \
    ExceptionGuard varuh(FiltrirajIzjemo);   \
    return prekrivanja_.Postavi(moznost, v); \
  }                                          \
  HRESULT CJedro::get_##ime(VARIANT *v) {    \
    ExceptionGuard varuh(FiltrirajIzjemo);   \
    return prekrivanja_.Vrni(moznost, v);    \
  }
ORA_LASTNOST(ana_enostavna_analiza, REZA_ANALIZATOR)
ORA_LASTNOST(bes_beri_rimska_stevila, REZA_RIMSKA_STEVILA)
ORA_LASTNOST(bes_beri_datume, REZA_DATUMI)
ORA_LASTNOST(bes_beri_mesece_poimensko, REZA_MESECI_POIMENSKO)
ORA_LASTNOST(bes_beri_ure, REZA_URE)
ORA_LASTNOST(bes_beri_el_naslove, REZA_EL_NASLOVI)
ORA_LASTNOST(bes_beri_tel_stevilke, REZA_TEL_STEVILKE)
ORA_LASTNOST(bes_beri_monetarne_zapise, REZA_MONETARNI_ZAPISI)
ORA_LASTNOST(bes_beri_rezultate, REZA_REZULTATI)
ORA_LASTNOST(bes_beri_okrajsave, REZA_OKRAJSAVE)
ORA_LASTNOST(bes_crkuj_enoznacne_besede, REZA_CRKUJ_ENOZNACNE)
ORA_LASTNOST(bes_crkuj_sumljive_dele, REZA_CRKUJ_SUMLJIVE)
ORA_LASTNOST(obdelaj_cevovodno, REZA_CEVOVODNO)
#undef ORA_LASTNOST

// No slot: anything goes in, nothing comes out.
HRESULT CJedro::put_bes_beri_v_polni_obliki(VARIANT *) { return S_OK; }

HRESULT CJedro::get_bes_beri_v_polni_obliki(VARIANT *v) {
  if (!v) return E_INVALIDARG;
  // VariantInit marks the variant empty without freeing what it held, so the caller must pass one
  // that owns nothing.
  VariantInit(v);
  return S_OK;
}
