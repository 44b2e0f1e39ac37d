/*
 * Gives a test analyser a scripted parser whose phrase and clause tables answer for three unit
 * codes, and a small collection whose unit patterns carry the same codes, so the two lists must
 * stay in step.
 */
#include "lang/tests/support/analizatorfp.h"

#include <new>
#include <string>

#include "lang/tests/support/analizalastnosti.h"
#include "lang/tests/support/enotepomoc.h"
#include "lang/tests/support/skriptnaanaliza.h"
#include "lang/tests/support/testnazbirka.h"

namespace {

const char *const kKode[] = {"JED", "GOS", "LOC"};

}  // namespace

JzAnaliza *RAnalizatorFP::UstvariRazclenjevalnik() {
  auto *a = new (std::nothrow) JzSkriptnaAnaliza(zbirka.get());
  if (!a) return nullptr;
  for (const char *k : kKode) {
    const std::string besedilo = std::string("(-") + k + ":)";
    a->zveze[k] = {.besedilo = besedilo, .ocena = 1, .nastavi = [](T_STANJE_ANALIZE_S &s) { s.raven = 12; }};
    a->enoteStavka[k] = besedilo;
  }
  return a;
}

JzZbirka0 *UstvariMaloZbirkoZVzorci(T_TJTPARAMETRI *nastavitve) {
  // The cast holds because UstvariMaloTestnoZbirko creates a JzTestnaZbirka.
  auto *z = static_cast<JzTestnaZbirka *>(UstvariMaloTestnoZbirko(nastavitve));
  z->vzorciEnot = {VzorecEnote("JED", {ElementMsd("S")}), VzorecEnote("GOS", {ElementMsd("G")}),
                   VzorecEnote("LOC", {ElementBesedila(",")})};
  return z;
}
