// Time of the writer stage per sentence with every event asked for: 2000
// sentences of 12 words as the gain stage leaves them (sentence marker,
// words, syllables, phonemes each with 80 ms of 16 kHz audio, a comma and a
// bookmark), written to a site that keeps the events and counts the bytes.
// The sentences are made before the clock starts and written in 5 rounds.
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "sapi/pisanje/zapisovalnik.h"
#include "sapi/tests/support/lazna_stran.h"
#include "sapi/tests/support/lazni_slovar.h"

namespace {
constexpr int kPovedi = 2000, kBesed = 12, kFonemov = 5, kKrogov = 5;
// 80 ms at 16 kHz is 1280 samples; this must agree with the trajanje of 80 set in Poved.
constexpr size_t kVzorcev = 1280;
const T_ORAFONEM kKode[] = {11, 3, 4, 19, 46, 14, 35, 1, 30, 38, 31, 26, 49, 47};

// Each sentence has 171 elements: the marker, the bookmark, the comma, and 14 for each of 12 words
// (the word, 3 syllables, 5 phonemes, 5 pieces of audio).
std::unique_ptr<ROraPoved> Poved(int n, const std::vector<T_ORAVZOREC16M> &zvok, size_t *elementov) {
  auto p = std::make_unique<ROraPoved>();
  p->raven = RAVEN_ZVOK;
  // Sentences start 100 characters apart and take up 12 * 7 = 84, so their positions do not
  // overlap.
  uint64_t mesto = static_cast<uint64_t>(n) * 100;
  auto dodaj = [&](ROraElement *e) { p->elementi.DodajElement(e); };
  dodaj(new ROraElStavek(1, {mesto, mesto}));
  dodaj(new ROraElZaznamek(u"17", 2, {mesto, mesto}));
  for (int b = 0; b < kBesed; ++b) {
    dodaj(new ROraElBeseda(u"beseda", 6, {mesto, mesto + 6}));
    for (int f = 0; f < kFonemov; ++f) {
      if (f % 2 == 0) dodaj(new ROraElZlog({mesto, mesto + 6}));
      // The 14 is the length of kKode and changes with it. Adding n makes neighbouring sentences
      // start at different codes.
      auto *fonem = new ROraElFonem(kKode[(n + b * kFonemov + f) % 14], {mesto, mesto + 6});
      fonem->trajanje = 80;
      dodaj(fonem);
      dodaj(new ROraElZvocniZapis(zvok.data(), zvok.size(), {mesto, mesto + 6}));
    }
    if (b == kBesed / 2) dodaj(new ROraElLocilo(1, u",", 1, {mesto + 6, mesto + 7}));
    mesto += 7;
  }
  *elementov = p->elementi.VrniStevilo();
  return p;
}
}  // namespace

int main() {
  oratel_test::RRegistriranSlovar slovar;
  std::vector<T_ORAVZOREC16M> zvok(kVzorcev);
  // A sawtooth between -1000 and 999: sample 54 is 998 and sample 55 drops to -965.
  for (size_t i = 0; i < kVzorcev; ++i) zvok[i] = static_cast<T_ORAVZOREC16M>((i * 37) % 2000 - 1000);
  std::vector<std::unique_ptr<ROraPoved>> povedi;
  size_t elementov = 0;
  for (int n = 0; n < kPovedi; ++n) povedi.push_back(Poved(n, zvok, &elementov));

  oratel_test::RLaznaStran stran;
  stran.zanimanje = SPFEI(SPEI_TTS_BOOKMARK) | SPFEI(SPEI_WORD_BOUNDARY) | SPFEI(SPEI_PHONEME) |
                    SPFEI(SPEI_SENTENCE_BOUNDARY) | SPFEI(SPEI_VISEME);
  stran.hraniZvok = false;
  stran.zapisi.reserve(4096);
  ROraObvestilnikMS obvestilnik(&stran);
  ROraStZapisovalnikMS pisec;
  double najboljse = 1e300;
  size_t dogodkov = 0;
  for (int k = 0; k < kKrogov; ++k) {
    pisec.ZacniKlic();
    std::chrono::nanoseconds skupaj{0};
    for (auto &p : povedi) {
      // The same sentences are written again in every round, so the level is set back before each
      // pass.
      p->raven = RAVEN_ZVOK;
      // Emptied outside the clock, so that Dogodki below counts the events of one sentence only.
      stran.zapisi.clear();
      auto zacetek = std::chrono::steady_clock::now();
      pisec.ZacniPoved(p.get(), &obvestilnik);
      int32_t s = pisec.ObdelajPoved();
      skupaj += std::chrono::steady_clock::now() - zacetek;
      if (s != 0) {
        std::printf("the writer failed: %#x\n", static_cast<unsigned>(s));
        return 1;
      }
      dogodkov = stran.Dogodki().size();
    }
    // The mean over the 2000 sentences of a round, in microseconds; the best round is kept.
    najboljse = std::min(najboljse, std::chrono::duration<double, std::micro>(skupaj).count() / kPovedi);
  }
  // 12 * 5 * 1280 = 76800 samples, or 4.8 s. A sentence written in 48 us would thus print as
  // 0.001% of its audio.
  double sekundZvoka = double(kBesed * kFonemov * kVzorcev) / 16000.0;
  std::printf(
      "writer, every event on: %.2f us a sentence (best of %d rounds of %d; %zu elements, %zu events and %d "
      "writes a sentence; %.3f%% of the sentence's %.1f s of audio)\n",
      najboljse, kKrogov, kPovedi, elementov, dogodkov, kBesed * kFonemov,
      najboljse / (sekundZvoka * 1e6) * 100, sekundZvoka);
  return 0;
}
