// The language guesser on text it has not seen: the messages of Debian's
// translation catalogs that tools/trigram-tables.py holds back from the
// tables (FNV-1a of the msgid divisible by 5). A paragraph joins held-back
// messages of three words or more, in catalog order, until it has twenty.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "base/nizi/niz.h"
#include "lang/interface/ugibanje.h"
#include "platform/codepage.h"

namespace {

// The position is the language's index in the guesser's result and in the UGIBANI_ constants, and
// the text is its directory under /usr/share/locale; reordering the list would compare scores with
// the wrong language.
const char *const kJeziki[STEVILO_UGIBANIH_JEZIKOV] = {"sl", "en", "de", "fr", "es", "it", "sq", "hr"};

// The catalogs the generator reads, with the packages that install them.
const char *const kKatalogi[][2] = {
    {"at-spi2-core", "at-spi2-common"},
    {"evince", "evince-common"},
    {"evolution-data-server", "evolution-data-server-common"},
    {"gdk-pixbuf", "libgdk-pixbuf2.0-common"},
    {"gedit", "gedit-common"},
    {"glib20", "libglib2.0-data"},
    {"gnome-control-center-2.0", "gnome-control-center-data"},
    {"gnome-desktop-3.0", "gnome-desktop3-data"},
    {"gstreamer-1.0", "libgstreamer1.0-0"},
    {"gtk20", "libgtk2.0-common"},
    {"gtk20-properties", "libgtk2.0-common"},
    {"gtk30", "libgtk-3-common"},
    {"gtk30-properties", "libgtk-3-common"},
    {"gtk40", "libgtk-4-common"},
    {"nautilus", "nautilus-data"},
    {"shared-mime-info", "shared-mime-info"},
    {"totem", "totem-common"},
};

constexpr size_t NAJMANJ_BESED_SPOROCILA = 3;
constexpr size_t NAJMANJ_BESED_ODSTAVKA = 20;

// The bytes are taken as unsigned char, since a sign-extended byte of 0x80 or more would change
// the hash. The multiplication wraps modulo 2^32.
uint32_t Fnv1a(const std::string &s) {
  uint32_t h = 0x811C9DC5u;
  for (unsigned char c : s) h = (h ^ c) * 0x01000193u;
  return h;
}

// This must stay the same rule as the table generator's, otherwise text that went into the tables
// would be tested as unseen.
bool Zadrzano(const std::string &msgid) { return Fnv1a(msgid) % 5 == 0; }

struct Sporocilo {
  std::string msgid;
  std::vector<std::string> prevodi;
};

// The messages of a .mo file: the msgid without its context and plural,
// and every plural form of the translation. False when the file is missing
// or malformed.
bool PreberiKatalog(const std::string &pot, std::vector<Sporocilo> &sporocila, std::string &napaka) {
  std::ifstream f(pot, std::ios::binary);
  if (!f) {
    napaka = "missing " + pot;
    return false;
  }
  std::string d((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  // There is no bounds check here: the caller makes sure that four bytes exist at mesto. memcpy is
  // used because the offset need not be aligned.
  auto beri = [&](size_t mesto, bool obrnjeno) -> uint32_t {
    uint32_t v = 0;
    std::memcpy(&v, d.data() + mesto, 4);
    return obrnjeno ? __builtin_bswap32(v) : v;
  };
  // The header fields read below end at byte 20.
  if (d.size() < 20) {
    napaka = "short " + pot;
    return false;
  }
  uint32_t magic = beri(0, false);
  // A catalog written in the other byte order shows the magic number reversed; from then on every
  // number is swapped.
  bool obrnjeno = magic == 0xDE120495u;
  if (!obrnjeno && magic != 0x950412DEu) {
    napaka = "not a catalog: " + pot;
    return false;
  }
  uint32_t n = beri(8, obrnjeno), izvirniki = beri(12, obrnjeno), prevodi = beri(16, obrnjeno);
  // Each table entry is eight bytes, the string's length and then its offset. The sums are done in
  // size_t because an offset plus a length could wrap in 32 bits and pass the check.
  auto niz = [&](uint32_t tabela, uint32_t i, std::string &s) {
    size_t mesto = size_t{tabela} + 8 * size_t{i};
    if (mesto + 8 > d.size()) return false;
    uint32_t dolzina = beri(mesto, obrnjeno), zacetek = beri(mesto + 4, obrnjeno);
    if (size_t{zacetek} + dolzina > d.size()) return false;
    s.assign(d, zacetek, dolzina);
    return true;
  };
  for (uint32_t i = 0; i < n; ++i) {
    std::string kljuc, prevod;
    if (!niz(izvirniki, i, kljuc) || !niz(prevodi, i, prevod)) {
      napaka = "malformed " + pot;
      return false;
    }
    // A key may read "context\x04singular\0plural". Cutting through \x04 and then at the first NUL
    // leaves "singular"; a key with neither is kept whole.
    size_t kontekst = kljuc.find('\x04');
    if (kontekst != std::string::npos) kljuc.erase(0, kontekst + 1);
    kljuc = kljuc.substr(0, kljuc.find('\0'));
    if (kljuc.empty()) continue;  // the header
    Sporocilo s{kljuc, {}};
    std::stringstream oblike(prevod);
    // Plural forms are separated by NUL, so a translation with two forms gives two entries and an
    // empty one gives none.
    for (std::string o; std::getline(oblike, o, '\0');) s.prevodi.push_back(o);
    sporocila.push_back(std::move(s));
  }
  return true;
}

// The held-back pairs (msgid, text) of a language over all catalogs; the
// English text is the msgids of the seven translations.
bool ZadrzanaBesedila(int jezik, std::set<std::pair<std::string, std::string>> &pari, std::string &napaka) {
  for (const auto &k : kKatalogi)
    for (int j = 0; j < STEVILO_UGIBANIH_JEZIKOV; ++j) {
      // English has no catalog of its own here, so it reads the other seven languages; any other
      // language reads only its own.
      if (jezik == UGIBANI_ANGLESKI ? j == UGIBANI_ANGLESKI : j != jezik) continue;
      std::vector<Sporocilo> sporocila;
      std::string pot = std::string("/usr/share/locale/") + kJeziki[j] + "/LC_MESSAGES/" + k[0] + ".mo";
      if (!PreberiKatalog(pot, sporocila, napaka)) {
        napaka += std::string(" (package ") + k[1] + ")";
        return false;
      }
      for (const Sporocilo &s : sporocila) {
        if (!Zadrzano(s.msgid)) continue;
        if (jezik == UGIBANI_ANGLESKI) {
          // The same msgid turns up in several languages' catalogs; the set keeps it once.
          pari.emplace(s.msgid, s.msgid);
          continue;
        }
        // A translation equal to its msgid is left untranslated English and would count against
        // the language.
        for (const std::string &p : s.prevodi)
          if (!p.empty() && p != s.msgid) pari.emplace(s.msgid, p);
      }
    }
  return true;
}

// Message text without mnemonics, markup and format directives.
std::string Ocisti(const std::string &s) {
  // Markup and directives become a space so that the words around them do not run together, while
  // "_" simply vanishes: "_Open<b>%s" becomes "Open" and two spaces. A "<" with no ">" after it is
  // kept, and so is the "%" in "50% of".
  std::string r;
  for (size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    if (c == '_') continue;
    if (c == '<' && s.find('>', i) != std::string::npos) {
      i = s.find('>', i);
      r += ' ';
      continue;
    }
    if (c == '%' && i + 1 < s.size() && !std::isspace(static_cast<unsigned char>(s[i + 1]))) {
      ++i;
      while (i + 1 < s.size() && (static_cast<unsigned char>(s[i + 1]) & 0xC0) == 0x80) ++i;
      r += ' ';
      continue;
    }
    r += c;
  }
  return r;
}

// Words as the guesser counts them.
size_t SteviloBesed(const std::string &s) {
  // A word starts at a byte of 0x41 or above, which takes in letters and all UTF-8 bytes beyond
  // ASCII but not digits. Inside a word an apostrophe or a single hyphen goes on, and a double
  // hyphen ends it: "don't" is one word, "a--b" two, "42" none.
  size_t n = 0;
  for (size_t i = 0; i < s.size();) {
    if (static_cast<unsigned char>(s[i]) < 0x41) {
      ++i;
      continue;
    }
    ++n;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) >= 0x41 || s[i] == '\'' ||
                            (s[i] == '-' && (i + 1 == s.size() || s[i + 1] != '-'))))
      ++i;
  }
  return n;
}

// Messages come in the set's order, by msgid and then text, so the paragraphs are the same on each
// run. Messages of 8, 9 and 5 words close a paragraph at 22; a remainder below twenty is dropped.
// On a read error the result is empty and napaka says why.
std::vector<std::string> Odstavki(int jezik, std::string &napaka) {
  std::set<std::pair<std::string, std::string>> pari;
  std::vector<std::string> odstavki;
  if (!ZadrzanaBesedila(jezik, pari, napaka)) return odstavki;
  std::string odstavek;
  size_t besed = 0;
  for (const auto &p : pari) {
    std::string s = Ocisti(p.second);
    size_t n = SteviloBesed(s);
    if (n < NAJMANJ_BESED_SPOROCILA) continue;
    odstavek += odstavek.empty() ? s : " " + s;
    besed += n;
    if (besed >= NAJMANJ_BESED_ODSTAVKA) {
      odstavki.push_back(odstavek);
      odstavek.clear();
      besed = 0;
    }
  }
  return odstavki;
}

class ZadrzaniOdstavki : public testing::TestWithParam<int> {};

TEST_P(ZadrzaniOdstavki, TheirLanguageScoresHighest) {
  int jezik = GetParam();
  std::string napaka;
  std::vector<std::string> odstavki = Odstavki(jezik, napaka);
  ASSERT_TRUE(napaka.empty()) << napaka;
  // Too few paragraphs would make the shares below meaningless, and none would divide by zero.
  ASSERT_GE(odstavki.size(), 200u);
  size_t prvi = 0, nadSlovenskimPragom = 0;
  for (const std::string &o : odstavki) {
    RNizU u(o.c_str(), o.size(), CP_UTF8);
    unsigned char d[STEVILO_UGIBANIH_JEZIKOV];
    ASSERT_EQ(TJTUganiJezik(u.VrniNiz(), u.VrniDolzino(), d, nullptr), 0);
    bool najvisji = true;
    for (int j = 0; j < STEVILO_UGIBANIH_JEZIKOV; ++j)
      if (j != jezik && d[j] >= d[jezik]) najvisji = false;
    prvi += najvisji;
    nadSlovenskimPragom += d[UGIBANI_SLOVENSKI] > 40;
  }
  double delez = double(prvi) / double(odstavki.size());
  double nad40 = double(nadSlovenskimPragom) / double(odstavki.size());
  std::printf("%s: %zu paragraphs, highest share %.1f %%, Slovenian share above 40 %.1f %%\n", kJeziki[jezik],
              odstavki.size(), 100 * delez, 100 * nad40);
  EXPECT_GE(delez, 0.9);
  // The speech engine takes a Slovenian share above 40 for Slovenian text.
  if (jezik == UGIBANI_SLOVENSKI) {
    EXPECT_GE(nad40, 0.9);
  } else if (jezik == UGIBANI_HRVASKI || jezik == UGIBANI_ANGLESKI) {
    // Only Croatian and English have this upper bound; for the remaining languages the share is
    // printed but not checked.
    EXPECT_LE(nad40, 0.1);
  }
}

// One test per language index, named by its code, so a failure shows the language at once.
INSTANTIATE_TEST_SUITE_P(Jeziki, ZadrzaniOdstavki, testing::Range(0, int{STEVILO_UGIBANIH_JEZIKOV}),
                         [](const testing::TestParamInfo<int> &i) { return std::string(kJeziki[i.param]); });

}  // namespace
