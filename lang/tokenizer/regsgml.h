// Recognizers of single characters of library text, in which every
// character outside ASCII is an SGML entity: each decodes one character at
// the tried position, judges the decoded UTF-16 units and reports the match
// as the byte range of the whole entity.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "base/nizi/niz.h"
#include "base/vzorci/regelement.h"
#include "base/vzorci/regnaslovi.h"
#include "base/vzorci/regrazredi.h"
#include "base/vzorci/regznaki.h"

// The character at pos (not beyond len, nor at a NUL): its UTF-16 units,
// NUL-terminated, in `medpomnilnik` or in the entity table; `naslednji`
// gets the byte after it. A '&' that begins no known reference is the
// character '&' by itself.
namespace podrobno {
const char16_t *PreberiZnakSGML(const char *besedilo, size_t pos, size_t len, size_t *naslednji,
                                char16_t medpomnilnik[2]);
}  // namespace podrobno
// Inline for a plain byte, which is its own character: most of any text,
// read without a call or a search for a reference.
inline const char16_t *PreberiZnakSGML(const char *besedilo, size_t pos, size_t len, size_t *naslednji,
                                       char16_t medpomnilnik[2]) {
  if (besedilo && pos < len) {
    const unsigned char b = static_cast<unsigned char>(besedilo[pos]);
    if (b && b < 0x80 && b != '&') {
      *naslednji = pos + 1;
      medpomnilnik[0] = b;
      medpomnilnik[1] = 0;
      return medpomnilnik;
    }
  }
  return podrobno::PreberiZnakSGML(besedilo, pos, len, naslednji, medpomnilnik);
}
// The character that ends just before `konec` (at least 1); `zacetek` gets
// its first byte. A ';' that ends no known reference is the character ';'.
const char16_t *PreberiZnakSGMLNazaj(const char *besedilo, size_t konec, size_t *zacetek,
                                     char16_t medpomnilnik[2]);

// The frame of every one-character recognizer: decode the character at pos
// and match it, covering its bytes, when `ustreza` holds.
template <class Osnova>
class RRegElEnZnakSGML : public Osnova {
 public:
  using Osnova::Osnova;

 protected:
  template <class F>
  bool Poskusi(const char *besedilo, size_t pos, size_t len, F &&ustreza) {
    if (!this->ImaZnak(besedilo, pos, len)) return this->Neuspeh(pos);
    char16_t medpomnilnik[2];
    size_t naslednji;
    const char16_t *c = PreberiZnakSGML(besedilo, pos, len, &naslednji, medpomnilnik);
    if (ustreza(c)) return this->Uspeh(pos, naslednji);
    return this->Neuspeh(pos);
  }
  // A character that is a single one of the ASCII characters of `nabor`,
  // or a letter or digit.
  bool PoskusiNabor(const char *besedilo, size_t pos, size_t len, const char *nabor) {
    return Poskusi(besedilo, pos, len, [&](const char16_t *c) {
      return (c[0] && !c[1] && RRegElZnakNaboraP<char16_t>::VNaboru(c[0], nabor)) ||
             RegJeCrkaAliStevka(c[0], this->locale);
    });
  }
};

// One given character, from the first character of an SGML text.
class RRegElZnakSGML : public RRegElEnZnakSGML<RRegElementP<char>> {
 public:
  RNizU znak;
  bool negiran;

  RRegElZnakSGML(const char *sgml, size_t n, bool negiran_ = false);
  bool Razpoznaj(const char *besedilo, size_t pos, size_t len, unsigned zastavice) override;
};

// White space (line feed and form feed only with REG_LF_FF_PRESLEDEK).
class RRegElPresledekSGML : public RRegElEnZnakSGML<RRegElPresledekP<char>> {
 public:
  using RRegElEnZnakSGML::RRegElEnZnakSGML;
  bool Razpoznaj(const char *besedilo, size_t pos, size_t len, unsigned zastavice) override;
};

class RRegElLociloSGML : public RRegElEnZnakSGML<RRegElLociloP<char>> {
 public:
  using RRegElEnZnakSGML::RRegElEnZnakSGML;
  bool Razpoznaj(const char *besedilo, size_t pos, size_t len, unsigned zastavice) override;
};

class RRegElPresledekAliLociloSGML : public RRegElEnZnakSGML<RRegElPresledekAliLociloP<char>> {
 public:
  using RRegElEnZnakSGML::RRegElEnZnakSGML;
  bool Razpoznaj(const char *besedilo, size_t pos, size_t len, unsigned zastavice) override;
};

class RRegElCrkaAliStevkaSGML : public RRegElEnZnakSGML<RRegElementP<char>> {
 public:
  bool negiran;

  explicit RRegElCrkaAliStevkaSGML(bool negiran_ = false) : negiran(negiran_) {}
  bool Razpoznaj(const char *besedilo, size_t pos, size_t len, unsigned zastavice) override;
};

// One character of a set given as SGML text. An element of the set is a
// code unit or a surrogate pair with the combining marks that follow it;
// `indeks` is the matched element's offset in code units.
class RRegElMaskaSGML : public RRegElEnZnakSGML<RRegElMaskaOsnP<char>> {
 public:
  RNizU nabor;

  RRegElMaskaSGML(const char *sgml, size_t n, bool negiran_ = false);
  bool Razpoznaj(const char *besedilo, size_t pos, size_t len, unsigned zastavice) override;

 private:
  // The set's position of a character of one unit, or -1.
  int64_t Najdi(const char16_t *c, unsigned zastavice) const;
  // The positions of the plain bytes below 0x80 (as written and case-blind),
  // worked out once for the locale in use: most text is such bytes, and the
  // recognizers try the set at nearly every position.
  int16_t ascii_[2][128];
  _locale_t asciiLocale_ = nullptr;
  bool asciiPripravljen_ = false;
  // The positions of the last characters of one unit past that table (the
  // letters with carons, mostly) by their low bits, for the same locale.
  int64_t NajdiDrugi(const char16_t *c, unsigned zastavice);
  struct T_DRUGI {
    char16_t znak = 0;  // 0 empty
    int16_t indeks = -1;
  };
  T_DRUGI drugi_[2][64] = {};
  _locale_t drugiLocale_ = nullptr;
};

// A literal given as SGML text, compared unit by unit with the decoded
// text; a literal that ends inside a character takes the whole character.
class RRegElNizSGML : public RRegElementP<char> {
 public:
  RNizU niz;

  RRegElNizSGML(const char *sgml, size_t n);
  bool Razpoznaj(const char *besedilo, size_t pos, size_t len, unsigned zastavice) override;
};

// The first of a list of SGML literals that matches; it owns them.
class RRegElVejitevNizovSGML : public RRegElVejitevP<char> {
 public:
  int64_t indeks = -1;

  RRegElVejitevNizovSGML() = default;
  // Literals each ended by a NUL, the list by an empty one or after n bytes.
  RRegElVejitevNizovSGML(const char *seznam, size_t n);
  RRegElVejitevNizovSGML(std::initializer_list<const char *> nizi);
  ~RRegElVejitevNizovSGML() override;

  void Dodaj(const char *sgml, size_t n);
  bool Razpoznaj(const char *besedilo, size_t pos, size_t len, unsigned zastavice) override;
  void Ponastavi() override;
  // False when no literal can begin with the unit u, compared as written.
  bool LahkoZacneZ(char16_t u) const;
  // The literals go with the destructor, once each.
  void Unici() override { delete this; }

 private:
  // The first unit of each literal added (0 for an empty one): at a plain
  // byte only the literals that begin with it are tried.
  std::vector<char16_t> prve_;
  // The same for the plain units, and whether an empty literal was added.
  uint64_t prveAscii_[2] = {};
  bool prazna_ = false;
  bool prvaNeAscii_ = false;  // a literal begins with a unit past ASCII
};

// A host-name character; `alfanum` tells whether it was not a hyphen.
class RRegElDNSNaslovZnakSGML : public RRegElEnZnakSGML<RRegElDNSNaslovZnakP<char>> {
 public:
  using RRegElEnZnakSGML::RRegElEnZnakSGML;
  bool Razpoznaj(const char *besedilo, size_t pos, size_t len, unsigned zastavice) override;
};

class RRegElIPv6IDObmocjaZnakSGML : public RRegElEnZnakSGML<RRegElIPv6IDObmocjaZnakP<char>> {
 public:
  bool Razpoznaj(const char *besedilo, size_t pos, size_t len, unsigned zastavice) override;
};

class RRegElURLUporabnikZnakSGML : public RRegElEnZnakSGML<RRegElURLUporabnikZnakP<char>> {
 public:
  bool Razpoznaj(const char *besedilo, size_t pos, size_t len, unsigned zastavice) override;
};

class RRegElURLGesloZnakSGML : public RRegElEnZnakSGML<RRegElURLGesloZnakP<char>> {
 public:
  bool Razpoznaj(const char *besedilo, size_t pos, size_t len, unsigned zastavice) override;
};

class RRegElURLPotZnakSGML : public RRegElEnZnakSGML<RRegElURLPotZnakP<char>> {
 public:
  bool Razpoznaj(const char *besedilo, size_t pos, size_t len, unsigned zastavice) override;
};

// Classes of the word boundaries: the first bit set decides.
constexpr unsigned MEJA_PRESLEDEK = 1;
constexpr unsigned MEJA_LOCILO = 2;
constexpr unsigned MEJA_STEVKA = 4;
constexpr unsigned MEJA_LOCILO2 = 8;

// Zero-width word boundaries: before the start of a word (no character
// before pos or one of the class, and a character at pos outside it) and
// after its end (a character before pos outside the class, and none at pos
// or one of the class).
class RRegElMejaBesedeSGML : public RRegElementP<char> {
 public:
  unsigned razred;
  bool negiran;

  RRegElMejaBesedeSGML(unsigned razred_, bool negiran_) : razred(razred_), negiran(negiran_) {}

 protected:
  // -1 when there is no character there, else whether it is of the class.
  int Pred(const char *besedilo, size_t pos) const;
  int Na(const char *besedilo, size_t pos, size_t len) const;
  bool Meja(size_t pos, bool ustreza) { return ustreza != negiran ? Uspeh(pos, pos) : Neuspeh(pos); }

 private:
  bool VRazredu(const char16_t *c) const;
};

class RRegElZacetekBesedeSGML : public RRegElMejaBesedeSGML {
 public:
  explicit RRegElZacetekBesedeSGML(unsigned razred_, bool negiran_ = false)
      : RRegElMejaBesedeSGML(razred_, negiran_) {}
  bool Razpoznaj(const char *besedilo, size_t pos, size_t len, unsigned zastavice) override;
};

class RRegElKonecBesedeSGML : public RRegElMejaBesedeSGML {
 public:
  explicit RRegElKonecBesedeSGML(unsigned razred_, bool negiran_ = false)
      : RRegElMejaBesedeSGML(razred_, negiran_) {}
  bool Razpoznaj(const char *besedilo, size_t pos, size_t len, unsigned zastavice) override;
};
