/*
 * Converts between UTF-16 and library text, where a character is a byte or an entity reference.
 * Kodiraj cuts UTF-16 into groups and passes bytes to a sink, which may refuse them and so end the
 * run; Dekodiraj resolves references and hands bytes and values to an output that is asked for
 * room before each step. Both can report pairs of offsets in source and result, shifted by osnova,
 * so that a position can be carried from one to the other. The public functions choose the sink or
 * output, and the last ones measure characters without converting.
 */
#include "lang/codec/sgml.h"

#include "lang/codec/entitete.h"
#include "lang/codec/stevilo.h"
#include "platform/codepage.h"

namespace {

bool JeVisoki(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool JeNizki(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// The lowest mark, U+0300, is also the bound that the short path in Kodiraj tests; a range added
// below it would have to lower that bound too.
bool JeKombinirajoci(char16_t c) {
  return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1DC0 && c <= 0x1DFF) || (c >= 0x20D0 && c <= 0x20FF) ||
         (c >= 0xFE20 && c <= 0xFE2F);
}

// Whether the kept-character flags name the character.
bool JeOhranjen(char16_t c, uint64_t z) {
  // For the encoder a flagged character is one to write as its entity; for the decoder, one whose
  // reference stays undecoded. Characters not listed have no flag and give false for any z.
  switch (c) {
    case '"': return z & OHRANI_NAREKOVAJ;
    case '\'': return z & OHRANI_OPUSCAJ;
    case '&': return z & OHRANI_IN;
    case '<':
    case '>': return z & OHRANI_LOMLJENI;
    case '\\': return z & OHRANI_POSEVNICO;
    case '$': return z & OHRANI_DOLAR;
    case '%': return z & OHRANI_ODSTOTEK;
    case '@': return z & OHRANI_AFNO;
    case '#': return z & OHRANI_LOJTRO;
    case '(':
    case ')': return z & OHRANI_OKLEPAJE;
    case '{':
    case '}': return z & OHRANI_ZAVITE;
    case '[':
    case ']': return z & OHRANI_OGLATE;
    default: return false;
  }
}

bool JePresledek(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

template <class Ponor>
bool PisiEntiteto(const T_ENTITETA &e, Ponor &ponor) {
  if (!ponor.Dodaj('&')) return false;
  // The name may fill the whole field without a NUL, so both ends are tested.
  for (size_t i = 0; i < sizeof e.ime && e.ime[i]; ++i)
    if (!ponor.Dodaj(e.ime[i])) return false;
  return ponor.Dodaj(';');
}

template <class Ponor>
bool PisiStevilcno(char16_t c, Ponor &ponor) {
  static const char kStevke[] = "0123456789abcdef";
  char s[4];
  int n = 0;
  // Digits come out lowest first and are written back to front: U+20AC yields c, a, 0, 2 and then
  // "&#x20ac;". Four places hold any 16-bit value, and the do-while gives 0 a digit.
  do {
    s[n++] = kStevke[c & 15];
    c = static_cast<char16_t>(c >> 4);
  } while (c);
  if (!ponor.Dodaj('&') || !ponor.Dodaj('#') || !ponor.Dodaj('x')) return false;
  while (n > 0)
    if (!ponor.Dodaj(s[--n])) return false;
  return ponor.Dodaj(';');
}

// One unit without looking at the flags: its entity, its byte, or a numeric
// reference.
template <class Ponor>
bool KodirajEnoto(char16_t c, Ponor &ponor) {
  if (const T_ENTITETA *e = NajdiEntitetoPoVrednosti(&c, 1)) return PisiEntiteto(*e, ponor);
  if (c < 0x80) return ponor.Dodaj(static_cast<char>(c));
  return PisiStevilcno(c, ponor);
}

// One group: a unit or a surrogate pair with the combining marks after it.
template <class Ponor>
bool KodirajSkupino(const char16_t *g, size_t k, uint64_t z, Ponor &ponor) {
  if (k == 1 && g[0] < 0x80 && g[0] != '&' && !JeOhranjen(g[0], z) && !(z & OHRANI_VSE_ENTITETE))
    return ponor.Dodaj(static_cast<char>(g[0]));
  if (const T_ENTITETA *e = NajdiEntitetoPoVrednosti(g, k)) return PisiEntiteto(*e, ponor);
  // An ASCII character without an entity stays a byte even when a flag asks for a reference.
  if (k == 1) return g[0] < 0x80 ? ponor.Dodaj(static_cast<char>(g[0])) : PisiStevilcno(g[0], ponor);
  // A group without an entity of its own is written unit by unit, so a surrogate pair can become
  // two numeric references, one for each half.
  for (size_t i = 0; i < k; ++i)
    if (!KodirajEnoto(g[i], ponor)) return false;
  return true;
}

// `poSkupini`(units read so far, bytes the group wrote, units in the group)
// follows every group.
template <class Ponor, class PoSkupini>
void Kodiraj(const char16_t *t, size_t n, uint64_t z, Ponor &ponor, PoSkupini &&poSkupini) {
  if (!t) return;
  size_t i = 0;
  const bool vseEntitete = z & OHRANI_VSE_ENTITETE;
  while (i < n && t[i]) {
    size_t k = 1;
    size_t pred = ponor.Zapisano();
    // Most of a text: a plain byte that no flag keeps as a reference, with
    // no combining mark after it (the marks begin at U+0300).
    if (!vseEntitete && t[i] < 0x80 && t[i] != '&' && !JeOhranjen(t[i], ~uint64_t{0}) &&
        (i + 1 >= n || t[i + 1] < 0x0300)) {
      if (!ponor.Dodaj(static_cast<char>(t[i]))) return;
    } else {
      // A base and its marks are looked up together, because the table may hold one entity for the
      // whole group. An unpaired surrogate stays a group of one unit, plus any marks.
      if (JeVisoki(t[i]) && i + 1 < n && JeNizki(t[i + 1])) k = 2;
      while (i + k < n && JeKombinirajoci(t[i + k])) ++k;
      if (!KodirajSkupino(t + i, k, z, ponor)) return;
    }
    i += k;
    poSkupini(i, ponor.Zapisano() - pred, k);
  }
}

template <class Ponor>
void Kodiraj(const char16_t *t, size_t n, uint64_t z, Ponor &ponor) {
  Kodiraj(t, n, z, ponor, [](size_t, size_t, size_t) {});
}

// Appends to a string through a small buffer.
class PonorNiza {
 public:
  explicit PonorNiza(RNizA &niz) : niz_(niz) {}
  // The last bytes reach the string only here, so callers must let the sink go out of scope before
  // they read the string.
  ~PonorNiza() { Izprazni(); }
  bool Dodaj(char c) {
    if (n_ == sizeof medpomnilnik_) Izprazni();
    medpomnilnik_[n_++] = c;
    ++zapisano_;
    return true;
  }
  void Izprazni() {
    niz_.Dodaj(medpomnilnik_, n_);
    n_ = 0;
  }
  size_t Zapisano() const { return zapisano_; }

 private:
  RNizA &niz_;
  char medpomnilnik_[256];
  size_t n_ = 0;
  size_t zapisano_ = 0;
};

class PonorMedpomnilnika {
 public:
  PonorMedpomnilnika(char *izhod, size_t kapaciteta) : izhod_(izhod), kapaciteta_(kapaciteta) {}
  bool Dodaj(char c) {
    if (n_ >= kapaciteta_) return false;
    izhod_[n_++] = c;
    return true;
  }
  size_t Zapisano() const { return n_; }

 private:
  char *izhod_;
  size_t kapaciteta_;
  size_t n_ = 0;
};

// The decoders' outputs: the bytes that stand for themselves and the values
// of references, each written while room remains.
class IzhodUnicode {
 public:
  IzhodUnicode(char16_t *izhod, size_t kapaciteta) : izhod_(izhod), kapaciteta_(kapaciteta) {}
  bool Polno() const { return n_ >= kapaciteta_; }
  size_t Pozicija() const { return n_; }
  // Does not test for room: Dekodiraj calls it at most once after each check of Polno.
  void Znak(unsigned char c) { izhod_[n_++] = c < 0x80 ? char16_t(c) : ZnakIz1250(c); }
  // A value that does not fit is cut off; the output is then full and the loop in Dekodiraj ends.
  bool Vrednost(const char16_t *v, size_t k) {
    for (size_t i = 0; i < k && n_ < kapaciteta_; ++i) izhod_[n_++] = v[i];
    return true;
  }
  void Zakljuci() {
    if (n_ < kapaciteta_) izhod_[n_] = 0;
  }

 private:
  char16_t *izhod_;
  size_t kapaciteta_;
  size_t n_ = 0;
};

class IzhodVecbajtni {
 public:
  IzhodVecbajtni(char *izhod, size_t kapaciteta, UINT kodnaStran)
      : izhod_(izhod), kapaciteta_(kapaciteta), kodnaStran_(kodnaStran) {}
  bool Polno() const { return polno_ || n_ >= kapaciteta_; }
  size_t Pozicija() const { return n_; }
  void Znak(unsigned char c) {
    if (c < 0x80) {
      izhod_[n_++] = static_cast<char>(c);
      return;
    }
    char16_t u = ZnakIz1250(c);
    Vrednost(&u, 1);
  }
  // A value the code page cannot write into the room left fills the output.
  bool Vrednost(const char16_t *v, size_t k) {
    // WideCharToMultiByte fails for zero units, which would mark the output as full.
    if (k == 0) return true;
    // At least 1, as Polno was tested before; given 0, the call would only report the size it
    // needs and write nothing.
    size_t prostor = kapaciteta_ - n_;
    int r =
        WideCharToMultiByte(kodnaStran_, 0, v, static_cast<int>(k), izhod_ + n_,
                            prostor > INT32_MAX ? INT32_MAX : static_cast<int>(prostor), nullptr, nullptr);
    if (r <= 0) {
      polno_ = true;
      return false;
    }
    n_ += DolzinaDo(izhod_ + n_, static_cast<size_t>(r));
    return true;
  }
  void Zakljuci() {
    if (n_ < kapaciteta_) izhod_[n_] = 0;
  }

 private:
  char *izhod_;
  size_t kapaciteta_;
  UINT kodnaStran_;
  size_t n_ = 0;
  bool polno_ = false;
};

template <class Izhod>
void Dekodiraj(const char *t, size_t dolzina, uint64_t z, const T_POVEZAVA *osnova,
               RDinTabela<T_POVEZAVA> *povezave, Izhod &izhod) {
  const T_POVEZAVA nic{0, 0};
  if (!osnova) osnova = &nic;
  size_t i = 0;
  while (t && i < dolzina && t[i] && !izhod.Polno()) {
    if (t[i] != '&') {
      izhod.Znak(static_cast<unsigned char>(t[i]));
      ++i;
      continue;
    }
    ptrdiff_t konec = PoisciKonecEntitete(t + i + 1, dolzina - i - 1);
    if (konec < 0) {
      izhod.Znak('&');
      ++i;
      continue;
    }
    const char *ime = t + i + 1;
    size_t m = static_cast<size_t>(konec);
    char16_t vrednost[3] = {};
    size_t k = 0;
    // For "#x20ac" m is 6 and four digits are read in base 16. A value of 0 writes nothing, though
    // the reference is passed over.
    if (m >= 2 && ime[0] == '#') {
      bool hex = ime[1] == 'x' || ime[1] == 'X';
      const char *stevke = ime + (hex ? 2 : 1);
      size_t n = m - (hex ? 2 : 1);
      vrednost[0] = static_cast<char16_t>(PreberiCeloStevilo(stevke, n, nullptr, hex ? 16 : 10, nullptr));
      k = vrednost[0] ? 1 : 0;
    } else {
      const char16_t *v = NajdiEntiteto(ime, m);
      if (!v) {
        izhod.Znak('&');
        ++i;
        continue;
      }
      while (k < 3 && v[k]) {
        vrednost[k] = v[k];
        ++k;
      }
    }
    // Numeric references are kept as well: with OHRANI_IN both "&amp;" and "&#38;" stay as they
    // are.
    if (k == 1 && JeOhranjen(vrednost[0], z)) {
      // The reference stays as written: its bytes follow as they are.
      izhod.Znak('&');
      ++i;
      continue;
    }
    size_t pred = izhod.Pozicija();
    if (!izhod.Vrednost(vrednost, k)) break;
    // The 1s stand for '&' and ';'. With zero bases, "a&amp;b" has i = 1 and m = 3, so za = 6, and
    // the pairs recorded are (1, 1) and (6, 2): the start of the reference and the point after it.
    size_t za = i + 1 + m + 1;
    if (povezave) {
      povezave->Dodaj(T_POVEZAVA{osnova->izvirni + i, osnova->pretvorjeni + pred});
      povezave->Dodaj(T_POVEZAVA{osnova->izvirni + za, osnova->pretvorjeni + izhod.Pozicija()});
    }
    i = za;
  }
  izhod.Zakljuci();
}

}  // namespace

char16_t ZnakIz1250(unsigned char znak) {
  char c = static_cast<char>(znak);
  WCHAR u = 0;
  if (MultiByteToWideChar(1250, 0, &c, 1, &u, 1) != 1) return znak;
  return u;
}

size_t DodajZEntitetami(RNizA &niz, const char16_t *besedilo, size_t n, uint64_t zastavice) {
  {
    PonorNiza ponor(niz);
    Kodiraj(besedilo, n, zastavice, ponor);
  }
  return niz.VrniDolzino();
}

size_t DodajZEntitetami(RNizA &niz, const char16_t *besedilo, size_t n, uint64_t zastavice,
                        const T_POVEZAVA &osnova, RDinTabela<T_POVEZAVA> &povezave) {
  {
    PonorNiza ponor(niz);
    Kodiraj(besedilo, n, zastavice, ponor, [&](size_t prebrano, size_t bajtov, size_t enot) {
      // One unit to one byte moves both offsets alike, so only other groups need a pair. Zapisano
      // starts at 0 in each call; osnova.pretvorjeni has to account for what niz already held.
      if (enot != 1 || bajtov != 1)
        povezave.Dodaj(T_POVEZAVA{osnova.izvirni + prebrano, osnova.pretvorjeni + ponor.Zapisano()});
    });
  }
  return niz.VrniDolzino();
}

size_t DodajUtf8ZEntitetami(RNizA &niz, const char *utf8, size_t n, uint64_t zastavice) {
  if (n == 0) return niz.VrniDolzino();
  RNizU u(utf8, n, CP_UTF8);
  return DodajZEntitetami(niz, u.VrniNiz(), u.VrniDolzino(), zastavice);
}

size_t UnicodeVSgml(char *izhod, size_t kapaciteta, const char16_t *besedilo, size_t n, unsigned zastavice) {
  if (!izhod || kapaciteta == 0) return 0;
  PonorMedpomnilnika ponor(izhod, kapaciteta);
  Kodiraj(besedilo, n, zastavice, ponor);
  size_t m = ponor.Zapisano();
  // A full buffer gets no NUL, so callers have to go by the returned length.
  if (m < kapaciteta) izhod[m] = 0;
  return m;
}

size_t SgmlVUnicode(char16_t *izhod, size_t kapaciteta, const char *besedilo, size_t dolzina,
                    uint64_t zastavice, const T_POVEZAVA *osnova, RDinTabela<T_POVEZAVA> *povezave) {
  if (!izhod || kapaciteta == 0) return 0;
  IzhodUnicode i(izhod, kapaciteta);
  Dekodiraj(besedilo, dolzina, zastavice, osnova, povezave, i);
  return i.Pozicija();
}

RNizU SgmlVNizU(const char *besedilo, size_t dolzina) {
  // A reference never decodes to more units than it has bytes.
  size_t n = DolzinaDo(besedilo, dolzina);
  RNizU niz;
  char16_t *p = niz.Pripravi(n);
  // The extra unit is for the NUL that Dekodiraj writes; the length is then set to what was
  // decoded, which may be less than n.
  niz.NastaviDolzino(SgmlVUnicode(p, n + 1, besedilo, n, 0));
  return niz;
}

size_t SgmlVVecbajtno(char *izhod, size_t kapaciteta, const char *besedilo, size_t dolzina,
                      uint64_t zastavice, const T_POVEZAVA *osnova, RDinTabela<T_POVEZAVA> *povezave,
                      UINT kodnaStran) {
  if (!izhod || kapaciteta == 0) return 0;
  IzhodVecbajtni i(izhod, kapaciteta, kodnaStran);
  Dekodiraj(besedilo, dolzina, zastavice, osnova, povezave, i);
  return i.Pozicija();
}

size_t NastaviPoizvedboW(RNizA &poizvedba, const char16_t *besedilo, size_t n) {
  poizvedba.NastaviDolzino(0);
  return DodajZEntitetami(poizvedba, besedilo, n, ZASTAVICE_POIZVEDBE);
}

size_t NastaviPoizvedboA(RNizA &poizvedba, const char *besedilo, size_t n) {
  // The bytes are taken in the system's ANSI code page, not as 1250.
  RNizU siroko(besedilo, DolzinaDo(besedilo, n), CP_ACP);
  return NastaviPoizvedboW(poizvedba, siroko.VrniNiz(), siroko.VrniDolzino());
}

size_t DolzinaZnakaSgml(const char *besedilo) { return DolzinaZnakaSgml(besedilo, SIZE_MAX); }

size_t DolzinaZnakaSgml(const char *besedilo, size_t meja) {
  if (!besedilo || meja == 0 || !*besedilo) return 0;
  if (*besedilo != '&') return 1;
  size_t k = 1;
  // Only ';', a space, the NUL or the limit ends the search, so an unclosed "&abc d" gives 4. Text
  // that is not at its end gives at least 1, which lets loops over characters advance.
  for (; k < meja && besedilo[k] && besedilo[k] != ' '; ++k)
    if (besedilo[k] == ';') return k + 1;
  return k;
}

size_t SteviloZnakovSgml(const char *besedilo, ptrdiff_t meja) {
  if (!besedilo) return 0;
  size_t n = 0, p = 0;
  // The limit is tested where a character starts, so one that crosses it counts whole: "a&scaron;"
  // with meja 3 gives 2.
  while (besedilo[p] && (meja < 0 || p < static_cast<size_t>(meja))) {
    p += DolzinaZnakaSgml(besedilo + p);
    ++n;
  }
  return n;
}

// besedilo points just past the '&', so the index of ';' is also the length of the name: "amp;"
// gives 3. A space or another '&' before it means that there is no reference.
ptrdiff_t PoisciKonecEntitete(const char *besedilo, size_t dolzina) {
  if (!besedilo) return -1;
  for (size_t i = 0; i < dolzina; ++i) {
    char c = besedilo[i];
    if (c == ';') return static_cast<ptrdiff_t>(i);
    if (!c || c == '&' || JePresledek(c)) return -1;
  }
  return -1;
}
