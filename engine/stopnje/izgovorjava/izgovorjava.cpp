#include "engine/stopnje/izgovorjava/izgovorjava.h"

#include <cstring>

#include "base/nizi/pretvorbe.h"
#include "engine/interface/status.h"
#include "engine/model/jezik/crke.h"
#include "engine/model/jezik/knjiznica.h"
#include "engine/stopnje/izgovorjava/naglasevanje.h"
#include "engine/stopnje/izgovorjava/pretvorba.h"
#include "engine/stopnje/izgovorjava/tabele.h"
#include "lang/interface/poizvedbe.h"
#include "lang/interface/zbirkarocaj.h"

namespace {

// The units of the prefix when the text begins with it (without case) and
// a character follows; else 0.
size_t Predpona(const char16_t *predpona, const char16_t *besedilo, size_t n) {
  size_t i = 0;
  for (; predpona[i]; ++i)
    if (i >= n || ZloziZnak(besedilo[i], nullptr) != predpona[i]) return 0;
  // The rest must begin a character of its own.
  return i < n && !JeKombiniranoZnamenje(besedilo[i]) ? i : 0;
}

bool ImaZloge(const RNizU &s) {
  for (size_t i = 0; i < s.VrniDolzino(); ++i)
    if (s[i] == u'|') return true;
  return false;
}

ROraElBeseda::T_ELEMENT *PrvoBranje(ROraElBeseda &beseda) {
  return beseda.branja.VrniStevilo() ? &beseda.branja[0] : nullptr;
}

// The accented form of the rest of a word after a prefix: the collection's
// form, unless the rest carries accent marks of its own (which win over a
// form that spells it); then the notifier's, unless the rest's own marks
// were taken. True when one was found.
bool NaglasiOstanek(ROraElBeseda &beseda, ROraObvestilnik *obvestilnik, RTJTZbirka *zbirka,
                    const char16_t *ostanek, size_t n, RNizU &naglas, int32_t &vir) {
  naglas.NastaviDolzino(0);
  ROraElBeseda::T_ELEMENT *branje = PrvoBranje(beseda);
  bool neujema = false;
  if (zbirka) {
    TOznakaBesede o;
    if (TJTPoisciBesedo(zbirka, ostanek, n, &o, 1, 0) > 0) {
      if (VrniNaglasVNiz(zbirka, naglas, JeVeljavnoBranje(o) ? IdNaglasaBranja(o) : 0) >= 0) {
        neujema = !NaglasCrkujeBesedo(naglas.VrniNiz(), naglas.VrniDolzino(), ostanek, n);
        vir = ROraElBeseda::NAGLAS_KNJIZNICA;
      }
      if (IdOznakeBranja(o) >= 0 && branje && branje->idOznake < 0) {
        branje->idOznake = IdOznakeBranja(o);
        PreberiMsd(zbirka, branje->idOznake, branje->msd);
        if (branje->idLeme == 0 && IdLemeBranja(o) > 0 &&
            VrniLemoVNiz(zbirka, branje->lema, IdLemeBranja(o), ostanek, n) >= 0)
          branje->idLeme = IdLemeBranja(o);
      }
      TJTSprostiOznake(&o, 1);
    }
  }
  if (!neujema && ImaNaglasnaZnamenja(ostanek, n)) {
    naglas.Nastavi(ostanek, n);
    if (!ImaZloge(naglas)) OznaciZloge(naglas);
    vir = ROraElBeseda::NAGLAS_BESEDILO;
    return true;
  }
  if (obvestilnik) {
    RNizU odgovor;
    if (obvestilnik->VrniNaglas(odgovor, ostanek, n, branje ? branje->msd : PRAZNA_MSD) >= 0 &&
        !odgovor.JePrazen()) {
      naglas = std::move(odgovor);
      vir = ROraElBeseda::NAGLAS_OBVESTILNIK;
    }
  }
  return !naglas.JePrazen();
}

// One prefix taken off the word: where its rest begins and the next prefix
// to try at its level.
struct T_OKVIR {
  size_t zacetek;
  size_t naslednja;
  size_t predpona;
};

// The word's accented form: the forms of the first `stevilo` prefixes
// taken, then the rest's.
void Sestavi(ROraElBeseda &beseda, const T_OKVIR *okvirji, size_t stevilo, const RNizU &ostanek) {
  RNizU naglas;
  for (size_t k = 0; k < stevilo; ++k) {
    naglas.Dodaj(TabelaPredpon[okvirji[k].predpona].naglas, SIZE_MAX);
    naglas.Dodaj(u"|", 1);
  }
  naglas.Dodaj(ostanek.VrniNiz(), ostanek.VrniDolzino());
  beseda.naglas = std::move(naglas);
}

// The form of the reading's lemma from the collection's paradigm that the
// rules of readings compare: the present first person singular of a verb,
// the genitive singular of a neuter noun (kolo, kolesa; vreme, vremena);
// empty when it has none.
void Sedanjik(RTJTZbirka *zbirka, const ROraElBeseda::T_ELEMENT &branje, char16_t (&izhod)[64], size_t &n) {
  n = 0;
  if (!zbirka || branje.idLeme <= 0) return;
  char oznaka[DOLZINA_MSD] = "Gppspe-------------";
  if (branje.msd[0] == 'S' && branje.msd[2] == 's') {
    std::memcpy(oznaka, "S-ser", 5);
    oznaka[1] = branje.msd[1];
  } else if (branje.msd[0] != 'G') {
    return;
  }
  uint32_t id = 0;
  if (zbirka->VrniIdOznake(oznaka, &id) != 0) return;
  if (TJTTvoriObliko(zbirka, branje.idLeme, static_cast<int32_t>(id), izhod, 64, nullptr, 0) != 0) return;
  while (n < 64 && izhod[n]) ++n;
}

// Whether the rule accents keep a word whole though a prefix begins it:
// the rest is a word of the collection of another part of speech than the
// word's reading ("pol|je" is no half of "je").
bool PredponaNiDel(RTJTZbirka *zbirka, const ROraElBeseda::T_ELEMENT *branje, const char16_t *ostanek,
                   size_t n) {
  if (!zbirka || !branje || branje->msd[0] == '-') return false;
  TOznakaBesede o;
  if (TJTPoisciBesedo(zbirka, ostanek, n, &o, 1, 0) <= 0) return false;
  char msd[DOLZINA_MSD];
  const bool drug = PreberiMsd(zbirka, IdOznakeBranja(o), msd) && msd[0] != branje->msd[0];
  TJTSprostiOznake(&o, 1);
  return drug;
}

// The e of a masculine noun's nominative that its genitive drops (konec,
// konca; pes, psa) is a schwa: it becomes "ə" in the syllabified form.
void PomicniSamoglasnik(RTJTZbirka *zbirka, const ROraElBeseda::T_ELEMENT &branje, RNizU &naglas) {
  const char *m = branje.msd;
  if (!zbirka || m[0] != 'S' || m[2] != 'm' || m[3] != 'e' || (m[4] != 'i' && m[4] != 't') ||
      branje.idLeme <= 0)
    return;
  // The word's letters and where each stands in the syllabified form.
  char16_t crke[64];
  size_t mesta[64], n = 0;
  for (size_t i = 0; i < naglas.VrniDolzino() && n < 64; ++i)
    if (naglas[i] != u'|') {
      crke[n] = ZloziZnak(naglas[i], nullptr);
      mesta[n++] = i;
    }
  if (n < 3 || n >= 63 || crke[n - 2] != u'e' || branje.lema.VrniDolzino() != n) return;
  for (size_t i = 0; i < n; ++i)
    if (ZloziZnak(branje.lema[i], nullptr) != crke[i]) return;
  char oznaka[DOLZINA_MSD] = "S-mer--------------";
  oznaka[1] = m[1];
  uint32_t id = 0;
  char16_t rodilnik[64];
  if (zbirka->VrniIdOznake(oznaka, &id) != 0 ||
      TJTTvoriObliko(zbirka, branje.idLeme, static_cast<int32_t>(id), rodilnik, 64, nullptr, 0) != 0)
    return;
  // The genitive: the letters without the e, and a.
  for (size_t i = 0; i + 2 < n; ++i)
    if (ZloziZnak(rodilnik[i], nullptr) != crke[i]) return;
  if (ZloziZnak(rodilnik[n - 2], nullptr) != crke[n - 1] || rodilnik[n - 1] != u'a' || rodilnik[n] != 0)
    return;
  naglas[mesta[n - 2]] = u'ə';
}

}  // namespace

int32_t NaglasiBesedo(ROraElBeseda &beseda, ROraObvestilnik *obvestilnik, RTJTZbirka *zbirka,
                      const char16_t *besedilo, size_t n, RTJTZbirka *vzorci) {
  n = DolzinaDo(besedilo, n);
  // The prefixes are tried depth first, as a nesting of at most
  // NAJVEC_PREDPON levels: a level whose prefixes all fail gives the next
  // prefix of the level above its turn.
  T_OKVIR okvirji[NAJVEC_PREDPON + 1];
  size_t globina = 0;
  okvirji[0] = {0, 0, 0};
  RNizU naglas;
  int32_t vir = ROraElBeseda::NAGLAS_NI;
  for (;;) {
    T_OKVIR &okvir = okvirji[globina];
    const char16_t *t = besedilo + okvir.zacetek;
    const size_t m = n - okvir.zacetek;
    size_t dolzina = 0, p = okvir.naslednja;
    const bool poPravilih = !obvestilnik && !zbirka;
    if (globina < NAJVEC_PREDPON)
      for (; p < STEVILO_PREDPON; ++p) {
        dolzina = Predpona(TabelaPredpon[p].predpona, t, m);
        if (dolzina && poPravilih && PredponaNiDel(vzorci, PrvoBranje(beseda), t + dolzina, m - dolzina))
          dolzina = 0;
        if (dolzina) break;
      }
    if (dolzina) {
      okvir.naslednja = p + 1;
      okvir.predpona = p;
      if (NaglasiOstanek(beseda, obvestilnik, zbirka, t + dolzina, m - dolzina, naglas, vir)) {
        Sestavi(beseda, okvirji, globina + 1, naglas);
        beseda.virNaglasa = vir;
        return 0;
      }
      okvirji[++globina] = {okvir.zacetek + dolzina, 0, 0};
      continue;
    }
    if (obvestilnik || zbirka) {
      if (globina == 0) return ORA_E_NI_PODATKA;
      --globina;
      continue;
    }
    // By rule; a word the library cannot divide is one syllable.
    naglas.Nastavi(t, m);
    if (!ImaZloge(naglas)) OznaciZloge(naglas);
    T_ORAOBLIKA oblika;
    oblika.zaPredpono = globina > 0;
    char16_t sedanjik[64];
    if (const ROraElBeseda::T_ELEMENT *branje = PrvoBranje(beseda)) {
      oblika.msd = branje->msd;
      oblika.lema = branje->lema.VrniNiz();
      oblika.dolzinaLeme = branje->lema.VrniDolzino();
      Sedanjik(vzorci, *branje, sedanjik, oblika.dolzinaSedanjika);
      oblika.sedanjik = sedanjik;
      if (globina == 0) PomicniSamoglasnik(vzorci, *branje, naglas);
    }
    NaglasiPoPravilih(naglas, &oblika);
    Sestavi(beseda, okvirji, globina, naglas);
    beseda.virNaglasa = ROraElBeseda::NAGLAS_SESTAVLJEN;
    return 0;
  }
}

void IzgovoriBesedo(ROraElBeseda &beseda, ROraObvestilnik *obvestilnik, const char16_t *besedilo, size_t n) {
  if (beseda.virIzgovarjave == ROraElBeseda::IZGOVARJAVA_PODANA) return;
  const ROraElBeseda::T_ELEMENT *branje = PrvoBranje(beseda);
  const char *msd = branje ? branje->msd : PRAZNA_MSD;
  if (obvestilnik && beseda.virNaglasa != ROraElBeseda::NAGLAS_BESEDILO) {
    RNizF fonemi;
    if (obvestilnik->VrniIzgovarjavo(fonemi, besedilo, DolzinaDo(besedilo, n), msd) >= 0) {
      beseda.izgovarjava = std::move(fonemi);
      beseda.virIzgovarjave = ROraElBeseda::IZGOVARJAVA_OBVESTILNIK;
      return;
    }
  }
  PretvoriVFoneme(beseda.izgovarjava, beseda.naglas.VrniNiz(), beseda.naglas.VrniDolzino(),
                  branje && branje->lemaSPoslevnico, msd);
  beseda.virIzgovarjave = ROraElBeseda::IZGOVARJAVA_PRAVILA;
}
