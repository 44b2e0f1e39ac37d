// Tokens per second of the normaliser over two texts of about 10 kB, as the
// front analyser leaves their sentences with the collection file:
//
//   besednik_bench FOLDER TEXT.txt
//
// FOLDER holds LRSLSL.TPZ; TEXT.txt is UTF-8 (the translation catalogs'
// text of tools/slovar/catalogs.py), of which the first 10,240 bytes, cut
// at a line's end, are read. The second text is generated: sentences of
// numbers, dates, times, money amounts, phone numbers, scores and Roman
// numerals, 10,240 bytes cut at a sentence's end. A token is a word or a
// punctuation element of the analyser's sentences. The sentences are
// analysed and copied outside the clock; each round normalises fresh
// copies until a second has been measured. The options are their
// defaults. Exit status 1 when a sentence fails, 2 for a wrong command
// line.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/interface/analizator.h"
#include "engine/interface/stopnje.h"
#include "lang/interface/zagon.h"
#include "platform/codepage.h"

namespace {

using Ura = std::chrono::steady_clock;
using Povedi = std::vector<std::unique_ptr<ROraPoved>>;

constexpr size_t VELIKOST = 10240;

int Uporaba() {
  std::fprintf(stderr, "usage: besednik_bench FOLDER TEXT.txt\n");
  return 2;
}

// Sentences whose numbers come from a fixed sequence, so that every run
// reads the same text.
std::string Stevila() {
  std::string s;
  uint32_t x = 12345;
  auto n = [&x](uint32_t m) {
    x = x * 1103515245u + 12345u;
    return (x >> 8) % m;
  };
  const char *meseci[] = {"januarja", "aprila", "julija", "oktobra"};
  const char *rimska[] = {"MCMXCIV", "XII", "IV", "MMXXVI", "LXXX"};
  for (;;) {
    char v[512];
    std::snprintf(
        v, sizeof v,
        "Dne %u.%u.%u ob %u:%02u je stalo %u,%02u EUR ali $%u. Pokli\xc4\x8di +386 %u %03u %02u %02u "
        "ali %u. Rezultat je bil %u:%u, leta %s pa %u. %s. Imam %04u in %u.%03u.%03u ali %u/%u. "
        "\n",
        1 + n(28), 1 + n(12), 1900 + n(200), n(24), n(60), n(1000), n(100), n(100), 1 + n(8), n(1000), n(100),
        n(100), n(1000), n(10), n(10), rimska[n(5)], 1900 + n(200), meseci[n(4)], n(100), 1 + n(999), n(1000),
        n(1000), 1 + n(9), 2 + n(20));
    if (s.size() + std::string(v).size() > VELIKOST) return s;
    s += v;
  }
}

// The analyser's sentences of a text; false when the analysis fails.
bool Razcleni(const std::string &utf8, Povedi &povedi) {
  RNizU u(utf8.data(), utf8.size(), CP_UTF8);
  ROraAnalizator a;
  if (a.Inicializiraj() < 0 || a.NastaviBesedilo(u.VrniNiz(), u.VrniDolzino()) < 0) return false;
  RDinTabela<ROraPoved *> izhod;
  int32_t s = 0;
  while (s >= 0) {
    s = a.RazcleniBesedilo(izhod, nullptr);
    for (ROraPoved *p : izhod) povedi.emplace_back(p);
    izhod.OdstraniVse();
  }
  a.Sprosti();
  return s == ORA_E_KONEC_BESEDILA;
}

size_t Zetonov(const Povedi &povedi) {
  size_t n = 0;
  for (const auto &p : povedi)
    for (auto *v = p->elementi.VrniPrvo(); v; v = v->naslednje)
      if (dynamic_cast<const ROraElBesedilo *>(v->vrednost)) ++n;
  return n;
}

// Seconds of one round over fresh copies, averaged until a second has
// been measured; the last round's output in `izhod`. False when a
// sentence fails.
bool Meri(ROraStBesednik &stopnja, const Povedi &povedi, Povedi &izhod, double &sekund) {
  ROraObvestilnik obvestilnik;
  double skupaj = 0;
  int krogov = 0;
  while (skupaj < 1.0 || krogov < 3) {
    izhod.clear();
    for (const auto &p : povedi) izhod.push_back(std::make_unique<ROraPoved>(*p));
    Ura::time_point zacetek = Ura::now();
    for (auto &p : izhod)
      if (stopnja.ZacniPoved(p.get(), &obvestilnik) < 0 || stopnja.ObdelajPoved() < 0) return false;
    skupaj += std::chrono::duration<double>(Ura::now() - zacetek).count();
    ++krogov;
  }
  sekund = skupaj / krogov;
  return true;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 3) return Uporaba();
  std::ifstream vhod(argv[2], std::ios::binary);
  if (!vhod) {
    std::fprintf(stderr, "besednik_bench: %s cannot be read\n", argv[2]);
    return 2;
  }
  std::string besedilo((std::istreambuf_iterator<char>(vhod)), std::istreambuf_iterator<char>());
  if (besedilo.size() > VELIKOST) besedilo.resize(besedilo.rfind('\n', VELIKOST) + 1);

  const std::string imenik = std::string(argv[1]) + "/";
  RNizU imenikU(imenik.c_str(), imenik.size(), CP_UTF8);
  int32_t s =
      TJTInicializiraj(nullptr, imenikU.VrniNiz(), imenikU.VrniNiz(), imenikU.VrniNiz(), nullptr, 0, 0);
  ROraStBesednik stopnja;
  if (s >= 0) s = stopnja.Inicializiraj();
  if (s < 0) {
    std::fprintf(stderr, "besednik_bench: no collection over %sLRSLSL.TPZ (0x%08X)\n", imenik.c_str(),
                 static_cast<unsigned>(s));
    return 1;
  }
  stopnja.moznosti = T_ORAMOZNOSTIBRANJA::Privzete();

  const struct {
    const char *ime;
    std::string utf8;
  } besedili[] = {{"catalogs' text", besedilo}, {"numbers and dates", Stevila()}};
  int izid = 0;
  for (const auto &b : besedili) {
    Povedi povedi, izhod;
    double sekund = 0;
    if (!Razcleni(b.utf8, povedi) || !Meri(stopnja, povedi, izhod, sekund)) {
      std::fprintf(stderr, "besednik_bench: the %s failed\n", b.ime);
      izid = 1;
      continue;
    }
    const size_t vhodnih = Zetonov(povedi), izhodnih = Zetonov(izhod);
    std::printf(
        "%s: %zu bytes, %zu sentences, %zu tokens in, %zu out; %.4f s, %.0f tokens/s (%.2f us a token)\n",
        b.ime, b.utf8.size(), povedi.size(), vhodnih, izhodnih, sekund, static_cast<double>(vhodnih) / sekund,
        1e6 * sekund / static_cast<double>(vhodnih));
  }
  stopnja.Sprosti();
  TJTZakljuci();
  return izid;
}
