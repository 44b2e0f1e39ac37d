#include "engine/stopnje/izgovorjava/izgovorjava.h"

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

}  // namespace

int32_t NaglasiBesedo(ROraElBeseda &beseda, ROraObvestilnik *obvestilnik, RTJTZbirka *zbirka,
                      const char16_t *besedilo, size_t n) {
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
    if (globina < NAJVEC_PREDPON)
      for (; p < STEVILO_PREDPON; ++p)
        if ((dolzina = Predpona(TabelaPredpon[p].predpona, t, m)) != 0) break;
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
    NaglasiPoPravilih(naglas);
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
