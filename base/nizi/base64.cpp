/*
 * Converts between bytes and Base64 text, in one call or piece by piece. Incomplete groups wait
 * between calls in vhod (bytes to encode) and znaki (characters to decode), so one object should
 * serve one run of data at a time. KodirajV and DekodirajV do the grouping and hand each result to
 * the output given by the Kodiraj and Dekodiraj overloads. RBase64Tok does the same as a filter
 * over an inner stream, adding line breaks when writing. Encoding must be finished, by zakljuci or
 * by Odpni, to get out the last one or two bytes.
 */
#include "base/nizi/base64.h"

namespace {
const char kAbeceda[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
}

// Padding gets 64, one above the six-bit values, so it can be stored in a group and recognised
// there. The decoders skip characters that give -1, such as line breaks.
int RBase64::Vrednost(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  if (c == '=') return 64;
  return -1;
}

// Splits 24 bits into four six-bit indices: "Man" (4D 61 6E) gives 19, 22, 5, 46, which is "TWFu".
void RBase64::KodirajSkupino(const unsigned char v[3], char izhod[4]) {
  izhod[0] = kAbeceda[v[0] >> 2];
  izhod[1] = kAbeceda[((v[0] & 3) << 4) | (v[1] >> 4)];
  izhod[2] = kAbeceda[((v[1] & 15) << 2) | (v[2] >> 6)];
  izhod[3] = kAbeceda[v[2] & 63];
}

// Expects one or two pending bytes and fills up with zeros: "M" becomes "TQ==", "Ma" becomes
// "TWE=". Clearing the count lets the next data start a new group.
void RBase64::KoncnaSkupina(char izhod[4]) {
  unsigned char v[3] = {vhod[0], static_cast<unsigned char>(steviloVhoda > 1 ? vhod[1] : 0), 0};
  KodirajSkupino(v, izhod);
  izhod[3] = '=';
  if (steviloVhoda == 1) izhod[2] = '=';
  steviloVhoda = 0;
}

// Returns the number of bytes decoded; fewer than 3 means padding was met. "TWE=" arrives as 19,
// 22, 4, 64 and gives 4D 61 and the result 2.
size_t RBase64::DekodirajSkupino(const unsigned char z[4], unsigned char izhod[3]) {
  // Malformed groups ('=' early) take part in the arithmetic with 64.
  izhod[0] = static_cast<unsigned char>((z[0] << 2) | (z[1] >> 4));
  if (z[2] == 64) return 1;
  izhod[1] = static_cast<unsigned char>((z[1] << 4) | (z[2] >> 2));
  if (z[3] == 64) return 2;
  izhod[2] = static_cast<unsigned char>((z[2] << 6) | z[3]);
  return 3;
}

// Returns the characters produced by this call. Four bytes give 4 characters with one byte held
// back, or 8 when zakljuci is set.
template <class Izhod>
size_t RBase64::KodirajV(const void *podatki, size_t n, bool zakljuci, Izhod izhod) {
  const auto *p = static_cast<const unsigned char *>(podatki);
  size_t znakov = 0;
  char skupina[4];
  for (size_t i = 0; i < n; ++i) {
    vhod[steviloVhoda++] = p[i];
    if (steviloVhoda == 3) {
      KodirajSkupino(vhod, skupina);
      steviloVhoda = 0;
      izhod(skupina);
      znakov += 4;
    }
  }
  if (zakljuci && steviloVhoda) {
    KoncnaSkupina(skupina);
    izhod(skupina);
    znakov += 4;
  }
  return znakov;
}

size_t RBase64::Kodiraj(const void *podatki, size_t n, RNizA &izhod, bool zakljuci) {
  // Room for the full groups, pending bytes included, plus one padded group. The text is appended
  // to what izhod already holds.
  izhod.Rezerviraj(izhod.VrniDolzino() + (steviloVhoda + n) / 3 * 4 + 4);
  return KodirajV(podatki, n, zakljuci, [&](const char *s) { izhod.Dodaj(s, 4); });
}

// The buffer needs room for the full groups, a padded group and the final 0, which the result does
// not count.
size_t RBase64::Kodiraj(const void *podatki, size_t n, char *izhod, bool zakljuci) {
  size_t m = KodirajV(podatki, n, zakljuci, [&](const char *s) {
    for (int i = 0; i < 4; ++i) *izhod++ = s[i];
  });
  *izhod = 0;
  return m;
}

// The result counts characters produced, even if the stream failed on the way, so the caller must
// check the state of tok.
size_t RBase64::Kodiraj(const void *podatki, size_t n, RTokPodatkov &tok, bool zakljuci) {
  return KodirajV(podatki, n, zakljuci, [&](const char *s) {
    for (int i = 0; i < 4; ++i)
      if (tok.VrniStanje() >= 0) tok.Pisi(s + i, 1);
  });
}

template <class Izhod>
size_t RBase64::DekodirajV(const char *besedilo, bool *konec, Izhod izhod) {
  bool k = false;
  size_t bajtov = 0;
  for (const char *c = besedilo; c && *c; ++c) {
    int v = Vrednost(static_cast<unsigned char>(*c));
    if (v < 0) continue;
    znaki[steviloZnakov++] = static_cast<unsigned char>(v);
    if (steviloZnakov < 4) continue;
    unsigned char b[3];
    size_t m = DekodirajSkupino(znaki, b);
    steviloZnakov = 0;
    izhod(b, m);
    bajtov += m;
    // A short group ends the data; text after it is not read.
    if (m < 3) {
      k = true;
      break;
    }
  }
  if (konec) *konec = k;
  return bajtov;
}

size_t RBase64::Dekodiraj(const char *besedilo, RTokPodatkov &tok, bool *konec) {
  return DekodirajV(besedilo, konec, [&](const unsigned char *b, size_t m) {
    for (size_t i = 0; i < m; ++i) tok.Pisi(b + i, 1);
  });
}

// Up to three bytes are written for every four characters, counting those still pending in znaki.
// No terminator is added.
size_t RBase64::Dekodiraj(const char *besedilo, void *izhod, bool *konec) {
  auto *o = static_cast<unsigned char *>(izhod);
  return DekodirajV(besedilo, konec, [&](const unsigned char *b, size_t m) {
    for (size_t i = 0; i < m; ++i) *o++ = b[i];
  });
}

// ---- RBase64Tok ----

RBase64Tok::RBase64Tok(size_t skupin, RTokPodatkov *notranji) : skupinVVrstici(skupin) {
  if (notranji) RBase64Tok::Pripni(notranji);
}

int32_t RBase64Tok::Pripni(RTokPodatkov *notranji) {
  // Decoded bytes left over from an earlier inner stream are dropped, and line counting starts
  // afresh.
  naVoljo = naslednji = 0;
  skupinVVrstico = 0;
  return RPretvornikToka::Pripni(notranji);
}

void RBase64Tok::PisiZnake(const char *z, size_t n) {
  for (size_t i = 0; i < n; ++i)
    if (notranji_->VrniStanje() >= 0) notranji_->Pisi(z + i, 1);
}

RTokPodatkov *RBase64Tok::Odpni() {
  // The padded group has to be written before the base class lets go of the inner stream.
  if (steviloVhoda && notranji_) {
    char skupina[4];
    KoncnaSkupina(skupina);
    PisiZnake(skupina, 4);
  }
  return RPretvornikToka::Odpni();
}

size_t RBase64Tok::Pisi(const void *podatki, size_t n) {
  if (!ImaNotranjega()) return 0;
  const auto *p = static_cast<const unsigned char *>(podatki);
  char skupina[4];
  for (size_t i = 0; i < n; ++i) {
    vhod[steviloVhoda++] = p[i];
    if (steviloVhoda < 3) continue;
    steviloVhoda = 0;
    // The break comes before the group that would overfill the line, so no line break is left at
    // the end. With 2 groups to a line, the third raises the count to 3, writes the break and
    // counts as 1.
    if (++skupinVVrstico > skupinVVrstici) {
      PisiZnake("\n", 1);
      skupinVVrstico = 1;
    }
    KodirajSkupino(vhod, skupina);
    PisiZnake(skupina, 4);
  }
  return n;
}

size_t RBase64Tok::Beri(void *medpomnilnik, size_t n) {
  if (!ImaNotranjega()) return 0;
  auto *o = static_cast<unsigned char *>(medpomnilnik);
  size_t dostavljeno = 0;
  while (n > 0) {
    // Bytes of a group that did not fit into the previous request are delivered first. Reading 2
    // bytes at a time, the second call takes the third byte and only then decodes another group.
    if (naVoljo == 0) {
      while (steviloZnakov < 4) {
        unsigned char c;
        notranji_->BeriElemente(&c, 1, 1);
        NastaviStanje(notranji_->VrniStanje());
        // Checked before c is used, as a failed read may not have set it. Characters already
        // collected stay in znaki.
        if (VrniStanje() < 0) return dostavljeno;
        int v = Vrednost(c);
        if (v >= 0) znaki[steviloZnakov++] = static_cast<unsigned char>(v);
      }
      naVoljo = DekodirajSkupino(znaki, dekodirano);
      steviloZnakov = 0;
      naslednji = 0;
      // With 10 bytes still wanted and a group of 2, n drops to 2 and the loop ends without
      // reading past the padding.
      if (naVoljo < 3 && n > naVoljo) n = naVoljo;  // the data end with this group
    }
    o[dostavljeno++] = dekodirano[naslednji++];
    --naVoljo;
    --n;
  }
  return dostavljeno;
}
