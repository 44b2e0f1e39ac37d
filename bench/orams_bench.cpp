// What it costs the speech API to get a voice of this engine: loading
// libOraMS.so through the registry store, making the engine object and
// giving it the Tonovec token (the collection and the voice the build
// makes). Each of 5 runs is a process of its own; the medians of the time
// and of the resident memory it added, and the process's peak.
// Goal: under 100 ms.
//
//   orams_bench
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "espeak.h"
#include "platform/codepage.h"
#include "platform/module.h"
#include "sapi/modul/identitete.h"
#include "sapi/tests/support/lazni_zeton.h"
#include "sapi/tests/support/shramba.h"
#include "testsupport/registry_sandbox.h"

namespace {

long RezidentnoKb() {
  std::ifstream f("/proc/self/statm");
  long vse = 0, rezidentno = 0;
  f >> vse >> rezidentno;
  return rezidentno * (sysconf(_SC_PAGESIZE) / 1024);
}

// One run: the time and the memory added, into the file.
int Enkrat(const char *izhod) {
  const long prej = RezidentnoKb();
  oratel_test::RLazniZeton zeton(u"Software\\Bench\\Tonovec");
  zeton.ZapisiNiz(u"TNV", Utf8ToUtf16(std::string(ORATEL_PODATKI) + "/Tonovec.tnv"));
  const auto zacetek = std::chrono::steady_clock::now();
  ISpObjectWithToken *z = nullptr;
  if (FAILED(CoCreateInstance(CLSID_Jedro, nullptr, CLSCTX_INPROC_SERVER, IID_ISpObjectWithToken,
                              reinterpret_cast<void **>(&z))) ||
      z->SetObjectToken(&zeton) != S_OK)
    return 1;
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - zacetek).count();
  std::ofstream(izhod) << ms << " " << RezidentnoKb() - prej << "\n";
  z->Release();
  return 0;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc == 3 && std::string(argv[1]) == "--enkrat") return Enkrat(argv[2]);

  // The store of the runs: the collection's folder and the registered module.
  oratel_test::RegistrySandbox sandbox;
  oratel_test::ZapisiNiz(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Tavelo\\Oratel\\TJTOdj", u"PotZbirke",
                         Utf8ToUtf16(std::string(ORATEL_PODATKI) + "/"));
  HMODULE h = LoadLibraryA(ORATEL_ORAMS);
  if (!h || reinterpret_cast<DllRegisterServerFn>(GetProcAddress(h, "DllRegisterServer"))() != S_OK) {
    std::fprintf(stderr, "orams_bench: %s does not register\n", ORATEL_ORAMS);
    return 1;
  }
  FreeLibrary(h);

  const std::string izhod = sandbox.Folder() / "meritev";
  std::vector<double> casi, dodano, vrh;
  for (int i = 0; i < 5; ++i) {
    bench::T_IZVEDBA p = bench::Pozeni({argv[0], "--enkrat", izhod});
    double ms = 0, kb = 0;
    std::ifstream f(izhod);
    if (p.koda != 0 || !(f >> ms >> kb)) {
      std::fprintf(stderr, "orams_bench: a run failed (exit %d; the collection or the voice missing?)\n",
                   p.koda);
      return 1;
    }
    casi.push_back(ms);
    dodano.push_back(kb);
    vrh.push_back(static_cast<double>(p.najvecKb));
  }
  const double ms = bench::Mediana(casi);
  std::printf(
      "load + FinalConstruct + SetObjectToken: %.1f ms, %.0f kB more resident, process peak %.0f kB\n", ms,
      bench::Mediana(dodano), bench::Mediana(vrh));
  std::printf("  goal: under 100 ms %s\n", ms < 100 ? "met" : "NOT met");
  return 0;
}
