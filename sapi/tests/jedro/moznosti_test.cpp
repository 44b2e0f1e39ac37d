// The reading options of an engine object: puts and gets of every
// property, the profile behind empty slots, what a Speak hands on, and
// late binding by name and DISPID.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/interface/stopnje.h"
#include "sapi/modul/identitete.h"
#include "sapi/modul/knjiznica.h"
#include "sapi/nastavitve/moznosti.h"
#include "sapi/tests/jedro/pomoc.h"

using namespace jedro_test;
using oratel_test::RLaznaStran;

namespace {

using FnLastnost = HRESULT (IOraNastavitve2::*)(VARIANT *);
// One property as a table row. The put and get are kept as pointers to members of the second
// interface, so one loop can drive every property through the same two calls.
struct T_LASTNOST {
  const char16_t *ime;
  FnLastnost put, get;
  int moznost;  // the slot, -1 for none
};
// Builds a whole row from one token, so the name used for late binding cannot drift from the
// methods called. The empty u"" literal joins the stringized token and makes the result a UTF-16
// literal.
#define L(ime, m) \
  { u"" #ime, &IOraNastavitve2::put_##ime, &IOraNastavitve2::get_##ime, m }
// In the order of the vtable.
const T_LASTNOST kLastnosti[] = {
    L(ana_enostavna_analiza, REZA_ANALIZATOR),
    L(bes_beri_rimska_stevila, REZA_RIMSKA_STEVILA),
    L(bes_beri_datume, REZA_DATUMI),
    L(bes_beri_mesece_poimensko, REZA_MESECI_POIMENSKO),
    L(bes_beri_ure, REZA_URE),
    L(bes_beri_el_naslove, REZA_EL_NASLOVI),
    L(bes_beri_tel_stevilke, REZA_TEL_STEVILKE),
    L(bes_beri_monetarne_zapise, REZA_MONETARNI_ZAPISI),
    L(bes_beri_v_polni_obliki, -1),
    L(bes_crkuj_enoznacne_besede, REZA_CRKUJ_ENOZNACNE),
    L(bes_crkuj_sumljive_dele, REZA_CRKUJ_SUMLJIVE),
    L(bes_beri_okrajsave, REZA_OKRAJSAVE),
    L(obdelaj_cevovodno, REZA_CEVOVODNO),
    L(bes_beri_rezultate, REZA_REZULTATI),
};
#undef L

// A VARIANT holding a number, the type that the properties with a slot must refuse even when its
// value is 0 or 1.
VARIANT I4(LONG v) {
  VARIANT x;
  VariantInit(&x);
  x.vt = VT_I4;
  x.lVal = v;
  return x;
}

// The normaliser's flags of the object's last Speak.
std::vector<bool> Besednik(const CJedro &j) {
  // Copied out, so a result can be compared after another Speak. Flag k belongs to the option in
  // slot k + 1, as the analyser's slot comes before the normaliser's.
  return std::vector<bool>(j.VrniMoznostiBesednika(), j.VrniMoznostiBesednika() + STEVILO_MOZNOSTI_BESEDNIKA);
}

}  // namespace

// Takes each property through its life on a new object: the starting value, a refused null, a
// stored bool, a refused number, and empty again.
TEST_F(Jedro, EveryPropertyTakesEmptyOrBoolAndNothingElse) {
  IOraNastavitve2 *n = jedro_;
  for (const T_LASTNOST &l : kLastnosti) {
    const std::string ime = Utf16ToUtf8(l.ime);
    VARIANT v = Bool(true);
    EXPECT_EQ((n->*l.get)(nullptr), E_INVALIDARG) << ime;
    // v goes in holding a bool, so reading back VT_EMPTY shows that the get overwrites its
    // argument rather than leaving it alone.
    EXPECT_EQ((n->*l.get)(&v), S_OK) << ime;
    // Only the pipeline switch starts with a value.
    EXPECT_EQ(v.vt, l.moznost == REZA_CEVOVODNO ? VT_BOOL : VT_EMPTY) << ime;
    if (l.moznost < 0) {
      // No slot: anything goes in and nothing comes out.
      VARIANT i4 = I4(1), b = Bool(false);
      EXPECT_EQ((n->*l.put)(&i4), S_OK);
      EXPECT_EQ((n->*l.put)(&b), S_OK);
      EXPECT_EQ((n->*l.put)(nullptr), S_OK);
      EXPECT_EQ((n->*l.get)(&v), S_OK);
      EXPECT_EQ(v.vt, VT_EMPTY);
      continue;
    }
    VARIANT b = Bool(false);
    EXPECT_EQ((n->*l.put)(nullptr), E_INVALIDARG) << ime;
    ASSERT_EQ((n->*l.put)(&b), S_OK) << ime;
    VARIANT i4 = I4(1);
    // The refused number must not disturb the slot: the get that follows still finds the false
    // stored just before.
    EXPECT_EQ((n->*l.put)(&i4), E_INVALIDARG) << ime;
    ASSERT_EQ((n->*l.get)(&v), S_OK);
    EXPECT_EQ(v.vt, VT_BOOL) << ime;
    EXPECT_EQ(v.boolVal, VARIANT_FALSE) << ime;
    VARIANT prazen;
    VariantInit(&prazen);
    // Putting VT_EMPTY is the way to withdraw an override; it is accepted and stored as no value,
    // not as false.
    ASSERT_EQ((n->*l.put)(&prazen), S_OK) << ime;
    ASSERT_EQ((n->*l.get)(&v), S_OK);
    EXPECT_EQ(v.vt, VT_EMPTY) << ime;
  }
}

// The profile's names and defaults of the normaliser's options are the ones
// the normaliser itself knows them by, in its order.
TEST(MoznostiProfila, AreTheNormalisersOptionsInItsOrder) {
  // Checked first, and fatally, because the loop below indexes both sides with one counter.
  ASSERT_EQ(STEVILO_MOZNOSTI_BESEDNIKA, static_cast<size_t>(STEVILO_MOZNOSTI_BRANJA));
  const T_ORAMOZNOSTIBRANJA privzete = T_ORAMOZNOSTIBRANJA::Privzete();
  for (size_t k = 0; k < STEVILO_MOZNOSTI_BESEDNIKA; ++k) {
    // The profile table has one entry ahead of the normaliser's, so option k of the normaliser is
    // entry k + 1 here.
    EXPECT_EQ(Utf16ToUtf8(MOZNOSTI_BRANJA[k + 1].ime), ImenaMoznostiBranja[k]);
    // The profile keeps its default as an integer and the normaliser as a flag, so the two are
    // compared as zero against nonzero.
    EXPECT_EQ(MOZNOSTI_BRANJA[k + 1].privzeto != 0, privzete.zastavice[k]) << ImenaMoznostiBranja[k];
  }
}

TEST_F(Jedro, EachOptionComesFromItsProfileValueUnlessOverridden) {
  ASSERT_EQ(jedro_->SetObjectToken(&DifonskiZeton()), S_OK);
  // The expected flags with nothing stored in the profile, in the normaliser's order. The loop
  // below takes the value to write from this list as well.
  const std::vector<bool> privzete = {true, true, false, true, true, true, true, true, true, false, false};
  RLaznaStran stran;
  ASSERT_EQ(Govori(u"Dan.", stran), S_OK);
  EXPECT_EQ(Besednik(*jedro_), privzete);
  // Each profile value flips its own flag.
  for (int m = REZA_RIMSKA_STEVILA; m < REZA_CEVOVODNO; ++m) {
    const size_t i = m - REZA_RIMSKA_STEVILA;
    // Writes the opposite of the default: 0 for a flag that is on, 5 for one that is off. The 5
    // shows that a value other than 1 also turns an option on. The same object is used throughout,
    // so the change has to be picked up by the next Speak.
    ZapisiProfil(MOZNOSTI_BRANJA[m].ime, privzete[i] ? 0 : 5);
    ASSERT_EQ(Govori(u"Dan.", stran), S_OK);
    std::vector<bool> pricakovane = privzete;
    pricakovane[i] = !privzete[i];
    EXPECT_EQ(Besednik(*jedro_), pricakovane) << Utf16ToUtf8(MOZNOSTI_BRANJA[m].ime);
    // Put back before the next turn, so that exactly one flag differs from the defaults each time.
    ZapisiProfil(MOZNOSTI_BRANJA[m].ime, MOZNOSTI_BRANJA[m].privzeto);
  }

  // An override is the object's own.
  ISpTTSEngine *drugi = nullptr;
  // A second engine in the same process reads the same profile, so a difference between the two
  // can only come from the overrides.
  ASSERT_EQ(ROraComObjekt::Ustvari<CJedro>(nullptr, IID_ISpTTSEngine, reinterpret_cast<void **>(&drugi)),
            S_OK);
  auto *jedro2 = static_cast<CJedro *>(drugi);
  ASSERT_EQ(jedro2->SetObjectToken(&zeton_), S_OK);
  VARIANT ne = Bool(false), prazen;
  VariantInit(&prazen);
  ASSERT_EQ(jedro_->put_bes_beri_datume(&ne), S_OK);
  ASSERT_EQ(jedro_->put_bes_beri_rezultate(&ne), S_OK);
  oratel_test::RFragmenti f;
  f.Dodaj(u"Dan.", 0);
  const WAVEFORMATEX format = Format(16000);
  ASSERT_EQ(Govori(u"Dan.", stran), S_OK);
  // The flags are those of an object's own last Speak, so the second object has to speak too
  // before it can be compared.
  ASSERT_EQ(drugi->Speak(0, SPDFID_WaveFormatEx, &format, f.Prvi(), &stran), S_OK);
  std::vector<bool> brez = privzete;
  // Slot numbers are one higher than the flag positions, hence the - 1.
  brez[REZA_DATUMI - 1] = brez[REZA_REZULTATI - 1] = false;
  EXPECT_EQ(Besednik(*jedro_), brez);
  EXPECT_EQ(Besednik(*jedro2), privzete);
  // Empty again: the profile's.
  ASSERT_EQ(jedro_->put_bes_beri_datume(&prazen), S_OK);
  ZapisiProfil(u"BeriDatume", 0);
  ASSERT_EQ(Govori(u"Dan.", stran), S_OK);
  EXPECT_FALSE(Besednik(*jedro_)[REZA_DATUMI - 1]);
  EXPECT_FALSE(Besednik(*jedro_)[REZA_REZULTATI - 1]);
  // The fixture releases only its own engine, so this one is released here.
  drugi->Release();
}

TEST_F(Jedro, LateBindingReachesTheFirstInterfacesPropertiesOnly) {
  IDispatch *d = nullptr;
  IOraNastavitve *n1 = nullptr;
  IOraNastavitve2 *n2 = nullptr;
  ASSERT_EQ(motor_->QueryInterface(IID_IDispatch, reinterpret_cast<void **>(&d)), S_OK);
  ASSERT_EQ(motor_->QueryInterface(IID_IOraNastavitve, reinterpret_cast<void **>(&n1)), S_OK);
  ASSERT_EQ(motor_->QueryInterface(IID_IOraNastavitve2, reinterpret_cast<void **>(&n2)), S_OK);
  // The three interfaces form one chain of single inheritance, so a single pointer serves them
  // all. The dispatch side still answers for the first interface only, as the loop below shows.
  EXPECT_EQ(static_cast<void *>(d), static_cast<void *>(n1));
  EXPECT_EQ(static_cast<void *>(n1), static_cast<void *>(n2));

  for (size_t i = 0; i < std::size(kLastnosti); ++i) {
    // GetIDsOfNames takes its names through a pointer to non-const, so the const of the table has
    // to be cast away.
    LPOLESTR ime = const_cast<LPOLESTR>(kLastnosti[i].ime);
    DISPID id = 0;
    HRESULT hr = d->GetIDsOfNames(IID_NULL, &ime, 1, 0x409, &id);
    if (kLastnosti[i].moznost == REZA_REZULTATI) {
      EXPECT_EQ(hr, DISP_E_UNKNOWNNAME);
      continue;
    }
    ASSERT_EQ(hr, S_OK) << i;
    // Each property takes two places in the vtable, so the ids go up in twos: row 2, the dates, is
    // 0x60020004 and row 12, the pipeline switch, is 0x60020018. Moving a row of the table breaks
    // this.
    EXPECT_EQ(id, static_cast<DISPID>(0x60020000 + 2 * i)) << i;
  }

  // A put and a get by DISPID land in the slot.
  VARIANT ne = Bool(false);
  // Automation requires the new value of a property put to be passed as an argument named
  // DISPID_PROPERTYPUT.
  DISPID poimenovan = DISPID_PROPERTYPUT;
  DISPPARAMS put{&ne, &poimenovan, 1, 1};
  ASSERT_EQ(d->Invoke(0x60020004, IID_NULL, 0x409, DISPATCH_PROPERTYPUT, &put, nullptr, nullptr, nullptr),
            S_OK);
  VARIANT v;
  VariantInit(&v);
  ASSERT_EQ(n2->get_bes_beri_datume(&v), S_OK);
  EXPECT_EQ(v.vt, VT_BOOL);
  EXPECT_EQ(v.boolVal, VARIANT_FALSE);
  VARIANT i4 = I4(0);
  put.rgvarg = &i4;
  // The number is not converted to a bool on the way: the put's own refusal comes back as the
  // result of Invoke.
  EXPECT_EQ(d->Invoke(0x60020004, IID_NULL, 0x409, DISPATCH_PROPERTYPUT, &put, nullptr, nullptr, nullptr),
            E_INVALIDARG);
  DISPPARAMS get{nullptr, nullptr, 0, 0};
  VariantInit(&v);
  // Nothing has set the pipeline switch in this test, so the true read here is its starting value.
  ASSERT_EQ(d->Invoke(0x60020018, IID_NULL, 0x409, DISPATCH_PROPERTYGET, &get, &v, nullptr, nullptr), S_OK);
  EXPECT_EQ(v.vt, VT_BOOL);
  EXPECT_EQ(v.boolVal, VARIANT_TRUE);
  // This is the id of the results property in the second interface, which the dispatch side does
  // not serve.
  EXPECT_EQ(d->Invoke(0x60030000, IID_NULL, 0x409, DISPATCH_PROPERTYGET, &get, &v, nullptr, nullptr),
            DISP_E_MEMBERNOTFOUND);
  d->Release();
  n1->Release();
  n2->Release();
}

TEST(KnjiznicaOraMS, TheSecondInterfaceAddsTheResultsProperty) {
  ITypeInfo *info = nullptr;
  ASSERT_EQ(GetTypeInfoOfGuid(KNJIZNICA_ORAMS, IID_IOraNastavitve2, &info), S_OK);
  LPOLESTR ime = const_cast<LPOLESTR>(u"bes_beri_rezultate");
  MEMBERID id = 0;
  ASSERT_EQ(info->GetIDsOfNames(&ime, 1, &id), S_OK);
  EXPECT_EQ(id, 0x60030000);
  // Written in capitals to show that the lookup ignores case. It also shows that the second
  // interface's type information finds a member inherited from the first, under its old id.
  ime = const_cast<LPOLESTR>(u"OBDELAJ_CEVOVODNO");
  ASSERT_EQ(info->GetIDsOfNames(&ime, 1, &id), S_OK);
  EXPECT_EQ(id, 0x60020018);
  ASSERT_EQ(GetTypeInfoOfGuid(KNJIZNICA_ORAMS, IID_IOraNastavitve, &info), S_OK);
  ime = const_cast<LPOLESTR>(u"bes_beri_rezultate");
  EXPECT_EQ(info->GetIDsOfNames(&ime, 1, &id), DISP_E_UNKNOWNNAME);
}
