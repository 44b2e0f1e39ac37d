// The speech-API fragment converter over any fragment list, then the front
// analyser over what it made. The first byte holds the Speak flags' read-
// punctuation bit (bit 0) and whether the analyser runs (bit 1: it is slow
// beside the conversion); then each fragment is six bytes and its text:
// the action (low 3 bits; bit 3 a null text, bit 4 a 0 inside the length,
// bit 5 phone ids, bit 6 with a part-of-speech byte of 255 an offset far
// on, bit 7 the offset byte as a step back), the offset step (signed), the
// text's length in units (up to 63) and a markup byte each for the rate,
// the context category (eight, two of them of one name) and the part of
// speech; the text's units follow as little-endian pairs. Properties: the
// converted input holds every spoken text in order at its span of the
// analysed text, at its own offset while the fragments come in order, with
// spaces between and cuts inside it (sapi/tests/support/preveri_fragmente.h);
// the analyser then reaches the end with every call, its words and
// punctuation lie in order inside the analysed text, and every bookmark
// comes out once and in order.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "fuzz/analiza_pomoc.h"
#include "fuzz/gtest_property.h"
#include "sapi/fragmenti/analizatorms.h"
#include "sapi/tests/support/preveri_fragmente.h"

namespace {

const char16_t *const kKategorije[] = {nullptr,      u"date_dmy", u"DATE_DMY", u"time",
                                       u"msd_Sozei", u"msd_-xyz", u"whatever", u"number_roman"};
// Two contexts of one category that are two markup elements.
const std::u16string kDrugiDatum = u"date_dmy";
SPPHONEID kIdji[] = {u't', 0x0361, 0x0283, u'a', u'Q', 0x02C8, 0};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  fuzzgtest::AbortOnFailedAssertions();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *podatki, size_t n) {
  if (n == 0) return 0;
  const DWORD zastavice = podatki[0] & 1 ? SPF_NLP_SPEAK_PUNC : 0;
  std::deque<std::u16string> besedila;
  std::deque<SPVTEXTFRAG> fragmenti;
  std::vector<std::u16string> zaznamki;
  uint64_t odmik = 0;
  size_t i = 1;
  while (i + 6 <= n && fragmenti.size() < 4096) {
    const uint8_t *g = podatki + i;
    i += 6;
    SPVTEXTFRAG &f = fragmenti.emplace_back();
    if (fragmenti.size() > 1) fragmenti[fragmenti.size() - 2].pNext = &f;
    f.State.eAction = static_cast<SPVACTIONS>(g[0] & 7);
    f.State.LangID = 0x424;
    f.State.Volume = 100;
    f.State.RateAdj = static_cast<int8_t>(g[3]) / 16;
    f.State.PitchAdj.MiddleAdj = g[3] & 3;
    f.State.EmphAdj = g[3] >> 7;
    f.State.ePartOfSpeech = static_cast<SPPARTOFSPEECH>((g[5] % 6) << 12);
    f.State.SilenceMSecs = g[5];
    f.State.Context.pCategory = (g[4] & 7) == 7 ? kDrugiDatum.c_str() : kKategorije[g[4] & 7];
    if (g[0] & 0x20) f.State.pPhoneIds = kIdji;
    // Offsets step on, go back, or jump far on.
    const int64_t korak = (g[0] & 0x80) ? -static_cast<int64_t>(g[1]) : static_cast<int8_t>(g[1]) + 8;
    // A far jump makes 16M units of spaces: rare, to keep runs fast.
    odmik = (g[0] & 0x40) && g[5] == 0xFF
                ? 0xFFFFFF00u
                : static_cast<uint64_t>(std::max<int64_t>(0, int64_t(odmik) + korak));
    if (odmik > 0xFFFFFFFFu) odmik = 0xFFFFFFFFu;
    f.ulTextSrcOffset = static_cast<ULONG>(odmik);
    std::u16string &t = besedila.emplace_back();
    for (size_t k = 0; k < (g[2] & 63u) && i + 1 < n; ++k, i += 2)
      t += static_cast<char16_t>(podatki[i] | (podatki[i + 1] << 8));
    if ((g[0] & 0x10) && !t.empty()) t[t.size() / 2] = 0;
    f.pTextStart = (g[0] & 0x08) ? nullptr : t.c_str();
    f.ulTextLen = static_cast<ULONG>(t.size() + ((g[0] & 0x08) ? 3 : 0));
    if (f.State.eAction == SPVA_Bookmark) zaznamki.push_back(t.substr(0, DolzinaDo(f.pTextStart, t.size())));
    odmik += t.size();
  }
  const SPVTEXTFRAG *prvi = fragmenti.empty() ? nullptr : &fragmenti.front();

  ROraAnalizatorMS &a = AnalizatorMaleZbirke<ROraAnalizatorMS>();
  a.RazcleniFragmente(zastavice, prvi, nullptr);
  oratel_test::PreveriVhod(a, prvi);

  // A huge gap is only spaces, which the analyser passes over; it is left
  // out here to keep a run short.
  if (!(podatki[0] & 2) || a.besediloAnalize.VrniDolzino() > (1u << 20)) return 0;
  Check(RazcleniDoKonca(a, false) == zaznamki, "a bookmark lost, doubled or out of order");
  return 0;
}
