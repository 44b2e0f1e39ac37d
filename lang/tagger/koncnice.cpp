/*
 * Supplies the tables that say which word ending may be exchanged for which other, and under which
 * tag, for Slovenian, Albanian and German. The Slovenian pairs are kept as compact groups, which
 * the first call of SlovenskiPariKoncnic expands into flat rows; the remaining tables are plain
 * constant arrays. A second kind of table, the ending variants, has an extra column that can
 * restrict a row by lemma. Every table ends with a row of null pointers, so a reader can walk it
 * without knowing its length.
 */
#include "lang/tagger/koncnice.h"

#include <array>
#include <deque>
#include <string>
#include <vector>

namespace {

// The Slovenian pairs are written in groups, as the rules read:
// - five rows for the singular genitive, dative, accusative, locative and
//   instrumental of nouns whose tag begins with the group's prefix;
// - four rows for the same without the accusative;
// - the 55 rows of the possessive-adjective paradigm, the ending of each
//   row made of a part and a form of one ending family, its replacement of
//   a part and a form of another;
// - single rows.
enum class EVrsta { ENA, PET, STIRI, SVOJILNA };

// Families of the possessive endings, all made from the "ov" family.
enum EDruzina { OV, IN, V, N };

// One group before expansion. `vrsta` decides how many of the slots are read and where the tag
// comes from, so the helper functions below, which fill the matching fields, are the simplest way
// to write one.
struct TSkupina {
  EVrsta vrsta;
  // Null in possessive groups, which take their tags from kSvojilne.
  const char *msd;  // the tag or, in five- and four-row groups, its prefix
  // Slot j belongs with slot j of `zamenjave` and with entry j of the tag list for the group's
  // kind. Single rows and possessive groups use slot 0 alone.
  std::array<const char *, 5> koncnice;
  std::array<const char *, 5> zamenjave;
  // Copied into every row the group yields. Most groups keep 'n'; 'O', 'l' and 's' also occur.
  char oznaka = 'n';
  // Goes unchanged into the last field of the row. Only the pair "bo" to "bil" sets it, to 4.
  uint8_t najmanjDolzina = 0;
  // Both families matter to possessive groups only; the other kinds leave them at OV and do not
  // read them.
  EDruzina druzinaKoncnice = OV;
  EDruzina druzinaZamenjave = OV;
};

// What follows the group's prefix in the tag, in the order genitive, dative, accusative, locative,
// instrumental: "Smm" and the third entry give "Smmet--de". Reordering this list would attach the
// endings of every five-row group to the wrong case.
constexpr const char *kSklicePet[] = {"er---e", "ed---e", "et--de", "em---e", "eo---e"};
// With the accusative left out, index 2 is the locative and 3 the instrumental, so endings in a
// four-row group stand one place earlier than in a five-row one.
constexpr const char *kSkliceStiri[] = {"er---e", "ed---e", "em---e", "eo---e"};

// The tag prefix comes first, then the five endings and the five replacements in case order. An
// ending may stand twice because the case decides the replacement: in the first group "kiju" gives
// "kemu" in the dative but "kem" in the locative.
constexpr TSkupina Pet(const char *x, std::array<const char *, 5> k, std::array<const char *, 5> z) {
  return {EVrsta::PET, x, k, z};
}
constexpr TSkupina Stiri(const char *x, std::array<const char *, 4> k, std::array<const char *, 4> z) {
  // The fifth slot is filled with null only to fit the shared array size; the expansion stops
  // after four.
  return {EVrsta::STIRI, x, {k[0], k[1], k[2], k[3], nullptr}, {z[0], z[1], z[2], z[3], nullptr}};
}
// The order of arguments differs from Pet and Stiri: ending, replacement, then the full tag. All
// three are plain strings, so the compiler will not notice a swap.
constexpr TSkupina Ena(const char *k, const char *z, const char *msd, char oznaka = 'n',
                       uint8_t najmanj = 0) {
  return {EVrsta::ENA, msd, {k}, {z}, oznaka, najmanj};
}
// `a` and `b` are the parts set before the ending and before the replacement. They may be empty,
// as in the group that turns "at" + "ov" into plain "ov".
constexpr TSkupina Svojilna(const char *a, EDruzina f, const char *b, EDruzina g, char oznaka = 'n') {
  return {EVrsta::SVOJILNA, nullptr, {a}, {b}, oznaka, 0, f, g};
}

// The possessive-adjective paradigm: each "ov" ending with the tag
// prefixes of its forms.
struct TSvojilnaOblika {
  // Must begin with "ov", since VDruzini cuts one or two characters from the front without looking
  // at them.
  const char *koncnica;
  const char *msd;
};
// An ending is repeated for each tag it can carry, "ovi" seven times, because a row holds one tag.
// The tag "Psomet" is split by its last letter: "--n" goes with "ov" and "--d" with "ovega".
constexpr TSvojilnaOblika kSvojilne[] = {
    {"ov", "Psomei"},       {"ov", "Psomet--n"}, {"ova", "Psomdi"},   {"ova", "Psomdt"},
    {"ova", "Psosmi"},      {"ova", "Psosmt"},   {"ova", "Psozei"},   {"ove", "Psommt"},
    {"ove", "Psozer"},      {"ove", "Psozmi"},   {"ove", "Psozmt"},   {"ovega", "Psomer"},
    {"ovega", "Psomet--d"}, {"ovega", "Psoser"}, {"ovem", "Psomem"},  {"ovem", "Psosem"},
    {"ovemu", "Psomed"},    {"ovemu", "Psosed"}, {"ovi", "Psommi"},   {"ovi", "Psosdi"},
    {"ovi", "Psosdt"},      {"ovi", "Psozdi"},   {"ovi", "Psozdt"},   {"ovi", "Psozed"},
    {"ovi", "Psozem"},      {"ovih", "Psomdm"},  {"ovih", "Psomdr"},  {"ovih", "Psommm"},
    {"ovih", "Psommr"},     {"ovih", "Psosdm"},  {"ovih", "Psosdr"},  {"ovih", "Psosmm"},
    {"ovih", "Psosmr"},     {"ovih", "Psozdm"},  {"ovih", "Psozdr"},  {"ovih", "Psozmm"},
    {"ovih", "Psozmr"},     {"ovim", "Psomeo"},  {"ovim", "Psommd"},  {"ovim", "Psoseo"},
    {"ovim", "Psosmd"},     {"ovim", "Psozmd"},  {"ovima", "Psomdd"}, {"ovima", "Psomdo"},
    {"ovima", "Psosdd"},    {"ovima", "Psosdo"}, {"ovima", "Psozdd"}, {"ovima", "Psozdo"},
    {"ovimi", "Psommo"},    {"ovimi", "Psosmo"}, {"ovimi", "Psozmo"}, {"ovo", "Psosei"},
    {"ovo", "Psoset"},      {"ovo", "Psozeo"},   {"ovo", "Psozet"},
};
// Each possessive group expands to this many rows, so one line added here adds a row for every
// such group.
static_assert(std::size(kSvojilne) == 55);

// An "ov" ending in another family.
std::string VDruzini(const std::string &ov, EDruzina d) {
  // From "ovega" IN makes "inega", V makes "vega" and N makes "nega". The bare "ov" gives "in",
  // "v" and "n", since taking two characters off a two-character string leaves an empty one.
  switch (d) {
    case IN: return "in" + ov.substr(2);
    case V: return ov.substr(1);
    case N: return "n" + ov.substr(2);
    case OV: break;
  }
  return ov;
}

// Expansion keeps this order, so it is also the order of the finished rows. One ending and tag may
// have several replacements, each from its own group: "ca" under "Smm" leads to "cea", "aca" and
// "eca". Some pairs stand in both directions, such as "arja" to "ara" and "ara" to "arja". A group
// has room for one ending per case, so a second one is written as a single row: "cem" to "ceom"
// stands beside the "com" to "ceom" of its group.
const TSkupina kSlovenskeSkupine[] = {
    Pet("Smm", {"kija", "kiju", "kija", "kiju", "kijem"}, {"kega", "kemu", "kega", "kem", "kim"}),
    Pet("Smm", {"arja", "arju", "arja", "arju", "arjem"}, {"ara", "aru", "ara", "aru", "arom"}),
    Pet("Smm", {"ara", "aru", "ara", "aru", "arom"}, {"arja", "arju", "arja", "arju", "arjem"}),
    Pet("Smm", {"kea", "keu", "kea", "keu", "keom"}, {"ka", "ku", "ka", "ku", "kom"}),
    Pet("Smm", {"ka", "ku", "ka", "ku", "kom"}, {"aka", "aku", "aka", "aku", "akom"}),
    Pet("Smm", {"ella", "ellu", "ella", "ellu", "ellom"}, {"lla", "llu", "lla", "llu", "llom"}),
    Pet("Sim", {"ella", "ellu", "ella", "ellu", "ellom"}, {"lla", "llu", "lla", "llu", "llom"}),
    Ena("vga", "vega", "Psomer"),
    Ena("vga", "vega", "Psomet--d"),
    Ena("vga", "vega", "Psoser"),
    Ena("vga", "vega", "Pvomer"),
    Ena("vga", "vega", "Pvomet--d"),
    Ena("vga", "vega", "Pvoser"),
    Pet("Smm", {"leca", "lecu", "leca", "lecu", "lecem"}, {"lca", "lcu", "lca", "lcu", "lcem"}),
    Pet("Smm", {"ena", "enu", "ena", "enu", "enom"}, {"na", "nu", "na", "nu", "nom"}),
    Pet("Sim", {"ca", "cu", "ca", "cu", "com"}, {"cea", "ceu", "cea", "ceu", "ceom"}),
    Ena("cem", "ceom", "Simeo---e"),
    Pet("Smm", {"ca", "cu", "ca", "cu", "com"}, {"cea", "ceu", "cea", "ceu", "ceom"}),
    Ena("cem", "ceom", "Smmeo---e"),
    Ena("ovim", "ovom", "Smmeo---e"),
    Ena("evim", "evom", "Smmeo---e"),
    Ena("oj", "i", "Zp-zed---sp"),
    Ena("oj", "i", "Zp-zem---sp"),
    Pet("Smm", {"geca", "gecu", "geca", "gecu", "gecem"}, {"gca", "gcu", "gca", "gcu", "gcem"}),
    Pet("Smm", {"ra", "ru", "ra", "ru", "rom"}, {"erja", "erju", "erja", "erju", "erjem"}),
    Pet("Smm", {"beka", "beku", "beka", "beku", "bekom"}, {"bka", "bku", "bka", "bku", "bkom"}),
    Pet("Smm", {"meka", "meku", "meka", "meku", "mekom"}, {"mka", "mku", "mka", "mku", "mkom"}),
    Pet("Smm", {"heka", "heku", "heka", "heku", "hekom"}, {"hka", "hku", "hka", "hku", "hkom"}),
    Pet("Smm", {"ra", "ru", "ra", "ru", "rom"}, {"rja", "rju", "rja", "rju", "rjem"}),
    Ena("eov", "ov", "Psomei"),
    Ena("eov", "ov", "Psomet--n"),
    Ena("&ccaron;l", "&ccaron;il", "Gpdr-emt"),
    Ena("&ccaron;l", "&ccaron;ili", "Gpdr-mmt", 'O'),
    Ena("u", "al", "Gpdr-emt"),
    Ena("u", "el", "Gpdr-emt"),
    Ena("u", "il", "Gpdr-emt"),
    Ena("au", "al", "Gpdr-emt"),
    Ena("eu", "el", "Gpdr-emt"),
    Ena("iu", "il", "Gpdr-emt"),
    Ena("do", "dal", "Gpdr-emt"),
    Ena("bo", "bil", "Gpdr-emt", 'n', 4),
    Pet("Smm", {"dea", "deu", "dea", "deu", "deom"}, {"da", "du", "da", "du", "dom"}),
    Ena("i", "aj", "Gpvsde"),
    Ena("imo", "ajmo", "Gpvspm"),
    Ena("ita", "ajta", "Gpvsdd"),
    Ena("ite", "ajte", "Gpvsdm"),
    Ena("iva", "ajva", "Gpvspd"),
    Pet("Smm", {"&scaron;eka", "&scaron;eku", "&scaron;eka", "&scaron;eku", "&scaron;ekom"},
        {"&scaron;ka", "&scaron;ku", "&scaron;ka", "&scaron;ku", "&scaron;kom"}),
    Pet("Smm", {"bea", "beu", "bea", "beu", "beom"}, {"ba", "bu", "ba", "bu", "bom"}),
    Ena("ga", "ega", "Zl-met----s-d----e"),
    Ena("ga", "ega", "Zl-mer----s------e"),
    Ena("ga", "ega", "Zp-met---sp-d"),
    Ena("ga", "ega", "Zp-mer---sp"),
    Ena("ga", "ega", "Pkomet--d"),
    Ena("ga", "ega", "Pkomer"),
    Ena("ga", "ega", "Pdomet--d"),
    Ena("ga", "ega", "Pdomer"),
    Ena("ga", "ega", "Pvomet--d"),
    Ena("ga", "ega", "Pvomer"),
    Ena("ga", "ega", "Psomet--d"),
    Ena("ga", "ega", "Psomer"),
    Pet("Sim", {"kea", "keu", "kea", "keu", "keom"}, {"ka", "ku", "ka", "ku", "kom"}),
    Ena("ah", "ih", "Sosmm---m"),
    Ena("ah", "ih", "Sosdm---d"),
    Ena("ami", "i", "Sosmo---m"),
    Ena("ami", "oma", "Sosdo---d"),
    Ena("ami", "ema", "Sosdo---d"),
    Pet("Smm", {"leta", "letu", "leta", "letu", "letom"}, {"la", "lu", "la", "lu", "lom"}),
    Pet("Smm", {"leja", "leju", "leja", "leju", "lejem"}, {"la", "lu", "la", "lu", "lom"}),
    Pet("Smm", {"ca", "cu", "ca", "cu", "cem"}, {"aca", "acu", "aca", "acu", "acem"}),
    Pet("Smm", {"da", "du", "da", "du", "dom"}, {"doja", "doju", "doja", "doju", "dojem"}),
    Ena("osteh", "ostih", "Sozmm---m"),
    Ena("osteh", "ostih", "Sozdm---d"),
    Ena("om", "em", "Soseo---e", 'l'),
    Ena("om", "em", "Sosmd---m", 'l'),
    Ena("oma", "ema", "Sosdd---d", 'l'),
    Ena("oma", "ema", "Sosdo---d", 'l'),
    Ena("ot", "od", "Somei---e"),
    Ena("ot", "od", "Somet--ne"),
    Ena("at", "ad", "Somei---e"),
    Ena("at", "ad", "Somet--ne"),
    Ena("et", "ed", "Somei---e"),
    Ena("et", "ed", "Somet--ne"),
    Ena("at", "ad", "Sozei---e"),
    Ena("at", "ad", "Sozet---e"),
    Ena("et", "ed", "Sozei---e"),
    Ena("et", "ed", "Sozet---e"),
    Pet("Smm", {"vea", "veu", "vea", "veu", "veom"}, {"va", "vu", "va", "vu", "vom"}),
    Pet("Smm", {"ca", "cu", "ca", "cu", "cem"}, {"eca", "ecu", "eca", "ecu", "ecem"}),
    Pet("Smm", {"zeka", "zeku", "zeka", "zeku", "zekom"}, {"zka", "zku", "zka", "zku", "zkom"}),
    Ena("am", "em", "Soseo---e"),
    Ena("am", "em", "Sosmd---m"),
    Pet("Smm", {"ia", "iu", "ia", "iu", "iom"}, {"ija", "iju", "ija", "iju", "ijem"}),
    Pet("Smm", {"nija", "niju", "nija", "niju", "nijem"}, {"nega", "nemu", "nega", "nem", "nim"}),
    Ena("iste", "ite", "Gppsdm--n-----n"),
    Ena("ista", "ita", "Gppstd--n-----n"),
    Ena("ista", "ita", "Gppsdd--n-----n"),
    Pet("Smm", {"elja", "elju", "elja", "elju", "eljem"}, {"lja", "lju", "lja", "lju", "ljem"}),
    Svojilna("at", OV, "", OV),
    Pet("Smm", {"raca", "racu", "raca", "racu", "racem"}, {"rca", "rcu", "rca", "rcu", "rcem"}),
    Pet("Smm", {"dela", "delu", "dela", "delu", "delom"}, {"dla", "dlu", "dla", "dlu", "dlom"}),
    Ena("i", "u", "Somed---e"),
    Ena("i", "u", "Somem---e"),
    Pet("Smm", {"la", "lu", "la", "lu", "lom"}, {"leja", "leju", "leja", "leju", "lejem"}),
    Pet("Smm", {"tera", "teru", "tera", "teru", "terom"}, {"tra", "tru", "tra", "tru", "trom"}),
    Pet("Smm", {"vaca", "vacu", "vaca", "vacu", "vacem"}, {"vca", "vcu", "vca", "vcu", "vcem"}),
    Pet("Snm", {"reca", "recu", "reca", "recu", "recem"}, {"rca", "rcu", "rca", "rcu", "rcem"}),
    Pet("Smm", {"uja", "uju", "uja", "uju", "ujem"}, {"ua", "uu", "ua", "uu", "uom"}),
    Pet("Smm", {"&zcaron;na", "&zcaron;nu", "&zcaron;na", "&zcaron;nu", "&zcaron;nom"},
        {"&zcaron;ena", "&zcaron;enu", "&zcaron;ena", "&zcaron;enu", "&zcaron;enom"}),
    Pet("Smm", {"jna", "jnu", "jna", "jnu", "jnom"}, {"jena", "jenu", "jena", "jenu", "jenom"}),
    Stiri("Skm", {"nea", "neu", "neu", "neom"}, {"na", "nu", "nu", "nom"}),
    Ena("am", "om", "Sosmd---m"),
    Ena("am", "om", "Soseo---e"),
    Pet("Smm", {"&zcaron;ka", "&zcaron;ku", "&zcaron;ka", "&zcaron;ku", "&zcaron;kom"},
        {"&zcaron;eka", "&zcaron;eku", "&zcaron;eka", "&zcaron;eku", "&zcaron;ekom"}),
    Pet("Smm", {"seja", "seju", "seja", "seju", "sejem"}, {"sa", "su", "sa", "su", "som"}),
    Pet("Smm", {"vica", "vicu", "vica", "vicu", "vicem"}, {"vca", "vcu", "vca", "vcu", "vcem"}),
    Stiri("Sdm", {"ea", "eu", "eu", "eom"}, {"a", "u", "u", "om"}),
    Svojilna("y", IN, "yj", IN),
    Svojilna("y", N, "yj", IN),
    Stiri("Szm", {"ca", "cu", "cu", "com"}, {"cea", "ceu", "ceu", "ceom"}),
    Ena("cem", "ceom", "Szmeo---e"),
    Pet("Smm", {"oja", "oju", "oja", "oju", "ojem"}, {"a", "u", "a", "u", "om"}),
    Svojilna("e", V, "", OV, 's'),
    Pet("Smm", {"eka", "eku", "eka", "eku", "ekom"}, {"ka", "ku", "ka", "ku", "kom"}),
    Pet("Smm", {"ta", "tu", "ta", "tu", "tom"}, {"teja", "teju", "teja", "teju", "tejem"}),
    Ena("tem", "tejem", "Smmeo---e"),
    Pet("Som", {"era", "eru", "era", "eru", "erom"}, {"erja", "erju", "erja", "erju", "erjem"}),
    Ena("era", "erja", "Somdi---d"),
    Ena("erov", "erjev", "Somdr---d"),
    Ena("eroma", "erjema", "Somdd---d"),
    Ena("era", "erja", "Somdt---d"),
    Ena("erih", "erjih", "Somdm---d"),
    Ena("eroma", "erjema", "Somdo---d"),
    Ena("eri", "erji", "Sommi---m"),
    Ena("erov", "erjev", "Sommr---m"),
    Ena("erom", "erjem", "Sommd---m"),
    Ena("eri", "erji", "Sommt---m"),
    Ena("erih", "erjih", "Sommm---m"),
    Ena("eri", "erji", "Sommo---m"),
    Ena("am", "em", "Smmeo---e"),
    Pet("Smm", {"la", "lu", "la", "lu", "lom"}, {"ela", "elu", "ela", "elu", "elom"}),
    Pet("Sim", {"zela", "zelu", "zela", "zelu", "zelom"}, {"zla", "zlu", "zla", "zlu", "zlom"}),
    Pet("Smm", {"na", "nu", "na", "nu", "nom"}, {"ena", "enu", "ena", "enu", "enom"}),
};
// Counts groups, not rows: the 143 groups expand to 568 rows and the closing one. Adding or
// removing a group means changing this number too.
static_assert(std::size(kSlovenskeSkupine) == 143);

// The expanded table with the texts its rows point to.
struct RRazsirjenaTabela {
  // A deque, because adding at its end leaves the existing strings where they are. The rows keep
  // c_str() pointers into them; in a vector, growth would move the strings, and short texts stored
  // inside the string object would leave those pointers dangling. For the same reason a copy of
  // this struct would still point into the strings of the first.
  std::deque<std::string> besedila;
  // May move while it grows, as nothing points into it until the constructor has finished.
  std::vector<T_PARKONCNIC> vrstice;

  // Takes over a text put together at run time and returns a pointer that lasts as long as the
  // table.
  const char *Shrani(std::string s) { return besedila.emplace_back(std::move(s)).c_str(); }
  // Stores the pointers as they are, without copying the text, so each must be a literal or come
  // from Shrani.
  void Dodaj(const char *k, const char *z, const char *msd, const TSkupina &s) {
    vrstice.push_back({k, z, msd, s.oznaka, 0, s.najmanjDolzina});
  }

  // Turns every group into its rows: one, five, four or 55 according to its kind. Only texts that
  // have to be put together go through Shrani; literals from the groups are used directly.
  explicit RRazsirjenaTabela(const TSkupina *skupine, size_t n) {
    for (size_t i = 0; i < n; ++i) {
      const TSkupina &s = skupine[i];
      switch (s.vrsta) {
        case EVrsta::ENA: Dodaj(s.koncnice[0], s.zamenjave[0], s.msd, s); break;
        case EVrsta::PET:
          // For the first group, j = 0 gives "kija", "kega" and "Smmer---e", and j = 4 gives
          // "kijem", "kim" and "Smmeo---e".
          for (size_t j = 0; j < 5; ++j)
            Dodaj(s.koncnice[j], s.zamenjave[j], Shrani(std::string(s.msd) + kSklicePet[j]), s);
          break;
        case EVrsta::STIRI:
          for (size_t j = 0; j < 4; ++j)
            Dodaj(s.koncnice[j], s.zamenjave[j], Shrani(std::string(s.msd) + kSkliceStiri[j]), s);
          break;
        case EVrsta::SVOJILNA:
          // Ending and replacement come from the same "ov" form, each in its own family, so the
          // two agree in case and number. The group with "y" in family N and "yj" in family IN
          // turns "ovega" into "ynega" and "yjinega".
          for (const TSvojilnaOblika &o : kSvojilne)
            Dodaj(Shrani(s.koncnice[0] + VDruzini(o.koncnica, s.druzinaKoncnice)),
                  Shrani(s.zamenjave[0] + VDruzini(o.koncnica, s.druzinaZamenjave)), o.msd, s);
          break;
      }
    }
    // The closing row. It has to be added after the last group, because a reader stops at the
    // first null ending.
    vrstice.push_back({nullptr, nullptr, nullptr, 0, 0, 0});
  }
};

}  // namespace

const T_PARKONCNIC *SlovenskiPariKoncnic() {
  // Built once, on the first call, and kept until the program ends; later calls return the same
  // pointer, which the caller must not free.
  static const RRazsirjenaTabela tabela(kSlovenskeSkupine, std::size(kSlovenskeSkupine));
  return tabela.vrstice.data();
}

// Written out row by row, with the columns in the order that Dodaj fills: ending, replacement,
// tag, source letter, a number that is 1 only in the two "t&euml;" rows, and the least length.
// Letters with marks are spelled as entities, so "&euml;" counts as six bytes in any length. The
// "dez" rows repeat one change, z to s, for every case ending, as each tag needs its own row.
const T_PARKONCNIC ALBANSKI_PARI_KONCNIC[] = {
    {"ovi", "oi", "Gppate-tn", 'n', 0, 0},        {"es", "&euml;s", "Sozebdn-e", 'n', 0, 0},
    {"es", "&euml;s", "Sozeddn-e", 'n', 0, 0},    {"es", "&euml;s", "Sozerdn-e", 'n', 0, 0},
    {"ejn", "ejin", "Smmetdn-e", 'n', 0, 0},      {"lur", "l&euml;", "Gpd", 'n', 0, 0},
    {"rur", "r&euml;", "Gpd", 'n', 0, 0},         {"ij", "i", "Gpkspe-tn", 'n', 0, 0},
    {"ij", "i", "Gppppe-tn", 'n', 0, 0},          {"ij", "i", "Gppsde-tn", 'n', 0, 0},
    {"ij", "i", "Gppspe-tn", 'n', 0, 0},          {"ij", "i", "Gppste-tn", 'n', 0, 0},
    {"ij", "i", "Gpvsde-tn", 'n', 0, 0},          {"ej", "e", "Gpkspe-tn", 'n', 0, 0},
    {"ej", "e", "Gppppe-tn", 'n', 0, 0},          {"ej", "e", "Gppsde-tn", 'n', 0, 0},
    {"ej", "e", "Gppspe-tn", 'n', 0, 0},          {"ej", "e", "Gppste-tn", 'n', 0, 0},
    {"dez", "des", "Someinn-e", 'n', 0, 0},       {"dez", "des", "Sometnn-e", 'n', 0, 0},
    {"deza", "desa", "Somminn-m", 'n', 0, 0},     {"deza", "desa", "Sommtnn-m", 'n', 0, 0},
    {"dezash", "desash", "Sommbnn-m", 'n', 0, 0}, {"dezat", "desat", "Sommidn-m", 'n', 0, 0},
    {"dezat", "desat", "Sommtdn-m", 'n', 0, 0},   {"dezave", "desave", "Sommbdn-m", 'n', 0, 0},
    {"dezave", "desave", "Sommbnn-m", 'n', 0, 0}, {"dezave", "desave", "Sommddn-m", 'n', 0, 0},
    {"dezave", "desave", "Sommdnn-m", 'n', 0, 0}, {"dezave", "desave", "Sommrdn-m", 'n', 0, 0},
    {"dezave", "desave", "Sommrnn-m", 'n', 0, 0}, {"dezi", "desi", "Somebnn-e", 'n', 0, 0},
    {"dezi", "desi", "Somednn-e", 'n', 0, 0},     {"dezi", "desi", "Someidn-e", 'n', 0, 0},
    {"dezi", "desi", "Somernn-e", 'n', 0, 0},     {"dezin", "desin", "Sometdn-e", 'n', 0, 0},
    {"dezit", "desit", "Somebdn-e", 'n', 0, 0},   {"dezit", "desit", "Someddn-e", 'n', 0, 0},
    {"dezit", "desit", "Somerdn-e", 'n', 0, 0},   {"t&euml;", "t", "Rno", 'n', 1, 0},
    {"t&euml;", "t", "R--", 'n', 1, 0},           {nullptr, nullptr, nullptr, 0, 0, 0},
};

// Genitive forms written with an apostrophe, as in "Berlin's" for "Berlins", once for each of the
// three tags. The ending has the plain "'", which is also what NormalizirajObliko makes of 0x92,
// the backtick and "&rsquo;".
const T_PARKONCNIC NEMSKI_PARI_KONCNIC[] = {
    {"'s", "s", "Simer---e", 'n', 0, 0},
    {"'s", "s", "Sizer---e", 'n', 0, 0},
    {"'s", "s", "Smmer---e", 'n', 0, 0},
    {nullptr, nullptr, nullptr, 0, 0, 0},
};

// The columns are ending, replacement, required part of the lemma or null, beginning of the tag,
// and source letter. The third keeps a short ending in check: "zvoni" becomes "zvone" through the
// "oni" row, and a reading is kept only if its lemma contains "oniti", as "zvoniti" does.
// RPrehodOznacevalnika::RazliciceKoncnic applies rows of this type to words that already have a
// reading.
const T_RAZLICICAKONCNICE SLOVENSKE_RAZLICICE_KONCNIC[] = {
    {"eje", "ej&scaron;e", nullptr, "Pkpsei", 'n'},  {"eje", "ej&scaron;e", nullptr, "Pkssei", 'n'},
    {"lji", "lij", nullptr, "Sosmr---m", 'n'},       {"rji", "rij", nullptr, "Sosmr---m", 'n'},
    {"vji", "vij", nullptr, "Sosmr---m", 'n'},       {"ama", "oma", nullptr, "Sosdo---d", 'n'},
    {"ama", "ema", nullptr, "Sosdo---d", 'n'},       {"om", "em", nullptr, "Soseo---e", 'l'},
    {"om", "em", nullptr, "Sosmd---m", 'l'},         {"oma", "ema", nullptr, "Sosdd---d", 'l'},
    {"oma", "ema", nullptr, "Sosdo---d", 'l'},       {"at", "ato", nullptr, "Sosei---e", 'n'},
    {"at", "ato", nullptr, "Soset---e", 'n'},        {"ek", "eko", nullptr, "Sosei---e", 'n'},
    {"ek", "eko", nullptr, "Soset---e", 'n'},        {"oni", "one", "oniti", "Gppste--n-----d", 'n'},
    {"cni", "cne", "cniti", "Gppste--n-----d", 'n'}, {"sni", "sne", "sniti", "Gppste--n", 'n'},
    {"ov", "ovov", nullptr, "Sommr---m", 'n'},       {"ov", "ovov", nullptr, "Somdr---d", 'n'},
    {nullptr, nullptr, nullptr, nullptr, 0},
};

// Five endings occur in both directions under different tags: "j&euml;" loses its vowel for
// "Gpkspe-tn", and "j" gains it for "Gpkste-tn". Lengths are in bytes, so "j&euml;" counts as 7
// and a form needs at least 8 to match. An example of a full swap is "punon", which becomes
// "punoj&euml;" through the "on" row.
const T_RAZLICICAKONCNICE ALBANSKE_RAZLICICE_KONCNIC[] = {
    {"te", "tte", nullptr, "Gppite-tn", 'n'},
    {"im", "in", nullptr, "Gpkstm-tn", 'n'},
    {"gjedh", "gjidh", nullptr, "Gpvsde-tn", 'n'},
    {"t", "t&euml;", nullptr, "P-oze-nd--z", 'n'},
    {"t", "t&euml;", nullptr, "P-ome-nd--z", 'n'},
    {"j&euml;", "j", nullptr, "Gpkspe-tn", 'N'},
    {"p&euml;", "p", nullptr, "Gpkspe-tn", 'N'},
    {"r&euml;", "r", nullptr, "Gpkspe-tn", 'N'},
    {"l&euml;", "l", nullptr, "Gpkspe-tn", 'N'},
    {"h&euml;", "h", nullptr, "Gpkspe-tn", 'N'},
    {"j", "j&euml;", nullptr, "Gpkste-tn", 'N'},
    {"p", "p&euml;", nullptr, "Gpkste-tn", 'N'},
    {"r", "r&euml;", nullptr, "Gpkste-tn", 'N'},
    {"l", "l&euml;", nullptr, "Gpkste-tn", 'N'},
    {"h", "h&euml;", nullptr, "Gpkste-tn", 'N'},
    {"hje", "hjeje", nullptr, "Sozernn-e", 'n'},
    {"hje", "hjeje", nullptr, "Sozebnn-e", 'n'},
    {"hje", "hjeje", nullptr, "Sozednn-e", 'n'},
    {"htje", "htjeje", nullptr, "Sozernn-e", 'n'},
    {"htje", "htjeje", nullptr, "Sozebnn-e", 'n'},
    {"htje", "htjeje", nullptr, "Sozednn-e", 'n'},
    {"i", "j&euml;", nullptr, "Gpkste-tn", 'N'},
    {"t", "tur", nullptr, "Gpd", 'n'},
    {"on", "oj&euml;", nullptr, "Gpkste-tn", 'n'},
    {nullptr, nullptr, nullptr, nullptr, 0},
};

// Holds the closing row alone, so German has a table that can be walked like the others and yields
// no variants.
const T_RAZLICICAKONCNICE NEMSKE_RAZLICICE_KONCNIC[] = {
    {nullptr, nullptr, nullptr, nullptr, 0},
};
