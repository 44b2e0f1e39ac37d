/*
 * Loads the table of diphone records and, separately, the epochs and samples they point at.
 * PreberiDifone checks each record by its own numbers and the file size. The epochs themselves are
 * checked when BeriOznake reads them, either for one part in PreberiDelDifona or for the whole
 * table in PreveriPodatkeDifonov. Both of these move the file's position.
 */
#include "engine/model/glas/difoni.h"

#include <cmath>
#include <cstring>

#include "engine/interface/status.h"

namespace {
constexpr uint64_t kZapis = sizeof(T_ORASIGDIFONDAT);

// A part with epochs or a period is voiced: it needs both, at least two
// epochs, and no more epochs than samples.
bool JeDelVeljaven(float perioda, uint16_t oznak, uint16_t vzorcev) {
  // The finite test also rejects a NaN period, which the comparison with 0 would let through.
  if (!std::isfinite(perioda) || perioda < 0) return false;
  if (oznak > vzorcev) return false;
  if (oznak == 0 && perioda == 0) return true;
  return oznak >= 2 && perioda > 0;
}

bool JeZapisVeljaven(const T_ORASIGDIFONDAT &z, int64_t velikostDatoteke) {
  if (!JeDelVeljaven(z.periodaLevega, z.oznakLevega, z.vzorcevLevega) ||
      !JeDelVeljaven(z.periodaDesnega, z.oznakDesnega, z.vzorcevDesnega))
    return false;
  uint64_t bajtov = VelikostPodatkovDifona(z);
  // A record without waveform data passes whatever its offset, so the -1 of PrazenDifon is
  // acceptable here.
  if (bajtov == 0) return true;
  if (z.odmik < 0) return false;
  // With an unknown file size the range cannot be checked, and data that are absent show up only
  // as a failed read later.
  if (velikostDatoteke < 0) return true;
  uint64_t velikost = static_cast<uint64_t>(velikostDatoteke), odmik = static_cast<uint64_t>(z.odmik);
  // Subtracting instead of adding keeps the test from overflowing: in a file of 1000 bytes, 100
  // bytes at offset 900 fit and 101 do not.
  return odmik <= velikost && bajtov <= velikost - odmik;
}

constexpr size_t kKos = 1024;

// Reads n values in pieces, handing each piece to `kos`; false when the
// file ended or failed, or `kos` refused.
template <class T, class F>
int32_t BeriPoKosih(RDatoteka &datoteka, size_t n, F &&kos) {
  T medpomnilnik[kKos];
  for (size_t i = 0; i < n;) {
    size_t m = n - i < kKos ? n - i : kKos;
    // A short read without an error status still counts as a failure, reported as the end of data.
    if (datoteka.BeriElemente(medpomnilnik, sizeof(T), m) != m)
      return datoteka.VrniStanje() < 0 ? datoteka.VrniStanje() : NAPAKA_KONECPODATKOV;
    if (!kos(medpomnilnik, m)) return ORA_E_POKVARJENA_DATOTEKA;
    i += m;
  }
  return 0;
}

// Positions the file at one part's epochs and reads them, checking that
// they ascend strictly and lie inside the part.
template <class F>
int32_t BeriOznake(RDatoteka &datoteka, const T_ORASIGDIFONDAT &z, bool desni, F &&sprejmi) {
  int64_t polozaj = z.odmik;
  // The right part lies behind all left data: offset 1000 with 3 left epochs and 200 left samples
  // gives 1000 + 12 + 400 = 1412.
  if (desni) polozaj += 4 * int64_t{z.oznakLevega} + 2 * int64_t{z.vzorcevLevega};
  size_t k = desni ? z.oznakDesnega : z.oznakLevega;
  uint32_t n = desni ? z.vzorcevDesnega : z.vzorcevLevega;
  if (datoteka.Premakni(polozaj, 0) < 0 || datoteka.VrniStanje() < 0) return datoteka.VrniStanje();
  // Starting at -1 admits an epoch at sample 0. The variable lives outside the lambda, so the
  // order is also checked across the border between two pieces.
  int64_t prejsnja = -1;
  return BeriPoKosih<uint32_t>(datoteka, k, [&](const uint32_t *m, size_t st) {
    for (size_t i = 0; i < st; ++i) {
      if (m[i] >= n || int64_t{m[i]} <= prejsnja) return false;
      prejsnja = m[i];
    }
    sprejmi(m, st);
    return true;
  });
}
}  // namespace

T_ORASIGDIFONDAT PrazenDifon() {
  T_ORASIGDIFONDAT z;
  std::memset(&z, 0, sizeof z);
  z.levi = z.desni = static_cast<uint8_t>(FONEM_NEZNAN);
  z.odmik = -1;
  return z;
}

// Epochs take 4 bytes and samples 2: 3 + 2 epochs and 200 + 150 samples make 20 + 700 = 720 bytes.
uint64_t VelikostPodatkovDifona(const T_ORASIGDIFONDAT &z) {
  return 4 * (uint64_t{z.oznakLevega} + z.oznakDesnega) + 2 * (uint64_t{z.vzorcevLevega} + z.vzorcevDesnega);
}

int32_t PreberiDifone(RTokPodatkov &telo, uint64_t najvecBajtov, int64_t velikostDatoteke,
                      RDinTabela<T_ORASIGDIFONDAT> &zapisi) {
  zapisi.OdstraniVse();
  uint32_t n;
  if (telo.BeriElemente(&n, sizeof n, 1) != 1)
    return telo.VrniStanje() < 0 ? telo.VrniStanje() : ORA_E_POKVARJENA_DATOTEKA;
  // The count decides an allocation: it must fit in what the body holds.
  if (najvecBajtov < 4 || n > (najvecBajtov - 4) / kZapis) return ORA_E_POKVARJENA_DATOTEKA;
  // A body of 116 bytes admits at most (116 - 4) / 56 = 2 records, so the reservation stays in
  // proportion to the data.
  if (zapisi.Rezerviraj(size_t{n} + 1, true) < 0) SproziIzjemo(IZJEMA_POMNILNIK);
  for (uint32_t i = 0; i < n; ++i) {
    T_ORASIGDIFONDAT z = PrazenDifon();
    if (telo.BeriElemente(&z, kZapis, 1) != 1) {
      zapisi.OdstraniVse();
      return telo.VrniStanje() < 0 ? telo.VrniStanje() : ORA_E_POKVARJENA_DATOTEKA;
    }
    if (!JeZapisVeljaven(z, velikostDatoteke)) {
      zapisi.OdstraniVse();
      return ORA_E_POKVARJENA_DATOTEKA;
    }
    zapisi.Dodaj(z);
  }
  return 0;
}

int32_t PreberiDelDifona(RDatoteka &datoteka, const T_ORASIGDIFONDAT &z, bool desni,
                         ROraElZvokFonemaDi::T_POLOVICA &del) {
  del.vzorci.OdstraniVse();
  del.oznake.OdstraniVse();
  del.perioda = desni ? z.periodaDesnega : z.periodaLevega;
  uint16_t k = desni ? z.oznakDesnega : z.oznakLevega;
  uint16_t n = desni ? z.vzorcevDesnega : z.vzorcevLevega;
  if (del.oznake.Rezerviraj(k, true) < 0 || del.vzorci.Rezerviraj(n, true) < 0)
    SproziIzjemo(IZJEMA_POMNILNIK);
  int32_t s = BeriOznake(datoteka, z, desni, [&](const uint32_t *m, size_t st) {
    for (size_t i = 0; i < st; ++i) del.oznake.Dodaj(m[i]);
  });
  // BeriOznake leaves the file right behind the part's epochs, where its samples begin. With no
  // epochs it still does the seek, so unvoiced parts need no separate path.
  if (s >= 0)
    s = BeriPoKosih<T_ORAVZOREC16M>(datoteka, n, [&](const T_ORAVZOREC16M *v, size_t st) {
      DodajVTabelo(del.vzorci, v, st);
      return true;
    });
  // A failure leaves no half-read part: both tables are emptied, while the period keeps the
  // record's value.
  if (s < 0) {
    del.vzorci.OdstraniVse();
    del.oznake.OdstraniVse();
  }
  return s;
}

int32_t PreveriPodatkeDifonov(RDatoteka &datoteka, const RDinTabela<T_ORASIGDIFONDAT> &zapisi) {
  for (const T_ORASIGDIFONDAT &z : zapisi)
    for (bool desni : {false, true}) {
      // An unvoiced part has no epochs to check.
      if ((desni ? z.oznakDesnega : z.oznakLevega) == 0) continue;
      int32_t s = BeriOznake(datoteka, z, desni, [](const uint32_t *, size_t) {});
      if (s < 0) return s;
    }
  return 0;
}
