// The registrar's scripts, as a module's "REGISTRY" resource holds them.
// Input: one byte (even: the rest is Windows-1250 text, as a resource
// holds it; odd: UTF-16 units), then a replacement text up to the first 0,
// then the script. Properties: a refused script leaves no entries; an
// accepted one nests as its ends say (roots at the top only, values inside
// keys, key names that name one key, at most 512 keys deep), and written
// back with every name and text in apostrophes it reads as the same
// entries; the replacement text comes out intact as a key's text and as a
// value's name, whatever apostrophes and percent signs it holds.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "fuzz/property.h"
#include "platform/codepage.h"
#include "sapi/registracija/registrar.h"

namespace {

bool Enak(const RNizU &a, const RNizU &b) {
  return a.VrniDolzino() == b.VrniDolzino() &&
         std::memcmp(a.VrniNiz(), b.VrniNiz(), a.VrniDolzino() * sizeof(char16_t)) == 0;
}

// In apostrophes, with apostrophes and percent signs doubled.
void Navedi(const RNizU &s, RNizU &izhod) {
  izhod.Dodaj(u" '", 2);
  for (size_t i = 0; i < s.VrniDolzino(); ++i) {
    izhod.Dodaj(&s[i], 1);
    if (s[i] == u'\'' || s[i] == u'%') izhod.Dodaj(&s[i], 1);
  }
  izhod.Dodaj(u"'", 1);
}

// The entries of [od, do_) at one depth; false when they do not nest.
bool PreveriObseg(const RDinTabela<T_ORAVNOSREGISTRA> &v, size_t od, size_t do_, size_t globina) {
  if (globina > NAJVEC_GNEZDENJA_REGISTRA + 1) return false;
  for (size_t i = od; i < do_; i = v[i].konec) {
    const T_ORAVNOSREGISTRA &e = v[i];
    if (e.konec <= i || e.konec > do_) return false;
    if ((e.vrsta == T_ORAVNOSREGISTRA::KOREN) != (globina == 0)) return false;
    switch (e.vrsta) {
      case T_ORAVNOSREGISTRA::KOREN:
        if (e.koren != HKEY_CLASSES_ROOT && e.koren != HKEY_CURRENT_USER && e.koren != HKEY_LOCAL_MACHINE)
          return false;
        break;
      case T_ORAVNOSREGISTRA::VREDNOST:
        if (e.konec != i + 1 || globina < 2 || e.ime.JePrazen() || !e.imaVrednost) return false;
        break;
      case T_ORAVNOSREGISTRA::KLJUC:
        if (e.ime.JePrazen() || globina > NAJVEC_GNEZDENJA_REGISTRA) return false;
        for (size_t k = 0; k < e.ime.VrniDolzino(); ++k)
          if (e.ime[k] == u'\\') return false;
        break;
    }
    if (!PreveriObseg(v, i + 1, e.konec, globina + 1)) return false;
  }
  return true;
}

void Zapisi(const RDinTabela<T_ORAVNOSREGISTRA> &v, size_t od, size_t do_, RNizU &izhod) {
  for (size_t i = od; i < do_; i = v[i].konec) {
    const T_ORAVNOSREGISTRA &e = v[i];
    if (e.vrsta == T_ORAVNOSREGISTRA::KOREN) {
      izhod.Dodaj(e.koren == HKEY_CLASSES_ROOT   ? u"HKCR"
                  : e.koren == HKEY_CURRENT_USER ? u"HKCU"
                                                 : u"HKLM",
                  SIZE_MAX);
    } else if (e.vrsta == T_ORAVNOSREGISTRA::VREDNOST) {
      izhod.Dodaj(u" val", SIZE_MAX);
    } else if (e.nacin != T_ORAVNOSREGISTRA::NAVADEN) {
      izhod.Dodaj(e.nacin == T_ORAVNOSREGISTRA::NE_ODSTRANI ? u" NoRemove" : u" ForceRemove", SIZE_MAX);
    }
    if (e.vrsta != T_ORAVNOSREGISTRA::KOREN) Navedi(e.ime, izhod);
    if (e.imaVrednost) {
      izhod.Dodaj(u" = s", SIZE_MAX);
      Navedi(e.vrednost, izhod);
    }
    if (e.vrsta == T_ORAVNOSREGISTRA::KOREN || e.konec > i + 1) {
      izhod.Dodaj(u" {", SIZE_MAX);
      Zapisi(v, i + 1, e.konec, izhod);
      izhod.Dodaj(u" }\n", SIZE_MAX);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size == 0) return 0;
  const bool utf16 = data[0] & 1;
  RNizU vhod;
  if (utf16) {
    for (size_t i = 1; i + 1 < size; i += 2) {
      char16_t c = static_cast<char16_t>(data[i] | data[i + 1] << 8);
      if (!c) c = u' ';  // the split below is at the first 0 byte
      vhod.Dodaj(&c, 1);
    }
  } else {
    vhod.Nastavi(reinterpret_cast<const char *>(data + 1), size - 1, 1250);
  }
  // The replacement text: what comes before the first 0 byte of the input.
  const uint8_t *nic = static_cast<const uint8_t *>(std::memchr(data + 1, 0, size - 1));
  RNizU zamenjava;
  if (nic && !utf16) {
    zamenjava.Nastavi(reinterpret_cast<const char *>(data + 1), static_cast<size_t>(nic - data - 1), 1250);
    vhod.Nastavi(reinterpret_cast<const char *>(nic + 1), static_cast<size_t>(data + size - nic - 1), 1250);
  }

  ROraRegistrar registrar;
  RNizU podvojeno;
  PodvojiApostrofe(zamenjava.VrniNiz(), podvojeno);
  registrar.DodajZamenjavo(u"V", podvojeno.VrniNiz());
  registrar.DodajZamenjavo(u"MODULE", u"/opt/o'ra/libOraMS.so");

  T_ORASKRIPTAREGISTRA skripta;
  const bool sprejeta = SUCCEEDED(registrar.Razcleni(vhod.VrniNiz(), vhod.VrniDolzino(), skripta));
  const auto &v = skripta.vnosi;
  if (!sprejeta) {
    Check(v.VrniStevilo() == 0, "a refused script leaves no entries");
  } else {
    Check(PreveriObseg(v, 0, v.VrniStevilo(), 0), "an accepted script nests as its ends say");
    RNizU zapisano;
    Zapisi(v, 0, v.VrniStevilo(), zapisano);
    T_ORASKRIPTAREGISTRA znova;
    Check(SUCCEEDED(registrar.Razcleni(zapisano.VrniNiz(), zapisano.VrniDolzino(), znova)),
          "the script written back is accepted");
    Check(znova.vnosi.VrniStevilo() == v.VrniStevilo(), "the script written back has the same entries");
    for (size_t i = 0; i < v.VrniStevilo(); ++i) {
      const T_ORAVNOSREGISTRA &a = v[i], &b = znova.vnosi[i];
      Check(a.vrsta == b.vrsta && a.nacin == b.nacin && a.koren == b.koren && a.konec == b.konec &&
                a.imaVrednost == b.imaVrednost && Enak(a.ime, b.ime) && Enak(a.vrednost, b.vrednost),
            "each entry written back reads the same");
    }
  }

  // Replacement texts go in as they are; in apostrophes they need theirs
  // doubled.
  RNizU s(u"HKCU { k = s '%V%' { val '%V%' = s 'x' } }");
  T_ORASKRIPTAREGISTRA z;
  HRESULT hr = registrar.Razcleni(s.VrniNiz(), s.VrniDolzino(), z);
  if (zamenjava.JePrazen()) {
    Check(FAILED(hr), "an empty value name is refused");
  } else {
    Check(SUCCEEDED(hr) && z.vnosi.VrniStevilo() == 3, "a replacement text in apostrophes is accepted");
    Check(Enak(z.vnosi[1].vrednost, zamenjava) && Enak(z.vnosi[2].ime, zamenjava),
          "a replacement text comes out intact");
  }
  return 0;
}
