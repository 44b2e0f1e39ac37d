// The HTTP recognizers over library text.
#include "lang/tokenizer/reghttp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The try starts at offset 0 with no flags and is bounded by the length. Results stay in the
// recognizer as offsets, so Del must be given the same text that was tried.
bool Poskusi(RRegElementP<char> &r, const std::string &s) { return r.Razpoznaj(s.c_str(), 0, s.size(), 0); }
std::string Del(const std::string &s, const T_REGOBSEG &o) {
  // An end before the start marks a part that did not match and gives "-", whereas a part that
  // matched nothing has equal ends and gives an empty string.
  return o.konec >= o.zacetek ? s.substr(o.zacetek, o.konec - o.zacetek) : "-";
}
std::string Del(const std::string &s, const RRegElementP<char> &r) {
  return Del(s, T_REGOBSEG{r.zacetek, r.konec});
}

struct Primer {
  std::string besedilo;
  size_t konec;  // SIZE_MAX: no match
};
// One recognizer runs through all the texts in order, so state left over from an earlier text
// would spoil a later row.
void Preveri(RRegElementP<char> &r, const std::vector<Primer> &primeri) {
  for (const auto &p : primeri) {
    SCOPED_TRACE(p.besedilo);
    // A failed ASSERT leaves only this helper, and the calling test carries on with its next
    // statement.
    ASSERT_EQ(Poskusi(r, p.besedilo), p.konec != SIZE_MAX);
    if (p.konec != SIZE_MAX) {
      EXPECT_EQ(r.konec, p.konec);
    }
  }
}
constexpr size_t NE = SIZE_MAX;

TEST(RegHTTP, PortsUpTo65535) {
  RRegElHTTPVrataURL r;
  ASSERT_TRUE(Poskusi(r, "65535/"));
  EXPECT_EQ(r.konec, 5u);
  EXPECT_EQ(r.vrata, 65535);
  // One above the limit fails as a whole instead of matching the first four digits, and the port
  // of the previous success is cleared to 0.
  EXPECT_FALSE(Poskusi(r, "65536"));
  EXPECT_EQ(r.vrata, 0);
  // Twenty nines do not fit in 64 bits either, so the range check has to hold while the digits are
  // being added up, before the sum can wrap round to a small port.
  EXPECT_FALSE(Poskusi(r, "99999999999999999999"));
  ASSERT_TRUE(Poskusi(r, "080"));
  EXPECT_EQ(r.vrata, 80);
  EXPECT_FALSE(Poskusi(r, ":80"));
}

TEST(RegHTTP, WeightsProtocolsAndLineEnds) {
  RRegElHTTPFaktorUtezi u;
  const struct {
    const char *besedilo;
    bool ujema;
    float utez;
  } utezi[] = {{"0.25", true, 0.25f},
               {".5", true, 0.5f},
               {"x", false, 1.0f},
               {"1", true, 1.0f},
               {"0.125;", true, 0.125f}};
  for (const auto &p : utezi) {
    SCOPED_TRACE(p.besedilo);
    EXPECT_EQ(Poskusi(u, p.besedilo), p.ujema);
    // The weight is compared after failures too: "x" follows ".5" and must bring back the default
    // of 1, not keep 0.5.
    EXPECT_FLOAT_EQ(u.utez, p.utez);
  }

  RRegElHTTPProtokol p;
  // The blank after the version is required but not consumed, so the match ends at 8. The same
  // text without it is among the failures below.
  ASSERT_TRUE(Poskusi(p, "HTTP/1.1 "));
  EXPECT_EQ(p.konec, 8u);
  // The major number sits in the high byte and the minor in the low one: 1.1 gives 0x0101, and a
  // plain 2 gives 0x0200 with the minor taken as 0.
  EXPECT_EQ(p.verzija, 0x0101);
  EXPECT_EQ(Del("HTTP/1.1 ", p.ime), "HTTP");
  ASSERT_TRUE(Poskusi(p, "HTTP/2\r\n"));
  EXPECT_EQ(p.verzija, 0x0200);
  for (const char *s : {"HTTP/1.1", "HT TP/1.1 ", "HTTP/1. ", "HTTP/x ", "/1.1 ", "HTTP/1.1x "}) {
    SCOPED_TRACE(s);
    EXPECT_FALSE(Poskusi(p, s));
    // A failed try must not keep the 0x0200 read just before, since a request line without a
    // protocol relies on this default.
    EXPECT_EQ(p.verzija, RRegElHTTPProtokol::VERZIJA_0_9);
  }

  RRegElHTTPKonecVrstice k;
  // A line feed alone ends a line, but a carriage return counts only together with the line feed
  // after it.
  Preveri(k, {{"\r\n", 2}, {"\n", 1}, {"\r", NE}, {"\rx", NE}, {"x", NE}});
  RRegElHTTPPresledek lws;
  // A line break is white space only when a blank or tab follows, as in a continued header line:
  // "\r\n\tx" gives 3, "\r\nx" nothing.
  Preveri(lws, {{"  x", 2}, {"\r\n\tx", 3}, {"\r\nx", NE}, {"x", NE}});
}

TEST(RegHTTP, TokensQuotedStringsAndParameters) {
  RRegElHTTPZeton z;
  Preveri(z, {{"text/html", 4}, {"a b", 1}, {"(x", NE}, {"ab\x7f", 2}, {"q=1", 1}});

  RRegElHTTPNizVNarekovajih n;
  const std::string s = "\"a\\\"b\" x";
  ASSERT_TRUE(Poskusi(n, s));
  EXPECT_EQ(n.konec, 6u);
  // The content leaves out the outer quotes but keeps the backslash of the escaped quote, so a
  // caller sees the raw text and not the unescaped value.
  EXPECT_EQ(Del(s, n.vsebina), "a\\\"b");
  // A missing closing quote, a control character and a backslash at the end all fail. A folded
  // line break inside the quotes is accepted.
  Preveri(n, {{"\"abc", NE}, {"\"a\x01\"", NE}, {"\"a\\", NE}, {"\"\"", 2}, {"\"a\r\n b\"", 7}});

  RRegElHTTPParameter par;
  const std::string t = "charset = \"utf-8\";";
  ASSERT_TRUE(Poskusi(par, t));
  // Blanks around the equals sign belong to the match, and the semicolon at offset 17 is left for
  // the caller.
  EXPECT_EQ(par.konec, 17u);
  EXPECT_EQ(Del(t, par.Zapis().ime), "charset");
  EXPECT_EQ(Del(t, par.Zapis().vrednost), "utf-8");
  Preveri(par, {{"q=0.5", 5}, {"q=", NE}, {"=1", NE}});

  RRegElHTTPVseVrste v;
  Preveri(v, {{"*/*", 3}, {"*/x", 1}, {"x", NE}});
}

TEST(RegHTTP, MediaRangesCollectTheirParameters) {
  RRegElHTTPObsegMedija m;
  const std::string s = "text / html; charset=utf-8 ; level=1, x";
  ASSERT_TRUE(Poskusi(m, s));
  // The match ends after "level=1" and leaves the comma, which separates this range from the next
  // one.
  EXPECT_EQ(m.konec, 36u);
  ASSERT_EQ(m.parametri.VrniStevilo(), 2u);
  EXPECT_EQ(Del(s, m.parametri[0].ime), "charset");
  EXPECT_EQ(Del(s, m.parametri[1].vrednost), "1");
  ASSERT_TRUE(Poskusi(m, "text/html;"));
  // A semicolon with no parameter behind it is given back, so the end is 9 and not 10. The two
  // parameters of the previous text must also be gone.
  EXPECT_EQ(m.konec, 9u);
  EXPECT_EQ(m.parametri.VrniStevilo(), 0u);
  EXPECT_FALSE(Poskusi(m, "text"));
  m.Ponastavi();
  EXPECT_EQ(m.parametri.VrniStevilo(), 0u);
}

TEST(RegHTTP, PathsAndUrlsWithQueries) {
  RRegElHTTPPotURL pot;
  ASSERT_TRUE(Poskusi(pot, "/a/b?x"));
  EXPECT_EQ(pot.konec, 4u);
  ASSERT_EQ(pot.segmenti.VrniStevilo(), 2u);
  EXPECT_EQ(Del("/a/b?x", pot.segmenti[1]), "b");
  // An empty path is a match of length 0, while text that does not begin with a slash is a
  // failure.
  Preveri(pot, {{"", 0}, {"//", 2}, {"a", NE}});

  RRegElHTTPNaslovURL url;
  const std::string s = "/a/b?x=1&y";
  ASSERT_TRUE(Poskusi(url, s));
  EXPECT_EQ(url.konec, s.size());
  EXPECT_EQ(url.vrata, 80);
  EXPECT_FALSE(url.gostitelj.Ujema());
  EXPECT_EQ(url.pot.segmenti.VrniStevilo(), 2u);
  ASSERT_EQ(url.parametri.VrniStevilo(), 2u);
  EXPECT_EQ(Del(s, url.parametri[0].vrednost), "1");
  EXPECT_EQ(Del(s, url.parametri[1].ime), "y");
  // "y" has no equals sign, so its value is an unmatched range and not an empty one.
  EXPECT_EQ(Del(s, url.parametri[1].vrednost), "-");

  const std::string t = "HTTP://www.arnes.si:8080/index.html?q=1 x";
  ASSERT_TRUE(Poskusi(url, t));
  // The scheme matches in capitals too. The end at 39 is just after "q=1", as the blank closes the
  // URL.
  EXPECT_EQ(url.konec, 39u);
  EXPECT_EQ(Del(t, url.gostitelj), "www.arnes.si");
  EXPECT_EQ(url.vrata, 8080);
  EXPECT_EQ(url.parametri.VrniStevilo(), 1u);
  // A question mark or ampersand without a parameter after it is given back, so "/a?" ends at 2
  // and "/a?b&" at 4. A bad port or a blank right after the host rejects the whole URL instead of
  // shortening it.
  Preveri(url, {{"http://x", 8},
                {"/a?", 2},
                {"/a?b&", 4},
                {"http://", NE},
                {"http://x y", NE},
                {"http://x:99999/", NE},
                {"x/y", NE}});
  EXPECT_EQ(url.vrata, 80);
}

TEST(RegHTTP, LanguageTagsCookiesAndProducts) {
  RRegElHTTPJezik j;
  ASSERT_TRUE(Poskusi(j, "sl-SI"));
  // The first part of the tag is counted among the subtags, hence two here.
  EXPECT_EQ(j.podoznake.VrniStevilo(), 2u);
  // A hyphen is taken only with letters behind it: "sl-" ends at 2, and "x-klingon-1" ends at 9,
  // before the hyphen of the digit.
  Preveri(j, {{"en", 2}, {"sl-", 2}, {"1a", NE}, {"x-klingon-1", 9}});

  RRegElHTTPPiskotek c;
  const std::string s = "seja=\"abc\"; $Path=\"/\" ;$Domain=arnes.si";
  ASSERT_TRUE(Poskusi(c, s));
  EXPECT_EQ(c.konec, s.size());
  EXPECT_EQ(Del(s, c.vrednost.Obseg()), "abc");
  ASSERT_EQ(c.atributi.VrniStevilo(), 2u);
  EXPECT_EQ(Del(s, c.atributi[0].ime), "Path");
  EXPECT_EQ(Del(s, c.atributi[0].vrednost), "/");
  EXPECT_EQ(Del(s, c.atributi[1].vrednost), "arnes.si");
  // Attributes need the dollar sign. Without it "; Path=/" is not part of this cookie, and the
  // match ends after "a=b".
  Preveri(c, {{"a=b; Path=/", 3}, {"=b", NE}});

  RRegElHTTPIzdelek i;
  const std::string t = "Mozilla/5.0 (X11)";
  ASSERT_TRUE(Poskusi(i, t));
  EXPECT_EQ(i.konec, 11u);
  EXPECT_EQ(Del(t, i.ime), "Mozilla");
  EXPECT_EQ(Del(t, i.verzija), "5.0");
  ASSERT_TRUE(Poskusi(i, "curl"));
  EXPECT_EQ(Del("curl", i.verzija), "-");
  EXPECT_FALSE(Poskusi(i, " x"));
}

TEST(RegHTTP, RequestLines) {
  RRegElHTTPZahteva z;
  const std::string s = "GET /a/b?x=1 HTTP/1.1\r\nHost: x";
  ASSERT_TRUE(Poskusi(z, s));
  EXPECT_EQ(z.konec, 23u);
  EXPECT_EQ(Del(s, z.metoda), "GET");
  EXPECT_EQ(z.protokol.verzija, 0x0101);
  EXPECT_EQ(z.url.parametri.VrniStevilo(), 1u);
  ASSERT_TRUE(Poskusi(z, "GET /\r\n"));
  // The protocol has to fall back here, because the same object has just read 1.1.
  EXPECT_EQ(z.protokol.verzija, RRegElHTTPProtokol::VERZIJA_0_9);
  // A protocol that does not match still leaves a request line.
  ASSERT_TRUE(Poskusi(z, "  POST /x junk more\n"));
  // Leading blanks are skipped and the unrecognized rest is consumed up to and including the line
  // feed, which gives 20.
  EXPECT_EQ(z.konec, 20u);
  EXPECT_EQ(z.protokol.verzija, RRegElHTTPProtokol::VERZIJA_0_9);
  Preveri(z, {{"\r\n", NE}, {"GET\r\n", NE}, {"GET \r\n", NE}, {"GET x\r\n", NE}, {"GET / HTTP/1.1", NE}});
  // The last text above has a valid method but no line end, so parts that matched before the
  // failure must be cleared as well.
  EXPECT_FALSE(z.metoda.konec >= z.metoda.zacetek);
}

TEST(RegHTTP, HeaderLinesWithContinuations) {
  RRegElHTTPGlava g;
  const std::string s = "Host: www.arnes.si \r\nX";
  ASSERT_TRUE(Poskusi(g, s));
  EXPECT_EQ(g.konec, 21u);
  EXPECT_EQ(g.zacetekImena, 0);
  EXPECT_EQ(g.konecImena, 4);
  EXPECT_EQ(g.zacetekVrednosti, 6);
  // The value ends at 18, before the trailing blank, while the match itself runs to 21 and
  // includes the line end.
  EXPECT_EQ(g.konecVrednosti, 18);
  const std::string t = "X-A :  a\r\n b \r\nNext: 1";
  ASSERT_TRUE(Poskusi(g, t));
  EXPECT_EQ(g.konec, 15u);
  // A continuation stays in the value exactly as written, line break and blank included, so
  // whoever uses it must unfold it.
  EXPECT_EQ(t.substr(g.zacetekVrednosti, g.konecVrednosti - g.zacetekVrednosti), "a\r\n b");
  ASSERT_TRUE(Poskusi(g, "Empty:\r\n"));
  // An empty value is reported as -1 and not as an empty range, so the offset must be checked
  // before it is used.
  EXPECT_EQ(g.zacetekVrednosti, -1);
  Preveri(g, {{"\r\n", NE}, {" cont: x\r\n", NE}, {"NoColon\r\n", NE}, {"A: b", NE}});
  EXPECT_EQ(g.zacetekImena, -1);
}

}  // namespace
