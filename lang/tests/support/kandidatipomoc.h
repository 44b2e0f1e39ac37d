// A sentence of clause candidates made by hand, for the tests of the steps
// after the clause searches (cover choice, segment roles, continuation
// groups, subordinate clauses): the words record, the segments, a result
// record and candidates with their texts in the candidate pool.
//
//   JzOkoljeKandidatov e("a b , c");            // words as JzGradnikPovedi::Opis
//   e.Segmenti({{0, 2}, {2, 4}});
//   int32_t k = e.Kandidat(0, 4, "(-STAg...:...)", 10, "gdn-");
//   e.a.IzberiStavke(...);
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "lang/records/besedilo.h"
#include "lang/tests/support/gradnikpovedi.h"
#include "lang/tests/support/skriptnaanaliza.h"
#include "lang/tests/support/testnazbirka.h"

// A clause text: "(-STA", the subtype and frame letters (padded with "-"
// to sixteen), ":", the body and ")".
inline std::string Sta(const std::string &crke, const std::string &telo = "x") {
  std::string c = crke;
  c.resize(16, '-');
  return "(-STA" + c + ":" + telo + ")";
}

class JzOkoljeKandidatov {
 public:
  explicit JzOkoljeKandidatov(const std::string &besede = "", int32_t jezik = TJT_JEZIK_SL);

  // The sentence's words (JzGradnikPovedi::Opis), the core on them; one
  // segment over all of them, no candidates.
  void Besede(const std::string &opis);
  struct T_MEJE {
    int32_t zacetek, konec, kodaMeje = 0;
  };
  void Segmenti(const std::vector<T_MEJE> &segmenti);
  // Appends a candidate: span, text (in the pool), score, kind letters,
  // its own and its translation index as made, and the fields `nastavi`
  // sets. Its index.
  int32_t Kandidat(int32_t zacetek, int32_t konec, const std::string &besedilo, int64_t ocena = 0,
                   const char *vrsta = "----", const std::function<void(T_KANDIDAT_STAVKA &)> &nastavi = {});
  std::string Besedilo(int32_t kandidat) const;
  // The candidate's word list: the unit of each position from its start
  // (-1 none), one entry more for its end.
  void Seznam(int32_t kandidat, const std::vector<int32_t> &enote);
  // The result record's text of segment s of the core ("" none).
  std::string BesediloSegmenta(int32_t s) const;

  JzTestnaZbirka zbirka;
  JzSkriptnaAnaliza a;
  std::unique_ptr<JzGradnikPovedi> gradnik;
  JzPodatkiBesedila izhod;
};
