// The word preparation rules of the English, Albanian and German variants.
#include <algorithm>

#include "lang/parser/pogledbesed.h"
#include "lang/parser/razlicice/razlicice.h"

namespace {

char C(const char *m, int k) { return CrkaMsd(m, k); }
using B = const TOznakaBesede &;

// Limits a rule to one-word readings, so a multi-word expression starting at the same word keeps
// its reading.
bool Eno(B o) { return o.steviloBesed == 1; }

}  // namespace

// ---- English ---------------------------------------------------------------

int32_t JzAnalizaEN::RazresiHomografe(JzPodatkiBesedila *, int32_t) {
  if (!zbirka || !vhod) return 0;
  JzPogledBesed v(*this);
  for (int32_t i = 0; i < v.n; ++i) {
    if (v.JeEna(i, {"i", "is", "a", "as"}))
      v.Izloci(i, [](const char *m, B) { return C(m, 1) == 'S' && C(m, 2) == 'x'; });
    if (v.JeEna(i, {"i", "a"}))
      v.Izloci(i, [](const char *m, B) { return C(m, 1) == 'O' && C(m, 2) == 'i'; });
  }
  auto stevnik = [&](int32_t i) { return v.Ima(i, false, [](const char *m) { return C(m, 1) == 'K'; }); };
  for (int32_t j = 0; j < v.n; ++j) {
    if (v.JeEna(j, {"to", "!-", "!&ndash;"})) {
      // Between two numbers it joins a range.
      if (!(j >= 1 && v.VPovedi(j + 1) && stevnik(j - 1) && stevnik(j + 1)))
        v.Izloci(j, [](const char *m, B) {
          return C(m, 1) == 'V' && C(m, 2) == 'n' && C(m, 3) == 'e' && C(m, 4) == 'k';
        });
    } else if (v.Je(j, "on") && (!v.VZapisu(j + 1) || !v.JeEna(j + 1, {"!.", "!,", "!!", "!?"}))) {
      // "on" keeps its 'P' reading only when one of the listed marks follows; at the very end of
      // the record it loses it too.
      v.Izloci(j, [](const char *m, B o) { return Eno(o) && C(m, 1) == 'P'; });
    } else if (v.JeEna(j, {"cars", "so", "every"})) {
      v.Izloci(j, [](const char *m, B o) { return Eno(o) && C(m, 1) == 'S' && C(m, 2) == 'm'; });
    } else if (v.Je(j, "!He")) {
      v.Izloci(j, [](const char *m, B o) {
        return Eno(o) && ((C(m, 1) == 'O' && C(m, 2) == 'f') || (C(m, 1) == 'S' && C(m, 2) == 'm'));
      });
    } else if (v.Je(j, "!He's")) {
      v.Izloci(j, [](const char *m, B) { return C(m, 1) == 'P' && C(m, 2) == 's'; });
    } else if (v.Je(j, "in")) {
      v.Izloci(j, [](const char *m, B o) { return Eno(o) && C(m, 1) == 'S' && C(m, 2) == 'o'; });
    }
  }
  return 0;
}

// Looks at w and the word after it, and does nothing when w is the last word of the sentence. Some
// rules strip the right word, others the left.
int32_t JzAnalizaEN::ObdelajBesedo(int32_t w) {
  JzPogledBesed v(*this);
  if (!zbirka || !v.VPovedi(w) || !v.VPovedi(w + 1)) return 0;
  const int32_t x = w + 1;
  if (v.JeEna(w, {"the", "a", "an", "of"})) v.Izloci(x, [](const char *m, B) { return C(m, 1) == 'G'; });
  // The key array may be absent, and an id of 0 then switches off the next rule.
  const uint32_t biti = kljucneLeme ? kljucneLeme[KLJUC_EN_BE_V] : 0;
  // In "is running" the one-word 'S' readings of "running" go, provided it also has a 'G' reading
  // with 'i' as letter 3. Without that reading the word is left alone.
  if (biti && v.ImaBranje(w, [&](const char *, B o) { return o.idLeme == biti; }) &&
      v.Ima(x, false, [](const char *m) { return C(m, 1) == 'G' && C(m, 3) == 'i'; }))
    v.Izloci(x, [](const char *m, B o) { return Eno(o) && C(m, 1) == 'S'; });
  if (v.VsaZiva(x, [](const char *m) { return C(m, 1) == 'Z' && C(m, 2) == 's'; }))
    v.Izloci(w, [](const char *m, B) {
      const char c = C(m, 1), k = C(m, 2);
      return (c == 'P' && k != 'w' && k != 'y') || (c == 'Z' && C(m, 11) == 'p' && k != 'c') ||
             (c == 'K' && (k == 'v' || k == 'd') && C(m, 6) == 'b');
    });
  if (v.Je(w, "in") &&
      v.VsaZiva(x, [](const char *m) { return C(m, 1) == 'S' && (C(m, 2) == 'n' || C(m, 2) == 'k'); }))
    v.Izloci(w, [](const char *m, B) { return C(m, 1) == 'P' || C(m, 1) == 'S'; });
  // At least three words must precede "and", and no comma may stand right before it. The w > 2
  // test also keeps w - 1 in range.
  if (v.Je(w, "and") && w > 2 && !v.Je(w - 1, "!,")) {
    if (v.JeEna(x, {"gather", "make",  "take",  "print", "publish", "select", "ask",  "call",
                    "assign", "bring", "buy",   "cut",   "say",     "get",    "go",   "know",
                    "see",    "come",  "think", "look",  "want",    "use",    "find", "tell",
                    "work",   "seem",  "feel",  "try",   "leave",   "eat",    "give", "help"}))
      v.Izloci(x, [](const char *m, B) { return C(m, 1) == 'S'; });
    // "cut" and "come" stand in both lists, so after "and" they lose their 'S' readings above and
    // their 'P' readings here.
    if (v.JeEna(x, {"gathered", "made",    "taken",  "printed", "published", "selected", "asked",  "called",
                    "assigned", "brought", "bought", "cut",     "said",      "got",      "gone",   "seen",
                    "come",     "thought", "looked", "wanted",  "found",     "told",     "worked", "seemed",
                    "felt",     "tried",   "eaten",  "given",   "helped"}))
      v.Izloci(x, [](const char *m, B) { return C(m, 1) == 'P'; });
  }
  return 0;
}

// Needs three words inside the sentence. The rules run in order on the same words, so a reading
// dropped by one is gone for the next.
int32_t JzAnalizaEN::PreveriTrojico(int32_t w) {
  JzPogledBesed v(*this);
  if (!zbirka || !v.VPovedi(w) || !v.VPovedi(w + 2)) return 0;
  const int32_t x = w + 1, y = w + 2;
  if (v.Je(x, "of"))
    v.Izloci(w, [](const char *m, B o) { return Eno(o) && C(m, 1) == 'P' && C(m, 2) != 'g'; });
  const bool clen = v.JeEna(w, {"the", "a", "an"});
  if (clen && v.Ima(x, false, [](const char *m) { return C(m, 1) == 'S'; }) &&
      v.JeEna(y, {"for", "of", "to", ".", "!!"}))
    v.Izloci(
        x, [](const char *m, B o) { return Eno(o) && (C(m, 1) == 'R' || C(m, 1) == 'P') && C(m, 3) != 's'; });
  auto glagol = [](char k) { return [k](const char *m) { return C(m, 1) == 'G' && C(m, 3) == k; }; };
  // In "have finished the", only 'G' readings with 'd' as letter 3 stay in the middle word. Ima is
  // asked first, so the word cannot be left without a reading.
  if (v.JeEna(w, {"have", "has", "I've"}) && v.JeEna(y, {"the", "a", "an"}) && v.Ima(x, false, glagol('d')))
    v.Izloci(x, [&](const char *m, B) { return !glagol('d')(m); });
  // The same pattern across "to": in "want to go", "go" is cut to its 'G' readings with 'n' as
  // letter 3.
  if (v.Je(x, "to") &&
      v.JeEna(w, {"have", "has", "I've", "had", "want", "wants", "wanted", "wish", "wishes", "wished"}) &&
      v.Ima(y, false, glagol('n')))
    v.Izloci(y, [&](const char *m, B) { return !glagol('n')(m); });
  return 0;
}

// ---- Albanian --------------------------------------------------------------

int32_t JzAnalizaSQ::RazresiHomografe(JzPodatkiBesedila *, int32_t) {
  if (!zbirka || !vhod) return 0;
  JzPogledBesed v(*this);
  for (int32_t i = 0; i < v.n; ++i) {
    if (v.Je(i, "e")) {
      const bool mala = v.Je(i, "!e");
      // The 'l' readings go for any match of "e", but the 'S' readings only when the stricter "!e"
      // form matches too.
      v.Izloci(i, [&](const char *m, B) { return C(m, 19) == 'l' || (mala && C(m, 1) == 'S'); });
    } else if (v.Je(i, "!i")) {
      v.Izloci(i, [](const char *m, B) { return C(m, 1) == 'S'; });
    } else if (v.Je(i, "im")) {
      v.Izloci(i, [](const char *m, B) { return C(m, 1) == 'G'; });
    } else if (v.Je(i, "!H&euml;n&euml;")) {
      v.Izloci(i, [](const char *m, B) { return C(m, 1) == 'S' && C(m, 2) == 'i'; });
    } else if (v.Je(i, "me")) {
      v.Izloci(i, [](const char *m, B) { return C(m, 1) == 'R' && C(m, 2) == 'c'; });
    }
  }
  return 0;
}

// ---- German ----------------------------------------------------------------

int32_t JzAnalizaDE::ObdelajBesedo(int32_t w) {
  JzPogledBesed v(*this);
  if (!zbirka || !v.VPovedi(w)) return 0;
  const bool uber = v.Je(w, "&uuml;ber");
  v.Izloci(w, [&](const char *m, B o) {
    if (!(C(m, 1) == 'L' && C(m, 2) == 'e')) return false;
    // The next word is counted from the end of the reading: one of two words at w = 3 is checked
    // against word 5. The max treats a length of 0 as 1, so a reading is never compared with its
    // own word.
    const int32_t x = w + std::max(o.steviloBesed, 1);
    if (!v.VPovedi(x)) return true;
    const bool dovoljeno = v.Ima(x, false, [&](const char *n) {
      return C(n, 1) == 'K' || (C(n, 1) == 'R' && C(n, 2) == 'r') ||
             (!uber && C(n, 1) == 'S' && C(n, 4) == 'e' && C(n, 5) == 't');
    });
    return !dovoljeno;
  });
  return 0;
}

int32_t JzAnalizaDE::RazresiHomografe(JzPodatkiBesedila *, int32_t) {
  if (!zbirka || !vhod) return 0;
  JzPogledBesed v(*this);
  const int32_t n = v.n;
  for (int32_t i = 0; i < n; ++i) {
    if (v.JeEna(i, {"bis", "jungs", "mir", "das"}))
      v.Izloci(i, [](const char *m, B o) { return Eno(o) && C(m, 1) == 'S' && C(m, 2) == 'm'; });
    else if (v.Je(i, "als"))
      v.Izloci(i, [](const char *m, B o) { return Eno(o) && C(m, 1) == 'S' && C(m, 2) == 'i'; });
  }
  if (n <= 1) return 0;
  // The last word is never tested, as nothing could follow it.
  for (int32_t i = 0; i + 1 < n; ++i) {
    // An infinitive needs a verb that governs it further on.
    v.Izloci(i, [&](const char *m, B o) {
      if (!(C(m, 1) == 'G' && C(m, 3) == 'x')) return false;
      const int32_t od = i + std::max(o.steviloBesed, 1);
      // The search starts after the reading's own words and accepts either a 'u' form anywhere
      // later or a 'z' form directly after "zu".
      for (int32_t k = od; k < n; ++k) {
        if (v.Ima(k, false, [](const char *g) { return C(g, 1) == 'G' && C(g, 3) == 'u'; })) return false;
        if (k > 0 && v.Je(k - 1, "zu") &&
            v.Ima(k, false, [](const char *g) { return C(g, 1) == 'G' && C(g, 3) == 'z'; }))
          return false;
      }
      // Without such a verb the reading still survives directly before "und", "oder" or "wie", or
      // before a token that JeBesedniZeton rejects.
      if (v.VPovedi(od) && (v.JeEna(od, {"und", "oder", "wie"}) || !v.JeBesedniZeton(od))) return false;
      return true;
    });
  }
  return 0;
}
