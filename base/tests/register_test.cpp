/*
 * Tests the registry wrapper: how a key is found or created, how typed reads convert stored data,
 * and what writes, deletions and change notifications do. The read tests plant bytes with the raw
 * API through Vpisi and read them back through RRegister; the write test goes the other way and
 * checks type and size with BeriSurovo. In the tables status 0 is a plain success and 4 the note
 * that the value was converted, while a failed typed read leaves the caller's variable as it was.
 * The test framework builds the fixture, and with it the sandbox, anew for each test.
 */
#include "base/nastavitve/register.h"
#include "base/tests/support/preveri_status.h"
#include "testsupport/registry_sandbox.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Collects what is written to it.
class Zbiralnik : public RTokPodatkov {
 public:
  size_t Beri(void *, size_t) override { return 0; }
  size_t Pisi(const void *p, size_t n) override {
    auto *b = static_cast<const BYTE *>(p);
    bajti.insert(bajti.end(), b, b + n);
    ++klicev;
    return n;
  }
  int32_t Zapri() override { return 0; }
  int32_t Izprazni() override { return 0; }
  std::vector<BYTE> bajti;
  int klicev = 0;
};

class RegisterNiti : public ::testing::Test {
 protected:
  // Stores the bytes unchecked, so a test can plant a DWORD of two bytes or a text without its
  // NUL. A failed ASSERT returns just from this helper, not from the calling test.
  static void Vpisi(HKEY koren, const char16_t *kljuc, const char16_t *ime, DWORD tip,
                    std::vector<BYTE> podatki) {
    RRegister r;
    ASSERT_EQ(r.Ustvari(koren, kljuc, KEY_ALL_ACCESS), 0);
    ASSERT_EQ(RegSetValueExW(r.VrniKljuc(), ime, 0, tip, podatki.data(), static_cast<DWORD>(podatki.size())),
              0);
  }
  static std::vector<BYTE> Besedilo(std::u16string s, bool nul = true) {
    // The size below counts this NUL too: "12" gives 3 units and 6 bytes, or 4 bytes without it.
    if (nul) s += u'\0';
    auto *p = reinterpret_cast<const BYTE *>(s.data());
    return std::vector<BYTE>(p, p + s.size() * 2);
  }

  oratel_test::RegistrySandbox sandbox_;
};

TEST_F(RegisterNiti, SearchTakesTheFirstKeyThatHoldsTheValue) {
  const char16_t *kljuc = u"Software\\Tavelo\\Oratel\\TJTOdj";
  Vpisi(HKEY_CURRENT_USER, kljuc, u"Oba", REG_SZ, Besedilo(u"uporabnik"));
  Vpisi(HKEY_LOCAL_MACHINE, kljuc, u"Oba", REG_SZ, Besedilo(u"racunalnik"));
  // The user's key exists as well but lacks this value, so a search for Pot has to pass over a key
  // that it can open.
  Vpisi(HKEY_LOCAL_MACHINE, kljuc, u"Pot", REG_SZ, Besedilo(u"/usr/share/oratel"));
  struct {
    const char16_t *vrednost, *beri;
    REGSAM dostop;
    const char16_t *pricakovano;
  } primeri[] = {
      {u"Pot", u"Pot", KEY_READ, u"/usr/share/oratel"},  // only the machine has it
      {u"Oba", u"Oba", KEY_READ, u"uporabnik"},          // the user's wins
      {nullptr, u"Oba", KEY_READ, u"uporabnik"},         // any key: the user's
      {u"Pot", u"Pot", KEY_READ | KEY_WOW64_64KEY | KEY_WOW64_32KEY, u"/usr/share/oratel"},
  };
  for (auto p : primeri) {
    RRegister r;
    ASSERT_EQ(r.PoisciKljuc(nullptr, kljuc, p.dostop, p.vrednost), 0);
    RNizU niz;
    EXPECT_EQ(r.BeriNiz(p.beri, niz), 0);
    EXPECT_EQ(std::u16string(niz.VrniNiz()), p.pricakovano);
  }
  RRegister r;
  EXPECT_STATUS(r.PoisciKljuc(nullptr, kljuc, KEY_READ, u"Nikjer"), NAPAKA_NIZADETKA);
  // With a given root the machine's key is not tried, although it holds Pot.
  EXPECT_STATUS(r.PoisciKljuc(HKEY_CURRENT_USER, kljuc, KEY_READ, u"Pot"), NAPAKA_NIZADETKA);
  EXPECT_STATUS(r.Zapri(), OPOMBA_NIROCAJA);  // nothing is held after a failed search
  EXPECT_STATUS(r.Odpri(HKEY_CURRENT_USER, u"Software\\Drugje", KEY_READ), NAPAKA_NIDATOTEKE);
}

TEST_F(RegisterNiti, TypedReadsConvertWithANote) {
  setenv("ORATEL_REG_TEST", "/home/x", 1);
  const char16_t *k = u"Vrste";
  std::vector<BYTE> velik = {0, 0, 0, 0x2a};
  Vpisi(HKEY_CURRENT_USER, k, u"hex", REG_SZ, Besedilo(u"0x10"));
  Vpisi(HKEY_CURRENT_USER, k, u"oct", REG_SZ, Besedilo(u"010"));
  Vpisi(HKEY_CURRENT_USER, k, u"minus", REG_SZ, Besedilo(u" -1"));
  Vpisi(HKEY_CURRENT_USER, k, u"preliv", REG_SZ, Besedilo(u"99999999999"));
  Vpisi(HKEY_CURRENT_USER, k, u"minuspreliv", REG_SZ, Besedilo(u"-99999999999999999999"));
  Vpisi(HKEY_CURRENT_USER, k, u"dword", REG_DWORD, {42, 0, 0, 0});
  Vpisi(HKEY_CURRENT_USER, k, u"kratek", REG_DWORD, {42, 0});
  Vpisi(HKEY_CURRENT_USER, k, u"be", REG_DWORD_BIG_ENDIAN, velik);
  Vpisi(HKEY_CURRENT_USER, k, u"bin8", REG_BINARY, {1, 0, 0, 0, 0, 0, 0, 1});
  Vpisi(HKEY_CURRENT_USER, k, u"bin3", REG_BINARY, {1, 2, 3});
  Vpisi(HKEY_CURRENT_USER, k, u"seznam", REG_MULTI_SZ, Besedilo(std::u16string(u"a\0b\0\0", 5), false));
  Vpisi(HKEY_CURRENT_USER, k, u"pot", REG_EXPAND_SZ, Besedilo(u"%ORATEL_REG_TEST%/a"));
  Vpisi(HKEY_CURRENT_USER, k, u"brez", REG_SZ, Besedilo(u"12", false));  // no NUL stored
  Vpisi(HKEY_CURRENT_USER, k, u"qword", REG_QWORD, {5, 0, 0, 0, 0, 0, 0, 0});

  RRegister r;
  ASSERT_EQ(r.Odpri(HKEY_CURRENT_USER, k, KEY_READ), 0);
  // Text is read with C number prefixes, so 0x10 is 16 and 010 is 8. A number too large for 32
  // bits becomes 0xFFFFFFFF, -1 wraps to the same value, and a list is read by its first string,
  // where "a" is no number and gives 0. Swapping the bytes of be does not count as a conversion. A
  // DWORD of 2 bytes is refused, and so is a QWORD, although its 5 would fit.
  struct {
    const char16_t *ime;
    int32_t stanje;
    unsigned vrednost;
  } dword[] = {
      {u"hex", 4, 16},
      {u"oct", 4, 8},
      {u"minus", 4, 0xFFFFFFFFu},
      {u"preliv", 4, 0xFFFFFFFFu},
      {u"minuspreliv", 4, 0},
      {u"dword", 0, 42},
      {u"be", 0, 42},
      {u"seznam", 4, 0},
      {u"brez", 4, 12},
      {u"bin8", NAPAKA_VRSTAVREDNOSTI, 7},
      {u"kratek", NAPAKA_VRSTAVREDNOSTI, 7},
      {u"qword", NAPAKA_VRSTAVREDNOSTI, 7},
      {u"ni", NAPAKA_NIDATOTEKE, 7},
  };
  for (auto p : dword) {
    unsigned v = 7;
    // Three units can be read even for be and ni, whose third is the NUL.
    EXPECT_EQ(r.BeriDWORD(p.ime, &v), p.stanje) << std::string(p.ime, p.ime + 3);
    EXPECT_EQ(v, p.vrednost) << std::string(p.ime, p.ime + 3);
  }
  // Eight binary bytes pass as a QWORD, lowest byte first, so the 1 in the last one is worth 1 <<
  // 56. A DWORD is widened and noted as converted, and 99999999999, too large above, now fits.
  struct {
    const char16_t *ime;
    int32_t stanje;
    uint64_t vrednost;
  } qword[] = {
      {u"qword", 0, 5},
      {u"bin8", 0, 0x0100000000000001ull},
      {u"dword", 4, 42},
      {u"be", 4, 42},
      {u"preliv", 4, 99999999999ull},
      {u"minus", 4, UINT64_MAX},
      {u"bin3", NAPAKA_VRSTAVREDNOSTI, 7},
  };
  for (auto p : qword) {
    uint64_t v = 7;
    EXPECT_EQ(r.BeriQWORD(p.ime, &v), p.stanje);
    EXPECT_EQ(v, p.vrednost);
  }
  struct {
    const char16_t *ime;
    int32_t stanje;
    const char16_t *besedilo;
  } nizi[] = {
      {u"dword", 4, u"42"},
      {u"seznam", 4, u"a"},
      {u"pot", 0, u"/home/x/a"},
      {u"hex", 0, u"0x10"},
      {u"brez", 0, u"12"},
      {u"bin3", NAPAKA_VRSTAVREDNOSTI, u"-"},
      {u"kratek", NAPAKA_VRSTAVREDNOSTI, u"-"},
  };
  for (auto p : nizi) {
    RNizU niz(u"-");
    EXPECT_EQ(r.BeriNiz(p.ime, niz), p.stanje);
    EXPECT_EQ(std::u16string(niz.VrniNiz()), p.besedilo);
  }

  // A single text becomes a list of one: the 9 units of /home/x/a, its NUL and the closing NUL
  // make 11.
  struct {
    const char16_t *ime;
    int32_t stanje;
    std::u16string seznam;
  } seznami[] = {
      {u"seznam", 0, std::u16string(u"a\0b\0\0", 5)},
      {u"dword", 4, std::u16string(u"42\0\0", 4)},
      {u"pot", 4, std::u16string(u"/home/x/a\0\0", 11)},
      {u"bin3", NAPAKA_VRSTAVREDNOSTI, u"?"},
  };
  for (const auto &p : seznami) {
    RDinTabela<char16_t> seznam;
    // A mark from before the read: a success must replace it, a failure must leave it.
    seznam.Dodaj(u'?');
    EXPECT_EQ(r.BeriVecNizov(p.ime, seznam), p.stanje);
    EXPECT_EQ(std::u16string(seznam.begin(), seznam.end()), p.seznam);
  }

  Zbiralnik tok;
  unsigned tip = 0;
  EXPECT_EQ(r.BeriVTok(u"be", &tip, tok), 0);
  EXPECT_EQ(tip, REG_DWORD_BIG_ENDIAN);
  EXPECT_EQ(tok.bajti, velik);
  EXPECT_EQ(tok.klicev, 1);
  BYTE majhen[2];
  size_t dolzina = 0;
  // Two bytes cannot hold the DWORD, yet the length still reports the 4 it needs, so a caller can
  // tell how much room to provide.
  EXPECT_STATUS(r.BeriSurovo(u"dword", majhen, sizeof majhen, &tip, &dolzina), NAPAKA_BRANJE);
  EXPECT_EQ(dolzina, 4u);
}

// A number read while another thread switches the value between a text and
// a DWORD comes from one read: never the DWORD taken for the text.
TEST_F(RegisterNiti, NumberOfAChangingValueComesFromOneRead) {
  // In memory: the writer commits (and syncs) the file once a change.
  oratel_test::ScopedEnv vPomnilniku("TMPDIR", "/dev/shm");
  oratel_test::TempFolder shm("oratel-register");
  ASSERT_TRUE(shm.Ok());
  oratel_test::ScopedEnv uporabnik("ORATEL_REGISTRY_USER", shm.Path());
  const char16_t *k = u"Menjava";
  Vpisi(HKEY_CURRENT_USER, k, u"N", REG_SZ, Besedilo(u"7"));
  std::atomic<bool> konec{false};
  std::thread pisec([&] {
    RRegister w;
    ASSERT_EQ(w.Odpri(HKEY_CURRENT_USER, k, KEY_ALL_ACCESS), 0);
    for (int i = 0; !konec; ++i) {
      // Even rounds store the text 7, odd ones the DWORD 9; the numbers differ so that the reader
      // can tell from the value which one it got.
      if (i % 2)
        w.ZapisiDWORD(u"N", 9);
      else
        w.ZapisiNiz(u"N", u"7", false);
    }
  });
  RRegister r;
  ASSERT_EQ(r.Odpri(HKEY_CURRENT_USER, k, KEY_READ), 0);
  int mesani = 0;
  for (int i = 0; i < 2000; ++i) {
    unsigned v = 0;
    int32_t s = r.BeriDWORD(u"N", &v);
    // Status and value must belong together: 7 with the note or 9 without it. Taking the type from
    // one read and the data from another could give a different pair.
    if (!((s == OPOMBA_PRETVORJENO && v == 7) || (s == 0 && v == 9))) ++mesani;
  }
  konec = true;
  pisec.join();
  EXPECT_EQ(mesani, 0);
}

TEST_F(RegisterNiti, WritesStoreTheSizesTheReadersExpect) {
  RRegister r;
  ASSERT_EQ(r.Ustvari(HKEY_CURRENT_USER, u"Pisanje", KEY_ALL_ACCESS), 0);
  EXPECT_EQ(r.ZapisiVecNizov(u"prazen", u""), 0);
  EXPECT_EQ(r.ZapisiVecNizov(u"dva", u"a\0bc\0"), 0);
  EXPECT_EQ(r.ZapisiNiz(u"niz", u"abc", false), 0);
  EXPECT_EQ(r.ZapisiNiz(u"razsirjen", u"%X%", true), 0);
  EXPECT_EQ(r.ZapisiDWORD(u"d", 0xDEADBEEF), 0);
  EXPECT_EQ(r.ZapisiQWORD(u"q", 1ull << 40), 0);
  EXPECT_EQ(r.ZapisiBinarno(u"b", "\x01\x02", 2), 0);
  // Sizes are in bytes and count the NULs. The empty list is a lone NUL, 2 bytes; "a", "bc" and
  // the final NUL make 2 + 3 + 1 = 6 units, 12 bytes; "abc" and "%X%" take 4 units, 8 bytes.
  struct {
    const char16_t *ime;
    unsigned tip;
    size_t dolzina;
  } primeri[] = {{u"prazen", REG_MULTI_SZ, 2}, {u"dva", REG_MULTI_SZ, 12},
                 {u"niz", REG_SZ, 8},          {u"razsirjen", REG_EXPAND_SZ, 8},
                 {u"d", REG_DWORD, 4},         {u"q", REG_QWORD, 8},
                 {u"b", REG_BINARY, 2}};
  for (auto p : primeri) {
    unsigned tip = 0;
    size_t dolzina = 0;
    BYTE buf[64];
    EXPECT_EQ(r.BeriSurovo(p.ime, buf, sizeof buf, &tip, &dolzina), 0);
    EXPECT_EQ(tip, p.tip);
    EXPECT_EQ(dolzina, p.dolzina);
  }
  uint64_t q;
  EXPECT_EQ(r.BeriQWORD(u"q", &q), 0);
  EXPECT_EQ(q, 1ull << 40);
  EXPECT_EQ(r.BrisiVrednost(u"d"), 0);
  EXPECT_STATUS(r.BrisiVrednost(u"d"), NAPAKA_NIDATOTEKE);

  RRegister bralec;
  ASSERT_EQ(bralec.Odpri(HKEY_CURRENT_USER, u"Pisanje", KEY_READ), 0);
  EXPECT_STATUS(bralec.ZapisiDWORD(u"d", 1), NAPAKA_DOSTOP);
  EXPECT_EQ(bralec.Izprazni(), 0);
  HANDLE drugi = nullptr;
  ASSERT_EQ(bralec.Podvoji(false, &drugi), 0);
  RRegister dvojnik(reinterpret_cast<HKEY>(drugi));
  EXPECT_EQ(dvojnik.BeriQWORD(u"q", &q), 0);
  RRegister izpuscen;
  ASSERT_EQ(izpuscen.Odpri(HKEY_CURRENT_USER, u"Pisanje", KEY_READ), 0);
  // Izpusti hands the handle over: the object then has nothing to close, and the caller has to
  // call RegCloseKey.
  HKEY predan = reinterpret_cast<HKEY>(izpuscen.Izpusti());
  EXPECT_STATUS(izpuscen.Zapri(), OPOMBA_NIROCAJA);
  EXPECT_EQ(RegCloseKey(predan), 0);
  EXPECT_EQ(bralec.Zapri(), 0);
  EXPECT_STATUS(bralec.Zapri(), OPOMBA_NIROCAJA);
}

TEST_F(RegisterNiti, DeletingATreeRemovesSubKeysOfEveryNameLength) {
  RRegister r;
  ASSERT_EQ(r.Ustvari(HKEY_CURRENT_USER, u"Drevo", KEY_ALL_ACCESS), 0);
  std::u16string dolgo(200, u'x');
  for (std::u16string ime : {std::u16string(u"a"), std::u16string(u"bb\\c"), dolgo, dolgo + u"\\" + dolgo,
                             std::u16string(u"Srednje dolgo ime")}) {
    RRegister pod;
    ASSERT_EQ(pod.Ustvari(r.VrniKljuc(), (u"Veja\\" + ime).c_str(), KEY_ALL_ACCESS), 0);
    ASSERT_EQ(pod.ZapisiDWORD(u"v", 1), 0);
  }
  RRegister veja;
  ASSERT_EQ(veja.Odpri(r.VrniKljuc(), u"Veja", KEY_READ), 0);
  RNizU ime;
  std::vector<std::u16string> imena;
  for (unsigned i = 0; veja.VrniImePodkljuca(i, ime) == 0; ++i) imena.emplace_back(ime.VrniNiz());
  // Five paths make four children, because the fourth path lies below the long name that the third
  // one created.
  EXPECT_EQ(imena.size(), 4u);
  EXPECT_STATUS(veja.VrniImePodkljuca(4, ime), NAPAKA_NIVEC);
  EXPECT_TRUE(ime.JePrazen());
  veja.Zapri();

  EXPECT_EQ(r.BrisiDrevo(u"Veja"), 0);
  EXPECT_STATUS(veja.Odpri(r.VrniKljuc(), u"Veja", KEY_READ), NAPAKA_NIDATOTEKE);
  EXPECT_STATUS(r.BrisiDrevo(u"Veja"), NAPAKA_NIDATOTEKE);
}

TEST_F(RegisterNiti, ANotificationFiresOnAChangeBelowTheWatchedKey) {
  RDogodek dogodek(0u);
  RRegister vrh, spodaj;
  ASSERT_EQ(vrh.Ustvari(HKEY_CURRENT_USER, u"Opazovan", KEY_ALL_ACCESS), 0);
  ASSERT_EQ(spodaj.Ustvari(vrh.VrniKljuc(), u"Globlje\\Se", KEY_ALL_ACCESS), 0);
  // Bit 31 extends the watch to the keys below, without which the write two levels down would go
  // unnoticed.
  ASSERT_EQ(vrh.NarociSpremembo(0x80000000u | REG_NOTIFY_CHANGE_LAST_SET, dogodek.Rocaj()), 0);
  EXPECT_STATUS(dogodek.Cakaj(0), NAPAKA_CASOVNAOMEJITEV);
  ASSERT_EQ(spodaj.ZapisiDWORD(u"v", 1), 0);
  EXPECT_EQ(dogodek.Cakaj(0), 0);
  // Without bit 31 only the key itself is watched.
  ASSERT_EQ(vrh.NarociSpremembo(REG_NOTIFY_CHANGE_LAST_SET, dogodek.Rocaj()), 0);
  ASSERT_EQ(spodaj.ZapisiDWORD(u"v", 2), 0);
  // The signal from the first change is gone by now, so this timeout shows that the second write
  // below the key was not reported.
  EXPECT_STATUS(dogodek.Cakaj(0), NAPAKA_CASOVNAOMEJITEV);
  EXPECT_STATUS(vrh.NarociSpremembo(0, dogodek.Rocaj()), NAPAKA_ARGUMENT);
}

TEST_F(RegisterNiti, CreateFailureNamesTheOpening) {
  fs::create_directories(sandbox_.UserRoot());
  // The user's keys are loaded from this file; content that is not in the expected form makes the
  // creation fail at the opening step.
  std::ofstream(fs::path(sandbox_.UserRoot()) / "user.txt") << "not a registry\n";
  RRegister r;
  EXPECT_STATUS(r.Ustvari(HKEY_CURRENT_USER, u"X", KEY_ALL_ACCESS), NAPAKA_ODPIRANJE);
  EXPECT_STATUS(r.Ustvari(HKEY_LOCAL_MACHINE, u"bad\x01name", KEY_ALL_ACCESS), NAPAKA_ARGUMENT);
  EXPECT_STATUS(r.Zapri(), OPOMBA_NIROCAJA);
}

}  // namespace
