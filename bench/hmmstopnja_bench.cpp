// The HMM stage with the real plug-in and the test voice over long
// hand-built phoneme sequences: how much of the run is the engine's own
// (everything but OratelSi_synthesize).
//   hmmstopnja_bench [--sentences N] [--words W] [--long P]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/interface/elementi.h"
#include "engine/interface/stopnje.h"
#include "engine/tests/support/povedihmm.h"

namespace {
using Ura = std::chrono::steady_clock;

// Set by main before the stage exists. Merjeno has to match the plug-in's plain function type and
// so can carry no state of its own, which is why the real function and the running total are
// globals.
OratelSiSynthesizeFn g_sintetiziraj = nullptr;
// Grows with each call of Merjeno; Pozeni sets it back to zero at the start of a run, so the short
// and the long run don't mix.
double g_vSintezi = 0;  // seconds

OratelSiResult Merjeno(OratelSiContext *k, OratelSiUnit *enote, uint32_t n) {
  auto t = Ura::now();
  OratelSiResult r = g_sintetiziraj(k, enote, n);
  g_vSintezi += std::chrono::duration<double>(Ura::now() - t).count();
  return r;
}

// Words as the grapheme-to-phoneme stage writes them, syllables marked.
const char *const kBesede[] = {
    "| d \"o: | b E r",
    "| d \"a n",
    "| t o",
    "| j E",
    "| O | r \"a | t E w",
    "| s l o | v \"E n | s k i",
    "| g o | v O r",
    "| b \"E | s E | d i | l o",
    "| z \"a | t o",
    "| p r \"i: | m E r",
    "| i n",
    "| k \"a | k o",
    "| v E | l i | k \"o: | s t",
};

// A sentence of w words (a statement between pauses).
std::unique_ptr<ROraPoved> Poved(size_t besed, size_t &fonemov, size_t od) {
  std::vector<const char *> b;
  // The word list is read as a ring of 13 starting at `od`. Pozeni passes i * 7, so the sentences
  // start at words 0, 7, 1, 8 and so on, and all 13 starts are used before one repeats.
  for (size_t i = 0; i < besed; ++i) b.push_back(kBesede[(od + i) % (sizeof kBesede / sizeof *kBesede)]);
  return povedi::Izjava(b, &fonemov);
}

// Times and audio length in seconds. vSintezi is contained in vStopnji, so their difference is the
// engine's own time.
struct T_IZID {
  double vStopnji = 0, vSintezi = 0, zvok = 0;
  size_t fonemov = 0;
};

// Runs the stage over `povedi` sentences of `besed` words each.
bool Pozeni(ROraStSintetizator &hmm, size_t povedi, size_t besed, T_IZID &izid) {
  ROraObvestilnik obvestilnik;
  g_vSintezi = 0;
  size_t vzorcev = 0;
  for (size_t i = 0; i < povedi; ++i) {
    // The sentence is built before the clock starts, and its samples are counted after the clock
    // has been read, so neither counts as engine time.
    auto p = Poved(besed, izid.fonemov, i * 7);
    auto t = Ura::now();
    // A failure leaves izid half filled (vSintezi and zvok are still zero), so the caller must not
    // print it after a false return.
    if (hmm.ZacniPoved(p.get(), &obvestilnik) < 0 || hmm.ObdelajPoved() != 0) return false;
    izid.vStopnji += std::chrono::duration<double>(Ura::now() - t).count();
    for (auto *v = p->elementi.VrniPrvo(); v; v = v->naslednje)
      if (auto *z = dynamic_cast<const ROraElZvocniZapis *>(v->vrednost)) vzorcev += z->vzorci.VrniStevilo();
  }
  izid.vSintezi = g_vSintezi;
  // Samples over the rate give seconds: 32,000 samples at 16,000 Hz are 2.0 s.
  izid.zvok = static_cast<double>(vzorcev) / hmm.VrniFrekvencoVzorcenja();
  return true;
}

void Izpisi(const char *ime, const T_IZID &i) {
  const double lastni = i.vStopnji - i.vSintezi;
  std::printf("%-30s %7zu phonemes  %8.1f s of audio  %8.3f s in the stage  %8.3f s in the plug-in\n", ime,
              i.fonemov, i.zvok, i.vStopnji, i.vSintezi);
  // With 2.0 s in the stage, 1.95 s of it in the plug-in, and 100 s of audio, this prints 0.05 s =
  // 2.5% and a real-time factor of 0.02.
  std::printf("%-30s engine's own time %.4f s = %.3f%% of the run (goal: under 5%%), real-time factor %.4f\n",
              "", lastni, 100.0 * lastni / i.vStopnji, i.vStopnji / i.zvok);
}

size_t Stevilo(int argc, char **argv, const char *ime, size_t privzeto) {
  // Stops one short of the end, so an option given last without a value is ignored and the default
  // holds. The first occurrence wins, and a value that is not a number reads as 0.
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], ime) == 0) return static_cast<size_t>(std::strtoul(argv[i + 1], nullptr, 10));
  return privzeto;
}

std::u16string U(const char *s) { return std::u16string(s, s + std::strlen(s)); }
}  // namespace

int main(int argc, char **argv) {
  const size_t povedi = Stevilo(argc, argv, "--sentences", 200);
  const size_t besed = Stevilo(argc, argv, "--words", 12);
  const size_t dolga = Stevilo(argc, argv, "--long", 400);
  if (NaloziVticnikHMM(U(ORATEL_VTICNIK).c_str()) != 0 || !VrniVticnikHMM().JeVezan()) {
    std::fprintf(stderr, "cannot bind the plug-in %s\n", ORATEL_VTICNIK);
    return 1;
  }
  // The binding as the stage sees it, with the synthesis timed.
  T_ORAVTICNIK vticnik = VrniVticnikHMM();
  // The real function must be saved before the next line overwrites it, otherwise Merjeno would
  // call itself. Only this local copy of the binding is changed.
  g_sintetiziraj = vticnik.sintetiziraj;
  vticnik.sintetiziraj = &Merjeno;
  int izhod = 0;
  {
    // The stage gets a pointer to the local binding. The enclosing block ends the stage's life
    // before the plug-in is released below.
    ROraStSintetizator hmm(U(ORATEL_HMM_GLAS).c_str(), &vticnik);
    if (hmm.Inicializiraj() != 0) {
      std::fprintf(stderr, "cannot load the test voice %s\n", ORATEL_HMM_GLAS);
      izhod = 1;
    } else {
      std::printf("HMM stage, test voice at %d Hz\n", hmm.VrniFrekvencoVzorcenja());
      T_IZID kratke, dolge;
      char ime[64];
      std::snprintf(ime, sizeof ime, "%zu sentences of %zu words", povedi, besed);
      if (!Pozeni(hmm, povedi, besed, kratke)) {
        std::fprintf(stderr, "a sentence failed\n");
        izhod = 1;
      } else {
        Izpisi(ime, kratke);
      }
      std::snprintf(ime, sizeof ime, "one sentence of %zu words", dolga);
      // Runs only if the short sentences succeeded; after a failure there, both branches are
      // skipped and izhod stays 1.
      if (izhod == 0 && !Pozeni(hmm, 1, dolga, dolge)) {
        std::fprintf(stderr, "the long sentence failed\n");
        izhod = 1;
      } else if (izhod == 0) {
        Izpisi(ime, dolge);
      }
    }
  }
  SprostiVticnikHMM();
  return izhod;
}
