// JzUporabniskiSlovar, the pool, loading and the line grammars (lang/dictionaries/uporabniski.h lists its
// files).
// The user dictionary: its pool, loading from the list files and the line
// grammars of the nine lists.
#include "lang/dictionaries/uporabniski.h"

#include <climits>
#include <cstring>

#include "base/jedro/datum.h"
#include "base/tokovi/fizdatoteka.h"
#include "lang/dictionaries/uporabniski_notranje.h"
#include "lang/dictionaries/zbirka0.h"

namespace {

// Capacities of a load from the files.
constexpr int32_t kZacetekBesed = 500;  // ST, BE, GE; they and DO grow by as much
constexpr int32_t kRastSeznama = 500;
// The lists from here on are not grown while they are read: their readers stop when the room is
// used up.
constexpr int32_t kZmogljivostZV = 1200;
constexpr int32_t kZmogljivostSI = 3000;
constexpr int32_t kZmogljivostSK = 600;
constexpr int32_t kZmogljivostVzorcevSK = 1500;
constexpr int32_t kZmogljivostRezultatovSK = 2500;
constexpr int32_t kZmogljivostAN = 1000;
// The pool's first buffer and its growth beyond the text.
constexpr int32_t kPrvaZaloga = 30000;
constexpr int32_t kRastZaloge = 10000;

constexpr T_NACINODPIRANJA kZaBranje = NACIN_BERI | NACIN_DELI_BRANJE | NACIN_ZAPOREDNO;

// A word that is not found, or a missing collection, gives lemma 0 and tag -1. Both are set again
// after a failed lookup, so nothing it may have written gets through.
int32_t IdOznakeIzGesla(JzZbirka *zbirka, const char *kljuc, int32_t *idLeme) {
  uint32_t lema = 0, oznaka = 0xFFFFFFFFu;
  if (!zbirka || zbirka->PoisciGeslo(kljuc, &lema, &oznaka) != 0) {
    lema = 0;
    oznaka = 0xFFFFFFFFu;
  }
  *idLeme = static_cast<int32_t>(lema);
  return static_cast<int32_t>(oznaka);
}

int32_t LemaIzGesla(JzZbirka *zbirka, const char *kljuc) {
  int32_t lema = 0;
  IdOznakeIzGesla(zbirka, kljuc, &lema);
  return lema;
}

}  // namespace

// ---- Lines and fields ----

bool BeriVrsticoSlovarja(RTokPodatkov &tok, RNizA &vrstica) {
  vrstica.NastaviDolzino(0);
  size_t n = tok.PreberiVrstico(vrstica);
  // An empty line counts as a line while the stream is in order, and a last line with text counts
  // whatever the state is after it.
  return n > 0 || tok.VrniStanje() >= 0;
}

// Copies [p, q) without the characters the mode drops; these do not count towards the limit.
// "ab\rc" under POLJE_BREZ_CR becomes "abc" with n = 3. Text beyond the limit is cut off silently,
// and the field is ended with a NUL even when it is empty.
void IzlusciPolje(const char *p, const char *q, NacinPolja nacin, T_POLJESLOVARJA &polje) {
  polje.n = 0;
  for (; p < q && polje.n < TJT_NAJVEC_ZNAKOV_POLJA; ++p) {
    unsigned char c = static_cast<unsigned char>(*p);
    if (nacin == POLJE_BREZ_KRMILNIH && c < 32) continue;
    if (nacin == POLJE_BREZ_CR && c == '\r') continue;
    polje.z[polje.n++] = static_cast<char>(c);
  }
  polje.z[polje.n] = 0;
}

// A missing character gives q and not null, so the result can serve directly as the end of a
// field, and "result < q" tells whether it was found.
const char *NajdiZnak(const char *p, const char *q, char c) {
  const void *z = std::memchr(p, c, static_cast<size_t>(q - p));
  return z ? static_cast<const char *>(z) : q;
}

// ---- Life ----

JzUporabniskiSlovar::~JzUporabniskiSlovar() { Pocisti(); }

// Brings the object back to the state in which Nalozi accepts it. DO is released separately here
// and asked separately in ImaZmogljivost, so a change to one of these two methods usually needs
// the same change in the other.
void JzUporabniskiSlovar::Pocisti() {
  SprostiBlok(Besedila.blok);
  Besedila = T_ZALOGA{};
  ZaVseSeznameSekcije(*this, [](auto &s) { SprostiSeznam(s); });
  SprostiSeznam(DO);
  DatotekaST.Pocisti();
  DatotekaBE.Pocisti();
  DatotekaGE.Pocisti();
  CasST = CasBE = CasGE = 0;
  Stanje = TJT_SLOVAR_PRAZEN;
  Nacin = 0;
}

bool JzUporabniskiSlovar::ImaZmogljivost() const {
  bool ima = Besedila.zmogljivost != 0 || DO.zmogljivost != 0;
  ZaVseSeznameSekcije(*this, [&](const auto &s) { ima = ima || s.zmogljivost != 0; });
  return ima;
}

// Texts are handed out as offsets, since the block may move when it grows. With dolzina 0 and no
// block, "abc" needs 4 bytes, gets a block of 30003, returns 0 and leaves dolzina at 4.
int32_t JzUporabniskiSlovar::ShraniBesedilo(const char *besedilo, size_t n) {
  if (n >= static_cast<size_t>(INT32_MAX) - kPrvaZaloga - kRastZaloge) return -1;
  int64_t potrebno = static_cast<int64_t>(Besedila.dolzina) + static_cast<int64_t>(n) + 1;
  // A full pool of 30003 bytes with 30000 used and a text of 5 needs 30006, so it grows to 30003 +
  // 5 + 10000 = 40008.
  if (potrebno >= Besedila.zmogljivost) {
    int64_t nova = Besedila.blok
                       ? static_cast<int64_t>(Besedila.zmogljivost) + static_cast<int64_t>(n) + kRastZaloge
                       : static_cast<int64_t>(n) + kPrvaZaloga;
    if (nova < potrebno || nova > INT32_MAX) return -1;
    char *blok = Besedila.blok;
    if (!PrerazporediPolje(blok, Besedila.zmogljivost, static_cast<int32_t>(nova))) return -1;
    // The pool's own fields change only after the growth succeeded; a refusal leaves the earlier
    // texts and their offsets usable.
    Besedila.blok = blok;
    Besedila.zmogljivost = static_cast<int32_t>(nova);
  }
  int32_t odmik = Besedila.dolzina;
  std::memcpy(Besedila.blok + odmik, besedilo, n);
  Besedila.blok[odmik + static_cast<int32_t>(n)] = 0;
  Besedila.dolzina += static_cast<int32_t>(n) + 1;
  return odmik;
}

int32_t JzUporabniskiSlovar::ShraniBesedilo(const char *besedilo) {
  return ShraniBesedilo(besedilo, std::strlen(besedilo));
}

// ---- Loading from the files ----

namespace {

void DodajAscii(RNizU &niz, const char *besedilo) {
  for (; *besedilo; ++besedilo) {
    char16_t z = static_cast<char16_t>(*besedilo);
    niz.Dodaj(&z, 1);
  }
}

RNizU ImeSeznama(const RNizU &osnova, const char *seznam, const char *pripona) {
  RNizU ime(osnova);
  DodajAscii(ime, seznam);
  DodajAscii(ime, pripona);
  return ime;
}

}  // namespace

// Returns -1 for an unknown mode, missing settings or a language without a code, -2 when the
// object still holds room, -3 when the lists get no memory, or the negative result of a reader. In
// that last case nothing is released, so Pocisti has to run before another load. Files that cannot
// be opened just leave their lists empty.
int32_t JzUporabniskiSlovar::Nalozi(const T_TJTPARAMETRI *nastavitve, int32_t izvorniJezik,
                                    int32_t ciljniJezik, JzZbirka *zbirka, int32_t nacin) {
  if (nacin != TJT_SLOVAR_ZBIRKE && nacin != TJT_SKUPNI_SLOVAR) return -1;
  const char *izvor = VrniKodoJezikaZbirke(izvorniJezik);
  const char *cilj = VrniKodoJezikaZbirke(ciljniJezik);
  if (!nastavitve || !izvor || !cilj) return -1;
  if (ImaZmogljivost()) return -2;
  // Set before any list is read, because PreberiSeznam decides by it whether the keys of GE are
  // stored.
  Nacin = nacin;
  Stanje = TJT_SLOVAR_NALAGANJE;

  bool zbirke = nacin == TJT_SLOVAR_ZBIRKE;
  // The shared dictionary uses only these three lists and DO, which gets its room as its lines
  // arrive.
  bool ok = RazsiriSeznam(ST, kZacetekBesed) && RazsiriSeznam(BE, kZacetekBesed) &&
            RazsiriSeznam(GE, kZacetekBesed);
  if (ok && zbirke)
    ok = RazsiriSeznam(ZV, kZmogljivostZV) && RazsiriSeznam(SI, kZmogljivostSI) &&
         RazsiriSeznam(SK, kZmogljivostSK) && RazsiriSeznam(SKVzorci, kZmogljivostVzorcevSK) &&
         RazsiriSeznam(SKRezultati, kZmogljivostRezultatovSK) && RazsiriSeznam(AN, kZmogljivostAN);
  if (!ok) {
    Pocisti();
    return -3;
  }

  const char16_t *mapa = zbirke ? nastavitve->potZbirke : nastavitve->potSkupnegaSlovarja;
  RNizU osnova;
  if (mapa) osnova.Nastavi(mapa);
  // With the codes AA and BB the base is the folder and "JZAABB", so the first list is
  // JZAABBST.TXT in the collection folder or JZAABBST.DIC in the shared one.
  DodajAscii(osnova, "JZ");
  DodajAscii(osnova, izvor);
  DodajAscii(osnova, cilj);
  const char *pripona = zbirke ? ".TXT" : ".DIC";
  DatotekaST = ImeSeznama(osnova, "ST", pripona);
  DatotekaBE = ImeSeznama(osnova, "BE", pripona);
  DatotekaGE = ImeSeznama(osnova, "GE", pripona);

  struct {
    Seznam seznam;
    const RNizU *ime;
  } const besede[] = {{SEZNAM_ST, &DatotekaST}, {SEZNAM_BE, &DatotekaBE}, {SEZNAM_GE, &DatotekaGE}};
  for (const auto &b : besede) {
    RMedFizDatoteka d(b.ime->VrniNiz(), kZaBranje);
    if (d.VrniStanje() < 0) continue;
    int32_t s = PreberiSeznam(b.seznam, d, false, zbirka);
    if (s < 0) return s;
  }

  // The lists that serve every target language.
  RNizU skupna(osnova);
  // Cuts off the target code, which therefore has to be two letters long: JZAABB becomes JZAAXX.
  skupna.NastaviDolzino(skupna.VrniDolzino() - 2);
  DodajAscii(skupna, "XX");
  auto preberi = [&](const RNizU &ime, int32_t (JzUporabniskiSlovar::*bralnik)(RTokPodatkov &, JzZbirka *)) {
    RMedFizDatoteka d(ime.VrniNiz(), kZaBranje);
    return d.VrniStanje() < 0 ? 0 : (this->*bralnik)(d, zbirka);
  };

  if (!zbirke) {
    if (nastavitve->dodatniSlovar) {
      int32_t s = preberi(ImeSeznama(skupna, "DO", ".DIC"), &JzUporabniskiSlovar::PreberiDO);
      if (s < 0) return s;
    }
    Stanje = TJT_SLOVAR_NALOZEN;
    return 0;
  }
  // The results of these four readers are not looked at: each returns 0 in every case, and a list
  // they cannot finish does not fail the load.
  preberi(ImeSeznama(osnova, "ZV", ".TXT"), &JzUporabniskiSlovar::PreberiZV);
  if (izvorniJezik != ciljniJezik) preberi(ImeSeznama(skupna, "SI", ".TXT"), &JzUporabniskiSlovar::PreberiSI);
  preberi(ImeSeznama(skupna, "SK", ".TXT"), &JzUporabniskiSlovar::PreberiSK);
  preberi(ImeSeznama(skupna, "AN", ".TXT"), &JzUporabniskiSlovar::PreberiAN);
  Stanje = TJT_SLOVAR_NALOZEN;
  return 0;
}

// ---- ST, BE, GE ----

JzUporabniskiSlovar::T_BESEDNISEZNAM JzUporabniskiSlovar::Besedni(Seznam seznam) {
  // The pointers lead to the list's array fields and not to the arrays, so a T_BESEDNISEZNAM taken
  // before a growth still reaches the right memory after it.
  switch (seznam) {
    case SEZNAM_ST: return {&ST, &ST.kljuc, &ST.vrednost, &CasST, &DatotekaST, '#'};
    case SEZNAM_BE: return {&BE, &BE.kljuc, &BE.vrednost, &CasBE, &DatotekaBE, ':'};
    default: return {&GE, &GE.kljuc, &GE.vrednost, &CasGE, &DatotekaGE, ':'};
  }
}

bool JzUporabniskiSlovar::RazsiriBesedni(Seznam seznam, int32_t nova) {
  switch (seznam) {
    case SEZNAM_ST: return RazsiriSeznam(ST, nova);
    case SEZNAM_BE: return RazsiriSeznam(BE, nova);
    default: return RazsiriSeznam(GE, nova);
  }
}

// Reads one word list from its start. With ponovno set, a file whose time equals the remembered
// one is left alone and the entries stay; BREZ_CASA on either side forces a read.
int32_t JzUporabniskiSlovar::PreberiSeznam(Seznam seznam, RDatoteka &datoteka, bool ponovno,
                                           JzZbirka *zbirka) {
  T_BESEDNISEZNAM b = Besedni(seznam);
  int64_t cas = datoteka.VrniCasSpremembe();
  if (ponovno && cas != BREZ_CASA && cas == *b.cas) return 0;
  // File times move in clock ticks: a write within the tick of this read
  // would keep the time, so a file this fresh is read again next time.
  *b.cas = cas == BREZ_CASA || VrniTrenutniCas() - cas < TJT_SVEZA_DATOTEKA_MS ? BREZ_CASA : cas;

  // Only the count goes back to zero. The texts of the earlier read stay in the pool, which the
  // other lists share.
  b.stevec->stevilo = 0;
  datoteka.Premakni(0, FILE_BEGIN);
  T_POLJESLOVARJA kljuc, vrednost;
  int32_t izid = 0;
  ZaVrsticeSlovarja(datoteka, [&](const char *p, const char *konec) {
    // When the list cannot grow, reading ends but izid stays 0 and the entries so far are kept;
    // only the pool's refusal gives -5.
    if (b.stevec->stevilo >= b.stevec->zmogljivost &&
        !RazsiriBesedni(seznam, b.stevec->zmogljivost + kRastSeznama))
      return false;
    // The ST line "abc#xyz" gives the key "abc" and the value "xyz". Without the separator the
    // whole line is the key and the value's offset stays -1, which differs from an empty value,
    // stored as an empty text.
    const char *meja = NajdiZnak(p, konec, b.locilo);
    IzlusciPolje(p, meja, POLJE_BREZ_KRMILNIH, kljuc);
    bool imaVrednost = meja < konec;
    if (imaVrednost) IzlusciPolje(meja + 1, konec, POLJE_BREZ_KRMILNIH, vrednost);
    // GE is the one list that also takes lines with an empty key.
    if (seznam != SEZNAM_GE && kljuc.n == 0) return true;
    // A key that begins with '$' once its control characters are gone
    // would end the list when the file is written back.
    if (kljuc.n && kljuc.z[0] == '$') return true;

    // The pool refusing a text ends the list.
    int32_t odmikKljuca = -1, odmikVrednosti = -1;
    // In a collection's dictionary a GE key serves only to look up the ids below and is not
    // stored, so its offset stays -1.
    bool zKljucem = seznam != SEZNAM_GE || Nacin == TJT_SKUPNI_SLOVAR;
    if ((zKljucem && (odmikKljuca = ShraniBesedilo(kljuc.z, kljuc.n)) < 0) ||
        (imaVrednost && (odmikVrednosti = ShraniBesedilo(vrednost.z, vrednost.n)) < 0)) {
      izid = -5;
      return false;
    }
    int32_t lema = 0, oznaka = -1;
    if (seznam == SEZNAM_GE && imaVrednost) oznaka = IdOznakeIzGesla(zbirka, kljuc.z, &lema);
    DodajBesedni(seznam, lema, oznaka, odmikKljuca, odmikVrednosti);
    return true;
  });
  return izid;
}

void JzUporabniskiSlovar::DodajBesedni(Seznam seznam, int32_t idLeme, int32_t idOznake, int32_t kljuc,
                                       int32_t vrednost) {
  T_BESEDNISEZNAM b = Besedni(seznam);
  // There is no check for room here; the caller must have grown the list before.
  int32_t i = b.stevec->stevilo++;
  (*b.kljuc)[i] = kljuc;
  (*b.vrednost)[i] = vrednost;
  if (seznam == SEZNAM_GE) {
    GE.idLeme[i] = idLeme;
    GE.idOznake[i] = idOznake;
  }
}

// ---- ZV: #key#key=tag+lemma ----

int32_t JzUporabniskiSlovar::PreberiZV(RTokPodatkov &tok, JzZbirka *zbirka) {
  // The line "#a#b=T+L" becomes one unit with steviloPostavk 2, oznaka "T" and lema "L". In
  // postavke each key takes two places, the lemma id first and the tag id after it: a fills 0 and
  // 1, b fills 2 and 3.
  T_POLJESLOVARJA polje;
  ZaVrsticeSlovarja(tok, [&](const char *p, const char *konec) {
    if (ZV.stevilo >= ZV.zmogljivost) return false;
    const char *enako = NajdiZnak(p, konec, '=');
    // The '+' is searched only behind the '=', so a '+' inside a key does not split the line.
    const char *plus = enako < konec ? NajdiZnak(enako + 1, konec, '+') : konec;
    if (plus == konec) return true;  // no unit tag and lemma
    if (p < enako && *p == '#') ++p;
    int32_t postavke[2 * TJT_ZV_POSTAVK] = {};
    int32_t b = 0;
    for (const char *z = p; z < enako; ++b) {
      // A unit of more items than the record holds is not one.
      if (b == TJT_ZV_POSTAVK) return true;
      const char *k = NajdiZnak(z, enako, '#');
      IzlusciPolje(z, k, POLJE_BREZ_CR, polje);
      postavke[2 * b + 1] = IdOznakeIzGesla(zbirka, polje.z, &postavke[2 * b]);
      z = k + 1;
    }
    if (b == 0) return true;
    IzlusciPolje(enako + 1, plus, POLJE_BREZ_CR, polje);
    int32_t oznaka = ShraniBesedilo(polje.z, polje.n);
    IzlusciPolje(plus + 1, konec, POLJE_BREZ_CR, polje);
    int32_t lema = oznaka < 0 ? -1 : ShraniBesedilo(polje.z, polje.n);
    if (lema < 0) return false;
    // The place is taken only after both texts are in the pool, so a refusal leaves no half-filled
    // unit.
    int32_t i = ZV.stevilo++;
    ZV.steviloPostavk[i] = b;
    std::memcpy(ZV.postavke[i], postavke, sizeof postavke);
    ZV.lema[i] = lema;
    ZV.oznaka[i] = oznaka;
    return true;
  });
  return 0;
}

// ---- SI: key:Ckey ----

int32_t JzUporabniskiSlovar::PreberiSI(RTokPodatkov &tok, JzZbirka *zbirka) {
  T_POLJESLOVARJA polje;
  ZaVrsticeSlovarja(tok, [&](const char *p, const char *konec) {
    if (SI.stevilo >= SI.zmogljivost) return false;
    const char *dvopicje = NajdiZnak(p, konec, ':');
    // The difference is 0 without a ':' and 1 when the ':' ends the line. In "a:Xb" it is 3: the
    // code is X and the target key is "b".
    if (konec - dvopicje < 2) return true;  // no ':' or no code
    IzlusciPolje(p, dvopicje, POLJE_BREZ_KRMILNIH, polje);
    // A key that is not in the collection gives lemma 0, and the entry is added all the same.
    int32_t vir = LemaIzGesla(zbirka, polje.z);
    IzlusciPolje(dvopicje + 2, konec, POLJE_BREZ_KRMILNIH, polje);
    int32_t i = SI.stevilo++;
    SI.koda[i] = static_cast<uint8_t>(dvopicje[1]);
    SI.idVira[i] = vir;
    SI.idCilja[i] = LemaIzGesla(zbirka, polje.z);
    return true;
  });
  return 0;
}

// ---- SK: pat_!pat:kDtext#kDtext ----

int32_t JzUporabniskiSlovar::PreberiSK(RTokPodatkov &tok, JzZbirka *zbirka) {
  // A rule keeps no texts itself, only the first index and the count of its patterns and results
  // in two common lists. "ab_!cd:m1T*#l2x" adds the patterns ab (flag 0) and cd (flag 1), then a
  // result of kind 3 with digit 1 for the tag "T*" and one of kind 2 with digit 2 for the lemma of
  // "x".
  T_POLJESLOVARJA polje;
  ZaVrsticeSlovarja(tok, [&](const char *p, const char *konec) {
    if (SK.stevilo >= SK.zmogljivost) return false;
    // The patterns up to ':'; a line whose patterns run to its end ends
    // the list, as does a full list of patterns or results.
    int32_t prviVzorec = SKVzorci.stevilo;
    int32_t prviRezultat = SKRezultati.stevilo;
    // Takes back the patterns and results of the unfinished line, so the common lists hold only
    // what belongs to counted rules. Texts already put in the pool stay there.
    auto konecSeznama = [&] {
      SKVzorci.stevilo = prviVzorec;
      SKRezultati.stevilo = prviRezultat;
      return false;
    };
    const char *z = p;
    for (;;) {
      if (SKVzorci.stevilo >= SKVzorci.zmogljivost) return konecSeznama();
      int32_t zVelikostjo = 0;
      if (z < konec && *z == '!') {
        zVelikostjo = 1;
        ++z;
      }
      const char *k = z;
      while (k < konec && *k != '_' && *k != ':') ++k;
      if (k == konec) return konecSeznama();
      IzlusciPolje(z, k, POLJE_CELO, polje);
      int32_t besedilo = ShraniBesedilo(polje.z, polje.n);
      if (besedilo < 0) return konecSeznama();
      SKVzorci.zVelikostjo[SKVzorci.stevilo] = zVelikostjo;
      SKVzorci.besedilo[SKVzorci.stevilo] = besedilo;
      ++SKVzorci.stevilo;
      z = k + 1;
      // k still points at the separator that ended this pattern: '_' goes on to the next one, ':'
      // leads to the results.
      if (*k == ':') break;
    }
    // A line that ends right after the ':' is kept as a rule with no results.
    for (const char *r = z; r < konec;) {
      if (SKRezultati.stevilo >= SKRezultati.zmogljivost) return konecSeznama();
      const char *k = NajdiZnak(r, konec, '#');
      char vrsta = r < k ? *r : 0;
      int32_t stevka = r + 1 < k ? static_cast<unsigned char>(r[1]) - '0' : 0;
      // The text starts at the third character; a shorter result gives an empty text.
      IzlusciPolje(r + 2 < k ? r + 2 : k, k, POLJE_BREZ_CR, polje);
      int32_t j = SKRezultati.stevilo++;
      SKRezultati.stevka[j] = stevka;
      if (vrsta == 'm') {
        SKRezultati.vrsta[j] = std::strchr(polje.z, '*') ? 3 : 1;
        SKRezultati.vrednost[j] = zbirka ? static_cast<int32_t>(zbirka->VrniIdOznake(polje.z)) : 0;
      } else if (vrsta == 'l') {
        SKRezultati.vrsta[j] = 2;
        SKRezultati.vrednost[j] = LemaIzGesla(zbirka, polje.z);
      } else {
        // A result of an unknown letter still takes a place, with kind 0, so the results after it
        // keep their position within the rule.
        SKRezultati.vrsta[j] = 0;
        SKRezultati.vrednost[j] = 0;
      }
      r = k + 1;
    }
    int32_t i = SK.stevilo++;
    SK.prviVzorec[i] = prviVzorec;
    SK.steviloVzorcev[i] = SKVzorci.stevilo - prviVzorec;
    SK.prviRezultat[i] = prviRezultat;
    SK.steviloRezultatov[i] = SKRezultati.stevilo - prviRezultat;
    return true;
  });
  return 0;
}

// ---- AN: #name, then items: !text, *key[:text], plain text ----

int32_t JzUporabniskiSlovar::PreberiAN(RTokPodatkov &tok, JzZbirka *zbirka) {
  RNizA vrstica;
  T_POLJESLOVARJA polje;
  // While reading, stevilo is the index of the open record, not the number of records; the
  // increment at the end turns it into the count.
  AN.stevilo = 0;
  bool zapis = false;  // a record is open
  // A line that breaks the grammar discards the whole list, including the records finished before
  // it, and still returns 0.
  auto prazno = [&] {
    AN.stevilo = 0;
    return 0;
  };
  auto kopiraj = [](char *cilj, const char *p, const char *q) {
    std::memcpy(cilj, p, static_cast<size_t>(q - p));
    cilj[q - p] = 0;
  };
  while (BeriVrsticoSlovarja(tok, vrstica)) {
    IzlusciPolje(vrstica.VrniNiz(), vrstica.VrniNiz() + vrstica.VrniDolzino(), POLJE_BREZ_CR, polje);
    const char *p = polje.z;
    const char *konec = p + polje.n;
    if (p == konec || *p == '/') continue;
    if (*p == '$') break;
    if (*p == '#') {
      // A record needs at least one item. This checks it when the next name arrives; the last
      // record is checked after the loop.
      if (zapis && AN.zapisi[AN.stevilo].stevilo == 0) return prazno();
      int32_t i = zapis ? AN.stevilo + 1 : 0;
      if (i >= AN.zmogljivost) {
        ++AN.stevilo;  // the records before it stay
        return 0;
      }
      // The name is measured without its '#' and must leave room for the NUL.
      if (konec - p - 1 >= static_cast<ptrdiff_t>(TJT_AN_IME)) return prazno();
      AN.stevilo = i;
      zapis = true;
      T_TJTUPORABNISKIZAPIS &z = AN.zapisi[i];
      std::memset(&z, 0, sizeof z);
      kopiraj(z.ime, p + 1, konec);
      continue;
    }
    if (!zapis) return prazno();
    T_TJTUPORABNISKIZAPIS &z = AN.zapisi[AN.stevilo];
    if (z.stevilo == TJT_AN_POSTAVK) return prazno();
    int32_t k = z.stevilo;
    const char *besedilo = p, *konecBesedila = konec;
    int32_t lema = 0, oznaka = -1;
    // The ids tell the three kinds of item apart: text after '!' has lemma -1 and tag -1, plain
    // text has lemma 0 and tag -1, and '*' takes both ids from its key.
    if (*p == '!') {
      // The '!' is counted here, so such a text can be at most one character shorter than the
      // longest plain one.
      if (konec - p >= static_cast<ptrdiff_t>(TJT_AN_BESEDILO)) return prazno();
      besedilo = p + 1;
      lema = -1;
    } else if (*p == '*') {
      const char *dvopicje = NajdiZnak(p + 1, konec, ':');
      T_POLJESLOVARJA kljuc;
      IzlusciPolje(p + 1, dvopicje, POLJE_CELO, kljuc);
      oznaka = IdOznakeIzGesla(zbirka, kljuc.z, &lema);
      // An item "*key" without a ':' gets an empty text.
      besedilo = dvopicje < konec ? dvopicje + 1 : konec;
    }
    if (konecBesedila - besedilo >= static_cast<ptrdiff_t>(TJT_AN_BESEDILO)) return prazno();
    kopiraj(z.besedila[k], besedilo, konecBesedila);
    z.idOznak[k] = oznaka;
    z.idLem[k] = lema;
    z.stevilo = k + 1;
  }
  if (!zapis || AN.zapisi[AN.stevilo].stevilo == 0) return prazno();
  ++AN.stevilo;
  return 0;
}

// ---- DO: tag TAB word ----

int32_t JzUporabniskiSlovar::PreberiDO(RTokPodatkov &tok, JzZbirka *zbirka) {
  T_POLJESLOVARJA oznaka, beseda;
  DO.stevilo = 0;
  int32_t prejsnja = -1;
  int32_t izid = 0;
  ZaVrsticeSlovarja(tok, [&](const char *p, const char *konec) {
    const char *tab = NajdiZnak(p, konec, '\t');
    if (tab == konec) return true;
    if (DO.stevilo >= DO.zmogljivost && !RazsiriSeznam(DO, DO.zmogljivost + kRastSeznama)) return false;
    IzlusciPolje(p, tab, POLJE_BREZ_KRMILNIH, oznaka);
    IzlusciPolje(tab + 1, konec, POLJE_BREZ_KRMILNIH, beseda);
    int32_t odmik = ShraniBesedilo(beseda.z, beseda.n);
    if (odmik < 0) {
      izid = -5;
      return false;
    }
    int32_t i = DO.stevilo;
    DO.beseda[i] = odmik;
    DO.idOznake[i] = zbirka ? static_cast<int32_t>(zbirka->VrniIdOznake(oznaka.z)) : 0;
    // Neighbouring lines with the same tag take over the two variants found for the line before,
    // which saves two lookups a line.
    if (i > 0 && DO.idOznake[i] == prejsnja) {
      DO.idOznakeN[i] = DO.idOznakeN[i - 1];
      DO.idOznakeC[i] = DO.idOznakeC[i - 1];
    } else if (zbirka) {
      // The tag as the table holds it, its 19th letter changed.
      char inacica[DOLZINA_MSD] = {};
      std::strncpy(inacica, zbirka->VrniMsd(static_cast<uint32_t>(DO.idOznake[i])), TJT_DOLZINA_OZNAKE);
      // Pads the tag to full length so that its last letter exists: "Abc" becomes Abc, 15 hyphens
      // and then 'c' or 'n', 19 letters in all.
      for (size_t k = std::strlen(inacica); k < TJT_DOLZINA_OZNAKE; ++k) inacica[k] = '-';
      inacica[TJT_DOLZINA_OZNAKE - 1] = 'c';
      DO.idOznakeC[i] = static_cast<int32_t>(zbirka->VrniIdOznake(inacica));
      inacica[TJT_DOLZINA_OZNAKE - 1] = 'n';
      DO.idOznakeN[i] = static_cast<int32_t>(zbirka->VrniIdOznake(inacica));
    } else {
      DO.idOznakeN[i] = DO.idOznakeC[i] = 0;
    }
    prejsnja = DO.idOznake[i];
    // Counted last, once all its fields are set; a word the pool refuses adds no entry.
    ++DO.stevilo;
    return true;
  });
  return izid;
}
