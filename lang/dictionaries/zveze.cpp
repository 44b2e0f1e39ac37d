// JzZbirka0, lemmas of phrases (lang/dictionaries/zbirka0.h lists its files).
// Lemmas of phrases of two or three words that the dictionary does not hold
// whole: every combination of the words' readings whose tags fit an
// agreement rule becomes a special reading of the object's registry.
#include <array>
#include <cstring>
#include <initializer_list>

#include "base/jedro/kopica.h"
#include "lang/dictionaries/branja.h"
#include "lang/dictionaries/zbirka0.h"

namespace {

constexpr int32_t kNajvecBesed = 3;
// The size counts the closing zero, so a word may hold at most 249 bytes; a longer one ends the
// lookup with 0.
constexpr size_t kMestoBesede = 250;
// All words of the phrase share this room, so many readings of the first word leave less for the
// next.
constexpr int32_t kProstorBranj = 800;

using Oznaka = std::array<char, DOLZINA_MSD>;

// Copies at most TJT_DOLZINA_OZNAKE letters into a zeroed array, so the letters past a short tag
// read as 0 in the comparisons below.
Oznaka Kopija(const char *msd) {
  Oznaka o{};
  std::memcpy(o.data(), msd, strnlen(msd, TJT_DOLZINA_OZNAKE));
  return o;
}

// A tag from the base tag: the letters listed from position 0 on, '.'
// keeping the base's letter.
Oznaka Sestavi(const Oznaka &osnova, std::initializer_list<char> crke) {
  Oznaka o = osnova;
  size_t i = 0;
  for (char c : crke) {
    // For example {'S','i','z','0','1','.','.','.','2'} sets positions 0 to 4 and 8; positions 5
    // to 7 and those from 9 on stay the base's.
    if (c != '.') o[i] = c;
    ++i;
  }
  return o;
}

// Tests for a run of letters starting at od, not for the whole tag; a tag that ends earlier fails
// at its 0.
bool Je(const Oznaka &m, size_t od, const char *crke) {
  return std::strncmp(m.data() + od, crke, std::strlen(crke)) == 0;
}

// Letters [od, od + n) of a equal letters [od2, od2 + n) of b.
bool Enako(const Oznaka &a, size_t od, const Oznaka &b, size_t od2, size_t n) {
  return std::memcmp(a.data() + od, b.data() + od2, n) == 0;
}

// A rule's result: the tag of the whole phrase and one pattern for each word. Only the first nb
// patterns are filled, and only those are read when the record is built.
struct T_ZVEZA {
  Oznaka oznaka;
  Oznaka vzorci[kNajvecBesed];
};

// The adverb of rules R1 and RA1: any degree adverb, or a manner adverb
// agreeing with the adjective's first letter after its kind.
bool PrislovPridevnika(const Oznaka &r, const Oznaka &p) {
  return r[1] == 'n' || (r[1] == 'm' && r[5] == p[2]);
}

}  // namespace

// Tries the phrase as a whole first and combines the words only when that finds nothing. Returns
// the number of ids written to idLem, and 0 when the words cannot be split, lack readings or fit
// no rule.
int32_t JzZbirka0::VrniLemeZveze(const char *besedilo, uint32_t *idLem, int32_t prostorLem,
                                 uint64_t *prviPomen, uint64_t *steviloPomenov, uint32_t *pomeni,
                                 int32_t prostorPomenov) {
  // Any result other than 0 goes back unchanged, a negative one included.
  int32_t r = VrniLeme(besedilo, idLem, prostorLem, prviPomen, steviloPomenov, pomeni, prostorPomenov);
  if (r) return r;
  // Room for at least one id is required because the loop below writes an id before it compares
  // the count with prostorLem.
  if (!besedilo || !std::strchr(besedilo, ' ') || !idLem || prostorLem <= 0) return 0;

  char besede[kNajvecBesed][kMestoBesede];
  int32_t nb = 0;
  for (const char *p = besedilo; *p;) {
    const char *s = std::strchr(p, ' ');
    size_t d = s ? static_cast<size_t>(s - p) : std::strlen(p);
    // An empty piece means a leading or doubled space; that, a fourth word or an overlong one
    // gives up on the phrase instead of cutting it.
    if (d == 0 || nb == kNajvecBesed || d >= kMestoBesede) return 0;
    std::memcpy(besede[nb], p, d);
    besede[nb++][d] = 0;
    if (!s) break;
    p = s + 1;  // a single space at the end leaves nothing
  }
  // A single word followed by a space passes the test for a space above but stops here.
  if (nb < 2) return 0;

  // One buffer serves all words: the kept readings of word w lie from prva[w] on, stevilo[w] of
  // them, directly after those of the word before.
  RBranja branja(kProstorBranj, false);
  TOznakaBesede *o = branja.Vrni();
  int32_t prva[kNajvecBesed], stevilo[kNajvecBesed];
  int32_t obdrzanih = 0;
  for (int32_t w = 0; w < nb; ++w) {
    int32_t n = PoisciBesedo(besede[w], o + obdrzanih, kProstorBranj - obdrzanih, 1, 0);
    if (n <= 0) return 0;
    // A count above the remaining room is lowered to it, so the loop below stays inside the
    // buffer.
    if (n > kProstorBranj - obdrzanih) n = kProstorBranj - obdrzanih;
    prva[w] = obdrzanih;
    int32_t k = 0;
    for (int32_t i = obdrzanih; i < obdrzanih + n; ++i) {
      // The combinations use just the lemma and tag ids, so the extra senses are released here,
      // for dropped readings too. Clearing the pointer before the copy below keeps a released
      // block out of the kept reading.
      SprostiBlok(o[i].dodatniPomeni);
      o[i].dodatniPomeni = nullptr;
      // Entries with an extra record are not phrase parts.
      if (VrniPodatkeGesla(o[i].idLeme, nullptr) >= 0) continue;
      // Packs in place; the target never lies past i. If the first word keeps 3 of 5 readings, the
      // second starts at index 3 and overwrites the two left over.
      o[prva[w] + k++] = o[i];
    }
    stevilo[w] = k;
    obdrzanih += k;
  }
  // The loop below takes the current reading of each word before it looks at any count, so an
  // empty list must not reach it.
  for (int32_t w = 0; w < nb; ++w)
    if (stevilo[w] == 0) return 0;  // no reading to combine

  const Oznaka osnova = Kopija(VrniMsd(0));
  auto s = [&osnova](std::initializer_list<char> c) { return Sestavi(osnova, c); };
  int32_t trenutna[kNajvecBesed] = {};
  int32_t zapisanih = 0;
  for (;;) {
    const TOznakaBesede *b[kNajvecBesed];
    Oznaka M[kNajvecBesed];
    for (int32_t w = 0; w < nb; ++w) {
      b[w] = &o[prva[w] + trenutna[w]];
      M[w] = Kopija(VrniMsd(b[w]->idOznake));
    }

    // Six rules for two words and three for three words, each adding at most one entry; a further
    // two-word rule needs a larger array.
    T_ZVEZA zveze[6];
    int32_t nz = 0;
    if (nb == 2) {
      const Oznaka &m0 = M[0], &m1 = M[1];
      if (Je(m0, 0, "Sim") && Je(m1, 0, "Smm") && m1[3] == m0[3] && m1[4] == m0[4]) {
        T_ZVEZA &z = zveze[nz++];
        z.oznaka = s({'S', 'i', 'm', '0', '1', '.', '.', '.', '2'});
        auto naA = [this, &besede](const TOznakaBesede *x, int32_t w) {
          const char *l = VrniLemoBrezOznak(x->idLeme, besede[w], -1, 0);
          size_t d = l ? std::strlen(l) : 0;
          return d > 0 && l[d - 1] == 'a';
        };
        // The ending counts only when both lemmas have it, and it changes position 18 of the
        // phrase's tag alone, not the word patterns. A lemma that comes back null or empty counts
        // as not ending in 'a'.
        if (naA(b[0], 0) && naA(b[1], 1)) z.oznaka[18] = 'a';
        z.vzorci[0] = s({'S', 'i', 'm', '0', '1', '.', '.', '.', '2'});
        z.vzorci[1] = s({'S', 'm', m1[2], '0', '1', '.', '.', '.', '2'});
      }
      if (Je(m0, 0, "Siz") && Je(m1, 0, "Smmei")) {
        T_ZVEZA &z = zveze[nz++];
        z.oznaka = z.vzorci[0] = s({'S', 'i', 'z', '0', '1', '.', '.', '.', '2'});
        z.vzorci[1] = s({'S', 'm', 'm', 'e', 'i', '.', '.', '.', 'e'});
      }
      if (Je(m0, 0, "Siz") && Je(m1, 0, "Smzei")) {
        T_ZVEZA &z = zveze[nz++];
        z.oznaka = z.vzorci[0] = s({'S', 'i', 'z', '0', '1', '.', '.', '.', '2'});
        z.vzorci[1] = s({'S', 'm', 'z', '0', '1', '.', '.', '.', '2'});
      }
      // The adjective's letters sit one place later than the noun's: "Somei" has "mei" at 2 to 4,
      // so the adjective needs "mei" at 3 to 5.
      if (m0[0] == 'P' && Je(m1, 0, "So") && Enako(m1, 2, m0, 3, 3)) {
        T_ZVEZA &z = zveze[nz++];
        z.oznaka = z.vzorci[1] = s({'S', m1[1], m1[2], '0', '1', '.', '.', '3', '2'});
        z.vzorci[0] = s({'P', m0[1], m0[2], m1[2], '0', '1', '.', '.', '3'});
      }
      if (m0[0] == 'R' && m1[0] == 'P' && PrislovPridevnika(m0, m1)) {
        T_ZVEZA &z = zveze[nz++];
        z.oznaka = z.vzorci[1] = s({'P', m1[1], m1[2], '0', '1', '2', '3', '.', '4'});
        // The adverb's own tag is its pattern, unlike the adjective's, which is built on the base
        // tag.
        z.vzorci[0] = m0;
      }
      // No agreement is asked between the two nouns. The first gives the phrase its tag; the
      // second keeps its own letters 1 to 4 and 8 in its pattern.
      if (Je(m0, 0, "So") && Je(m1, 0, "So") && m1[4] == 'r' && m1[8] != 'd') {
        T_ZVEZA &z = zveze[nz++];
        z.oznaka = z.vzorci[0] = s({'S', m0[1], m0[2], '0', '1', '.', '.', '.', '2'});
        z.vzorci[1] = s({'S', m1[1], m1[2], m1[3], m1[4], '.', '.', '.', m1[8]});
      }
    } else {
      const Oznaka &m0 = M[0], &m1 = M[1], &m2 = M[2];
      if (m0[0] == 'P' && m1[0] == 'P' && Je(m2, 0, "So") && Enako(m0, 3, m2, 2, 3) &&
          Enako(m1, 3, m2, 2, 3)) {
        T_ZVEZA &z = zveze[nz++];
        z.oznaka = z.vzorci[2] = s({'S', m2[1], m2[2], '0', '1', '.', '.', '3', '2'});
        z.vzorci[0] = s({'P', m0[1], m0[2], m2[2], '0', '1', '.', '.', '3'});
        z.vzorci[1] = s({'P', m1[1], m1[2], m2[2], '0', '1', '.', '.', '3'});
      }
      // The middle noun is the head here: the adjective agrees with it and the phrase takes its
      // tag, while the last noun keeps its own letters as in the two-word rule.
      if (m0[0] == 'P' && Je(m1, 0, "So") && Enako(m0, 3, m1, 2, 3) && Je(m2, 0, "So") && m2[4] == 'r' &&
          m2[8] != 'd') {
        T_ZVEZA &z = zveze[nz++];
        z.oznaka = z.vzorci[1] = s({'S', m1[1], m1[2], '0', '1', '.', '.', '3', '2'});
        z.vzorci[0] = s({'P', m0[1], m0[2], m1[2], '0', '1', '.', '.', '3'});
        z.vzorci[2] = s({'S', m2[1], m2[2], m2[3], m2[4], '.', '.', '.', m2[8]});
      }
      if (m0[0] == 'R' && m1[0] == 'P' && Je(m2, 0, "So") && Enako(m1, 3, m2, 2, 3) &&
          PrislovPridevnika(m0, m1)) {
        T_ZVEZA &z = zveze[nz++];
        z.oznaka = z.vzorci[2] = s({'S', m2[1], m2[2], '0', '1', '.', '.', '3', '2'});
        z.vzorci[0] = m0;
        z.vzorci[1] = s({'P', m1[1], m1[2], m2[2], '0', '1', '.', '.', '3'});
      }
    }

    for (int32_t k = 0; k < nz; ++k) {
      T_POSEBNOBRANJE zapis{};
      zapis.idOznake = VrniIdOznake(zveze[k].oznaka.data());
      zapis.steviloBesed = nb;
      for (int32_t w = 0; w < nb; ++w) {
        zapis.idLem[w] = b[w]->idLeme;
        zapis.idOznak[w] = VrniIdOznake(zveze[k].vzorci[w].data());
      }
      uint32_t id = Registriraj(zapis);
      // Id 0 and ids already in the output are passed over, so each id is reported once even if
      // several combinations lead to it.
      bool ze = id == 0;
      for (int32_t j = 0; j < zapisanih && !ze; ++j) ze = idLem[j] == id;
      if (ze) continue;
      idLem[zapisanih] = id;
      // These ids are reported without senses: start and count are 0 and pomeni is left untouched.
      if (prviPomen) prviPomen[zapisanih] = 0;
      if (steviloPomenov) steviloPomenov[zapisanih] = 0;
      if (++zapisanih >= prostorLem) return zapisanih;
    }

    // The next combination: the first word's reading changes fastest.
    int32_t w = 0;
    // Works like a counter with carry. With 2 and 3 readings the order is (0,0), (1,0), (0,1),
    // (1,1), (0,2), (1,2); then both wrap to 0, w reaches nb and the search ends.
    for (; w < nb; ++w) {
      if (++trenutna[w] < stevilo[w]) break;
      trenutna[w] = 0;
    }
    if (w == nb) return zapisanih;
  }
}
