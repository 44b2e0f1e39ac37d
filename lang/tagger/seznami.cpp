/*
 * Builds the tag lists at compile time from short patterns and turns them, at run time, into rows
 * that carry the ids of one collection. The constexpr generators join letters through M into fixed
 * arrays, and Seznam wraps each array as a pointer and a count for the exported lists. The
 * Albanian suffix table instead points at lists ended by null, several rows sharing one list.
 * RStalneOznake accepts either form and looks up the id of each tag as it copies the list.
 */
#include "lang/tagger/seznami.h"

#include <array>
#include <initializer_list>
#include <string_view>

#include "lang/dictionaries/zbirka.h"

namespace {

// Cases and genders in the order the lists walk them (gender outside case).
constexpr char kSklici[] = "irdtmo";
constexpr char kSpoli[] = "zms";

// Collects the letters of one tag. The buffer starts zeroed and at most 19 letters are written, so
// the last byte stays NUL; letters beyond that are dropped without any sign.
struct RGradnik {
  TMsd m{};
  size_t n = 0;
  constexpr RGradnik &operator<<(const char *t) {
    while (*t && n < 19) m.s[n++] = *t++;
    return *this;
  }
  constexpr RGradnik &operator<<(char c) {
    if (n < 19) m.s[n++] = c;
    return *this;
  }
};

// The parts joined into one tag.
template <class... T>
constexpr TMsd M(T... deli) {
  // The fold appends the parts from left to right, so M("Kg", 'z', 'e', 'i', "a") gives "Kgzeia".
  RGradnik g;
  (g << ... << deli);
  return g.m;
}

// "Kg" g <number> c "a".
constexpr std::array<TMsd, 18> GlavniPoSpolih(char stevilo) {
  std::array<TMsd, 18> r{};
  size_t k = 0;
  // The string_view leaves out the array's closing NUL. Looping over the arrays themselves would
  // make 4 times 7 tags instead of 3 times 6 and run past r.
  for (char g : std::string_view(kSpoli))
    for (char c : std::string_view(kSklici)) r[k++] = M("Kg", g, stevilo, c, "a");
  return r;
}

// Six forms for each of three genders. Only the first and the fourth carry the longer ending, as
// in "Kgzeia----mr".
constexpr std::array<TMsd, 18> GlavniDrugo() {
  std::array<TMsd, 18> r{};
  size_t k = 0;
  for (char g : std::string_view(kSpoli))
    for (const char *oblika : {"eia----mr", "mra", "mda", "eta----mr", "mma", "moa"})
      r[k++] = M("Kg", g, oblika);
  return r;
}

// Two endings, three genders and six forms make 36. With the second ending a tag such as
// "Kgzeia----mr------D" has exactly 19 letters, so one more letter in any part would push the D
// out.
constexpr std::array<TMsd, 36> DecimalnoOsnova() {
  std::array<TMsd, 36> r{};
  size_t k = 0;
  for (const char *konec : {"----er", "----mr------D"})
    for (char g : std::string_view(kSpoli))
      for (const char *oblika : {"eia", "mra", "mda", "eta", "mma", "moa"})
        r[k++] = M("Kg", g, oblika, konec);
  return r;
}

constexpr std::array<TMsd, 18> Decimalno1() {
  std::array<TMsd, 18> r{};
  size_t k = 0;
  for (char g : std::string_view(kSpoli))
    for (char c : std::string_view(kSklici)) r[k++] = M("Kg", g, 'e', c, "a------------D");
  return r;
}

// <start> c "a------------D".
constexpr std::array<TMsd, 6> DecimalnoPoSklicih(const char *zacetek) {
  std::array<TMsd, 6> r{};
  size_t k = 0;
  for (char c : std::string_view(kSklici)) r[k++] = M(zacetek, c, "a------------D");
  return r;
}

// The leading rows, then "Kv" g n c "a" for each (gender, number), then "Ov".
template <size_t N>
constexpr std::array<TMsd, N> Vrstilni(std::initializer_list<const char *> prve,
                                       std::initializer_list<const char *> spoliInStevila,
                                       std::string_view sklici) {
  // N has to equal the rows written: 8 + 8 * 6 + 1 = 57 for Slovenian and 9 + 5 * 7 + 1 = 45 for
  // Croatian. Too small an N fails to compile, because the results are constexpr; too large an N
  // leaves empty tags at the end of the list.
  std::array<TMsd, N> r{};
  size_t k = 0;
  for (const char *p : prve) r[k++] = M(p);
  for (const char *gn : spoliInStevila)
    for (char c : sklici) r[k++] = M("Kv", gn, c, "a");
  r[k++] = M("Ov");
  return r;
}

// Four gender and number pairs, two endings and four cases make 32, from "Kvmeiab" to "Kv-mtad".
constexpr std::array<TMsd, 32> VrstilniDE() {
  std::array<TMsd, 32> r{};
  size_t k = 0;
  for (const char *gn : {"me", "ze", "se", "-m"})
    for (const char *konec : {"ab", "ad"})
      for (char c : std::string_view("irdt")) r[k++] = M("Kv", gn, c, konec);
  return r;
}

constexpr auto kGlavni1 = GlavniPoSpolih('e');
constexpr auto kGlavni2 = GlavniPoSpolih('d');
constexpr auto kGlavni34 = GlavniPoSpolih('m');
constexpr auto kGlavniDrugo = GlavniDrugo();
constexpr auto kDecimalnoOsnova = DecimalnoOsnova();
constexpr auto kDecimalno1 = Decimalno1();
constexpr auto kDecimalno2 = DecimalnoPoSklicih("Kgzd");
constexpr auto kDecimalno34 = DecimalnoPoSklicih("Kgmm");
constexpr auto kVrstilniSL =
    Vrstilni<57>({"Kvmeiad", "Kvmera", "Kvmeda", "Kvmeta---n", "Kvmeta---d", "Kvmeta", "Kvmema", "Kvmeoa"},
                 {"ze", "se", "mm", "zm", "sm", "md", "zd", "sd"}, kSklici);
constexpr auto kVrstilniHR = Vrstilni<45>(
    {"Kvmeiad", "Kvmera", "Kvmeda", "Kvmeta---n", "Kvmeta---d", "Kvmeta", "Kvmema", "Kvmeoa", "Kvmeza"},
    {"ze", "se", "mm", "zm", "sm"}, "irdtmoz");
constexpr auto kVrstilniDE = VrstilniDE();
constexpr std::array<TMsd, 6> kOstaloSL = {M("Sdmei---e---------x"), M("Sdmet--ne---------x"),
                                           M("Sdmer---e---------x"), M("Sdmed---e---------x"),
                                           M("Sdmem---e---------x"), M("Sdmeo---e---------x")};
constexpr std::array<TMsd, 2> kOstaloSQ = {M("Slmeinn-e---------x"), M("Slmetnn-e---------x")};

// The result only points into the array, so it must be given one with static storage, as all the
// calls below do.
template <size_t N>
constexpr TSeznamMsd Seznam(const std::array<TMsd, N> &s) {
  return {s.data(), N};
}

// The Albanian ordinal suffixes' readings.
const char *const kA[] = {"Kvme-ad-p", "Kvme-an-p", "Kvze-ad-p", "Kvze-an-p", "Kvmm-ad-p",
                          "Kvmm-an-p", "Kvzm-ad-p", "Kvzm-an-p", "Kvmeiad-s", "Kvmetad-s",
                          "Kvmmiad-s", "Kvmmtad-s", "Kvzeiad-s", "Kvzetad-s", nullptr};
const char *const kB[] = {"Kvzetan-s", nullptr};
const char *const kC[] = {"Kvzeban-s", "Kvzedan-s", "Kvzeran-s", nullptr};
const char *const kD[] = {"Kvmmbad-s", nullptr};
const char *const kE[] = {"Kvmmian-s", "Kvmmtan-s", nullptr};
const char *const kF[] = {"Kvmmban-s", "Kvmmbad-s", "Kvmmdan-s", "Kvmmdad-s",
                          "Kvmmran-s", "Kvmmrad-s", nullptr};
const char *const kG[] = {"Kvzm-bd-p", "Kvzm-bn-p", "Kvzeibn-s", "Kvzmibd-s", "Kvzmtbd-s", nullptr};
const char *const kH[] = {"Kvzmbbd-s", nullptr};
const char *const kI[] = {"Kvzmibn-s", "Kvzmtbn-s", nullptr};
const char *const kJ[] = {"Kvzmbbn-s", "Kvzmbbd-s", "Kvzmdbn-s", "Kvzmdbd-s",
                          "Kvzmrbn-s", "Kvzmrbd-s", nullptr};
const char *const kK[] = {"Kvzebbd-s", "Kvzedbd-s", "Kvzerbd-s", nullptr};
const char *const kL[] = {"Kvmebbd-s", "Kvmedbd-s", "Kvmeibn-s", "Kvmerbd-s", nullptr};
const char *const kM[] = {"Kvmetbn-s", nullptr};
const char *const kN[] = {"Kvmebbn-s", "Kvmedbn-s", "Kvmerbn-s", nullptr};
// These two lists start with "Kg" where the others start with "Kv". They serve suffixes without a
// leading t in the rows of kind 0; the row of kind 2 with the same suffix as kEn takes kB instead.
const char *const kEn[] = {"Kgzetan-s", nullptr};
const char *const kEs[] = {"Kgzeban-s", "Kgzedan-s", "Kgzeran-s", nullptr};

}  // namespace

// The header's extern declarations give these constants external linkage; without them a const at
// this level would be visible in this file only.
const TSeznamMsd SEZNAM_GLAVNI_1 = Seznam(kGlavni1);
const TSeznamMsd SEZNAM_GLAVNI_2 = Seznam(kGlavni2);
const TSeznamMsd SEZNAM_GLAVNI_34 = Seznam(kGlavni34);
const TSeznamMsd SEZNAM_GLAVNI_DRUGO = Seznam(kGlavniDrugo);
const TSeznamMsd SEZNAM_DECIMALNO_OSNOVA = Seznam(kDecimalnoOsnova);
const TSeznamMsd SEZNAM_DECIMALNO_1 = Seznam(kDecimalno1);
const TSeznamMsd SEZNAM_DECIMALNO_2 = Seznam(kDecimalno2);
const TSeznamMsd SEZNAM_DECIMALNO_34 = Seznam(kDecimalno34);
const TSeznamMsd SEZNAM_VRSTILNI_SL = Seznam(kVrstilniSL);
const TSeznamMsd SEZNAM_VRSTILNI_HR = Seznam(kVrstilniHR);
const TSeznamMsd SEZNAM_VRSTILNI_DE = Seznam(kVrstilniDE);
const TSeznamMsd SEZNAM_OSTALO_SL = Seznam(kOstaloSL);
const TSeznamMsd SEZNAM_OSTALO_SQ = Seznam(kOstaloSQ);

// Suffixes are compared byte for byte, so a word must spell its letters with the same entities.
// The three blocks, for kinds 0, 1 and 2, mostly share the same lists: kA serves the first row of
// each. Rows may be added anywhere before the null row, as the Albanian tagger builds its own
// lists in this order.
const T_PRIPONAVRSTILNIKA PRIPONE_VRSTILNIKOV_SQ[] = {
    {"t&euml;", 0, kA},   {"t&euml;n", 0, kB},  {"&euml;n", 0, kEn}, {"t&euml;s", 0, kC},
    {"&euml;s", 0, kEs},  {"t&euml;sh", 0, kD}, {"t&euml;t", 0, kE}, {"t&euml;ve", 0, kF},
    {"ta", 0, kG},        {"tash", 0, kH},      {"tat", 0, kI},      {"tave", 0, kJ},
    {"te", 0, kK},        {"ti", 0, kL},        {"tin", 0, kM},      {"tit", 0, kN},
    {"r&euml;", 1, kA},   {"r&euml;n", 1, kB},  {"r&euml;s", 1, kC}, {"r&euml;sh", 1, kD},
    {"r&euml;t", 1, kE},  {"r&euml;ve", 1, kF}, {"ra", 1, kG},       {"rash", 1, kH},
    {"rat", 1, kI},       {"rave", 1, kJ},      {"re", 1, kK},       {"ri", 1, kL},
    {"rin", 1, kM},       {"rit", 1, kN},       {"t", 2, kA},        {"&euml;n", 2, kB},
    {"t&euml;s", 2, kC},  {"t&euml;sh", 2, kD}, {"t&euml;t", 2, kE}, {"t&euml;ve", 2, kF},
    {"ta", 2, kG},        {"tash", 2, kH},      {"tat", 2, kI},      {"tave", 2, kJ},
    {"te", 2, kK},        {"ti", 2, kL},        {"tin", 2, kM},      {"tit", 2, kN},
    {nullptr, 0, nullptr}};

RStalneOznake::RStalneOznake(JzZbirka *zbirka, const TSeznamMsd &seznam) {
  // One extra place for the closing row, so that the list is allocated once.
  vrstice_.reserve(seznam.stevilo + 1);
  for (size_t i = 0; i < seznam.stevilo; ++i) Dodaj(zbirka, seznam.msd[i].s);
  vrstice_.push_back({nullptr, 0});
}

RStalneOznake::RStalneOznake(JzZbirka *zbirka, const char *const *seznam) {
  // A null list is accepted and gives just the closing row, for which Stevilo returns 0.
  for (; seznam && *seznam; ++seznam) Dodaj(zbirka, *seznam);
  vrstice_.push_back({nullptr, 0});
}

void RStalneOznake::Dodaj(JzZbirka *zbirka, const char *msd) {
  // Without a collection each row gets the id 0; the tag itself is still kept.
  vrstice_.push_back({msd, zbirka ? zbirka->VrniIdOznake(msd) : 0});
}
