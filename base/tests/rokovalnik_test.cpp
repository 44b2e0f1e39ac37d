// Crash reports as a crashing program leaves them: the tests run the crash
// helper as a child process, inflate the files it saved and read them.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/porocila/izjeme.h"
#include "base/tests/testni_zlib.h"
#include "platform/seh.h"
#include "testsupport/temp_folder.h"

extern char **environ;

// The helper's crashes go through signal handlers of its own, which the
// sanitizers would fight over: the sanitizer builds skip these tests and the
// plain build runs them.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define SKIP_CRASHES_UNDER_ASAN() GTEST_SKIP() << "the crash handler's signals belong to the sanitizer here"
#else
// Does nothing, but lets the call stand as a statement with its semicolon. In the sanitizer builds
// GTEST_SKIP returns from the test body, which is why each test makes this call before it starts
// the helper.
#define SKIP_CRASHES_UNDER_ASAN() (void)0
#endif

namespace {

namespace fs = std::filesystem;

// One exception record. parametri has as many values as the record's own count says; an access
// violation has two, the kind of access and the address.
struct Izjema {
  uint32_t koda = 0, zastavice = 0;
  uint64_t naslov = 0;
  std::vector<uint64_t> parametri;
};

// One FUN1 block. sklad stays 0 for "THO1", whose blocks have no such field.
struct Okvir {
  uint64_t odmik = 0;
  uint64_t sklad = 0;  // bytes of stack memory that came with it
};

// One MOD1 block with the FUN1 blocks that followed it. A module can appear again later in the
// list, when the stack returns to it after another one.
struct Modul {
  std::string ime;
  std::vector<Okvir> okvirji;
};

// What Preberi takes out of one file. A "THO1" report has one exception record and no context, so
// pc stays 0 there.
struct Porocilo {
  std::string magija;
  uint16_t stroj = 0;
  std::vector<Izjema> izjeme;
  uint64_t pc = 0;  // of the context block
  bool doop = false;
  std::vector<std::u16string> besedila;
  std::vector<Modul> moduli;
};

// Reads a report from front to back. Beri and Niz check the remaining length first and throw, so a
// report cut short fails its test instead of giving made-up values.
class Bralnik {
 public:
  explicit Bralnik(std::string b) : b_(std::move(b)) {}
  bool Konec() const { return p_ >= b_.size(); }
  template <class T>
  T Beri() {
    T v{};
    if (p_ + sizeof v > b_.size()) throw std::runtime_error("report ends early");
    // The fields are packed, so a value may start at any address; copying its bytes avoids an
    // unaligned read. They are taken in the machine's own byte order.
    std::memcpy(&v, b_.data() + p_, sizeof v);
    p_ += sizeof v;
    return v;
  }
  std::string Niz(size_t n) {
    if (p_ + n > b_.size()) throw std::runtime_error("report ends early");
    std::string s = b_.substr(p_, n);
    p_ += n;
    return s;
  }
  // Does not move p_. Near the end it returns fewer than n bytes, or none, so a comparison with a
  // four-letter mark is simply false there.
  std::string Pokukaj(size_t n) const { return b_.substr(p_, n); }

 private:
  std::string b_;
  size_t p_ = 0;
};

std::string Napihni(const fs::path &pot) {
  std::ifstream f(pot, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  const std::string stisnjeno = ss.str();
  std::string izhod;
  if (!testni::Razsiri(stisnjeno, izhod)) throw std::runtime_error("not a whole zlib stream");
  return izhod;
}

// The parameter count comes last of the fixed fields, so a record takes 20 bytes without
// parameters and 36 with two.
Izjema BeriIzjemo(Bralnik &b) {
  Izjema i;
  i.koda = b.Beri<uint32_t>();
  i.zastavice = b.Beri<uint32_t>();
  i.naslov = b.Beri<uint64_t>();
  const uint32_t p = b.Beri<uint32_t>();
  for (uint32_t k = 0; k < p; ++k) i.parametri.push_back(b.Beri<uint64_t>());
  return i;
}

#if defined(__x86_64__)
// A sum of packed parts, 619 bytes here. Preberi finds pc with the same first terms, at 8 + 120 +
// 2 + 8 + 2 = 140, so a change of the layout has to be made in both places.
constexpr size_t kKontekst = 8 + 15 * 8 + 24 + 8 + 411 + 48;
#else
constexpr size_t kKontekst = 8 + 33 * 8 + 512 + 8;
#endif

// The order of the reads is the file format. "THR1" adds a count of exception records, the context
// and longer MOD1 and FUN1 blocks. Blocks carry no total length, so a field read with the wrong
// size shifts everything behind it, which tends to surface as an unknown block or an early end.
Porocilo Preberi(const fs::path &pot) {
  Bralnik b(Napihni(pot));
  Porocilo r;
  r.magija = b.Niz(4);
  const bool podrobno = r.magija == "THR1";
  r.stroj = b.Beri<uint16_t>();
  const uint32_t n = podrobno ? b.Beri<uint32_t>() : 1;
  for (uint32_t i = 0; i < n; ++i) r.izjeme.push_back(BeriIzjemo(b));
  if (podrobno) {
    const std::string k = b.Niz(kKontekst);
    uint32_t zastavice;
    std::memcpy(&zastavice, k.data(), 4);
    // At least one of the two machine flags has to be set, a cheap sign that the context begins
    // where the reader takes it to.
    if (!(zastavice & (CONTEXT_AMD64 | CONTEXT_ARM64))) throw std::runtime_error("context flags");
#if defined(__x86_64__)
    std::memcpy(&r.pc, k.data() + 8 + 15 * 8 + 2 + 8 + 2, 8);  // behind SegSs, Rsp, SegCs
#else
    std::memcpy(&r.pc, k.data() + 8 + 32 * 8, 8);  // behind X0-X30 and Sp
#endif
  }
  // Only looked at, since the block is optional and a MOD1 block or the end of the report may
  // stand here instead.
  if (b.Pokukaj(4) == "DOOP") {
    b.Niz(4);
    r.doop = true;
    const uint32_t enot = b.Beri<uint32_t>();
    std::u16string s;
    // enot counts UTF-16 units with the closing 0 of each text: "ab" and "c" make five. A text is
    // stored when its 0 arrives, so anything left in s afterwards lacks one.
    for (uint32_t i = 0; i < enot; ++i) {
      const char16_t c = b.Beri<char16_t>();
      if (c) {
        s += c;
      } else {
        r.besedila.push_back(s);
        s.clear();
      }
    }
    if (!s.empty()) throw std::runtime_error("a text without its 0");
  }
  while (!b.Konec()) {
    const std::string oznaka = b.Niz(4);
    if (oznaka == "MOD1") {
      Modul m;
      const uint32_t l = b.Beri<uint32_t>();
      // Each unit is cut to one byte, which is enough to compare with the ASCII name of the
      // helper.
      for (uint32_t i = 0; i < l; ++i) m.ime += static_cast<char>(b.Beri<char16_t>());
      b.Beri<uint32_t>();  // time stamp
      if (podrobno) {
        b.Beri<uint32_t>();
        b.Beri<uint64_t>();
      }
      r.moduli.push_back(m);
    } else if (oznaka == "FUN1") {
      if (r.moduli.empty()) throw std::runtime_error("a function before any module");
      Okvir o;
      o.odmik = b.Beri<uint64_t>();
      if (podrobno) {
        o.sklad = b.Beri<uint64_t>();
        // The 64-bit value and the memory itself are there only if the byte count is not 0. They
        // are read just to get past them.
        if (o.sklad) {
          b.Beri<uint64_t>();
          b.Niz(o.sklad);
        }
      }
      r.moduli.back().okvirji.push_back(o);
    } else {
      throw std::runtime_error("unknown block " + oznaka);
    }
  }
  return r;
}

// Widens byte by byte, so it is right for ASCII text only.
std::u16string U(const std::string &s) { return std::u16string(s.begin(), s.end()); }

// Every test works in a temporary folder that the helper gets as TMPDIR. The reports are expected
// below it, in a folder named after the effective user id, numbered from 0.
class PorocilaNiti : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so no helper is started without
    // its folder.
    ASSERT_TRUE(mapaTesta_.Ok());
    koren_ = mapaTesta_.Path();
    mapa_ = koren_ / ("oratel-" + std::to_string(geteuid()));
    dnevnik_ = koren_ / "ui.log";
  }

  // Runs the helper; its exit code, or -signal; 1000 when it had to be
  // stopped after `sekund`.
  int Zazeni(std::vector<std::string> argumenti, bool okna = false, int sekund = 60) {
    // The helper sees these variables and none of the test's own. With okna it also gets a DISPLAY
    // and the screen reader setting 0, and then shows its boxes; their texts go to the log that
    // Dnevnik reads.
    std::vector<std::string> okolje = {
        "TMPDIR=" + koren_.string(), "LC_ALL=en_US.UTF-8", "CRASH_HELPER_UI_LOG=" + dnevnik_.string(),
        std::string("ORATEL_SCREEN_READER=") + (okna ? "0" : "1"), "PATH=/usr/bin:/bin",
        // Settings of the test's own, so no real upload host is found.
        "ORATEL_REGISTRY_MACHINE=" + (koren_ / "reg").string(),
        "ORATEL_REGISTRY_USER=" + (koren_ / "reg").string()};
    if (okna) okolje.push_back("DISPLAY=:99");
    argumenti.insert(argumenti.begin(), ORATEL_CRASH_HELPER);
    std::vector<char *> argv, envp;
    // The pointers lead into the strings, so both lists have to be complete before this; a later
    // insertion could move the strings. Each array ends with a null pointer, as posix_spawn
    // requires.
    for (auto &a : argumenti) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto &e : okolje) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) return -1000;
    int status = 0;
    // Polls every 10 ms, so 60 seconds are 6000 rounds. A plain waitpid would hang the test
    // together with the helper.
    for (int ms = 0; ms < sekund * 1000; ms += 10) {
      if (waitpid(pid, &status, WNOHANG) == pid)
        return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
      timespec t{0, 10000000};
      nanosleep(&t, nullptr);
    }
    // SIGKILL cannot be caught, so the blocking waitpid behind it returns and collects the child.
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return 1000;
  }

  // A log that was never written reads as an empty string, which is how a test sees that no box
  // appeared.
  std::string Dnevnik() {
    std::ifstream f(dnevnik_);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
  }

  oratel_test::TempFolder mapaTesta_{"porocila"};
  fs::path koren_, mapa_, dnevnik_;
};

// What every report of a crash says: the machine, the code and a stack that
// starts in the helper.
// abort() crashes inside the C library, so its walk reaches the helper later.
void PreveriOsnovno(const Porocilo &r, const char *magija, uint32_t koda, bool vProgramu = true) {
  EXPECT_EQ(r.magija, magija);
  EXPECT_EQ(r.stroj, IMAGE_FILE_MACHINE_NATIVE);
  // Returns from this function only, not from the calling test, and guards the access to the first
  // record below.
  ASSERT_FALSE(r.izjeme.empty());
  EXPECT_EQ(r.izjeme[0].koda, koda);
  ASSERT_FALSE(r.moduli.empty());
  if (vProgramu) {
    EXPECT_EQ(r.moduli[0].ime, "crash_helper");
  } else {
    bool najden = false;
    for (const Modul &m : r.moduli) najden = najden || m.ime == "crash_helper";
    EXPECT_TRUE(najden);
  }
  EXPECT_FALSE(r.moduli[0].okvirji.empty());
  // Frames of one module in a row share one module block.
  for (size_t i = 1; i < r.moduli.size(); ++i) EXPECT_NE(r.moduli[i].ime, r.moduli[i - 1].ime);
}

bool ImaSklad(const Porocilo &r) {
  for (const Modul &m : r.moduli)
    for (const Okvir &o : m.okvirji)
      if (o.sklad) return true;
  return false;
}

TEST_F(PorocilaNiti, NullReadInLibraryThreadWithoutWindowsAttachesNothing) {
  SKIP_CRASHES_UNDER_ASAN();
  // Every crash in these tests is expected to end in exit code 255. A negative result would mean
  // that a signal killed the helper.
  ASSERT_EQ(Zazeni({"thread", "3"}), 255);
  // One crash leaves two files with the same number, the short "THO1" report and the detailed
  // "THR1" one.
  const Porocilo o = Preberi(mapa_ / "0.tho"), d = Preberi(mapa_ / "0.thr");
  PreveriOsnovno(o, "THO1", STATUS_ACCESS_VIOLATION);
  PreveriOsnovno(d, "THR1", STATUS_ACCESS_VIOLATION);
  // A read of address 0.
  ASSERT_EQ(o.izjeme[0].parametri.size(), 2u);
  EXPECT_EQ(o.izjeme[0].parametri[0], EXCEPTION_READ_FAULT);
  EXPECT_EQ(o.izjeme[0].parametri[1], 0u);
  EXPECT_EQ(d.izjeme.size(), 1u);
  // The context is the faulting instruction's.
  EXPECT_EQ(d.pc, d.izjeme[0].naslov);
  EXPECT_NE(d.pc, 0u);
  // Nobody was asked: neither the texts nor stack memory go.
  EXPECT_FALSE(o.doop);
  EXPECT_FALSE(d.doop);
  EXPECT_FALSE(ImaSklad(d));
  EXPECT_EQ(Dnevnik(), "");
  struct stat st;
  ASSERT_EQ(stat(mapa_.c_str(), &st), 0);
  // Nobody but the owner may enter the folder or read the files. The mask drops the file type bits
  // of st_mode.
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  ASSERT_EQ(stat((mapa_ / "0.tho").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(PorocilaNiti, RaisedOutOfMemoryWithConsentCarriesTheNewestTenTexts) {
  SKIP_CRASHES_UNDER_ASAN();
  ASSERT_EQ(Zazeni({"memory", "11", "yes"}, true), 255);
  const Porocilo o = Preberi(mapa_ / "0.tho"), d = Preberi(mapa_ / "0.thr");
  PreveriOsnovno(o, "THO1", STATUS_NO_MEMORY);
  PreveriOsnovno(d, "THR1", STATUS_NO_MEMORY);
  std::vector<std::u16string> pricakovano;
  // Ten texts are kept: numbers 2 to 10 are nine, and the long one, the newest, is the tenth.
  // "texts 1" has dropped out.
  for (int i = 2; i <= 10; ++i) pricakovano.push_back(U("texts " + std::to_string(i)));
  pricakovano.push_back(std::u16string(101, u'x'));
  EXPECT_TRUE(o.doop);
  EXPECT_EQ(o.besedila, pricakovano);
  EXPECT_EQ(d.besedila, pricakovano);
  EXPECT_TRUE(ImaSklad(d));
  // The question lists the texts, the long one cut at 100; the final box
  // says the report was saved.
  const std::string ui = Dnevnik();
  // The number behind the bar tells the boxes apart in the log: 20 is the question, 16 the final
  // message.
  EXPECT_NE(ui.find("[Unexpected Error|20]\nUnexpected error occurred while executing »crash_helper«"),
            std::string::npos);
  EXPECT_NE(ui.find("May it attach the following text"), std::string::npos);
  EXPECT_NE(ui.find("\ntexts 2\n"), std::string::npos);
  EXPECT_EQ(ui.find("\ntexts 1\n"), std::string::npos);
  EXPECT_NE(ui.find("\n" + std::string(100, 'x') + "...\n"), std::string::npos);
  // The reports carry all 101 characters, the box only 100 and three dots. 101 is the shortest
  // length that has to be cut.
  EXPECT_EQ(ui.find(std::string(101, 'x')), std::string::npos);
  EXPECT_NE(ui.find("[Unexpected Error|16]\nThe programme tried to send technical error report to Tavelo "
                    "Server, but failed unfortunately. It saved the error report to a file successfully"),
            std::string::npos);
  EXPECT_NE(ui.find("\n\nWe sincerely apologize"), std::string::npos);
}

TEST_F(PorocilaNiti, AnswerNoKeepsTextsAndStackMemoryOut) {
  SKIP_CRASHES_UNDER_ASAN();
  ASSERT_EQ(Zazeni({"memory", "2", "no"}, true), 255);
  const Porocilo o = Preberi(mapa_ / "0.tho"), d = Preberi(mapa_ / "0.thr");
  EXPECT_FALSE(o.doop);
  EXPECT_FALSE(d.doop);
  EXPECT_FALSE(ImaSklad(d));
  // The question must have appeared, or the missing texts would say nothing about the answer "no".
  EXPECT_NE(Dnevnik().find("|20]"), std::string::npos);
}

TEST_F(PorocilaNiti, WithoutTextsTheFinalBoxStartsWithTheProgramme) {
  SKIP_CRASHES_UNDER_ASAN();
  ASSERT_EQ(Zazeni({"memory", "0", "yes"}, true), 255);
  const std::string ui = Dnevnik();
  EXPECT_EQ(ui.find("|20]"), std::string::npos);
  // With position 0 rfind tries only the start of the log, so this box has to be the first thing
  // shown.
  EXPECT_EQ(ui.rfind("[Unexpected Error|16]\nUnexpected error occurred while executing »crash_helper« "
                     "programme or one of its modules.\nThe programme tried",
                     0),
            0u);
}

TEST_F(PorocilaNiti, ASecondCrashTakesTheNextNumber) {
  SKIP_CRASHES_UNDER_ASAN();
#if !defined(__x86_64__)
  // The skip returns at once, so the rest is compiled on every machine but runs on x86-64 only.
  GTEST_SKIP() << "integer division by zero does not trap on this machine";
#endif
  // The two helpers are separate processes with a common folder, so the numbering has to survive
  // the end of the first one.
  ASSERT_EQ(Zazeni({"thread"}), 255);
  ASSERT_EQ(Zazeni({"divide"}), 255);
  PreveriOsnovno(Preberi(mapa_ / "1.tho"), "THO1", STATUS_INTEGER_DIVIDE_BY_ZERO);
  PreveriOsnovno(Preberi(mapa_ / "1.thr"), "THR1", STATUS_INTEGER_DIVIDE_BY_ZERO);
  // Read again after the second crash, to show that its report did not replace the first.
  PreveriOsnovno(Preberi(mapa_ / "0.tho"), "THO1", STATUS_ACCESS_VIOLATION);
}

TEST_F(PorocilaNiti, EachWayOfCrashingReportsItsOwnCode) {
  SKIP_CRASHES_UNDER_ASAN();
  struct Primer {
    const char *kaj;
    uint32_t koda, zastavice;
    bool vProgramu;
  };
  // Only abort has vProgramu false, because its walk starts in the C library. The stack overflow
  // is expected without the noncontinuable flag that the other two carry.
  const Primer primeri[] = {
      {"assert", IZJEMA_PREVERJANJE, EXCEPTION_NONCONTINUABLE, true},
      {"abort", STATUS_STACK_BUFFER_OVERRUN, EXCEPTION_NONCONTINUABLE, false},
      {"overflow", STATUS_STACK_OVERFLOW, 0, true},
  };
  for (const Primer &p : primeri) {
    SCOPED_TRACE(p.kaj);
    // Puts the numbering back to 0. Otherwise the second round would save 1.tho and the test would
    // read the report of the first again.
    fs::remove_all(mapa_);
    ASSERT_EQ(Zazeni({p.kaj}), 255);
    const Porocilo o = Preberi(mapa_ / "0.tho");
    PreveriOsnovno(o, "THO1", p.koda, p.vProgramu);
    EXPECT_EQ(o.izjeme[0].zastavice, p.zastavice);
  }
}

TEST_F(PorocilaNiti, TwoThreadsCrashingAtOnceLeaveOneReport) {
  SKIP_CRASHES_UNDER_ASAN();
  ASSERT_EQ(Zazeni({"two"}), 255);
  PreveriOsnovno(Preberi(mapa_ / "0.tho"), "THO1", STATUS_ACCESS_VIOLATION);
  // A report by the second thread would have taken the next number.
  EXPECT_FALSE(fs::exists(mapa_ / "1.tho"));
}

TEST_F(PorocilaNiti, CrashesWithoutAReportEndTheProcessAndWriteNothing) {
  SKIP_CRASHES_UNDER_ASAN();
  for (const char *kaj : {"quiet", "released"}) {
    SCOPED_TRACE(kaj);
    // The process ends just as it does with a report; only the file is absent.
    EXPECT_EQ(Zazeni({kaj, "2"}), 255);
    EXPECT_FALSE(fs::exists(mapa_ / "0.tho"));
  }
}

TEST_F(PorocilaNiti, ACrashInsideTheHandlerEndsTheProcess) {
  SKIP_CRASHES_UNDER_ASAN();
  // The message box faults on the handler's thread; the crashing thread
  // must not wait for it.
  EXPECT_EQ(Zazeni({"thread", "2", "crash"}, true), 255);
  EXPECT_NE(Dnevnik().find("|20]"), std::string::npos);
  EXPECT_FALSE(fs::exists(mapa_ / "0.tho"));
}

TEST_F(PorocilaNiti, APlantedLinkIsNotFollowed) {
  SKIP_CRASHES_UNDER_ASAN();
  // Another user's (here: a link's) name where the private folder goes.
  const fs::path drugam = koren_ / "drugam";
  fs::create_directory(drugam);
  // The link takes the very name that the helper is going to use. Had it been followed, the
  // reports would lie in drugam, which has to stay empty while the process still ends with 255.
  fs::create_directory_symlink(drugam, mapa_);
  EXPECT_EQ(Zazeni({"thread"}), 255);
  EXPECT_TRUE(fs::is_empty(drugam));
}

}  // namespace
