// JzZbirka2, multi-word units (lang/dictionaries/zbirka2.h lists its files).
// Multi-word units of the collection file: the units stored with the entry
// of their first word, over a window of tagged words, and the contracted
// forms of the pair's special entries.
#include <algorithm>
#include <cstring>

#include "base/jedro/kopica.h"
#include "lang/codec/znaki.h"
#include "lang/dictionaries/tabelaoznak.h"
#include "lang/dictionaries/zbirka2.h"
#include "lang/records/podatkibesedila.h"

namespace {

// Above this count the search returns 0 at once instead of cutting the list; it also bounds the
// pairwise check for repeated lemmas.
constexpr int32_t kNajvecBranjPrve = 2500;
// The count of senses is read from one byte, so arrays of this size hold any count without a
// further check.
constexpr size_t kNajvecPomenov = 255;

bool JeStevka(char c) { return c >= '0' && c <= '9'; }

// Bytes outside A to Z pass unchanged, so letters beyond ASCII must match exactly, case included.
char MalaAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

// A word of the text (n bytes) equals a text, ASCII letters of either case.
bool EnakaBeseda(const char *beseda, int32_t n, const char *besedilo) {
  if (n < 0 || std::strlen(besedilo) != static_cast<size_t>(n)) return false;
  for (int32_t i = 0; i < n; ++i)
    if (MalaAscii(beseda[i]) != MalaAscii(besedilo[i])) return false;
  return true;
}

// The senses of a reading: five inline, the rest on the library heap after
// them, ended by 0.
void NastaviPomene(TOznakaBesede &o, const uint32_t *pomeni, size_t n) {
  for (size_t p = 0; p < TJT_VRSTICNI_POMENI; ++p) o.pomeni[p] = p < n ? pomeni[p] : 0;
  o.dodatniPomeni = nullptr;
  if (n <= TJT_VRSTICNI_POMENI) return;
  size_t dodatnih = n - TJT_VRSTICNI_POMENI;
  // One place more than the senses for the closing 0: 7 senses put 5 inline and take a block of 3.
  // If the block cannot be had, the reading keeps its inline senses and a null pointer.
  auto *d = static_cast<uint32_t *>(DodeliBlok((dodatnih + 1) * sizeof(uint32_t)));
  if (!d) return;
  std::memcpy(d, pomeni + TJT_VRSTICNI_POMENI, dodatnih * sizeof(uint32_t));
  d[dodatnih] = 0;
  o.dodatniPomeni = d;
}

}  // namespace

// One call of PoisciVecbesedneZveze.
struct JzZbirka2::T_ISKANJEZVEZ {
  int32_t steviloBesed;
  const TOznakaBesede *oznake;
  const int32_t *prvaOznaka;
  const int32_t *steviloOznak;
  TOznakaBesede *izhod;
  int32_t prostor;
  // Index in podatki of the window's word 0; window word w is text word prvaBeseda + w.
  int32_t prvaBeseda;
  const JzPodatkiBesedila *podatki;
  const char *besedilo;
  // Runs on across all entries of one search, so the readings of the next lemma follow those of
  // the last.
  int32_t napisanih = 0;
};

// Goes through the distinct lemmas of the first word's readings and lets ZvezeGesla append the
// units of each to izhod. Returns the number of readings written, at most prostor, and 0 when
// input is lacking or either of the first two words has no readings.
int32_t JzZbirka2::PoisciVecbesedneZveze(int32_t steviloBesed, const TOznakaBesede *oznake,
                                         const int32_t *prvaOznaka, const int32_t *steviloOznak,
                                         TOznakaBesede *izhod, int32_t prostor, int32_t prvaBeseda,
                                         const JzPodatkiBesedila *podatki, const char *besedilo) {
  if (steviloBesed < 2 || !oznake || !prvaOznaka || !steviloOznak || !izhod || prostor <= 0 || !podatki ||
      !Datoteka)
    return 0;
  if (steviloOznak[0] <= 0 || steviloOznak[1] <= 0 || steviloOznak[0] > kNajvecBranjPrve) return 0;
  T_ISKANJEZVEZ iskanje{steviloBesed, oznake,     prvaOznaka, steviloOznak, izhod,
                        prostor,      prvaBeseda, podatki,    besedilo};
  const TOznakaBesede *prve = oznake + prvaOznaka[0];
  for (int32_t j = 0; j < steviloOznak[0]; ++j) {
    const uint32_t lema = prve[j].idLeme;
    if (lema == 0 || (lema & TJT_ID_UGANJENE)) continue;
    bool obravnavana = false;
    // ZvezeGesla itself goes on from reading j to the later readings with this lemma, so a second
    // call for the same lemma would write its units twice.
    for (int32_t i = 0; i < j && !obravnavana; ++i) obravnavana = prve[i].idLeme == lema;
    if (obravnavana) continue;
    if (!ZvezeGesla(iskanje, lema, j)) break;
  }
  return iskanje.napisanih;
}

// Reads the units of one entry in file order, places each on the window and writes a reading for
// every fitting choice. Returns false only when izhod is full, which stops the whole search; an
// entry that cannot be read, has no units or is cut short returns true, so the next lemma still
// gets its turn.
bool JzZbirka2::ZvezeGesla(T_ISKANJEZVEZ &s, uint32_t idLeme, int32_t prva) {
  T_GLAVAGESLA g;
  RBralnik r;
  if (!PreberiGlavoGesla(idLeme, g, r) || !(g.zastavice & TPZ_GESLO_ZVEZE)) return true;
  // The end of the entries' section bounds the second reader that goes back to the variants.
  uint64_t konecGesel = 0;
  VrniMejeRazdelka(TPZ_GESLA, nullptr, &konecGesel);
  r.Preskoci(g.dolzinaLeme);

  struct T_BESEDA {
    uint32_t lema, velikost;
    char msd[DOLZINA_MSD];
  };
  T_BESEDA besede[TPZ_NAJVEC_BESED_ZVEZE];
  uint32_t pomeni[kNajvecPomenov];
  // One element more than the words, since each word, the last included, writes the start of the
  // one after it.
  int32_t polozaj[TPZ_NAJVEC_BESED_ZVEZE + 1];
  const TOznakaBesede *izbrane[TPZ_NAJVEC_BESED_ZVEZE];
  const JzPodatkiBesedila &p = *s.podatki;

  for (uint16_t z = 0; z < g.steviloZvez; ++z) {
    // The whole record first; a cut one ends the entry's units.
    uint32_t lemaEnote = 0, idPredloge = 0;
    uint8_t mb = 0, steviloPomenov = 0;
    r.U32(lemaEnote);
    r.Bajt(mb);
    r.U32(idPredloge);
    r.Bajt(steviloPomenov);
    for (uint8_t k = 0; k < steviloPomenov; ++k) r.U32(pomeni[k]);
    // The low seven bits count the words, so 0x83 gives 3; the variants' flag is tested on the
    // whole byte.
    const int32_t m = mb & 0x7F;
    for (int32_t k = 0; k < m; ++k) {
      uint32_t id = 0;
      r.U32(besede[k].lema);
      r.U32(besede[k].velikost);
      r.U32(id);
      NormalizirajOznako(VrniMsd(id), besede[k].msd);
    }
    uint64_t razlicice = 0;
    if (mb & TPZ_ZVEZA_RAZLICICE) {
      // Only the place is kept and the variants are stepped over, so that r stands at the next
      // unit whatever becomes of this one. A variant is a lemma, a count byte and n senses: with 3
      // senses 4 + 1 + 12 = 17 bytes.
      razlicice = r.Polozaj();
      uint8_t v = 0;
      r.Bajt(v);
      for (uint8_t k = 0; k < v; ++k) {
        uint8_t n = 0;
        r.Preskoci(4);
        r.Bajt(n);
        r.Preskoci(4ull * n);
      }
    }
    if (!r.Dobro()) return true;
    // Since the record is already read to its end, skipping it is enough. A unit of no words must
    // not go on, as the code below uses element m - 1.
    if (m == 0 || m > s.steviloBesed) continue;

    // Where the words lie: each after the tokens the first fitting reading
    // of the word before covers.
    int32_t velikost = 0;
    bool velja = true;
    polozaj[0] = 0;
    for (int32_t k = 0; k < m && velja; ++k) {
      const int32_t w = polozaj[k], a = s.prvaBeseda + w;
      if (w >= s.steviloBesed || a < 0 || a >= p.steviloBesed) {
        velja = false;
        break;
      }
      const TOznakaBesede *b = nullptr;
      for (int32_t j = 0; j < s.steviloOznak[w] && !b; ++j)
        if (s.oznake[s.prvaOznaka[w] + j].idLeme == besede[k].lema) b = &s.oznake[s.prvaOznaka[w] + j];
      if (!b) {
        velja = false;
        break;
      }
      // If the first word's reading covers 2 tokens, the second word is looked for at position 2.
      // A count below 1 still moves on by one token.
      polozaj[k + 1] = w + std::max(b->steviloBesed, 1);
      if (s.besedilo && p.odmikBesede) {
        const char *t = s.besedilo + p.odmikBesede[a];
        if (besede[k].velikost == 1 && JeMalaCrka(t)) velikost = 1;
        if (IzvorniJezik == TJT_JEZIK_SL && k > 0 && besede[k].velikost == 0 && JeVelikaCrka(t) &&
            SteviloVelikihCrk(t, p.dolzinaBesede ? p.dolzinaBesede[a] : -1) == 0)
          velikost = 2;
      }
    }
    // The readings' per-word arrays have room for 40 tokens.
    if (!velja || polozaj[m - 1] >= static_cast<int32_t>(TJT_NAJVEC_DELOV)) continue;

    char predloga[DOLZINA_MSD];
    NormalizirajOznako(VrniMsd(idPredloge), predloga);
    // One reading of the unit with the choices made, false once full.
    auto zapisi = [&](uint32_t lema, const char *oznaka, const uint32_t *pomeniBranja, size_t n) {
      TOznakaBesede &o = s.izhod[s.napisanih++];
      o.idLeme = lema;
      o.idOznake = VrniIdOznake(oznaka);
      // Counts tokens, not the unit's words: starts 0 and 2 with a last reading of one token give
      // 3.
      o.steviloBesed = polozaj[m - 1] + std::max(izbrane[m - 1]->steviloBesed, 1);
      std::memset(o.idNaglasov, 0, sizeof o.idNaglasov);
      std::memset(o.idLemDelov, 0, sizeof o.idLemDelov);
      std::memset(o.idOznakDelov, 0, sizeof o.idOznakDelov);
      for (int32_t k = 0; k < m; ++k) {
        // The arrays are indexed by token, so the further tokens of a reading that covers several
        // stay 0.
        o.idNaglasov[polozaj[k]] = izbrane[k]->idNaglasov[0];
        o.idLemDelov[polozaj[k]] = izbrane[k]->idLeme;
        o.idOznakDelov[polozaj[k]] = izbrane[k]->idOznake;
      }
      NastaviPomene(o, pomeniBranja, n);
      return s.napisanih < s.prostor;
    };

    // Every choice of one reading per word whose tag fits its template
    // under the variables of the words before, the first word outermost.
    struct T_RAVEN {
      int32_t izbira;
      // Slots 0 to 9 hold the letters bound to the digits of the templates; slot 10 is used for
      // the tag's last letter. '-' means not bound.
      char vezave[11];
    };
    T_RAVEN ravni[TPZ_NAJVEC_BESED_ZVEZE];
    char zacetne[11];
    std::memset(zacetne, '-', sizeof zacetne);
    int32_t k = 0;
    // The loop raises the choice before using it, so this starts at reading prva, the first with
    // this lemma.
    ravni[0].izbira = prva - 1;
    while (k >= 0) {
      T_RAVEN &raven = ravni[k];
      const int32_t w = polozaj[k];
      // When a word's readings run out, the search returns to the word before and takes its next
      // one; running out at the first word makes k -1 and ends the loop.
      if (++raven.izbira >= s.steviloOznak[w]) {
        --k;
        continue;
      }
      const TOznakaBesede &b = s.oznake[s.prvaOznaka[w] + raven.izbira];
      if (b.idLeme != besede[k].lema) continue;
      // Starts each try from the bindings of the word before, so that nothing a previous reading
      // of this word bound is carried into the next.
      std::memcpy(raven.vezave, k ? ravni[k - 1].vezave : zacetne, sizeof raven.vezave);
      if (!ZdruziMsdPoVzorcu(VrniMsd(b.idOznake), besede[k].msd, raven.vezave)) continue;
      izbrane[k] = &b;
      if (k + 1 < m) {
        ravni[++k].izbira = -1;
        continue;
      }

      const char *vezave = raven.vezave;
      char oznaka[DOLZINA_MSD];
      std::memcpy(oznaka, predloga, sizeof oznaka);
      // A digit in the unit's tag is replaced by the letter bound to it: with 'e' in slot 0, every
      // '0' becomes 'e'. A digit that no word bound becomes '-'.
      for (size_t i = 0; i < TJT_DOLZINA_OZNAKE; ++i)
        if (JeStevka(oznaka[i])) oznaka[i] = vezave[oznaka[i] - '0'];
      char &o19 = oznaka[TJT_DOLZINA_OZNAKE - 1];
      // The bound last letter only fills a gap; one given by the unit's own tag stays.
      if (o19 == '-' && vezave[10] != '-') o19 = vezave[10];
      const bool ohrani = Nastavitve && (Nastavitve->zastavice & TJT_ZASTAVICA_NEOBCUTLJIVO);
      // The mark for differing capitals is left out when the tag ends in 'Y' or 'y', or when the
      // settings carry TJT_ZASTAVICA_NEOBCUTLJIVO.
      if (velikost && o19 != 'Y' && o19 != 'y' && !ohrani) o19 = 'n';
      if (!zapisi(lemaEnote, oznaka, pomeni, steviloPomenov)) return false;

      if (razlicice) {
        // The variants are read again for each fitting choice, with a reader of their own, because
        // r already stands at the next unit.
        RBralnik rv(Datoteka.get(), razlicice, konecGesel);
        uint8_t v = 0;
        rv.Bajt(v);
        for (uint8_t i = 0; i < v; ++i) {
          uint32_t lema = 0, pomeniRazlicice[kNajvecPomenov];
          uint8_t n = 0;
          rv.U32(lema);
          rv.Bajt(n);
          for (uint8_t j = 0; j < n; ++j) rv.U32(pomeniRazlicice[j]);
          // A cut variant ends just the variants; the reading already written and the remaining
          // choices are kept.
          if (!rv.Dobro()) break;
          // Adjectives and adverbs take the variant's own letter; others of
          // their kind have no variant.
          if (oznaka[0] == 'P') {
            // The test looks at letters 2 and 5, which the change of letter 1 does not touch, so
            // all variants of the unit are judged alike.
            if (!std::strchr("-ir", oznaka[5]) || oznaka[2] != 'o') continue;
            oznaka[1] = 'g';
          } else if (oznaka[0] == 'R' && oznaka[1] != 'l') {
            if (oznaka[2] != 'o') continue;
            oznaka[1] = 'q';
          }
          if (!zapisi(lema, oznaka, pomeniRazlicice, n)) return false;
        }
      }

      // A last letter set to 'n' for its capitals is in this list, so such a reading gets no
      // adapted twin. strchr also finds the closing 0, which rules out a tag without a last
      // letter.
      if (!std::strchr("AMQVYntyz", o19)) {
        char prilagojena[DOLZINA_MSD];
        std::memcpy(prilagojena, oznaka, sizeof prilagojena);
        // The adapted tag is made on a copy and written as a second reading with the unit's lemma
        // and senses, only if PrilagodiMsdZveze returns true.
        if (PrilagodiMsdZveze(prilagojena, IzvorniJezik) &&
            !zapisi(lemaEnote, prilagojena, pomeni, steviloPomenov))
          return false;
      }
    }
  }
  return true;
}

// Returns the form of the first table row that fits the words from beseda on, or null. The pointer
// leads into the table or, for a '*' row, to skrcena_, which the next such row overwrites.
// steviloBesed is set only on a match.
const char *JzZbirka2::PoisciVecbesedno(const JzPodatkiBesedila *podatki, const char *besedilo,
                                        int32_t beseda, int32_t besedilniNacin, int32_t *steviloBesed) {
  if (!podatki || !PosebnaGesla || !podatki->odmikBesede || !podatki->steviloOznak || !podatki->prvaOznaka ||
      !podatki->razredBesede)
    return nullptr;
  const JzPodatkiBesedila &p = *podatki;
  const int32_t n = p.steviloBesed;
  if (beseda < 0 || beseda >= n - 1) return nullptr;
  auto prvoBranje = [&](int32_t w) -> const TOznakaBesede * {
    if (w < 0 || w >= n || p.steviloOznak[w] <= 0 || !p.oznake) return nullptr;
    int32_t i = p.prvaOznaka[w];
    return i >= 0 && i < p.steviloVsehOznak ? &p.oznake[i] : nullptr;
  };
  // One token that the tokenizer split into words steps over them at once.
  auto korak = [&](int32_t w) {
    // In text mode, words with the same offset come from one token; if the first reading covers 2
    // words, the step is 2 and lands on the next token.
    if (besedilniNacin && w + 1 < n && p.odmikBesede[w] == p.odmikBesede[w + 1]) {
      const TOznakaBesede *b = prvoBranje(w);
      if (b && b->steviloBesed >= 2) return b->steviloBesed;
    }
    return 1;
  };
  int32_t w[3];
  w[0] = beseda;
  w[1] = w[0] + korak(w[0]);
  if (w[1] >= n) return nullptr;
  // This may lie past the end; that matters only to rows of three words, which check it
  // themselves.
  w[2] = w[1] + korak(w[1]);
  for (int i = 0; i < 2; ++i)
    if (p.razredBesede[w[i]] != RAZRED_BESEDA || !prvoBranje(w[i])) return nullptr;
  // In text mode the two words must lie at different offsets; otherwise they must share one, as
  // parts of a single token.
  if ((p.odmikBesede[w[0]] == p.odmikBesede[w[1]]) == (besedilniNacin != 0)) return nullptr;

  for (const T_POSEBNOGESLO *g = PosebnaGesla; g->oblika; ++g) {
    // Text mode takes only rows with a koda of at least 1, the other mode also those with 0. The
    // table ends at the row whose oblika is null.
    if (g->koda < (besedilniNacin ? 1 : 0) || !g->besede[0] || !g->besede[1]) continue;
    const int stevilo = g->besede[2] ? 3 : 2;
    if (stevilo == 3 && w[2] >= n) continue;
    bool ujema = true;
    for (int i = 0; i < stevilo && ujema; ++i) {
      // The spelling is compared in text mode alone, and "*" there accepts any word; the tag
      // pattern below must fit in both modes.
      if (besedilniNacin && std::strcmp(g->besede[i], "*") != 0)
        ujema = besedilo && p.dolzinaBesede &&
                EnakaBeseda(besedilo + p.odmikBesede[w[i]], p.dolzinaBesede[w[i]], g->besede[i]);
      const TOznakaBesede *b = prvoBranje(w[i]);
      ujema = ujema && b && g->vzorci[i] &&
              PrimerjajZVprasaji(VrniMsd(b->idOznake), g->vzorci[i], TJT_DOLZINA_OZNAKE - 1);
    }
    if (!ujema) continue;
    const char *oblika = g->oblika;
    if (oblika[0] == '*') {
      // The first word's own pattern inflected for the row's tag.
      oblika = TvoriObliko(VrniVzorec(prvoBranje(w[0])->idLeme), g->oznaka, nullptr, 1);
      // When no form can be made for this tag, the search goes on with the next row.
      if (!oblika) continue;
      std::strcpy(skrcena_, oblika);
      oblika = skrcena_;
    }
    // This is the row's number of words, 2 or 3, even where a step passed over more tokens.
    if (steviloBesed) *steviloBesed = stevilo;
    return oblika;
  }
  return nullptr;
}
