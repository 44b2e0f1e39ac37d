// What the sound stages share: new elements that raise the out-of-memory
// exception instead of failing, and the notifier's answers when a sentence
// comes without one.
#pragma once

#include <new>
#include <utility>

#include "base/jedro/status.h"
#include "engine/stopnje/obvestilnik.h"

template <class T, class... A>
T *Nov(A &&...argumenti) {
  T *e = new (std::nothrow) T(std::forward<A>(argumenti)...);
  if (!e) SproziIzjemo(IZJEMA_POMNILNIK);
  return e;
}

// Those of the base notifier without one.
inline int32_t FrekvencaObvestilnika(ROraObvestilnik *o) {
  return o ? o->VrniFrekvencoVzorcenja() : ROraObvestilnik().VrniFrekvencoVzorcenja();
}
inline float GlasnostObvestilnika(ROraObvestilnik *o) {
  return o ? o->VrniGlasnost() : ROraObvestilnik().VrniGlasnost();
}
