// The translation and error result records and the single-text translation.
#include "lang/records/prevod.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "base/jedro/status.h"
#include "lang/codec/entitete.h"
#include "lang/codec/sgml.h"
#include "lang/codec/sgml1250.h"
#include "lang/codec/znaki.h"
#include "lang/records/bloki.h"
#include "lang/records/podatkibesedila.h"

using zapisi_bloki::Dodeli;
using zapisi_bloki::Povecaj;
using zapisi_bloki::Prerazporedi;
using zapisi_bloki::Sprosti;
using zapisi_bloki::Velikost;

namespace {

// Steps by which a full list grows, passed to Vec as the amount added to the current capacity.
// kRezervaBesedila is extra room on top of what a text needs.
constexpr int32_t kRastRazponov = 1000;
constexpr int32_t kRastPovezavBesed = 1000;
constexpr int32_t kRastVnosov = 10;
constexpr int32_t kRastNapak = 100;
constexpr int32_t kRezervaBesedila = 10;

// Capacity n + korak, or -1 past the 32-bit range.
int32_t Vec(int32_t n, int32_t korak) { return n > INT32_MAX - korak ? -1 : n + korak; }

// n counts elements, not bytes. A null pointer or a count of 0 is skipped, as an array of capacity
// 0 has no block. T must be a plain type that may be zeroed bytewise.
template <class T>
void Pocisti(T *p, int32_t n) {
  if (p && n > 0) std::memset(p, 0, static_cast<size_t>(n) * sizeof(T));
}

}  // namespace

JzPrevodBesedila::~JzPrevodBesedila() { SprostiVse(); }

// The record alone owns these blocks, which is why the class forbids copying: two copies would
// release the same arrays.
void JzPrevodBesedila::SprostiVse() {
  Sprosti(besedilo);
  Sprosti(povedA);
  Sprosti(povedB);
  Sprosti(segmentA);
  Sprosti(segmentB);
  Sprosti(zacetekRazpona);
  Sprosti(dolzinaRazpona);
  Sprosti(povezavePovedi);
  Sprosti(povezaveSegmentov);
  Sprosti(povezaveBesed);
}

int32_t JzPrevodBesedila::Inicializiraj(int32_t bajtov, int32_t povezaveB, int32_t razponi, int32_t povezaveS,
                                        int32_t segmenti, int32_t povezaveP, int32_t povedi, bool stalen_) {
  // The counts are reset before anything can fail, so even a refused call leaves the lists empty.
  stalen = stalen_ ? 1 : 0;
  std::memset(rezervirano, 0, sizeof rezervirano);
  dolzinaBesedila = steviloPovedi = steviloSegmentov = steviloRazponov = 0;
  steviloPovezavPovedi = steviloPovezavSegmentov = steviloPovezavBesed = 0;
  if (std::min({bajtov, povezaveB, razponi, povezaveS, segmenti, povezaveP, povedi}) < 0)
    return NAPAKA_ZAPIS_POMNILNIK;
  // The chain stops at the first array that cannot be sized, and the ones after it are then not
  // resized. Arrays that run in parallel share one capacity and go into one call, so that an index
  // within it holds for both.
  bool v = Velikost(bajtov, kapacitetaBesedila, besedilo) &&
           Velikost(povedi, kapacitetaPovedi, povedA, povedB) &&
           Velikost(segmenti, kapacitetaSegmentov, segmentA, segmentB) &&
           Velikost(razponi, kapacitetaRazponov, zacetekRazpona, dolzinaRazpona) &&
           Velikost(povezaveP, kapacitetaPovezavPovedi, povezavePovedi) &&
           Velikost(povezaveS, kapacitetaPovezavSegmentov, povezaveSegmentov) &&
           Velikost(povezaveB, kapacitetaPovezavBesed, povezaveBesed);
  if (!v) return NAPAKA_ZAPIS_POMNILNIK;
  // A block of unchanged size is kept with its old contents, so the text and the links are zeroed
  // here. Sentence, segment and span arrays are not: their entries are written before the count
  // takes them in.
  Pocisti(besedilo, kapacitetaBesedila);
  Pocisti(povezavePovedi, kapacitetaPovezavPovedi);
  Pocisti(povezaveSegmentov, kapacitetaPovezavSegmentov);
  Pocisti(povezaveBesed, kapacitetaPovezavBesed);
  return 0;
}

// Works in three steps: text, span, links. The span is counted only at the end, and a refusal
// after the text was copied goes through odvzemi, which resets the length. Blocks that had already
// grown keep their new size.
int32_t JzPrevodBesedila::DodajNiz(const char *niz, int32_t prva, int32_t n, char locilo) {
  if (!niz) return -1;
  const size_t m = std::strlen(niz);
  const int64_t dolzina = static_cast<int64_t>(m) + (locilo ? 1 : 0);
  // The extra 1 is the terminating NUL, so a fixed 500-byte area holds at most 499 bytes of text.
  // The sum is taken in 64 bits so that it cannot wrap.
  if (int64_t{dolzinaBesedila} + dolzina + 1 > kapacitetaBesedila) {
    if (stalen) return -1;
    // Adds the need to the whole old capacity, not just the shortfall. With capacity 500, a
    // 20-byte text and a separator this gives 21 + 1 + 500 + 10 = 532.
    const int64_t nova = dolzina + 1 + kapacitetaBesedila + kRezervaBesedila;
    if (nova > INT32_MAX || !Prerazporedi(besedilo, static_cast<int32_t>(nova))) return -1;
    kapacitetaBesedila = static_cast<int32_t>(nova);
  }
  // The new text starts on the old NUL, so successive pieces form one string.
  const int32_t zacetek = dolzinaBesedila;
  std::memcpy(besedilo + zacetek, niz, m);
  if (locilo) besedilo[zacetek + m] = locilo;
  besedilo[zacetek + dolzina] = 0;
  dolzinaBesedila = static_cast<int32_t>(zacetek + dolzina);
  // Takes the text back out when the span or a link is refused.
  auto odvzemi = [&] {
    dolzinaBesedila = zacetek;
    besedilo[zacetek] = 0;
    return -1;
  };

  if (prva < 0 || !zacetekRazpona) return 0;
  // The entry is written before the room is checked, which works because one slot is kept free:
  // the list grows as soon as the last slot is taken. A fixed list of capacity 10 therefore
  // accepts 9 spans.
  const int32_t indeks = steviloRazponov;
  zacetekRazpona[indeks] = zacetek;
  // The separator belongs to the span: "abc" with a space is 4 long.
  dolzinaRazpona[indeks] = static_cast<int32_t>(dolzina);
  if (indeks + 1 >= kapacitetaRazponov) {
    int32_t nova = Vec(kapacitetaRazponov, kRastRazponov);
    if (stalen || nova < 0 || !Povecaj(nova, kapacitetaRazponov, zacetekRazpona, dolzinaRazpona))
      return odvzemi();
  }
  if (!povezaveBesed) {
    ++steviloRazponov;
    return 0;
  }
  // Links are appended one by one and growth can fail midway, so the old count is kept to drop
  // those already written.
  const int32_t prej = steviloPovezavBesed;
  for (int32_t i = 0; i < n; ++i) {
    if (steviloPovezavBesed >= kapacitetaPovezavBesed) {
      int32_t nova = Vec(kapacitetaPovezavBesed, kRastPovezavBesed);
      if (stalen || nova < 0 || !Povecaj(nova, kapacitetaPovezavBesed, povezaveBesed)) {
        steviloPovezavBesed = prej;
        return odvzemi();
      }
    }
    // With prva 5, n 3 and span 2 the links are (5,2), (6,2) and (7,2). With n of 0 or less the
    // span is still counted, without links.
    povezaveBesed[steviloPovezavBesed++] = {prva + i, indeks};
  }
  ++steviloRazponov;
  return indeks;
}

// Shared by DodajPoved and DodajSegment, which pass their own lists by reference so that growth
// and counts reach the members. Every check comes before the first write, so a refusal needs no
// undoing.
int32_t JzPrevodBesedila::DodajVnos(int32_t &kapaciteta, int32_t &stevilo, int32_t *&a, int32_t *&b,
                                    int32_t kapacitetaPovezav, int32_t &steviloPovezav,
                                    T_POVEZAVAPREVODA *povezave, int32_t va, int32_t vb, int32_t prva,
                                    int32_t n) {
  if (!povezave || !a) return 0;
  n = std::max(n, 0);
  // The links keep the capacity they were given.
  if (n > kapacitetaPovezav - steviloPovezav) return NAPAKA_ZAPIS_POMNILNIK;
  const int32_t indeks = stevilo;
  // One slot stays free here as well, so a fixed list refuses the entry that would fill it.
  if (indeks + 1 >= kapaciteta) {
    int32_t nova = Vec(kapaciteta, kRastVnosov);
    if (stalen || nova < 0 || !Povecaj(nova, kapaciteta, a, b)) return NAPAKA_ZAPIS_POMNILNIK;
  }
  a[indeks] = va;
  b[indeks] = vb;
  for (int32_t i = 0; i < n; ++i) povezave[steviloPovezav++] = {prva + i, indeks};
  ++stevilo;
  return 0;
}

int32_t JzPrevodBesedila::DodajPoved(int32_t a, int32_t b, int32_t prva, int32_t n) {
  return DodajVnos(kapacitetaPovedi, steviloPovedi, povedA, povedB, kapacitetaPovezavPovedi,
                   steviloPovezavPovedi, povezavePovedi, a, b, prva, n);
}

int32_t JzPrevodBesedila::DodajSegment(int32_t a, int32_t b, int32_t prva, int32_t n) {
  return DodajVnos(kapacitetaSegmentov, steviloSegmentov, segmentA, segmentB, kapacitetaPovezavSegmentov,
                   steviloPovezavSegmentov, povezaveSegmentov, a, b, prva, n);
}

// Reports to every span that bajtov bytes at position c became znakov characters. Callers go from
// left to right and give c in the converted text, since the spans already reflect all earlier
// replacements.
void JzPrevodBesedila::Premakni(int64_t c, int64_t bajtov, int64_t znakov) {
  for (int32_t i = 0; i < steviloRazponov; ++i)
    PremakniRazpon(zacetekRazpona[i], dolzinaRazpona[i], c, bajtov, znakov);
}

// Reads at r and writes at w in the same buffer. A reference shrinks to one byte, so w never
// passes r and no unread byte is overwritten.
int32_t JzPrevodBesedila::PretvoriVKodnoStran() {
  if (!besedilo) return 0;
  int32_t r = 0, w = 0;
  while (r < dolzinaBesedila && besedilo[r]) {
    size_t m = 0;
    size_t k = 0;
    if (besedilo[r] == '&') {
      // The first table entry that matches wins. m is the length of the matched name and stays 0
      // when none does, in which case the '&' is copied like any other byte.
      for (; ImenaEntitet1250[k]; ++k)
        if ((m = PrimerjajImeEntitete(besedilo + r + 1, k)) != 0) break;
    }
    if (m == 0) {
      besedilo[w++] = besedilo[r++];
      continue;
    }
    // The name plus the '&' before it and one byte after it: a 6-letter name takes 8 bytes, which
    // become 1.
    const int64_t bajtov = static_cast<int64_t>(m) + 2;
    Premakni(w, bajtov, 1);
    besedilo[w++] = static_cast<char>(ZnakiEntitet1250[k]);
    r += static_cast<int32_t>(bajtov);
  }
  besedilo[w] = 0;
  dolzinaBesedila = w;
  return 0;
}

// Walks the stored bytes with b and the decoded characters with c. In "a&amp;b", if the reference
// measures 5 bytes and 1 character, b goes 1, 6, 7 while c goes 1, 2, 3. Call it last: DodajNiz
// takes dolzinaBesedila as a byte offset for appending, which it no longer is afterwards.
int32_t JzPrevodBesedila::PreracunajOdmike(bool utf16) {
  if (!besedilo) return 0;
  int64_t b = 0, c = 0;
  while (b < dolzinaBesedila && besedilo[b]) {
    int64_t bajtov = 1, znakov = 1;
    // Both measures are set back to 1 when the reference is not recognised, so values left by the
    // failed attempt are not used.
    if (besedilo[b] != '&' || !MeriReferenco(besedilo + b, utf16, bajtov, znakov)) bajtov = znakov = 1;
    if (bajtov != znakov) Premakni(c, bajtov, znakov);
    b += bajtov;
    c += znakov;
  }
  // The length counts characters from here on; the bytes stay as they were.
  dolzinaBesedila = static_cast<int32_t>(c);
  return 0;
}

JzNapakeBesedila::~JzNapakeBesedila() { SprostiVse(); }

void JzNapakeBesedila::SprostiVse() {
  Sprosti(besedilo);
  Sprosti(parA);
  Sprosti(parB);
  Sprosti(kodaNapake);
  Sprosti(vrednostNapake);
  Sprosti(prvaBesedaNapake);
  Sprosti(steviloBesedNapake);
  Sprosti(vrstaNapake);
  Sprosti(predlogNapake);
}

int32_t JzNapakeBesedila::Inicializiraj(int32_t pari, int32_t bajtov, int32_t napake) {
  dolzinaBesedila = steviloParov = steviloNapak = 0;
  if (std::min({pari, bajtov, napake}) < 0) return NAPAKA_ZAPIS_POMNILNIK;
  // The six error arrays share one capacity and are sized together, because entry i of each
  // describes the same error.
  bool v = Velikost(bajtov, kapacitetaBesedila, besedilo) && Velikost(pari, kapacitetaParov, parA, parB) &&
           Velikost(napake, kapacitetaNapak, kodaNapake, vrednostNapake, prvaBesedaNapake, steviloBesedNapake,
                    vrstaNapake, predlogNapake);
  if (!v) return NAPAKA_ZAPIS_POMNILNIK;
  Pocisti(besedilo, kapacitetaBesedila);
  // Offset 0 is the empty text: "no suggestion".
  if (kapacitetaBesedila > 0) dolzinaBesedila = 1;
  return 0;
}

namespace {

// A suggestion takes the letter case of the input words it replaces.
void PrilagodiVelikost(char *predlog, int32_t koda, int32_t prva, int32_t n, const char *izvor,
                       const JzPodatkiBesedila &vhod) {
  const char *beseda = izvor + vhod.odmikBesede[prva];
  // More than one capital in the first word counts as written in capitals. For a longer span the
  // last word must also have a capital before the whole suggestion is raised.
  const bool velika = SteviloVelikihCrk(beseda, vhod.dolzinaBesede[prva]) > 1;
  const int32_t zadnja = prva + n - 1;
  if (velika &&
      (n == 1 || SteviloVelikihCrk(izvor + vhod.odmikBesede[zadnja], vhod.dolzinaBesede[zadnja]) > 0)) {
    PretvoriVVelikeCrke(predlog, -1);
    return;
  }
  if (!JeVelikaCrka(beseda)) return;
  // The second and third characters are read only where the text has them.
  const bool drugiNiPresledek = predlog[0] == 0 || predlog[1] != ' ';
  // Away from the text's first word, a suggestion such as "v Maribor" for "Maribor" is left alone:
  // its second character is a space and its third equals the word's first letter, so the capital
  // is already in place.
  if (prva == 0 || drugiNiPresledek || beseda[0] != predlog[2]) {
    if (koda == 76 && velika && prva != 0) return;
    VelikaZacetnica(predlog);
  }
}

}  // namespace

// Filters first, then makes room, then stores the suggestion, and counts the error last. A refusal
// at any point thus leaves the list and the pool length unchanged.
int32_t JzNapakeBesedila::DodajNapako(int32_t koda, int32_t vrednost, int32_t prva, int32_t n, int32_t vrsta,
                                      const char *predlog, const T_NASTAVITVENAPAK *nastavitve,
                                      const char *izvor, const JzPodatkiBesedila *vhod) {
  if (!vhod) return NAPAKA_ARGUMENT;
  if (nastavitve) {
    // A threshold of 0 switches the test off, so negative values pass too.
    if (nastavitve->prag != 0 && vrednost < nastavitve->prag) return 0;
    if (koda >= 0 && koda < NAPAKE_STEVILO_KOD && nastavitve->izklopljena[koda]) return 0;
  }
  // Later code indexes the word arrays with prva and prva + n - 1, so the span must lie inside the
  // input. The sum is widened to 64 bits against overflow.
  if (prva < 0 || n < 0 || int64_t{prva} + n > vhod->steviloBesed) return 0;
  // For these codes a repeat over exactly the same span is dropped. Code 5 also gives way to an 85
  // already listed there, but an 85 arriving after a 5 is added.
  if (koda == 5 || koda == 42 || koda == 77 || koda == 78) {
    for (int32_t i = 0; i < steviloNapak; ++i) {
      if (prvaBesedaNapake[i] != prva || steviloBesedNapake[i] != n) continue;
      if (kodaNapake[i] == koda || (koda == 5 && kodaNapake[i] == 85)) return 0;
    }
  }
  if (steviloNapak >= kapacitetaNapak) {
    int32_t nova = Vec(kapacitetaNapak, kRastNapak);
    if (nova < 0 || !Povecaj(nova, kapacitetaNapak, kodaNapake, vrednostNapake, prvaBesedaNapake,
                             steviloBesedNapake, vrstaNapake, predlogNapake))
      return NAPAKA_ZAPIS_POMNILNIK;
  }
  int32_t odmik = 0;
  if (predlog) {
    if (*predlog == '=') ++predlog;
    const size_t m = std::strlen(predlog);
    // The pool does not grow, and its last byte stays unused. With capacity 10 and length 1, a
    // 7-byte suggestion fits (1 + 7 + 1 = 9), while one of 8 is refused.
    if (static_cast<int64_t>(dolzinaBesedila) + static_cast<int64_t>(m) + 1 >= kapacitetaBesedila) return -1;
    odmik = dolzinaBesedila;
    std::memcpy(besedilo + odmik, predlog, m + 1);
    // The case is changed in the pool copy, not in the caller's string. The change must keep the
    // byte length, because m was measured before it and sets where the next suggestion starts.
    if (vrsta == 1 && izvor && n >= 1) PrilagodiVelikost(besedilo + odmik, koda, prva, n, izvor, *vhod);
    dolzinaBesedila += static_cast<int32_t>(m) + 1;
  }
  const int32_t i = steviloNapak++;
  kodaNapake[i] = koda;
  vrednostNapake[i] = vrednost;
  prvaBesedaNapake[i] = prva;
  steviloBesedNapake[i] = n;
  vrstaNapake[i] = vrsta;
  predlogNapake[i] = odmik;
  return 0;
}

int32_t JzNapakeBesedila::DodajPar(int32_t a, int32_t b) {
  // Unlike the error list, the pair list stays at the capacity given to Inicializiraj; with 0
  // every pair is refused.
  if (steviloParov >= kapacitetaParov) return -1;
  parA[steviloParov] = a;
  parB[steviloParov] = b;
  ++steviloParov;
  return 0;
}

int32_t JzNapakeBesedila::ImaNapako(int32_t prva, int32_t koda) const {
  for (int32_t i = 0; i < steviloNapak; ++i)
    if (prvaBesedaNapake[i] == prva && kodaNapake[i] == koda) return 1;
  return 0;
}

namespace {

constexpr int32_t kIzhodPrevoda = 40960;
constexpr int32_t kBesediloPrevoda = 500;

// Lets unique_ptr return a block from Dodeli to the library heap, where the default delete would
// be the wrong release.
struct SprostiZnake {
  void operator()(char *p) const { SprostiBlok(p); }
};

// The output text with its control bytes resolved: suppressed stretches
// left out (or marked with '|'), guillemets and spaces written.
void IzrisiPrevod(const char *vir, int32_t dolzina, char *izhod, int32_t kapaciteta, bool zatri) {
  int32_t w = 0;
  int stanje = 0;  // 1 suppressed until byte 2 or 4, 2 until byte 4
  auto pisi = [&](char z) {
    // Keeps one byte for the final NUL and silently drops what no longer fits.
    if (w + 1 < kapaciteta) izhod[w++] = z;
  };
  for (int32_t r = 0; r < dolzina && vir[r]; ++r) {
    const unsigned char z = static_cast<unsigned char>(vir[r]);
    switch (z) {
      case 1:
      case 3:
        // With zatri, the bytes a 1 b 2 c give "ac". After byte 3 the stretch outlasts any 1 or 2
        // and ends only at 4.
        if (zatri) {
          if (z == 3)
            stanje = 2;
          else if (stanje != 2)
            stanje = 1;
        } else if (w > 0 && izhod[w - 1] == ' ') {
          izhod[w - 1] = '|';
        } else {
          pisi('|');
        }
        break;
      case 2:
        if (stanje != 2) stanje = 0;
        break;
      case 4: stanje = 0; break;
      // Guillemets are written in every state, also within a suppressed stretch.
      case 18: pisi(static_cast<char>(0xAB)); break;
      case 19: pisi(static_cast<char>(0xBB)); break;
      case 20:
      case 28:
      case 29:
      case 30: break;
      case 31:
      case 32:
        if (stanje == 0) pisi(' ');
        break;
      default:
        if (stanje == 0) pisi(static_cast<char>(z));
    }
  }
  izhod[w] = 0;
}

}  // namespace

uint8_t PrevediBesedilo(const T_PREVEDIPOSTAVKO &postavka, const T_TJTPARAMETRI *parametri,
                        const char *besedilo, int32_t steviloBesed, const char *besede, char *izhod,
                        size_t kapaciteta, bool zatri, bool ohraniEntitete) {
  if (!postavka || !besedilo || !izhod || kapaciteta == 0 || steviloBesed < 0 ||
      (steviloBesed > 0 && !besede))
    return PREVOD_NAPAKA;
  // From here on, a failure leaves the caller an empty string.
  izhod[0] = 0;
  std::unique_ptr<char, SprostiZnake> medpomnilnik(Dodeli<char>(kIzhodPrevoda));
  std::unique_ptr<JzPodatkiBesedila> zapis(new (std::nothrow) JzPodatkiBesedila);
  std::unique_ptr<JzPrevodBesedila> prevod(new (std::nothrow) JzPrevodBesedila);
  if (!medpomnilnik || !zapis || !prevod) return PREVOD_NAPAKA;
  if (zapis->Inicializiraj(ZAPIS_POVEDI, ZAPIS_SEGMENTI, ZAPIS_BESEDE, ZAPIS_OZNAKE, ZAPIS_NIZI) != 0)
    return PREVOD_NAPAKA;

  const char *niz = besede;
  for (int32_t i = 0; i < steviloBesed; ++i) {
    // Numeric references are refused before the word is stored, with a code of their own so the
    // caller can tell them from other failures.
    if (std::strstr(niz, "&#x")) return PREVOD_NAPAKA_NUMERICNA;
    int32_t odmik = zapis->DodajNiz(niz);
    if (odmik < 0) return PREVOD_NAPAKA;
    // The fields of the next free segment are filled first, and DodajSegment then counts it. The
    // sentence below is entered in the same way.
    int32_t s = zapis->steviloSegmentov;
    zapis->segmentPrvaBeseda[s] = 0;
    zapis->segmentSteviloBesed[s] = 0;
    zapis->segmentBesedilo[s] = odmik;
    zapis->segmentNadaljevanje[s] = 0;
    zapis->segmentPovezava[s] = 0;
    if (zapis->DodajSegment() != 0) return PREVOD_NAPAKA;
    niz += std::strlen(niz) + 1;
  }
  int32_t odmik = zapis->DodajNiz(besedilo);
  if (odmik < 0) return PREVOD_NAPAKA;
  zapis->povedPrviSegment[0] = 0;
  zapis->povedSteviloSegmentov[0] = steviloBesed;
  zapis->povedBesedilo[0] = odmik;
  zapis->povedOmejitev[0] = 0;
  zapis->povedZastavice[0] = 0;
  if (zapis->DodajPoved() != 0) return PREVOD_NAPAKA;

  // A block made outside a handle keeps no links.
  const bool povezave = parametri && parametri->rocaj != 0;
  // Without a handle the capacities are 0, so the lists have no arrays and the record's methods
  // skip them. A -1 from Vec on overflow is passed on and refused by Inicializiraj.
  auto k = [&](int32_t n, int32_t dodatek) { return povezave ? Vec(n, dodatek) : 0; };
  if (prevod->Inicializiraj(kBesediloPrevoda, povezave ? 1000 : 0, k(zapis->steviloBesed, 1000),
                            k(zapis->steviloSegmentov, 20), k(zapis->steviloSegmentov, 20),
                            k(zapis->steviloPovedi, 20), k(zapis->steviloPovedi, 20), true) != 0)
    return PREVOD_NAPAKA;

  // Both records stay owned here and are released on return, so the worker must not keep their
  // pointers.
  postavka(0, zapis.get(), prevod.get(), 1);

  char *izris = medpomnilnik.get();
  IzrisiPrevod(prevod->besedilo ? prevod->besedilo : "", prevod->dolzinaBesedila, izris, kIzhodPrevoda,
               zatri);
  if (ohraniEntitete) {
    size_t n = std::min(std::strlen(izris), kapaciteta - 1);
    std::memcpy(izhod, izris, n);
    izhod[n] = 0;
  } else {
    PretvoriSgmlV1250(izris, izhod, kapaciteta, DO_NICLE);
  }
  return 0;
}
