// The entity-coded text codec: the input is two bytes of kept-character
// flags, one byte that sets the room of the bounded calls, then text read
// both as library text and as UTF-16 units. Library text decodes without
// reading past its length, and its links lie inside both texts, ascend and
// map the bytes between references one to one; UTF-16 encodes to ASCII
// library text that decodes back to it (a group with combining marks may
// come back precomposed; the decoded text then round-trips itself); every
// bounded call stays in its room and writes what the unbounded one writes as
// far as the room goes; the code-page-1250 converters round-trip.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/property.h"
#include "lang/codec/sgml.h"
#include "lang/codec/sgml1250.h"

namespace {

// An output of exactly its capacity on the heap, so that a write past it is
// caught; one of no capacity is a single guard element that must stay.
template <class T>
class Izhod {
 public:
  explicit Izhod(size_t kapaciteta) : kapaciteta_(kapaciteta), p_(new T[kapaciteta ? kapaciteta : 1]) {
    if (!kapaciteta) p_[0] = T(0x5A);
  }
  T *Podatki() { return p_.get(); }
  size_t Kapaciteta() const { return kapaciteta_; }
  bool Nedotaknjen() const { return kapaciteta_ || p_[0] == T(0x5A); }
  std::basic_string<T> Niz(size_t n) const { return std::basic_string<T>(p_.get(), n); }
  // The terminator after n units when room remains.
  bool Zakljucen(size_t n) const { return n >= kapaciteta_ || p_[n] == T(0); }

 private:
  size_t kapaciteta_;
  std::unique_ptr<T[]> p_;
};

bool JeKombinirajoci(char16_t c) {
  return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1DC0 && c <= 0x1DFF) || (c >= 0x20D0 && c <= 0x20FF) ||
         (c >= 0xFE20 && c <= 0xFE2F);
}

size_t DoNicle(const char *t, size_t n) {
  const void *nic = std::memchr(t, 0, n);
  return nic ? static_cast<size_t>(static_cast<const char *>(nic) - t) : n;
}

std::u16string Dekodiraj(const std::string &t) {
  Izhod<char16_t> u(2 * t.size() + 1);
  size_t m = SgmlVUnicode(u.Podatki(), u.Kapaciteta(), t.data(), t.size(), 0);
  Check(m < u.Kapaciteta() && u.Zakljucen(m), "library text decodes whole");
  return u.Niz(m);
}

std::string Kodiraj(const std::u16string &s, uint64_t zastavice) {
  RNizA a;
  DodajZEntitetami(a, s.data(), s.size(), zastavice);
  return std::string(a.VrniNiz(), a.VrniDolzino());
}

// Links {start, end} of each decoded reference: inside both texts,
// ascending, and the bytes between references one unit each.
void PreveriPovezave(const RDinTabela<T_POVEZAVA> &p, const T_POVEZAVA &osnova, size_t bajtov, size_t enot) {
  Check(p.VrniStevilo() % 2 == 0, "two links a reference");
  T_POVEZAVA prej = osnova;
  for (size_t i = 0; i < p.VrniStevilo(); ++i) {
    const T_POVEZAVA &l = p[i];
    Check(l.izvirni >= prej.izvirni && l.pretvorjeni >= prej.pretvorjeni, "links ascend");
    Check(l.izvirni <= osnova.izvirni + bajtov && l.pretvorjeni <= osnova.pretvorjeni + enot,
          "links stay inside both texts");
    if (i % 2 == 0)
      Check(l.izvirni - prej.izvirni == l.pretvorjeni - prej.pretvorjeni, "a byte between references a unit");
    else
      Check(l.izvirni > prej.izvirni, "a reference has bytes");
    prej = l;
  }
}

void LibraryText(const char *t, size_t n, uint64_t zastavice, size_t prostor) {
  const size_t dolzina = DoNicle(t, n);
  const T_POVEZAVA osnova{1000, 20};

  // The whole decoding; the text is the end of the input, so a read past
  // its length is caught.
  Izhod<char16_t> cela(2 * n + 1);
  RDinTabela<T_POVEZAVA> povezave;
  const size_t m = SgmlVUnicode(cela.Podatki(), cela.Kapaciteta(), t, n, zastavice, &osnova, &povezave);
  Check(m < cela.Kapaciteta() && cela.Zakljucen(m), "the decoding ends in its room");
  PreveriPovezave(povezave, osnova, dolzina, m);
  if (povezave.VrniStevilo()) {
    const T_POVEZAVA &z = povezave[povezave.VrniStevilo() - 1];
    Check(dolzina - (z.izvirni - osnova.izvirni) == m - (z.pretvorjeni - osnova.pretvorjeni),
          "a byte after the last reference a unit");
  } else {
    Check(m == dolzina, "text without references is a unit a byte");
  }
  const std::u16string vse = cela.Niz(m);

  // Short of room: the same units as far as the room goes.
  const size_t k = prostor % (m + 2);
  Izhod<char16_t> kratka(k);
  RDinTabela<T_POVEZAVA> krajse;
  size_t mk = SgmlVUnicode(kratka.Podatki(), k, t, n, zastavice, &osnova, &krajse);
  Check(kratka.Nedotaknjen() && mk == std::min(m, k) && kratka.Niz(mk) == vse.substr(0, mk) &&
            kratka.Zakljucen(mk),
        "a short decoding is the start of the whole");
  for (size_t i = 0; i < krajse.VrniStevilo(); ++i)
    Check(krajse[i].izvirni <= osnova.izvirni + dolzina && krajse[i].pretvorjeni <= osnova.pretvorjeni + mk &&
              (i == 0 || (krajse[i].izvirni >= krajse[i - 1].izvirni &&
                          krajse[i].pretvorjeni >= krajse[i - 1].pretvorjeni)),
          "links of a short decoding stay inside and ascend");

  for (UINT kodnaStran : {1250u, 65001u}) {
    const size_t kb = prostor % (3 * m + 2);
    Izhod<char> b(kb);
    size_t mb = SgmlVVecbajtno(b.Podatki(), kb, t, n, zastavice, nullptr, nullptr, kodnaStran);
    Check(b.Nedotaknjen() && mb <= kb && b.Zakljucen(mb), "the 8-bit decoding stays in its room");
  }

  for (size_t i = 0; i < n; ++i) {
    Check(DolzinaZnakaSgml(t + i, n - i) <= n - i, "a character stays inside its limit");
    ptrdiff_t konec = PoisciKonecEntitete(t + i, n - i);
    Check(konec >= -1 && konec < static_cast<ptrdiff_t>(n - i), "the end of a reference lies inside");
  }
  const std::string zNiclo(t, dolzina);
  Check(SteviloZnakovSgml(zNiclo.c_str(), -1) <= dolzina, "at most a character a byte");
}

void Utf16(const char16_t *u, size_t n, uint64_t zastavice, size_t prostor) {
  const std::u16string s(u, std::find(u, u + n, u'\0'));
  const std::string e = Kodiraj(s, zastavice);
  for (char c : e) Check(c > 0 && static_cast<unsigned char>(c) < 0x80, "library text is ASCII");
  {
    RNizA a;
    RDinTabela<T_POVEZAVA> povezave;
    const T_POVEZAVA osnova{7, 300};
    DodajZEntitetami(a, u, n, zastavice, osnova, povezave);
    Check(std::string(a.VrniNiz(), a.VrniDolzino()) == e, "links change nothing of the text");
    T_POVEZAVA prej = osnova;
    for (const T_POVEZAVA &l : povezave) {
      Check(l.izvirni > prej.izvirni && l.pretvorjeni > prej.pretvorjeni, "links ascend");
      Check(l.izvirni <= osnova.izvirni + s.size() && l.pretvorjeni <= osnova.pretvorjeni + e.size(),
            "links stay inside both texts");
      prej = l;
    }
  }

  const std::u16string d = Dekodiraj(e);
  if (std::none_of(s.begin(), s.end(), JeKombinirajoci))
    Check(d == s, "UTF-16 without combining marks round-trips, lone surrogates too");
  Check(Dekodiraj(Kodiraj(d, zastavice)) == d, "decoded text round-trips");

  // The bounded encoder: the encoding as far as the room goes, the NUL
  // only when room remains.
  const size_t k = prostor % (e.size() + 2);
  Izhod<char> b(k);
  size_t m = UnicodeVSgml(b.Podatki(), k, u, n, static_cast<unsigned>(zastavice));
  Check(b.Nedotaknjen() && m == std::min(e.size(), k) && b.Niz(m) == e.substr(0, m) && b.Zakljucen(m),
        "a short encoding is the start of the whole");
}

// A converter of the small table, whole and short of room: 0 when the
// output fits, else the cut note with the start of the whole output; always
// terminated inside the room.
template <class A, class B, class F>
std::basic_string<B> Pretvori(F &&pretvori, const A *t, size_t n, size_t najvec, size_t prostor) {
  Izhod<B> cela(najvec + 1);
  size_t m = SIZE_MAX;
  Check(pretvori(t, cela.Podatki(), cela.Kapaciteta(), n, &m) == 0 && m <= najvec && cela.Zakljucen(m) &&
            m < cela.Kapaciteta(),
        "a converter's output fits its room");
  const std::basic_string<B> vse = cela.Niz(m);
  const size_t k = prostor % (m + 2);
  Izhod<B> kratka(k);
  size_t mk = SIZE_MAX;
  int32_t s = pretvori(t, kratka.Podatki(), k, n, &mk);
  Check(kratka.Nedotaknjen(), "a converter stays in its room");
  if (k == 0) {
    Check(s == OPOMBA_TJT_ODREZANO && mk == 0, "no room is a cut");
  } else {
    Check(mk < k && kratka.Niz(mk) == vse.substr(0, mk) && kratka.Zakljucen(mk),
          "a cut output is the start of the whole, terminated");
    Check(s == (mk == m ? 0 : OPOMBA_TJT_ODREZANO), "the cut is reported");
  }
  return vse;
}

void CodePage1250(const char *t, size_t n, const char16_t *u, size_t nu, size_t prostor) {
  const size_t dolzina = DoNicle(t, n);
  Pretvori<char, char>(
      [](const char *a, char *b, size_t c, size_t d, size_t *z) { return PretvoriSgmlV1250(a, b, c, d, z); },
      t, n, n, prostor);
  Pretvori<char, char16_t>([](const char *a, char16_t *b, size_t c, size_t d,
                              size_t *z) { return PretvoriSgmlVUnicode1250(a, b, c, d, z); },
                           t, n, n, prostor);
  for (int izbira = 0; izbira < 3; ++izbira) {
    std::string sgml =
        Pretvori<char, char>([izbira](const char *a, char *b, size_t c, size_t d,
                                      size_t *z) { return PretvoriIz1250VSgml(a, b, c, d, izbira, z); },
                             t, n, 16 * n, prostor);
    if (izbira == 0) {
      std::vector<char> nazaj(dolzina + 1);
      size_t m = 0;
      Check(PretvoriSgmlV1250(sgml.c_str(), nazaj.data(), nazaj.size(), DO_NICLE, &m) == 0 &&
                std::string(nazaj.data(), m) == std::string(t, dolzina),
            "code page 1250 round-trips through library text");
    }
  }
  char en[1];
  size_t z = 1;
  Check(PretvoriIz1250VSgml(t, en, 1, n, 3, &z) == NAPAKA_ARGUMENT && z == 0,
        "an unknown selector is refused");

  const std::u16string s(u, std::find(u, u + nu, u'\0'));
  std::string sgml =
      Pretvori<char16_t, char>([](const char16_t *a, char *b, size_t c, size_t d,
                                  size_t *z) { return PretvoriUnicodeVSgml1250(a, b, c, d, z); },
                               u, nu, 16 * nu, prostor);
  std::vector<char16_t> nazaj(s.size() + 1);
  size_t m = 0;
  Check(PretvoriSgmlVUnicode1250(sgml.c_str(), nazaj.data(), nazaj.size(), DO_NICLE, &m) == 0 &&
            std::u16string(nazaj.data(), m) == s,
        "UTF-16 round-trips through the small table");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size < 3 || size > 1 << 14) return 0;
  uint64_t zastavice = data[0] | (data[1] & 0x0F) << 8;
  if (data[1] & 0x80) zastavice |= OHRANI_VSE_ENTITETE;
  const size_t prostor = data[2];
  const char *t = reinterpret_cast<const char *>(data + 3);
  const size_t n = size - 3;
  // The units in a block of exactly their number.
  const size_t nu = n / 2;
  std::unique_ptr<char16_t[]> u(new char16_t[nu ? nu : 1]);
  for (size_t i = 0; i < nu; ++i) u[i] = static_cast<char16_t>(data[3 + 2 * i] | data[4 + 2 * i] << 8);

  LibraryText(t, n, zastavice, prostor);
  Utf16(u.get(), nu, zastavice, prostor);
  CodePage1250(t, n, u.get(), nu, prostor);
  return 0;
}
