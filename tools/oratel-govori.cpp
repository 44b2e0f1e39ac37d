// oratel-govori: speaks Slovenian text with the diphone voice or an HMM
// voice into a WAV file, standard output or a sound device (see
// tools/govori/moznosti.h for the command line and --help for what it
// does). Exit status 0 when the text was spoken, 1 when the engine or the
// output failed, 2 for a wrong command line, an unreadable text, an
// unwritable output or a missing voice, plug-in, pre-recordings file or
// collection, or files that are one another (all found before synthesis),
// 130 after Ctrl+C and 143 after SIGTERM, with the WAV file complete up to
// there.
#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "engine/interface/analizator.h"
#include "engine/interface/hitrost.h"
#include "engine/interface/status.h"
#include "engine/interface/stopnje.h"
#include "engine/interface/vticnik.h"
#include "engine/interface/zagon.h"
#include "lang/interface/status.h"
#include "lang/interface/zagon.h"
#include "platform/codepage.h"
#include "platform/console.h"
#include "platform/file.h"
#include "platform/heap.h"
#include "platform/printf.h"
#include "tools/govori/govorec.h"
#include "tools/govori/moznosti.h"
#include "tools/govori/napredek.h"

namespace {

constexpr const char *kIme = "oratel-govori";

// The notifier Ctrl+C aborts through; it lives until the process ends, so
// that a late Ctrl+C never meets a notifier that is gone.
std::atomic<ROraObvestilnikAkcij *> g_obvestilnik{nullptr};
// The exit status of the signal that stopped the speech: 130 for Ctrl+C,
// 143 for SIGTERM; 0 while none did.
std::atomic<int> g_ustavljen{0};

BOOL NaCtrlC(DWORD vrsta) {
  if (vrsta != CTRL_C_EVENT && vrsta != CTRL_CLOSE_EVENT) return FALSE;
  int prej = 0;
  g_ustavljen.compare_exchange_strong(prej, vrsta == CTRL_C_EVENT ? 130 : 143);
  if (ROraObvestilnikAkcij *o = g_obvestilnik.load()) o->Prekini();
  // A second signal ends the program at once.
  SetConsoleCtrlHandler(NaCtrlC, FALSE);
  return TRUE;
}

int Izhod(int koda, const std::string &sporocilo) {
  std::fprintf(stderr, "%s: %s\n", kIme, sporocilo.c_str());
  return koda;
}

std::string Opis(int32_t status) {
  char opis[128];
  return OpisStatusa(status, opis, sizeof opis);
}

// Two of the files the call names are one file when both are the same
// regular file, whatever their names, or when one that is still to be made
// has the other's path. A device or a pipe is no file to lose.
bool JeIstaDatoteka(const std::string &a, const std::string &b) {
  std::error_code ec, ea, eb;
  const bool jeA = std::filesystem::exists(a, ea), jeB = std::filesystem::exists(b, eb);
  if ((jeA && !std::filesystem::is_regular_file(a, ec)) || (jeB && !std::filesystem::is_regular_file(b, ec)))
    return false;
  if (jeA && jeB) return std::filesystem::equivalent(a, b, ec) && !ec;
  if (jeA || jeB) return false;
  const auto pa = std::filesystem::weakly_canonical(a, ea), pb = std::filesystem::weakly_canonical(b, eb);
  return !ea && !eb && pa == pb;
}

// The first file the call names twice, as a message; empty when none is.
std::string IstaDatoteka(const T_MOZNOSTIGOVORA &m) {
  struct T_DATOTEKA {
    std::string pot, ime;
  };
  std::vector<T_DATOTEKA> d;
  if (m.vir == VIR_VHOD) d.push_back({"/dev/stdin", "standard input (the text)"});
  if (m.vir == VIR_DATOTEKA) d.push_back({m.besedilo, "the text " + m.besedilo});
  if (m.izhod == IZHOD_DATOTEKA)
    d.push_back(m.pot == "-" ? T_DATOTEKA{"/dev/stdout", "standard output (the output)"}
                             : T_DATOTEKA{m.pot, "the output " + m.pot});
  if (!m.dogodki.empty()) d.push_back({m.dogodki, "the events file " + m.dogodki});
  for (size_t i = 0; i < d.size(); ++i)
    for (size_t j = i + 1; j < d.size(); ++j)
      if (JeIstaDatoteka(d[i].pot, d[j].pot)) return d[j].ime + " is the same file as " + d[i].ime;
  return {};
}

RNizU U(const std::string &utf8) { return RNizU(utf8.c_str(), utf8.size(), CP_UTF8); }

bool JeTerminal(DWORD kateri) {
  DWORD nacin = 0;
  return GetConsoleMode(GetStdHandle(kateri), &nacin) != FALSE;
}

// A failing collection shows first when a handle is made.
bool JeBrezZbirke(int32_t status) { return status == NAPAKA_TJT_ZBIRKA || status == NAPAKA_TJT_NIPARA; }

// The engine's warnings (pre-recordings passed over) on standard error.
class RDnevnikNapak : public RDnevnik {
 public:
  RDnevnikNapak() : RDnevnik(0, u"oratel-govori", 0, 0) {}
  int32_t Zapisi(int32_t vrsta, const char16_t *format, _locale_t locale, va_list argumenti) override {
    char16_t besedilo[1024];
    int n = _vsnwprintf_l(besedilo, std::size(besedilo) - 1, format, locale, argumenti);
    besedilo[n < 0 ? std::size(besedilo) - 1 : static_cast<size_t>(n)] = 0;
    std::fprintf(stderr, "%s: %s: %s\n", kIme, vrsta <= 3 ? "error" : "warning",
                 Utf16ToUtf8(besedilo).c_str());
    return 0;
  }
};

// What was started, released in reverse order however the program ends;
// it goes before the objects it names.
struct RZagnano {
  ROraAnalizator &analizator;
  RGovorec &govorec;
  bool stroj = false;
  bool vticnik = false;
  ~RZagnano() {
    govorec.Sprosti();
    analizator.Sprosti();
    // The HMM stage has let its voice go: the plug-in may go too.
    if (vticnik) SprostiVticnikHMM();
    if (stroj) KoncajStroj();
  }
};

// The HMM voice through the plug-in; 0, or the exit status after telling
// what is missing.
int NaloziHMM(const T_MOZNOSTIGOVORA &m, RGovorec &govorec, RZagnano &zagnano) {
  std::error_code ec;
  if (!std::filesystem::exists(m.hmm, ec)) return Izhod(2, "the HMM voice " + m.hmm + " is missing");
  // Without --vticnik the plug-in lies beside the program, where the
  // build puts it. A given one is loaded by its full path, never looked
  // for in the system's library folders.
  RNizU vticnik = U(m.vticnik.empty() ? "" : std::filesystem::absolute(m.vticnik, ec).string());
  int32_t s = NaloziVticnikHMM(m.vticnik.empty() ? nullptr : vticnik.VrniNiz());
  zagnano.vticnik = true;
  const std::string ime = m.vticnik.empty() ? "the HMM voice plug-in beside the program (libOratelSi.so)"
                                            : "the HMM voice plug-in " + m.vticnik;
  if (s < 0) return Izhod(2, ime + " cannot be used: " + Opis(s));
  if (!VrniVticnikHMM().JeVezan()) return Izhod(2, ime + " cannot be loaded");
  s = govorec.NaloziGlasHMM(U(m.hmm).VrniNiz(),
                            m.hitrostGlasu > 0 ? static_cast<float>(m.hitrostGlasu) / 100 : 0);
  if (s < 0) return Izhod(2, "the HMM voice " + m.hmm + " cannot be loaded by the plug-in: " + Opis(s));
  return 0;
}

int Govori(const T_MOZNOSTIGOVORA &m) {
  // The text first, so that an unreadable one is told before anything loads.
  RBralnikBesedila besedilo(
      [](const std::string &s) { std::fprintf(stderr, "%s: warning: %s\n", kIme, s.c_str()); });
  std::string napaka;
  const std::string imeBesedila = m.vir == VIR_VHOD ? "standard input" : m.besedilo;
  if (m.vir == VIR_UKAZ) {
    besedilo.NastaviBesedilo(m.besedilo);
  } else if (!besedilo.OdpriDatoteko(m.vir == VIR_VHOD ? "-" : m.besedilo, &napaka)) {
    return Izhod(2, imeBesedila + ": " + napaka);
  }
  // Writing a file that is also read or written as another would destroy
  // it before it is read, or mix two files into one.
  if (std::string ista = IstaDatoteka(m); !ista.empty()) return Izhod(2, ista + ": nothing was written");

  RDnevnikNapak dnevnik;  // outlives the stages that write to it
  ROraAnalizator analizator;
  ROraStBesednik besednik;
  besednik.moznosti = m.branje;
  ROraStGraFon grafon;
  RGovorec govorec(&grafon, nullptr, &besednik);
  RZagnano zagnano{analizator, govorec};
  RNizU podatki = U(m.podatki);
  int32_t s = ZacniStroj(nullptr, m.podatki.empty() ? nullptr : podatki.VrniNiz());
  if (s < 0) return Izhod(1, "the language library does not start: " + Opis(s));
  zagnano.stroj = true;
  const std::string mapa = Utf16ToUtf8(VrniPotZbirkeTJT());

  // The collection and the voice are checked before any synthesis.
  std::error_code ec;
  const std::string zbirka = mapa + "LRSLSL.TPZ";
  if (!std::filesystem::exists(zbirka, ec)) return Izhod(2, "the collection " + zbirka + " is missing");
  s = analizator.Inicializiraj();
  if (s < 0) {
    if (JeBrezZbirke(s)) return Izhod(2, "the collection " + zbirka + " cannot be loaded: " + Opis(s));
    return Izhod(1, "the front analyser does not start: " + Opis(s));
  }
  T_DELGOVORCA del = GOVOREC_ZAPISOVALNIK;
  s = govorec.Inicializiraj(&del);
  if (s < 0) {
    if (JeBrezZbirke(s)) return Izhod(2, "the collection " + zbirka + " cannot be loaded: " + Opis(s));
    return Izhod(1, std::string(ImeDelaGovorca(del)) + " does not start: " + Opis(s));
  }
  if (!m.hmm.empty()) {
    if (int koda = NaloziHMM(m, govorec, zagnano)) return koda;
  } else {
    const std::string glas = m.glas.empty() ? mapa + "Tonovec.tnv" : m.glas;
    if (!std::filesystem::exists(glas, ec)) return Izhod(2, "the voice " + glas + " is missing");
    s = govorec.NaloziGlas(U(glas).VrniNiz(), &del);
    if (s < 0)
      return Izhod(2, "the voice " + glas + " cannot be loaded by " + ImeDelaGovorca(del) + ": " + Opis(s));
  }
  if (!m.posnetki.empty()) {
    if (!std::filesystem::exists(m.posnetki, ec))
      return Izhod(2, "the pre-recordings " + m.posnetki + " are missing");
    s = govorec.NaloziPosnetke(U(m.posnetki).VrniNiz(), &dnevnik);
    if (s < 0) return Izhod(2, "the pre-recordings " + m.posnetki + " cannot be loaded: " + Opis(s));
    if (govorec.VrniSteviloPosnetkov() == 0)
      std::fprintf(stderr, "%s: warning: the pre-recordings %s hold no recordings\n", kIme,
                   m.posnetki.c_str());
  }
  if (m.ojacitev >= 0) govorec.NastaviOjacitev(static_cast<float>(m.ojacitev) / 100);
  const uint32_t frekvenca = govorec.VrniFrekvenco(static_cast<uint32_t>(m.frekvenca));

  // The events file before the output, so that a refused events file
  // leaves no empty WAV file behind.
  std::unique_ptr<RDogodkiGovora> dogodki;
  if (!m.dogodki.empty()) {
    dogodki.reset(RDogodkiGovora::Odpri(m.dogodki, &napaka));
    if (!dogodki) return Izhod(2, m.dogodki + ": " + napaka);
  }

  std::unique_ptr<PcmSink> izhod;
  if (m.izhod == IZHOD_DATOTEKA) {
    izhod = OpenWavSink(m.pot, frekvenca, &napaka);
    if (!izhod) return Izhod(2, m.pot + ": " + napaka);
  } else {
    izhod = OpenAlsaSink(m.naprava, frekvenca, &napaka);
    if (!izhod) return Izhod(2, "no sound device: " + napaka);
  }
  auto *obvestilnik = new ROraObvestilnikAkcij;  // never freed: see g_obvestilnik
  obvestilnik->NastaviFrekvencoVzorcenja(static_cast<int32_t>(frekvenca));
  obvestilnik->NastaviHitrost(FaktorHitrosti(m.hitrost));
  obvestilnik->NastaviGlasnost(static_cast<float>(m.glasnost) / 100);
  g_obvestilnik.store(obvestilnik);
  SetConsoleCtrlHandler(NaCtrlC, TRUE);

  RNapredek napredek(stderr, JeTerminal(STD_ERROR_HANDLE), besedilo.VrniVelikost(), frekvenca);
  ROraStZapisovalnikPcm &z = govorec.Zapisovalnik();
  z.NastaviIzhod(izhod.get(), dogodki.get());
  if (!m.tiho) z.poZvoku = [&] { napredek.Zvok(z.VrniVzorce(), z.VrniPolozajBesedila()); };
  RVirPovediT<ROraAnalizator> vir(analizator);
  T_IZIDGOVORA izid = govorec.Govori(vir, besedilo, *obvestilnik, !m.zaporedno, [&](const T_BLOKBESEDILA &b) {
    if (!m.tiho) napredek.Blok(b);
  });
  const bool prekinjeno = obvestilnik->JePrekinjen();
  const std::string napakaPisanja = z.Napaka();
  z.NastaviIzhod(nullptr, nullptr);
  z.poZvoku = nullptr;
  const bool vse = izid.vrsta == IZID_KONCANO && !prekinjeno && besedilo.Napaka().empty();
  if (!m.tiho) napredek.Konec(izhod->Written(), vse);

  // The output is finished whatever happened: a WAV file gets its sizes, a
  // device plays what it holds.
  const bool zaprto = izhod->Close();
  const bool dogodkiZaprti = !dogodki || dogodki->Zapri();
  if (izid.vrsta == IZID_NAPAKA) {
    if (izid.del == DEL_ZAPISOVALNIK && !napakaPisanja.empty())
      return Izhod(1, "the writer failed: " + Opis(izid.status) + ": " + napakaPisanja);
    return Izhod(1, std::string(ImeDelaGovorca(govorec.DelIzida(izid))) + " failed: " + Opis(izid.status));
  }
  if (!besedilo.Napaka().empty()) return Izhod(2, imeBesedila + ": " + besedilo.Napaka());
  if (!zaprto)
    return Izhod(
        1, (m.izhod == IZHOD_DATOTEKA ? m.pot : std::string("the sound device")) + ": " + izhod->Error());
  if (!dogodkiZaprti) return Izhod(1, m.dogodki + ": " + dogodki->Napaka());
  if (prekinjeno) return g_ustavljen.load() ? g_ustavljen.load() : 130;
  if (izid.vrsta != IZID_KONCANO) return Izhod(1, "the speech stopped before the end of the text");
  return 0;
}

}  // namespace

int main(int argc, char **argv) {
  // No file opened later may take the place of a closed standard handle;
  // a closed pipe is a failed write, told as one.
  const unsigned zaprti = ReopenClosedStandardHandles();
  IgnoreBrokenPipes();
  // Every block starts threads of its own; one pool lets each block reuse
  // what the one before it freed, so memory stays flat over a long text.
  ShareOneAllocationPool();
  T_MOZNOSTIGOVORA m;
  std::string napaka;
  if (!RazcleniMoznosti(argc, argv, m, &napaka)) {
    std::fprintf(stderr, "%s: %s\n%s", kIme, napaka.c_str(), VrniUporabo());
    return 2;
  }
  if (m.pomoc) {
    std::fputs(VrniUporabo(), stdout);
    std::fputs("\n", stdout);
    std::fputs(VrniPomoc(), stdout);
    return 0;
  }
  if ((zaprti & 1) && m.vir == VIR_VHOD) return Izhod(2, "standard input is closed");
  if ((zaprti & 2) && m.izhod == IZHOD_DATOTEKA && m.pot == "-") return Izhod(2, "standard output is closed");
  return Govori(m);
}
