// JzZbirka0: the part of every collection that is not bound to the
// collection file: the pair's tag table, the frequent-word readings,
// guessing by ending rules, lemma queries over readings, lemma search by a
// key of lemma and tag, lemmas of multi-word phrases with the special-reading
// registry, the parameter list and the writer of the file's first sections.
// The file collection derives from it and supplies the operations left
// abstract here.
//
// The tag table, the frequent-word tables, the ending rules and the user
// dictionaries are static data of the pair, shared by all its collection
// objects; a collection object itself is used by one thread at a time.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

#include "lang/codec/msd.h"
#include "lang/common/zapisi.h"
#include "lang/dictionaries/indekskoncnic.h"
#include "lang/dictionaries/kazalooznak.h"
#include "lang/dictionaries/zbirka.h"

class JzUporabniskiSlovar;
class RNevarenOdsek;

// The tag table: 19000 slots of DOLZINA_MSD bytes, a tag of
// TJT_DOLZINA_OZNAKE letters and a NUL each; the first slot whose first
// byte is 0 ends the table.
constexpr size_t TJT_VELIKOST_TABELE_OZNAK = 380000;

constexpr size_t TJT_STEVILO_PARAMETROV = 93;
constexpr size_t TJT_STEVILO_POGOSTIH = 100;          // frequent words
constexpr size_t TJT_PROSTOR_POGOSTIH_ANALIZ = 8000;  // their readings in all
constexpr size_t TJT_VELIKOST_UPORABNISKE_VREDNOSTI = 1024;

// One ending rule; a table ends with a rule whose ending is null. The
// length is 0 until PripraviPravilaKoncnic has measured the table.
constexpr size_t TJT_STEVILO_IZJEM = 5;
struct T_PRAVILOKONCNICE {
  const char *koncnica;
  const char *koncnicaLeme;
  const char *oznaka;  // a tag in letters
  const char *neuporabljeno;
  const char *izjeme[TJT_STEVILO_IZJEM];  // a null one ends the list
  int32_t dolzina;
};

// A special reading of the registry: the bytes of a reading record from its
// tag id up to its inline senses. For a phrase the first array holds the
// words' lemma ids, the second their case modes (0), the third the tag ids
// of the words' tag patterns.
struct T_POSEBNOBRANJE {
  uint32_t idOznake;
  int32_t steviloBesed;
  uint32_t idLem[TJT_NAJVEC_DELOV];
  uint32_t naciniVelikosti[TJT_NAJVEC_DELOV];
  uint32_t idOznak[TJT_NAJVEC_DELOV];
};
static_assert(sizeof(T_POSEBNOBRANJE) == 488);

// JzZbirka0 is defined in: zbirka0.cpp (construction, frequent words, parameters, the special-reading
// registry), tabelaoznak.cpp (the tag table), geslo.cpp (lemma queries), koncnice.cpp (guessing by ending
// rules), msd.cpp (tag agreement of multi-word units), zveze.cpp (lemmas of phrases), opisgesla.cpp (entry
// descriptions), zbirka0_slovarji.cpp (the user dictionaries), zapisovalnik.cpp (the writer of the first
// sections).
class JzZbirka0 : public JzZbirka {
 public:
  // Any of the tables may be null: without frequent-word tables no word is
  // frequent, without rules nothing is guessed. The pair's shared data
  // follow through NastaviSkupnePodatke.
  JzZbirka0(T_TJTPARAMETRI *nastavitve, int32_t izvorniJezik, int32_t ciljniJezik,
            const char *const *pogosteBesede, int64_t *prvaPogostaAnaliza, int64_t *steviloPogostihAnaliz,
            TOznakaBesede *pogosteAnalize, T_PRAVILOKONCNICE *pravilaKoncnic);
  ~JzZbirka0() override;

  // The pair's static data: its tag table of TJT_VELIKOST_TABELE_OZNAK
  // bytes with the lock that guards its growth, its two user dictionaries
  // and its load state at the time the object was made.
  void NastaviSkupnePodatke(char *tabelaOznak, RNevarenOdsek *zaklepPodatkov,
                            JzUporabniskiSlovar *slovarZbirke, JzUporabniskiSlovar *skupniSlovar,
                            int32_t stanjeNalaganja);

  int32_t VrniPogosteAnalize(const char *beseda, TOznakaBesede *oznake, int32_t prostor) override;
  // Indexes PogosteBesede by first byte; made by the constructor, and again
  // by whoever points PogosteBesede elsewhere.
  void PripraviKazaloPogostih();
  int32_t PoisciBesedo(const char *beseda, TOznakaBesede *oznake, int64_t prostor, int32_t brezPomenov,
                       int32_t preskociOznacene) override = 0;
  int32_t PoisciVecbesedneZveze(int32_t steviloBesed, const TOznakaBesede *oznake, const int32_t *prvaOznaka,
                                const int32_t *steviloOznak, TOznakaBesede *izhod, int32_t prostor,
                                int32_t prvaBeseda, const JzPodatkiBesedila *podatki,
                                const char *besedilo) override = 0;
  // Holds the data lock: 0 (the first tag) when the table is full.
  uint32_t VrniIdOznake(const char *oznaka) override;
  int32_t UganiPoKoncnici(const char *beseda, TOznakaBesede *oznake, int32_t prostor) override;
  // Ids off a slot boundary, past the table or of an empty slot give the
  // first tag. Final and inline: the parser's rules ask for a reading's tag
  // millions of times.
  const char *VrniMsd(uint32_t idOznake) final {
    if (!TabelaOznak) return TJT_PRAZNA_OZNAKA;
    uint32_t k = idOznake & TJT_MASKA_OZNAKE;
    // The product by the inverse of 5 turned right by 2 is k / 20 for a
    // multiple of 20 and past every slot for any other k: one comparison
    // tests the slot boundary and the table's end.
    static_assert(DOLZINA_MSD == 20 && TJT_VELIKOST_TABELE_OZNAK % DOLZINA_MSD == 0);
    constexpr uint32_t kObratna5 = 0xCCCCCCCDu;  // 5 * kObratna5 is 1 modulo 2^32
    if (std::rotr(k * kObratna5, 2) >= TJT_VELIKOST_TABELE_OZNAK / DOLZINA_MSD || !TabelaOznak[k]) k = 0;
    return TabelaOznak + k;
  }
  const char *VrniLemoBrezOznak(uint32_t idLeme, const char *beseda, int32_t dolzina,
                                int32_t nacin) override = 0;
  const char *VrniOznakoVzorca(uint32_t idPodatkov) override = 0;
  const char *TvoriObliko(uint32_t idVzorca, const char *oznaka, uint32_t *idOznake,
                          int32_t strogo) override = 0;
  int32_t TvoriOblike(uint32_t idVzorca, const char *filter, char *besedilo, int32_t velikost,
                      uint32_t *idOznak, int32_t prostor) override = 0;
  int32_t VrniPovezaneVnose(uint32_t idVzorca, uint32_t *a, uint32_t *b) override = 0;
  uint32_t PoisciPovezanoObliko(int32_t stikalo, uint32_t idOznake, uint32_t idLeme) override;
  int32_t VrniVrstoGesla(uint32_t idLeme) override = 0;
  int32_t VrniLastnostGesla(uint32_t idLeme) override = 0;
  uint32_t PoisciVzorecLeme(const char *lema, char besednaVrsta) override = 0;
  int32_t VrniSeznamVzorca(uint32_t idPodatkov, uint32_t *vrednosti, int32_t prostor) override = 0;
  int32_t VrniIzpeljavo(uint32_t idLeme, uint32_t *idIzpeljave) override = 0;
  // The pair's user dictionaries: finders ask the shared dictionary first,
  // adders write to it alone; ZV also asks the collection dictionary, SK,
  // AN and SI ask only that one, DO only the shared one. A missing
  // dictionary answers nothing (an adder gives -1).
  const char *PoisciUporabniski1(const char *beseda) override;
  int32_t DodajUporabniski1(const char *beseda, const char *vrednost) override;
  const char *VrniUporabniske2(const char *beseda) override;
  int32_t DodajUporabniski2(const char *beseda, const char *vrednost) override;
  const char *VrniUporabniske3(uint32_t idLeme, uint32_t idOznake) override;
  int32_t DodajUporabniski3(uint32_t idLeme, const char *vrednost) override;
  int32_t PoisciUporabniskoZvezo(const JzPodatkiBesedila *podatki, int32_t segment, int32_t odmik,
                                 const char **lema, char *oznaka) override;
  int32_t PoisciUporabniskoZvezo2(const char *besedilo, const JzPodatkiBesedila *podatki, int32_t segment,
                                  int32_t odmik, const int32_t **vrste, const int32_t **stevke,
                                  const int32_t **vrednosti) override;
  int32_t VrniUporabniskeZapise(const T_TJTUPORABNISKIZAPIS **zapisi) override;
  uint32_t PreslikajUporabniski(uint32_t idLeme) override;
  int32_t PoisciUporabniskoZaporedje(int32_t beseda, JzPodatkiBesedila *podatki,
                                     const char *besedilo) override;
  int32_t VrniLeme(const char *beseda, uint32_t *idLem, int32_t prostorLem, uint64_t *prviPomen,
                   uint64_t *steviloPomenov, uint32_t *pomeni, int32_t prostorPomenov) override;
  int32_t VrniLemo(uint32_t idLeme, char *izhod, int32_t velikost, const char *beseda,
                   int32_t dolzina) override = 0;
  int32_t PoisciGeslo(const char *kljuc, uint32_t *idLeme, uint32_t *idOznake) override;
  int32_t VrniPodatkeGesla(uint32_t idLeme, T_PODATKIVNOSA *podatki) override;
  int32_t VrniPodatkeTipa3(uint32_t idVzorca, T_PODATKIVNOSA *podatki) override;
  int32_t VrniPodatkeVzorca(uint32_t idPodatkov, uint32_t *a, uint8_t *b, uint8_t *c, uint32_t *d,
                            uint32_t *e, uint32_t *f) override;
  int32_t VrniParameter(int32_t k) override;
  int32_t VrniLemeZveze(const char *besedilo, uint32_t *idLem, int32_t prostorLem, uint64_t *prviPomen,
                        uint64_t *steviloPomenov, uint32_t *pomeni, int32_t prostorPomenov) override;
  int32_t VrniSeznamVzorca3(uint32_t idPodatkov, uint32_t *vrednosti, int32_t prostor) override = 0;
  int32_t VrniSeznamVzorca4(uint32_t idPodatkov, uint32_t *b, uint32_t *a, int32_t prostor) override = 0;
  uint32_t PoisciVRazprsitvi(const char *oznaka) override = 0;
  // -1 for a text room below 1000, -2 when the item room runs out, -3 when
  // a text does not fit; else the number of items.
  int32_t VrniVseOblike(uint32_t idLeme, uint64_t *vrste, uint64_t *odmiki, int32_t prostor, char *besedilo,
                        int32_t velikost) override;
  // The description of an entry (its pattern-data id): a place's kind and
  // its forms for where, whither and whence with their prepositions, then
  // the forms of its linked entries. The codes of VrniVseOblike.
  int32_t VrniOpisGesla(uint32_t idPodatkov, uint64_t *vrste, uint64_t *odmiki, int32_t prostor,
                        char *besedilo, int32_t velikost) override;
  // True while the block's progress indicator asks to stop.
  bool JePrekinjeno() override;

  // Fills the frequent-word table: for each of the 100 words its readings
  // after those of the words before it. 0, or -1 when a lookup fails (the
  // words done so far stay).
  virtual int32_t PripraviPogosteAnalize(const char *const *besede, int64_t *prve, int64_t *stevila,
                                         TOznakaBesede *oznake);
  // Writes "LR"+codes(+"1" in mode 0)+".TPZ" in the collection folder:
  // modes 0 and 1 create it with the header and the tag table; mode 0 and
  // mode 2 (which opens the existing file) append the collection
  // dictionary's section. 0; -9 the file cannot be created; -10 it cannot
  // be opened. The complete collection writer is another class: a file of
  // these sections alone lacks the required word sections.
  virtual int32_t ZapisiDatotekoZbirke(int32_t nacin);
  // Checks a tag against a pattern in which a digit ties a position to the
  // same digit elsewhere: bindings[0..9] hold the digits' letters, [10] the
  // tag's 19th letter ('-' unbound). 1 when the tag fits.
  static int32_t ZdruziMsdPoVzorcu(const char *oznaka, const char *vzorec, char *vezave);
  // Stores the ending lengths of a rule table once (the first rule's last).
  static void PripraviPravilaKoncnic(T_PRAVILOKONCNICE *pravila);
  // Resolves the tag ids of the rules; guessing stays off when it cannot.
  virtual void PripraviOznakePravil();

  // Stores a special reading, or finds an equal one: its id 0xE0000000 + k,
  // or 0 when the registry cannot grow.
  uint32_t Registriraj(const T_POSEBNOBRANJE &zapis);
  // The special reading of an id of this object's registry, or null.
  const T_POSEBNOBRANJE *VrniPosebnoBranje(uint32_t id) const;
  int32_t VrniSteviloPosebnih() const { return SteviloPosebnih; }

  int32_t Stanje = 99;  // 0 when ready
  int32_t IzvorniJezik;
  int32_t CiljniJezik;
  T_TJTPARAMETRI *Nastavitve;

 protected:
  // The lemma text of an id with the top bit set, for VrniLemo: a guessed
  // lemma made from the word form and its rule, else "*". Always 0.
  int32_t VrniLemoPosebnegaId(uint32_t id, char *izhod, int32_t velikost, const char *beseda,
                              int32_t dolzina);
  // The two user dictionaries' answers joined with "$" into buffer k, cut
  // to it; null when neither has one.
  const char *ZdruziUporabniskeVrednosti(int k, const char *prva, const char *druga);

  JzUporabniskiSlovar *SlovarZbirke = nullptr;
  JzUporabniskiSlovar *SkupniSlovar = nullptr;
  char *TabelaOznak = nullptr;
  RNevarenOdsek *ZaklepPodatkov = nullptr;
  int32_t StanjeNalaganja = 0;
  const char *const *PogosteBesede;
  // The frequent words a word's first byte can match (the word's byte or
  // its capital), in table order: KazaloPogostih[ZacetkiPogostih[b] ..
  // ZacetkiPogostih[b + 1]).
  uint8_t KazaloPogostih[2 * TJT_STEVILO_POGOSTIH] = {};
  uint16_t ZacetkiPogostih[257] = {};
  // The words' lengths: a word equal to one but for ASCII case has its length.
  size_t DolzinePogostih[TJT_STEVILO_POGOSTIH] = {};
  int64_t *PrvaPogostaAnaliza;
  int64_t *SteviloPogostihAnaliz;
  TOznakaBesede *PogosteAnalize;
  int32_t Parametri[TJT_STEVILO_PARAMETROV] = {};
  T_PRAVILOKONCNICE *PravilaKoncnic;
  uint32_t *OznakePravil = nullptr;
  int32_t SteviloPravil = 0;
  RIndeksKoncnic IndeksPravil;
  // The ids of the shared tag table by tag, for this object's look-ups.
  RKazaloOznak KazaloOznak;

 private:
  int32_t SteviloPosebnih = 0;
  int32_t ZmogljivostPosebnih = 0;
  T_POSEBNOBRANJE *Posebna = nullptr;
  char UporabniskeVrednosti[2][TJT_VELIKOST_UPORABNISKE_VREDNOSTI];
};

// Frees the further senses of the frequent readings and clears their
// pointers, when the pair's data are released.
void SprostiPogosteAnalize(TOznakaBesede *oznake);

// The multi-word rewrite of a component tag (19 letters, changed in place):
// the first rule of the source language that fits changes its letters and
// records itself in the 19th letter. 1 when a rule fired.
int32_t PrilagodiMsdZveze(char *oznaka, int32_t izvorniJezik);

// The slot of the parameter block of a file-bound collection (JzZbirka0)
// for the active progress indicator, where the workers look for it; null
// for any other collection.
RKazalnikNapredka **MestoNapredkaZbirke(JzZbirka *zbirka);
