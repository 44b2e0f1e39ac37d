// The fixture of full parsing end to end: a few nouns, the conjunction
// "in", the verb "kuhati" with its argument frame (subject and object) and
// two main verbs without one, "odpreti" and "obstajati", written into a
// collection by JzPisecZbirke, and the unit patterns that make them phrase
// heads, a conjunction, finite verbs and a sentence end.
//
//   RParDatoteke par(polnapomoc::DodajBesede, polnapomoc::kEnote);
#pragma once

#include "lang/dictionaries/pisec.h"

namespace polnapomoc {

using S = JzPisecZbirke::T_SKLIC;

// Nouns, the conjunction "in", finite verbs and the full stop.
inline constexpr char kEnote[] =
    "#JED012-3o--------------\nSo012??3\n"
    "#VEZ------------vpi-a---\n*in+Vp*:Vp\n"
    "#GOS01-2----------------\nGg??210\n"
    "#GOS01-2----------------\nGpp?210\n"
    "#LOC------------k------p\n!.\n";

inline void DodajBesede(JzPisecZbirke &p) {
  p.DodajBranje("mama", p.DodajGeslo("mama"), "Sozei");
  p.DodajBranje("teta", p.DodajGeslo("teta"), "Sozei");
  p.DodajBranje("o&ccaron;e", p.DodajGeslo("o&ccaron;e"), "Somei");
  p.DodajBranje("in", p.DodajGeslo("in"), "Vp");
  // "kuhati": a subject (kind 1) and an accusative object (kind 5), with
  // the classes that number their nodes, and an optional argument of kind
  // 2: a clause that has no verb yet goes on only towards a finite verb
  // whose frame has that kind.
  const S kuhati = p.DodajGeslo("kuhati");
  JzPisecZbirke::T_PODATKIGESLA okvir;
  auto Argument = [](uint8_t razred, uint8_t vrsta, uint32_t zastavice) {
    JzPisecZbirke::T_POSTAVKA a;
    a.prvi = razred;
    a.drugi = vrsta;
    a.a = zastavice;
    return a;
  };
  okvir.postavke = {Argument(1, 1, 0), Argument(2, 5, 0), Argument(3, 2, 1)};
  p.NastaviPodatkeGesla(kuhati, okvir);
  // A verb takes its frame only through a reading with a sense.
  const S kuhanje = p.DodajPodatke({});
  p.DodajBranje("kuha", kuhati, "Ggnste", S(), {kuhanje});
  p.DodajBranje("kuhata", kuhati, "Ggnstd", S(), {kuhanje});
  const S kosilo = p.DodajGeslo("kosilo");
  p.DodajBranje("kosilo", kosilo, "Sosei");
  p.DodajBranje("kosilo", kosilo, "Soset");
  // Main verbs with no frame and no sense, one that takes an object and
  // one that does not; "okno" is nominative or accusative.
  p.DodajBranje("odpre", p.DodajGeslo("odpreti"), "Gppste");
  p.DodajBranje("obstaja", p.DodajGeslo("obstajati"), "Gppste");
  const S okno = p.DodajGeslo("okno");
  p.DodajBranje("okno", okno, "Sosei");
  p.DodajBranje("okno", okno, "Soset");
  // "sloga": the nominative of "sloga" or the genitive of "slog".
  p.DodajBranje("sloga", p.DodajGeslo("sloga"), "Sozei");
  p.DodajBranje("sloga", p.DodajGeslo("slog"), "Somer");
}

}  // namespace polnapomoc
