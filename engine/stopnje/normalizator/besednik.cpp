#include "engine/stopnje/normalizator/besednik.h"

#include <cstring>

#include "base/jedro/kopica.h"
#include "base/nizi/pretvorbe.h"
#include "engine/model/locila/locila.h"
#include "platform/ctype16.h"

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

bool T_ORAMOZNOSTIBRANJA::Nastavi(std::string_view ime, bool vrednost) {
  for (int k = 0; k < STEVILO_MOZNOSTI_BRANJA; ++k) {
    std::string_view i = ImenaMoznostiBranja[k];
    if (i.size() != ime.size()) continue;
    bool enako = true;
    for (size_t j = 0; j < i.size() && enako; ++j) {
      auto a = static_cast<unsigned char>(i[j]), b = static_cast<unsigned char>(ime[j]);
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
  moznosti[MOZNOST_CRKUJ_SUMLJIVE_DELE] = true;
}

ROraStBesednik::~ROraStBesednik() {
  SprostiBlok(branjaStevil_);
  SprostiBlok(besedeStevil_);
}

int32_t ROraStBesednik::ObdelajPoved() {
  int32_t s = ROraStopnja::ObdelajPoved();
  if (s < 0) return s;
  if (!poved_) return 0;
  // A sentence that ends in a word gets a full stop for its prosody.
  for (Vozlisce *v = poved_->elementi.VrniZadnje(); v; v = v->prejsnje) {
    auto *b = dynamic_cast<const ROraElBesedilo *>(v->vrednost);
    if (!b) continue;
    if (dynamic_cast<const ROraElLocilo *>(b)) return 0;
    const T_ORAPOLOZAJ p = {b->polozaj.konec, b->polozaj.konec};
    poved_->elementi.VstaviZa(poved_->elementi.UstvariVozlisce(new ROraElLocilo(LOCILO_PIKA, u".", 1, p)), v);
    return 0;
  }
  return 0;
}

void ROraStBesednik::Naprej() { ROraStopnja::ObdelajElement(); }

void ROraStBesednik::Zamenjaj() {
  Vozlisce *v = vozlisce_;
  vozlisce_ = v->naslednje;
  poved_->elementi.Odstrani(v);
}

bool ROraStBesednik::Crkovanje() const { return stanje_.crkovanje.vkljucen; }
bool ROraStBesednik::BranjeLocil() const { return stanje_.beriLocila.vkljucen; }

bool ROraStBesednik::SlediBeseda() const {
  for (const Vozlisce *v = vozlisce_->naslednje; v; v = v->naslednje) {
    if (dynamic_cast<const ROraElStavek *>(v->vrednost)) return false;
    if (dynamic_cast<const ROraElBeseda *>(v->vrednost)) return true;
  }
  return false;
}

void ROraStBesednik::ObdelajBesedo(ROraElBeseda &w) {
  obseg_ = w.polozaj;
  const char16_t *t = w.besedilo.VrniNiz();
  const size_t n = w.besedilo.VrniDolzino();
  const uint64_t o = w.polozaj.zacetek;
  char m[DOLZINA_MSD];
  std::memcpy(m, w.branja.VrniStevilo() ? w.branja[w.branja.VrniStevilo() - 1].msd : PRAZNA_MSD, DOLZINA_MSD);
  m[DOLZINA_MSD - 1] = 0;

  if (Crkovanje()) {
    Crkuj(t, n, true, o);
    return Zamenjaj();
  }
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
    if (w.virIzgovarjave == ROraElBeseda::IZGOVARJAVA_KNJIZNICA) {
      w.virIzgovarjave = ROraElBeseda::IZGOVARJAVA_NI;
      w.izgovarjava.Pocisti();
    }
  }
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
    if (konec > 0 && JeStevka(t[konec - 1])) {
      if ((z & RAZCLENI_PREKORACITEV) || v > ORA_NAJVECJE_STEVILO)
        Crkuj(t, konec, false, o);
      else
        VstaviStevilo(v, MSD_PREDPONA, {o, o + konec});
      while (konec < n && iswspace16(t[konec])) ++konec;
      w.besedilo.Izbrisi(0, konec);
      w.polozaj.zacetek += konec;
      if (w.besedilo.JePrazen()) return Zamenjaj();
    }
  }
  BeriBesedo(w, m);
}

void ROraStBesednik::BeriBesedo(ROraElBeseda &w, char *m) {
  const char16_t *t = w.besedilo.VrniNiz();
  const size_t n = w.besedilo.VrniDolzino();
  if (w.virIzgovarjave != ROraElBeseda::IZGOVARJAVA_NI) return Naprej();
  if (w.virNaglasa != ROraElBeseda::NAGLAS_NI) return RazdeliNaglas(w);

  if (m[0] == 'K') return ObdelajStevnik(w, m);
  if (m[0] == 'O') return ObdelajPosebno(w, m);
  if ((m[0] == '-' && n <= 3) || (m[0] == 'S' && m[1] == 'q')) return PreberiBesedo(w);
  for (size_t i = 0; i < n; ++i)
    if (!(CharClasses16(t[i]) & (C1_UPPER | C1_LOWER | C1_ALPHA))) return PreberiBesedo(w);
  const bool velike = SoVseVelike(t, n);
  if (m[0] == 'S' && m[1] == 'z' && velike) return PreberiBesedo(w);
  if (m[0] == '-' && velike) {
    // An unknown word of capitals is spelled as a token of no kind.
    if (w.branja.VrniStevilo()) {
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
    if (delez < 0 || delez > 40) return Naprej();
  }
  PreberiBesedo(w);
}

void ROraStBesednik::ObdelajStevnik(ROraElBeseda &w, const char *m) {
  if (m[1] == 'o') return PreberiBesedo(w);
  if (m[5] == 'b') return Naprej();
  char b[DOLZINA_MSD];
  std::memcpy(b, m, DOLZINA_MSD);
  if (m[5] == 'a' || m[5] == 'r') {
    b[5] = 'b';
    if (b[1] == '-') b[1] = 'g';
    if (b[2] == '-') b[2] = 'z';
    if (b[4] == '-') b[4] = 'i';
  }
  const char16_t *t = w.besedilo.VrniNiz();
  const size_t n = w.besedilo.VrniDolzino();
  const uint64_t o = w.polozaj.zacetek;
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
      if (moznosti[MOZNOST_BERI_REZULTATE]) return ObdelajRezultat(w);
      break;
    default: break;
  }
  Crkuj(w.besedilo.VrniNiz(), w.besedilo.VrniDolzino(), false, w.polozaj.zacetek);
  Zamenjaj();
}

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
    auto *del = new ROraElBeseda(*b);
    a.NastaviDolzino(i);
    stanje_.Posodobi(b);
    del->naglas.Izbrisi(0, j);
    v = poved_->elementi.VstaviZa(poved_->elementi.UstvariVozlisce(del), v);
    b = del;
  }
  vozlisce_ = v;
  Naprej();
}

void ROraStBesednik::ObdelajLocilo(ROraElLocilo &l) {
  obseg_ = l.polozaj;
  const int32_t c = l.razred;
  const bool razred = c >= 0 && c < STEVILO_RAZREDOV_LOCIL;
  if (!BranjeLocil() && !Crkovanje() && razred && !ImenaLocil[c].simbol) {
    // Between words a hyphen is silent.
    if (c == LOCILO_VEZAJ) return Zamenjaj();
    return Naprej();
  }
  if (razred) VstaviImeLocila(c, 1, l.polozaj);
  Zamenjaj();
}
