// The collection writer: builds a whole collection file (header, the tag
// table, the collection dictionary's section when given, the word trie,
// patterns of every kind, entries with their derivations, extra records and
// multi-word units, pattern-data records, the lemma index, accents, the
// parameter list and the label hash table) from a lexicon held in memory.
//
// Records refer to each other by handles (T_SKLIC) that the writer turns
// into file ids when it lays the file out, so a record may name one added
// after it. Texts are library text (entity-coded); tags are given in
// letters and numbered in the order they are first added, after the tag of
// 19 dashes. Adders check what the format can hold: the first failure is
// kept and returned by Zapisi (and by DodajBranje at once).
//
// Building a lexicon:
//   JzPisecZbirke p;
//   auto lema = p.DodajGeslo("cesta");
//   JzPisecZbirke::T_VZOREC v;
//   v.osnova = "cesta";
//   v.oblike = {{"cesta", "Sozei"}, {"ceste", "Sozer"}};
//   p.NastaviVzorecGesla(lema, p.DodajVzorec(v));
//   p.DodajBranje("cesta", lema, "Sozei", p.DodajNaglas("#c&eacute;|sta"));
//   p.DodajBranje("ceste", lema, "Sozer");
//   p.Zapisi(u"/pot/LRSLSL.TPZ");
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/tokovi/datoteka.h"
#include "lang/dictionaries/zbirka.h"

// A u32 field of the file: a value as it is, or a record of the lexicon (its
// handle, counted from 1) whose id the writer fills in. The handle 0 of
// every kind, like the value 0, writes 0.
struct T_SKLICLEKSIKONA {
  enum Vrsta : uint8_t { VREDNOST, GESLO, VZOREC, PODATKI, NAGLAS };
  Vrsta vrsta = VREDNOST;
  uint32_t v = 0;
  T_SKLICLEKSIKONA() = default;
  T_SKLICLEKSIKONA(uint32_t vrednost) : v(vrednost) {}  // NOLINT: a plain value is a field too
  T_SKLICLEKSIKONA(Vrsta k, uint32_t i) : vrsta(k), v(i) {}
  bool operator==(const T_SKLICLEKSIKONA &) const = default;
};

// JzPisecZbirke is defined in: pisec.cpp (records, their layout and writing), pisectsv.cpp (reading the
// lexicon TSVs).
class JzPisecZbirke {
 public:
  using T_SKLIC = T_SKLICLEKSIKONA;

  // An item {byte, byte, u32, u32, u32} of an extra record or of a
  // referring pattern.
  struct T_POSTAVKA {
    uint8_t prvi = 0, drugi = 0;
    T_SKLIC a, b, c;
  };
  // The extra record of an entry (its argument frame); at most 10 items are
  // read back.
  struct T_PODATKIGESLA {
    T_SKLIC prva, druga;
    std::vector<T_POSTAVKA> postavke;
  };
  // A multi-word unit stored with the entry of its first word.
  struct T_BESEDAZVEZE {
    T_SKLIC lema;
    uint32_t velikost = 0;  // 1: the word is expected in lower case
    std::string msd;        // tag template, digits tie positions
  };
  struct T_RAZLICICAZVEZE {
    T_SKLIC lema;
    std::vector<T_SKLIC> pomeni;
  };
  struct T_ZVEZA {
    T_SKLIC lema;  // the entry of the whole unit
    std::string msd;
    std::vector<T_SKLIC> pomeni;
    std::vector<T_BESEDAZVEZE> besede;  // every word, the first included (at most 127)
    std::vector<T_RAZLICICAZVEZE> razlicice;
  };

  // An inflection pattern. Kind 0 (simple): forms with their tags; forms
  // with the same kept part and ending share one group, groups in order of
  // first appearance, so the first form given for a tag is the one made.
  // Kind 1 (compound): the whole's tag template and its parts. Kind 2
  // (linked): id pairs. Kind 3 (referring): flags, the referred pattern and
  // items.
  struct T_OBLIKA {
    std::string oblika;
    std::string msd;
  };
  struct T_DEL {
    T_SKLIC vzorec;
    uint32_t velikost = 0;  // 0 none, 1 capital first letter, 2 capital first word
    std::string msd;
  };
  struct T_VZOREC {
    uint8_t vrsta = 0;
    std::string osnova;
    // The part of speech under which the lemma index finds the pattern by
    // its base text: 0 takes the first letter of a simple pattern's first
    // tag; a letter without a number (VrniStevilkoBesedneVrste) leaves the
    // pattern out of the index.
    char besednaVrsta = 0;
    std::vector<T_OBLIKA> oblike;
    std::vector<std::pair<uint8_t, T_SKLIC>> seznamOblik;  // {code, pattern}
    std::string msdCelote;
    std::vector<T_DEL> deli;
    std::vector<std::pair<T_SKLIC, T_SKLIC>> povezave;
    uint32_t zastavice = 0;
    T_SKLIC napoteni;
    std::vector<T_POSTAVKA> postavke;
  };

  // A pattern-data record (a sense): the fields in the order VrniPodatkeVzorca
  // gives them, its lists (2a and 2b, 4a and 4b of equal length) and label.
  struct T_PODATKIVZORCA {
    uint8_t b = 0;
    T_SKLIC a;
    uint8_t c = '-';
    T_SKLIC d, e, f;
    std::vector<T_SKLIC> seznam;
    std::vector<T_SKLIC> seznam2a, seznam2b;
    std::string oznaka;
    std::vector<T_SKLIC> seznam3;
    std::vector<T_SKLIC> seznam4a, seznam4b;
  };

  explicit JzPisecZbirke(int32_t izvorniJezik = TJT_JEZIK_SL, int32_t ciljniJezik = TJT_JEZIK_SL);

  // ---- The lexicon ----------------------------------------------------------------
  // The id a tag gets in the file's table (its first 19 letters, padded
  // with '-'); 0 when the table is full.
  uint32_t DodajOznako(const char *msd);
  // A pronunciation string; the same string twice is one record.
  T_SKLIC DodajNaglas(const char *naglas);
  // An entry: its lemma text, kind (bits 0-2) and property code (0-3).
  T_SKLIC DodajGeslo(const char *lema, uint8_t vrsta = 0, uint8_t lastnost = 0);
  void NastaviVzorecGesla(T_SKLIC geslo, T_SKLIC vzorec);
  void NastaviIzpeljavo(T_SKLIC geslo, uint8_t stevilo, T_SKLIC id);
  // An entry holds an extra record or multi-word units, not both.
  void NastaviPodatkeGesla(T_SKLIC geslo, const T_PODATKIGESLA &podatki);
  void DodajZvezo(T_SKLIC geslo, const T_ZVEZA &zveza);
  T_SKLIC DodajVzorec(const T_VZOREC &vzorec);
  T_SKLIC DodajPodatke(const T_PODATKIVZORCA &podatki);
  // A reading of a word form. Forms that code alike (case, "&Ccaron;" and
  // "&ccaron;") share one list of readings in the order added; a reading
  // given twice is kept once. 0, or NAPAKA_TJT_LEKSIKON for a form of more
  // than 100 bytes or one the trie cannot code (nothing is added).
  int32_t DodajBranje(const char *oblika, T_SKLIC lema, const char *msd, T_SKLIC naglas = T_SKLIC(),
                      const std::vector<T_SKLIC> &pomeni = {});

  void NastaviParametre(const std::vector<T_SKLIC> &parametri);
  // The collection dictionary's section as the user dictionary writes it.
  void NastaviSlovarZbirke(const void *razdelek, size_t n);
  // The stamp, a day number (default: today, UTC).
  void NastaviZig(uint32_t dan) { zig_ = dan; }
  // Feature bits to set even when no record needs them (TPZ_L_...).
  void VklopiLastnosti(uint32_t lastnosti) { vklopljene_ |= lastnosti; }
  // Words per trie leaf, 1 to 127 (default 32).
  void NastaviVelikostLista(uint32_t besed);

  // Reads the lexicon TSV of the lexicon builder (form, lemma, msd, case,
  // accent, induced; UTF-8, a "#" line is a comment): consecutive rows of
  // one lemma, category and noun gender make one entry whose kind is the
  // case class, with a simple pattern of its rows' forms on the lemma's
  // base text, and every row a reading. `brezInduciranih` leaves induced
  // rows out. 0, or NAPAKA_TJT_VRSTICALEKSIKONA / NAPAKA_TJT_LEKSIKON with
  // the line in VrniNapako.
  int32_t PreberiLeksikon(const char *besedilo, size_t n, bool brezInduciranih = false);
  int32_t PreberiLeksikon(const char16_t *pot, bool brezInduciranih = false);
  // Reads the multi-word lemmas of the lexicon builder (the same columns,
  // forms with spaces between the words) after the lexicon: consecutive
  // rows of one lemma, category and noun gender make one unit, an entry of
  // its own with a simple pattern of its forms, stored as a multi-word unit
  // with the entry of its first word. Each word's entry is the lemma that
  // the word has a reading of in every form of the unit (the one whose base
  // text spells the lemma's word, when there are several); its case flag
  // is 1 when the word is lower case in every form. The unit's tag template
  // ties with one digit each the positions in which its readings differ;
  // a word's template ties a position to such a digit when, in every
  // reading of the unit, the word has a reading with the unit's letter
  // there, keeps a letter that all the word's readings still in question
  // share, and leaves '-' elsewhere. Readings these templates do not make (the words' readings
  // disagree with the unit's) get further records of their own, so that
  // every reading comes out of a record. A unit with a word that has no
  // such lemma is left out with the reason in IzpusceneZveze. 0, or the
  // errors of PreberiLeksikon.
  int32_t PreberiZveze(const char *besedilo, size_t n, bool brezInduciranih = false);
  int32_t PreberiZveze(const char16_t *pot, bool brezInduciranih = false);
  size_t SteviloZvez() const { return steviloZvez_; }
  const std::vector<std::string> &IzpusceneZveze() const { return izpusceneZveze_; }

  // ---- Writing ----------------------------------------------------------------------
  // Writes the file from the start of the stream and truncates it there.
  // 0; the first failure of the adders; NAPAKA_TJT_LEKSIKON for a handle
  // that names no record or a section that outgrows its ids;
  // NAPAKA_TJT_PISANJEZBIRKE when the stream fails.
  int32_t Zapisi(RDatoteka &datoteka);
  int32_t Zapisi(const char16_t *pot);
  // The file id of a handle, after Zapisi.
  uint32_t VrniId(T_SKLIC sklic) const;

  int32_t VrniStanje() const { return stanje_; }
  const char *VrniNapako() const { return napaka_.c_str(); }
  size_t SteviloOblik() const { return oblike_.size(); }
  size_t SteviloBranj() const { return steviloBranj_; }
  size_t SteviloGesel() const { return gesla_.size(); }
  size_t SteviloOznak() const { return tabela_.size() / 20; }

 private:
  struct T_BRANJE {
    T_SKLIC lema;
    uint32_t oznaka;
    T_SKLIC naglas;
    std::vector<T_SKLIC> pomeni;
    bool operator==(const T_BRANJE &) const = default;
  };
  struct T_OBLIKAV {
    std::string simboli;
    std::vector<T_BRANJE> branja;
  };
  struct T_ZVEZAV {
    T_SKLIC lema;
    uint32_t oznaka;
    std::vector<T_SKLIC> pomeni;
    std::vector<std::pair<T_BESEDAZVEZE, uint32_t>> besede;  // with the template's tag id
    std::vector<T_RAZLICICAZVEZE> razlicice;
  };
  struct T_GESLOV {
    std::string lema;
    uint8_t zastavice;
    T_SKLIC vzorec;
    uint8_t steviloIzpeljav = 0;
    T_SKLIC izpeljava;
    bool imaPodatke = false;
    T_PODATKIGESLA podatki;
    std::vector<T_ZVEZAV> zveze;
  };
  struct T_SKUPINA {
    uint8_t ohrani;
    std::string koncnica;
    std::vector<uint32_t> oznake;
  };
  struct T_VZORECV {
    T_VZOREC vzorec;  // as given, tags in letters
    uint8_t razred = 0;
    std::vector<T_SKUPINA> skupine;
    uint32_t oznakaCelote = 0;
    std::vector<uint32_t> oznakeDelov;
  };

  bool Napaka(int32_t koda, std::string besedilo);
  // Reads a lexicon file whole and hands its text to `beri`.
  template <typename F>
  int32_t PreberiDatoteko(const char16_t *pot, F beri);
  // One unit of PreberiZveze: an empty text, or why it is left out.
  std::string DodajEnotoZveze(const std::string &lema, uint8_t velikost, const std::vector<T_OBLIKA> &oblike);
  // The readings of a form (library text), or null.
  const T_OBLIKAV *PoisciObliko(const std::string &oblika) const;
  bool Preveri(T_SKLIC s, const char *kje);
  uint32_t Razresi(T_SKLIC s) const;
  uint32_t Lastnosti() const;

  // A section's bytes as they are built.
  class RIzhod;
  // Record i of the accent, pattern-data, pattern and entry sections, with
  // the ids the records it names have: Zapisi measures every record with the
  // same writer that writes it, so that its id is its offset.
  void PisiNaglas(size_t i, RIzhod &r) const;
  void PisiPodatkeVzorca(size_t i, RIzhod &r) const;
  void PisiVzorec(size_t i, RIzhod &r) const;
  void PisiGeslo(size_t i, RIzhod &r) const;

  std::vector<uint8_t> PisiDrevo() const;
  void PisiVozel(const std::vector<uint32_t> &red, size_t od, size_t do_, size_t globina,
                 std::vector<uint8_t> &izhod) const;
  void PisiSkupino(const T_OBLIKAV &oblika, size_t globina, std::vector<uint8_t> &izhod) const;
  std::vector<uint8_t> PisiKazalo() const;

  int32_t izvorniJezik_, ciljniJezik_;
  int32_t stanje_ = 0;
  std::string napaka_;
  uint32_t zig_;
  uint32_t vklopljene_ = 0;
  uint32_t velikostLista_ = 32;
  uint32_t pisaneLastnosti_ = 0;  // the feature bits of the file being written

  std::vector<char> tabela_;  // 20-byte slots
  std::unordered_map<std::string, uint32_t> oznake_;
  std::vector<std::string> naglasi_;
  std::unordered_map<std::string, uint32_t> indeksNaglasov_;
  std::vector<T_GESLOV> gesla_;
  std::vector<T_VZORECV> vzorci_;
  std::vector<T_PODATKIVZORCA> podatki_;
  std::vector<T_OBLIKAV> oblike_;
  std::unordered_map<std::string, uint32_t> indeksOblik_;
  size_t steviloBranj_ = 0;
  size_t steviloZvez_ = 0;
  std::vector<std::string> izpusceneZveze_;
  std::vector<T_SKLIC> parametri_;
  std::vector<uint8_t> slovarZbirke_;

  // File ids of the records, filled by Zapisi.
  std::vector<uint32_t> idGesel_, idVzorcev_, idPodatkov_, idNaglasov_;
};
