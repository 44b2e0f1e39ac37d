// JzAnaliza1, result writing (lang/parser/analiza1.h lists its files).
// Result writing: one segment of the current sentence into the result
// record, with the readings of its words that survive the analysis. Bit 31
// of a reading's tag id marks it eliminated, bit 30 kept by the chosen
// clause analysis; both are cleared as the words are written.
#include <algorithm>
#include <utility>

#include "base/jedro/kopica.h"
#include "lang/parser/analiza1.h"
#include "lang/parser/pogledbesed.h"
#include "lang/records/podatkibesedila.h"

namespace {

constexpr int32_t kDelov = static_cast<int32_t>(TJT_NAJVEC_DELOV);
// The dictionary parameter that gives a kept component without a sense its
// first sense.
constexpr int32_t kParameterPomena = 29;

bool Ziva(const TOznakaBesede &o) { return (o.idOznake & OZNAKA_IZLOCENA) == 0; }

int32_t SteviloPomenov(const TOznakaBesede &o) {
  int32_t n = 0;
  while (o.VrniPomen(static_cast<size_t>(n))) ++n;
  return n;
}

// Sense k of a reading whose list is at least k + 1 long.
void NastaviPomen(TOznakaBesede &o, int32_t k, uint32_t id) {
  if (k < static_cast<int32_t>(TJT_VRSTICNI_POMENI))
    o.pomeni[k] = id;
  else
    o.dodatniPomeni[k - static_cast<int32_t>(TJT_VRSTICNI_POMENI)] = id;
}

int32_t NajdiPomen(const TOznakaBesede &o, uint32_t id) {
  for (int32_t k = 0; uint32_t p = o.VrniPomen(static_cast<size_t>(k)); ++k)
    if (p == id) return k;
  return -1;
}

// Moves the sense to the front of the list; one the list lacks goes in
// front and the last drops out. The list keeps its length.
void PomenNaprej(TOznakaBesede &o, uint32_t id) {
  const int32_t n = SteviloPomenov(o);
  if (n == 0) return;
  int32_t k = NajdiPomen(o, id);
  if (k < 0) k = n - 1;
  for (; k > 0; --k) NastaviPomen(o, k, o.VrniPomen(static_cast<size_t>(k - 1)));
  NastaviPomen(o, 0, id);
}

// Writes the segment's words for one call of ZapisiSegment.
class JzPisecSegmenta {
 public:
  JzPisecSegmenta(JzAnaliza1 &jedro)
      : j_(jedro), vhod_(*jedro.vhod), izhod_(*jedro.izhod), prva_(jedro.prvaBeseda) {
    // Only the words both records hold.
    const int32_t konec = std::min({prva_ + jedro.steviloBesed, vhod_.steviloBesed, izhod_.steviloBesed});
    n_ = std::max(konec - prva_, 0);
    if (prva_ < 0) n_ = 0;
  }

  int32_t Zapisi(bool stavcni) {
    RazsiriVecbesedne(stavcni);
    return stavcni ? ZapisiStavcne() : ZapisiOstale();
  }

 private:
  const char *Msd(const TOznakaBesede &o) const {
    return j_.zbirka ? j_.zbirka->VrniMsd(o.idOznake) : nullptr;
  }

  bool CrkaX(const TOznakaBesede &o) const {
    const char *m = Msd(o);
    return m && CrkaMsd(m, 19) == 'x';
  }

  // A multi-word reading that the writer writes as its components.
  bool JeSestavljena(const TOznakaBesede &o) const {
    if (!Ziva(o) || o.steviloBesed < 2) return false;
    if (o.idLemDelov[0] || o.idLemDelov[1]) return true;
    const char *m = Msd(o);
    return m && ZacetekMsd(m, "Od");
  }

  // The first reading of record word w with the lemma and the tag (flag
  // bits ignored), or null.
  TOznakaBesede *Najdi(int32_t w, uint32_t lema, uint32_t oznaka) const {
    TOznakaBesede *o;
    int32_t k;
    if (!BranjaBesede(&vhod_, w, o, k)) return nullptr;
    for (int32_t r = 0; r < k; ++r)
      if (o[r].idLeme == lema && (o[r].idOznake & ~OZNAKA_ZASTAVICI) == (oznaka & ~OZNAKA_ZASTAVICI))
        return o + r;
    return nullptr;
  }

  // Every multi-word reading hands its flags to its components, which are
  // written in its place. A reading that is itself its first component (a
  // unit built on the word's own reading) is written as that one word.
  void RazsiriVecbesedne(bool stavcni) {
    for (int32_t i = 0; i < n_; ++i) {
      const int32_t w = prva_ + i;
      TOznakaBesede *o;
      int32_t k;
      BranjaBesede(&vhod_, w, o, k);
      for (int32_t r = 0; r < k; ++r) {
        TOznakaBesede &v = o[r];
        if (!JeSestavljena(v) || (stavcni && !(v.idOznake & OZNAKA_OHRANJENA))) continue;
        const bool izbrana = vhod_.izbranaOznaka[w] == r;
        const bool svojaLema = v.idLeme == v.idLemDelov[0];
        bool sama = false;
        for (int32_t d = 0, m = 0; d < v.steviloBesed && d < kDelov;) {
          if (!stavcni && !v.idLemDelov[d]) break;
          const int32_t u = w + (stavcni ? d : m);
          if (!stavcni && d > 0 && w + d < vhod_.steviloBesed)
            vhod_.izbraniPomen[w + d] = vhod_.izbraniPomen[w];
          TOznakaBesede *c = Najdi(u, v.idLemDelov[d], v.idOznakDelov[d]);
          if (c) {
            sama = sama || c == &v;
            c->idOznake &= ~OZNAKA_ZASTAVICI;
            if (stavcni) {
              c->idOznake |= OZNAKA_OHRANJENA;
              if (c->pomeni[0] == 0 && j_.zbirka)
                c->pomeni[0] = static_cast<uint32_t>(j_.zbirka->VrniParameter(kParameterPomena));
              if (izbrana)
                vhod_.izbranaOznaka[u] = static_cast<int32_t>(c - (vhod_.oznake + vhod_.prvaOznaka[u]));
            } else if (d > 0 && vhod_.izbraniPomen[w]) {
              c->pomeni[0] = static_cast<uint32_t>(vhod_.izbraniPomen[w]);
            }
          }
          const int32_t korak = !c || svojaLema ? 1 : std::max(c->steviloBesed, 1);
          if (stavcni) {
            d += korak;
          } else {
            m += korak;
            ++d;
          }
        }
        if (!sama) v.idOznake = (v.idOznake & ~OZNAKA_ZASTAVICI) | OZNAKA_IZLOCENA;
      }
    }
  }

  // Appends a copy of the reading to word w of the result, with its own
  // further-sense list and without the flag bits: its index, or -1.
  int32_t Dodaj(const TOznakaBesede &o, int32_t w) {
    if (izhod_.ZagotoviOznake(1) != 0) return -1;
    uint32_t *dodatni = nullptr;
    if (o.dodatniPomeni && !(dodatni = TJTKopirajPomene(o.dodatniPomeni))) return -1;
    const int32_t indeks = izhod_.steviloVsehOznak;
    TOznakaBesede &c = izhod_.oznake[indeks];
    SprostiBlok(c.dodatniPomeni);
    c = o;
    c.dodatniPomeni = dodatni;
    c.idOznake &= ~OZNAKA_ZASTAVICI;
    if (JeSestavljena(o)) {
      // What survives of a unit built on this word's reading is the word.
      c.steviloBesed = 1;
      std::fill(c.idLemDelov + 1, c.idLemDelov + kDelov, 0u);
      std::fill(c.idOznakDelov + 1, c.idOznakDelov + kDelov, 0u);
    }
    ++izhod_.steviloVsehOznak;
    ++izhod_.steviloOznak[w];
    return indeks;
  }

  // Starts word w of the result (its choice is its first written reading):
  // the word's readings in the words record and their number.
  int32_t ZacniBesedo(int32_t w, TOznakaBesede *&o) {
    izhod_.steviloOznak[w] = 0;
    izhod_.prvaOznaka[w] = izhod_.steviloVsehOznak;
    izhod_.izbranaOznaka[w] = 0;
    izhod_.izbraniPomen[w] = vhod_.izbraniPomen[w];
    int32_t k;
    BranjaBesede(&vhod_, w, o, k);
    return k;
  }

  // A segment with a clause analysis: the readings the analysis kept, the
  // word's chosen reading first.
  int32_t ZapisiStavcne() {
    for (int32_t i = 0; i < n_; ++i) {
      const int32_t w = prva_ + i;
      TOznakaBesede *o;
      const int32_t k = ZacniBesedo(w, o);
      const int32_t izbrana =
          vhod_.izbranaOznaka[w] >= 0 && vhod_.izbranaOznaka[w] < k ? vhod_.izbranaOznaka[w] : -1;
      // A word the analysis kept no reading of (a unit matched its text)
      // keeps its live ones, rather than reaching the reader with none.
      bool ohranjena = false;
      for (int32_t r = 0; r < k && !ohranjena; ++r)
        ohranjena = (o[r].idOznake & OZNAKA_ZASTAVICI) == OZNAKA_OHRANJENA && !CrkaX(o[r]);
      for (int32_t q = -1; q < k; ++q) {
        const int32_t r = q < 0 ? izbrana : q;
        if (r < 0 || (q >= 0 && r == izbrana)) continue;
        TOznakaBesede &v = o[r];
        if (v.idOznake & OZNAKA_IZLOCENA) {
          v.idOznake &= ~OZNAKA_ZASTAVICI;
          continue;
        }
        if (ohranjena && !(v.idOznake & OZNAKA_OHRANJENA)) continue;
        v.idOznake &= ~OZNAKA_ZASTAVICI;
        if (CrkaX(v)) continue;
        const int32_t c = Dodaj(v, w);
        if (c < 0) return -1;
        if (q < 0 && vhod_.izbraniPomen[w])
          PomenNaprej(izhod_.oznake[c], static_cast<uint32_t>(vhod_.izbraniPomen[w]));
      }
    }
    return 0;
  }

  // Any other segment: every live reading in the words record's order, the
  // one with the word's chosen sense moved to the front.
  int32_t ZapisiOstale() {
    int32_t preskoci = 0;
    for (int32_t i = 0; i < n_; ++i) {
      const int32_t w = prva_ + i;
      TOznakaBesede *o;
      const int32_t k = ZacniBesedo(w, o);
      if (preskoci > 0) {
        // Covered by a multi-word reading written for an earlier word.
        --preskoci;
        for (int32_t r = 0; r < k; ++r) o[r].idOznake &= ~OZNAKA_ZASTAVICI;
        continue;
      }
      for (int32_t r = 0; r < k; ++r) {
        TOznakaBesede &v = o[r];
        const bool izlocena = (v.idOznake & OZNAKA_IZLOCENA) != 0;
        v.idOznake &= ~OZNAKA_ZASTAVICI;
        if (izlocena || CrkaX(v)) continue;
        if (Dodaj(v, w) < 0) return -1;
      }
      const int32_t zapisanih = izhod_.steviloOznak[w];
      if (zapisanih == 0) continue;
      TOznakaBesede *z = izhod_.oznake + izhod_.prvaOznaka[w];
      if (const uint32_t pomen = static_cast<uint32_t>(vhod_.izbraniPomen[w])) {
        for (int32_t r = 0; r < zapisanih; ++r) {
          const int32_t p = NajdiPomen(z[r], pomen);
          if (p < 0) continue;
          if (r > 0) std::swap(z[0], z[r]);
          if (p > 0) {
            NastaviPomen(z[0], p, z[0].VrniPomen(0));
            NastaviPomen(z[0], 0, pomen);
          }
          break;
        }
      }
      if (z[0].steviloBesed > 1) preskoci = z[0].steviloBesed - 1;
    }
    return 0;
  }

  JzAnaliza1 &j_;
  JzPodatkiBesedila &vhod_;
  JzPodatkiBesedila &izhod_;
  int32_t prva_;
  int32_t n_ = 0;
};

}  // namespace

int32_t JzAnaliza1::ZapisiSegment(int32_t j) {
  if (!segmenti || !vhod || !izhod || j < 0 || j >= steviloSegmentov) return -1;
  const T_SEGMENT &s = segmenti[j];
  const int32_t n = izhod->steviloSegmentov;
  if (n < 0 || n >= izhod->kapacitetaSegmentov) return -1;
  izhod->segmentPrvaBeseda[n] = prvaBeseda;
  izhod->segmentSteviloBesed[n] = steviloBesed;
  izhod->segmentBesedilo[n] = s.besediloSegmenta;
  izhod->segmentNadaljevanje[n] = s.pokritost == 2 ? 1 : 0;
  izhod->segmentPovezava[n] = 0;
  if (izhod->DodajSegment() != 0) return -1;
  return JzPisecSegmenta(*this).Zapisi(s.vloga != 0);
}
