// The speech-API fragment converter on 10,000 one-word fragments as a
// Speak call hands them over (a bookmark after every tenth word, a rate
// change every fiftieth, a date context every hundredth, a full stop every
// twelfth word), the fastest of 20 runs:
//
//   fragmenti_bench [FOLDER]
//
// With FOLDER (holding LRSLSL.TPZ) it also times the front analyser over
// the converted input, the stage that follows the conversion in a Speak
// call, and prints the conversion's share of the two.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <deque>
#include <string>

#include "engine/interface/jezik.h"
#include "engine/interface/status.h"
#include "lang/interface/zagon.h"
#include "platform/codepage.h"
#include "sapi/fragmenti/analizatorms.h"

namespace {

using Ura = std::chrono::steady_clock;

double Ms(Ura::time_point od, Ura::time_point do_) {
  return std::chrono::duration<double, std::milli>(do_ - od).count();
}

constexpr int kBesed = 10000, kTekov = 20;
const char16_t *const kBesede[] = {u"danes", u"je",      u"lep", u"dan",  u"in",  u"mi",    u"gremo",
                                   u"na",    u"sprehod", u"ob",  u"reki", u"pod", u"gradom"};
const std::u16string kDatum = u"date_dmy";

}  // namespace

int main(int argc, char **argv) {
  if (argc > 2) {
    std::fprintf(stderr, "usage: fragmenti_bench [FOLDER]\n");
    return 2;
  }
  std::deque<std::u16string> besedila;
  std::deque<SPVTEXTFRAG> fragmenti;
  ULONG odmik = 0;
  for (int i = 0; i < kBesed; ++i) {
    std::u16string &t = besedila.emplace_back(kBesede[i % 13]);
    if (i % 12 == 11) t += u'.';
    SPVTEXTFRAG &f = fragmenti.emplace_back();
    if (i) fragmenti[fragmenti.size() - 2].pNext = &f;
    f.State.eAction = SPVA_Speak;
    f.State.LangID = 0x424;
    f.State.Volume = 100;
    f.State.RateAdj = (i / 50) % 2;
    f.State.Context.pCategory = i % 100 == 99 ? kDatum.c_str() : nullptr;
    f.pTextStart = t.c_str();
    f.ulTextLen = static_cast<ULONG>(t.size());
    f.ulTextSrcOffset = odmik;
    odmik += f.ulTextLen + 1;
    if (i % 10 == 9) {
      SPVTEXTFRAG &z = fragmenti.emplace_back(f);
      f.pNext = &z;
      std::u16string &ime = besedila.emplace_back(u"z" + std::u16string(1, u'0' + i % 10));
      z.State.eAction = SPVA_Bookmark;
      z.pTextStart = ime.c_str();
      z.ulTextLen = static_cast<ULONG>(ime.size());
      z.ulTextSrcOffset = odmik + 10;
      odmik += 20;
    }
  }

  ROraAnalizatorMS a;
  double najboljse = 1e300;
  for (int k = 0; k < kTekov; ++k) {
    const auto z = Ura::now();
    a.RazcleniFragmente(0, &fragmenti.front(), nullptr);
    najboljse = std::min(najboljse, Ms(z, Ura::now()));
  }
  std::printf(
      "RazcleniFragmente: %zu fragments (%d words), %zu input elements, %zu cuts, %zu units of text\n",
      fragmenti.size(), kBesed, a.vhodniElementi.VrniStevilo(), a.razrezi.VrniStevilo(),
      a.besediloAnalize.VrniDolzino());
  std::printf("  %.3f ms a call, %.1f ns a fragment (fastest of %d runs)\n", najboljse,
              najboljse * 1e6 / static_cast<double>(fragmenti.size()), kTekov);
  if (argc < 2) return 0;

  const std::string imenik = std::string(argv[1]) + "/";
  RNizU imenikU(imenik.c_str(), imenik.size(), CP_UTF8);
  int32_t s = TJTInicializiraj(nullptr, imenikU.VrniNiz(), nullptr, nullptr, nullptr, 0, 0);
  if (s >= 0) s = a.Inicializiraj();
  if (s < 0) {
    std::fprintf(stderr, "fragmenti_bench: no analyser over %sLRSLSL.TPZ (0x%08X)\n", imenik.c_str(),
                 static_cast<unsigned>(s));
    return 1;
  }
  a.RazcleniFragmente(0, &fragmenti.front(), nullptr);
  RDinTabela<ROraPoved *> izhod;
  size_t povedi = 0;
  const auto z = Ura::now();
  do {
    s = a.RazcleniBesedilo(izhod, nullptr);
    povedi += izhod.VrniStevilo();
    for (ROraPoved *p : izhod) delete p;
    izhod.OdstraniVse();
  } while (s >= 0);
  const double analiza = Ms(z, Ura::now());
  a.Sprosti();
  TJTZakljuci();
  if (s != ORA_E_KONEC_BESEDILA) {
    std::fprintf(stderr, "fragmenti_bench: the analysis failed (0x%08X)\n", static_cast<unsigned>(s));
    return 1;
  }
  std::printf("RazcleniBesedilo over it: %zu sentences, %.1f ms; the conversion is %.3f%% of the two\n",
              povedi, analiza, 100.0 * najboljse / (najboljse + analiza));
  return 0;
}
