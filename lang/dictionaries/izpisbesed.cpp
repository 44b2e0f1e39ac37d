// JzPodatkiBesedila, the query text, which reads the collection (lang/records/podatkibesedila.h lists its
// files). The record's words as a query text with their lemmas, here because it reads the collection.
#include <algorithm>
#include <cstring>

#include "lang/codec/sgml.h"
#include "lang/dictionaries/zbirka0.h"
#include "lang/records/podatkibesedila.h"

namespace {

// The word loop ends once fewer bytes than this are free, so a buffer of under 200 bytes gets no
// words.
constexpr size_t kProstorZaBesedo = 200;
constexpr int32_t kNajvecVnosov = 50;
constexpr char kZakljucek[] = ")^0.8";

// The caller's buffer: every append fits with its NUL or is not made.
class Izhod {
 public:
  Izhod(char *p, size_t kapaciteta) : p_(p), kapaciteta_(kapaciteta) {
    if (kapaciteta_) p_[0] = 0;
  }
  bool Dodaj(const char *s, size_t n) {
    // n_ stays below a nonzero kapaciteta_, so the subtraction cannot wrap. With 10 bytes and n_
    // at 6, three more bytes fit and four do not, since the NUL needs the last place.
    if (n >= kapaciteta_ - n_) return false;
    std::memcpy(p_ + n_, s, n);
    n_ += n;
    p_[n_] = 0;
    return true;
  }
  bool Dodaj(const char *s) { return Dodaj(s, std::strlen(s)); }
  bool Dodaj(char c) { return Dodaj(&c, 1); }
  void Skrajsaj(size_t n) {
    n_ = n;
    if (kapaciteta_) p_[n_] = 0;
  }
  size_t Dolzina() const { return n_; }
  size_t Prostor() const { return kapaciteta_ - n_; }
  char Zadnji() const { return n_ ? p_[n_ - 1] : 0; }

 private:
  char *p_;
  size_t kapaciteta_;
  size_t n_ = 0;
};

// The record's first reading of word i, or null.
const TOznakaBesede *PrvaOznaka(const JzPodatkiBesedila &z, int32_t i) {
  if (i < 0 || i >= z.steviloBesed || z.steviloOznak[i] <= 0) return nullptr;
  int32_t k = z.prvaOznaka[i];
  return k >= 0 && k < z.steviloVsehOznak ? &z.oznake[k] : nullptr;
}

// The test of msd[0] is needed because strchr also finds the closing NUL: an empty tag would
// otherwise match every set of letters.
bool ZacneZ(const char *msd, const char *crke) { return msd && msd[0] && std::strchr(crke, msd[0]); }

// Pronouns, auxiliary verbs, prepositions, particles and conjunctions.
bool JeIzlocenaBesednaVrsta(const char *msd) {
  return ZacneZ(msd, "ZDLV") || (msd && msd[0] == 'G' && msd[1] == 'v');
}

// Common verbs whose lemma the query leaves out.
bool JeSplosnaLema(const char *lema, int32_t jezik) {
  static const char *const sl[] = {"biti", "vedeti", "povedati", nullptr};
  static const char *const en[] = {"be", "know", "tell", nullptr};
  static const char *const de[] = {"sein", "wissen", "sagen", nullptr};
  const char *const *seznam = jezik == TJT_JEZIK_SL   ? sl
                              : jezik == TJT_JEZIK_EN ? en
                              : jezik == TJT_JEZIK_DE ? de
                                                      : nullptr;
  for (; seznam && *seznam; ++seznam)
    if (std::strcmp(lema, *seznam) == 0) return true;
  return false;
}

bool JeCrka(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool JeStevka(char c) { return c >= '0' && c <= '9'; }

// '#' and the lemma: an accented letter other than c becomes its letter,
// and the lemma ends at a space or at a '\'' or ';' before a digit.
bool DodajLemo(Izhod &izhod, const char *lema) {
  // A failed append returns false with part of the lemma already written, and the caller must cut
  // it off. "caf&eacute;" gives "#cafe", while "&ccaron;" is copied whole.
  if (!izhod.Dodaj('#')) return false;
  for (size_t i = 0; lema[i];) {
    char c = lema[i];
    // The ';' that closes an entity does not end the lemma, as the entity is passed over whole
    // below; "bank;2" gives "#bank".
    if (c == ' ' || ((c == '\'' || c == ';') && JeStevka(lema[i + 1]))) break;
    if (c == '&') {
      ptrdiff_t konec = PoisciKonecEntitete(lema + i + 1, SIZE_MAX);
      if (konec > 0) {
        const char *ime = lema + i + 1;
        size_t m = static_cast<size_t>(konec);
        bool naglas = m > 1 && JeCrka(ime[0]) && ime[0] != 'C' && ime[0] != 'c' &&
                      ((m == 6 && std::strncmp(ime + 1, "acute", 5) == 0) ||
                       (m == 6 && std::strncmp(ime + 1, "grave", 5) == 0) ||
                       (m == 5 && std::strncmp(ime + 1, "circ", 4) == 0));
        if (!(naglas ? izhod.Dodaj(ime[0]) : izhod.Dodaj(lema + i, m + 2))) return false;
        i += m + 2;
        continue;
      }
    }
    if (!izhod.Dodaj(c)) return false;
    ++i;
  }
  return true;
}

}  // namespace

// Works in two passes over one buffer: first this record's words, each with its lemma where one is
// found, then, if `razsiritve` is set, a parenthesised group of other entries' forms drawn from
// `oznaceni`. Without `zbirka` only the bare words are written and `filter` has no effect. The
// result is 0 on every path, also when the buffer fills up, so it does not tell a cut text from a
// whole one.
int32_t JzPodatkiBesedila::IzpisiBesede(const char *besedilo, const JzPodatkiBesedila *oznaceni,
                                        JzZbirka0 *zbirka, char *izhodniNiz, int32_t kapaciteta, bool filter,
                                        bool razsiritve) {
  if (!izhodniNiz || kapaciteta <= 0) return 0;
  Izhod izhod(izhodniNiz, static_cast<size_t>(kapaciteta));
  if (!besedilo) return 0;

  for (int32_t i = 0; i < steviloBesed && izhod.Prostor() >= kProstorZaBesedo; ++i) {
    if (razredBesede[i] != RAZRED_BESEDA) continue;
    const size_t zacetek = izhod.Dolzina();
    // A filtered word leaves this space behind; testing the last character keeps the next word
    // from adding a second one.
    if (zacetek && izhod.Zadnji() != ' ' && !izhod.Dodaj(' ')) break;
    const TOznakaBesede *o = zbirka ? PrvaOznaka(*this, i) : nullptr;
    // A reading without a lemma id counts as none, so the filter lets its word through and no
    // lemma follows.
    if (o && !o->idLeme) o = nullptr;
    if (filter && o && JeIzlocenaBesednaVrsta(zbirka->VrniMsd(o->idOznake))) continue;
    const char *beseda = besedilo + odmikBesede[i];
    if (!izhod.Dodaj(beseda, static_cast<size_t>(std::max(dolzinaBesede[i], 0)))) {
      izhod.Skrajsaj(zacetek);
      break;
    }
    if (!o) continue;
    uint32_t lema = o->idLeme;
    // Both records are read at the same index i, so they must divide the text into the same words.
    if (!(lema & TJT_ID_UGANJENE) && oznaceni && i < oznaceni->steviloBesed) {
      // A reading of the tagged word whose pattern is one of the entry's
      // linked ones gives the lemma instead.
      uint32_t a[TJT_NAJVEC_POSTAVK], b[TJT_NAJVEC_POSTAVK];
      // The count is capped to the arrays' size before it bounds the searches below; zero or less
      // skips them and keeps the word's own lemma.
      int32_t n =
          std::min<int32_t>(zbirka->VrniPovezaneVnose(zbirka->VrniVzorec(lema), a, b), TJT_NAJVEC_POSTAVK);
      for (int32_t k = 0; n > 0 && k < oznaceni->steviloOznak[i]; ++k) {
        int32_t j = oznaceni->prvaOznaka[i] + k;
        if (j < 0 || j >= oznaceni->steviloVsehOznak || !oznaceni->oznake[j].idLeme) continue;
        uint32_t vzorec = zbirka->VrniVzorec(oznaceni->oznake[j].idLeme);
        if (vzorec && (std::find(a, a + n, vzorec) != a + n || std::find(b, b + n, vzorec) != b + n)) {
          lema = oznaceni->oznake[j].idLeme;
          break;
        }
      }
    }
    const char *besediloLeme = zbirka->VrniLemoBrezOznak(lema, beseda, dolzinaBesede[i], 0);
    if (!besediloLeme || JeSplosnaLema(besediloLeme, zbirka->IzvorniJezik)) continue;
    // zacetek was taken before the separating space, so the cut removes space, word and partial
    // lemma together.
    if (!DodajLemo(izhod, besediloLeme)) {
      izhod.Skrajsaj(zacetek);
      break;
    }
  }

  if (!razsiritve || !oznaceni || !zbirka) return 0;
  const size_t pred = izhod.Dolzina();
  if (!izhod.Dodaj(" (")) return 0;
  bool dodano = false, polno = false;
  const size_t zakljucek = sizeof kZakljucek - 1;
  for (int32_t j = 0; j < oznaceni->steviloBesed && !polno;) {
    const TOznakaBesede *o = PrvaOznaka(*oznaceni, j);
    // Advancing before the checks lets every `continue` below move on, and the minimum of 1
    // prevents an endless loop on a count of 0. A unit of three words is expanded once, at its
    // first word.
    j += o ? std::max(o->steviloBesed, 1) : 1;
    if (!o || !o->idLeme || !o->pomeni[0]) continue;
    const char *msd = zbirka->VrniMsd(o->idOznake);
    // Every tag in G is left out here, not just Gv as in the filter above.
    if (!msd || ZacneZ(msd, "DGLVZ")) continue;
    uint32_t vnosi[kNajvecVnosov];
    int32_t n = std::min(zbirka->VrniSeznamVzorca(o->pomeni[0], vnosi, kNajvecVnosov), kNajvecVnosov);
    if (n < 2) continue;
    const uint32_t lastni = zbirka->VrniVzorec(o->idLeme);
    for (int32_t k = 0; k < n; ++k) {
      if (vnosi[k] == lastni) continue;
      const char *oblika = zbirka->TvoriObliko(vnosi[k], "*", nullptr, 0);
      if (!oblika || !*oblika) continue;
      size_t m = std::strlen(oblika);
      bool narekovaji = std::strchr(oblika, ' ') != nullptr;
      // The closing text keeps its room.
      if ((dodano ? 1 : 0) + m + (narekovaji ? 2 : 0) + zakljucek >= izhod.Prostor()) {
        polno = true;
        break;
      }
      if (dodano) izhod.Dodaj(' ');
      if (narekovaji) izhod.Dodaj('"');
      izhod.Dodaj(oblika, m);
      if (narekovaji) izhod.Dodaj('"');
      dodano = true;
    }
  }
  if (dodano)
    izhod.Dodaj(kZakljucek);
  else
    izhod.Skrajsaj(pred);
  return 0;
}
