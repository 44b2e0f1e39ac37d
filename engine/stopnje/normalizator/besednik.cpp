/*
 * Rewrites a sentence's elements into words that can be spoken: numbers, dates, times, amounts,
 * key names, abbreviations and spelled-out letters. The handlers for words and punctuation work at
 * the list position vozlisce_: new words go in before it, then Zamenjaj drops the element just
 * read, or Naprej leaves it and moves on. Words that depend on their neighbours are tried first,
 * then the tag of the last reading decides. Numbers take gender, number and case from what stands
 * around them, so a handler may look ahead and consume several elements. The recognizers in g_ are
 * shared, and their results hold until the next recognition.
 */
#include "engine/stopnje/normalizator/besednik.h"

#include <cstring>
#include <string>

#include "base/jedro/kopica.h"
#include "base/nizi/pretvorbe.h"
#include "engine/model/jezik/knjiznica.h"
#include "engine/model/locila/locila.h"
#include "lang/interface/poizvedbe.h"
#include "platform/ctype16.h"

namespace {
// Room of a key made for a case.
constexpr size_t PROSTOR_KLJUCA = 64;
}  // namespace

// The order is that of the option indexes: Nastavi writes the flag whose index is the position at
// which it found the name.
const char *const ImenaMoznostiBranja[STEVILO_MOZNOSTI_BRANJA] = {
    "BeriRimskaStevila", "BeriDatume",           "BeriMesecePoimensko", "BeriUre",
    "BeriElNaslove",     "BeriTelStevilke",      "BeriMonetarneZapise", "BeriRezultate",
    "BeriOkrajsave",     "CrkujEnoznacneBesede", "CrkujSumljiveDele",
};

T_ORAMOZNOSTIBRANJA T_ORAMOZNOSTIBRANJA::Privzete() {
  T_ORAMOZNOSTIBRANJA m;
  for (bool &z : m.zastavice) z = true;
  m[MOZNOST_BERI_MESECE_POIMENSKO] = false;
  m[MOZNOST_CRKUJ_ENOZNACNE_BESEDE] = false;
  m[MOZNOST_CRKUJ_SUMLJIVE_DELE] = false;
  return m;
}

// Compares without regard to case and gives false, with no flag changed, for a name that is not in
// the table.
bool T_ORAMOZNOSTIBRANJA::Nastavi(std::string_view ime, bool vrednost) {
  for (int k = 0; k < STEVILO_MOZNOSTI_BRANJA; ++k) {
    std::string_view i = ImenaMoznostiBranja[k];
    if (i.size() != ime.size()) continue;
    bool enako = true;
    for (size_t j = 0; j < i.size() && enako; ++j) {
      auto a = static_cast<unsigned char>(i[j]), b = static_cast<unsigned char>(ime[j]);
      // Setting bit 0x20 folds ASCII case: 'B' (0x42) and 'b' (0x62) both give 0x62. This suffices
      // because the names in the table consist of letters.
      enako = (a | 0x20) == (b | 0x20);
    }
    if (enako) {
      zastavice[k] = vrednost;
      return true;
    }
  }
  return false;
}

ROraStBesednik::ROraStBesednik()
    : ROraStopnjaZbr(RAVEN_BESEDILO, RAVEN_NORMALIZIRANO), moznosti(T_ORAMOZNOSTIBRANJA::Privzete()) {
  // Differs from the defaults: with this option on, BeriBesedo weighs Latin-script words by
  // SlovenskiDelez instead of leaving them all whole.
  moznosti[MOZNOST_CRKUJ_SUMLJIVE_DELE] = true;
}

ROraStBesednik::~ROraStBesednik() {
  SprostiBlok(branjaStevil_);
  SprostiBlok(besedeStevil_);
}

int32_t ROraStBesednik::ObdelajPoved() {
  // The pointer refers to an element of an earlier sentence and must not be compared with elements
  // of this one.
  doRazpona_ = nullptr;
  int32_t s = ROraStopnja::ObdelajPoved();
  if (s < 0) return s;
  if (!poved_) return 0;
  // A sentence that ends in a word gets a full stop for its prosody.
  for (Vozlisce *v = poved_->elementi.VrniZadnje(); v; v = v->prejsnje) {
    auto *b = dynamic_cast<const ROraElBesedilo *>(v->vrednost);
    if (!b) continue;
    // Elements without text, such as segment markers, were skipped above, so this is the last text
    // of the sentence; if it is punctuation, nothing is added.
    if (dynamic_cast<const ROraElLocilo *>(b)) return 0;
    // An empty range at the word's end, since the added stop stands for no character of the
    // source.
    const T_ORAPOLOZAJ p = {b->polozaj.konec, b->polozaj.konec};
    poved_->elementi.VstaviZa(poved_->elementi.UstvariVozlisce(new ROraElLocilo(LOCILO_PIKA, u".", 1, p)), v);
    return 0;
  }
  return 0;
}

void ROraStBesednik::Naprej() { ROraStopnja::ObdelajElement(); }

// Drops the current element and makes the next one current. Replacement words must be in the list
// before this call, and callers finish reading the element first. The position moves on before the
// removal because the node's link is needed for it.
void ROraStBesednik::Zamenjaj() {
  Vozlisce *v = vozlisce_;
  vozlisce_ = v->naslednje;
  poved_->elementi.Odstrani(v);
}

bool ROraStBesednik::Crkovanje() const { return stanje_.crkovanje.vkljucen; }
bool ROraStBesednik::BranjeLocil() const { return stanje_.beriLocila.vkljucen; }

// Looks past punctuation but stops at a segment marker, so a word of the next segment does not
// count.
bool ROraStBesednik::SlediBeseda() const {
  for (const Vozlisce *v = vozlisce_->naslednje; v; v = v->naslednje) {
    if (dynamic_cast<const ROraElStavek *>(v->vrednost)) return false;
    if (dynamic_cast<const ROraElBeseda *>(v->vrednost)) return true;
  }
  return false;
}

// Decides in a fixed order: spelling mode, readings that need the neighbours, lone characters,
// abbreviations that are not to be expanded, a number at the head of an adjective, and last
// BeriBesedo for the rest. Each path has to end by moving vozlisce_ on, here or in the method it
// calls.
void ROraStBesednik::ObdelajBesedo(ROraElBeseda &w) {
  obseg_ = w.polozaj;
  const char16_t *t = w.besedilo.VrniNiz();
  const size_t n = w.besedilo.VrniDolzino();
  const uint64_t o = w.polozaj.zacetek;
  char m[DOLZINA_MSD];
  // A local copy, because BeriBesedo changes the tag while it decides. A word without readings
  // gets the empty tag.
  std::memcpy(m, w.branja.VrniStevilo() ? w.branja[w.branja.VrniStevilo() - 1].msd : PRAZNA_MSD, DOLZINA_MSD);
  m[DOLZINA_MSD - 1] = 0;

  if (Crkovanje()) {
    Crkuj(t, n, true, o);
    return Zamenjaj();
  }
  // A pronunciation that was given beforehand keeps the word from being read as a date, key or
  // amount. When BeriVSoseski gives true it has already replaced the word and moved on, so w must
  // not be touched again.
  if (w.virIzgovarjave != ROraElBeseda::IZGOVARJAVA_PODANA && BeriVSoseski(w)) return;
  // A lone character is said as a word when its tag vouches for one; with other tags, the empty
  // one included, it is spelled.
  if (n == 1 && w.virIzgovarjave != ROraElBeseda::IZGOVARJAVA_PODANA) {
    bool beri;
    if (m[0] == 'K')
      beri = m[5] != 'r';  // a one-letter Roman numeral is a letter
    else if ((m[0] == 'S' && (m[1] == 'q' || m[1] == 'x')) || m[0] == 'O' || m[0] == 'P' || m[0] == 'V')
      beri = true;
    else if (m[0] == 'D')
      beri = SlediBeseda();  // a preposition with nothing to govern is a letter
    else
      beri = false;
    if (!beri) {
      Crkuj(t, n, false, o);
      return Zamenjaj();
    }
  }
  if (w.okrajsava && !moznosti[MOZNOST_BERI_OKRAJSAVE]) {
    // Spelled, not expanded: the dictionary's pronunciation is that of
    // the expansion and goes with its accented form.
    w.virNaglasa = ROraElBeseda::NAGLAS_NI;
    w.naglas.Pocisti();
    // Just the dictionary's pronunciation is cleared; one that was given stays. This has to happen
    // before BeriBesedo, which would otherwise pass the word on with its pronunciation or split
    // its accented form.
    if (w.virIzgovarjave == ROraElBeseda::IZGOVARJAVA_KNJIZNICA) {
      w.virIzgovarjave = ROraElBeseda::IZGOVARJAVA_NI;
      w.izgovarjava.Pocisti();
    }
  }
  // Catches the lone characters that the test above let through as words.
  if (moznosti[MOZNOST_CRKUJ_ENOZNACNE_BESEDE] && n == 1) {
    Crkuj(t, n, true, o);
    return Zamenjaj();
  }
  if (m[0] == 'P' && m[18] == 'M') {
    // An adjective that begins with a number ("5-letni"): the number goes
    // before the word, the rest of the word stays.
    size_t konec = 0;
    uint8_t z = 0;
    uint64_t v = RazcleniCeloStevilo(t, n, &konec, 10, &z);
    // For "5-letni" the number ends at 1 and the character before that is a digit, so "5" is
    // inserted as a number of its own and "-letni" stays in the element.
    if (konec > 0 && JeStevka(t[konec - 1])) {
      // A number that overflowed or exceeds the largest readable one is spelled digit by digit
      // instead.
      if ((z & RAZCLENI_PREKORACITEV) || v > ORA_NAJVECJE_STEVILO)
        Crkuj(t, konec, false, o);
      else
        VstaviStevilo(v, MSD_PREDPONA, {o, o + konec});
      while (konec < n && iswspace16(t[konec])) ++konec;
      // Text and start position are cut by the same length, so the element still points at its own
      // part of the source. The pointer t must not be used after this; BeriBesedo fetches the text
      // anew.
      w.besedilo.Izbrisi(0, konec);
      w.polozaj.zacetek += konec;
      if (w.besedilo.JePrazen()) return Zamenjaj();
    }
  }
  BeriBesedo(w, m);
}

// Tries the cheapest certainty first: a known pronunciation leaves the word as it is, a known
// accented form is merely split into words, and without either the tag and the characters decide.
// Words that are left whole go through Naprej, the others through PreberiBesedo or a special
// reader.
void ROraStBesednik::BeriBesedo(ROraElBeseda &w, char *m) {
  const char16_t *t = w.besedilo.VrniNiz();
  const size_t n = w.besedilo.VrniDolzino();
  if (w.virIzgovarjave != ROraElBeseda::IZGOVARJAVA_NI) return Naprej();
  if (w.virNaglasa != ROraElBeseda::NAGLAS_NI) return RazdeliNaglas(w);

  if (m[0] == 'K') return ObdelajStevnik(w, m);
  if (m[0] == 'O') return ObdelajPosebno(w, m);
  if ((m[0] == '-' && n <= 3) || (m[0] == 'S' && m[1] == 'q')) return PreberiBesedo(w);
  // A single character that is not a letter sends the whole word to PreberiBesedo.
  for (size_t i = 0; i < n; ++i)
    if (!(CharClasses16(t[i]) & (C1_UPPER | C1_LOWER | C1_ALPHA))) return PreberiBesedo(w);
  const bool velike = SoVseVelike(t, n);
  if (m[0] == 'S' && m[1] == 'z' && velike) return PreberiBesedo(w);
  if (m[0] == '-' && velike) {
    // An unknown word of capitals is spelled as a token of no kind.
    if (w.branja.VrniStevilo()) {
      // The stored reading is changed along with the local tag, so that code which asks the
      // element later sees the same kind as ObdelajPosebno does now.
      char *msd = w.branja[w.branja.VrniStevilo() - 1].msd;
      std::memcpy(msd, PRAZNA_MSD, DOLZINA_MSD);
      msd[0] = 'O';
    }
    std::memcpy(m, PRAZNA_MSD, DOLZINA_MSD);
    m[0] = 'O';
    return ObdelajPosebno(w, m);
  }
  if (JeLatinicnaBeseda(t, n) && !moznosti[MOZNOST_CRKUJ_SUMLJIVE_DELE]) return Naprej();
  if (JeLatinicnaBeseda(t, n)) {
    const int delez = SlovenskiDelez(t, n);
    // A share below 0 or above 40 leaves the word whole; 0 to 40 falls through to PreberiBesedo.
    // So 40 is still taken apart and 41 is not.
    if (delez < 0 || delez > 40) return Naprej();
  }
  PreberiBesedo(w);
}

// Completes the tag first, then lets a range or a counted thing claim the number, and otherwise
// reads the token piece by piece. The fifth position of the tag, counted from 0, chooses the
// reader: 'a' for digits, 'r' for Roman numerals.
void ROraStBesednik::ObdelajStevnik(ROraElBeseda &w, const char *m) {
  if (m[1] == 'o') return PreberiBesedo(w);
  if (m[5] == 'b') return Naprej();
  char b[DOLZINA_MSD];
  // The agreement is worked out in b, while m keeps the original tag, which later still tells
  // digits from Roman numerals.
  std::memcpy(b, m, DOLZINA_MSD);
  if (m[5] == 'a' || m[5] == 'r') {
    // Open positions get defaults, since the number words need a definite form: 'z' as gender and
    // 'i', the nominative, as case. Values the tagger did set are kept.
    b[5] = 'b';
    if (b[1] == '-') b[1] = 'g';
    if (b[2] == '-') b[2] = 'z';
    if (b[4] == '-') b[4] = 'i';
  }
  if (m[1] == 'v') {
    // Has to come before the dual is corrected, because the noun it consults may itself bring a
    // dual into b.
    UjemiVrstilni(b);
    // An ordinal orders one thing: the dual the tagger may give it and its
    // noun ("1. januarja") is a singular of the same form.
    if (b[3] == 'd' && (b[4] == 'i' || b[4] == 't')) {
      // A masculine dual nominative thus becomes the singular with 'r', a feminine one the
      // singular with 'm'.
      b[3] = 'e';
      b[4] = b[2] == 'z' ? 'm' : 'r';
      b[6] = '-';
    }
  }
  if (m[1] == 'g' && m[5] == 'a') {
    // Either call, when it gives true, has inserted the words and removed w, hence the immediate
    // return. When both give false the element is still untouched.
    if (BeriRazpon(w, b) || BeriStetje(w, b)) return;
    // A year after "leto" in counting.
    if (PredJe(u"leta") || PredJe(u"leto") || PredJe(u"letu")) {
      size_t konec = 0;
      uint8_t z = 0;
      const uint64_t v = RazcleniCeloStevilo(w.besedilo.VrniNiz(), w.besedilo.VrniDolzino(), &konec, 10, &z);
      // The gender of a year is set just when the integer fills the whole token; a token with
      // decimals or other signs keeps the gender it had.
      if (konec == w.besedilo.VrniDolzino()) b[2] = SpolLeta(v);
    }
  }
  const char16_t *t = w.besedilo.VrniNiz();
  const size_t n = w.besedilo.VrniDolzino();
  const uint64_t o = w.polozaj.zacetek;
  // Each reader moves p past what it has read. After an ordinal the loop swallows its dots, after
  // a numeral with 'm' the multiplication signs, and then white space, so that the next piece
  // starts at a character worth reading.
  for (size_t p = 0; p < n;) {
    const size_t prej = p;
    if (m[5] == 'a')
      PreberiStevilo(t, p, n, b, o);
    else if (m[5] == 'r')
      PreberiRimskoStevilo(t, p, n, b, o);
    else
      PreberiDel(t, p, n, o);
    RRegElementP<char16_t> *za = m[1] == 'v' ? &g_.vrstilnaPika : m[1] == 'm' ? &g_.znakMnozenja : nullptr;
    while (za && za->Razpoznaj(t, p, n, 0)) p = za->konec;
    while (p < n && iswspace16(t[p])) ++p;
    if (p == prej) ++p;  // never stall on a character no reader takes
  }
  Zamenjaj();
}

// The second letter of the tag names the kind, and each kind has its own option. With the option
// off, or for an unlisted kind, the switch is left by a break and the text is spelled.
void ROraStBesednik::ObdelajPosebno(ROraElBeseda &w, const char *m) {
  switch (m[1]) {
    case 'd':
      if (moznosti[MOZNOST_BERI_DATUME]) return ObdelajDatum(w, m);
      break;
    case 'q':
    case 'r':
      if (moznosti[MOZNOST_BERI_URE]) return ObdelajCas(w, m);
      break;
    case 'n':
      if (moznosti[MOZNOST_BERI_EL_NASLOVE]) return ObdelajElNaslov(w, m);
      break;
    case 't':
      if (moznosti[MOZNOST_BERI_TEL_STEVILKE]) return ObdelajTelStevilko(w);
      break;
    case 'o':
      if (moznosti[MOZNOST_BERI_MONETARNE_ZAPISE]) return ObdelajMonetarniZapis(w);
      break;
    case 'z':
      // The same notation may be a time or a score. JeCas is asked first, so "12:30" becomes a
      // time and "3:2" goes on to the score, unless the word before it speaks for a time.
      if (moznosti[MOZNOST_BERI_URE] && JeCas(w)) return ObdelajCas(w, "Or");
      if (moznosti[MOZNOST_BERI_REZULTATE]) return ObdelajRezultat(w);
      break;
    default: break;
  }
  Crkuj(w.besedilo.VrniNiz(), w.besedilo.VrniDolzino(), false, w.polozaj.zacetek);
  Zamenjaj();
}

// Gives every word of an accented form an element of its own. For "na primer" the space lies at i
// = 2 and the next word starts at j = 3: the first element keeps two units, its copy loses three
// and holds "primer". The copy is then split in the same way until no inner white space is left.
void ROraStBesednik::RazdeliNaglas(ROraElBeseda &w) {
  ROraElBeseda *b = &w;
  Vozlisce *v = vozlisce_;
  for (;;) {
    RNizU &a = b->naglas;
    const size_t n = a.VrniDolzino();
    size_t i = 0;
    while (i < n && !(CharClasses16(a[i]) & C1_SPACE)) ++i;
    if (i == n) break;
    size_t j = i;
    while (j < n && (CharClasses16(a[j]) & C1_SPACE)) ++j;
    // White space at either end parts nothing.
    if (j == n) {
      a.NastaviDolzino(i);
      break;
    }
    if (i == 0) {
      a.Izbrisi(0, j);
      continue;
    }
    // The copy must be made before the cut below, as it takes the rest of the accented form from
    // b.
    auto *del = new ROraElBeseda(*b);
    a.NastaviDolzino(i);
    // Each finished part is reported to the state before the next one becomes current.
    stanje_.Posodobi(b);
    del->naglas.Izbrisi(0, j);
    v = poved_->elementi.VstaviZa(poved_->elementi.UstvariVozlisce(del), v);
    b = del;
  }
  // Moving to the last part first makes Naprej go on behind all of them, so the new elements are
  // not handled a second time.
  vozlisce_ = v;
  Naprej();
}

void ROraStBesednik::ObdelajLocilo(ROraElLocilo &l) {
  obseg_ = l.polozaj;
  const int32_t c = l.razred;
  // Recorded before the early returns, because BeriTipko needs it for the next word: in "Ctrl+C"
  // at position 0 the plus ends at 5, just where "C" starts.
  if (c == LOCILO_PLUS) konecPlusa_ = l.polozaj.konec;
  // Guards the index into ImenaLocil. An element with a class outside the range is dropped without
  // a word.
  const bool razred = c >= 0 && c < STEVILO_RAZREDOV_LOCIL;
  // In ordinary reading, marks that are not symbols stay in the list as punctuation. Symbols, and
  // all marks when punctuation is read or text is spelled, are replaced by their names.
  if (!BranjeLocil() && !Crkovanje() && razred && !ImenaLocil[c].simbol) {
    // Between words a hyphen is silent.
    if (c == LOCILO_VEZAJ) return Zamenjaj();
    return Naprej();
  }
  if (razred) VstaviImeLocila(c, 1, l.polozaj);
  Zamenjaj();
}

// ---- Agreement -----------------------------------------------------------------------------------

namespace {

// The reading the stage goes by: the last one.
const char *Msd(const ROraElBeseda &w) {
  return w.branja.VrniStevilo() ? w.branja[w.branja.VrniStevilo() - 1].msd : PRAZNA_MSD;
}

bool JeSpol(char c) { return c == 'm' || c == 'z' || c == 's'; }

// The symbols a number counts: per cent and per mille, degrees, currencies.
bool JeStetiSimbol(int32_t razred) {
  // The classes from 48 on are the currencies, which Steto and BeriValutoPred tie to the option
  // for money.
  return razred == 29 || razred == 30 || razred == 45 || (razred >= 48 && razred <= 53);
}

}  // namespace

// Finds out what a number before v counts. No node in the result means nothing countable; ima
// means that names in count forms were found and the elements are to be replaced. A plain noun
// gives just gender and case and stays in the text.
ROraStBesednik::T_STETO ROraStBesednik::Steto(Vozlisce *v) const {
  T_STETO s;
  if (!v) return s;
  // A unit the tokenizer cut into parts ("km/h"): the texts of up to three
  // elements that touch.
  std::u16string skupaj;
  uint64_t konec = 0;
  size_t k = 1;
  for (Vozlisce *u = v; u && k <= 3; ++k, u = u->naslednje) {
    auto *b = dynamic_cast<const ROraElBesedilo *>(u->vrednost);
    if (!b || (k > 1 && b->polozaj.zacetek != konec)) break;
    skupaj.append(b->besedilo.VrniNiz(), b->besedilo.VrniDolzino());
    konec = b->polozaj.konec;
    // One element alone is left to the more detailed tests below.
    if (k == 1) continue;
    // A longer match overwrites a shorter one: "km/h" in three parts fails as "km/" and is found
    // as "km/h", so elementov becomes 3.
    if (const T_ORAVALUTA *e = PoisciEnoto(skupaj.data(), skupaj.size())) {
      s.imena = e->imena;
      s.ima = true;
      s.elementov = k;
    }
  }
  if (s.ima) {
    s.spol = s.imena.spol;
    s.vozlisce = v;
    return s;
  }
  if (auto *l = dynamic_cast<const ROraElLocilo *>(v->vrednost)) {
    if (!JeStetiSimbol(l->razred) || (l->razred >= 48 && !moznosti[MOZNOST_BERI_MONETARNE_ZAPISE])) return s;
    const T_IMELOCILA &i = ImenaLocil[l->razred];
    for (size_t k = 0; k < STEVILO_OBLIK; ++k) s.imena.oblike[k] = i.oblike[k];
    s.imena.spol = i.spol;
    s.ima = true;
  } else if (auto *w = dynamic_cast<const ROraElBeseda *>(v->vrednost)) {
    const char16_t *t = w->besedilo.VrniNiz();
    const size_t n = w->besedilo.VrniDolzino();
    const T_ORAVALUTA *e = PoisciEnoto(t, n);
    const bool denar = moznosti[MOZNOST_BERI_MONETARNE_ZAPISE];
    // Units are looked up first, so a text that is both a unit and a currency code is taken as the
    // unit. Codes must be three capitals.
    if (!e && denar && n == 3 && SoVseVelike(t, n)) e = PoisciValuto(t, n);
    const int32_t razred = n == 1 ? VrniKodoLocila(t, 1) : BREZ_RAZREDA_LOCILA;
    if (!denar && razred >= 48) return s;
    if (!e && JeStetiSimbol(razred)) {
      const T_IMELOCILA &i = ImenaLocil[razred];
      for (size_t k = 0; k < STEVILO_OBLIK; ++k) s.imena.oblike[k] = i.oblike[k];
      s.imena.spol = i.spol;
      s.ima = true;
    } else if (e) {
      s.imena = e->imena;
      s.ima = true;
    } else {
      const char *m = Msd(*w);
      if (m[0] != 'S' || !JeSpol(m[2])) return s;
      s.imena.spol = m[2];
      // A noun in the genitive after a number of five and up, or after
      // decimals, leaves the number in the nominative.
      s.sklon = m[4] == 'r' || m[4] == '-' ? 'i' : m[4];
    }
  } else {
    return s;
  }
  s.spol = s.imena.spol;
  s.vozlisce = v;
  return s;
}

bool ROraStBesednik::PredJe(const char16_t *beseda) const {
  const Vozlisce *v = vozlisce_ ? vozlisce_->prejsnje : nullptr;
  return PredJeBeseda(v ? dynamic_cast<const ROraElBeseda *>(v->vrednost) : nullptr, beseda);
}

// Expects beseda in lower-case ASCII letters, since the bit is set in the text alone. Both must
// end together: "Leto" agrees with "leto", "letos" does not.
bool ROraStBesednik::PredJeBeseda(const ROraElBeseda *w, const char16_t *beseda) {
  if (!w) return false;
  const char16_t *t = w->besedilo.VrniNiz();
  const size_t n = w->besedilo.VrniDolzino();
  size_t i = 0;
  for (; i < n && beseda[i]; ++i)
    if ((t[i] | 0x20) != beseda[i]) return false;
  return i == n && !beseda[i];
}

// Gives the case that the preposition before the current element asks for, or 0 when there is none
// or its tag names no case.
char ROraStBesednik::SklonPredloga() const {
  const Vozlisce *v = vozlisce_ ? vozlisce_->prejsnje : nullptr;
  const auto *w = v ? dynamic_cast<const ROraElBeseda *>(v->vrednost) : nullptr;
  if (!w) return 0;
  // Inside a range the word before the second number is the inserted "do", whose own case would be
  // wrong here. The case found before the first number is given instead, which may be 0.
  if (w == doRazpona_) return sklonRazpona_;
  const char *m = Msd(*w);
  if (m[0] != 'D') return 0;
  // Of a preposition's cases the first; "v" and "na" with a number of
  // places or times take the accusative or the locative by the noun.
  return m[3] != '-' ? m[3] : 0;
}

// Reads a number together with what it counts. The preposition's case wins, then the nominative
// for units and symbols, then the case derived from the noun. Until the number is known to fill
// the token nothing is changed, so false leaves the list as it was.
bool ROraStBesednik::BeriStetje(ROraElBeseda &w, const char *msd) {
  const T_STETO s = Steto(vozlisce_->naslednje);
  if (!s.vozlisce) return false;
  const char16_t *t = w.besedilo.VrniNiz();
  const size_t n = w.besedilo.VrniDolzino();
  // Only a number that is the whole token.
  if (!g_.decimalno.Razpoznaj(t, 0, n, 0) || g_.decimalno.konec != n) return false;
  char sklon = SklonPredloga();
  if (s.ima && !sklon) sklon = 'i';
  if (!sklon) sklon = s.sklon;
  char b[DOLZINA_MSD];
  std::memcpy(b, msd, DOLZINA_MSD);
  b[2] = s.spol;
  b[4] = sklon;
  size_t p = 0;
  const T_STEVILO st = PreberiStevilo(t, p, n, b, w.polozaj.zacetek);
  Zamenjaj();
  // After Zamenjaj the counted thing has to be the current element, because VstaviSteto takes its
  // position from there and inserts in front of it.
  if (s.ima && vozlisce_ == s.vozlisce) {
    obseg_ = vozlisce_->vrednost->polozaj;
    Vozlisce *zadnje = vozlisce_;
    for (size_t k = 1; k < s.elementov && zadnje->naslednje; ++k) zadnje = zadnje->naslednje;
    // The range covers all the parts of a unit that was cut up, which are then removed together.
    obseg_.konec = zadnje->vrednost->polozaj.konec;
    VstaviSteto(s, st, sklon);
    for (size_t k = 0; k < s.elementov && vozlisce_; ++k) Zamenjaj();
  }
  return true;
}

// Consumes the first number and the dash. The second number stays and is read in its own turn,
// where SklonPredloga recognizes the "do" left in doRazpona_.
bool ROraStBesednik::BeriRazpon(ROraElBeseda &w, const char *msd) {
  // "5–10 %": the first number agrees with what the second counts, the
  // dash is "do", the case before the first stands for both.
  Vozlisce *v2 = vozlisce_->naslednje;
  // A dash may open a segment: its marker stands before it.
  if (v2 && !dynamic_cast<const ROraElBesedilo *>(v2->vrednost)) v2 = v2->naslednje;
  const auto *crta = v2 ? dynamic_cast<const ROraElLocilo *>(v2->vrednost) : nullptr;
  if (!crta || (crta->razred != LOCILO_POMISLJAJ && crta->razred != LOCILO_VEZAJ)) return false;
  Vozlisce *v3 = v2->naslednje;
  const auto *drugo = v3 ? dynamic_cast<const ROraElBeseda *>(v3->vrednost) : nullptr;
  if (!drugo) return false;
  const char *m2 = Msd(*drugo);
  if (m2[0] != 'K' || m2[1] != 'g' || m2[5] != 'a') return false;
  const char16_t *t = w.besedilo.VrniNiz();
  const size_t n = w.besedilo.VrniDolzino();
  if (!g_.decimalno.Razpoznaj(t, 0, n, 0) || g_.decimalno.konec != n) return false;
  const T_STETO s = Steto(v3->naslednje);
  const char predlog = SklonPredloga();
  char b[DOLZINA_MSD];
  std::memcpy(b, msd, DOLZINA_MSD);
  if (s.vozlisce) {
    b[2] = s.spol;
    // In "5–10 %" no preposition precedes and the sign has names of its own, so the first number
    // is put into the nominative and the gender of the sign.
    b[4] = predlog ? predlog : s.ima ? 'i' : s.sklon;
  }
  size_t p = 0;
  PreberiStevilo(t, p, n, b, w.polozaj.zacetek);
  Zamenjaj();
  while (vozlisce_ && vozlisce_ != v2) Naprej();
  obseg_ = vozlisce_->vrednost->polozaj;
  VstaviBesede(KLJUC_DO, nullptr, 0, obseg_);
  // Taken while the dash is still current, so the node before it is the word just inserted. The
  // second number compares its predecessor with this pointer.
  doRazpona_ = vozlisce_->prejsnje ? vozlisce_->prejsnje->vrednost : nullptr;
  sklonRazpona_ = predlog;
  Zamenjaj();
  return true;
}

// Chooses the count form of the name: decimals take the genitive form, whole numbers the form
// IndeksOblike gives. The caller must have a current element, as its position is used for the
// inserted words.
void ROraStBesednik::VstaviSteto(const T_STETO &s, const T_STEVILO &st, char sklon) {
  const T_ORAPOLOZAJ polozaj = vozlisce_->vrednost->polozaj;
  const bool decimalke = st.decimalke >= 0;
  const uint64_t v = st.celo >= 0 ? static_cast<uint64_t>(st.celo) : 0;
  const size_t oblika = decimalke ? OBLIKA_RODILNIK : IndeksOblike(v);
  const char16_t *prva = s.imena.oblike[0];
  // In a case other than the nominative a noun that leads its names takes
  // the case with the number's number: one, two, three and more; the words
  // after it stay.
  if (!decimalke && sklon != 'i' && prva) {
    const size_t d = std::char_traits<char16_t>::length(prva);
    // The names are strings laid end to end, each closed by a 0, with an empty one at the end.
    // Lengths 2 and 2 give vse = 3, then 6, where the closing 0 lies; vse + 1 = 7 units are copied
    // so that the end goes along.
    size_t vse = 0;
    while (prva[vse]) vse += std::char_traits<char16_t>::length(prva + vse) + 1;
    // The first string has to end in "ei", its number and case, which are overwritten below. The
    // length is tested first so that d - 3 is a valid index, and the whole key has to fit the
    // buffer.
    if (d > 2 && prva[d - 3] != u'+' && prva[d - 2] == u'e' && prva[d - 1] == u'i' &&
        vse + 1 < PROSTOR_KLJUCA) {
      const size_t f = IndeksOblike(v);
      char16_t kljuc[PROSTOR_KLJUCA];
      std::char_traits<char16_t>::copy(kljuc, prva, vse + 1);
      // For index 2 and the case 'm' the ending "ei" becomes "dm".
      kljuc[d - 2] = f == 0 ? u'e' : f == 2 ? u'd' : u'm';
      // At index 4 the counted noun stands in the genitive where the number is in the accusative.
      kljuc[d - 1] = f == 4 && sklon == 't' ? u'r' : static_cast<char16_t>(sklon);
      // A negative result means the key gave no words; the form chosen without the case is then
      // used below.
      if (VstaviBesede(kljuc, nullptr, 0, polozaj) >= 0) return;
    }
  }
  VstaviBesede(s.imena.oblike[oblika], nullptr, 0, polozaj);
}

// Copies gender, number and case of a noun into b. On false b is unchanged, so a caller can try
// one element after another with the same tag.
bool ROraStBesednik::UjemiZ(const ROraElement *e, char b[DOLZINA_MSD]) {
  const auto *w = dynamic_cast<const ROraElBeseda *>(e);
  if (!w) return false;
  // An ordinal orders one thing: of the noun's readings a singular one
  // ("1. januarja" is no dual).
  const char *m = Msd(*w);
  for (size_t i = 0; i < w->branja.VrniStevilo(); ++i)
    if (w->branja[i].msd[0] == 'S' && w->branja[i].msd[3] == 'e') {
      m = w->branja[i].msd;
      break;
    }
  if (m[0] != 'S' || !JeSpol(m[2]) || m[3] == '-' || m[4] == '-') return false;
  b[2] = m[2];
  b[3] = m[3];
  b[4] = m[4];
  // The definite form of the masculine nominative singular ("drugi").
  b[6] = m[2] == 'm' && m[3] == 'e' && m[4] == 'i' ? 'd' : '-';
  return true;
}

// Gives an ordinal the form of the noun it belongs to. Nothing is changed when the tagger already
// found an oblique case, or when no suitable word follows.
void ROraStBesednik::UjemiVrstilni(char b[DOLZINA_MSD]) const {
  // The tagger's oblique cases stand ("od 3. junija"); its nominative is
  // its default, which the noun after it corrects ("2. ulica").
  if (!vozlisce_ || (b[4] != 'i' && b[4] != '-')) return;
  const Vozlisce *v = vozlisce_->naslednje;
  if (!v) return;
  // The first of two ordinals joined by "in", "ali", "do" or a dash takes
  // the form of the second ("od 8. do 10. maja").
  const auto *vez = dynamic_cast<const ROraElBeseda *>(v->vrednost);
  const auto *crta = dynamic_cast<const ROraElLocilo *>(v->vrednost);
  const bool veze =
      (vez && (PredJeBeseda(vez, u"in") || PredJeBeseda(vez, u"ali") || PredJeBeseda(vez, u"do"))) ||
      (crta && (crta->razred == LOCILO_POMISLJAJ || crta->razred == LOCILO_VEZAJ));
  const auto *drugi =
      veze && v->naslednje ? dynamic_cast<const ROraElBeseda *>(v->naslednje->vrednost) : nullptr;
  if (drugi && Msd(*drugi)[0] == 'K' && Msd(*drugi)[1] == 'v') {
    const char *m = Msd(*drugi);
    // The second ordinal's own case is used when it is oblique; a nominative may be a mere
    // default, so the noun behind that ordinal is asked instead.
    if (m[4] != 'i' && m[4] != '-' && JeSpol(m[2])) {
      b[2] = m[2];
      b[3] = m[3];
      b[4] = m[4];
      b[6] = '-';
      return;
    }
    if (v->naslednje->naslednje) UjemiZ(v->naslednje->naslednje->vrednost, b);
    return;
  }
  UjemiZ(v->vrednost, b);
}

namespace {

bool JeRimskaCrka(char16_t c) {
  return c == u'I' || c == u'V' || c == u'X' || c == u'L' || c == u'C' || c == u'D' || c == u'M';
}

// The value of one or two digits followed by "." that make the whole text;
// -1 otherwise.
int VrednostSPiko(const ROraElement *e) {
  const auto *w = dynamic_cast<const ROraElBeseda *>(e);
  if (!w) return -1;
  const char16_t *t = w->besedilo.VrniNiz();
  const size_t n = w->besedilo.VrniDolzino();
  // Limits the text to one or two digits and the dot, so the value is at most 99: "10." gives 1,
  // then 10.
  if (n < 2 || n > 3 || t[n - 1] != u'.') return -1;
  int v = 0;
  for (size_t i = 0; i + 1 < n; ++i) {
    if (!JeStevka(t[i])) return -1;
    v = v * 10 + (t[i] - u'0');
  }
  return v;
}

bool JePlus(const ROraElement *e) {
  const auto *l = dynamic_cast<const ROraElLocilo *>(e);
  return l && l->razred == LOCILO_PLUS;
}

}  // namespace

// Tries the readings that may take in neighbouring elements and stops at the first that succeeds.
// Each of them tests everything before it changes the list, so false leaves the word for the next
// one; true means that the words are inserted and vozlisce_ stands behind what was read.
bool ROraStBesednik::BeriVSoseski(ROraElBeseda &w) {
  return BeriRimskiVrstilni(w) || BeriRazmaknjenDatum(w) || BeriTipko(w) || BeriDeljenoOkrajsavo(w) ||
         BeriValutoPred(w);
}

bool ROraStBesednik::BeriValutoPred(ROraElBeseda &w) {
  // "EUR 15", "€ 20": the amount first, then the currency in its count form.
  if (!moznosti[MOZNOST_BERI_MONETARNE_ZAPISE]) return false;
  const char16_t *t = w.besedilo.VrniNiz();
  const size_t n = w.besedilo.VrniDolzino();
  T_ORAIMENA imena{};
  const int32_t razred = n == 1 ? VrniKodoLocila(t, 1) : BREZ_RAZREDA_LOCILA;
  if (razred >= 48 && razred <= 53) {
    PoisciImenaZnaka(t[0], imena);
  } else if (const T_ORAVALUTA *v = n == 3 && SoVseVelike(t, n) ? PoisciValuto(t, n) : nullptr) {
    imena = v->imena;
  } else {
    return false;
  }
  Vozlisce *v2 = vozlisce_->naslednje;
  auto *stevilo = v2 ? dynamic_cast<ROraElBeseda *>(v2->vrednost) : nullptr;
  if (!stevilo) return false;
  const char *m = Msd(*stevilo);
  const char16_t *t2 = stevilo->besedilo.VrniNiz();
  const size_t n2 = stevilo->besedilo.VrniDolzino();
  // The next element must be a cardinal in digits and the number must fill it; otherwise the
  // currency is left to the other readers.
  if (m[0] != 'K' || m[1] != 'g' || m[5] != 'a' || !g_.decimalno.Razpoznaj(t2, 0, n2, 0) ||
      g_.decimalno.konec != n2)
    return false;
  const char predlog = SklonPredloga();
  char b[DOLZINA_MSD];
  MsdStetja(imena.spol, b);
  b[4] = predlog ? predlog : 'i';
  obseg_ = {w.polozaj.zacetek, stevilo->polozaj.konec};
  size_t p = 0;
  T_STETO s;
  s.imena = imena;
  s.ima = true;
  s.spol = imena.spol;
  // The currency is still the current element, so amount and name both go in before it, in spoken
  // order, and the two removals afterwards take the currency and the number.
  const T_STEVILO st = PreberiStevilo(t2, p, n2, b, stevilo->polozaj.zacetek);
  VstaviSteto(s, st, b[4]);
  Zamenjaj();
  Zamenjaj();
  return true;
}

// Joins two elements of a letter and a dot, looks the whole up in the dictionary and, if it is an
// abbreviation with an accented form, puts one new element in place of the two.
bool ROraStBesednik::BeriDeljenoOkrajsavo(ROraElBeseda &w) {
  // "t.j.": the tokenizer parts it after the abbreviation "t.".
  if (!moznosti[MOZNOST_BERI_OKRAJSAVE]) return false;
  Vozlisce *v2 = vozlisce_->naslednje;
  auto *w2 = v2 ? dynamic_cast<ROraElBeseda *>(v2->vrednost) : nullptr;
  const size_t n = w.besedilo.VrniDolzino(), n2 = w2 ? w2->besedilo.VrniDolzino() : 0;
  // The elements must touch: "t.j." is joined, "t. j." is not.
  if (!w2 || n != 2 || n2 != 2 || w.besedilo[1] != u'.' || w2->besedilo[1] != u'.' ||
      w2->polozaj.zacetek != w.polozaj.konec || !JeLatinicnaCrka(w.besedilo[0]) ||
      !JeLatinicnaCrka(w2->besedilo[0]))
    return false;
  // Has no closing 0, so its length of 4 goes along with each use.
  const char16_t skupaj[4] = {w.besedilo[0], u'.', w2->besedilo[0], u'.'};
  TOznakaBesede branje;
  TJTInicializirajOznake(&branje, 1);
  if (TJTPoisciBesedo(zbirka_, skupaj, 4, &branje, 1, 1) <= 0) {
    TJTSprostiOznake(&branje, 1);
    return false;
  }
  const bool veljavno = JeVeljavnoBranje(branje);
  const T_ORAPOLOZAJ polozaj = {w.polozaj.zacetek, w2->polozaj.konec};
  auto *beseda = new ROraElBeseda(
      zbirka_, IdLemeBranja(branje), IdOznakeBranja(branje), veljavno ? PrviPomenBranja(branje) : 0,
      veljavno ? IdNaglasaBranja(branje) : 0, nullptr, 0, obvestilnik_, skupaj, 4, polozaj);
  // Released after the constructor has taken what it needs from the reading; the failed lookup
  // above releases it as well.
  TJTSprostiOznake(&branje, 1);
  if (!beseda->okrajsava || beseda->virNaglasa == ROraElBeseda::NAGLAS_NI) {
    // The element is not in the list yet, so it is deleted here and the two old ones stay.
    delete beseda;
    return false;
  }
  Zamenjaj();
  Zamenjaj();
  // The new element must be current before RazdeliNaglas, which splits its accented form at
  // vozlisce_ and moves on.
  vozlisce_ = poved_->elementi.VstaviPred(poved_->elementi.UstvariVozlisce(beseda), vozlisce_);
  obseg_ = polozaj;
  RazdeliNaglas(*beseda);
  return true;
}

bool ROraStBesednik::BeriRimskiVrstilni(ROraElBeseda &w) {
  const char16_t *t = w.besedilo.VrniNiz();
  const size_t n = w.besedilo.VrniDolzino();
  // Needs at least two numeral letters and the dot, so a lone letter such as "V." is not taken for
  // an ordinal.
  if (!moznosti[MOZNOST_BERI_RIMSKA_STEVILA] || n < 3 || t[n - 1] != u'.') return false;
  for (size_t i = 0; i + 1 < n; ++i)
    if (!JeRimskaCrka(t[i])) return false;
  // The recognizer gets the text without its dot and has to use all of it, which rejects letters
  // in an order that forms no numeral.
  if (!g_.rimsko.Razpoznaj(t, 0, n - 1, 0) || g_.rimsko.konec != n - 1 || g_.rimsko.vrednost == 0)
    return false;
  // The noun after it, else the name before it ("Ludvik XII."), gives the
  // form; without either it is no ordinal ("CD.", "CV.").
  char b[DOLZINA_MSD];
  std::memcpy(b, PRAZNA_MSD, DOLZINA_MSD);
  // Fills the first seven positions; gender, number, case and the last of them are replaced by
  // UjemiZ. The noun behind is tried first, and the name before it counts only with a capital.
  std::memcpy(b, "Kvmeibd", 7);
  const auto *ime =
      vozlisce_->prejsnje ? dynamic_cast<const ROraElBeseda *>(vozlisce_->prejsnje->vrednost) : nullptr;
  const bool zImenom = ime && !ime->besedilo.JePrazen() && (CharClasses16(ime->besedilo[0]) & C1_UPPER);
  if (!(vozlisce_->naslednje && UjemiZ(vozlisce_->naslednje->vrednost, b)) && !(zImenom && UjemiZ(ime, b)))
    return false;
  VstaviStevilo(g_.rimsko.vrednost, b, w.polozaj);
  Zamenjaj();
  return true;
}

// Reads a date whose parts are separate elements: for "1. 2. 2024" the day is 1, the month 2 and
// the year 2024. The year is optional.
bool ROraStBesednik::BeriRazmaknjenDatum(ROraElBeseda &w) {
  if (!moznosti[MOZNOST_BERI_DATUME]) return false;
  Vozlisce *v2 = vozlisce_->naslednje;
  const int dan = VrednostSPiko(&w);
  const int mesec = v2 ? VrednostSPiko(v2->vrednost) : -1;
  if (dan < 1 || dan > 31 || mesec < 1 || mesec > 12) return false;
  Vozlisce *v3 = v2->naslednje;
  auto *leto = v3 ? dynamic_cast<ROraElBeseda *>(v3->vrednost) : nullptr;
  if (leto) {
    const RNizU &l = leto->besedilo;
    bool stevke = l.VrniDolzino() == 4;
    for (size_t i = 0; stevke && i < 4; ++i) stevke = JeStevka(l[i]);
    // A following word that is not exactly four digits is no year; it stays in the list and the
    // date ends with the month.
    if (!stevke) leto = nullptr;
  }
  const T_ORAPOLOZAJ p2 = v2->vrednost->polozaj;
  obseg_ = {w.polozaj.zacetek, (leto ? leto->polozaj : p2).konec};
  VstaviStevilo(static_cast<uint64_t>(dan), MSD_DAN, w.polozaj);
  if (moznosti[MOZNOST_BERI_MESECE_POIMENSKO])
    VstaviBesede(ImenaMesecev[mesec - 1], nullptr, 0, p2);
  else
    VstaviStevilo(static_cast<uint64_t>(mesec), MSD_MESEC, p2);
  Zamenjaj();
  Zamenjaj();
  if (leto) {
    char m[DOLZINA_MSD];
    std::memcpy(m, MSD_LETO, DOLZINA_MSD);
    uint64_t v = 0;
    for (size_t i = 0; i < 4; ++i) v = v * 10 + static_cast<uint64_t>(leto->besedilo[i] - u'0');
    m[2] = SpolLeta(v);
    // Day and month have been removed by now, so the year is the current element and its words go
    // in behind those of the month.
    VstaviStevilo(v, m, leto->polozaj);
    Zamenjaj();
  }
  return true;
}

bool ROraStBesednik::BeriTipko(ROraElBeseda &w) {
  const char16_t *t = w.besedilo.VrniNiz();
  const size_t n = w.besedilo.VrniDolzino();
  // The word is part of a key combination if it starts where the last plus ended or if a plus
  // follows it.
  const bool vKombinaciji = (konecPlusa_ && w.polozaj.zacetek == konecPlusa_) ||
                            (vozlisce_->naslednje && JePlus(vozlisce_->naslednje->vrednost));
  // A function key: "F" and its number, said as one number.
  if (n >= 2 && n <= 3 && t[0] == u'F' && t[1] != u'0') {
    uint64_t v = 0;
    size_t i = 1;
    for (; i < n && JeStevka(t[i]); ++i) v = v * 10 + static_cast<uint64_t>(t[i] - u'0');
    if (i == n && v >= 1 && v <= 24) {
      // The key table must hold an entry for "F", which is used directly. The letter covers the
      // first character of the source and the number the rest.
      VstaviBesede(PoisciTipko(u"F", 1)->ime, t, 1, {w.polozaj.zacetek, w.polozaj.zacetek + 1});
      VstaviStevilo(v, MSD_SPLOSNO, {w.polozaj.zacetek + 1, w.polozaj.konec});
      Zamenjaj();
      return true;
    }
  }
  // A key's name; a letter only in a combination.
  const T_ORATIPKA *k = PoisciTipko(t, n);
  // Without a plus beside it a single letter is an ordinary word.
  if (!k || (n == 1 && !vKombinaciji)) return false;
  VstaviBesede(k->ime, t, n, w.polozaj);
  Zamenjaj();
  return true;
}

// The pattern must fill the whole text and the hour may be at most 24. A preposition of time
// before it then settles the matter.
bool ROraStBesednik::JeCas(const ROraElBeseda &w) {
  const char16_t *t = w.besedilo.VrniNiz();
  const size_t n = w.besedilo.VrniDolzino();
  RRegElCasP<char16_t> &cas = g_.cas;
  if (!cas.Razpoznaj(t, 0, n, 0) || cas.konec != n || cas.ure->prekoracen || cas.ure->vrednost > 24)
    return false;
  // After "ob", "od", "do" any; else minutes of two digits ("12:30"), which
  // a score ("3:2") seldom has.
  return PredJe(u"ob") || PredJe(u"od") || PredJe(u"do") ||
         (!cas.sekunde->Ujema() && cas.minute->konec - cas.minute->zacetek == 2);
}
