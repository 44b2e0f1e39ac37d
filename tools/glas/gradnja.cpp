/*
 * Builds a diphone voice from a mapping, a prosody table and a group file, and reads finished
 * voices back to check them. ZgradiGlas loads all inputs, fits the durations, plans the records,
 * then synthesizes and cuts each needed unit once per rate before it writes anything. The cut
 * parts are kept by unit name and by position in the rate list, and the writing loop joins them
 * into records by the same position. PreveriGlas and ManjkajociPari work only from a voice stream,
 * independent of the build.
 */
#include "tools/glas/gradnja.h"

#include <cstdio>
#include <map>
#include <set>

#include "base/tokovi/fizdatoteka.h"
#include "engine/interface/glasovi.h"
#include "engine/interface/status.h"
#include "tools/glas/est.h"
#include "tools/glas/nacrt.h"
#include "tools/glas/proz.h"
#include "tools/glas/rezalnik.h"
#include "tools/glas/signal.h"
#include "tools/glas/trajanja.h"

namespace {
// The resynthesis comes out some 3 dB below comparable voices (its
// peaks stay under 11,100, so the louder units still keep clear of full
// scale after the overlap-add).
constexpr double kRaven = 1.4;

// 65001 is the UTF-8 code page.
RNizU Pot(const std::string &pot) { return RNizU(pot.c_str(), SIZE_MAX, 65001); }

// "a-b" gives "a" or "b", split at the first hyphen. Without a hyphen `crta + 1` wraps to 0, so
// both sides give the whole name.
std::string Glas(const std::string &enota, bool desni) {
  size_t crta = enota.find('-');
  return desni ? enota.substr(crta + 1) : enota.substr(0, crta);
}
}  // namespace

bool NaloziBesedilo(const std::string &pot, std::string &besedilo) {
  RPomDatoteka d;
  if (d.NaloziDatoteko(Pot(pot).VrniNiz(), 0) < 0) return false;
  besedilo.assign(static_cast<const char *>(d.VrniPodatke()), static_cast<size_t>(d.VrniVelikost()));
  return true;
}

bool Shrani(RPomDatoteka &podatki, const std::string &pot) {
  return podatki.ShraniVDatoteko(Pot(pot).VrniNiz(), NACIN_USTVARI) >= 0;
}

bool ZgradiGlas(const T_GRADNJA &g, RPomDatoteka &izhod,
                std::vector<std::pair<T_ORAFONEM, T_ORAFONEM>> &manjkajo, std::string &napaka) {
  std::string besedilo;
  T_PRESLIKAVA preslikava;
  // The comma expression stores the message and returns its right side, false.
  if (!NaloziBesedilo(g.preslikava, besedilo)) return napaka = "cannot read " + g.preslikava, false;
  if (!PreberiPreslikavo(besedilo, preslikava, napaka)) return napaka = g.preslikava + ": " + napaka, false;
  T_ORAPROZODIJA prozodija;
  if (!NaloziBesedilo(g.prozodija, besedilo)) return napaka = "cannot read " + g.prozodija, false;
  if (!PreberiTabeloProzodije(besedilo, prozodija, napaka))
    return napaka = g.prozodija + ": " + napaka, false;
  REstSkupina skupina;
  if (!skupina.Odpri(Pot(g.skupina).VrniNiz(), napaka)) return napaka = g.skupina + ": " + napaka, false;

  // The rhythm from the recordings: only units between phones that the
  // voice uses.
  std::vector<T_DELAENOTE> deliEnot;
  if (!DeliEnot(skupina, deliEnot, napaka)) return false;
  // The pause is added separately because `premor` is a field of its own and not necessarily a
  // value in `fonemi`.
  std::set<std::string> glasovi = {preslikava.premor};
  for (const auto &[koda, glas] : preslikava.fonemi) glasovi.insert(glas);
  std::erase_if(deliEnot, [&](const T_DELAENOTE &d) {
    size_t crta = d.ime.find('-');
    return !glasovi.count(d.ime.substr(0, crta)) || !glasovi.count(d.ime.substr(crta + 1));
  });
  // Must follow the filter above, so that phones the voice does not use have no part in the
  // lengths, and precede the writing of `prozodija` below.
  UskladiTrajanja(prozodija, preslikava, DolzineGlasov(deliEnot, preslikava.premor));

  std::map<std::string, const T_ENOTAEST *> enote;
  // The map points into the vector owned by `skupina`, which must stay open and unchanged while
  // the map is used. Of units with the same name the first is kept.
  for (const auto &e : skupina.Enote()) enote.emplace(e.ime, &e);
  std::set<std::string> imena;
  for (const auto &[ime, e] : enote) imena.insert(ime);
  std::vector<T_NACRTZAPISA> nacrt = Nacrtuj(preslikava, imena, manjkajo);

  // Fill records may take their two parts from different units, and many records can share one
  // unit; the set makes each unit be processed once.
  std::set<std::string> potrebne;
  for (const auto &z : nacrt) potrebne.insert({z.levaEnota, z.desnaEnota});

  // Every unit the plan needs: its waveform once, cut at every rate.
  std::map<std::string, std::vector<T_DELIENOTE>> deli;
  for (const std::string &ime : potrebne) {
    // `at` cannot fail: Nacrtuj was given these same names and plans only with units found among
    // them.
    const T_ENOTAEST &e = *enote.at(ime);
    std::vector<T_OKVIRLPC> okvirji;
    std::vector<double> ostanek;
    uint32_t izvorna;
    if (!skupina.PreberiSled(e, okvirji, napaka) || !skupina.PreberiSignal(e, ostanek, izvorna, napaka))
      return false;
    // The synthesis runs at the unit's own rate, where residual and frames belong together; only
    // the finished waveform is resampled.
    std::vector<double> izvor = SintetizirajLPC(okvirji, ostanek, izvorna);
    // Applied before the cutting, because the cutter rounds and clamps samples to 16 bits.
    for (double &v : izvor) v *= kRaven;
    VrstaGlasu levi = VrstaCeskegaGlasu(preslikava, Glas(ime, false));
    VrstaGlasu desni = VrstaCeskegaGlasu(preslikava, Glas(ime, true));
    for (uint32_t frekvenca : g.frekvence)
      deli[ime].push_back(
          RazreziEnoto(Prevzorci(izvor, izvorna, frekvenca), okvirji, e.mejniOkvir, frekvenca, levi, desni));
  }

  RPisecGlasu pisec(izhod);
  for (size_t f = 0; f < g.frekvence.size(); ++f) {
    std::vector<T_ORADIFON> difoni(nacrt.size());
    for (size_t i = 0; i < nacrt.size(); ++i) {
      const T_NACRTZAPISA &z = nacrt[i];
      T_ORADIFON &d = difoni[i];
      std::snprintf(d.oznaka, sizeof d.oznaka, "%s-%s", VrniImeFonema(z.levi), VrniImeFonema(z.desni));
      d.levi = z.levi;
      d.desni = z.desni;
      // The left half comes from the left part of one unit and the right half from the right part
      // of the other. For a directly recorded pair both names are the same.
      d.leva = deli.at(z.levaEnota)[f].levi;
      d.desna = deli.at(z.desnaEnota)[f].desni;
      // Each half may hold at most 65535 samples, about 4.1 s at 16000 Hz.
      for (const auto *del : {&d.leva, &d.desna})
        if (del->vzorci.VrniStevilo() > UINT16_MAX)
          return napaka = std::string("a part too long: ") + d.oznaka, false;
    }
    // The short-circuit keeps the block order: format, then prosody for the first rate only, then
    // the diphones. A failed write stops the rest.
    if (pisec.PisiFormat(g.frekvence[f]) < 0 || (f == 0 && pisec.PisiProzodijo(prozodija) < 0) ||
        pisec.PisiDifone(difoni.data(), difoni.size()) < 0)
      return napaka = "cannot write the voice", false;
  }
  return true;
}

bool PreveriGlas(RDatoteka &glas, std::string &napaka) {
  T_ORAPROZODIJA p;
  if (PreberiProzodijoGlasu(glas, p) < 0) return napaka = "no prosody block", false;
  RNaboriDifonov nabori;
  int32_t s = PreberiNaboreDifonov(glas, nabori);
  if (s < 0) {
    // A status without a name is reported by its number.
    const char *ime = ImeStatusaOra(s);
    napaka = std::string("the engine refuses the diphone sets: ") + (ime ? ime : std::to_string(s));
    return false;
  }
  return true;
}

std::vector<std::pair<T_ORAFONEM, T_ORAFONEM>> ManjkajociPari(RDatoteka &glas, uint64_t frekvenca) {
  std::set<std::pair<T_ORAFONEM, T_ORAFONEM>> imamo;
  RNaboriDifonov nabori;
  // If the sets cannot be read, or none has this rate, `imamo` stays empty and every base pair is
  // reported missing.
  if (PreberiNaboreDifonov(glas, nabori) >= 0)
    for (size_t i = 0; i < nabori.VrniStevilo(); ++i) {
      if (nabori[i].frekvenca != frekvenca) continue;
      // Both codes are folded to base phonemes, so a record of a variant counts for its base pair.
      for (const T_ORASIGDIFONDAT &z : nabori[i].zapisi)
        imamo.insert({VrniOsnovniFonem(z.levi), VrniOsnovniFonem(z.desni)});
      break;
    }
  std::vector<std::pair<T_ORAFONEM, T_ORAFONEM>> manjkajo;
  for (T_ORAFONEM a : OsnovniFonemi())
    for (T_ORAFONEM b : OsnovniFonemi())
      if (!imamo.count({a, b})) manjkajo.push_back({a, b});
  return manjkajo;
}
