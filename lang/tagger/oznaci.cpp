// JzOznacevalnik1::Oznaci and RPrehodOznacevalnika, the pass, its fixed readings and the record's
// readings (lang/tagger/oznacevalnik.h and lang/tagger/prehod.h list their files). The tagging pass over
// a text record: fixed readings, the word lookups and the readings written into the record.
#include <algorithm>
#include <cstring>

#include "base/jedro/napredek.h"
#include "lang/codec/znaki.h"
#include "lang/common/status.h"
#include "lang/dictionaries/zbirka0.h"
#include "lang/records/odstavek.h"
#include "lang/records/podatkibesedila.h"
#include "lang/tagger/oznake.h"
#include "lang/tagger/prehod.h"
#include "lang/tokenizer/vrstezetonov.h"

namespace {

// A kind no tokenizer writes; the tag is kept for callers that set it.
constexpr int32_t VRSTA_STREZNIK = 4;

// The token's fixed tag by its kind, or null.
const char *OznakaVrste(int32_t vrsta) {
  // Null means the kind has no fixed tag, and the token then relies on the lookups alone.
  switch (vrsta) {
    case VRSTA_URL: return "Onu";
    case VRSTA_IP: return "Oni";
    case VRSTA_EPOSTA: return "One";
    case VRSTA_STREZNIK: return "Ons";
    case VRSTA_SMESKO: return "Os";
    case VRSTA_CAS: return "Or";
    case VRSTA_TELEFON: return "Ot";
    case VRSTA_SPOJINA: return "Of";
    case VRSTA_AKT: return "Oz";
    default: return nullptr;
  }
}

}  // namespace

// Without a collection the status set at construction is returned. The pass object lives on this
// frame and only refers to the record and the text, so both must stay in place until Izvedi
// returns.
int32_t JzOznacevalnik1::Oznaci(JzPodatkiBesedila *zapis, const char *besedilo,
                                const T_DoLoCeNiRaZrEz *razrezi, int32_t moznost) {
  if (!zbirka) return stanje;
  if (!zapis) return NAPAKA_ARGUMENT;
  RPrehodOznacevalnika prehod(*this, *zapis, besedilo, razrezi, moznost, napredek ? *napredek : nullptr);
  return prehod.Izvedi();
}

RPrehodOznacevalnika::RPrehodOznacevalnika(JzOznacevalnik1 &oznacevalnik, JzPodatkiBesedila &zapis,
                                           const char *besedilo, const T_DoLoCeNiRaZrEz *razrezi,
                                           int32_t moznost, RKazalnikNapredka *napredek)
    : t_(oznacevalnik),
      z_(oznacevalnik.Zbirka0()),
      p_(zapis),
      besedilo_(besedilo),
      razrezi_(razrezi),
      moznost_(moznost),
      napredek_(napredek),
      jezik_(oznacevalnik.Jezik()) {}

// Checks the whole record, clears old readings, then tags from the last token to the first. The
// searches that start at a token and run forward therefore find the later tokens already tagged.
int32_t RPrehodOznacevalnika::Izvedi() {
  // Every token must lie inside the text before anything is read through it.
  if (p_.steviloBesed > 0) {
    if (!besedilo_ || !p_.odmikBesede || !p_.dolzinaBesede || !p_.razredBesede || !p_.vrstaBesede ||
        !p_.steviloOznak || !p_.prvaOznaka || !p_.izbranaOznaka || !p_.izbraniPomen)
      return NAPAKA_ARGUMENT;
    // The sum is taken in 64 bits so it cannot overflow. In a text of 10 bytes, offset 8 with
    // length 3 ends at 11 and is refused; ending exactly at 10 is allowed.
    const int64_t dolzina = static_cast<int64_t>(std::strlen(besedilo_));
    for (int32_t k = 0; k < p_.steviloBesed; ++k)
      if (p_.odmikBesede[k] < 0 || p_.dolzinaBesede[k] < 0 ||
          int64_t{p_.odmikBesede[k]} + p_.dolzinaBesede[k] > dolzina)
        return NAPAKA_ARGUMENT;
  }
  if (napredek_) {
    // A stop seen here returns before PocistiOznake, so the record keeps its earlier readings.
    if (napredek_->JePrekinjeno()) return USTAVITEV_OZNACEVALNIKA;
    napredek_->NastaviObseg(0, p_.steviloBesed);
    napredek_->NastaviPolozaj(0);
  }
  p_.PocistiOznake();
  // A token the pass does not reach (a stop) keeps no readings.
  for (int32_t k = 0; k < p_.steviloBesed; ++k)
    p_.steviloOznak[k] = p_.prvaOznaka[k] = p_.izbranaOznaka[k] = p_.izbraniPomen[k] = 0;
  for (i_ = 0; i_ < p_.steviloBesed; ++i_) {
    if (napredek_) {
      if (napredek_->JePrekinjeno()) return USTAVITEV_OZNACEVALNIKA;
      napredek_->NastaviPolozaj(i_);
    }
    // i_ counts upwards for the progress display while w_ runs backwards: with five tokens, i_ = 0
    // handles token 4.
    w_ = p_.steviloBesed - 1 - i_;
    OznaciBesedo();
  }
  return 0;
}

// Gathers readings as pending entries behind the record's count, then commits them. Tokens with a
// negative kind and separators finish early; only words go on to the lookups, the guessing and the
// multi-token readings.
void RPrehodOznacevalnika::OznaciBesedo() {
  const int32_t w = w_;
  zacetekSegmenta_ = false;
  for (int32_t s = 0; s < p_.steviloSegmentov && p_.segmentPrvaBeseda[s] <= w; ++s)
    if (p_.segmentPrvaBeseda[s] == w) zacetekSegmenta_ = true;
  p_.steviloOznak[w] = 0;
  p_.izbranaOznaka[w] = 0;
  p_.izbraniPomen[w] = 0;
  p_.prvaOznaka[w] = p_.steviloVsehOznak;
  n_ = 0;
  // -1 means "not asked yet" for this token; ImaPosebno fills in the answer on first use.
  posebno_ = -1;
  malaZacetnica_ = 0;

  if (p_.vrstaBesede[w] < 0) {
    StalnaOznakaRazreza();
    Potrdi();
    return;
  }
  if (!JeBeseda(w)) {
    Locilo();
    Potrdi();
    return;
  }
  const int32_t dolzina = Dolzina(w);
  // The copy needs a terminating zero as well, so a word this long is left with no readings and
  // its counts at 0.
  if (dolzina >= VELIKOST_OBLIKE) return;
  std::memcpy(beseda_, Besedilo(w), static_cast<size_t>(dolzina));
  beseda_[dolzina] = 0;
  malaZacetnica_ = JeMalaCrka(beseda_) ? 1 : 0;
  NormalizirajObliko(beseda_, static_cast<size_t>(dolzina), jezik_, oblika_);

  IsciBesedo();
  // A key or a letter by its name is no preposition or conjunction: without
  // other readings it is a symbol.
  if (n_ > 0 && ImeTipke(w)) {
    n_ = ObdrziOznake(
        z_, Najdene(), n_, [](const RMsd &m, const TOznakaBesede &) { return m[1] != 'D' && m[1] != 'V'; },
        [](RMsd &, TOznakaBesede &) { return false; });
    if (n_ == 0) DodajStalno("Ox");
  }
  // A VRSTA_SPOJINA token of one or two bytes that already has readings does not get the extra
  // tag; every other kind with a fixed tag always does.
  if (const char *msd = OznakaVrste(p_.vrstaBesede[w]))
    if (p_.vrstaBesede[w] != VRSTA_SPOJINA || n_ == 0 || dolzina > 2) DodajStalno(msd);
  SkupineStevk();
  // Splitting off a prefix is tried only for a word with no readings. If it succeeds, guessing,
  // the commit and RazdeliPosebno are all skipped.
  if (n_ > 0 || !RazdeliPredpono()) {
    Ugibaj();
    Potrdi();
    RazdeliPosebno();
  }
  KaveljInZdruzitve();
}

bool RPrehodOznacevalnika::StalnaOznakaRazreza() {
  // Negative kinds number the table's entries from -1 on: -1 is entry 0 and -3 is entry 2.
  const int32_t k = -(p_.vrstaBesede[w_] + 1);
  if (!razrezi_) return false;
  // The table ends at its first entry of length 0.
  for (int32_t j = 0; j <= k; ++j)
    if (razrezi_[j].dolzina == 0) return false;
  char msd[sizeof razrezi_[k].msd];
  // The copy is cut to a terminated string, because a tag may fill its whole field.
  std::memcpy(msd, razrezi_[k].msd, sizeof msd);
  msd[sizeof msd - 1] = 0;
  return DodajStalno(msd);
}

// Looks a mark up under a dictionary form of its own, such as "$vejica" for a comma. A mark that
// matches no case gets no readings.
void RPrehodOznacevalnika::Locilo() {
  const int32_t w = w_;
  const char *t = Besedilo(w);
  const int32_t n = Dolzina(w);
  const char *oblika = nullptr;
  char naslednji = Za(w);
  int32_t vec = 0;
  if (n == 1 && t[0] == ',') {
    oblika = "$vejica";
  } else if ((n == 1 && t[0] == '-') || Je(w, "&dash;") || Je(w, "&ndash;")) {
    oblika = "$vezaj";
  } else if (Je(w, "&amp;")) {
    oblika = "&amp;";
  } else if (n == 1 && t[0] == '/') {
    oblika = "$posevnica";
  } else if (n == 1 && t[0] == '\'' && w + 1 < p_.steviloBesed && JeBeseda(w + 1) &&
             1 + Dolzina(w + 1) < VELIKOST_OBLIKE) {
    // An apostrophe belongs to the word after it ("'s", "'n").
    izpeljana_[0] = '\'';
    std::memcpy(izpeljana_ + 1, Besedilo(w + 1), static_cast<size_t>(Dolzina(w + 1)));
    izpeljana_[1 + Dolzina(w + 1)] = 0;
    oblika = izpeljana_;
    // The reading now covers the following word too, so the next byte is taken after that word and
    // vec widens the reading by one token.
    naslednji = Za(w + 1);
    vec = 1;
  }
  if (oblika) IsciInDodaj(oblika, OBLIKA_VSE, naslednji, 0, vec);
}

void RPrehodOznacevalnika::SkupineStevk() {
  const int32_t w = w_;
  if (w != 0 && p_.odmikBesede[w] == 0) return;
  auto stevke = [&](int32_t k) {
    return JeBeseda(k) && Dolzina(k) > 0 && SteviloStevk(Besedilo(k), Dolzina(k)) == size_t(Dolzina(k));
  };
  if (!stevke(w)) return;
  // Extends over digit groups joined by '-' or '/' without gaps. For "12-05-2024" j goes from 0 to
  // 2 to 4, giving a reading over five tokens; from token 2 the same walk gives three.
  int32_t j = w;
  while (j + 2 < p_.steviloBesed && Dolzina(j + 1) == 1 &&
         (Besedilo(j + 1)[0] == '-' || Besedilo(j + 1)[0] == '/') && Stika(j) && Stika(j + 1) &&
         stevke(j + 2))
    j += 2;
  if (j > w) DodajStalno("Onx", j - w + 1);
}

// The pending readings already lie at the record's end, so committing them only moves the
// counters.
void RPrehodOznacevalnika::Potrdi() {
  p_.prvaOznaka[w_] = p_.steviloVsehOznak;
  p_.steviloOznak[w_] = static_cast<int32_t>(n_);
  p_.steviloVsehOznak += static_cast<int32_t>(n_);
  n_ = 0;
}

void RPrehodOznacevalnika::VstaviOznake(int32_t mesto, int32_t k) {
  if (k <= 0) return;
  TOznakaBesede *o = p_.oznake;
  // Brings the k readings behind the count forward to `mesto`. With 10 readings, mesto 7 and k 2,
  // slots 10 and 11 move to 7 and 8, and the old 7 to 9 move to 9 to 11.
  std::rotate(o + mesto, o + p_.steviloVsehOznak, o + p_.steviloVsehOznak + k);
  p_.steviloOznak[w_] += k;
  p_.steviloVsehOznak += k;
  // Only later tokens need their start shifted; earlier ones have not been tagged yet and get
  // theirs when reached.
  for (int32_t j = w_ + 1; j < p_.steviloBesed; ++j)
    if (p_.prvaOznaka[j] >= mesto) p_.prvaOznaka[j] += k;
}

void RPrehodOznacevalnika::KaveljInZdruzitve() {
  auto omeji = [&](int32_t k) { return std::clamp<int32_t>(k, 0, static_cast<int32_t>(Prostor())); };
  // The hook writes from the record's count on, which is also where pending readings lie, so
  // readings must be committed before this call.
  int32_t k = omeji(t_.ObdelajZanikaniGlagol(w_, &p_, besedilo_));
  VstaviOznake(p_.prvaOznaka[w_], k);
  const T_TJTPARAMETRI *parametri = z_->Nastavitve;
  if (parametri && parametri->dodatniSlovar && moznost_ == 0) {
    k = omeji(z_->PoisciUporabniskoZaporedje(w_, &p_, besedilo_));
    // Inserted at the token's first slot again, so user sequences come before the readings the
    // hook has just added.
    VstaviOznake(p_.prvaOznaka[w_], k);
  }
  if (jezik_ == TJT_JEZIK_SL || jezik_ == TJT_JEZIK_SQ) ZdruziZVezajem();
  ZdruziSNaslednjo();
}

// ---- Tools ----

uint32_t RPrehodOznacevalnika::Prostor() const {
  // Without an array the room is 0, which turns searches and additions into no-ops.
  if (!p_.oznake) return 0;
  int64_t prostor = int64_t{p_.kapacitetaOznak} - p_.steviloVsehOznak - n_;
  return prostor > 0 ? static_cast<uint32_t>(prostor) : 0;
}

TOznakaBesede *RPrehodOznacevalnika::Najdene() const { return p_.oznake + p_.steviloVsehOznak; }

TOznakaBesede *RPrehodOznacevalnika::Prosto() const { return Najdene() + n_; }

// Leaves n_ alone: the results lie in the free slots, and the caller decides whether to count them
// or let them be overwritten.
uint32_t RPrehodOznacevalnika::Isci(const char *oblika, int32_t nacin, char naslednji, char prejsnji) {
  const uint32_t prostor = Prostor();
  if (!prostor) return 0;
  uint32_t k = t_.PoisciOznakeOblike(oblika, Prosto(), prostor, nacin, malaZacetnica_, naslednji, prejsnji);
  return std::min(k, prostor);
}

uint32_t RPrehodOznacevalnika::IsciInDodaj(const char *oblika, int32_t nacin, char naslednji, char prejsnji,
                                           int32_t vec) {
  const uint32_t k = Isci(oblika, nacin, naslednji, prejsnji);
  // Must run before n_ is raised, since Prosto() would then point past the new readings.
  for (uint32_t j = 0; j < k; ++j) Prosto()[j].steviloBesed += vec;
  n_ += k;
  return k;
}

// An id stands for the whole tag, so changing one letter means resolving the new string to another
// id.
void RPrehodOznacevalnika::NastaviVir(TOznakaBesede &o, char vir) const {
  RMsd msd(z_, o.idOznake);
  msd.Nastavi(CRKA_VIRA, vir);
  o.idOznake = z_->VrniIdOznake(msd.Niz());
}

bool RPrehodOznacevalnika::DodajStalno(const char *msd, int32_t steviloBesed) {
  if (!Prostor()) return false;
  uint64_t n = n_;
  // The room passed is counted from Najdene(), so it includes the n_ readings already there.
  DodajStalnoOznako(Najdene(), n_ + Prostor(), &n, z_->VrniIdOznake(msd), steviloBesed);
  n_ = static_cast<uint32_t>(n);
  return true;
}

const char *RPrehodOznacevalnika::Besedilo(int32_t k) const { return besedilo_ + p_.odmikBesede[k]; }

int32_t RPrehodOznacevalnika::Dolzina(int32_t k) const { return p_.dolzinaBesede[k]; }

bool RPrehodOznacevalnika::JeBeseda(int32_t k) const { return p_.razredBesede[k] == RAZRED_BESEDA; }

bool RPrehodOznacevalnika::Je(int32_t k, const char *s) const {
  // Most tokens differ in their first byte: no need to measure `s` then.
  const int32_t d = Dolzina(k);
  if (d > 0 && Besedilo(k)[0] != s[0]) return false;
  const size_t n = std::strlen(s);
  return size_t(d) == n && std::memcmp(Besedilo(k), s, n) == 0;
}

// For a token that ends the text this reads the terminating zero; the bounds check in Izvedi
// guarantees it.
char RPrehodOznacevalnika::Za(int32_t k) const { return Besedilo(k)[Dolzina(k)]; }

char RPrehodOznacevalnika::Pred(int32_t k) const {
  return p_.odmikBesede[k] > 0 ? besedilo_[p_.odmikBesede[k] - 1] : 0;
}

// Reads token k + 1, so callers first make sure that it exists.
bool RPrehodOznacevalnika::Stika(int32_t k) const {
  return p_.odmikBesede[k] + p_.dolzinaBesede[k] == p_.odmikBesede[k + 1];
}

// In "Ctrl+C" both words qualify through the adjoining plus. Otherwise a lone capital needs a word
// before it, inside the same segment, that contains a lower-case letter.
bool RPrehodOznacevalnika::ImeTipke(int32_t w) const {
  auto velika = [](char c) { return c >= 'A' && c <= 'Z'; };
  auto plus = [&](int32_t k) {
    return k >= 0 && k < p_.steviloBesed && Dolzina(k) == 1 && Besedilo(k)[0] == '+';
  };
  auto beseda = [&](int32_t k) { return k >= 0 && k < p_.steviloBesed && JeBeseda(k) && Dolzina(k) > 0; };
  const char *t = Besedilo(w);
  const int32_t n = Dolzina(w);
  if (n <= 0 || !velika(t[0])) return false;
  if ((plus(w + 1) && beseda(w + 2) && Stika(w) && Stika(w + 1)) ||
      (plus(w - 1) && beseda(w - 2) && Stika(w - 2) && Stika(w - 1)))
    return true;
  // Two capitals are a key only where nothing follows for a preposition.
  if (n > 2 || (n == 2 && (!velika(t[1]) || beseda(w + 1))) || zacetekSegmenta_ || !beseda(w - 1))
    return false;
  // After a word all in capitals, a capital letter says nothing about being a key, so a lower-case
  // letter is required.
  const char *prej = Besedilo(w - 1);
  return std::any_of(prej, prej + Dolzina(w - 1), [](char c) { return c >= 'a' && c <= 'z'; });
}

bool RPrehodOznacevalnika::ImaPosebno() {
  // Asked at most once per token and kept in posebno_; it reads oblika_, which must already hold
  // the current word.
  if (posebno_ < 0) posebno_ = z_->DodajPosebneAnalize(oblika_, posebne_, Najdene(), 0) > 0 ? 1 : 0;
  return posebno_ == 1;
}
