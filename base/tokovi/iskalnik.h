// Walking the disk files that match a path pattern: a folder and a name
// with the wildcards '*' and '?' (platform/findfile.h gives the order).
#pragma once

#include <cstdint>

#include "base/jedro/datum.h"
#include "base/niti/sinhro.h"
#include "base/nizi/niz.h"
#include "platform/findfile.h"

// One file as the finder hands it out.
struct T_VNOSDATOTEKE {
  uint32_t atributi;
  uint64_t velikost;
  RDatum ustvarjena;
  RDatum dostop;
  RDatum pisanje;
  char16_t kratkoIme[14];
  char16_t polnaPot[262];
  // The file name inside polnaPot.
  char16_t *ime;
};

// The search handle lives in the RSisElement part; it is no kernel object
// and is closed by FindClose only.
class RIskalnikDatotek : public RSisElement {
 public:
  RIskalnikDatotek() = default;
  RIskalnikDatotek(const RIskalnikDatotek &) = delete;
  RIskalnikDatotek &operator=(const RIskalnikDatotek &) = delete;
  // Ends a search that is still open.
  ~RIskalnikDatotek() override;

  // Starts a search, ending one still open. Nothing matches: NAPAKA_NIDATOTEKE;
  // no such folder: NAPAKA_NIPOTI.
  int32_t Poisci(const char16_t *vzorec);
  // The next entry; NAPAKA_NIVEC when none is left.
  int32_t Naslednji(T_VNOSDATOTEKE &vnos);
  // 0 closed, OPOMBA_NIROCAJA nothing to close.
  int32_t Zapri() override;

  bool JeKonec() const { return konec_; }

 private:
  RNizU mapa_;
  WIN32_FIND_DATAW podatki_{};
  bool konec_ = true;
};
