// One HTTP request seen as a data stream: opened, sent, a body written to it
// as chunks, the response received and its body read. Everything waits.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/nizi/niz.h"
#include "base/tokovi/tok.h"
#include "platform/winhttp.h"

class ROddajnikHTTP : public virtual RTokPodatkov {
 public:
  ROddajnikHTTP();
  ROddajnikHTTP(const ROddajnikHTTP &) = delete;
  ROddajnikHTTP &operator=(const ROddajnikHTTP &) = delete;
  // Closes what is still open.
  ~ROddajnikHTTP() override;

  // Reads the reply body; NAPAKA_KONECPODATKOV once it has ended.
  size_t Beri(void *medpomnilnik, size_t n) override;
  // Writes n bytes of body as one chunk: size in hexadecimal, the bytes, a
  // line end. Returns the body bytes written.
  size_t Pisi(const void *podatki, size_t n) override;
  // Closes request, connection and session; 0.
  int32_t Zapri() override;
  int32_t Izprazni() override { return 0; }

  // agent null: "TOsn/13.0"; vrste a null-ended list of accepted types;
  // time-outs in milliseconds. A POST (exactly that verb) sends its body in
  // chunks. Every request carries the Accept-Language of the library's texts.
  int32_t Odpri(const char16_t *streznik, uint16_t vrata, bool varno, const char16_t *pot,
                const char16_t *glagol, const char16_t *agent, const char16_t **vrste, int casRazresevanja,
                int casPovezovanja, int casPosiljanja, int casSprejemanja);
  // "name: value"; a length of -1 takes the whole string. The header is added
  // beside any of the same name unless `nacin` says otherwise
  // (WINHTTP_ADDREQ_FLAG_REPLACE with ADD: replaced, or added when missing).
  int32_t DodajGlavo(const char16_t *ime, ptrdiff_t dolzinaImena, const char16_t *vrednost,
                     ptrdiff_t dolzinaVrednosti, DWORD nacin = WINHTTP_ADDREQ_FLAG_ADD);
  int32_t NastaviPoverilnice(const char16_t *uporabnik, const char16_t *geslo, DWORD shema);
  // The CAs of this PEM file alone are trusted for the open request instead
  // of the system's (null: the system's again); the rest of the process
  // keeps its own trust.
  int32_t ZaupajSamo(const char16_t *datoteka);
  // The request line and headers, no body.
  int32_t PosljiZahtevo();
  // Ends the body and receives the response.
  int32_t Zakljuci();

  // A numeric reply header (UINT64_MAX on failure) or one as text.
  int32_t VrniStevilskoGlavo(DWORD poizvedba, uint64_t *vrednost);
  int32_t VrniGlavo(DWORD poizvedba, RNizU &vrednost);
  // Status code, content type and up to 520 bytes of reply text decoded by
  // the reply's charset. A media type other than the expected one saves the
  // body as "ODGOVOR.HTM" in the temporary folder and gives NAPAKA_VRSTAODGOVORA.
  int32_t PreberiOdgovor(const char16_t *pricakovanaVrsta, int32_t *koda, RNizU &vrsta, RNizU &besedilo);

 protected:
  int32_t Nastavi(int32_t stanje) {
    NastaviStanje(stanje);
    return stanje;
  }

  HINTERNET seja_ = nullptr;
  HINTERNET povezava_ = nullptr;
  HINTERNET zahteva_ = nullptr;
  RNizU glava_;
  bool kosovno_ = false;

 private:
  void ShraniNepricakovano();
};

// The code page of a reply's charset text (everything after "charset=", or
// null when there is none): 1250 without one, 0 for one it does not know.
UINT KodnaStranOdgovora(const char16_t *charset);
