// JzAnaliza1, segmentation (lang/parser/analiza1.h lists its files).
// Segmentation of a sentence: one walk over its tokens that decides before
// each one whether a segment boundary lies there (clause punctuation, words
// whose readings begin a clause, the language's boundary words, the
// clause-start rules). A multi-word reading covers the tokens after its
// first, and a covered token never opens a segment.
#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "lang/parser/analiza1.h"
#include "lang/parser/jezikovnebesede.h"
#include "lang/parser/pogledbesed.h"

namespace {

constexpr T_MEJA kNi = {MEJA_NI, 0};
constexpr T_MEJA kTrda0 = {MEJA_TRDA, 0};
constexpr T_MEJA kMehka0 = {MEJA_MEHKA, 0};

// The boundary words and word sequences of each language (the Slovenian
// ones: lang/parser/jezikovnebesede.h). A sequence has four places, the
// unused ones null; the boundary lies before its first word, and a table of
// them ends with four nulls.
const char *const kBesedeDE[] = {"und", "oder", "dass", "da&szlig;",    "aber", "als",
                                 "was", "wie",  "doch", "w&auml;hrend", "denn", nullptr};

const char *const kBesedeFR[] = {"et", "mais", "que", "avant", "si", "quand", "quoi", "qui", nullptr};

const char *const kBesedeSQ[] = {"dhe",
                                 "edhe",
                                 "q&euml;",
                                 "se",
                                 "n&euml;se",
                                 "ku",
                                 "kur",
                                 "teksa",
                                 "ngase",
                                 "mbasi",
                                 "meqen&euml;se",
                                 "meq&euml;",
                                 "sepse",
                                 "p&euml;rderisa",
                                 "kush",
                                 "&ccedil;far&euml;",
                                 "pse",
                                 "p&euml;rse",
                                 "megjith&euml;se",
                                 "mir&euml;po",
                                 "ama",
                                 "nga",
                                 "saq&euml;",
                                 "a",
                                 "pasi",
                                 "si&ccedil;",
                                 "apo",
                                 "derisa",
                                 "ve&ccedil;se",
                                 "ose",
                                 "por",
                                 nullptr};
// clang-format off
const char *const kZaporedjaSQ[] = {
    "e", "t&euml;", nullptr, nullptr,
    "e", "nuk", nullptr, nullptr,
    "p&euml;r", "t&euml;", nullptr, nullptr,
    "p&euml;r", "ta", nullptr, nullptr,
    "si", "dhe", nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr};
// clang-format on

const char *const kBesedeHR[] = {"i",
                                 "te",
                                 "kad",
                                 "jer",
                                 "po&scaron;to",
                                 "kako",
                                 "koliko",
                                 "a",
                                 "ali",
                                 "me&dstrok;utim",
                                 "stoga",
                                 "ako",
                                 "otkud",
                                 "otkuda",
                                 "gdje",
                                 "za&scaron;to",
                                 "iako",
                                 "dok",
                                 "&scaron;to",
                                 "tko",
                                 "&ccaron;iji",
                                 "da",
                                 "kada",
                                 nullptr};
// clang-format off
const char *const kZaporedjaHR[] = {
    "umjesto", "da", nullptr, nullptr,
    "bez", "da", nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr};
// clang-format on

const char *const kBesedeEN[] = {"and",          "that",       "that's",      "that&rsquo;s",
                                 "this",         "since",      "if",          "when",
                                 "which",        "how",        "where",       "because",
                                 "who",          "who'd",      "who&rsquo;d", "what",
                                 "whether",      "to",         "after",       "before",
                                 "as",           "reading",    "but",         "while",
                                 "so",           "than",       "her",         "your",
                                 "my",           "anyone",     "nobody",      "nothing",
                                 "all",          "i",          "i'm",         "i've",
                                 "i'd",          "you",        "you'd",       "you're",
                                 "you&rsquo;re", "he",         "he's",        "he&rsquo;s",
                                 "she",          "she's",      "she&rsquo;s", "it",
                                 "it's",         "it&rsquo;s", "we",          "we're",
                                 "we&rsquo;re",  "they",       "they're",     "they&rsquo;re",
                                 nullptr};
// clang-format off
const char *const kZaporedjaEN[] = {
    "there", "is", nullptr, nullptr,
    "there", "are", nullptr, nullptr,
    "there", "was", nullptr, nullptr,
    "there", "were", nullptr, nullptr,
    "there", "has", nullptr, nullptr,
    "there", "have", nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr};
// clang-format on

// The English subject forms, tested in every language: such a boundary word
// gives no soft boundary, it begins a clause only after two tokens of the
// open segment.
const char *const kOsebkiEN[] = {
    "i",          "they",          "she",         "we",   "he",          "they're",
    "she's",      "we're",         "he's",        "it's", "you're",      "you'd",
    "i've",       "they&rsquo;re", "she&rsquo;s", "i'd",  "we&rsquo;re", "he&rsquo;s",
    "it&rsquo;s", "you&rsquo;re",  "it",          "you",  nullptr};

// A table of such sequences with their first words hashed: most words
// start none of them, and those are answered by one lookup.
class RZaporedja {
 public:
  explicit RZaporedja(const char *const *zaporedja) : zaporedja_(zaporedja), prve_(PrveBesede(zaporedja)) {}

  // Some sequence of the table starts at i.
  bool Ujema(const JzPogledBesed &b, int32_t i) const {
    if (!b.VPovedi(i) || !b.JeEna(i, prve_)) return false;
    for (const char *const *m = zaporedja_; m[0]; m += 4) {
      int32_t k = 0;
      while (k < 4 && m[k] && b.VPovedi(i + k) && b.Je(i + k, m[k])) ++k;
      if (k == 4 || !m[k]) return true;
    }
    return false;
  }

 private:
  static JzSeznamBesed PrveBesede(const char *const *zaporedja) {
    std::vector<const char *> prve;
    for (const char *const *m = zaporedja; m[0]; m += 4) prve.push_back(m[0]);
    prve.push_back(nullptr);
    return JzSeznamBesed(prve.data());
  }

  const char *const *zaporedja_;
  JzSeznamBesed prve_;
};

// One walk over the current sentence.
class JzRazrez {
 public:
  JzRazrez(JzAnaliza1 &jedro) : j_(jedro), b_(jedro) {}

  void Razdeli();

 private:
  T_MEJA Locilo(int32_t i);
  T_MEJA Beseda(int32_t i, int32_t &c);
  int32_t AngleskiPredtest(int32_t i);
  int32_t RazredZacetka(int32_t i);
  bool JeMejnaBeseda(int32_t i);
  T_MEJA MejnaBeseda(int32_t i, int32_t e, int32_t &c);
  void PosodobiPokritje(int32_t i);

  JzAnaliza1 &j_;
  JzPogledBesed b_;
  int32_t zacetek_ = 0;       // first position of the open segment
  bool cakaMehka_ = false;    // the boundary that opened it was soft
  bool poZaklepaju_ = false;  // the next token starts a segment
  uint32_t pokritje_ = 0;     // tokens still covered by a multi-word reading
};

void JzRazrez::Razdeli() {
  const int32_t n = b_.n;
  for (int32_t i = 0; i <= n; ++i) {
    T_MEJA d = kNi;
    int32_t c = 0;
    if (i == n) {
      d = kTrda0;
    } else if (poZaklepaju_) {
      d = kTrda0;
      poZaklepaju_ = false;
    } else if (i > 0 && b_.Razred(i - 1) == RAZRED_NEKONCNA_PIKA) {
      d = kTrda0;
    } else if (!b_.JeBesedniZeton(i)) {
      d = Locilo(i);
    } else {
      d = Beseda(i, c);
      PosodobiPokritje(i);
      // The word after a colon starts a segment, covered or not.
      if (i > 0 && b_.Je(i - 1, "!:")) d.moc = MEJA_TRDA;
    }
    if (d.moc != MEJA_NI && zacetek_ < i) {
      T_SEGMENT &s = j_.segmenti[j_.steviloSegmentov++];
      std::memset(&s, 0, sizeof s);
      s.zacetek = zacetek_;
      s.konec = i;
      s.mehkaMeja = cakaMehka_ ? 1 : 0;
      s.kodaMeje = d.koda;
      // The last record takes the rest of the sentence.
      if (j_.steviloSegmentov == NAJVEC_SEGMENTOV) {
        s.konec = n;
        break;
      }
      cakaMehka_ = d.moc == MEJA_MEHKA;
      zacetek_ = i;
    }
    // A preposition that begins a clause keeps its cover for the pronoun.
    if (pokritje_ > 0 && c != 2) --pokritje_;
  }
}

T_MEJA JzRazrez::Locilo(int32_t i) {
  const int32_t w = b_.IndeksVZapisu(i);
  const JzPodatkiBesedila *z = j_.vhod;
  const char *t = j_.besediloKosa ? j_.besediloKosa + z->odmikBesede[w] : "";
  const size_t dolzina = j_.besediloKosa ? static_cast<size_t>(std::max(z->dolzinaBesede[w], 0)) : 0;
  auto Vsebuje = [&](char c) { return std::memchr(t, c, dolzina) != nullptr; };
  auto Enako = [&](const char *x) { return std::strlen(x) == dolzina && std::memcmp(t, x, dolzina) == 0; };
  if (Vsebuje(')')) {
    poZaklepaju_ = true;
    return kNi;
  }
  // A dash counts when a space follows it; at the record's end nothing is
  // glued to it.
  const bool presledekZa = !b_.VZapisu(i + 1) || b_.Odmik(i + 1) > b_.Odmik(i) + 1;
  if (Vsebuje(',') || (Vsebuje('-') && presledekZa) ||
      ((Enako("&ndash;") || Enako("&mdash;")) && presledekZa) || Vsebuje('(') || Enako(";"))
    return kTrda0;
  return kNi;
}

T_MEJA JzRazrez::Beseda(int32_t i, int32_t &c) {
  c = 0;
  if (pokritje_ > 0) return kNi;
  const int32_t e = j_.jezik == TJT_JEZIK_EN ? AngleskiPredtest(i) : 0;
  if (e == 3) poZaklepaju_ = true;
  c = RazredZacetka(i);
  T_MEJA d = kNi;
  if (e == 0 && c == 0 && !JeMejnaBeseda(i)) {
    auto Glagol = [](const char *m) { return m[0] == 'G'; };
    if (j_.jezik == TJT_JEZIK_SQ && i > 0 && b_.VPovedi(i + 1) && b_.Je(i, "e") &&
        b_.Ima(i - 1, false, Glagol) && b_.Ima(i + 1, false, Glagol))
      d = kTrda0;
  } else {
    d = MejnaBeseda(i, e, c);
    if (e != 0 || c != 0) return d;
  }
  if (j_.jezik == TJT_JEZIK_SL) return j_.ZacetekStavkaSL(i, d);
  if (j_.jezik == TJT_JEZIK_SQ) return j_.ZacetekStavkaSQ(i, d);
  return d;
}

int32_t JzRazrez::AngleskiPredtest(int32_t i) {
  TOznakaBesede *o;
  const int32_t k = b_.Branja(i, o);
  int32_t e = 0;
  for (int32_t r = 0; r < k; ++r) {
    if (!JzPogledBesed::Ziva(o[r])) continue;
    const char *m = b_.Msd(o[r]);
    const char c2 = CrkaMsd(m, 2);
    if (m[0] == 'V' && (c2 == 'd' || c2 == 'p' || c2 == 'v')) return 2;
    if (m[0] == 'O' && c2 == 's' && e == 0) e = 3;
    if (m[0] == 'P' && c2 == 'd') e = 1;
  }
  // An adjective counts only after a noun.
  if (e == 1 &&
      !(i > 0 && b_.Ima(i - 1, true, [](const char *m) { return m[0] == 'S' && CrkaMsd(m, 2) != 'x'; })))
    e = 0;
  return e;
}

int32_t JzRazrez::RazredZacetka(int32_t i) {
  const int32_t jezik = j_.jezik;
  if (jezik == TJT_JEZIK_EN)
    return b_.Ima(i, false, [](const char *m) { return ZacetekMsd(m, "Si"); }) ? 1 : 0;
  if (jezik != TJT_JEZIK_SL && jezik != TJT_JEZIK_HR && jezik != TJT_JEZIK_SQ) return 0;
  auto OdnosniZaimek = [](const char *m) {
    return m[0] == 'Z' && (CrkaMsd(m, 2) == 'v' || CrkaMsd(m, 2) == 'z');
  };
  TOznakaBesede *o;
  const int32_t k = b_.Branja(i, o);
  int32_t c = 0;
  for (int32_t r = 0; r < k; ++r) {
    if (!JzPogledBesed::Ziva(o[r])) continue;
    const char *m = b_.Msd(o[r]);
    if (jezik == TJT_JEZIK_SQ && ZacetekMsd(m, "Ep"))
      return b_.VPovedi(i + 1) && b_.Ima(i + 1, true, OdnosniZaimek) ? 2 : 0;
    if (OdnosniZaimek(m) && CrkaMsd(m, 6) != 'm' && CrkaMsd(m, 6) != 'o') return 1;
    if (m[0] == 'D')
      c = 2;
    else if (m[0] == 'O' && CrkaMsd(m, 2) == 's' && c == 0)
      c = 3;
  }
  if (c == 3) poZaklepaju_ = true;
  if (c != 2) return c;

  // A preposition begins a clause only before a relative word.
  if (!b_.VPovedi(i + 1)) return 0;
  int32_t q = i + 1;
  if (jezik == TJT_JEZIK_SQ && b_.VPovedi(i + 2) && b_.JeEna(i + 1, {"i", "e", "t&euml;", "s&euml;"}))
    q = i + 2;
  if (b_.Ima(q, true, [&](const char *m) {
        return OdnosniZaimek(m) || (ZacetekMsd(m, "Vved") && CrkaMsd(m, 5) == 'n');
      }))
    return 2;
  if (jezik == TJT_JEZIK_SL && b_.VPovedi(i + 2)) {
    // "v hiši, kateri ...", "s tem, ki": a noun or a particle between.
    char vmes = 0;
    b_.Ima(q, true, [&](const char *m) {
      if (ZacetekMsd(m, "So") || ZacetekMsd(m, "La")) vmes = m[0];
      return false;
    });
    if (vmes && b_.Ima(i + 2, true, [vmes](const char *m) {
          const char c2 = CrkaMsd(m, 2);
          if (m[0] != 'Z') return false;
          return vmes == 'S' ? c2 == 'z' && CrkaMsd(m, 6) == 'r' : c2 == 'z' || c2 == 'v';
        }))
      return 2;
  }
  return 0;
}

bool JzRazrez::JeMejnaBeseda(int32_t i) {
  static const JzSeznamBesed mejne(MejneBesedeSL), mejneBrezStresic(MejneBesedeBrezStresicSL),
      primerjalne(PrimerjalneBesedeSL), de(kBesedeDE), fr(kBesedeFR), sq(kBesedeSQ), hr(kBesedeHR),
      en(kBesedeEN);
  static const RZaporedja zaporedjaSL(MejnaZaporedjaSL), zaporedjaSQ(kZaporedjaSQ), zaporedjaHR(kZaporedjaHR),
      zaporedjaEN(kZaporedjaEN);
  switch (j_.jezik) {
    case TJT_JEZIK_SL:
      if (b_.JeEna(i, mejne) || zaporedjaSL.Ujema(b_, i)) return true;
      if (j_.parametri && j_.parametri->stikaloRazclembe && b_.JeEna(i, mejneBrezStresic)) return true;
      return b_.IndeksVZapisu(i) > 0 && !b_.JeEna(i - 1, {"ve&ccaron;", "manj"}) && b_.JeEna(i, primerjalne);
    case TJT_JEZIK_DE: return b_.JeEna(i, de);
    case TJT_JEZIK_FR: return b_.JeEna(i, fr);
    case TJT_JEZIK_SQ: return b_.JeEna(i, sq) || zaporedjaSQ.Ujema(b_, i);
    case TJT_JEZIK_HR: return b_.JeEna(i, hr) || zaporedjaHR.Ujema(b_, i);
    case TJT_JEZIK_EN: return b_.JeEna(i, en) || zaporedjaEN.Ujema(b_, i);
    default: return false;
  }
}

T_MEJA JzRazrez::MejnaBeseda(int32_t i, int32_t e, int32_t &c) {
  // After punctuation only a closing quotation sign or parenthesis and a
  // space leave the word free to start a segment.
  if (i > 0 && b_.JeLocilo(i - 1) && !(b_.PoPresledku(i) && (b_.JeNarekovaj(i - 1) || b_.Je(i - 1, "!)"))))
    return kNi;
  const bool sl = j_.jezik == TJT_JEZIK_SL;
  if (sl && b_.Je(i, "koliko")) c = 0;
  if (b_.Je(i, "prosim")) return kTrda0;
  if (j_.jezik == TJT_JEZIK_SQ && b_.Je(i, "se")) return kMehka0;
  static const JzSeznamBesed osebki(kOsebkiEN);
  if (e != 1 && c == 0 && !b_.JeEna(i, osebki)) return kMehka0;
  const int32_t pred = i - zacetek_;
  if (pred >= 2 || (pred >= 1 && c != 0)) {
    if (b_.Naslednja(i, {",", ".", "!!", "?"})) return kNi;
    if (sl && c == 1 && b_.Je(i, "kaj") && b_.Naslednja(i, {"drugega"})) return {MEJA_MEHKA, 2};
    return kTrda0;
  }
  return kNi;
}

void JzRazrez::PosodobiPokritje(int32_t i) {
  const int64_t zlepljena = b_.VPovedi(i + 1) && b_.Zlepljena(i) ? 1 : 0;
  TOznakaBesede *o;
  const int32_t k = b_.Branja(i, o);
  int64_t pokritje = pokritje_;
  for (int32_t r = 0; r < k; ++r) {
    if (!JzPogledBesed::Ziva(o[r])) continue;
    const char *m = b_.Msd(o[r]);
    if (ZacetekMsd(m, "Le") || ZacetekMsd(m, "Rm") || (m[0] == 'G' && CrkaMsd(m, 19) == 'n')) continue;
    const int64_t s = o[r].steviloBesed;
    pokritje = std::max(pokritje, s == 1 || !zlepljena ? s + zlepljena : s);
  }
  pokritje_ = static_cast<uint32_t>(std::clamp<int64_t>(pokritje, 0, UINT32_MAX));
}

// The content class of positions [zacetek, konec): 2 punctuation only, 1 a
// word without readings, else 0. A multi-word reading stands for the
// tokens it spans.
int32_t VsebinaSegmenta(const JzPogledBesed &b, int32_t zacetek, int32_t konec) {
  int32_t vsebina = 2;
  for (int64_t j = zacetek; j < konec; ++j) {
    const int32_t p = static_cast<int32_t>(j);
    if (!b.JeBesedniZeton(p)) continue;
    TOznakaBesede *o;
    const int32_t k = b.Branja(p, o);
    if (k == 0) {
      vsebina = 1;
      continue;
    }
    if (vsebina == 2) vsebina = 0;
    int32_t razpon = 1;
    for (int32_t r = 0; r < k; ++r) razpon = std::max(razpon, o[r].steviloBesed);
    j += razpon - 1;
  }
  return vsebina;
}

}  // namespace

int32_t JzAnaliza1::RazdeliNaSegmente() {
  steviloSegmentov = 0;
  if (!segmenti) return 0;
  JzRazrez razrez(*this);
  razrez.Razdeli();
  JzPogledBesed b(*this);
  for (int32_t s = 0; s < steviloSegmentov; ++s) {
    T_SEGMENT &g = segmenti[s];
    g.vsebinaSegmenta = VsebinaSegmenta(b, g.zacetek, g.konec);
    g.vloga = g.izlocitveSegmenta = g.besediloSegmenta = g.pokritost = 0;
  }
  return 0;
}

int32_t JzAnaliza1::ZdruziSegmente() {
  if (!segmenti) return 0;
  steviloSegmentov = std::clamp(steviloSegmentov, 0, NAJVEC_SEGMENTOV);
  JzPogledBesed b(*this);
  for (int32_t j = 1; j < steviloSegmentov;) {
    T_SEGMENT &p = segmenti[j - 1];
    const T_SEGMENT &s = segmenti[j];
    if (s.pokritost != 1 && p.kodaMeje <= 0) {
      ++j;
      continue;
    }
    p.konec = s.konec;
    p.kodaMeje = s.kodaMeje;
    // A segment of punctuation joined to words holds words.
    p.vsebinaSegmenta = VsebinaSegmenta(b, p.zacetek, p.konec);
    std::memmove(segmenti + j, segmenti + j + 1, sizeof(T_SEGMENT) * (steviloSegmentov - j - 1));
    --steviloSegmentov;
  }
  return 0;
}
