// Both character types of every generic recognizer of the language library,
// built once here.
#include "lang/tokenizer/regposebni.h"
#include "lang/tokenizer/regurl.h"

#define REG_OBE_VRSTI(razred)  \
  template class razred<char>; \
  template class razred<char16_t>;
REG_OBE_VRSTI(RRegElKemijskaSpojinaP)
REG_OBE_VRSTI(RRegElSmeskoP)
REG_OBE_VRSTI(RRegElEPostaNaslovP)
REG_OBE_VRSTI(RRegElURLPotP)
REG_OBE_VRSTI(RRegElURLNaslovP)
#undef REG_OBE_VRSTI
