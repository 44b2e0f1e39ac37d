// Both character types of every generic recognizer of the language library,
// built once here.
#include "lang/tokenizer/regposebni.h"
#include "lang/tokenizer/regstevila.h"
#include "lang/tokenizer/regurl.h"

#define REG_OBE_VRSTI(razred)  \
  template class razred<char>; \
  template class razred<char16_t>;
REG_OBE_VRSTI(RRegElStevnikCeli10LTP)
REG_OBE_VRSTI(RRegElUlomekP)
REG_OBE_VRSTI(RRegElSteviloRacionalnoP)
REG_OBE_VRSTI(RRegElSteviloDecimalnoP)
REG_OBE_VRSTI(RRegElDatumP)
REG_OBE_VRSTI(RRegElCasP)
REG_OBE_VRSTI(RRegElStevnikRimskiP)
REG_OBE_VRSTI(RRegElTelefonskaStevilkaP)
REG_OBE_VRSTI(RRegElKemijskaSpojinaP)
REG_OBE_VRSTI(RRegElSmeskoP)
REG_OBE_VRSTI(RRegElEPostaNaslovP)
REG_OBE_VRSTI(RRegElURLPotP)
REG_OBE_VRSTI(RRegElURLNaslovP)
#undef REG_OBE_VRSTI
