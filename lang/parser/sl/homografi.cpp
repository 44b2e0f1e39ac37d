// JzAnalizaSL, homographs and context rules (lang/parser/sl/analizasl.h lists its files).
// Slovenian homographs and context rules, the first step of the word
// preparation of each sentence: single letters read as nouns, words whose
// written accents fix the part of speech, fixed words in fixed contexts, two
// lemma rules and the agreement of "jih" and "ju" with the noun before
// ", ki". A word keeps its last live reading except where a lemma rule
// applies.
#include <iterator>
#include <string>
#include <string_view>
#include <utility>

#include "lang/codec/znaki.h"
#include "lang/dictionaries/zbirka0.h"
#include "lang/parser/pogledbesed.h"
#include "lang/parser/sl/analizasl.h"

namespace {

char C(const char *m, int k) { return CrkaMsd(m, k); }

using Pogoj = bool (*)(const char *m, const TOznakaBesede &o);

// A "next word" lies inside the sentence; a "next token" anywhere in the
// record.
class JzHomografi {
 public:
  JzHomografi(JzAnalizaSL &j, uint32_t moznosti) : j_(j), b_(j), n_(b_.n), moznosti_(moznosti) {}

  void Izvedi() {
    PosamezneCrke();
    Naglasi();
    PridevnikiPoPredlogu();
    for (int32_t i = 0; i < n_; ++i) StalneBesede(i);
    DveLemi();
    if (n_ > 4) OziralniZaimki();
  }

 private:
  void Izloci(int32_t i, Pogoj p) const { b_.Izloci(i, p); }
  bool Beseda(int32_t i) const { return b_.VPovedi(i); }
  bool Zeton(int32_t i) const { return b_.VZapisu(i); }

  // Step 1: letters that are prepositions or conjunctions, not nouns. With
  // option bit 1 the list labels "a)" and "b)" keep theirs.
  void PosamezneCrke() {
    const bool oznake = (moznosti_ & TJT_ZASTAVICA_VSILI) != 0;
    for (int32_t i = 0; i < n_; ++i) {
      // Every test is of one letter: a longer word is none of them.
      const JzTestiBesede t = b_.Testi(i);
      if (t.Dolzina() != 1) continue;
      if (oznake && Beseda(i + 1) && !b_.JeBesedniZeton(i + 1) && !b_.Je(i + 1, "!?") && t.JeEna({"b", "a"}))
        continue;
      if (t.JeEna({"v", "o", "s", "z", "k"}) || (oznake && t.JeEna({"!a", "!g"})))
        Izloci(i, [](const char *m, const TOznakaBesede &) { return C(m, 1) == 'S' && C(m, 2) == 'x'; });
      if (t.JeEna({"i", "d", "b", "a"}))
        Izloci(i, [](const char *m, const TOznakaBesede &) { return C(m, 1) == 'S' && C(m, 2) == 'k'; });
    }
  }

  // Step 2: written accents; the first form that matches applies.
  void Naglasi() {
    static const struct {
      const char *beseda;
      Pogoj pogoj;
    } kNaglasi[] = {
        {"s&aacute;mo",
         [](const char *m, const TOznakaBesede &) {
           return C(m, 1) == 'V' || (C(m, 1) == 'L' && C(m, 2) == 'a');
         }},
        {"sam&oacute;",
         [](const char *m, const TOznakaBesede &) { return C(m, 1) == 'P' || C(m, 1) == 'S'; }},
        {"tak&oacute;",
         [](const char *m, const TOznakaBesede &) { return C(m, 1) == 'Z' && C(m, 2) == 'k'; }},
        {"t&aacute;ko",
         [](const char *m, const TOznakaBesede &) {
           return C(m, 1) == 'L' || C(m, 1) == 'R' || C(m, 1) == 'V';
         }},
        {"cel&oacute;", [](const char *m, const TOznakaBesede &) { return C(m, 1) == 'P'; }},
        {"c&eacute;lo",
         [](const char *m, const TOznakaBesede &) { return C(m, 1) == 'L' && C(m, 2) == 'a'; }},
        {"j&eacute;",
         [](const char *m, const TOznakaBesede &) {
           return C(m, 1) == 'Z' || (C(m, 1) == 'G' && C(m, 2) == 'v') ||
                  (C(m, 1) == 'G' && C(m, 2) == 'p' && C(m, 15) == '-');
         }},
        {"pr&egrave;cej",
         [](const char *m, const TOznakaBesede &) {
           return C(m, 1) == 'P' || (C(m, 1) == 'R' && (C(m, 2) == 'k' || C(m, 2) == 'm'));
         }},
        {"m&ocirc;ra", [](const char *m, const TOznakaBesede &) { return C(m, 1) == 'G'; }},
    };
    // The forms hashed once: most words are none of them.
    static const JzSeznamBesed oblike([] {
      static const char *seznam[std::size(kNaglasi) + 1] = {};
      for (size_t k = 0; k < std::size(kNaglasi); ++k) seznam[k] = kNaglasi[k].beseda;
      return seznam;
    }());
    for (int32_t i = 0; i < n_; ++i) {
      const JzTestiBesede t = b_.Testi(i);
      if (!t.JeEna(oblike)) continue;
      for (const auto &n : kNaglasi)
        if (t.Je(n.beseda)) {
          Izloci(i, n.pogoj);
          break;
        }
    }
  }

  // Step 3: after "v", "na", "pri" the adjectives of class "w" go, up to the
  // first word that is more than an adjective.
  void PridevnikiPoPredlogu() {
    for (int32_t j = 1; j < n_; ++j) {
      if (!b_.JeEna(j - 1, {"v", "na", "pri"})) continue;
      for (int32_t k = j; k < n_; ++k) {
        if (k > j && b_.JeEna(k, {"!,", "in"})) continue;
        if (!b_.ImaBranja(k)) continue;
        Izloci(k, [](const char *m, const TOznakaBesede &) { return C(m, 1) == 'P' && C(m, 19) == 'w'; });
        if (b_.ImaBranje(k, [](const char *m, const TOznakaBesede &) { return C(m, 1) != 'P'; })) break;
      }
    }
  }

  // Row 5: "do", "-" and "&ndash;" are conjunctions only between numerals,
  // and "do" also between agreeing adjectives or adverbs.
  void Razpon(int32_t j) {
    bool a = false, bb = false, c = false, d = false;
    char zapomnjeni[TJT_DOLZINA_OZNAKE + 1] = {};
    if (j >= 1 && Beseda(j + 1)) {
      TOznakaBesede *o;
      const int32_t k = b_.Branja(j - 1, o);
      for (int32_t r = 0; r < k; ++r) {
        if (!b_.Ziva(o[r])) continue;
        const char *m = b_.Msd(o[r]);
        if (C(m, 1) == 'K') a = true;
        if (!bb && ((C(m, 1) == 'P' && C(m, 2) != 'w') || (C(m, 1) == 'R' && C(m, 2) == 'n'))) {
          bb = true;
          for (size_t l = 0; l < TJT_DOLZINA_OZNAKE && m[l]; ++l) zapomnjeni[l] = m[l];
        }
      }
      if (a || bb) {
        const char *z = zapomnjeni;
        b_.ImaBranje(j + 1, [&](const char *m, const TOznakaBesede &) {
          if (C(m, 1) == 'K') c = true;
          if (bb && C(z, 1) == 'P' && C(m, 1) == 'P' && C(m, 3) == C(z, 3) && C(m, 4) == C(z, 4) &&
              C(m, 5) == C(z, 5) && C(m, 6) == C(z, 6))
            d = true;
          if (bb && C(z, 1) == 'R' && C(m, 1) == 'R' && C(m, 2) == C(z, 2) && C(m, 3) == C(z, 3)) d = true;
          return false;
        });
      }
    }
    if ((a && c) || (b_.Je(j, "do") && bb && d)) return;
    Izloci(j, [](const char *m, const TOznakaBesede &) {
      return C(m, 1) == 'V' && C(m, 2) == 'n' && C(m, 3) == 'e' && C(m, 4) == 'k';
    });
  }

  // Row 19: "ga." for a woman's title, in the cases its noun allows.
  void Gospa(int32_t j) {
    bool vsi = false;
    std::string skloni;
    if (Zeton(j + 2)) {
      TOznakaBesede *o;
      const int32_t k = b_.Branja(j + 2, o);
      for (int32_t r = 0; r < k && !vsi; ++r) {
        if (!b_.Ziva(o[r])) continue;
        const char *m = b_.Msd(o[r]);
        if (C(m, 1) != 'S') continue;
        if (C(m, 2) == 'm')
          vsi = true;
        else if (C(m, 2) == 'i' && C(m, 3) == 'z' && C(m, 9) == 'e')
          skloni += C(m, 5);
      }
    }
    b_.Izloci(j, [&](const char *m, const TOznakaBesede &o) {
      if (o.steviloBesed != 2) return false;
      if (C(m, 1) != 'S') return true;
      return !vsi && skloni.find(C(m, 5)) == std::string::npos;
    });
  }

  bool MaleCrke(int32_t i) const {
    const std::string_view t = b_.Besedilo(i);
    const auto d = static_cast<ptrdiff_t>(t.size());
    return d > 0 && (SteviloMalihCrk(t.data(), d) > 0 || SteviloZacetnaVelika(t.data(), d) > 0);
  }

  // Step 4: the table of fixed words, each row tried in turn.
  void StalneBesede(int32_t j) {
    // Every row below starts by testing the word against some of these, and
    // most words are none of them: one lookup then answers for the table. A
    // new row's words go here too.
    static const char *const kBesede[] = {
        "pa",     "za",     "!IN",      "&ccaron;e", "burja",  "dan",   "!Ali",    "pridi",  "je",
        "jo",     "se",     "le",       "ga",        "!ge",    "!vem",  "!A",      "de",     "daj",
        "p.",     "!O",     "ja",       "nekoliko",  "sta",    "o",     "!No",     "tak",    "mi",
        "ni",     "videla", "videle",   "videli",    "videlo", "videl", "zastoji", "!Pivka", "!Lo&ccaron;e",
        "do",     "!-",     "!&ndash;", "!od",       "!Od",    "druga", "druge",   "drugi",  "drugo",
        "drugih", "Eno",    "Ena",      nullptr};
    static const JzSeznamBesed besede(kBesede);
    const JzTestiBesede t = b_.Testi(j);
    if (!t.JeEna(besede)) return;
    const bool prej = j >= 1;
    auto Prej = [&](const char *l) { return prej && b_.Je(j - 1, l); };
    auto Naprej = [&](const char *l) { return Zeton(j + 1) && b_.Je(j + 1, l); };

    if (t.JeEna({"mi", "ni", "videla", "videle", "videli", "videlo", "videl"}))
      Izloci(j, [](const char *m, const TOznakaBesede &) { return C(m, 1) == 'S'; });
    if (t.JeEna({"zastoji", "!Pivka", "!Lo&ccaron;e", "burja"}))
      Izloci(j, [](const char *m, const TOznakaBesede &) { return C(m, 1) == 'G'; });
    if (t.Je("pa")) {
      if (prej && !Prej("!,") && ((j > 2 && b_.Je(j - 2, "!,")) || (j > 3 && b_.Je(j - 3, "!,"))))
        Izloci(j, [](const char *m, const TOznakaBesede &) { return C(m, 1) == 'V'; });
      Izloci(j, [](const char *m, const TOznakaBesede &o) { return o.steviloBesed == 2 && C(m, 19) == 'Y'; });
    }
    if (t.JeEna({"do", "!-", "!&ndash;"})) Razpon(j);
    if (t.Je("za") && !(Zeton(j + 1) && b_.JeEna(j + 1, {"!,", "!.", "!!", "!?"})))
      Izloci(j, [](const char *m, const TOznakaBesede &o) { return o.steviloBesed == 1 && C(m, 1) == 'R'; });
    if (t.Je("!IN"))
      Izloci(j, [](const char *m, const TOznakaBesede &o) { return o.steviloBesed == 1 && C(m, 1) == 'S'; });
    if (t.Je("&ccaron;e") && ((Prej("!,") && Naprej("!:")) || (Prej("!-") && Naprej("in")) || Naprej("ne") ||
                              (Naprej("&zcaron;e") && Zeton(j + 2) && b_.Je(j + 2, "ne"))))
      Izloci(j, [](const char *m, const TOznakaBesede &o) { return o.steviloBesed == 1 && C(m, 1) == 'G'; });
    if (t.Je("burja") && Prej("!,") && Naprej("!,"))
      Izloci(j, [](const char *m, const TOznakaBesede &o) { return o.steviloBesed == 1 && C(m, 1) == 'G'; });
    if (t.Je("dan") && Prej("#"))
      Izloci(j, [](const char *m, const TOznakaBesede &) { return C(m, 1) == 'S' && C(m, 3) == 's'; });
    if (t.Je("!Ali"))
      Izloci(j, [](const char *m, const TOznakaBesede &) {
        return C(m, 1) == 'S' && C(m, 2) == 'i' && C(m, 9) != 'e';
      });
    if (t.Je("pridi"))
      Izloci(j, [](const char *m, const TOznakaBesede &) { return C(m, 1) == 'G' && C(m, 15) == 'n'; });
    if (t.Je("je") && !(Prej("kot") && Beseda(j + 1) && b_.ImaBranja(j + 1) && VsiDelezniki(j + 1)))
      Izloci(j, [](const char *m, const TOznakaBesede &) { return C(m, 1) == 'Z' && C(m, 19) == 'n'; });
    if (t.Je("jo") && (j == 0 || !Prej("se")))
      Izloci(j, [](const char *m, const TOznakaBesede &) { return C(m, 1) == 'Z' && C(m, 19) == 'n'; });
    if (t.Je("se") && Beseda(j + 1) && b_.JeEna(j + 1, {"kako", "le"}))
      Izloci(j, [](const char *m, const TOznakaBesede &) { return C(m, 19) == 'Y'; });
    if (t.JeEna({"!od", "!Od"}))
      Izloci(j, [](const char *m, const TOznakaBesede &o) {
        return o.steviloBesed == 1 && C(m, 1) == 'S' && C(m, 2) == 'o' && C(m, 3) == 'm';
      });
    if (t.JeEna({"druga", "druge", "drugi", "drugo", "drugih"}))
      Izloci(j, [](const char *m, const TOznakaBesede &o) {
        return o.steviloBesed == 1 && C(m, 1) == 'S' && C(m, 2) == 'o' && C(m, 3) == 'z';
      });
    if (t.Je("le"))
      Izloci(j, [](const char *m, const TOznakaBesede &o) {
        return o.steviloBesed == 1 && C(m, 1) == 'S' && C(m, 2) == 'm';
      });
    if (t.Je("ga") && Naprej("!.")) Gospa(j);
    if (t.Je("!ge") && Naprej("!."))
      Izloci(j, [](const char *m, const TOznakaBesede &o) {
        return o.steviloBesed == 1 && C(m, 1) == 'S' && C(m, 2) == 'd';
      });
    if (t.Je("!vem"))
      Izloci(j, [](const char *m, const TOznakaBesede &) { return C(m, 1) == 'S' && C(m, 2) == 'l'; });
    if (t.Je("!A") && prej && !(moznosti_ & TJT_ZASTAVICA_NEOBCUTLJIVO) && MaleCrke(j - 1))
      Izloci(j, [](const char *m, const TOznakaBesede &o) { return o.steviloBesed == 1 && C(m, 1) == 'V'; });
    if (t.Je("de")) Izloci(j, [](const char *m, const TOznakaBesede &) { return C(m, 19) == 'k'; });
    if (t.Je("daj"))
      Izloci(j, [](const char *m, const TOznakaBesede &o) {
        return o.steviloBesed == 1 && C(m, 1) == 'S' && (C(m, 2) == 'i' || C(m, 2) == 'm');
      });
    if (t.Je("p.") && Prej("op."))
      Izloci(j, [](const char *m, const TOznakaBesede &o) {
        return o.steviloBesed == 1 && C(m, 1) == 'S' && C(m, 2) == 'o';
      });
    if (t.Je("!O"))
      Izloci(j, [](const char *m, const TOznakaBesede &) { return C(m, 1) == 'S' && C(m, 2) == 'm'; });
    if (t.Je("ja"))
      Izloci(j, [](const char *m, const TOznakaBesede &) { return C(m, 1) == 'S' && C(m, 2) == 'i'; });
    if (t.JeEna({"Eno", "Ena"}))
      Izloci(j, [](const char *m, const TOznakaBesede &o) {
        return o.steviloBesed == 1 && C(m, 1) == 'S' && C(m, 2) == 'i';
      });
    if (t.Je("nekoliko"))
      Izloci(j, [](const char *m, const TOznakaBesede &) { return C(m, 1) == 'Z' && C(m, 2) == 'n'; });
    if (t.Je("se") && (j == 0 || !b_.JeEna(j - 1, {"pred", "po", "nad", "za"})))
      Izloci(j, [](const char *m, const TOznakaBesede &o) { return o.steviloBesed == 1 && C(m, 19) == 'f'; });
    if (t.Je("sta"))
      Izloci(j, [](const char *m, const TOznakaBesede &) { return C(m, 1) == 'K' && C(m, 19) == 'Y'; });
    if (t.Je("o"))
      Izloci(j, [](const char *m, const TOznakaBesede &) { return C(m, 1) == 'L' && C(m, 2) == 'm'; });
    if (t.Je("!No"))
      Izloci(j, [](const char *m, const TOznakaBesede &o) { return o.steviloBesed == 1 && C(m, 1) == 'L'; });
    if (t.Je("tak") && Naprej("kot"))
      Izloci(j, [](const char *m, const TOznakaBesede &o) {
        return o.steviloBesed == 2 && (C(m, 19) == 'y' || C(m, 19) == 'Y');
      });
  }

  // Every live reading of word i is a participle or a multi-word class.
  bool VsiDelezniki(int32_t i) const {
    return !b_.ImaBranje(i, [](const char *m, const TOznakaBesede &) {
      return !((C(m, 1) == 'G' && C(m, 3) == 'p') || C(m, 19) == 'y' || C(m, 19) == 'Y');
    });
  }

  // Step 5: "pravi, da" is no adjective, ", da je" no form of "dati".
  void DveLemi() {
    for (int32_t k = 0; k + 2 < n_; ++k) {
      const bool b0 = b_.JeBesedniZeton(k), b1 = b_.JeBesedniZeton(k + 1), b2 = b_.JeBesedniZeton(k + 2);
      if (b0 && !b1 && b2 && b_.Je(k, "pravi") && b_.Je(k + 1, "!,") && b_.Je(k + 2, "da"))
        j_.IzlociOznakeLeme(k, KLJUC_PRAVI);
      if (!b0 && b1 && b2 && b_.Je(k, "!,") && b_.Je(k + 1, "da") && b_.Je(k + 2, "je"))
        j_.IzlociOznakeLeme(k + 1, KLJUC_DATI);
    }
  }

  // Genders that word k allows in number `stevilo` ('m' plural, 'd' dual):
  // bits 1 masculine, 2 feminine, 4 neuter.
  int Spoli(int32_t k, char stevilo) const {
    int spoli = 0;
    b_.ImaBranje(k, [&](const char *m, const TOznakaBesede &) {
      char spol = 0;
      if (C(m, 1) == 'S' && C(m, 4) == stevilo) spol = C(m, 3);
      if (C(m, 1) == 'Z' && C(m, 11) == 's' && C(m, 5) == stevilo) spol = C(m, 4);
      spoli |= spol == 'm' ? 1 : spol == 'z' ? 2 : spol == 's' ? 4 : 0;
      return false;
    });
    return spoli;
  }

  // Position of the pronoun `oblika` after "k , ki" (directly or after a
  // form of "biti"), -1 when there is none.
  int32_t ZaimekPoKi(int32_t k, const char *oblika) const {
    if (!b_.Je(k + 1, "!,") || !b_.Je(k + 2, "ki")) return -1;
    if (b_.Je(k + 3, oblika)) return k + 3;
    if (b_.Je(k + 4, oblika) && b_.JeEna(k + 3, {"sem", "bi", "sta", "sva", "smo", "ste", "si", "so"}))
      return k + 4;
    return -1;
  }

  // Step 6: "jih" and "ju" agree in gender with the noun before ", ki".
  void OziralniZaimki() {
    for (int32_t k = 0; k + 4 < n_; ++k) {
      if (const int32_t z = ZaimekPoKi(k, "jih"); z >= 0) {
        if (const int spoli = Spoli(k, 'm')) Mnozina(z, spoli);
        continue;
      }
      if (const int32_t z = ZaimekPoKi(k, "ju"); z >= 0) {
        if (const int spoli = Spoli(k, 'd'))
          b_.Izloci(z, [spoli](const char *m, const TOznakaBesede &) {
            if (C(m, 1) != 'Z' || C(m, 5) != 'd') return false;
            const char s = C(m, 4);
            return (s == 'm' && !(spoli & 1)) || (s == 'z' && !(spoli & 2)) || (s == 's' && !(spoli & 4));
          });
      }
    }
  }

  void Mnozina(int32_t z, int spoli) {
    TOznakaBesede *o;
    const int32_t k = b_.Branja(z, o);
    for (int32_t r = 0; r < k; ++r) {
      if (!b_.Ziva(o[r])) continue;
      const char *m = b_.Msd(o[r]);
      if (C(m, 1) != 'Z' || C(m, 5) != 'm') continue;
      const char s = C(m, 4);
      if (s == 'z' && !(spoli & 2)) j_.IzlociOznako(z, r, 0);
      if (s == 's' && !(spoli & 4)) j_.IzlociOznako(z, r, 0);
      if (s != 'm' || (spoli & 1)) continue;
      // A feminine antecedent: a masculine first or fourth reading gives
      // way to the one after it.
      if ((spoli & 2) && (r == 0 || r == 3) && r + 1 < k) {
        std::swap(o[r], o[r + 1]);
        ++r;
      } else {
        j_.IzlociOznako(z, r, 0);
      }
    }
  }

  JzAnalizaSL &j_;
  JzPogledBesed b_;
  const int32_t n_;
  const uint32_t moznosti_;
};

}  // namespace

int32_t JzAnalizaSL::RazresiHomografe(JzPodatkiBesedila *, int32_t) {
  if (!zbirka || !vhod) return 0;
  JzHomografi(*this, ZastaviceMoznosti()).Izvedi();
  return 0;
}
