// Runs the address recognizers over 10 MB of generated running text, as a
// tokenizer would (at each position IPv4, then IPv6, then a host name; a
// match is skipped whole), for UTF-16 and 8-bit text, and reports MB/s.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "base/vzorci/regnaslovi.h"
#include "base/vzorci/regznaki.h"

namespace {

constexpr size_t VELIKOST = 10u << 20;  // bytes of text

// Words, numbers, IPv4 and IPv6 addresses and host names with spaces and
// punctuation between them, from a fixed seed.
std::string Besedilo(size_t bajtov) {
  static const char *const deli[] = {
      "beseda",       "in",
      "naslov",       "je",
      "192.168.1.2",  "10.0.0.255",
      "fe80::1%eth0", "2001:db8::ff00:42",
      "::1",          "www.example.com",
      "localhost",    "a-b.c-d.org",
      "1.2.3.256",    "1::2:x",
      "12345",        "danes",
      "ob",           "uri",
      "streznik",     "x.y",
  };
  // The space stands three times among eight entries and so follows about three pieces in eight.
  static const char *const locila[] = {" ", " ", " ", ", ", ". ", "\n", " (", ") "};
  std::string t;
  // The loop can overshoot by less than one piece and its separator, at most 17 + 2 characters, so
  // 64 spare bytes avoid a reallocation.
  t.reserve(bajtov + 64);
  uint32_t x = 12345;
  auto nakljucno = [&x](uint32_t n) {
    x = x * 1103515245u + 12345u;
    // The low bits of this kind of generator repeat after short periods, so they are shifted out
    // before the remainder is taken.
    return (x >> 8) % n;
  };
  while (t.size() < bajtov) {
    t += deli[nakljucno(sizeof deli / sizeof *deli)];
    t += locila[nakljucno(sizeof locila / sizeof *locila)];
  }
  t.resize(bajtov);
  return t;
}

// Owns all the pattern elements. The address recognizers are built from raw pointers to the
// others, so the parts must live as long as the recognizers do.
template <class T>
struct Slovnica {
  std::vector<std::unique_ptr<RRegElementP<T>>> hex;
  RRegElZnakP<T> pika{T('.')}, dvopicje{T(':')}, odstotek{T('%')};
  RRegElIPv6IDObmocjaZnakP<T> znakObmocja;
  RRegElPonavljanjeP<T> obmocje{&znakObmocja, 1, SIZE_MAX, true};
  RRegElDNSNaslovZnakP<T> znakDNS{true};
  std::unique_ptr<RRegElIPv4NaslovP<T>> ipv4;
  std::unique_ptr<RRegElIPv6NaslovP<T>> ipv6;
  RRegElDNSNaslovP<T> dns{false, &znakDNS, &pika};

  Slovnica() {
    for (int k = 0; k < 16; ++k) {
      // A zero-terminated set of the accepted characters: k = 3 gives "3", k = 11 gives "bB".
      T nabor[3] = {T(k < 10 ? '0' + k : 'a' + k - 10), T(k < 10 ? 0 : 'A' + k - 10), 0};
      hex.push_back(std::make_unique<RRegElMaskaP<T>>(nabor, SIZE_MAX));
    }
    auto h = [this](int k) { return hex[k].get(); };
    ipv4 = std::make_unique<RRegElIPv4NaslovP<T>>(h(0), h(1), h(2), h(3), h(4), h(5), h(6), h(7), h(8), h(9),
                                                  &pika);
    ipv6 = std::make_unique<RRegElIPv6NaslovP<T>>(h(0), h(1), h(2), h(3), h(4), h(5), h(6), h(7), h(8), h(9),
                                                  h(10), h(11), h(12), h(13), h(14), h(15), &dvopicje,
                                                  &odstotek, &obmocje);
  }
};

template <class T>
void Pozeni(const char *ime, const std::vector<T> &t) {
  Slovnica<T> s;
  size_t zadetki[3] = {};
  auto zacetek = std::chrono::steady_clock::now();
  size_t len = t.size();
  for (size_t p = 0; p < len;) {
    size_t naprej = p + 1;
    // konec is read only from the recognizer that has just matched, and becomes the next position
    // to try.
    if (s.ipv4->Razpoznaj(t.data(), p, len, 0)) {
      ++zadetki[0];
      naprej = s.ipv4->konec;
    } else if (s.ipv6->Razpoznaj(t.data(), p, len, 0)) {
      ++zadetki[1];
      naprej = s.ipv6->konec;
    } else if (s.dns.Razpoznaj(t.data(), p, len, 0)) {
      ++zadetki[2];
      naprej = s.dns.konec;
    }
    // Guarantees progress: a match ending at 51 moves p from 40 to 51, while one ending at 40
    // itself would otherwise loop forever.
    p = naprej > p ? naprej : p + 1;
  }
  double sekund = std::chrono::duration<double>(std::chrono::steady_clock::now() - zacetek).count();
  // Counts bytes rather than characters, so the rates of the two widths can be compared.
  double mb = static_cast<double>(len * sizeof(T)) / (1 << 20);
  std::printf("%-6s %6.1f MB in %6.3f s: %7.1f MB/s (IPv4 %zu, IPv6 %zu, host names %zu)\n", ime, mb, sekund,
              mb / sekund, zadetki[0], zadetki[1], zadetki[2]);
}

}  // namespace

int main() {
  std::string b8 = Besedilo(VELIKOST);
  std::vector<char> t8(b8.begin(), b8.end());
  // Half as many characters at two bytes each make the same 10 MB. The seed is fixed, so this text
  // equals the first half of the 8-bit one, and its hit counts cover only that half.
  std::string b16 = Besedilo(VELIKOST / 2);
  std::vector<char16_t> t16(b16.begin(), b16.end());
  Pozeni("UTF-16", t16);
  Pozeni("8-bit", t8);
  return 0;
}
