/*
 * Translates reads, writes, seeks and locks on a window into calls on the inner file, between
 * zacetek_ and the exclusive end konec_. The window has no position of its own: it uses the inner
 * file's, so moving either one moves both. Attaching does not seek, so unless the inner position
 * already lies in the window, a Premakni must come before the first read or write.
 */
#include "base/tokovi/omejenadatoteka.h"

ROmejenaDatoteka::ROmejenaDatoteka(RDatoteka *notranja, uint64_t zacetek, uint64_t dolzina) {
  if (notranja) ROmejenaDatoteka::Pripni(notranja, zacetek, dolzina);
}

// Only detaches; the inner file is neither closed nor deleted.
ROmejenaDatoteka::~ROmejenaDatoteka() { ROmejenaDatoteka::Odpni(); }

int32_t ROmejenaDatoteka::Pripni(RDatoteka *notranja, uint64_t zacetek, uint64_t dolzina) {
  notranja_ = notranja;
  zacetek_ = zacetek;
  // With zacetek 100 and dolzina 50 the window covers bytes 100 to 149, and konec_ is 150.
  konec_ = zacetek + dolzina;
  NastaviStanje(notranja ? notranja->VrniStanje() : 0);
  return VrniStanje();
}

RDatoteka *ROmejenaDatoteka::Odpni() {
  NastaviStanje(0);
  RDatoteka *d = notranja_;
  notranja_ = nullptr;
  return d;
}

bool ROmejenaDatoteka::Znotraj(size_t n, size_t &dovoljeno) {
  if (!notranja_) return false;
  int64_t p = notranja_->VrniPolozaj();
  if (p < 0 || static_cast<uint64_t>(p) < zacetek_ || static_cast<uint64_t>(p) >= konec_) return false;
  uint64_t ostane = konec_ - static_cast<uint64_t>(p);
  // At inner position 140 in a window ending at 150, a request for 30 bytes is cut to 10.
  dovoljeno = ostane < n ? static_cast<size_t>(ostane) : n;
  return true;
}

size_t ROmejenaDatoteka::Beri(void *medpomnilnik, size_t n) {
  size_t m;
  if (!Znotraj(n, m)) {
    NastaviStanje(NAPAKA_KONECPODATKOV);
    return 0;
  }
  size_t r = notranja_->Beri(medpomnilnik, m);
  // A read cut short by the window carries the inner file's status; the end of data is reported by
  // the next read, which starts at konec_.
  NastaviStanje(notranja_->VrniStanje());
  return r;
}

size_t ROmejenaDatoteka::Pisi(const void *podatki, size_t n) {
  size_t m;
  if (!Znotraj(n, m)) {
    NastaviStanje(NAPAKA_IZVENOKNA);
    return 0;
  }
  size_t w = notranja_->Pisi(podatki, m);
  NastaviStanje(notranja_->VrniStanje());
  return w;
}

int32_t ROmejenaDatoteka::Zapri() {
  if (!notranja_) {
    NastaviStanje(OPOMBA_NIROCAJA);
    return OPOMBA_NIROCAJA;
  }
  // Detaches before closing, so the object is left without an inner file even if closing fails;
  // that failure shows only in the returned value.
  return Odpni()->Zapri();
}

int32_t ROmejenaDatoteka::Izprazni() {
  if (!notranja_) {
    NastaviStanje(NAPAKA_NIPOVEZANO);
    return VrniStanje();
  }
  NastaviStanje(notranja_->Izprazni());
  return VrniStanje();
}

int32_t ROmejenaDatoteka::Preskoci(size_t n) {
  if (!notranja_) {
    NastaviStanje(NAPAKA_NIPOVEZANO);
    return VrniStanje();
  }
  // The skip is not clipped: it may leave the window, after which Beri and Pisi refuse until the
  // position is back inside.
  NastaviStanje(notranja_->Preskoci(n));
  return VrniStanje();
}

int64_t ROmejenaDatoteka::Premakni(int64_t odmik, int izhodisce) {
  if (!notranja_) {
    NastaviStanje(NAPAKA_NIPOVEZANO);
    return 0;
  }
  int64_t p;
  switch (izhodisce) {
    case 0: p = notranja_->Premakni(static_cast<int64_t>(zacetek_) + odmik, 0); break;
    case 1: p = notranja_->Premakni(odmik, 1); break;
    // The end meant is the window's, not the inner file's, hence origin 0. For the window 100 to
    // 150, an odmik of -5 seeks to 145 and returns 45.
    case 2: p = notranja_->Premakni(static_cast<int64_t>(konec_) + odmik, 0); break;
    default: NastaviStanje(NAPAKA_NEPODPRTO); return -1;
  }
  NastaviStanje(notranja_->VrniStanje());
  // Zero can mean a failure or the window's start, so the status has to be checked.
  return VrniStanje() < 0 ? 0 : p - static_cast<int64_t>(zacetek_);
}

int64_t ROmejenaDatoteka::VrniPolozaj() {
  int64_t p = notranja_ ? notranja_->VrniPolozaj() : -1;
  // konec_ itself is accepted here, unlike in Znotraj, because that is where the position stands
  // once the whole window has been read.
  if (p >= 0 && static_cast<uint64_t>(p) >= zacetek_ && static_cast<uint64_t>(p) <= konec_) {
    NastaviStanje(0);
    return p - static_cast<int64_t>(zacetek_);
  }
  NastaviStanje(NAPAKA_IZVENOKNA);
  return 0;
}

int32_t ROmejenaDatoteka::NaObmocju(uint64_t odmik, uint64_t dolzina,
                                    int32_t (RDatoteka::*operacija)(uint64_t, uint64_t)) {
  uint64_t velikost = static_cast<uint64_t>(VrniVelikost());
  if (!notranja_ || odmik >= velikost) {
    NastaviStanje(NAPAKA_IZVENOKNA);
    return VrniStanje();
  }
  // Compares with what is left instead of adding odmik and dolzina, which could overflow. In a
  // window of 50 bytes, odmik 40 and dolzina 30 give n = 10.
  uint64_t n = velikost - odmik < dolzina ? velikost - odmik : dolzina;
  NastaviStanje((notranja_->*operacija)(zacetek_ + odmik, n));
  return VrniStanje();
}

int32_t ROmejenaDatoteka::Zakleni(uint64_t odmik, uint64_t dolzina) {
  return NaObmocju(odmik, dolzina, &RDatoteka::Zakleni);
}

int32_t ROmejenaDatoteka::Odkleni(uint64_t odmik, uint64_t dolzina) {
  return NaObmocju(odmik, dolzina, &RDatoteka::Odkleni);
}

int64_t ROmejenaDatoteka::VrniVelikost() {
  // A window never attached has konec_ below zacetek_ and so counts as empty.
  return konec_ < zacetek_ ? 0 : static_cast<int64_t>(konec_ - zacetek_);
}

int32_t ROmejenaDatoteka::Skrajsaj() {
  NastaviStanje(NAPAKA_NEPODPRTO);
  return VrniStanje();
}
