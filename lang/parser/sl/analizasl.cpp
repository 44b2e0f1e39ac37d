// JzAnalizaSL, construction, lemma keys, the language's properties (lang/parser/sl/analizasl.h lists its
// files).
// The Slovenian parser's construction over the core with its tables, its lemma keys and the language's
// properties.
#include "lang/parser/sl/analizasl.h"

#include <cstring>

#include "lang/dictionaries/zbirka.h"
#include "lang/parser/kljucneleme.h"
#include "lang/parser/sl/tabele.h"

const char *const KljuciLemSL[STEVILO_KLJUCNIH_LEM] = {"oda+S*", "pravi+P*",  "dati+G*",   "kota+S*",
                                                       "let+S*", "letati+G*", "leteti+G*", "imeti+G*"};
const char *const KljuciOsebSL[4] = {"jaz+Zo*", "ti+Zo*", "on+Zo*", "biti+G*"};

JzAnalizaSL::JzAnalizaSL(JzZbirka *z, JzDodeljevalnikPodrocij *dodeljevalnik)
    : JzAnaliza1(z, PravilaSL, IzjemeVelikihSL, IzjemeMalihSL, IzjemePrvegaImenaSL, IzjemeDrugegaImenaSL,
                 IzjemeZvezSL, dodeljevalnik) {
  kljucneLeme = kljucneLemeSL_;
  if (!zbirka) return;  // the core's status already tells
  PoisciKljucneLeme(zbirka, KljuciLemSL, STEVILO_KLJUCNIH_LEM, kljucneLemeSL_);
  for (int k = 0; k < 4; ++k) lemeOseb[k] = LemaKljuca(zbirka, KljuciOsebSL[k]);
}

JzAnalizaSL::~JzAnalizaSL() = default;

int32_t JzAnalizaSL::VrniLastnostJezika(int32_t lastnost) {
  switch (lastnost) {
    case 4: return 10;
    case 5: return 4;
    case 1:
    case 8:
    case 12:
    case 13:
    case 14:
    case 15:
    case 16:
    case 19: return 1;
    default: return 0;
  }
}
