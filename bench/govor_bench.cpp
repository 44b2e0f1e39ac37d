// The command-line speaker's figures with the Tonovec voice at 16 kHz, and
// espeak-ng -v sl on the same text in the same run:
//   - real-time factor (seconds of audio per second) of 10 kB of text,
//     pipelined and serial, wall and CPU, median of 5;
//   - time to the first audio for 1 kB and 1 MB of text (median of 5);
//   - peak resident memory of oratel-govori for 10 kB and 1 MB;
//   - how long an abort takes to end a call (median of 5);
//   - the real-time factor and the first audio for 1 kB through the engine
//     object's Speak with a scripted site, within 5% of the speaker's.
// Then with the HMM test voice through the plug-in (32 kHz): the real-time
// factor of the 10 kB pipelined and serial, the engine's own share of a
// serial run (all but OratelSi_synthesize), the first audio for 1 kB, the
// peak memory of oratel-govori --lrt for 10 kB, and an abort inside a long
// sentence (median of 3 each).
//
//   govor_bench [TEXT]
//
// TEXT is the Slovenian text of Debian's translation catalogs
// (tools/slovar/catalogs.py); without it the bench runs that script. The
// 10 kB text is its first 10240 bytes cut at a line end, 1 kB likewise, 1 MB
// the text again and again.
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "engine/interface/analizator.h"
#include "engine/interface/stopnje.h"
#include "engine/interface/vticnik.h"
#include "engine/interface/zagon.h"
#include "espeak.h"
#include "katalogi.h"
#include "platform/codepage.h"
#include "platform/heap.h"
#include "sapi/jedro/jedro.h"
#include "sapi/tests/support/lazna_stran.h"
#include "sapi/tests/support/lazni_zeton.h"
#include "testsupport/registry_sandbox.h"
#include "tools/govori/govorec.h"

namespace {

using Ura = std::chrono::steady_clock;

double Sekunde(Ura::duration d) { return std::chrono::duration<double>(d).count(); }

double CpuProcesa() {
  rusage r{};
  getrusage(RUSAGE_SELF, &r);
  return bench::CpuSekunde(r);
}

// Takes every sample, keeps none, and notes when the first came.
class RMerilo : public PcmSink {
 public:
  bool Write(const int16_t *, size_t n) override {
    if (n && !prvi.load()) {
      cas = Ura::now();
      prvi.store(true);
    }
    written_ += n;
    return true;
  }
  bool Close() override { return true; }
  std::atomic<bool> prvi{false};
  Ura::time_point cas;
};

// The plug-in's synthesis, timed.
OratelSiSynthesizeFn g_sintetiziraj = nullptr;
double g_vSintezi = 0;  // seconds

OratelSiResult Merjeno(OratelSiContext *k, OratelSiUnit *enote, uint32_t n) {
  Ura::time_point t = Ura::now();
  OratelSiResult r = g_sintetiziraj(k, enote, n);
  g_vSintezi += Sekunde(Ura::now() - t);
  return r;
}

struct T_GOVOR {
  double sekund = 0, cpu = 0, prviZvok = 0;
  uint64_t vzorcev = 0;
  T_IZIDGOVORA izid;
};

// One call of the speaker over a text; `prekini` (may be empty) runs on a
// thread of its own with the notifier and the sink.
T_GOVOR Govori(RGovorec &govorec, ROraAnalizator &analizator, const std::string &besedilo, bool cevovodno,
               const std::function<void(ROraObvestilnikAkcij &, RMerilo &)> &prekini = {}) {
  T_GOVOR g;
  RMerilo merilo;
  ROraObvestilnikAkcij obvestilnik;
  obvestilnik.NastaviFrekvencoVzorcenja(static_cast<int32_t>(govorec.VrniFrekvenco(16000)));
  govorec.Zapisovalnik().NastaviIzhod(&merilo, nullptr);
  RVirPovediT<ROraAnalizator> vir(analizator);
  RBralnikBesedila bralnik;
  bralnik.NastaviBesedilo(besedilo);
  std::thread nit;
  if (prekini) nit = std::thread([&] { prekini(obvestilnik, merilo); });
  double cpu = CpuProcesa();
  Ura::time_point zacetek = Ura::now();
  g.izid = govorec.Govori(vir, bralnik, obvestilnik, cevovodno);
  Ura::time_point konec = Ura::now();
  g.cpu = CpuProcesa() - cpu;
  if (nit.joinable()) nit.join();
  g.sekund = Sekunde(konec - zacetek);
  g.prviZvok = merilo.prvi ? Sekunde(merilo.cas - zacetek) : -1;
  g.vzorcev = merilo.Written();
  govorec.Zapisovalnik().NastaviIzhod(nullptr, nullptr);
  return g;
}

// One Speak of the engine object over the text as one fragment, to its end
// or (`doPrvega`) to its first audio.
T_GOVOR GovoriSpeak(CJedro &jedro, const std::u16string &besedilo, bool cevovodno, bool doPrvega = false) {
  T_GOVOR g;
  VARIANT nacin;
  VariantInit(&nacin);
  nacin.vt = VT_BOOL;
  nacin.boolVal = cevovodno ? VARIANT_TRUE : VARIANT_FALSE;
  jedro.put_obdelaj_cevovodno(&nacin);
  oratel_test::RLaznaStran stran;
  stran.hraniZvok = false;
  Ura::time_point prvi{};
  stran.poPisanju = [&](oratel_test::RLaznaStran &s) {
    if (prvi == Ura::time_point{}) prvi = Ura::now();
    if (doPrvega) s.akcije |= SPVES_ABORT;
  };
  SPVTEXTFRAG f{};
  f.State.eAction = SPVA_Speak;
  f.State.LangID = 1060;
  f.State.Volume = 100;
  f.pTextStart = besedilo.c_str();
  f.ulTextLen = static_cast<ULONG>(besedilo.size());
  const WAVEFORMATEX format{WAVE_FORMAT_PCM, 1, 16000, 32000, 2, 16, 0};
  double cpu = CpuProcesa();
  Ura::time_point zacetek = Ura::now();
  HRESULT hr = jedro.Speak(0, SPDFID_WaveFormatEx, &format, &f, &stran);
  g.sekund = Sekunde(Ura::now() - zacetek);
  g.cpu = CpuProcesa() - cpu;
  g.prviZvok = prvi == Ura::time_point{} ? -1 : Sekunde(prvi - zacetek);
  for (const auto &z : stran.zapisi) g.vzorcev += z.bajtov / 2;
  g.izid.vrsta = hr == S_OK ? IZID_KONCANO : IZID_NAPAKA;
  return g;
}

const char *Cilj(bool dosezen) { return dosezen ? "met" : "NOT met"; }

constexpr int kPonovitev = 5;

// The real-time factor of a text, pipelined [1] and serial [0], median of n;
// the seconds of audio and, serial, the median share of the run spent in
// the plug-in's synthesis.
struct T_HITROST {
  double rtf[2] = {0, 0}, zvok = 0, vSintezi = 0;
};

T_HITROST Hitrost(RGovorec &govorec, ROraAnalizator &analizator, const std::string &besedilo, int n) {
  T_HITROST h;
  for (int cevovodno = 1; cevovodno >= 0; --cevovodno) {
    std::vector<double> sten, cpu, delez;
    uint64_t vzorcev = 0;
    for (int i = 0; i < n; ++i) {
      g_vSintezi = 0;
      T_GOVOR g = Govori(govorec, analizator, besedilo, cevovodno);
      sten.push_back(g.sekund);
      cpu.push_back(g.cpu);
      delez.push_back(g_vSintezi / g.sekund);
      vzorcev = g.vzorcev;
    }
    h.zvok = static_cast<double>(vzorcev) / govorec.VrniFrekvenco(16000);
    h.rtf[cevovodno] = h.zvok / bench::Mediana(sten);
    if (!cevovodno) h.vSintezi = bench::Mediana(delez);
    std::printf("oratel %s: %.1f s of audio in %.3f s wall, %.3f s CPU: %.0f x real time\n",
                cevovodno ? "pipelined" : "serial   ", h.zvok, bench::Mediana(sten), bench::Mediana(cpu),
                h.rtf[cevovodno]);
  }
  return h;
}

// The median time to the first audio, the call aborted right after it.
double PrviZvok(RGovorec &govorec, ROraAnalizator &analizator, const std::string &besedilo, int n) {
  std::vector<double> casi;
  for (int i = 0; i < n; ++i) {
    T_GOVOR g = Govori(govorec, analizator, besedilo, true, [](ROraObvestilnikAkcij &o, RMerilo &m) {
      while (!m.prvi.load()) std::this_thread::sleep_for(std::chrono::microseconds(200));
      o.Prekini();
    });
    casi.push_back(g.prviZvok);
  }
  return bench::Mediana(casi);
}

// The median time from an abort, `po` seconds after the first audio, to the
// end of the call.
double Zamuda(RGovorec &govorec, ROraAnalizator &analizator, const std::string &besedilo, double po, int n) {
  std::vector<double> zamude;
  for (int i = 0; i < n; ++i) {
    Ura::time_point prekinjeno;
    Govori(govorec, analizator, besedilo, true, [&](ROraObvestilnikAkcij &o, RMerilo &m) {
      while (!m.prvi.load()) std::this_thread::sleep_for(std::chrono::microseconds(200));
      std::this_thread::sleep_for(std::chrono::duration<double>(po));
      prekinjeno = Ura::now();
      o.Prekini();
    });
    zamude.push_back(Sekunde(Ura::now() - prekinjeno));
  }
  return bench::Mediana(zamude);
}

}  // namespace

int main(int argc, char **argv) {
  ShareOneAllocationPool();  // as oratel-govori does
  std::string tmp = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/govor_bench." +
                    std::to_string(getpid());
  const std::string katalogi =
      bench::BesediloKatalogov(argc, argv, "govor_bench", ORATEL_PYTHON, ORATEL_CATALOGS);
  if (katalogi.empty()) return 2;
  const std::string b10k = bench::ZacetekBesedila(katalogi, 10240),
                    b1k = bench::ZacetekBesedila(katalogi, 1024);
  std::string b1m;
  while (b1m.size() < (1u << 20)) b1m += katalogi;
  b1m = bench::ZacetekBesedila(b1m, 1u << 20);
  const std::string d10k = tmp + ".10k.txt", d1m = tmp + ".1m.txt";
  std::ofstream(d10k, std::ios::binary) << b10k;
  std::ofstream(d1m, std::ios::binary) << b1m;

  std::printf("text: %zu bytes of the catalogs' Slovenian text (10 kB), %zu (1 kB), %zu (1 MB)\n",
              b10k.size(), b1k.size(), b1m.size());

  // Peak memory of the program itself, first, while this process is
  // small: a child counts what it shared of it before the program ran.
  long rss[2] = {0, 0};
  const std::string *datoteki[2] = {&d10k, &d1m};
  for (int k = 0; k < 2; ++k) {
    bench::T_IZVEDBA p = bench::Pozeni(
        {ORATEL_GOVORI, "--podatki", ORATEL_PODATKI, "-q", "-o", "/dev/null", "-f", *datoteki[k]});
    if (p.koda != 0) {
      std::printf("oratel-govori: exit %d\n", p.koda);
      return 1;
    }
    rss[k] = p.najvecKb;
    if (k == 1) std::printf("oratel-govori over 1 MB: %.1f s wall, %.1f s CPU\n", p.sekund, p.cpu);
  }
  std::printf("peak memory of oratel-govori: %ld kB for 10 kB, %ld kB for 1 MB (%.2f x)\n", rss[0], rss[1],
              static_cast<double>(rss[1]) / static_cast<double>(rss[0]));
  std::printf("  goal: at most 1.2 x %s\n", Cilj(rss[1] * 10 <= rss[0] * 12));

  RNizU podatki(ORATEL_PODATKI, SIZE_MAX, CP_UTF8);
  if (ZacniStroj(nullptr, podatki.VrniNiz()) < 0) return 1;
  ROraAnalizator analizator;
  ROraStBesednik besednik;
  besednik.moznosti = T_ORAMOZNOSTIBRANJA::Privzete();
  ROraStGraFon grafon;
  // The plug-in's binding with its synthesis timed, filled once it loads.
  T_ORAVTICNIK merjeni;
  RGovorec govorec(&grafon, &merjeni, &besednik);
  T_DELGOVORCA del;
  if (analizator.Inicializiraj() < 0 || govorec.Inicializiraj(&del) < 0 ||
      govorec.NaloziGlas(nullptr, &del) < 0 || govorec.VrniFrekvenco(16000) != 16000) {
    std::fprintf(stderr, "govor_bench: no collection or voice in %s\n", ORATEL_PODATKI);
    return 1;
  }

  // Real-time factor.
  const T_HITROST difoni = Hitrost(govorec, analizator, b10k, kPonovitev);
  const double *rtf = difoni.rtf;
  // The same through the engine object's Speak, its profile and token in a
  // store of their own.
  oratel_test::RegistrySandbox sandbox;
  oratel_test::RLazniZeton zeton(u"Software\\Bench\\Tonovec");
  zeton.ZapisiNiz(u"TNV", Utf8ToUtf16(std::string(ORATEL_PODATKI) + "/Tonovec.tnv"));
  ISpTTSEngine *motor = nullptr;
  if (FAILED(ROraComObjekt::Ustvari<CJedro>(nullptr, IID_ISpTTSEngine, reinterpret_cast<void **>(&motor)))) {
    std::fprintf(stderr, "govor_bench: no engine object\n");
    return 1;
  }
  CJedro &jedro = *static_cast<CJedro *>(motor);
  if (jedro.SetObjectToken(&zeton) != S_OK) {
    std::fprintf(stderr, "govor_bench: the engine object does not load the Tonovec voice\n");
    return 1;
  }
  const std::u16string u10k = Utf8ToUtf16(b10k), u1k = Utf8ToUtf16(b1k);
  for (int cevovodno = 1; cevovodno >= 0; --cevovodno) {
    std::vector<double> sten, cpu;
    uint64_t vzorcev = 0;
    for (int i = 0; i < kPonovitev; ++i) {
      T_GOVOR g = GovoriSpeak(jedro, u10k, cevovodno);
      if (g.izid.vrsta != IZID_KONCANO) {
        std::fprintf(stderr, "govor_bench: Speak failed\n");
        return 1;
      }
      sten.push_back(g.sekund);
      cpu.push_back(g.cpu);
      vzorcev = g.vzorcev;
    }
    const double zvok = static_cast<double>(vzorcev) / 16000, r = zvok / bench::Mediana(sten);
    std::printf("Speak  %s: %.1f s of audio in %.3f s wall, %.3f s CPU: %.0f x real time (%+.1f%%)\n",
                cevovodno ? "pipelined" : "serial   ", zvok, bench::Mediana(sten), bench::Mediana(cpu), r,
                (r / rtf[cevovodno] - 1) * 100);
    std::printf("  goal: within 5%% of the speaker's %s\n", Cilj(r >= rtf[cevovodno] * 0.95));
  }

  // espeak-ng on the same text.
  bench::T_ESPEAK espeak = bench::MeriEspeak(d10k, tmp + ".espeak.wav", kPonovitev);
  if (espeak.zvok < 0) {
    std::printf("espeak-ng: did not run (install espeak-ng)\n");
    return 1;
  }
  double espeakRtf = espeak.zvok / espeak.sekund;
  std::printf("espeak-ng -v sl: %.1f s of audio in %.3f s wall, %.3f s CPU: %.0f x real time\n", espeak.zvok,
              espeak.sekund, espeak.cpu, espeakRtf);
  std::printf("  goal: real-time factor at least espeak-ng's: pipelined %s, serial %s\n",
              Cilj(rtf[1] >= espeakRtf), Cilj(rtf[0] >= espeakRtf));

  // First audio.
  const double prvi[2] = {PrviZvok(govorec, analizator, b1k, kPonovitev),
                          PrviZvok(govorec, analizator, b1m, kPonovitev)};
  std::printf("first audio: %.1f ms for 1 kB, %.1f ms for 1 MB\n", prvi[0] * 1000, prvi[1] * 1000);
  std::printf("  goal: within 50 ms %s; within 20%% of each other %s\n",
              Cilj(prvi[0] <= 0.05 && prvi[1] <= 0.05),
              Cilj(prvi[1] <= prvi[0] * 1.2 && prvi[0] <= prvi[1] * 1.2));

  // Through Speak, taken in turns with the speaker's so that both meet the
  // same load of the machine.
  std::vector<double> casiSpeak, casiGovorca;
  for (int i = 0; i < 2 * kPonovitev - 1; ++i) {
    casiGovorca.push_back(PrviZvok(govorec, analizator, b1k, 1));
    casiSpeak.push_back(GovoriSpeak(jedro, u1k, true, true).prviZvok);
  }
  const double prviSpeak = bench::Mediana(casiSpeak), prviGovorca = bench::Mediana(casiGovorca);
  std::printf(
      "first audio through Speak: %.1f ms for 1 kB, the speaker's %.1f ms in turn with it (%+.1f%%)\n",
      prviSpeak * 1000, prviGovorca * 1000, (prviSpeak / prviGovorca - 1) * 100);
  std::printf("  goal: within 5%% of the speaker's %s\n", Cilj(prviSpeak <= prviGovorca * 1.05));
  motor->Release();

  // Abort latency: a second into the 1 MB text.
  double zamuda = Zamuda(govorec, analizator, b1m, 1.0, kPonovitev);
  std::printf("abort: the call ends %.1f ms after it is asked for\n", zamuda * 1000);
  std::printf("  goal: within 150 ms %s\n", Cilj(zamuda <= 0.15));

  // The HMM test voice, timed in the plug-in.
  constexpr int kPonovitevHMM = 3;
  RNizU vticnikPot(ORATEL_VTICNIK, SIZE_MAX, CP_UTF8), hmmGlas(ORATEL_HMM_GLAS, SIZE_MAX, CP_UTF8);
  if (NaloziVticnikHMM(vticnikPot.VrniNiz()) < 0 || !VrniVticnikHMM().JeVezan()) {
    std::fprintf(stderr, "govor_bench: the plug-in %s does not load\n", ORATEL_VTICNIK);
    return 1;
  }
  merjeni = VrniVticnikHMM();
  g_sintetiziraj = merjeni.sintetiziraj;
  merjeni.sintetiziraj = Merjeno;
  if (govorec.NaloziGlasHMM(hmmGlas.VrniNiz(), 0) < 0) {
    std::fprintf(stderr, "govor_bench: the HMM voice %s does not load\n", ORATEL_HMM_GLAS);
    return 1;
  }
  std::printf("HMM test voice at %u Hz:\n", govorec.VrniFrekvenco(16000));
  const T_HITROST hmm = Hitrost(govorec, analizator, b10k, kPonovitevHMM);
  std::printf("  the engine's own share of the serial run (all but the plug-in's synthesis): %.1f%%\n",
              100 * (1 - hmm.vSintezi));
  std::printf("  goal: under 5%% %s; pipelined at least as fast as serial %s\n",
              Cilj(1 - hmm.vSintezi < 0.05), Cilj(hmm.rtf[1] >= hmm.rtf[0]));
  std::printf("  first audio: %.1f ms for 1 kB\n", PrviZvok(govorec, analizator, b1k, kPonovitevHMM) * 1000);
  // One sentence of some 2000 phonemes, twice: the abort comes while the
  // first is written.
  std::string dolga;
  for (int i = 0; i < 200; ++i) dolga += i % 10 == 9 ? "dober dan, " : "dober dan ";
  dolga += "dober dan. " + dolga + "dober dan.\n";
  std::printf("  abort inside a long sentence: the call ends %.1f ms after it is asked for\n",
              Zamuda(govorec, analizator, dolga, 0.1, kPonovitevHMM) * 1000);
  bench::T_IZVEDBA p = bench::Pozeni({ORATEL_GOVORI, "--podatki", ORATEL_PODATKI, "--lrt", ORATEL_HMM_GLAS,
                                      "-q", "-o", "/dev/null", "-f", d10k});
  if (p.koda != 0) {
    std::printf("oratel-govori --lrt: exit %d\n", p.koda);
    return 1;
  }
  std::printf("  oratel-govori --lrt over 10 kB: %.1f s wall, peak memory %ld kB\n", p.sekund, p.najvecKb);

  govorec.Sprosti();
  analizator.Sprosti();
  SprostiVticnikHMM();
  KoncajStroj();
  std::remove(d10k.c_str());
  std::remove(d1m.c_str());

  return 0;
}
