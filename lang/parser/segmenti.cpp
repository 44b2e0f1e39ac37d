// JzAnaliza1, the segment analysis (lang/parser/analiza1.h lists its files).
// The syntactic search of one sentence: whether it is worth parsing, its
// word units, the phrase and clause searches at every position from the
// last word back, the clauses that start at segment boundaries, the cover
// and the segment texts, and for the segments no clause covers a text of
// their longest phrases.
#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "base/jedro/status.h"
#include "base/zbirke/tabela.h"
#include "lang/parser/analiza1.h"
#include "lang/parser/ocenjevalnikanalize.h"
#include "lang/parser/pisanje.h"
#include "lang/parser/pogledbesed.h"
#include "lang/parser/stopnje.h"
#include "lang/parser/zvezeskupno.h"
#include "lang/records/podatkibesedila.h"

namespace {

// The longest span of a sentence the search takes on.
constexpr int32_t NAJVEC_RAZPONA = 170;
// A constituent of more words than this prunes the short phrases inside it.
constexpr int32_t DOLGI_SESTAVNIK = 10;
// The buffer of a phrase-only segment text and the room of one expansion.
constexpr size_t VELIKOST_BESEDILA_SEGMENTA = 10240;
constexpr size_t VELIKOST_RAZSIRITVE = 5001;
constexpr size_t VELIKOST_STANJ = 120000;
constexpr int64_t OCENA_NADOMESTNEGA_DA = -50000000;
constexpr int64_t OCENA_NADOMESTNEGA_KOT = -100000;

bool JeKoda(const char *opis, const char *koda) { return std::memcmp(opis, koda, 3) == 0; }

bool Vsebuje(std::string_view t, const char *vzorec) { return t.find(vzorec) != std::string_view::npos; }

// A level that names one of the closed phrase kinds.
bool ZaprtaRaven(int32_t raven) { return (raven >= 1 && raven <= 4) || (raven >= 7 && raven <= 9); }

// What a merged segment holds: a word without readings wins, then words.
int32_t ZdruzenaVsebina(int32_t a, int32_t b) {
  if (a == 1 || b == 1) return 1;
  return a == 0 || b == 0 ? 0 : 2;
}

void PocistiStanjeZveze(T_STANJE_ANALIZE_S *s) {
  std::memset(static_cast<void *>(s), 0, sizeof *s);
  s->ohranjenaEnota = -1;
  s->parnaEnota = -1;
}

}  // namespace

// ---- Language fit ---------------------------------------------------------

// Whether the words of [od, do) look like the parser's language; -1 not
// parsed, 0 parsed, 1 not parsed and marked "?".
static int32_t JezikovnoUjemanje(JzAnaliza1 &a, int32_t od, int32_t doMesta) {
  const bool sl = a.jezik == TJT_JEZIK_SL;
  int32_t c = 0, f = 0, g = 0, h = 0;
  for (int32_t w = od; w < doMesta; ++w) {
    const int32_t i = a.prvaBeseda + w;
    if (!a.vhod || i < 0 || i >= a.vhod->steviloBesed || a.vhod->razredBesede[i] != RAZRED_BESEDA) continue;
    TOznakaBesede *o;
    int32_t n;
    BranjaBesede(a.vhod, i, o, n);
    if (n == 0) {
      ++c;
      continue;
    }
    const TOznakaBesede *tested = o;
    const int32_t razpon = o[0].steviloBesed;
    if (o[0].idOznake & OZNAKA_IZLOCENA) {
      if (sl && a.JeBeseda(w, "system")) ++c;
      tested = nullptr;
      for (int32_t k = 1; k < n && !tested; ++k)
        if (!(o[k].idOznake & OZNAKA_IZLOCENA)) tested = o + k;
      if (!tested) continue;
      if (tested->steviloBesed > 1) ++f;
    }
    const char *m = a.zbirka ? a.zbirka->VrniMsd(tested->idOznake & ~OZNAKA_ZASTAVICI) : nullptr;
    if (!m) m = "";
    const char l19 = CrkaMsd(m, 19);
    if (l19 == 'y' && razpon == 1) {
      ++h;
      if (sl && (a.JeBeseda(w, "ga&dstrok;anje") || a.JeBeseda(w, "says") || a.JeBeseda(w, "pandemic"))) ++c;
      continue;
    }
    if (l19 == 'x') {
      ++g;
      continue;
    }
    if (ZacetekMsd(m, "Ox")) {
      ++c;
      continue;
    }
    if (sl) {
      if (ZacetekMsd(m, "D-") || ZacetekMsd(m, "E-")) {
        ++c;
        continue;
      }
      // Words of other languages that take a Slovenian reading.
      static const struct {
        const char *crke;
        const char *beseda;
      } tuje[] = {{"LM", "no"},  {"V", "and"}, {"S", "her"},   {"S", "at"},     {"S", "group"},
                  {"S", "June"}, {"V", "a"},   {"S", "shame"}, {"S", "courts"}, {"S", "system"},
                  {"S", "pas"},  {"G", "de"},  {"S", "pukla"}, {"S", "i"},      {"K", "i"}};
      bool tuja = false;
      for (const auto &t : tuje)
        if (m[0] && std::strchr(t.crke, m[0]) && a.JeBeseda(w, t.beseda)) {
          tuja = true;
          break;
        }
      if (tuja) {
        ++c;
        continue;
      }
      if (m[0] == 'S') {
        if (CrkaMsd(m, 2) == 'n' && razpon == 1) continue;
        if (a.JeBeseda(w, "imena")) {
          f += 2;
          continue;
        }
      }
    }
    f += razpon;
  }
  const int32_t o = c + g + h;
  const bool sprejeto =
      doMesta - od <= 1 ||
      ((f > 0 || o <= 1) && o <= 2 * f &&
       ((f <= 2 && o + f < 3) || (o < 2 * f && (f <= 5 || o + 1 < f) && (f <= 10 || o + 2 < f))));
  if (!sprejeto) return o + f >= 3 ? 1 : -1;
  return h >= 3 ? -1 : 0;
}

// ---- Steps of the backward loop ---------------------------------------------

// A long clause-like constituent disables the ordinary phrases strictly
// inside it, which could only compete with it.
static void OdreziDolgeSestavnike(JzAnaliza1 &a) {
  int32_t dolgi = 0, razpon = -1;
  for (int32_t k = 1; k < a.steviloSestavnikov; ++k) {
    const T_SESTAVNIK &s = a.sestavniki[k];
    if (s.raven != 0 || (s.zastavice4 & 0x62) != 0x62 || s.globina < 4) continue;
    if (s.konec - s.zacetek > razpon) {
      razpon = s.konec - s.zacetek;
      dolgi = k;
    }
  }
  if (razpon <= DOLGI_SESTAVNIK) return;
  const T_SESTAVNIK &d = a.sestavniki[dolgi];
  for (int32_t k = 1; k < a.steviloSestavnikov; ++k) {
    T_SESTAVNIK &s = a.sestavniki[k];
    if (s.raven == 0 && (s.zastavice4 & 0x02) && s.zacetek > d.zacetek && s.konec < d.konec) s.raven = 0xff;
  }
}

// The last unit of position p from its first on whose description begins
// with one of the two patterns (null: none), or the first such unit; -1.
static int32_t EnotaZOpisom(const JzAnaliza1 &a, int32_t p, const char *v1, const char *v2, bool zadnja) {
  const T_DELOVNA_POVED &dp = *a.delovnaPoved;
  if (p < dp.zacetek || p >= dp.konec) return -1;
  int32_t najdena = -1;
  for (int32_t u = dp.prvaEnota[p]; u < dp.prvaEnota[p + 1] && u < a.steviloEnot; ++u) {
    const char *o = a.enote[u].opis;
    if ((v1 && std::strncmp(o, v1, std::strlen(v1)) == 0) ||
        (v2 && std::strncmp(o, v2, std::strlen(v2)) == 0)) {
      najdena = u;
      if (!zadnja) break;
    }
  }
  return najdena;
}

// A "da" clause or a ", kot" comparison that no search found stands as a
// clause of its own, with a low score: true when one was added.
static bool DodajNadomestniStavek(JzAnaliza1 &a, int32_t s) {
  static const char *const LOC_ZV = "LOC------------zv-----v";
  static const char *const VEZ_ZODI = "VEZ------------zodi----";
  const T_SEGMENT &seg = a.segmenti[s];
  const int32_t O = seg.zacetek;
  const bool naslednja = O + 1 < a.delovnaPoved->konec;
  int32_t r = 0;
  if (a.JeBeseda(O, "da") || (a.JeBeseda(O, "!,") && naslednja && a.JeBeseda(O + 1, "da")))
    r = 1;
  else if (a.JeBeseda(O, "!,") && naslednja && a.JeBeseda(O + 1, "kot"))
    r = 2;
  if (!r || a.steviloKandidatov >= std::min(NAJVEC_KANDIDATOV, a.kapacitetaKandidatov)) return false;
  const char *besedilo = r == 1 ? "(-STAdio-------------:)" : "(-STAdnn-------------:)";
  const int32_t dolzina = static_cast<int32_t>(std::strlen(besedilo)) + 1;
  if (!a.besediloKandidatov || a.dolzinaBesedilaKandidatov < 0 ||
      a.dolzinaBesedilaKandidatov > a.kapacitetaBesedilaKandidatov - dolzina)
    return false;
  int32_t konec = seg.konec;
  for (int32_t k = s; k + 1 < a.steviloSegmentov && a.segmenti[k].kodaMeje != 0; ++k)
    konec = a.segmenti[k + 1].konec;

  const int32_t n = a.steviloKandidatov;
  T_KANDIDAT_STAVKA &c = a.kandidati[n];
  std::memset(static_cast<void *>(&c), 0, sizeof c);
  c.prvaBeseda = O;
  c.koncnaBeseda = konec;
  c.vrsta[0] = 'd';
  c.vrsta[1] = r == 1 ? 'i' : 'n';
  c.ocena = r == 1 ? OCENA_NADOMESTNEGA_DA : OCENA_NADOMESTNEGA_KOT;
  c.nadomestni = 1;
  c.lastniIndeks = static_cast<int16_t>(n);
  c.prevod = static_cast<int16_t>(n);
  c.seznam = a.dolzinaSeznamovKandidatov;
  for (int32_t p = O; p < konec; ++p) {
    int32_t u = -1;
    if (p == O) u = EnotaZOpisom(a, O, LOC_ZV, r == 1 ? VEZ_ZODI : nullptr, true);
    if (p == O + 1 && r == 1) u = EnotaZOpisom(a, p, VEZ_ZODI, nullptr, false);
    if (a.dolzinaSeznamovKandidatov >= std::min(NAJVEC_SEZNAMA_KANDIDATOV, a.kapacitetaSeznamovKandidatov))
      continue;
    a.seznamA[a.dolzinaSeznamovKandidatov] = u;
    a.seznamB[a.dolzinaSeznamovKandidatov] = a.delovnaPoved->skupine[p];
    ++a.dolzinaSeznamovKandidatov;
  }
  a.najvecSeznamovKandidatov = std::max(a.najvecSeznamovKandidatov, a.dolzinaSeznamovKandidatov);
  c.besedilo = a.dolzinaBesedilaKandidatov;
  std::memcpy(a.besediloKandidatov + c.besedilo, besedilo, static_cast<size_t>(dolzina));
  a.dolzinaBesedilaKandidatov += dolzina;
  a.najvecBesedilaKandidatov = std::max(a.najvecBesedilaKandidatov, a.dolzinaBesedilaKandidatov);
  ++a.steviloKandidatov;
  a.najvecKandidatov = std::max(a.najvecKandidatov, a.steviloKandidatov);
  return true;
}

// ---- Phrase-only segments -----------------------------------------------------

// The text of one part of a segment text: "/(-STC:" and the phrase's body.
// false when the part cannot stand (it is then dropped); *napaka when an
// expansion or a lexical leaf failed, which ends the texts of the sentence.
static bool DelSegmenta(JzAnaliza1 &a, int32_t k, std::string &del, bool *napaka) {
  const T_SESTAVNIK &s = a.sestavniki[k];
  const char *shranjeno =
      s.besedilo > 0 && s.besedilo < a.dolzinaBesedilaSestavnikov ? a.besediloSestavnikov + s.besedilo : "";
  RTabela<char> razsirjeno(VELIKOST_RAZSIRITVE);
  auto Razsiri = [&](const char *t) {
    if (a.ocenjevalnik->RazsiriSklice(razsirjeno.VrniElemente(), t) != 0) {
      *napaka = true;
      return false;
    }
    razsirjeno[VELIKOST_RAZSIRITVE - 1] = 0;
    return true;
  };
  auto Prepovedano = [](std::string_view t) { return Vsebuje(t, "@") || Vsebuje(t, "IGP"); };
  const std::string zaprtje(static_cast<size_t>(std::max<int16_t>(s.odprtihOklepajev, 0)), ')');
  del = "/(-STC:";
  if (s.raven == 0xCA) {
    std::string t = shranjeno + zaprtje;
    // The scorer may rewrite the text in place, into the room behind it.
    t.resize(t.size() + PROSTOR_OCENJEVALNIKA);
    a.ocenjevalnik->OceniZvezo(t.data(), nullptr, nullptr, nullptr, 1);
    t[t.size() - 1] = 0;
    if (!Razsiri(t.c_str())) return false;
    del += razsirjeno.VrniElemente();
    del += ")";
    return !Prepovedano(del);
  }
  const char *z = zveze::Izpostavljene(s);
  if (s.zastavice4 & 0x02) {
    const char sklon = z[2];
    const bool l13 = a.VrniLastnostJezika(13) != 0;
    const char *predpona = (!sklon || sklon == '-' || sklon == 'i') ? "(-OSB:"
                           : sklon == 'd'                           ? (l13 ? "(-PR3:" : "(-PRI:")
                           : sklon == 'r'                           ? "(-PR2:"
                                                                    : (l13 ? "(-PR4:" : "(-PRD:");
    if (!Razsiri(shranjeno)) return false;
    std::string telo = std::string(predpona) + razsirjeno.VrniElemente() + zaprtje + "))";
    if (Prepovedano(telo)) return false;
    // The body closes its own node and the part's.
    del += telo;
    return true;
  }
  if (s.raven == 0 || s.raven > 9) {
    if (s.zastavice != ' ') return false;
    if (!Razsiri(shranjeno)) return false;
    const std::string list =
        GlavaListaXle(s.znacilke1, std::string_view(s.kode, strnlen(s.kode, VELIKOST_KOD_SESTAVNIKA)));
    RTabela<char> leksem(VELIKOST_RAZSIRITVE);
    uint64_t n = 0;
    if (a.ZapisiLeksem(s.glavnaEnota, leksem.VrniElemente(), nullptr, &n, VELIKOST_RAZSIRITVE - 1, 1, -1, -1,
                       0, -1, nullptr) != 0) {
      *napaka = true;
      return false;
    }
    leksem[std::min<uint64_t>(n, VELIKOST_RAZSIRITVE - 1)] = 0;
    // The leaf closes itself and the part.
    del += razsirjeno.VrniElemente() + list + leksem.VrniElemente() + "))";
    return true;
  }
  if (!Razsiri(shranjeno)) return false;
  del += razsirjeno.VrniElemente();
  del += ")";
  return true;
}

// Whether constituent k may be a part of segment i's text: it must end in
// a segment without a clause, or exactly where a clause segment ends; *zadnji
// the last segment it reaches.
static bool KoncaVSegmentu(const JzAnaliza1 &a, const T_SESTAVNIK &s, int32_t i, int32_t *zadnji) {
  auto Besedilo = [&](const T_SEGMENT &g) -> std::string_view {
    const int32_t t = g.besediloSegmenta;
    if (t <= 0 || t >= a.izhod->dolzinaZaloge) return {};
    return std::string_view(a.izhod->zaloga + t, strnlen(a.izhod->zaloga + t, a.izhod->dolzinaZaloge - t));
  };
  // A full stop inside the sentence ends a result sentence before segment
  // j: no phrase may join the two.
  auto PoKoncuPovedi = [&](int32_t j) {
    const int32_t w = j < a.steviloSegmentov ? a.prvaBeseda + a.segmenti[j].zacetek - 1 : -1;
    return w >= 0 && w < a.vhod->steviloBesed && a.vhod->razredBesede[w] == RAZRED_NEKONCNA_PIKA;
  };
  for (int32_t j = i; j < a.steviloSegmentov; ++j) {
    const T_SEGMENT &g = a.segmenti[j];
    if (!g.vloga) {
      if (s.konec <= g.konec) {
        *zadnji = j;
        return true;
      }
      if (PoKoncuPovedi(j + 1)) return false;
      continue;
    }
    const std::string_view t = Besedilo(g);
    if (t.starts_with("*(-POV:(-STC") || Vsebuje(t, "@") || s.konec < g.konec) return false;
    if (s.konec == g.konec) {
      *zadnji = j;
      return true;
    }
    if (PoKoncuPovedi(j + 1)) return false;
    // The segments a clause covers belong to it.
    while (j + 1 < a.steviloSegmentov && a.segmenti[j + 1].pokritost == 1 && !PoKoncuPovedi(j + 1)) {
      ++j;
      if (s.konec <= a.segmenti[j].konec) {
        *zadnji = j;
        return true;
      }
    }
  }
  return false;
}

// Every segment without a clause gets a text of its longest phrases: 0, or
// -1 when an expansion failed.
static int32_t ZapisiZvezeSegmentov(JzAnaliza1 &a) {
  RTabela<char> vmesnik(VELIKOST_BESEDILA_SEGMENTA);
  std::string del;
  for (int32_t i = 0; i < a.steviloSegmentov; ++i) {
    T_SEGMENT &g = a.segmenti[i];
    if (g.vloga || g.pokritost > 0) continue;
    size_t dolzina = 0;
    vmesnik[0] = 0;
    for (int32_t Q = g.zacetek; Q < g.konec;) {
      TOznakaBesede *o;
      int32_t n;
      BranjaBesede(a.vhod, a.prvaBeseda + Q, o, n);
      int32_t P = 0;
      for (int32_t r = 0; r < n; ++r)
        if (!(o[r].idOznake & OZNAKA_IZLOCENA)) P = std::max(P, o[r].steviloBesed);
      int64_t najboljsa = 0;
      int32_t izbran = 0, zadnji = i;
      for (int32_t k = 1; k < a.steviloSestavnikov; ++k) {
        const T_SESTAVNIK &s = a.sestavniki[k];
        // Disabled phrases take no part.
        if (s.zacetnaSkupina != Q || s.raven == 0xff) continue;
        const char sklon = zveze::Izpostavljene(s)[2];
        const int64_t X = s.ocena + (s.raven == 0 && (s.zastavice4 & 0x02) &&
                                             (!sklon || sklon == '-' || sklon == 'i' || sklon == 't')
                                         ? 1
                                         : 0);
        const int32_t razpon = s.konec - Q;
        if (!(razpon > P || (razpon == P && (ZaprtaRaven(s.raven) || X > najboljsa)))) continue;
        if (s.ocena < 0 || s.razred != 0) continue;
        const char *t = s.besedilo > 0 && s.besedilo < a.dolzinaBesedilaSestavnikov
                            ? a.besediloSestavnikov + s.besedilo
                            : "";
        const std::string_view tv(t);
        const bool proste =
            s.raven == 0xCA || (ZaprtaRaven(s.raven) && !(ZnakBesedila(t, tv.size(), 17) == '-' &&
                                                          ZnakBesedila(t, tv.size(), 21) == '-'));
        if (!proste && !(s.zastavice == ' ' && s.znacilke1[12] == 'b' && s.znacilke1[15] != '-') &&
            !((s.zastavice4 & 0x02) && razpon >= 3))
          continue;
        if (Vsebuje(tv, "@") || Vsebuje(tv, "IGP")) continue;
        int32_t z = i;
        if (!KoncaVSegmentu(a, s, i, &z)) continue;
        izbran = k;
        P = razpon;
        najboljsa = X;
        zadnji = z;
      }
      if (!izbran) {
        ++Q;
        continue;
      }
      for (int32_t j = i + 1; j <= zadnji; ++j) {
        a.segmenti[j].pokritost = 1;
        a.segmenti[j].besediloSegmenta = 0;
      }
      bool napaka = false;
      const bool stoji = DelSegmenta(a, izbran, del, &napaka);
      if (napaka) return -1;
      // Only a whole part is written, and the terminator must still fit.
      if (stoji && dolzina + del.size() + 1 <= VELIKOST_BESEDILA_SEGMENTA) {
        std::memcpy(vmesnik.VrniElemente() + dolzina, del.data(), del.size());
        dolzina += del.size();
        vmesnik[dolzina] = 0;
        a.OhraniIzbraneOznake(izbran);
      }
      Q = std::max(a.sestavniki[izbran].konec, Q + 1);
    }
    if (dolzina) {
      const int32_t t = a.izhod->DodajNiz(vmesnik.VrniElemente());
      if (t > 0) g.besediloSegmenta = t;
    }
  }
  return 0;
}

// ---- The search ------------------------------------------------------------

int32_t JzAnaliza1::AnalizirajSegmente() {
  RKazalec<T_STANJE_ANALIZE_S> stanjeZveze;
  RKazalec<T_STANJE_ANALIZE> stanjeStavka;
  if (stanjeZveze.Ustvari() != 0 || stanjeStavka.Ustvari() != 0) SproziIzjemo(IZJEMA_POMNILNIK);
  RTabela<int32_t> izbrani(NAJVEC_SEGMENTOV);
  RTabela<char> stanja(VELIKOST_STANJ);
  korakiStavkovPovedi = 0;
  ocenjevanjaZvez = 0;
  ocenjevanjaStavkov = 0;
  stevecSkupin = 0;
  steviloKandidatov = 0;
  dolzinaSeznamovKandidatov = 0;
  // Offset 0 of the candidate texts reads as an empty text.
  dolzinaBesedilaKandidatov = besediloKandidatov ? 1 : 0;
  if (besediloKandidatov) besediloKandidatov[0] = 0;
  prekoracitev = 0;
  omejitev = 0;

  // The gate.
  if (!vzorciEnot || steviloVzorcev <= 0 || !segmenti || steviloSegmentov < 1 || !ocenjevalnik ||
      !delovnaPoved || !enote || !kandidati || !vhod || !izhod)
    return 0;
  steviloSegmentov = std::min(steviloSegmentov, NAJVEC_SEGMENTOV);
  const int32_t od = segmenti[0].zacetek, doMesta = segmenti[steviloSegmentov - 1].konec;
  if (doMesta - od > NAJVEC_RAZPONA || od < 0) return 0;

  const int32_t ujemanje = JezikovnoUjemanje(*this, od, doMesta);
  if (ujemanje != 0) {
    if (ujemanje > 0 && povedIzhoda >= 0 && povedIzhoda < izhod->kapacitetaPovedi) {
      const int32_t t = izhod->DodajNiz("?");
      izhod->povedBesedilo[povedIzhoda] = std::max(t, 0);
      izhod->povedOmejitev[povedIzhoda] = 0;
    }
    return 0;
  }

  // Word units.
  T_DELOVNA_POVED &dp = *delovnaPoved;
  std::memset(static_cast<void *>(&dp), 0, sizeof dp);
  dp.zacetek = od;
  dp.konec = doMesta;
  if (doMesta >= NAJVEC_POLOZAJEV) return 0;
  for (int32_t p = 0; p < NAJVEC_POLOZAJEV; ++p) dp.izbranaEnota[p] = -1;
  // What the search of this sentence spent, however it ends.
  struct T_STEVEC {
    JzAnaliza1 &a;
    ~T_STEVEC() {
      T_STATISTIKA_ISKANJA &s = a.statistikaIskanja;
      ++s.povedi;
      if (a.korakiZvez != KORAKI_PREKINJENO) s.korakiZvez += a.korakiZvez;
      s.korakiStavkov += a.korakiStavkovPovedi;
      s.omejitve += a.omejitev ? 1 : 0;
      s.koraki += a.korakiZvez > NAJVEC_KORAKOV_ZVEZ && a.korakiZvez != KORAKI_PREKINJENO ? 1 : 0;
      s.ocenjevanja += a.ocenjevanjaStavkov > OC_MEJA_STAVKOV ? 1 : 0;
    }
  } stevec{*this};
  steviloEnot = 0;
  for (int32_t p = od; p < doMesta; ++p) {
    dp.prvaEnota[p] = steviloEnot;
    const int32_t prva = steviloEnot;
    UrediEnote(p);
    bool dxm = false;
    for (int32_t u = prva; u < steviloEnot && !dxm; ++u) dxm = JeKoda(enote[u].opis, "DXM");
    // Beside a "DXM" unit a "PRS" unit of letter 17 'c' can no longer match.
    if (dxm)
      for (int32_t u = prva; u < steviloEnot; ++u)
        if (JeKoda(enote[u].opis, "PRS") && enote[u].opis[17] == 'c') std::memcpy(enote[u].opis, "xxx", 3);
  }
  dp.prvaEnota[doMesta] = steviloEnot;

  auto EnoteBesede = [&](int32_t p, auto &&preveri) {
    if (p < od || p >= doMesta) return false;
    for (int32_t u = dp.prvaEnota[p]; u < dp.prvaEnota[p + 1] && u < steviloEnot; ++u)
      if (preveri(enote[u])) return true;
    return false;
  };

  // Comparison clauses without a verb of their own join the clause before.
  if (jezik == TJT_JEZIK_SL) {
    for (int32_t b = 1; b < steviloSegmentov;) {
      const int32_t w = segmenti[b].zacetek;
      const bool kot = JeBeseda(w, "kot") || JeBeseda(w, "kakor") ||
                       (JeBeseda(w, "tako") && w + 1 < steviloBesed &&
                        (JeBeseda(w + 1, "kot") || JeBeseda(w + 1, "kakor")));
      const bool kotDa =
          w + 2 < steviloBesed && JeBeseda(w, "kot") && JeBeseda(w + 1, "!,") && JeBeseda(w + 2, "da");
      bool glagol = false;
      if (kot && !kotDa)
        for (int32_t s = b; s < steviloSegmentov && !glagol; ++s) {
          for (int32_t p = segmenti[s].zacetek; p < segmenti[s].konec && !glagol; ++p)
            glagol = EnoteBesede(p, [](const T_ENOTA &e) {
              return e.opis[0] == 'G' && !JeKoda(e.opis, "GSE") && !JeKoda(e.opis, "GNE") &&
                     !JeKoda(e.opis, "GPR");
            });
          if (segmenti[s].kodaMeje == 0) break;
        }
      if (!kot || kotDa || glagol) {
        ++b;
        continue;
      }
      T_SEGMENT &p = segmenti[b - 1];
      p.konec = segmenti[b].konec;
      p.kodaMeje = segmenti[b].kodaMeje;
      p.vsebinaSegmenta = ZdruzenaVsebina(p.vsebinaSegmenta, segmenti[b].vsebinaSegmenta);
      std::memmove(segmenti + b, segmenti + b + 1, sizeof(T_SEGMENT) * (steviloSegmentov - b - 1));
      --steviloSegmentov;
    }
  }

  // The maps.
  for (int32_t s = 0; s < steviloSegmentov; ++s) {
    const T_SEGMENT &g = segmenti[s];
    if (g.zacetek >= 0 && g.zacetek < NAJVEC_POLOZAJEV)
      dp.zacetkiSegmentov[g.zacetek] = static_cast<uint8_t>(s + 1);
    if (g.konec >= 0 && g.konec < NAJVEC_POLOZAJEV)
      dp.kodeMej[g.konec] = static_cast<uint8_t>(g.kodaMeje & 0xff);
  }
  for (int32_t p = od, s = 0; p < doMesta; ++p) {
    if (dp.zacetkiSegmentov[p]) s = dp.zacetkiSegmentov[p] - 1;
    dp.segmentPolozaja[p] = static_cast<uint8_t>(s);
  }
  steviloSestavnikov = 1;
  dolzinaBesedilaSestavnikov = PROSTOR_ZACASNEGA_SESTAVNIKA + 1;
  dolzinaSeznamov = 1;
  dolzinaPomenov = 0;
  steviloOkvirjev = 0;
  zapisaniOkvirji = 0;
  korakiZvez = 0;
  trenutniZacetek = od;
  for (int32_t p = 0; p < NAJVEC_POLOZAJEV; ++p) dp.skupine[p] = p;

  // Every call that can take long is followed by this.
  auto Ustavljeno = [&] {
    if (!prekinjeno && zbirka && zbirka->JePrekinjeno()) prekinjeno = 1;
    return prekinjeno != 0;
  };
  auto PocistiStanjeStavkaZa = [&](int32_t tip) {
    T_STANJE_ANALIZE *s = stanjeStavka.Vrni();
    std::memset(static_cast<void *>(s), 0, sizeof *s);
    s->besedilo = dp.besediloStavka;
    for (int32_t k = 0; k < 3; ++k) s->podrocja[k] = &dp.podrocjaStavka[k];
    s->tipStavka = static_cast<uint8_t>(tip);
    trenutniSegment = NAJVEC_SEGMENTOV;
    korakiStavkov = 0;
    steviloOkvirjev = 0;
    zapisaniOkvirji = 0;
    prekoracitev = 0;
    return s;
  };

  for (int32_t O = doMesta - 1; O >= od; --O) {
    prviSestavnik[O] = steviloSestavnikov;
    PocistiStanjeZveze(stanjeZveze.Vrni());
    ZgradiZvezo(O, O, stanjeZveze.Vrni(), 0, -1);
    if (zvezeZacetka >= NAJVEC_ZVEZ_ZACETKA) ++statistikaIskanja.zacetki;
    if (Ustavljeno()) return 0;
    const int32_t X = steviloSestavnikov;

    if (!(jezik == TJT_JEZIK_SL && O > 0 && JeBeseda(O - 1, "!,") && JeBeseda(O, "ki"))) {
      T_STANJE_ANALIZE *s = PocistiStanjeStavkaZa(1);
      dp.zacetek = O;
      trenutniZacetek = O;
      dp.vrsta = 0;
      PrestejGlagolskeEnote(O);
      ZgradiStavek(O, O, s);
      if (Ustavljeno()) return 0;
    }

    if (jezik == TJT_JEZIK_EN) {
      static const char *const osebni[] = {
          "i",           "we",     "he",     "it",      "her",   "this",         "my",        "that",
          "that's",      "you're", "i'm",    "he's",    "she's", "you&rsquo;re", "i&rsquo;m", "he&rsquo;s",
          "she&rsquo;s", "she",    "you",    "they",    "i've",  "that&rsquo;s", "she'd",     "you'd",
          "anyone",      "your",   "nobody", "nothing", "all",   "i'd",          "i&rsquo;ve"};
      int32_t q = 0;
      for (const char *b : osebni)
        if (JeBeseda(O, b)) q = 1;
      if (!q && JeBeseda(O, "there")) q = 2;
      if (!q) {
        TOznakaBesede *o;
        int32_t n;
        BranjaBesede(vhod, prvaBeseda + O, o, n);
        for (int32_t k = 0; k < n && !q; ++k)
          if (!(o[k].idOznake & OZNAKA_IZLOCENA) && zbirka &&
              ZacetekMsd(zbirka->VrniMsd(o[k].idOznake & ~OZNAKA_ZASTAVICI), "Si"))
            q = 1;
      }
      if (q) {
        T_STANJE_ANALIZE *s = PocistiStanjeStavkaZa(STOPNJA_VEZNIKA);
        s->crkaStavka = 'r';
        dp.zacetek = O;
        trenutniZacetek = O;
        dp.vrsta = 0;
        int32_t prek = 0;
        s->DodajNiz(
            VrniLastnostJezika(13) ? "(-PR4:(-ZBR:()))," : "(-PRD:(-SFR:(-DSF:(-JED:(-OSZ----:[])))))",
            &prek);
        if (prek) {
          prekoracitev = 1;
          return 0;
        }
        s->zastavice |= 0x08 | 0x40;
        prekoracitev = 0;
        const bool that = JeBeseda(O, "that") || JeBeseda(O, "that's");
        if (!that && q != 2) {
          PrestejGlagolskeEnote(O);
          ZgradiStavek(O, O, s);
          if (Ustavljeno()) return 0;
        }
        if (O > 0 && dp.zacetkiSegmentov[O]) {
          const int32_t prej = steviloKandidatov;
          ZgradiStavkeSegmenta(1, dp.zacetkiSegmentov[O] - 1, 0, 0, 1, nullptr, 0);
          if (Ustavljeno()) return 0;
          if (JeBeseda(O, "that"))
            for (int32_t k = prej; k < steviloKandidatov; ++k) kandidati[k].ocena -= 10000000;
          ZgradiOdvisnike(prej, steviloKandidatov);
          if (Ustavljeno()) return 0;
        }
      }
    }

    // A new clause constituent can begin a phrase.
    if (steviloSestavnikov > X) {
      PocistiStanjeZveze(stanjeZveze.Vrni());
      ZgradiZvezo(O, O, stanjeZveze.Vrni(), 0, X);
      if (Ustavljeno()) return 0;
    }
    if (!dp.zacetkiSegmentov[O]) continue;

    OdreziDolgeSestavnike(*this);

    const int32_t s = dp.zacetkiSegmentov[O] - 1;
    const T_SEGMENT &seg = segmenti[s];
    const int32_t govor = seg.zacetek == 0 && poved > 0 && vhod && poved - 1 < vhod->steviloPovedi &&
                                  (vhod->povedZastavice[poved - 1] & POVED_KONCA_NAVEDEK)
                              ? 2
                              : 0;
    const int32_t predSegmentom = steviloKandidatov;
    for (int32_t nacin = 1; nacin <= 2; ++nacin) {
      dp.zacetek = seg.zacetek;
      dp.vrsta = seg.mehkaMeja;
      trenutniZacetek = seg.zacetek;
      const int32_t prej = steviloKandidatov;
      ZgradiStavkeSegmenta(nacin, s, 0, govor, 0, nullptr, 0);
      if (Ustavljeno()) return 0;
      PoveziNadaljevanja(prej, steviloKandidatov, nacin == 1 ? 1 : 0);
      if (Ustavljeno()) return 0;
      ZgradiOdvisnike(prej, steviloKandidatov);
      if (Ustavljeno()) return 0;
    }
    if (jezik == TJT_JEZIK_SL && steviloKandidatov == predSegmentom && DodajNadomestniStavek(*this, s)) {
      ZgradiOdvisnike(predSegmentom, steviloKandidatov);
      if (Ustavljeno()) return 0;
    }
  }

  // The cover and the segment texts.
  int64_t najboljsa = INT64_MIN;
  int32_t stevilo = 0;
  int32_t alternative[10];
  std::fill(alternative, alternative + 10, -1);
  std::memset(stanja.VrniElemente(), 0, VELIKOST_STANJ);
  if (IzberiStavke(stanja.VrniElemente(), &najboljsa, &stevilo, izbrani.VrniElemente(), alternative) != 0 ||
      Ustavljeno())
    return 0;
  stevilo = std::clamp(stevilo, 0, NAJVEC_SEGMENTOV);
  if (povedIzhoda >= 0 && povedIzhoda < izhod->kapacitetaPovedi && omejitev)
    izhod->povedOmejitev[povedIzhoda] = 1;
  if (DolociVlogeSegmentov(0, stanja.VrniElemente(), najboljsa, stevilo, izbrani.VrniElemente(),
                           alternative) != 0 ||
      Ustavljeno())
    return 0;
  if (DolociVlogeSegmentov(1, stanja.VrniElemente(), najboljsa, stevilo, izbrani.VrniElemente(),
                           alternative) != 0 ||
      Ustavljeno())
    return 0;

  // A segment with its own analysis after a tentative boundary stays a
  // segment; the other tentative boundaries are taken back.
  for (int32_t i = 1; i < steviloSegmentov; ++i)
    if (segmenti[i - 1].kodaMeje != 0 && segmenti[i].vloga && segmenti[i].besediloSegmenta)
      segmenti[i - 1].kodaMeje = -segmenti[i - 1].kodaMeje;
  for (int32_t m = 1; m < steviloSegmentov;) {
    T_SEGMENT &p = segmenti[m - 1];
    if (p.kodaMeje <= 0) {
      ++m;
      continue;
    }
    p.konec = segmenti[m].konec;
    p.kodaMeje = segmenti[m].kodaMeje;
    p.vsebinaSegmenta = ZdruzenaVsebina(p.vsebinaSegmenta, segmenti[m].vsebinaSegmenta);
    std::memmove(segmenti + m, segmenti + m + 1, sizeof(T_SEGMENT) * (steviloSegmentov - m - 1));
    --steviloSegmentov;
  }

  return ZapisiZvezeSegmentov(*this);
}

int32_t JzAnaliza1::OhraniIzbraneOznake(int32_t k) {
  if ((ZastaviceMoznosti() & TJT_ZASTAVICA_OBDRZI) || k < 1 || k >= steviloSestavnikov || !vhod) return 0;
  const T_SESTAVNIK &s = sestavniki[k];
  auto Oznaka = [&](int32_t r) -> uint32_t * {
    return r >= 0 && r < vhod->steviloVsehOznak ? &vhod->oznake[r].idOznake : nullptr;
  };
  // The word list holds an entry per position; a unit's later positions
  // keep what an earlier path left there, so the walk steps over them.
  for (int32_t j = 0, q = s.zacetek; j < s.pokritih && q < s.konecSkupine; ++j) {
    const int32_t m = s.seznamBesed + (q - s.zacetek);
    if (m < 0 || m >= dolzinaSeznamov) break;
    const int32_t u = seznamEnot[m];
    if (u < 0 || u >= steviloEnot) {
      ++q;
      continue;
    }
    const T_ENOTA &e = enote[u];
    for (int32_t el = 0; el < std::min<int32_t>(e.steviloElementov, NAJVEC_ELEMENTOV_ENOTE); ++el)
      if (uint32_t *t = Oznaka(e.branja[el])) *t |= OZNAKA_OHRANJENA;
    q += std::max<int32_t>(e.razpon, 1);
  }
  for (int32_t w = s.zacetek; w < s.konecSkupine; ++w) {
    TOznakaBesede *o;
    int32_t n;
    BranjaBesede(vhod, prvaBeseda + w, o, n);
    // A word keeps its readings unless the phrase took one that the result
    // shows: a live one whose source letter is not 'x', and not one over
    // later words that is made of none of their readings (the result would
    // write it alone and leave those words none).
    bool oznacena = false;
    for (int32_t r = 0; r < n && !oznacena; ++r) {
      const uint32_t t = o[r].idOznake;
      const char *m = zbirka ? zbirka->VrniMsd(t & ~OZNAKA_ZASTAVICI) : nullptr;
      const bool zakrije =
          o[r].steviloBesed > 1 && !o[r].idLemDelov[0] && !o[r].idLemDelov[1] && !(m && ZacetekMsd(m, "Od"));
      oznacena = (t & OZNAKA_ZASTAVICI) == OZNAKA_OHRANJENA && !(m && CrkaMsd(m, 19) == 'x') && !zakrije;
    }
    if (!oznacena) {
      for (int32_t r = 0; r < n; ++r) o[r].idOznake &= ~OZNAKA_OHRANJENA;
      continue;
    }
    for (int32_t r = 0; r < n; ++r) {
      if (o[r].idOznake & OZNAKA_OHRANJENA)
        o[r].idOznake &= ~OZNAKA_OHRANJENA;
      else
        o[r].idOznake |= OZNAKA_IZLOCENA;
    }
  }
  return 0;
}
