// The collection writer's lexicon reader: the input is a lexicon TSV. It
// is read with and without its induced rows; each time the reader gives a
// lexicon or a status with the number of a line of the input, and a lexicon
// it accepts, written as a collection file and opened in memory by the
// collection, finds every accepted row's reading (its lemma, tag and accent)
// under the row's form.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/tokovi/pomdatoteka.h"
#include "fuzz/property.h"
#include "lang/codec/sgml.h"
#include "lang/common/status.h"
#include "lang/dictionaries/pisec.h"
#include "lang/dictionaries/zbirka2.h"
#include "platform/codepage.h"

namespace {

struct Vrstica {
  std::string oblika, lema, msd, naglas;
};

// A column as the reader stores it: UTF-8 to library text.
std::string VBesedilo(const std::string &utf8) {
  if (utf8.empty()) return {};
  RNizU u(utf8.data(), utf8.size(), CP_UTF8);
  RNizA a;
  DodajZEntitetami(a, u.VrniNiz(), u.VrniDolzino(), 0);
  return std::string(a.VrniNiz(), a.VrniDolzino());
}

// The rows of an accepted lexicon: lines that are neither empty nor
// comments, split at tabs.
std::vector<Vrstica> Vrstice(const std::string &t, bool brezInduciranih) {
  std::vector<Vrstica> v;
  for (size_t i = 0; i < t.size();) {
    size_t konec = t.find('\n', i);
    if (konec == std::string::npos) konec = t.size();
    std::string z = t.substr(i, konec - i);
    i = konec + 1;
    if (!z.empty() && z.back() == '\r') z.pop_back();
    if (z.empty() || z[0] == '#') continue;
    std::vector<std::string> s;
    for (size_t od = 0;;) {
      size_t tab = z.find('\t', od);
      s.push_back(z.substr(od, tab == std::string::npos ? std::string::npos : tab - od));
      if (tab == std::string::npos) break;
      od = tab + 1;
    }
    Check(s.size() == 6, "an accepted row has six columns");
    if (brezInduciranih && s[5] == "1") continue;
    v.push_back({VBesedilo(s[0]), VBesedilo(s[1]), s[2], VBesedilo(s[4])});
  }
  return v;
}

size_t SteviloVrstic(const std::string &t) {
  size_t n = 1;
  for (char c : t) n += c == '\n';
  return n;
}

// The input itself, not a copy,, so that a read past it is caught.
void Preberi(const char *vhod, size_t n, bool brezInduciranih) {
  const std::string t(vhod, n);
  JzPisecZbirke p;
  int32_t s = p.PreberiLeksikon(vhod, n, brezInduciranih);
  if (s != 0) {
    Check(s == NAPAKA_TJT_VRSTICALEKSIKONA || s == NAPAKA_TJT_LEKSIKON, "a lexicon error status");
    const char *napaka = p.VrniNapako();
    Check(std::strncmp(napaka, "line ", 5) == 0, "the error names its line");
    char *konec = nullptr;
    unsigned long vrstica = std::strtoul(napaka + 5, &konec, 10);
    Check(vrstica >= 1 && vrstica <= SteviloVrstic(t) && *konec == ':', "the error's line is a line");
    return;
  }
  const std::vector<Vrstica> vrstice = Vrstice(t, brezInduciranih);

  RPomDatoteka d;
  Check(p.Zapisi(d) == 0, "an accepted lexicon writes");
  const size_t velikost = static_cast<size_t>(d.VrniVelikost());
  std::unique_ptr<uint8_t[]> slika(new uint8_t[velikost]);
  std::memcpy(slika.get(), d.VrniPodatke(), velikost);
  T_TJTPARAMETRI parametri{};
  JzZbirka2 z(&parametri, TJT_JEZIK_SL, TJT_JEZIK_SL, nullptr, nullptr, nullptr, nullptr, slika.get(),
              velikost, nullptr, nullptr);
  Check(z.Stanje == 0, "the written collection opens");

  std::vector<TOznakaBesede> o(vrstice.size() + 1);
  char lema[256];
  for (const Vrstica &v : vrstice) {
    TJTInicializirajOznake(o.data(), o.size());
    int32_t k = z.PoisciBesedo(v.oblika.c_str(), o.data(), static_cast<int64_t>(o.size()), 0, 0);
    const uint32_t oznaka = p.DodajOznako(v.msd.c_str());
    bool najdeno = false;
    for (int32_t j = 0; j < k && !najdeno; ++j) {
      const char *naglas = z.VrniNaglas(o[j].idNaglasov[0]);
      najdeno = (o[j].idOznake & 0x3FFFFFFFu) == oznaka &&
                z.VrniLemo(o[j].idLeme, lema, sizeof lema, nullptr, -1) == 0 && v.lema == lema &&
                (v.naglas.empty() ? o[j].idNaglasov[0] == 0 : naglas && v.naglas == naglas);
    }
    Check(najdeno, "an accepted row's reading is found under its form");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size > 1 << 16) return 0;
  const char *t = reinterpret_cast<const char *>(data);
  Preberi(t, size, false);
  Preberi(t, size, true);
  return 0;
}
