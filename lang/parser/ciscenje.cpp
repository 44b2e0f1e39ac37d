// JzAnaliza1, tag pruning and the choice of senses (lang/parser/analiza1.h lists its files).
// Tag pruning of a segment before its result is written, and the choice of
// the senses of neighbouring words. Every elimination goes through the word
// and tag tests (preizkusibesed.cpp), so a word keeps its last live reading except
// where a rule forces it.
#include <cstdint>

#include "base/jedro/status.h"
#include "base/zbirke/tabela.h"
#include "lang/dictionaries/zbirka.h"
#include "lang/parser/analiza1.h"
#include "lang/parser/pogledbesed.h"
#include "lang/records/podatkibesedila.h"

namespace {

constexpr int32_t kDelov = static_cast<int32_t>(TJT_NAJVEC_DELOV);
// Calls of the language hook per segment.
constexpr int32_t kKlicevKavlja = 3;
// Room of the sense choice's lists; ids and pairs beyond are not looked at.
constexpr int32_t kPomenov = 750;
constexpr int32_t kParov = 100;
// The kind of frame element whose lack rules the frame out.
constexpr uint8_t kVrstaIzkljucujoca = 19;

char Crka(const char *msd, int k) { return CrkaMsd(msd, k); }

bool JeEnaOd(char c, const char *crke) {
  for (; *crke; ++crke)
    if (c == *crke) return true;
  return false;
}

// Kinds of frame element that name a particle the verb takes with it.
bool VrstaDelca(uint8_t vrsta) {
  switch (vrsta) {
    case 5:
    case 8:
    case 10:
    case 11:
    case 12:
    case 13:
    case 14:
    case 32: return true;
    default: return false;
  }
}

// The first live reading of token i with the lemma and a span, or null.
const TOznakaBesede *BranjeLeme(const JzPogledBesed &v, int32_t i, uint32_t lema) {
  TOznakaBesede *o;
  const int32_t k = v.Branja(i, o);
  for (int32_t j = 0; j < k; ++j)
    if (JzPogledBesed::Ziva(o[j]) && o[j].idLeme == lema && o[j].steviloBesed > 0) return o + j;
  return nullptr;
}

// Reading o of word i takes in the partner of the next word: its parts gain
// the partner's, its span the partner's span. A span that would pass the
// part arrays or the segment is refused and the reading stays as it was.
void Pripni(TOznakaBesede &o, const TOznakaBesede &partner, int32_t i, int32_t n) {
  const int32_t s = o.steviloBesed;
  const int32_t d = partner.steviloBesed;
  if (s < 1 || d < 1 || s + d > kDelov || i + s + d > n) return;
  if (s == 1) {
    o.idLemDelov[0] = o.idLeme;
    o.idOznakDelov[0] = o.idOznake & ~OZNAKA_ZASTAVICI;
  }
  if (d == 1) {
    o.idLemDelov[s] = partner.idLeme;
    o.idOznakDelov[s] = partner.idOznake & ~OZNAKA_ZASTAVICI;
  } else {
    for (int32_t q = 0; q < d; ++q) {
      o.idLemDelov[s + q] = partner.idLemDelov[q];
      o.idOznakDelov[s + q] = partner.idOznakDelov[q];
    }
  }
  o.steviloBesed = s + d;
}

// Whether the frame holds at word i: every required element names a
// particle that the next word of the segment offers (*partner the last one
// found), and no element of the excluding kind is there without a lemma or
// as an option.
bool OkvirUstreza(const JzPogledBesed &v, const T_PoDaTkIpReDlOgE &okvir, int32_t i,
                  const TOznakaBesede *&partner) {
  partner = nullptr;
  const int32_t elementov = okvir.stevilo < 0 ? 0 : okvir.stevilo;
  for (int32_t e = 0; e < elementov && e < static_cast<int32_t>(TJT_NAJVEC_POSTAVK); ++e) {
    const uint32_t lema = static_cast<uint32_t>(okvir.drugeVrednosti[e]);
    if (lema && !(okvir.prveVrednosti[e] & ELEMENT_NEOBVEZEN)) {
      const TOznakaBesede *f =
          VrstaDelca(okvir.drugiBajti[e]) && v.VPovedi(i + 1) ? BranjeLeme(v, i + 1, lema) : nullptr;
      if (!f) return false;
      partner = f;
    } else if (okvir.drugiBajti[e] == kVrstaIzkljucujoca) {
      return false;
    }
  }
  return true;
}

// The sense ids of the live readings of token i whose MSD begins with the
// letter, each once, in order of first appearance: their count.
int32_t ZberiPomene(const JzPogledBesed &v, int32_t i, char vrsta, uint32_t *pomeni) {
  int32_t n = 0;
  auto dodaj = [&](uint32_t id) {
    for (int32_t k = 0; k < n; ++k)
      if (pomeni[k] == id) return;
    if (n < kPomenov) pomeni[n++] = id;
  };
  TOznakaBesede *o;
  const int32_t k = v.Branja(i, o);
  for (int32_t j = 0; j < k; ++j) {
    if (!JzPogledBesed::Ziva(o[j]) || v.Msd(o[j])[0] != vrsta) continue;
    for (size_t p = 0; p < TJT_VRSTICNI_POMENI && o[j].pomeni[p]; ++p) dodaj(o[j].pomeni[p]);
    for (const uint32_t *d = o[j].dodatniPomeni; d && *d; ++d) dodaj(*d);
  }
  return n;
}

// One comparison of the sense choice: the part-of-speech letters of the
// left and right word and the relation codes, from the most favourable.
struct T_PRIMERJAVA {
  char levo, desno;
  uint32_t kode[4];
};
constexpr T_PRIMERJAVA kPrimerjave[] = {
    {'P', 'S', {32, 34, 36, 38}},  // adjective-noun
    {'S', 'D', {64, 66, 68, 70}},  // noun-preposition
    {'D', 'S', {40, 42, 44, 46}},  // preposition-noun
    {'S', 'S', {48, 50, 52, 54}},  // noun-noun
};
constexpr int64_t kVrednostiKod[4] = {10000000, 600000, -600000, -10000000};

}  // namespace

int32_t JzAnaliza1::OcistiOznakeSegmenta(int32_t segment) {
  RKazalec<T_PoDaTkIpReDlOgE> okvir;
  if (okvir.Ustvari() != 0) SproziIzjemo(IZJEMA_POMNILNIK);
  if (!zbirka || !vhod) return 0;
  JzPogledBesed v(*this);
  const int32_t n = v.n;
  T_SEGMENT *zapisSegmenta =
      segmenti && segment >= 0 && segment < steviloSegmentov && segment < NAJVEC_SEGMENTOV
          ? segmenti + segment
          : nullptr;

  if (jezik == TJT_JEZIK_SL) PravilaBesedSL(v);

  // Verbs with the particle their frame requires.
  for (int32_t i = 0; i < n; ++i) {
    TOznakaBesede *o;
    const int32_t k = v.Branja(i, o);
    for (int32_t j = 0; j < k; ++j) {
      o[j].idOznake &= ~OZNAKA_OHRANJENA;
      if (!JzPogledBesed::Ziva(o[j]) || v.Msd(o[j])[0] != 'G' || o[j].pomeni[0] == 0) continue;
      const uint32_t lema = o[j].idLeme;
      bool prej = false;
      for (int32_t r = 0; r < j && !prej; ++r) prej = o[r].idLeme == lema;
      if (prej || zbirka->VrniPodatkeGesla(lema, okvir.Vrni()) < 0 || okvir->prvaVrednost & OKVIR_NEUPORABEN)
        continue;
      const TOznakaBesede *partner;
      if (!OkvirUstreza(v, *okvir, i, partner)) {
        for (int32_t r = k - 1; r >= j; --r)
          if (JzPogledBesed::Ziva(o[r]) && o[r].idLeme == lema) IzlociOznako(i, r, 0);
        continue;
      }
      if (!partner) continue;
      for (int32_t r = j; r < k; ++r)
        if (JzPogledBesed::Ziva(o[r]) && o[r].idLeme == lema) Pripni(o[r], *partner, i, n);
    }
  }

  // A segment after a soft boundary opens with a conjunction or a relative
  // pronoun, unless it opens with "kar".
  if (zapisSegmenta && zapisSegmenta->mehkaMeja && n > 0 && !v.Je(0, "kar"))
    v.Izloci(0, [](const char *m, const TOznakaBesede &) {
      return m[0] != 'V' && !(m[0] == 'Z' && Crka(m, 2) == 'z' && Crka(m, 11) == 's');
    });

  // Readings of sources and kinds that the result does not take, one pass
  // per rule over all words.
  struct T_PREHOD {
    const char *predpona;
    const char *viri;      // source letters (letter 19)
    bool vsili;            // the word's last reading goes too
    int32_t ostaneRazpon;  // a reading of this span stays (0 none)
  };
  static constexpr T_PREHOD kPrehodi[] = {{"Lp", "", false, 0}, {"Ob", "", false, 0}, {"", "D", false, 0},
                                          {"", "MP", true, 3},  {"", "w", false, 0},  {"", "Z", false, 0}};
  // A rule changes only the word it looks at, so the rules run word by word
  // (in their order for each word), with the MSD and source letter of each
  // of a word's first readings read once for all of them.
  constexpr int32_t kBranjPrehodov = 64;
  for (int32_t i = 0; i < n; ++i) {
    TOznakaBesede *o;
    const int32_t k = v.Branja(i, o);
    const char *msd[kBranjPrehodov];
    char viri[kBranjPrehodov];
    for (int32_t j = 0; j < k && j < kBranjPrehodov; ++j) {
      msd[j] = v.Msd(o[j]);
      viri[j] = Crka(msd[j], 19);
    }
    for (const T_PREHOD &p : kPrehodi)
      for (int32_t j = 0; j < k; ++j) {
        if (!JzPogledBesed::Ziva(o[j])) continue;
        const char *m = j < kBranjPrehodov ? msd[j] : v.Msd(o[j]);
        const char vir = j < kBranjPrehodov ? viri[j] : Crka(m, 19);
        const bool izloci = *p.predpona ? ZacetekMsd(m, p.predpona)
                                        : vir && JeEnaOd(vir, p.viri) &&
                                              !(p.ostaneRazpon && o[j].steviloBesed == p.ostaneRazpon);
        if (izloci) IzlociOznako(i, j, p.vsili ? 1 : 0);
      }
  }

  // The first word of a segment of several is not in the locative or the
  // instrumental.
  if (n > 1 && v.Razred(0) == RAZRED_BESEDA)
    v.Izloci(0, [](const char *m, const TOznakaBesede &) {
      const char c5 = Crka(m, 5), c6 = Crka(m, 6);
      switch (m[0]) {
        case 'S': return c5 == 'm' || c5 == 'o';
        case 'P': return c6 == 'm' || c6 == 'o';
        case 'K': return JeEnaOd(Crka(m, 2), "vd") && c6 == 'r' && (c5 == 'm' || c5 == 'o');
        case 'Z': return JeEnaOd(Crka(m, 11), "ps") && (c6 == 'm' || c6 == 'o');
        default: return false;
      }
    });

  // English: a word before ".", "," or "!" is no preposition when it can
  // be something else.
  if (jezik == TJT_JEZIK_EN)
    for (int32_t j = 0; j + 1 < n; ++j) {
      if (v.Razred(j) != RAZRED_BESEDA || v.Razred(j + 1) == RAZRED_BESEDA ||
          !v.JeEna(j + 1, {"!.", "!,", "!!"}))
        continue;
      if (v.ImaBranje(j, [](const char *m, const TOznakaBesede &) { return m[0] != 'D'; }))
        v.Izloci(j, [](const char *m, const TOznakaBesede &) { return m[0] == 'D' && Crka(m, 2) != 'z'; });
    }

  // Slovenian: "jih" after ", ki" agrees with the noun before the comma.
  if (jezik == TJT_JEZIK_SL) UskladiJihSL(v);

  for (int32_t klic = 0; klic < kKlicevKavlja; ++klic) {
    const int32_t prej = izlocitve;
    IzlociOznakeSegmenta();
    if (izlocitve == prej) break;
  }
  if (zapisSegmenta) zapisSegmenta->izlocitveSegmenta += izlocitve;
  IzberiPomene();
  return 0;
}

int32_t JzAnaliza1::IzberiPomene() {
  if (!zbirka || !vhod) return 0;
  JzPogledBesed v(*this);
  if (v.n < 2) return 0;
  RTabela<uint32_t> levi(kPomenov), desni(kPomenov), skupine(kPomenov), vrste(kParov), partnerji(kParov);
  // The parts of speech of the comparisons that some live reading of word
  // i has: the sense list of one it lacks is empty, and is not gathered.
  auto Bit = [](char c) { return c == 'P' ? 1 : c == 'S' ? 2 : c == 'D' ? 4 : 0; };
  auto Vrste = [&](int32_t i) {
    int vrsta = 0;
    TOznakaBesede *o;
    const int32_t k = v.Branja(i, o);
    for (int32_t j = 0; j < k; ++j)
      if (JzPogledBesed::Ziva(o[j])) vrsta |= Bit(v.Msd(o[j])[0]);
    return vrsta;
  };
  int vrsteLevo = Vrste(0);
  for (int32_t b = 1; b < v.n; ++b) {
    const int vrsteDesno = Vrste(b);
    for (const T_PRIMERJAVA &p : kPrimerjave) {
      if (!(vrsteLevo & Bit(p.levo))) continue;
      const int32_t na = ZberiPomene(v, b - 1, p.levo, levi.VrniElemente());
      if (!na || !(vrsteDesno & Bit(p.desno))) continue;
      const int32_t nb = ZberiPomene(v, b, p.desno, desni.VrniElemente());
      if (!nb) continue;
      for (int32_t m = 0; m < na; ++m) {
        skupine[m] = 0;
        zbirka->VrniPodatkeVzorca(levi[m], nullptr, nullptr, nullptr, nullptr, &skupine[m], nullptr);
      }
      int64_t najboljsa = 0;
      int32_t bl = -1, bm = -1;
      for (int32_t l = 0; l < nb; ++l) {
        int32_t parov =
            zbirka->VrniSeznamVzorca2(desni[l], vrste.VrniElemente(), partnerji.VrniElemente(), kParov);
        if (parov > kParov) parov = kParov;
        for (int32_t m = 0; m < na; ++m)
          for (int32_t q = 0; q < parov; ++q) {
            if (partnerji[q] != skupine[m]) continue;
            for (int c = 0; c < 4; ++c)
              if (vrste[q] == p.kode[c] && kVrednostiKod[c] > najboljsa) {
                najboljsa = kVrednostiKod[c];
                bl = l;
                bm = m;
              }
          }
      }
      if (bl >= 0) {
        vhod->izbraniPomen[prvaBeseda + b - 1] = static_cast<int32_t>(levi[bm]);
        vhod->izbraniPomen[prvaBeseda + b] = static_cast<int32_t>(desni[bl]);
      }
    }
    vrsteLevo = vrsteDesno;
  }
  return 0;
}
