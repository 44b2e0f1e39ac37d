// A stand-in of the HMM voice plug-in for the engine's tests, loaded as the
// real one is. It speaks every phone unit as a run of samples whose value
// is the phone's number (1, 2, ...), and it logs every call. Built once more
// without OratelSi_get_info (LAZNI_BREZ_PODATKA).
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "hmmvoice/oratelsi.h"

struct OratelSiContext {
  std::vector<int16_t> vzorci;
};

namespace {
// What the next calls do.
enum Nacin { NORMALNO = 0, BREZ_VZORCEV = 1, SLAB_OBSEG = 2, BREZ_GLASU = 3 };

std::string g_razlicica = "2.0";
bool g_brezRazlicice = false;
std::string g_frekvenca = "32000";
bool g_brezFrekvence = false;
int g_nacin = NORMALNO;
int g_naFon = 10;
std::string g_dnevnik;

bool JeFon(const char *s) { return s && *s && !std::strchr("(=|?.", s[0]); }
}  // namespace

extern "C" {

// Null leaves a key unanswered.
__attribute__((visibility("default"))) void Lazni_Nastavi(const char *razlicica, const char *frekvenca,
                                                          int nacin, int vzorcevNaFon) {
  g_brezRazlicice = razlicica == nullptr;
  g_razlicica = razlicica ? razlicica : "";
  g_brezFrekvence = frekvenca == nullptr;
  g_frekvenca = frekvenca ? frekvenca : "";
  g_nacin = nacin;
  g_naFon = vzorcevNaFon;
}

// One line a call: "init PATH", "opt NAME=VALUE", "synth U1 U2 ...", "fini".
__attribute__((visibility("default"))) const char *Lazni_Dnevnik() { return g_dnevnik.c_str(); }
__attribute__((visibility("default"))) void Lazni_Pocisti() { g_dnevnik.clear(); }

__attribute__((visibility("default"))) const char *OratelSi_version(void) { return "lazni"; }

__attribute__((visibility("default"))) OratelSiContext *OratelSi_init(const char *pot) {
  g_dnevnik += std::string("init ") + (pot ? pot : "(null)") + "\n";
  if (g_nacin == BREZ_GLASU) return nullptr;
  return new OratelSiContext;
}

#ifndef LAZNI_BREZ_PODATKA
__attribute__((visibility("default"))) const char *OratelSi_get_info(OratelSiContext *k, const char *kljuc) {
  if (!k || !kljuc) return nullptr;
  if (std::strcmp(kljuc, "voice_version") == 0) return g_brezRazlicice ? nullptr : g_razlicica.c_str();
  if (std::strcmp(kljuc, "sampling_frequency") == 0) return g_brezFrekvence ? nullptr : g_frekvenca.c_str();
  return nullptr;
}
#endif

__attribute__((visibility("default"))) void OratelSi_set_options(OratelSiContext *,
                                                                 const OratelSiOption *moznosti, uint32_t n) {
  for (uint32_t i = 0; i < n; ++i)
    g_dnevnik += std::string("opt ") + moznosti[i].name + "=" + moznosti[i].value + "\n";
}

__attribute__((visibility("default"))) OratelSiResult OratelSi_synthesize(OratelSiContext *k,
                                                                          OratelSiUnit *enote, uint32_t n) {
  g_dnevnik += "synth";
  for (uint32_t i = 0; i < n; ++i) g_dnevnik += std::string(" ") + enote[i].symbol;
  g_dnevnik += "\n";
  if (g_nacin == BREZ_VZORCEV) return OratelSiResult{0, nullptr};
  k->vzorci.clear();
  int16_t fon = 0;
  for (uint32_t i = 0; i < n; ++i) {
    if (!JeFon(enote[i].symbol)) continue;
    enote[i].start = static_cast<int32_t>(k->vzorci.size());
    k->vzorci.insert(k->vzorci.end(), static_cast<size_t>(g_naFon), ++fon);
    enote[i].end = static_cast<int32_t>(k->vzorci.size());
    // Every phone claims one sample more: the last one ends beyond them.
    if (g_nacin == SLAB_OBSEG) enote[i].end += 1;
  }
  return OratelSiResult{static_cast<uint32_t>(k->vzorci.size()), k->vzorci.data()};
}

__attribute__((visibility("default"))) void OratelSi_fini(OratelSiContext *k) {
  g_dnevnik += "fini\n";
  delete k;
}
}
