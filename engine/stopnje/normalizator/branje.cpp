// The normaliser's readers: spoken words inserted for keys, numbers and
// characters, and the tokens read part by part.
#include <algorithm>
#include <cstring>
#include <string>

#include "base/jedro/kopica.h"
#include "base/nizi/pretvorbe.h"
#include "engine/model/jezik/knjiznica.h"
#include "engine/model/locila/locila.h"
#include "engine/stopnje/normalizator/besednik.h"
#include "lang/interface/besednastevila.h"
#include "lang/interface/poizvedbe.h"
#include "lang/interface/ugibanje.h"
#include "platform/ctype16.h"

namespace {

// Room of one word form and of numbers in words.
constexpr size_t PROSTOR_OBLIKE = 256;
constexpr size_t PROSTOR_BRANJ_STEVILA = 256;
// Counted in char16_t units, not bytes. VstaviStevilo writes a zero into the last unit after each
// successful call, so at most 4095 units of words can be used.
constexpr size_t PROSTOR_BESED_STEVILA = 4096;
// The most phonemes a phonetic key holds.
constexpr size_t NAJVEC_FONEMOV_KLJUCA = 32;
// A decimal part of more is spelled.
constexpr uint64_t MEJA_DECIMALK = 1000;
// A word said as a number in generic reading has at most four digits.
constexpr size_t NAJVEC_STEVK_BESEDE = 4;
// Below this share of Slovenian a word looks foreign.
constexpr int MEJA_SLOVENSCINE = 40;

// Needs a zero-terminated string. VstaviBesede and VstaviStevilo add one to the result to step
// over the terminator to the next string of a packed list.
size_t Dolzina(const char16_t *s) {
  size_t n = 0;
  while (s[n]) ++n;
  return n;
}

bool JePresledek(char16_t c) { return iswspace16(c); }

// The form without the leading '=' the library may write.
const char16_t *BrezEnacaja(const char16_t *s) { return *s == u'=' ? s + 1 : s; }

// Copies the bounds without asking whether the element matched. PreberiDatum takes an end before
// the start as a missing part, so that state must pass through unchanged.
T_REGOBSEG Obseg(const RRegElementP<char16_t> &r) { return {r.zacetek, r.konec}; }
// Turns offsets within a token into positions in the text, where `odmik` is the position of t[0]:
// with odmik 100, the part 3 to 5 becomes 103 to 105. A caller that passes a moved pointer such as
// t + z must move odmik by the same z.
T_ORAPOLOZAJ Polozaj(uint64_t odmik, size_t od, size_t do_) { return {odmik + od, odmik + do_}; }
T_ORAPOLOZAJ Polozaj(uint64_t odmik, const RRegElementP<char16_t> &r) {
  return Polozaj(odmik, r.zacetek, r.konec);
}

}  // namespace

// ---- Inserting -------------------------------------------------------------------------------

void ROraStBesednik::Vstavi(ROraElement *element) {
  // Inside the span of what is read: a text that form C made longer must
  // not point past it.
  T_ORAPOLOZAJ &o = element->polozaj;
  // std::clamp needs a lower bound no greater than the upper one, so a reversed span on either
  // side skips the cut. The start is cut first because the end is then held at or after it: within
  // 10 to 14, a span 12 to 17 becomes 12 to 14, and 16 to 18 becomes the empty 14 to 14.
  if (obseg_.zacetek <= obseg_.konec && o.zacetek <= o.konec) {
    o.zacetek = std::clamp(o.zacetek, obseg_.zacetek, obseg_.konec);
    o.konec = std::clamp(o.konec, o.zacetek, obseg_.konec);
  }
  // Each element goes right before the current word, so a series of calls stays in spoken order
  // and the word itself remains in place until Zamenjaj removes it. The node takes the pointer,
  // and callers do not delete an element after passing it here.
  poved_->elementi.VstaviPred(poved_->elementi.UstvariVozlisce(element), vozlisce_);
  stanje_.Posodobi(element);
}

// The list is a row of zero-terminated keys closed by an empty key. A key with a '+' in it is
// looked up in the dictionary; one without is read as phonemes. Words inserted before a failing
// key stay in the sentence.
int32_t ROraStBesednik::VstaviBesede(const char16_t *seznam, const char16_t *besedilo, size_t n,
                                     const T_ORAPOLOZAJ &polozaj) {
  // A missing list counts as success with nothing said, so callers may pass an empty slot of a
  // table of names.
  if (!seznam) return 0;
  for (const char16_t *kljuc = seznam; *kljuc; kljuc += Dolzina(kljuc) + 1) {
    const size_t d = Dolzina(kljuc);
    if (std::char_traits<char16_t>::find(kljuc, d, u'+')) {
      int32_t lema = 0, oznaka = -1;
      int32_t s = TJTPoisciGeslo(zbirka_, kljuc, d, &lema, &oznaka);
      if (s < 0) return s;
      char16_t oblika[PROSTOR_OBLIKE] = {};
      TOznakaBesede branje;
      TJTInicializirajOznake(&branje, 1);
      s = TJTTvoriObliko(zbirka_, lema, oznaka, oblika, PROSTOR_OBLIKE, &branje, 1);
      // The terminator is forced before the form is used, so a form that fills the whole buffer
      // still ends inside it.
      oblika[PROSTOR_OBLIKE - 1] = 0;
      if (s < 0) {
        TJTSprostiOznake(&branje, 1);
        return s;
      }
      // A reading that is not valid gives meaning 0 and accent 0; its fields are not asked for
      // them.
      const bool veljavno = JeVeljavnoBranje(branje);
      auto *beseda = new ROraElBeseda(zbirka_, lema, oznaka, veljavno ? PrviPomenBranja(branje) : 0,
                                      veljavno ? IdNaglasaBranja(branje) : 0, nullptr, 0, obvestilnik_,
                                      BrezEnacaja(oblika), SIZE_MAX, polozaj);
      // The word has been given the numbers taken from the reading, so the reading can be released
      // here. The failure path above releases it too; a new early return between the two must do
      // the same.
      TJTSprostiOznake(&branje, 1);
      Vstavi(beseda);
    } else {
      // A letter said as it sounds: its phonemes are known.
      T_ORAFONEM fonemi[NAJVEC_FONEMOV_KLJUCA];
      size_t k = 0;
      // Stops at the end of the key, at 32 phonemes, or where PreberiFonem makes no progress. The
      // last case keeps an unreadable character from looping forever; the phonemes read up to
      // there are still used.
      for (const char16_t *p = kljuc; *p && k < NAJVEC_FONEMOV_KLJUCA;) {
        const char16_t *konec = p;
        T_ORAFONEM f = PreberiFonem(p, &konec);
        if (konec == p) break;
        fonemi[k++] = f;
        p = konec;
      }
      auto *beseda = new ROraElBeseda(fonemi, k, nullptr, besedilo, n, polozaj);
      beseda->virIzgovarjave = ROraElBeseda::IZGOVARJAVA_PRAVILA;
      Vstavi(beseda);
    }
  }
  return 0;
}

// The class is an index into ImenaLocil, so one outside the table says nothing. `stevilo` picks
// the grammatical form of the name: 1 for a single sign. The status of VstaviBesede is dropped, so
// a name that fails is simply left out.
void ROraStBesednik::VstaviImeLocila(int32_t razred, uint64_t stevilo, const T_ORAPOLOZAJ &polozaj) {
  if (razred < 0 || razred >= STEVILO_RAZREDOV_LOCIL) return;
  VstaviBesede(ImenaLocil[razred].oblike[IndeksOblike(stevilo)], nullptr, 0, polozaj);
}

// A pause between spoken parts is a punctuation element holding one space. Its span may be empty,
// as between the steps of BeriZeton.
void ROraStBesednik::VstaviPresledek(const T_ORAPOLOZAJ &polozaj) {
  Vstavi(new ROraElLocilo(LOCILO_PRESLEDEK, u" ", 1, polozaj));
}

int32_t ROraStBesednik::VstaviStevilo(uint64_t vrednost, const char *msd, const T_ORAPOLOZAJ &polozaj) {
  // The library takes signed values: larger ones would come out negative.
  if (vrednost > ORA_NAJVECJE_STEVILO) return NAPAKA_ARGUMENT;
  // Both blocks are obtained together, so testing the first one covers the second, and later calls
  // use them again. Each call overwrites the words of the one before.
  if (!branjaStevil_) {
    branjaStevil_ = static_cast<TOznakaBesede *>(DodeliBlok(PROSTOR_BRANJ_STEVILA * sizeof(TOznakaBesede)));
    besedeStevil_ = static_cast<char16_t *>(DodeliBlok(PROSTOR_BESED_STEVILA * sizeof(char16_t)));
  }
  // With an empty first word, the loop below inserts nothing if the library succeeds without
  // writing any words.
  besedeStevil_[0] = 0;
  int32_t s = TJTUbesediStevilo(zbirka_, static_cast<int64_t>(vrednost), msd, branjaStevil_,
                                PROSTOR_BRANJ_STEVILA, besedeStevil_, PROSTOR_BESED_STEVILA);
  if (s < 0) return s;
  besedeStevil_[PROSTOR_BESED_STEVILA - 1] = 0;
  // The words end at the empty word, at the record of lemma 0 or, when the
  // records were full, at the last record.
  const char16_t *b = besedeStevil_;
  // Word i in the text buffer belongs to record i, so `b` and `i` must move together: `b` by the
  // word's length and its terminator, `i` by one.
  size_t i = 0;
  for (; i < PROSTOR_BRANJ_STEVILA && *b; ++i) {
    const TOznakaBesede &r = branjaStevil_[i];
    if (IdLemeBranja(r) == 0) break;
    const size_t d = Dolzina(b);
    const bool veljavno = JeVeljavnoBranje(r);
    Vstavi(new ROraElBeseda(zbirka_, IdLemeBranja(r), IdOznakeBranja(r), veljavno ? PrviPomenBranja(r) : 0,
                            veljavno ? IdNaglasaBranja(r) : 0, nullptr, 0, obvestilnik_, BrezEnacaja(b),
                            SIZE_MAX, polozaj));
    b += d + 1;
  }
  // The records past the one of lemma 0 hold nothing to free.
  while (i < PROSTOR_BRANJ_STEVILA && IdLemeBranja(branjaStevil_[i]) != 0) ++i;
  // `i` was moved on over records whose words the loop did not reach, so these are released as
  // well as the ones that were spoken.
  TJTSprostiOznake(branjaStevil_, i);
  return 0;
}

void ROraStBesednik::VstaviDel(const RRegElStevnikCeliP<char16_t> &del, const char *msd, const char16_t *t,
                               uint64_t odmik) {
  // A part of the grammar that did not match is silently skipped, which lets callers pass optional
  // parts without a test.
  if (!del.Ujema()) return;
  if (del.prekoracen || del.vrednost > ORA_NAJVECJE_STEVILO)
    Crkuj(t + del.zacetek, del.konec - del.zacetek, false, odmik + del.zacetek);
  else
    VstaviStevilo(del.vrednost, msd, Polozaj(odmik, del));
}

// ---- Spelling ----------------------------------------------------------------------------------

void ROraStBesednik::Crkuj(const char16_t *t, size_t n, bool locen, uint64_t odmik) {
  // CrkujDel moves `p` over one run without white space, and the loop then skips the white space
  // after it. The final step by one guarantees progress should neither of them move.
  for (size_t p = 0; p < n && t[p];) {
    const size_t prej = p;
    CrkujDel(t, p, n, locen, odmik);
    while (p < n && t[p] && JePresledek(t[p])) ++p;
    if (p == prej) ++p;
  }
}

// Names one run up to the next white space and leaves `p` there. With `locen` set, a pause goes
// before each sign except one at the start of `t`.
void ROraStBesednik::CrkujDel(const char16_t *t, size_t &p, size_t n, bool locen, uint64_t odmik) {
  while (p < n && t[p] && !JePresledek(t[p])) {
    T_ORAIMENA vrstica, druga;
    size_t k = 1;
    // A character with names of its own is grouped with its equal neighbours. One without is
    // grouped with what follows, up to white space or the next character that has names, so a
    // stretch of unknown signs is handled once and not sign by sign.
    if (PoisciImenaZnaka(t[p], vrstica)) {
      while (p + k < n && t[p + k] == t[p]) ++k;
    } else {
      while (p + k < n && t[p + k] && !JePresledek(t[p + k]) && !PoisciImenaZnaka(t[p + k], druga)) ++k;
    }
    // Up to three equal characters are named one by one, more with their
    // count.
    size_t oblika = 0;
    if (k > 3)
      oblika = IndeksOblike(k);
    else
      k = 1;
    // For "-----" k is 5: a pause if the run is not at the start, the number five in the gender of
    // the name, then the name in the form for five. For "---" k was put back to 1, so the loop
    // comes round three times and says the name in form 0 each time.
    const char16_t *seznam = vrstica.oblike[oblika];
    if (seznam && *seznam) {
      const T_ORAPOLOZAJ polozaj = Polozaj(odmik, p, p + k);
      if (k > 1) {
        if (p > 0) VstaviPresledek(polozaj);
        char msd[DOLZINA_MSD];
        MsdStetja(vrstica.spol, msd);
        VstaviStevilo(k, msd, polozaj);
      } else if (locen && p > 0) {
        VstaviPresledek(polozaj);
      }
      VstaviBesede(seznam, t + p, 1, polozaj);
    }
    p += k;
  }
}

// ---- Reading text ------------------------------------------------------------------------------

void ROraStBesednik::PreberiBesedilo(const char16_t *t, size_t n, uint64_t odmik) {
  for (size_t p = 0; p < n && t[p];) {
    const size_t prej = p;
    PreberiDel(t, p, n, odmik);
    while (p < n && t[p] && JePresledek(t[p])) ++p;
    if (p == prej) ++p;
  }
}

// PreberiCrke compares the result with "at most 40", so the -1 of a failed guess counts as foreign
// and the word is spelled.
int ROraStBesednik::SlovenskiDelez(const char16_t *t, size_t n) {
  unsigned char delezi[STEVILO_UGIBANIH_JEZIKOV] = {};
  if (TJTUganiJezik(t, n, delezi, nullptr) < 0) return -1;
  return delezi[UGIBANI_SLOVENSKI];
}

void ROraStBesednik::PreberiCrke(const char16_t *t, size_t n, uint64_t odmik) {
  // Runs of one or two letters are spelled without asking the dictionary, even when they are also
  // words.
  if (n < 3) return Crkuj(t, n, false, odmik);
  TOznakaBesede branje;
  TJTInicializirajOznake(&branje, 1);
  if (TJTPoisciBesedo(zbirka_, t, n, &branje, 1, 1) <= 0) {
    // A word that starts a sentence: the collection has it in lower case.
    TJTSprostiOznake(&branje, 1);
    TJTInicializirajOznake(&branje, 1);
    std::u16string male(t, n);
    // Folds just the first letter: "Miza" is tried again as "miza", but "MIZA" as "mIZA". When
    // folding changes nothing, the second search would repeat the first and is left out.
    male[0] = ZloziZnak(male[0], nullptr);
    if (male[0] == t[0] || TJTPoisciBesedo(zbirka_, male.c_str(), n, &branje, 1, 1) <= 0) {
      TJTSprostiOznake(&branje, 1);
      return Crkuj(t, n, false, odmik);
    }
  }
  const bool veljavno = JeVeljavnoBranje(branje);
  const int32_t naglas = veljavno ? IdNaglasaBranja(branje) : 0;
  // The language guess is consulted just for words whose reading has no accent, and just when the
  // option is on. A word with a known accent is spoken whatever its language looks like.
  if (naglas == 0 && moznosti[MOZNOST_CRKUJ_SUMLJIVE_DELE]) {
    const int delez = SlovenskiDelez(t, n);
    if (delez <= MEJA_SLOVENSCINE) {
      TJTSprostiOznake(&branje, 1);
      return Crkuj(t, n, false, odmik);
    }
  }
  // The element gets the text as written, capital included, even when the lower-case form was the
  // one found. The span starts at 0 because the caller has already moved `odmik` to the first
  // letter.
  auto *beseda = new ROraElBeseda(zbirka_, IdLemeBranja(branje), IdOznakeBranja(branje),
                                  veljavno ? PrviPomenBranja(branje) : 0, naglas, nullptr, 0, obvestilnik_, t,
                                  n, Polozaj(odmik, 0, n));
  TJTSprostiOznake(&branje, 1);
  // Whether the word is an abbreviation is read from the finished element, so it has to be built
  // first. It is not yet in the sentence at this point, which is why it can be deleted here.
  if (beseda->okrajsava) {
    // Inside a token an abbreviation is spelled, not expanded.
    delete beseda;
    return Crkuj(t, n, false, odmik);
  }
  Vstavi(beseda);
}

// Cuts the text up to the next white space into runs of Latin letters, of digits and of everything
// else, and gives each run to its own reader: "abc12-" is read as "abc", then 12, then the dash by
// name. `p` ends at the white space or at the end of the text.
void ROraStBesednik::PreberiDel(const char16_t *t, size_t &p, size_t n, uint64_t odmik) {
  while (p < n && t[p] && !JePresledek(t[p])) {
    const size_t z = p;
    const char16_t c = t[p];
    if (JeLatinicnaCrka(c)) {
      while (p < n && JeLatinicnaCrka(t[p])) ++p;
      PreberiCrke(t + z, p - z, odmik + z);
    } else if (JeStevka(c)) {
      // The value may wrap round on a very long run, but a run of more than four digits is spelled
      // and its value is not used.
      uint64_t v = 0;
      while (p < n && JeStevka(t[p])) v = v * 10 + static_cast<uint64_t>(t[p++] - u'0');
      // "2010" is said as a number, while "12345" is spelled for its length and "007" for its
      // leading zero. A lone "0" is spelled too.
      if (p - z > NAJVEC_STEVK_BESEDE || c == u'0')
        Crkuj(t + z, p - z, false, odmik + z);
      else
        VstaviStevilo(v, MSD_SPLOSNO, Polozaj(odmik, z, p));
    } else {
      while (p < n && t[p] && !JeLatinicnaCrka(t[p]) && !JeStevka(t[p]) && !JePresledek(t[p])) ++p;
      Crkuj(t + z, p - z, false, odmik + z);
    }
  }
}

// ---- Numbers ------------------------------------------------------------------------------------

int ROraStBesednik::VrednostStevke(char16_t c) {
  // Each of the ten sets may hold several characters for the same digit, and the index of the set
  // is the value. Separators give -1, which the number readers use to skip them.
  for (int k = 0; k < 10; ++k) {
    const auto &nabor = g_.naboriStevk[k].nabor;
    if (std::char_traits<char16_t>::find(nabor.VrniNiz(), nabor.VrniDolzino(), c)) return k;
  }
  return -1;
}

// Says a string of digits: leading zeros first, then the rest as a number, or spelled if the value
// passes `meja` or the stage is spelling. The value returned lets callers choose the form of the
// name that follows; past the limit it holds just the digits taken before the stop.
uint64_t ROraStBesednik::PreberiStevke(const char16_t *t, size_t n, const char *msd, uint64_t odmik,
                                       uint64_t meja) {
  auto locilo = [](char16_t c) { return c == u' ' || c == u'.' || c == u'\u066C'; };
  size_t i = 0;
  if (n >= 2) {
    // Leading zeros are said, one by one or with their count.
    size_t nicel = 0;
    // The last character is kept out of the zeros so that something is left for the value: "00" is
    // one zero said by key and then the number 0. "007" gives two zeros and then 7, and separators
    // between zeros are passed over without being counted.
    while (i < n - 1 && (VrednostStevke(t[i]) == 0 || locilo(t[i]))) {
      if (!locilo(t[i])) ++nicel;
      ++i;
    }
    // Five or more leading zeros are said as a count between pauses: "0000012" is five zeros, then
    // 12. Up to four are said singly, each with its own position.
    if (nicel > 4) {
      const T_ORAPOLOZAJ polozaj = Polozaj(odmik, 0, i);
      VstaviPresledek(polozaj);
      VstaviStevilo(nicel, MSD_NICLE, polozaj);
      VstaviBesede(ImeNicle.oblike[IndeksOblike(nicel)], nullptr, 0, polozaj);
      VstaviPresledek(polozaj);
    } else {
      for (size_t j = 0; j < i; ++j)
        if (!locilo(t[j])) VstaviBesede(KLJUC_NIC, nullptr, 0, Polozaj(odmik, j, j + 1));
    }
  }
  uint64_t v = 0;
  bool cez = false;
  for (size_t j = i; j < n; ++j) {
    const int d = VrednostStevke(t[j]);
    if (d < 0) continue;
    const auto s = static_cast<uint64_t>(d);
    // Tests v * 10 + s > meja without computing it, so nothing can overflow; the first half keeps
    // meja - s from going below zero. With meja 1000 and v 100, the digit 0 gives 1000 / 10 = 100
    // and passes, while the digit 1 gives 999 / 10 = 99, less than v, so 1001 is spelled.
    if (s > meja || (meja - s) / 10 < v) {
      cez = true;
      break;
    }
    v = v * 10 + s;
  }
  // Starts from `i` in both branches, because the leading zeros have already been said.
  if (Crkovanje() || cez)
    Crkuj(t + i, n - i, false, odmik + i);
  else
    VstaviStevilo(v, msd, Polozaj(odmik, i, n));
  return v;
}

void ROraStBesednik::VstaviPredznak(const RRegElSPredznakomP<char16_t> &stevilo, const char16_t *t,
                                    uint64_t odmik) {
  // The pointers may be null, since a number's grammar need not have each sign. At most one sign
  // is said. The class of the last kind is looked up from the matched text; the first two are
  // fixed.
  if (stevilo.plus && stevilo.plus->Ujema()) {
    VstaviImeLocila(LOCILO_PLUS, 1, Polozaj(odmik, *stevilo.plus));
  } else if (stevilo.minus && stevilo.minus->Ujema()) {
    VstaviImeLocila(LOCILO_MINUS, 1, Polozaj(odmik, *stevilo.minus));
  } else if (stevilo.plusMinus && stevilo.plusMinus->Ujema()) {
    const RRegElementP<char16_t> &z = *stevilo.plusMinus;
    VstaviImeLocila(VrniKodoLocila(t + z.zacetek, z.konec - z.zacetek), 1, Polozaj(odmik, z));
  }
}

// Tries a number with a fraction, then a decimal number, and otherwise reads the text as loose
// characters, with both parts of the result left at -1. `p` moves past what was read. The parts in
// `g_` are those of the latest match, so they must be used before the same grammar matches again.
ROraStBesednik::T_STEVILO ROraStBesednik::PreberiStevilo(const char16_t *t, size_t &p, size_t n,
                                                         const char *msd, uint64_t odmik) {
  T_STEVILO r;
  auto beri = [&](const RRegElementP<char16_t> &del, const char *m, uint64_t meja) {
    return PreberiStevke(t + del.zacetek, del.konec - del.zacetek, m, odmik + del.zacetek, meja);
  };
  // A match without a fraction is not taken here and goes on to the decimal reader.
  if (g_.racionalno.Razpoznaj(t, p, n, 0) && g_.ulomek.Ujema()) {
    const size_t konec = g_.racionalno.konec;
    VstaviPredznak(g_.racionalno, t, odmik);
    if (g_.celo.Ujema()) {
      const T_ORAPOLOZAJ celo = Polozaj(odmik, g_.celo);
      uint64_t v = beri(g_.celo, msd, ORA_NAJVECJE_STEVILO);
      r.celo = static_cast<int64_t>(v);
      VstaviBesede(ImeCeline.oblike[IndeksOblike(v)], nullptr, 0, celo);
    }
    const RRegElStevnikCeli10P<char16_t> &imenovalec = g_.imenovalec;
    // A denominator with a name in the table is said by that name, and the numerator takes its
    // gender and picks its form: in 3/4, the name for 4 stands in the form for 3. Without a name,
    // or with a denominator that overflowed, both numbers are said with KLJUC_ULOMLJEN between
    // them.
    const T_ORAIMENOVALEC *ime = imenovalec.prekoracen ? nullptr : PoisciImenovalec(imenovalec.vrednost);
    char m[DOLZINA_MSD];
    MsdStevca(ime ? ime->imena.spol : 'z', m);
    VstaviDel(g_.stevec, m, t, odmik);
    if (ime) {
      VstaviBesede(ime->imena.oblike[IndeksOblike(g_.stevec.vrednost)], nullptr, 0,
                   Polozaj(odmik, imenovalec));
    } else {
      VstaviBesede(KLJUC_ULOMLJEN, nullptr, 0, Polozaj(odmik, g_.ulomkovaCrta));
      VstaviDel(imenovalec, m, t, odmik);
    }
    p = konec;
    return r;
  }
  if (g_.decimalno.Razpoznaj(t, p, n, 0)) {
    const size_t konec = g_.decimalno.konec;
    VstaviPredznak(g_.decimalno, t, odmik);
    const bool decimalke = g_.lociloDecimalk.Ujema() && g_.decimalke.Ujema();
    if (g_.celoTisocice.Ujema()) {
      // The caller's tag shapes a number without decimals. With decimals the whole part is
      // followed by the word for wholes, so it takes a fixed tag: in "12,50" come 12, the wholes
      // in the form for 12, then 50.
      uint64_t v = beri(g_.celoTisocice, decimalke ? MSD_CAS : msd, ORA_NAJVECJE_STEVILO);
      r.celo = static_cast<int64_t>(v);
      if (decimalke)
        VstaviBesede(ImeCeline.oblike[IndeksOblike(v)], nullptr, 0, Polozaj(odmik, g_.lociloDecimalk));
    }
    // A value of 0 or more here tells the caller that decimals were read; ObdelajMonetarniZapis
    // then puts the currency in the genitive. Leading zeros are said, so "05" is a zero and a
    // five.
    if (decimalke) r.decimalke = static_cast<int64_t>(beri(g_.decimalke, MSD_CAS, MEJA_DECIMALK));
    if (g_.eksponentCrka.Ujema()) {
      VstaviBesede(KLJUC_KRAT, nullptr, 0, Polozaj(odmik, g_.eksponentCrka));
      if (g_.eksponentMinus.Ujema()) VstaviImeLocila(LOCILO_MINUS, 1, Polozaj(odmik, g_.eksponentMinus));
      beri(g_.eksponent, MSD_EKSPONENT, ORA_NAJVECJE_STEVILO);
    }
    p = konec;
    return r;
  }
  PreberiDel(t, p, n, odmik);
  return r;
}

uint64_t ROraStBesednik::PreberiRimskoStevilo(const char16_t *t, size_t &p, size_t n, const char *msd,
                                              uint64_t odmik) {
  // With the option off, the numeral is not even tried and its characters are spelled. That path
  // returns 0, and so it moves `p` over the whole run up to white space.
  if (moznosti[MOZNOST_BERI_RIMSKA_STEVILA] && g_.rimsko.Razpoznaj(t, p, n, 0)) {
    const T_ORAPOLOZAJ polozaj = Polozaj(odmik, g_.rimsko);
    const uint64_t v = g_.rimsko.vrednost;
    p = g_.rimsko.konec;
    if (BranjeLocil()) VstaviBesede(KLJUC_RIMSKO, nullptr, 0, polozaj);
    VstaviStevilo(v, msd, polozaj);
    return v;
  }
  CrkujDel(t, p, n, false, odmik);
  return 0;
}

// The spans come by value, so the matching PreberiStevilo does for the year cannot change them.
// Each part may be missing, and they are said as day, month, year whatever their order in the
// text.
void ROraStBesednik::PreberiDatum(const char16_t *t, uint64_t odmik, T_REGOBSEG dan, T_REGOBSEG mesec,
                                  T_REGOBSEG leto) {
  // The day and the month are small: the date took them only so.
  auto vrednost = [&](const T_REGOBSEG &o) {
    uint64_t v = 0;
    for (size_t i = o.zacetek; i < o.konec; ++i)
      if (int d = VrednostStevke(t[i]); d >= 0) v = v * 10 + static_cast<uint64_t>(d);
    return v;
  };
  auto ujema = [](const T_REGOBSEG &o) { return o.konec >= o.zacetek; };
  if (ujema(dan)) VstaviStevilo(vrednost(dan), MSD_DAN, Polozaj(odmik, dan.zacetek, dan.konec));
  if (ujema(mesec)) {
    const uint64_t m = vrednost(mesec);
    const T_ORAPOLOZAJ polozaj = Polozaj(odmik, mesec.zacetek, mesec.konec);
    // The range test also guards the index into ImenaMesecev. A month outside 1 to 12 is said as
    // an ordinal even when names are wanted.
    if (moznosti[MOZNOST_BERI_MESECE_POIMENSKO] && m >= 1 && m <= 12)
      VstaviBesede(ImenaMesecev[m - 1], nullptr, 0, polozaj);
    else
      VstaviStevilo(m, MSD_MESEC, polozaj);
  }
  if (ujema(leto)) {
    size_t p = leto.zacetek;
    char m[DOLZINA_MSD];
    // Works on a copy, since the gender at index 2 depends on the year and the shared tag must
    // stay as it is.
    std::memcpy(m, MSD_LETO, DOLZINA_MSD);
    m[2] = SpolLeta(vrednost(leto));
    PreberiStevilo(t, p, leto.konec, m, odmik);
  }
}

// ---- Tokens -------------------------------------------------------------------------------------

template <class K>
void ROraStBesednik::BeriZeton(ROraElBeseda &beseda, K korak) {
  // `t` points into the word's own text, so Zamenjaj must come last: neither `t` nor `beseda` may
  // be used after it. `korak` gets `p` by reference and is expected to move it past what it read.
  const char16_t *t = beseda.besedilo.VrniNiz();
  const size_t n = beseda.besedilo.VrniDolzino();
  const uint64_t odmik = beseda.polozaj.zacetek;
  for (size_t p = 0; p < n && t[p];) {
    // The pause has an empty span at `p`, as it stands for no character of its own.
    if (p > 0) VstaviPresledek(Polozaj(odmik, p, p));
    const size_t prej = p;
    korak(t, p, n, odmik);
    while (p < n && t[p] && JePresledek(t[p])) ++p;
    if (p == prej) ++p;
  }
  Zamenjaj();
}

void ROraStBesednik::ObdelajDatum(ROraElBeseda &beseda, const char *msd) {
  // A tag without an order is the tagger's plain date: day first, a year
  // first ("2026-12-21") or a day and a month ("21.12."), the orders it
  // gives that tag to; each would otherwise be read as loose numbers.
  static constexpr int kBrezReda[] = {0, 2, 5};
  int k;
  // The third character of the tag picks one date grammar, and then no other is tried. Any other
  // character leaves -1, and the orders in kBrezReda are tried in turn until one matches, so their
  // sequence there matters.
  switch (msd[2]) {
    case 'm': k = 1; break;
    case 'l': k = 2; break;
    case 'f': k = 3; break;
    case 'b': k = 4; break;
    case 'a': k = 5; break;
    case 'c': k = 6; break;
    default: k = -1; break;
  }
  BeriZeton(beseda, [&](const char16_t *t, size_t &p, size_t n, uint64_t odmik) {
    RRegElDatumP<char16_t> *datum = nullptr;
    if (k >= 0) {
      if (g_.datumi[k].Razpoznaj(t, p, n, 0)) datum = &g_.datumi[k];
    } else {
      for (int r : kBrezReda)
        if (g_.datumi[r].Razpoznaj(t, p, n, 0)) {
          datum = &g_.datumi[r];
          break;
        }
    }
    // Text that is no date in the chosen order is still read, as loose letters, digits and signs.
    if (!datum) return PreberiDel(t, p, n, odmik);
    p = datum->konec;
    PreberiDatum(t, odmik, Obseg(g_.dan), Obseg(g_.mesec), Obseg(g_.leto));
  });
}

void ROraStBesednik::ObdelajCas(ROraElBeseda &beseda, const char *msd) {
  if (msd[1] == 'q') {
    // A time of day by its hour alone ("ob 5h"): the number once, for the
    // whole token.
    const char16_t *t = beseda.besedilo.VrniNiz();
    const size_t n = beseda.besedilo.VrniDolzino();
    size_t konec = 0;
    uint8_t z = 0;
    const uint64_t v = RazcleniCeloStevilo(t, n, &konec, 10, &z);
    // Without digits at the start of the token there is no hour to say, so the token is read as
    // ordinary text.
    if (konec == 0 || !JeStevka(t[konec - 1])) return PreberiBesedo(beseda);
    if ((z & RAZCLENI_PREKORACITEV) || v > ORA_NAJVECJE_STEVILO) {
      Crkuj(t, konec, false, beseda.polozaj.zacetek);
    } else {
      char m[DOLZINA_MSD];
      MsdUre(msd[2], v, m);
      VstaviStevilo(v, m, beseda.polozaj);
    }
    return Zamenjaj();
  }
  // Asked before anything is inserted, because the spoken words will stand between the preposition
  // and the current word. 'm' follows "ob", 'r' follows "od" and "do", and 0 leaves the plain tag.
  const char sklonUre = PredJe(u"ob") ? 'm' : PredJe(u"od") || PredJe(u"do") ? 'r' : 0;
  BeriZeton(beseda, [&](const char16_t *t, size_t &p, size_t n, uint64_t odmik) {
    RRegElCasP<char16_t> &cas = g_.cas;
    if (!cas.Razpoznaj(t, p, n, 0)) return PreberiDel(t, p, n, odmik);
    p = cas.konec;
    auto beri = [&](const RRegElementP<char16_t> &del) {
      PreberiStevke(t + del.zacetek, del.konec - del.zacetek, MSD_CAS, odmik + del.zacetek,
                    ORA_NAJVECJE_STEVILO);
    };
    // The hour without its leading zeros, after "ob", "od" and "do" in
    // their case ("ob sedmih"); whole hours without their minutes.
    const RRegElStevnikCeli10P<char16_t> &ure = *cas.ure;
    const T_ORAPOLOZAJ uraPolozaj = Polozaj(odmik, ure);
    if (ure.prekoracen || ure.vrednost > ORA_NAJVECJE_STEVILO) {
      beri(ure);
    } else if (ure.vrednost == 0) {
      VstaviBesede(KLJUC_NIC, nullptr, 0, uraPolozaj);
    } else {
      const char sklon = sklonUre;
      char m[DOLZINA_MSD];
      std::memcpy(m, MSD_CAS, DOLZINA_MSD);
      if (sklon) {
        // The last two digits decide the number in the tag: 1 gives 'e', 2 gives 'd', 3 and 4 give
        // 'm', the rest '-'. So 21 gives '-', and "ob 7:00" ends with '-' and 'm' at indexes 3 and
        // 4.
        const uint64_t u = ure.vrednost % 100;
        m[3] = u == 1 ? 'e' : u == 2 ? 'd' : u == 3 || u == 4 ? 'm' : '-';
        m[4] = sklon;
      }
      VstaviStevilo(ure.vrednost, m, uraPolozaj);
    }
    // "7:00" is just the hour, but "7:00:15" says the minutes too, or the seconds would be taken
    // for them. In "7:05" the zero is heard, because `beri` says leading zeros.
    const bool brezMinut = cas.minute->vrednost == 0 && !cas.sekunde->Ujema();
    if (brezMinut) return;
    VstaviPresledek(Polozaj(odmik, cas.minute->zacetek, cas.minute->zacetek));
    beri(*cas.minute);
    if (!cas.sekunde->Ujema()) return;
    if (!cas.delci->Ujema()) {
      VstaviPresledek(Polozaj(odmik, cas.sekunde->zacetek, cas.sekunde->zacetek));
      return beri(*cas.sekunde);
    }
    const T_ORAPOLOZAJ sekunde = Polozaj(odmik, *cas.sekunde);
    // Said by value, unlike seconds without a fraction, so a leading zero is dropped: "05,5"
    // begins with five and the name of seconds.
    VstaviStevilo(cas.sekunde->vrednost, MSD_CAS, sekunde);
    VstaviBesede(ImeSekunde.oblike[IndeksOblike(cas.sekunde->vrednost)], nullptr, 0, sekunde);
    // The fraction in thousandths: ",5" is 500 of them.
    uint64_t tisocinke = cas.delci->vrednost;
    // The digits are counted in the text because the value loses leading zeros: ",05" has value 5
    // and two digits, so one step of ten gives 50. Digits past the third are cut off, not rounded:
    // ",1234" becomes 123.
    size_t stevk = RegSteviloStevk(*cas.delci, t, n, 0);
    for (; stevk < 3; ++stevk) tisocinke *= 10;
    for (; stevk > 3; --stevk) tisocinke /= 10;
    const T_ORAPOLOZAJ delci = Polozaj(odmik, *cas.delci);
    VstaviStevilo(tisocinke, MSD_CAS, delci);
    VstaviBesede(ImeTisocinke.oblike[IndeksOblike(tisocinke)], nullptr, 0, delci);
  });
}

void ROraStBesednik::ObdelajElNaslov(ROraElBeseda &beseda, const char *msd) {
  const bool ip = msd[2] == 'i';
  BeriZeton(beseda, [&](const char16_t *t, size_t &p, size_t n, uint64_t odmik) {
    RRegElIPv4NaslovP<char16_t> &naslov = g_.ipv4;
    // The address grammar is tried just for tokens tagged 'i'; other addresses go straight to the
    // general reader, piece by piece.
    if (!ip || !naslov.Razpoznaj(t, p, n, 0)) return PreberiDel(t, p, n, odmik);
    p = naslov.konec;
    for (int i = 0; i < 4; ++i) {
      const T_REGOBSEG o = naslov.oktete[i];
      // The pause covers the separator between two parts, and each part is then spelled digit by
      // digit, so 192 is one, nine, two.
      if (i > 0) VstaviPresledek(Polozaj(odmik, naslov.oktete[i - 1].konec, o.zacetek));
      Crkuj(t + o.zacetek, o.konec - o.zacetek, false, odmik + o.zacetek);
    }
  });
}

void ROraStBesednik::PreberiTelStevilko(const char16_t *t, size_t od, size_t do_, uint64_t odmik) {
  for (size_t i = od; i < do_;) {
    // Groups equal neighbours: "041 555555" is 0, 4, 1, a pause, then a count of six fives between
    // pauses. Runs of up to three are said digit by digit, each with its own position. A run of
    // equal separators makes one pause.
    size_t j = i + 1;
    while (j < do_ && t[j] == t[i]) ++j;
    const size_t k = j - i;
    const T_ORAPOLOZAJ polozaj = Polozaj(odmik, i, j);
    T_ORAIMENA vrstica;
    if (JeStevka(t[i])) {
      vrstica = ImenaStevk[t[i] - u'0'];
    } else if (t[i] == u'+' && k == 1) {
      PoisciImenaZnaka(t[i], vrstica);
    } else {
      // Brackets, dashes and spaces are pauses.
      VstaviPresledek(polozaj);
      i = j;
      continue;
    }
    if (k < 4) {
      for (size_t z = i; z < j; ++z) VstaviBesede(vrstica.oblike[0], t + z, 1, Polozaj(odmik, z, z + 1));
    } else {
      char msd[DOLZINA_MSD];
      MsdStetja(vrstica.spol, msd);
      VstaviPresledek(polozaj);
      VstaviStevilo(k, msd, polozaj);
      VstaviBesede(vrstica.oblike[IndeksOblike(k)], t + i, 1, polozaj);
      VstaviPresledek(polozaj);
    }
    i = j;
  }
}

void ROraStBesednik::ObdelajTelStevilko(ROraElBeseda &beseda) {
  BeriZeton(beseda, [&](const char16_t *t, size_t &p, size_t n, uint64_t odmik) {
    RRegElTelefonskaStevilkaP<char16_t> &stevilka = g_.telefonska;
    if (!stevilka.Razpoznaj(t, p, n, 0)) return PreberiDel(t, p, n, odmik);
    const size_t z = p;
    p = stevilka.konec;
    PreberiTelStevilko(t, z, p, odmik);
  });
}

void ROraStBesednik::ObdelajMonetarniZapis(ROraElBeseda &beseda) {
  BeriZeton(beseda, [&](const char16_t *t, size_t &p, size_t n, uint64_t odmik) {
    RRegElSteviloMonetarnoP<char16_t> &denar = g_.monetarno;
    char msd[DOLZINA_MSD];
    if (denar.Razpoznaj(t, p, n, REG_BREZ_VELIKOSTI)) {
      // Currency first ("$12,50"): the number, then the currency's name.
      p = denar.konec;
      VstaviPredznak(denar, t, odmik);
      const T_REGOBSEG v = Obseg(*denar.valuta);
      T_ORAIMENA vrstica{};
      bool ima = false;
      // A single character is first looked up as a sign with a name. If that gives nothing, or the
      // currency is longer, the table of currencies is searched. With neither, the currency is
      // spelled after the number, which then takes the gender 'z'.
      if (v.konec - v.zacetek == 1) {
        const int32_t razred = VrniKodoLocila(t + v.zacetek, 1);
        if (razred >= 48 && razred <= 53) ima = PoisciImenaZnaka(t[v.zacetek], vrstica);
      }
      if (!ima) {
        if (const T_ORAVALUTA *valuta = PoisciValuto(t + v.zacetek, v.konec - v.zacetek)) {
          vrstica = valuta->imena;
          ima = true;
        }
      }
      MsdStetja(ima ? vrstica.spol : 'z', msd);
      // Stays 0 when there is no whole part, and that 0 then chooses the form of the word for
      // wholes.
      uint64_t celo = 0;
      if (denar.celo->Ujema())
        celo = PreberiStevke(t + denar.celo->zacetek, denar.celo->konec - denar.celo->zacetek, msd,
                             odmik + denar.celo->zacetek, ORA_NAJVECJE_STEVILO);
      const bool decimalke = denar.decimalnoLocilo->Ujema() && denar.decimalke->Ujema();
      if (decimalke) {
        VstaviBesede(ImeCeline.oblike[IndeksOblike(celo)], nullptr, 0,
                     Polozaj(odmik, *denar.decimalnoLocilo));
        PreberiStevke(t + denar.decimalke->zacetek, denar.decimalke->konec - denar.decimalke->zacetek, msd,
                      odmik + denar.decimalke->zacetek, MEJA_DECIMALK);
      }
      // "$12,50" is 12, wholes, 50 and the currency in the genitive; "$2" has no decimals and
      // takes the form for 2. The name keeps the position of the sign, although it is spoken after
      // the number.
      if (ima)
        VstaviBesede(vrstica.oblike[decimalke ? OBLIKA_RODILNIK : IndeksOblike(celo)], nullptr, 0,
                     Polozaj(odmik, v.zacetek, v.konec));
      else
        Crkuj(t + v.zacetek, v.konec - v.zacetek, false, odmik + v.zacetek);
      return;
    }
    if (g_.decimalno.Razpoznaj(t, p, n, 0)) {
      // A number, then a currency's code ("12,50 EUR").
      size_t k = g_.decimalno.konec;
      while (k < n && t[k] && JePresledek(t[k])) ++k;
      // The currency is looked up ahead of the reading because its gender shapes the number said
      // before it. This match serves just to find where the code would start; PreberiStevilo
      // matches again from `p`.
      const T_ORAVALUTA *valuta = PoisciValutoNaZacetku(t + k, n - k);
      MsdStetja(valuta ? valuta->imena.spol : 'z', msd);
      const T_STEVILO s = PreberiStevilo(t, p, n, msd, odmik);
      // PreberiStevilo may have taken more than the decimal match, for instance a fraction. Once
      // `p` is past the place of the code, the currency is not said.
      if (valuta && p <= k) {
        const size_t d = Dolzina(valuta->koda);
        // "12,50 EUR" takes the genitive and "2 EUR" the form for 2. A whole part that was not
        // read, still -1, counts as 0.
        const size_t oblika = s.decimalke >= 0
                                  ? OBLIKA_RODILNIK
                                  : IndeksOblike(s.celo >= 0 ? static_cast<uint64_t>(s.celo) : 0);
        VstaviBesede(valuta->imena.oblike[oblika], nullptr, 0, Polozaj(odmik, k, k + d));
        p = k + d;
      }
      return;
    }
    CrkujDel(t, p, n, false, odmik);
  });
}

void ROraStBesednik::ObdelajRezultat(ROraElBeseda &beseda) {
  const char16_t *t = beseda.besedilo.VrniNiz();
  const size_t n = beseda.besedilo.VrniDolzino();
  RRegElRezultatP<char16_t> &rezultat = g_.rezultat;
  // The match must start at the first character. A token that is no score is passed on unchanged,
  // not read out and replaced as in the other readers.
  if (!rezultat.Razpoznaj(t, 0, n, REG_BREZ_VELIKOSTI)) return Naprej();
  const uint64_t odmik = beseda.polozaj.zacetek;
  VstaviDel(g_.rezultatLevo, MSD_REZULTAT, t, odmik);
  VstaviBesede(KLJUC_PROTI, nullptr, 0, Polozaj(odmik, g_.rezultatLocilo));
  VstaviDel(g_.rezultatDesno, MSD_REZULTAT, t, odmik);
  Zamenjaj();
}

void ROraStBesednik::PreberiBesedo(ROraElBeseda &beseda) {
  // The text and position belong to the word, so they are read out in full before Zamenjaj removes
  // it.
  PreberiBesedilo(beseda.besedilo.VrniNiz(), beseda.besedilo.VrniDolzino(), beseda.polozaj.zacetek);
  Zamenjaj();
}
