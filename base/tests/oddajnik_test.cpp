/*
 * Sends reports and plain requests to a local TLS server that plays scripted replies and records
 * what reached it. The fixture gives the tests a registry sandbox and a TMPDIR of their own, which
 * the settings, the report folder and the saved reply pages share. A typical test scripts the
 * replies, points the settings at the server, puts compressed reports in the folder, runs a send,
 * and then compares the recorded requests, the status codes and the files that are left. The
 * settings have to be written before a sender opens. Later tests reach the same exchange through
 * library start-up, shutdown, a crashing helper and two competing processes.
 */
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "base/jedro/zagon.h"
#include "base/nastavitve/register.h"
#include "base/porocila/oddajnikhttp.h"
#include "base/porocila/oddajnikizjem.h"
#include "base/tests/support/preveri_status.h"
#include "base/tests/testni_zlib.h"
#include "base/viri/viri.h"
#include "platform/kernel.h"
#include "platform/netconn.h"
#include "platform/tempdir.h"
#include "platform/tests/support/tls_test_server.h"
#include "testsupport/registry_sandbox.h"

// Passed to posix_spawn, so that the helper processes inherit the variables set in this process,
// TMPDIR among them.
extern char **environ;

namespace {

namespace fs = std::filesystem;
using testsupport::RecordedRequest;
using testsupport::TestCa;
using testsupport::TestReply;
using testsupport::TlsTestServer;

// A file that cannot be opened reads as an empty string, so comparing with non-empty text also
// proves that the file is there.
std::string Preberi(const fs::path &p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// Replaces what the file held. The stream closes on return, so the bytes are in the file before
// the code under test opens it, and an empty string still makes a file of no bytes.
void Zapisi(const fs::path &p, const std::string &bajti) {
  std::ofstream f(p, std::ios::binary);
  f << bajti;
}

// n goes in as the worst-case size and comes back from compress2 as the real one. Without the
// final resize, zero bytes would trail the stream.
std::string Stisni(const std::string &s) {
  uLongf n = compressBound(static_cast<uLong>(s.size()));
  std::string out(n, '\0');
  compress2(reinterpret_cast<Bytef *>(out.data()), &n, reinterpret_cast<const Bytef *>(s.data()),
            static_cast<uLong>(s.size()), 9);
  out.resize(n);
  return out;
}

// The inflated zlib stream, or "<bad>" when it is not one whole stream.
std::string Razsiri(const std::string &s) {
  std::string out;
  return testni::Razsiri(s, out) ? out : "<bad>";
}

// A report record: magic, machine, then whatever follows.
std::string Porocilo(const char *magija, const std::string &ostalo) {
  // The explicit lengths keep the magic at four bytes and the machine at two, the little-endian
  // form of 0x8664. What follows therefore starts at offset 6, where the crash test looks for the
  // exception code.
  return std::string(magija, 4) + std::string("\x64\x86", 2) + ostalo;
}

// Widens byte by byte with no decoding, so it suits ASCII only: where char is signed, the byte
// 0xE8 would become U+FFE8.
std::u16string U(const std::string &s) { return std::u16string(s.begin(), s.end()); }

class OddajnikNiti : public ::testing::Test {
 protected:
  // The order counts: the folder has to exist before TMPDIR names it, and TMPDIR has to be set
  // before GetTempPathW is asked, or the report folder would lie outside the sandbox.
  void SetUp() override {
    fs::create_directory(dir_ / "tmp");
    tmpdir_.emplace("TMPDIR", (dir_ / "tmp").string());
    char16_t mapa[300];
    // This call also creates the report folder: the tests write into mapa_ with no step of their
    // own that makes it. The length returned does not count the terminator.
    DWORD n = GetTempPathW(300, mapa);
    ASSERT_GT(n, 0u);
    mapa_ = fs::path(std::string(mapa, mapa + n));
  }
  void TearDown() override { tmpdir_.reset(); }

  // Writing a name again replaces its value, which the trust test uses to swap the CA. A failed
  // ASSERT here leaves only this helper, not the test that called it.
  void Nastavi(const char16_t *ime, const std::string &vrednost) {
    RRegister r;
    ASSERT_EQ(r.Ustvari(HKEY_CURRENT_USER, KLJUC_OSNOVE, KEY_ALL_ACCESS), 0);
    ASSERT_EQ(r.ZapisiNiz(ime, U(vrednost).c_str(), false), 0);
  }
  // The crash-report server is the test server.
  void NastaviStreznik(const TlsTestServer &s) {
    Nastavi(u"StreznikPorocil", "127.0.0.1");
    Nastavi(u"OveriteljiPorocil", s.CaFile());
    // The port is stored as a DWORD while Nastavi writes strings, so the key is opened once more.
    // The port belongs to one server object: a test that makes a new server must call this again.
    RRegister r;
    ASSERT_EQ(r.Ustvari(HKEY_CURRENT_USER, KLJUC_OSNOVE, KEY_ALL_ACCESS), 0);
    ASSERT_EQ(r.ZapisiDWORD(u"VrataPorocil", s.Port()), 0);
  }
  // n.tho and n.thr in the report folder.
  void ShraniPar(int n, bool podrobno = true) {
    // The magic, the word and the number differ per file, so a request body tells which file it
    // came from: ShraniPar(1) gives "osnovno 1" under THO1 and "podrobno 1" under THR1.
    Zapisi(mapa_ / (std::to_string(n) + ".tho"), Stisni(Porocilo("THO1", "osnovno " + std::to_string(n))));
    if (podrobno)
      Zapisi(mapa_ / (std::to_string(n) + ".thr"), Stisni(Porocilo("THR1", "podrobno " + std::to_string(n))));
  }
  bool Obstaja(const std::string &ime) { return fs::exists(mapa_ / ime); }

  // The order of these members matters: dir_ is initialised from sandbox_, which must be declared
  // first and is destroyed last. tmpdir_ is optional so that it can start in SetUp, after the
  // folder is made, and end in TearDown, while the sandbox still stands.
  oratel_test::RegistrySandbox sandbox_;
  fs::path dir_ = sandbox_.Folder().Path();
  std::optional<oratel_test::ScopedEnv> tmpdir_;
  fs::path mapa_;
};

// Takes the expected header value from the module's own string resource, so the header check
// follows the resource and not a copy of its text.
std::string AcceptLanguage() {
  RNizU jezik;
  NaloziNizVira(ModulOsnove(), 28656, jezik, 0x0400);
  return std::string(jezik.VrniNiz(), jezik.VrniNiz() + jezik.VrniDolzino());
}

// ---- the request stream ----

TEST_F(OddajnikNiti, ChunksAreFramedInUpperCaseHexAndTheBodyEnds) {
  TlsTestServer s;
  s.Script({TestReply::Text(200, "hvala")});
  const std::u16string ca = U(s.CaFile());
  ROddajnikHTTP o;
  // The list of accepted types carries no count, so the null pointer marks its end.
  const char16_t *vrste[] = {u"text/plain", nullptr};
  ASSERT_EQ(o.Odpri(u"127.0.0.1", s.Port(), true, u"/pot/", u"POST", nullptr, vrste, 5000, 5000, 5000, 5000),
            0);
  // Has to come between Odpri and PosljiZahtevo, since sending is what makes the TLS connection.
  // The test CA is not among the system's, and without this call the send fails with NAPAKA_HTTP.
  ASSERT_EQ(o.ZaupajSamo(ca.c_str()), 0);
  ASSERT_EQ(o.PosljiZahtevo(), 0);
  // 255 needs the digits FF, which shows the upper case; a length such as 16 would look the same
  // in either case.
  std::string a(255, 'a'), b = "xyz";
  EXPECT_EQ(o.Pisi(a.data(), a.size()), 255u);
  EXPECT_EQ(o.Pisi(nullptr, 0), 0u);  // nothing at all, not an end chunk
  EXPECT_EQ(o.Pisi(b.data(), b.size()), 3u);
  ASSERT_EQ(o.Zakljuci(), 0);
  int32_t koda = 0;
  RNizU vrsta, besedilo;
  EXPECT_EQ(o.PreberiOdgovor(u"text/plain", &koda, vrsta, besedilo), 0);
  EXPECT_EQ(koda, 200);
  EXPECT_EQ(std::u16string(besedilo.VrniNiz()), u"hvala");
  EXPECT_EQ(o.Zapri(), 0);

  ASSERT_TRUE(s.WaitForRequests(1));
  RecordedRequest r = s.Requests()[0];
  EXPECT_EQ(r.requestLine, "POST /pot/ HTTP/1.1");
  EXPECT_EQ(r.Header("User-Agent"), "TOsn/13.0");
  EXPECT_EQ(r.Header("Transfer-Encoding"), "chunked");
  // Two writes give two chunks, FF for 255 bytes and 3 for "xyz", and Zakljuci adds the closing 0
  // chunk. The write of nothing leaves no trace: a chunk of size 0 in its place would have ended
  // the body before "xyz".
  EXPECT_EQ(r.rawBody, "FF\r\n" + a + "\r\n3\r\nxyz\r\n0\r\n\r\n");
  EXPECT_TRUE(r.complete);
}

TEST_F(OddajnikNiti, OnlyAnUpperCasePostIsChunked) {
  TlsTestServer s;
  s.Script({TestReply::Text(200, "")});
  const std::u16string ca = U(s.CaFile());
  ROddajnikHTTP o;
  // The method is compared with its case: "post" gets no chunked header, and Zakljuci then sends
  // no end chunk either, so the raw body stays empty.
  ASSERT_EQ(o.Odpri(u"127.0.0.1", s.Port(), true, u"/", u"post", u"x", nullptr, 5000, 5000, 5000, 5000), 0);
  ASSERT_EQ(o.ZaupajSamo(ca.c_str()), 0);
  ASSERT_EQ(o.PosljiZahtevo(), 0);
  ASSERT_EQ(o.Zakljuci(), 0);
  ASSERT_TRUE(s.WaitForRequests(1));
  EXPECT_EQ(s.Requests()[0].HeaderCount("Transfer-Encoding"), 0);
  EXPECT_EQ(s.Requests()[0].rawBody, "");
}

// The reply text by content type: the charset value is the whole rest of
// the header, so a parameter after it falls back to the ANSI code page
// (UTF-8 here), which does not read 1250 bytes.
TEST_F(OddajnikNiti, ReplyTextIsDecodedByTheCharsetOfTheContentType) {
  // With no charset the text is read as windows-1250, where the byte E8 is U+010D. The type
  // matches in any case, and spaces around the equals sign are allowed. In the utf-16 row the
  // bytes 0D 01 are U+010D, low byte first, and the explicit length keeps the zero bytes in. The
  // last two rows show the limits: text ends at a zero byte, and 2000 characters are cut to 520.
  struct Primer {
    std::string vrsta, telo;
    std::u16string besedilo;
  } primeri[] = {
      {"text/plain", "\xE8rka", u"\u010Drka"},
      {"TEXT/Plain; charset=windows-1250", "\xE8rka", u"\u010Drka"},
      {"text/plain; charset=UTF-8", "\xC4\x8Drka", u"\u010Drka"},
      {"text/plain;charset = utf-16", std::string("\x0D\x01r\0k\0a\0", 8), u"\u010Drka"},
      {"text/plain; charset=windows-1250; q=1", "\xE8rka", u"\uFFFDrka"},
      {"text/plain; format=flowed", "\xE8rka", u"\u010Drka"},
      {"text/plain", std::string("pred\0po", 7), u"pred"},
      {"text/plain", std::string(2000, 'z'), std::u16string(520, u'z')},
  };
  TlsTestServer s;
  const std::u16string ca = U(s.CaFile());
  for (const Primer &p : primeri) {
    SCOPED_TRACE(p.vrsta);
    // One server serves all the rows, so each round queues just its own reply before it connects
    // with a new request object.
    s.Push(TestReply::Text(200, p.telo, p.vrsta));
    ROddajnikHTTP o;
    ASSERT_EQ(o.Odpri(u"127.0.0.1", s.Port(), true, u"/", u"GET", nullptr, nullptr, 5000, 5000, 5000, 5000),
              0);
    ASSERT_EQ(o.ZaupajSamo(ca.c_str()), 0);
    ASSERT_EQ(o.PosljiZahtevo(), 0);
    ASSERT_EQ(o.Zakljuci(), 0);
    int32_t koda;
    RNizU vrsta, besedilo;
    EXPECT_EQ(o.PreberiOdgovor(u"text/plain", &koda, vrsta, besedilo), 0);
    EXPECT_EQ(std::u16string(vrsta.VrniNiz()), U(p.vrsta));
    // Built with the length the string reports, so that in the "pred" row anything kept behind the
    // zero byte would show.
    EXPECT_EQ(std::u16string(besedilo.VrniNiz(), besedilo.VrniDolzino()), p.besedilo);
  }
}

TEST_F(OddajnikNiti, CharsetNamesToCodePages) {
  // No charset at all means 1250, but an unknown name gives 0, which is CP_ACP, the ANSI code
  // page. That is why "utf-8; x=y", which is not cut at the semicolon, is not taken for UTF-8.
  EXPECT_EQ(KodnaStranOdgovora(nullptr), 1250u);
  EXPECT_EQ(KodnaStranOdgovora(u"Windows-1250"), 1250u);
  EXPECT_EQ(KodnaStranOdgovora(u"utf-7"), 65000u);
  EXPECT_EQ(KodnaStranOdgovora(u"UTF-8"), 65001u);
  EXPECT_EQ(KodnaStranOdgovora(u"utf-16"), 1200u);
  EXPECT_EQ(KodnaStranOdgovora(u"utf-8; x=y"), 0u);
  EXPECT_EQ(KodnaStranOdgovora(u"iso-8859-2"), 0u);
}

TEST_F(OddajnikNiti, LongHeaderIsReadWithALargerBuffer) {
  // The value is 314 characters long, 14 before the run of q, and must come back whole.
  std::string vrsta = "text/plain; x=" + std::string(300, 'q');
  TlsTestServer s;
  s.Script({TestReply::Text(200, "ok", vrsta)});
  const std::u16string ca = U(s.CaFile());
  ROddajnikHTTP o;
  ASSERT_EQ(o.Odpri(u"127.0.0.1", s.Port(), true, u"/", u"GET", nullptr, nullptr, 5000, 5000, 5000, 5000), 0);
  ASSERT_EQ(o.ZaupajSamo(ca.c_str()), 0);
  ASSERT_EQ(o.PosljiZahtevo(), 0);
  ASSERT_EQ(o.Zakljuci(), 0);
  RNizU v;
  ASSERT_EQ(o.VrniGlavo(WINHTTP_QUERY_CONTENT_TYPE, v), 0);
  EXPECT_EQ(std::u16string(v.VrniNiz(), v.VrniDolzino()), U(vrsta));
  uint64_t n = 0;
  EXPECT_EQ(o.VrniStevilskoGlavo(WINHTTP_QUERY_CONTENT_LENGTH, &n), 0);
  EXPECT_EQ(n, 2u);
  // The reply has a length and no Transfer-Encoding. v and n still hold the results of the earlier
  // queries, so these checks show that a failed query overwrites them, with an empty string and
  // with UINT64_MAX.
  EXPECT_STATUS(o.VrniGlavo(WINHTTP_QUERY_TRANSFER_ENCODING, v), NAPAKA_HTTPBRANJEGLAVE);
  EXPECT_TRUE(v.JePrazen());
  EXPECT_STATUS(o.VrniStevilskoGlavo(WINHTTP_QUERY_TRANSFER_ENCODING, &n), NAPAKA_HTTPBRANJEGLAVE);
  EXPECT_EQ(n, UINT64_MAX);
}

// A page of another type goes into ODGOVOR.HTM of the report folder, whose
// name is never followed when something planted a link there.
TEST_F(OddajnikNiti, UnexpectedTypeIsSavedWithoutFollowingALink) {
  TlsTestServer s;
  const std::u16string ca = U(s.CaFile());
  // Makes one whole exchange with a new request object and returns the status of reading the
  // reply. It uses EXPECT throughout, because ASSERT returns without a value and cannot stand in a
  // lambda that has a result.
  auto poslji = [&](const std::string &stran) {
    s.Push(TestReply::Html(stran));
    ROddajnikHTTP o;
    EXPECT_EQ(o.Odpri(u"127.0.0.1", s.Port(), true, u"/", u"GET", nullptr, nullptr, 5000, 5000, 5000, 5000),
              0);
    EXPECT_EQ(o.ZaupajSamo(ca.c_str()), 0);
    EXPECT_EQ(o.PosljiZahtevo(), 0);
    EXPECT_EQ(o.Zakljuci(), 0);
    int32_t koda;
    RNizU vrsta, besedilo;
    return o.PreberiOdgovor(u"text/plain", &koda, vrsta, besedilo);
  };
  // 70013 bytes, more than 64 KiB. The page must be saved whole, unlike the reply text, which is
  // cut at 520 characters.
  std::string stran = "<html>" + std::string(70000, 'p') + "</html>";
  EXPECT_STATUS(poslji(stran), NAPAKA_VRSTAODGOVORA);
  EXPECT_EQ(Preberi(mapa_ / "ODGOVOR.HTM"), stran);

  // The saved page has to go first, since create_symlink fails on a name that exists. The second
  // send reports the same status, so a page that could not be saved does not hide the wrong type.
  fs::remove(mapa_ / "ODGOVOR.HTM");
  Zapisi(dir_ / "tuje", "ostane");
  fs::create_symlink(dir_ / "tuje", mapa_ / "ODGOVOR.HTM");
  EXPECT_STATUS(poslji("<p>proxy</p>"), NAPAKA_VRSTAODGOVORA);
  EXPECT_EQ(Preberi(dir_ / "tuje"), "ostane");
}

TEST_F(OddajnikNiti, ReportFolderIsTheUsersOwn) {
  struct stat st;
  ASSERT_EQ(lstat(mapa_.c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  // Only the owner has rights here, so other users of the machine can neither read the reports nor
  // put files among them.
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  // A link planted in its place is refused.
  fs::remove_all(mapa_);
  fs::create_directory(dir_ / "drugam");
  // mapa_ ends in a separator, so parent_path() is the report folder itself without it, and the
  // link takes exactly that name. Its target is a real folder, which leaves the link as the reason
  // for the refusal.
  fs::create_directory_symlink(dir_ / "drugam", mapa_.parent_path());
  char16_t m[300];
  // A result of 0 is the failure. The last error is read straight after, before another call can
  // change it.
  EXPECT_EQ(GetTempPathW(300, m), 0u);
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
}

TEST_F(OddajnikNiti, FailuresAreMapped) {
  TlsTestServer s;
  const std::u16string ca = U(s.CaFile());
  ROddajnikHTTP o;
  // A server that reads the request and hangs up gives no response.
  s.Script({TestReply::Drop()});
  ASSERT_EQ(o.Odpri(u"127.0.0.1", s.Port(), true, u"/", u"POST", nullptr, nullptr, 5000, 5000, 5000, 5000),
            0);
  ASSERT_EQ(o.ZaupajSamo(ca.c_str()), 0);
  ASSERT_EQ(o.PosljiZahtevo(), 0);
  // The send itself succeeds, as the server does read the request. The missing response shows only
  // here, where the request is ended and the answer awaited.
  EXPECT_STATUS(o.Zakljuci(), NAPAKA_ODGOVOR);
  o.Zapri();
  // A server whose certificate another CA signed is never talked to.
  TestCa drug("other CA");
  const std::u16string drugCa = U(drug.CertFile());
  ASSERT_EQ(o.Odpri(u"127.0.0.1", s.Port(), true, u"/", u"POST", nullptr, nullptr, 5000, 5000, 5000, 5000),
            0);
  ASSERT_EQ(o.ZaupajSamo(drugCa.c_str()), 0);
  // The certificate is checked while connecting, so the send fails and the error also stays as the
  // object's state, which VrniStanje returns.
  EXPECT_STATUS(o.PosljiZahtevo(), NAPAKA_HTTP);
  EXPECT_STATUS(o.VrniStanje(), NAPAKA_HTTP);
  o.Zapri();
  // The one request is that of the dropped exchange; the connection with the wrong CA never got as
  // far as sending one.
  EXPECT_EQ(s.Requests().size(), 1u);
  // A host name that cannot be a host.
  EXPECT_STATUS(o.Odpri(u"bad host", 443, true, u"/", u"GET", nullptr, nullptr, 5000, 5000, 5000, 5000),
                NAPAKA_URL);
}

// ---- the crash-report exchange ----

TEST_F(OddajnikNiti, SavedReportGoesOutAsTheProtocolSaysAndIsDeleted) {
  TlsTestServer s;
  s.Script({TestReply::Text(200, "prejeto")});
  NastaviStreznik(s);
  // Incompressible, so that the file is larger than one block of the copy.
  std::string nakljucno;
  // A fixed seed gives the same bytes in each run. The top eight bits are taken because the low
  // bits of such a generator repeat after short periods and would compress; the unsigned product
  // simply wraps.
  uint32_t x = 12345;
  for (int i = 0; i < 150000; ++i) nakljucno += static_cast<char>((x = x * 1103515245 + 12345) >> 24);
  std::string porocilo = Porocilo("THO1", nakljucno);
  Zapisi(mapa_ / "0.tho", Stisni(porocilo));

  ROddajnikIzjem o;
  ASSERT_EQ(o.Odpri(), 0);
  int32_t koda = 0;
  std::u16string pot = U((mapa_ / "0.tho").string());
  EXPECT_EQ(o.PosljiDatoteko(pot.c_str(), &koda), 0);
  EXPECT_EQ(koda, 200);
  EXPECT_EQ(std::u16string(o.VrniBesediloOdgovora().VrniNiz()), u"prejeto");
  // Checked before Zapri, which shows that the file is deleted as part of the send, once the
  // answer is in, and not on closing.
  EXPECT_FALSE(Obstaja("0.tho"));
  o.Zapri();

  ASSERT_TRUE(s.WaitForRequests(1));
  RecordedRequest r = s.Requests()[0];
  EXPECT_EQ(r.requestLine, "POST /THroscarSprejem/sprejem/ HTTP/1.1");
  // Compared as a whole list, so the order of the headers counts, and one that is extra, missing
  // or doubled fails the test.
  std::vector<std::pair<std::string, std::string>> glave{
      {"Host", "127.0.0.1:" + std::to_string(s.Port())},
      {"User-Agent", "THroscar/13.0"},
      {"Accept", "text/plain"},
      {"Pragma", "no-cache"},
      {"Cache-Control", "no-cache"},
      {"Accept-Language", AcceptLanguage()},
      {"Transfer-Encoding", "chunked"},
      {"Content-Type", "application/x-throscarz"},
  };
  EXPECT_EQ(r.headers, glave);
  EXPECT_TRUE(r.complete);
  EXPECT_GT(r.chunkSizes.size(), 1u);
  for (size_t n : r.chunkSizes) EXPECT_LE(n, 65536u);
  EXPECT_EQ(r.rawBody.substr(r.rawBody.size() - 5), "0\r\n\r\n");
  // Inflating once gives the report back: the file's bytes go out as they are stored and are not
  // compressed a second time.
  EXPECT_EQ(Razsiri(r.body), porocilo);
}

TEST_F(OddajnikNiti, SavedReportAnsweredByAPageStays) {
  TlsTestServer s;
  s.Script({TestReply::Html("<p>prijava v omrezje</p>")});
  NastaviStreznik(s);
  ShraniPar(0);
  ROddajnikIzjem o;
  ASSERT_EQ(o.Odpri(), 0);
  int32_t koda = 0;
  std::u16string pot = U((mapa_ / "0.tho").string());
  // The status code is 200, yet the send fails, because the answer is not the text/plain that was
  // asked for. A page from something in between, such as a network login, must not cost the user
  // the report.
  EXPECT_STATUS(o.PosljiDatoteko(pot.c_str(), &koda), NAPAKA_VRSTAODGOVORA);
  EXPECT_EQ(koda, 200);
  EXPECT_TRUE(Obstaja("0.tho"));
  EXPECT_EQ(Preberi(mapa_ / "ODGOVOR.HTM"), "<p>prijava v omrezje</p>");
  // A file that is not there fails before anything is sent.
  std::u16string ni = U((mapa_ / "9.tho").string());
  EXPECT_STATUS(o.PosljiDatoteko(ni.c_str(), &koda), NAPAKA_NIDATOTEKE);
  // koda still held 200 from the send before, so -1 shows that it is reset even when nothing is
  // sent.
  EXPECT_EQ(koda, -1);
  EXPECT_EQ(s.Requests().size(), 1u);
}

// The callback that PosljiSprotno runs to produce the report; kontekst is the string handed over
// in that call. Single writes are not checked, as the encoder's state at the end carries a failure
// back. The 20006 bytes of the test below go in as 2858 pieces of seven.
int32_t PisiPorocilo(RTokPodatkov &kodirnik, void *kontekst) {
  const std::string &s = *static_cast<const std::string *>(kontekst);
  // In small pieces, as a report is written field by field.
  for (size_t i = 0; i < s.size(); i += 7) kodirnik.Pisi(s.data() + i, std::min<size_t>(7, s.size() - i));
  return kodirnik.VrniStanje();
}

TEST_F(OddajnikNiti, ReportWrittenOnTheFlyGoesOutInSmallChunks) {
  TlsTestServer s;
  s.Script({TestReply::Text(449, "podrobneje")});
  NastaviStreznik(s);
  std::string nakljucno;
  uint32_t x = 7;
  for (int i = 0; i < 20000; ++i) nakljucno += static_cast<char>((x = x * 1103515245 + 12345) >> 24);
  std::string porocilo = Porocilo("THR1", nakljucno);
  ROddajnikIzjem o;
  // The 4096 bytes of this buffer set the upper bound on the chunk sizes that is checked below,
  // however small the pieces written are.
  RIzravnalnik medpomnilnik(nullptr, 0, 4096);
  int32_t koda = 0;
  // A 449 counts as a completed exchange: the result is 0, and the code is handed back for the
  // caller to act on.
  EXPECT_EQ(o.PosljiSprotno(medpomnilnik, o.VrniKodirnik(), PisiPorocilo, &porocilo, &koda), 0);
  EXPECT_EQ(koda, 449);
  EXPECT_EQ(std::u16string(o.VrniBesediloOdgovora().VrniNiz()), u"podrobneje");
  ASSERT_TRUE(s.WaitForRequests(1));
  RecordedRequest r = s.Requests()[0];
  EXPECT_EQ(r.HeaderCount("Content-Type"), 1);
  for (size_t n : r.chunkSizes) EXPECT_LE(n, 4096u);
  EXPECT_EQ(Razsiri(r.body), porocilo);
}

// ---- the pass over saved reports ----

TEST_F(OddajnikNiti, PassFollowsTheServersAnswer) {
  // The rule behind the rows: a text answer of any status listed costs the .tho, 449 alone brings
  // the .thr out, and a page or a dropped connection leaves the file it was meant for. In the last
  // row the .tho is answered and deleted, then the .thr is sent but not answered, so two requests
  // are made and only the .thr stays.
  struct Primer {
    const char *ime;
    std::vector<TestReply> odgovori;
    bool podrobno;  // a .thr beside the .tho
    // How many requests the server must have seen by the end of the pass.
    size_t zahtev;
    // Whether each file is there after the pass; without a .thr to begin with, the second is
    // simply false.
    bool ostaneOsnovno, ostanePodrobno;
  } primeri[] = {
      {"200", {TestReply::Text(200, "ok")}, true, 1, false, false},
      {"449", {TestReply::Text(449, "vec"), TestReply::Text(200, "ok")}, true, 2, false, false},
      {"449 without .thr", {TestReply::Text(449, "vec")}, false, 1, false, false},
      // A failing server still costs both reports, the detailed one unsent.
      {"500", {TestReply::Text(500, "napaka")}, true, 1, false, false},
      {"html", {TestReply::Html("<p>proxy</p>")}, true, 1, true, true},
      {"dropped", {TestReply::Drop()}, true, 1, true, true},
      {"449, then a dropped detail", {TestReply::Text(449, "vec"), TestReply::Drop()}, true, 2, false, true},
  };
  for (Primer &p : primeri) {
    SCOPED_TRACE(p.ime);
    // The rows share one fixture, and some leave reports or ODGOVOR.HTM behind, which the next row
    // would otherwise send or find.
    for (const auto &e : fs::directory_iterator(mapa_)) fs::remove(e.path());
    TlsTestServer s;
    s.Script(p.odgovori);
    NastaviStreznik(s);
    ShraniPar(0, p.podrobno);
    // The pass returns 0 in these rows whether or not a report got through, so the outcome has to
    // be read from the requests and the files.
    EXPECT_EQ(PosljiShranjenaPorocila(), 0u);
    std::vector<RecordedRequest> r = s.Requests();
    ASSERT_EQ(r.size(), p.zahtev);
    EXPECT_EQ(Razsiri(r[0].body), Porocilo("THO1", "osnovno 0"));
    if (p.zahtev > 1) {
      EXPECT_EQ(Razsiri(r[1].body), Porocilo("THR1", "podrobno 0"));
    }
    EXPECT_EQ(Obstaja("0.tho"), p.ostaneOsnovno);
    EXPECT_EQ(Obstaja("0.thr"), p.ostanePodrobno);
    if (std::string(p.ime) == "html") {
      EXPECT_EQ(Preberi(mapa_ / "ODGOVOR.HTM"), "<p>proxy</p>");
    }
  }
}

TEST_F(OddajnikNiti, PassSendsEveryFileOnOneRequestWithOneContentTypeEach) {
  TlsTestServer s;
  // The answers go to 0.tho, 1.tho, 1.thr and 2.tho in that order, so the 449 for 1.tho is what
  // brings out the only detailed report.
  s.Script({TestReply::Text(200, "a"), TestReply::Text(449, "b"), TestReply::Text(200, "c"),
            TestReply::Text(200, "d")});
  NastaviStreznik(s);
  ShraniPar(0);
  ShraniPar(1);
  ShraniPar(2);
  Zapisi(mapa_ / "3.tho", "");  // an empty report is sent as it is
  // A folder whose name looks like a report must be passed over: only five requests are expected.
  fs::create_directory(mapa_ / "4.tho");
  EXPECT_EQ(PosljiShranjenaPorocila(), 0u);
  std::vector<RecordedRequest> r = s.Requests();
  ASSERT_EQ(r.size(), 5u);
  EXPECT_EQ(Razsiri(r[0].body), Porocilo("THO1", "osnovno 0"));
  EXPECT_EQ(Razsiri(r[1].body), Porocilo("THO1", "osnovno 1"));
  EXPECT_EQ(Razsiri(r[2].body), Porocilo("THR1", "podrobno 1"));
  EXPECT_EQ(Razsiri(r[3].body), Porocilo("THO1", "osnovno 2"));
  EXPECT_EQ(r[4].body, "");
  // If the header were added anew for each file on a request that is used again, the later ones
  // would carry it more than once.
  for (const RecordedRequest &q : r) EXPECT_EQ(q.HeaderCount("Content-Type"), 1);
  // 0.thr and 2.thr were never asked for; they go together with their basic reports.
  for (const char *ime : {"0.tho", "0.thr", "1.tho", "1.thr", "2.tho", "2.thr", "3.tho"})
    EXPECT_FALSE(Obstaja(ime)) << ime;
}

TEST_F(OddajnikNiti, PassWithoutAServerOrTrustLeavesTheReports) {
  TlsTestServer s;
  s.Script({TestReply::Text(200, "ok")});
  ShraniPar(0);
  // No server set: nothing is even tried.
  EXPECT_EQ(PosljiShranjenaPorocila(), 0u);
  ROddajnikIzjem o;
  // With no server in the settings there is no request object either, so callers of VrniZahtevo
  // must expect null.
  EXPECT_STATUS(o.Odpri(), NAPAKA_HTTPPOVEZAVA);
  EXPECT_EQ(o.VrniZahtevo(), nullptr);
  // Counts connections, which is stricter than counting requests: a handshake that failed would
  // show here as well.
  EXPECT_EQ(s.Connections(), 0);
  // A server that the configured CA did not sign gets no report.
  NastaviStreznik(s);
  TestCa drug("other CA");
  // Has to follow NastaviStreznik, which writes the CA that does match.
  Nastavi(u"OveriteljiPorocil", drug.CertFile());
  EXPECT_EQ(PosljiShranjenaPorocila(), 0u);
  EXPECT_TRUE(s.Requests().empty());
  EXPECT_TRUE(Obstaja("0.tho"));
  EXPECT_TRUE(Obstaja("0.thr"));
}

// The CA the settings name is trusted for the reports alone: other HTTPS
// users of the process keep the system's trust, before and after a pass.
TEST_F(OddajnikNiti, ReportTrustIsNotTheProcesssTrust) {
  TlsTestServer s;
  s.Script({TestReply::Text(200, "a"), TestReply::Text(200, "b"), TestReply::Text(200, "c")});
  NastaviStreznik(s);
  // Stands for another HTTPS user of the process. It never calls ZaupajSamo, so it depends on the
  // system's trust, which does not know the test CA.
  auto drugiUporabnik = [&] {
    ROddajnikHTTP o;
    EXPECT_EQ(o.Odpri(u"127.0.0.1", s.Port(), true, u"/", u"GET", nullptr, nullptr, 5000, 5000, 5000, 5000),
              0);
    return o.PosljiZahtevo();
  };
  EXPECT_STATUS(drugiUporabnik(), NAPAKA_HTTP);
  ShraniPar(0, false);
  EXPECT_EQ(PosljiShranjenaPorocila(), 0u);
  EXPECT_FALSE(Obstaja("0.tho"));
  EXPECT_STATUS(drugiUporabnik(), NAPAKA_HTTP);
  // Only the report's own request arrived; the two refused connections sent none.
  EXPECT_EQ(s.Requests().size(), 1u);
}

TEST_F(OddajnikNiti, PassDoesNotSendThroughALinkInTheReportFolder) {
  TlsTestServer s;
  s.Script({TestReply::Text(200, "ok")});
  NastaviStreznik(s);
  Zapisi(dir_ / "skrivnost", "ne posiljaj");
  // The name fits a saved report, but the file behind it lies outside the folder. Following the
  // link would upload a file of the user's that is no report, and might empty or delete it
  // afterwards.
  fs::create_symlink(dir_ / "skrivnost", mapa_ / "0.tho");
  EXPECT_EQ(PosljiShranjenaPorocila(), 0u);
  EXPECT_TRUE(s.Requests().empty());
  EXPECT_EQ(Preberi(dir_ / "skrivnost"), "ne posiljaj");
}

// The library's start-up runs the pass on its global exception thread.
TEST_F(OddajnikNiti, StartUpSendsWhatEarlierCrashesSaved) {
  TlsTestServer s;
  s.Script({TestReply::Text(200, "ok")});
  NastaviStreznik(s);
  ShraniPar(0);
  ASSERT_EQ(InicializirajOsn(nullptr, nullptr), 0);
  // The wait has to come before SprostiOsn, since shutdown cuts off a pass that is still sending
  // and the reports would then stay.
  EXPECT_EQ(PocakajNitIzjem(INFINITE), 0);
  EXPECT_FALSE(SprostiOsn());
  EXPECT_EQ(s.Requests().size(), 1u);
  EXPECT_FALSE(Obstaja("0.tho"));
  EXPECT_FALSE(Obstaja("0.thr"));
}

// Shutdown does not leave a pass running on: it gives up its exchange and
// lets the user's mutex go, and the report stays for the next start.
TEST_F(OddajnikNiti, ShutdownStopsAPassThatIsStillSending) {
  TlsTestServer s;
  // The reply is held back for 20 seconds, so the pass is still waiting for it when the shutdown
  // comes.
  s.Script({TestReply::Text(200, "ok").Delay(20000)});
  NastaviStreznik(s);
  ShraniPar(0);
  ASSERT_EQ(InicializirajOsn(nullptr, nullptr), 0);
  // Makes sure that the shutdown meets an exchange under way and not a pass that has yet to begin.
  ASSERT_TRUE(s.WaitForRequests(1));
  EXPECT_FALSE(SprostiOsn());
  EXPECT_EQ(VrniNitIzjem(), nullptr);
  HANDLE m = CreateMutexW(nullptr, FALSE, u"TOsnPosiljanjeIzjem");
  // With no time to wait, a mutex still held would give WAIT_TIMEOUT, and one whose owner ended
  // without releasing it WAIT_ABANDONED. WAIT_OBJECT_0 therefore proves a proper release.
  EXPECT_EQ(WaitForSingleObject(m, 0), WAIT_OBJECT_0);
  ReleaseMutex(m);
  CloseHandle(m);
  EXPECT_TRUE(Obstaja("0.tho"));
  EXPECT_TRUE(Obstaja("0.thr"));
}

// A crash uploads its reports as they are written instead of saving them:
// the basic one, then on 449 the detailed one. The helper's crash goes
// through signal handlers of its own, which the sanitizers would fight
// over: the sanitizer builds skip this test.
TEST_F(OddajnikNiti, CrashSendsItsReportsWhileWritingThem) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "the crash handler's signals belong to the sanitizer here";
#endif
  TlsTestServer s;
  s.Script({TestReply::Text(449, "vec"), TestReply::Text(200, "hvala")});
  NastaviStreznik(s);
  // Must be set before the helper is started, as it gets a copy of the environment at that moment.
  setenv("ORATEL_SCREEN_READER", "1", 1);  // no message boxes
  pid_t pid;
  char *argv[] = {const_cast<char *>(ORATEL_CRASH_HELPER), const_cast<char *>("thread"), nullptr};
  ASSERT_EQ(posix_spawn(&pid, ORATEL_CRASH_HELPER, nullptr, nullptr, argv, environ), 0);
  int st = 0;
  ASSERT_EQ(waitpid(pid, &st, 0), pid);
  unsetenv("ORATEL_SCREEN_READER");
  // The helper must end by an exit with code 255; being killed by the signal would fail the first
  // half.
  EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 255);
  std::vector<RecordedRequest> r = s.Requests();
  ASSERT_EQ(r.size(), 2u);
  const uint32_t kSegv = 0xC0000005u;
  std::string osnovno = Razsiri(r[0].body), podrobno = Razsiri(r[1].body);
  // Guards the substr calls below: "<bad>" has five characters, and asking it for offset 6 would
  // throw.
  ASSERT_GE(osnovno.size(), 10u);
  EXPECT_EQ(osnovno.substr(0, 4), "THO1");
  EXPECT_EQ(osnovno.substr(6, 4), std::string(reinterpret_cast<const char *>(&kSegv), 4));
  EXPECT_EQ(podrobno.substr(0, 4), "THR1");
  for (const RecordedRequest &q : r) {
    EXPECT_EQ(q.requestLine, "POST /THroscarSprejem/sprejem/ HTTP/1.1");
    EXPECT_EQ(q.Header("Content-Type"), "application/x-throscarz");
    for (size_t n : q.chunkSizes) EXPECT_LE(n, 4096u);
  }
  EXPECT_FALSE(Obstaja("0.tho"));
  EXPECT_FALSE(Obstaja("0.thr"));
}

// Two processes start the pass at once: the one that gets the user's mutex
// sends while holding it longer than the other waits; the other gives up
// (or, coming late, finds nothing left).
TEST_F(OddajnikNiti, OfTwoProcessesOnlyOneSends) {
  TlsTestServer s;
  s.Script({TestReply::Text(200, "ok").Delay(1500)});
  NastaviStreznik(s);
  ShraniPar(0);
  pid_t pid[2];
  char *argv[] = {const_cast<char *>(ORATEL_POROCILA_HELPER), nullptr};
  // Both helpers are started before either is waited for, or they would run one after the other
  // and never compete.
  for (pid_t &p : pid) ASSERT_EQ(posix_spawn(&p, ORATEL_POROCILA_HELPER, nullptr, nullptr, argv, environ), 0);
  for (pid_t p : pid) {
    int st = 0;
    ASSERT_EQ(waitpid(p, &st, 0), p);
    // Giving up on the mutex is no error, so the process that sends nothing also exits with 0.
    EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0);
  }
  EXPECT_EQ(s.Requests().size(), 1u);
  EXPECT_FALSE(Obstaja("0.tho"));
}

}  // namespace
