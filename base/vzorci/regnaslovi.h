// Recognizers of network addresses in running text (dotted IPv4, IPv6 with
// "::" and a zone, host names) and of the characters that host names, zone
// ids and URL parts are made of. The composites hold pointers to their parts
// and never destroy them in their destructors.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/vzorci/regelement.h"

// A dotted IPv4 address of four decimal octets of at most 255.
template <class T>
class RRegElIPv4NaslovP : public RRegElementP<T> {
 public:
  T_REGOBSEG oktete[4];
  // The first octet in the most significant byte; 0 when not set.
  uint32_t naslov = 0;
  RRegElementP<T> *stevke[10];
  RRegElementP<T> *locilo;

  RRegElIPv4NaslovP(RRegElementP<T> *s0, RRegElementP<T> *s1, RRegElementP<T> *s2, RRegElementP<T> *s3,
                    RRegElementP<T> *s4, RRegElementP<T> *s5, RRegElementP<T> *s6, RRegElementP<T> *s7,
                    RRegElementP<T> *s8, RRegElementP<T> *s9, RRegElementP<T> *locilo_)
      : stevke{s0, s1, s2, s3, s4, s5, s6, s7, s8, s9}, locilo(locilo_) {}

  bool Razpoznaj(const T *besedilo, size_t pos, size_t len, unsigned zastavice) override {
    this->konec = pos;
    naslov = 0;
    for (int i = 0; i < 4; ++i) {
      if (i > 0) {
        if (!locilo || !locilo->Razpoznaj(besedilo, this->konec, len, zastavice)) return Neuspeh(pos);
        this->konec = locilo->konec;
      }
      oktete[i].zacetek = this->konec;
      if (this->konec >= len) return Neuspeh(pos);
      uint32_t v = 0;
      bool stevka = false;
      while (this->ImaZnak(besedilo, this->konec, len)) {
        int k = this->PrvaStevka(stevke, 10, besedilo, this->konec, len, zastavice);
        // A digit that would pass 255 ends the octet.
        if (k < 0 || v * 10 + static_cast<uint32_t>(k) > 255) break;
        v = v * 10 + static_cast<uint32_t>(k);
        this->konec = stevke[k]->konec;
        stevka = true;
      }
      if (!stevka) return Neuspeh(pos);
      oktete[i].konec = this->konec;
      naslov = (naslov << 8) | v;
    }
    this->zacetek = pos;
    return true;
  }
  void Ponastavi() override {
    Pocisti();
    this->NiRezultata();
  }
  void Unici() override {
    for (RRegElementP<T> *s : stevke)
      if (s) s->Unici();
    if (locilo) locilo->Unici();
    delete this;
  }

 private:
  void Pocisti() {
    for (T_REGOBSEG &o : oktete) o = T_REGOBSEG();
    naslov = 0;
  }
  bool Neuspeh(size_t pos) {
    Pocisti();
    return RRegElementP<T>::Neuspeh(pos);
  }
};

// An IPv6 address in the text form with "::" compression and an optional
// zone after a delimiter. No embedded IPv4 tail.
template <class T>
class RRegElIPv6NaslovP : public RRegElementP<T> {
 public:
  T_REGOBSEG skupine[8];
  // The eight groups as plain numbers.
  uint16_t naslov[8] = {};
  RRegElementP<T> *obmocje;
  RRegElementP<T> *stevke[16];
  RRegElementP<T> *locilo;
  RRegElementP<T> *oznakaObmocja;

  RRegElIPv6NaslovP(RRegElementP<T> *s0, RRegElementP<T> *s1, RRegElementP<T> *s2, RRegElementP<T> *s3,
                    RRegElementP<T> *s4, RRegElementP<T> *s5, RRegElementP<T> *s6, RRegElementP<T> *s7,
                    RRegElementP<T> *s8, RRegElementP<T> *s9, RRegElementP<T> *s10, RRegElementP<T> *s11,
                    RRegElementP<T> *s12, RRegElementP<T> *s13, RRegElementP<T> *s14, RRegElementP<T> *s15,
                    RRegElementP<T> *locilo_, RRegElementP<T> *oznakaObmocja_, RRegElementP<T> *obmocje_)
      : obmocje(obmocje_),
        stevke{s0, s1, s2, s3, s4, s5, s6, s7, s8, s9, s10, s11, s12, s13, s14, s15},
        locilo(locilo_),
        oznakaObmocja(oznakaObmocja_) {}

  bool Razpoznaj(const T *besedilo, size_t pos, size_t len, unsigned zastavice) override {
    this->konec = pos;
    for (uint16_t &s : naslov) s = 0;
    size_t n = 0;         // groups read
    size_t g = SIZE_MAX;  // group index where "::" stood
    size_t q = 0;         // position of the second colon of "::"
    while (n < 8) {
      size_t predLocilom = this->konec;
      bool enojno = false;
      if (Locilo(besedilo, this->konec, len, zastavice)) {
        size_t k1 = locilo->konec;
        if (Locilo(besedilo, k1, len, zastavice)) {
          // A second "::" ends the address before it.
          if (g != SIZE_MAX) break;
          g = n;
          q = locilo->zacetek;
          this->konec = locilo->konec;
        } else {
          if (n == 0) return Neuspeh(pos);
          this->konec = k1;
          enojno = true;
        }
      } else if (n > 0) {
        break;
      }
      skupine[n].zacetek = this->konec;
      uint32_t v = 0;
      bool stevka = false;
      while (this->ImaZnak(besedilo, this->konec, len)) {
        int k = this->PrvaStevka(stevke, 16, besedilo, this->konec, len, zastavice);
        // A digit that would pass 0xFFFF ends the group.
        if (k < 0 || v * 16 + static_cast<uint32_t>(k) > 0xFFFF) break;
        v = v * 16 + static_cast<uint32_t>(k);
        this->konec = stevke[k]->konec;
        stevka = true;
      }
      if (stevka) {
        skupine[n].konec = this->konec;
        naslov[n] = static_cast<uint16_t>(v);
        ++n;
        continue;
      }
      // A missing group: only "::" can make up for it; a lone colon that no
      // group follows is left out.
      skupine[n] = T_REGOBSEG();
      if (g == SIZE_MAX) return Neuspeh(pos);
      if (enojno) this->konec = predLocilom;
      break;
    }
    // Without "::" all eight groups are needed.
    if (g == SIZE_MAX && n < 8) return Neuspeh(pos);
    if (g != SIZE_MAX) {
      // The groups after "::" move to the end; the gap is zeros at (q, q).
      size_t m = n - g, cilj = 8 - m;
      for (size_t j = m; j-- > 0;) {
        skupine[cilj + j] = skupine[g + j];
        naslov[cilj + j] = naslov[g + j];
      }
      for (size_t i = g; i < cilj; ++i) {
        skupine[i].zacetek = skupine[i].konec = q;
        naslov[i] = 0;
      }
    }
    if (oznakaObmocja && obmocje && oznakaObmocja->Razpoznaj(besedilo, this->konec, len, zastavice) &&
        obmocje->Razpoznaj(besedilo, oznakaObmocja->konec, len, zastavice)) {
      this->konec = obmocje->konec;
    } else if (obmocje) {
      obmocje->Ponastavi();
    }
    this->zacetek = pos;
    return true;
  }
  void Ponastavi() override {
    Pocisti();
    this->NiRezultata();
  }
  void Unici() override {
    for (RRegElementP<T> *s : stevke)
      if (s) s->Unici();
    if (locilo) locilo->Unici();
    if (oznakaObmocja) oznakaObmocja->Unici();
    if (obmocje) obmocje->Unici();
    delete this;
  }

 private:
  bool Locilo(const T *besedilo, size_t pos, size_t len, unsigned zastavice) {
    return locilo && locilo->Razpoznaj(besedilo, pos, len, zastavice);
  }
  void Pocisti() {
    for (T_REGOBSEG &s : skupine) s = T_REGOBSEG();
    for (uint16_t &s : naslov) s = 0;
    if (obmocje) obmocje->Ponastavi();
  }
  bool Neuspeh(size_t pos) {
    Pocisti();
    return RRegElementP<T>::Neuspeh(pos);
  }
};

// One character of a host name: an ASCII letter or digit, the hyphen-minus,
// or (with crke) another letter or digit.
template <class T>
class RRegElDNSNaslovZnakP : public RRegElementP<T> {
 public:
  // Whether the character just matched was a letter or digit (not '-').
  bool alfanum = true;
  bool crke;

  explicit RRegElDNSNaslovZnakP(bool crke_ = false) : crke(crke_) {}

  bool Razpoznaj(const T *besedilo, size_t pos, size_t len, unsigned) override {
    if (!this->ImaZnak(besedilo, pos, len)) return this->Neuspeh(pos);
    T c = besedilo[pos];
    if (c == T('-')) {
      alfanum = false;
    } else if ((c >= T('a') && c <= T('z')) || (c >= T('A') && c <= T('Z')) || (c >= T('0') && c <= T('9')) ||
               (crke && RegJeCrkaAliStevka(c, this->locale))) {
      alfanum = true;
    } else {
      return this->Neuspeh(pos);
    }
    return this->Uspeh(pos, pos + 1);
  }
};

// A host name: up to 127 labels joined by a separator. A label starts with a
// letter or digit and the match never ends in a hyphen-minus.
template <class T>
class RRegElDNSNaslovP : public RRegElementP<T> {
 public:
  static constexpr size_t NAJVEC_OZNAK = 127;

  // A separator that ends the name belongs to the match.
  bool lociloVkljuceno;
  RRegElDNSNaslovZnakP<T> *znak;
  RRegElementP<T> *locilo;

  RRegElDNSNaslovP(bool lociloVkljuceno_, RRegElDNSNaslovZnakP<T> *znak_, RRegElementP<T> *locilo_)
      : lociloVkljuceno(lociloVkljuceno_), znak(znak_), locilo(locilo_) {}

  bool Razpoznaj(const T *besedilo, size_t pos, size_t len, unsigned zastavice) override {
    this->konec = pos;
    if (!znak) return this->Neuspeh(pos);
    size_t oznak = 0, d = pos;
    for (;;) {
      // A label starts with a letter or digit.
      if (!this->ImaZnak(besedilo, d, len) || oznak >= NAJVEC_OZNAK) break;
      if (!znak->Razpoznaj(besedilo, d, len, zastavice) || !znak->alfanum) break;
      d = znak->konec;
      this->konec = d;
      bool naslednja = false;
      for (;;) {
        if (!this->ImaZnak(besedilo, d, len)) {
          ++oznak;
          break;
        }
        if (znak->alfanum && locilo && locilo->Razpoznaj(besedilo, d, len, zastavice)) {
          if (lociloVkljuceno) {
            d = locilo->konec;
            this->konec = d;
          } else {
            this->konec = d;
            d = locilo->konec;
          }
          ++oznak;
          naslednja = true;
          break;
        }
        if (!znak->Razpoznaj(besedilo, d, len, zastavice)) {
          this->zacetek = pos;
          return true;
        }
        d = znak->konec;
        if (znak->alfanum) this->konec = d;
      }
      if (!naslednja) break;
    }
    if (oznak > 0) {
      this->zacetek = pos;
      return true;
    }
    return this->Neuspeh(pos);
  }
  void Unici() override {
    if (znak) znak->Unici();
    if (locilo) locilo->Unici();
    delete this;
  }
};

// One character of a set of ASCII punctuation or any letter or digit: the
// characters of IPv6 zone ids and of URL user names, passwords and paths.
template <class T>
class RRegElZnakNaboraP : public RRegElementP<T> {
 protected:
  bool EnZnak(const T *besedilo, size_t pos, size_t len, const char *nabor) {
    if (!this->ImaZnak(besedilo, pos, len)) return this->Neuspeh(pos);
    T c = besedilo[pos];
    if (VNaboru(c, nabor) || RegJeCrkaAliStevka(c, this->locale)) return this->Uspeh(pos, pos + 1);
    return this->Neuspeh(pos);
  }

 public:
  // Whether a unit is one of the ASCII characters of the set.
  template <class U>
  static bool VNaboru(U c, const char *nabor) {
    for (; *nabor; ++nabor)
      if (c == static_cast<U>(*nabor)) return true;
    return false;
  }
};

template <class T>
class RRegElIPv6IDObmocjaZnakP : public RRegElZnakNaboraP<T> {
 public:
  static constexpr const char *NABOR = "-:_";
  bool Razpoznaj(const T *besedilo, size_t pos, size_t len, unsigned) override {
    return this->EnZnak(besedilo, pos, len, NABOR);
  }
};

template <class T>
class RRegElURLUporabnikZnakP : public RRegElZnakNaboraP<T> {
 public:
  static constexpr const char *NABOR = "!$%&'*+,-.;=_~";
  bool Razpoznaj(const T *besedilo, size_t pos, size_t len, unsigned) override {
    return this->EnZnak(besedilo, pos, len, NABOR);
  }
};

template <class T>
class RRegElURLGesloZnakP : public RRegElZnakNaboraP<T> {
 public:
  static constexpr const char *NABOR = "!$%&'()*+,-.:;=_~";
  bool Razpoznaj(const T *besedilo, size_t pos, size_t len, unsigned) override {
    return this->EnZnak(besedilo, pos, len, NABOR);
  }
};

template <class T>
class RRegElURLPotZnakP : public RRegElZnakNaboraP<T> {
 public:
  static constexpr const char *NABOR = "!#$%&'()*+,-./:;=?@_~";
  bool Razpoznaj(const T *besedilo, size_t pos, size_t len, unsigned) override {
    return this->EnZnak(besedilo, pos, len, NABOR);
  }
};
