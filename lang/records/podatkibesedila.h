// The text record: how the tokenizer, the tagger, the parser and the result
// writer hand one chunk of text to each other. Parallel arrays per sentence,
// per segment and per word, one array of readings and a pool of strings.
//
// Filling an entry: write its fields at index `stevilo...` (the entry being
// filled; every count stays below its capacity), then commit it with
// DodajPoved, DodajSegment or DodajBesedo. The record stores the stages'
// codes unchanged.
#pragma once

#include <cstddef>
#include <cstdint>

#include "lang/common/rsgml.h"
#include "lang/common/zapisi.h"

class JzZbirka;
class JzZbirka0;
class RNizA;

// The record's own failure: no memory for an array or the pool.
constexpr int32_t NAPAKA_ZAPIS_POMNILNIK = static_cast<int32_t>(0x80a00001u);

// Word classes (razredBesede) as the tokenizer writes them.
constexpr int32_t RAZRED_BESEDA = 0;
constexpr int32_t RAZRED_LOCILO = 1;
constexpr int32_t RAZRED_NEKONCNA_PIKA = 2;  // a full stop that does not end its sentence

// Bits of povedZastavice.
constexpr uint8_t POVED_V_NAVEDKU = 1;
constexpr uint8_t POVED_ZACNE_NAVEDEK = 2;
constexpr uint8_t POVED_KONCA_NAVEDEK = 4;

// The sizes every stage initialises a record with.
constexpr int32_t ZAPIS_POVEDI = 100;
constexpr int32_t ZAPIS_SEGMENTI = 100;
constexpr int32_t ZAPIS_BESEDE = 2000;
constexpr int32_t ZAPIS_OZNAKE = 60000;
constexpr int32_t ZAPIS_NIZI = 50000;

// One multi-word proper name that begins at a word (PoisciImenskeZveze).
constexpr int32_t IMENSKA_ZVEZA_BESEDILO = 500;
struct T_IMENSKAZVEZA {
  int32_t vrsta;         // 1 a combination of words, 2 a single proper name
  int32_t steviloBesed;  // words covered from the given word on
  // Kind 2: 1 a sense label, 0 the lemma. Kind 1: the weight 0, -5, -10 or
  // -15 (lower is weaker), 5 a personal name labelled by its sense.
  int32_t vrednost;
  int32_t rezervirano;  // 0
  // 0 a single name or an agreeing pair, 1 a company name or a pair that
  // does not agree, 2 a name and a capitalised word the dictionary lacks.
  int32_t izvor;
  char besedilo[IMENSKA_ZVEZA_BESEDILO];  // NUL-terminated, at most 499 bytes
};

// JzPodatkiBesedila is defined in: podatkibesedila.cpp (sizing, growth, the pool, copies, offsets),
// lang/dictionaries/izpisbesed.cpp (the query text, which reads the collection),
// lang/dictionaries/imenskezveze.cpp (proper-name combinations, which read it too),
// lang/parser/strukture.cpp (the structure views, which read tree texts).
class JzPodatkiBesedila : public RSgml {
 public:
  JzPodatkiBesedila() = default;
  JzPodatkiBesedila(const JzPodatkiBesedila &) = delete;
  JzPodatkiBesedila &operator=(const JzPodatkiBesedila &) = delete;
  // Takes over every buffer; the source is left as a new record.
  JzPodatkiBesedila(JzPodatkiBesedila &&vir) noexcept;
  virtual ~JzPodatkiBesedila();

  // NO-CALLER: nothing in the system asks for a query text yet.
  // Writes this record's words (class 0) into `izhod` as a query text: each
  // word's bytes from `besedilo` and, when its first reading has a lemma,
  // '#' and the lemma (common verbs of the collection's language left out).
  // `filter` leaves out pronouns, auxiliaries, prepositions, particles and
  // conjunctions. With `razsiritve` the base forms of the senses' other
  // entries in `oznaceni` (the tagged record) follow as " (...)^0.8". A
  // word is begun only with 200 bytes of room and written whole or not at
  // all; the text is NUL-terminated. Returns 0.
  virtual int32_t IzpisiBesede(const char *besedilo, const JzPodatkiBesedila *oznaceni, JzZbirka0 *zbirka,
                               char *izhod, int32_t kapaciteta, bool filter, bool razsiritve);

  // NO-CALLER: the multi-word proper names that begin at word `beseda`, by
  // the readings the tagger left: company names, first names with surnames
  // (double first names too), names labelled by their sense, and a first
  // name before a capitalised word the dictionary does not know. At most
  // `kapaciteta` records go to `zapisi`; the number found is returned, so
  // that a caller can make room for them all. 0 for a word past the end or
  // without readings.
  int32_t PoisciImenskeZveze(int32_t beseda, const char *besedilo, JzZbirka *zbirka, T_IMENSKAZVEZA *zapisi,
                             int32_t kapaciteta) const;

  // NO-CALLER: the structure views of a sentence's segment texts. In the
  // bracket view every clause is a group "[[" c k s "|" ... "]]" (c the
  // connective letter, k the clause letter, s a second letter) holding its
  // words from `izvor` (the chunk's text) and its subordinate clauses in
  // word order. Each segment is shown once: `uporabljeni` has a flag per
  // segment of the record.
  //
  // One segment's text: 0, or -1 (output empty) when a segment it refers to
  // has no text. *najmanjsi (may be null) gets its smallest word position,
  // -1 when it shows none.
  int32_t PretvoriSegment(const char *besedilo, int32_t segment, const char *izvor, RNizA &izhod,
                          uint8_t *uporabljeni, int32_t *najmanjsi) const;
  // The sentence's view: its segments that no other refers to, in order.
  // 0; -1 when the sentence has no text; else PretvoriSegment's failure.
  int32_t SestaviStrukturo(int32_t poved, const char *izvor, RNizA &izhod) const;
  // The view as HTML, one font colour per nesting level, the word texts
  // escaped: 0; 253 empty view; 254 the view failed; 255 no text.
  int32_t ZapisiStrukturoHTML(int32_t poved, const char *izvor, RNizA &izhod) const;
  // The view as an SVG text element titled "S-struktura", one line height
  // per level: the deepest level; -1 no text; -2 the view failed; -3 empty
  // view. Numbers are integers, the same in every locale, so the
  // collection's locale changes nothing.
  int32_t ZapisiStrukturoSVG(int32_t poved, const char *izvor, RNizA &izhod, JzZbirka *zbirka) const;
  // The sentence's segment texts as one tree text, every clause reference
  // replaced by the analysis it names, into `izhod` (kapaciteta bytes):
  // 0; 254 it does not fit; 255 a reference repeats, is out of range or
  // names a segment or analysis without text. The output is empty after a
  // failure. With `nadaljevanja` continuation segments too; with
  // `alternative` every analysis of a segment.
  int32_t RazsiriPoved(int32_t poved, char *izhod, int32_t kapaciteta, bool nadaljevanja,
                       bool alternative) const;

  // Sizes the record and empties it; buffers whose size is unchanged are
  // kept. A size below 1 or a failed allocation gives NAPAKA_ZAPIS_POMNILNIK.
  int32_t Inicializiraj(int32_t povedi, int32_t segmenti, int32_t besede, int32_t oznake, int32_t nizi);
  // Makes this record a copy of `vir`: every sentence, segment and word
  // entry; with `polno` also the readings (each with its own copy of its
  // further senses) and the pool, else no readings and an empty pool.
  // 0, or -1 when the record cannot be sized.
  int32_t Kopiraj(const JzPodatkiBesedila &vir, bool polno);

  // Commit the entry being filled, growing the group by 100 entries when
  // the next one would reach the capacity: 0, or NAPAKA_ZAPIS_POMNILNIK with
  // the count and the arrays unchanged.
  int32_t DodajPoved();
  // Virtual so that a test can refuse it.
  virtual int32_t DodajSegment();
  int32_t DodajBesedo();
  // Room for n more readings, growing the array (new entries zeroed): 0, or
  // NAPAKA_ZAPIS_POMNILNIK with the readings unchanged.
  int32_t ZagotoviOznake(int32_t n);

  // Copies a NUL-terminated string into the pool: its offset, or -1.
  int32_t DodajNiz(const char *niz);
  // Room for n more bytes in the pool: 0 or NAPAKA_ZAPIS_POMNILNIK.
  int32_t ZagotoviProstor(int32_t n);
  // The pool's string at an offset ("" for 0).
  const char *VrniNiz(int32_t odmik) const { return zaloga + odmik; }

  // Frees the further senses of the readings in use and sets their count to 0.
  void PocistiOznake();

  // Turns the words' byte offsets and lengths in `besedilo` (the chunk's
  // library text) into positions in its decoded text: UTF-16 units with the
  // full entity table, code-page-1250 bytes with the small one. Returns 0.
  static int32_t PopraviOdmikeEntitet(JzPodatkiBesedila *zapis, const char *besedilo, bool polnaTabela);

  // The caller value of the request, stored by the tokenizer.
  uint64_t uporabniskaVrednost = 0;

  // The pool: NUL-terminated strings addressed by byte offsets; offset 0 is
  // the empty string and means "no text".
  int32_t kapacitetaZaloge = 0;
  int32_t dolzinaZaloge = 0;
  char *zaloga = nullptr;

  // Readings; a word's readings are consecutive. The record owns the
  // further-sense lists of its readings.
  int32_t kapacitetaOznak = 0;
  int32_t steviloVsehOznak = 0;
  TOznakaBesede *oznake = nullptr;

  int32_t kapacitetaPovedi = 0;
  int32_t steviloPovedi = 0;
  int32_t *povedPrviSegment = nullptr;
  int32_t *povedSteviloSegmentov = nullptr;
  int32_t *povedBesedilo = nullptr;   // pool offset of the analysis text, 0 none
  int32_t *povedOmejitev = nullptr;   // the parser's limit flag
  uint8_t *povedZastavice = nullptr;  // POVED_...

  int32_t kapacitetaSegmentov = 0;
  int32_t steviloSegmentov = 0;
  int32_t *segmentPrvaBeseda = nullptr;
  int32_t *segmentSteviloBesed = nullptr;
  int32_t *segmentBesedilo = nullptr;      // pool offset of the tree text, 0 none
  int32_t *segmentNadaljevanje = nullptr;  // 1: continues a clause of an earlier segment
  uint8_t *segmentPovezava = nullptr;      // the parser's link code

  int32_t kapacitetaBesed = 0;
  int32_t steviloBesed = 0;
  int32_t *odmikBesede = nullptr;    // byte offset in the chunk's text
  int32_t *dolzinaBesede = nullptr;  // bytes
  int32_t *razredBesede = nullptr;   // RAZRED_...
  int32_t *vrstaBesede = nullptr;    // the tokenizer's recognizer code; -(k + 1) forced cut k
  int32_t *steviloOznak = nullptr;
  int32_t *prvaOznaka = nullptr;
  int32_t *izbranaOznaka = nullptr;  // index among the word's readings
  int32_t *izbraniPomen = nullptr;   // sense id, 0 none

 private:
  void SprostiVse();
  // The most readings the record held when it was cleared. Lists are owned
  // only by readings in use (those past the count are never kept between
  // paragraphs), so the last free need not read the rest of the array,
  // whose pages were never touched.
  int32_t najvecOznak_ = 0;
  // The most words the record held since its word classes were last
  // cleared: the classes and kinds are only written at or below the count,
  // so a clear need not go past it.
  int32_t najvecBesed_ = 0;
  // The entries the blocks of each group hold, at least its capacity.
  int32_t blokPovedi_ = 0;
  int32_t blokSegmentov_ = 0;
  int32_t blokBesed_ = 0;
};
