/*
 * Keeps one block of an inner file in memory and serves small reads and writes from it, while runs
 * that reach a block boundary go straight to the inner file. blok_ holds the file's bytes from
 * zacetek_ up to, not including, konec_, and stanjeBloka_ tells whether it is empty (PRAZEN),
 * matches the file (CIST) or has unsaved changes (UMAZAN). polozaj_ is the caller's position; the
 * inner file's own pointer drifts from it and is set before block transfers. A changed block must
 * be written back before it is replaced or detached.
 */
#include "base/tokovi/medpomnilnik.h"

#include <cstring>

#include "platform/heap.h"

RMedpomnilnik::RMedpomnilnik(RDatoteka *notranja, size_t velikostBloka) { Pripni(notranja, velikostBloka); }

RMedpomnilnik::~RMedpomnilnik() {
  // Detaching writes back unsaved bytes, so the inner file must still be alive here.
  if (notranja_) Odpni();
}

// A block size of 0 gives no cache, and reads and writes are then passed straight on. The caller's
// position continues from where the inner file stands, or from 0 if that cannot be found out.
int32_t RMedpomnilnik::Pripni(RDatoteka *notranja, size_t velikostBloka) {
  if (velikostBloka) {
    blok_ = static_cast<unsigned char *>(HeapAlloc(VrniKopico(), 0, velikostBloka));
    if (!blok_) {
      NastaviStanje(NAPAKA_POMNILNIK);
      return VrniStanje();
    }
  }
  notranja_ = notranja;
  velikost_ = velikostBloka;
  Pozabi();
  // Read before VrniPolozaj, which may overwrite the inner file's status.
  NastaviStanje(notranja ? notranja->VrniStanje() : 0);
  int64_t p = notranja ? notranja->VrniPolozaj() : 0;
  polozaj_ = notranja && notranja->VrniStanje() >= 0 ? p : 0;
  return VrniStanje();
}

RDatoteka *RMedpomnilnik::Odpni() {
  RDatoteka *d = notranja_;
  if (blok_) {
    if (d) {
      ZapisiBlok();
      // Block loading reads ahead, so the inner pointer is put where the caller really is: after
      // 10 bytes read through a 4096-byte block it goes from 4096 back to 10.
      d->Premakni(polozaj_, 0);
    }
    SprostiBlok(blok_);
    blok_ = nullptr;
  }
  notranja_ = nullptr;
  velikost_ = 0;
  Pozabi();
  polozaj_ = 0;
  NastaviStanje(0);
  return d;
}

int32_t RMedpomnilnik::ZapisiBlok() {
  if (stanjeBloka_ != UMAZAN) return 0;
  if (zacetek_ < konec_) {
    notranja_->Premakni(zacetek_, 0);
    notranja_->Pisi(blok_, static_cast<size_t>(konec_ - zacetek_));
    NastaviStanje(notranja_->VrniStanje());
    // After a failed write the block stays UMAZAN, so a later call tries again.
    if (VrniStanje() >= 0) stanjeBloka_ = CIST;
  } else {
    NastaviStanje(0);
    stanjeBloka_ = CIST;
  }
  return VrniStanje();
}

int32_t RMedpomnilnik::IzprazniInOpusti() {
  // On failure the block is kept, since dropping it would lose the unsaved bytes.
  if (ZapisiBlok() < 0) return VrniStanje();
  Pozabi();
  NastaviStanje(0);
  return 0;
}

int32_t RMedpomnilnik::NaloziBlok(int64_t polozaj) {
  // Rounds down to a block boundary: position 5000 with 4096-byte blocks gives 4096. The caller
  // must have run ZapisiBlok first, because the buffer is overwritten.
  zacetek_ = polozaj / static_cast<int64_t>(velikost_) * static_cast<int64_t>(velikost_);
  notranja_->Premakni(zacetek_, 0);
  size_t r = notranja_->Beri(blok_, velikost_);
  stanjeBloka_ = CIST;
  // At the end of the file r is short or 0, and konec_ marks how much of the block is valid; Beri
  // recognises the end by it.
  konec_ = zacetek_ + static_cast<int64_t>(r);
  NastaviStanje(0);
  return 0;
}

// Copies what the block holds, reads up to the last block boundary directly, then loads a block
// for the tail. With 4096-byte blocks, the first one loaded, position 100 and n 10000: 3996 bytes
// come from the block, 4096 directly and 1908 from the newly loaded block.
size_t RMedpomnilnik::Beri(void *medpomnilnik, size_t n) {
  // Record-by-record reading inside the loaded block: the common case first.
  if (stanjeBloka_ != PRAZEN && n && polozaj_ >= zacetek_ && polozaj_ < konec_ &&
      n <= static_cast<uint64_t>(konec_ - polozaj_)) {
    std::memcpy(medpomnilnik, blok_ + (polozaj_ - zacetek_), n);
    polozaj_ += static_cast<int64_t>(n);
    NastaviStanje(0);
    return n;
  }
  if (n == 0) {
    NastaviStanje(0);
    return 0;
  }
  if (!notranja_) {
    NastaviStanje(NAPAKA_NIPOVEZANO);
    return 0;
  }
  if (!blok_) {
    size_t r = notranja_->Beri(medpomnilnik, n);
    polozaj_ += static_cast<int64_t>(r);
    NastaviStanje(notranja_->VrniStanje());
    return r;
  }
  auto *cilj = static_cast<unsigned char *>(medpomnilnik);
  const auto V = static_cast<int64_t>(velikost_);
  size_t dobljeno = 0;
  NastaviStanje(0);
  do {
    if (stanjeBloka_ != PRAZEN && zacetek_ <= polozaj_ && polozaj_ < konec_) {
      size_t naVoljo = static_cast<size_t>(konec_ - polozaj_);
      const unsigned char *vir = blok_ + (polozaj_ - zacetek_);
      if (naVoljo >= n) {
        std::memcpy(cilj + dobljeno, vir, n);
        polozaj_ += static_cast<int64_t>(n);
        NastaviStanje(0);
        return dobljeno + n;
      }
      std::memcpy(cilj + dobljeno, vir, naVoljo);
      polozaj_ += static_cast<int64_t>(naVoljo);
      dobljeno += naVoljo;
      n -= naVoljo;
    }
    // Unsaved bytes must reach the inner file before it is read directly and before the buffer is
    // reused.
    if (ZapisiBlok() < 0) return dobljeno;
    int64_t konecZahteve = polozaj_ + static_cast<int64_t>(n);
    if (polozaj_ / V < konecZahteve / V) {
      size_t naravnost = n - static_cast<size_t>(konecZahteve % V);
      notranja_->Premakni(polozaj_, 0);
      size_t r = notranja_->Beri(cilj + dobljeno, naravnost);
      polozaj_ += static_cast<int64_t>(r);
      dobljeno += r;
      n -= r;
      if (notranja_->VrniStanje() < 0) {
        // An error after some bytes were delivered is held back; the count tells the caller what
        // arrived.
        NastaviStanje(dobljeno > 0 ? 0 : notranja_->VrniStanje());
        return dobljeno;
      }
      if (n == 0) return dobljeno;
      if (r < naravnost) break;  // the inner file ended without saying so
    }
    NaloziBlok(polozaj_);
  } while (polozaj_ < konec_);
  // Partial data counts as success, unlike in RSisTokPodatkov::Beri: asked for 100 with 60 left,
  // this returns 60 and status 0, and the next call returns 0 with NAPAKA_KONECPODATKOV.
  NastaviStanje(dobljeno > 0 ? 0 : NAPAKA_KONECPODATKOV);
  return dobljeno;
}

size_t RMedpomnilnik::Pisi(const void *podatki, size_t n) {
  if (!notranja_) {
    NastaviStanje(NAPAKA_NIPOVEZANO);
    return 0;
  }
  if (!blok_) {
    size_t w = notranja_->Pisi(podatki, n);
    polozaj_ += static_cast<int64_t>(w);
    NastaviStanje(notranja_->VrniStanje());
    return w;
  }
  const auto *vir = static_cast<const unsigned char *>(podatki);
  const auto V = static_cast<int64_t>(velikost_);
  size_t opravljeno = 0;
  NastaviStanje(0);
  for (;;) {
    // The limit is the block's capacity, not konec_, so appended data can collect in the block
    // while konec_ grows with it.
    if (stanjeBloka_ != PRAZEN && zacetek_ <= polozaj_ && polozaj_ < zacetek_ + V) {
      size_t prostor = static_cast<size_t>(zacetek_ + V - polozaj_);
      unsigned char *cilj = blok_ + (polozaj_ - zacetek_);
      if (prostor >= n) {
        if (n) std::memcpy(cilj, vir + opravljeno, n);
        stanjeBloka_ = UMAZAN;
        polozaj_ += static_cast<int64_t>(n);
        if (polozaj_ > konec_) konec_ = polozaj_;
        return opravljeno + n;
      }
      std::memcpy(cilj, vir + opravljeno, prostor);
      stanjeBloka_ = UMAZAN;
      konec_ = zacetek_ + V;
      polozaj_ += static_cast<int64_t>(prostor);
      opravljeno += prostor;
      n -= prostor;
    }
    if (ZapisiBlok() < 0) return opravljeno;
    int64_t konecZahteve = polozaj_ + static_cast<int64_t>(n);
    if (polozaj_ / V < konecZahteve / V) {
      // The same split as in Beri: the direct part ends on a block boundary and only the tail goes
      // through the cache.
      size_t naravnost = n - static_cast<size_t>(konecZahteve % V);
      notranja_->Premakni(polozaj_, 0);
      size_t w = notranja_->Pisi(vir + opravljeno, naravnost);
      // A (clean) cached block that the direct write reached is out of date.
      if (stanjeBloka_ != PRAZEN && zacetek_ < polozaj_ + static_cast<int64_t>(naravnost) &&
          polozaj_ < zacetek_ + V)
        Pozabi();
      // Advanced only now, because the overlap test above needs the position where the write
      // began.
      polozaj_ += static_cast<int64_t>(w);
      opravljeno += w;
      n -= w;
      NastaviStanje(notranja_->VrniStanje());
      if (n == 0 || VrniStanje() < 0) return opravljeno;
      if (w < naravnost) {  // took less without saying why
        NastaviStanje(NAPAKA_PISANJE);
        return opravljeno;
      }
    }
    // The tail covers part of a block, so the surrounding bytes are loaded first; otherwise
    // writing the block back would destroy them.
    NaloziBlok(polozaj_);
  }
}

int32_t RMedpomnilnik::Zapri() {
  if (!notranja_) {
    NastaviStanje(OPOMBA_NIROCAJA);
    return OPOMBA_NIROCAJA;
  }
  // Odpni writes the block back and detaches the file, so closing also ends the connection.
  return Odpni()->Zapri();
}

int32_t RMedpomnilnik::Izprazni() {
  if (!notranja_) {
    NastaviStanje(NAPAKA_NIPOVEZANO);
    return VrniStanje();
  }
  // Two stages: the block goes to the inner file, then that file flushes itself. The second is
  // pointless if the first failed.
  if (ZapisiBlok() < 0) return VrniStanje();
  NastaviStanje(notranja_->Izprazni());
  return VrniStanje();
}

int64_t RMedpomnilnik::Premakni(int64_t odmik, int izhodisce) {
  if (!blok_) {
    if (!notranja_) {
      NastaviStanje(NAPAKA_NIPOVEZANO);
      return -1;
    }
    int64_t p = notranja_->Premakni(odmik, izhodisce);
    NastaviStanje(notranja_->VrniStanje());
    if (p >= 0) polozaj_ = p;
    return p;
  }
  // With a cache only polozaj_ changes; the inner file is moved when a block is loaded or written.
  NastaviStanje(0);
  switch (izhodisce) {
    case 0: polozaj_ = odmik; break;
    case 1: polozaj_ += odmik; break;
    case 2: polozaj_ = VrniVelikost() + odmik; break;
    default: return -1;
  }
  return polozaj_;
}

int64_t RMedpomnilnik::VrniPolozaj() {
  NastaviStanje(0);
  return polozaj_;
}

int64_t RMedpomnilnik::VrniVelikost() {
  if (!notranja_) return 0;
  int64_t v = notranja_->VrniVelikost();
  if (!blok_) return v;
  // Unsaved appended bytes count: inner size 100 and konec_ 160 give 160. As unsigned, a failed -1
  // is the largest value and so is passed on.
  return static_cast<uint64_t>(v) > static_cast<uint64_t>(konec_) ? v : konec_;
}

int32_t RMedpomnilnik::Skrajsaj() {
  if (!notranja_) {
    NastaviStanje(NAPAKA_NIPOVEZANO);
    return VrniStanje();
  }
  if (blok_) {
    // The inner file is cut at its own pointer, which must first match the caller's position.
    notranja_->Premakni(polozaj_, 0);
    if (konec_ > polozaj_) {
      // The cut bytes must not return with the next write-back. For a block from 4096 to 8192, a
      // cut at 3000 drops it and a cut at 5000 shortens it to 5000.
      if (zacetek_ > polozaj_)
        Pozabi();
      else
        konec_ = polozaj_;
    }
  }
  NastaviStanje(notranja_->Skrajsaj());
  return VrniStanje();
}

int32_t RMedpomnilnik::Zakleni(uint64_t odmik, uint64_t dolzina) {
  NastaviStanje(notranja_ ? notranja_->Zakleni(odmik, dolzina) : NAPAKA_NIPOVEZANO);
  return VrniStanje();
}

int32_t RMedpomnilnik::Odkleni(uint64_t odmik, uint64_t dolzina) {
  NastaviStanje(notranja_ ? notranja_->Odkleni(odmik, dolzina) : NAPAKA_NIPOVEZANO);
  return VrniStanje();
}

int64_t RMedpomnilnik::VrniCasUstvaritve() { return notranja_ ? notranja_->VrniCasUstvaritve() : BREZ_CASA; }
int64_t RMedpomnilnik::VrniCasDostopa() { return notranja_ ? notranja_->VrniCasDostopa() : BREZ_CASA; }
int64_t RMedpomnilnik::VrniCasSpremembe() { return notranja_ ? notranja_->VrniCasSpremembe() : BREZ_CASA; }

int32_t RMedpomnilnik::NastaviCas(int32_t (RDatoteka::*nastavi)(int64_t), int64_t cas) {
  // The setters are virtual, so calling through the member pointer still reaches the inner file's
  // override.
  NastaviStanje(notranja_ ? (notranja_->*nastavi)(cas) : NAPAKA_NIPOVEZANO);
  return VrniStanje();
}

int32_t RMedpomnilnik::NastaviCasUstvaritve(int64_t cas) {
  return NastaviCas(&RDatoteka::NastaviCasUstvaritve, cas);
}
int32_t RMedpomnilnik::NastaviCasDostopa(int64_t cas) {
  return NastaviCas(&RDatoteka::NastaviCasDostopa, cas);
}
int32_t RMedpomnilnik::NastaviCasSpremembe(int64_t cas) {
  return NastaviCas(&RDatoteka::NastaviCasSpremembe, cas);
}
