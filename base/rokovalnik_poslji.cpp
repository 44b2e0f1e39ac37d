#include "base/rokovalnik.h"

// Sending waits for the HTTP layer; until then every report is saved for
// the next start.
int32_t RRokovalnikIzjem::PosljiPorocilo(bool, bool, int32_t *httpStatus) {
  if (httpStatus) *httpStatus = -1;
  odgovor_.Pocisti();
  return NAPAKA_HTTPODPIRANJE;
}
