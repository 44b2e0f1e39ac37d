// JzAnaliza1, construction, the work areas, the lexical rules, the language hooks' defaults
// (lang/parser/analiza1.h lists its files).
// The parser core's construction: its work areas, the lexical rules and word tables it is handed, the
// defaults of the language hooks and the queries all phases share.
#include "lang/parser/analiza1.h"

#include <cstring>
#include <new>
#include <string_view>
#include <utility>

#include "base/jedro/kopica.h"
#include "lang/common/status.h"
#include "lang/dictionaries/zbirka0.h"
#include "lang/parser/ocenjevalnikanalize.h"
#include "platform/heap.h"

namespace {

// Weights of the letters a to z of a rule.
constexpr int32_t kUteziCrk[26] = {
    1,         100,       1000,      10000,     50000,     100000,    150000,     200000,    300000,
    400000,    500000,    1000000,   2000000,   4000000,   8000000,   10000000,   20000000,  50000000,
    100000000, 200000000, 400000000, 790000000, 800000000, 810000000, 1000000000, 2000000000};

// The restriction bit of a prefix letter, 0 for a letter that is none.
uint8_t BitOmejitve(char c) {
  switch (c) {
    case 'e': return PRAVILO_EDNINA;
    case 'd': return PRAVILO_DVOJINA;
    case 'm': return PRAVILO_MNOZINA;
    case 'o': return PRAVILO_MOSKI;
    case 'z': return PRAVILO_ZENSKI;
    case 's': return PRAVILO_SREDNJI;
    case 'i': return PRAVILO_IMENOVALNIK;
    default: return 0;
  }
}

// A null collection and one that is no JzZbirka0 both answer null, because dynamic_cast passes
// null through; callers need one test for both.
T_TJTPARAMETRI *ParametriZbirke(JzZbirka *zbirka) {
  auto *z = dynamic_cast<JzZbirka0 *>(zbirka);
  return z ? z->Nastavitve : nullptr;
}

// Gives the address of the slot inside the parameter block, not its present content. It is a free
// function because the base class needs the result before any member of JzAnaliza1 exists.
RKazalnikNapredka **MestoNapredka(JzZbirka *zbirka) {
  T_TJTPARAMETRI *p = ParametriZbirke(zbirka);
  return p ? &p->napredek : nullptr;
}

// Raw memory for n records; no constructor runs. `vse` is only ever cleared here, so one flag can
// follow a whole series of requests and be tested once at the end.
template <class T>
T *Podrocje(JzDodeljevalnikPodrocij &d, size_t n, bool &vse) {
  auto *p = static_cast<T *>(d.Dodeli(n * sizeof(T)));
  if (!p) vse = false;
  return p;
}

template <class T>
void Sprosti(T *&p) {
  SprostiBlok(p);
  p = nullptr;
}

}  // namespace

void *JzDodeljevalnikPodrocij::Dodeli(size_t bajtov) { return HeapAlloc(VrniKopico(), 0, bajtov); }

JzAnaliza1::JzAnaliza1(JzZbirka *zbirka_, const char *const *pravila, const char *const *izjemeVelikih,
                       const char *const *izjemeMalih, const char *const *izjemePrvegaImena,
                       const char *const *izjemeDrugegaImena, const char *const *izjemeZvez,
                       JzDodeljevalnikPodrocij *dodeljevalnik)
    : JzAnaliza(zbirka_, MestoNapredka(zbirka_)) {
  parametri = ParametriZbirke(zbirka);
  dodeljevalnikPodrocij = dodeljevalnik;
  // From here on the state can only fall to -1, so a core without a collection stays unusable even
  // when every area is obtained.
  stanje = zbirka ? 0 : -1;
  if (auto *z = dynamic_cast<JzZbirka0 *>(zbirka)) jezik = z->IzvorniJezik;
  tabeleBesed[0] = izjemeVelikih;
  tabeleBesed[1] = izjemeMalih;
  tabeleBesed[2] = izjemePrvegaImena;
  tabeleBesed[3] = izjemeDrugegaImena;
  tabeleBesed[4] = izjemeZvez;
  moznost = 0;
  kontekst.Inicializiraj(zbirka);
  kontekstNavedka.Inicializiraj(zbirka);

  if (zbirka) {
    steviloVzorcev = zbirka->VrniUporabniskeZapise(&vzorciEnot);
    // The tags are resolved to ids once, so that later tests can compare numbers instead of
    // strings.
    static const char *const kStevniki[5] = {"K----a", "Kv---a", "Kgmmir", "Kvzeir", "Kvzetr"};
    for (int i = 0; i < 5; ++i) oznakeStevnikov[i] = zbirka->VrniIdOznake(kStevniki[i]);
  }
  crkaJezika = 's';

  // The large areas, taken once and never zeroed: every sentence writes
  // what it reads.
  JzDodeljevalnikPodrocij kopica;
  // The fallback allocator lives only as long as this constructor; the member keeps the caller's
  // pointer, null included, and never the address of the local.
  JzDodeljevalnikPodrocij &d = dodeljevalnik ? *dodeljevalnik : kopica;
  bool vse = true;
  segmenti = Podrocje<T_SEGMENT>(d, NAJVEC_SEGMENTOV, vse);
  kandidati = Podrocje<T_KANDIDAT_STAVKA>(d, NAJVEC_KANDIDATOV, vse);
  // A capacity is set only once its block is there, so a capacity above 0 implies a usable
  // pointer. The areas below follow the same rule.
  if (kandidati) kapacitetaKandidatov = NAJVEC_KANDIDATOV;
  seznamA = Podrocje<int32_t>(d, NAJVEC_SEZNAMA_KANDIDATOV, vse);
  if (seznamA) kapacitetaSeznamovKandidatov = NAJVEC_SEZNAMA_KANDIDATOV;
  seznamB = Podrocje<int32_t>(d, NAJVEC_SEZNAMA_KANDIDATOV + 1, vse);
  besediloKandidatov = Podrocje<char>(d, VELIKOST_BESEDILA_KANDIDATOV, vse);
  if (besediloKandidatov) kapacitetaBesedilaKandidatov = VELIKOST_BESEDILA_KANDIDATOV;
  delovnaPoved = Podrocje<T_DELOVNA_POVED>(d, 1, vse);
  enote = Podrocje<T_ENOTA>(d, NAJVEC_ENOT, vse);
  okvirji = Podrocje<T_OKVIR_STAVKA>(d, NAJVEC_OKVIRJEV, vse);
  sestavniki = Podrocje<T_SESTAVNIK>(d, ZACETNI_SESTAVNIKI, vse);
  if (sestavniki) kapacitetaSestavnikov = ZACETNI_SESTAVNIKI;
  besediloSestavnikov = Podrocje<char>(d, ZACETNO_BESEDILO_SESTAVNIKOV, vse);
  if (besediloSestavnikov) kapacitetaBesedilaSestavnikov = ZACETNO_BESEDILO_SESTAVNIKOV;
  seznamEnot = Podrocje<int32_t>(d, ZACETNI_SEZNAMI_SESTAVNIKOV, vse);
  seznamSkupin = Podrocje<int32_t>(d, ZACETNI_SEZNAMI_SESTAVNIKOV, vse);
  // Both lists share one capacity, so it counts only when both blocks were obtained.
  if (seznamEnot && seznamSkupin) kapacitetaSeznamov = ZACETNI_SEZNAMI_SESTAVNIKOV;
  pomeni = Podrocje<uint8_t>(d, ZACETNI_POMENI, vse);
  if (pomeni) kapacitetaPomenov = ZACETNI_POMENI;
  // Offset 0 stands for "no text" and "no list", so those first entries must read as empty. They
  // are written only when every request succeeded, since any of the pointers may otherwise be
  // null.
  if (vse) {
    besediloSestavnikov[0] = 0;
    seznamEnot[0] = 0;
    seznamSkupin[0] = 0;
  } else {
    stanje = -1;  // what was had is freed by the destructor
  }

  // The first free text position is 1001: offset 0 holds the empty text and 1 to 1000 belong to
  // constituent 0.
  dolzinaBesedilaSestavnikov = PROSTOR_ZACASNEGA_SESTAVNIKA + 1;
  dolzinaSeznamov = 1;
  dolzinaPomenov = 0;
  steviloSestavnikov = 1;
  ocenjevalnik = nullptr;
  prviKandidat.Ustvari(STEVILO_PRVIH_KANDIDATOV);
  PreberiPravila(pravila);
}

// Also runs after a construction that got only some areas. The blocks go back through SprostiBlok
// whichever allocator supplied them, which is why a substitute allocator must draw on the library
// heap.
JzAnaliza1::~JzAnaliza1() {
  delete ocenjevalnik;
  ocenjevalnik = nullptr;
  delete prostiOcenjevalnik_;
  Sprosti(segmenti);
  Sprosti(kandidati);
  Sprosti(seznamA);
  Sprosti(seznamB);
  Sprosti(besediloKandidatov);
  Sprosti(delovnaPoved);
  Sprosti(enote);
  Sprosti(okvirji);
  Sprosti(sestavniki);
  Sprosti(besediloSestavnikov);
  Sprosti(seznamEnot);
  Sprosti(seznamSkupin);
  Sprosti(pomeni);
}

// Each rule: restriction prefixes "!x", a sign and a weight letter, then a
// key "lemma+MSD*". A bad prefix letter, sign or weight letter gives a rule
// of lemma 0 and weight 0, which never matches.
void JzAnaliza1::PreberiPravila(const char *const *pravila) {
  steviloPravil = 0;
  // A null list counts as empty, and rules past NAJVEC_PRAVIL are dropped silently.
  for (; pravila && *pravila && steviloPravil < NAJVEC_PRAVIL; ++pravila) {
    const char *p = *pravila;
    uint8_t zastavice = 0;
    uint32_t lema = 0;
    int32_t utez = 0;
    bool veljavno = true;
    // Prefixes add up. For "!e!z-wdobro+S*" the bits are 0x01 and 0x10, together 0x11; then '-'
    // and 'w' (index 22) give -800000000, and "dobro+S*" is the key looked up.
    while (*p == '!') {
      // A '!' at the very end reads the terminating NUL, which has no bit, so the loop stops
      // before p can pass the end of the string.
      uint8_t bit = BitOmejitve(p[1]);
      if (!bit) {
        veljavno = false;
        break;
      }
      zastavice |= bit;
      p += 2;
    }
    if (veljavno && (*p == '+' || *p == '-') && p[1] >= 'a' && p[1] <= 'z') {
      utez = kUteziCrk[p[1] - 'a'];
      if (*p == '-') utez = -utez;
      uint32_t oznaka = 0;
      // Only the lemma is kept from the lookup; the tag is dropped. Without a collection the lemma
      // stays 0.
      if (zbirka) zbirka->PoisciGeslo(p + 2, &lema, &oznaka);
    } else {
      utez = 0;
    }
    // A bad rule takes a slot too, so index i in the three parallel arrays is always the i-th rule
    // of the list.
    pravilaLeme[steviloPravil] = lema;
    pravilaUtezi[steviloPravil] = utez;
    pravilaZastavice[steviloPravil] = zastavice;
    ++steviloPravil;
  }
}

// Slow path of Zbirka0(). Remembering which collection was cast also keeps a failed cast, so a
// collection of another kind is not cast again on each call.
JzZbirka0 *JzAnaliza1::NovaZbirka0() {
  zbirka0_ = dynamic_cast<JzZbirka0 *>(zbirka);
  zbirka0Od_ = zbirka;
  return zbirka0_;
}

uint32_t JzAnaliza1::ZastaviceMoznosti() const { return parametri ? parametri->zastavice : 0; }

int32_t JzAnaliza1::Analiziraj(const char *besedilo, JzPodatkiBesedila *besede, JzPodatkiBesedila *rezultat,
                               int32_t omejitevPovedi, int32_t nacin, int32_t moznostKlica) {
  moznost = moznostKlica;
  // This test also protects the next line: without a collection the state is -1, so `zbirka` is
  // not null past this point.
  if (stanje != 0) return -1;  // without its work areas the core cannot parse
  if (zbirka->JePrekinjeno()) return USTAVITEV_RAZCLENJEVALNIKA;
  // A scorer the last call left unused is as good as new and is handed on:
  // making one clears its large tables, and basic parsing scores nothing.
  delete ocenjevalnik;
  // The exchange empties the spare slot, so the scorer has one owner during the call. A new one is
  // made here and not in the constructor, where the virtual call would not reach a variant's
  // override.
  ocenjevalnik = prostiOcenjevalnik_ ? std::exchange(prostiOcenjevalnik_, nullptr) : UstvariOcenjevalnik();
  int32_t r = AnalizirajPovedi(besedilo, besede, rezultat, omejitevPovedi, nacin);
  // The spare slot is empty by now, whether its scorer was taken above or there was none, so this
  // assignment loses nothing. A null scorer takes the other branch, where delete does nothing.
  if (ocenjevalnik && ocenjevalnik->Nerabljen())
    prostiOcenjevalnik_ = ocenjevalnik;
  else
    delete ocenjevalnik;
  // Without this the next call or the destructor would delete the same scorer a second time.
  ocenjevalnik = nullptr;
  return r;
}

int32_t JzAnaliza1::Ponastavi() {
  kontekst.Ponastavi();
  kontekstNavedka.Ponastavi();
  return 0;
}

int32_t JzAnaliza1::IzlociOznakeSegmenta() { return 0; }
int32_t JzAnaliza1::ObdelajBesedo(int32_t) { return 0; }
int32_t JzAnaliza1::PreveriTrojico(int32_t) { return 0; }
int32_t JzAnaliza1::DolociVezljivost(int32_t) { return 0; }
int32_t JzAnaliza1::RazresiHomografe(JzPodatkiBesedila *, int32_t) { return 0; }
int32_t JzAnaliza1::VrniLastnostJezika(int32_t) { return 0; }
JzAnalizaOcenjevalnik *JzAnaliza1::UstvariOcenjevalnik() {
  return new (std::nothrow) JzOcenjevalnikAnalize(this);
}

// Tests fixed character positions of the candidate's frame text, counted from 0: in "(-STAdi" the
// letters S, T, A, d, i are numbers 2 to 6, which satisfies kind 0. A bad index or text offset
// answers 0.
int32_t JzAnaliza1::JeOdvisnikVrste(int32_t k, int32_t vrsta, char *crka, int32_t zastavica) {
  if (!kandidati || !besediloKandidatov || k < 0 || k >= steviloKandidatov) return 0;
  const T_KANDIDAT_STAVKA &c = kandidati[k];
  if (c.besedilo < 0 || c.besedilo >= kapacitetaBesedilaKandidatov) return 0;
  const char *t = besediloKandidatov + c.besedilo;
  // Letter n of the frame is character n of the text, 0 past its end.
  size_t dolzina = strnlen(t, static_cast<size_t>(kapacitetaBesedilaKandidatov - c.besedilo));
  auto L = [&](size_t n) -> char { return n < dolzina ? t[n] : 0; };
  auto Vsebuje = [&](const char *vzorec) {
    return std::string_view(t, dolzina).find(vzorec) != std::string_view::npos;
  };
  bool st = L(2) == 'S' && L(3) == 'T';
  bool sta = st && L(4) == 'A';
  bool stad = sta && L(5) == 'd';
  bool nbt = L(6) == 'n' && L(8) == 'b' && L(12) == 't';
  char dana = crka ? *crka : 0;
  // Writes the letter only on acceptance, so a refusal leaves the caller's letter as it was. Kinds
  // that have no letter of their own reset it to 0.
  auto Sprejmi = [&](char nova) {
    if (crka) *crka = nova;
    return 1;
  };
  switch (vrsta) {
    case 0: return sta && L(5) == 'd' && L(6) == 'i' ? Sprejmi(0) : 0;
    case 1:
      return st && (L(4) == 'A' || L(4) == 'C') && (c.stanje.stanje != 0 || Vsebuje("(-VPR")) ? Sprejmi(0)
                                                                                              : 0;
    case 2:
      // With the flag set the letter is only compared, never handed back, and a given 0 no longer
      // admits any letter.
      if (zastavica) return !Vsebuje("(-LOCzo:") && stad && !nbt && L(6) == dana ? 1 : 0;
      // A given 0 accepts any letter but q and y and returns the one found: "(-STAdk" sets 'k',
      // and a later call with 'k' refuses "(-STAdm".
      return stad && c.vrsta[3] != 'j' && L(6) != 'q' && L(6) != 'y' && !nbt && (dana == 0 || dana == L(6))
                 ? Sprejmi(L(6))
                 : 0;
    case 3:
      // Takes just the q and y that kind 2 leaves out. Letter 6 therefore cannot be 'n', so the b
      // and t test stands here without it.
      return stad && c.vrsta[3] != 'j' && !(L(8) == 'b' && L(12) == 't') && (L(6) == 'q' || L(6) == 'y') &&
                     (dana == 0 || dana == L(6))
                 ? Sprejmi(L(6))
                 : 0;
    case 4: return sta && L(5) == 'j' ? Sprejmi(0) : 0;
    case 5: return sta && L(5) == 'r' ? Sprejmi(0) : 0;
    case 6:
    case 7: return sta && L(5) == 'o' ? Sprejmi(0) : 0;
    case 8: return sta && L(5) == 'g' && L(7) == 'o' ? Sprejmi(0) : 0;
    case 9:
      // koncnaBeseda is exclusive, so a difference above 3 means at least two words between the
      // brackets. The '!' asks for the exact bracket.
      return st && c.koncnaBeseda - c.prvaBeseda > 3 && JeBeseda(c.prvaBeseda, "!(") &&
                     JeBeseda(c.koncnaBeseda - 1, "!)")
                 ? Sprejmi(0)
                 : 0;
    default: return 0;
  }
}
