// JzOznacevalnik1, construction and the variants' hooks (lang/tagger/oznacevalnik.h lists its files).
// The tagger object: construction over a collection, and the hooks its language variants supply.
#include "lang/tagger/oznacevalnik.h"

#include <cctype>
#include <cstring>

#include "lang/codec/sgml.h"
#include "lang/codec/znaki.h"
#include "lang/common/status.h"
#include "lang/dictionaries/zbirka0.h"
#include "lang/records/podatkibesedila.h"

// Sets up the tagger and supplies its default readings for numbers, acronyms, three-token dates
// and a negation written apart. Construction resolves these tag strings to ids once and indexes
// both ending tables, so that the number hooks later just fetch an id with Id() and append a
// reading. Ids are stored by position here and read by enumerator, so the strings must keep the
// exact order of EStalnaOznaka. The number hooks write into the caller's array and raise its
// count, while ObdelajZanikaniGlagol writes behind the record's readings and leaves the record's
// count to its caller.
const char *const STALNE_OZNAKE[STEVILO_STALNIH_OZNAK] = {
    "Kg---a",
    "Kg-e-a",
    "Kg-d-a",
    "Kg-m-a",
    "Kv---a",
    "Ku---a",
    "Kv---r",
    "Rro",
    "Ox",
    "Oi",
    "Om",
    "Od",
    "Ov",
    "Or",
    "Oz",
    "Ob",
    "Oqa",
    "Oqb",
    "Oqc",
    "Someo---e",
    "Sommd---m",
    "Someo---e---------l",
    "Sommd---m---------l",
    "Someo---e---------s",
    "Sommd---m---------s",
    "Sommr---m",
    "Somdr---d",
    "Sommr---m---------l",
    "Somdr---d---------l",
    "Sommr---m---------s",
    "Somdr---d---------s",
    "Somdd---d",
    "Somdo---d",
    "Somdd---d---------l",
    "Somdo---d---------l",
    "Somdd---d---------s",
    "Somdo---d---------s",
    "Sozdd---d",
    "Sozdo---d",
    "Sozdd---d---------n",
    "Sozdo---d---------n",
    "Somei---e",
    "Somei---e---------n",
    "Sozmr---m",
    "Sozmr---m---------n",
    "Sozdr---d",
    "Sozdr---d---------n",
    "Sozeo---e",
    "Sozeo---e---------n",
    "Sozmo---m",
    "Sozmo---m---------n",
    "Ko---a",
};

namespace {

// Gives the address of the settings' progress pointer, not its value. Oznaci reads through it at
// each call, so an indicator set after construction is still picked up.
RKazalnikNapredka **MestoNapredka(JzZbirka0 *zbirka) {
  return zbirka && zbirka->Nastavitve ? &zbirka->Nastavitve->napredek : nullptr;
}

bool JeStevka(char c) { return c >= '0' && c <= '9'; }

// Token k's text and length in the paragraph text.
const char *Besedilo(const JzPodatkiBesedila *p, const char *besedilo, int32_t k) {
  // The text is not terminated at the token's end, so callers must bound their reads by
  // dolzinaBesede[k].
  return besedilo + p->odmikBesede[k];
}

// "d." or "dd." as a token of its own.
bool JeDanAliMesec(const char *t, int32_t n) {
  // Tests the shape, not the range: "3." and "12." pass, and so does "45.". The length is checked
  // first, which keeps t[n - 1] and t[1] inside the token.
  return (n == 2 || n == 3) && t[n - 1] == '.' && JeStevka(t[0]) && (n == 2 || JeStevka(t[1]));
}

// The first reading of token k that `ustreza` accepts, else its first; null
// without readings.
template <class Pogoj>
const TOznakaBesede *PrvaOznaka(JzZbirka *z, const JzPodatkiBesedila *p, int32_t k, Pogoj &&ustreza) {
  int32_t n = p->steviloOznak[k];
  if (n <= 0) return nullptr;
  const TOznakaBesede *prva = p->oznake + p->prvaOznaka[k];
  for (int32_t i = 0; i < n; ++i)
    if (ustreza(RMsd(z, prva[i].idOznake))) return prva + i;
  // No reading matched, but the token has some, so callers still get a lemma and a tag to refer
  // to.
  return prva;
}

// The forms of "biti" that follow "ni" when it is written apart.
const char *const kOblikeBiti[] = {"so", "sta", "sem", "si", "sva", "smo", "ste"};

}  // namespace

JzOznacevalnik1::JzOznacevalnik1(JzZbirka0 *zbirka_, const T_PARKONCNIC *pariKoncnic_,
                                 const T_RAZLICICAKONCNICE *razliciceKoncnic_)
    : JzOznacevalnik(zbirka_, MestoNapredka(zbirka_)),
      pariKoncnic(pariKoncnic_),
      razliciceKoncnic(razliciceKoncnic_) {
  stanje = zbirka ? 0 : NAPAKA_TJT_ZBIRKA;
  for (int i = 0; zbirka && i < STEVILO_STALNIH_OZNAK; ++i)
    stalneOznake[i] = zbirka->VrniIdOznake(STALNE_OZNAKE[i]);

  // Splits the rows by pass while keeping table order. Rows whose prviPrehod is 1, 0, 1 give
  // pariPrehoda[1] = {0, 2} and pariPrehoda[0] = {1}.
  for (size_t j = 0; pariKoncnic && pariKoncnic[j].koncnica; ++j)
    pariPrehoda[pariKoncnic[j].prviPrehod != 0 ? 1 : 0].push_back(j);
  // Entry k of an index is a position in pariPrehoda[p], not a table row, so a hit has to be
  // mapped back through that list.
  for (int p = 0; p < 2; ++p)
    indeksParov[p].Zgradi(pariPrehoda[p].size(),
                          [&](size_t k) { return pariKoncnic[pariPrehoda[p][k]].koncnica; });
  size_t n = 0;
  while (razliciceKoncnic && razliciceKoncnic[n].koncnica) ++n;
  indeksRazlicic.Zgradi(n, [&](size_t j) { return razliciceKoncnic[j].koncnica; });
}

JzZbirka0 *JzOznacevalnik1::Zbirka0() const { return static_cast<JzZbirka0 *>(zbirka); }

int32_t JzOznacevalnik1::Jezik() const { return zbirka ? Zbirka0()->IzvorniJezik : -1; }

// Counts the capitals, digits and hyphens first, then demands a real capital: "12-3" has only
// digits and a hyphen, so it gives 0.
int32_t JzOznacevalnik1::DolzinaKratice(const char *besedilo, int32_t n) {
  if (!besedilo) return 0;
  size_t znakov = SteviloVelikihCrkStevkAliVezajev(besedilo, n);
  if (!znakov) return 0;
  size_t meja = n < 0 ? SIZE_MAX : static_cast<size_t>(n);
  // Steps by whole characters, so the letters inside an SGML entity are not tested one by one.
  for (size_t p = 0; p < meja && besedilo[p]; p += DolzinaZnakaSgml(besedilo + p))
    if (JeVelikaCrka(besedilo + p)) return static_cast<int32_t>(znakov);
  return 0;
}

// Only a lone digit gets a special tag: "1" takes Kg_e_a, and "2" takes Kg_d_a when the language
// is English. "21" ends in 1 but has two digits, so it stays with Kg_m_a.
int32_t JzOznacevalnik1::DodajOznakeGlavnegaStevnika(const char *stevke, TOznakaBesede *oznake,
                                                     uint64_t prostor, int32_t dolzina, uint64_t *stevilo) {
  char zadnja = dolzina > 0 ? stevke[dolzina - 1] : 0;
  EStalnaOznaka o = Kg_m_a;
  if (dolzina == 1 && zadnja == '1') o = Kg_e_a;
  if (dolzina == 1 && zadnja == '2' && Jezik() == TJT_JEZIK_EN) o = Kg_d_a;
  DodajStalnoOznako(oznake, prostor, stevilo, Id(o));
  return *stevilo >= prostor ? 1 : 0;
}

int32_t JzOznacevalnik1::DodajOznakeVrstilnegaStevnika(const char *, TOznakaBesede *oznake, uint64_t prostor,
                                                       int32_t, uint64_t *stevilo, int32_t steviloBesed) {
  DodajStalnoOznako(oznake, prostor, stevilo, Id(Kv___a), steviloBesed);
  return *stevilo >= prostor ? 1 : 0;
}

int32_t JzOznacevalnik1::DodajOznakeStevila(const char *, TOznakaBesede *oznake, uint64_t prostor, int32_t,
                                            uint64_t *stevilo) {
  DodajStalnoOznako(oznake, prostor, stevilo, Id(Kg_m_a));
  return *stevilo >= prostor ? 1 : 0;
}

int32_t JzOznacevalnik1::DodajOznakeOstalo(const char *, TOznakaBesede *, uint64_t, int32_t, uint64_t *) {
  return 0;
}

int32_t JzOznacevalnik1::ObdelajZanikaniGlagol(int32_t t, JzPodatkiBesedila *p, const char *besedilo) {
  if (!zbirka || !p || !p->oznake || t < 0 || t >= p->steviloBesed) return 0;
  const int32_t w = p->steviloBesed;
  // A record whose count is already at or past its capacity gives a room of 0, never a negative
  // one.
  const int32_t prostor =
      p->kapacitetaOznak > p->steviloVsehOznak ? p->kapacitetaOznak - p->steviloVsehOznak : 0;
  TOznakaBesede *izhod = p->oznake + p->steviloVsehOznak;

  int32_t k = zbirka->PoisciVecbesedneZveze(w - t, p->oznake, p->prvaOznaka + t, p->steviloOznak + t, izhod,
                                            prostor, t, p, besedilo);
  // The count returned by the search may be negative or above the room; clamped, it can serve as
  // an offset into izhod below.
  k = k < 0 ? 0 : (k > prostor ? prostor : k);
  if (!besedilo) return k;
  const int32_t jezik = Jezik();

  // A date written as three tokens: day, month, year.
  if (k == 0 && t + 2 < w && (jezik == TJT_JEZIK_SL || jezik == TJT_JEZIK_DE) &&
      JeDanAliMesec(Besedilo(p, besedilo, t), p->dolzinaBesede[t]) &&
      JeDanAliMesec(Besedilo(p, besedilo, t + 1), p->dolzinaBesede[t + 1]) && p->dolzinaBesede[t + 2] == 4 &&
      SteviloStevk(Besedilo(p, besedilo, t + 2), 4) == 4 && prostor > 0) {
    // Reached only when no multi-word unit was found, so slot 0 is free. "3." "12." "2024" become
    // one reading over three tokens.
    TOznakaBesede &o = izhod[0];
    NastaviStalnoOznako(o, Id(Od), 3);
    for (int32_t i = 0; i < 3; ++i) {
      const TOznakaBesede *b = PrvaOznaka(zbirka, p, t + i, [i](const RMsd &m) {
        return i < 2 ? m.Zacne("Kvmet") && m[10] == 'd' : m.Zacne("Kgm") && m[5] == 'i';
      });
      // The accent id comes from the token's first reading, while lemma and tag come from the one
      // PrvaOznaka chose. A token without readings leaves zeros in all three.
      const TOznakaBesede *prva = p->steviloOznak[t + i] > 0 ? p->oznake + p->prvaOznaka[t + i] : nullptr;
      o.idNaglasov[i] = prva ? prva->idNaglasov[0] : 0;
      o.idLemDelov[i] = b ? b->idLeme : 0;
      o.idOznakDelov[i] = b ? b->idOznake : 0;
    }
    k = 1;
  }

  // "ni" written apart from the form of "biti" it negates.
  if (jezik == TJT_JEZIK_SL && t + 1 < w && p->dolzinaBesede[t] == 2 && p->dolzinaBesede[t + 1] >= 2 &&
      p->dolzinaBesede[t + 1] <= 3) {
    const char *ni = Besedilo(p, besedilo, t);
    const char *druga = Besedilo(p, besedilo, t + 1);
    const size_t n = static_cast<size_t>(p->dolzinaBesede[t + 1]);
    char oblika[8] = "ni";
    // Only the second token is lowered; the prefix is already "ni". "Ni" "Sem" thus gives "nisem",
    // and the longest form, three letters, still fits the buffer with its terminator.
    for (size_t i = 0; i < n; ++i)
      oblika[2 + i] = static_cast<char>(std::tolower(static_cast<unsigned char>(druga[i])));
    oblika[2 + n] = 0;
    bool biti = false;
    for (const char *b : kOblikeBiti) biti = biti || std::strcmp(oblika + 2, b) == 0;
    if ((ni[0] == 'N' || ni[0] == 'n') && ni[1] == 'i' && biti && k < prostor) {
      int32_t m = zbirka->PoisciBesedo(oblika, izhod + k, prostor - k, 0, 1);
      m = m < 0 ? 0 : (m > prostor - k ? prostor - k : m);
      // Of the readings found for the joined form, only those with 'G' in the tag and no source
      // letter yet stay; each then covers both tokens.
      k += static_cast<int32_t>(ObdrziOznake(
          zbirka, izhod + k, static_cast<uint32_t>(m),
          [](const RMsd &msd, const TOznakaBesede &) { return msd[1] == 'G' && msd[CRKA_VIRA] == '-'; },
          [](RMsd &msd, TOznakaBesede &o) {
            msd.Nastavi(CRKA_VIRA, 'n');
            o.steviloBesed = 2;
            return true;
          }));
    }
  }
  return k;
}
