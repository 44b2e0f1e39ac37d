/*
 * Picks which prebuilt list of readings a number or acronym gets in a given language. A variant's
 * constructor builds its lists once, with the ids of the collection it is given, and sets the two
 * separators; after that the hooks only read the lists. A hook looks at the written form as far as
 * its language needs and then hands one or more lists, with the caller's buffer and counter, to
 * DodajSeznamOznak. Slovenian and Croatian share RGlavniStevniki for cardinals, while English and
 * French override no hook and differ only in their separators.
 */
#include "lang/tagger/razlicice.h"

#include <cstring>

#include "lang/dictionaries/zbirka0.h"
#include "lang/tagger/koncnice.h"

RGlavniStevniki::RGlavniStevniki(JzZbirka *zbirka)
    : ena_(zbirka, SEZNAM_GLAVNI_1),
      dva_(zbirka, SEZNAM_GLAVNI_2),
      triStiri_(zbirka, SEZNAM_GLAVNI_34),
      drugo_(zbirka, SEZNAM_GLAVNI_DRUGO) {}

// An empty number leaves c at 0 and so ends on drugo_, the list every case starts from; the tests
// below only replace it.
int32_t RGlavniStevniki::Dodaj(const char *stevke, TOznakaBesede *oznake, uint64_t prostor, int32_t dolzina,
                               uint64_t *stevilo) const {
  // The last digit decides when it stands alone: 1, 101 and 2001 read as
  // one, 11 and 21 do not.
  const char c = dolzina > 0 ? stevke[dolzina - 1] : 0;
  // A digit after a 0 counts only from three digits up: 102 takes dva_, but a written 02 stays on
  // drugo_, and so does 12 because a 1 stands before the 2.
  const bool sama = dolzina == 1 || (dolzina > 2 && stevke[dolzina - 2] == '0');
  const RStalneOznake *s = &drugo_;
  if (sama && c == '1') s = &ena_;
  if (sama && c == '2') s = &dva_;
  if (sama && (c == '3' || c == '4')) s = &triStiri_;
  return DodajSeznamOznak(s->Vrni(), oznake, prostor, stevilo);
}

// Slovenian.

JzOznacevalnikSL::JzOznacevalnikSL(JzZbirka0 *zbirka)
    : JzOznacevalnik1(zbirka, SlovenskiPariKoncnic(), SLOVENSKE_RAZLICICE_KONCNIC),
      glavni_(zbirka),
      decimalnaOsnova_(zbirka, SEZNAM_DECIMALNO_OSNOVA),
      decimalno1_(zbirka, SEZNAM_DECIMALNO_1),
      decimalno2_(zbirka, SEZNAM_DECIMALNO_2),
      decimalno34_(zbirka, SEZNAM_DECIMALNO_34),
      vrstilni_(zbirka, SEZNAM_VRSTILNI_SL),
      ostalo_(zbirka, SEZNAM_OSTALO_SL) {
  decimalniZnak = ',';
  lociloTisocic = '.';
}

int32_t JzOznacevalnikSL::DodajOznakeGlavnegaStevnika(const char *stevke, TOznakaBesede *oznake,
                                                      uint64_t prostor, int32_t dolzina, uint64_t *stevilo) {
  return glavni_.Dodaj(stevke, oznake, prostor, dolzina, stevilo);
}

// The digits are not looked at: every ordinal takes the same list, and only steviloBesed is passed
// on besides the usual arguments.
int32_t JzOznacevalnikSL::DodajOznakeVrstilnegaStevnika(const char *, TOznakaBesede *oznake, uint64_t prostor,
                                                        int32_t, uint64_t *stevilo, int32_t steviloBesed) {
  return DodajSeznamOznak(vrstilni_.Vrni(), oznake, prostor, stevilo, steviloBesed);
}

int32_t JzOznacevalnikSL::DodajOznakeStevila(const char *beseda, TOznakaBesede *oznake, uint64_t prostor,
                                             int32_t locilo, uint64_t *stevilo) {
  // The decimals read after one, two, three or four: the first decimal
  // alone, or the digit before the separator.
  const char d1 = beseda[locilo] ? beseda[locilo + 1] : 0;
  // Testing d1 first keeps the read of locilo + 2 inside the string when nothing follows the
  // separator.
  const bool sama = d1 && !beseda[locilo + 2];
  const char pred = locilo > 0 ? beseda[locilo - 1] : 0;
  // A nonzero result from any list ends the hook with 1, so the lists after it are not tried.
  if (DodajSeznamOznak(decimalnaOsnova_.Vrni(), oznake, prostor, stevilo)) return 1;
  // The tests are independent, so one number can take several lists: 1,2 gets the base list, the
  // list for 1 from the digit before the separator and the list for 2 from its lone decimal. Only
  // one digit is looked at before the separator, so 21,5 takes the list for 1 although the
  // cardinal 21 does not read as one.
  if (((sama && d1 == '1') || pred == '1') && DodajSeznamOznak(decimalno1_.Vrni(), oznake, prostor, stevilo))
    return 1;
  if (((sama && d1 == '2') || pred == '2') && DodajSeznamOznak(decimalno2_.Vrni(), oznake, prostor, stevilo))
    return 1;
  // In 3,14 the decimals do not count because there are two of them; the 3 before the separator
  // brings this list in.
  if ((sama && (d1 == '3' || d1 == '4')) || pred == '3' || pred == '4')
    return DodajSeznamOznak(decimalno34_.Vrni(), oznake, prostor, stevilo);
  return 0;
}

int32_t JzOznacevalnikSL::DodajOznakeOstalo(const char *, TOznakaBesede *oznake, uint64_t prostor, int32_t,
                                            uint64_t *stevilo) {
  return DodajSeznamOznak(ostalo_.Vrni(), oznake, prostor, stevilo);
}

// English and French: the shared hooks.

JzOznacevalnikEN::JzOznacevalnikEN(JzZbirka0 *zbirka) : JzOznacevalnik1(zbirka, nullptr, nullptr) {
  decimalniZnak = '.';
  lociloTisocic = ',';
}

JzOznacevalnikFR::JzOznacevalnikFR(JzZbirka0 *zbirka) : JzOznacevalnik1(zbirka, nullptr, nullptr) {
  decimalniZnak = ',';
  lociloTisocic = '.';
}

// Albanian.

JzOznacevalnikSQ::JzOznacevalnikSQ(JzZbirka0 *zbirka)
    : JzOznacevalnik1(zbirka, ALBANSKI_PARI_KONCNIC, ALBANSKE_RAZLICICE_KONCNIC),
      ostalo_(zbirka, SEZNAM_OSTALO_SQ) {
  decimalniZnak = ',';
  lociloTisocic = '.';
  // Row i of the table becomes pripone_[i]. The ordinal hook below uses one index for both, so no
  // row may be skipped or reordered here.
  for (const T_PRIPONAVRSTILNIKA *p = PRIPONE_VRSTILNIKOV_SQ; p->pripona; ++p)
    pripone_.emplace_back(zbirka, p->oznake);
}

int32_t JzOznacevalnikSQ::DodajOznakeVrstilnegaStevnika(const char *beseda, TOznakaBesede *oznake,
                                                        uint64_t prostor, int32_t, uint64_t *stevilo,
                                                        int32_t) {
  // The hyphen is part of the comparison, so 1-ra gives 1 and 4-ta gives 2, while 11-ta and 14-ta
  // give 0.
  const int32_t vrsta = !std::strncmp(beseda, "1-", 2) ? 1 : !std::strncmp(beseda, "4-", 2) ? 2 : 0;
  const char *vezaj = std::strchr(beseda, '-');
  if (!vezaj) return -1;
  for (size_t i = 0; PRIPONE_VRSTILNIKOV_SQ[i].pripona; ++i) {
    const T_PRIPONAVRSTILNIKA &p = PRIPONE_VRSTILNIKOV_SQ[i];
    // Both the kind and the whole suffix must match. The suffix ta stands in the table under 0 and
    // under 2, so 5-ta and 4-ta reach different rows; a word starting with 1- or 4- does not fall
    // back to the rows of kind 0, and 1-ta ends at -1.
    if (p.vrsta == vrsta && !std::strcmp(p.pripona, vezaj + 1))
      return DodajSeznamOznak(pripone_[i].Vrni(), oznake, prostor, stevilo);
  }
  return -1;
}

int32_t JzOznacevalnikSQ::DodajOznakeOstalo(const char *, TOznakaBesede *oznake, uint64_t prostor, int32_t,
                                            uint64_t *stevilo) {
  return DodajSeznamOznak(ostalo_.Vrni(), oznake, prostor, stevilo);
}

// German.

JzOznacevalnikDE::JzOznacevalnikDE(JzZbirka0 *zbirka)
    : JzOznacevalnik1(zbirka, NEMSKI_PARI_KONCNIC, NEMSKE_RAZLICICE_KONCNIC),
      vrstilni_(zbirka, SEZNAM_VRSTILNI_DE) {
  decimalniZnak = ',';
  lociloTisocic = '.';
}

int32_t JzOznacevalnikDE::DodajOznakeVrstilnegaStevnika(const char *, TOznakaBesede *oznake, uint64_t prostor,
                                                        int32_t, uint64_t *stevilo, int32_t steviloBesed) {
  return DodajSeznamOznak(vrstilni_.Vrni(), oznake, prostor, stevilo, steviloBesed);
}

// Croatian.

JzOznacevalnikHR::JzOznacevalnikHR(JzZbirka0 *zbirka)
    : JzOznacevalnik1(zbirka, nullptr, nullptr), glavni_(zbirka), vrstilni_(zbirka, SEZNAM_VRSTILNI_HR) {
  decimalniZnak = ',';
  lociloTisocic = '.';
}

int32_t JzOznacevalnikHR::DodajOznakeGlavnegaStevnika(const char *stevke, TOznakaBesede *oznake,
                                                      uint64_t prostor, int32_t dolzina, uint64_t *stevilo) {
  return glavni_.Dodaj(stevke, oznake, prostor, dolzina, stevilo);
}

int32_t JzOznacevalnikHR::DodajOznakeVrstilnegaStevnika(const char *, TOznakaBesede *oznake, uint64_t prostor,
                                                        int32_t, uint64_t *stevilo, int32_t steviloBesed) {
  return DodajSeznamOznak(vrstilni_.Vrni(), oznake, prostor, stevilo, steviloBesed);
}
