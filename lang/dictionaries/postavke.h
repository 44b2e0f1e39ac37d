// Labelled texts as the description and form queries of a collection hand
// them out: items of a kind and the offset of their text in the caller's
// buffer, whose first byte is an empty text; the texts follow it one after
// another, each with its NUL.
#pragma once

#include <cstdint>
#include <cstring>

class RPostavkeBesedil {
 public:
  RPostavkeBesedil(uint64_t *vrste, uint64_t *odmiki, int32_t prostor, char *besedilo, int32_t velikost)
      : vrste_(vrste), odmiki_(odmiki), prostor_(prostor), besedilo_(besedilo), velikost_(velikost) {
    besedilo_[0] = 0;
  }

  // 0; -2 when the item room is used up, -3 when the text would reach the
  // end of the buffer.
  int32_t Dodaj(int64_t vrsta, const char *besedilo) {
    if (stevilo_ >= prostor_ || !vrste_ || !odmiki_) return -2;
    int64_t dolzina = static_cast<int64_t>(std::strlen(besedilo));
    if (odmik_ + dolzina + 1 >= velikost_) return -3;
    vrste_[stevilo_] = static_cast<uint64_t>(vrsta);
    odmiki_[stevilo_] = static_cast<uint64_t>(odmik_);
    std::memcpy(besedilo_ + odmik_, besedilo, static_cast<size_t>(dolzina) + 1);
    odmik_ += dolzina + 1;
    ++stevilo_;
    return 0;
  }
  // An item of the kind with this text is there already.
  bool Ima(int64_t vrsta, const char *besedilo) const {
    for (int32_t k = 0; k < stevilo_; ++k)
      if (vrste_[k] == static_cast<uint64_t>(vrsta) && std::strcmp(besedilo_ + odmiki_[k], besedilo) == 0)
        return true;
    return false;
  }
  int32_t Stevilo() const { return stevilo_; }

 private:
  uint64_t *vrste_;
  uint64_t *odmiki_;
  int32_t prostor_;
  char *besedilo_;
  int64_t velikost_;
  int32_t stevilo_ = 0;
  int64_t odmik_ = 1;
};
