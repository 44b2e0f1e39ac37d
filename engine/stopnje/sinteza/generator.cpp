/*
 * Turns the phonemes of a sentence into sound elements built from diphone records of a voice file.
 * Inicializiraj opens the file and builds one set of records per sampling rate, each with an index
 * over its own table; the file stays open because the sound is read from it during synthesis.
 * ObdelajPoved picks the set of the output rate, and ObdelajFonem then chains units through
 * stanje_.difon, so neighbouring phonemes share the unit between them. Chosen units are pointers
 * into the set tables and hold only until SprostiNabore.
 */
#include "engine/stopnje/sinteza/generator.h"

#include <cmath>

#include "engine/stopnje/sinteza/nov.h"

namespace {
// A vowel whose class string marks it stressed; codes above 63 never are.
bool JeNaglasen(T_ORAFONEM k) {
  // Record codes run up to 255, so the range must be tested before the table is indexed.
  if (k < 0 || k > NAJVECJI_FONEM) return false;
  const char *r = RazrediFonemov[k];
  return r[0] == 'V' && r[1] != 'n';
}

// An exact code gives 1, another code of equal stress 0.5, and a stress mismatch 0.
double OcenaFonema(uint8_t zapis, T_ORAFONEM zelen) {
  if (zapis == zelen) return 1;
  return JeNaglasen(zapis) == JeNaglasen(zelen) ? 0.5 : 0;
}

// How close the record's pitch is to the wanted one; nothing without
// either.
double OcenaVisine(double frekvenca, float f0, float perioda) {
  // A pause is looked up with F0 0 and so gets no pitch score; the test on the period also
  // prevents a division by zero.
  if (!(f0 > 0) || !std::isfinite(f0) || perioda == 0) return 0;
  // frekvenca / f0 is the wanted period in samples. At 16000 Hz and 100 Hz that is 160; a record
  // with 200 is off by 0.2, which becomes 2 and scores 0.5. Deviations up to a tenth score the
  // full 1.
  double odmik = 10 * std::fabs(frekvenca / f0 / perioda - 1);
  return 1 / (odmik > 1 ? odmik : 1);
}

// The 47 primes up to 211.
constexpr uint64_t kPrastevila[] = {2,   3,   5,   7,   11,  13,  17,  19,  23,  29,  31,  37,
                                    41,  43,  47,  53,  59,  61,  67,  71,  73,  79,  83,  89,
                                    97,  101, 103, 107, 109, 113, 127, 131, 137, 139, 149, 151,
                                    157, 163, 167, 173, 179, 181, 191, 193, 197, 199, 211};
static_assert(sizeof kPrastevila / sizeof kPrastevila[0] == 47);

// Numerator and denominator divided by the small primes they share.
void Okrajsaj(uint64_t &a, uint64_t &b) {
  for (uint64_t p : kPrastevila) {
    // A shared factor cannot exceed the smaller number, so the ascending list can stop here. This
    // also keeps a zero out of the division loop, which would never end for two zeros.
    if (p > a || p > b) return;
    while (a % p == 0 && b % p == 0) {
      a /= p;
      b /= p;
    }
  }
}
}  // namespace

// Orders by base phonemes, left before right, so variants of one pair compare equal and form a
// single run in the index.
ptrdiff_t RIndeksDifonovPribl::Primerjaj(const T_ORASIGDIFONDAT *a, const T_ORASIGDIFONDAT *b) {
  T_ORAFONEM la = VrniOsnovniFonem(a->levi), lb = VrniOsnovniFonem(b->levi);
  if (la != lb) return la < lb ? -1 : 1;
  T_ORAFONEM da = VrniOsnovniFonem(a->desni), db = VrniOsnovniFonem(b->desni);
  if (da != db) return da < db ? -1 : 1;
  return 0;
}

double T_NABORDIFONOV::OceniDifon(const T_ORASIGDIFONDAT &e, T_ORAFONEM levi, float f0Levi, T_ORAFONEM desni,
                                  float f0Desni) const {
  // The sum is at most 4: an exact left code, a right code of equal stress only and two close
  // pitches give 1 + 0.5 + 1 + 1 = 3.5.
  double r = static_cast<double>(frekvenca);
  return OcenaFonema(e.levi, levi) + OcenaFonema(e.desni, desni) + OcenaVisine(r, f0Levi, e.periodaLevega) +
         OcenaVisine(r, f0Desni, e.periodaDesnega);
}

const T_ORASIGDIFONDAT *T_NABORDIFONOV::NajdiDifon(T_ORAFONEM levi, float f0Levi, T_ORAFONEM desni,
                                                   float f0Desni) {
  // Records hold 8-bit codes: a code beyond them has no record.
  if (levi < 0 || levi > 255 || desni < 0 || desni > 255) return nullptr;
  T_ORASIGDIFONDAT kljuc = PrazenDifon();
  kljuc.levi = static_cast<uint8_t>(levi);
  kljuc.desni = static_cast<uint8_t>(desni);
  RIndeksDifonovPribl::RIterator it;
  if (!indeks.NajdiPrvega(&kljuc, it)) return nullptr;
  const T_ORASIGDIFONDAT *najboljsi = nullptr;
  double ocena = 0;
  do {
    const T_ORASIGDIFONDAT *e = it.Vrni();
    // The iterator runs on into other pairs, so the end of the run has to be tested here.
    if (indeks.Primerjaj(e, &kljuc) != 0) break;
    double o = OceniDifon(*e, levi, f0Levi, desni, f0Desni);
    // The first record is taken even with score 0, so a pair that exists is always found; on a tie
    // the earlier record stays.
    if (!najboljsi || o > ocena) {
      najboljsi = e;
      ocena = o;
    }
  } while (it.Naprej());
  return najboljsi;
}

ROraStGenerator::ROraStGenerator(const char16_t *pot) : ROraStopnja(3, 4) { NastaviPot(pot); }

void ROraStGenerator::NastaviPot(const char16_t *pot) {
  if (pot)
    pot_ = pot;
  else
    PotVMapiPodatkov(IME_GLASU, pot_);
}

ROraStGenerator::~ROraStGenerator() {
  SprostiNabore();
  if (odprta_) datoteka_.Zapri();
}

void ROraStGenerator::SprostiNabore() {
  for (auto *v = nabori_.VrniPrvo(); v; v = v->naslednje) delete v->vrednost;
  nabori_.OdstraniVse();
  nabor_ = nullptr;
}

const T_NABORDIFONOV *ROraStGenerator::VrniNabor(size_t i) const {
  for (auto *v = nabori_.VrniPrvo(); v; v = v->naslednje)
    if (i-- == 0) return v->vrednost;
  return nullptr;
}

int32_t ROraStGenerator::Inicializiraj() {
  SprostiNabore();
  if (odprta_) {
    datoteka_.Zapri();
    odprta_ = false;
  }
  int32_t s = ROraStopnja::Inicializiraj();
  if (s < 0) return s;
  s = OdpriDatotekoGlasu(datoteka_, pot_.VrniNiz());
  if (s < 0) {
    ROraStopnja::Sprosti();
    return s;
  }
  odprta_ = true;
  RNaboriDifonov prebrani;
  s = PreberiNaboreDifonov(datoteka_, prebrani);
  if (s < 0) {
    datoteka_.Zapri();
    odprta_ = false;
    ROraStopnja::Sprosti();
    return s;
  }
  int64_t polozaj = datoteka_.VrniPolozaj();
  for (size_t i = 0; i < prebrani.VrniStevilo(); ++i) {
    const T_ORANABOR &vir = prebrani[i];
    auto *nabor = Nov<T_NABORDIFONOV>();
    // The set is listed before it is filled, so SprostiNabore owns it from the start.
    nabori_.Dodaj(nabori_.UstvariVozlisce(nabor));
    nabor->frekvenca = vir.frekvenca;
    // Exact room for the records and a pause unit: the index and the
    // sentences point into the table, which must never move.
    if (nabor->zapisi.Rezerviraj(vir.zapisi.VrniStevilo() + 1, true) < 0) SproziIzjemo(IZJEMA_POMNILNIK);
    bool premor = false;
    for (const T_ORASIGDIFONDAT &z : vir.zapisi) {
      nabor->zapisi.Dodaj(z);
      premor |= z.levi == FONEM_PREMOR && z.desni == FONEM_PREMOR;
    }
    // With this unit in every set, a pause followed by a pause or by the end of the sentence can
    // be looked up.
    if (!premor) {
      T_ORASIGDIFONDAT z = PrazenDifon();
      z.levi = z.desni = FONEM_PREMOR;
      z.odmik = polozaj > 0 ? polozaj : 0;
      nabor->zapisi.Dodaj(z);
    }
    for (T_ORASIGDIFONDAT &z : nabor->zapisi) nabor->indeks.Dodaj(&z);
  }
  return 0;
}

int32_t ROraStGenerator::Sprosti() {
  SprostiNabore();
  if (odprta_) {
    datoteka_.Zapri();
    odprta_ = false;
  }
  return ROraStopnja::Sprosti();
}

// Without an equal rate, the set with the simplest ratio wins: smallest reduced numerator, then
// smallest denominator. For 16000, a 48000 set (1/3) beats a 22050 set (320/441). The result is 0
// when no sets are loaded.
uint64_t ROraStGenerator::VrniFrekvencoVzorcenja(uint64_t zelena) const {
  const T_NABORDIFONOV *izbran = nullptr;
  uint64_t stevec = 0, imenovalec = 0;
  for (auto *v = nabori_.VrniPrvo(); v; v = v->naslednje)
    if (v->vrednost->frekvenca == zelena) return zelena;
  for (auto *v = nabori_.VrniPrvo(); v; v = v->naslednje) {
    uint64_t a = zelena, b = v->vrednost->frekvenca;
    Okrajsaj(a, b);
    if (!izbran || a < stevec || (a == stevec && b < imenovalec)) {
      izbran = v->vrednost;
      stevec = a;
      imenovalec = b;
    }
  }
  return izbran ? izbran->frekvenca : 0;
}

int32_t ROraStGenerator::ObdelajPoved() {
  nabor_ = nullptr;
  int32_t fs = FrekvencaObvestilnika(obvestilnik_);
  for (auto *v = nabori_.VrniPrvo(); v && fs > 0; v = v->naslednje)
    if (v->vrednost->frekvenca == static_cast<uint64_t>(fs)) {
      nabor_ = v->vrednost;
      break;
    }
  // Units are chained within a sentence only.
  stanje_.difon = ROraElDifon();
  return ROraStopnja::ObdelajPoved();
}

int32_t ROraStGenerator::ObdelajElement() {
  if (vozlisce_)
    if (auto *f = dynamic_cast<ROraElFonem *>(vozlisce_->vrednost)) return ObdelajFonem(*f);
  return ROraStopnja::ObdelajElement();
}

int32_t ROraStGenerator::ObdelajFonem(ROraElFonem &fonem) {
  // Without a set of the output rate no unit can be chosen.
  if (!nabor_) return ORA_E_NI_DIFONA;
  // The right unit of the previous phoneme; the first phoneme has none and is entered from a
  // pause.
  const T_ORASIGDIFONDAT *levi = stanje_.difon.difon;
  if (!levi) levi = nabor_->NajdiDifon(FONEM_PREMOR, 0, fonem.koda, fonem.f0);
  if (!levi) return ORA_E_NI_DIFONA;

  T_ORAFONEM naslednji = FONEM_PREMOR;
  float f0Naslednjega = 0;
  for (Vozlisce *v = vozlisce_->naslednje; v; v = v->naslednje)
    if (auto *f = dynamic_cast<const ROraElFonem *>(v->vrednost)) {
      naslednji = f->koda;
      f0Naslednjega = f->f0;
      break;
    }
  // The search starts from the code the left unit really ends in, which may be another variant of
  // fonem.koda, so the score favours a matching join.
  const T_ORASIGDIFONDAT *desni = nabor_->NajdiDifon(levi->desni, fonem.f0, naslednji, f0Naslednjega);
  if (!desni) {
    // The pair is missing: the phoneme leads into a pause instead, and the
    // next phoneme starts from that unit.
    if (naslednji == FONEM_PREMOR) return ORA_E_NI_DIFONA;
    desni = nabor_->NajdiDifon(levi->desni, fonem.f0, FONEM_PREMOR, 0);
    if (!desni) return ORA_E_NI_DIFONA;
  }

  ROraSeznamElementov &seznam = poved_->elementi;
  auto *difon = Nov<ROraElDifon>(desni, fonem.polozaj);
  // The final order is unit, phoneme, sound, and the state is updated in that same order.
  seznam.VstaviPred(seznam.UstvariVozlisce(difon), vozlisce_);
  stanje_.Posodobi(difon);
  stanje_.Posodobi(&fonem);

  auto *zvok = Nov<ROraElZvokFonemaDi>(fonem.polozaj);
  int32_t s = PreberiZvokDifona(*levi, *desni, *zvok);
  if (s < 0) {
    // The sound is not in the list yet, so it must be deleted here.
    delete zvok;
    return s;
  }
  Vozlisce *v = seznam.VstaviZa(seznam.UstvariVozlisce(zvok), vozlisce_);
  stanje_.Posodobi(zvok);
  // Continues after the inserted sound, so the new element is not processed itself.
  vozlisce_ = v->naslednje;
  return 0;
}

// For b between a and c, one part comes from unit a-b and the other from b-c; a failure on the
// first skips the second.
int32_t ROraStGenerator::PreberiZvokDifona(const T_ORASIGDIFONDAT &levi, const T_ORASIGDIFONDAT &desni,
                                           ROraElZvokFonemaDi &zvok) {
  int32_t s = PreberiDelDifona(datoteka_, levi, true, zvok.leva);
  if (s >= 0) s = PreberiDelDifona(datoteka_, desni, false, zvok.desna);
  return s;
}
