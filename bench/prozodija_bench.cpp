// Phonemes per second of the prosody stage over 2000 sentences of 4 to 15
// words (prepositions, commas, statements and questions), built as the
// grapheme-to-phoneme stage leaves them, with the Slovenian voice's block:
// as it is, and with word-length normalisation and phrase contours on (all
// steps run). The sentences are made before the clock starts; each round
// works on fresh copies.
//
//   prozodija_bench [build/voices/Tonovec.tnv]
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "base/tokovi/pomdatoteka.h"
#include "engine/interface/glasovi.h"
#include "engine/interface/stopnje.h"

namespace {
struct Beseda {
  const char *fonemi;  // symbols, "|" between syllables
  const char *msd;
};
const Beseda kBesede[] = {
    {"d \"o: | b @ r", "Ppnmein"},
    {"d \"a: n", "Somei"},
    {"j \"e", "Gp-ste-n"},
    {"l \"e: p", "Ppnmein"},
    {"j a | n \"E s", "Slmei"},
    {"d \"o: | m a", "Rsn"},
    {"k E r", "Vd"},
    {"d E | Z \"u: | j e", "Ggnste"},
    {"\"o t", "Dr"},
    {"m \"a: | j a", "Somer"},
    {"l j u b | l j \"a: | n i", "Slzem"},
    {"l j u | d \"i:", "Somr"},
    {"b \"E | r e | j o", "Ggnstm"},
    {"k n j \"i: | g e", "Sozmt"},
    {"p r i | j a | t \"E l j", "Somei"},
    {"s t \"a: | r i", "Ppnmeid"},
    {"t \"e | l o", "Sosei"},
    {"m E s | t \"o:", "Sosei"},
    {"g o | v \"o: | r i", "Ggnste"},
    {"k \"a: j", "Zv-sei"},
    {"z a", "Dt"},
    {"n a", "Dm"},
    {"p o", "Dm"},
    {"s", "Do"},
    {"U", "Dm"},
    {"t r \"a | v a", "Sozei"},
    {"v \"o: | d a", "Sozei"},
    {"d r \"e: | v o", "Sosei"},
    {"s \"o n | ts @", "Sosei"},
    {"r @ | d \"e: tS", "Ppnmein"},
};

struct Poved {
  std::unique_ptr<ROraPoved> poved;
  size_t fonemov = 0;
};

void DodajFoneme(ROraPoved &p, const char *fonemi, size_t &fonemov) {
  p.elementi.DodajElement(new ROraElZlog({0, 1}));
  for (const char *s = fonemi; *s;) {
    const char *konec;
    T_ORAFONEM c = PreberiFonem(s, &konec);
    if (konec == s) break;
    s = konec;
    if (c == FONEM_ZLOG) {
      p.elementi.DodajElement(new ROraElZlog({0, 1}));
    } else {
      p.elementi.DodajElement(new ROraElFonem(c, {0, 1}));
      ++fonemov;
    }
  }
}

void DodajLocilo(ROraPoved &p, int razred, size_t &fonemov) {
  p.elementi.DodajElement(new ROraElLocilo(razred, u",", 1, {0, 1}));
  p.elementi.DodajElement(new ROraElZlog({0, 1}));
  p.elementi.DodajElement(new ROraElFonem(FONEM_PREMOR, {0, 1}));
  ++fonemov;
}

std::vector<Poved> Povedi(size_t n) {
  std::mt19937 nakljucno(57);
  std::vector<Poved> v;
  for (size_t i = 0; i < n; ++i) {
    Poved p;
    p.poved = std::make_unique<ROraPoved>();
    p.poved->raven = RAVEN_FONEMI;
    bool vprasanje = nakljucno() % 4 == 0;
    p.poved->elementi.DodajElement(new ROraElStavek(vprasanje ? 16 : 2, {0, 0}));
    size_t besed = 4 + nakljucno() % 12;
    for (size_t b = 0; b < besed; ++b) {
      const Beseda &w = kBesede[nakljucno() % std::size(kBesede)];
      auto *e = new ROraElBeseda(u"w", 1, {0, 1});
      std::memcpy(e->branja[0].msd, w.msd, std::strlen(w.msd));
      p.poved->elementi.DodajElement(e);
      DodajFoneme(*p.poved, w.fonemi, p.fonemov);
      if (b + 1 < besed && nakljucno() % 6 == 0) DodajLocilo(*p.poved, 2, p.fonemov);
    }
    DodajLocilo(*p.poved, vprasanje ? 4 : 3, p.fonemov);
    v.push_back(std::move(p));
  }
  return v;
}

// Phonemes per second over `krogov` rounds of the sentences.
double Hitrost(ROraStProzodija &stopnja, const std::vector<Poved> &povedi, int krogov) {
  ROraObvestilnik obvestilnik;
  double sekund = 0;
  size_t fonemov = 0;
  for (int k = 0; k < krogov; ++k) {
    std::vector<std::unique_ptr<ROraPoved>> kopije;
    for (const Poved &p : povedi) kopije.push_back(std::make_unique<ROraPoved>(*p.poved));
    auto zacetek = std::chrono::steady_clock::now();
    for (auto &p : kopije) {
      stopnja.ZacniPoved(p.get(), &obvestilnik);
      if (stopnja.ObdelajPoved() < 0) return -1;
    }
    sekund += std::chrono::duration<double>(std::chrono::steady_clock::now() - zacetek).count();
    for (const Poved &p : povedi) fonemov += p.fonemov;
  }
  return fonemov / sekund;
}
}  // namespace

int main(int argc, char **argv) {
  std::string pot = argc > 1 ? argv[1] : ORATEL_VOICE;
  std::u16string pot16(pot.begin(), pot.end());
  ROraStProzodija stopnja(pot16.c_str());
  if (stopnja.Inicializiraj() < 0) {
    std::fprintf(stderr, "cannot read the prosody block of %s\n", pot.c_str());
    return 1;
  }
  const std::vector<Poved> povedi = Povedi(2000);
  size_t fonemov = 0;
  for (const Poved &p : povedi) fonemov += p.fonemov;
  std::printf("%zu sentences, %zu phonemes\n", povedi.size(), fonemov);
  std::printf("voice block as it is:        %.0f phonemes/s\n", Hitrost(stopnja, povedi, 5));

  T_ORAPROZODIJA vse = stopnja.VrniProzodijo();
  vse.Nastavi<uint8_t>(pro::NACIN_TRAJANJ, 1);
  vse.Nastavi<uint8_t>(pro::NACIN_INTONACIJE, 1);
  RPomDatoteka d;
  RPisecGlasu(d).PisiProzodijo(vse);
  if (stopnja.NaloziProzodijo(d) < 0) return 1;
  std::printf("all steps and contours:      %.0f phonemes/s\n", Hitrost(stopnja, povedi, 5));
  return 0;
}
