// The front analyser over 10 kB of text against the language library
// alone on the same text in the same run:
//
//   analiza_bench [--depth D] [--runs N] FOLDER TEXT.txt
//
// FOLDER holds LRSLSL.TPZ; TEXT.txt is UTF-8 (the translation catalogs'
// text of tools/slovar/catalogs.py), of which the first 10,240 bytes, cut
// at a line's end, are read. The library alone is asked as the analyser
// asks it: windows of at most 10,000 units from where the last sentence
// ended, one sentence's paragraph a call. Depth 0 is full parsing (the
// analyser's default), 3 basic parsing. Each side runs N times (5 when
// not given), alternating; the fastest run counts. Prints for both the
// calls, the sentences, the time and the time to the first sentence, and
// for the analyser its library calls, the time they took and the ratio to
// the library alone. Exit status 1 when the analysis fails, 2 for a wrong
// command line.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/tokovi/vhodnobesedilo.h"
#include "engine/interface/analizator.h"
#include "engine/interface/jezik.h"
#include "lang/interface/analizator.h"
#include "lang/interface/parametri.h"
#include "lang/interface/rezultat.h"
#include "lang/interface/zagon.h"
#include "platform/codepage.h"

namespace {

using Ura = std::chrono::steady_clock;

double Ms(Ura::time_point od, Ura::time_point do_) {
  return std::chrono::duration<double, std::milli>(do_ - od).count();
}

struct T_MERITEV {
  long klicev = 0, klicevKnjiznice = 0;
  uint64_t povedi = 0;
  double ms = 0, doPrve = 0, msKnjiznice = 0;
  int32_t status = 0;
};

// Counts the analyser's library calls and their time.
class RMerjeniAnalizator : public ROraAnalizator {
 public:
  long klicev = 0;
  double ms = 0;

 protected:
  int32_t Analiziraj(const T_TJTZAHTEVA &zahteva, T_TJTREZULTAT &rezultat) override {
    auto z = Ura::now();
    int32_t s = ROraAnalizator::Analiziraj(zahteva, rezultat);
    ms += Ms(z, Ura::now());
    ++klicev;
    return s;
  }
};

T_MERITEV Knjiznica(RTJTAnalizator *h, const std::u16string &t, int globina) {
  T_MERITEV m;
  T_TJTREZULTAT r;
  TJTInicializirajRezultat(&r);
  const auto zacetek = Ura::now();
  uint64_t polozaj = 0;
  while (polozaj < t.size()) {
    const uint64_t konec = polozaj + std::min<uint64_t>(t.size() - polozaj, ROraAnalizator::NAJVEC_ENOT);
    T_TJTZAHTEVA z{t.c_str(), polozaj, konec, nullptr, 0, 0, 1, 0};
    TJTPocistiRezultat(&r);
    TJTNastaviGlobinoAnalize(h, globina);
    m.status = TJTAnaliziraj(h, &r, &z);
    ++m.klicev;
    if (m.status < 0) break;
    if (r.steviloPovedi == 0) {
      polozaj = konec;
      continue;
    }
    if (m.povedi == 0) m.doPrve = Ms(zacetek, Ura::now());
    m.povedi += r.steviloPovedi;
    polozaj = std::max(polozaj + 1, r.besede[r.steviloBesed - 1].konec);
  }
  m.ms = Ms(zacetek, Ura::now());
  TJTSprostiRezultat(&r);
  return m;
}

T_MERITEV Analizator(RMerjeniAnalizator &a, const std::u16string &t) {
  T_MERITEV m;
  a.klicev = 0;
  a.ms = 0;
  a.NastaviBesedilo(t.c_str(), t.size());
  RDinTabela<ROraPoved *> izhod;
  const auto zacetek = Ura::now();
  for (;;) {
    m.status = a.RazcleniBesedilo(izhod, nullptr);
    ++m.klicev;
    if (m.povedi == 0 && izhod.VrniStevilo()) m.doPrve = Ms(zacetek, Ura::now());
    m.povedi += izhod.VrniStevilo();
    for (ROraPoved *p : izhod) delete p;
    izhod.OdstraniVse();
    if (m.status < 0) break;
  }
  m.ms = Ms(zacetek, Ura::now());
  m.klicevKnjiznice = a.klicev;
  m.msKnjiznice = a.ms;
  if (m.status == ORA_E_KONEC_BESEDILA) m.status = 0;
  return m;
}

int Uporaba() {
  std::fprintf(stderr, "usage: analiza_bench [--depth D] [--runs N] FOLDER TEXT.txt\n");
  return 2;
}

}  // namespace

int main(int argc, char **argv) {
  int globina = 0, tekov = 5;
  const char *mapa = nullptr, *pot = nullptr;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--depth" && i + 1 < argc)
      globina = std::atoi(argv[++i]);
    else if (a == "--runs" && i + 1 < argc)
      tekov = std::max(1, std::atoi(argv[++i]));
    else if (a.rfind("--", 0) == 0)
      return Uporaba();
    else if (!mapa)
      mapa = argv[i];
    else if (!pot)
      pot = argv[i];
    else
      return Uporaba();
  }
  if (!mapa || !pot || (globina != 0 && globina != 3)) return Uporaba();
  RNizA vsebina;
  size_t nadomestenih = 0;
  if (PreberiBesedilo(RNizU(pot, SIZE_MAX, CP_UTF8).VrniNiz(), vsebina, &nadomestenih) < 0) {
    std::fprintf(stderr, "analiza_bench: %s cannot be read\n", pot);
    return 2;
  }
  if (nadomestenih) std::fprintf(stderr, OPOZORILO_KRMILNI_ZNAKI, "analiza_bench", pot, nadomestenih);
  std::string utf8(vsebina.VrniNiz(), vsebina.VrniDolzino());
  if (utf8.size() > 10240) utf8.resize(utf8.rfind('\n', 10240) + 1);
  RNizU u(utf8.c_str(), utf8.size(), CP_UTF8);
  const std::u16string t(u.VrniNiz(), u.VrniDolzino());

  const std::string imenik = std::string(mapa) + "/";
  RNizU imenikU(imenik.c_str(), imenik.size(), CP_UTF8);
  int32_t s = TJTInicializiraj(nullptr, imenikU.VrniNiz(), nullptr, nullptr, nullptr, 0, 0);
  RTJTAnalizator *h = nullptr;
  RMerjeniAnalizator a;
  if (s >= 0) s = TJTUstvariAnalizator(&h, &PAR_SLOVENSCINE);
  if (s >= 0) s = a.Inicializiraj();
  if (s < 0) {
    std::fprintf(stderr, "analiza_bench: no analyser over %sLRSLSL.TPZ (0x%08X)\n", imenik.c_str(),
                 static_cast<unsigned>(s));
    return 1;
  }
  TJTNastaviRaven(h, 0);
  a.NastaviOsnovnoRazclembo(globina == 3);

  T_MERITEV knjiznica, analizator;
  for (int k = 0; k < tekov; ++k) {
    T_MERITEV m = Knjiznica(h, t, globina);
    if (k == 0 || m.ms < knjiznica.ms) knjiznica = m;
    m = Analizator(a, t);
    if (k == 0 || m.ms < analizator.ms) analizator = m;
  }
  TJTUniciAnalizator(h);
  a.Sprosti();
  TJTZakljuci();

  std::printf("%zu bytes, %zu units, depth %d, fastest of %d runs\n", utf8.size(), t.size(), globina, tekov);
  std::printf("library alone:    %4ld calls, %4llu sentences, %8.2f ms, first sentence after %6.2f ms\n",
              knjiznica.klicev, static_cast<unsigned long long>(knjiznica.povedi), knjiznica.ms,
              knjiznica.doPrve);
  std::printf("RazcleniBesedilo: %4ld calls, %4llu sentences, %8.2f ms, first sentence after %6.2f ms\n",
              analizator.klicev, static_cast<unsigned long long>(analizator.povedi), analizator.ms,
              analizator.doPrve);
  std::printf("  its library calls: %ld, %.2f ms; its own share %.2f ms; %.2fx the library alone\n",
              analizator.klicevKnjiznice, analizator.msKnjiznice, analizator.ms - analizator.msKnjiznice,
              knjiznica.ms > 0 ? analizator.ms / knjiznica.ms : 0.0);
  if (knjiznica.status < 0 || analizator.status < 0) {
    std::fprintf(stderr, "analiza_bench: the analysis failed (0x%08X, 0x%08X)\n",
                 static_cast<unsigned>(knjiznica.status), static_cast<unsigned>(analizator.status));
    return 1;
  }
  return 0;
}
