/*
 * Keeps one object's reading options as VARIANT slots and resolves them against the profile.
 * Postavi and Vrni copy single slots in and out under the slots' lock; Preberi takes all of them
 * under the same lock and then turns them into plain values. The dispatch tables at the end map
 * property names and DISPIDs to the get and put members, so a late-bound call ends in the same
 * virtual methods as a direct one.
 */
#include "sapi/jedro/prekrivanja.h"

RPrekrivanjaMoznosti::RPrekrivanjaMoznosti() {
  for (VARIANT &v : slot_) VariantInit(&v);
  slot_[REZA_CEVOVODNO].vt = VT_BOOL;
  slot_[REZA_CEVOVODNO].boolVal = VARIANT_TRUE;
}

HRESULT RPrekrivanjaMoznosti::Postavi(T_REZAJEDRA m, const VARIANT *v) {
  if (!v || m < 0 || m >= STEVILO_REZ) return E_INVALIDARG;
  // Preberi's plain struct copy relies on this check: a string or object in a slot would be shared
  // without a reference of its own.
  if (v->vt != VT_EMPTY && v->vt != VT_BOOL) return E_INVALIDARG;
  RCakalnik zaklep(&zaklep_);
  // Neither type owns anything, so the copy cannot fail half-way.
  return VariantCopy(&slot_[m], v);
}

HRESULT RPrekrivanjaMoznosti::Vrni(T_REZAJEDRA m, VARIANT *v) {
  if (!v || m < 0 || m >= STEVILO_REZ) return E_INVALIDARG;
  // An out parameter: whatever it held is not the callee's to free.
  VariantInit(v);
  RCakalnik zaklep(&zaklep_);
  return VariantCopy(v, &slot_[m]);
}

T_BRANJEMOZNOSTI RPrekrivanjaMoznosti::Preberi(const COraWinApp &profil) {
  VARIANT s[STEVILO_REZ];
  {
    RCakalnik zaklep(&zaklep_);
    // Only the copy is made under the lock; the registry reads below do not hold up a put.
    for (int i = 0; i < STEVILO_REZ; ++i) s[i] = slot_[i];
  }
  auto Profil = [&](int i) {
    return profil.GetProfileInt(ODSEK_MOZNOSTI, MOZNOSTI_BRANJA[i].ime, MOZNOSTI_BRANJA[i].privzeto);
  };
  T_BRANJEMOZNOSTI b;
  if (s[REZA_ANALIZATOR].vt == VT_BOOL) {
    b.osnovnaRazclemba = s[REZA_ANALIZATOR].boolVal != 0;
  } else {
    // Any other profile value leaves the analyser as it was.
    UINT p = Profil(REZA_ANALIZATOR);
    // p is unsigned, so a stored -1 arrives as 0xFFFFFFFF and gives -1, as a stored 2 does.
    b.osnovnaRazclemba = p <= 1 ? static_cast<int>(p) : -1;
  }
  // Indexes shift down by one: slot 1 (REZA_RIMSKA_STEVILA) fills besednik[0], slot 11
  // (REZA_CRKUJ_SUMLJIVE) besednik[10].
  for (int i = REZA_RIMSKA_STEVILA; i < REZA_CEVOVODNO; ++i)
    b.besednik[i - REZA_RIMSKA_STEVILA] = s[i].vt == VT_BOOL ? s[i].boolVal != 0 : Profil(i) != 0;
  // An emptied slot counts as on.
  b.cevovodno = !(s[REZA_CEVOVODNO].vt == VT_BOOL && s[REZA_CEVOVODNO].boolVal == VARIANT_FALSE);
  return b;
}

namespace {

// F is a member of either interface.
template <auto F>
HRESULT Klic(void *objekt, VARIANT *v) {
  // The cast from void * adjusts nothing, so objekt must be the address of the IOraNastavitve2
  // part itself.
  return (static_cast<IOraNastavitve2 *>(objekt)->*F)(v);
}

#define ORA_LASTNOST(ime, id) \
  { u"" #ime, id, &Klic<&IOraNastavitve2::get_##ime>, &Klic<&IOraNastavitve2::put_##ime> }

// The first interface's table is this array without its last entry, so bes_beri_rezultate must
// stay at the end.
const DispatchMember kClani[] = {
    ORA_LASTNOST(ana_enostavna_analiza, 0x60020000),
    ORA_LASTNOST(bes_beri_rimska_stevila, 0x60020002),
    ORA_LASTNOST(bes_beri_datume, 0x60020004),
    ORA_LASTNOST(bes_beri_mesece_poimensko, 0x60020006),
    ORA_LASTNOST(bes_beri_ure, 0x60020008),
    ORA_LASTNOST(bes_beri_el_naslove, 0x6002000A),
    ORA_LASTNOST(bes_beri_tel_stevilke, 0x6002000C),
    ORA_LASTNOST(bes_beri_monetarne_zapise, 0x6002000E),
    ORA_LASTNOST(bes_beri_v_polni_obliki, 0x60020010),
    ORA_LASTNOST(bes_crkuj_enoznacne_besede, 0x60020012),
    ORA_LASTNOST(bes_crkuj_sumljive_dele, 0x60020014),
    ORA_LASTNOST(bes_beri_okrajsave, 0x60020016),
    ORA_LASTNOST(obdelaj_cevovodno, 0x60020018),
    // Only in the second interface's table.
    ORA_LASTNOST(bes_beri_rezultate, 0x60030000),
};

#undef ORA_LASTNOST

constexpr size_t STEVILO_CLANOV = sizeof kClani / sizeof kClani[0];

}  // namespace

DispatchTable &TabelaIOraNastavitve() {
  static DispatchTable tabela(kClani, STEVILO_CLANOV - 1);
  return tabela;
}

DispatchTable &TabelaIOraNastavitve2() {
  static DispatchTable tabela(kClani, STEVILO_CLANOV);
  return tabela;
}
