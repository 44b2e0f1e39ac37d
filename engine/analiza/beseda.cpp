/*
 * Builds a sentence's word elements: the readings, the accented form and, where one can be had
 * here, the phonemes, the last two with a record of their source. One constructor works from the
 * library's ids, the other from the text and the notifier alone; a pronunciation given by the
 * caller wins in both. The reading is set up first, because its tag goes with the questions to the
 * notifier and helps to tell an abbreviation. The accented form is settled next, since phonemes
 * made by rule are converted from it.
 */
#include "engine/analiza/beseda.h"

#include <string_view>

#include "engine/model/jezik/crke.h"
#include "engine/model/jezik/knjiznica.h"
#include "engine/stopnje/izgovorjava/naglasevanje.h"
#include "engine/stopnje/izgovorjava/pretvorba.h"
#include "engine/stopnje/obvestilnik.h"

namespace {

std::u16string_view Pogled(const RNizU &s) { return {s.VrniNiz(), s.VrniDolzino()}; }

void NapolniBranje(ROraElBeseda::T_ELEMENT &branje, RTJTZbirka *rocaj, int32_t idLeme, int32_t idOznake,
                   int32_t idPomena, const char16_t *besedilo, size_t n) {
  branje.idLeme = idLeme;
  branje.lema.Pocisti();
  // Id 0 means no lemma: the string stays empty, and so the slash flag below is false.
  if (idLeme != 0) VrniLemoVNiz(rocaj, branje.lema, idLeme, besedilo, n);
  branje.lemaSPoslevnico = Pogled(branje.lema).find(u'/') != std::u16string_view::npos;
  branje.idOznake = PreberiMsd(rocaj, idOznake, branje.msd) ? idOznake : -1;
  branje.idPomena = idPomena;
}

// A form that is nothing but a leading '.' and '|' marks spells no word:
// it counts as none.
bool ImaCrke(const RNizU &naglas) {
  std::u16string_view v = Pogled(naglas);
  // Only one dot is dropped: ".||" leaves "||" and counts as none, while ".a|b" leaves "a|b" and
  // counts as a form.
  if (!v.empty() && v[0] == u'.') v.remove_prefix(1);
  return v.find_first_not_of(u'|') != std::u16string_view::npos;
}

// The word's own accents: its text, its parts marked when it has no '|'.
void NaglasIzBesedila(RNizU &naglas, const RNizU &besedilo) {
  naglas = besedilo;
  if (Pogled(naglas).find(u'|') == std::u16string_view::npos) OznaciZloge(naglas);
}

// A leading '.' marks an expanded abbreviation and goes; otherwise the tag
// tells (an abbreviation noun, or an abbreviation of any kind).
bool Okrajsava(RNizU &naglas, const char *msd) {
  if (!naglas.JePrazen() && naglas[0] == u'.') {
    // The dot is cut from the caller's string, so this must run before the form is converted to
    // phonemes.
    naglas.Izbrisi(0, 1);
    return true;
  }
  return (msd[0] == 'S' && msd[1] == 'q') || msd[0] == 'O';
}

// The notifier's accented form; an answer without letters is none.
bool NaglasObvestilnika(ROraObvestilnik *obvestilnik, RNizU &naglas, const char16_t *besedilo, size_t n,
                        const char *msd) {
  if (!obvestilnik) return false;
  // The answer is taken into a local string, so a refused one leaves the caller's form, perhaps
  // the library's, untouched.
  RNizU odgovor;
  if (obvestilnik->VrniNaglas(odgovor, besedilo, n, msd) < 0 || !ImaCrke(odgovor)) return false;
  naglas = std::move(odgovor);
  return true;
}

bool ImaPodane(const T_ORAFONEM *podana, size_t n) { return DolzinaDo(podana, n) > 0; }

}  // namespace

void DodajBranje(ROraElBeseda &beseda, RTJTZbirka *rocaj, int32_t idLeme, int32_t idOznake, int32_t idPomena,
                 const char16_t *besedilo, size_t n) {
  // Only the list of readings grows; the accents and phonemes settled by the constructor stay.
  NapolniBranje(beseda.branja.Dodaj(), rocaj, idLeme, idOznake, idPomena, besedilo, DolzinaDo(besedilo, n));
}

ROraElBeseda::ROraElBeseda(const T_ORAFONEM *podana, size_t n, ROraObvestilnik *obvestilnik,
                           const char16_t *besedilo, size_t dolzina, const T_ORAPOLOZAJ &polozaj)
    : ROraElBesediloNorm(besedilo, dolzina, polozaj) {
  dolzina = DolzinaDo(besedilo, dolzina);
  const T_ELEMENT &branje = branja.Dodaj();
  // The parameter hides the member of the same name: the marks are looked for in the element's own
  // text, while the notifier is handed the caller's.
  if (ImaNaglasnaZnamenja(this->besedilo.VrniNiz(), this->besedilo.VrniDolzino())) {
    NaglasIzBesedila(naglas, this->besedilo);
    virNaglasa = NAGLAS_BESEDILO;
  } else if (NaglasObvestilnika(obvestilnik, naglas, besedilo, dolzina, branje.msd)) {
    okrajsava = Okrajsava(naglas, branje.msd);
    virNaglasa = NAGLAS_OBVESTILNIK;
  }

  if (ImaPodane(podana, n)) {
    izgovarjava.Nastavi(podana, n);
    virIzgovarjave = IZGOVARJAVA_PODANA;
  } else if (obvestilnik) {
    RNizF fonemi;
    if (obvestilnik->VrniIzgovarjavo(fonemi, besedilo, dolzina, branje.msd) >= 0 && !fonemi.JePrazen()) {
      izgovarjava = std::move(fonemi);
      virIzgovarjave = IZGOVARJAVA_OBVESTILNIK;
    }
  }
}

ROraElBeseda::ROraElBeseda(RTJTZbirka *rocaj, int32_t idLeme, int32_t idOznake, int32_t idPomena,
                           int32_t idNaglasa, const T_ORAFONEM *podana, size_t n,
                           ROraObvestilnik *obvestilnik, const char16_t *besedilo, size_t dolzina,
                           const T_ORAPOLOZAJ &polozaj)
    : ROraElBesediloNorm(besedilo, dolzina, polozaj) {
  dolzina = DolzinaDo(besedilo, dolzina);
  T_ELEMENT &branje = branja.Dodaj();
  NapolniBranje(branje, rocaj, idLeme, idOznake, idPomena, besedilo, dolzina);

  const RNizU &t = this->besedilo;
  const bool oznake = ImaNaglasnaZnamenja(t.VrniNiz(), t.VrniDolzino());
  // The library's form must spell the word to the end of both; one that
  // spells another word stays (source 1) unless the notifier answers.
  bool vprasaj = true;
  if (VrniNaglasVNiz(rocaj, naglas, idNaglasa) >= 0 && ImaCrke(naglas)) {
    virNaglasa = NAGLAS_KNJIZNICA;
    // Marks in the text replace the library's form only when that form spells this word; the
    // notifier is then not asked, so it cannot override them.
    if (NaglasCrkujeBesedo(naglas.VrniNiz(), naglas.VrniDolzino(), t.VrniNiz(), t.VrniDolzino(), true) &&
        oznake) {
      NaglasIzBesedila(naglas, t);
      virNaglasa = NAGLAS_BESEDILO;
      vprasaj = false;
    }
  } else {
    // A failed call or a form of bare marks may have left something in the string.
    naglas.Pocisti();
    if (oznake) {
      NaglasIzBesedila(naglas, t);
      virNaglasa = NAGLAS_BESEDILO;
      vprasaj = false;
    }
  }
  if (vprasaj && NaglasObvestilnika(obvestilnik, naglas, besedilo, dolzina, branje.msd))
    virNaglasa = NAGLAS_OBVESTILNIK;
  okrajsava = Okrajsava(naglas, branje.msd);

  if (ImaPodane(podana, n)) {
    izgovarjava.Nastavi(podana, n);
    virIzgovarjave = IZGOVARJAVA_PODANA;
  } else if (virNaglasa == NAGLAS_BESEDILO) {
    // The accents came from the text, so the phonemes are made from them and not fetched by the
    // library's accent id, which could stand for another accentuation.
    PretvoriVFoneme(izgovarjava, naglas.VrniNiz(), naglas.VrniDolzino(), branje.lemaSPoslevnico, branje.msd);
    // The empty branch below keeps a Roman numeral from reaching the library's pronunciation.
    virIzgovarjave = IZGOVARJAVA_PRAVILA;
  } else if (branje.msd[0] == 'K' && branje.msd[5] == 'r') {
    // A numeral in Roman figures: the normaliser reads it.
  } else if (VrniIzgovarjavoNaglasa(rocaj, izgovarjava, idNaglasa) >= 0) {
    virIzgovarjave = IZGOVARJAVA_KNJIZNICA;
  }
}
