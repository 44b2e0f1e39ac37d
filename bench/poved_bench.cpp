// Resident memory that 1000 sentences of one 1 MB text add, as the front
// analyser keeps them, each also copied for a reader and passed through a
// stage (which adds the sentence's part of the text to the crash trace)
// before the copy is freed, as the writer does. The sentences share the text.
// Each sentence holds only its sentence-start element: word elements cost
// the same whatever the length of the text.
#include <unistd.h>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/interface/stopnje.h"

namespace {
long RezidentnoKB() {
  FILE *f = std::fopen("/proc/self/statm", "r");
  if (!f) return -1;
  long velikost = 0, rezidentno = 0;
  if (std::fscanf(f, "%ld %ld", &velikost, &rezidentno) != 2) rezidentno = -1;
  std::fclose(f);
  return rezidentno < 0 ? -1 : rezidentno * (sysconf(_SC_PAGESIZE) / 1024);
}
}  // namespace

int main() {
  const size_t enot = 512 * 1024;  // 1 MB of UTF-16
  const size_t povedi = 1000, dolzinaPovedi = enot / povedi;
  std::u16string besedilo(enot, u'a');
  for (size_t i = dolzinaPovedi - 1; i < enot; i += dolzinaPovedi) besedilo[i] = u'.';
  RDeljenoBesedilo *deljeno = RDeljenoBesedilo::Ustvari(besedilo.data(), besedilo.size());
  besedilo.clear();
  besedilo.shrink_to_fit();

  ROraStopnja stopnja(0, 1);
  ROraObvestilnik obvestilnik;
  long pred = RezidentnoKB();
  std::vector<std::unique_ptr<ROraPoved>> vse;
  for (size_t i = 0; i < povedi; ++i) {
    auto p = std::make_unique<ROraPoved>();
    p->NastaviBesedilo(deljeno, {i * dolzinaPovedi, (i + 1) * dolzinaPovedi});
    p->elementi.DodajElement(new ROraElStavek(0, {i * dolzinaPovedi, i * dolzinaPovedi}));
    auto k = std::make_unique<ROraPoved>(*p);
    stopnja.ZacniPoved(k.get(), &obvestilnik);
    stopnja.ObdelajPoved();
    vse.push_back(std::move(p));
  }
  long po = RezidentnoKB();
  deljeno->Spusti();
  std::printf(
      "%zu sentences of one 1 MB text: +%ld KB resident (limit 2048 KB; %zu bytes a sentence object)\n",
      povedi, po - pred, sizeof(ROraPoved));
  return po - pred < 2048 ? 0 : 1;
}
