// The scorer's construction, its tables and its entry points.
#include <cstdio>
#include <cstring>
#include <new>

#include "base/zbirke/tabela.h"
#include "lang/parser/analiza1.h"
#include "lang/parser/drevo.h"
#include "lang/parser/ocenjevalnikanalize.h"
#include "lang/parser/znacilke.h"

// Allocation failures are not reported here: the entry points test the pointers and give 0. A
// missing contribution table just leaves the capacity at 0, so DodajPrispevek tries again. The two
// special strings have the form of a leaf's ending with a single sense: a parameter of 0x1a2b
// gives ";1a2b}", and no collection gives ";0}".
JzOcenjevalnikAnalize::JzOcenjevalnikAnalize(JzAnaliza1 *a) : analiza(a) {
  besede = new (std::nothrow) T_BeSeDaOcEnE[OC_BESEDE]();
  pomeni = new (std::nothrow) uint32_t[OC_POMENI]();
  ocenePomenov = new (std::nothrow) int64_t[OC_POMENI]();
  delovneOcene = new (std::nothrow) int64_t[OC_POMENI]();
  prispevki = new (std::nothrow) T_PrIsPeVeK[OC_RAST_PRISPEVKOV]();
  if (prispevki) kapacitetaPrispevkov = OC_RAST_PRISPEVKOV;
  JzZbirka *z = analiza ? analiza->zbirka : nullptr;
  std::snprintf(posebno1, sizeof posebno1, ";%x}", static_cast<uint32_t>(z ? z->VrniParameter(56) : 0));
  std::snprintf(posebno2, sizeof posebno2, ";%x}", static_cast<uint32_t>(z ? z->VrniParameter(55) : 0));
  Ponastavi();
}

// The summary that OceniZvezo hands out is the scorer's own buffer and goes with it. Tables never
// allocated are null, which delete[] accepts.
JzOcenjevalnikAnalize::~JzOcenjevalnikAnalize() {
  delete[] besede;
  delete[] pomeni;
  delete[] ocenePomenov;
  delete[] delovneOcene;
  delete[] prispevki;
  delete[] povzetek;
  delete[] zneski;
  ZbrisiHojo();
  ZbrisiPojme();
}

// Id 0 and a missing collection give 0 without a lookup.
char JzOcenjevalnikAnalize::CrkaPomena(uint32_t id) const {
  uint8_t c = 0;
  JzZbirka *z = analiza ? analiza->zbirka : nullptr;
  if (z && id) z->VrniPodatkeVzorca(id, nullptr, &c, nullptr, nullptr, nullptr, nullptr);
  return static_cast<char>(c);
}

// Only counts, heads and scores are reset; the allocated tables are kept for the next text. The
// text pointers of the word entries are cleared because DodajBesedo recognises an entry by its
// address, and an address from an earlier text could come up again. The mark that the scorer has
// been used stays.
int32_t JzOcenjevalnikAnalize::Ponastavi() {
  glave[0] = glave[1] = -1;
  glavnaBeseda = -1;
  steviloBesed = steviloPomenov = steviloPrispevkov = steviloPomenskihOcen = 0;
  steviloSkupin = zasedenostClanov = steviloParov = 0;
  if (besede)
    for (int32_t i = 0; i < OC_BESEDE; ++i) besede[i].besediloPomenov = nullptr;
  ocena = 0;
  dolzinaPovzetka = 0;
  steviloZneskov = 0;
  return 0;
}

int32_t JzOcenjevalnikAnalize::DodajBesedo(char *tekst, int32_t d, const int32_t *sestavnikiRavni,
                                           const int32_t *skupineRavni, uint8_t izPovzetka,
                                           const char *vozlisce) {
  if (!besede || !pomeni || !ocenePomenov) return -1;
  // The address is compared, not the content, so two leaves with the same senses stay separate
  // words. A null text never matches and makes a new entry each time.
  if (tekst)
    for (int32_t i = 0; i < steviloBesed; ++i)
      if (besede[i].besediloPomenov == tekst) return i;
  if (steviloBesed >= OC_BESEDE) return -1;
  T_BeSeDaOcEnE &b = besede[steviloBesed];
  b = T_BeSeDaOcEnE{};
  b.besediloPomenov = tekst;
  b.vozlisce = vozlisce;
  b.izPovzetka = izPovzetka;
  // Levels count from 1. Level 0 is the scored text itself, whose words belong to no stored
  // constituent.
  if (d > 0 && sestavnikiRavni && skupineRavni) {
    b.sestavnik = sestavnikiRavni[d - 1];
    b.skupinaAlternativ = skupineRavni[d - 1];
  }
  b.prviPomen = steviloPomenov;
  int32_t n = steviloPomenov;
  auto Dodaj = [&](uint32_t id) {
    if (n >= OC_POMENI) return false;
    pomeni[n] = id;
    ocenePomenov[n] = 0;
    ++n;
    return true;
  };
  bool polno = false;
  // Reads hexadecimal ids up to the closing brace: "1a2,3f}" gives 0x1a2 and 0x3f. A character
  // that starts no number is stepped over.
  for (const char *p = tekst; p && *p && *p != '}' && !polno;) {
    uint32_t id;
    const int32_t cifre = PreberiSestnajstisko(p, &id);
    if (cifre > 0) {
      polno = !Dodaj(id);
      p += cifre;
      if (*p && *p != '}') ++p;  // the separator
    } else {
      ++p;
    }
  }
  // A substitute, or a word from a stored constituent, without ids gets one slot with sense 0, so
  // that it has somewhere to carry a score. Other words without ids keep an empty range.
  if (!polno && n == steviloPomenov && (!tekst || b.sestavnik != 0)) polno = !Dodaj(0);
  // Neither count has been raised yet, so the half-filled entry and its slots are simply reused by
  // the next call.
  if (polno) return -1;
  b.steviloPomenov = n - steviloPomenov;
  steviloPomenov = n;
  return steviloBesed++;
}

// Equal pairs are not merged; the only check is for room.
int32_t JzOcenjevalnikAnalize::DodajMozniPar(int32_t nad, int32_t pod, uint8_t vrsta, uint8_t glava) {
  if (steviloParov >= OC_PARI) return -1;
  pari[steviloParov++] = T_MoZnIpAr{nad, pod, vrsta, glava};
  return 0;
}

// A sense can hold one positive and one negative record side by side: 5, 9, -3 and -1 for the same
// id leave 9 and -3. A zero score matches neither sign and takes a new record.
int32_t JzOcenjevalnikAnalize::DodajPomenskoOceno(uint32_t pomen, int64_t o) {
  for (int32_t i = 0; i < steviloPomenskihOcen; ++i) {
    T_PoMeNsKaOcEnA &s = pomenskeOcene[i];
    if (s.pomen != pomen) continue;
    if (s.ocena > 0 && o > 0) {
      if (o > s.ocena) s.ocena = o;
      return 0;
    }
    if (s.ocena < 0 && o < 0) {
      if (o < s.ocena) s.ocena = o;
      return 0;
    }
  }
  if (steviloPomenskihOcen >= OC_POMENSKE_OCENE) return -1;
  pomenskeOcene[steviloPomenskihOcen++] = T_PoMeNsKaOcEnA{pomen, o};
  return 0;
}

int32_t JzOcenjevalnikAnalize::DodajPrispevek(uint32_t nad, uint32_t pod, uint8_t kljuc, int64_t znesek,
                                              uint16_t oznaka) {
  for (int32_t i = 0; i < steviloPrispevkov; ++i) {
    T_PrIsPeVeK &p = prispevki[i];
    if (p.nadrejeni == nad && p.podrejeni == pod && p.kljuc == kljuc) {
      // The first tag owns the record. Amounts 100 and 50 under tag 3 add up to 150; a further 70
      // under tag 4 is dropped, and the call still returns 0.
      if (p.oznaka == oznaka) p.znesek += znesek;
      return 0;
    }
  }
  if (steviloPrispevkov >= kapacitetaPrispevkov) {
    const int32_t nova = kapacitetaPrispevkov + OC_RAST_PRISPEVKOV;
    T_PrIsPeVeK *blok = new (std::nothrow) T_PrIsPeVeK[nova]();
    // The old table and its capacity are untouched at this point, so a failed growth loses nothing
    // already stored.
    if (!blok) return -1;
    if (prispevki) std::memcpy(blok, prispevki, sizeof(T_PrIsPeVeK) * static_cast<size_t>(steviloPrispevkov));
    delete[] prispevki;
    prispevki = blok;
    kapacitetaPrispevkov = nova;
  }
  prispevki[steviloPrispevkov++] = T_PrIsPeVeK{nad, pod, znesek, kljuc, oznaka};
  return 0;
}

int64_t JzOcenjevalnikAnalize::OceniZvezo(char *besedilo, const uint8_t **povzetekIzhod,
                                          int32_t *dolzinaIzhod, uint16_t *odmikGlave, int32_t koncno) {
  rabljen = true;
  if (!pomeni || !ocenePomenov || !delovneOcene || !besede || !analiza) return 0;
  trenutno = besedilo;
  ++analiza->ocenjevanjaZvez;
  // Phrases are refused on the count of clause scorings, not of phrases. The summary outputs are
  // cleared so that the caller does not read an older record.
  if (analiza->ocenjevanjaStavkov > OC_MEJA_STAVKOV || !besedilo) {
    if (povzetekIzhod) *povzetekIzhod = nullptr;
    if (dolzinaIzhod) *dolzinaIzhod = 0;
    return -1;
  }
  Ponastavi();
  char znakMesta = 0;
  if (const char *igp = std::strstr(besedilo, "(-PFR:(-DPF:(-IGP")) {
    igp += 12;  // at the "(" of "(-IGP"
    const char tretji = ZnakDrevesa(igp, 7);
    if (tretji && tretji != '-') {
      const int32_t m = PoisciVPoddrevesu(igp, "(APVD:(-IGG:", nullptr, nullptr, nullptr, 0);
      const char *zavit = m > 0 ? std::strchr(igp + m, '{') : nullptr;
      char *podpicje = zavit ? std::strchr(const_cast<char *>(zavit), ';') : nullptr;
      // A sense list that closes right after the semicolon is empty and gives no head.
      if (podpicje && podpicje[1] != '}') {
        const int32_t e = DodajBesedo(podpicje + 1, 0, nullptr, nullptr, 0, nullptr);
        if (e >= 0) {
          glave[0] = e;
          PreberiOkvirGlave(0, 0);
        }
      }
      // The letter is passed on to the walk only when the head entry was really made.
      if (glave[0] >= 0) znakMesta = tretji;
    }
  }
  // The order matters. The walk collects words and pairs, PreveriMesta weighs the places, and
  // ZapisiPovzetek builds the list of distinct amounts that the sense passes read. DolociPomene
  // then fixes the senses in the text, and PopraviOcenoZveze sees the text after that.
  PoisciMoznePare(besedilo, 0, 0, znakMesta);
  PreveriMesta(nullptr);
  ZapisiPovzetek();
  OceniPomene();
  if (DolociPomene(besedilo, koncno) != 0) return -1;
  ocena += PopraviOcenoZveze(besedilo);
  if (povzetekIzhod) *povzetekIzhod = povzetek;
  if (dolzinaIzhod) *dolzinaIzhod = dolzinaPovzetka;
  if (odmikGlave) {
    *odmikGlave = 0;
    if (glavnaBeseda >= 0) {
      const char *s = besede[glavnaBeseda].besediloPomenov;
      // Measured only now because DolociPomene may have changed the length. A head whose sense
      // list lies in a stored constituent is outside this text and leaves the offset at 0.
      const size_t n = std::strlen(besedilo);
      if (s && s > besedilo && s < besedilo + n) *odmikGlave = static_cast<uint16_t>(s - besedilo);
    }
  }
  return ocena;
}

namespace {
constexpr size_t OC_KOPIJA_STAVKA = 50000;
// Keeps the senses-only result inside the range of int32_t, in which it is also returned.
constexpr int64_t OC_MEJA_POMENOV = 1000000000;

// The next "DST" node from the node at p on (inside it and over its
// following siblings), other than p itself; null when none.
char *NaslednjiDst(char *p) {
  int32_t m = PoisciNaprej(p, "DST", "ORI", "PLO", "IGR", 0);
  if (m == 2) {
    const int32_t m2 = PoisciNaprej(p + 2, "DST", "ORI", "PLO", "IGR", 0);
    m = m2 > 0 ? m2 + 2 : 0;
  }
  return m > 2 && p[m - 2] == '(' ? p + m - 2 : nullptr;
}
}  // namespace

int32_t JzOcenjevalnikAnalize::OceniStavek(const char *besedilo, int64_t *ocenaVhod, T_STANJE_ANALIZE *stanje,
                                           int32_t mesto, int32_t samoPomeni, int32_t zapisi,
                                           int32_t koncno) {
  rabljen = true;
  if (!pomeni || !ocenePomenov || !delovneOcene || !besede || !analiza) return 0;
  // Past 5000 scorings each call gives -1. Past four times that, it leaves before the phrase
  // counter is raised as well.
  if (++analiza->ocenjevanjaStavkov > 4 * OC_MEJA_STAVKOV) return -1;
  ++analiza->ocenjevanjaZvez;
  if (analiza->ocenjevanjaStavkov > OC_MEJA_STAVKOV) return -1;
  if (!besedilo || !ocenaVhod) return -1;
  // The search for the terminator is bounded by the copy's size, so the memcpy below always fits,
  // terminator included.
  const void *nic = std::memchr(besedilo, 0, OC_KOPIJA_STAVKA);
  if (!nic) return -1;
  // The passes cut and rewrite the text, so they work on a copy and the caller's clause stays as
  // it was.
  RTabela<char> kopija(OC_KOPIJA_STAVKA);
  char *t = kopija.VrniElemente();
  std::memcpy(t, besedilo, static_cast<size_t>(static_cast<const char *>(nic) - besedilo) + 1);
  trenutno = t;
  // Sets trenutno back to null on every way out. It is declared after the copy and so destroyed
  // before it, which means the member never points at freed memory.
  struct T_KONEC {
    char *&t;
    ~T_KONEC() { t = nullptr; }
  } konec{trenutno};
  Ponastavi();

  // The clause in at most two parts, each cut before a further "DST" node
  // while it is walked; the predicate of part k is head k.
  char *dio = t, *drugi = nullptr, *nadaljnji = nullptr;
  // The zero written at the cut confines the string searches and the walk to one part. The saved
  // character must go back before the next part starts, and also on the early return. With two
  // further "DST" nodes the second part ends at the second one, and the text after it is not
  // walked.
  for (int32_t k = 0; k < 2 && dio && *dio; ++k) {
    char *rez = NaslednjiDst(dio);
    const char shranjen = rez ? *rez : 0;
    if (rez) *rez = 0;
    // Tried in this order, so an earlier code wins even when a later one stands further left in
    // the part.
    static const char *const kPovedki[] = {"(0PVD:", "(0POD:", "(0PDO", "(0NPD:"};
    char *povedek = nullptr;
    for (const char *v : kPovedki)
      if ((povedek = std::strstr(dio, v)) != nullptr) break;
    if (povedek) {
      char *zavit = std::strchr(povedek, '{');
      const char *zaklep = std::strchr(povedek, ')');
      // The brace must come before the first closing bracket; otherwise the sense list found would
      // belong to another leaf.
      char *podpicje = zavit && (!zaklep || zavit < zaklep) ? std::strchr(zavit, ';') : nullptr;
      if (podpicje && podpicje[1] != '}') {
        const int32_t e = DodajBesedo(podpicje + 1, 0, nullptr, nullptr, 0, nullptr);
        if (e < 0) {
          if (rez) *rez = shranjen;
          return 0;
        }
        glave[k] = e;
      }
    }
    PreberiOkvirGlave(k, samoPomeni);
    if (!samoPomeni && glave[k] >= 0) {
      if (const char *zva = std::strstr(dio, "(-ZVA")) {
        // Looks at the member just inside the ZVA node when there is one, six characters on, and
        // otherwise at the node itself.
        const char *v = ZnakDrevesa(zva, 6) == '(' ? zva + 6 : zva;
        char f[DOLZINA_ZNACILK];
        std::memset(f, '-', sizeof f);
        // Only an SFR member or a "#" reference is asked for its features. If the seventh comes
        // out as 'n', the first sense of the predicate is marked and given a heavy negative score.
        if ((ImaNaMestu(v, 2, "SFR") || ZnakDrevesa(v, 2) == '#') &&
            analiza->IzpeljiZnacilkeSklica(v, f, analiza->zbirka, 0, 0, 0, 0, 1) != -1 && f[6] == 'n') {
          const T_BeSeDaOcEnE &g = besede[glave[k]];
          oznaceniPomeniGlave[0] = 1;
          if (g.steviloPomenov > 0) DodajPomenskoOceno(pomeni[g.prviPomen], -100000000);
        }
      }
    }
    PoisciMoznePare(dio, samoPomeni, k, 0);
    if (rez) *rez = shranjen;
    (k == 0 ? drugi : nadaljnji) = rez;
    dio = rez;
  }

  // A subject the second part's predicate shares with the first.
  const T_PoDaTkIpReDlOgE *seznam = stanje && stanje->lastnikiSeznamov[0] ? stanje->podrocja[0] : nullptr;
  if (glave[1] >= 0 && seznam && seznam->stevilo > 0 && seznam->drugiBajti[0] == 1 &&
      seznam->prviBajti[0] != 0 && (analiza->jezik == 0 || seznam->prviBajti[0] == 1) && drugi) {
    // Starts behind the last cut, so only the text after it is searched. The place wanted is the
    // first "OSB" with a digit directly before it.
    const char *od = (nadaljnji ? nadaljnji : drugi) + 1;
    const char *osb = nullptr;
    for (const char *q = std::strstr(od, "OSB"); q; q = std::strstr(q + 3, "OSB"))
      if (q > t && q[-1] >= '0' && q[-1] <= '9') {
        osb = q;
        break;
      }
    const int32_t d = osb ? osb[-1] - '0' : 0;
    uint8_t &prvo = zastaviceMest[0][0];
    if (d == 0) {
      if (!prvo) prvo = 2;
    } else if (zastaviceMest[1][d - 1] && !prvo) {
      // The subject fills place d of the second head, and its flag and node are copied to the
      // first place of the first head. Indices are one below the digit.
      prvo = zastaviceMest[1][d - 1];
      vozliscaMest[0][0] = vozliscaMest[1][d - 1];
      // The relation kind for the digit: 1 gives 96 and 2 gives 104. Even 9 gives 160, which still
      // fits the byte.
      const uint8_t vrsta = static_cast<uint8_t>((d + 11) * 8);
      // The count is taken before the loop because DodajMozniPar appends to the same table; the
      // new pairs must not be visited. Without a first head the pair keeps its old one.
      for (int32_t i = 0, n = steviloParov; i < n; ++i)
        if (pari[i].glava == 2 && pari[i].vrsta == vrsta)
          DodajMozniPar(glave[0] >= 0 ? glave[0] : pari[i].nadrejena, pari[i].podrejena, vrsta, 1);
    } else {
      const uint8_t bajt = d == 1 ? prvo : zastaviceMest[1][d == 2 ? 0 : d - 1];
      if (!bajt && !prvo) prvo = 2;
    }
  }

  PreveriMesta(t);
  ZapisiPovzetek();
  OceniPomene();
  // Set after the evidence passes and before DolociPomene, so the remaining steps build on the
  // caller's score and not on what the member held.
  ocena = *ocenaVhod;
  int32_t izid;
  if (samoPomeni) {
    if (DolociPomene(t, 0) != 0) return -1;
    // A score of 3000000000 would not fit the int32_t result; it becomes 1000000000, and the
    // caller's variable gets the same value.
    const int64_t o = ocena < -OC_MEJA_POMENOV  ? -OC_MEJA_POMENOV
                      : ocena > OC_MEJA_POMENOV ? OC_MEJA_POMENOV
                                                : ocena;
    *ocenaVhod = o;
    izid = static_cast<int32_t>(o);
  } else if (zapisi) {
    if (DolociPomene(t, 0) != 0) return -1;
    izid = ZapisiKandidataStavka(t, &ocena, mesto, stanje, koncno, 1);
    // The candidate stays in the free entry above the stack for the caller.
    if (izid == 0) --analiza->steviloOkvirjev;
    *ocenaVhod = ocena;
  } else {
    if (DolociPomene(t, 1) != 0) return -1;
    // The pronoun check runs after the senses are fixed and before the clause is recorded, so a
    // disagreeing clause never reaches the stack. The copy serves as both text and frame, and
    // *ocenaVhod is not updated on this way out.
    if (OceniOsebekPovedek(t, stanje, t, &ocena, 1) != 0) return 2;
    izid = ZapisiKandidataStavka(t, &ocena, mesto, stanje, koncno, 0);
    *ocenaVhod = ocena;
  }
  return izid;
}

// The summary record: amounts, semantic scores, contributions and the
// groups whose members share a concept, little-endian and unaligned.
int32_t JzOcenjevalnikAnalize::DodajZnesek(int64_t z) {
  // Equal amounts share one entry, so the index can stand for the amount in the summary. On a
  // failed growth the old list stays valid.
  for (int32_t i = 0; i < steviloZneskov; ++i)
    if (zneski[i] == z) return i;
  if (steviloZneskov >= kapacitetaZneskov) {
    const int32_t nova = kapacitetaZneskov + 64;
    int64_t *blok = new (std::nothrow) int64_t[nova];
    if (!blok) return -1;
    if (zneski) std::memcpy(blok, zneski, sizeof(int64_t) * static_cast<size_t>(steviloZneskov));
    delete[] zneski;
    zneski = blok;
    kapacitetaZneskov = nova;
  }
  zneski[steviloZneskov] = z;
  return steviloZneskov++;
}

// Finds only the first 255 amounts because the record stores the index in one byte. The 256th
// amount gives -1, and its records are left out.
int32_t JzOcenjevalnikAnalize::IndeksZneska(int64_t z) {
  for (int32_t i = 0; i < steviloZneskov && i < OC_RAZLICNI_ZNESKI; ++i)
    if (zneski[i] == z) return i;
  return -1;
}

namespace {
// Writes the lowest byte first and moves p on: 0x1234 in two bytes becomes 34 12. Going byte by
// byte avoids any need for alignment.
void Pisi(uint8_t *&p, uint64_t v, int bajtov) {
  for (int i = 0; i < bajtov; ++i) *p++ = static_cast<uint8_t>(v >> (8 * i));
}
}  // namespace

// Works in two passes, first adding up the size and then writing. Both must skip records by the
// same test, or the writing would run past the buffer. Two amounts, one semantic score, one
// contribution and a group of three take 7 + 16 + 5 + 10 + 16 = 54 bytes.
int32_t JzOcenjevalnikAnalize::ZapisiPovzetek() {
  steviloZneskov = 0;
  // The order of collection decides who gets the 255 indexable places: semantic scores first, then
  // contributions, then flagged groups.
  for (int32_t i = 0; i < steviloPomenskihOcen; ++i) DodajZnesek(pomenskeOcene[i].ocena);
  for (int32_t i = 0; i < steviloPrispevkov; ++i) DodajZnesek(prispevki[i].znesek);
  for (int32_t i = 0; i < steviloSkupin; ++i)
    if (skupine[i].zastavica) DodajZnesek(skupine[i].znesek);
  // A record whose amount lies past the byte index is left out of the
  // summary handed out; the passes read the tables themselves.
  int32_t s = 0, c = 0, g = 0;
  size_t dolzina = POVZETEK_GLAVA;
  const int32_t n = steviloZneskov < OC_RAZLICNI_ZNESKI ? steviloZneskov : OC_RAZLICNI_ZNESKI;
  dolzina += 8 * static_cast<size_t>(n);
  for (int32_t i = 0; i < steviloPomenskihOcen; ++i)
    if (IndeksZneska(pomenskeOcene[i].ocena) >= 0) ++s, dolzina += 5;
  // Ten bytes: two ids of four, the amount's index and the key. The tag is not written.
  for (int32_t i = 0; i < steviloPrispevkov; ++i)
    if (IndeksZneska(prispevki[i].znesek) >= 0) ++c, dolzina += 10;
  for (int32_t i = 0; i < steviloSkupin; ++i)
    if (skupine[i].zastavica && IndeksZneska(skupine[i].znesek) >= 0)
      ++g, dolzina += 4 + 4 * static_cast<size_t>(skupine[i].steviloClanov);
  // The record handed out by the previous scoring ends here. If the new one cannot be had, the
  // length is 0 but scoring goes on, since the amounts are already in zneski.
  delete[] povzetek;
  povzetek = new (std::nothrow) uint8_t[dolzina];
  if (!povzetek) {
    dolzinaPovzetka = 0;
    return 0;
  }
  uint8_t *p = povzetek;
  Pisi(p, static_cast<uint64_t>(n), 1);
  Pisi(p, static_cast<uint64_t>(s), 2);
  Pisi(p, static_cast<uint64_t>(c), 2);
  Pisi(p, static_cast<uint64_t>(g), 2);
  for (int32_t i = 0; i < n; ++i) Pisi(p, static_cast<uint64_t>(zneski[i]), 8);
  for (int32_t i = 0; i < steviloPomenskihOcen; ++i) {
    const int32_t k = IndeksZneska(pomenskeOcene[i].ocena);
    if (k < 0) continue;
    Pisi(p, pomenskeOcene[i].pomen, 4);
    Pisi(p, static_cast<uint64_t>(k), 1);
  }
  for (int32_t i = 0; i < steviloPrispevkov; ++i) {
    const int32_t k = IndeksZneska(prispevki[i].znesek);
    if (k < 0) continue;
    Pisi(p, prispevki[i].nadrejeni, 4);
    Pisi(p, prispevki[i].podrejeni, 4);
    Pisi(p, static_cast<uint64_t>(k), 1);
    Pisi(p, prispevki[i].kljuc, 1);
  }
  for (int32_t i = 0; i < steviloSkupin; ++i) {
    const T_SkUpInA &sk = skupine[i];
    // A group without a shared concept is treated like one whose amount has no index, which
    // matches the test used for the size.
    const int32_t k = sk.zastavica ? IndeksZneska(sk.znesek) : -1;
    if (k < 0) continue;
    Pisi(p, static_cast<uint64_t>(k), 1);
    Pisi(p, static_cast<uint64_t>(sk.steviloClanov), 1);
    Pisi(p, static_cast<uint64_t>(sk.prviClan), 2);
    for (int32_t m = 0; m < sk.steviloClanov; ++m) Pisi(p, sk.pomeniClanov[m], 4);
  }
  dolzinaPovzetka = static_cast<int32_t>(p - povzetek);
  return 0;
}
