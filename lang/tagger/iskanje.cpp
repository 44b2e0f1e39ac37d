// RPrehodOznacevalnika, word lookups and joins (lang/tagger/prehod.h lists its files).
// Word lookups of the pass: variants, endings, numeral phrases and joined words.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <string_view>

#include "lang/codec/znaki.h"
#include "lang/dictionaries/zbirka0.h"
#include "lang/records/podatkibesedila.h"
#include "lang/tagger/oznake.h"
#include "lang/tagger/prehod.h"

namespace {

bool JeStevka(char c) { return c >= '0' && c <= '9'; }

// A search result may be kept by a join only with one of these source letters. Readings marked
// 'V', 'L' or 'n' fail the test, so a derived reading does not serve as the base of a join.
bool NavadenVir(const RMsd &m) { return m[CRKA_VIRA] == '-' || m[CRKA_VIRA] == 'a' || m[CRKA_VIRA] == 'b'; }

// The length test comes first, so s[n - 1] is not read when a non-empty ending meets an empty
// form. An empty ending fits every form.
bool Konca(const char *s, size_t n, std::string_view konec) {
  const size_t k = konec.size();
  return k <= n && (k == 0 || (s[n - 1] == konec.back() && std::memcmp(s + n - k, konec.data(), k) == 0));
}

// The normalisation of lookup forms; with `vezaji` that of a hyphen
// compound: only 0x92 and "&rsquo;" become "'", each "-" is dropped and
// counted (kept when the count is 200), and a digit sets it to 100 and ends
// the form.
void Normaliziraj(const char *b, size_t n, int32_t jezik, char *izhod, int32_t *vezaji) {
  // z never gets ahead of i, because no replacement is longer than the text it stands for
  // ("e&Dot;" and "&euml;" both take six bytes). izhod therefore needs n bytes plus one for the
  // terminator.
  size_t z = 0;
  auto je = [&](size_t i, const char *s) {
    size_t k = std::strlen(s);
    return i + k <= n && std::memcmp(b + i, s, k) == 0;
  };
  auto pisi = [&](const char *s) {
    size_t k = std::strlen(s);
    std::memcpy(izhod + z, s, k);
    z += k;
  };
  for (size_t i = 0; i < n;) {
    const char c = b[i];
    if (c == '\x92' || (c == '`' && !vezaji)) {
      pisi("'");
      ++i;
    } else if (je(i, "&rsquo;")) {
      pisi("'");
      i += 7;
    } else if (je(i, "&shy;")) {
      i += 5;
    } else if (je(i, "&filig;")) {
      pisi("fi");
      i += 7;
    } else if (jezik != TJT_JEZIK_FR && je(i, "&oelig;")) {
      pisi("oe");
      i += 7;
    } else if (!vezaji && (c == 'e' || c == 'E') && (je(i + 1, "&Dot;") || je(i + 1, "&#x308;"))) {
      pisi(c == 'e' ? "&euml;" : "&Euml;");
      // The letter and its mark are consumed together: 1 + 5 bytes with "&Dot;", 1 + 7 with
      // "&#x308;".
      i += je(i + 1, "&Dot;") ? 6 : 8;
    } else if (vezaji && JeStevka(c)) {
      *vezaji = 100;
      break;
    } else if (vezaji && c == '-' && *vezaji != 200) {
      ++*vezaji;
      ++i;
    } else {
      izhod[z++] = b[i++];
    }
  }
  izhod[z] = 0;
  // Only a form that consists of nothing but one fraction is rewritten: "&frac12;" has 8 bytes and
  // becomes "1/2". A longer form containing a fraction keeps the entity.
  if (!vezaji && z == 8 && std::memcmp(izhod, "&frac", 5) == 0 && JeStevka(izhod[5]) && JeStevka(izhod[6]) &&
      izhod[7] == ';') {
    const char stevec = izhod[5], imenovalec = izhod[6];
    izhod[0] = stevec;
    izhod[1] = '/';
    izhod[2] = imenovalec;
    izhod[3] = 0;
  }
}

// The first of n readings whose tag passes, or null.
template <class Pogoj>
const TOznakaBesede *Prva(JzZbirka *z, const TOznakaBesede *o, int32_t n, Pogoj &&ustreza) {
  for (int32_t i = 0; i < n; ++i)
    if (ustreza(RMsd(z, o[i].idOznake), o[i])) return o + i;
  return nullptr;
}

}  // namespace

void NormalizirajObliko(const char *beseda, size_t n, int32_t jezik, char *izhod) {
  Normaliziraj(beseda, n, jezik, izhod, nullptr);
}

// Collects the readings of word w_ by trying the plain form first and then longer ones built from
// the tokens after it. n_ counts what has been found so far. The last three calls depend on that
// count: substitutes are tried only when it is zero, while ending variants and numeral phrases
// need at least one reading, which a substitute may have supplied.
void RPrehodOznacevalnika::IsciBesedo() {
  const int32_t w = w_, stevilo = p_.steviloBesed;
  const size_t n = std::strlen(oblika_);
  // Joins the parts in izpeljana_; false when they do not fit.
  auto sestavi = [&](std::initializer_list<std::pair<const char *, size_t>> deli) {
    size_t z = 0;
    for (auto [s, k] : deli) {
      // The comparison is >= so that a byte remains for the terminator. izpeljana_ is one shared
      // buffer that the next successful join overwrites, so each joined form is looked up straight
      // away.
      if (z + k >= size_t(VELIKOST_OBLIKE)) return false;
      std::memcpy(izpeljana_ + z, s, k);
      z += k;
    }
    izpeljana_[z] = 0;
    return true;
  };
  auto besedilo = [&](int32_t k) { return std::pair<const char *, size_t>{Besedilo(k), size_t(Dolzina(k))}; };
  // Marks only the readings added since `od` was taken; earlier ones keep their source letter.
  auto vir = [&](uint32_t od, char crka) {
    for (uint32_t j = od; j < n_; ++j) NastaviVir(Najdene()[j], crka);
  };

  IsciInDodaj(oblika_, OBLIKA_VSE, Za(w), Pred(w));
  // A full stop that does not end the sentence may belong to the word.
  if (w + 1 < stevilo && p_.razredBesede[w + 1] == RAZRED_NEKONCNA_PIKA && sestavi({{oblika_, n}, {".", 1}}))
    IsciInDodaj(izpeljana_, OBLIKA_VSE, Za(w + 1), Pred(w), 1);
  // A second part after a hyphen token.
  if ((jezik_ == TJT_JEZIK_SQ || (jezik_ == TJT_JEZIK_SL && PrimerjajBrezVelikosti(oblika_, "le") != 0)) &&
      w + 2 < stevilo && !JeBeseda(w + 1) && Dolzina(w + 1) > 0 && Besedilo(w + 1)[0] == '-' &&
      JeBeseda(w + 2) && sestavi({{oblika_, n}, {"-", 1}, besedilo(w + 2)}))
    IsciInDodaj(izpeljana_, OBLIKA_SLOVAR, Za(w + 2), 0, 2);
  // Albanian abbreviations of two or three parts.
  if (jezik_ == TJT_JEZIK_SQ && n > 0 && oblika_[n - 1] == '.') {
    auto spika = [&](int32_t k) {
      return k < stevilo && JeBeseda(k) && Dolzina(k) > 0 && Besedilo(k)[Dolzina(k) - 1] == '.';
    };
    if (spika(w + 1) && sestavi({{oblika_, n}, besedilo(w + 1)})) {
      uint32_t od = n_;
      IsciInDodaj(izpeljana_, OBLIKA_SLOVAR, Za(w + 1), 0, 1);
      vir(od, 'L');
    }
    if (spika(w + 1) && spika(w + 2) && sestavi({{oblika_, n}, besedilo(w + 1), besedilo(w + 2)})) {
      uint32_t od = n_;
      IsciInDodaj(izpeljana_, OBLIKA_SLOVAR, Za(w + 1), 0, 2);
      vir(od, 'L');
    }
  }
  if (n_ == 0) NadomestneOblike();
  RazliciceKoncnic();
  StevniskeZveze();
}

// Tries spellings close to a form that gave no reading, from the mildest change to the strongest.
// The first two steps return as soon as they find something, so a later guess cannot mix with an
// earlier one.
void RPrehodOznacevalnika::NadomestneOblike() {
  const size_t n = std::strlen(oblika_);
  const char naslednji = Za(w_);
  // Slovenian words written with accents.
  if (jezik_ == TJT_JEZIK_SL) {
    size_t z = 0;
    for (size_t i = 0; i < n;) {
      const char *p = oblika_ + i;
      const bool crka =
          p[0] == '&' && std::isalpha(static_cast<unsigned char>(p[1])) && p[1] != 'c' && p[1] != 'C';
      // Letter, mark and semicolon shrink to the bare letter: "&aacute;" is 8 bytes, "&acirc;" 7.
      // With c or C the entity is copied unchanged.
      if (crka && (!std::strncmp(p + 2, "acute;", 6) || !std::strncmp(p + 2, "grave;", 6))) {
        izpeljana_[z++] = p[1];
        i += 8;
      } else if (crka && !std::strncmp(p + 2, "circ;", 5)) {
        izpeljana_[z++] = p[1];
        i += 7;
      } else {
        izpeljana_[z++] = oblika_[i++];
      }
    }
    izpeljana_[z] = 0;
    // Every replacement shortens the form, so z == n means nothing changed and a second search
    // would only repeat the failed one.
    if (z != n && IsciInDodaj(izpeljana_, OBLIKA_VSE, naslednji, 0)) return;
  }
  // One hyphen too many.
  if ((jezik_ == TJT_JEZIK_SL || jezik_ == TJT_JEZIK_EN || jezik_ == TJT_JEZIK_SQ) &&
      std::count(oblika_, oblika_ + n, '-') == 1 && std::none_of(oblika_, oblika_ + n, JeStevka)) {
    size_t z = 0;
    for (size_t i = 0; i < n; ++i)
      if (oblika_[i] != '-') izpeljana_[z++] = oblika_[i];
    izpeljana_[z] = 0;
    const uint32_t od = n_;
    if (IsciInDodaj(izpeljana_, OBLIKA_VSE, naslednji, 0)) {
      for (uint32_t j = od; j < n_; ++j) NastaviVir(Najdene()[j], 'V');
      return;
    }
  }
  // Capitals with their ending written on ("EUja" for "EU-ja").
  if (jezik_ == TJT_JEZIK_SL || jezik_ == TJT_JEZIK_HR || jezik_ == TJT_JEZIK_SQ) {
    const size_t velike = DolzinaVelikegaZacetka(oblika_, -1);
    // The new form is one byte longer than the old and also needs its terminator.
    if (velike > 0 && n + 1 < size_t(VELIKOST_OBLIKE)) {
      std::memcpy(izpeljana_, oblika_, velike);
      izpeljana_[velike] = '-';
      // The extra byte in the length copies the terminator. For "EUja" with two capitals, "EU" and
      // "-" are already in place and "ja" follows with its zero.
      std::memcpy(izpeljana_ + velike + 1, oblika_ + velike, n - velike + 1);
      const uint32_t od = n_;
      IsciInDodaj(izpeljana_, OBLIKA_VSE, naslednji, 0);
      for (uint32_t j = od; j < n_; ++j) NastaviVir(Najdene()[j], 'V');
    }
  }
}

// Swaps the ending of the form according to the language's table, looks the result up and keeps
// the readings that the row allows. With a row "ama" to "oma", "letama" (n = 6, k = 3) becomes
// "letoma".
void RPrehodOznacevalnika::RazliciceKoncnic() {
  if (n_ == 0 || !t_.razliciceKoncnic || Prostor() == 0) return;
  const size_t n = std::strlen(oblika_);
  if (n == 0) return;
  const bool mala = JeMalaCrka(oblika_);
  // Only the rows whose ending can end this form, in table order.
  t_.indeksRazlicic.Obisci(oblika_, n, [&](size_t j) {
    const T_RAZLICICAKONCNICE *r = t_.razliciceKoncnic + j;
    const std::string_view koncnica = r->koncnica;
    const size_t k = koncnica.size();
    // At least one byte must remain before the ending. Returning true goes on to the next row.
    if (k >= n || !Konca(oblika_, n, koncnica)) return true;
    const size_t m = std::strlen(r->zamenjava);
    if (n - k + m >= size_t(VELIKOST_OBLIKE)) return true;
    std::memcpy(izpeljana_, oblika_, n - k);
    std::memcpy(izpeljana_ + n - k, r->zamenjava, m + 1);
    int32_t najdenih = z_->PoisciBesedo(izpeljana_, Prosto(), Prostor(), 0, 1);
    // A negative result counts as nothing found, and a count above the free room is cut to it,
    // because the filter below walks that many entries.
    najdenih = std::clamp<int32_t>(najdenih, 0, static_cast<int32_t>(Prostor()));
    n_ += ObdrziOznake(
        z_, Prosto(), static_cast<uint32_t>(najdenih),
        [&](const RMsd &msd, const TOznakaBesede &o) {
          // The row's own letter is written only after this filter, so the test sees the letter
          // the dictionary search gave.
          if (msd[CRKA_VIRA] == 'l' || msd[CRKA_VIRA] == 'n') return false;
          if (r->delLeme) {
            const char *lema = z_->VrniLemoBrezOznak(o.idLeme, nullptr, 0, 1);
            if (!lema || !std::strstr(lema, r->delLeme)) return false;
          }
          if (!msd.Zacne(r->msd)) return false;
          // A form in lower case may not take an 'S' tag whose second letter is not 'o'. Rows such
          // as "Sosmr---m" are unaffected.
          return !(msd[1] == 'S' && msd[2] != 'o' && mala);
        },
        RCrkaVira{r->oznaka});
    return Prostor() > 0;
  });
}

// Builds readings that span a numeral and its unit, or a numeral, an "Ie" token and a unit. It
// reads the readings of the next one or two tokens from p_, so those must be stored before this
// word is handled.
void RPrehodOznacevalnika::StevniskeZveze() {
  const int32_t w = w_;
  if (n_ == 0 || w + 1 >= p_.steviloBesed) return;
  const TOznakaBesede *stevnik =
      Prva(z_, Najdene(), static_cast<int32_t>(n_), [&](const RMsd &m, const TOznakaBesede &o) {
        return m.Zacne("Kg") && (m[6] == 'a' || m[6] == 'b') && o.steviloBesed == 1 &&
               ((m[3] == 'z' && m[5] == 'i') || jezik_ == TJT_JEZIK_SQ);
      });
  if (!stevnik) return;
  const uint32_t idLeme = stevnik->idLeme, idOznake = stevnik->idOznake;
  const bool obliki = RMsd(z_, idOznake)[6] == 'a';
  const TOznakaBesede *ie = Prva(z_, p_.oznake + p_.prvaOznaka[w + 1], p_.steviloOznak[w + 1],
                                 [](const RMsd &m, const TOznakaBesede &) { return m.Zacne("Ie"); });
  // An "Ie" reading on the next token makes it the middle part and moves the unit from w + 1 to w
  // + 2.
  const int32_t dolzina = ie ? 3 : 2;
  const int32_t t = w + dolzina - 1;
  // The two-part case was already bounded by the check at the top. The three-part one needs a
  // further token and a numeral tag with 'a' in position 6; 'b' is not enough.
  if (dolzina == 3 && (t >= p_.steviloBesed || !obliki)) return;
  for (int32_t j = 0; j < p_.steviloOznak[t] && Prostor() > 0; ++j) {
    const TOznakaBesede &enota = p_.oznake[p_.prvaOznaka[t] + j];
    if (enota.steviloBesed != 1 || RMsd(z_, enota.idOznake)[CRKA_VIRA] != 'M') continue;
    TOznakaBesede &o = *Prosto();
    o = enota;
    // The assignment above copied the pointer too; the phrase gets its own copy so that two
    // readings do not hold the same one.
    o.dodatniPomeni = enota.dodatniPomeni ? TJTKopirajPomene(enota.dodatniPomeni) : nullptr;
    o.steviloBesed = dolzina;
    o.idLemDelov[0] = idLeme;
    o.idOznakDelov[0] = idOznake;
    // The unit stays in slot 2 even in a two-part phrase, where slot 1 is zero.
    o.idLemDelov[1] = ie ? ie->idLeme : 0;
    o.idOznakDelov[1] = ie ? ie->idOznake : 0;
    o.idLemDelov[2] = enota.idLeme;
    o.idOznakDelov[2] = enota.idOznake;
    ++n_;
  }
}

template <class Pogoj>
void RPrehodOznacevalnika::Zdruzi(const char *pripona, size_t n, char naslednji, Pogoj &&ustreza, char vir,
                                  int32_t vec) {
  // `pripona` is given with its length and may be a slice of the running text, hence the
  // terminator added by hand. oblika_ must still hold the form of w_.
  const size_t m = std::strlen(oblika_);
  if (m + n >= size_t(VELIKOST_OBLIKE)) return;
  std::memcpy(izpeljana_, oblika_, m);
  std::memcpy(izpeljana_ + m, pripona, n);
  izpeljana_[m + n] = 0;
  const uint32_t najdenih = Isci(izpeljana_, OBLIKA_VSE, naslednji, 0);
  const uint32_t k = ObdrziOznake(z_, Prosto(), najdenih, ustreza, [&](RMsd &msd, TOznakaBesede &o) {
    o.steviloBesed += vec;
    // With no source letter given, the tag is left as found; true is returned only when it was
    // edited.
    if (!vir) return false;
    msd.Nastavi(CRKA_VIRA, vir);
    return true;
  });
  VstaviOznake(p_.prvaOznaka[w_] + p_.steviloOznak[w_], static_cast<int32_t>(k));
}

// Reads three touching tokens, word, "-" and word, as a single word, and adds the readings found
// for it to those of the first. The text is taken as one stretch from the start of w to the end of
// w + 2.
void RPrehodOznacevalnika::ZdruziZVezajem() {
  const int32_t w = w_;
  if (w + 2 >= p_.steviloBesed || JeBeseda(w + 1) || !Je(w + 1, "-") || !JeBeseda(w + 2) || !Stika(w) ||
      !Stika(w + 1))
    return;
  const int32_t dolzina = p_.odmikBesede[w + 2] + Dolzina(w + 2) - p_.odmikBesede[w];
  if (dolzina >= VELIKOST_OBLIKE) return;
  const char *b = Besedilo(w);
  const TOznakaBesede *lastne = p_.oznake + p_.prvaOznaka[w];
  const int32_t steviloLastnih = p_.steviloOznak[w];
  int32_t v = 0;
  if (jezik_ == TJT_JEZIK_SL && dolzina >= 3 && std::tolower(static_cast<unsigned char>(b[0])) == 'l' &&
      std::tolower(static_cast<unsigned char>(b[1])) == 'e' && b[2] == '-')
    v = 200;
  // Starting from 100 rules the join out: one hyphen makes it 101, which fails the test below.
  // This also overrides the 200 given to "le-".
  for (int32_t j = 0; j < steviloLastnih; ++j)
    if (lastne[j].steviloBesed > 2) v = 100;
  Normaliziraj(b, static_cast<size_t>(dolzina), jezik_, izpeljana_, &v);
  // 1 means exactly one hyphen was dropped and no digit was met; 200 means a "le-" form that kept
  // its hyphen. A part with a hyphen of its own brings the count to 2 and stops here.
  if (v != 1 && v != 200) return;

  const TOznakaBesede *drugi = p_.oznake + p_.prvaOznaka[w + 2];
  const int32_t steviloDrugih = p_.steviloOznak[w + 2];
  auto drugi_ = [&](uint32_t idOznake) {
    for (int32_t j = 0; j < steviloDrugih; ++j)
      if (drugi[j].idOznake == idOznake) return drugi + j;
    return static_cast<const TOznakaBesede *>(nullptr);
  };
  const TOznakaBesede *ie = Prva(z_, p_.oznake + p_.prvaOznaka[w + 1], p_.steviloOznak[w + 1],
                                 [](const RMsd &m, const TOznakaBesede &) { return m.Zacne("Ie"); });
  const TOznakaBesede *prvi = Prva(z_, lastne, steviloLastnih, [](const RMsd &m, const TOznakaBesede &) {
    return m.Zacne("L") || (m.Zacne("D") && m[4] == 'r') || (m.Zacne("P") && m.Ima(4, "sei"));
  });
  // A hyphen in third place is left only in the "le-" case; such a form is as written and does not
  // get the 'V' below.
  const bool preobrazena = std::strlen(izpeljana_) < 3 || izpeljana_[2] != '-';
  const uint32_t najdenih = Isci(izpeljana_, OBLIKA_VSE, Za(w + 2), 0);
  const uint32_t k = ObdrziOznake(
      z_, Prosto(), najdenih,
      [&](const RMsd &m, const TOznakaBesede &o) {
        // The compound must share its exact tag with a reading of the second part, unless it is
        // "Rro" or "Rco".
        return NavadenVir(m) && (drugi_(o.idOznake) || m.Zacne("Rro") || m.Zacne("Rco"));
      },
      [&](RMsd &m, TOznakaBesede &o) {
        const TOznakaBesede *d = drugi_(o.idOznake);
        o.steviloBesed += 2;
        // 1 fills the parts for which no reading is found; the lines below replace it where there
        // is one.
        o.idLemDelov[0] = o.idLemDelov[1] = 1;
        o.idOznakDelov[0] = o.idOznakDelov[1] = 1;
        o.idLemDelov[2] = d ? d->idLeme : 1;
        o.idOznakDelov[2] = d ? d->idOznake : 1;
        if (ie) o.idLemDelov[1] = ie->idLeme, o.idOznakDelov[1] = ie->idOznake;
        if (prvi) o.idLemDelov[0] = prvi->idLeme, o.idOznakDelov[0] = prvi->idOznake;
        if (!preobrazena) return false;
        m.Nastavi(CRKA_VIRA, 'V');
        return true;
      });
  // Insertion comes last because lastne, drugi, ie and prvi point into p_.oznake, which it
  // changes.
  VstaviOznake(p_.prvaOznaka[w] + p_.steviloOznak[w], static_cast<int32_t>(k));
}

// Tries the word and its successor as one word written apart. Which pairs qualify, and which tags
// the joined word may have, depends on the language and on the first word.
void RPrehodOznacevalnika::ZdruziSNaslednjo() {
  const int32_t w = w_;
  if (w + 1 >= p_.steviloBesed || !JeBeseda(w + 1)) return;
  const char *b = Besedilo(w + 1);
  const size_t n = size_t(Dolzina(w + 1));
  const char naslednji = Za(w + 1);
  auto navaden = [](const RMsd &m, const TOznakaBesede &) { return NavadenVir(m); };
  if (jezik_ == TJT_JEZIK_SQ) {
    for (const char *klitika : {"&euml;", "j&euml;", "&euml;s", "&euml;n"})
      if (Je(w + 1, klitika)) Zdruzi(b, n, naslednji, navaden, 'L', 1);
    return;
  }
  if (jezik_ != TJT_JEZIK_SL) return;
  if (Je(w, "pre")) {
    Zdruzi(
        b, n, naslednji,
        [](const RMsd &m, const TOznakaBesede &) {
          return NavadenVir(m) && (m.Zacne("P") || m.Zacne("R")) && m[3] == 'e';
        },
        'L', 1);
  } else if (Je(w, "proti")) {
    Zdruzi(
        b, n, naslednji,
        [](const RMsd &m, const TOznakaBesede &) {
          return NavadenVir(m) && (m.Zacne("P") || m.Zacne("S") || m.Zacne("Rn"));
        },
        'L', 1);
  } else if ((Je(w, "ne") || Je(w, "ve&ccaron;")) && !Je(w + 1, "ne") && !Je(w + 1, "ni")) {
    auto pridevnik = [](const RMsd &m, const TOznakaBesede &) {
      return NavadenVir(m) && m.Zacne("P") && m[2] != 'o';
    };
    // "ne" apart from an adjective negates it ("ne logična" is no
    // "nelogična"); only a word that is no adjective alone is taken as
    // the prefixed adjective written apart.
    if (Je(w, "ne") && Prva(z_, p_.oznake + p_.prvaOznaka[w + 1], p_.steviloOznak[w + 1], pridevnik)) return;
    // "ve&ccaron;" gets here even when the next word is an adjective by itself; only "ne" is held
    // back by the check above.
    Zdruzi(b, n, naslednji, pridevnik, 'L', 1);
  }
}
