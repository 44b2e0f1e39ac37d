/*
 * Fills a collection and a parser core by hand, so that the scorer can be run without a parse
 * before it. Senses go into the collection, while constituents, words and clause frames are
 * written straight into the core's tables, which the scorer reaches through its pointer to the
 * core. The constructor must come first, as it sets the parameters and clears the work area that
 * the later steps write to.
 */
#include "lang/tests/support/ocenjevalnikpomoc.h"

#include <cstdio>
#include <cstring>

namespace pomoc {

namespace {
int32_t Jezik(JzTestnaZbirka &z, int32_t jezik) {
  z.NastaviParameter(10, CILJ_10);
  z.NastaviParameter(11, CILJ_11);
  z.NastaviParameter(55, POSEBNI_55);
  z.NastaviParameter(56, POSEBNI_56);
  z.NastaviParameter(58, CILJ_58);
  return jezik;
}
}  // namespace

// The comma expression sets the parameters after the collection exists and before the core is
// built on it, which relies on zbirka being declared before jedro.
ROcenjevanje::ROcenjevanje(int32_t jezik)
    : zbirka(jezik, jezik), jedro((Jezik(zbirka, jezik), &zbirka)), o(&jedro) {
  // The work areas come uncleared, as the segment analysis finds them.
  if (jedro.delovnaPoved) std::memset(jedro.delovnaPoved, 0, sizeof *jedro.delovnaPoved);
}

uint32_t ROcenjevanje::Pomen(char crka, uint32_t zastavice, uint32_t razred,
                             const std::vector<std::pair<uint32_t, uint32_t>> &relacije,
                             const std::vector<uint32_t> &predniki) {
  JzTestnaZbirka::T_PODATKIVZORCA p;
  p.b = static_cast<uint8_t>(crka);
  p.d = zastavice;
  p.e = razred;
  for (const auto &[koda, cilj] : relacije) {
    p.seznam2a.push_back(koda);
    p.seznam2b.push_back(cilj);
  }
  p.seznam3 = predniki;
  return zbirka.DodajPodatkeVzorca(p);
}

// The text is appended to the core's shared pool and the entry keeps its offset: with 10 bytes
// used, "abc" starts at 10 and leaves 14 used, NUL included. Storing n again appends a new text
// and leaves the old one in the pool.
void ROcenjevanje::Sestavnik(int32_t n, const std::string &besedilo, int16_t odprtih, uint16_t odmikGlave,
                             int64_t ocena) {
  T_SESTAVNIK &s = jedro.sestavniki[n];
  std::memset(&s, 0, sizeof s);
  s.besedilo = jedro.dolzinaBesedilaSestavnikov;
  std::memcpy(jedro.besediloSestavnikov + s.besedilo, besedilo.c_str(), besedilo.size() + 1);
  jedro.dolzinaBesedilaSestavnikov += static_cast<int32_t>(besedilo.size()) + 1;
  s.odprtihOklepajev = odprtih;
  s.odmikGlave = odmikGlave;
  s.ocena = ocena;
  if (jedro.steviloSestavnikov <= n) jedro.steviloSestavnikov = n + 1;
}

std::string ROcenjevanje::Hex(uint32_t id) {
  char b[16];
  std::snprintf(b, sizeof b, "%x", id);
  return b;
}

// The core keeps pointers into the builder's record and text, so the builder lives in a member;
// another call replaces it and sets those pointers anew.
void ROcenjevanje::Besede(const std::string &opis) {
  gradnik = std::make_unique<JzGradnikPovedi>(zbirka);
  gradnik->Opis(opis);
  JzPodatkiBesedila &zapis = gradnik->Zapis();
  jedro.vhod = &zapis;
  jedro.besediloKosa = gradnik->Besedilo();
  jedro.prvaBeseda = 0;
  jedro.steviloBesed = zapis.steviloBesed;
  jedro.delovnaPoved->konec = zapis.steviloBesed;
}

// The depth is not raised here, so a second call at the same depth clears and returns the same
// entry.
T_OKVIR_STAVKA &ROcenjevanje::Okvir(int32_t prva, int32_t konec) {
  T_OKVIR_STAVKA &f = jedro.okvirji[jedro.steviloOkvirjev];
  std::memset(&f, 0, sizeof f);
  f.prvaBeseda = prva;
  f.koncnaBeseda = konec;
  return f;
}

std::string ROcenjevanje::Okvir(const std::string &crke, char znak, const char *koda) {
  std::string t = std::string("(") + znak + koda + crke;
  // Five characters of head and 16 letters: "ls" is followed by 14 dashes, and letters past the
  // sixteenth are cut.
  t.resize(5 + 16, '-');
  return t + ":";
}

}  // namespace pomoc
