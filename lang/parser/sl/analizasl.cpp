// JzAnalizaSL, construction, lemma keys, the language's properties (lang/parser/sl/analizasl.h lists its
// files).
// The Slovenian parser's construction over the core with its tables, its lemma keys and the language's
// properties.
#include "lang/parser/sl/analizasl.h"

#include <cstring>

#include "base/niti/sinhro.h"
#include "lang/dictionaries/zbirka.h"
#include "lang/parser/sl/tabele.h"

const char *const KljuciLemSL[STEVILO_KLJUCNIH_LEM] = {"oda+S*", "pravi+P*",  "dati+G*",   "kota+S*",
                                                       "let+S*", "letati+G*", "leteti+G*", "imeti+G*"};
const char *const KljuciOsebSL[4] = {"jaz+Zo*", "ti+Zo*", "on+Zo*", "biti+G*"};

namespace {

// The key lemmas of the last collections a Slovenian parser was built on,
// by collection identity (0 is no collection's). A parser copies them, so
// an entry can give way to a newer collection while parsers of its own
// still run. Read and written only under the lock.
constexpr int kShranjenihZbirk = 8;

struct T_LemeZbirke {
  uint64_t zbirka;
  uint32_t leme[STEVILO_KLJUCNIH_LEM];
};

struct T_ShrambaLem {
  RNevarenOdsek zaklep;
  T_LemeZbirke zbirke[kShranjenihZbirk] = {};
  int naslednja = 0;  // the entry the next new collection takes
};

T_ShrambaLem &Shramba() {
  static T_ShrambaLem shramba;
  return shramba;
}

uint32_t Lema(JzZbirka *zbirka, const char *kljuc) {
  uint32_t lema = 0, oznaka = 0;
  return zbirka->PoisciGeslo(kljuc, &lema, &oznaka) < 0 ? 0 : lema;
}

}  // namespace

JzAnalizaSL::JzAnalizaSL(JzZbirka *z, JzDodeljevalnikPodrocij *dodeljevalnik)
    : JzAnaliza1(z, PravilaSL, IzjemeVelikihSL, IzjemeMalihSL, IzjemePrvegaImenaSL, IzjemeDrugegaImenaSL,
                 IzjemeZvezSL, dodeljevalnik) {
  kljucneLeme = kljucneLemeSL_;
  if (!zbirka) return;  // the core's status already tells

  T_ShrambaLem &s = Shramba();
  RCakalnik cakalnik(&s.zaklep);
  const uint64_t id = zbirka->VrniIdentiteto();
  const T_LemeZbirke *najdene = nullptr;
  for (const T_LemeZbirke &e : s.zbirke)
    if (e.zbirka == id) najdene = &e;
  if (!najdene) {
    // Looked up in full before the entry is taken, so a lookup that raises
    // leaves no half-filled entry behind.
    T_LemeZbirke nove{id, {}};
    for (int k = 0; k < STEVILO_KLJUCNIH_LEM; ++k) nove.leme[k] = Lema(zbirka, KljuciLemSL[k]);
    T_LemeZbirke &e = s.zbirke[s.naslednja];
    s.naslednja = (s.naslednja + 1) % kShranjenihZbirk;
    e = nove;
    najdene = &e;
  }
  std::memcpy(kljucneLemeSL_, najdene->leme, sizeof kljucneLemeSL_);
  for (int k = 0; k < 4; ++k) lemeOseb[k] = Lema(zbirka, KljuciOsebSL[k]);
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
