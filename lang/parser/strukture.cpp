// JzPodatkiBesedila, the structure views (lang/records/podatkibesedila.h lists its files).
// The bracket, HTML and SVG views of a sentence, the expansion of its clause
// references into one tree text, and the canonical form of a tree text.
#include "lang/parser/strukture.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "base/nizi/niz.h"
#include "lang/codec/entitete.h"
#include "lang/codec/sgml.h"
#include "lang/parser/drevo.h"
#include "lang/parser/pisanje.h"
#include "lang/records/podatkibesedila.h"
#include "platform/codepage.h"

namespace {

// Pretvori writes heads of exactly this length, and the counting, HTML and SVG walks skip the same
// number of bytes, so a change of the head's form has to reach all of them. The letters c, k and s
// stand at offsets 2, 3 and 4.
constexpr size_t kGlava = 6;  // "[[" c k s "|"
constexpr size_t kPrehodSta = 29;
// Equal to the length of "*(-POV:(-STC", so the walk starts right behind the matched prefix.
constexpr size_t kPrehodStc = 12;

// Barva takes these in turn with a fixed count of 6: level 1 is black, level 2 DarkViolet, level 6
// red and level 7 black again. Adding a colour means changing that count too.
const char *const kBarve[] = {"black", "DarkViolet", "blue", "green", "orange", "red"};

// The colour of nesting level k (1 and up).
const char *Barva(int32_t k) { return k < 1 ? kBarve[0] : kBarve[(k - 1) % 6]; }

// The segment's text, null when it has none.
const char *BesediloSegmenta(const JzPodatkiBesedila &z, int32_t s) {
  // The segment number may come straight from a reference in the text, so its range is tested
  // before the array is read. A text number of 0 or less means no text.
  if (s < 0 || s >= z.steviloSegmentov || !z.segmentBesedilo || z.segmentBesedilo[s] <= 0) return nullptr;
  return z.VrniNiz(z.segmentBesedilo[s]);
}

// The segment number of a clause reference at p (just after its "@"): the
// digits up to ")", "," or "."; -1 without digits or past INT32_MAX.
int32_t StevilkaSklica(const char *p) {
  // The starting -1 is what callers see when no number could be read, and each of them tests for n
  // >= 0 before using it as an index.
  int32_t n = -1;
  PreberiDesetisko(p, &n);
  return n;
}

// The head of a segment text's view and how far its clause node's opening
// reaches; false when the text begins no clause.
bool Glava(const char *t, char glava[kGlava + 1], size_t &prehod) {
  if (ImaNaMestu(t, 0, "*(-POV:(-STA") || ImaNaMestu(t, 0, "*(-POV:(=STA")) {
    // Offset 12 is the first character after the 12 characters of either accepted prefix.
    const char vrsta = ZnakDrevesa(t, 12);
    const char *vzorec = "[[-x-|";
    // Stays 0 when the pattern already holds its final letters. Only the kinds d and g put a
    // letter of their own at offset 4, so kind d followed by "p" gives "[[-dp|".
    char cetrti = 0;
    switch (vrsta) {
      case 'd':
        vzorec = "[[-d-|";
        cetrti = ZnakDrevesa(t, 13);
        break;
      case 'g':
        vzorec = "[[-g-|";
        // The search for "(-VPR" covers the whole text, later alternatives included, and wins over
        // the letter at offset 16.
        cetrti = std::strstr(t, "(-VPR") ? 'r' : ZnakDrevesa(t, 16);
        break;
      case 'j': vzorec = "[[-dg|"; break;
      case 'o': vzorec = "[[-o-|"; break;
      case 'r': vzorec = "[[-r-|"; break;
      case 'v': vzorec = "[[-gr|"; break;
    }
    std::memcpy(glava, vzorec, kGlava + 1);
    if (cetrti) glava[4] = cetrti;
    prehod = kPrehodSta;
  } else if (ImaNaMestu(t, 0, "*(-POV:(-STC")) {
    std::memcpy(glava, "[[-y-|", kGlava + 1);
    prehod = kPrehodStc;
  } else {
    prehod = 0;
    return false;
  }
  // A text shorter than the clause opening is walked from its end.
  prehod = std::min(prehod, std::strlen(t));
  return true;
}

// One piece of a clause's view: either a word or the finished view of a referenced clause. Both
// carry a word position, so they can be put into one order.
struct Clen {
  // The word's number, or for a referenced clause the smallest word number found in it; -1 when it
  // shows no word.
  int32_t polozaj;
  RNizA besedilo;
};

// Writes the head, walks the first alternative to collect words and referenced clauses as items,
// then writes the items by word position. References are followed by recursion, with the flags in
// uporabljeni shared by all levels. A result other than 0 leaves the output empty, and najmanjsi
// tells the calling level where to place this clause.
int32_t Pretvori(const JzPodatkiBesedila &z, const char *t, const char *izvor, RNizA &izhod,
                 uint8_t *uporabljeni, int32_t *najmanjsi, int32_t globina) {
  izhod.NastaviDolzino(0);
  if (najmanjsi) *najmanjsi = -1;
  if (!t) return 0;
  // Every segment is shown at most once, so no chain of references goes
  // deeper than the record has segments.
  if (globina > z.steviloSegmentov) return -1;
  int32_t najmanjsa = -1;
  auto vzemi = [&](int32_t p) {
    if (p >= 0 && (najmanjsa < 0 || p < najmanjsa)) najmanjsa = p;
  };

  char glava[kGlava + 1] = {};
  size_t i = 0;
  const bool zGlavo = Glava(t, glava, i);
  if (zGlavo) {
    const char *konec = std::strchr(t + i, '&');
    const char *vez = std::strstr(t + i, "(-VEZp");
    // The letter after "(-VEZp" replaces the "-" at offset 2, so "[[-x-|" becomes "[[kx-|" for the
    // letter k. A node behind the first "&" belongs to another alternative and does not count. The
    // SVG view later reads this letter back.
    if (vez && (!konec || vez < konec) && vez[6] && vez[6] != '&') glava[2] = vez[6];
    izhod.Dodaj(glava, kGlava);
  }

  std::vector<Clen> cleni;
  int32_t prejsnji = -1;      // the walk's previous word position
  size_t clenPrejsnjega = 0;  // and the item that shows it
  auto besede = [&](int32_t p) -> bool { return p >= 0 && p < z.steviloBesed; };
  // A space after the word at p when the source has one before the next
  // word (a word split in two starts where the first part does), once.
  auto presledek = [&](int32_t p, RNizA &niz) {
    // A word at offset 10 with length 4 ends at 14: a next word at 15 means a space, one at 14
    // means none. The last word of the record gets none either.
    if (p + 1 >= z.steviloBesed || z.odmikBesede[p + 1] <= z.odmikBesede[p] + z.dolzinaBesede[p]) return;
    if (niz.JePrazen() || niz[niz.VrniDolzino() - 1] != ' ') niz.Dodaj(" ", 1);
  };

  // The walk stops at the first "&", so only the first alternative of a segment is shown.
  while (t[i] && t[i] != '&') {
    const char c = t[i];
    if (c == '(' && ImaNaMestu(t, static_cast<int32_t>(i) + 2, "NOZ")) {
      // The whole NOZ node is passed over with its children. The lower limit of 1 keeps the loop
      // moving should no length be found.
      i += std::max<int32_t>(1, DolzinaPoddrevesa(t + i, 0));
      continue;
    }
    if (c == '[') {
      ++i;
      while (t[i] && t[i] != ']') {
        if (t[i] < '0' || t[i] > '9') {
          ++i;  // "/" gaps and separators
          continue;
        }
        int32_t p = -1;
        i += PreberiDesetisko(t + i, &p);
        // A number that names no word of the record is passed over and does not become the
        // previous word.
        if (!besede(p)) continue;
        // Words are told apart by their offset in the source, not by their number. If words 4 and
        // 5 both start at offset 20, word 4 makes the item and adds no space, as word 5 does not
        // start behind it; word 5 then adds the space if word 6 starts after a gap.
        if (prejsnji < 0 || z.odmikBesede[p] != z.odmikBesede[prejsnji]) {
          Clen clen{p, RNizA()};
          // The offsets must have been measured on this same source text. Without a source the
          // item holds at most a space, but positions and order are still worked out.
          if (izvor) clen.besedilo.Dodaj(izvor + z.odmikBesede[p], static_cast<size_t>(z.dolzinaBesede[p]));
          presledek(p, clen.besedilo);
          vzemi(p);
          // An index is kept rather than a pointer, because the vector may move its elements when
          // it grows.
          clenPrejsnjega = cleni.size();
          cleni.push_back(std::move(clen));
        } else {
          // Another reading of the same token: only its space counts.
          presledek(p, cleni[clenPrejsnjega].besedilo);
        }
        prejsnji = p;
      }
      continue;
    }
    if (c == '@') {
      const int32_t n = StevilkaSklica(t + i + 1);
      // Pass over the selector and the rest of the reference.
      ++i;
      while (t[i] && t[i] != ')' && t[i] != '&') ++i;
      // A reference to a segment already shown, or to a number outside the record, is left out
      // without failing the view.
      if (n >= 0 && n < z.steviloSegmentov && !uporabljeni[n]) {
        // Marked before the recursion, so a chain of references that comes back to this segment
        // finds it used and ends there.
        uporabljeni[n] = 1;
        const char *podrejeni = BesediloSegmenta(z, n);
        // A segment number that exists but has no text makes the whole view fail, unlike a number
        // out of range.
        if (!podrejeni) {
          izhod.NastaviDolzino(0);
          return -1;
        }
        Clen clen{-1, RNizA()};
        int32_t r = Pretvori(z, podrejeni, izvor, clen.besedilo, uporabljeni, &clen.polozaj, globina + 1);
        if (r != 0) {
          izhod.NastaviDolzino(0);
          return r;
        }
        // The referenced clause's smallest position counts for this clause too, so a clause whose
        // first word lies deep inside is still placed by that word.
        vzemi(clen.polozaj);
        cleni.push_back(std::move(clen));
      }
      continue;
    }
    ++i;
  }

  // By position, the first found on ties; an item at the previous one's
  // position is left out.
  std::vector<bool> vzeto(cleni.size(), false);
  // Needed because zadnji starts at 0: without it a first item at position 0 would look like a
  // repeat and be dropped.
  bool prvi = true;
  int32_t zadnji = 0;
  for (size_t k = 0; k < cleni.size(); ++k) {
    size_t m = cleni.size();
    // Picks the smallest free position; the strict comparison keeps the item found first on ties.
    // Positions 7, 3, 3, 5 come out as 3, 5, 7, the second 3 being skipped below.
    for (size_t j = 0; j < cleni.size(); ++j)
      if (!vzeto[j] && (m == cleni.size() || cleni[j].polozaj < cleni[m].polozaj)) m = j;
    vzeto[m] = true;
    if (!prvi && cleni[m].polozaj == zadnji) continue;
    prvi = false;
    zadnji = cleni[m].polozaj;
    izhod.Dodaj(cleni[m].besedilo.VrniNiz(), cleni[m].besedilo.VrniDolzino());
  }
  // Only a group that was opened is closed.
  if (zGlavo) izhod.Dodaj("]]", 2);
  if (najmanjsi) *najmanjsi = najmanjsa;
  return 0;
}

// Appends "&#xN;" for a code point.
void DodajStevilcno(RNizA &izhod, uint32_t tocka) {
  // Eight hexadecimal digits with "&#x", ";" and the terminator take 13 bytes, so any 32-bit value
  // fits.
  char b[16];
  int n = std::snprintf(b, sizeof b, "&#x%X;", tocka);
  izhod.Dodaj(b, static_cast<size_t>(n));
}

// Appends the character at t for markup, a whole reference at once, and
// returns the bytes it took. "&", "<", ">" and '"' are escaped; a named
// reference stays as it is in HTML and becomes numeric in SVG, which knows
// no names beyond XML's own.
size_t DodajZaOznacevanje(RNizA &izhod, const char *t, bool svg) {
  // Taken as unsigned so that code-page bytes from 0x80 up compare as such and not as negative
  // numbers.
  const unsigned char c = static_cast<unsigned char>(*t);
  switch (c) {
    case '<': izhod += "&lt;"; return 1;
    case '>': izhod += "&gt;"; return 1;
    case '"': izhod += "&quot;"; return 1;
    case '&': {
      // The result is the offset of ";" counted from behind the "&". For "&amp;" it is 3, and the
      // whole reference takes 3 + 2 = 5 bytes.
      ptrdiff_t konec = PoisciKonecEntitete(t + 1, 40);
      if (konec > 1 && t[1] == '#') {
        bool sest = t[2] == 'x' || t[2] == 'X';
        ptrdiff_t k = sest ? 3 : 2;
        // Starts false when nothing stands between the prefix and ";", so "&#x;" is not taken for
        // a reference and its "&" is escaped.
        bool stevke = k < konec + 1;
        for (; k < konec + 1; ++k) {
          char d = t[k];
          bool je = (d >= '0' && d <= '9') || (sest && ((d >= 'a' && d <= 'f') || (d >= 'A' && d <= 'F')));
          if (!je) stevke = false;
        }
        if (stevke) {
          izhod.Dodaj(t, static_cast<size_t>(konec) + 2);
          return static_cast<size_t>(konec) + 2;
        }
      } else if (konec > 0) {
        // A name that is not found falls through to the plain "&" case, and the rest of it is then
        // copied character by character by later calls.
        if (const char16_t *v = NajdiEntiteto(t + 1, static_cast<size_t>(konec))) {
          if (!svg) {
            izhod.Dodaj(t, static_cast<size_t>(konec) + 2);
          } else {
            for (size_t u = 0; u < 3 && v[u]; ++u) {
              uint32_t tocka = v[u];
              // Two surrogate units make one code point: D835 and DC9C give 0x10000 + (0x35 << 10)
              // + 0x9C = 0x1D49C. Written separately they would be invalid references in XML.
              if (tocka >= 0xD800 && tocka < 0xDC00 && v[u + 1] >= 0xDC00 && v[u + 1] < 0xE000) {
                tocka = 0x10000 + ((tocka - 0xD800) << 10) + (v[u + 1] - 0xDC00);
                ++u;
              }
              DodajStevilcno(izhod, tocka);
            }
          }
          return static_cast<size_t>(konec) + 2;
        }
      }
      izhod += "&amp;";
      return 1;
    }
  }
  if (svg && c >= 0x80) {
    // XML without a declaration is UTF-8: a code-page byte goes as its code point.
    char b = static_cast<char>(c);
    // U+FFFD, the replacement character, stands in when the byte cannot be converted. Byte 0x9A of
    // code page 1250 becomes "&#x161;".
    WCHAR w = 0xFFFD;
    if (MultiByteToWideChar(1250, 0, &b, 1, &w, 1) != 1) w = 0xFFFD;
    DodajStevilcno(izhod, w);
    return 1;
  }
  // XML 1.0 allows no control characters below 0x20 except tab, line feed and carriage return, so
  // the others become a space.
  if (svg && c < 0x20 && c != '\t' && c != '\n' && c != '\r') {
    izhod += " ";
    return 1;
  }
  izhod.Dodaj(t, 1);
  return 1;
}

// The format must match b: with a text it takes a number, a text and a number, without one just
// the two numbers. A format may leave out the last number, as printf functions ignore surplus
// arguments.
void Dodajf(RNizA &izhod, const char *oblika, int32_t a, const char *b, int32_t c) {
  char vrstica[160];
  int n = b ? std::snprintf(vrstica, sizeof vrstica, oblika, a, b, c)
            : std::snprintf(vrstica, sizeof vrstica, oblika, a, c);
  // snprintf returns the length the full text would have had, so it is cut to the 159 characters
  // the buffer can hold.
  if (n > 0) izhod.Dodaj(vrstica, std::min<size_t>(static_cast<size_t>(n), sizeof vrstica - 1));
}

}  // namespace

// Without flags from the caller each call starts fresh. Flags passed in need one entry per segment
// and keep their marks afterwards, so several calls can share them and show no referenced segment
// twice.
int32_t JzPodatkiBesedila::PretvoriSegment(const char *besedilo, int32_t segment, const char *izvor,
                                           RNizA &izhod, uint8_t *uporabljeni, int32_t *najmanjsi) const {
  std::vector<uint8_t> lastni;
  if (!uporabljeni) {
    lastni.assign(static_cast<size_t>(std::max(steviloSegmentov, 1)), 0);
    uporabljeni = lastni.data();
  }
  // A segment never shows itself again inside its own view.
  if (segment >= 0 && segment < steviloSegmentov) uporabljeni[segment] = 1;
  return Pretvori(*this, besedilo, izvor, izhod, uporabljeni, najmanjsi, 0);
}

// Works in two passes: the first counts the references to each segment, the second starts a view
// only from segments nobody refers to. The others appear inside the segment that refers to them.
int32_t JzPodatkiBesedila::SestaviStrukturo(int32_t poved, const char *izvor, RNizA &izhod) const {
  izhod.NastaviDolzino(0);
  if (poved < 0 || poved >= steviloPovedi || povedBesedilo[poved] == 0) return -1;
  const int32_t prvi = povedPrviSegment[poved];
  const int32_t konec = std::min(steviloSegmentov, prvi + povedSteviloSegmentov[poved]);
  const size_t n = static_cast<size_t>(std::max(steviloSegmentov, 1));
  std::vector<uint8_t> uporabljeni(n, 0);
  // Sized for all segments of the record, not just the sentence's, because a reference is checked
  // only against the record's range.
  std::vector<int32_t> sklici(n, 0);
  for (int32_t s = std::max(prvi, 0); s < konec; ++s) {
    const char *t = BesediloSegmenta(*this, s);
    // Continuation segments neither count as a source of references nor start a view of their own.
    if (!t || segmentNadaljevanje[s]) continue;
    for (const char *p = std::strchr(t, '@'); p; p = std::strchr(p + 1, '@')) {
      int32_t m = StevilkaSklica(p + 1);
      if (m >= 0 && m < steviloSegmentov) ++sklici[static_cast<size_t>(m)];
    }
  }
  RNizA del;
  for (int32_t s = std::max(prvi, 0); s < konec; ++s) {
    const char *t = BesediloSegmenta(*this, s);
    if (!t || segmentNadaljevanje[s] || uporabljeni[static_cast<size_t>(s)] || sklici[static_cast<size_t>(s)])
      continue;
    uporabljeni[static_cast<size_t>(s)] = 1;
    int32_t r = Pretvori(*this, t, izvor, del, uporabljeni.data(), nullptr, 0);
    // One failed part empties the whole result, so a caller never gets half a sentence.
    if (r != 0) {
      izhod.NastaviDolzino(0);
      return r;
    }
    izhod.Dodaj(del.VrniNiz(), del.VrniDolzino());
  }
  return 0;
}

// Expects t at the "[[" of a group and counts the stretches of text lying directly in it; a nested
// group ends a stretch. "[[-x-|a [[-r-|b]]c]]" gives 2, for "a " and "c", while "b" lies one level
// deeper.
int32_t PrestejClene(const char *t) {
  if (!t) return 0;
  int32_t globina = 0, tekov = 0;
  bool vTeku = false;
  for (size_t i = 0; t[i];) {
    if (t[i] == '[' && t[i + 1] == '[') {
      ++globina;
      vTeku = false;
      // Over the head, never past the text's end.
      size_t k = 0;
      while (k < kGlava && t[i]) ++i, ++k;
      continue;
    }
    if (t[i] == ']' && t[i + 1] == ']') {
      // The end of the starting group ends the count, so what follows the group is not looked at.
      // A text that begins with a stray "]]" gives 0.
      if (globina <= 1) return tekov;
      --globina;
      i += 2;
      continue;
    }
    if (globina == 1 && !vTeku) {
      ++tekov;
      vTeku = true;
    }
    ++i;
  }
  return tekov;
}

// Returns 0 on success, 255 for a sentence that does not exist or has no text, 254 when the view
// cannot be built and 253 when it is empty; in the last three cases the output is empty.
int32_t JzPodatkiBesedila::ZapisiStrukturoHTML(int32_t poved, const char *izvor, RNizA &izhod) const {
  izhod.NastaviDolzino(0);
  if (poved < 0 || poved >= steviloPovedi || povedBesedilo[poved] == 0) return 255;
  RNizA pogled;
  if (SestaviStrukturo(poved, izvor, pogled) != 0) return 254;
  if (pogled.JePrazen()) return 253;
  const char *t = pogled.VrniNiz();
  int32_t raven = 0;
  auto odpri = [&](int32_t k) {
    izhod += "<font color =\"";
    izhod += Barva(k);
    izhod += "\">";
  };
  const size_t dolzina = pogled.VrniDolzino();
  for (size_t i = 0; t[i];) {
    // The length test makes sure that skipping a head cannot pass the terminator; a "[[" too close
    // to the end is written as text.
    if (t[i] == '[' && t[i + 1] == '[' && i + kGlava <= dolzina) {
      // The outer colour is closed before the inner one opens, so font elements are never nested.
      // After an inner group ends, the outer colour is opened again below for the words that
      // follow.
      if (raven > 0) izhod += "</font>";
      odpri(++raven);
      i += kGlava;
    } else if (t[i] == ']' && t[i + 1] == ']' && raven > 0) {
      izhod += "</font>";
      if (--raven > 0) odpri(raven);
      i += 2;
    } else {
      i += DodajZaOznacevanje(izhod, t + i, false);
    }
  }
  return 0;
}

// Returns the deepest nesting level, or -1, -2 or -3 for no sentence, a failed view and an empty
// view. Each stretch of words becomes one visible "S", with the words in its title element.
int32_t JzPodatkiBesedila::ZapisiStrukturoSVG(int32_t poved, const char *izvor, RNizA &izhod,
                                              JzZbirka *) const {
  izhod.NastaviDolzino(0);
  if (poved < 0 || poved >= steviloPovedi || povedBesedilo[poved] == 0) return -1;
  RNizA pogled;
  if (SestaviStrukturo(poved, izvor, pogled) != 0) return -2;
  if (pogled.JePrazen()) return -3;
  const char *t = pogled.VrniNiz();
  izhod += "<title>S-struktura</title>\n<text x=\"0\" y=\"0\" fill=\"black\">\n";

  // Per level: its words' run count; the group's connective waits for its
  // first word.
  std::vector<int32_t> tekov(1, 0);
  // ravenBesede is the level of the last "S" drawn; -1 means none yet, which keeps a stroke from
  // being drawn before the first.
  int32_t raven = 0, najglobja = 0, ravenBesede = -1;
  char vez = 0;
  bool odprta = false;
  auto visina = [](int32_t k) { return 25 * k; };
  // Ends an open "S" and adds the level's count when it is above 1. It reads raven, so it has to
  // run before the level changes, both when a group opens and when it closes.
  auto zapri = [&](const char *stevec) {
    if (odprta) izhod += "</title>S</tspan>\n";
    odprta = false;
    if (tekov[static_cast<size_t>(raven)] > 1)
      Dodajf(izhod, stevec, visina(raven), Barva(raven), tekov[static_cast<size_t>(raven)]);
  };
  const size_t dolzina = pogled.VrniDolzino();
  for (size_t i = 0; t[i];) {
    if (t[i] == '[' && t[i + 1] == '[' && i + kGlava <= dolzina) {
      zapri("<tspan dx=\"-7\" y=\"%d\" fill=\"%s\" font-size=\"15px\">/%d</tspan>\n");
      ++raven;
      najglobja = std::max(najglobja, raven);
      // The level grows by one at a time, so one new entry is enough. A later group on the same
      // level overwrites the count just below.
      if (tekov.size() <= static_cast<size_t>(raven)) tekov.push_back(0);
      tekov[static_cast<size_t>(raven)] = PrestejClene(t + i);
      // Held back until the next words are drawn. A nested group that opens before any word
      // replaces the letter with its own.
      vez = t[i + 2] == '-' ? 0 : t[i + 2];
      i += kGlava;
      continue;
    }
    if (t[i] == ']' && t[i + 1] == ']' && raven > 0) {
      zapri("<tspan dx=\"-6\" y=\"%d\" fill=\"%s\" font-size=\"15px\">/%d</tspan>\n");
      --raven;
      i += 2;
      continue;
    }
    // Runs only at the first character of a stretch; strokes, the connective sign and the opening
    // of the "S" all have to be written before any text goes into the title.
    if (!odprta) {
      if (ravenBesede >= 0 && raven > ravenBesede) {
        Dodajf(izhod, "<tspan dx=\"-1\" y=\"%d\" fill=\"black\" font-size=\"50px\">/</tspan>\n",
               visina(raven), nullptr, 0);
      } else if (ravenBesede >= 0 && raven < ravenBesede) {
        // The stroke grows with the levels climbed: from level 3 to level 1 it is 40 * 2 + 10 = 90
        // px, set at the height of level 3, which is 75.
        Dodajf(izhod, "<tspan dx=\"-1\" y=\"%d\" fill=\"black\" font-size=\"%dpx\">\\</tspan>\n",
               visina(ravenBesede), nullptr, 40 * (ravenBesede - raven) + 10);
      }
      const char *znak = nullptr;
      switch (vez) {
        case 'k': znak = "&#x21D2;"; break;
        case 'l': znak = "&#x2228;"; break;
        case 'o': znak = "="; break;
        case 'p': znak = "&#x2260;"; break;
        case 'r': znak = "&gt;="; break;
        case 'v': znak = "+"; break;
      }
      // Cleared so that the sign stands only before the group's first words, not again after a
      // nested group.
      vez = 0;
      if (znak) {
        Dodajf(izhod, "<tspan dx=\"0\" y=\"%d\" fill=\"black\" font-size=\"30px\">", visina(raven), nullptr,
               0);
        izhod += znak;
        izhod += "</tspan>\n";
      }
      Dodajf(izhod, "<tspan dx=\"0\" y=\"%d\" fill=\"%s\" font-size=\"30px\"><title>", visina(raven),
             Barva(raven), 0);
      odprta = true;
      ravenBesede = raven;
    }
    i += DodajZaOznacevanje(izhod, t + i, true);
  }
  if (odprta) izhod += "</title>S</tspan>\n";
  izhod += "</text>\n";
  return najglobja;
}

// Joins the sentence's segments with "&" and replaces each reference "(@n.m)" by alternative m of
// segment n until none is left. Returns 0 on success, 254 for a missing or too small buffer and
// 255 for a bad sentence number or reference; on failure a usable buffer holds an empty string.
int32_t JzPodatkiBesedila::RazsiriPoved(int32_t poved, char *izhod, int32_t kapaciteta, bool nadaljevanja,
                                        bool alternative) const {
  if (!izhod || kapaciteta < 1) return 254;
  izhod[0] = 0;
  if (poved < 0 || poved >= steviloPovedi) return 255;
  RNizA drevo;
  const size_t najvec = static_cast<size_t>(kapaciteta) - 1;
  auto neuspeh = [&](int32_t koda) {
    izhod[0] = 0;
    return koda;
  };
  const int32_t prvi = std::max(povedPrviSegment[poved], 0);
  const int32_t konec = std::min(steviloSegmentov, povedPrviSegment[poved] + povedSteviloSegmentov[poved]);
  std::vector<uint8_t> razsirjeni(static_cast<size_t>(std::max(steviloSegmentov, 1)));
  for (int32_t s = prvi; s < konec; ++s) {
    const char *t = BesediloSegmenta(*this, s);
    if (!t || (segmentNadaljevanje[s] && !nadaljevanja)) continue;
    if (!drevo.JePrazen()) drevo += "&";
    // Everything before this point is finished. Searching for references and dropping punctuation
    // both start here, so earlier parts are not touched again.
    const size_t zacetek = drevo.VrniDolzino();
    size_t dolzina = std::strlen(t);
    if (!alternative) {
      if (const char *a = std::strchr(t, '&')) dolzina = static_cast<size_t>(a - t);
    }
    if (drevo.VrniDolzino() + dolzina > najvec) return neuspeh(254);
    drevo.Dodaj(t, dolzina);
    // The flags are cleared for each part, so different parts may expand the same segment, but a
    // second use within one part fails with 255.
    std::fill(razsirjeni.begin(), razsirjeni.end(), 0);

    // Each round searches again from the part's start, so references inside inserted text are
    // expanded too. It must end, since every round either marks a segment not yet used or returns
    // with a failure.
    for (;;) {
      const char *d = drevo.VrniNiz();
      const char *sklic = std::strstr(d + zacetek, "(@");
      if (!sklic) break;
      const size_t mesto = static_cast<size_t>(sklic - d);
      int32_t n = -1, m = 0;
      size_t k = mesto + 2;
      k += static_cast<size_t>(PreberiDesetisko(d + k, &n));
      // The number after the point counts alternatives from 0: "(@12.2)" takes the third
      // alternative of segment 12, and "(@12)" the first.
      if (d[k] == '.') {
        ++k;
        k += static_cast<size_t>(PreberiDesetisko(d + k, &m));
      }
      while (d[k] && d[k] != ')') ++k;
      if (d[k] == ')') ++k;
      const char *vir = BesediloSegmenta(*this, n);
      // The range tests stand before the flag is read, as n comes from the text and may be -1 or
      // too large.
      if (n < 0 || n >= steviloSegmentov || razsirjeni[static_cast<size_t>(n)] || !vir || m < 0)
        return neuspeh(255);
      razsirjeni[static_cast<size_t>(n)] = 1;
      for (int32_t j = 0; j < m; ++j) {
        vir = std::strchr(vir, '&');
        if (!vir) return neuspeh(255);
        ++vir;
      }
      if (*vir == '*') ++vir;
      // Takes off the outer clause node, whose closing parenthesis is removed after the insertion.
      // "*(-POV:(-STA[3]))" is thus inserted as "(-STA[3])".
      if (std::strncmp(vir, "(-POV:", 6) == 0) vir += 6;
      size_t vstavek = std::strcspn(vir, "&");
      RNizA nov(d, mesto);
      const size_t od = nov.VrniDolzino();
      nov.Dodaj(vir, vstavek);
      // Applied only to the range just inserted, so each inserted text gets it once and the text
      // around it is left alone.
      DvigniZnakeStevk(nov.VrniNiz(), od, nov.VrniDolzino());
      if (nov.VrniDolzino() > od && nov[nov.VrniDolzino() - 1] == ')')
        nov.NastaviDolzino(nov.VrniDolzino() - 1);
      nov += d + k;
      if (nov.VrniDolzino() > najvec) return neuspeh(254);
      // From here d and sklic no longer point to the current text; the next round fetches them
      // anew.
      drevo = std::move(nov);
    }

    // The sentence-end punctuation nodes of the part are dropped.
    RNizA ocisceno(drevo.VrniNiz(), zacetek);
    for (const char *p = drevo.VrniNiz() + zacetek; *p;) {
      if (std::strncmp(p, ",(-LOCk", 7) == 0) {
        // The node is taken to end at the first ")", that is, to have no children. Without a ")"
        // the text is kept as it is.
        const char *z = std::strchr(p, ')');
        if (z) {
          p = z + 1;
          continue;
        }
      }
      ocisceno.Dodaj(p, 1);
      ++p;
    }
    drevo = std::move(ocisceno);
  }
  std::memcpy(izhod, drevo.VrniNiz(), drevo.VrniDolzino());
  izhod[drevo.VrniDolzino()] = 0;
  return 0;
}

namespace {

// The character after "(" may be any mark, so "(-CLN" and "(=CLN" both match. Testing that it
// exists keeps the comparison from starting behind the terminator.
bool JeKoda(const char *t, size_t i, const char *koda) {
  return t[i] == '(' && t[i + 1] && std::strncmp(t + i + 2, koda, 3) == 0;
}

// Rule 1: CLN nodes, LOC nodes with first letter "z" and DOL nodes go with
// the comma that separates them from a sibling.
void IzpustiVozlisca(const char *t, RNizA &izhod) {
  for (size_t i = 0; t[i];) {
    if (JeKoda(t, i, "CLN") || JeKoda(t, i, "DOL") || (JeKoda(t, i, "LOC") && ZnakDrevesa(t + i, 5) == 'z')) {
      i += static_cast<size_t>(std::max<int32_t>(1, DolzinaPoddrevesa(t + i, 0)));
      // Exactly one comma goes with the node: "(-AAA),(-CLN),(-BBB)" becomes "(-AAA),(-BBB)". An
      // only child has no comma on either side, so nothing more is removed.
      if (t[i] == ',') {
        ++i;
      } else if (izhod.VrniDolzino() > 0 && izhod[izhod.VrniDolzino() - 1] == ',') {
        // The last child: its comma before it goes instead.
        izhod.NastaviDolzino(izhod.VrniDolzino() - 1);
      }
      continue;
    }
    izhod.Dodaj(t + i, 1);
    ++i;
  }
}

// Rule 2: the PFR siblings right after the first JED node go before it.
void PremakniPfr(const char *t, RNizA &izhod) {
  for (size_t i = 0; t[i]; ++i) {
    if (!JeKoda(t, i, "JED")) continue;
    const size_t jed = static_cast<size_t>(DolzinaPoddrevesa(t + i, 0));
    size_t k = i + jed;
    size_t pfr = k;
    while (std::strncmp(t + k, ",(-PFR", 6) == 0)
      k += 1 + static_cast<size_t>(DolzinaPoddrevesa(t + k + 1, 0));
    // A JED node without PFR siblings does not end the search; the first one that has them is
    // changed, and only that one.
    if (k == pfr) continue;
    izhod.Dodaj(t, i);
    // Leaves out the comma in front of the first PFR node and adds one after the last:
    // "(-JED),(-PFR),(-XYZ)" becomes "(-PFR),(-JED),(-XYZ)".
    izhod.Dodaj(t + pfr + 1, k - pfr - 1);
    izhod += ",";
    izhod.Dodaj(t + i, jed);
    izhod += t + k;
    return;
  }
  izhod += t;
}

}  // namespace

int32_t PoenostaviDrevo(const char *drevo, RNizA &izhod) {
  izhod.NastaviDolzino(0);
  if (!drevo) return 0;
  RNizA brez, premaknjeno;
  // Dropping comes before moving, because a dropped node may stand between JED and PFR: in
  // "(-JED),(-CLN),(-PFR)" the two become neighbours only after this step.
  IzpustiVozlisca(drevo, brez);
  PremakniPfr(brez.VrniNiz(), premaknjeno);
  izhod = premaknjeno;
  // The remaining changes are made in place and replace characters one for one, so this pointer
  // and the length n stay valid throughout the loop.
  char *t = izhod.VrniNiz();
  const size_t n = izhod.VrniDolzino();
  int32_t zavite = 0;
  static const char *const kImena[] = {"osebno ime (m)){0:", "osebno ime (&zcaron;)){0:", "priimek){0:"};
  for (size_t i = 0; i < n; ++i) {
    if (t[i] == '{') ++zavite;
    // A closing brace without an opening one is ignored, so the depth cannot go below 0 and hide
    // later braces.
    if (t[i] == '}' && zavite > 0) --zavite;
    if (t[i] != '(') continue;
    if (JeKoda(t, i, "NOZ")) std::memcpy(t + i + 2, "OSZ", 3);
    if (JeKoda(t, i, "XLE") && ZnakDrevesa(t + i, 5) == 'a' && ImaNaMestu(t + i, 7, "{a")) {
      const std::pair<int32_t, char> crke[] = {{10, 'a'}, {14, 'b'}, {17, 'a'}};
      for (auto [k, c] : crke) {
        char z = ZnakDrevesa(t + i, k);
        // Only offsets that already hold a letter are changed; "-" and the end of the text stay as
        // they are.
        if (z && z != '-') t[i + static_cast<size_t>(k)] = c;
      }
    }
    if (zavite > 0) {
      for (const char *ime : kImena) {
        size_t m = std::strlen(ime);
        // Replaces the single character after "{0:" with "0", so "(priimek){0:5" becomes
        // "(priimek){0:0". The first test makes sure that character still lies inside the text.
        if (i + 1 + m < n && std::strncmp(t + i + 1, ime, m) == 0) t[i + 1 + m] = '0';
      }
    }
  }
  return 0;
}
