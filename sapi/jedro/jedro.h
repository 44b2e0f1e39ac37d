// The engine object: the COM object the speech API creates for a voice of
// this engine. It owns the whole pipeline for its life: the voice-free
// stages start with the object, the voice stages with its token, and
// Speak drives the fragments of one text through the driver to the site.
#pragma once

#include <atomic>

#include "engine/interface/stopnje.h"
#include "engine/interface/stopnjeglasu.h"
#include "platform/sapi5/vmesniki.h"
#include "sapi/fragmenti/analizatorms.h"
#include "sapi/jedro/prekrivanja.h"
#include "sapi/jedro/rezultati.h"
#include "sapi/modul/identitete.h"
#include "sapi/modul/objekt.h"
#include "sapi/pisanje/zapisovalnik.h"

class CJedro : public ISpTTSEngine, public ISpObjectWithToken, public IOraNastavitve2, public ROraComObjekt {
 public:
  CJedro();
  ~CJedro() override;

  // The text of the fragments as 16-bit mono PCM at the format's rate, with
  // the events the site asks for. S_OK also after an abort; a lone empty
  // fragment (or none) is S_OK at once. SPERR_UNSUPPORTED_FORMAT for any
  // other format, E_INVALIDARG without a site, else the part that failed
  // (ORAMS_E_...). Waits for a Speak or SetObjectToken of another thread.
  HRESULT Speak(DWORD zastavice, REFGUID formatId, const WAVEFORMATEX *format, const SPVTEXTFRAG *fragmenti,
                ISpTTSEngineSite *stran) override;
  // SPDFID_WaveFormatEx with the rate the voice makes for the one asked for
  // (16000 when no format is given): the HMM voice's own, or the diphone
  // set's nearest. The record is task memory.
  HRESULT GetOutputFormat(const GUID *ciljniId, const WAVEFORMATEX *ciljni, GUID *formatId,
                          WAVEFORMATEX **format) override;

  // Loads the voice the token's values name: "POS" the pre-recordings,
  // "LRT" an HMM voice (with "Hitrost" its speed in percent), else "TNV"
  // a diphone voice; "Ojacitev" the gain in percent. A failure keeps no
  // token, and the stages already changed stay changed. A second token
  // loads its voice and is then refused with SPERR_ALREADY_INITIALIZED.
  // E_INVALIDARG for null, changing nothing.
  HRESULT SetObjectToken(ISpObjectToken *zeton) override;
  // S_FALSE and null before a token is set.
  HRESULT GetObjectToken(ISpObjectToken **zeton) override;

  // Late binding reaches the properties of IOraNastavitve.
  HRESULT GetTypeInfoCount(UINT *stevilo) override;
  HRESULT GetTypeInfo(UINT indeks, LCID lcid, ITypeInfo **info) override;
  HRESULT GetIDsOfNames(REFIID riid, LPOLESTR *imena, UINT stevilo, LCID lcid, DISPID *idji) override;
  HRESULT Invoke(DISPID id, REFIID riid, LCID lcid, WORD zastavice, DISPPARAMS *parametri, VARIANT *izid,
                 EXCEPINFO *izjema, UINT *napacni) override;

#define ORA_LASTNOST(ime)                 \
  HRESULT put_##ime(VARIANT *v) override; \
  HRESULT get_##ime(VARIANT *v) override;
  ORA_LASTNOST(ana_enostavna_analiza)
  ORA_LASTNOST(bes_beri_rimska_stevila)
  ORA_LASTNOST(bes_beri_datume)
  ORA_LASTNOST(bes_beri_mesece_poimensko)
  ORA_LASTNOST(bes_beri_ure)
  ORA_LASTNOST(bes_beri_el_naslove)
  ORA_LASTNOST(bes_beri_tel_stevilke)
  ORA_LASTNOST(bes_beri_monetarne_zapise)
  ORA_LASTNOST(bes_beri_v_polni_obliki)
  ORA_LASTNOST(bes_crkuj_enoznacne_besede)
  ORA_LASTNOST(bes_crkuj_sumljive_dele)
  ORA_LASTNOST(bes_beri_okrajsave)
  ORA_LASTNOST(obdelaj_cevovodno)
  ORA_LASTNOST(bes_beri_rezultate)
#undef ORA_LASTNOST

  // The result of a Speak call for the driver's outcome over the chain.
  static HRESULT Rezultat(const T_IZIDGOVORA &izid, const T_VERIGAGOVORA &veriga);

  // What the last Speak handed to the analyser and the normaliser, and the
  // voice's parts, for those who look from outside.
  const ROraAnalizatorMS &VrniAnalizator() const { return analizator_; }
  const bool *VrniMoznostiBesednika() const { return normalizator_.moznosti.zastavice; }
  bool JeHMM() const { return glas_.JeHMM(); }
  const ROraStopnjeGlasu &VrniStopnjeGlasu() const { return glas_; }
  const ROraStZapisovalnikMS &VrniZapisovalnik() const { return zapisovalnik_; }

 protected:
  IUnknown *VrniVmesnik(REFIID riid) override;
  // The voice-free stages, in order; the first failure is the creation's.
  HRESULT FinalConstruct() override;
  // Releases every stage from the writer back, then the analyser.
  void FinalRelease() override;

  // The stages by place, for the chain of a call.
  T_STOPNJEGLASU Stopnje();

 private:
  HRESULT NaloziGlas(ISpObjectToken *zeton);

  ISpObjectToken *zeton_ = nullptr;
  ROraAnalizatorMS analizator_;
  // Its options are those of the last Speak.
  ROraStBesednik normalizator_;
  ROraStGraFon grafon_;
  ROraStopnjeGlasu glas_;
  ROraStZapisovalnikMS zapisovalnik_;
  // Held by Speak and while SetObjectToken loads a voice.
  RNevarenOdsek zaklepGovora_;
  RNevarenOdsek zaklepZetona_;
  RPrekrivanjaMoznosti prekrivanja_;
};
