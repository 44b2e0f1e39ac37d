// The fixture of full parsing end to end: a few nouns, the conjunction
// "in" and the verb "kuhati" with its argument frame (subject and object),
// written into a collection by JzPisecZbirke, and the unit patterns that
// make them phrase heads, a conjunction, finite verbs and a sentence end.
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
    "#LOC------------k------p\n!.\n";

inline void DodajBesede(JzPisecZbirke &p) {
  p.DodajBranje("mama", p.DodajGeslo("mama"), "Sozei");
  p.DodajBranje("teta", p.DodajGeslo("teta"), "Sozei");
  p.DodajBranje("o&ccaron;e", p.DodajGeslo("o&ccaron;e"), "Somei");
  p.DodajBranje("in", p.DodajGeslo("in"), "Vp");
  const S kuhati = p.DodajGeslo("kuhati");
  JzPisecZbirke::T_PODATKIGESLA okvir;
  JzPisecZbirke::T_POSTAVKA osebek, predmet;
  osebek.prvi = 1;
  osebek.drugi = 1;
  predmet.prvi = 5;
  predmet.drugi = 2;
  okvir.postavke = {osebek, predmet};
  p.NastaviPodatkeGesla(kuhati, okvir);
  p.DodajBranje("kuha", kuhati, "Ggnste");
  p.DodajBranje("kuhata", kuhati, "Ggnstd");
  const S kosilo = p.DodajGeslo("kosilo");
  p.DodajBranje("kosilo", kosilo, "Sosei");
  p.DodajBranje("kosilo", kosilo, "Soset");
}

}  // namespace polnapomoc
