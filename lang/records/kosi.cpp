#include "lang/records/kosi.h"

#include "lang/common/razpon.h"

#include "platform/ctype16.h"

namespace {

enum class Vrsta { beseda, presledek, konecPovedi, novaVrstica };

constexpr size_t kNi = SIZE_MAX;

}  // namespace

size_t PoisciKonecKosa(const T_TJTZAHTEVA *zahteva, size_t polozaj, int nacin, _locale_t) {
  if (!zahteva || !zahteva->besedilo) return polozaj;
  const char16_t *t = zahteva->besedilo;
  const size_t konec = zahteva->konec;
  const T_TJTRAZREZ *razrezi = zahteva->razrezi;
  const size_t steviloRazrezov = razrezi ? zahteva->steviloRazrezov : 0;

  Vrsta prejsnja = Vrsta::beseda;
  size_t besed = 0, povedi = 0, pregledanih = 0, vrstic = 0;
  size_t kandidatVrstice = kNi, kandidatPovedi = kNi, kandidatBesede = kNi;
  size_t razrez = 0;
  size_t p = polozaj;

  // The line feed at p ends the chunk: it and the white space after it go
  // with this chunk, up to a forced cut.
  auto koncajZVrstico = [&]() {
    ++p;
    while (p < konec && t[p] && iswspace16(t[p])) {
      while (razrez < steviloRazrezov && razrezi[razrez].konec <= p) ++razrez;
      if (razrez < steviloRazrezov && razrezi[razrez].zacetek <= p) break;
      ++p;
    }
    return p;
  };

  while (p < konec && t[p] && pregledanih < KOS_ZNAKOV && besed < KOS_BESED && povedi < KOS_POVEDI) {
    while (razrez < steviloRazrezov && razrezi[razrez].konec <= p) ++razrez;
    if (razrez < steviloRazrezov && razrezi[razrez].zacetek <= p) {
      // Inside a forced cut: its rest is one word.
      size_t cilj = razrezi[razrez].konec < konec ? razrezi[razrez].konec : konec;
      // The text ends at a NUL, inside a cut too.
      for (size_t q = p; q < cilj; ++q)
        if (!t[q]) cilj = q;
      pregledanih += cilj - p;
      if (prejsnja == Vrsta::beseda || prejsnja == Vrsta::novaVrstica) ++besed;
      vrstic = 0;
      prejsnja = Vrsta::beseda;
      p = cilj;
      continue;
    }
    char16_t c = t[p];
    if (c == u'\n') {
      ++vrstic;
      if (prejsnja != Vrsta::novaVrstica) kandidatVrstice = p;
      if (nacin == KOSI_PO_VRSTICAH || (nacin == KOSI_PO_ODSTAVKIH && vrstic >= 2)) return koncajZVrstico();
      prejsnja = Vrsta::novaVrstica;
    } else if (iswspace16(c)) {
      if (prejsnja == Vrsta::beseda || prejsnja == Vrsta::novaVrstica) {
        ++besed;
        kandidatBesede = p;
      }
      prejsnja = Vrsta::presledek;
    } else if (c == u'.' || c == u'!' || c == u'?') {
      if (prejsnja != Vrsta::konecPovedi) {
        ++besed;
        ++povedi;
        kandidatPovedi = kandidatBesede = p;
      }
      prejsnja = Vrsta::konecPovedi;
      vrstic = 0;
    } else {
      prejsnja = Vrsta::beseda;
      if (c == ZACETEK_RAZPONA) {
        // A protected span goes whole, through its U+0013 or up to the end
        // of its paragraph.
        const size_t q = KonecZascitenegaRazpona(t, p, konec);
        pregledanih += q - p;
        p = q;
        continue;
      }
      vrstic = 0;
    }
    ++p;
    ++pregledanih;
  }

  if (p >= konec || !t[p]) return p;
  // An end at the chunk's own start would give an empty chunk.
  if (nacin != KOSI_PO_MEJAH && kandidatVrstice != kNi && kandidatVrstice > polozaj) return kandidatVrstice;
  if (kandidatPovedi != kNi) return kandidatPovedi + 1;
  if (kandidatBesede != kNi) return kandidatBesede + 1;
  return p;
}
