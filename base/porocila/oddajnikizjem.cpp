/*
 * Sends crash reports to the server named in the settings, by POST over HTTPS. PosljiSprotno sends
 * a report while it is being written, through an encoder and a buffer. PosljiShranjenaPorocila
 * makes a pass over the reports saved in the temporary folder, with one opened request for all of
 * them and a named mutex held meanwhile. g_tekoci guards the stop event and request handle of the
 * published pass, through which PrekiniPosiljanjePorocil can break it off from another thread.
 */
#include "base/porocila/oddajnikizjem.h"

#include <mutex>

#include "base/nastavitve/register.h"
#include "base/tokovi/fizdatoteka.h"
#include "base/tokovi/iskalnik.h"
#include "platform/file.h"
#include "platform/kernel.h"
#include "platform/tempdir.h"

namespace {

constexpr const char16_t *kPot = u"/THroscarSprejem/sprejem/";
constexpr const char16_t *kAgent = u"THroscar/13.0";
constexpr const char16_t *kVrstaOdgovora = u"text/plain";
constexpr const char16_t *kVrstaTelesa = u"application/x-throscarz";
constexpr int32_t kZahtevaPodrobnega = 449;
constexpr DWORD kCakanjeNaMutex = 1000;

// A setting of the base library: the user's value, else the machine's.
bool PreberiNastavitev(const char16_t *ime, RNizU &niz) {
  RRegister kljuc;
  if (kljuc.PoisciKljuc(nullptr, KLJUC_OSNOVE, KEY_QUERY_VALUE, ime) < 0) return false;
  // An empty value counts as missing; for the server name that means nothing is sent.
  return kljuc.BeriNiz(ime, niz) >= 0 && !niz.JePrazen();
}

bool PreberiNastavitev(const char16_t *ime, unsigned *vrednost) {
  RRegister kljuc;
  if (kljuc.PoisciKljuc(nullptr, KLJUC_OSNOVE, KEY_QUERY_VALUE, ime) < 0) return false;
  return kljuc.BeriDWORD(ime, vrednost) >= 0;
}

// A saved report as the body: the name is never followed when it is a link.
HANDLE OdpriPorocilo(const char16_t *pot) {
  // While the file is open, others may read it but neither write nor delete it.
  return CreateFileW(pot, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                     FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN | FILE_FLAG_OPEN_REPARSE_POINT,
                     nullptr);
}

// The pass that runs now: its stop event and its open request, for
// PrekiniPosiljanjePorocil.
std::mutex g_tekoci;
HANDLE g_ustavi = nullptr;
HINTERNET g_zahteva = nullptr;

bool Ustavljen(HANDLE ustavi) { return WaitForSingleObject(ustavi, 0) == WAIT_OBJECT_0; }

}  // namespace

void PrekiniPosiljanjePorocil() {
  std::lock_guard<std::mutex> z(g_tekoci);
  // The event ends the pass before its next file; closing the request makes the exchange in
  // progress fail.
  if (g_ustavi) SetEvent(g_ustavi);
  // The sender's own later calls on the handle then fail as calls on a
  // closed one; handle values are never reused.
  if (g_zahteva) WinHttpCloseHandle(g_zahteva);
  g_zahteva = nullptr;
}

ROddajnikIzjem::ROddajnikIzjem() : kodirnik_(9, 4096, nullptr) {
  vrstaOdgovora_.Pripravi(256);
  besediloOdgovora_.Pripravi(4096);
}

ROddajnikIzjem::~ROddajnikIzjem() {
  vrstaOdgovora_.Pocisti();
  besediloOdgovora_.Pocisti();
}

int32_t ROddajnikIzjem::Odpri() {
  RNizU streznik;
  if (!PreberiNastavitev(u"StreznikPorocil", streznik)) return Nastavi(NAPAKA_HTTPPOVEZAVA);
  unsigned vrata = INTERNET_DEFAULT_HTTPS_PORT;
  // A missing, zero or too large port gives 443; without the check, 70000 would become 4464 in the
  // cast below.
  if (!PreberiNastavitev(u"VrataPorocil", &vrata) || vrata == 0 || vrata > 0xFFFF)
    vrata = INTERNET_DEFAULT_HTTPS_PORT;
  // The reports trust the CAs of the setting alone, or the system's; the
  // rest of the process keeps its own trust.
  RNizU overitelji;
  bool svojiOveritelji = PreberiNastavitev(u"OveriteljiPorocil", overitelji);
  const char16_t *vrste[] = {kVrstaOdgovora, nullptr};
  int32_t s = ROddajnikHTTP::Odpri(streznik.VrniNiz(), static_cast<uint16_t>(vrata), true, kPot, u"POST",
                                   kAgent, vrste, 5000, 60000, 30000, 30000);
  if (s < 0 || !svojiOveritelji) return s;
  s = ZaupajSamo(overitelji.VrniNiz());
  // If the trust cannot be limited, nothing may go out under the system's CAs, so the request is
  // closed. Zapri resets the state, hence the Nastavi after it.
  if (s < 0) Zapri();
  return Nastavi(s);
}

int32_t ROddajnikIzjem::PosljiGlavo() {
  // Replacing matters in a pass: the same request is sent once per file and would otherwise gather
  // a further Content-Type each time.
  return DodajGlavo(u"Content-Type", -1, kVrstaTelesa, -1,
                    WINHTTP_ADDREQ_FLAG_ADD | WINHTTP_ADDREQ_FLAG_REPLACE);
}

int32_t ROddajnikIzjem::PosljiSprotno(RPretvornikToka &medpomnilnik, RPretvornikToka &kodirnik,
                                      int32_t (*zapisi)(RTokPodatkov &kodirnik, void *kontekst),
                                      void *kontekst, int32_t *koda) {
  if (koda) *koda = -1;
  int32_t s = Odpri();
  if (s < 0) return s;
  s = PosljiGlavo();
  if (s >= 0) s = PosljiZahtevo();
  if (s >= 0) {
    medpomnilnik.Pripni(this);
    kodirnik.Pripni(&medpomnilnik);
    zapisi(kodirnik, kontekst);
    // Detached from the encoder down, so that anything it still gives out finds the buffer
    // attached; the body may be ended only after both.
    kodirnik.Odpni();
    medpomnilnik.Odpni();
    s = Zakljuci();
  }
  if (s >= 0) s = PreberiOdgovor(kVrstaOdgovora, koda, vrstaOdgovora_, besediloOdgovora_);
  Zapri();
  return s;
}

int32_t ROddajnikIzjem::PosljiDatoteko(const char16_t *pot, int32_t *koda) {
  if (koda) *koda = -1;
  HANDLE h = OdpriPorocilo(pot);
  if (h == INVALID_HANDLE_VALUE) return Nastavi(PretvoriNapako(NAPAKA_ODPIRANJE));
  RMedFizDatoteka datoteka(h, 4096);
  int32_t s = PosljiGlavo();
  if (s >= 0) s = PosljiZahtevo();
  if (s >= 0) {
    Kopiraj(datoteka, SIZE_MAX);
    // A body cut short (the file could not be read to its end) must not
    // cost the report: the exchange fails and the file stays.
    int32_t kopija = VrniStanje();
    // Zakljuci sets the state anew, which is why the result of the copy is taken before it.
    s = Zakljuci();
    if (s >= 0) s = PreberiOdgovor(kVrstaOdgovora, koda, vrstaOdgovora_, besediloOdgovora_);
    if (s >= 0 && kopija < 0) s = Nastavi(kopija);
  }
  // Must come before DeleteFileW, because OdpriPorocilo does not share the file for deletion.
  datoteka.Zapri();
  if (s >= 0) DeleteFileW(pot);
  return s;
}

namespace {
uint32_t Prehod(HANDLE ustavi);
}  // namespace

uint32_t PosljiShranjenaPorocila() {
  // No server: the reports wait, and nothing else is done.
  RNizU streznik;
  if (!PreberiNastavitev(u"StreznikPorocil", streznik)) return 0;

  HANDLE ustavi = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  if (!ustavi) return 0;
  bool objavljen = false;
  {
    std::lock_guard<std::mutex> z(g_tekoci);
    // A pass is published only when no other one is; an unpublished pass runs on its own event and
    // leaves g_zahteva alone.
    if (!g_ustavi) g_ustavi = ustavi, objavljen = true;
  }
  uint32_t r = Prehod(ustavi);
  if (objavljen) {
    // Withdrawn under the lock before CloseHandle, so that PrekiniPosiljanjePorocil cannot set a
    // closed event.
    std::lock_guard<std::mutex> z(g_tekoci);
    g_ustavi = nullptr;
    g_zahteva = nullptr;
  }
  CloseHandle(ustavi);
  return r;
}

namespace {

uint32_t Prehod(HANDLE ustavi) {
  HANDLE mutex = CreateMutexW(nullptr, FALSE, u"TOsnPosiljanjeIzjem");
  if (!mutex) return 0;
  HANDLE cakaj[2] = {mutex, ustavi};
  // Index 0 is the mutex. A stop, or a second of waiting in vain, ends the pass with no report
  // touched.
  if (WaitForMultipleObjects(2, cakaj, FALSE, kCakanjeNaMutex) != WAIT_OBJECT_0) {
    CloseHandle(mutex);
    return 0;
  }

  char16_t mapa[MAX_PATH + 1];
  DWORD n = GetTempPathW(MAX_PATH + 1, mapa);
  RIskalnikDatotek iskalnik;
  if (n > 0 && n <= MAX_PATH) {
    RNizU vzorec(mapa, n);
    vzorec.Dodaj(u"*.tho", SIZE_MAX);
    if (iskalnik.Poisci(vzorec.VrniNiz()) >= 0) {
      ROddajnikIzjem oddajnik;
      bool odprt = oddajnik.Odpri() >= 0;
      if (odprt) {
        std::lock_guard<std::mutex> z(g_tekoci);
        if (g_ustavi == ustavi) g_zahteva = oddajnik.VrniZahtevo();
      }
      if (odprt) {
        T_VNOSDATOTEKE vnos;
        while (!Ustavljen(ustavi) && iskalnik.Naslednji(vnos) >= 0) {
          if (vnos.atributi & FILE_ATTRIBUTE_DIRECTORY) continue;
          RNizU pot(mapa, n);
          pot.Dodaj(vnos.ime, SIZE_MAX);
          int32_t koda = -1;
          int32_t s = oddajnik.PosljiDatoteko(pot.VrniNiz(), &koda);
          RNizU podrobno(pot);
          size_t pika = podrobno.VrniDolzino();
          while (pika > 0 && podrobno[pika - 1] != u'.') --pika;
          // Cuts the extension off: in "a.b.tho" the last dot is at index 3, so pika is 4, the
          // length becomes 3 and the detailed report is "a.b.thr".
          podrobno.NastaviDolzino(pika > 0 ? pika - 1 : podrobno.VrniDolzino());
          podrobno.Dodaj(u".thr", SIZE_MAX);
          // After a failed exchange both files stay for a later pass.
          if (s < 0) continue;
          // With 449 the server asks for the detailed report, which PosljiDatoteko deletes once it
          // is sent; with another code it is deleted unsent.
          if (koda == kZahtevaPodrobnega) {
            int32_t k;
            oddajnik.PosljiDatoteko(podrobno.VrniNiz(), &k);
          } else {
            DeleteFileW(podrobno.VrniNiz());
          }
        }
      }
      {
        std::lock_guard<std::mutex> z(g_tekoci);
        // Must precede the Zapri below, or PrekiniPosiljanjePorocil could close a request that is
        // already closed.
        if (g_ustavi == ustavi) g_zahteva = nullptr;
      }
      oddajnik.Zapri();
    }
  }
  iskalnik.Zapri();
  ReleaseMutex(mutex);
  CloseHandle(mutex);
  return 0;
}

}  // namespace
