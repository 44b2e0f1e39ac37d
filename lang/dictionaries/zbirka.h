// The dictionary collection of a language pair: the one interface through
// which the tokenizer, the tagger, the parser and the query functions reach
// every dictionary. JzZbirka gives each operation a harmless default, so a
// partial collection still answers; JzZbirka0 (zbirka0.h) answers what is
// not bound to the collection file, and the file collection the rest.
//
// Texts are library text (entity-coded, NUL-terminated). Ids are unsigned
// 32-bit in these spaces:
//   0                        no lemma
//   1 .. 0x7FFFFFFF          a dictionary entry
//   0x80000000 + k           a lemma guessed by ending rule k
//   0xE0000000 + k           special reading k of the object's registry
//   0xF0000000 + k           entry k of the shared dictionary's list DO
// A tag id is the byte offset of its 20-byte slot in the pair's tag table.
// Output texts live in buffers of the collection and are overwritten by the
// next call of the same operation.
#pragma once

#include <cstddef>
#include <cstdint>

#include "lang/common/zapisi.h"

class JzPodatkiBesedila;
struct T_TJTUPORABNISKIZAPIS;

// Id spaces.
constexpr uint32_t TJT_ID_UGANJENE = 0x80000000u;   // guessed lemmas
constexpr uint32_t TJT_ID_POSEBNE = 0xE0000000u;    // special readings
constexpr uint32_t TJT_ID_DODATNE = 0xF0000000u;    // shared dictionary's DO entries
constexpr uint32_t TJT_MASKA_OZNAKE = 0x3FFFFFFFu;  // the tag bits of a tag id

// Language indices of a pair, and their two-letter codes for file names.
constexpr int32_t TJT_JEZIK_SL = 0;
constexpr int32_t TJT_JEZIK_DE = 1;
constexpr int32_t TJT_JEZIK_EN = 2;
constexpr int32_t TJT_JEZIK_IT = 3;
constexpr int32_t TJT_JEZIK_FR = 4;
constexpr int32_t TJT_JEZIK_LA = 5;
constexpr int32_t TJT_JEZIK_HR = 6;
constexpr int32_t TJT_JEZIK_ES = 7;
constexpr int32_t TJT_JEZIK_PT = 8;
constexpr int32_t TJT_JEZIK_CS = 9;
constexpr int32_t TJT_JEZIK_SQ = 10;
// "SL", "DE" ...; null for an index outside the table.
const char *VrniKodoJezikaZbirke(int32_t jezik);

// The extra data of an entry (its argument frame) or of a referring
// pattern. Callers on the parser side call it T_PoDaTkIpReDlOgE.
constexpr size_t TJT_NAJVEC_POSTAVK = 10;
struct T_PODATKIVNOSA {
  int32_t prvaVrednost;
  int32_t drugaVrednost;
  int32_t stevilo;  // items filled, at most 10
  uint8_t prviBajti[TJT_NAJVEC_POSTAVK];
  uint8_t drugiBajti[TJT_NAJVEC_POSTAVK];
  int32_t prveVrednosti[TJT_NAJVEC_POSTAVK];
  int32_t drugeVrednosti[TJT_NAJVEC_POSTAVK];
  int32_t tretjeVrednosti[TJT_NAJVEC_POSTAVK];
};
static_assert(sizeof(T_PODATKIVNOSA) == 152);

// The tag of 19 dashes: the first tag of every table, and the answer of a
// collection without one.
inline constexpr char TJT_PRAZNA_OZNAKA[] = "-------------------";

class JzZbirka {
 public:
  JzZbirka();
  JzZbirka(const JzZbirka &) = delete;
  JzZbirka &operator=(const JzZbirka &) = delete;
  virtual ~JzZbirka() = default;

  // Readings of one of the frequent words, from the prepared table.
  virtual int32_t VrniPogosteAnalize(const char *beseda, TOznakaBesede *oznake, int32_t prostor);
  // Readings of a word form; brezPomenov drops the sense lists,
  // preskociOznacene leaves out tags holding '0' or '1'. The records must
  // be initialised (TJTInicializirajOznake) before the call.
  virtual int32_t PoisciBesedo(const char *beseda, TOznakaBesede *oznake, int64_t prostor,
                               int32_t brezPomenov, int32_t preskociOznacene);
  // Multi-word readings starting at the window's first word; the per-word
  // arrays are indexed from that word.
  virtual int32_t PoisciVecbesedneZveze(int32_t steviloBesed, const TOznakaBesede *oznake,
                                        const int32_t *prvaOznaka, const int32_t *steviloOznak,
                                        TOznakaBesede *izhod, int32_t prostor, int32_t prvaBeseda,
                                        const JzPodatkiBesedila *podatki, const char *besedilo);
  // Tag in letters to tag id; a new tag is added to the pair's table.
  virtual uint32_t VrniIdOznake(const char *oznaka);
  // Readings of a word missing from the dictionary, by ending rules.
  virtual int32_t UganiPoKoncnici(const char *beseda, TOznakaBesede *oznake, int32_t prostor);
  // Tag id (bits 30 and 31 ignored) to the tag in letters.
  virtual const char *VrniMsd(uint32_t idOznake);
  // The lemma text cut before its tag part; mode 1 also before " (",
  // mode 2 also without accents.
  virtual const char *VrniLemoBrezOznak(uint32_t idLeme, const char *beseda, int32_t dolzina, int32_t nacin);
  // The label of a pattern-data record.
  virtual const char *VrniOznakoVzorca(uint32_t idPodatkov);
  // The form of a pattern for a tag (null tag: the base text).
  virtual const char *TvoriObliko(uint32_t idVzorca, const char *oznaka, uint32_t *idOznake, int32_t strogo);
  // Every form of a pattern whose tag passes the filter, NUL-separated and
  // ended by an empty text, with their tag ids: 0 or a TJT_OBLIKE_ code.
  virtual int32_t TvoriOblike(uint32_t idVzorca, const char *filter, char *besedilo, int32_t velikost,
                              uint32_t *idOznak, int32_t prostor);
  // The linked id pairs of a linked pattern (at most 10).
  virtual int32_t VrniPovezaneVnose(uint32_t idVzorca, uint32_t *a, uint32_t *b);
  // The accented pronunciation of an accent id, or null.
  virtual const char *VrniNaglas(uint32_t idNaglasa);
  // The accent id of the linked form of a reading whose tag begins "Sq";
  // the third argument is the reading's pattern-data id (its sense).
  virtual uint32_t PoisciPovezanoObliko(int32_t stikalo, uint32_t idOznake, uint32_t idLeme);
  // 1 when the two tags agree letter by letter, '?' matching any letter.
  virtual int32_t PrimerjajOznaki(uint32_t prva, uint32_t druga);
  virtual int32_t VrniVrstoGesla(uint32_t idLeme);
  virtual int32_t VrniLastnostGesla(uint32_t idLeme);
  virtual uint32_t PoisciVzorecLeme(const char *lema, char besednaVrsta);
  virtual int32_t VrniSeznamVzorca(uint32_t idPodatkov, uint32_t *vrednosti, int32_t prostor);
  virtual int32_t VrniIzpeljavo(uint32_t idLeme, uint32_t *idIzpeljave);
  virtual int32_t VrniSeznamOblik(uint32_t idVzorca, uint32_t *id, int32_t *kode, int32_t prostor);

  // The user dictionaries of the pair.
  virtual const char *PoisciUporabniski1(const char *beseda);
  virtual int32_t DodajUporabniski1(const char *beseda, const char *vrednost);
  virtual const char *VrniUporabniske2(const char *beseda);
  virtual int32_t DodajUporabniski2(const char *beseda, const char *vrednost);
  virtual const char *VrniUporabniske3(uint32_t idLeme, uint32_t idOznake);
  virtual int32_t DodajUporabniski3(uint32_t idLeme, const char *vrednost);
  // A unit of list ZV at the segment's word; `oznaka` has room for 20 bytes.
  virtual int32_t PoisciUporabniskoZvezo(const JzPodatkiBesedila *podatki, int32_t segment, int32_t odmik,
                                         const char **lema, char *oznaka);
  virtual int32_t PoisciUporabniskoZvezo2(const char *besedilo, const JzPodatkiBesedila *podatki,
                                          int32_t segment, int32_t odmik, const int32_t **vrste,
                                          const int32_t **stevke, const int32_t **vrednosti);
  virtual int32_t VrniUporabniskeZapise(const T_TJTUPORABNISKIZAPIS **zapisi);
  virtual uint32_t PreslikajUporabniski(uint32_t idLeme);
  // Readings of list DO appended after the record's readings.
  virtual int32_t PoisciUporabniskoZaporedje(int32_t beseda, JzPodatkiBesedila *podatki,
                                             const char *besedilo);

  // The distinct lemmas of a word, with their sense ids when all three
  // sense outputs are given.
  virtual int32_t VrniLeme(const char *beseda, uint32_t *idLem, int32_t prostorLem, uint64_t *prviPomen,
                           uint64_t *steviloPomenov, uint32_t *pomeni, int32_t prostorPomenov);
  // The lemma text into the caller's buffer; a guessed lemma is made from
  // the word form (dolzina -1: up to its NUL).
  virtual int32_t VrniLemo(uint32_t idLeme, char *izhod, int32_t velikost, const char *beseda,
                           int32_t dolzina);
  // A key of a lemma and a tag joined by '+' to lemma id and tag id: 0, or
  // -1 with lemma id 0 and tag id 0xFFFFFFFF.
  virtual int32_t PoisciGeslo(const char *kljuc, uint32_t *idLeme, uint32_t *idOznake);
  virtual int32_t VrniPodatkeTipa1(uint32_t idVzorca, uint32_t *idOznakeCelote, int32_t neuporabljen,
                                   uint32_t *vzorciDelov, uint32_t *oznakeDelov);
  virtual int32_t VrniPodatkeGesla(uint32_t idLeme, T_PODATKIVNOSA *podatki);
  virtual int32_t VrniPodatkeTipa3(uint32_t idVzorca, T_PODATKIVNOSA *podatki);
  // The fields of a pattern-data record (a sense id of a reading, never a
  // lemma id), in the file's order: b the byte at +0, a the u32 at +1, c the
  // byte at +5, d, e and f the u32s after it. Any output may be null.
  virtual int32_t VrniPodatkeVzorca(uint32_t idPodatkov, uint32_t *a, uint8_t *b, uint8_t *c, uint32_t *d,
                                    uint32_t *e, uint32_t *f);
  virtual int32_t VrniSeznamVzorca2(uint32_t idPodatkov, uint32_t *a, uint32_t *b, int32_t prostor);
  virtual uint32_t VrniVzorec(uint32_t idLeme);
  // Value k of the collection file's parameter list; 0 beyond it.
  virtual int32_t VrniParameter(int32_t k);
  // Readings of the built-in special entries; at most 12 items are filled.
  virtual int32_t DodajPosebneAnalize(const char *beseda, T_POSEBNAANALIZA *postavke,
                                      const TOznakaBesede *oznake, int32_t steviloOznak);
  virtual const char *PoisciPosebnoGeslo(const char *prva, const char *druga);
  virtual const char *PoisciVecbesedno(const JzPodatkiBesedila *podatki, const char *besedilo, int32_t beseda,
                                       int32_t besedilniNacin, int32_t *steviloBesed);
  // The collection file's stamp, a day number.
  virtual uint32_t VrniZig();
  // Lemmas of a text of two or three words: the dictionary's, else special
  // ids of the phrase (arguments as VrniLeme).
  virtual int32_t VrniLemeZveze(const char *besedilo, uint32_t *idLem, int32_t prostorLem,
                                uint64_t *prviPomen, uint64_t *steviloPomenov, uint32_t *pomeni,
                                int32_t prostorPomenov);
  virtual int32_t VrniSeznamVzorca3(uint32_t idPodatkov, uint32_t *vrednosti, int32_t prostor);
  virtual int32_t VrniSeznamVzorca4(uint32_t idPodatkov, uint32_t *b, uint32_t *a, int32_t prostor);
  virtual uint32_t PoisciVRazprsitvi(const char *oznaka);
  // Labelled texts: items of a kind and the offset of their text, texts
  // from offset 1 of the buffer. VrniOpisGesla takes the entry's
  // pattern-data id.
  virtual int32_t VrniOpisGesla(uint32_t idLeme, uint64_t *vrste, uint64_t *odmiki, int32_t prostor,
                                char *besedilo, int32_t velikost);
  virtual int32_t VrniVseOblike(uint32_t idLeme, uint64_t *vrste, uint64_t *odmiki, int32_t prostor,
                                char *besedilo, int32_t velikost);
  // True when the caller asked the running analysis to stop; the parser's
  // searches poll it.
  virtual bool JePrekinjeno();

  // A number that no other collection object of the process has had. What
  // is resolved against a collection is cached under it, never under the
  // object's address, which a later collection may take.
  uint64_t VrniIdentiteto() const { return identiteta_; }

 private:
  uint64_t identiteta_;
};

// What TvoriOblike returns besides 0.
constexpr int32_t TJT_OBLIKE_NIOBLIKE = -1;  // no form passed the filter
constexpr int32_t TJT_OBLIKE_BESEDILO = -2;  // the text buffer is too small
constexpr int32_t TJT_OBLIKE_VRSTA = -4;     // a pattern kind without a form list
constexpr int32_t TJT_OBLIKE_PROSTOR = -5;   // more forms than tag ids
constexpr int32_t TJT_OBLIKE_NIVZOREC = -6;  // not a pattern id, or a compound without parts
constexpr int32_t TJT_OBLIKE_ZUNAJ = -7;     // the pattern lies beyond the file

// Two tags compared over at most n letters, '?' on either side matching
// any letter: 1 when n letters agreed, or when `a` ended where `b` ends.
// Letters past the end of `b` count as its end.
int32_t PrimerjajZVprasaji(const char *a, const char *b, int32_t n);

// The 32-bit hash of a text for the label hash table.
uint32_t IzracunajZgoscenoVrednost(const char *besedilo);

// The first letter of a tag to the number of its part of speech: S 1, G 2,
// P 3, R 4, Z 5, D 6, V 7, L 8, M 9, K 10, O 11, E 12; -1 for any other.
int32_t VrniStevilkoBesedneVrste(char crka);
