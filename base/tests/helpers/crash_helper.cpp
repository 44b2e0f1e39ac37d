// Crashes on request, with the library started as in a program, so that the
// tests can read the reports it leaves. Usage:
//   crash_helper <what> [texts] [answer]
// what: thread (a null read in a library thread), memory (out of memory
//   raised), divide (an integer division by zero), quiet (the code that
//   writes no report), released (a crash after the library's last release),
//   two (two library threads crash at once), assert (the assertion failure
//   raised), abort (abort()), overflow (a library thread's stack overflows);
// texts: how many crash-info texts to add first ("texts 1" .. ); the last
//   one is 101 characters long when there are more than ten;
// answer: yes, no or crash: message boxes are shown through a hook that
//   logs each text to $CRASH_HELPER_UI_LOG and answers so (crash: faults).
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/jedro/status.h"
#include "base/jedro/zagon.h"
#include "base/niti/nit.h"
#include "base/porocila/izjeme.h"
#include "base/viri/viri.h"
#include "platform/codepage.h"
#include "platform/msgbox.h"

namespace {

const char *g_answer = "";
volatile int *volatile g_null = nullptr;
volatile int g_zero = 0;

std::string Utf8(const char16_t *s) {
  std::u16string u(s);
  std::string out(u.size() * 3 + 1, '\0');
  int n = WideCharToMultiByte(CP_UTF8, 0, u.data(), static_cast<int>(u.size()), out.data(),
                              static_cast<int>(out.size()), nullptr, nullptr);
  out.resize(n > 0 ? static_cast<size_t>(n) : 0);
  return out;
}

int Box(const char16_t *text, const char16_t *caption, UINT style) {
  if (const char *log = std::getenv("CRASH_HELPER_UI_LOG")) {
    if (FILE *f = std::fopen(log, "a")) {
      std::fprintf(f, "[%s|%u]\n%s\n", Utf8(caption).c_str(), style, Utf8(text).c_str());
      std::fclose(f);
    }
  }
  if (!std::strcmp(g_answer, "crash")) return *g_null;
  if (style & MB_YESNO) return !std::strcmp(g_answer, "yes") ? IDYES : IDNO;
  return IDOK;
}

std::atomic<int> g_ready{0};

volatile int g_depth = 1 << 30;

int Deeper(int n) {
  volatile char frame[1024];
  frame[0] = static_cast<char>(n);
  if (n >= g_depth) return frame[0];
  return Deeper(n + 1) + frame[0];
}

class Overflow : public RNit {
 public:
  uint32_t Izvajaj(void *) override { return static_cast<uint32_t>(Deeper(0)); }
};

class Crasher : public RNit {
 public:
  // With a count: waits until that many crashers are ready.
  uint32_t Izvajaj(void *skupaj) override {
    if (skupaj) {
      g_ready.fetch_add(1);
      while (g_ready.load() < *static_cast<int *>(skupaj)) {
      }
    }
    return static_cast<uint32_t>(*g_null);
  }
};

}  // namespace

int main(int argc, char **argv) {
  if (argc < 2) return 2;
  const std::string what = argv[1];
  const int texts = argc > 2 ? std::atoi(argv[2]) : 0;
  if (argc > 3) {
    g_answer = argv[3];
    SetMessageBoxHook(Box);
  }
  if (InicializirajOsn(nullptr, ModulOsnove()) < 0) return 3;
  for (int i = 1; i <= texts; ++i) {
    std::string t = "texts " + std::to_string(i);
    if (i == texts && texts > 10) t = std::string(101, 'x');
    DodajSledNapakeA(t.c_str(), t.size(), CP_UTF8);
  }
  if (what == "thread") {
    Crasher c;
    c.Zazeni(nullptr, 0, 0);
    c.Cakaj(INFINITE);
  } else if (what == "two") {
    int skupaj = 2;
    Crasher a, b;
    a.Zazeni(&skupaj, 0, 0);
    b.Zazeni(&skupaj, 0, 0);
    a.Cakaj(INFINITE);
    b.Cakaj(INFINITE);
  } else if (what == "overflow") {
    Overflow o;
    o.Zazeni(nullptr, 0, 0);
    o.Cakaj(INFINITE);
  } else if (what == "assert") {
    SproziNapakoPreverjanja();
  } else if (what == "abort") {
    std::abort();
  } else if (what == "memory") {
    SproziIzjemo(IZJEMA_POMNILNIK);
  } else if (what == "divide") {
    std::printf("%d\n", argc / g_zero);
  } else if (what == "quiet") {
    RaiseException(IZJEMA_BREZPOROCILA, EXCEPTION_NONCONTINUABLE, 0, nullptr);
  } else if (what == "released") {
    SprostiOsn();
    std::printf("%d\n", *g_null);
  }
  return 4;
}
