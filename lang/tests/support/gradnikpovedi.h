// A sentence builder for tests: a text record and its chunk text made from
// tokens, as the tokenizer and the tagger leave them (each sentence one
// segment that spans it). Tokens are separated by one space unless the next
// is glued on.
//
// A reading is written "lemma+MSD[:span][/senses]": the lemma's entry is
// made in the collection when it is new ("" gives lemma id 0, "#n" the id n
// itself, in decimal or 0x hexadecimal), the MSD becomes a tag id of the
// collection, the span counts tokens (1 when not given), the senses are ids
// separated by "," (more than five get a further-sense list).
//
//   JzGradnikPovedi g(zbirka);
//   g.Beseda("Janez", {"Janez+Slmei"}).Beseda("je", {"biti+Gvpste--n"}).Locilo(".");
//   JzPodatkiBesedila &zapis = g.Zapis();
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "lang/records/podatkibesedila.h"
#include "lang/tests/support/testnazbirka.h"

class JzGradnikPovedi {
 public:
  explicit JzGradnikPovedi(JzTestnaZbirka &zbirka) : zbirka_(zbirka) {}

  // A word (class 0), a punctuation token (class 1), a token of any class
  // and recognizer kind.
  JzGradnikPovedi &Beseda(const std::string &besedilo, const std::vector<std::string> &branja = {});
  JzGradnikPovedi &Locilo(const std::string &besedilo, const std::vector<std::string> &branja = {});
  JzGradnikPovedi &Znacka(const std::string &besedilo, int32_t razred, int32_t vrsta,
                          const std::vector<std::string> &branja = {});
  // The next token follows without a space.
  JzGradnikPovedi &Stik();
  // The next token takes the offset of the one before (one written word
  // split in two), and follows it without a space.
  JzGradnikPovedi &Deljeno();
  // Tokens written out, space-separated: a token's text, then its readings
  // after "|", each "tag[:span][/senses]" of a lemma that is the token's
  // text, or a whole reading "lemma+tag..."; "^x" in a tag sets its letter
  // 19 to x ("Rgp^M"). A token whose text begins with no letter, digit or
  // "&", or that is written "@text", is punctuation; "%text" is a full stop
  // of class 2; "~" before a token calls Stik, "=" Deljeno; "||" ends a
  // sentence, "||n" one with sentence flags n.
  JzGradnikPovedi &Opis(const std::string &opis);
  // The tag of a written "tag^x": the tag padded with dashes to letter 18,
  // then x.
  static std::string Oznaka(const std::string &zapis);
  // Ends the sentence being built (a sentence with no token is not made).
  JzGradnikPovedi &KonecPovedi(uint8_t zastavice = 0);

  // The record of every sentence so far, an open one ended; built anew on
  // every call. A reading that cannot be parsed throws std::invalid_argument.
  JzPodatkiBesedila &Zapis();
  const char *Besedilo() const { return besedilo_.c_str(); }

  // One reading parsed from its text into `o` (initialised first).
  static void PreberiBranje(JzTestnaZbirka &zbirka, const std::string &opis, TOznakaBesede &o);

 private:
  struct T_ZNACKA {
    int32_t odmik, dolzina, razred, vrsta;
    std::vector<std::string> branja;
  };
  struct T_POVED {
    size_t prva, konec;
    uint8_t zastavice;
  };

  JzTestnaZbirka &zbirka_;
  std::string besedilo_;
  std::vector<T_ZNACKA> znacke_;
  std::vector<T_POVED> povedi_;
  size_t zacetekPovedi_ = 0;
  bool stik_ = false;
  bool deljeno_ = false;
  std::unique_ptr<JzPodatkiBesedila> zapis_;
};
