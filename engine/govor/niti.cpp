/*
 * Passes sentences from thread to thread. The analyser side keeps every sentence in a growing
 * table and gives its readers copies from a movable index; the stage side hands the sentence
 * itself on through a fixed ring and waits while that is full. Readers on both sides wait for an
 * event or for the producer's end, then look again under the lock, because a wake-up alone does
 * not prove that a sentence is there. A body stores its final status before it returns, so a
 * reader that finds the thread ended can tell the end of the text from a stop.
 */
#include "engine/govor/niti.h"

#include "base/porocila/izjeme.h"

namespace {

bool JeRocaj(HANDLE h) { return h != nullptr && h != INVALID_HANDLE_VALUE; }

}  // namespace

// ---- ROraNitStopnjaOsn ------------------------------------------------------------------------

int32_t ROraNitStopnjaOsn::Pocakaj() {
  if (!ImaRocaj()) return 0;
  int32_t s = Cakaj(INFINITE);
  Zapri();
  return s < 0 ? s : 0;
}

bool ROraNitStopnjaOsn::SeIzvaja() {
  if (!ImaRocaj()) return false;
  if (Cakaj(0) == NAPAKA_CASOVNAOMEJITEV) return true;
  Zapri();
  return false;
}

int32_t ROraNitStopnjaOsn::PocakajBralca(HANDLE dogodek, uint32_t milisekund, HANDLE prekinitev,
                                         T_BUDNICA *budnica) {
  *budnica = BUDNICA_KONEC;
  // With no handle the end is reported at once, without a look at `dogodek`, so callers check
  // their own store again on BUDNICA_KONEC.
  if (!ImaRocaj()) return 0;
  // The order settles ties: a waiting sentence counts before the thread's end, and the end before
  // the cut.
  HANDLE rocaji[3] = {dogodek, Rocaj(), prekinitev};
  DWORD i = 0;
  int32_t s = PocakajNaVec(T_ROCAJI{rocaji, JeRocaj(prekinitev) ? 3u : 2u}, false, milisekund, &i);
  if (s < 0) return s;
  *budnica = i == 0 ? BUDNICA_DOGODEK : i == 1 ? BUDNICA_KONEC : BUDNICA_PREKINITEV;
  return 0;
}

// ---- ROraNitAnalizatorOsn ---------------------------------------------------------------------

ROraNitAnalizatorOsn::ROraNitAnalizatorOsn() : nove_(2u) {}

ROraNitAnalizatorOsn::~ROraNitAnalizatorOsn() {
  for (ROraPoved *p : povedi_) delete p;
}

int32_t ROraNitAnalizatorOsn::Zazeni(void *obvestilnik, uint32_t zastavice, uint32_t sklad) {
  if (SeIzvaja()) return NAPAKA_ARGUMENT;
  status_.store(0, std::memory_order_relaxed);
  // Cleared before the thread starts; clearing it afterwards could wipe out a stop already asked
  // for.
  PocistiUstavitevAnalize();
  return RNit::Zazeni(obvestilnik, zastavice, sklad);
}

void ROraNitAnalizatorOsn::Objavi(RDinTabela<ROraPoved *> &nove) {
  if (nove.VrniStevilo() == 0) return;
  {
    RCakalnik k(&zaklep_);
    size_t n = povedi_.VrniStevilo() + nove.VrniStevilo();
    // Room for all of them first: a failed growth raises before any pointer has moved, so no
    // sentence ends up in both tables.
    if (povedi_.Rezerviraj(n, false) < 0) SproziIzjemo(IZJEMA_POMNILNIK);
    for (ROraPoved *p : nove) povedi_.Dodaj(p);
    // After a skip forward the index may lie past the end: at index 10 with 8 sentences the event
    // stays as it is and the reader goes on waiting.
    if (stevec_.load(std::memory_order_relaxed) < povedi_.VrniStevilo()) nove_.Sprosti();
  }
  nove.OdstraniVse();
}

ROraPoved *ROraNitAnalizatorOsn::NaBralnemIndeksu() {
  uint64_t i = stevec_.load(std::memory_order_relaxed);
  if (i >= povedi_.VrniStevilo()) return nullptr;
  stevec_.store(i + 1, std::memory_order_relaxed);
  return povedi_[static_cast<size_t>(i)];
}

int32_t ROraNitAnalizatorOsn::Kopiraj(const ROraPoved *poved, ROraPoved **izhod) {
  // Published sentences never change and live as long as the table, so the
  // copy needs no lock.
  auto *kopija = new (std::nothrow) ROraPoved(*poved);
  if (!kopija) SproziIzjemo(IZJEMA_POMNILNIK);
  *izhod = kopija;
  return 0;
}

int32_t ROraNitAnalizatorOsn::VzemiPoved(ROraPoved **izhod, uint32_t milisekund, HANDLE prekinitev) {
  if (!izhod) return NAPAKA_ARGUMENT;
  *izhod = nullptr;
  for (;;) {
    ROraPoved *p;
    {
      RCakalnik k(&zaklep_);
      p = NaBralnemIndeksu();
      if (!p) nove_.Ponastavi();
    }
    if (p) return Kopiraj(p, izhod);
    if (ImaRocaj()) PredCakanjem();
    T_BUDNICA b;
    int32_t s = PocakajBralca(nove_.Rocaj(), milisekund, prekinitev, &b);
    if (s < 0) return s;
    if (b == BUDNICA_PREKINITEV) return NAPAKA_CASOVNAOMEJITEV;
    if (b == BUDNICA_KONEC) {
      {
        // The thread may have published its last sentences between the look above and its end;
        // without this second look they would be lost.
        RCakalnik k(&zaklep_);
        p = NaBralnemIndeksu();
      }
      return p ? Kopiraj(p, izhod) : KoncniStatus();
    }
  }
}

void ROraNitAnalizatorOsn::NastaviStevec(uint64_t stevec) {
  RCakalnik k(&zaklep_);
  stevec_.store(stevec, std::memory_order_relaxed);
  // Moving back makes kept sentences readable again, so a waiting reader must wake. Moving past
  // the end needs no reset here, since the next reader that finds nothing does it.
  if (stevec < povedi_.VrniStevilo()) nove_.Sprosti();
}

size_t ROraNitAnalizatorOsn::VrniSteviloPovedi() {
  RCakalnik k(&zaklep_);
  return povedi_.VrniStevilo();
}

// ---- ROraNitStopnja ---------------------------------------------------------------------------

ROraNitStopnja::ROraNitStopnja(ROraStopnja *stopnja, ROraNitStopnjaOsn *zgornja, size_t kapaciteta)
    : ustavi_(2u), stopnja_(stopnja), zgornja_(zgornja), prostor_(3u), poved_(2u) {
  if (kapaciteta > 0) vrsta_.Ustvari(kapaciteta);
}

ROraNitStopnja::~ROraNitStopnja() {
  // The stop comes before the wait, because the thread may be in an endless wait for room or for
  // its upstream. The ring is emptied last, when the thread can add nothing more.
  if (ImaRocaj()) Ustavi();
  Pocakaj();
  IzprazniVrsto();
}

void ROraNitStopnja::IzprazniVrsto() {
  RCakalnik k(&zaklep_);
  size_t kapaciteta = vrsta_.VrniStevilo();
  for (size_t i = 0; i < vVrsti_; ++i) {
    // With capacity 4, head 3 and two queued, this visits slots 3 and 0. An empty ring skips the
    // loop, so capacity 0 never reaches the division.
    size_t j = (glava_ + i) % kapaciteta;
    delete vrsta_[j];
    vrsta_[j] = nullptr;
  }
  glava_ = 0;
  vVrsti_ = 0;
}

int32_t ROraNitStopnja::Zazeni(void *obvestilnik, uint32_t zastavice, uint32_t sklad) {
  if (!stopnja_ || !zgornja_ || SeIzvaja()) return NAPAKA_ARGUMENT;
  status_.store(0, std::memory_order_relaxed);
  stopnja_->PocistiUstavitev();
  ustavi_.Ponastavi();
  IzprazniVrsto();
  {
    RCakalnik k(&zaklep_);
    // The events must match the emptied ring: room to write, nothing to read.
    prostor_.Sprosti();
    poved_.Ponastavi();
  }
  return RNit::Zazeni(obvestilnik, zastavice, sklad);
}

void ROraNitStopnja::Ustavi() {
  if (stopnja_) stopnja_->Ustavi();
  ustavi_.Sprosti();
}

int32_t ROraNitStopnja::DodajPoved(ROraPoved *poved) {
  size_t kapaciteta = vrsta_.VrniStevilo();
  if (kapaciteta == 0) {
    delete poved;
    return 0;
  }
  for (;;) {
    // Room first: a stop never drops a sentence that fits.
    HANDLE oba[2] = {prostor_.Rocaj(), ustavi_.Rocaj()};
    DWORD i = 0;
    int32_t s = PocakajNaVec(T_ROCAJI{oba, 2}, false, INFINITE, &i);
    if (s < 0) return s;
    if (i == 1) return ORA_E_PREKINJENO;
    RCakalnik k(&zaklep_);
    if (vVrsti_ < kapaciteta) {
      // The first free slot behind the queue: capacity 4, head 3 and two queued give (3 + 2) % 4 =
      // 1.
      vrsta_[(glava_ + vVrsti_) % kapaciteta] = poved;
      ++vVrsti_;
      poved_.Sprosti();
      return 0;
    }
    // The add that fills the ring leaves the event set, so a full ring is noticed only here.
    // Resetting under the lock cannot erase the signal of a reader that has just made room.
    prostor_.Ponastavi();
  }
}

int32_t ROraNitStopnja::VzemiPoved(ROraPoved **izhod, uint32_t milisekund, HANDLE prekinitev) {
  if (!izhod) return NAPAKA_ARGUMENT;
  *izhod = nullptr;
  for (;;) {
    T_BUDNICA b;
    int32_t s = PocakajBralca(poved_.Rocaj(), milisekund, prekinitev, &b);
    if (s < 0) return s;
    if (b == BUDNICA_PREKINITEV) {
      // Cut short; a sentence already queued is still handed out.
      RCakalnik k(&zaklep_);
      if (vVrsti_ == 0) return NAPAKA_CASOVNAOMEJITEV;
    }
    RCakalnik k(&zaklep_);
    if (vVrsti_ > 0) {
      size_t kapaciteta = vrsta_.VrniStevilo();
      *izhod = vrsta_[glava_];
      vrsta_[glava_] = nullptr;
      glava_ = (glava_ + 1) % kapaciteta;
      --vVrsti_;
      prostor_.Sprosti();
      return 0;
    }
    if (b == BUDNICA_KONEC) return KoncniStatus();
    // Taking the last sentence leaves the event set, so the empty ring is found on the next turn
    // and the event reset before waiting again.
    poved_.Ponastavi();
  }
}

size_t ROraNitStopnja::VrniSteviloVVrsti() {
  RCakalnik k(&zaklep_);
  return vVrsti_;
}

uint32_t ROraNitStopnja::Izvajaj(void *argument) {
  CoInitialize(nullptr);
  auto *obvestilnik = static_cast<ROraObvestilnik *>(argument);
  ROraPoved *poved = nullptr;
  int32_t s = 0;
  for (;;) {
    // The stop flag first, so that a stopped thread takes nothing more.
    if (stopnja_->JeUstavljena()) {
      s = ORA_E_PREKINJENO;
      break;
    }
    s = zgornja_->VzemiPoved(&poved, INFINITE, ustavi_.Rocaj());
    if (s == NAPAKA_CASOVNAOMEJITEV) s = ORA_E_PREKINJENO;  // only the stop event ends an endless wait
    if (s < 0) break;
    // A sentence the stage does not take (past its input level) passes on
    // untouched.
    int32_t z = stopnja_->ZacniPoved(poved, obvestilnik);
    if (z >= 0 && z != ORA_S_PRESKOCENO) {
      s = stopnja_->ObdelajPoved();
      if (s < 0) {
        delete poved;
        break;
      }
    }
    s = DodajPoved(poved);
    if (s < 0) {
      // A failed DodajPoved has not taken the sentence over, so it is still this thread's to
      // delete.
      delete poved;
      break;
    }
    stevec_.fetch_add(1, std::memory_order_relaxed);
  }
  // The end of the text arrives from upstream as a failure status and is stored like any other,
  // which lets KoncniStatus pass it on to the next reader.
  status_.store(s, std::memory_order_relaxed);
  CoUninitialize();
  return 0;
}
