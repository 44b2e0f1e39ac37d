// The URL, path and e-mail recognizers.
#include "lang/tokenizer/regurl.h"

#include <gtest/gtest.h>

#include <string>

#include "base/vzorci/regnaslovi.h"
#include "lang/tests/support/reg_pomoc.h"

namespace {

// The tokenizer's address grammar over plain 8-bit text.
struct Naslovi : Lastnik<char> {
  RRegElementP<char> *stevke[16];
  RRegElZnakP<char> *pika = Znak('.'), *dvopicje = Znak(':'), *posevnica = Znak('/');
  RRegElZnakP<char> *afna = Znak('@'), *oklepaj = Znak('['), *zaklepaj = Znak(']');
  RRegElIPv4NaslovP<char> *ipv4;
  RRegElIPv6NaslovP<char> *ipv6, *ipv6URL;
  RRegElDNSNaslovZnakP<char> *znakDNS = Nov<RRegElDNSNaslovZnakP<char>>(true);
  RRegElDNSNaslovP<char> *dns = Nov<RRegElDNSNaslovP<char>>(false, znakDNS, pika);
  RRegElPonavljanjeP<char> *uporabnik =
      Nov<RRegElPonavljanjeP<char>>(Nov<RRegElURLUporabnikZnakP<char>>(), 1, SIZE_MAX, true);
  RRegElPonavljanjeP<char> *geslo =
      Nov<RRegElPonavljanjeP<char>>(Nov<RRegElURLGesloZnakP<char>>(), 1, SIZE_MAX, true);
  RRegElVejitevNizovP<char> *shemaHttp = Nov<RRegElVejitevNizovP<char>>("https\0http\0", 12);
  RRegElNizP<char> *shemaFtp = Nov<RRegElNizP<char>>("ftp", 3);
  RRegElNizP<char> *shemaMailto = Nov<RRegElNizP<char>>("mailto", 6);
  RRegElNizP<char> *shemaFile = Nov<RRegElNizP<char>>("file", 4);
  RRegElStevnikCeli10P<char> *vrata;
  RRegElURLPotP<char> *pot = Nov<RRegElURLPotP<char>>(Nov<RRegElURLPotZnakP<char>>(), Znak('?'), Znak('#'));
  RRegElURLNaslovP<char> *url;
  RRegElEPostaNaslovP<char> *ePosta;

  Naslovi() {
    for (int k = 0; k < 16; ++k) {
      char nabor[3] = {char(k < 10 ? '0' + k : 'a' + k - 10), char(k < 10 ? 0 : 'A' + k - 10), 0};
      stevke[k] = Maska(nabor);
    }
    vrata = Celo(stevke);
    ipv4 = Nov<RRegElIPv4NaslovP<char>>(stevke[0], stevke[1], stevke[2], stevke[3], stevke[4], stevke[5],
                                        stevke[6], stevke[7], stevke[8], stevke[9], pika);
    auto *obmocje = Nov<RRegElPonavljanjeP<char>>(Nov<RRegElIPv6IDObmocjaZnakP<char>>(), 0, SIZE_MAX, true);
    auto v6 = [&](RRegElementP<char> *oznaka) {
      RRegElementP<char> **s = stevke;
      return Nov<RRegElIPv6NaslovP<char>>(s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], s[8], s[9], s[10],
                                          s[11], s[12], s[13], s[14], s[15], dvopicje, oznaka, obmocje);
    };
    ipv6 = v6(Znak('%'));
    ipv6URL = v6(Nov<RRegElNizP<char>>("%25", 3));
    url = Nov<RRegElURLNaslovP<char>>(shemaHttp, shemaFtp, shemaMailto, shemaFile, uporabnik, geslo, ipv4,
                                      ipv6URL, dns, vrata, pot, dvopicje, posevnica, afna, oklepaj, zaklepaj);
    ePosta = Nov<RRegElEPostaNaslovP<char>>(uporabnik, ipv4, ipv6, dns, afna, oklepaj, zaklepaj);
  }
};

std::string Del(const std::string &s, const RRegElementP<char> *r) {
  return r->Ujema() ? s.substr(r->zacetek, r->konec - r->zacetek) : "-";
}
std::string Del(const std::string &s, const T_REGOBSEG &o) {
  return o.konec >= o.zacetek ? s.substr(o.zacetek, o.konec - o.zacetek) : "-";
}

TEST(RegEPosta, UserAtHostInItsThreeForms) {
  Naslovi g;
  const struct {
    std::string besedilo;
    size_t konec;  // 0: no match
    const char *gostitelj;
  } primeri[] = {
      {"janez.novak@arnes.si", 20, "dns"},
      {"a@[192.168.1.2]", 15, "ipv4"},
      {"a@[fe80::1%eth0]", 16, "ipv6"},
      {"a@b.si.", 6, "dns"},
      {"a@[1.2.3.256]", 0, nullptr},
      {"@x.si", 0, nullptr},
      {"a@", 0, nullptr},
      {"a.si", 0, nullptr},
  };
  for (const auto &p : primeri) {
    SCOPED_TRACE(p.besedilo);
    ASSERT_EQ(Poskusi<char>(*g.ePosta, p.besedilo), p.konec != 0);
    EXPECT_EQ(g.ePosta->konec, p.konec);
    std::string g4 = p.gostitelj ? p.gostitelj : "";
    EXPECT_EQ(g.ipv4->Ujema(), g4 == "ipv4");
    EXPECT_EQ(g.ipv6->Ujema(), g4 == "ipv6");
    EXPECT_EQ(g.dns->Ujema(), g4 == "dns");
    if (!p.konec) {
      EXPECT_FALSE(g.uporabnik->Ujema());
    }
  }
}

TEST(RegURL, EveryPartOfAFullHttpUrlIsRecorded) {
  Naslovi g;
  const std::string s = "http://ana:skrito@192.168.1.2:8080/pot/x.html?a=1&b=2#konec";
  ASSERT_TRUE(Poskusi<char>(*g.url, s));
  EXPECT_EQ(g.url->konec, s.size());
  EXPECT_EQ(Del(s, g.shemaHttp), "http");
  EXPECT_EQ(g.shemaHttp->indeks, 1u);
  EXPECT_EQ(Del(s, g.uporabnik), "ana");
  EXPECT_EQ(Del(s, g.geslo), "skrito");
  EXPECT_EQ(g.ipv4->naslov, 0xC0A80102u);
  EXPECT_EQ(g.vrata->vrednost, 8080u);
  EXPECT_EQ(Del(s, g.pot->pot), "/pot/x.html");
  EXPECT_EQ(Del(s, g.pot->poizvedba), "a=1&b=2");
  EXPECT_EQ(Del(s, g.pot->fragment), "konec");
  EXPECT_FALSE(g.dns->Ujema());
  EXPECT_FALSE(g.shemaFtp->Ujema());
}

TEST(RegURL, SchemesDecideWhichPartsFollow) {
  Naslovi g;
  const struct {
    std::string besedilo;
    unsigned zastavice;
    size_t konec;  // 0: no match
    const char *shema, *uporabnik, *geslo, *gostitelj, *vrata, *pot;
  } primeri[] = {
      {"mailto:janez@arnes.si", 0, 21, "mailto", "janez", "-", "arnes.si", "-", "-"},
      {"mailto:janez@[1.2.3.4]/x", 0, 22, "mailto", "janez", "-", "1.2.3.4", "-", "-"},
      {"mailto:arnes.si", 0, 0, "-", "-", "-", "-", "-", "-"},
      {"file:///home/x.txt", 0, 18, "file", "-", "-", "-", "-", "/home/x.txt"},
      {"file:// x", 0, 7, "file", "-", "-", "-", "-", "-"},
      {"ftp://ftp.arnes.si", 0, 18, "ftp", "-", "-", "ftp.arnes.si", "-", "-"},
      {"HTTPS://X.SI", REG_BREZ_VELIKOSTI, 12, "HTTPS", "-", "-", "X.SI", "-", "-"},
      {"www.arnes.si/a b", 0, 14, "-", "-", "-", "www.arnes.si", "-", "/a"},
      {"ana@x.si:80", 0, 11, "-", "ana", "-", "x.si", "80", "-"},
      {"[::1]:80/", 0, 9, "-", "-", "-", "::1", "80", "/"},
      {"[fe80::1%25eth0]", 0, 16, "-", "-", "-", "fe80::1%25eth0", "-", "-"},
      {"x.si:abc", 0, 8, "-", "-", "-", "x.si", "-", ":abc"},
      {"http://", 0, 0, "-", "-", "-", "-", "-", "-"},
      {"@x", 0, 0, "-", "-", "-", "-", "-", "-"},
  };
  for (const auto &p : primeri) {
    SCOPED_TRACE(p.besedilo);
    ASSERT_EQ(Poskusi<char>(*g.url, p.besedilo, p.zastavice), p.konec != 0);
    EXPECT_EQ(g.url->konec, p.konec);
    std::string shema = "-";
    for (RRegElementP<char> *s :
         {static_cast<RRegElementP<char> *>(g.shemaHttp), static_cast<RRegElementP<char> *>(g.shemaFtp),
          static_cast<RRegElementP<char> *>(g.shemaMailto), static_cast<RRegElementP<char> *>(g.shemaFile)})
      if (s->Ujema()) shema = Del(p.besedilo, s);
    EXPECT_EQ(shema, p.shema);
    EXPECT_EQ(Del(p.besedilo, g.uporabnik), p.uporabnik);
    EXPECT_EQ(Del(p.besedilo, g.geslo), p.geslo);
    std::string gostitelj = "-";
    for (RRegElementP<char> *h :
         {static_cast<RRegElementP<char> *>(g.ipv4), static_cast<RRegElementP<char> *>(g.ipv6URL),
          static_cast<RRegElementP<char> *>(g.dns)})
      if (h->Ujema()) gostitelj = Del(p.besedilo, h);
    EXPECT_EQ(gostitelj, p.gostitelj);
    EXPECT_EQ(Del(p.besedilo, g.vrata), p.vrata);
    EXPECT_EQ(Del(p.besedilo, g.pot), p.pot);
  }
}

TEST(RegURLPot, PathQueryAndFragment) {
  Naslovi g;
  const struct {
    std::string besedilo;
    size_t konec;  // 0: no match
    const char *pot, *poizvedba, *fragment;
  } primeri[] = {
      {"/a/b?x=1#f", 10, "/a/b", "x=1", "f"},
      {"?q", 2, "-", "q", "-"},
      {"/a#f?g", 6, "/a", "-", "f?g"},
      {"/a?b?c", 6, "/a", "b?c", "-"},
      {"#", 1, "-", "-", ""},
      {"a b", 1, "a", "-", "-"},
      {" ", 0, "-", "-", "-"},
  };
  for (const auto &p : primeri) {
    SCOPED_TRACE(p.besedilo);
    ASSERT_EQ(Poskusi<char>(*g.pot, p.besedilo), p.konec != 0);
    EXPECT_EQ(g.pot->konec, p.konec);
    EXPECT_EQ(Del(p.besedilo, g.pot->pot), p.pot);
    EXPECT_EQ(Del(p.besedilo, g.pot->poizvedba), p.poizvedba);
    EXPECT_EQ(Del(p.besedilo, g.pot->fragment), p.fragment);
  }
}

}  // namespace
