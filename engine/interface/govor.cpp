#include "engine/interface/govor.h"

#include "base/porocila/izjeme.h"

namespace {

// A status the status rule counts as a failure: the end of the text and a
// stop are none.
bool JeNapaka(int32_t s) { return s < 0 && s != ORA_E_PREKINJENO && s != ORA_E_KONEC_BESEDILA; }

T_IZIDGOVORA Napaka(T_DELGOVORA del, int32_t status, size_t stopnja = 0) {
  T_IZIDGOVORA izid;
  izid.vrsta = IZID_NAPAKA;
  izid.del = del;
  izid.stopnja = stopnja;
  izid.status = status;
  return izid;
}

// The sentence to go on from after a skip of `stevilo` from the one after
// the `zapisanih` written: back past the first sentence is the first.
uint64_t PoPreskoku(uint64_t zapisanih, int64_t stevilo) {
  if (stevilo < 0) {
    uint64_t nazaj = static_cast<uint64_t>(-(stevilo + 1)) + 1;
    return nazaj > zapisanih ? 0 : zapisanih - nazaj;
  }
  uint64_t naprej = static_cast<uint64_t>(stevilo);
  return naprej > UINT64_MAX - zapisanih ? UINT64_MAX : zapisanih + naprej;
}

// The stage threads of one call, each built on the one before it.
class RNitiStopenj {
 public:
  RNitiStopenj(const RDinTabela<T_STOPNJAGOVORA> &stopnje, ROraNitStopnjaOsn *analizator) {
    if (niti_.Rezerviraj(stopnje.VrniStevilo(), true) < 0) SproziIzjemo(IZJEMA_POMNILNIK);
    ROraNitStopnjaOsn *zgornja = analizator;
    for (const T_STOPNJAGOVORA &s : stopnje) {
      auto *nit = new (std::nothrow) ROraNitStopnja(s.stopnja, zgornja, s.kapaciteta);
      if (!nit) SproziIzjemo(IZJEMA_POMNILNIK);
      niti_.Dodaj(nit);
      zgornja = nit;
    }
  }
  RNitiStopenj(const RNitiStopenj &) = delete;
  RNitiStopenj &operator=(const RNitiStopenj &) = delete;
  // Each deletes the sentences left in its ring.
  ~RNitiStopenj() {
    UstaviInPocakaj();
    for (size_t i = niti_.VrniStevilo(); i-- > 0;) delete niti_[i];
  }

  // From first to last; the first that cannot start ends it with its index.
  int32_t Zazeni(ROraObvestilnik *obvestilnik, size_t *neuspela) {
    for (size_t i = 0; i < niti_.VrniStevilo(); ++i) {
      int32_t s = niti_[i]->Zazeni(obvestilnik, 0, 0);
      if (s < 0) {
        *neuspela = i;
        return s;
      }
    }
    return 0;
  }
  // Stops them from last to first, then waits for each, last to first: a
  // stopped thread ends, which wakes the one behind it.
  void UstaviInPocakaj() {
    for (size_t i = niti_.VrniStevilo(); i-- > 0;) niti_[i]->Ustavi();
    for (size_t i = niti_.VrniStevilo(); i-- > 0;) niti_[i]->Pocakaj();
  }
  void NastaviStevec(uint64_t stevec) {
    for (ROraNitStopnja *n : niti_) n->NastaviStevec(stevec);
  }

  size_t Stevilo() const { return niti_.VrniStevilo(); }
  ROraNitStopnja *operator[](size_t i) const { return niti_[i]; }

 private:
  RDinTabela<ROraNitStopnja *> niti_;
};

}  // namespace

ROraGovor::ROraGovor(const T_STOPNJAGOVORA *stopnje, size_t n, ROraStopnja *zapisovalnik)
    : zapisovalnik_(zapisovalnik) {
  if (!stopnje) n = 0;
  if (n && stopnje_.Rezerviraj(n, true) < 0) SproziIzjemo(IZJEMA_POMNILNIK);
  for (size_t i = 0; i < n; ++i) stopnje_.Dodaj(stopnje[i]);
}

T_IZIDGOVORA ROraGovor::Govori(ROraNitAnalizatorOsn &analizator, ROraObvestilnikAkcij *obvestilnik,
                               bool cevovodno) {
  // One stage object on two threads would race with itself.
  bool dobro = obvestilnik && zapisovalnik_ && stopnje_.VrniStevilo() > 0;
  for (size_t i = 0; dobro && i < stopnje_.VrniStevilo(); ++i) {
    ROraStopnja *s = stopnje_[i].stopnja;
    dobro = s && s != zapisovalnik_;
    for (size_t j = 0; dobro && j < i; ++j) dobro = stopnje_[j].stopnja != s;
  }
  if (!dobro) return Napaka(DEL_KLIC, NAPAKA_ARGUMENT);

  // The writer runs on this thread, so its stop flag is this call's to clear.
  zapisovalnik_->PocistiUstavitev();
  int32_t s = analizator.Zazeni(static_cast<ROraObvestilnik *>(obvestilnik), 0, 0);
  if (s < 0) return Napaka(DEL_ANALIZATOR, s);
  return cevovodno ? Cevovodno(analizator, obvestilnik) : VNiti(analizator, obvestilnik);
}

int32_t ROraGovor::Zapisi(ROraPoved *poved, ROraObvestilnik *obvestilnik) {
  int32_t s = zapisovalnik_->ZacniPoved(poved, obvestilnik);
  if (s >= 0 && s != ORA_S_PRESKOCENO) s = zapisovalnik_->ObdelajPoved();
  delete poved;
  return s;
}

T_IZIDGOVORA ROraGovor::Cevovodno(ROraNitAnalizatorOsn &analizator, ROraObvestilnikAkcij *obvestilnik) {
  RNitiStopenj niti(stopnje_, &analizator);
  ROraNitStopnja *zadnja = niti[niti.Stevilo() - 1];
  HANDLE zahteva = obvestilnik->VrniDogodekZahtev();
  T_IZIDGOVORA izid;

  obvestilnik->PreveriAkcije();
  size_t neuspela = 0;
  int32_t s = niti.Zazeni(obvestilnik, &neuspela);
  if (s < 0) izid = Napaka(DEL_STOPNJA, s, neuspela);
  uint64_t zapisanih = 0;
  while (s >= 0) {
    if (obvestilnik->JePrekinjen()) {
      izid.vrsta = IZID_USTAVLJENO;
      break;
    }
    int64_t preskok = 0;
    if (obvestilnik->VrniPreskok(&preskok)) {
      // The analyser goes on; only the stage threads start again, from the
      // new sentence, with their rings emptied.
      niti.UstaviInPocakaj();
      zapisanih = PoPreskoku(zapisanih, preskok);
      analizator.NastaviStevec(zapisanih);
      niti.NastaviStevec(zapisanih);
      s = niti.Zazeni(obvestilnik, &neuspela);
      obvestilnik->KoncajPreskok(preskok);
      if (s < 0) izid = Napaka(DEL_STOPNJA, s, neuspela);
      continue;
    }
    ROraPoved *poved = nullptr;
    s = zadnja->VzemiPoved(&poved, CAS_POVPRASEVANJA, zahteva);
    if (s == NAPAKA_CASOVNAOMEJITEV) {
      obvestilnik->PreveriAkcije();
      s = 0;
      continue;
    }
    if (s == ORA_E_KONEC_BESEDILA) break;
    if (s == ORA_E_PREKINJENO) {
      // A part upstream stopped or failed; the status rule below tells.
      izid.vrsta = IZID_USTAVLJENO;
      break;
    }
    if (s < 0) {
      izid = Napaka(DEL_STOPNJA, s, niti.Stevilo() - 1);
      break;
    }
    s = Zapisi(poved, obvestilnik);
    if (s >= 0) {
      ++zapisanih;
    } else if (s == ORA_E_PREKINJENO) {
      // The writer saw an abort or a skip: the next turn carries it out.
      s = 0;
    } else {
      izid = Napaka(DEL_ZAPISOVALNIK, s);
    }
  }

  analizator.UstaviAnalizo();
  niti.UstaviInPocakaj();
  analizator.Pocakaj();

  for (size_t i = niti.Stevilo(); i-- > 0;) {
    int32_t status = niti[i]->VrniStatus();
    if (JeNapaka(status)) return Napaka(DEL_STOPNJA, status, i);
  }
  if (JeNapaka(analizator.VrniStatus())) return Napaka(DEL_ANALIZATOR, analizator.VrniStatus());
  return izid;
}

T_IZIDGOVORA ROraGovor::VNiti(ROraNitAnalizatorOsn &analizator, ROraObvestilnikAkcij *obvestilnik) {
  // No thread of theirs clears the stop flags here, and an earlier call may
  // have left them set.
  for (const T_STOPNJAGOVORA &st : stopnje_) st.stopnja->PocistiUstavitev();
  HANDLE zahteva = obvestilnik->VrniDogodekZahtev();
  T_IZIDGOVORA izid;
  uint64_t zapisanih = 0;
  for (;;) {
    obvestilnik->PreveriAkcije();
    if (obvestilnik->JePrekinjen()) {
      izid.vrsta = IZID_USTAVLJENO;
      break;
    }
    int64_t preskok = 0;
    if (obvestilnik->VrniPreskok(&preskok)) {
      // Counted from the sentences written, as in the pipelined mode, so
      // that a skip of 0 repeats the sentence the writer was stopped in.
      zapisanih = PoPreskoku(zapisanih, preskok);
      analizator.NastaviStevec(zapisanih);
      obvestilnik->KoncajPreskok(preskok);
    }
    ROraPoved *poved = nullptr;
    int32_t s = analizator.VzemiPoved(&poved, CAS_POVPRASEVANJA, zahteva);
    if (s == NAPAKA_CASOVNAOMEJITEV) continue;
    if (s == ORA_E_KONEC_BESEDILA) break;
    if (s == ORA_E_PREKINJENO) {
      izid.vrsta = IZID_USTAVLJENO;  // the analyser's own status tells below
      break;
    }
    if (s < 0) {
      izid = Napaka(DEL_ANALIZATOR, s);
      break;
    }
    size_t i = 0;
    for (; i < stopnje_.VrniStevilo(); ++i) {
      ROraStopnja *st = stopnje_[i].stopnja;
      int32_t z = st->ZacniPoved(poved, obvestilnik);
      if (z < 0 || z == ORA_S_PRESKOCENO) continue;
      z = st->ObdelajPoved();
      if (z < 0) {
        izid = Napaka(DEL_STOPNJA, z, i);
        break;
      }
    }
    if (izid.vrsta == IZID_NAPAKA) {
      delete poved;
      break;
    }
    s = Zapisi(poved, obvestilnik);
    if (s >= 0) {
      ++zapisanih;
    } else if (s != ORA_E_PREKINJENO) {
      izid = Napaka(DEL_ZAPISOVALNIK, s);
      break;
    }
  }

  analizator.UstaviAnalizo();
  analizator.Pocakaj();
  if (izid.vrsta != IZID_NAPAKA && JeNapaka(analizator.VrniStatus()))
    return Napaka(DEL_ANALIZATOR, analizator.VrniStatus());
  return izid;
}
