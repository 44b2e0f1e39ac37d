// Tree texts for tests: leaves written as the parser writes them, texts in
// heap blocks of their exact size, and random and damaged texts for the
// bad-input tests of the tree-text readers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

class JzTestnaZbirka;

namespace pomoc {

// The tags, senses and parameters the sample texts name, added to a test
// collection in a fixed order so that their ids are known: tag k of
// kOznakeDrevesa gets the id 20 * (k + 1); sense k of the three (animate,
// inanimate, neither; the first labelled as a man's name) the id k + 1;
// parameters 0, 22 and 50 the senses 1, 2 and 3.
inline constexpr const char *kOznakeDrevesa[] = {"Somei", "Sozei", "Zop-ei", "Ppnzer", "Rs----n", "Sosei"};
void NapolniZbirkoDrevesa(JzTestnaZbirka &zbirka);

// A lexical leaf: "{" lemma ";" senses "}" (hexadecimal, senses joined by
// ","), then "[" positions "]" and "<" tag ">" (none when the tag is 0).
std::string List(uint32_t lema, const std::vector<uint32_t> &pomeni, const std::string &polozaji,
                 uint32_t oznaka = 0);
// "<" tag id in hexadecimal ">".
std::string Oznaka(uint32_t id);

// A copy of a text in a heap block of exactly its length and the NUL, so
// that a read past the NUL or before the start is one the address
// sanitizer reports. A NUL inside the given bytes ends the text there.
class RTocnoBesedilo {
 public:
  explicit RTocnoBesedilo(const std::string &besedilo) : RTocnoBesedilo(besedilo.data(), besedilo.size()) {}
  RTocnoBesedilo(const char *bajti, size_t n);
  const char *Niz() const { return blok_.get(); }
  size_t Dolzina() const { return dolzina_; }

 private:
  std::unique_ptr<char[]> blok_;
  size_t dolzina_;
};

// A text for the bad-input tests, one of three kinds: pieces of
// tree text joined at random (unbalanced as it falls), a well-formed text
// damaged (cut inside a group, a bracket dropped or doubled, a character
// replaced, a piece put in), or random bytes. Numbers of up to 20 digits
// and references "(-#n" and "(@n" are among the pieces.
std::string NakljucnoDrevo(std::mt19937 &g);

// Well-formed texts the damaged ones start from.
const std::vector<std::string> &VzorcnaDrevesa();

}  // namespace pomoc
