/*
 * Deep copy, move, destruction and ordering for a list whose nodes each own their element.
 * Comparison walks both lists in step, passes over elements that do not count, and is settled by
 * the first difference or by the list that ends first.
 */
#include "engine/model/poved/seznam.h"

#include "engine/model/elementi/krmilni.h"
#include "engine/model/elementi/zvocni.h"

ROraSeznamElementov::ROraSeznamElementov(const ROraSeznamElementov &drugi) : RSeznam() {
  for (V *v = drugi.VrniPrvo(); v; v = v->naslednje)
    DodajElement(v->vrednost ? v->vrednost->Kopiraj() : nullptr);
}

ROraSeznamElementov::ROraSeznamElementov(ROraSeznamElementov &&drugi) noexcept : RSeznam() {
  this->stevilo_ = drugi.stevilo_;
  this->prvo_ = drugi.prvo_;
  this->zadnje_ = drugi.zadnje_;
  // The source ends up empty, so its destructor does not delete the elements that now belong here.
  drugi.stevilo_ = 0;
  drugi.prvo_ = nullptr;
  drugi.zadnje_ = nullptr;
}

// Emptied here because a virtual call made from the base destructor no longer reaches this class's
// UniciVozlisce.
ROraSeznamElementov::~ROraSeznamElementov() { OdstraniVse(); }

void ROraSeznamElementov::UniciVozlisce(V *vozlisce) {
  delete vozlisce->vrednost;
  RSeznam::UniciVozlisce(vozlisce);
}

namespace {
// The next node from v on that counts for the order.
const TVozlisceSeznama<ROraElement *> *Stetega(const TVozlisceSeznama<ROraElement *> *v) {
  while (v && !dynamic_cast<const ROraElStavek *>(v->vrednost) &&
         !dynamic_cast<const ROraElFonem *>(v->vrednost))
    v = v->naslednje;
  return v;
}
}  // namespace

int ROraSeznamElementov::Primerjaj(const ROraSeznamElementov &drugi) const {
  const V *a = VrniPrvo(), *b = drugi.VrniPrvo();
  for (;;) {
    a = Stetega(a);
    b = Stetega(b);
    if (!a) return b ? -1 : 0;
    if (!b) return 1;
    auto *sa = dynamic_cast<const ROraElStavek *>(a->vrednost);
    auto *sb = dynamic_cast<const ROraElStavek *>(b->vrednost);
    if (sa && sb) {
      // Flags 0x22 and 0x02 both mask to 0x02 and count as equal.
      uint32_t x = sa->zastavice & 0x1e, y = sb->zastavice & 0x1e;
      if (x != y) return x < y ? -1 : 1;
    } else if (!sa && !sb) {
      // Stetega stops only at sentence starts and phonemes, so what is no sentence start can be
      // cast without a check.
      T_ORAFONEM x = static_cast<const ROraElFonem *>(a->vrednost)->koda;
      T_ORAFONEM y = static_cast<const ROraElFonem *>(b->vrednost)->koda;
      if (x != y) return x < y ? -1 : 1;
    } else {
      return sa ? -1 : 1;
    }
    a = a->naslednje;
    b = b->naslednje;
  }
}
