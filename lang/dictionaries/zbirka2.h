// JzZbirka2: the collection over one collection file (formatzbirke.h gives
// its layout). It opens the pair's file as a buffered disk file, which it
// reads through a read-only view of the file, or reads a whole-file image in
// memory, checks the header, keeps the ten section offsets and answers the
// file-bound operations by reading at their offsets.
// Every offset, count and length taken from the file is checked against the
// file's size and the section that holds it before it is used: a file that
// fails the header checks leaves `Stanje` negative, and a damaged record
// gives a clean "nothing found", never a read outside the file.
//
// The pair's static data (tag table, frequent-word readings, user
// dictionaries, the optional image) are loaded once per process by
// NaloziSkupnePodatke; the pair classes wrap it with their counter and lock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "base/nizi/niz.h"
#include "base/tokovi/datoteka.h"
#include "base/tokovi/pogleddatoteke.h"
#include "lang/dictionaries/formatzbirke.h"
#include "lang/dictionaries/zbirka0.h"

// One built-in special entry of a pair (a contracted form and the words it
// stands for); a table ends with a row whose form is null.
struct T_POSEBNOGESLO {
  const char *oblika;  // a leading "*" makes the row a wildcard row
  const char *lema;
  const char *oznaka;     // 19 letters
  const char *naglas;     // "#" and the accented form
  int32_t koda;           // 0, 1, -1 or -2
  const char *besede[4];  // null after the last
  const char *vzorci[4];  // tag patterns of the words, '?' for any letter
};

// The file name "LR" + codes + `pripona` + ".TPZ" in the collection folder
// of the block; false when a code is unknown or the name is longer than
// 1023 units.
bool ImeDatotekeZbirke(const T_TJTPARAMETRI *nastavitve, int32_t izvorniJezik, int32_t ciljniJezik,
                       const char *pripona, RNizU &ime);

// JzZbirka2 is defined in: zbirka2.cpp (opening and the header checks), nalaganje.cpp (the shared load of a
// pair's data), branjaoblik.cpp (readings of word forms), vzorcizbirke.cpp (inflection patterns),
// podatkizbirke.cpp (pattern-data records), zvezezbirke.cpp (multi-word units).
class JzZbirka2 : public JzZbirka0 {
 public:
  // With an image (both non-zero) the collection reads it as an in-memory
  // file it does not own; else it opens the pair's file for random access.
  // `Stanje` is 0 when ready, else one of the TJT_ZBIRKA_ codes.
  JzZbirka2(T_TJTPARAMETRI *nastavitve, int32_t izvorniJezik, int32_t ciljniJezik,
            const char *const *pogosteBesede, int64_t *prvaPogostaAnaliza, int64_t *steviloPogostihAnaliz,
            TOznakaBesede *pogosteAnalize, void *slika, size_t velikostSlike, T_PRAVILOKONCNICE *pravila,
            const T_POSEBNOGESLO *posebnaGesla);
  ~JzZbirka2() override;

  // ---- Readings, lemmas and accents ----------------------------------------------
  int32_t PoisciBesedo(const char *beseda, TOznakaBesede *oznake, int64_t prostor, int32_t brezPomenov,
                       int32_t preskociOznacene) override;
  // 0; -1 and an empty text for id 0, for an id whose entry is not in the
  // file or a buffer of no room.
  int32_t VrniLemo(uint32_t idLeme, char *izhod, int32_t velikost, const char *beseda,
                   int32_t dolzina) override;
  const char *VrniLemoBrezOznak(uint32_t idLeme, const char *beseda, int32_t dolzina, int32_t nacin) override;
  const char *VrniNaglas(uint32_t idNaglasa) override;
  int32_t VrniVrstoGesla(uint32_t idLeme) override;
  int32_t VrniLastnostGesla(uint32_t idLeme) override;
  int32_t VrniIzpeljavo(uint32_t idLeme, uint32_t *idIzpeljave) override;
  int32_t VrniPodatkeGesla(uint32_t idLeme, T_PODATKIVNOSA *podatki) override;
  int32_t DodajPosebneAnalize(const char *beseda, T_POSEBNAANALIZA *postavke, const TOznakaBesede *oznake,
                              int32_t steviloOznak) override;
  const char *PoisciPosebnoGeslo(const char *prva, const char *druga) override;
  uint32_t VrniZig() override { return Zig; }

  // ---- Inflection patterns ------------------------------------------------------------
  // The entry's pattern id: 0 for id 0, without the feature bit or for an
  // entry not in the file; ids with the top bit set come back unchanged.
  uint32_t VrniVzorec(uint32_t idLeme) override;
  // The base text without a tag; else the form for the tag (strict: a
  // stored '-' matches no requested letter). Simple patterns test their
  // forms, compound ones make and join the forms of their parts (digits of
  // the templates carry letters between them), referring ones inflect the
  // pattern they name, linked ones keep their base text. Null when no form
  // fits, and for a compound form longer than the form buffer or patterns
  // nested deeper than the file can sensibly hold.
  const char *TvoriObliko(uint32_t idVzorca, const char *oznaka, uint32_t *idOznake, int32_t strogo) override;
  // Ids from TJT_ID_POSEBNE name the registered phrase readings, whose
  // forms are made as a compound's.
  int32_t TvoriOblike(uint32_t idVzorca, const char *filter, char *besedilo, int32_t velikost,
                      uint32_t *idOznak, int32_t prostor) override;
  // The {code, id} list after the form groups of a simple pattern.
  int32_t VrniSeznamOblik(uint32_t idVzorca, uint32_t *id, int32_t *kode, int32_t prostor) override;
  int32_t VrniPovezaneVnose(uint32_t idVzorca, uint32_t *a, uint32_t *b) override;
  // The parts of a compound pattern: their number; the arrays (any may be
  // null) must hold 255 entries. -1 for another kind or no parts.
  int32_t VrniPodatkeTipa1(uint32_t idVzorca, uint32_t *idOznakeCelote, int32_t neuporabljen,
                           uint32_t *vzorciDelov, uint32_t *oznakeDelov) override;
  // Flags, the referred pattern and the items of a referring pattern.
  int32_t VrniPodatkeTipa3(uint32_t idVzorca, T_PODATKIVNOSA *podatki) override;
  // The pattern of a lemma text by the lemma index, its candidates checked
  // by their base text.
  uint32_t PoisciVzorecLeme(const char *lema, char besednaVrsta) override;

  // ---- Pattern-data records (senses) ----------------------------------------------
  // 0; -1 with every output 0 and c '-' for a record not in the file.
  int32_t VrniPodatkeVzorca(uint32_t idPodatkov, uint32_t *a, uint8_t *b, uint8_t *c, uint32_t *d,
                            uint32_t *e, uint32_t *f) override;
  // "*" for a record not in the file, "**" when the file has no labels.
  const char *VrniOznakoVzorca(uint32_t idPodatkov) override;
  // The record whose label is the text, by the label hash table; 0.
  uint32_t PoisciVRazprsitvi(const char *oznaka) override;
  // Lists 1, 2a and 2b, 3, 4a and 4b: the values written, at most the
  // room; 0 for a record that does not hold its lists whole.
  int32_t VrniSeznamVzorca(uint32_t idPodatkov, uint32_t *vrednosti, int32_t prostor) override;
  int32_t VrniSeznamVzorca2(uint32_t idPodatkov, uint32_t *a, uint32_t *b, int32_t prostor) override;
  int32_t VrniSeznamVzorca3(uint32_t idPodatkov, uint32_t *vrednosti, int32_t prostor) override;
  int32_t VrniSeznamVzorca4(uint32_t idPodatkov, uint32_t *b, uint32_t *a, int32_t prostor) override;

  // ---- Multi-word units ----------------------------------------------------------------
  // A unit whose words would lie 40 or more tokens after the first is
  // skipped: its ids have no place in the readings' per-word arrays.
  int32_t PoisciVecbesedneZveze(int32_t steviloBesed, const TOznakaBesede *oznake, const int32_t *prvaOznaka,
                                const int32_t *steviloOznak, TOznakaBesede *izhod, int32_t prostor,
                                int32_t prvaBeseda, const JzPodatkiBesedila *podatki,
                                const char *besedilo) override;
  const char *PoisciVecbesedno(const JzPodatkiBesedila *podatki, const char *besedilo, int32_t beseda,
                               int32_t besedilniNacin, int32_t *steviloBesed) override;

  // ---- The file --------------------------------------------------------------------
  // The bounds [zacetek, konec) of a present section; false when absent.
  // Inline: every lookup starts here, many times a word.
  bool VrniMejeRazdelka(int razdelek, uint64_t *zacetek, uint64_t *konec) const {
    if (!Datoteka || razdelek < 0 || razdelek >= TPZ_STEVILO_RAZDELKOV || !OdmikiRazdelkov[razdelek])
      return false;
    if (zacetek) *zacetek = OdmikiRazdelkov[razdelek];
    if (konec) *konec = KonciRazdelkov[razdelek];
    return true;
  }
  uint32_t VrniLastnosti() const { return Lastnosti; }

  // The shared load of a pair: reads the tag table, the collection
  // dictionary's section and (with "SlovarVPomnilniku") the whole file into
  // an image of the library heap, then builds the frequent-word readings
  // through a temporary collection. 0, or -1 for a file that is missing,
  // not a collection of version 16, or whose tag table does not fit the
  // pair's table (its length not 20 * tags + 1 or not ended by a NUL); the
  // tag table is then the one slot of 19 dashes and no image is kept.
  // `slovarji` (may be null) loads the two user dictionaries.
  struct T_NALAGANJESLOVARJEV;
  static int32_t NaloziSkupnePodatke(T_TJTPARAMETRI *nastavitve, int32_t izvorniJezik, int32_t ciljniJezik,
                                     char *tabelaOznak, RNevarenOdsek *zaklepPodatkov,
                                     JzUporabniskiSlovar *slovarZbirke, JzUporabniskiSlovar *skupniSlovar,
                                     int32_t *stanjeNalaganja, const char *const *pogosteBesede,
                                     int64_t *prvaPogostaAnaliza, int64_t *steviloPogostihAnaliz,
                                     TOznakaBesede *pogosteAnalize, void **slika, size_t *velikostSlike,
                                     T_PRAVILOKONCNICE *pravila, const T_NALAGANJESLOVARJEV *slovarji);
  // The release: load state 0, the dictionaries cleared, the frequent
  // readings' sense lists and the image freed. The tag table stays.
  static void SprostiSkupnePodatke(int32_t *stanjeNalaganja, JzUporabniskiSlovar *slovarZbirke,
                                   JzUporabniskiSlovar *skupniSlovar, TOznakaBesede *pogosteAnalize,
                                   void **slika, size_t *velikostSlike, const T_NALAGANJESLOVARJEV *slovarji);

 protected:
  // A cursor over one section: every read is checked against the section's
  // end first; after a failed read every later one fails too. Over a memory
  // image it copies from the image itself, which the lookups' many small
  // reads need to be fast.
  class RBralnik {
   public:
    RBralnik() = default;
    RBralnik(RDatoteka *datoteka, uint64_t polozaj, uint64_t konec, const uint8_t *slika = nullptr,
             uint64_t velikostSlike = 0)
        : datoteka_(datoteka),
          slika_(slika),
          polozaj_(polozaj),
          konec_(slika && konec > velikostSlike ? velikostSlike : konec),
          dobro_(datoteka && polozaj <= konec_) {}
    // From memory at once (the lookups make many short reads), else from
    // the file.
    bool Bajti(void *cilj, size_t n) {
      if (!dobro_ || n > konec_ - polozaj_) return dobro_ = false;
      if (!slika_) return BajtiIzDatoteke(cilj, n);
      if (n) std::memcpy(cilj, slika_ + polozaj_, n);
      polozaj_ += n;
      return true;
    }
    // The next n bytes where they lie (over memory), else read into
    // `medpomnilnik`; null when they are cut.
    const uint8_t *Vidi(size_t n, uint8_t *medpomnilnik) {
      if (slika_ && dobro_ && n <= konec_ - polozaj_) {
        const uint8_t *p = slika_ + polozaj_;
        polozaj_ += n;
        return p;
      }
      return Bajti(medpomnilnik, n) ? medpomnilnik : nullptr;
    }
    bool Bajt(uint8_t &v) {
      if (slika_ && dobro_ && polozaj_ < konec_) {
        v = slika_[polozaj_++];
        return true;
      }
      return Bajti(&v, 1);
    }
    bool U16(uint16_t &v) {
      uint8_t b[2];
      if (!Bajti(b, 2)) return false;
      v = PreberiU16(b);
      return true;
    }
    bool U32(uint32_t &v) {
      uint8_t b[4];
      if (!Bajti(b, 4)) return false;
      v = PreberiU32(b);
      return true;
    }
    bool Preskoci(uint64_t n) {
      if (!dobro_ || n > konec_ - polozaj_) return dobro_ = false;
      polozaj_ += n;
      return true;
    }
    bool Dobro() const { return dobro_; }
    uint64_t Polozaj() const { return polozaj_; }
    uint64_t Ostane() const { return dobro_ ? konec_ - polozaj_ : 0; }

   private:
    bool BajtiIzDatoteke(void *cilj, size_t n);
    RDatoteka *datoteka_ = nullptr;
    const uint8_t *slika_ = nullptr;
    uint64_t polozaj_ = 0;
    uint64_t konec_ = 0;
    bool dobro_ = false;
  };
  // A cursor at an offset into a section; a failed one when the section is
  // absent or the offset lies beyond it.
  RBralnik Razdelek(int razdelek, uint64_t odmik) const {
    uint64_t zacetek, konec;
    if (!VrniMejeRazdelka(razdelek, &zacetek, &konec) || odmik >= konec - zacetek) return RBralnik();
    return RBralnik(Datoteka.get(), zacetek + odmik, konec, Slika, VelikostSlike);
  }

  // The head of an entry, up to its lemma text.
  struct T_GLAVAGESLA {
    uint8_t zastavice = 0;
    uint8_t dolzinaLeme = 0;
    uint8_t steviloIzpeljav = 0;
    uint32_t idIzpeljave = 0;
    uint16_t steviloZvez = 0;
    uint32_t idVzorca = 0;
  };
  // Reads the head of the entry at a lemma id (not 0, top bit clear) and
  // leaves the cursor at its lemma text; false when the record up to the
  // end of its lemma does not lie in the entry section.
  bool PreberiGlavoGesla(uint32_t idLeme, T_GLAVAGESLA &glava, RBralnik &bralnik) const;
  // The flags of that head, or -1 when PreberiGlavoGesla would fail.
  int ZastaviceGesla(uint32_t idLeme) const;
  // The kind and base text of a pattern, unscrambled into `osnova` (256
  // bytes), and the cursor after it; false for a record not in the pattern
  // section.
  bool PreberiOsnovo(uint32_t idVzorca, uint8_t &vrsta, RBralnik &bralnik, char *osnova) const;
  // The cursor at list 1 of a pattern-data record and its two counts; false
  // for a record not in its section.
  bool PreberiGlavoPodatkov(uint32_t idPodatkov, uint8_t &c1, uint8_t &c2, RBralnik &bralnik) const;
  // The cursor after a record's lists 1, 2a and 2b; false when they are cut.
  bool PreskociSeznama12(uint32_t idPodatkov, RBralnik &bralnik) const;
  // The cursor at a record's u16 counts of lists 3 and 4 (after its label).
  bool PreberiSeznama34(uint32_t idPodatkov, uint16_t &e, uint16_t &n, RBralnik &bralnik) const;

  std::unique_ptr<RDatoteka> Datoteka;
  // The memory the lookups read the file from: the image the collection is
  // over, or the view of its disk file; null when the disk file could not
  // be mapped (then they read through the block cache).
  const uint8_t *Slika = nullptr;
  size_t VelikostSlike = 0;
  uint32_t OdmikiRazdelkov[TPZ_STEVILO_RAZDELKOV] = {};
  uint64_t KonciRazdelkov[TPZ_STEVILO_RAZDELKOV] = {};
  uint64_t VelikostDatoteke = 0;
  uint32_t Lastnosti = 0;
  uint32_t Zig = 0;
  const T_POSEBNOGESLO *PosebnaGesla;
  // The rows of the special entries by the first letter of their form
  // (ASCII folded) and its length, each group in table order: group
  // PredalPosebnih(c, n)'s are VrsticePosebnih[ZacetkiPosebnih[g] ..
  // ZacetkiPosebnih[g + 1]), the last length's group holding the longer
  // forms too. Each keeps its form's length, which folding the case does
  // not change. The wildcard rows, which answer every word, apart.
  struct T_VRSTICAPOSEBNIH {
    uint32_t vrstica;
    uint32_t dolzina;
  };
  static constexpr size_t kDolzinePosebnih = 32;
  static size_t PredalPosebnih(unsigned char prva, size_t dolzina);
  std::vector<T_VRSTICAPOSEBNIH> VrsticePosebnih;
  std::vector<uint32_t> ZacetkiPosebnih;
  std::vector<uint32_t> ZvezdicePosebnih;
  RPogledDatoteke Pogled;

 private:
  // Checks the header and the section table and reads the parameter list:
  // 0 or a TJT_ZBIRKA_ code.
  int32_t PreberiGlavo();
  // Walks the trie for one coded spelling and appends the readings of the
  // first matching group; false once the array is full.
  bool PoisciVDrevesu(const uint8_t *simboli, int32_t n, uint32_t prehod, TOznakaBesede *oznake,
                      int64_t prostor, int32_t brezPomenov, int32_t preskociOznacene, int32_t &stevilo);
  void IzpolniPosebno(T_POSEBNAANALIZA &p, const T_POSEBNOGESLO &g);
  void KazaloPosebnih();

  // Forms of patterns: into a buffer of kVelikostOblike bytes, `globina`
  // patterns deep; false when none is made.
  struct T_DELVZORCA;
  // A compound's part count, whole template and parts (room for 255);
  // false when they are cut.
  bool PreberiDele(RBralnik &r, uint8_t &m, char *celota, T_DELVZORCA *deli);
  // The next form group of a simple pattern: its tag count (0 ends the
  // list) and its form, the base text's kept part and the ending, into
  // `oblika` (kVelikostOblike bytes); false when the group is cut or keeps
  // more than the base text. The cursor is left at the group's tags.
  static bool PreberiSkupino(RBralnik &r, const char *osnova, uint8_t &oznak, char *oblika);
  // The extra data {u32, u32, byte M, M items} of an entry or a referring
  // pattern (at most 10 items kept); false when it is cut.
  static bool PreberiPodatkeVnosa(RBralnik &r, T_PODATKIVNOSA &p);
  bool Tvori(uint32_t idVzorca, const char *oznaka, uint32_t *idOznake, int32_t strogo, int globina,
             char *izhod);
  bool TvoriPreprosto(RBralnik &r, const char *osnova, const char *oznaka, uint32_t *idOznake, int32_t strogo,
                      char *izhod);
  bool TvoriSestavljeno(RBralnik &r, const char *oznaka, uint32_t *idOznake, int32_t strogo, int globina,
                        char *izhod);
  enum { NAPOTENA_NIC, NAPOTENA_OBLIKA, NAPOTENA_OSNOVA };
  int TvoriNapoteno(RBralnik &r, const char *osnova, const char *oznaka, uint32_t *idOznake, int32_t strogo,
                    int globina, char *izhod);
  // TvoriOblike `globina` patterns deep; `stevilo` receives the forms written.
  int32_t Oblike(uint32_t idVzorca, const char *filter, char *besedilo, int32_t velikost, uint32_t *idOznak,
                 int32_t prostor, int globina, int32_t &stevilo);
  int32_t OblikeSestavljenega(const char *celota, const T_DELVZORCA *deli, int32_t m, char *besedilo,
                              int32_t velikost, uint32_t *idOznak, int32_t prostor, int globina,
                              int32_t &stevilo);
  // The units of one entry for the reading at `prva` of the first word.
  struct T_ISKANJEZVEZ;
  bool ZvezeGesla(T_ISKANJEZVEZ &iskanje, uint32_t idLeme, int32_t prva);

 public:
  static constexpr size_t kVelikostOblike = 1024;

 private:
  static constexpr size_t kVelikostLeme = 512;
  char lema_[kVelikostLeme] = {};
  char naglas_[256] = {};
  char oblika_[kVelikostOblike] = {};
  char oznakaVzorca_[256] = {};
  char skrcena_[kVelikostOblike] = {};
  int32_t proracun_ = 0;  // patterns the running form may still read
};

// What the shared load does with the pair's user dictionaries; any member
// may be null (nothing is done).
struct JzZbirka2::T_NALAGANJESLOVARJEV {
  // The collection dictionary from its section, the file positioned at its
  // start; `konec` is the section's end.
  int32_t (*NaloziIzRazdelka)(JzUporabniskiSlovar *slovar, RDatoteka &datoteka, uint64_t konec);
  // The collection dictionary from the collection folder's files, when the
  // file has no section; the shared dictionary from the shared folder. The
  // load's temporary collection resolves the lists' keys and tags.
  int32_t (*NaloziSlovarZbirke)(JzUporabniskiSlovar *slovar, const T_TJTPARAMETRI *nastavitve,
                                JzZbirka0 *zbirka);
  int32_t (*NaloziSkupniSlovar)(JzUporabniskiSlovar *slovar, const T_TJTPARAMETRI *nastavitve,
                                JzZbirka0 *zbirka);
  // Clears a loaded dictionary at the release.
  void (*Pocisti)(JzUporabniskiSlovar *slovar);
};
