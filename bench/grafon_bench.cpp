// Phonemes per second of the grapheme-to-phoneme stage, and of the prosody
// stage after it, over a Slovenian text, with the collection file and the
// Slovenian voice's prosody block; in the same run the time espeak-ng
// takes to speak the same text (the goal: both stages together under 5% of
// it).
//
//   grafon_bench FOLDER TEXT [VOICE]
//
// FOLDER holds LRSLSL.TPZ; VOICE is build/voices/Tonovec.tnv unless given.
// The text is taken whole (make one with `python3 tools/slovar/catalogs.py
// | head -c 10240`). Its sentences are built as the front analyser leaves
// them, without a dictionary lookup: a line or a ".", "!" or "?" ends a
// sentence, a run of letters is a word, "," ";" ":" are marks. The
// sentences are built and copied outside the clock; each round works on
// fresh copies until a second has been measured.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/interface/jezik.h"
#include "engine/interface/stopnje.h"
#include "espeak.h"
#include "lang/interface/zagon.h"
#include "platform/codepage.h"
#include "platform/ctype16.h"

namespace {
using Ura = std::chrono::steady_clock;

int Uporaba() {
  std::fprintf(stderr, "usage: grafon_bench FOLDER TEXT [VOICE]\n");
  return 2;
}

std::vector<std::unique_ptr<ROraPoved>> Povedi(const RNizU &u) {
  std::vector<std::unique_ptr<ROraPoved>> povedi;
  ROraPoved *p = nullptr;
  auto zakljuci = [&](char16_t znak) {
    if (!p) return;
    p->elementi.DodajElement(new ROraElLocilo(znak == u'?' ? 4 : 3, &znak, 1, BREZ_POLOZAJA));
    p = nullptr;
  };
  const char16_t *t = u.VrniNiz();
  const size_t n = u.VrniDolzino();
  for (size_t i = 0; i < n;) {
    char16_t c = t[i];
    if (iswalpha16(c)) {
      if (!p) {
        povedi.push_back(std::make_unique<ROraPoved>());
        p = povedi.back().get();
        p->raven = RAVEN_NORMALIZIRANO;
        p->elementi.DodajElement(new ROraElStavek(2, BREZ_POLOZAJA));
      }
      size_t k = i;
      while (k < n && iswalpha16(t[k])) k += DolzinaZnaka(t + k, n - k);
      p->elementi.DodajElement(new ROraElBeseda(t + i, k - i, {i, k}));
      i = k;
      continue;
    }
    if (c == u'.' || c == u'!' || c == u'?' || c == u'\n')
      zakljuci(c == u'\n' ? u'.' : c);
    else if (p && (c == u',' || c == u';' || c == u':'))
      p->elementi.DodajElement(new ROraElLocilo(2, &c, 1, {i, i + 1}));
    ++i;
  }
  zakljuci(u'.');
  return povedi;
}

std::vector<std::unique_ptr<ROraPoved>> Kopije(const std::vector<std::unique_ptr<ROraPoved>> &povedi) {
  std::vector<std::unique_ptr<ROraPoved>> v;
  v.reserve(povedi.size());
  for (const auto &p : povedi) v.push_back(std::make_unique<ROraPoved>(*p));
  return v;
}

size_t Fonemov(const std::vector<std::unique_ptr<ROraPoved>> &povedi) {
  size_t n = 0;
  for (const auto &p : povedi)
    for (auto *v = p->elementi.VrniPrvo(); v; v = v->naslednje)
      if (dynamic_cast<const ROraElFonem *>(v->vrednost)) ++n;
  return n;
}

// Runs the stage over fresh copies of the sentences until a second has
// been measured; the seconds of one round. The last round's output stays
// in `izhod`. False when a sentence fails.
bool Meri(ROraStopnja &stopnja, const std::vector<std::unique_ptr<ROraPoved>> &povedi,
          std::vector<std::unique_ptr<ROraPoved>> &izhod, double &sekund) {
  ROraObvestilnik obvestilnik;
  double skupaj = 0;
  int krogov = 0;
  while (skupaj < 1.0 || krogov < 3) {
    izhod = Kopije(povedi);
    Ura::time_point zacetek = Ura::now();
    for (auto &p : izhod) {
      if (stopnja.ZacniPoved(p.get(), &obvestilnik) < 0 || stopnja.ObdelajPoved() < 0) return false;
    }
    skupaj += std::chrono::duration<double>(Ura::now() - zacetek).count();
    ++krogov;
  }
  sekund = skupaj / krogov;
  return true;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc < 3 || argc > 4) return Uporaba();
  const char *mapa = argv[1], *pot = argv[2];
  std::ifstream vhod(pot, std::ios::binary);
  if (!vhod) {
    std::fprintf(stderr, "grafon_bench: %s cannot be read\n", pot);
    return 2;
  }
  std::string utf8((std::istreambuf_iterator<char>(vhod)), std::istreambuf_iterator<char>());
  RNizU u(utf8.data(), utf8.size(), CP_UTF8);
  const std::vector<std::unique_ptr<ROraPoved>> povedi = Povedi(u);
  if (povedi.empty()) {
    std::fprintf(stderr, "grafon_bench: no words in %s\n", pot);
    return 1;
  }

  const std::string imenik = std::string(mapa) + "/";
  RNizU imenikU(imenik.c_str(), imenik.size(), CP_UTF8);
  int32_t s =
      TJTInicializiraj(nullptr, imenikU.VrniNiz(), imenikU.VrniNiz(), imenikU.VrniNiz(), nullptr, 0, 0);
  ROraStGraFon grafon;
  if (s >= 0) s = grafon.Inicializiraj();
  if (s < 0) {
    std::fprintf(stderr, "grafon_bench: no collection over %sLRSLSL.TPZ (0x%08X)\n", imenik.c_str(),
                 static_cast<unsigned>(s));
    return 1;
  }
  const std::string glas = argc > 3 ? argv[3] : ORATEL_VOICE;
  RNizU glasU(glas.c_str(), glas.size(), CP_UTF8);
  ROraStProzodija prozodija(glasU.VrniNiz());
  s = prozodija.Inicializiraj();
  if (s < 0) {
    std::fprintf(stderr, "grafon_bench: no prosody block in %s (0x%08X)\n", glas.c_str(),
                 static_cast<unsigned>(s));
    return 1;
  }

  std::vector<std::unique_ptr<ROraPoved>> fonemi, prozodicni;
  double sekundG2P = 0, sekundProzodije = 0;
  if (!Meri(grafon, povedi, fonemi, sekundG2P) || !Meri(prozodija, fonemi, prozodicni, sekundProzodije)) {
    std::fprintf(stderr, "grafon_bench: a sentence failed\n");
    return 1;
  }
  grafon.Sprosti();
  TJTZakljuci();
  const size_t n = Fonemov(fonemi);

  // espeak-ng on the same text.
  int izid;
  const double espeak = bench::CasEspeak(pot, 3, &izid);
  if (izid == -1) {
    std::fprintf(stderr, "%s: a path with a quote is not passed to the shell\n", pot);
    return 2;
  }

  std::printf("text: %zu bytes, %zu sentences, %zu phonemes\n", utf8.size(), povedi.size(), n);
  std::printf("grapheme-to-phoneme: %.4f s, %.0f phonemes/s\n", sekundG2P,
              static_cast<double>(n) / sekundG2P);
  std::printf("prosody: %.4f s, %.0f phonemes/s\n", sekundProzodije,
              static_cast<double>(n) / sekundProzodije);
  if (izid != 0) {
    std::printf("espeak-ng: did not run (install espeak-ng)\n");
    return 1;
  }
  std::printf(
      "espeak-ng -v sl on the same text: %.3f s (best of 3); both stages take %.3f of its time (goal: "
      "under 0.05)\n",
      espeak, (sekundG2P + sekundProzodije) / espeak);
  return 0;
}
