/*
 * Cuts a stream of UTF-8 bytes into blocks and hands each out as UTF-16. Naslednji drives the
 * work: Napolni fills the buffer bajti_, KonecBloka picks the cut, BesediloIzUtf8 converts, and
 * the bytes used are erased from the front. OdpriDatoteko or NastaviBesedilo has to come before
 * the first Naslednji, or the text counts as empty. The running counts of bytes and UTF-16 units
 * give each block its place in the whole text.
 */
#include "tools/govori/bralnik.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/codepage.h"

namespace {

bool JeBel(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool JeStevka(char c) { return c >= '0' && c <= '9'; }
bool JeNadaljevanje(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The UTF-8 of U+2029 and U+2026.
constexpr char kOdstavek[] = "\xE2\x80\xA9";
constexpr char kTropicje[] = "\xE2\x80\xA6";

constexpr size_t kKos = 65536;

}  // namespace

size_t KonecBloka(const char *t, size_t n, size_t najvec) {
  if (n <= najvec) return n;
  size_t odstavek = 0, poved = 0, vrstica = 0, presledek = 0;
  size_t zadnjaVrstica = SIZE_MAX;  // the last line end, while only white space followed it
  for (size_t i = 0; i < najvec; ++i) {
    char c = t[i];
    if (JeBel(c)) presledek = i + 1;
    if (c == '\n') {
      // Two line ends with only white space between them make a paragraph break: "a\n \nb" sets it
      // to 4, just before the "b".
      if (zadnjaVrstica != SIZE_MAX) odstavek = i + 1;
      zadnjaVrstica = i;
      vrstica = i + 1;
    } else if (c != ' ' && c != '\t' && c != '\r') {
      zadnjaVrstica = SIZE_MAX;
    }
    if (i >= 2 && std::memcmp(t + i - 2, kOdstavek, 3) == 0) odstavek = i + 1;
    // The white space has to lie inside the block too, so the cut never passes `najvec`. In "Da.
    // Ne" the full stop is at 2 and the cut at 4, which leaves the space with the first sentence.
    if (i + 1 < najvec && JeBel(t[i + 1])) {
      bool konec = c == '!' || c == '?' || (c == '.' && !(i > 0 && JeStevka(t[i - 1]))) ||
                   (i >= 2 && std::memcmp(t + i - 2, kTropicje, 3) == 0);
      if (konec) poved = i + 2;
    }
  }
  // The kind of break counts before its position: a paragraph break at 10 wins over a sentence end
  // at 900. Zero means none was found.
  for (size_t k : {odstavek, poved, vrstica, presledek})
    if (k) return k;
  // More than `najvec` bytes exist here, so t[najvec] can be read. If it continues a character,
  // the cut moves back to that character's first byte; if only continuation bytes precede it, the
  // cut stays at `najvec`, so that the block is not empty.
  size_t k = najvec;
  while (k > 0 && JeNadaljevanje(t[k])) --k;
  return k ? k : najvec;
}

std::u16string BesediloIzUtf8(const char *besedilo, size_t n, int *tezave) {
  bool veljavno = true;
  std::u16string t = Utf8ToUtf16(besedilo, n, &veljavno);
  if (!veljavno) {
    t = Utf8ToUtf16(besedilo, n);
    *tezave |= TEZAVA_NEVELJAVNO;
  }
  // One unit replaces one unit, so later positions do not shift.
  for (char16_t &c : t) {
    if (c == 0 || c == 0x12 || c == 0x13) {
      c = u' ';
      *tezave |= TEZAVA_NADZORNI;
    }
  }
  return t;
}

RBralnikBesedila::RBralnikBesedila(std::function<void(const std::string &)> opozori, size_t najvecBajtov,
                                   size_t najvecPrvega)
    : opozori_(std::move(opozori)),
      najvec_(najvecBajtov ? najvecBajtov : NAJVEC_BAJTOV_BLOKA),
      najvecPrvega_(najvecPrvega ? std::min(najvecPrvega, najvec_) : najvec_) {}

RBralnikBesedila::~RBralnikBesedila() {
  if (datoteka_ && lastna_) std::fclose(datoteka_);
}

bool RBralnikBesedila::OdpriDatoteko(const std::string &pot, std::string *napaka) {
  if (pot == "-") {
    datoteka_ = stdin;
    lastna_ = false;
    return true;
  }
  std::error_code ec;
  // On Linux fopen can open a folder for reading and only the read fails, so folders are refused
  // here.
  if (std::filesystem::is_directory(pot, ec)) {
    if (napaka) *napaka = "is a folder";
    return false;
  }
  datoteka_ = std::fopen(pot.c_str(), "rb");
  if (!datoteka_) {
    if (napaka) *napaka = std::strerror(errno);
    return false;
  }
  lastna_ = true;
  if (std::filesystem::is_regular_file(pot, ec)) {
    uintmax_t v = std::filesystem::file_size(pot, ec);
    if (!ec) velikost_ = v;
  }
  return true;
}

void RBralnikBesedila::NastaviBesedilo(std::string utf8) {
  velikost_ = utf8.size();
  bajti_ = std::move(utf8);
  konec_ = true;
}

void RBralnikBesedila::Napolni(size_t najvec) {
  // Reads on at exactly `najvec` bytes as well: only a byte beyond them tells KonecBloka that more
  // text follows.
  while (!konec_ && bajti_.size() <= najvec) {
    if (!datoteka_) {
      konec_ = true;
      break;
    }
    size_t prej = bajti_.size();
    bajti_.resize(prej + kKos);
    size_t n = std::fread(bajti_.data() + prej, 1, kKos, datoteka_);
    bajti_.resize(prej + n);
    // A short read is the end or an error. The message must not be empty, since Naslednji knows a
    // failure by it, hence EIO when errno is 0.
    if (n < kKos) {
      if (std::ferror(datoteka_)) napaka_ = std::strerror(errno ? errno : EIO);
      konec_ = true;
    }
  }
}

bool RBralnikBesedila::Naslednji(T_BLOKBESEDILA &blok) {
  if (!napaka_.empty()) return false;
  const size_t najvec = prvi_ ? najvecPrvega_ : najvec_;
  Napolni(najvec);
  if (!napaka_.empty()) return false;
  if (bajti_.empty() && !prvi_) return false;
  size_t rez = KonecBloka(bajti_.data(), bajti_.size(), najvec);
  size_t od = 0;
  // The byte order mark is left out of the text but stays in the block's byte count, so the counts
  // still add up to the input's size.
  if (prvi_ && rez >= 3 && std::memcmp(bajti_.data(), "\xEF\xBB\xBF", 3) == 0) od = 3;
  prvi_ = false;

  int tezave = 0;
  blok.besedilo = BesediloIzUtf8(bajti_.data() + od, rez - od, &tezave);
  blok.zacetek = enotPred_;
  blok.bajtovPred = bajtovPred_;
  blok.bajtov = rez;
  enotPred_ += blok.besedilo.size();
  bajtovPred_ += rez;
  bajti_.erase(0, rez);

  struct {
    int tezava;
    const char *sporocilo;
  } const opisi[] = {
      {TEZAVA_NEVELJAVNO, "the text is not valid UTF-8; what cannot be read is read as U+FFFD"},
      {TEZAVA_NADZORNI,
       "the text holds NUL or the control characters U+0012 or U+0013; they are read as spaces"},
  };
  for (const auto &o : opisi) {
    if (!(tezave & o.tezava) || (povedane_ & o.tezava)) continue;
    povedane_ |= o.tezava;
    if (opozori_) opozori_(o.sporocilo);
  }
  return true;
}
