// The reading options of an engine object: the object's override slots
// over the profile values, and the automation interfaces
// IOraNastavitve and IOraNastavitve2 through which a caller sets them.
#pragma once

#include <cstddef>

#include "base/niti/sinhro.h"
#include "platform/dispatch.h"
#include "sapi/modul/aplikacija.h"
#include "sapi/nastavitve/moznosti.h"

// The override slots in their order: the twelve options with a profile
// value, then the pipeline switch, which has none.
enum T_REZAJEDRA : int {
  REZA_ANALIZATOR,
  REZA_RIMSKA_STEVILA,
  REZA_DATUMI,
  REZA_MESECI_POIMENSKO,
  REZA_URE,
  REZA_EL_NASLOVI,
  REZA_TEL_STEVILKE,
  REZA_MONETARNI_ZAPISI,
  REZA_REZULTATI,
  REZA_OKRAJSAVE,
  REZA_CRKUJ_ENOZNACNE,
  REZA_CRKUJ_SUMLJIVE,
  REZA_CEVOVODNO,
  STEVILO_REZ
};
// The twelve with a profile value are those of the options' table.
static_assert(REZA_CEVOVODNO == STEVILO_MOZNOSTI_PROFILA);

// What a Speak call reads from the slots and the profile.
struct T_BRANJEMOZNOSTI {
  // Basic parsing: 0 off, 1 on, -1 as the analyser has it.
  int osnovnaRazclemba = -1;
  bool besednik[STEVILO_MOZNOSTI_BESEDNIKA] = {};
  bool cevovodno = true;
};

// The 13 slots of one object. Each holds VT_EMPTY (the profile's value) or
// VT_BOOL; a short lock of their own keeps a put and a Speak reading them
// from seeing half a slot.
class RPrekrivanjaMoznosti {
 public:
  // Twelve empty slots and the pipeline on.
  RPrekrivanjaMoznosti();
  RPrekrivanjaMoznosti(const RPrekrivanjaMoznosti &) = delete;
  RPrekrivanjaMoznosti &operator=(const RPrekrivanjaMoznosti &) = delete;

  // E_INVALIDARG for null or a type other than VT_EMPTY and VT_BOOL (the
  // slot unchanged); S_OK.
  HRESULT Postavi(T_REZAJEDRA m, const VARIANT *v);
  // The caller's VARIANT becomes a copy of the slot; E_INVALIDARG for null.
  HRESULT Vrni(T_REZAJEDRA m, VARIANT *v);
  // All slots at once, with the profile values where they are empty.
  T_BRANJEMOZNOSTI Preberi(const COraWinApp &profil);

 private:
  RNevarenOdsek zaklep_;
  VARIANT slot_[STEVILO_REZ];
};

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
// Every property is a put followed by a get, in this order of the vtable.
// bes_beri_v_polni_obliki has no slot: any put is taken and ignored, and
// it reads back as VT_EMPTY.
class IOraNastavitve : public IDispatch {
 public:
  virtual HRESULT put_ana_enostavna_analiza(VARIANT *v) = 0;
  virtual HRESULT get_ana_enostavna_analiza(VARIANT *v) = 0;
  virtual HRESULT put_bes_beri_rimska_stevila(VARIANT *v) = 0;
  virtual HRESULT get_bes_beri_rimska_stevila(VARIANT *v) = 0;
  virtual HRESULT put_bes_beri_datume(VARIANT *v) = 0;
  virtual HRESULT get_bes_beri_datume(VARIANT *v) = 0;
  virtual HRESULT put_bes_beri_mesece_poimensko(VARIANT *v) = 0;
  virtual HRESULT get_bes_beri_mesece_poimensko(VARIANT *v) = 0;
  virtual HRESULT put_bes_beri_ure(VARIANT *v) = 0;
  virtual HRESULT get_bes_beri_ure(VARIANT *v) = 0;
  virtual HRESULT put_bes_beri_el_naslove(VARIANT *v) = 0;
  virtual HRESULT get_bes_beri_el_naslove(VARIANT *v) = 0;
  virtual HRESULT put_bes_beri_tel_stevilke(VARIANT *v) = 0;
  virtual HRESULT get_bes_beri_tel_stevilke(VARIANT *v) = 0;
  virtual HRESULT put_bes_beri_monetarne_zapise(VARIANT *v) = 0;
  virtual HRESULT get_bes_beri_monetarne_zapise(VARIANT *v) = 0;
  virtual HRESULT put_bes_beri_v_polni_obliki(VARIANT *v) = 0;
  virtual HRESULT get_bes_beri_v_polni_obliki(VARIANT *v) = 0;
  virtual HRESULT put_bes_crkuj_enoznacne_besede(VARIANT *v) = 0;
  virtual HRESULT get_bes_crkuj_enoznacne_besede(VARIANT *v) = 0;
  virtual HRESULT put_bes_crkuj_sumljive_dele(VARIANT *v) = 0;
  virtual HRESULT get_bes_crkuj_sumljive_dele(VARIANT *v) = 0;
  virtual HRESULT put_bes_beri_okrajsave(VARIANT *v) = 0;
  virtual HRESULT get_bes_beri_okrajsave(VARIANT *v) = 0;
  virtual HRESULT put_obdelaj_cevovodno(VARIANT *v) = 0;
  virtual HRESULT get_obdelaj_cevovodno(VARIANT *v) = 0;
};

class IOraNastavitve2 : public IOraNastavitve {
 public:
  virtual HRESULT put_bes_beri_rezultate(VARIANT *v) = 0;
  virtual HRESULT get_bes_beri_rezultate(VARIANT *v) = 0;
};
#pragma GCC diagnostic pop

// The members of both interfaces for late binding, over an object's
// IOraNastavitve2. An object's IDispatch serves the first: its 13
// properties at DISPIDs 0x60020000 to 0x60020018 in steps of 2;
// bes_beri_rezultate (0x60030000) is only in the second's table.
DispatchTable &TabelaIOraNastavitve();
DispatchTable &TabelaIOraNastavitve2();
