// JzAnaliza1, word preparation (lang/parser/analiza1.h lists its files).
// Word preparation of a sentence, the first phase of its analysis: before
// the sentence is cut into segments, readings that cannot hold where the
// word stands are eliminated, so that the segmentation and the searches see
// fewer alternatives. The steps run in a fixed order over the whole
// sentence and each sees the eliminations of the ones before it. Readings
// are never added or removed; only a kind of Slovenian name reading of a
// lower-case word is retagged.
#include <cstring>
#include <initializer_list>
#include <string_view>

#include "lang/codec/znaki.h"
#include "lang/dictionaries/tabelaoznak.h"
#include "lang/dictionaries/zbirka.h"
#include "lang/dictionaries/zbirka0.h"
#include "lang/parser/analiza1.h"
#include "lang/parser/jezikovnebesede.h"
#include "lang/parser/pogledbesed.h"

namespace {

// Case classes of an entry (VrniVrstoGesla).
constexpr int32_t kVelikaZacetnica = 1;
constexpr int32_t kVseVelike = 2;
constexpr int32_t kMesanaVelikost = 4;
constexpr int32_t kImenskoGeslo = kVelikaZacetnica | kVseVelike;

// The flag of a sense that keeps a multi-word reading from being preferred.
constexpr uint32_t kPomenBrezPrednosti = 0x4;

// Words after which a number noun ("Sq") stays (Slovenian: PredStevilomSL).
const char *const kPredStevilomEN[] = {"in", "thousand", "million", "billion", "trillion", nullptr};

// Mixed-case words whose readings stay whatever their shape.
const char *const kMesaneIzjeme[] = {"!PH",    "!P",        "!&percnt;", "!&curren;", "!&dollar;", "!&euro;",
                                     "!&ohm;", "!&permil;", "!&pound;",  "!&yen;",    nullptr};

// The static lists made ready for the word tests.
struct T_SEZNAMI {
  JzSeznamBesed otoki{BesedeOtokSL}, naslednjeOtokom{NaslednjeOtokSL}, neVezniki{NeVeznikiSL},
      predStevilom{PredStevilomSL}, mesaneIzjeme{kMesaneIzjeme};
};
const T_SEZNAMI &Seznami() {
  static const T_SEZNAMI seznami;
  return seznami;
}

char C(const char *m, int k) { return CrkaMsd(m, k); }
bool Z(const char *m, const char *p) { return ZacetekMsd(m, p); }

// An MSD pattern of a dictionary phrase: "?" any letter, "*" a match of the
// rest; a pattern that ends without "*" matches nothing.
bool UjemaVzorec(const char *msd, const char *vzorec) {
  for (size_t k = 0;; ++k) {
    const char v = vzorec[k];
    if (v == '*') return true;
    if (!v) return false;
    if (v != '?' && v != msd[k]) return false;
    if (!msd[k]) return false;
  }
}

class JzPriprava {
 public:
  JzPriprava(JzAnaliza1 &j, JzPodatkiBesedila *zapis, int32_t poved, uint32_t moznosti)
      : j_(j), b_(j), n_(b_.n), zapis_(zapis), poved_(poved), moznosti_(moznosti) {}

  void Izvedi() {
    j_.RazresiHomografe(zapis_, poved_);
    KraticeImen();
    SamoEnote();
    RazredZ();
    if (Raven9() || (moznosti_ & TJT_ZASTAVICA_VECBESEDNO)) VecbesedniRazredi();
    LoceniGlagoli();
    GlagoliBrezPomena();
    KavljiInZveze();
    if (j_.parametri && j_.parametri->enaBeseda && n_ == 1) EnaBeseda();
    if (!Neobcutljivo()) ImenaMalihBesed();
    if (j_.jezik != TJT_JEZIK_EN) VelikeVPovedi();
    if (!Neobcutljivo()) Kratice();
    if (!Neobcutljivo()) MesanaVelikost();
    ImenaInPriimki();
    if (j_.jezik != TJT_JEZIK_EN) PredloziPredLocili();
    VeznikiPoBesedah();
    VeznikiPoLocilih();
    NaslovnaKratica();
    StevilskiSamostalniki();
    VecbesedneEnote();
  }

 private:
  bool Slovensko() const { return j_.jezik == TJT_JEZIK_SL; }
  bool Neobcutljivo() const { return (moznosti_ & TJT_ZASTAVICA_NEOBCUTLJIVO) != 0; }
  bool Raven9() const { return j_.parametri && j_.parametri->ravni[TJT_STEVILO_RAVNI - 1] == 1; }

  // The rules ask the entry kind of each reading again and again, and the
  // collection does not change during the preparation: kinds are kept by
  // lemma for the sentence.
  int32_t VrstaGesla(const TOznakaBesede &o) const {
    T_VRSTA_GESLA &v = vrsteGesel_[(o.idLeme * 2654435761u) >> (32 - kBitovVrst)];
    if (!v.znana || v.lema != o.idLeme) v = {o.idLeme, j_.zbirka->VrniVrstoGesla(o.idLeme), true};
    return v.vrsta;
  }
  bool Ime(const TOznakaBesede &o) const { return (VrstaGesla(o) & kImenskoGeslo) != 0; }

  // ---- The token's text ----------------------------------------------------
  std::string_view Besedilo(int32_t i) const { return b_.Besedilo(i); }
  bool ZVeliko(int32_t i) const {
    std::string_view t = Besedilo(i);
    return !t.empty() && JeVelikaCrka(t.data());
  }
  bool ZMalo(int32_t i) const {
    std::string_view t = Besedilo(i);
    return !t.empty() && JeMalaCrka(t.data());
  }
  bool VseVelike(int32_t i) const {
    std::string_view t = Besedilo(i);
    return !t.empty() && SteviloVelikihCrk(t.data(), static_cast<ptrdiff_t>(t.size())) > 0;
  }
  bool VseMale(int32_t i) const {
    std::string_view t = Besedilo(i);
    return !t.empty() && SteviloMalihCrk(t.data(), static_cast<ptrdiff_t>(t.size())) > 0;
  }
  bool VelikaInMale(int32_t i) const {
    std::string_view t = Besedilo(i);
    return !t.empty() && SteviloZacetnaVelika(t.data(), static_cast<ptrdiff_t>(t.size())) > 0;
  }
  bool Vsebuje(int32_t i, char c) const { return Besedilo(i).find(c) != std::string_view::npos; }
  bool ZacneZ(int32_t i, std::string_view s) const { return Besedilo(i).substr(0, s.size()) == s; }

  // ---- Steps ---------------------------------------------------------------
  // Name abbreviations on words that do not begin with a capital.
  void KraticeImen() {
    for (int32_t i = 0; i < n_; ++i)
      if (Neobcutljivo() || !ZVeliko(i))
        b_.Izloci(
            i, [](const char *m, const TOznakaBesede &) { return Z(m, "Oi") || Z(m, "Om"); }, true);
  }

  // Readings that only a unit of measure or a part of one can carry.
  void SamoEnote() {
    const int32_t moznost = j_.moznost;
    for (int32_t i = 0; i < n_; ++i) {
      b_.Izloci(
          i,
          [](const char *m, const TOznakaBesede &o) {
            return o.steviloBesed == 1 && (C(m, 19) == 'M' || C(m, 19) == 'P');
          },
          true);
      if (moznost != 1 && moznost != 2) continue;
      b_.Izloci(
          i,
          [moznost](const char *m, const TOznakaBesede &) {
            if (Z(m, "Oy")) return true;
            const char l2 = C(m, 2);
            return moznost == 2 && C(m, 1) == 'S' && l2 != 'o' && l2 != 'q' && l2 != 'x';
          },
          true);
    }
  }

  void RazredZ() {
    const bool vsili = (moznosti_ & TJT_ZASTAVICA_VSILI) != 0;
    for (int32_t i = 0; i < n_; ++i)
      b_.Izloci(
          i, [](const char *m, const TOznakaBesede &) { return C(m, 19) == 'z' || Z(m, "Ox"); }, vsili);
  }

  // Class "Y" multi-word readings: kept only where the word has no other
  // unit and they are neither a conjunction nor an adverb.
  void VecbesedniRazredi() {
    for (int32_t i = 0; i < n_; ++i) {
      const bool drugaEnota = b_.ImaBranje(i, [](const char *m, const TOznakaBesede &o) {
        return C(m, 19) != 'Y' && C(m, 19) != 'y' && o.steviloBesed > 1;
      });
      b_.Izloci(i, [drugaEnota](const char *m, const TOznakaBesede &o) {
        return C(m, 19) == 'Y' && (o.steviloBesed == 1 || drugaEnota || C(m, 1) == 'V' || C(m, 1) == 'R');
      });
    }
  }

  // A live verb reading of the lemma on some word in [od, do) whose MSD
  // passes p.
  template <class P>
  bool ImaGlagol(int32_t od, int32_t doo, uint32_t lema, P p) const {
    for (int32_t k = od; k < doo; ++k)
      if (b_.ImaBranje(k, [&](const char *m, const TOznakaBesede &o) {
            return C(m, 1) == 'G' && o.idLeme == lema && p(m);
          }))
        return true;
    return false;
  }

  // The two parts of a split verb each need the other: the part with letter
  // 3 "x" one with letter 11 "p" before it, that one a part with "x" after.
  void LoceniGlagoli() {
    for (int32_t i = 0; i < n_; ++i) {
      TOznakaBesede *o;
      const int32_t k = b_.Branja(i, o);
      for (int32_t j = 0; j < k; ++j) {
        if (!b_.Ziva(o[j])) continue;
        const char *m = b_.Msd(o[j]);
        if (C(m, 1) != 'G') continue;
        bool brez = false;
        if (C(m, 3) == 'x')
          brez = !ImaGlagol(0, i, o[j].idLeme, [](const char *x) { return C(x, 11) == 'p'; });
        else if (C(m, 11) == 'p')
          brez = !ImaGlagol(i + 1, n_, o[j].idLeme, [](const char *x) { return C(x, 3) == 'x'; });
        if (brez) j_.IzlociOznako(i, j, 0);
      }
    }
  }

  // After a verb reading with a sense, further verb readings without one
  // and without a user entry go.
  void GlagoliBrezPomena() {
    const int32_t jezik = j_.jezik;
    if (jezik != TJT_JEZIK_SL && jezik != TJT_JEZIK_DE && jezik != TJT_JEZIK_EN && jezik != TJT_JEZIK_HR &&
        jezik != TJT_JEZIK_SQ)
      return;
    for (int32_t i = 0; i < n_; ++i) {
      bool spomenom = false;
      b_.Izloci(i, [&](const char *m, const TOznakaBesede &o) {
        if (C(m, 1) != 'G') return false;
        if (o.pomeni[0]) {
          spomenom = true;
          return false;
        }
        if (!spomenom || C(m, 2) == 'v') return false;
        const char *u = j_.zbirka->VrniUporabniske3(o.idLeme, o.idOznake);
        return !u || !*u;
      });
    }
  }

  // The language hooks at every position with a following word, then the
  // shared dictionary's phrases there.
  void KavljiInZveze() {
    for (int32_t p = 0; p + 1 < n_; ++p) {
      j_.ObdelajBesedo(p);
      if (p + 2 < n_ && (b_.JeBesedniZeton(p + 2) || j_.jezik == TJT_JEZIK_EN)) j_.PreveriTrojico(p);
      Zveze(p);
      if (Slovensko() || j_.jezik == TJT_JEZIK_HR) {
        const bool priimki = b_.VsaZiva(p + 1, [](const char *m) {
          return Z(m, "Smm");
        }) && !b_.Ima(p + 1, false, [](const char *m) { return C(m, 4) == 'e' && C(m, 5) == 'i'; });
        if (priimki) b_.Izloci(p, [](const char *m, const TOznakaBesede &) { return Z(m, "Siz"); });
      }
    }
  }

  void Zveze(int32_t p) {
    const int32_t *vrste = nullptr, *odmiki = nullptr, *vrednosti = nullptr;
    const int32_t k =
        j_.zbirka->PoisciUporabniskoZvezo2(j_.besediloKosa, zapis_, poved_, p, &vrste, &odmiki, &vrednosti);
    if (!vrste || !odmiki || !vrednosti) return;
    for (int32_t r = 0; r < k; ++r) {
      const int32_t w = p + odmiki[r];
      const uint32_t v = static_cast<uint32_t>(vrednosti[r]);
      switch (vrste[r]) {
        case 1: b_.Izloci(w, [v](const char *, const TOznakaBesede &o) { return o.idOznake == v; }); break;
        case 2: b_.Izloci(w, [v](const char *, const TOznakaBesede &o) { return o.idLeme == v; }); break;
        case 3: {
          char vzorec[DOLZINA_MSD] = {};
          std::strncpy(vzorec, j_.zbirka->VrniMsd(v & TJT_MASKA_OZNAKE), TJT_DOLZINA_OZNAKE);
          b_.Izloci(w, [&vzorec](const char *m, const TOznakaBesede &) { return UjemaVzorec(m, vzorec); });
          break;
        }
        default: break;
      }
    }
  }

  // A sentence of one word is read as a headword: a nominative, an
  // infinitive, the base form of an adjective.
  void EnaBeseda() {
    if (Slovensko())
      b_.Izloci(
          0,
          [](const char *m, const TOznakaBesede &) {
            switch (C(m, 1)) {
              case 'P':
                return !(C(m, 4) == 'm' && C(m, 5) == 'e' && C(m, 6) == 'i' &&
                         !(C(m, 2) == 'k' && C(m, 7) == 'd'));
              case 'S': return C(m, 5) != 'i';
              case 'G': return C(m, 3) != 'n';
              default: return false;
            }
          },
          false, true);
    else if (j_.jezik == TJT_JEZIK_EN)
      b_.Izloci(
          0,
          [](const char *m, const TOznakaBesede &) {
            switch (C(m, 1)) {
              case 'S': return C(m, 5) == 't';
              case 'G': return C(m, 3) != 'n';
              case 'P': return C(m, 3) != 'o';
              default: return false;
            }
          },
          false, true);
  }

  // A Slovenian name of span 1 that reads as an adjective of place ("...ska",
  // "...sko") stays as a lower-case reading of class "Z".
  bool JePridevnikKraja(int32_t i, const char *m, const TOznakaBesede &o) const {
    if (!Slovensko() || o.steviloBesed != 1 || C(m, 1) != 'S' || (C(m, 2) != 'k' && C(m, 2) != 'r'))
      return false;
    std::string_view t = Besedilo(i);
    const char *l = j_.zbirka->VrniLemoBrezOznak(o.idLeme, t.data(), static_cast<int32_t>(t.size()), 0);
    if (!l) return false;
    std::string_view lema(l);
    return lema.size() > 4 && (lema.ends_with("ska") || lema.ends_with("sko"));
  }

  void Pretvori(TOznakaBesede &o, const char *m) const {
    char nova[DOLZINA_MSD];
    NormalizirajOznako(m, nova);
    nova[TJT_DOLZINA_OZNAKE - 1] = 'Z';
    // A full tag table answers 0, which is another tag: the reading then
    // keeps its own.
    const uint32_t id = j_.zbirka->VrniIdOznake(nova);
    if (id) o.idOznake = id;
  }

  // Name readings of words written in lower case.
  void ImenaMalihBesed() {
    for (int32_t i = 0; i < n_; ++i) {
      TOznakaBesede *o;
      const int32_t k = b_.Branja(i, o);
      if (!b_.JeBesedniZeton(i) || !k || ZVeliko(i)) continue;
      // The first live common reading that is no multi-word class; the
      // "u" name readings met before it go.
      bool navadno = false;
      for (int32_t j = 0; j < k && !navadno; ++j) {
        if (!b_.Ziva(o[j])) continue;
        const char *m = b_.Msd(o[j]);
        const bool ime = Ime(o[j]);
        if (!ime && C(m, 19) != 'y' && C(m, 19) != 'Y')
          navadno = true;
        else if (ime && C(m, 19) == 'u')
          j_.IzlociOznako(i, j, 0);
      }
      if (!navadno || b_.JeEna(i, j_.SeznamBesed(1))) continue;

      const bool locena = b_.VPovedi(i + 1) && !b_.Zlepljena(i);
      bool ohrani = false;  // units after a kept place reading
      for (int32_t j = 0; j < k; ++j) {
        TOznakaBesede &x = o[j];
        if (!b_.Ziva(x)) continue;
        const char *m = b_.Msd(x);
        const int32_t s = x.steviloBesed;
        const bool samostalnik = C(m, 1) == 'S';
        if ((i == 0 || (samostalnik && C(m, 2) == 't')) && s != 1 && locena) continue;
        if (samostalnik && C(m, 2) == 'b' && s > 1 && locena) continue;
        if (Slovensko() && s > 1 &&
            (b_.JeEna(i, Seznami().otoki) ||
             (b_.VPovedi(i + 1) && b_.JeEna(i + 1, Seznami().naslednjeOtokom))))
          continue;
        if (!Ime(x)) continue;
        if (JePridevnikKraja(i, m, x)) {
          Pretvori(x, m);
          ohrani = true;
          continue;
        }
        if (ohrani && s > 1) continue;
        if (Slovensko() && s == 1) ohrani = false;
        j_.IzlociOznako(i, j, 0);
      }
    }
  }

  // A capitalised word inside a sentence with a name reading is a name.
  void VelikeVPovedi() {
    for (int32_t i = 1; i < n_; ++i) {
      if (!b_.JeBesedniZeton(i) || !ZVeliko(i) || VseVelike(i)) continue;
      const bool poBesedi =
          b_.JeBesedniZeton(i - 1) || (b_.JeLocilo(i - 1) && (ZacneZ(i - 1, ",") || ZacneZ(i - 1, ";")));
      if (!poBesedi || b_.JeEna(i, j_.SeznamBesed(0))) continue;
      if (!b_.ImaBranje(i, [this](const char *, const TOznakaBesede &o) { return Ime(o); })) continue;
      const bool nemsko = j_.jezik == TJT_JEZIK_DE;
      b_.Izloci(i, [this, nemsko](const char *m, const TOznakaBesede &o) {
        if (VrstaGesla(o) != 0 || Z(m, "Oi") || Z(m, "Om")) return false;
        return !nemsko || C(m, 1) == 'G' || C(m, 1) == 'Z';
      });
    }
  }

  // A live reading of another lemma than the word's first reading.
  bool ImaDrugoLemo(int32_t i) const {
    TOznakaBesede *o;
    if (!b_.Branja(i, o)) return false;
    const uint32_t prva = o[0].idLeme;
    return b_.ImaBranje(i, [prva](const char *, const TOznakaBesede &x) { return x.idLeme != prva; });
  }

  // Acronym readings of words not written in capitals.
  void Kratice() {
    for (int32_t i = 0; i < n_; ++i) {
      if (!b_.JeBesedniZeton(i) || VseVelike(i) || !ImaDrugoLemo(i)) continue;
      if (!b_.ImaBranje(
              i, [this](const char *, const TOznakaBesede &o) { return !(VrstaGesla(o) & kVseVelike); }))
        continue;
      if (b_.Je(i, "led") || Vsebuje(i, '-') || Vsebuje(i, '.') || Vsebuje(i, '\'')) continue;
      const bool anglesko = j_.jezik == TJT_JEZIK_EN;
      b_.Izloci(i, [&](const char *, const TOznakaBesede &o) {
        if (!(VrstaGesla(o) & kVseVelike)) return false;
        if (anglesko) {
          std::string_view t = Besedilo(i);
          const char *l = j_.zbirka->VrniLemoBrezOznak(o.idLeme, t.data(), static_cast<int32_t>(t.size()), 0);
          if (l && std::strcmp(l, "I") == 0) return false;
        }
        return true;
      });
    }
  }

  // Readings of fixed mixed-case forms ("pH") on words of another shape.
  void MesanaVelikost() {
    for (int32_t i = 0; i < n_; ++i) {
      if (!b_.JeBesedniZeton(i) || !ImaDrugoLemo(i)) continue;
      if (!b_.ImaBranje(
              i, [this](const char *, const TOznakaBesede &o) { return !(VrstaGesla(o) & kMesanaVelikost); }))
        continue;
      if (Vsebuje(i, '-') || b_.JeEna(i, Seznami().mesaneIzjeme) || ZacneZ(i, "&deg;") ||
          ZacneZ(i, "&micro;"))
        continue;
      if (!VseVelike(i) && !VseMale(i) && !VelikaInMale(i)) continue;
      b_.Izloci(i, [this](const char *, const TOznakaBesede &o) {
        return o.steviloBesed < 2 && (VrstaGesla(o) & kMesanaVelikost);
      });
    }
  }

  bool ImaImenskoBranje(int32_t i, bool priimek) const {
    return b_.ImaBranje(i, [&](const char *m, const TOznakaBesede &) { return JeImensko(m, priimek); });
  }
  bool JeImensko(const char *m, bool priimek) const {
    if (Z(m, priimek ? "Om" : "Oi")) return true;
    if (!Z(m, priimek ? "Sm" : "Si") || C(m, 9) != 'e') return false;
    return priimek || j_.jezik != TJT_JEZIK_DE || C(m, 5) != 'r';
  }
  bool VelikaBeseda(int32_t i) const { return b_.JeBesedniZeton(i) && b_.ImaBranja(i) && ZVeliko(i); }

  // Two or three capitalised words in a row read as first names and a
  // surname.
  void ImenaInPriimki() {
    for (int32_t p = 0; p + 1 < n_; ++p) {
      if (!VelikaBeseda(p) || !VelikaBeseda(p + 1)) continue;
      if (p == 0 && Slovensko() && b_.JeEna(p, {"Dragi", "Draga"})) continue;
      if (b_.JeEna(p, j_.SeznamBesed(2)) || b_.JeEna(p + 1, j_.SeznamBesed(3))) continue;
      auto Ostane = [this](int32_t w, bool ime, bool priimek) {
        b_.Izloci(w, [&](const char *m, const TOznakaBesede &o) {
          return o.steviloBesed < 2 && !(ime && JeImensko(m, false)) && !(priimek && JeImensko(m, true));
        });
      };
      if (p + 2 < n_ && VelikaBeseda(p + 2) && ImaImenskoBranje(p, false) && ImaImenskoBranje(p + 1, false) &&
          ImaImenskoBranje(p + 2, true)) {
        Ostane(p, true, false);
        Ostane(p + 1, true, true);
        Ostane(p + 2, false, true);
        continue;
      }
      if (ImaImenskoBranje(p, false) && ImaImenskoBranje(p + 1, true)) {
        Ostane(p, true, true);
        Ostane(p + 1, false, true);
      }
    }
  }

  void PredloziPredLocili() {
    for (int32_t p = 0; p + 1 < n_; ++p) {
      if (!b_.JeBesedniZeton(p) || !b_.JeLocilo(p + 1) || !b_.JeEna(p + 1, {"!.", "!,", "!!"})) continue;
      if (!b_.ImaBranje(p, [](const char *m, const TOznakaBesede &) { return C(m, 1) != 'D'; })) continue;
      b_.Izloci(p, [](const char *m, const TOznakaBesede &) { return C(m, 1) == 'D' && C(m, 2) != 'z'; });
    }
  }

  // A word after an opening or closing sign that a clause may run on from:
  // an ellipsis, ")", or a quotation sign not after a comma ("&bdquo;" only
  // with a space before the word).
  bool PoNadaljevalnemLocilu(int32_t p) const {
    if (b_.JeEna(p - 1, {"!...", "!&hellip;", "!)"})) return true;
    const bool narekovaj = (b_.Je(p - 1, "!&bdquo;") && b_.BajtPred(p, 1) == ' ') || b_.JeNarekovaj(p - 1);
    return narekovaj && !b_.Je(p - 2, "!,");
  }

  bool VeznikPred(int32_t p) const {
    if (Slovensko()) {
      static const char *const kPari[][2] = {{"in", "sicer"},
                                             {"in", "to"},
                                             {"&scaron;e", "posebej"},
                                             {"&scaron;e", "posebno"},
                                             {"v", "resnici"}};
      const JzTestiBesede t = b_.Testi(p - 2);
      for (const auto &par : kPari)
        if (t.Je(par[0]) && b_.Je(p - 1, par[1]))
          return b_.VZapisu(p - 3) && b_.JeBesedniZeton(p - 3) && !b_.JeEna(p - 3, Seznami().neVezniki);
    }
    TOznakaBesede *o;
    const int32_t k = b_.Branja(p - 1, o);
    for (int32_t j = 0; j < k; ++j) {
      if (!b_.Ziva(o[j])) continue;
      const char *m = b_.Msd(o[j]);
      const char l1 = C(m, 1), l2 = C(m, 2);
      const bool priredni = l1 == 'V' && l2 == 'p';
      if (priredni && C(m, 6) != 'd' && C(m, 19) != 'k') return false;
      if ((l1 == 'V' && l2 == 'd') || priredni || (l1 == 'R' && C(m, 3) == 'c') || (l1 == 'L' && !Z(m, "Lp")))
        return b_.VZapisu(p - 2) && !b_.JeLocilo(p - 2) && !b_.JeEna(p - 2, Seznami().neVezniki);
    }
    return true;
  }

  // Conjunction readings that cannot follow the word before.
  void VeznikiPoBesedah() {
    if (!Slovensko() && j_.jezik != TJT_JEZIK_DE) return;
    for (int32_t p = 0; p < n_; ++p) {
      if (!b_.JeBesedniZeton(p) || !b_.VZapisu(p - 1)) continue;
      if (p == 0 && b_.JeBesedniZeton(-1)) continue;
      if (Besedilo(p - 1).ends_with('.')) continue;
      if (b_.JeLocilo(p - 1)) {
        if (!ZMalo(p) || !PoNadaljevalnemLocilu(p)) continue;
        if (b_.IndeksVZapisu(p) == 2 && b_.Je(p - 1, "!)")) continue;
      }
      if (!VeznikPred(p)) continue;
      b_.Izloci(
          p,
          [](const char *m, const TOznakaBesede &o) {
            if (C(m, 1) != 'V' || (C(m, 2) == 'n' && C(m, 6) == 'n')) return false;
            if (C(m, 6) != 'd' && C(m, 6) != 'o') return false;
            return (C(m, 3) != 'd' && o.pomeni[0]) || o.steviloBesed == 1;
          },
          false, true);
    }
  }

  // Conjunctions of class "k" after punctuation.
  void VeznikiPoLocilih() {
    if (!Slovensko() && j_.jezik != TJT_JEZIK_DE) return;
    for (int32_t p = 0; p < n_; ++p) {
      if (!b_.JeBesedniZeton(p) || !b_.VZapisu(p - 1) || !b_.JeLocilo(p - 1)) continue;
      if (ZMalo(p) && PoNadaljevalnemLocilu(p)) continue;
      b_.Izloci(p, [](const char *m, const TOznakaBesede &) { return C(m, 1) == 'V' && C(m, 19) == 'k'; });
    }
  }

  // "ABC - Name ...": the capitals of a headline are an acronym.
  void NaslovnaKratica() {
    if (n_ <= 3 || !b_.JeBesedniZeton(0) || !VseVelike(0) || !b_.JeLocilo(1) || !b_.Je(1, "!-") ||
        !b_.JeBesedniZeton(2) || !ZVeliko(2))
      return;
    if (!b_.ImaBranje(0, [](const char *m, const TOznakaBesede &) {
          return C(m, 1) == 'S' && (C(m, 2) == 'a' || C(m, 2) == 'n' || C(m, 2) == 's');
        }))
      return;
    b_.Izloci(0, [](const char *m, const TOznakaBesede &) { return Z(m, "So"); });
  }

  // Number nouns stand only after a numeral or a word of quantity.
  void StevilskiSamostalniki() {
    if (n_ < 2) return;
    for (int32_t p = 0; p < n_; ++p) {
      if (p > 0) {
        if (b_.ImaBranje(p - 1, [](const char *m, const TOznakaBesede &) { return C(m, 1) == 'K'; }) ||
            b_.Je(p - 1, "/") || b_.Je(p, "&percnt;"))
          continue;
        if (Slovensko() && b_.JeEna(p - 1, Seznami().predStevilom)) continue;
        if (j_.jezik == TJT_JEZIK_EN && b_.JeEna(p - 1, kPredStevilomEN)) continue;
      }
      b_.Izloci(
          p, [](const char *m, const TOznakaBesede &) { return Z(m, "Sq"); }, false, true);
    }
  }

  // An entry of the variant's word triples at p (a null first text matches
  // any word; a text past the sentence's end matches).
  bool IzjemaZveze(int32_t p) const {
    const char *const *e = j_.tabeleBesed[4];
    for (; e && (e[0] || e[1]); e += 3) {
      if (e[0] && !b_.Je(p, e[0])) continue;
      if (e[1] && b_.VPovedi(p + 1) && !b_.Je(p + 1, e[1])) continue;
      if (e[2] && b_.VPovedi(p + 2) && !b_.Je(p + 2, e[2])) continue;
      return true;
    }
    return false;
  }

  uint32_t ZastavicePomena(uint32_t pomen) const {
    uint32_t a = 0, d = 0, e = 0, f = 0;
    uint8_t bb = 0, c = 0;
    j_.zbirka->VrniPodatkeVzorca(pomen, &a, &bb, &c, &d, &e, &f);
    return d;
  }

  // The longest multi-word reading at each word that may be preferred:
  // the shorter readings of the words it covers go.
  void VecbesedneEnote() {
    for (int32_t p = 0; p < n_; ++p) {
      if (b_.Razred(p + 1) == RAZRED_NEKONCNA_PIKA) continue;
      int32_t z = 1;
      bool imenska = false;
      TOznakaBesede *o;
      const int32_t k = b_.Branja(p, o);
      for (int32_t j = 0; j < k; ++j) {
        if (!b_.Ziva(o[j])) continue;
        const char *m = b_.Msd(o[j]);
        const char l1 = C(m, 1), l2 = C(m, 2), l19 = C(m, 19);
        if (l19 == 'y' || l19 == 'M' || (Slovensko() && l19 == 'L')) continue;
        if (l19 == 'n' && l2 == 'i') imenska = true;
        const int32_t s = o[j].steviloBesed;
        if (s <= z) continue;
        const bool pomen = o[j].pomeni[0] != 0;
        bool vzemi = (s == 3 && !pomen && Z(m, "Od")) || (l1 == 'K' && s >= 2 && l19 != 'Y');
        if (!vzemi && pomen) {
          vzemi = !(l1 == 'R' && s <= 3) &&
                  !(Slovensko() && l1 == 'S' && l2 != 'i' && b_.VPovedi(p - 1) && b_.Je(p - 1, "in")) &&
                  (l19 != 'Y' || (l1 == 'S' && l2 == 'i')) && (l1 != 'V' || b_.Je(p, "in")) &&
                  !(ZastavicePomena(o[j].pomeni[0]) & kPomenBrezPrednosti);
        }
        if (vzemi) z = s;
      }
      if (z <= 1 || b_.Zlepljena(p)) continue;
      // The listed words keep their own readings (looked at only for a
      // word that has a unit to choose).
      if (IzjemaZveze(p)) continue;
      if (Slovensko() && b_.JeEna(p, {"ve&ccaron;", "manj"}) && b_.Naslednja(p, {"kot"}) &&
          !(b_.VPovedi(p + 2) && b_.Je(p + 2, "#")))
        continue;
      for (int32_t w = p; w < p + z && w < n_; ++w) {
        if (imenska)
          b_.Izloci(
              w, [](const char *m, const TOznakaBesede &x) { return Z(m, "Sm") && x.steviloBesed == 1; },
              true, true);
        else
          b_.Izloci(
              w,
              [z](const char *m, const TOznakaBesede &x) {
                const int32_t s = x.steviloBesed;
                return s == 1 || (C(m, 1) == 'K' && s >= 2 && s <= z - 1);
              },
              false, true);
      }
    }
  }

  JzAnaliza1 &j_;
  JzPogledBesed b_;
  const int32_t n_;
  JzPodatkiBesedila *zapis_;
  const int32_t poved_;
  const uint32_t moznosti_;
  static constexpr int kBitovVrst = 6;
  struct T_VRSTA_GESLA {
    uint32_t lema;
    int32_t vrsta;
    bool znana;
  };
  mutable T_VRSTA_GESLA vrsteGesel_[1 << kBitovVrst] = {};
};

}  // namespace

int32_t JzAnaliza1::PripraviBesede(JzPodatkiBesedila *zapis, int32_t poved) {
  if (!zbirka || !vhod) return 0;
  JzPriprava(*this, zapis, poved, ZastaviceMoznosti()).Izvedi();
  return 0;
}
