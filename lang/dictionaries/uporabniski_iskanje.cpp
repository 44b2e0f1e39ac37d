// JzUporabniskiSlovar, lookups (lang/dictionaries/uporabniski.h lists its files).
// Lookups of the user dictionary: linear scans, the first match wins.
#include <cstring>

#include "lang/codec/priblizno.h"
#include "lang/codec/sgml.h"
#include "lang/dictionaries/uporabniski.h"
#include "lang/dictionaries/zbirka0.h"
#include "lang/records/podatkibesedila.h"

namespace {

// Only A to Z are folded. Any other byte, such as one of an accented letter, comes back unchanged
// and so matches only itself.
char MalaAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

// Neither text is checked for its NUL, so the caller must know that both hold at least n bytes.
bool EnakoBrezVelikostiAscii(const char *a, const char *b, size_t n) {
  for (size_t i = 0; i < n; ++i)
    if (MalaAscii(a[i]) != MalaAscii(b[i])) return false;
  return true;
}

// n bytes of a text against a word, with or without case; the text's NUL
// ends the comparison as a mismatch.
bool EnakoBesedilu(const char *besedilo, const char *beseda, size_t n, bool zVelikostjo) {
  for (size_t i = 0; i < n; ++i) {
    // Only the text's end is checked here, so n must not exceed the length of the word.
    if (!besedilo[i]) return false;
    if (zVelikostjo ? besedilo[i] != beseda[i] : MalaAscii(besedilo[i]) != MalaAscii(beseda[i])) return false;
  }
  return true;
}

// The segment's words [prva, prva + stevilo) when the segment exists and its
// words lie in the record.
bool BesedeSegmenta(const JzPodatkiBesedila *p, int32_t segment, int32_t &prva, int32_t &stevilo) {
  if (!p || segment < 0 || segment >= p->steviloSegmentov || !p->segmentPrvaBeseda || !p->segmentSteviloBesed)
    return false;
  prva = p->segmentPrvaBeseda[segment];
  stevilo = p->segmentSteviloBesed[segment];
  // The count is compared with what is left after the first word instead of adding the two, which
  // could overflow on damaged values. An empty segment may start right at the record's end.
  return prva >= 0 && stevilo >= 0 && prva <= p->steviloBesed && stevilo <= p->steviloBesed - prva;
}

// The readings of a word that lie in the record.
bool BranjaBesede(const JzPodatkiBesedila *p, int32_t beseda, int32_t &prvo, int32_t &stevilo) {
  if (beseda < 0 || beseda >= p->steviloBesed || !p->prvaOznaka || !p->steviloOznak || !p->oznake)
    return false;
  prvo = p->prvaOznaka[beseda];
  stevilo = p->steviloOznak[beseda];
  return prvo >= 0 && stevilo >= 0 && prvo <= p->steviloVsehOznak && stevilo <= p->steviloVsehOznak - prvo;
}

// A tag against a pattern of letters and '?' that ends at its closing '*'.
bool UstrezaVzorcuOznake(const char *oznaka, const char *vzorec) {
  for (size_t i = 0;; ++i) {
    // The '*' is tested before the tag's end, so a pattern also takes a tag that stops just where
    // the '*' stands: "S?m*" accepts "Som" at i = 3. A pattern without a closing '*' never
    // matches, even when its letters equal the tag.
    if (vzorec[i] == '*') return true;
    if (!vzorec[i] || !oznaka[i]) return false;
    if (vzorec[i] != '?' && vzorec[i] != oznaka[i]) return false;
  }
}

}  // namespace

const char *JzUporabniskiSlovar::PoisciBesedo(const T_BESEDE &seznam, const char *beseda) const {
  if (!beseda) return nullptr;
  // Dodaj also changes the value of the first entry with an equal key, so an addition is what this
  // scan finds even when the file repeats the key.
  for (int32_t i = 0; i < seznam.stevilo; ++i)
    if (std::strcmp(Besedilo(seznam.kljuc[i]), beseda) == 0)
      return seznam.vrednost[i] < 0 ? "" : Besedilo(seznam.vrednost[i]);
  return nullptr;
}

const char *JzUporabniskiSlovar::PoisciST(const char *beseda) const { return PoisciBesedo(ST, beseda); }
const char *JzUporabniskiSlovar::PoisciBE(const char *beseda) const { return PoisciBesedo(BE, beseda); }

const char *JzUporabniskiSlovar::PoisciGE(uint32_t idLeme, uint32_t idOznake) const {
  if (!idLeme) return nullptr;
  for (int32_t i = 0; i < GE.stevilo; ++i) {
    if (static_cast<uint32_t>(GE.idLeme[i]) != idLeme) continue;
    // File order decides, not precision: with entries (7, any tag) and then (7, tag 12), a lookup
    // of lemma 7 with tag 12 returns the value of the first.
    if (GE.idOznake[i] != -1 && static_cast<uint32_t>(GE.idOznake[i]) != idOznake) continue;
    return GE.vrednost[i] < 0 ? "" : Besedilo(GE.vrednost[i]);
  }
  return nullptr;
}

int32_t JzUporabniskiSlovar::PoisciZV(const JzPodatkiBesedila *podatki, int32_t segment, int32_t odmik,
                                      const char **lema, char *oznaka, JzZbirka *zbirka) const {
  // The tag is filled before the arguments are checked, so it is a valid string of dashes also
  // when 0 is returned.
  if (oznaka) {
    std::memset(oznaka, '-', TJT_DOLZINA_OZNAKE);
    oznaka[TJT_DOLZINA_OZNAKE] = 0;
  }
  int32_t prva = 0, besed = 0;
  if (!zbirka || odmik < 0 || !BesedeSegmenta(podatki, segment, prva, besed)) return 0;
  for (int32_t e = 0; e < ZV.stevilo; ++e) {
    int32_t b = ZV.steviloPostavk[e];
    // The whole unit must fit in the rest of the segment: in a segment of 5 words a unit of 3 can
    // start at 0, 1 or 2.
    if (b <= 0 || b > TJT_ZV_POSTAVK || odmik > besed - b) continue;
    char sklon = '-';
    bool ujema = true;
    for (int32_t j = 0; j < b && ujema; ++j) {
      uint32_t lemaPostavke = static_cast<uint32_t>(ZV.postavke[e][2 * j]);
      int32_t oznakaPostavke = ZV.postavke[e][2 * j + 1];
      int32_t prvo = 0, stevilo = 0;
      // Each item starts as a mismatch and needs one fitting reading, so a word without readings
      // rejects the unit.
      ujema = false;
      if (!lemaPostavke || !BranjaBesede(podatki, prva + odmik + j, prvo, stevilo)) break;
      for (int32_t r = prvo; r < prvo + stevilo; ++r) {
        const TOznakaBesede &o = podatki->oznake[r];
        if (o.idLeme != lemaPostavke) continue;
        if (oznakaPostavke != -1 && o.idOznake != static_cast<uint32_t>(oznakaPostavke)) continue;
        const char *msd = zbirka->VrniMsd(o.idOznake);
        // The case comes from the first word if its matched reading is a noun, otherwise from the
        // last. A noun in the middle of a unit of three gives nothing and the case stays '-'. The
        // length test keeps the read of the 9th letter inside the tag.
        if (msd[0] == 'S' && std::strlen(msd) > 8 && (j == 0 || (j == b - 1 && sklon == '-'))) sklon = msd[8];
        ujema = true;
        break;
      }
    }
    if (!ujema) continue;
    if (lema) *lema = Besedilo(ZV.lema[e]);
    if (oznaka) {
      const char *t = Besedilo(ZV.oznaka[e]);
      size_t n = t ? std::strlen(t) : 0;
      // A shorter tag leaves the dashes after it in place: 6 letters are followed by 13 dashes. A
      // longer one is cut so that the closing NUL survives.
      std::memcpy(oznaka, t, n < TJT_DOLZINA_OZNAKE ? n : TJT_DOLZINA_OZNAKE);
      // This replaces whatever 9th letter the stored tag had, also when no case was found.
      if (oznaka[0] == 'S') oznaka[8] = sklon;
    }
    return b;
  }
  return 0;
}

int32_t JzUporabniskiSlovar::PoisciSK(const char *besedilo, const JzPodatkiBesedila *podatki, int32_t segment,
                                      int32_t odmik, const int32_t **vrste, const int32_t **stevke,
                                      const int32_t **vrednosti, JzZbirka *zbirka) const {
  int32_t prva = 0, besed = 0;
  if (!besedilo || !zbirka || odmik < 0 || !BesedeSegmenta(podatki, segment, prva, besed)) return 0;
  for (int32_t e = 0; e < SK.stevilo; ++e) {
    int32_t n = SK.steviloVzorcev[e];
    if (odmik > besed - n) continue;
    bool ujema = true;
    int32_t preskocenih = 0;
    for (int32_t k = 0; k < n && ujema; ++k) {
      int32_t v = SK.prviVzorec[e] + k;
      const char *vzorec = Besedilo(SKVzorci.besedilo[v]);
      // A leading '+' ties the entry to the start of the segment. It can hold only on the first
      // pattern, and on a later one it makes the entry fail.
      if (vzorec[0] == '+') {
        ujema = k == 0 && odmik == 0;
        ++vzorec;
      }
      if (!ujema) break;
      int32_t w = prva + odmik + k;
      if (vzorec[0] == '*') {
        if (!vzorec[1]) continue;  // any word
        const char *crke = vzorec + 1;
        // With '!' only the first reading that has a tag counts. Readings with a negative tag id
        // are passed over before that limit applies.
        bool prvoBranje = crke[0] == '!';
        if (prvoBranje) ++crke;
        int32_t prvo = 0, stevilo = 0;
        ujema = false;
        if (!BranjaBesede(podatki, w, prvo, stevilo)) break;
        for (int32_t r = prvo; r < prvo + stevilo; ++r) {
          uint32_t id = podatki->oznake[r].idOznake;
          if (static_cast<int32_t>(id) < 0) continue;
          if (UstrezaVzorcuOznake(zbirka->VrniMsd(id), crke)) {
            ujema = true;
            break;
          }
          if (prvoBranje) break;
        }
        continue;
      }
      // A word: tokens that share their start with the token before them
      // are stepped over.
      if (k > 0 && w < podatki->steviloBesed && podatki->odmikBesede[w] == podatki->odmikBesede[w - 1])
        ++preskocenih;
      int32_t t = w + preskocenih;
      ujema = false;
      // Stepping over tokens can lead past the segment even though the entry passed the length
      // test above.
      if (t >= prva + besed) break;
      int32_t zacetek = podatki->odmikBesede[t];
      size_t dolzina = std::strlen(vzorec);
      // Equal lengths are required first, so a pattern cannot match just the beginning of a longer
      // word.
      if (zacetek < 0 || static_cast<size_t>(podatki->dolzinaBesede[t]) != dolzina) break;
      ujema = EnakoBesedilu(besedilo + zacetek, vzorec, dolzina, SKVzorci.zVelikostjo[v] != 0);
    }
    if (!ujema) continue;
    int32_t r = SK.prviRezultat[e];
    // The three outputs point into the dictionary's parallel arrays, so one index reads the same
    // result in each. They are not copies and end with Pocisti. Without a match they are left
    // untouched.
    if (vrste) *vrste = SKRezultati.vrsta + r;
    if (stevke) *stevke = SKRezultati.stevka + r;
    if (vrednosti) *vrednosti = SKRezultati.vrednost + r;
    return SK.steviloRezultatov[e];
  }
  return 0;
}

int32_t JzUporabniskiSlovar::VrniAN(const T_TJTUPORABNISKIZAPIS **zapisi) const {
  if (zapisi) *zapisi = AN.zapisi;
  return AN.stevilo;
}

uint32_t JzUporabniskiSlovar::PreslikajSI(uint32_t idLeme) const {
  for (int32_t i = 0; i < SI.stevilo; ++i)
    if (static_cast<uint32_t>(SI.idVira[i]) == idLeme) return static_cast<uint32_t>(SI.idCilja[i]);
  return 0;
}

int32_t JzUporabniskiSlovar::PoisciDO(int32_t beseda, JzPodatkiBesedila *podatki,
                                      const char *besedilo) const {
  if (!podatki || !besedilo || beseda < 0 || beseda >= podatki->steviloBesed || !podatki->oznake) return 0;
  int32_t zacetek = podatki->odmikBesede[beseda];
  if (zacetek < 0) return 0;
  const char *tu = besedilo + zacetek;
  size_t b = DolzinaZnakaSgml(tu);
  if (b == 0) return 0;
  int32_t dodanih = 0;
  for (int32_t j = 0; j < DO.stevilo; ++j) {
    const char *geslo = Besedilo(DO.beseda[j]);
    // A cheap filter before the tolerant comparison: the first character must agree apart from
    // ASCII case. The length test comes first because the comparison does not stop at a NUL.
    if (std::strlen(geslo) < b || !EnakoBrezVelikostiAscii(geslo, tu, b)) continue;
    size_t m = 0;
    int kakovost = PrimerjajZacetekPriblizno(tu, geslo, false, &m);
    if (kakovost == 0) continue;
    // The word where the match ends: tokens sharing their start with the
    // next one are passed over.
    int64_t cilj = static_cast<int64_t>(zacetek) + static_cast<int64_t>(m);
    int32_t k = -1;
    for (int32_t w = beseda; w < podatki->steviloBesed; ++w) {
      if (w + 1 < podatki->steviloBesed && podatki->odmikBesede[w] == podatki->odmikBesede[w + 1]) continue;
      // The first token that reaches the end of the match is taken, and the test below wants it to
      // end exactly there. With words at 10 (length 4) and 15 (length 6), a match of 11 bytes from
      // 10 ends at 21 and spans both words, while one of 9 bytes ends at 19, inside the second,
      // and is dropped.
      if (static_cast<int64_t>(podatki->odmikBesede[w]) + podatki->dolzinaBesede[w] >= cilj) {
        k = w;
        break;
      }
    }
    if (k < 0 || static_cast<int64_t>(podatki->odmikBesede[k]) + podatki->dolzinaBesede[k] != cilj) continue;
    // The record's own count is not changed here, so a second call before the caller counts these
    // readings in would overwrite them.
    int32_t mesto = podatki->steviloVsehOznak + dodanih;
    if (mesto >= podatki->kapacitetaOznak) break;
    TOznakaBesede &o = podatki->oznake[mesto];
    o.idLeme = TJT_ID_DODATNE + static_cast<uint32_t>(j);
    // The quality of the match picks the tag: 3 gives the entry's own tag, 2 the one with 'c', any
    // other non-zero result the one with 'n'.
    o.idOznake = static_cast<uint32_t>(kakovost == 3   ? DO.idOznake[j]
                                       : kakovost == 2 ? DO.idOznakeC[j]
                                                       : DO.idOznakeN[j]);
    o.steviloBesed = k - beseda + 1;
    // The remaining fields are emptied because the slot may still hold an earlier reading.
    o.pomeni[0] = 0;
    o.idNaglasov[0] = o.idLemDelov[0] = o.idOznakDelov[0] = 0;
    o.dodatniPomeni = nullptr;
    ++dodanih;
  }
  return dodanih;
}

int32_t JzUporabniskiSlovar::VrniBesedoDO(uint32_t id, char *izhod, int32_t velikost) const {
  if (!izhod || velikost <= 0) return 0;
  // PoisciDO numbers its lemmas as TJT_ID_DODATNE plus the entry's index, and the low 28 bits are
  // taken as that index.
  uint32_t j = id & 0x0FFFFFFFu;
  const char *beseda = j < static_cast<uint32_t>(DO.stevilo) ? Besedilo(DO.beseda[j]) : "*";
  size_t n = std::strlen(beseda);
  // One byte is kept for the NUL: a size of 8 returns at most 7 bytes, a size of 1 an empty
  // string.
  if (n >= static_cast<size_t>(velikost)) n = static_cast<size_t>(velikost) - 1;
  std::memcpy(izhod, beseda, n);
  izhod[n] = 0;
  return 0;
}
