// Handle owners and the synchronisation objects of the library: events,
// mutexes (every lock of the system), semaphores, waitable timers and
// directory change notifications, with the scoped waiter and the waits on
// several objects.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/jedro/element.h"
#include "base/jedro/status.h"
#include "platform/kernel.h"

// Owns one handle; null and INVALID_HANDLE_VALUE both mean none.
class RSisElement : public virtual RElement {
 public:
  explicit RSisElement(HANDLE h = INVALID_HANDLE_VALUE) : rocaj(h) {}
  // Duplicates the other's handle (not inheritable).
  RSisElement(const RSisElement &drugi);
  RSisElement &operator=(const RSisElement &) = delete;
  ~RSisElement() override;

  // Takes h over; an old handle is not closed.
  virtual int32_t Prevzemi(HANDLE h);
  // Gives the handle up to the caller.
  virtual HANDLE Izpusti();
  // 0 closed, OPOMBA_NIROCAJA nothing (left) to close.
  virtual int32_t Zapri();
  virtual int32_t Podvoji(bool dedovan, HANDLE *izhod);

  HANDLE Rocaj() const { return rocaj; }
  bool ImaRocaj() const { return rocaj != nullptr && rocaj != INVALID_HANDLE_VALUE; }

 protected:
  // Closes the handle with `zapri`: 0 closed, OPOMBA_NIROCAJA nothing (left)
  // to close.
  int32_t ZapriRocaj(BOOL (*zapri)(HANDLE));

  HANDLE rocaj;
};

class RSinhronizator : public RSisElement {
 public:
  using RSisElement::RSisElement;
  RSinhronizator(const RSinhronizator &drugi) = default;
  ~RSinhronizator() override;

  // Release or signal.
  virtual int32_t Sprosti() = 0;
  // 0 signalled, OPOMBA_ZAPUSCENO an abandoned mutex (now held),
  // NAPAKA_CASOVNAOMEJITEV time-out.
  virtual int32_t Cakaj(DWORD milisekund);
};

// Event. Flags: bit 0 initially signalled, bit 1 manual reset.
class RDogodek : public RSinhronizator {
 public:
  explicit RDogodek(uint32_t zastavice, const char16_t *ime = nullptr);
  explicit RDogodek(HANDLE h) : RSinhronizator(h) {}

  int32_t Sprosti() override;
  int32_t Ponastavi();
  int32_t Utripni();
};

// Mutex, the library's lock. Flag bit 0: the creating thread owns it at once.
class RNevarenOdsek : public RSinhronizator {
 public:
  explicit RNevarenOdsek(uint32_t zastavice = 0, const char16_t *ime = nullptr);
  explicit RNevarenOdsek(HANDLE h) : RSinhronizator(h) {}

  int32_t Sprosti() override;
};

class RSemafor : public RSinhronizator {
 public:
  RSemafor(LONG zacetno, LONG najvec, const char16_t *ime = nullptr);
  explicit RSemafor(HANDLE h) : RSinhronizator(h) {}

  int32_t Sprosti() override;  // one unit
};

// Directory change notification. Flags: bit 16 the whole subtree; bits 17 to
// 21 the changes of file names, directory names, attributes, size and last
// write; bit 22 security.
class RNadzornikImenika : public RSinhronizator {
 public:
  RNadzornikImenika(const char16_t *pot, uint32_t zastavice);
  explicit RNadzornikImenika(HANDLE h) : RSinhronizator(h) {}
  ~RNadzornikImenika() override;

  int32_t Zapri() override;
  // Re-arms the notification for the next change.
  int32_t Sprosti() override;
};

// Waitable timer whose completion runs ObdelajProzenje in the arming thread,
// during one of its alertable waits. Flag bit 1: manual reset.
class RCasomer : public RSinhronizator {
 public:
  explicit RCasomer(uint32_t zastavice, const char16_t *ime = nullptr);
  explicit RCasomer(HANDLE h) : RSinhronizator(h) {}
  ~RCasomer() override;

  int32_t Zapri() override;
  // Fires the timer at once.
  int32_t Sprosti() override;
  // Negative: relative to now; positive: milliseconds since 1601-01-01 UTC.
  // Period in milliseconds, 0 for once.
  int32_t Nastavi(int64_t milisekund, LONG obdobje);
  int32_t Preklici();
  virtual void ObdelajProzenje(FILETIME) {}

 private:
  static void Prozenje(void *casomer, DWORD nizki, DWORD visoki);
};

// Holds a synchroniser for the length of a block.
class RCakalnik : public RElement {
 public:
  explicit RCakalnik(RSinhronizator *s, bool cakaj = true);
  RCakalnik(const RCakalnik &) = delete;
  RCakalnik &operator=(const RCakalnik &) = delete;
  ~RCakalnik() override;

 private:
  RSinhronizator *sinhronizator_;
  size_t stevec_ = 0;
};

// Waits on up to 64 synchronisers at once and releases what it acquired.
class RMultiCakalnik : public RElement {
 public:
  RMultiCakalnik(RSinhronizator **objekti, size_t n, bool cakaj);
  // The objects up to the first null (the first is always taken); no wait.
  template <class... Ostali>
  explicit RMultiCakalnik(RSinhronizator *prvi, Ostali... ostali)
      : RMultiCakalnik(Seznam{prvi, static_cast<RSinhronizator *>(ostali)...}) {}
  RMultiCakalnik(const RMultiCakalnik &) = delete;
  RMultiCakalnik &operator=(const RMultiCakalnik &) = delete;
  ~RMultiCakalnik() override;

  // Waits for one (vse false) or all (vse true); `indeks` gets the object
  // that ended the wait. 0, OPOMBA_ZAPUSCENO for an abandoned mutex, or the
  // failure.
  int32_t Cakaj(DWORD milisekund, bool vse, size_t *indeks);
  // Releases every object acquired: 0, or OPOMBA_DELNOSPROSCENO when a release
  // failed.
  int32_t Sprosti();

  size_t Stevilo() const { return n_; }
  bool Pridobljen(size_t i) const { return i < n_ && pridobljeni_[i]; }

 private:
  struct Seznam {
    RSinhronizator *objekti[MAXIMUM_WAIT_OBJECTS + 1];
    size_t n;
    template <class... T>
    explicit Seznam(T... o) : objekti{o...}, n(0) {
      static_assert(sizeof...(T) <= MAXIMUM_WAIT_OBJECTS, "at most 64 objects");
      n = 1;  // the first always counts
      while (n < sizeof...(T) && objekti[n]) ++n;
    }
  };
  explicit RMultiCakalnik(const Seznam &s);
  void Pripravi(RSinhronizator *const *objekti, size_t n);

  RSinhronizator **objekti_ = nullptr;
  HANDLE *rocaji_ = nullptr;
  bool *pridobljeni_ = nullptr;
  size_t n_ = 0;
};

struct T_ROCAJI {
  HANDLE *rocaji;
  DWORD n;
};

// The same wait on a plain handle array, without acquisition flags.
int32_t PocakajNaVec(const T_ROCAJI &skupina, bool vse, DWORD milisekund, DWORD *indeks);
