// The text the speaker reads: from its command line, a file or standard
// input, as UTF-8, handed out in blocks of at most 64 kB of input, each
// ending at a paragraph or sentence break where there is one. A block
// comes as UTF-16 with its position in the whole text, so that positions
// stay the text's own across blocks. Invalid UTF-8 becomes U+FFFD, a byte
// order mark at the start is dropped, and a NUL or one of the language
// library's own control characters (U+0012, U+0013) becomes a space, so
// that no text after it is lost; each kind of trouble is told once.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

// The most input bytes of one block; the first is short, so that speech
// starts as soon for a long text as for a short one.
constexpr size_t NAJVEC_BAJTOV_BLOKA = 65536;
constexpr size_t NAJVEC_BAJTOV_PRVEGA_BLOKA = 1024;

// Where a block of `n` bytes of UTF-8 (more follows) should end: after the
// last paragraph break (an empty line, U+2029) of the first `najvec` bytes,
// else after the last sentence end there (". ", "! ", "? ", "… ", a number's
// "5. " left out), else after the last line end, else after the last white
// space, else at `najvec` but never inside a character. The whole when `n`
// is at most `najvec`.
size_t KonecBloka(const char *besedilo, size_t n, size_t najvec = NAJVEC_BAJTOV_BLOKA);

// The trouble found in a text.
enum T_TEZAVABESEDILA {
  TEZAVA_NEVELJAVNO = 1,  // invalid UTF-8
  TEZAVA_NADZORNI = 2,    // NUL, U+0012 or U+0013
};

// UTF-8 as the speaker reads it: invalid sequences become U+FFFD, the
// control characters above spaces; what was found is or-ed into `tezave`.
std::u16string BesediloIzUtf8(const char *besedilo, size_t n, int *tezave);

struct T_BLOKBESEDILA {
  std::u16string besedilo;
  uint64_t zacetek = 0;     // UTF-16 position of its first unit in the whole text
  uint64_t bajtovPred = 0;  // input bytes before it
  uint64_t bajtov = 0;      // input bytes it came from
};

class RBralnikBesedila {
 public:
  // `opozori` gets the message of each kind of trouble the first time it is
  // found; blocks take at most `najvecBajtov` of input, the first at most
  // `najvecPrvega` (and never more than the others).
  explicit RBralnikBesedila(std::function<void(const std::string &)> opozori = {},
                            size_t najvecBajtov = NAJVEC_BAJTOV_BLOKA,
                            size_t najvecPrvega = NAJVEC_BAJTOV_PRVEGA_BLOKA);
  ~RBralnikBesedila();
  RBralnikBesedila(const RBralnikBesedila &) = delete;
  RBralnikBesedila &operator=(const RBralnikBesedila &) = delete;

  // A file, or "-" for standard input. False with a message when it cannot
  // be opened.
  bool OdpriDatoteko(const std::string &pot, std::string *napaka);
  // The text itself.
  void NastaviBesedilo(std::string utf8);

  // The next block; false at the end, and on a read error, which Napaka()
  // then tells. Only the first block can be empty: an empty text is one
  // empty block.
  bool Naslednji(T_BLOKBESEDILA &blok);

  // The input's size in bytes when it is known beforehand (a regular file,
  // a given text), else 0.
  uint64_t VrniVelikost() const { return velikost_; }
  const std::string &Napaka() const { return napaka_; }

 private:
  // Fills the buffer past a block of `najvec` or to the end of the input.
  void Napolni(size_t najvec);

  std::function<void(const std::string &)> opozori_;
  size_t najvec_;
  size_t najvecPrvega_;
  std::FILE *datoteka_ = nullptr;
  bool lastna_ = false;  // the file is ours to close
  bool konec_ = false;   // the input has given everything
  std::string bajti_;    // read, not yet handed out
  uint64_t velikost_ = 0;
  uint64_t bajtovPred_ = 0;
  uint64_t enotPred_ = 0;
  bool prvi_ = true;
  int povedane_ = 0;  // kinds of trouble already told
  std::string napaka_;
};
