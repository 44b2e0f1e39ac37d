// JzAnaliza1, direct-speech linking (lang/parser/analiza1.h lists its files).
// Direct-speech linking: a sentence whose analysis holds reported speech
// ("GOV:(-ZBR:())", the speech with its object left empty) names, in the
// frame of its speech verb, the roles whose referents the quoted sentence
// next to it speaks of. Behind each first- or second-person pronoun of the
// quoted sentence that agrees with such a referent a copy of the referent
// goes in as an "(-ORI:" node.
#include <algorithm>
#include <cstring>

#include "base/nizi/niz.h"
#include "lang/parser/analiza1.h"
#include "lang/parser/drevo.h"
#include "lang/records/podatkibesedila.h"

namespace {

constexpr const char kGovor[] = "GOV:(-ZBR:())";
constexpr size_t kMedpomnilnik = 50000;
constexpr int32_t kPrviGovorec = 1 << 24;
constexpr int32_t kDrugiGovorec = 1 << 25;

// The role digit of a frame element as a character, 0 for none.
char Stevka(uint8_t b) {
  if (b >= 1 && b <= 9) return static_cast<char>('0' + b);
  if (b >= '1' && b <= '9') return static_cast<char>(b);
  return 0;
}

// The referent a role key finds in the text: the noun phrase itself (or the
// antecedent copied behind a pronoun head); null when it is none.
const char *Nanosnik(const char *t, const char *kljuc) {
  const char *c = std::strstr(t, kljuc);
  if (!c) return nullptr;
  if (ZnakDrevesa(c, 6) == '(' && ImaNaMestu(c, 8, "SFR")) c += 6;
  if (!ImaNaMestu(c, 2, "SFR")) return nullptr;
  if (ImaNaMestu(c, 0, "(-SFR:(-DSF:(-JED:(-NOZ") || ImaNaMestu(c, 0, "(-SFR:(-DSF:(-JED:(-OSZ")) {
    if (int32_t ori = PoisciVPoddrevesu(c, "(-ORI", nullptr, nullptr, nullptr, 0)) c += ori + 6;
  }
  return c;
}

// The rewritten text of one segment, bounded by the buffer of the pass.
class JzPrepis {
 public:
  // False when the text would not fit.
  bool Dodaj(const char *t, size_t n) {
    if (niz_.VrniDolzino() + n + 1 > kMedpomnilnik) return false;
    niz_.Dodaj(t, n);
    return true;
  }
  // The referent as its copy: its prefix "-", each word group "[/]".
  bool DodajNanosnik(const char *k) {
    const size_t n = static_cast<size_t>(DolzinaPoddrevesa(k, 0));
    if (!Dodaj("(-", 2)) return false;
    for (size_t i = 2; i < n;) {
      if (k[i] != '[') {
        if (!Dodaj(k + i, 1)) return false;
        ++i;
        continue;
      }
      size_t konec = i + 1;
      while (konec < n && k[konec] != ']') ++konec;
      if (!Dodaj(konec == i + 1 ? "[]" : "[/]", konec == i + 1 ? 2 : 3)) return false;
      i = konec + 1;
    }
    return true;
  }
  const char *Besedilo() const { return niz_.VrniNiz(); }

 private:
  RNizA niz_;
};

}  // namespace

int32_t JzAnaliza1::PoveziPremiGovor() {
  if (!izhod || !zbirka) return 0;
  JzPodatkiBesedila &r = *izhod;
  auto Besedilo = [&r](int32_t segment) -> const char * {
    const int32_t odmik = r.segmentBesedilo[segment];
    return odmik > 0 && odmik < r.dolzinaZaloge ? r.VrniNiz(odmik) : nullptr;
  };
  auto Segmenti = [&r](int32_t p, int32_t &od, int32_t &konec) {
    od = std::max(r.povedPrviSegment[p], 0);
    konec = std::min(od + std::max(r.povedSteviloSegmentov[p], 0), r.steviloSegmentov);
  };

  for (int32_t s = 0; s < r.steviloPovedi; ++s) {
    int32_t od, konec;
    Segmenti(s, od, konec);
    const char *t = nullptr, *g = nullptr;
    for (int32_t k = od; k < konec && !g; ++k)
      if ((t = Besedilo(k))) g = std::strstr(t, kGovor);
    if (!g) continue;

    // The speech verb is the node of prefix "0"; its lemma gives the frame.
    const char *p = std::strstr(t, "(0");
    if (p) p = std::strchr(p, '{');
    uint32_t lema = 0;
    if (p) PreberiSestnajstisko(p + 1, &lema);
    T_PoDaTkIpReDlOgE okvir{};
    if (!lema || zbirka->VrniPodatkeGesla(lema, &okvir) < 0) continue;
    char kljuci[2][3] = {"(x", "(x"};
    for (int32_t e = 0; e < okvir.stevilo && e < static_cast<int32_t>(TJT_NAJVEC_POSTAVK); ++e) {
      const char d = Stevka(okvir.prviBajti[e]);
      if (!d) continue;
      if (okvir.prveVrednosti[e] & kPrviGovorec) kljuci[0][1] = d;
      if (okvir.prveVrednosti[e] & kDrugiGovorec) kljuci[1][1] = d;
    }
    // Kept as pool offsets: adding a text may move the pool.
    int32_t nanosnik[2];
    for (int i = 0; i < 2; ++i) {
      const char *n = Nanosnik(t, kljuci[i]);
      nanosnik[i] = n ? static_cast<int32_t>(n - r.zaloga) : 0;
    }
    if (!nanosnik[0] && !nanosnik[1]) continue;

    // Speech that follows its colon reports the quotation before it.
    const bool nazaj = g - t >= 3 && (g[-3] == ':' || g[-3] == ';');
    const int32_t partner = nazaj ? s - 1 : s + 1;
    if (partner < 0 || partner >= r.steviloPovedi) continue;
    if (!(r.povedZastavice[partner] & (nazaj ? POVED_KONCA_NAVEDEK : POVED_ZACNE_NAVEDEK))) continue;

    Segmenti(partner, od, konec);
    for (int32_t k = od; k < konec; ++k) {
      const char *b = Besedilo(k);
      if (!b) continue;
      const char *n[2] = {nanosnik[0] ? r.zaloga + nanosnik[0] : nullptr,
                          nanosnik[1] ? r.zaloga + nanosnik[1] : nullptr};
      JzPrepis prepis;
      bool dodano = false;
      for (size_t i = 0; b[i];) {
        const char *v = b + i;
        if (v[0] == '(' && (ImaNaMestu(v, 2, "OSZ") || ImaNaMestu(v, 2, "NOZ"))) {
          const char osoba = ZnakDrevesa(v, 8);
          const char *c = osoba == 'p' ? n[0] : osoba == 'd' ? n[1] : nullptr;
          if (c && ZnakDrevesa(v, 6) == ZnakDrevesa(c, 24)) {
            const size_t dolzina = static_cast<size_t>(DolzinaPoddrevesa(v, 0));
            // A buffer that overflows ends the whole pass.
            if (!prepis.Dodaj(v, dolzina) || !prepis.Dodaj(",(-ORI:", 7) || !prepis.DodajNanosnik(c) ||
                !prepis.Dodaj(")", 1))
              return 0;
            i += dolzina;
            dodano = true;
            continue;
          }
        }
        if (!prepis.Dodaj(v, 1)) return 0;
        ++i;
      }
      if (!dodano) continue;
      // A pool that cannot take the text leaves the segment its old one.
      const int32_t odmik = r.DodajNiz(prepis.Besedilo());
      if (odmik > 0) r.segmentBesedilo[k] = odmik;
    }
  }
  return 0;
}
