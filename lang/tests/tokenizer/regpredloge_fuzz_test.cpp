// Random and mutated texts through every recognizer: no read outside the
// text, and every result range is either a match from the tried position
// inside the text or the failed-try range.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "lang/tests/support/slovnica_sgml.h"
#include "lang/tokenizer/reghttp.h"

namespace {

const char *const KOSI[] = {
    "&", ";", "&scaron;", "&Scaron;", "&#x41;", "&#",   "#x",   "&#x2160;", "&amp;", "&nbsp;",
    "a", "Z", "0",        "9",        ".",      ":",    "@",    "/",        "?",     "#",
    "[", "]", "%",        " ",        "\t",     "\n",   "\r\n", "-",        "(",     ")",
    "+", "*", "\"",       "\\",       "=",      "$",    ",",    "\x9a",     "\xff",  "http://",
    "M", "I", "X",        "e",        "::",     "1.2.", ":-)",  "Na",       "H2",    "&minus;"};

// A text of random pieces or bytes, in a block of exactly its size so that
// a read past its end is caught by the sanitizer.
std::vector<char> Besedilo(std::mt19937 &g) {
  std::vector<char> b;
  int kosov = std::uniform_int_distribution<int>(0, 12)(g);
  for (int i = 0; i < kosov; ++i) {
    if (g() % 5 == 0) {
      b.push_back(static_cast<char>(g() % 256));
    } else {
      const char *k = KOSI[g() % (sizeof KOSI / sizeof *KOSI)];
      b.insert(b.end(), k, k + std::char_traits<char>::length(k));
    }
  }
  return b;
}

void Preveri(RRegElementP<char> &r, const char *t, size_t pos, size_t len, size_t dolzina) {
  unsigned zastavice = static_cast<unsigned>(pos % 4);
  bool ujema = r.Razpoznaj(t, pos, len, zastavice);
  if (ujema) {
    ASSERT_EQ(r.zacetek, pos);
    ASSERT_GE(r.konec, pos);
    ASSERT_LE(r.konec, dolzina);
  } else {
    ASSERT_EQ(r.zacetek, pos + 1);
    ASSERT_EQ(r.konec, pos);
  }
}

TEST(RecognizersFuzz, RangesStayInsideTheText) {
  SlovnicaSGML g;
  RRegElHTTPZahteva zahteva;
  RRegElHTTPGlava glava;
  RRegElHTTPObsegMedija medij;
  RRegElHTTPPiskotek piskotek;
  RRegElHTTPJezik jezik;
  RRegElHTTPIzdelek izdelek;
  RRegElHTTPFaktorUtezi utez;
  RRegElHTTPVrataURL vrata;
  RRegElHTTPNizVNarekovajih narekovaji;
  std::vector<RRegElementP<char> *> vsi;
  for (auto &d : g.deli) vsi.push_back(d.get());
  for (RRegElementP<char> *h : std::initializer_list<RRegElementP<char> *>{
           &zahteva, &glava, &medij, &piskotek, &jezik, &izdelek, &utez, &vrata, &narekovaji})
    vsi.push_back(h);

  std::mt19937 nakljucno(35);
  for (int n = 0; n < 3000; ++n) {
    std::vector<char> b = Besedilo(nakljucno);
    size_t dolzina = b.size();
    // Every other text ends in a NUL instead of a length.
    bool zNiclo = n % 2;
    size_t len = zNiclo ? SIZE_MAX : dolzina;
    std::unique_ptr<char[]> t(new char[dolzina + zNiclo]);
    std::copy(b.begin(), b.end(), t.get());
    if (zNiclo) t[dolzina] = '\0';
    for (size_t pos = 0; pos <= dolzina; ++pos) {
      for (RRegElementP<char> *r : vsi) {
        Preveri(*r, t.get(), pos, len, dolzina);
        if (HasFatalFailure()) {
          ADD_FAILURE() << "text " << std::string(b.begin(), b.end()) << " at " << pos;
          return;
        }
      }
      if (pos < dolzina) {
        char16_t m[2];
        size_t k;
        PreberiZnakSGML(t.get(), pos, len, &k, m);
        ASSERT_GE(k, pos);
        ASSERT_LE(k, dolzina);
      }
      if (pos > 0) {
        char16_t m[2];
        size_t z;
        PreberiZnakSGMLNazaj(t.get(), pos, &z, m);
        ASSERT_LT(z, pos);
      }
    }
  }
  for (RRegElementP<char> *r : vsi) {
    r->Ponastavi();
    ASSERT_FALSE(r->Ujema());
  }
}

}  // namespace
