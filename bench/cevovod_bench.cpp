// The speaking driver over stand-in stages: 200 sentences through 7 stages
// of 5 ms of work each, pipelined against in-thread; and how long an abort
// takes to end a call whose stages spend 50 ms on every element, asked for
// directly and found only by polling (as a host that must be asked is).
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "engine/interface/elementi.h"
#include "engine/interface/govor.h"

namespace {

using Ura = std::chrono::steady_clock;

double Ms(Ura::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Gives `povedi` sentences of `elementov` elements, one a call.
class RAnalizator {
 public:
  RAnalizator(int povedi, int elementov) : povedi_(povedi), elementov_(elementov) {}
  void Ustavi() { ustavljen_.store(true, std::memory_order_relaxed); }
  void PocistiUstavitev() { ustavljen_.store(false, std::memory_order_relaxed); }
  bool JeUstavljen() const { return ustavljen_.load(std::memory_order_relaxed); }
  int32_t RazcleniBesedilo(RDinTabela<ROraPoved *> &izhod, ROraObvestilnik *) {
    izhod.OdstraniVse();
    if (narejenih_ >= povedi_) return ORA_E_KONEC_BESEDILA;
    auto *p = new ROraPoved;
    for (int i = 0; i < elementov_; ++i) p->elementi.DodajElement(new ROraElFonem(1, {0, 1}));
    izhod.Dodaj(p);
    ++narejenih_;
    return 0;
  }

 private:
  int povedi_, elementov_, narejenih_ = 0;
  std::atomic<bool> ustavljen_{false};
};

// Busy work for a fixed time on every element.
class RStopnja : public ROraStopnja {
 public:
  explicit RStopnja(std::chrono::microseconds delo) : ROraStopnja(-1, -1), delo_(delo) {}
  int32_t ObdelajElement() override {
    auto konec = Ura::now() + delo_;
    while (Ura::now() < konec) {
    }
    return ROraStopnja::ObdelajElement();
  }

 private:
  std::chrono::microseconds delo_;
};

// Requests that only its poll finds, as a speech-API site's.
class RObvestilnikSPovprasevanjem : public ROraObvestilnikAkcij {
 public:
  std::atomic<bool> zahtevano{false};
  int32_t PreveriAkcije() override {
    RCakalnik k(&zaklep_);
    if (zahtevano.load()) prekinjen_ = true;
    return 0;
  }
};

constexpr size_t kKapacitete[7] = {2, 2, 1, 1, 1, 1, 1};

double Govori(int povedi, int elementov, std::chrono::microseconds delo, bool cevovodno) {
  std::vector<RStopnja *> st;
  T_STOPNJAGOVORA opis[7];
  for (int i = 0; i < 7; ++i) {
    st.push_back(new RStopnja(delo));
    opis[i] = {st.back(), kKapacitete[i]};
  }
  ROraStopnja zapisovalnik(-1, 6);
  RAnalizator an(povedi, elementov);
  ROraNitAnalizatorT<RAnalizator> nit(&an);
  ROraObvestilnikAkcij o;
  ROraGovor g(opis, 7, &zapisovalnik);
  auto t0 = Ura::now();
  T_IZIDGOVORA izid = g.Govori(nit, &o, cevovodno);
  double ms = Ms(Ura::now() - t0);
  if (izid.vrsta != IZID_KONCANO || nit.VrniStevec() != static_cast<uint64_t>(povedi))
    std::printf("  unexpected end: kind %d\n", izid.vrsta);
  for (RStopnja *s : st) delete s;
  return ms;
}

// From the request until the call has returned with every thread ended.
double Prekinitev(bool povprasevanje, std::chrono::milliseconds po) {
  std::vector<RStopnja *> st;
  T_STOPNJAGOVORA opis[7];
  for (int i = 0; i < 7; ++i) {
    st.push_back(new RStopnja(std::chrono::milliseconds(50)));
    opis[i] = {st.back(), kKapacitete[i]};
  }
  ROraStopnja zapisovalnik(-1, 6);
  RAnalizator an(100, 8);
  ROraNitAnalizatorT<RAnalizator> nit(&an);
  RObvestilnikSPovprasevanjem o;
  ROraGovor g(opis, 7, &zapisovalnik);
  Ura::time_point konec;
  std::thread klic([&] {
    g.Govori(nit, &o, true);
    konec = Ura::now();
  });
  std::this_thread::sleep_for(po);
  auto zahteva = Ura::now();
  if (povprasevanje)
    o.zahtevano.store(true);
  else
    o.Prekini();
  klic.join();
  for (RStopnja *s : st) delete s;
  return Ms(konec - zahteva);
}

}  // namespace

int main() {
  std::printf("cores: %u\n", std::thread::hardware_concurrency());

  std::printf("200 sentences, 7 stages of 5 ms each (busy work):\n");
  std::vector<double> cev, niti;
  for (int k = 0; k < 3; ++k) {
    cev.push_back(Govori(200, 1, std::chrono::milliseconds(5), true));
    niti.push_back(Govori(200, 1, std::chrono::milliseconds(5), false));
  }
  std::sort(cev.begin(), cev.end());
  std::sort(niti.begin(), niti.end());
  std::printf("  pipelined  %.0f ms (best of 3: %.0f)\n", cev[1], cev[0]);
  std::printf("  in-thread  %.0f ms (best of 3: %.0f)\n", niti[1], niti[0]);
  std::printf("  speed-up   %.2fx (median)   goal: at least 3x on 4 or more cores\n", niti[1] / cev[1]);

  std::printf("abort latency, 7 stages of 50 ms per element, 10 runs each:\n");
  for (bool povprasevanje : {false, true}) {
    std::vector<double> t;
    for (int k = 0; k < 10; ++k)
      t.push_back(Prekinitev(povprasevanje, std::chrono::milliseconds(200 + 37 * k)));
    std::sort(t.begin(), t.end());
    std::printf("  %-22s median %.1f ms, worst %.1f ms   goal: at most 150 ms\n",
                povprasevanje ? "found by polling:" : "asked directly:", t[t.size() / 2], t.back());
  }
  return 0;
}
