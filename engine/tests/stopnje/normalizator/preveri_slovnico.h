// Runs every recognizer of the normaliser's grammar at positions of a text
// and checks what a match promises the readers: it starts at the position
// and stays inside the text, the parts it reports lie inside it, its values
// are those of its characters (read here by rules of their own), and the
// work is linear in the text read. For the normal suite and a fuzz target.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/vzorci/regrazredi.h"
#include "engine/stopnje/normalizator/slovnica.h"

namespace testni {

using RReg = RRegElementP<char16_t>;

// Stands in front of a leaf recognizer and counts its tries.
class RStejec : public RReg {
 public:
  RStejec(RReg *del_, size_t *klici_) : del(del_), klici(klici_) {}
  bool Razpoznaj(const char16_t *besedilo, size_t pos, size_t len, unsigned zastavice) override {
    ++*klici;
    bool r = del->Razpoznaj(besedilo, pos, len, zastavice);
    zacetek = del->zacetek;
    konec = del->konec;
    return r;
  }
  void Ponastavi() override {
    del->Ponastavi();
    NiRezultata();
  }

  RReg *del;
  size_t *klici;
};

// The value of a digit character, or -1: ASCII and full-width digits, the
// circled, parenthesised and dingbat circled 1 to 9, the circled zero, "o"
// and "O" for 0, "l" (and "L" without case) for 1.
inline int StevkaZnaka(char16_t c, bool brezVelikosti) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'\uFF10' && c <= u'\uFF19') return c - u'\uFF10';
  if (c == u'o' || c == u'O' || c == u'\u24EA') return 0;
  if (c == u'l' || (brezVelikosti && c == u'L')) return 1;
  for (char16_t prva : {u'\u2460', u'\u2474', u'\u2776', u'\u2780', u'\u278A'})
    if (c >= prva && c < prva + 9) return c - prva + 1;
  return -1;
}

// The digits of [od, do_) as a number: modulo 2^64, and whether the true
// value passes what the grammar can say.
struct T_STEVILO {
  uint64_t vrednost = 0;
  bool prevelika = false;
  size_t stevk = 0;
};

inline T_STEVILO Preberi(const char16_t *t, size_t od, size_t do_, bool brezVelikosti) {
  T_STEVILO s;
  for (size_t i = od; i < do_; ++i) {
    int d = StevkaZnaka(t[i], brezVelikosti);
    if (d < 0) continue;
    if (s.vrednost > (ORA_NAJVECJE_STEVILO - static_cast<uint64_t>(d)) / 10) s.prevelika = true;
    s.vrednost = s.vrednost * 10 + static_cast<uint64_t>(d);
    ++s.stevk;
  }
  return s;
}

inline int RimskiSimbol(char16_t c) {
  struct {
    const char16_t *znaki;
    int vrednost;
  } const simboli[] = {{u"Ii\u2160\u2170", 1},    {u"Vv\u2164\u2174", 5},   {u"Xx\u2169\u2179", 10},
                       {u"Ll\u216C\u217C", 50},   {u"Cc\u216D\u217D", 100}, {u"Dd\u216E\u217E", 500},
                       {u"Mm\u216F\u217F", 1000}, {u"\u2180", 1000},        {u"\u2181", 5000},
                       {u"\u2182", 10000}};
  for (const auto &s : simboli)
    for (const char16_t *z = s.znaki; *z; ++z)
      if (*z == c) return s.vrednost;
  return 0;
}

class RPreverjanje {
 public:
  ROraSlovnica g;
  size_t klici = 0;

  // The leaves that every character costs (digit sets, Roman symbols, phone
  // digits) go through counters.
  RPreverjanje() {
    RReg *stevke[10];
    for (int k = 0; k < 10; ++k) stevke[k] = Stej(&g.naboriStevk[k]);
    for (ROraSlovnica::Celo *c :
         {&g.celo, &g.stevec, &g.imenovalec, &g.decimalke, &g.eksponent, &g.rezultatLevo, &g.rezultatDesno,
          &g.dan, &g.mesec, &g.leto, &g.ure, &g.minute, &g.sekunde, &g.delciSekunde})
      for (int k = 0; k < 10; ++k) c->stevke[k] = stevke[k];
    for (int k = 0; k < 10; ++k) g.ipv4.stevke[k] = Stej(&g.stevke[k]);
    for (int k = 0; k < 9; ++k) g.rimsko.simboli[k] = Stej(&g.rimskiSimboli[k]);
    g.telefonska.stevka = Stej(&g.telefonskeStevke);
  }

  // Every recognizer at pos, with the flags the normaliser gives it and
  // `dodatne` besides.
  void Preveri(const char16_t *t, size_t n, size_t pos, unsigned dodatne) {
    t_ = t;
    n_ = n;
    p_ = pos;
    konecBesedila_ = pos;
    while (konecBesedila_ < n && t[konecBesedila_]) ++konecBesedila_;
    SCOPED_TRACE(::testing::Message() << "at " << pos);
    if (Poskusi("integer", g.celo, dodatne)) {
      T_STEVILO s = Preberi(t, pos, g.celo.konec, false);
      EXPECT_EQ(s.stevk, g.celo.konec - pos);
      EXPECT_EQ(g.celo.vrednost, s.vrednost);
      EXPECT_EQ(g.celo.prekoracen, s.prevelika);
      if (g.celo.konec < konecBesedila_) {
        EXPECT_LT(StevkaZnaka(t[g.celo.konec], false), 0);
      }
    }
    if (Poskusi("grouped integer", g.celoTisocice, dodatne)) SkupineStevk();
    if (Poskusi("decimal number", g.decimalno, dodatne)) {
      Decimalno();
    } else {
      EXPECT_TRUE(std::isnan(g.decimalno.vrednost));
    }
    if (Poskusi("rational number", g.racionalno, dodatne)) Racionalno();
    if (Poskusi("Roman numeral", g.rimsko, dodatne)) Rimsko();
    if (Poskusi("money amount", g.monetarno, dodatne | REG_BREZ_VELIKOSTI)) {
      Notri({&g.plus, &g.minus, &g.plusMinus, &g.valuta, &g.celo, &g.lociloDecimalk, &g.decimalke});
      EXPECT_TRUE(g.valuta.Ujema());
      EXPECT_TRUE(g.celo.Ujema() || g.decimalke.Ujema());
    }
    if (Poskusi("score", g.rezultat, dodatne | REG_BREZ_VELIKOSTI)) {
      Notri({&g.rezultatLevo, &g.rezultatLocilo, &g.rezultatDesno});
      EXPECT_EQ(g.rezultatLevo.zacetek, pos);
      EXPECT_EQ(g.rezultatDesno.konec, g.rezultat.konec);
    }
    for (int k = 0; k < ROraSlovnica::STEVILO_DATUMOV; ++k) {
      RRegElDatumP<char16_t> &d = g.datumi[k];
      if (Poskusi("date", d, dodatne)) {
        Datum(d, 1u << k);
      } else {
        EXPECT_EQ(d.format, 0u);
      }
    }
    if (Poskusi("time", g.cas, dodatne)) Cas();
    if (Poskusi("IPv4 address", g.ipv4, dodatne)) {
      for (int i = 0; i < 4; ++i) {
        const T_REGOBSEG &o = g.ipv4.oktete[i];
        EXPECT_LT(o.zacetek, o.konec);
        EXPECT_GE(o.zacetek, i ? g.ipv4.oktete[i - 1].konec + 1 : pos);
        EXPECT_LE(o.konec, g.ipv4.konec);
        EXPECT_LE(Preberi(t, o.zacetek, o.konec, false).vrednost, 255u);
      }
    }
    if (Poskusi("phone number", g.telefonska, dodatne)) {
      Telefon();
    } else {
      EXPECT_EQ(g.telefonska.stevilka.VrniDolzino(), 0u);
    }
  }

 private:
  RReg *Stej(RReg *del) {
    stejci_.push_back(std::make_unique<RStejec>(del, &klici));
    return stejci_.back().get();
  }

  // Tries r and checks its range and the work it took.
  bool Poskusi(const char *ime, RReg &r, unsigned zastavice) {
    klici = 0;
    bool ujema = r.Razpoznaj(t_, p_, n_, zastavice);
    ime_ = ime;
    EXPECT_LE(klici, 64 * (n_ - p_ + 4)) << ime;
    EXPECT_EQ(ujema, r.Ujema()) << ime;
    if (ujema) {
      EXPECT_EQ(r.zacetek, p_) << ime;
      EXPECT_GT(r.konec, p_) << ime;
      EXPECT_LE(r.konec, konecBesedila_) << ime;
      konec_ = r.konec;
    } else {
      EXPECT_EQ(r.zacetek, p_ + 1) << ime;
      EXPECT_EQ(r.konec, p_) << ime;
    }
    return ujema;
  }

  // The parts that matched lie inside the match.
  void Notri(std::initializer_list<const RReg *> deli) {
    for (const RReg *d : deli)
      if (d->Ujema()) {
        EXPECT_GE(d->zacetek, p_) << ime_;
        EXPECT_LE(d->konec, konec_) << ime_;
      }
  }

  static bool V(std::u16string_view nabor, char16_t c) { return nabor.find(c) != nabor.npos; }

  void SkupineStevk() {
    const RRegElStevnikCeli10LTP<char16_t> &c = g.celoTisocice;
    T_STEVILO s = Preberi(t_, p_, c.konec, false);
    EXPECT_EQ(c.vrednost, s.vrednost);
    EXPECT_EQ(c.prekoracen, s.prevelika);
    EXPECT_EQ(c.steviloStevk, s.stevk);
    // A first group, then groups of three, each after the first separator.
    size_t i = p_, prva = 0;
    while (i < c.konec && StevkaZnaka(t_[i], false) >= 0) ++i;
    char16_t locilo = 0;
    bool zdruzeno = false;
    while (i < c.konec) {
      if (!locilo) {
        EXPECT_LE(i - p_, 3u);
        locilo = t_[i];
        EXPECT_TRUE(V(u".\u066C ", locilo));
      }
      EXPECT_EQ(t_[i], locilo);
      for (prva = ++i; i < c.konec && StevkaZnaka(t_[i], false) >= 0;) ++i;
      EXPECT_EQ(i - prva, 3u);
      zdruzeno = true;
    }
    EXPECT_EQ(c.zdruzeno, zdruzeno);
  }

  void Decimalno() {
    const RRegElSteviloDecimalnoP<char16_t> &d = g.decimalno;
    Notri({&g.plus, &g.minus, &g.plusMinus, &g.celoTisocice, &g.lociloDecimalk, &g.decimalke,
           &g.eksponentCrka, &g.eksponentPlus, &g.eksponentMinus, &g.eksponent});
    EXPECT_FALSE(std::isnan(d.vrednost));
    EXPECT_TRUE(g.celoTisocice.Ujema() || g.decimalke.Ujema());
    EXPECT_EQ(g.lociloDecimalk.Ujema(), g.decimalke.Ujema());
    T_STEVILO celo, decimalke, eksponent;
    if (g.celoTisocice.Ujema()) celo = Preberi(t_, g.celoTisocice.zacetek, g.celoTisocice.konec, false);
    if (g.decimalke.Ujema()) decimalke = Preberi(t_, g.decimalke.zacetek, g.decimalke.konec, false);
    if (g.eksponent.Ujema()) eksponent = Preberi(t_, g.eksponent.zacetek, g.eksponent.konec, false);
    EXPECT_EQ(d.prekoracen, celo.prevelika || decimalke.prevelika || eksponent.prevelika);
    if (!g.eksponent.Ujema() && celo.stevk + decimalke.stevk <= 15) {
      double v =
          static_cast<double>(celo.vrednost) +
          static_cast<double>(decimalke.vrednost) / std::pow(10.0, static_cast<double>(decimalke.stevk));
      if (g.minus.Ujema()) v = -v;
      EXPECT_NEAR(d.vrednost, v, 1e-9 * (1 + std::fabs(v)));
    }
  }

  void Racionalno() {
    Notri({&g.plus, &g.minus, &g.plusMinus, &g.celo, &g.ulomek, &g.stevec, &g.ulomkovaCrta, &g.imenovalec});
    EXPECT_TRUE(g.celo.Ujema() || g.ulomek.Ujema());
    if (!g.ulomek.Ujema()) return;
    EXPECT_EQ(g.ulomek.konec, konec_);
    EXPECT_EQ(g.stevec.zacetek, g.ulomek.zacetek);
    EXPECT_EQ(g.ulomkovaCrta.zacetek, g.stevec.konec);
    EXPECT_EQ(g.imenovalec.zacetek, g.ulomkovaCrta.konec);
    EXPECT_EQ(g.imenovalec.konec, g.ulomek.konec);
    if (g.celo.Ujema()) {
      EXPECT_LT(g.celo.konec, g.ulomek.zacetek);
      for (size_t i = g.celo.konec; i < g.ulomek.zacetek; ++i) EXPECT_TRUE(RegJePresledek(t_[i], nullptr));
    }
  }

  // The value of the symbols by the usual reading: a symbol before a larger
  // one counts negative.
  void Rimsko() {
    uint64_t v = 0;
    for (size_t i = p_; i < konec_; ++i) {
      int g1 = RimskiSimbol(t_[i]);
      ASSERT_GT(g1, 0);
      int g2 = i + 1 < konec_ ? RimskiSimbol(t_[i + 1]) : 0;
      v = g1 < g2 ? v - static_cast<uint64_t>(g1) : v + static_cast<uint64_t>(g1);
    }
    EXPECT_EQ(g.rimsko.vrednost, v);
  }

  void Datum(const RRegElDatumP<char16_t> &d, unsigned format) {
    EXPECT_EQ(d.format, format);
    Notri({&g.dan, &g.mesec, &g.leto});
    EXPECT_EQ(g.dan.Ujema(), format != DATUM_YM && format != DATUM_MY);
    EXPECT_EQ(g.leto.Ujema(), format != DATUM_DM && format != DATUM_MD);
    ASSERT_TRUE(g.mesec.Ujema());
    T_STEVILO m = Preberi(t_, g.mesec.zacetek, g.mesec.konec, false);
    EXPECT_FALSE(m.prevelika);
    EXPECT_TRUE(m.vrednost >= 1 && m.vrednost <= 12);
    if (g.dan.Ujema()) {
      T_STEVILO dan = Preberi(t_, g.dan.zacetek, g.dan.konec, false);
      EXPECT_FALSE(dan.prevelika);
      EXPECT_TRUE(JeVeljavenDan(dan.vrednost, m.vrednost));
    }
  }

  void Cas() {
    Notri({&g.ure, &g.minute, &g.sekunde, &g.delciSekunde, &g.lociloDecimalk});
    ASSERT_TRUE(g.ure.Ujema() && g.minute.Ujema());
    EXPECT_EQ(g.ure.zacetek, p_);
    EXPECT_EQ(g.minute.zacetek, g.ure.konec + 1);
    T_STEVILO m = Preberi(t_, g.minute.zacetek, g.minute.konec, false);
    EXPECT_TRUE(!m.prevelika && m.vrednost < 60);
    if (g.sekunde.Ujema()) {
      T_STEVILO s = Preberi(t_, g.sekunde.zacetek, g.sekunde.konec, false);
      EXPECT_TRUE(!s.prevelika && s.vrednost < 60);
    }
    if (g.delciSekunde.Ujema()) {
      EXPECT_TRUE(g.sekunde.Ujema());
      T_STEVILO f = Preberi(t_, g.delciSekunde.zacetek, g.delciSekunde.konec, false);
      EXPECT_TRUE(!f.prevelika && f.vrednost < 1000);
    }
  }

  // The collected number is the match without its dashes and white space,
  // and the match ends in a digit or the closing bracket.
  void Telefon() {
    std::u16string zbrano;
    for (size_t i = p_; i < konec_; ++i) {
      char16_t c = t_[i];
      if (!RegJePresledek(c, nullptr) && !V(u"-\u00AD\u2010\u2011\u2012\u2013\u2014\uFE58/", c)) zbrano += c;
    }
    const RNizU &s = g.telefonska.stevilka;
    EXPECT_EQ(std::u16string(s.VrniNiz(), s.VrniDolzino()), zbrano);
    for (char16_t c : zbrano) EXPECT_TRUE(V(u"+0123456789*#()", c));
    EXPECT_TRUE(V(u"0123456789*#)", t_[konec_ - 1]));
  }

  std::vector<std::unique_ptr<RStejec>> stejci_;
  const char16_t *t_ = nullptr;
  size_t n_ = 0, p_ = 0, konec_ = 0, konecBesedila_ = 0;
  const char *ime_ = "";
};

// Where to try a text of n units: everywhere when it is short, else its
// start, its end and some places between.
inline std::vector<size_t> Polozaji(size_t n) {
  std::vector<size_t> p;
  if (n <= 128) {
    for (size_t i = 0; i <= n; ++i) p.push_back(i);
    return p;
  }
  for (size_t i = 0; i < 16; ++i) p.push_back(i);
  for (size_t i = 1; i < 16; ++i) p.push_back(n * i / 16);
  for (size_t i = n - 16; i <= n; ++i) p.push_back(i);
  return p;
}

}  // namespace testni
