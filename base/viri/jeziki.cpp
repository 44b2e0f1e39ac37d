/*
 * Translates character-set names to code pages and back, and language tags to language
 * identifiers, all from constant tables. Character sets are found by a linear scan; tags by a
 * binary search that goes on into a language's own region table when a separator follows the
 * language. The char and char16_t overloads share the same templates, so both widths follow the
 * same rules. Nothing here changes after start-up, and returned pointers lead to static data that
 * the caller must not free.
 */
#include "base/viri/jeziki.h"

#include <iterator>
#include <string>

#include "base/nizi/niz.h"
#include "base/vzorci/regrazredi.h"

namespace {

struct KodnaStran {
  UINT stran;
  const char *ime;
};

// Both lookups take the first hit from the top. Code pages and names are unique now; if a second
// name were added for a code page, the earlier row would decide what VrniImeKodneStrani returns.
constexpr KodnaStran kKodneStrani[] = {
    {1250, "windows-1250"}, {1251, "windows-1251"}, {1252, "windows-1252"}, {1253, "windows-1253"},
    {1254, "windows-1254"}, {1255, "windows-1255"}, {1256, "windows-1256"}, {1257, "windows-1257"},
    {1258, "windows-1258"}, {874, "windows-874"},   {949, "euc-kr"},        {932, "shift_jis"},
    {936, "gb2312"},        {950, "big5"},          {437, "us-ascii"},      {852, "cp852"},
    {28591, "iso-8859-1"},  {28592, "iso-8859-2"},  {28593, "iso-8859-3"},  {28594, "iso-8859-4"},
    {28595, "iso-8859-5"},  {28596, "iso-8859-6"},  {28598, "iso-8859-8"},  {28599, "iso-8859-9"},
    {28605, "iso-8859-15"}, {65000, "utf-7"},       {65001, "utf-8"},       {1200, "utf-16"},
};

// Fills podStevilo and pod in one go. It works on a true array only: with a pointer, sizeof would
// yield a wrong count.
#define POD(t) sizeof(t) / sizeof(t[0]), t

// Region tables are searched by halves like the main one, so rows must stay sorted by tag, not by
// identifier. The low 10 bits of an identifier are the language and the bits above them the
// region: 0x3801 is region 14 of language 1.
constexpr T_JEZIK kAr[] = {
    {0x3801, "ae", 0, nullptr}, {0x3C01, "bh", 0, nullptr}, {0x1401, "dz", 0, nullptr},
    {0x0C01, "eg", 0, nullptr}, {0x0801, "iq", 0, nullptr}, {0x2C01, "jo", 0, nullptr},
    {0x3401, "kw", 0, nullptr}, {0x3001, "lb", 0, nullptr}, {0x1001, "ly", 0, nullptr},
    {0x1801, "ma", 0, nullptr}, {0x2001, "om", 0, nullptr}, {0x4001, "qa", 0, nullptr},
    {0x0401, "sa", 0, nullptr}, {0x2801, "sy", 0, nullptr}, {0x1C01, "tn", 0, nullptr},
    {0x2401, "ye", 0, nullptr},
};
constexpr T_JEZIK kDe[] = {
    {0x0C07, "at", 0, nullptr}, {0x0807, "ch", 0, nullptr}, {0x0407, "de", 0, nullptr},
    {0x1407, "li", 0, nullptr}, {0x1007, "lu", 0, nullptr},
};
constexpr T_JEZIK kEn[] = {
    {0x0C09, "au", 0, nullptr}, {0x2809, "bz", 0, nullptr}, {0x1009, "ca", 0, nullptr},
    {0x0809, "gb", 0, nullptr}, {0x1809, "ie", 0, nullptr}, {0x2009, "jm", 0, nullptr},
    {0x1409, "nz", 0, nullptr}, {0x2C09, "tt", 0, nullptr}, {0x0409, "us", 0, nullptr},
    {0x1C09, "za", 0, nullptr},
};
constexpr T_JEZIK kEs[] = {
    {0x2C0A, "ar", 0, nullptr}, {0x400A, "bo", 0, nullptr}, {0x340A, "cl", 0, nullptr},
    {0x240A, "co", 0, nullptr}, {0x140A, "cr", 0, nullptr}, {0x1C0A, "do", 0, nullptr},
    {0x300A, "ec", 0, nullptr}, {0x040A, "es", 0, nullptr}, {0x100A, "gt", 0, nullptr},
    {0x480A, "hn", 0, nullptr}, {0x080A, "mx", 0, nullptr}, {0x4C0A, "ni", 0, nullptr},
    {0x180A, "pa", 0, nullptr}, {0x280A, "pe", 0, nullptr}, {0x500A, "pr", 0, nullptr},
    {0x3C0A, "py", 0, nullptr}, {0x440A, "sv", 0, nullptr}, {0x380A, "uy", 0, nullptr},
    {0x200A, "ve", 0, nullptr},
};
constexpr T_JEZIK kFr[] = {
    {0x080C, "be", 0, nullptr}, {0x0C0C, "ca", 0, nullptr}, {0x100C, "ch", 0, nullptr},
    {0x040C, "fr", 0, nullptr}, {0x140C, "lu", 0, nullptr},
};
constexpr T_JEZIK kIt[] = {{0x0810, "ch", 0, nullptr}, {0x0410, "it", 0, nullptr}};
constexpr T_JEZIK kKo[] = {{0x0812, "johab", 0, nullptr}, {0x0412, "kr", 0, nullptr}};
constexpr T_JEZIK kNl[] = {{0x0813, "be", 0, nullptr}, {0x0413, "nl", 0, nullptr}};
// Variants can be whole words. A shortened one does not match: no-bok falls back to 0x0014, while
// no-bokmaal gives 0x0414.
constexpr T_JEZIK kNo[] = {{0x0414, "bokmaal", 0, nullptr}, {0x0814, "nynorsk", 0, nullptr}};
constexpr T_JEZIK kPt[] = {{0x0416, "br", 0, nullptr}, {0x0816, "pt", 0, nullptr}};
constexpr T_JEZIK kRo[] = {{0x0818, "mo", 0, nullptr}, {0x0418, "ro", 0, nullptr}};
constexpr T_JEZIK kRu[] = {{0x0819, "mo", 0, nullptr}, {0x0419, "ru", 0, nullptr}};
constexpr T_JEZIK kSl[] = {{0x0424, "si", 0, nullptr}};
constexpr T_JEZIK kSr[] = {{0x0C1A, "cyrillic", 0, nullptr}, {0x081A, "latin", 0, nullptr}};
constexpr T_JEZIK kSv[] = {{0x081D, "fi", 0, nullptr}, {0x041D, "se", 0, nullptr}};
constexpr T_JEZIK kZh[] = {
    {0x0804, "cn", 0, nullptr},
    {0x0C04, "hk", 0, nullptr},
    {0x1004, "sg", 0, nullptr},
    {0x0404, "tw", 0, nullptr},
};

// Rows must be in ascending byte order of the tag, in lower case, and no tag may be the beginning
// of another, because a match covers just the tag's own length. Languages with a region table
// carry the bare language number here (de is 0x0007), the others a full identifier (da is 0x0406).
constexpr T_JEZIK kJeziki[] = {
    {0x0436, "af", 0, nullptr}, {0x0001, "ar", POD(kAr)},   {0x0423, "be", 0, nullptr},
    {0x0402, "bg", 0, nullptr}, {0x0403, "ca", 0, nullptr}, {0x0405, "cs", 0, nullptr},
    {0x0406, "da", 0, nullptr}, {0x0007, "de", POD(kDe)},   {0x0408, "el", 0, nullptr},
    {0x0009, "en", POD(kEn)},   {0x000A, "es", POD(kEs)},   {0x0425, "et", 0, nullptr},
    {0x042D, "eu", 0, nullptr}, {0x0429, "fa", 0, nullptr}, {0x040B, "fi", 0, nullptr},
    {0x0438, "fo", 0, nullptr}, {0x000C, "fr", POD(kFr)},   {0x043C, "gd", 0, nullptr},
    {0x040D, "he", 0, nullptr}, {0x0439, "hi", 0, nullptr}, {0x041A, "hr", 0, nullptr},
    {0x040E, "hu", 0, nullptr}, {0x0421, "in", 0, nullptr}, {0x040F, "is", 0, nullptr},
    {0x0010, "it", POD(kIt)},   {0x0411, "ja", 0, nullptr}, {0x043D, "ji", 0, nullptr},
    {0x0012, "ko", POD(kKo)},   {0x0427, "lt", 0, nullptr}, {0x0426, "lv", 0, nullptr},
    {0x042F, "mk", 0, nullptr}, {0x043E, "ms", 0, nullptr}, {0x043A, "mt", 0, nullptr},
    {0x0013, "nl", POD(kNl)},   {0x0014, "no", POD(kNo)},   {0x0415, "pl", 0, nullptr},
    {0x0016, "pt", POD(kPt)},   {0x0417, "rm", 0, nullptr}, {0x0018, "ro", POD(kRo)},
    {0x0019, "ru", POD(kRu)},   {0x042E, "sb", 0, nullptr}, {0x041B, "sk", 0, nullptr},
    {0x0024, "sl", POD(kSl)},   {0x041C, "sq", 0, nullptr}, {0x001A, "sr", POD(kSr)},
    {0x001D, "sv", POD(kSv)},   {0x0430, "sx", 0, nullptr}, {0x043B, "sz", 0, nullptr},
    {0x041E, "th", 0, nullptr}, {0x0432, "tn", 0, nullptr}, {0x041F, "tr", 0, nullptr},
    {0x0431, "ts", 0, nullptr}, {0x0422, "uk", 0, nullptr}, {0x0420, "ur", 0, nullptr},
    {0x0433, "ve", 0, nullptr}, {0x042A, "vi", 0, nullptr}, {0x0434, "xh", 0, nullptr},
    {0x0004, "zh", POD(kZh)},   {0x0435, "zu", 0, nullptr},
};
// Catches a row lost or added by mistake, but not a row in the wrong place.
static_assert(sizeof(kJeziki) / sizeof(kJeziki[0]) == 59);

// Case folding and punctuation of the two text widths, as the recognizers
// see them under the "C" locale.
int Male(char c) { return static_cast<unsigned char>(RegPomanjsaj(c, nullptr)); }
int Male(char16_t c) { return RegPomanjsaj(c, nullptr); }
bool Locilo(char c) { return RegJeLocilo(c, nullptr); }
bool Locilo(char16_t c) { return RegJeLocilo(c, nullptr); }

// A name matches when text and table entry end together: utf stops before the entry's '-', and
// utf-80 goes on past the end of utf-8, so neither is taken for utf-8. An empty name matches
// nothing.
template <class T>
UINT Stran(const T *ime, size_t n) {
  size_t d = DolzinaDo(ime, n);
  for (const KodnaStran &k : kKodneStrani) {
    size_t i = 0;
    while (i < d && k.ime[i] && Male(ime[i]) == Male(k.ime[i])) ++i;
    if (i == d && !k.ime[i]) return k.stran;
  }
  return 0xFFFFFFFFu;
}

// <0, 0 or >0 as the text sorts before the tag, matches it over the tag's
// whole length, or sorts after it.
template <class T>
int Primerjaj(const T *oznaka, size_t d, const char *tag) {
  for (size_t i = 0; tag[i]; ++i) {
    // Text that ends inside the tag sorts before it, as e does before en; the test also keeps the
    // read within d units.
    if (i >= d) return -1;
    // The text is folded but the tag is not, so a tag with a capital letter in a table could never
    // match.
    int a = Male(oznaka[i]), b = static_cast<unsigned char>(tag[i]);
    if (a != b) return a < b ? -1 : 1;
  }
  return 0;
}

// Searches the half-open range from lo to hi. For sl in the main table the probes are lv, sr, rm,
// sk, sq and then sl. Since a tag matches as a prefix, slovenian gives the identifier of sl too.
template <class T>
uint32_t Poisci(const T_JEZIK *tabela, size_t stevilo, const T *oznaka, size_t n) {
  size_t d = DolzinaDo(oznaka, n);
  size_t lo = 0, hi = stevilo;
  while (lo < hi) {
    size_t mid = lo + (hi - lo) / 2;
    const T_JEZIK &e = tabela[mid];
    int c = Primerjaj(oznaka, d, e.oznaka);
    if (c < 0) {
      hi = mid;
    } else if (c > 0) {
      lo = mid + 1;
    } else {
      size_t m = std::char_traits<char>::length(e.oznaka);
      // Any punctuation separates the region, so en-GB and en_gb both search the region table for
      // gb and give 0x0809. With en-xx or a bare en- that search comes back neutral and the result
      // is 0x0009. The check of m against d comes first so that the text is not read past its end.
      if (e.pod && m < d && Locilo(oznaka[m])) {
        uint32_t r = Poisci(e.pod, e.podStevilo, oznaka + m + 1, d - m - 1);
        if (r != JEZIK_NEVTRALNI) return r;
      }
      return e.jezik;
    }
  }
  return JEZIK_NEVTRALNI;
}

}  // namespace

const char *VrniImeKodneStrani(UINT kodnaStran) {
  for (const KodnaStran &k : kKodneStrani)
    if (k.stran == kodnaStran) return k.ime;
  return nullptr;
}

UINT VrniKodnoStran(const char *ime, size_t n) { return Stran(ime, n); }
UINT VrniKodnoStran(const char16_t *ime, size_t n) { return Stran(ime, n); }

// The caller's table has to keep the rules of kJeziki: sorted, lower case, no tag the beginning of
// another. An unsorted table does not fail visibly; some tags are just not found.
uint32_t PoisciJezik(const T_JEZIK *tabela, size_t stevilo, const char *oznaka, size_t n) {
  return Poisci(tabela, stevilo, oznaka, n);
}
uint32_t PoisciJezik(const T_JEZIK *tabela, size_t stevilo, const char16_t *oznaka, size_t n) {
  return Poisci(tabela, stevilo, oznaka, n);
}

uint32_t VrniJezik(const char *oznaka, size_t n) { return Poisci(kJeziki, std::size(kJeziki), oznaka, n); }
uint32_t VrniJezik(const char16_t *oznaka, size_t n) {
  return Poisci(kJeziki, std::size(kJeziki), oznaka, n);
}

// The count covers the top level (59 rows); regions are reached through pod and podStevilo of a
// row. The count may be declined with a null pointer.
const T_JEZIK *VrniTabeloJezikov(size_t *stevilo) {
  if (stevilo) *stevilo = std::size(kJeziki);
  return kJeziki;
}
