// A parser core with the scorer over a small collection of senses,
// relations, ancestors and the parameters the scorer reads (10, 11, 55,
// 56, 58), and stored constituents made by hand.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "lang/parser/analiza1.h"
#include "lang/parser/ocenjevalnikanalize.h"
#include "lang/tests/support/gradnikpovedi.h"
#include "lang/tests/support/testnazbirka.h"

namespace pomoc {

// The collection's special targets and senses.
constexpr int32_t CILJ_10 = 0x7010, CILJ_11 = 0x7011, CILJ_58 = 0x7058;
constexpr int32_t POSEBNI_55 = 0x7055, POSEBNI_56 = 0x7056;

struct JzJedroOcenjevalnika : JzAnaliza1 {
  explicit JzJedroOcenjevalnika(JzZbirka *z)
      : JzAnaliza1(z, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr) {}
};

struct ROcenjevanje {
  explicit ROcenjevanje(int32_t jezik = TJT_JEZIK_SL);
  // A sense: its kind letter, flags, class (0: its own), relations as
  // (code, target) pairs and, for a class, its ancestors; its id.
  uint32_t Pomen(char crka, uint32_t zastavice = 0, uint32_t razred = 0,
                 const std::vector<std::pair<uint32_t, uint32_t>> &relacije = {},
                 const std::vector<uint32_t> &predniki = {});
  // Stores constituent n (the table grows to n + 1 entries) with its text,
  // open-bracket count, head offset and score.
  void Sestavnik(int32_t n, const std::string &besedilo, int16_t odprtih = 0, uint16_t odmikGlave = 0,
                 int64_t ocena = 0);
  // A sense id as the tree texts write it.
  static std::string Hex(uint32_t id);
  // The words of the sentence being searched, written as JzGradnikPovedi's
  // Opis takes them: the core reads them (first word 0) and the work area
  // spans them.
  void Besede(const std::string &opis);
  // The clause-frame entry at the current depth, cleared, spanning
  // [prva, konec).
  T_OKVIR_STAVKA &Okvir(int32_t prva, int32_t konec);
  // A clause frame: "(", the sign, the code, the 16 letters ('-' where the
  // given ones end) and ":".
  static std::string Okvir(const std::string &crke, char znak = '-', const char *koda = "STA");

  JzTestnaZbirka zbirka;
  JzJedroOcenjevalnika jedro;
  JzOcenjevalnikAnalize o;
  std::unique_ptr<JzGradnikPovedi> gradnik;
};

}  // namespace pomoc
