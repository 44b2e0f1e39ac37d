#include "base/porocila/oddajnikizjem.h"
#include "base/porocila/rokovalnik.h"

namespace {

struct Porocilo {
  RRokovalnikIzjem *rokovalnik;
  bool podrobno, prilozi;
};

int32_t ZapisiVOddajo(RTokPodatkov &, void *kontekst) {
  auto *p = static_cast<Porocilo *>(kontekst);
  return p->rokovalnik->ZapisiPorocilo(p->podrobno, p->prilozi);
}

}  // namespace

// The report goes out as it is written: through the handler's deflate
// converter and its upload buffer straight into the request.
int32_t RRokovalnikIzjem::PosljiPorocilo(bool podrobno, bool prilozi, int32_t *httpStatus) {
  ROddajnikIzjem oddajnik;
  Porocilo p{this, podrobno, prilozi};
  int32_t s = oddajnik.PosljiSprotno(izravnalnik_, kodirnik_, ZapisiVOddajo, &p, httpStatus);
  const RNizU &odgovor = oddajnik.VrniBesediloOdgovora();
  odgovor_.Nastavi(odgovor.VrniNiz(), odgovor.VrniDolzino());
  return s;
}
