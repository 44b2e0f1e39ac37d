// Reads a 100 MB file record by record through the buffered disk file and
// in 4096-byte blocks with plain read() (copying out the same records), and prints both times and their
// ratio. Usage: medfiz_bench [record size in bytes, default 32]
#include <fcntl.h>
#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/tokovi/fizdatoteka.h"

namespace {
double Sekunde(std::chrono::steady_clock::time_point od) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - od).count();
}
}  // namespace

int main(int argc, char **argv) {
  size_t zapis = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 32;
  if (zapis == 0 || zapis > 4096) zapis = 32;
  const size_t velikost = 100u << 20;
  std::string pot = std::string(getenv("TMPDIR") ? getenv("TMPDIR") : "/tmp") + "/oratel-bench-XXXXXX";
  int fd = mkstemp(pot.data());
  if (fd < 0) return 1;
  std::vector<char> blok(1 << 20);
  for (size_t i = 0; i < blok.size(); ++i) blok[i] = static_cast<char>(i * 31);
  for (size_t i = 0; i < velikost; i += blok.size())
    if (write(fd, blok.data(), blok.size()) != static_cast<ssize_t>(blok.size())) return 1;
  close(fd);

  double najboljseBranje = 1e9, najboljseMed = 1e9;
  unsigned vsota = 0;
  for (int krog = 0; krog < 5; ++krog) {
    auto t = std::chrono::steady_clock::now();
    int f = open(pot.c_str(), O_RDONLY);
    char b[4096];
    std::vector<char> z(zapis);
    ssize_t r;
    // The same records handed out of each block, as a hand-written reader does.
    while ((r = read(f, b, sizeof b)) > 0)
      for (ssize_t i = 0; i + static_cast<ssize_t>(zapis) <= r; i += static_cast<ssize_t>(zapis)) {
        std::memcpy(z.data(), b + i, zapis);
        vsota += static_cast<unsigned char>(z[0]);
      }
    close(f);
    najboljseBranje = std::min(najboljseBranje, Sekunde(t));

    t = std::chrono::steady_clock::now();
    RNizU upot(pot.c_str(), SIZE_MAX, 65001);
    RMedFizDatoteka m(upot.VrniNiz(), 0x1225);
    while (m.BeriElemente(z.data(), zapis, 1) == 1) vsota += static_cast<unsigned char>(z[0]);
    najboljseMed = std::min(najboljseMed, Sekunde(t));
  }
  unlink(pot.c_str());
  std::printf(
      "records of %zu bytes: buffered file %.3f s, read() in 4096-byte blocks %.3f s, ratio %.2f (%u)\n",
      zapis, najboljseMed, najboljseBranje, najboljseMed / najboljseBranje, vsota & 1);
  return 0;
}
