/*
 * Turns one formatted message into an entry of a text stream or of the Windows event log. Both
 * paths expand the format and its arguments into a string first. The text log puts that string
 * into a line with time, type and source name and writes it under its lock, so it needs NastaviTok
 * before the first entry. The event log passes the string through Porocaj to PorocajV, which
 * reports it on the handle that Odpri registered or the constructor received.
 */
#include "base/porocila/dnevnik.h"

#include "base/jedro/datum.h"
#include "base/jedro/kopica.h"
#include "base/nizi/niz.h"
#include "base/zbirke/tabela.h"

namespace {

size_t Dolzina(const char16_t *s) {
  size_t n = 0;
  while (s[n]) ++n;
  return n;
}

}  // namespace

RDnevnik::RDnevnik(uint64_t kategorija, const char16_t *imeVira, int64_t vrednost1, int32_t vrednost2)
    : kategorija_(kategorija), vrednost1_(vrednost1), vrednost2_(vrednost2) {
  // The count takes in the ending 0. With a null name imeVira_ stays null.
  if (imeVira) imeVira_ = PodvojiNiz(imeVira, Dolzina(imeVira) + 1);
}

RDnevnik::~RDnevnik() { SprostiBlok(imeVira_); }

// ---- text log ----

RDnevnikDat::RDnevnikDat(uint64_t kategorija, const char16_t *imeVira, int64_t vrednost1, int32_t vrednost2)
    : RDnevnik(kategorija, imeVira, vrednost1, vrednost2) {}

RTokPodatkov *RDnevnikDat::NastaviTok(RTokPodatkov *tok) {
  RTokPodatkov *prej = tok_;
  tok_ = tok;
  return prej;
}

int64_t RDnevnikDat::VrniCas() { return VrniTrenutniCas(); }

int32_t RDnevnikDat::Zapisi(int32_t vrsta, const char16_t *format, _locale_t locale, va_list argumenti) {
  if (!tok_) return NAPAKA_ARGUMENT;
  unsigned char dan = 0, mesec = 0, ura = 0, minuta = 0, sekunda = 0;
  int leto = 0;
  RazcleniCas(VrniCas(), &dan, &mesec, &leto, &ura, &minuta, &sekunda, nullptr);
  RNizU sporocilo;
  sporocilo.FormatirajV(format, locale, argumenti);
  // The message is already expanded and goes in as a %s argument, so per cent signs in it are not
  // read as format a second time.
  RNizU vrstica;
  vrstica.Formatiraj(u"%04I32i-%02I32u-%02I32u\t%02I32u:%02I32u:%02I32u\t%I32u\t%s: %s\n", nullptr,
                     static_cast<int32_t>(leto), static_cast<uint32_t>(mesec), static_cast<uint32_t>(dan),
                     static_cast<uint32_t>(ura), static_cast<uint32_t>(minuta),
                     static_cast<uint32_t>(sekunda), static_cast<uint32_t>(vrsta), imeVira_,
                     sporocilo.VrniNiz());

  // Held until the return, flush included, so that lines of several threads do not mix.
  RCakalnik cakalnik(&zaklep_);
  size_t enot = vrstica.VrniDolzino();
  // Pisi counts bytes, the check below whole units: if 99 of the 100 bytes of a 50-unit line are
  // taken, that makes 49 units and counts as a short write.
  size_t zapisano = tok_->Pisi(vrstica.VrniNiz(), enot * sizeof(char16_t)) / sizeof(char16_t);
  if (zapisano < enot) {
    // A stream that took less without a failure of its own has still lost
    // part of the line.
    int32_t s = tok_->VrniStanje();
    return s < 0 ? s : NAPAKA_PISANJE;
  }
  int32_t s = tok_->Izprazni();
  return s < 0 ? s : 0;
}

// ---- event log ----

WORD VrstaDogodka(int32_t vrsta) {
  if (vrsta <= 3) return EVENTLOG_ERROR_TYPE;
  if (vrsta == 4) return EVENTLOG_WARNING_TYPE;
  if (vrsta == 5) return EVENTLOG_INFORMATION_TYPE;
  return EVENTLOG_SUCCESS;
}

RDnevnikNT::RDnevnikNT(uint64_t kategorija, const char16_t *imeVira, int64_t vrednost1, int32_t vrednost2,
                       HANDLE dnevnik)
    : RDnevnik(kategorija, imeVira, vrednost1, vrednost2), RSisElement(dnevnik) {}

RDnevnikNT::~RDnevnikNT() {
  if (ImaRocaj()) RDnevnikNT::Zapri();
}

int32_t RDnevnikNT::Odpri(const char16_t *streznik) {
  HANDLE h = RegisterEventSourceW(streznik, imeVira_);
  if (!h) return PretvoriNapako(NAPAKA_ODPIRANJE);
  rocaj = h;
  return 0;
}

int32_t RDnevnikNT::Zapri() {
  if (!ImaRocaj()) return OPOMBA_NIROCAJA;
  if (DeregisterEventSource(rocaj)) {
    rocaj = INVALID_HANDLE_VALUE;
    return 0;
  }
  // This error is treated as nothing left to deregister: the handle is forgotten and the result is
  // the same note as for a log that is not open. After other errors the handle stays, so Zapri can
  // be tried again.
  if (GetLastError() == RPC_S_UNKNOWN_IF) {
    rocaj = INVALID_HANDLE_VALUE;
    return OPOMBA_NIROCAJA;
  }
  return PretvoriNapako(NAPAKA_ZAPIRANJE);
}

int32_t RDnevnikNT::PorocajV(int32_t vrsta, const void *podatki, uint32_t velikost, uint32_t idDogodka,
                             const char16_t *const *besedila) {
  if (!ImaRocaj()) return NAPAKA_DNEVNIKNIODPRT;
  size_t n = 0;
  while (besedila && besedila[n]) ++n;
  // ReportEventW takes the count as a WORD; 65536 texts would be cut to 0, so more than 65535 are
  // refused.
  if (n > 0xFFFF) return NAPAKA_ARGUMENT;
  if (!ReportEventW(rocaj, VrstaDogodka(vrsta), static_cast<WORD>(kategorija_ & 0xFFFF), idDogodka, nullptr,
                    static_cast<WORD>(n), velikost, const_cast<const WCHAR **>(besedila),
                    const_cast<void *>(podatki)))
    return PretvoriNapako(NAPAKA_DNEVNIK);
  return 0;
}

int32_t RDnevnikNT::Porocaj(int32_t vrsta, uint32_t idDogodka, ...) {
  RDinTabela<const char16_t *> besedila;
  va_list a;
  va_start(a, idDogodka);
  for (;;) {
    const char16_t *b = va_arg(a, const char16_t *);
    // The ending null is stored too, because PorocajV finds the count by it. Callers must pass it
    // as a pointer, as Zapisi does with its cast, since va_arg reads a pointer each time.
    besedila.Dodaj(b);
    if (!b) break;
  }
  va_end(a);
  return PorocajV(vrsta, nullptr, 0, idDogodka, besedila.VrniElemente());
}

int32_t RDnevnikNT::Zapisi(int32_t vrsta, const char16_t *format, _locale_t locale, va_list argumenti) {
  RNizU sporocilo;
  sporocilo.FormatirajV(format, locale, argumenti);
  return Porocaj(vrsta, 0, sporocilo.VrniNiz(), static_cast<const char16_t *>(nullptr));
}
