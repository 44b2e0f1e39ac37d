// The constant data of the pairs' source languages: the frequent words,
// whose readings every pair prepares at its load, and the special entries,
// the contracted forms with the words they stand for. The Slovenian table
// is made by its rules once, at first use.
#include "lang/dictionaries/podatkijezikov.h"

#include <cstring>
#include <initializer_list>
#include <string_view>

namespace {

// ---- Frequent words ----

const char *const kPogosteSL[TJT_STEVILO_POGOSTIH] = {
    "je",        "in",         "v",     "se",        "da",    "na",     "so",    "ki",         "ne",
    "za",        "pa",         "bi",    "z",         "ni",    "s",      "po",    "ga",         "to",
    "&scaron;e", "sem",        "kot",   "&ccaron;e", "ko",    "ali",    "tako",  "tudi",       "si",
    "od",        "iz",         "bo",    "bil",       "pri",   "mu",     "bilo",  "lahko",      "o",
    "&zcaron;e", "kaj",        "bila",  "jo",        "vse",   "jih",    "rekel", "do",         "sta",
    "kar",       "tem",        "med",   "mi",        "naj",   "samo",   "nekaj", "kako",       "tega",
    "ker",       "ve&ccaron;", "ob",    "pred",      "ta",    "k",      "prav",  "le",         "ti",
    "zdaj",      "vendar",     "me",    "potem",     "te",    "zaradi", "ji",    "a",          "kakor",
    "zato",      "smo",        "saj",   "bom",       "zelo",  "bili",   "toda",  "ni&ccaron;", "vedno",
    "brez",      "svoje",      "bolj",  "bodo",      "proti", "niso",   "ste",   "jim",        "spet",
    "vam",       "ima",        "ampak", "pod",       "dobro", "ter",    "sam",   "zakaj",      "&ccaron;len",
    "vsi",
};

// Words are written as SGML entities where a letter is outside ASCII, as in the Slovenian list.
// The array is as long as TJT_STEVILO_POGOSTIH whatever is listed: a word too many fails to
// compile, but a word too few silently leaves a null pointer at the end, so replace words rather
// than delete them.
const char *const kPogosteEN[TJT_STEVILO_POGOSTIH] = {
    "the",     "and",   "of",   "to",    "a",     "i",      "in",      "was",    "it",    "that",
    "he",      "you",   "his",  "with",  "had",   "her",    "for",     "is",     "not",   "as",
    "on",      "at",    "be",   "said",  "she",   "my",     "him",     "have",   "me",    "this",
    "by",      "all",   "but",  "from",  "which", "they",   "were",    "so",     "or",    "them",
    "one",     "would", "out",  "are",   "up",    "we",     "an",      "been",   "could", "no",
    "there",   "their", "will", "what",  "if",    "do",     "when",    "your",   "into",  "who",
    "more",    "very",  "like", "time",  "some",  "then",   "about",   "know",   "see",   "down",
    "now",     "man",   "any",  "than",  "its",   "can",    "did",     "little", "only",  "must",
    "over",    "other", "back", "us",    "again", "before", "thought", "our",    "has",   "two",
    "through", "way",   "go",   "never", "much",  "where",  "made",    "day",    "came",  "should",
};

// Albanian has 50 words; "lis" fills the rest of the table.
constexpr size_t kAlbanskih = 50;
// The bound kAlbanskih is also the count handed to T_POGOSTE. If a word is removed, lower the
// constant with it, or the null slot left at the end is copied into the table ahead of the filler.
const char *const kPogosteSQ[kAlbanskih] = {
    "t&euml;",
    "e",
    "n&euml;",
    "i",
    "dhe",
    "p&euml;r",
    "q&euml;",
    "nj&euml;",
    "me",
    "nga",
    "se",
    "ka",
    "&euml;sht&euml;",
    "m&euml;",
    "nuk",
    "do",
    "s&euml;",
    "edhe",
    "u",
    "si",
    "kan&euml;",
    "jan&euml;",
    "k&euml;t&euml;",
    "duke",
    "shum&euml;",
    "por",
    "t",
    "tij",
    "mund",
    "tyre",
    "pas",
    "ishte",
    "po",
    "par&euml;",
    "ai",
    "duhet",
    "ta",
    "tha",
    "ku",
    "prej",
    "vet&euml;m",
    "dy",
    "kur",
    "b&euml;r&euml;",
    "disa",
    "kishte",
    "saj",
    "qen&euml;",
    "ne",
    "gjith&euml;",
};

// A table of a list followed by a filler.
struct T_POGOSTE {
  // Pointers only, no text is copied: the words must outlive the table, which the string literals
  // used here do.
  const char *besede[TJT_STEVILO_POGOSTIH];
  // `seznam` is read only at indexes below `n`, so it may be null when `n` is 0; the table is then
  // the filler throughout.
  T_POGOSTE(const char *const *seznam, size_t n, const char *polnilo) {
    // With n = 50, slots 0 to 49 take the list and the slots from 50 on take the filler, so no
    // slot stays unset.
    for (size_t i = 0; i < TJT_STEVILO_POGOSTIH; ++i) besede[i] = i < n ? seznam[i] : polnilo;
  }
};

// ---- Slovenian special entries ----

// Rows 1 to 143: for each preposition a block of 13 rows over its forms
// contracted with a pronoun. The forms are the stem followed by se, me, enj
// (nj after a vowel), nje, nja, njo, nju and te; their accent strings are the
// accented stem, a bar and the ending, the enj form dividing before the
// stem's last consonant unless the stem keeps it.
struct T_BLOK {
  // The preposition as a word of its own, given as the first word of each row. It can differ from
  // the stem: "skozi" has the stem "skoz", and "v" has "va".
  const char *predlog;
  const char *osnova;
  // The stem again with its accent mark. It must end in the same plain letter as `osnova`, because
  // DodajBlok cuts off its last byte as the final consonant.
  const char *naglasenaOsnova;
  // Read only when the stem ends in a consonant; for a stem such as "po" the value has no effect.
  bool enjZaOsnovo;  // "#&oacute;b|enj", not "#&oacute;|benj"
};
// Eleven blocks of 13 rows make the 143 rows. The order here is the order in the finished table:
// "med", the second block, takes rows 14 to 26. A new preposition also needs kVrsticSL raised by
// 13.
const T_BLOK kBloki[] = {
    {"&ccaron;ez", "&ccaron;ez", "&ccaron;&eacute;z", false},
    {"med", "med", "m&eacute;d", false},
    {"nad", "nad", "n&aacute;d", false},
    {"na", "na", "n&aacute;", false},
    {"ob", "ob", "&oacute;b", true},
    {"pod", "pod", "p&oacute;d", true},
    {"po", "po", "p&oacute;", false},
    {"pred", "pred", "pr&eacute;d", false},
    {"skozi", "skoz", "sk&oacute;z", false},
    {"v", "va", "v&aacute;", false},
    {"za", "za", "z&aacute;", false},
};

// The values index kKoncnice and the two local arrays of DodajBlok, so a new form goes before
// STEVILO_OBLIK, with its ending at the same place in kKoncnice.
enum Oblika { SE, ME, ENJ, NJE, NJA, NJO, NJU, TE, STEVILO_OBLIK };
// The entry for ENJ is null because its ending depends on the stem. DodajBlok must branch off
// before using it, since a string_view cannot be made from a null pointer.
const char *const kKoncnice[STEVILO_OBLIK] = {"se", "me", nullptr, "nje", "nja", "njo", "nju", "te"};

// One row of a block with the preposition left out: `oznaka` is the tag of the contracted form,
// while `zaimek` and `vzorecZaimka` give the second word it stands for and that word's pattern.
struct T_VRSTICABLOKA {
  Oblika oblika;
  const char *oznaka;
  int32_t koda;
  const char *zaimek;
  const char *vzorecZaimka;
};
// Several rows may name the same form: ENJ has two and NJE and NJU three each, so 13 rows need
// only eight forms. NJA is the one row with a code other than 0.
const T_VRSTICABLOKA kVrsticeBloka[] = {
    {SE, "Zp---t--zor--------", 0, "sebe", "Zp---t--nos--------"},
    {ME, "Zop-et--z-r--------", 0, "mene", "Zop-et--n-s------e-"},
    {ENJ, "Zotmet--z-r--------", 0, "njega", "Zotmet--n-s------e-"},
    {ENJ, "Zotset--z-r--------", 0, "ono", "Zotset--n-s------e-"},
    {NJE, "Zotmmt--z-r--------", 0, "nje", "Zotmmt--n-s------m-"},
    {NJE, "Zotzmt--z-r--------", 0, "nje", "Zotzmt--n-s------m-"},
    {NJE, "Zotsmt--z-r--------", 0, "nje", "Zotsmt--n-s------m-"},
    {NJA, "Zotsmt--z-r--------", -2, "nje", "Zotsmt--n-s------m-"},
    {NJO, "Zotzet--z-r--------", 0, "njo", "Zotzet--n-s------e-"},
    {NJU, "Zotmdt--z-r--------", 0, "njiju", "Zotmdt--n-s------d-"},
    {NJU, "Zotzdt--z-r--------", 0, "njiju", "Zotzdt--n-s------d-"},
    {NJU, "Zotsdt--z-r--------", 0, "njiju", "Zotsdt--n-s------d-"},
    {TE, "Zod-et--z-r--------", 0, "tebe", "Zod-et--n-s------e-"},
};
// The pattern of the first word in the blocks, except for "med".
constexpr const char *kVzorecPredloga = "Dpet---------------";
// Differs from kVzorecPredloga only in its fifth character, "m" in place of "-".
constexpr const char *kVzorecMed = "Dpetm--------------";

// Rows 144 to 212. A row with a second pattern for its second word stands
// for two rows that differ only there.
struct T_DVOBESEDNA {
  // `oblika` is the contracted form and `oznaka` its tag; `prva` and `druga` below are the words
  // it stands for, which need not be pieces of it: "alpa" gives "ali" and "pa".
  const char *oblika, *lema, *oznaka, *naglas;
  int32_t koda;
  // A null `drugiVzorecDruge` means that the entry makes a single row.
  const char *prva, *druga, *vzorecPrve, *vzorecDruge, *drugiVzorecDruge;
};
// Four entries with no second pattern, hence rows 144 to 147. Their lemma "zame" is spelled as the
// ME form that the "za" block makes, and their code is that of the NJA row.
const T_DVOBESEDNA kPredStevniki[] = {
    {"zanjga", "zame", "Zotmet--z-r--------", "#z&aacute;nj", -2, "za", "njega", "Dpet---------------",
     "Zotmet--n-s------e-", nullptr},
    {"zanjga", "zame", "Zotset--z-r--------", "#z&aacute;nj", -2, "za", "ono", "Dpet---------------",
     "Zotset--n-s------e-", nullptr},
    {"zanga", "zame", "Zotmet--z-r--------", "#z&aacute;nj", -2, "za", "njega", "Dpet---------------",
     "Zotmet--n-s------e-", nullptr},
    {"zanga", "zame", "Zotset--z-r--------", "#z&aacute;nj", -2, "za", "ono", "Dpet---------------",
     "Zotset--n-s------e-", nullptr},
};
// The forms of "en" before "od", each in two rows for the two cases "od"
// takes.
struct T_STEVNIK {
  // `oznaka` tags the whole form and `vzorec` is the pattern of its first word. They are separate
  // columns because they differ in the first ten rows, as in "ena" with Kz and Kg, though they
  // agree from the first "ene" on.
  const char *oblika, *oznaka, *naglas, *vzorec;
};
// Eighteen entries, each doubled by the constructor, fill rows 148 to 183. The lemma "en", the
// code 0 and the second word "od" are the same for all and are supplied there.
const T_STEVNIK kStevniki[] = {
    {"ena", "Kzzeib-------------", "#&ecirc;|na", "Kgzeib-------------"},
    {"eno", "Kzzetb-------------", "#&ecirc;|no", "Kgzetb-------------"},
    {"eno", "Kzseib-------------", "#&ecirc;|no", "Kgseib-------------"},
    {"eno", "Kzsetb-------------", "#&ecirc;|no", "Kgsetb-------------"},
    {"enem", "Kzmemb-------------", "#&ecirc;|nem", "Kgmemb-------------"},
    {"enem", "Kzsemb-------------", "#&ecirc;|nem", "Kgsemb-------------"},
    {"eden", "Kzmeib-------------", "#&ecirc;|den", "Kgmeib--s----------"},
    {"enega", "Kzmerb-------------", "#&ecirc;|ne|ga", "Kgmerb-------------"},
    {"enega", "Kzmetb-------------", "#&ecirc;|ne|ga", "Kgmetb---d---------"},
    {"enega", "Kzserb-------------", "#&ecirc;|ne|ga", "Kgserb-------------"},
    {"ene", "Kgmmtb-e-----------", "#&ecirc;|ne", "Kgmmtb-e-----------"},
    {"ene", "Kgzerb-------------", "#&ecirc;|ne", "Kgzerb-------------"},
    {"ene", "Kgzmib-e-----------", "#&ecirc;|ne", "Kgzmib-e-----------"},
    {"ene", "Kgzmtb-e-----------", "#&ecirc;|ne", "Kgzmtb-e-----------"},
    {"eni", "Kgzemb-------------", "#&ecirc;|ni", "Kgzemb-------------"},
    {"ene", "Zn-zmi----p--------", "#&ecirc;|ne", "Zn-zmi----p--------"},
    {"eni", "Zn-zem----p--------", "#&ecirc;|ni", "Zn-zem----p--------"},
    {"eni", "Zn-zed----p--------", "#&ecirc;|ni", "Zn-zed----p--------"},
};
// The first seven entries have two patterns and make 14 rows, the other 15 make one each: 29 rows,
// 184 to 212. The two patterns are emitted in column order, and that order is not uniform: "daste"
// and "dasta" put the Gv pattern first, the others the Gp one.
const T_DVOBESEDNA kPoStevnikih[] = {
    {"daso", "da", "Vdedid-------------", "#da|so", -1, "da", "so", "Vdedid-------------",
     "Gppstm--n----------", "Gvpstm--n----------"},
    {"daje", "da", "Vdedid-------------", "#da|je", -1, "da", "je", "Vdedid-------------",
     "Gppste--n----------", "Gvpste--n----------"},
    {"daste", "da", "Vdedid-------------", "#da|ste", -1, "da", "ste", "Vdedid-------------",
     "Gvpsdm--n----------", "Gppsdm--n----------"},
    {"dasta", "da", "Vdedid-------------", "#da|sta", -1, "da", "sta", "Vdedid-------------",
     "Gvpstd--n----------", "Gppstd--n----------"},
    {"&ccaron;eso", "&ccaron;e", "Vdedgd-------------", "#&ccaron;e|so", -1, "&ccaron;e", "so",
     "Vdedgd-------------", "Gppstm--n----------", "Gvpstm--n----------"},
    {"&ccaron;eso", "&ccaron;e", "Vvea-d-------------", "#&ccaron;e|so", -1, "&ccaron;e", "so",
     "Vvea-d-------------", "Gppstm--n----------", "Gvpstm--n----------"},
    {"tisi", "ti", "Zod-ei--n-s------e-", "#ti|si", -1, "ti", "si", "Zod-ei--n-s------e-",
     "Gppsde--n----------", "Gvpsde--n----------"},
    {"nato", "nato", "Rco----------------", "#na|t&oacute;", -1, "na", "to", "Dpet---------------",
     "Zk-set----s------e-", nullptr},
    {"alpa", "alpa", "Vpel-n-------------", "#al|pa", -1, "ali", "pa", "Vpel-n-------------",
     "Lb-----------------", nullptr},
    {"alpa", "alpa", "Vnea-n-------------", "#al|pa", -1, "ali", "pa", "Vnea-n-------------",
     "Lb-----------------", nullptr},
    {"davam", "da", "Vdedid-------------", "#da|vam", -1, "da", "vam", "Vdedid-------------",
     "Zovmmd--d-s------e-", nullptr},
    {"davam", "da", "Vdedid-------------", "#da|v&agrave;m", -1, "da", "vam", "Vdedid-------------",
     "Zovmmd--n-s------e-", nullptr},
    {"davam", "da", "Vdedid-------------", "#da|vam", -1, "da", "vam", "Vdedid-------------",
     "Zod-md--d-s------m-", nullptr},
    {"davam", "da", "Vdedid-------------", "#da|v&agrave;m", -1, "da", "vam", "Vdedid-------------",
     "Zod-md--n-s------m-", nullptr},
    {"jebil", "je", "Gvpste--n----------", "#je|b&iacute;&ubring;", -1, "je", "bil", "Gvpste--n----------",
     "Gpdr-emt-----------", nullptr},
    {"jebila", "je", "Gvpste--n----------", "#je|bi|l&agrave;", -1, "je", "bila", "Gvpste--n----------",
     "Gpdr-ezt-----------", nullptr},
    {"jebilo", "je", "Gvpste--n----------", "#je|bi|l&oacute;", -1, "je", "bilo", "Gvpste--n----------",
     "Gpdr-est-----------", nullptr},
    {"neglede", "neglede", "Rso----------------", "#ne|gle|d&eacute;", -2, "ne", "glede",
     "Ln-----------------", "Rso----------------", nullptr},
    {"dvoje", "dvoje", "Ki-eib----mr-------", "#dv&oacute;|je", 0, "dvoje", "stvari", "Ki-eib----mr-------",
     "Sozmr---m----------", nullptr},
    {"dvoje", "dvoje", "Ki-etb----mr-------", "#dv&oacute;|je", 0, "dvoje", "stvari", "Ki-etb----mr-------",
     "Sozmr---m----------", nullptr},
    {"troje", "troje", "Ki-eib----mr-------", "#tr&oacute;|je", 0, "troje", "stvari", "Ki-eib----mr-------",
     "Sozmr---m----------", nullptr},
    {"troje", "troje", "Ki-etb----mr-------", "#tr&oacute;|je", 0, "troje", "stvari", "Ki-etb----mr-------",
     "Sozmr---m----------", nullptr},
};

// The sum of the tables: 11 * 13 + 4 + 18 * 2 + 7 * 2 + 15 = 212. Dodaj does not compare against
// it, so a change to a table must be matched here.
constexpr size_t kVrsticSL = 212;
// Only the blocks use this store; the other tables point at literals. Eleven blocks of eight forms
// and eight accents take about 2000 bytes with their terminators, so roughly half is in use.
// Shrani relies on there being room.
constexpr size_t kBesedilSL = 4096;  // the made forms and accents

// Builds the Slovenian table inside itself. The rows hold pointers into the object's own text
// store, so a copy would still point into the original: keep the one object in place and hand out
// only the pointer from Vrni.
class RPosebnaGeslaSL {
 public:
  // The four loops run in the order of the row numbers, so swapping them would renumber the rows.
  // The members are already zeroed by their initializers when the body starts.
  RPosebnaGeslaSL() {
    for (const T_BLOK &b : kBloki) DodajBlok(b);
    for (const T_DVOBESEDNA &v : kPredStevniki) DodajDvobesedno(v);
    // The temporary entry may die after the call, since only its pointers to literals are kept.
    // "ena" gives two rows, both "ena" plus "od", one with the pattern Dperm and one with Dperd.
    for (const T_STEVNIK &s : kStevniki)
      DodajDvobesedno({s.oblika, "en", s.oznaka, s.naglas, 0, s.oblika, "od", s.vzorec, "Dperm--------------",
                       "Dperd--------------"});
    for (const T_DVOBESEDNA &v : kPoStevnikih) DodajDvobesedno(v);
    // After 212 rows `n_` is 212, the last element of the array, which is why the array has one
    // row more than kVrsticSL.
    vrstice_[n_] = T_POSEBNOGESLO{};  // the end
  }
  const T_POSEBNOGESLO *Vrni() const { return vrstice_; }

 private:
  // The pieces joined into a text of the object's store.
  const char *Shrani(std::initializer_list<std::string_view> deli) {
    // Remembered before copying, as `zasedeno_` moves on with each piece.
    char *zacetek = besedila_ + zasedeno_;
    for (std::string_view del : deli) {
      std::memcpy(besedila_ + zasedeno_, del.data(), del.size());
      zasedeno_ += del.size();
    }
    // The pieces carry no terminator of their own, so one is added after the last. {"med", "se"}
    // thus takes six bytes, and the next text starts right behind them.
    besedila_[zasedeno_++] = 0;
    return zacetek;
  }

  // Makes the eight forms and their accents first and the rows after, so that rows of the same
  // form share one stored text and the lemma can be taken from the ME or SE form.
  void DodajBlok(const T_BLOK &b) {
    const char *oblike[STEVILO_OBLIK], *naglasi[STEVILO_OBLIK];
    size_t n = std::strlen(b.osnova);
    // Tested on the plain stem, whose last byte is a letter; "va" counts as ending in a vowel
    // although its preposition "v" does not.
    bool samoglasnik = std::strchr("aeiou", b.osnova[n - 1]) != nullptr;
    // The place of the last consonant in the accented stem, counted in bytes. It is used only for
    // stems ending in a consonant, where that letter is one byte and no entity is cut.
    size_t m = std::strlen(b.naglasenaOsnova) - 1;
    for (int k = 0; k < STEVILO_OBLIK; ++k) {
      if (k != ENJ) {
        oblike[k] = Shrani({b.osnova, kKoncnice[k]});
        naglasi[k] = Shrani({"#", b.naglasenaOsnova, "|", kKoncnice[k]});
      } else if (samoglasnik) {
        oblike[k] = Shrani({b.osnova, "nj"});
        // No bar here: with no vowel in "nj" the form adds no syllable, so "na" gives
        // "#n&aacute;nj".
        naglasi[k] = Shrani({"#", b.naglasenaOsnova, "nj"});
      } else {
        oblike[k] = Shrani({b.osnova, "enj"});
        if (b.enjZaOsnovo) {
          naglasi[k] = Shrani({"#", b.naglasenaOsnova, "|enj"});
        } else {
          // The stem's last consonant begins the syllable of "enj".
          std::string_view osnova(b.naglasenaOsnova);
          // For "med", `m` is 9 and the text becomes "#m&eacute;|denj".
          naglasi[k] = Shrani({"#", osnova.substr(0, m), "|", osnova.substr(m), "enj"});
        }
      }
    }
    // Compares the text, not the pointer, as equal literals need not share an address.
    const char *vzorec = std::strcmp(b.predlog, "med") == 0 ? kVzorecMed : kVzorecPredloga;
    for (const T_VRSTICABLOKA &v : kVrsticeBloka) {
      // The SE form is its own lemma and the other forms go under the ME form: "medse" has
      // "medse", but "mednje" has "medme".
      const char *lema = v.oblika == SE ? oblike[SE] : oblike[ME];
      T_POSEBNOGESLO g{oblike[v.oblika],        lema,   v.oznaka,
                       naglasi[v.oblika],       v.koda, {b.predlog, v.zaimek},
                       {vzorec, v.vzorecZaimka}};
      Dodaj(g);
    }
  }

  void DodajDvobesedno(const T_DVOBESEDNA &v) {
    // A null second pattern is skipped, so an entry gives one row or two, alike but for the
    // pattern of the second word.
    for (const char *vzorec : {v.vzorecDruge, v.drugiVzorecDruge}) {
      if (!vzorec) continue;
      T_POSEBNOGESLO g{
          v.oblika, v.lema, v.oznaka, v.naglas, v.koda, {v.prva, v.druga}, {v.vzorecPrve, vzorec}};
      Dodaj(g);
    }
  }

  // Copies the row but not its texts, which must therefore be literals or lie in `besedila_`.
  void Dodaj(const T_POSEBNOGESLO &g) { vrstice_[n_++] = g; }

  T_POSEBNOGESLO vrstice_[kVrsticSL + 1] = {};
  // Rows written so far, and the index of the next one.
  size_t n_ = 0;
  char besedila_[kBesedilSL] = {};
  // Bytes used so far, terminators included; it only grows, so texts already handed out are not
  // overwritten.
  size_t zasedeno_ = 0;
};

// Just the end row, so a reader that stops at the end row finds no entries and needs no null
// check.
const T_POSEBNOGESLO kBrezPosebnih[] = {T_POSEBNOGESLO{}};

}  // namespace

// Returns a table of TJT_STEVILO_POGOSTIH words that stays valid while the program runs, or null
// for a language not listed, which the caller must be ready for.
const char *const *PogosteBesedeJezika(int32_t jezik) {
  // Both filled tables are made at the first call, whatever language it asks for, and reused
  // afterwards.
  static const T_POGOSTE albanske(kPogosteSQ, kAlbanskih, "lis");
  static const T_POGOSTE est(nullptr, 0, "est");
  switch (jezik) {
    case TJT_JEZIK_SL: return kPogosteSL;
    case TJT_JEZIK_EN: return kPogosteEN;
    case TJT_JEZIK_SQ: return albanske.besede;
    // French and Croatian share one table holding "est" in every slot.
    case TJT_JEZIK_FR:
    case TJT_JEZIK_HR: return est.besede;
    default: return nullptr;
  }
}

// Unlike PogosteBesedeJezika this never returns null: a language other than Slovenian gets the
// table with only its end row. The rows belong to static storage and must not be freed.
const T_POSEBNOGESLO *PosebnaGeslaJezika(int32_t jezik) {
  if (jezik != TJT_JEZIK_SL) return kBrezPosebnih;
  // Built when Slovenian is first asked for. The language makes the initialization of a local
  // static happen once, with other threads waiting for it to finish.
  static const RPosebnaGeslaSL slovenska;
  return slovenska.Vrni();
}
