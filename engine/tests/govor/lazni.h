// Scripted parts for the thread and driver tests: an analyser that makes
// numbered sentences on cue, pass-through stages with delays and failures,
// and a writer that records what reaches it.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/govor/niti.h"
#include "engine/interface/govor.h"
#include "engine/interface/obvestilnikakcij.h"
#include "engine/model/elementi/zvocni.h"

namespace lazni {

// A sentence whose first element carries its number as its one sample.
inline ROraPoved *NovaPoved(int indeks, int elementov = 1) {
  auto *p = new ROraPoved;
  T_ORAVZOREC16M v = static_cast<T_ORAVZOREC16M>(indeks);
  p->elementi.DodajElement(new ROraElZvocniZapis(&v, 1, {0, 1}));
  for (int i = 1; i < elementov; ++i) p->elementi.DodajElement(new ROraElFonem(1, {0, 1}));
  return p;
}

// The number NovaPoved gave the sentence; -1 when it has none.
inline int Indeks(const ROraPoved *p) {
  if (!p || !p->elementi.VrniPrvo()) return -1;
  auto *z = dynamic_cast<const ROraElZvocniZapis *>(p->elementi.VrniPrvo()->vrednost);
  return z && z->vzorci.VrniStevilo() ? z->vzorci[0] : -1;
}

// Makes sentences by a script of calls; past the script, the end of the
// text. A step marked `cakaj` waits for Spusti (or the stop, or `najdlje`).
class RAnalizator {
 public:
  struct T_KORAK {
    int povedi;
    int32_t status = 0;
    bool cakaj = false;
  };

  RAnalizator() = default;
  // n sentences, one a call, then the end of the text.
  explicit RAnalizator(int n, int elementov = 1) : elementov(elementov) {
    for (int i = 0; i < n; ++i) koraki.push_back({1});
  }

  void Ustavi() {
    std::lock_guard l(m_);
    ustavljen_.store(true);
    cv_.notify_all();
  }
  void PocistiUstavitev() { ustavljen_.store(false); }
  bool JeUstavljen() const { return ustavljen_.load(); }

  int32_t RazcleniBesedilo(RDinTabela<ROraPoved *> &izhod, ROraObvestilnik *) {
    izhod.OdstraniVse();
    klici.fetch_add(1);
    if (korak_ >= koraki.size()) return ORA_E_KONEC_BESEDILA;
    T_KORAK k = koraki[korak_++];
    if (k.cakaj) {
      std::unique_lock l(m_);
      bool spuscen = cv_.wait_for(l, najdlje, [&] { return spusti_ > 0 || ustavljen_.load(); });
      if (spuscen && !ustavljen_.load()) --spusti_;
      if (!spuscen) pretecen.store(true);
    }
    if (ustavljen_.load()) return ORA_E_PREKINJENO;
    for (int i = 0; i < k.povedi; ++i) izhod.Dodaj(NovaPoved(naslednja_++, elementov));
    return k.status;
  }

  // Lets one waiting step go.
  void Spusti() {
    std::lock_guard l(m_);
    ++spusti_;
    cv_.notify_all();
  }

  std::vector<T_KORAK> koraki;
  int elementov = 1;
  std::chrono::milliseconds najdlje{10000};
  std::atomic<int> klici{0};
  std::atomic<bool> pretecen{false};  // a waiting step went on by itself

 private:
  size_t korak_ = 0;
  int naslednja_ = 0;
  std::atomic<bool> ustavljen_{false};
  int spusti_ = 0;
  std::mutex m_;
  std::condition_variable cv_;
};

using RNitAnalizatorja = ROraNitAnalizatorT<RAnalizator>;

// Stands for a stage: waits `zamik` at every element (the stop flag is read
// between them), then appends one sample of its own, so that the writer's
// bytes show which stages ran and in what order. It fails at the sentence
// numbered `napakaPri` with `napaka`.
class RStopnja : public ROraStopnja {
 public:
  explicit RStopnja(int id, std::chrono::microseconds zamik = {})
      : ROraStopnja(-1, -1), id(id), zamik(zamik) {}

  int32_t ObdelajPoved() override {
    int i = Indeks(VrniPoved());
    if (i == napakaPri) return napaka;
    int32_t s = ROraStopnja::ObdelajPoved();
    if (s < 0) return s;
    T_ORAVZOREC16M v = static_cast<T_ORAVZOREC16M>(i * 31 + id * 7 + 1);
    VrniPoved()->elementi.DodajElement(new ROraElZvocniZapis(&v, 1, {0, 1}));
    obdelanih.fetch_add(1);
    return 0;
  }
  int32_t ObdelajElement() override {
    if (zamik.count() > 0) {
      if (vrtenje) {
        auto konec = std::chrono::steady_clock::now() + zamik;
        while (std::chrono::steady_clock::now() < konec) {
        }
      } else {
        std::this_thread::sleep_for(zamik);
      }
    }
    return ROraStopnja::ObdelajElement();
  }

  int id;
  std::chrono::microseconds zamik;
  bool vrtenje = false;  // busy work instead of sleeping
  int napakaPri = -1;
  int32_t napaka = ORA_E_NI_DIFONA;
  std::atomic<int> obdelanih{0};
};

// Records the samples of every sentence it is given. `obZacetku` (on the
// driver's thread) may ask for an abort or a skip and returns the status to
// give instead of writing (0 to write); a pending abort or skip makes it
// drop the sentence, as a writer that polls its caller does.
class RZapisovalnik : public ROraStopnja {
 public:
  RZapisovalnik() : ROraStopnja(-1, 6) {}

  int32_t ObdelajPoved() override {
    int i = Indeks(VrniPoved());
    zacete.push_back(i);
    if (obZacetku) {
      int32_t s = obZacetku(i);
      if (s != 0) return s;
    }
    if (auto *o = dynamic_cast<ROraObvestilnikAkcij *>(obvestilnik_)) {
      int64_t k;
      if (o->JePrekinjen() || o->VrniPreskok(&k)) return ORA_E_PREKINJENO;
    }
    for (auto *v = VrniPoved()->elementi.VrniPrvo(); v; v = v->naslednje)
      if (auto *z = dynamic_cast<ROraElZvocniZapis *>(v->vrednost))
        bajti.append(reinterpret_cast<const char *>(z->vzorci.VrniElemente()),
                     z->vzorci.VrniStevilo() * sizeof(T_ORAVZOREC16M));
    zapisane.push_back(i);
    return ROraStopnja::ObdelajPoved();
  }

  std::function<int32_t(int)> obZacetku;
  std::vector<int> zacete;
  std::vector<int> zapisane;
  std::string bajti;
};

// Remembers the counts its skips were reported with.
class RObvestilnik : public ROraObvestilnikAkcij {
 public:
  std::vector<int64_t> koncani;
  std::function<void(int64_t)> poPreskoku;

 protected:
  void ObPreskoku(int64_t zahtevano) override {
    koncani.push_back(zahtevano);
    if (poPreskoku) poPreskoku(zahtevano);
  }
};

// Takes the sentences numbered `od` to `do_` - 1 from a thread, in order.
inline void VzemiZaporedoma(ROraNitStopnjaOsn &nit, int od, int do_, uint32_t milisekund) {
  for (int i = od; i < do_; ++i) {
    ROraPoved *p = nullptr;
    ASSERT_EQ(nit.VzemiPoved(&p, milisekund), 0) << "sentence " << i;
    EXPECT_EQ(Indeks(p), i);
    delete p;
  }
}

// The threads of this process.
inline size_t SteviloNiti() {
  size_t n = 0;
  for (auto &e : std::filesystem::directory_iterator("/proc/self/task")) {
    (void)e;
    ++n;
  }
  return n;
}

// Whether the process is back to `n` threads within a few seconds: a thread
// whose end was waited for may still be leaving the system for a moment.
inline bool NazajNa(size_t n) {
  auto konec = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (SteviloNiti() > n) {
    if (std::chrono::steady_clock::now() > konec) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// Waits (at most a few seconds) until `pogoj` holds.
template <class F>
bool Pocakaj(F pogoj) {
  auto konec = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!pogoj()) {
    if (std::chrono::steady_clock::now() > konec) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace lazni
