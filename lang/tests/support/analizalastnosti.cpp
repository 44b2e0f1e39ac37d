// The properties of every analysis result (analizalastnosti.h).
#include "lang/tests/support/analizalastnosti.h"

#include "lang/tests/support/testnazbirka.h"

namespace {

// Units a byte below 0xC0 stands for; the others take the next byte as a
// raw UTF-16 unit with them.
const char16_t kZnaki[] =
    u"aeimnostAMT .!?\n\n,;:-\"'&$%\u0161\u010d\u017e\u00a0\u0301\u2026\x12\x13"
    u"0123456789@#/()\t\r\u00ab\u00bb";
// Less one for the literal's closing zero, so the modulo below cannot pick it.
constexpr size_t kSteviloZnakov = sizeof kZnaki / sizeof kZnaki[0] - 1;

// The small collection at the end has no "za" or "na", so words without readings turn up too.
const char *kBesede[] = {"mama", "ima", "psa", "teta", "je", "za", "cesta", "na"};

}  // namespace

// The first four bytes give mode, budget, number of cuts and start, then come two bytes for each
// cut, and the rest is text. Missing bytes read as 0, so even empty input makes a request: no
// text, no cuts and no sentence limit.
void ZahtevaIzBajtov(const uint8_t *p, size_t n, T_NAKLJUCNAZAHTEVA &z) {
  size_t i = 0;
  auto bajt = [&]() -> uint8_t { return i < n ? p[i++] : 0; };
  z = T_NAKLJUCNAZAHTEVA{};
  z.nacin = bajt() % 3;
  uint8_t proracun = bajt();
  uint8_t razrezov = bajt() % 4;
  uint8_t zacetek = bajt();
  std::vector<uint8_t> meje;
  for (int k = 0; k < 2 * razrezov; ++k) meje.push_back(bajt());
  while (i < n) {
    uint8_t b = bajt();
    if (b < 0xC0) {
      char16_t c = kZnaki[b % kSteviloZnakov];
      // Now and then a whole word, so the tagger finds something.
      if (b % 7 == 0) {
        for (const char *w = kBesede[b % 8]; *w; ++w) z.besedilo += static_cast<char16_t>(*w);
      } else {
        z.besedilo += c;
      }
    } else {
      // Gives units from 0xC000 up, lone surrogates among them: the bytes D8 00 become 0xD800.
      z.besedilo += static_cast<char16_t>((b << 8) | bajt());
    }
  }
  const uint64_t dolzina = z.besedilo.size();
  for (int k = 0; k < razrezov; ++k) {
    T_TJTRAZREZ r{};
    // Cuts ignore the text's length and may lie past its end or be empty. Bytes 40 and 35 give
    // [40, 43), as 35 % 16 is 3.
    r.zacetek = meje[2 * k];
    r.konec = r.zacetek + meje[2 * k + 1] % 16;
    r.namig[0] = 'S';
    z.razrezi.push_back(r);
  }
  // The request points into z's own text and cuts, so it is filled once both have stopped growing,
  // and z must outlive its use unchanged.
  T_TJTZAHTEVA &q = z.zahteva;
  q.besedilo = z.besedilo.c_str();
  q.zacetek = dolzina ? zacetek % (dolzina + 1) : 0;
  q.konec = dolzina;
  q.razrezi = z.razrezi.empty() ? nullptr : z.razrezi.data();
  q.steviloRazrezov = z.razrezi.size();
  // Byte 0 means no limit, but 8 gives a budget of 0.
  q.proracunPovedi = proracun == 0 ? TJT_BREZ_OMEJITVE : proracun % 8;
}

namespace {

// Whether n ranges [od(i), do(i)) follow one another from 0 and end at
// `vseh`.
template <class Od, class Do>
bool Zaporedni(uint64_t n, Od &&od, Do &&do_, uint64_t vseh) {
  // k is where the next range must start. Empty ranges pass: [0,2), [2,2), [2,5) cover 5, while
  // [0,2), [3,5) fail at the gap. With no ranges, `vseh` must be 0.
  uint64_t k = 0;
  for (uint64_t i = 0; i < n; ++i) {
    if (od(i) != k || do_(i) < od(i) || do_(i) > vseh) return false;
    k = do_(i);
  }
  return k == vseh;
}

}  // namespace

const char *PreveriRezultat(const T_TJTREZULTAT &r, const T_TJTZAHTEVA &z) {
  // The usable end is the first zero unit or z.konec, whichever comes first; a null text leaves it
  // at the start.
  uint64_t konec = z.zacetek;
  while (z.besedilo && konec < z.konec && z.besedilo[konec]) ++konec;
  if (!Zaporedni(
          r.steviloPovedi, [&](uint64_t i) { return r.povedi[i].prviSegment; },
          [&](uint64_t i) { return r.povedi[i].konecSegmentov; }, r.steviloSegmentov))
    return "sentence ranges";
  if (!Zaporedni(
          r.steviloSegmentov, [&](uint64_t i) { return r.segmenti[i].prvaBeseda; },
          [&](uint64_t i) { return r.segmenti[i].konecBesed; }, r.steviloBesed))
    return "segment ranges";
  if (!Zaporedni(
          r.steviloBesed, [&](uint64_t i) { return r.besede[i].prvaOznaka; },
          [&](uint64_t i) { return r.besede[i].konecOznak; }, r.steviloOznak))
    return "reading ranges";
  if (!Zaporedni(
          r.steviloOznak, [&](uint64_t i) { return r.oznake[i].prviPomen; },
          [&](uint64_t i) { return r.oznake[i].konecPomenov; }, r.steviloPomenov))
    return "sense ranges";
  uint64_t prej = z.zacetek;
  for (uint64_t b = 0; b < r.steviloBesed; ++b) {
    const T_TJTBESEDA &w = r.besede[b];
    if (w.zacetek < prej || w.konec < w.zacetek || w.konec > konec) return "word positions";
    if (w.vrsta != TJT_BESEDA && w.vrsta != TJT_NEBESEDA && w.vrsta != TJT_BESEDA_UGANJENA)
      return "word kind";
    // Keeps the word's start, not its end, so words may overlap as long as their starts never go
    // back.
    prej = w.zacetek;
  }
  for (uint64_t k = 0; k < r.steviloOznak; ++k)
    if (r.oznake[k].steviloBesed < 1) return "a reading of no word";
  return nullptr;
}

JzZbirka0 *UstvariMaloTestnoZbirko(T_TJTPARAMETRI *nastavitve) {
  auto *z = new JzTestnaZbirka();
  z->Nastavitve = nastavitve;
  z->DodajBesedo("mama", "mama", "Sozei");
  z->DodajBesedo("mama", "mama", "Sozer");
  z->DodajBesedo("ima", "imeti", "Ggnste-e");
  z->DodajBesedo("psa", "pes", "Somer");
  z->DodajBesedo("teta", "teta", "Sozei", 0, {1, 2, 3, 4, 5, 6, 7});
  z->DodajBesedo("je", "biti", "Gppste");
  z->DodajBesedo("cesta", "cesta", "Sozei");
  return z;
}
