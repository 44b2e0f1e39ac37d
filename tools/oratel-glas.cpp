// Makes the engine's diphone voices:
//   oratel-glas festvox --skupina ph.group --preslikava sl-iz-cs.map
//       --prozodija prozodija.txt --frekvence 16000,44100 --izhod Tonovec.tnv
//       [--vir "package version"] [--manjkajoci missing.txt]
//   oratel-glas sinteticni --izhod sinteticni.tnv --posnetki sinteticni.eno
// Every voice is read back with the engine's own readers before the tool
// reports success.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "base/tokovi/fizdatoteka.h"
#include "engine/interface/glasovi.h"
#include "tools/glas/gradnja.h"
#include "tools/glas/sinteticni.h"

namespace {
// Builds a voice in a memory file, writes it out, then reopens the written file from disk and
// checks it, in both modes. main first gathers the options as name and value pairs in one map; the
// mode then decides which of them are needed. The side files (synthetic recordings, source note,
// list of missing pairs) are written only after the voice has passed its check. Failures end
// through Napaka, which gives the message on standard error and exit status 1.
int Napaka(const std::string &s) {
  std::fprintf(stderr, "oratel-glas: %s\n", s.c_str());
  return 1;
}

// Reads the written file back as the engine opens it.
bool PreveriDatoteko(const std::string &pot, std::string &napaka) {
  // A negative status means the file did not open. The comma operator sets the message first and
  // then returns false; once the file is open, PreveriGlas gets the same string for its own
  // message.
  RMedFizDatoteka d;
  if (OdpriDatotekoGlasu(d, RNizU(pot.c_str(), SIZE_MAX, 65001).VrniNiz()) < 0)
    return napaka = "cannot open " + pot, false;
  return PreveriGlas(d, napaka);
}

std::string Par(const std::pair<T_ORAFONEM, T_ORAFONEM> &p) {
  return std::string(VrniImeFonema(p.first)) + " " + VrniImeFonema(p.second);
}
}  // namespace

int main(int argc, char **argv) {
  if (argc < 2) return Napaka("usage: oratel-glas festvox|sinteticni --option value ...");
  std::string nacin = argv[1];
  std::map<std::string, std::string> moznosti;
  // The loop stops before a last option that has no value, and the parity test after it reports
  // that one: with argc 5, argv[4] stands alone and (5 - 2) % 2 is 1. An option given twice keeps
  // its last value.
  for (int i = 2; i + 1 < argc; i += 2) {
    if (std::strncmp(argv[i], "--", 2) != 0) return Napaka(std::string("not an option: ") + argv[i]);
    moznosti[argv[i] + 2] = argv[i + 1];
  }
  if ((argc - 2) % 2) return Napaka("an option without its value");
  if (!moznosti.count("izhod")) return Napaka("--izhod is needed");
  std::string izhod = moznosti["izhod"], napaka;

  if (nacin == "sinteticni") {
    RPomDatoteka glas, posnetki;
    ZgradiSinteticniGlas(glas);
    if (!Shrani(glas, izhod)) return Napaka("cannot write " + izhod);
    if (!PreveriDatoteko(izhod, napaka)) return Napaka(izhod + ": " + napaka);
    if (moznosti.count("posnetki")) {
      ZgradiSinteticnePosnetke(posnetki);
      if (!Shrani(posnetki, moznosti["posnetki"])) return Napaka("cannot write " + moznosti["posnetki"]);
    }
    return 0;
  }
  if (nacin != "festvox") return Napaka("unknown mode " + nacin);

  T_GRADNJA g;
  for (const char *m : {"skupina", "preslikava", "prozodija"})
    if (!moznosti.count(m)) return Napaka(std::string("--") + m + " is needed");
  g.skupina = moznosti["skupina"];
  g.preslikava = moznosti["preslikava"];
  g.prozodija = moznosti["prozodija"];
  std::string frekvence = moznosti.count("frekvence") ? moznosti["frekvence"] : "16000";
  // For "16000,44100" strtoul stops at the comma, p steps past it, and the second number ends at
  // the NUL, which ends the loop. An empty item, as in "16000,,44100", has no digits and is
  // refused by konec == p; "16000x" is refused by the check after p moves.
  for (const char *p = frekvence.c_str(); *p;) {
    char *konec;
    unsigned long f = std::strtoul(p, &konec, 10);
    if (konec == p || f == 0 || f > 192000) return Napaka("bad rate list " + frekvence);
    g.frekvence.push_back(static_cast<uint32_t>(f));
    p = *konec == ',' ? konec + 1 : konec;
    if (*konec && *konec != ',') return Napaka("bad rate list " + frekvence);
  }

  RPomDatoteka glas;
  std::vector<std::pair<T_ORAFONEM, T_ORAFONEM>> manjkajo;
  // Pairs without a record do not fail the build: they come back in manjkajo, are counted in the
  // closing message and are listed on request.
  if (!ZgradiGlas(g, glas, manjkajo, napaka)) return Napaka(napaka);
  if (!Shrani(glas, izhod)) return Napaka("cannot write " + izhod);
  if (!PreveriDatoteko(izhod, napaka)) return Napaka(izhod + ": " + napaka);

  // Where the voice came from: it is derived from the package's data.
  std::string vir = "source: " + (moznosti.count("vir") ? moznosti["vir"] : std::string("unknown")) +
                    "\nfrom: " + g.skupina + "\n";
  RPomDatoteka opomba;
  opomba.Pisi(vir.data(), vir.size());
  if (!Shrani(opomba, izhod + ".source")) return Napaka("cannot write " + izhod + ".source");

  std::string seznam;
  for (const auto &p : manjkajo) seznam += Par(p) + "\n";
  // When the list is asked for it is written even if no pair is missing, and is then an empty
  // file.
  if (moznosti.count("manjkajoci")) {
    RPomDatoteka m;
    m.Pisi(seznam.data(), seznam.size());
    if (!Shrani(m, moznosti["manjkajoci"])) return Napaka("cannot write " + moznosti["manjkajoci"]);
  }
  std::printf("%s: %lld bytes, %zu base pairs without a record\n", izhod.c_str(),
              static_cast<long long>(glas.VrniVelikost()), manjkajo.size());
  return 0;
}
