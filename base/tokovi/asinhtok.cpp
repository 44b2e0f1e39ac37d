/*
 * Runs stream work on worker threads, with events to signal between threads. The tee hands one
 * command at a time to a thread per target and waits for all of them, so the caller's buffer is
 * shared without a copy. The reader and the writer each keep a queue of heap blocks, guarded by a
 * lock, between the caller and one thread; a byte count held against a limit pauses whichever side
 * fills the queue. Calls on the inner stream that may block are made outside the lock. Detaching
 * asks the thread to stop, waits for its end and only then frees the queue.
 */
#include "base/tokovi/asinhtok.h"

#include <cstring>

#include "base/jedro/kopica.h"
#include "platform/heap.h"

namespace {

constexpr size_t VELIKOST_BRANJA = 65536;
// Event flags: bit 0 initially set, bit 1 manual reset.
constexpr uint32_t SAMODEJEN = 0, ROCEN = 2, ROCEN_NASTAVLJEN = 3;

// The memory is not zeroed: callers fill it and keep the count of valid bytes beside the pointer.
void *NovBlok(size_t n) { return HeapAlloc(VrniKopico(), 0, n ? n : 1); }

// Frees every queued block.
void SprostiVrsto(RSeznam<T_BINBLOK> &vrsta) {
  for (auto *v = vrsta.VrniPrvo(); v; v = v->naslednje) SprostiBlok(v->vrednost.podatki);
  vrsta.OdstraniVse();
}

// True when the thread has ended, or was never running.
bool Koncana(RNit &nit) { return nit.Cakaj(0) != NAPAKA_CASOVNAOMEJITEV; }

// Waits for the event or for the end of the thread.
void PocakajAliKonec(RDogodek &dogodek, RNit &nit) {
  HANDLE oba[2] = {dogodek.Rocaj(), nit.Rocaj()};
  WaitForMultipleObjects(2, oba, FALSE, INFINITE);
}

}  // namespace

// ---- tee ----

RPodvojevalnikToka::RCiljnaNit::RCiljnaNit(RTokPodatkov *cilj)
    : cilj(cilj), ukazDogodek(SAMODEJEN), koncano(ROCEN_NASTAVLJEN) {}

// One pass per command: sleep, act on the fields the caller filled in, then signal completion.
// KONEC returns without that signal, since Koncaj waits for the thread itself.
uint32_t RPodvojevalnikToka::RCiljnaNit::Izvajaj(void *) {
  for (;;) {
    ukazDogodek.Cakaj(INFINITE);
    switch (ukaz) {
      case KONEC: return 0;
      case PISI: stevilo = cilj->Pisi(podatki, dolzina); break;
      case ZAPRI: cilj->Zapri(); break;
      case IZPRAZNI: cilj->Izprazni(); break;
      default: break;
    }
    koncano.Sprosti();
  }
}

RPodvojevalnikToka::~RPodvojevalnikToka() {
  for (RCiljnaNit *nit : niti_) Koncaj(nit);
}

// The thread must be idle, which holds because Ukazi returns only after every command is done. The
// wait comes before the delete because the thread uses the object's members until it returns.
void RPodvojevalnikToka::Koncaj(RCiljnaNit *nit) {
  nit->ukaz = RCiljnaNit::KONEC;
  nit->ukazDogodek.Sprosti();
  nit->Cakaj(INFINITE);
  nit->Zapri();
  delete nit;
}

int32_t RPodvojevalnikToka::DodajCilj(RTokPodatkov *cilj) {
  // Waiting for all targets at once covers no more than this.
  if (niti_.VrniStevilo() >= MAXIMUM_WAIT_OBJECTS) return NAPAKA_NEPODPRTO;
  auto *nit = new RCiljnaNit(cilj);
  int32_t s = nit->Zazeni(nullptr, 0, 0);
  // A target without a running thread would never finish a command.
  if (s < 0) {
    delete nit;
    return s;
  }
  niti_.Dodaj(nit);
  // Both tables share their indexes: koncani_[i] is the completion event of niti_[i]. It holds the
  // handles side by side, as the wait in Ukazi needs them.
  koncani_.Dodaj(nit->koncano.Rocaj());
  return s;
}

// Removes the first match only, so a target added twice needs two calls. Later entries move down
// by one in both tables to keep them in step: removing index 1 of 3 moves one entry.
int32_t RPodvojevalnikToka::OdstraniCilj(RTokPodatkov *cilj) {
  size_t n = niti_.VrniStevilo();
  for (size_t i = 0; i < n; ++i) {
    if (niti_[i]->cilj != cilj) continue;
    Koncaj(niti_[i]);
    std::memmove(&niti_[i], &niti_[i + 1], (n - i - 1) * sizeof(RCiljnaNit *));
    std::memmove(&koncani_[i], &koncani_[i + 1], (n - i - 1) * sizeof(HANDLE));
    niti_.Rezerviraj(n - 1, true);
    koncani_.Rezerviraj(n - 1, true);
    return 0;
  }
  return NAPAKA_NIZADETKA;
}

size_t RPodvojevalnikToka::Beri(void *, size_t) {
  NastaviStanje(NAPAKA_NEPODPRTO);
  return 0;
}

void RPodvojevalnikToka::Ukazi(int32_t ukaz, const void *podatki, size_t n) {
  for (RCiljnaNit *nit : niti_) {
    nit->ukaz = ukaz;
    nit->podatki = podatki;
    nit->dolzina = n;
    // Reset before the command is signalled. The other way round, a quick thread could finish
    // first and have its completion erased, and the wait below would never end.
    nit->koncano.Ponastavi();
    nit->ukazDogodek.Sprosti();
  }
  // With no targets there is nothing to wait for, and the system call does not accept a count of
  // zero.
  if (koncani_.VrniStevilo())
    WaitForMultipleObjects(static_cast<DWORD>(koncani_.VrniStevilo()), koncani_.VrniElemente(), TRUE,
                           INFINITE);
}

// For n = 100 and targets that took 100, 60 and 100 bytes, the result is 60 with NAPAKA_PISANJE.
// Without targets it is n and status 0.
size_t RPodvojevalnikToka::Pisi(const void *podatki, size_t n) {
  Ukazi(RCiljnaNit::PISI, podatki, n);
  size_t najmanj = n;
  for (RCiljnaNit *nit : niti_) {
    NastaviStanje(nit->cilj->VrniStanje());
    if (VrniStanje() < 0) return 0;
    if (nit->stevilo < najmanj) najmanj = nit->stevilo;
  }
  NastaviStanje(najmanj == n ? 0 : NAPAKA_PISANJE);
  return najmanj;
}

// Every target gets the command even when one fails; the first failure in table order is what is
// reported.
int32_t RPodvojevalnikToka::UkaziVsem(int32_t ukaz) {
  Ukazi(ukaz, nullptr, 0);
  for (RCiljnaNit *nit : niti_) {
    int32_t s = nit->cilj->VrniStanje();
    if (s < 0) {
      NastaviStanje(s);
      return s;
    }
  }
  NastaviStanje(0);
  return 0;
}

int32_t RPodvojevalnikToka::Zapri() { return UkaziVsem(RCiljnaNit::ZAPRI); }
int32_t RPodvojevalnikToka::Izprazni() { return UkaziVsem(RCiljnaNit::IZPRAZNI); }

// ---- read-ahead ----

RAsinhBralnik::RBralnikNit::RBralnikNit(size_t meja)
    : podatki(SAMODEJEN), prostor(ROCEN_NASTAVLJEN), meja(meja) {}

RAsinhBralnik::RBralnikNit::~RBralnikNit() { RBralnikNit::Zapri(); }

// Touches the queue without the lock, so the thread must have ended first; Odpni waits for it.
int32_t RAsinhBralnik::RBralnikNit::Zapri() {
  int32_t s = RNit::Zapri();
  SprostiVrsto(vrsta);
  odmik = 0;
  vVrsti = 0;
  return s;
}

// Reads blocks until told to stop, until memory runs out or until the inner stream reports a
// negative status. Space is awaited before each read, so the queue may pass the limit by up to one
// block.
uint32_t RAsinhBralnik::RBralnikNit::Izvajaj(void *argument) {
  auto *notranji = static_cast<RTokPodatkov *>(argument);
  for (;;) {
    prostor.Cakaj(INFINITE);
    zaklep.Cakaj(INFINITE);
    if (ustavi) {
      zaklep.Sprosti();
      return 0;
    }
    zaklep.Sprosti();
    void *blok = NovBlok(VELIKOST_BRANJA);
    if (!blok) {
      napaka = NAPAKA_POMNILNIK;
      return 0;
    }
    // Read outside the lock, so that Beri can go on emptying the queue meanwhile.
    size_t r = notranji->Beri(blok, VELIKOST_BRANJA);
    bool konec = notranji->VrniStanje() < 0;
    // Bytes that arrive together with the end status are still queued below; only an empty last
    // read is dropped.
    if (r == 0 && konec) {
      SprostiBlok(blok);
      return 0;
    }
    // With a limit of 100000 and full blocks, the second block brings the count to 131072 and
    // pauses the reader. It resumes once 31073 bytes have been taken, leaving 99999.
    zaklep.Cakaj(INFINITE);
    vrsta.Dodaj(vrsta.UstvariVozlisce(T_BINBLOK{blok, r}));
    vVrsti += r;
    // Under the lock, so that a caller who takes bytes meanwhile cannot have
    // its wake-up undone; once a stop is asked the reader must not pause.
    if (vVrsti >= meja && !ustavi) prostor.Ponastavi();
    zaklep.Sprosti();
    podatki.Sprosti();
    if (konec) return 0;
  }
}

RAsinhBralnik::RAsinhBralnik(RTokPodatkov *notranji, size_t meja) : nit_(meja) {
  if (notranji) RAsinhBralnik::Pripni(notranji);
}

RAsinhBralnik::~RAsinhBralnik() {
  // Must happen here, while nit_ still exists: the running thread uses its lock, events and queue.
  if (notranji_) RAsinhBralnik::Odpni();
}

int32_t RAsinhBralnik::Pripni(RTokPodatkov *notranji) {
  // One thread object serves one attachment at a time.
  if (nit_.ImaRocaj()) RAsinhBralnik::Odpni();
  int32_t s = RPretvornikToka::Pripni(notranji);
  if (s < 0) return s;
  nit_.podatki.Ponastavi();
  // Set again because the last attachment may have ended with a full queue. All this state is put
  // in order before the thread starts, as it reads it at once.
  nit_.prostor.Sprosti();
  nit_.ustavi = false;
  nit_.odmik = 0;
  nit_.vVrsti = 0;
  nit_.napaka = 0;
  s = nit_.Zazeni(notranji, 0, 0);
  NastaviStanje(s);
  return s;
}

RTokPodatkov *RAsinhBralnik::Odpni() {
  if (nit_.ImaRocaj()) {
    nit_.zaklep.Cakaj(INFINITE);
    nit_.ustavi = true;
    // The flag is set under the lock before the event, so the reader can no longer reset prostor
    // after this wake-up. A read already under way has to return before the thread ends.
    nit_.zaklep.Sprosti();
    nit_.prostor.Sprosti();
    nit_.Cakaj(INFINITE);
    nit_.Zapri();
  }
  return RPretvornikToka::Odpni();
}

size_t RAsinhBralnik::Beri(void *medpomnilnik, size_t n) {
  if (n == 0) {
    NastaviStanje(0);
    return 0;
  }
  if (!ImaNotranjega()) return 0;
  auto *cilj = static_cast<unsigned char *>(medpomnilnik);
  size_t vzeto = 0;
  while (vzeto < n) {
    // Sampled before looking at the queue. In the other order the thread could queue its last
    // block and end between the two tests, and that block would be missed.
    bool koncana = Koncana(nit_);
    nit_.zaklep.Cakaj(INFINITE);
    auto *prvo = nit_.vrsta.VrniPrvo();
    if (!prvo) {
      nit_.zaklep.Sprosti();
      if (koncana) {
        int32_t s = nit_.napaka < 0 ? nit_.napaka : notranji_->VrniStanje();
        // Bytes already gathered are returned with status 0; the next call finds the queue empty
        // and reports the reason.
        NastaviStanje(vzeto ? 0 : s);
        return vzeto;
      }
      PocakajAliKonec(nit_.podatki, nit_);
      continue;
    }
    T_BINBLOK &blok = prvo->vrednost;
    // Example: with 65000 of 65536 bytes used and 1000 wanted, 536 come from this block, which is
    // then freed, and 464 from the next.
    size_t ostane = blok.velikost - nit_.odmik, m = n - vzeto;
    if (ostane > m) {
      std::memcpy(cilj + vzeto, static_cast<unsigned char *>(blok.podatki) + nit_.odmik, m);
      nit_.odmik += m;
    } else {
      m = ostane;
      std::memcpy(cilj + vzeto, static_cast<unsigned char *>(blok.podatki) + nit_.odmik, m);
      SprostiBlok(blok.podatki);
      nit_.vrsta.OdstraniPrvega();
      nit_.odmik = 0;
    }
    vzeto += m;
    nit_.vVrsti -= m;
    if (nit_.vVrsti < nit_.meja) nit_.prostor.Sprosti();
    nit_.zaklep.Sprosti();
  }
  NastaviStanje(0);
  return n;
}

size_t RAsinhBralnik::Pisi(const void *, size_t) {
  NastaviStanje(NAPAKA_NEPODPRTO);
  return 0;
}

// ---- write-behind ----

RAsinhZapisovalnik::RZapisovalnikNit::RZapisovalnikNit(size_t meja)
    : podatki(SAMODEJEN), prazno(ROCEN), prostor(ROCEN), meja(meja) {}

RAsinhZapisovalnik::RZapisovalnikNit::~RZapisovalnikNit() { RZapisovalnikNit::Zapri(); }

int32_t RAsinhZapisovalnik::RZapisovalnikNit::Zapri() {
  int32_t s = RNit::Zapri();
  SprostiVrsto(vrsta);
  vVrsti = 0;
  return s;
}

uint32_t RAsinhZapisovalnik::RZapisovalnikNit::Izvajaj(void *argument) {
  auto *notranji = static_cast<RTokPodatkov *>(argument);
  for (;;) {
    zaklep.Cakaj(INFINITE);
    auto *prvo = vrsta.VrniPrvo();
    if (!prvo) {
      // The stop flag counts only once the queue is empty, so detaching writes out what is left.
      if (ustavi) {
        zaklep.Sprosti();
        return 0;
      }
      // Set under the lock: a block queued after this resets it again.
      prazno.Sprosti();
      zaklep.Sprosti();
      podatki.Cakaj(INFINITE);
      continue;
    }
    // The entry is copied and stays in the queue during the write. Only this thread removes
    // entries, so it is still the first one afterwards, and an empty queue means everything was
    // written.
    T_BINBLOK blok = prvo->vrednost;
    zaklep.Sprosti();
    notranji->Pisi(blok.podatki, blok.velikost);
    // The failed block stays queued; Zapri frees it with the rest.
    if (notranji->VrniStanje() < 0) return 1;
    zaklep.Cakaj(INFINITE);
    vVrsti -= blok.velikost;
    vrsta.OdstraniPrvega();
    SprostiBlok(blok.podatki);
    if (vVrsti < meja) prostor.Sprosti();
    zaklep.Sprosti();
  }
}

RAsinhZapisovalnik::RAsinhZapisovalnik(RTokPodatkov *notranji, size_t meja) : nit_(meja) {
  if (notranji) RAsinhZapisovalnik::Pripni(notranji);
}

RAsinhZapisovalnik::~RAsinhZapisovalnik() {
  if (notranji_) RAsinhZapisovalnik::Odpni();
}

int32_t RAsinhZapisovalnik::Pripni(RTokPodatkov *notranji) {
  // One thread object serves one attachment at a time.
  if (nit_.ImaRocaj()) RAsinhZapisovalnik::Odpni();
  int32_t s = RPretvornikToka::Pripni(notranji);
  if (s < 0) return s;
  nit_.podatki.Ponastavi();
  // Nothing is queued yet, so an early Izprazni need not wait.
  nit_.prazno.Sprosti();
  nit_.prostor.Sprosti();
  nit_.ustavi = false;
  nit_.vVrsti = 0;
  s = nit_.Zazeni(notranji, 0, 0);
  NastaviStanje(s);
  if (s < 0) RPretvornikToka::Odpni();
  return s;
}

RTokPodatkov *RAsinhZapisovalnik::Odpni() {
  if (nit_.ImaRocaj()) {
    nit_.zaklep.Cakaj(INFINITE);
    nit_.ustavi = true;
    nit_.zaklep.Sprosti();
    // Wakes a writer sleeping on an empty queue so that it sees the flag.
    nit_.podatki.Sprosti();
    nit_.Cakaj(INFINITE);
    nit_.Zapri();
  }
  return RPretvornikToka::Odpni();
}

size_t RAsinhZapisovalnik::Beri(void *, size_t) {
  NastaviStanje(NAPAKA_NEPODPRTO);
  return 0;
}

// Returning n means queued, not written: a failure of the inner stream shows in a later call. A
// block is taken whole once there is any room, so one large write can pass the limit.
size_t RAsinhZapisovalnik::Pisi(const void *podatki, size_t n) {
  if (!ImaNotranjega()) return 0;
  if (Koncana(nit_)) {
    NastaviStanje(notranji_->VrniStanje());
    return 0;
  }
  if (n == 0) return 0;
  PocakajAliKonec(nit_.prostor, nit_);
  // A writer that failed while this call waited takes nothing more.
  if (Koncana(nit_)) {
    NastaviStanje(notranji_->VrniStanje());
    return 0;
  }
  void *blok = NovBlok(n);
  if (!blok) {
    NastaviStanje(NAPAKA_POMNILNIK);
    return 0;
  }
  // Copied so that the caller may reuse its buffer at once.
  std::memcpy(blok, podatki, n);
  nit_.zaklep.Cakaj(INFINITE);
  nit_.vrsta.Dodaj(nit_.vrsta.UstvariVozlisce(T_BINBLOK{blok, n}));
  nit_.vVrsti += n;
  // Both under the lock, so that the writer's own signals cannot be undone
  // by a late reset here.
  if (nit_.vVrsti >= nit_.meja) nit_.prostor.Ponastavi();
  nit_.prazno.Ponastavi();
  nit_.zaklep.Sprosti();
  nit_.podatki.Sprosti();
  return n;
}

int32_t RAsinhZapisovalnik::Izprazni() {
  if (!ImaNotranjega()) return VrniStanje();
  nit_.podatki.Sprosti();
  PocakajAliKonec(nit_.prazno, nit_);
  NastaviStanje(notranji_->VrniStanje());
  // The inner flush runs on the caller's thread, after the writer has emptied its queue or ended.
  if (VrniStanje() >= 0) NastaviStanje(notranji_->Izprazni());
  return VrniStanje();
}
