/*
 * Walks a sentence's element list once, sending sound to the sink and turning words and phonemes
 * into lines of the events file. The running count of accepted samples ties the two together: an
 * event's offset is that count times two, so an event must be written before the sound that
 * follows it is counted. Failures travel upwards as a false return, and the reason is copied into
 * the stage's own error text before NAPAKA_PISANJE is returned.
 */
#include "tools/govori/zapisovalnik.h"

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cstring>

#include "engine/interface/elementi.h"
#include "engine/interface/fonemi.h"
#include "platform/codepage.h"

// ---- The events file --------------------------------------------------------------

RDogodkiGovora *RDogodkiGovora::Odpri(const std::string &pot, std::string *napaka) {
  // Mode "w" empties a file that already exists. The caller owns the returned object and must
  // delete it.
  std::FILE *f = std::fopen(pot.c_str(), "w");
  if (!f) {
    if (napaka) *napaka = std::strerror(errno);
    return nullptr;
  }
  return new RDogodkiGovora(f);
}

// The result of closing is lost here, so a caller who needs to know whether the last lines arrived
// calls Zapri() first.
RDogodkiGovora::~RDogodkiGovora() { Zapri(); }

bool RDogodkiGovora::Vrstica(const std::string &vrstica) {
  // The first failure is final: later lines are refused, as they are after closing, so the file
  // gets no further lines after a gap.
  if (!napaka_.empty() || !datoteka_) return false;
  if (std::fwrite(vrstica.data(), 1, vrstica.size(), datoteka_) != vrstica.size()) {
    // A short write may leave errno at 0; EIO then stands in, because a non-empty napaka_ is what
    // marks the failure.
    napaka_ = std::strerror(errno ? errno : EIO);
    return false;
  }
  return true;
}

bool RDogodkiGovora::Poved(uint64_t odmik, uint64_t zacetek, uint64_t dolzina) {
  char v[96];
  std::snprintf(v, sizeof v, "%" PRIu64 "\tsentence\t%" PRIu64 "\t%" PRIu64 "\n", odmik, zacetek, dolzina);
  return Vrstica(v);
}

bool RDogodkiGovora::Beseda(uint64_t odmik, uint64_t zacetek, uint64_t dolzina, const RNizU &besedilo) {
  char v[96];
  std::snprintf(v, sizeof v, "%" PRIu64 "\tword\t%" PRIu64 "\t%" PRIu64 "\t", odmik, zacetek, dolzina);
  std::string t = Utf16ToUtf8(besedilo.VrniNiz(), besedilo.VrniDolzino());
  // A word's text holds no white space; whatever the analyser kept stays
  // on its line.
  for (char &c : t)
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  // The text is joined on outside the fixed buffer, since a word has no length limit here.
  return Vrstica(v + t + "\n");
}

bool RDogodkiGovora::Fonem(uint64_t odmik, T_ORAFONEM fonem, uint32_t ms, T_ORAFONEM naslednji,
                           int znacilnosti) {
  const char *ime = VrniImeFonema(fonem);
  const char *naslednje = naslednji ? VrniImeFonema(naslednji) : nullptr;
  char v[160];
  std::snprintf(v, sizeof v,
                "%" PRIu64 "\tphoneme\t%s\t%" PRIu32
                "\t%s\t%d\n"
                "%" PRIu64 "\tviseme\t%d\t%" PRIu32 "\t%d\t%d\n",
                odmik, ime ? ime : "?", ms, naslednje ? naslednje : "-", znacilnosti, odmik,
                VrniVizemFonema(fonem), ms, naslednji ? VrniVizemFonema(naslednji) : 0, znacilnosti);
  return Vrstica(v);
}

bool RDogodkiGovora::Zapri() {
  if (!datoteka_) return napaka_.empty();
  bool dobro = napaka_.empty();
  // Buffered lines may fail only now, so the result of fclose counts too. An earlier error keeps
  // its own text.
  if (std::fclose(datoteka_) != 0 && dobro) {
    napaka_ = std::strerror(errno ? errno : EIO);
    dobro = false;
  }
  // A second call, such as the destructor's, finds null and just repeats the verdict.
  datoteka_ = nullptr;
  return dobro;
}

// ---- The writer -------------------------------------------------------------------

namespace {

// The first phoneme after the node; 0 when none.
T_ORAFONEM NaslednjiFonem(const ROraSeznamElementov::V *v) {
  for (v = v->naslednje; v; v = v->naslednje)
    if (auto *f = dynamic_cast<const ROraElFonem *>(v->vrednost)) return f->koda;
  return 0;
}

// Half a millisecond up, as whole milliseconds.
uint32_t Milisekunde(float ms) {
  // The negated test also catches NaN, which would fail any comparison.
  if (!(ms >= 0)) return 0;
  double z = static_cast<double>(ms) + 0.5;
  // 140.5 becomes 141 and 65.4 becomes 65. Large values are capped first, because converting an
  // out-of-range double to an integer is undefined.
  return z >= 4294967295.0 ? UINT32_MAX : static_cast<uint32_t>(z);
}

}  // namespace

int32_t ROraStZapisovalnikPcm::ObdelajPoved() {
  DodajSledPovedi();
  auto *obvestilnik = dynamic_cast<ROraObvestilnikAkcij *>(obvestilnik_);
  // The sentence's span: the smallest start and the largest end of its
  // text elements. Without any there is no boundary to tell.
  if (dogodki_ && poved_) {
    // With the text offset at 1000, a word at 0-5 and a full stop at 6-7 give start 1000 and
    // length 7.
    uint64_t od = UINT64_MAX, do_ = 0;
    for (auto *v = poved_->elementi.VrniPrvo(); v; v = v->naslednje) {
      auto *b = dynamic_cast<const ROraElBesedilo *>(v->vrednost);
      if (!b || b->polozaj.zacetek > b->polozaj.konec) continue;
      od = std::min(od, b->polozaj.zacetek);
      do_ = std::max(do_, b->polozaj.konec);
    }
    if (od != UINT64_MAX && !dogodki_->Poved(vzorcev_ * 2, odmikBesedila_ + od, do_ - od)) {
      napaka_ = dogodki_->Napaka();
      return NAPAKA_PISANJE;
    }
  }
  int32_t s = 0;
  while (vozlisce_) {
    if (JeUstavljena()) return ORA_E_PREKINJENO;
    if (obvestilnik) {
      obvestilnik->PreveriAkcije();
      int64_t preskok;
      // Leaving here skips the level change below, so an aborted sentence stays at its input
      // level.
      if (obvestilnik->JePrekinjen() || obvestilnik->VrniPreskok(&preskok)) return ORA_E_PREKINJENO;
    }
    ROraElement *e = vozlisce_->vrednost;
    if (auto *z = dynamic_cast<const ROraElZvocniZapis *>(e)) {
      s = Zapisi(*z);
    } else if (dogodki_) {
      // Must run before ObdelajElement() moves on, because the search for the next phoneme starts
      // from the current node.
      s = Dogodki(e);
    }
    if (s < 0) break;
    s = ObdelajElement();
    if (s < 0) break;
  }
  if (poved_) poved_->raven = izhodnaRaven_;
  return s;
}

int32_t ROraStZapisovalnikPcm::Dogodki(ROraElement *e) {
  bool dobro = true;
  uint64_t odmik = vzorcev_ * 2;
  if (auto *b = dynamic_cast<const ROraElBeseda *>(e)) {
    const T_ORAPOLOZAJ &p = b->polozaj;
    if (p.zacetek <= p.konec) {
      dobro = dogodki_->Beseda(odmik, odmikBesedila_ + p.zacetek, p.konec - p.zacetek, b->besedilo);
      polozajBesedila_ = std::max(polozajBesedila_, odmikBesedila_ + p.konec);
    }
  } else if (auto *f = dynamic_cast<const ROraElFonem *>(e)) {
    int znacilnosti = (prozodija::JeNaglasen(f->koda) ? 1 : 0) | (stanje_.poudarek.vkljucen ? 2 : 0);
    dobro = dogodki_->Fonem(odmik, f->koda, Milisekunde(f->trajanje), NaslednjiFonem(vozlisce_), znacilnosti);
  }
  if (dobro) return 0;
  napaka_ = dogodki_->Napaka();
  return NAPAKA_PISANJE;
}

int32_t ROraStZapisovalnikPcm::Zapisi(const ROraElZvocniZapis &zvok) {
  size_t n = zvok.vzorci.VrniStevilo();
  if (n == 0 || !izhod_) return 0;
  if (!izhod_->Write(zvok.vzorci.VrniElemente(), n)) {
    napaka_ = izhod_->Error();
    return NAPAKA_PISANJE;
  }
  // Counted only once the sink has accepted them: with room for 120 samples, sounds of 100 and 50
  // leave the count at 100.
  vzorcev_ += n;
  if (poZvoku) poZvoku();
  return 0;
}
