// The parser core: one syntactic analyser per analyser handle. It holds what
// a parse needs that does not depend on the language: the lexical rule list,
// the fixed work areas of the searches (taken once, at construction, and
// reused for every sentence), the two discourse contexts, the scorer of the
// running call and its option. A language variant hands it its rule list
// and five word tables and overrides the language hooks; every hook answers
// 0 and changes nothing here.
//
// The phrase, clause and frame steps of full parsing are virtual
// operations, so that a test can stand in for any of them.
//
// Word positions passed to the word and tag tests count from prvaBeseda, the
// first word of the sentence or segment being analysed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "base/nizi/niz.h"
#include "base/zbirke/tabela.h"
#include "lang/common/delavci.h"
#include "lang/common/zapisi.h"
#include "lang/parser/delovnizapisi.h"
#include "lang/parser/kontekst.h"
#include "lang/parser/ocenjevalnik.h"

class JzPodatkiBesedila;
class JzSeznamBesed;
class JzZbirka0;
struct T_TJTUPORABNISKIZAPIS;

// Capacities of the work areas.
constexpr int32_t NAJVEC_PRAVIL = 1500;
constexpr int32_t NAJVEC_OKVIRJEV = 1501;
constexpr int32_t NAJVEC_KANDIDATOV = 20000;
constexpr int32_t NAJVEC_SEZNAMA_KANDIDATOV = 3000000;
constexpr int32_t VELIKOST_BESEDILA_KANDIDATOV = 20000000;
constexpr int32_t ZACETNI_SESTAVNIKI = 10000;
constexpr int32_t ZACETNO_BESEDILO_SESTAVNIKOV = 1000000;
constexpr int32_t ZACETNI_SEZNAMI_SESTAVNIKOV = 50000;
constexpr int32_t ZACETNI_POMENI = 5000;
// Positions 1 to 1000 of the constituent text pool are the scratch area of
// constituent 0.
constexpr int32_t PROSTOR_ZACASNEGA_SESTAVNIKA = 1000;
constexpr int32_t STEVILO_PRVIH_KANDIDATOV = 2000;

// Restriction bits of a lexical rule.
constexpr uint8_t PRAVILO_EDNINA = 0x01;
constexpr uint8_t PRAVILO_DVOJINA = 0x02;
constexpr uint8_t PRAVILO_MNOZINA = 0x04;
constexpr uint8_t PRAVILO_MOSKI = 0x08;
constexpr uint8_t PRAVILO_ZENSKI = 0x10;
constexpr uint8_t PRAVILO_SREDNJI = 0x20;
constexpr uint8_t PRAVILO_IMENOVALNIK = 0x40;

// The key lemmas of a variant's table (IzlociOznakeLeme), by index.
constexpr int32_t STEVILO_KLJUCNIH_LEM = 8;
constexpr int32_t KLJUC_ODA = 0;
constexpr int32_t KLJUC_PRAVI = 1;
constexpr int32_t KLJUC_DATI = 2;
constexpr int32_t KLJUC_KOTA = 3;
constexpr int32_t KLJUC_LET = 4;
constexpr int32_t KLJUC_LETATI = 5;
constexpr int32_t KLJUC_LETETI = 6;
constexpr int32_t KLJUC_IMETI = 7;

// Indices of the person lemmas.
constexpr int32_t OSEBA_JAZ = 0;
constexpr int32_t OSEBA_TI = 1;
constexpr int32_t OSEBA_ON = 2;
constexpr int32_t OSEBA_BITI = 3;

// What the searches leave in korakiZvez after a cancel.
constexpr int32_t KORAKI_PREKINJENO = 0x70000001;

// Budgets of the phrase search: phrases stored from one start, phrase steps
// of one sentence, table entries a bundle of equal phrases looks at.
constexpr int32_t NAJVEC_ZVEZ_ZACETKA = 340;
constexpr int32_t NAJVEC_KORAKOV_ZVEZ = 50000;
constexpr int32_t NAJVEC_ENAKIH_ZVEZ = 149;
// Growth of the constituent store and the bound of its text pool; the room
// the scorer may use behind a phrase text it rewrites.
constexpr int32_t RAST_SESTAVNIKOV = 10000;
constexpr int32_t RAST_BESEDILA_SESTAVNIKOV = 2000000;
constexpr int64_t NAJVEC_BESEDILA_SESTAVNIKOV = 50000000;
constexpr int32_t RAST_SEZNAMOV_SESTAVNIKOV = 50000;
constexpr int32_t RAST_POMENOV = 1000;
constexpr int32_t PROSTOR_OCENJEVALNIKA = 5001;

// A segment boundary decided before a token: its strength and its code (0 a
// lasting boundary, 1 to 10 a tentative one that ZdruziSegmente takes back).
constexpr int32_t MEJA_NI = 0;
constexpr int32_t MEJA_TRDA = 1;
constexpr int32_t MEJA_MEHKA = 2;
struct T_MEJA {
  int32_t moc;
  int32_t koda;
};

// What one clause search call saves of the scratch constituent (entry 0
// and its text area) before it builds bundles there.
struct T_ZACASNI_SVEZENJ_STAVKA {
  T_SESTAVNIK vnos;
  char besedilo[PROSTOR_ZACASNEGA_SESTAVNIKA];
};

// Where the core takes its large work areas from. The blocks must come from
// the library heap, where the core frees them; tests hand in one that fails.
class JzDodeljevalnikPodrocij {
 public:
  virtual ~JzDodeljevalnikPodrocij() = default;
  // n bytes of the library heap, not zeroed, or null.
  virtual void *Dodeli(size_t bajtov);
};

// JzAnaliza1 is defined in: analiza1.cpp (construction, the work areas, the lexical rules, the language
// hooks' defaults), gonilnik.cpp (the sentence driver), preizkusibesed.cpp (the word and tag tests),
// priprava.cpp (word preparation), segmentacija.cpp (segmentation), zacetki.cpp (Albanian clause starts),
// sl/zacetkisl.cpp (Slovenian clause starts), ciscenje.cpp (tag pruning and the choice of senses),
// zapisovanje.cpp (result writing), premigovor.cpp (direct-speech linking), enote.cpp (word units),
// glagolskeenote.cpp (verb-group statistics), oklepaji.cpp (the short parenthesis test), clanizveze.cpp (a
// stored phrase as a member of a phrase; clanizvezedolocila.cpp its modifiers and attributes,
// clanizvezekolicine.cpp its possessive and quantity groups), clen.cpp (the member step and agreement
// unification), sklici.cpp (queries through references), leksem.cpp (lexical leaves and the lemma weights),
// zveze.cpp (the phrase search), shramba.cpp (the constituent store), okvirji.cpp (the clause frames),
// stavki.cpp (the clause search), segmentnistavki.cpp (the clause search of a segment and the clause
// candidates), stavekenote.cpp (a word unit joining a clause: admission,
// dispatch, the shared steps; stavekskupno.cpp the steps of every clause step, stavek*.cpp the rules by unit
// code), stavekzveze*.cpp (a stored phrase in a clause: stavekzveze.h), uporabaokvirja.cpp (applying a clause
// frame; uporabaokvirja*.cpp its steps), zakljucek.cpp (closing a phrase on a word unit: the checks and the
// dispatch; zakljucek*.cpp the rules by unit code), pokritje.cpp (the clause cover of a sentence),
// vlogesegmentov.cpp (the segments' roles and texts from the cover), odvisniki.cpp (subordinate clauses as
// constituents), nadaljevanja.cpp (continuation groups),
// segmenti.cpp (the segment analysis).
class JzAnaliza1 : public JzAnaliza {
 public:
  // The collection (not owned) gives the language, the option word and the
  // progress slot; the rule list is a null-terminated array of rules such as
  // "-wdobro+S*"; the five word tables (null-terminated, not owned) are read
  // by the word preparation. Never raises: the outcome is `stanje` (0 ready,
  // -1 when a work area cannot be had). The allocator is the library heap
  // when null.
  JzAnaliza1(JzZbirka *zbirka, const char *const *pravila, const char *const *izjemeVelikih,
             const char *const *izjemeMalih, const char *const *izjemePrvegaImena,
             const char *const *izjemeDrugegaImena, const char *const *izjemeZvez,
             JzDodeljevalnikPodrocij *dodeljevalnik = nullptr);
  ~JzAnaliza1() override;

  // Stores the option, makes the scorer for the call, runs the sentence
  // driver and destroys the scorer: 0, -1, or USTAVITEV_RAZCLENJEVALNIKA.
  int32_t Analiziraj(const char *besedilo, JzPodatkiBesedila *besede, JzPodatkiBesedila *rezultat,
                     int32_t omejitevPovedi, int32_t nacin, int32_t moznostKlica) override;
  // Empties both discourse contexts, for a new text. 0.
  int32_t Ponastavi() override;

  // ---- Language hooks (0 and nothing changed here) --------------------------
  // Tag elimination over the current segment (prvaBeseda, steviloBesed).
  virtual int32_t IzlociOznakeSegmenta();
  virtual int32_t ObdelajBesedo(int32_t polozaj);
  virtual int32_t PreveriTrojico(int32_t polozaj);
  // Negative on failure; may store a replacement text in the segment.
  virtual int32_t DolociVezljivost(int32_t segment);
  virtual int32_t RazresiHomografe(JzPodatkiBesedila *zapis, int32_t poved);
  // The clause-frame step: 0 refused, 1 or 2 applied; the variants put
  // their own frame lists first. A clause whose last member kind is 24 to
  // 31 takes no frame.
  virtual int32_t DolociOkvirjeStavka(T_STANJE_ANALIZE *stanje);
  // The frame choice by clause type, verb count, subject and predicate:
  // what UporabiOkvirStavka gives for a chosen frame, 2 when the clause was
  // scored as a "(-STC:" clause, 0 refused, -1 when no frame fits.
  virtual int32_t DolociOkvirStavka(T_STANJE_ANALIZE *stanje);
  // The fallback frame from the predicate kind: what UporabiOkvirStavka
  // gives, or 0 when none fits.
  virtual int32_t DolociPrivzetiOkvir(T_STANJE_ANALIZE *stanje);
  // The row of clause type 1 to 100 of the clause-type table (byte 4 the
  // class, byte 4 + n follow-up n); null for any other type: no extension.
  virtual const uint8_t *VrsticaTipaStavka(int32_t tip) const;

  // ---- Steps of full parsing (neutral here) ---------------------------------
  // Applies a 22-character frame "(-STA" + 16 letters + ":" (flag 1 for the
  // class frames): 0 the frame does not fit, 1 or 2 applied.
  virtual int32_t UporabiOkvirStavka(T_STANJE_ANALIZE *stanje, const char *okvir, int32_t razredni);
  // The lexical test of a noun-phrase member's tree text against argument
  // `argument` of a member list (its lemma, tag and number flags): 1 match,
  // 0 mismatch, 2 not a phrase the test applies to. Positions 0 to 5 of the
  // text are not read.
  int32_t PrimerjajSklicZElementom(const char *besedilo, const T_PoDaTkIpReDlOgE *seznam, int32_t argument);
  // Adds a word unit to a copy of the phrase state: nonzero accepts it.
  virtual int32_t ZakljuciZvezo(int32_t enota, T_STANJE_ANALIZE_S *stanje);
  // Adds a word unit to a copy of the clause state (built: stavekenote.cpp):
  // 1 continues after the unit's span, 0 refuses. `tip` is not read; the
  // rules read the state's own stage.
  virtual int32_t DodajEnotoStavku(int32_t enota, T_STANJE_ANALIZE *stanje, int32_t tip);
  // Adds a stored phrase (0 = the scratch bundle) to a copy of the clause
  // state in each role it may take there, and searches on from `konec`
  // with each copy; the result is not used.
  virtual int32_t DodajZvezoStavku(int32_t konec, T_STANJE_ANALIZE *stanje, int32_t sestavnik, int32_t enota,
                                   int32_t zacetek);
  // Attaches a stored phrase to a copy of the phrase state and searches on;
  // the result is not used.
  virtual int32_t DodajBesedoZvezi(int32_t konec, T_STANJE_ANALIZE_S *stanje, int32_t sestavnik,
                                   int32_t enota, int32_t zacetek, int32_t predlogNaprej);
  // The phrase search from `zacetek`, extended from `polozaj` (the first
  // call of a start passes polozaj = zacetek): at each position every word
  // unit is added to a copy of the state (ZakljuciZvezo) and every stored
  // phrase that may follow is attached (DodajBesedoZvezi); finished phrases
  // go to DodajZvezo. `predlogNaprej`: the phrase must begin with a "PRE"
  // unit and is stored only as a closed prepositional chain. `prviNovi`: -1,
  // or attach only entries from that index on and add no word unit. The
  // caller's state keeps its text; its score is restored after attaching.
  // Budgets set `omejitev`, a stop `prekinjeno`. 0.
  virtual int32_t ZgradiZvezo(int32_t zacetek, int32_t polozaj, T_STANJE_ANALIZE_S *stanje,
                              int32_t predlogNaprej, int32_t prviNovi);
  // Stores a finished phrase (start, end exclusive) as a constituent, scored,
  // after the phrases derived from it; the word lists come from the chosen
  // unit and group maps, or from the clause candidates listed (`kandidatov`
  // of them). 0 stored, refused or replaced by derived phrases; 1 a span
  // bound was passed (`omejitev`); -1 the table or a pool cannot grow
  // (`prekoracitev` when its bound was the cause), nothing half-written.
  virtual int32_t DodajZvezo(int32_t zacetek, int32_t konec, T_STANJE_ANALIZE_S *stanje, int32_t enota,
                             const int32_t *seznamKandidatov, int32_t kandidatov, int32_t predlogNaprej,
                             int32_t globina);
  // The clause search from `zacetek`, extended at `konec`, on copies of the
  // state: at each position the stored phrases that begin with a unit there
  // go through DodajZvezoStavku (equal ones once, as a bundle) and every
  // word unit the clause type allows through DodajEnotoStavku; a held
  // clause goes in as the subject first; a finished construction of a
  // clause type is stored as a phrase (DodajZvezo); a clause that may end
  // gets a frame record and the frame step. Budgets set `omejitev`, a stop
  // `prekinjeno`. 1 when `konec` is the sentence end and the clause was
  // completed there, else 0.
  virtual int32_t ZgradiStavek(int32_t zacetek, int32_t konec, T_STANJE_ANALIZE *stanje);
  // A small integer per property number; 0 when the language has none.
  virtual int32_t VrniLastnostJezika(int32_t lastnost);
  // The weight of the first lexical rule of the lemma that admits the tag.
  virtual int64_t VrniUtezLeme(uint32_t idLeme, uint32_t idOznake);
  // Appends the word units that start at a position of the sentence to
  // `enote`: every way each unit pattern matches there, longer units first,
  // then by the first element's reading (a text match first), then in the
  // order made. The table takes NAJVEC_ENOT units; past that none is made,
  // silently. 0.
  virtual int32_t UrediEnote(int32_t polozaj);
  // The verb-group statistics from a start position to the sentence's end:
  // the per-segment counts of positions whose units are all "GDE" or all
  // finite verbs, the last positions of verbs whose frame has certain
  // argument kinds, and (Slovenian) the OPR, i-unit and t-unit flags. 0.
  virtual int32_t PrestejGlagolskeEnote(int32_t zacetek);
  // Clears the form byte and the kind byte of a clause state. 0.
  virtual int32_t PocistiStanjeStavka(T_STANJE_ANALIZE *stanje);
  // Appends a unit's lexical leaf at *dolzina (capacity `kapaciteta`) and
  // adds its lexical terms to *ocena (when given): 0, or -1 when it would
  // not fit (the length then stays).
  // Writes a unit's element into a tree text at *dolzina (capacity
  // `kapaciteta`): in mode 0 its word group "[...]" only, in modes 1 and 2
  // its leaf "{lemma;senses}", a measure part for a multi-word measure
  // reading, the group and "<tag>" (-1 for the element: the first element in
  // mode 1, the last in mode 2, with the word group of the whole unit or,
  // with `prvaEnota`, from that unit's start). Senses are all or those of
  // one kind (filter 1 'X'/'x', 2 'y', 3 'q'); the word group takes the
  // words of `dodatnaEnota` too. Adds the lexical terms to *ocena when
  // given, the first sense's bits to *bitiPomenov. 0, or -1 (the length
  // then stays) when it would not fit or a unit or element names none.
  virtual int32_t ZapisiLeksem(int32_t enota, char *besedilo, int64_t *ocena, uint64_t *dolzina,
                               uint64_t kapaciteta, int32_t nacin, int32_t element, int32_t prvaEnota,
                               int32_t filterPomenov, int32_t dodatnaEnota, uint16_t *bitiPomenov);
  // The same leaf with a reading of the words record taken as changed,
  // without changing it: another lemma or first sense, or its first sense
  // and the sense at `zamenjava` exchanged.
  struct T_NADOMESTEK_LISTA {
    int32_t branje = -1;     // words-record index of the reading; -1 none
    uint32_t lema = 0;       // 0: its own
    uint32_t pomen = 0;      // 0: its own first sense
    int32_t zamenjava = -1;  // above 0: exchanged with the first sense
  };
  int32_t ZapisiLeksemZ(int32_t enota, char *besedilo, int64_t *ocena, uint64_t *dolzina, uint64_t kapaciteta,
                        int32_t nacin, int32_t element, int32_t prvaEnota, int32_t filterPomenov,
                        int32_t dodatnaEnota, uint16_t *bitiPomenov, const T_NADOMESTEK_LISTA *nadomestek);

  // ---- Member step, agreement and the queries through references ------------
  // (clen.cpp, sklici.cpp)
  // A verb unit's argument frame joins the clause: copied into the member
  // list the form letters choose (the second 'r': list 3, the first: list 2,
  // else list 1) and tested against what the clause holds. 0 the verb may
  // stay; 1 or -1 refused. Changes the state also when it refuses.
  int32_t UporabiVezljivost(int32_t branje, T_STANJE_ANALIZE *stanje, int32_t enota, int32_t zastavica);
  // Unifies two agreement strings of `dolzina` letters (NUL and '-' open)
  // into `cilj`: 1 they agree, 0 they do not (cilj may be partly written).
  static int32_t ZdruziMsd(char *cilj, const char *vir, int32_t dolzina);
  // The stored text of constituent n, when n is a reference that may stand
  // below `meja` (the entry whose text holds it, or the constituent count
  // for a text of a search); null for any other number.
  const char *BesediloSklica(int32_t n, int32_t meja) const;
  // 1 when the text, or a constituent it refers to (at any depth), holds
  // the string; -1 when a malformed reference came first; else 0.
  int32_t VsebujeZSklici(const char *besedilo, const char *niz);
  // IzpeljiZnacilke and IzpeljiZnacilkeVpr of the text, or of the
  // constituent it refers to when it begins with a reference (one level):
  // their result, -1 for a malformed reference.
  int32_t IzpeljiZnacilkeSklica(const char *besedilo, char *znacilke, JzZbirka *zbirka,
                                int32_t kopirajStevilo, int32_t nacin, int32_t nacinPomenov, int32_t brezOri,
                                int32_t brezOznak);
  int32_t IzpeljiZnacilkeVprSklica(const char *besedilo, char *znacilke, JzZbirka *zbirka,
                                   int32_t kopirajStevilo, int32_t brezOri, int32_t brezOznak,
                                   int32_t nacinPomenov);
  // 1 when the text's kind-of-head feature (letter 5) is 'o'.
  int32_t JeVrstaO(const char *besedilo, JzZbirka *zbirka);
  // The special-sense scan through references: 1 a special sense or a CLN
  // node with letter 'i', 2 parameter 50's sense, 0 none, -1 a malformed
  // reference; "*", ORI and PLO nodes are passed over, and the first leaf
  // after a "VEZna"/"VEZni" conjunction ends the scan. A constituent's
  // answer is kept in its entry.
  int32_t PoisciPosebniPomen(const char *besedilo);

  // ---- Word units -------------------------------------------------------------
  // One step of matching pattern `vzorec` from element e on at position p
  // (the unit begins at `zacetek`); the unit being built is the first free
  // record of `enote`. `zajete` holds the ten letters the digits 0 to 9 have
  // captured (NUL: none yet); `prveLeme` counts the elements so far whose
  // reading has the lemma of every earlier reading of its word.
  void RazsiriEnote(int32_t p, int32_t vzorec, int32_t e, const char *zajete, int32_t zacetek,
                    int32_t prveLeme);
  // The unit description from a pattern's: each digit becomes its captured
  // letter, or '-' when it captured none. All DOLZINA_OPISA_ENOTE bytes are
  // written, NUL after the text. 0.
  static int32_t IzpolniOpisEnote(const char *opisVzorca, char *opisEnote, const char *zajete);
  // For each word of the sorted list (words record indices; the word
  // numbers of a clause's tree text), walks the units that the clause-frame
  // entry of the current depth chose from the current start; the multi-word
  // readings of the unit that starts on the word and have no first sense
  // get second sense 1. 0.
  int32_t OznaciVecbesednaBranja(const int32_t *besede, int32_t steviloIndeksov);
  // The same for the words listed in the word groups of the node that opens
  // the tree text (at most NAJVEC_BESED_VOZLISCA of them). 0.
  int32_t OznaciVecbesednaBranja(const char *drevo);
  static constexpr int32_t NAJVEC_BESED_VOZLISCA = 2000;
  // The last position from `zacetek` on with a unit of code `koda1` or
  // `koda2` (null: none) and, at that position, such a unit whose frame has
  // an argument of kind `vrsta`; 0 when there is none.
  int32_t PoisciGlagolskoEnoto(int32_t zacetek, int32_t vrsta, const char *koda1, const char *koda2);
  // 1 when a bracket unit may stand in a short parenthesis: an opening or a
  // closing bracket around one lower-case word, or (Slovenian, English)
  // around a conjunction and a word, the closing one followed by a space;
  // 1 for a unit that is no bracket. 0 otherwise.
  int32_t JeKratekOklepaj(int32_t enota);

  // ---- Phases of a sentence, as the sentence driver calls them ---------------
  // Word preparation of the current sentence (prvaBeseda, steviloBesed;
  // sentence `poved` of the words record `zapis`, which is `vhod`), before
  // it is cut into segments: eliminates the readings that cannot hold in
  // their context (names, case, numerals, units, multi-word readings) and
  // calls the language hooks RazresiHomografe, ObdelajBesedo and
  // PreveriTrojico on the way. Never adds or removes a reading; retags one
  // kind of Slovenian name reading. 0.
  virtual int32_t PripraviBesede(JzPodatkiBesedila *zapis, int32_t poved);
  // The syntactic search over the current sentence's segments (full
  // parsing only): whether the sentence looks like the parser's language
  // ("?" as its text when not), the word units, the phrase and clause
  // searches from the last word back, the cover, the roles, coverage and
  // tree texts of the segments, and the segments no clause covers as texts
  // of their longest phrases. A stop found on the way sets `prekinjeno`; a
  // spent search budget only `omejitev`, which becomes the result
  // sentence's limit flag. 0, or -1 when a phrase text failed to expand.
  virtual int32_t AnalizirajSegmente();
  // Keeps, for the words of constituent k, only the readings its units
  // took (unless the option word keeps all readings); a word whose
  // readings it took none of keeps them all. 0.
  int32_t OhraniIzbraneOznake(int32_t k);
  // The clause search of one segment (mode 1 or 2 of the segment search):
  // a held clause of a continuation group (`zadrzanaVrsta` 1 inserted, 2
  // attached unchanged), the direct-speech bits (1 object, 2 member), no
  // moved preposition when `brezPremikaPredloga`; the clauses found become
  // candidates carrying `vrednost`. 0.
  // The search runs from the sentence work record's first position with a
  // budget by how much clause searching the sentence has done (3000 steps
  // for a held clause); a sentence of NAJVEC_POLOZAJEV positions or more is
  // not searched. A language with a stranded preposition (property 7)
  // searches once more with it moved to the front. A stop found at the
  // start sets `prekinjeno`.
  virtual int32_t ZgradiStavkeSegmenta(int32_t nacin, int32_t segment, int32_t zadrzanaVrsta,
                                       int32_t zastaviceGovora, int32_t brezPremikaPredloga,
                                       const T_ZADRZANI_STAVEK *zadrzani, int32_t vrednost);
  // Turns the frames on the clause-frame stack into candidates carrying
  // `vrednost`, best first (equal scores in stack order; a frame without a
  // text is no candidate), while the table has room. A text the pool cannot
  // take is not stored and sets `omejitev`; word lists past their capacity
  // are cut. 0.
  int32_t DodajKandidateStavkov(int32_t vrednost);
  // Gathers the new full clauses of candidates [prvi, konec) into
  // continuation groups and searches their continuations (`prehod` 1 after
  // the mode-1 search, 0 after mode 2); group ids count on from
  // stevecSkupin, which the segment analysis clears per sentence. 0.
  virtual int32_t PoveziNadaljevanja(int32_t prvi, int32_t konec, int32_t prehod);
  // Stores the subordinate clauses among candidates [prvi, konec), alone and
  // in chains, as constituents of the phrase search. 0.
  virtual int32_t ZgradiOdvisnike(int32_t prvi, int32_t konec);
  // Extends the chain of subordinate clauses of kind `vrsta` (its clauses
  // `veriga`, `globina` of them) by each candidate below `konec` that may
  // follow its last one, and stores each finished chain. 0.
  int32_t DodajOdvisnik(int32_t konec, int32_t vrsta, char crka, T_STANJE_ANALIZE_S *stanje, int32_t *veriga,
                        int32_t globina, int32_t nacin, int32_t utez);
  // The three agreement letters of clause candidate k that an agreement
  // test compares (0 where it has none).
  void VrniZnacilkeStavka(int32_t kandidat, char *crke);
  // Chooses the sequence of clause candidates that covers the sentence:
  // `stanja` the per-candidate status map (a byte per candidate: 2 eligible,
  // 1 outdone by an equal, 3 excluded), out the best total (INT64_MIN for
  // no cover), the number chosen and their indices (at most NAJVEC_SEGMENTOV),
  // and ten alternatives (-1 none). 0.
  virtual int32_t IzberiStavke(char *stanja, int64_t *najboljsaOcena, int32_t *stevilo, int32_t *izbrani,
                               int32_t *alternative);
  // Writes the segments' tree texts and roles from the chosen cover, in the
  // selecting pass (0) and the writing pass (1), with `besedilo` as buffer
  // (120000 bytes; the status map's table serves).
  // 0; -1 when stopped, a leaf names a word outside the sentence, or a text
  // could not be stored.
  virtual int32_t DolociVlogeSegmentov(int32_t prehod, char *besedilo, int64_t najboljsaOcena,
                                       int32_t stevilo, const int32_t *izbrani, const int32_t *alternative);
  // Numbers chosen clause k and, through its references, the clauses it
  // holds: the segments inside its span, its clause and alternative number,
  // its context letters c and f (f its own frame letter 10 for the clauses
  // below). *stevec is the next clause number. 0.
  int32_t OstevilciStavek(int32_t kandidat, int32_t *stevec, char crka, char crkaOkvirja);
  // Prunes the readings of segment j, whose words the driver has made the
  // current ones (prvaBeseda, steviloBesed): fixed lexical rules, verbs
  // joined with the particle their frame requires into one reading of two
  // spans (a verb whose required particle is missing loses its readings of
  // that lemma), the soft start, source letters, the first word's locative
  // and instrumental forms, the language hook IzlociOznakeSegmenta (again
  // while it eliminates, three calls at most), then IzberiPomene. Adds the
  // eliminations to the segment's izlocitveSegmenta. 0.
  virtual int32_t OcistiOznakeSegmenta(int32_t segment);
  // For each pair of neighbouring words of the current segment whose senses
  // the dictionary relates (adjective-noun, noun-preposition,
  // preposition-noun, noun-noun), the words' chosen senses in the words
  // record become the pair with the strongest favourable relation. 0.
  int32_t IzberiPomene();

  // ---- Result writing -------------------------------------------------------
  // Appends segment j (prvaBeseda, steviloBesed) to the result record with
  // the readings of its words that survive the analysis: in a segment with
  // a clause analysis the kept ones, the chosen reading first (a word with
  // none kept: its live ones); in any other
  // every live one, the reading with the chosen sense first. A multi-word
  // reading is written as its components; one built on the word's own
  // reading is written as that reading alone. Readings whose source letter
  // (MSD letter 19) is 'x' are never written. The words record's two flag
  // bits are cleared as its words are written. 0, or -1 when the result
  // record cannot take the segment or a reading.
  int32_t ZapisiSegment(int32_t segment);
  // Links every result sentence whose analysis holds reported speech to the
  // quotation next to it: the referents of the speech verb's frame are
  // copied, as "(-ORI:" nodes, behind the matching pronouns of the quoted
  // sentence's segment texts. 0.
  int32_t PoveziPremiGovor();

  // The scorer of one analyse call, owned by the core for the call (null
  // when it cannot be made: the syntactic search then does nothing).
  virtual JzAnalizaOcenjevalnik *UstvariOcenjevalnik();

  // ---- Word and tag tests ---------------------------------------------------
  // Positions outside the text record answer 0 and change nothing.
  // 1 when word i has a live reading with tag id t.
  int32_t ImaOznako(int32_t i, uint32_t t);
  // 1 when word i matches the literal: "!x" x exactly (case-blind while the
  // option word has 0x10), "#" a word beginning with a digit, anything else
  // case-blind over ASCII letters.
  int32_t JeBeseda(int32_t i, const char *literal);
  // Eliminate every live reading of word i whose lemma is key k of the
  // variant's table, or whose tag is the MSD's, the last live one included.
  int32_t IzlociOznakeLeme(int32_t i, int32_t k);
  int32_t IzlociOznakeMsd(int32_t i, const char *msd);
  // Eliminates reading j of word i; without force a word keeps its only
  // live reading.
  int32_t IzlociOznako(int32_t i, int32_t j, int32_t vsili);

  // ---- Segmentation ---------------------------------------------------------
  // Cuts the current sentence into `segmenti` at clause punctuation, words
  // that begin a clause, the language's boundary words and, in Slovenian and
  // Albanian, the clause-start rules. Writes only the segments. 0.
  int32_t RazdeliNaSegmente();
  // Joins to its predecessor every segment that a phrase of the previous
  // segment covers (pokritost 1) or whose predecessor ends at a tentative
  // boundary (kodaMeje above 0). Run after the segment analysis in every
  // mode, right after the segmentation where no search runs. 0.
  int32_t ZdruziSegmente();
  // The clause-start rules of Slovenian and of Albanian: the final decision
  // before word i, given the segmentation's decision so far.
  T_MEJA ZacetekStavkaSL(int32_t i, T_MEJA odlocitev);
  T_MEJA ZacetekStavkaSQ(int32_t i, T_MEJA odlocitev);

  // 1 when candidate k can fill a subordinate clause of kind 0 to 9; some
  // kinds hand back or compare a frame letter through *crka.
  int32_t JeOdvisnikVrste(int32_t kandidat, int32_t vrsta, char *crka, int32_t zastavica);

  // ---- State ---------------------------------------------------------------
  int32_t jezik = 0;                       // the collection's source language
  const char *const *tabeleBesed[5] = {};  // IzjemeVelikih, IzjemeMalih, IzjemePrvegaImena,
                                           // IzjemeDrugegaImena, IzjemeZvez
  const char *besediloKosa = nullptr;
  JzPodatkiBesedila *vhod = nullptr;
  JzPodatkiBesedila *izhod = nullptr;
  int32_t poved = 0;
  int32_t povedIzhoda = 0;
  int32_t prvaBeseda = 0;
  int32_t steviloBesed = 0;
  uint8_t zastaviceStavka = 0;

  T_SEGMENT *segmenti = nullptr;  // NAJVEC_SEGMENTOV
  T_DELOVNA_POVED *delovnaPoved = nullptr;
  T_ENOTA *enote = nullptr;  // NAJVEC_ENOT
  int32_t steviloEnot = 0;
  int32_t steviloSestavnikov = 1;  // entry 0 is scratch
  T_SESTAVNIK *sestavniki = nullptr;
  int32_t kapacitetaSestavnikov = 0;
  char *besediloSestavnikov = nullptr;  // texts ending in 0; offset 0 none
  int32_t kapacitetaBesedilaSestavnikov = 0;
  int32_t dolzinaBesedilaSestavnikov = 0;
  int32_t *seznamEnot = nullptr;  // per constituent, the unit and the group of each covered word
  int32_t *seznamSkupin = nullptr;
  int32_t kapacitetaSeznamov = 0;
  int32_t dolzinaSeznamov = 0;  // offset 0 is never handed out
  uint8_t *pomeni = nullptr;    // the scorer's summary records of constituents, opaque here
  int32_t kapacitetaPomenov = 0;
  int32_t dolzinaPomenov = 0;
  int32_t prviSestavnik[NAJVEC_POLOZAJEV] = {};
  T_OKVIR_STAVKA *okvirji = nullptr;  // NAJVEC_OKVIRJEV
  int32_t steviloOkvirjev = 0;
  int32_t redOkvirjev[NAJVEC_OKVIRJEV] = {};  // the stack's order by score, for the candidates
  T_KANDIDAT_STAVKA *kandidati = nullptr;
  int32_t steviloKandidatov = 0;
  int32_t kapacitetaKandidatov = 0;
  int32_t *seznamA = nullptr;  // the candidates' word lists
  int32_t *seznamB = nullptr;  // one entry more
  int32_t kapacitetaSeznamovKandidatov = 0;
  int32_t dolzinaSeznamovKandidatov = 0;
  char *besediloKandidatov = nullptr;
  int32_t kapacitetaBesedilaKandidatov = 0;
  int32_t dolzinaBesedilaKandidatov = 0;
  int32_t steviloSegmentov = 0;
  int32_t stevecSkupin = 0;  // continuation groups of the sentence: the last id handed out
  int32_t steviloVzorcev = 0;
  const T_TJTUPORABNISKIZAPIS *vzorciEnot = nullptr;  // the collection's unit patterns

  // Budgets of the searches and their high-water counts.
  int32_t korakiZvez = 0;  // phrase steps of the sentence; KORAKI_PREKINJENO after a cancel
  int32_t najvecKorakovZvez = 0;
  int32_t zvezeZacetka = 0;   // phrases stored from the current start
  int32_t korakiStavkov = 0;  // clause steps of this search
  int32_t najvecKorakovStavkov = 0;
  int32_t korakiStavkovPovedi = 0;
  int32_t najvecKorakovStavkovPovedi = 0;
  int32_t ocenjevanjaZvez = 0;     // scorings of this search
  int32_t ocenjevanjaStavkov = 0;  // clause scorings of the sentence
  int32_t zapisaniOkvirji = 0;     // frame records written in this search
  int32_t kandidatiMesta = 0;
  int32_t najvecSestavnikov = 0;
  int32_t najvecKandidatov = 0;
  int32_t najvecSeznamovKandidatov = 0;
  int32_t najvecBesedilaKandidatov = 0;
  int32_t zastavicaOkvirja = 0;  // cleared before each frame step; the steps may set it
  int32_t trenutniZacetek = 0;   // where the current phrase or clause search began
  int32_t trenutniSegment = 0;
  int32_t vrednostIskanja = 0;  // the value the segment's clause search hands its candidates

  int32_t prekinjeno = 0;    // the user's stop request was found
  int32_t prekoracitev = 0;  // a tree text or a pool ran full
  int32_t omejitev = 0;      // a search budget ran out

  // What the segment analysis met over the core's life, for the
  // benchmarks: sentences searched, their phrase and clause steps, those
  // left with the limit flag, and how often each budget ran out (the
  // sentence's phrase steps, the phrases of one start, of one span, the
  // clause scorings of a sentence).
  struct T_STATISTIKA_ISKANJA {
    int64_t povedi = 0;
    int64_t korakiZvez = 0;
    int64_t korakiStavkov = 0;
    int64_t omejitve = 0;
    int64_t koraki = 0;
    int64_t zacetki = 0;
    int64_t razponi = 0;
    int64_t ocenjevanja = 0;
  } statistikaIskanja;

  // Statistics of the call.
  int32_t segmentiAnalizirani = 0;
  int32_t segmentiZAnalizo = 0;
  int32_t segmentiBrezBesed = 0;
  int32_t segmentiBrezBranj = 0;
  int32_t segmentiObrezani = 0;
  int32_t segmentiVecVlog = 0;
  int32_t vsotaIzlocitev = 0;

  // Verb-group statistics from the start of the clause search on.
  int32_t zadnjiOsebni = 0;              // last position of a "GOS"/"GVE" unit with argument kind 2
  int32_t zadnjiDeleznik = 0;            // "GDE", kind 2
  int32_t zadnjiNedolocnik = 0;          // "GND", kind 2
  int32_t zadnjiDopolnilniDeleznik = 0;  // "GDE", kinds 14, 15, 32
  int32_t imaOpr = 0;
  int32_t imaEnoteI = 0;
  int32_t imaEnoteT = 0;

  // Tag ids of "K----a", "Kv---a", "Kgmmir", "Kvzeir", "Kvzetr".
  uint32_t oznakeStevnikov[5] = {};
  uint32_t lemeOseb[4] = {};  // OSEBA_..., filled by the variant
  char crkaJezika = 's';
  int32_t izlocitve = 0;  // readings eliminated
  // The variant's key-lemma table of steviloKljucnihLem ids, or null.
  const uint32_t *kljucneLeme = nullptr;
  int32_t steviloKljucnihLem = STEVILO_KLJUCNIH_LEM;
  // The complement text the scorer reads (English only), else empty.
  RNizA besediloDopolnila;

  int32_t steviloPravil = 0;
  uint32_t pravilaLeme[NAJVEC_PRAVIL] = {};
  int32_t pravilaUtezi[NAJVEC_PRAVIL] = {};
  uint8_t pravilaZastavice[NAJVEC_PRAVIL] = {};

  JzKontekst kontekst;
  JzKontekst kontekstNavedka;
  JzAnalizaOcenjevalnik *ocenjevalnik = nullptr;  // owned during a call
  RTabela<int> prviKandidat;                      // STEVILO_PRVIH_KANDIDATOV
  int32_t moznost = 0;
  RNizA vzorecJezika;

  // The collection's parameter block, or null.
  T_TJTPARAMETRI *parametri = nullptr;
  // The collection as a JzZbirka0 (null when it is none), cast once for
  // the many word views of a sentence.
  JzZbirka0 *Zbirka0() { return zbirka == zbirka0Od_ ? zbirka0_ : NovaZbirka0(); }
  // tabeleBesed[k] hashed for the word tests, made on first use and again
  // when the list changes.
  const JzSeznamBesed &SeznamBesed(int32_t k);
  // Where the store's growing tables come from (null: the library heap);
  // not owned, it outlives the core.
  JzDodeljevalnikPodrocij *dodeljevalnikPodrocij = nullptr;

 protected:
  // The sentence driver: runs the phases over every sentence of the words
  // record, sentence by sentence and segment by segment, into the result
  // record. A sentence limit (negative: none) that falls inside a quotation
  // runs on to its end. 0, -1, or USTAVITEV_RAZCLENJEVALNIKA.
  int32_t AnalizirajPovedi(const char *besedilo, JzPodatkiBesedila *besede, JzPodatkiBesedila *rezultat,
                           int32_t omejitevPovedi, int32_t nacin);
  // The option word of the parameter block (0 without one).
  uint32_t ZastaviceMoznosti() const;

 private:
  // The scorer a call left unused, kept for the next one.
  JzAnalizaOcenjevalnik *prostiOcenjevalnik_ = nullptr;
  JzZbirka *zbirka0Od_ = nullptr;
  JzZbirka0 *zbirka0_ = nullptr;
  JzZbirka0 *NovaZbirka0();
  std::shared_ptr<const JzSeznamBesed> seznamiBesed_[5];
  const char *const *seznamiBesedIz_[5] = {};
  // The phrase search's two steps at one unit of `polozaj`: attaching the
  // stored phrases (true: the whole call ends) and adding the unit itself.
  bool PripniZveze(int32_t zacetek, int32_t polozaj, T_STANJE_ANALIZE_S *stanje, int32_t predlogNaprej,
                   int32_t prviNovi, int32_t enota);
  void DodajBesedo(int32_t zacetek, int32_t polozaj, T_STANJE_ANALIZE_S *stanje, int32_t predlogNaprej,
                   int32_t prviNovi, int32_t enota, T_STANJE_ANALIZE_S *kopija);
  // 1 when stored entry i may be attached to the state at a unit with the
  // given flags (may set the state's kind 3 or 21 to 0).
  bool JeZdruzljiv(T_STANJE_ANALIZE_S *stanje, int32_t i, uint32_t zastaviceEnote);
  // Entries a and b are equal for a bundle; b is the other one.
  bool StaEnaka(const T_STANJE_ANALIZE_S *stanje, int32_t a, int32_t b, bool prejsnji) const;
  // The phrases derived from a state before it is stored: 0 store it too.
  int32_t IzpeljiZveze(int32_t zacetek, int32_t konec, T_STANJE_ANALIZE_S *stanje, int32_t enota,
                       const int32_t *seznamKandidatov, int32_t kandidatov, int32_t predlogNaprej,
                       int32_t globina);
  // Stores a derived phrase and searches on from its end with it.
  void ShraniIzpeljano(int32_t zacetek, int32_t konec, T_STANJE_ANALIZE_S *izpeljana, int32_t enota,
                       const int32_t *seznamKandidatov, int32_t kandidatov, int32_t predlogNaprej,
                       int32_t globina);
  // The clause search's steps (stavki.cpp). A frame record at the top of
  // the stack for [zacetek, konec) with the state and the current maps (null
  // when the stack is full); the kept mark of the readings unit `enota`
  // lists cleared where a word has others; the same for every unit a frame
  // chose from the segment start to `konec` (false, with `skupinski`, at a
  // group that reaches past it).
  T_OKVIR_STAVKA *ZapisiOkvirStavka(int32_t zacetek, int32_t konec, const T_STANJE_ANALIZE &stanje,
                                    char vrsta);
  void SprostiBranjaEnote(int32_t enota);
  bool SprostiBranjaOkvirja(const T_OKVIR_STAVKA &o, int32_t konec, bool skupinski);
  // The frame step of a finished construction, as if the sentence ended at
  // `konec`: its result; *vrh the frame record it was given.
  int32_t KorakKonstrukcije(int32_t zacetek, int32_t konec, const T_STANJE_ANALIZE *stanje,
                            T_STANJE_ANALIZE *kopija, int32_t *vrh);
  // A finished construction of a clause type stored as a phrase: true when
  // the call ends.
  bool ShraniStavcnoZvezo(int32_t zacetek, int32_t konec, T_STANJE_ANALIZE *stanje, T_STANJE_ANALIZE *kopija);
  // The held clause inserted into a copy as its subject: false when the
  // text ran full.
  bool VstaviZadrzanega(T_STANJE_ANALIZE *kopija, const T_ZADRZANI_STAVEK *zadrzani);
  // The stored phrases that begin with unit u at `konec`, each added to the
  // clause through DodajZvezoStavku (equal ones once, as a bundle, with the
  // scratch entry saved in `shramba` the first time).
  void PripniZvezeStavku(int32_t zacetek, int32_t konec, T_STANJE_ANALIZE *stanje, int32_t u,
                         RKazalec<T_ZACASNI_SVEZENJ_STAVKA> &shramba);
  // The language filters of a clause that got to `konec`: true when the
  // search ends there (a verb or participle it still needs does not follow,
  // its members do not fit its verbs); FiltriSQ the Albanian ones.
  bool FiltriStavka(int32_t konec, const T_STANJE_ANALIZE *stanje);
  bool FiltriSQ(const T_STANJE_ANALIZE *stanje);
  int32_t ZgradiStavekZ(int32_t zacetek, int32_t konec, T_STANJE_ANALIZE *stanje, T_STANJE_ANALIZE *kopija,
                        RKazalec<T_ZACASNI_SVEZENJ_STAVKA> &shramba);
  // The default frame rules of clauses without a subject (by their verb,
  // object and flag shape) and of clauses with objects (okvirji.cpp): what
  // DolociOkvirStavka gives, -1 when no rule fits. The relative frame;
  // whether the last word listed by the text's "PRVo" node ends in "o".
  int32_t DolociOkvirBrezOsebka(T_STANJE_ANALIZE *stanje);
  int32_t DolociOkvirSPredmeti(T_STANJE_ANALIZE *stanje);
  int32_t UporabiRelativniOkvir(T_STANJE_ANALIZE *stanje);
  bool ZadnjaBesedaNaO(const char *t);
  // The connective test of a relative clause: "VEZodg" or "VEZodi", not
  // English; a Slovenian one must begin with "&ccaron;e" or "da".
  bool PreveriVeznik(const char *t);
  // Imposes stored entry i's word lists on the chosen-unit and group maps
  // for a phrase attached at `polozaj`: the end the attached phrase reaches,
  // or -1 when it falls short of the entry's end or breaks the group order.
  // ObnoviVnos puts the groups back (`spremenjenih` as VsiliVnos gave it).
  int32_t VsiliVnos(int32_t polozaj, int32_t i, int32_t *spremenjenih);
  void ObnoviVnos(int32_t i, int32_t spremenjenih);
  // Stored phrases e and s are equal as the store's uniqueness test has it
  // (s attachable, same class, flags and exposed letters): one bundle.
  bool StaEnakiZaSvezenj(const T_SESTAVNIK &e, const T_SESTAVNIK &s) const;
  // Room in the table and pools for one more entry: 0, or -1.
  int32_t ZagotoviSestavnik();
  int32_t ZagotoviBesediloSestavnikov(int64_t potrebno);
  int32_t ZagotoviSezname(int64_t potrebno);
  int32_t ZagotoviPomene(int64_t potrebno);
  void *DodeliPodrocje(size_t bajtov);
  // The stored text of entry i, "" when it has none or its offset is bad.
  const char *BesediloSestavnika(int32_t i) const;
  // Covered word slots from `zacetek` to `konec` through the current maps.
  int32_t PrestejPokrite(int32_t zacetek, int32_t konec) const;

  void PreberiPravila(const char *const *pravila);
  // The segment loop of the driver over the current sentence (first word
  // `prva`, `steviloPovedi` sentences in the words record): 0 or -1.
  int32_t ObdelajSegmente(int32_t prva, int32_t steviloPovedi, int32_t nacin);
  // The sentence flags of sentence p of the words record (0 outside it).
  uint8_t ZastavicePovedi(int32_t p) const;
  bool UstavitevZahtevana();
  // Cuts the result's words to those of its segments.
  void ObreziBesede();
};
