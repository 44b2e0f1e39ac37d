/*
 * Holds one dictionary collection and sends each element to a handler by its dynamic type. zbirka_
 * is either null or owned here, which lets Sprosti and the destructor both run without releasing
 * it twice.
 */
#include "engine/stopnje/stopnjazbr.h"

#include "engine/model/elementi/elementi.h"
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

int32_t ROraStopnjaZbr::ObdelajElement() {
  if (!vozlisce_) return 0;
  ROraElement *e = vozlisce_->vrednost;
  // Handlers return no status and must move vozlisce_ on themselves, or the sentence walk would
  // meet the same element again.
  if (auto *b = dynamic_cast<ROraElBeseda *>(e))
    ObdelajBesedo(*b);
  else if (auto *l = dynamic_cast<ROraElLocilo *>(e))
    ObdelajLocilo(*l);
  else if (auto *p = dynamic_cast<ROraElPremor *>(e))
    ObdelajPremor(*p);
  else
    return ROraStopnja::ObdelajElement();
  return 0;
}

// The qualified call bypasses virtual dispatch, which would lead back to this handler without end.
void ROraStopnjaZbr::ObdelajBesedo(ROraElBeseda &) { ROraStopnja::ObdelajElement(); }
void ROraStopnjaZbr::ObdelajLocilo(ROraElLocilo &) { ROraStopnja::ObdelajElement(); }
void ROraStopnjaZbr::ObdelajPremor(ROraElPremor &) { ROraStopnja::ObdelajElement(); }
