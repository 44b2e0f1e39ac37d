// Samples per second of the diphone generator, TD-PSOLA and the dynamic
// range control at 16 kHz over the phonemes of a Slovenian text, and in the
// same run the time espeak-ng takes to speak the same text.
//
//   sinteza_bench TEXT [VOICE]
//
// The phonemes are read off the letters (Slovenian spelling is close to
// its sounds) with fixed durations and F0: the stages' work does not depend
// on how the prosody was found.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/interface/stopnje.h"
#include "espeak.h"

namespace {
using Ura = std::chrono::steady_clock;

// Gives 0 for whatever has no case here, such as spaces, digits, punctuation and other letters,
// and Povedi then drops the character. Only lower-case letters match, so the caller passes the
// character through Mala first.
T_ORAFONEM FonemCrke(char16_t c) {
  switch (c) {
    case u'a': return 1;
    case u'b': return 4;
    case u'c': return 7;
    case u'č':
    case u'ć': return 9;
    case u'd': return 11;
    case u'e': return 14;
    case u'f': return 21;
    case u'g': return 22;
    case u'h': return 23;
    case u'i':
    case u'y': return 25;
    case u'j': return 28;
    case u'k':
    case u'q':
    case u'x': return 30;
    case u'l': return 31;
    case u'm': return 33;
    case u'n': return 35;
    case u'o': return 38;
    case u'p': return 43;
    case u'r': return 46;
    case u's': return 47;
    case u'š': return 48;
    case u't': return 49;
    case u'u': return 52;
    case u'v':
    case u'w': return 55;
    case u'z': return 59;
    case u'ž': return 60;
    default: return 0;
  }
}

char16_t Mala(char16_t c) {
  // Upper- and lower-case ASCII letters lie 32 apart (65 for A, 97 for a). The letters with carons
  // and the acute lie outside that range and are mapped one by one; other characters come back
  // unchanged.
  if (c >= u'A' && c <= u'Z') return static_cast<char16_t>(c + 32);
  if (c == u'Č') return u'č';
  if (c == u'Š') return u'š';
  if (c == u'Ž') return u'ž';
  if (c == u'Ć') return u'ć';
  return c;
}

struct T_FONEM {
  T_ORAFONEM koda;
  float trajanje;
};

// Sentences of phonemes: a pause at each end, a short one at commas.
std::vector<std::vector<T_FONEM>> Povedi(const RNizU &besedilo) {
  // One empty sentence is there from the start, so back() is valid on the first pass.
  std::vector<std::vector<T_FONEM>> povedi(1);
  for (size_t i = 0; i < besedilo.VrniDolzino(); ++i) {
    char16_t c = Mala(besedilo[i]);
    // Taken anew on each pass, because emplace_back below may move the sentences in memory.
    std::vector<T_FONEM> &p = povedi.back();
    if (T_ORAFONEM k = FonemCrke(c)) {
      // The opening pause waits for the first phoneme, so a sentence stays empty until it has a
      // letter. The marks below are ignored while it is empty, which keeps blank lines and runs
      // like "..." from making sentences of their own.
      if (p.empty()) p.push_back({FONEM_PREMOR, 100});
      p.push_back({k, RazrediFonemov[k][0] == 'V' ? 90.0f : 60.0f});
    } else if ((c == u',' || c == u';' || c == u':') && !p.empty()) {
      p.push_back({FONEM_PREMOR, 150});
    } else if ((c == u'.' || c == u'!' || c == u'?' || c == u'\n') && !p.empty()) {
      p.push_back({FONEM_PREMOR, 400});
      povedi.emplace_back();
    }
  }
  // The last sentence is empty when the text ends with a closing mark or holds no known letter. A
  // text that stops without a mark keeps its last sentence, with no closing pause.
  if (povedi.back().empty()) povedi.pop_back();
  return povedi;
}

// Reads the class string of the phoneme: a first character V, or C with z as the third. The third
// character is looked at only after a C.
bool JeZveneci(T_ORAFONEM k) {
  const char *r = RazrediFonemov[k];
  return r[0] == 'V' || (r[0] == 'C' && r[2] == 'z');
}
}  // namespace

int main(int argc, char **argv) {
  if (argc < 2) {
    std::fprintf(stderr,
                 "usage: %s TEXT [VOICE]\n"
                 "  e.g. python3 tools/slovar/catalogs.py | head -c 10240 > /tmp/sl10k.txt\n",
                 argv[0]);
    return 2;
  }
  std::ifstream f(argv[1], std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  std::string utf8 = ss.str();
  // A file that cannot be opened also leaves the string empty and ends here.
  if (utf8.empty()) {
    std::fprintf(stderr, "%s: no text\n", argv[1]);
    return 2;
  }
  const char *glas = argc > 2 ? argv[2] : ORATEL_VOICE;
  RNizU besedilo(utf8.c_str(), utf8.size(), 65001);
  auto povedi = Povedi(besedilo);

  ROraStGenerator generator(RNizU(glas, SIZE_MAX, 65001).VrniNiz());
  ROraStTDPSOLA<ROraStTDPSOLAPer4, ROraStTDPSOLANPer1> psola;
  ROraStGlasnostDRC drc;
  // Only negative codes stop the program here, while the stages below must return exactly 0 to
  // count as successful.
  if (int32_t s = generator.Inicializiraj(); s < 0) {
    std::fprintf(stderr, "%s: the voice does not load (0x%08x)\n", glas, static_cast<unsigned>(s));
    return 1;
  }
  psola.Inicializiraj();
  ROraObvestilnik obvestilnik;  // 16000 Hz

  // Each side runs three times, the best time counts: the machine may be
  // shared.
  constexpr int kPonovitev = 3;
  size_t fonemov = 0, vzorcev = 0, neuspelih = 0;
  double sekund = 1e30, casi[3] = {1e30, 1e30, 1e30};
  for (int ponovitev = 0; ponovitev < kPonovitev; ++ponovitev) {
    // The counts start over in each round, so the report shows one pass over the text and not the
    // sum of three.
    fonemov = vzorcev = neuspelih = 0;
    Ura::duration skupaj{}, stopenj[3]{};
    for (const auto &fonemi : povedi) {
      // The stages work on the sentence in place, so each round builds a new one, before the clock
      // starts.
      auto p = std::make_unique<ROraPoved>();
      p->raven = 3;
      for (size_t i = 0; i < fonemi.size(); ++i) {
        auto *e = new ROraElFonem(fonemi[i].koda, {i, i + 1});
        e->trajanje = fonemi[i].trajanje;
        // F0 falls in a line from 130 towards 110 over the sentence: with 40 phonemes, the one at
        // index 20 gets 120. Unvoiced phonemes get 0.
        e->f0 = JeZveneci(fonemi[i].koda)
                    ? 130.0f - 20.0f * static_cast<float>(i) / static_cast<float>(fonemi.size())
                    : 0;
        p->elementi.DodajElement(e);
      }
      fonemov += fonemi.size();
      ROraStopnja *stopnje[] = {&generator, &psola, &drc};
      bool uspeh = true;
      // A failure skips the remaining stages. The time spent until then stays in the totals,
      // though the sentence adds no samples.
      for (int i = 0; i < 3 && uspeh; ++i) {
        Ura::time_point zacetek = Ura::now();
        uspeh = stopnje[i]->ZacniPoved(p.get(), &obvestilnik) == 0 && stopnje[i]->ObdelajPoved() == 0;
        Ura::duration d = Ura::now() - zacetek;
        stopenj[i] += d;
        skupaj += d;
      }
      if (!uspeh) {
        ++neuspelih;
        continue;
      }
      for (auto *v = p->elementi.VrniPrvo(); v; v = v->naslednje)
        if (auto *z = dynamic_cast<ROraElZvocniZapis *>(v->vrednost)) vzorcev += z->vzorci.VrniStevilo();
    }
    // The total and each stage keep their own minimum, so the printed stage times may come from
    // different rounds and add up to less than the total.
    sekund = std::min(sekund, std::chrono::duration<double>(skupaj).count());
    for (int i = 0; i < 3; ++i)
      casi[i] = std::min(casi[i], std::chrono::duration<double>(stopenj[i]).count());
  }

  // espeak-ng on the same text.
  int izid;
  const double espeak = bench::CasEspeak(argv[1], kPonovitev, &izid);
  if (izid == -1) {
    std::fprintf(stderr, "%s: a path with a quote is not passed to the shell\n", argv[1]);
    return 2;
  }

  std::printf("text: %zu bytes, %zu sentences, %zu phonemes (%zu sentences failed)\n", utf8.size(),
              povedi.size(), fonemov, neuspelih);
  std::printf(
      "generator + TD-PSOLA + DRC at 16 kHz: %zu samples (%.1f s of speech) in %.3f s: %.0f samples/s, "
      "%.0f x real time\n",
      vzorcev, static_cast<double>(vzorcev) / 16000, sekund, static_cast<double>(vzorcev) / sekund,
      static_cast<double>(vzorcev) / 16000 / sekund);
  std::printf("  generator %.3f s, TD-PSOLA %.3f s, DRC %.3f s (best of %d runs)\n", casi[0], casi[1],
              casi[2], kPonovitev);
  // The figures of our own stages are already printed by now, so they are not lost when espeak-ng
  // is absent.
  if (izid != 0) {
    std::printf("espeak-ng: did not run (install espeak-ng)\n");
    return 1;
  }
  // The ratio is our best total over the best espeak-ng time: 0.2 s against 0.5 s prints 0.40. The
  // 3 in the text is written out and has to follow kPonovitev.
  std::printf(
      "espeak-ng -v sl on the same text: %.3f s (best of 3); our stages take %.2f of its time (goal: at most "
      "0.5)\n",
      espeak, sekund / espeak);
  return 0;
}
