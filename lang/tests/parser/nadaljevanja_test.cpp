// Continuation groups: which clauses are grouped and by what key, the
// connective and the held clause of a group, the correlative group, the
// searches of both passes and their repetition, and the closing rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "lang/tests/support/kandidatipomoc.h"

namespace {

// A parser whose segment-level clause search only records its calls.
struct Zapisovalec : JzSkriptnaAnaliza {
  using JzSkriptnaAnaliza::JzSkriptnaAnaliza;
  // One recorded search. z is copied as a structure, but its texts remain pointers into the
  // parser's data, so their beginnings are also kept as strings that later changes cannot touch.
  struct T_KLIC {
    int32_t nacin, segment, vrsta, vrednost;
    T_ZADRZANI_STAVEK z;
    std::string veznik, osebek, clen;
    int32_t zacetek, mehka, trenutni;
    std::string crke;
    int16_t stikalo;
    // nacin, vrsta, "c" letters, "v" a connective, "z" the negation flag,
    // ":" and the value.
    std::string Opis() const {
      // For example "11cv:1" is mode 1, kind 1, with held letters and a connective, for group 1;
      // "12:0" is mode 1, kind 2, with nothing held and value 0.
      return std::to_string(nacin) + std::to_string(vrsta) + (z.zastavicaCrk ? "c" : "") +
             (z.veznik ? "v" : "") + (z.zastavice[0] ? "z" : "") + ":" + std::to_string(vrednost);
    }
  };
  std::vector<T_KLIC> klici;
  // Called after the call is recorded, so it finds that call as the last of klici and may change
  // the parser while the grouping is still running.
  std::function<void(Zapisovalec &)> ob;
  // Returns 0 and builds no clause, so the candidates stay as the test made them unless ob adds
  // some. The two unnamed arguments are not recorded.
  int32_t ZgradiStavkeSegmenta(int32_t nacin, int32_t segment, int32_t vrsta, int32_t, int32_t,
                               const T_ZADRZANI_STAVEK *z, int32_t vrednost) override {
    // The initialisers follow the order in which T_KLIC declares its fields. The three empty texts
    // are filled in below only where the pointer is set, so an empty string can also mean null.
    T_KLIC k{nacin,
             segment,
             vrsta,
             vrednost,
             *z,
             "",
             "",
             "",
             delovnaPoved->zacetek,
             delovnaPoved->vrsta,
             trenutniZacetek,
             std::string(delovnaPoved->crkeSkupine, 12),
             delovnaPoved->stikaloSkupine};
    // Eight characters is as much of the connective as the group key compares; 18 and 6 are just
    // enough to show "(-SFR:(-DSF:(-PFR:" and "(0PVD:".
    if (z->veznik) k.veznik = std::string(z->veznik).substr(0, 8);
    if (z->osebek) k.osebek = std::string(z->osebek).substr(0, 18);
    if (z->clen) k.clen = std::string(z->clen).substr(0, 6);
    klici.push_back(k);
    if (ob) ob(*this);
    return 0;
  }
  std::vector<std::string> Opisi() const {
    std::vector<std::string> r;
    for (const auto &k : klici) r.push_back(k.Opis());
    return r;
  }
};

using Okolje = JzOkoljeKandidatovZ<Zapisovalec>;

// Six words in three segments of two. A clause over words 0 to 2 ends where segment 1 starts, and
// that is where its continuation is sought; the soft boundary set there must show up in the
// working record.
struct Poved : Okolje {
  explicit Poved(int32_t jezik = TJT_JEZIK_SL) : Okolje("b c d e f g", jezik) {
    Segmenti({{0, 2}, {2, 4}, {4, 6}});
    a.segmenti[1].mehkaMeja = 1;
  }
  int32_t Skupin() const { return a.stevecSkupin; }
};

// Writes from letter 12 on, the part that is handed over as the held letters; the first twelve
// belong to the group key. An empty text changes nothing. The lambda keeps the pointer, so the
// text must outlive it, as literals do.
auto Crke = [](const char *crke) {
  return [crke](T_KANDIDAT_STAVKA &k) { std::memcpy(k.stanje.crke + 12, crke, std::strlen(crke)); };
};

TEST(Nadaljevanja, DesetSkupinEnajstiOstaneBrez) {
  Poved e;
  const char *vrste[] = {"a---", "b---", "c---", "d---", "e---", "f---",
                         "g---", "h---", "i---", "j---", "k---"};
  for (const char *v : vrste) e.Kandidat(0, 2, Sta("g"), 0, v);
  e.a.PoveziNadaljevanja(0, 11, 1);
  EXPECT_EQ(e.Skupin(), 10);
  // A negative id marks a clause whose continuation is sought, a positive one a clause that
  // continues that group. The first ten kinds get -1 to -10, and the eleventh keeps 0 because no
  // group is left for it.
  for (int32_t i = 0; i < 10; ++i) EXPECT_EQ(e.a.kandidati[i].skupina, -(i + 1)) << i;
  EXPECT_EQ(e.a.kandidati[10].skupina, 0);
}

// The clause must be an STA one and must end before the end of the sentence; an end at word 6
// leaves nothing to continue.
TEST(Nadaljevanja, KateriStavkiSeZdruzujejo) {
  struct Primer {
    int32_t konec;
    std::string besedilo;
    bool skupina;
  } primeri[] = {{2, Sta("g"), true}, {6, Sta("g"), false}, {2, "(-STC:(-X:x))", false}};
  for (const Primer &p : primeri) {
    SCOPED_TRACE(p.besedilo + std::to_string(p.konec));
    Poved e;
    e.Kandidat(0, p.konec, p.besedilo);
    e.a.PoveziNadaljevanja(0, 1, 1);
    EXPECT_EQ(e.a.kandidati[0].skupina != 0, p.skupina);
  }
}

TEST(Nadaljevanja, KljucSkupine) {
  const std::function<void(T_KANDIDAT_STAVKA &)> osnova = [](T_KANDIDAT_STAVKA &k) {
    std::memcpy(k.stanje.crke, "pezs--------", 12);
  };
  // Each row changes at most one property of the first clause. Where the property is in the key,
  // the second clause opens group 2 and gets -2; otherwise it shares -1. "VEZodabd" differs in the
  // eighth letter and still counts, while "VEZodabcY" differs in the ninth and does not.
  struct Primer {
    int32_t konec;
    std::string besedilo;
    const char *vrsta;
    std::function<void(T_KANDIDAT_STAVKA &)> nastavi;
    bool pridruzen;
  } primeri[] = {
      {2, Sta("g", "(-VEZodabcX:x)"), "gd--", osnova, true},
      {2, Sta("g", "(-VEZodabcX:x)"), "gdx-", osnova, true},  // the third kind letter is not in the key
      {2, Sta("g", "(-VEZodabcY:x)"), "gd--", osnova, true},  // nor the connective past eight letters
      {3, Sta("g", "(-VEZodabcX:x)"), "gd--", osnova, false},
      {2, Sta("g", "(-VEZodabcX:x)"), "gx--", osnova, false},
      {2, Sta("g---v", "(-VEZodabcX:x)"), "gd--", osnova, false},
      {2, Sta("g", "(-VEZodabdX:x)"), "gd--", osnova, false},
      {2, Sta("g", "(-VEZogabcX:x)"), "gd--", osnova, false},
      {2, Sta("g", "(-VEZodabcX:x)"), "gd--",
       [](T_KANDIDAT_STAVKA &k) { std::memcpy(k.stanje.crke, "pmzs", 4); }, false},
  };
  for (const Primer &p : primeri) {
    SCOPED_TRACE(p.besedilo + " " + p.vrsta);
    Poved e;
    e.Kandidat(0, 2, Sta("g", "(-VEZodabcX:x)"), 0, "gd--", osnova);
    e.Kandidat(0, p.konec, p.besedilo, 0, p.vrsta, p.nastavi);
    e.a.PoveziNadaljevanja(0, 2, 1);
    EXPECT_EQ(e.a.kandidati[0].skupina, -1);
    EXPECT_EQ(e.a.kandidati[1].skupina, p.pridruzen ? -1 : -2);
    EXPECT_EQ(e.Skupin(), p.pridruzen ? 1 : 2);
  }
  // A continuation of another group takes its second id field.
  Poved e;
  e.Kandidat(0, 2, Sta("g"), 0, "----", [](T_KANDIDAT_STAVKA &k) { k.skupina = 7; });
  e.a.PoveziNadaljevanja(0, 1, 1);
  EXPECT_EQ(e.a.kandidati[0].skupina, 7);
  EXPECT_EQ(e.a.kandidati[0].skupina2, -1);
}

// VEZod is preferred to an earlier VEZog. Failing such a connective, a PDOa directly over a VPR
// serves, but in a "g" clause not after a part with a word number, nor before IGR. VPRv serves
// too, except in a Slovene sentence that starts with "a".
TEST(Nadaljevanja, VeznikSkupine) {
  struct Primer {
    std::string besedilo;
    int32_t jezik;
    const char *prva;
    std::string veznik;
  } primeri[] = {
      {Sta("g", "(-VEZod:x)"), TJT_JEZIK_SL, "b", "VEZod:x)"},
      {Sta("g", "(-VEZog:x),(-VEZod:y)"), TJT_JEZIK_SL, "b", "VEZod:y)"},
      {Sta("g", "(-VEZog:x)"), TJT_JEZIK_SL, "b", "VEZog:x)"},
      {Sta("r", "(-LOCzv:x),(-PDOa:(-VPR:y)),(-PRZ:z)"), TJT_JEZIK_SL, "b", "PDOa:(-V"},
      {Sta("r", "(-PDOa:(-SFR:y)),(-PRZ:z)"), TJT_JEZIK_SL, "b", ""},
      {Sta("g", "(-PDOa:(-VPR:[1])),(-OSB:z)"), TJT_JEZIK_SL, "b", "PDOa:(-V"},
      {Sta("g", "(-X:y),(-PDOa:(-VPR:[1]))"), TJT_JEZIK_SL, "b", "PDOa:(-V"},
      {Sta("g", "(-X:[0]),(-PDOa:(-VPR:[1]))"), TJT_JEZIK_SL, "b", ""},
      {Sta("g", "(-PDOa:(-VPR:[1])),(-IGR:z)"), TJT_JEZIK_SL, "b", ""},
      {Sta("g", "(-PDOa:(-ORI:(-VPR:[1])),x)"), TJT_JEZIK_SL, "b", ""},
      {Sta("g", "(*VPRv:[1]),(-OSB:x)"), TJT_JEZIK_SL, "b", "VPRv:[1]"},
      {Sta("g", "(*VPRv:[1]),(-OSB:x)"), TJT_JEZIK_SL, "a", ""},
      {Sta("g", "(*VPRv:[1]),(-OSB:x)"), TJT_JEZIK_EN, "a", "VPRv:[1]"},
      {Sta("g", "(-VEZoq:x)"), TJT_JEZIK_SL, "b", "VEZoq:x)"},
      {Sta("g", "(-X:x)"), TJT_JEZIK_SL, "b", ""},
  };
  for (const Primer &p : primeri) {
    SCOPED_TRACE(p.besedilo + " " + p.prva);
    Okolje e(std::string(p.prva) + " c d e f g", p.jezik);
    e.Segmenti({{0, 2}, {2, 4}, {4, 6}});
    e.Kandidat(0, 2, p.besedilo);
    // The second pass makes a call even for a group without a connective, and its first call
    // carries the connective if there is one; later calls drop it, so klici[0] is the one to read.
    e.a.PoveziNadaljevanja(0, 1, 0);
    ASSERT_FALSE(e.a.klici.empty());
    EXPECT_EQ(e.a.klici[0].veznik, p.veznik);
  }
}

// The group is searched for first without the held letters and then, if there are any, with them.
// The last search, with the held clause cleared and value 0, follows for "VEZod:" but not for
// "VEZodn", "VEZog" or a group without a connective.
TEST(Nadaljevanja, PrviPrehodIsce) {
  struct Primer {
    std::string besedilo;
    const char *crke;
    std::vector<std::string> klici;
  } primeri[] = {
      {Sta("g", "(-VEZod:x)"), "", {"11v:1", "12:0"}},
      {Sta("g", "(-VEZod:x)"), "e", {"11v:1", "11cv:1", "12:0"}},
      {Sta("g", "(-VEZodn:x)"), "", {"11v:1"}},
      {Sta("g", "(-VEZog:x)"), "", {"11v:1"}},
      {Sta("g"), "", {"11:1"}},
  };
  for (const Primer &p : primeri) {
    SCOPED_TRACE(p.besedilo + " " + p.crke);
    Poved e;
    e.Kandidat(0, 2, p.besedilo, 0, "----", Crke(p.crke));
    e.a.PoveziNadaljevanja(0, 1, 1);
    EXPECT_EQ(e.a.Opisi(), p.klici);
    // The search with the held clause cleared is of the group's segment.
    for (const auto &k : e.a.klici) EXPECT_EQ(k.segment, 1);
  }
}

// Searches come in pairs: mode 1 with the connective, then mode 2 without it. Held letters add a
// second pair. A negated clause keeps its flag in both, and with letters a third pair repeats the
// search with the flag dropped. The cleared search of the first pass does not occur here.
TEST(Nadaljevanja, DrugiPrehodIsce) {
  auto Zanikan = [](T_KANDIDAT_STAVKA &k) {
    k.stanje.zastavice |= STAVEK_ZANIKAN;
    std::memcpy(k.stanje.crke + 12, "e", 1);
  };
  struct Primer {
    std::function<void(T_KANDIDAT_STAVKA &)> nastavi;
    std::vector<std::string> klici;
  } primeri[] = {
      {{}, {"11v:1", "21:1"}},
      {Crke("e"), {"11v:1", "21:1", "11cv:1", "21c:1"}},
      {Zanikan, {"11vz:1", "21z:1", "11cvz:1", "21cz:1", "11cv:1", "21c:1"}},
      {[](T_KANDIDAT_STAVKA &k) { k.stanje.zastavice |= STAVEK_ZANIKAN; }, {"11vz:1", "21z:1"}},
  };
  for (const Primer &p : primeri) {
    Poved e;
    e.Kandidat(0, 2, Sta("g", "(-VEZod:x)"), 0, "----", p.nastavi);
    e.a.PoveziNadaljevanja(0, 1, 0);
    EXPECT_EQ(e.a.Opisi(), p.klici);
  }
}

TEST(Nadaljevanja, BrezIskanjaMimoZacetkaSegmentaInZV) {
  for (const std::string &t : {Sta("g", "(-VEZod:x)"), Sta("g---v", "(-VEZod:x)")}) {
    Poved e;
    // Word 3 lies inside segment 1, so no segment starts where that clause ends. The "g---v"
    // clause does end at a segment start and is still not searched for. In both cases the group
    // itself is made.
    e.Kandidat(0, t == Sta("g", "(-VEZod:x)") ? 3 : 2, t);
    e.a.PoveziNadaljevanja(0, 1, 1);
    EXPECT_EQ(e.Skupin(), 1);
    EXPECT_TRUE(e.a.klici.empty());
  }
}

// A clause with VEZor also opens a partner group with VEZoq, and the other way round; only that
// one letter is exchanged, so the rest of the text stays "x". When clauses of both sorts are
// present they form the two groups themselves, as the "y" in the last row shows, and no third is
// made.
TEST(Nadaljevanja, KorelativnaSkupina) {
  struct Primer {
    std::vector<std::string> besedila;
    std::vector<std::string> vezniki;
  } primeri[] = {
      {{Sta("g", "(-VEZor:x)")}, {"VEZor:x)", "VEZor:x)", "VEZoq:x)", "VEZoq:x)"}},
      {{Sta("g", "(-VEZoq:x)")}, {"VEZoq:x)", "VEZoq:x)", "VEZor:x)", "VEZor:x)"}},
      {{Sta("g", "(-VEZor:x)"), Sta("g", "(-VEZoq:y)")}, {"VEZor:x)", "VEZor:x)", "VEZoq:y)", "VEZoq:y)"}},
  };
  for (const Primer &p : primeri) {
    SCOPED_TRACE(p.besedila[0]);
    Poved e;
    for (const auto &t : p.besedila) e.Kandidat(0, 2, t);
    e.a.PoveziNadaljevanja(0, static_cast<int32_t>(p.besedila.size()), 0);
    std::vector<std::string> vezniki;
    for (const auto &k : e.a.klici) vezniki.push_back(k.veznik.empty() ? "-" : k.veznik);
    // The second call of each group is the one without the connective.
    std::vector<std::string> pricakovani = p.vezniki;
    pricakovani[1] = pricakovani[3] = "-";
    EXPECT_EQ(vezniki, pricakovani);
    EXPECT_EQ(e.Skupin(), 2);
  }
  Poved e;
  e.Kandidat(0, 2, Sta("g", "(-VEZor:x)"));
  e.a.PoveziNadaljevanja(0, 1, 1);
  EXPECT_EQ(e.a.kandidati[0].skupina, -1);
  // The partner group has no clause of its own, so the clause that gave rise to it carries the
  // partner's id in its second field.
  EXPECT_EQ(e.a.kandidati[0].skupina2, -2);
}

TEST(Nadaljevanja, DelovniZapisInZadrzaniStavek) {
  const std::string telo = "(1OSB:(-SFR:(-DSF:(-PFR:a),(-JED:(-NOZ:b)))),(0PVD:[1]),(-VEZod:c)";
  struct Primer {
    std::string besedilo;
    std::string osebek, clen;
    bool crke;
  } primeri[] = {
      {Sta("g", telo), "(-SFR:(-DSF:(-PFR:", "(0PVD:", true},
      {Sta("g", "(1OSB:(-SFR:(-DSF:(-JED:(-NOZ:b)))),(0PVD:[1]),(-VEZod:c)"), "", "(0PVD:", true},
      {Sta("r", telo), "(-SFR:(-DSF:(-PFR:", "", false},
  };
  for (const Primer &p : primeri) {
    SCOPED_TRACE(p.besedilo);
    Poved e;
    // The clause's list names unit 7, which is a valid index only with at least eight units.
    e.a.steviloEnot = 8;
    const int32_t c = e.Kandidat(0, 2, p.besedilo, 0, "gd--", [](T_KANDIDAT_STAVKA &k) {
      // The sixteen letters are split: the first twelve go to the working record as the group's
      // letters, the last four, "ezs-", to the held clause.
      std::memcpy(k.stanje.crke, "pezsabcdefghezs-", 16);
      k.stanje.vrstaPovedka = 3;
      k.stanje.crkaPovedka = 'x';
      k.stanje.crkaStavka = 'y';
      k.stanje.steviloGlagolov = 2;
    });
    e.Seznam(c, {-1, 7});
    e.a.PoveziNadaljevanja(0, 1, 0);
    ASSERT_FALSE(e.a.klici.empty());
    // The letters are held only in the repeated searches, so the last call is the one that shows
    // them. An "r" clause holds no letters, no clen and no unit in any call.
    const auto &k = e.a.klici.back();
    // The working record describes the segment to be searched, not the held clause: it starts at
    // word 2 and has the soft boundary of segment 1.
    EXPECT_EQ(k.zacetek, 2);
    EXPECT_EQ(k.mehka, 1);
    EXPECT_EQ(k.trenutni, 2);
    EXPECT_EQ(k.crke, "pezsabcdefgh");
    // The two kind letters are packed with the first in the low byte: 103 + 100 * 256 = 25703.
    // They come from "gd--" and not from the text, since the "r" clause gives the same value.
    EXPECT_EQ(k.stikalo, static_cast<int16_t>('g' | 'd' << 8));
    EXPECT_EQ(std::string(k.z.crkePovedka, 4), std::string({3, 'x', 'y', 2}));
    EXPECT_EQ(k.osebek, p.osebek);
    EXPECT_EQ(k.clen, p.clen);
    EXPECT_EQ(k.z.zastavicaCrk, p.crke ? 1 : 0);
    EXPECT_EQ(std::string(k.z.crke, 4), p.crke ? std::string("ezs-") : std::string(4, '\0'));
    // The -1 in the list stands for no unit and is passed over in favour of 7.
    EXPECT_EQ(k.z.enota, p.crke ? 7 : -1);
    EXPECT_EQ(k.z.koncnaBeseda, 2);
  }
}

TEST(Nadaljevanja, NoviStavkiIskanjSeTudiZdruzijo) {
  Poved e;
  e.Kandidat(0, 2, Sta("g", "(-VEZod:x)"));
  e.a.ob = [](Zapisovalec &a) {
    // Adds a clause during the first search only; without this check the later searches would
    // append further copies.
    if (a.klici.size() != 1) return;
    T_KANDIDAT_STAVKA &k = a.kandidati[a.steviloKandidatov];
    // The slot is cleared first so that no old group ids or flags are taken for the new clause's
    // own.
    std::memset(static_cast<void *>(&k), 0, sizeof k);
    k.prvaBeseda = 2;
    k.koncnaBeseda = 4;
    // A real search marks what it finds with the id it was given, and the hook does the same, so
    // the new clause continues group 1.
    k.skupina = a.klici[0].vrednost;
    const std::string t = Sta("g", "(-VEZod:y)");
    k.besedilo = a.dolzinaBesedilaKandidatov;
    std::memcpy(a.besediloKandidatov + k.besedilo, t.c_str(), t.size() + 1);
    a.dolzinaBesedilaKandidatov += static_cast<int32_t>(t.size()) + 1;
    ++a.steviloKandidatov;
  };
  e.a.PoveziNadaljevanja(0, 1, 0);
  // The range passed in ends at candidate 1, yet the clause added at that index is grouped as
  // well. It ends at word 4, so its own group 2 is searched for at segment 2, and its id goes into
  // the second field because the first already holds 1.
  ASSERT_EQ(e.a.klici.size(), 4u);
  EXPECT_EQ(e.a.klici[2].segment, 2);
  EXPECT_EQ(e.a.klici[2].vrednost, 2);
  EXPECT_EQ(e.a.kandidati[1].skupina, 1);
  EXPECT_EQ(e.a.kandidati[1].skupina2, -2);
}

// These rules change clauses that start where the new one ends. In Slovene a "g----r" clause hands
// its text to a following "g--b-p" one, unless that has a NOZ subject or lacks the "b". Two
// "g---v" clauses in a row add 10010000 to the second, unless its first letter is "p".
TEST(Nadaljevanja, ZakljucekOdnosnihInZV) {
  const std::string noz = "(1OSB:(-SFR:(-DSF:(-JED:(-NOZ:x)))))";
  struct Primer {
    int32_t jezik;
    std::string nov, star;
    std::function<void(T_KANDIDAT_STAVKA &)> nastaviStarega;
    std::string zapisan;
    int64_t ocena;
  } primeri[] = {
      {TJT_JEZIK_SL, Sta("g----r"), Sta("g--b-p"), {}, Sta("g----r"), 0},
      {TJT_JEZIK_SL, Sta("g----r"), Sta("g--b-p", noz), {}, Sta("g--b-p", noz), 0},
      {TJT_JEZIK_SL, Sta("g----r"), Sta("g----p"), {}, Sta("g----p"), 0},
      {TJT_JEZIK_EN, Sta("g----r"), Sta("g--b-p"), {}, Sta("g--b-p"), 0},
      {TJT_JEZIK_SL, Sta("g---v"), Sta("g---v"), {}, Sta("g---v"), 10010000},
      {TJT_JEZIK_SL, Sta("g---v"), Sta("g---v"), [](T_KANDIDAT_STAVKA &k) { k.stanje.crke[0] = 'p'; },
       Sta("g---v"), 0},
      {TJT_JEZIK_SL, Sta("g---v"), Sta("g"), {}, Sta("g"), 0},
  };
  for (const Primer &p : primeri) {
    SCOPED_TRACE(p.nov + " " + p.star);
    Poved e(p.jezik);
    e.Kandidat(2, 4, p.star, 0, "----", p.nastaviStarega);
    e.Kandidat(3, 4, p.star);  // starts elsewhere
    e.Kandidat(0, 2, p.nov);
    // Only candidate 2, the new clause over words 0 to 2, is in the range; the others are there to
    // be changed or left alone. Candidate 1 has the same text as candidate 0 but starts at word 3,
    // so it must keep its text and score.
    e.a.PoveziNadaljevanja(2, 3, 0);
    EXPECT_EQ(e.Besedilo(0), p.zapisan);
    EXPECT_EQ(e.a.kandidati[0].ocena, p.ocena);
    EXPECT_EQ(e.Besedilo(1), p.star);
    EXPECT_EQ(e.a.kandidati[1].ocena, 0);
  }
}

TEST(Nadaljevanja, UstavitevNeNaredi) {
  Poved e;
  e.Kandidat(0, 2, Sta("g", "(-VEZod:x)"));
  // A stop that is already set is seen before the grouping starts, so not even a group is made.
  e.a.prekinjeno = 1;
  e.a.PoveziNadaljevanja(0, 1, 1);
  EXPECT_EQ(e.Skupin(), 0);
  EXPECT_TRUE(e.a.klici.empty());
  // A stop asked for during the searches ends them.
  Poved f;
  f.Kandidat(0, 2, Sta("g", "(-VEZod:x)"));
  f.zbirka.NastaviPrekinitev(0);
  f.a.PoveziNadaljevanja(0, 1, 1);
  // This clause would otherwise bring two searches in the first pass, "11v:1" and "12:0"; the stop
  // is noticed after the first and remains set in prekinjeno.
  EXPECT_EQ(f.a.klici.size(), 1u);
  EXPECT_EQ(f.a.prekinjeno, 1);
}

// Random candidates: at most ten groups a call, each search at a segment
// of the sentence, with the group's id or, held unchanged, 0.
TEST(Nadaljevanja, NakljucniKandidati) {
  // A fixed seed repeats the same sentences on every run, so the round number in a failure message
  // is enough to find the case again.
  std::mt19937 g(271226);
  Okolje e;
  for (int32_t primer = 0; primer < 3000; ++primer) {
    SCOPED_TRACE(primer);
    // The parser is shared by the rounds, so the recorded calls and the group counter must be
    // reset; otherwise the limit of ten would add up over them.
    e.a.klici.clear();
    e.a.stevecSkupin = 0;
    const int32_t kandidatov = 1 + static_cast<int32_t>(g() % 16);
    NakljucnaPoved(e, g, 1 + static_cast<int32_t>(g() % 10), kandidatov);
    // Negative ids would pass for groups already given out although the counter is back at 0.
    // Positive ones stay, so clauses that continue another group are covered too.
    for (int32_t i = 0; i < kandidatov; ++i) e.a.kandidati[i].skupina = std::max(e.a.kandidati[i].skupina, 0);
    e.a.jezik = g() % 4 ? TJT_JEZIK_SL : TJT_JEZIK_EN;
    const int32_t prvi = static_cast<int32_t>(g() % static_cast<uint32_t>(kandidatov));
    e.a.PoveziNadaljevanja(prvi, kandidatov, static_cast<int32_t>(g() % 2));
    EXPECT_LE(e.a.stevecSkupin, 10);
    for (const auto &k : e.a.klici) {
      ASSERT_TRUE(k.segment >= 0 && k.segment < e.a.steviloSegmentov);
      // The segment searched must begin exactly where the held clause ends.
      EXPECT_EQ(e.a.segmenti[k.segment].zacetek, k.z.koncnaBeseda);
      // Kind 2 is the search with the held clause cleared, which belongs to no group and so has
      // value 0; the others must name a group that exists by the end of the call.
      EXPECT_TRUE(k.vrsta == 2 ? k.vrednost == 0 : k.vrednost >= 1 && k.vrednost <= e.a.stevecSkupin);
    }
  }
}

}  // namespace
