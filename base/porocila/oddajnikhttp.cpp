/*
 * Carries out a WinHTTP exchange and shows its body as a stream. Odpri creates session, connection
 * and request; headers, credentials and trust are then set on that request before PosljiZahtevo
 * sends it. Pisi adds the body in chunks, Zakljuci ends it and waits for the response, and only
 * then can PreberiOdgovor or Beri read the reply. Results are also left in the stream's state,
 * which Zapri resets to 0. glava_ serves both as the header line being built and as the buffer for
 * the reply text.
 */
#include "base/porocila/oddajnikhttp.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "base/nizi/pretvorbe.h"
#include "base/tokovi/fizdatoteka.h"
#include "base/viri/viri.h"
#include "platform/ctype16.h"
#include "platform/findfile.h"
#include "platform/tempdir.h"

namespace {

constexpr UINT kAcceptLanguage = 28656;
constexpr LANGID kJezikUporabnika = 0x0400;
constexpr size_t kNajvecBesedila = 520;  // bytes of reply text that are decoded

size_t Dolzina(const char16_t *s, ptrdiff_t n) {
  if (!s) return 0;
  if (n >= 0) return static_cast<size_t>(n);
  size_t m = 0;
  while (s[m]) ++m;
  return m;
}

bool Enako(const char16_t *a, const char16_t *b) {
  return PrimerjajNeobcutljivo(a, b, SIZE_MAX, nullptr) == 0;
}

const char16_t *PreskociPresledke(const char16_t *p) {
  while (*p && iswspace16(*p)) ++p;
  return p;
}

}  // namespace

// The whole text must match, apart from case: "UTF-8" gives 65001, but "utf-8; x=1" gives 0.
UINT KodnaStranOdgovora(const char16_t *charset) {
  if (!charset) return 1250;
  if (Enako(charset, u"windows-1250")) return 1250;
  if (Enako(charset, u"utf-7")) return 65000;
  if (Enako(charset, u"utf-8")) return 65001;
  if (Enako(charset, u"utf-16")) return 1200;
  return 0;
}

ROddajnikHTTP::ROddajnikHTTP() { glava_.Pripravi(260); }

ROddajnikHTTP::~ROddajnikHTTP() { ROddajnikHTTP::Zapri(); }

int32_t ROddajnikHTTP::Odpri(const char16_t *streznik, uint16_t vrata, bool varno, const char16_t *pot,
                             const char16_t *glagol, const char16_t *agent, const char16_t **vrste,
                             int casRazresevanja, int casPovezovanja, int casPosiljanja, int casSprejemanja) {
  Zapri();  // a request opened before is not left behind
  seja_ = WinHttpOpen(agent ? agent : u"TOsn/13.0", WINHTTP_ACCESS_TYPE_DEFAULT_PROXY, WINHTTP_NO_PROXY_NAME,
                      WINHTTP_NO_PROXY_BYPASS, 0);
  if (!seja_) return Nastavi(PretvoriNapako(NAPAKA_HTTPODPIRANJE));
  WinHttpSetTimeouts(seja_, casRazresevanja, casPovezovanja, casPosiljanja, casSprejemanja);
  povezava_ = WinHttpConnect(seja_, streznik, vrata, 0);
  if (!povezava_) {
    // The failure is converted before Zapri makes further system calls, and set again afterwards
    // because Zapri resets the state to 0.
    int32_t s = PretvoriNapako(NAPAKA_HTTPPOVEZAVA);
    Zapri();
    return Nastavi(s);
  }
  zahteva_ = WinHttpOpenRequest(povezava_, glagol, pot, u"HTTP/1.1", WINHTTP_NO_REFERER, vrste,
                                WINHTTP_FLAG_REFRESH | (varno ? WINHTTP_FLAG_SECURE : 0));
  if (!zahteva_) {
    int32_t s = PretvoriNapako(NAPAKA_HTTPZAHTEVA);
    Zapri();
    return Nastavi(s);
  }
  RNizU jezik;
  int32_t s = NaloziNizVira(ModulOsnove(), kAcceptLanguage, jezik, kJezikUporabnika);
  if (s >= 0)
    s = DodajGlavo(u"Accept-Language", -1, jezik.VrniNiz(), static_cast<ptrdiff_t>(jezik.VrniDolzino()));
  // The verb is compared with its case: "post" would get no chunked header, and Zakljuci would
  // write no closing chunk.
  kosovno_ = glagol && std::u16string_view(glagol) == u"POST";
  if (s >= 0 && kosovno_) s = DodajGlavo(u"Transfer-Encoding", -1, u"chunked", -1);
  if (s < 0) {
    Zapri();
    return Nastavi(s);
  }
  return Nastavi(0);
}

int32_t ROddajnikHTTP::DodajGlavo(const char16_t *ime, ptrdiff_t dolzinaImena, const char16_t *vrednost,
                                  ptrdiff_t dolzinaVrednosti, DWORD nacin) {
  // The explicit lengths let a name or value be used that has no ending 0 of its own.
  glava_.Formatiraj(u"%.*s: %.*s", nullptr, static_cast<int>(Dolzina(ime, dolzinaImena)), ime ? ime : u"",
                    static_cast<int>(Dolzina(vrednost, dolzinaVrednosti)), vrednost ? vrednost : u"");
  BOOL ok =
      WinHttpAddRequestHeaders(zahteva_, glava_.VrniNiz(), static_cast<DWORD>(glava_.VrniDolzino()), nacin);
  glava_.NastaviDolzino(0);
  return Nastavi(ok ? 0 : PretvoriNapako(NAPAKA_HTTPGLAVA));
}

int32_t ROddajnikHTTP::NastaviPoverilnice(const char16_t *uporabnik, const char16_t *geslo, DWORD shema) {
  // At this level WinHTTP does not offer the current user's default credentials to a server by
  // itself.
  DWORD raven = WINHTTP_AUTOLOGON_SECURITY_LEVEL_HIGH;
  WinHttpSetOption(zahteva_, WINHTTP_OPTION_AUTOLOGON_POLICY, &raven, sizeof raven);
  BOOL ok = WinHttpSetCredentials(zahteva_, WINHTTP_AUTH_TARGET_SERVER, shema, uporabnik, geslo, nullptr);
  return Nastavi(ok ? 0 : PretvoriNapako(NAPAKA_HTTPPOVERILNICE));
}

int32_t ROddajnikHTTP::ZaupajSamo(const char16_t *datoteka) {
  // The length is passed in units, without the ending 0; a null name gives 0.
  DWORD dolzina = 0;
  if (datoteka)
    while (datoteka[dolzina]) ++dolzina;
  BOOL ok =
      WinHttpSetOption(zahteva_, WINHTTP_OPTION_TRUSTED_CA_FILE, const_cast<char16_t *>(datoteka), dolzina);
  return Nastavi(ok ? 0 : PretvoriNapako(NAPAKA_HTTPPOVEZAVA));
}

int32_t ROddajnikHTTP::PosljiZahtevo() {
  for (;;) {
    if (WinHttpSendRequest(zahteva_, WINHTTP_NO_ADDITIONAL_HEADERS, 0, WINHTTP_NO_REQUEST_DATA, 0, 0, 0))
      return Nastavi(0);
    // With this error WinHTTP asks for the same request to be sent again, as can happen during
    // authentication; other errors end the loop.
    if (GetLastError() != ERROR_WINHTTP_RESEND_REQUEST) return Nastavi(PretvoriNapako(NAPAKA_HTTP));
  }
}

size_t ROddajnikHTTP::Pisi(const void *podatki, size_t n) {
  // A chunk of size 0 is the end mark of a chunked body, so an empty write must send nothing.
  if (n == 0) {
    NastaviStanje(0);
    return 0;
  }
  // One chunk is at most what one write can say.
  if (n > UINT32_MAX) n = UINT32_MAX;
  char glava[24];
  // 4096 bytes give the size line "1000". The longest one, FFFFFFFF, takes 11 bytes with its line
  // end and 0, well within the 24.
  int d = std::snprintf(glava, sizeof glava, "%" PRIX64 "\r\n", static_cast<uint64_t>(n));
  DWORD zapisanih = 0, telesa = 0;
  NastaviStanje(0);
  if (!WinHttpWriteData(zahteva_, glava, static_cast<DWORD>(d), &zapisanih)) {
    NastaviStanje(PretvoriNapako(NAPAKA_PISANJE));
    return 0;
  }
  if (!WinHttpWriteData(zahteva_, podatki, static_cast<DWORD>(n), &telesa)) {
    NastaviStanje(PretvoriNapako(NAPAKA_PISANJE));
    return telesa;
  }
  // A failure here shows only in the state: the body bytes are already written and stay in the
  // returned count.
  if (!WinHttpWriteData(zahteva_, "\r\n", 2, &zapisanih)) NastaviStanje(PretvoriNapako(NAPAKA_PISANJE));
  return telesa;
}

int32_t ROddajnikHTTP::Zakljuci() {
  if (kosovno_) {
    DWORD zapisanih;
    // The chunk of size 0 and the empty line after it tell the server that no more body follows.
    WinHttpWriteData(zahteva_, "0\r\n\r\n", 5, &zapisanih);
  }
  return Nastavi(WinHttpReceiveResponse(zahteva_, nullptr) ? 0 : PretvoriNapako(NAPAKA_ODGOVOR));
}

int32_t ROddajnikHTTP::VrniStevilskoGlavo(DWORD poizvedba, uint64_t *vrednost) {
  DWORD v = 0, velikost = sizeof v;
  if (!WinHttpQueryHeaders(zahteva_, poizvedba | WINHTTP_QUERY_FLAG_NUMBER, nullptr, &v, &velikost,
                           nullptr)) {
    // PreberiOdgovor casts this to int32_t, so its caller gets -1 as the status code.
    if (vrednost) *vrednost = UINT64_MAX;
    return Nastavi(PretvoriNapako(NAPAKA_HTTPBRANJEGLAVE));
  }
  if (vrednost) *vrednost = v;
  return Nastavi(0);
}

int32_t ROddajnikHTTP::VrniGlavo(DWORD poizvedba, RNizU &vrednost) {
  size_t prostor = 127;
  for (;;) {
    vrednost.NastaviDolzino(0);
    char16_t *p = vrednost.Pripravi(prostor);
    size_t enot = vrednost.VrniKapaciteto();
    DWORD bajtov = static_cast<DWORD>(enot * sizeof(char16_t));
    if (WinHttpQueryHeaders(zahteva_, poizvedba, nullptr, p, &bajtov, nullptr)) {
      size_t n = podrobno::PrvaNicla(p, bajtov / sizeof(char16_t));
      vrednost.NastaviDolzino(n);
      vrednost.Rezerviraj(n, true);
      return Nastavi(0);
    }
    // Another round is made only when the size asked for exceeds the room just offered; otherwise
    // the loop could repeat for ever.
    if (GetLastError() != ERROR_INSUFFICIENT_BUFFER || bajtov / sizeof(char16_t) <= enot) {
      int32_t s = PretvoriNapako(NAPAKA_HTTPBRANJEGLAVE);
      vrednost.NastaviDolzino(0);
      return Nastavi(s);
    }
    size_t c = bajtov / sizeof(char16_t);
    // Adds an eighth, at least 128 units, and rounds down to a multiple of 128, which still lies
    // above c: 300 units become 428 and then 384.
    prostor = (c + (c / 8 > 128 ? c / 8 : 128)) / 128 * 128;
  }
}

int32_t ROddajnikHTTP::PreberiOdgovor(const char16_t *pricakovanaVrsta, int32_t *koda, RNizU &vrsta,
                                      RNizU &besedilo) {
  uint64_t stevilka;
  int32_t s = VrniStevilskoGlavo(WINHTTP_QUERY_STATUS_CODE, &stevilka);
  if (koda) *koda = static_cast<int32_t>(stevilka);
  if (s < 0) return s;
  s = VrniGlavo(WINHTTP_QUERY_CONTENT_TYPE, vrsta);
  if (s < 0) return s;

  // Media type up to the first ';'; a charset only as "; charset = value",
  // the value being the rest of the header.
  const char16_t *v = vrsta.VrniNiz();
  const char16_t *podpicje = v;
  while (*podpicje && *podpicje != u';') ++podpicje;
  const char16_t *charset = nullptr;
  if (*podpicje) {
    const char16_t *p = PreskociPresledke(podpicje + 1);
    if (PrimerjajNeobcutljivo(p, u"charset", 7, nullptr) == 0) {
      p = PreskociPresledke(p + 7);
      if (*p == u'=') charset = PreskociPresledke(p + 1);
    }
  }
  // From "text/plain; charset=utf-8" medij gets "text/plain" and charset points at "utf-8". The
  // type is copied because Enako compares up to an ending 0, which the header does not have at the
  // semicolon.
  RNizU medij(v, static_cast<size_t>(podpicje - v));
  if (!Enako(medij.VrniNiz(), pricakovanaVrsta ? pricakovanaVrsta : u"")) {
    // Saving reads the body through Beri, which changes the state, so the error is set after it.
    ShraniNepricakovano();
    return Nastavi(NAPAKA_VRSTAODGOVORA);
  }

  UINT stran = KodnaStranOdgovora(charset);
  // glava_ is not needed for a header now and lends its memory: 520 bytes are 260 units, the room
  // the constructor prepared. There is a single read, so a longer reply is cut.
  char16_t *delovni = glava_.Pripravi(kNajvecBesedila / sizeof(char16_t));
  size_t prebranih = Beri(delovni, kNajvecBesedila);
  if (stran == 1200) {
    besedilo.Nastavi(delovni, prebranih / sizeof(char16_t));
  } else {
    const char *bajti = reinterpret_cast<const char *>(delovni);
    besedilo.Nastavi(bajti, podrobno::PrvaNicla(bajti, prebranih), stran);
  }
  glava_.NastaviDolzino(0);
  // An empty body has left NAPAKA_KONECPODATKOV in the state; a reply without text is no failure,
  // so the state goes back to 0.
  return Nastavi(0);
}

// The whole remaining body goes into ODGOVOR.HTM of the temporary folder
// (the user's own); the file is never reached through a link.
void ROddajnikHTTP::ShraniNepricakovano() {
  char16_t mapa[MAX_PATH + 1];
  DWORD n = GetTempPathW(MAX_PATH + 1, mapa);
  if (n == 0 || n > MAX_PATH) return;
  RNizU pot(mapa, n);
  pot.Dodaj(u"ODGOVOR.HTM", SIZE_MAX);
  HANDLE h =
      CreateFileW(pot.VrniNiz(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                  FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (h == INVALID_HANDLE_VALUE) return;
  RMedFizDatoteka datoteka(h, 4096);
  datoteka.Kopiraj(*this, SIZE_MAX);
  datoteka.Zapri();
}

size_t ROddajnikHTTP::Beri(void *medpomnilnik, size_t n) {
  // Asking for nothing must not look like the end of the body, which is recognised below by 0
  // bytes read.
  if (n == 0) {
    NastaviStanje(0);
    return 0;
  }
  if (n > UINT32_MAX) n = UINT32_MAX;
  DWORD prebranih = 0;
  if (!WinHttpReadData(zahteva_, medpomnilnik, static_cast<DWORD>(n), &prebranih)) {
    NastaviStanje(PretvoriNapako(NAPAKA_BRANJE));
    return prebranih;
  }
  NastaviStanje(prebranih ? 0 : NAPAKA_KONECPODATKOV);
  return prebranih;
}

int32_t ROddajnikHTTP::Zapri() {
  // The request goes before the connection and the connection before the session it came from.
  // Null handles are skipped and all three are cleared, so a second call closes nothing.
  if (zahteva_) WinHttpCloseHandle(zahteva_);
  if (povezava_) WinHttpCloseHandle(povezava_);
  if (seja_) WinHttpCloseHandle(seja_);
  zahteva_ = povezava_ = seja_ = nullptr;
  return Nastavi(0);
}
