#include "engine/stopnje/stopnjazbr.h"

#include "engine/model/jezik/knjiznica.h"
#include "lang/interface/zbirkarocaj.h"

ROraStopnjaZbr::~ROraStopnjaZbr() {
  if (zbirka_) TJTUniciZbirko(zbirka_);
}

int32_t ROraStopnjaZbr::Inicializiraj() {
  int32_t s = ROraStopnja::Inicializiraj();
  if (s < 0) return s;
  if (zbirka_) {
    TJTUniciZbirko(zbirka_);
    zbirka_ = nullptr;
  }
  s = TJTUstvariZbirko(&zbirka_, &PAR_SLOVENSCINE);
  if (s < 0) {
    zbirka_ = nullptr;
    return s;
  }
  return 0;
}

int32_t ROraStopnjaZbr::Sprosti() {
  if (zbirka_) {
    TJTUniciZbirko(zbirka_);
    zbirka_ = nullptr;
  }
  return ROraStopnja::Sprosti();
}
