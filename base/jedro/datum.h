// Points in time: milliseconds since 00:00 of the day whose Julian day
// number is 0, on the proleptic Gregorian calendar, UTC throughout.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <type_traits>

#include "base/jedro/element.h"
#include "base/nizi/niz.h"
#include "platform/locale.h"
#include "platform/time.h"

// 1601-01-01 00:00, the origin of FILETIME.
constexpr int64_t DATUM_FILETIME = 0xB531102FE800LL;
constexpr int64_t MS_NA_DAN = 86400000LL;

struct T_DATUM {
  uint16_t milisekunde;
  uint8_t sekunda;
  uint8_t minuta;
  uint8_t ura;
  uint8_t dan;
  uint8_t mesec;  // 1 to 12
  int32_t leto;
};

// The day number of a date. Fields out of range enter the formula as they
// are.
int IzracunajDan(unsigned char dan, unsigned char mesec, int leto);
// The date of a day number; any out-pointer may be null. Always true.
bool RazcleniDan(int dan, unsigned char *danVMesecu, unsigned char *mesec, int *leto);
// The fields of a time stamp (not before day 0); any out-pointer may be null.
bool RazcleniCas(int64_t vrednost, unsigned char *danVMesecu, unsigned char *mesec, int *leto,
                 unsigned char *ura, unsigned char *minuta, unsigned char *sekunda,
                 unsigned short *milisekunde);
// Day of the year and daylight saving are left 0.
bool PretvoriVTm(int64_t vrednost, struct tm *tm);
bool PretvoriVSystemTime(int64_t vrednost, SYSTEMTIME *st);

// strftime over a broken-down time: writes at most `prostor` characters
// with the terminator and returns the count without it, or 0 when the text
// does not fit or the format holds an unknown directive.
size_t FormatirajTm(char *izhod, size_t prostor, const char *format, const struct tm *tm, _locale_t locale);
size_t FormatirajTm(char16_t *izhod, size_t prostor, const char16_t *format, const struct tm *tm,
                    _locale_t locale);

// A time stamp formatted with strftime directives; returns the length. A
// format that yields nothing, or holds an unknown directive, gives an empty
// string.
size_t FormatirajCas(int64_t vrednost, RNizA &izhod, const char *format, _locale_t locale = nullptr);
size_t FormatirajCas(int64_t vrednost, RNizU &izhod, const char16_t *format, _locale_t locale = nullptr);
RNizA FormatirajCas(int64_t vrednost, const char *format, _locale_t locale = nullptr);
RNizU FormatirajCas(int64_t vrednost, const char16_t *format, _locale_t locale = nullptr);

// The current time, UTC.
int64_t VrniTrenutniCas();

class RDatum : public RElement {
 public:
  RDatum() : vrednost(0) {}
  // Any integer is a value on the scale (not an OLE date).
  template <class I, std::enable_if_t<std::is_integral_v<I>, int> = 0>
  RDatum(I v) : vrednost(static_cast<int64_t>(v)) {}
  RDatum(unsigned char dan, unsigned char mesec, int leto, unsigned char ura = 0, unsigned char minuta = 0,
         unsigned char sekunda = 0, unsigned short milisekunde = 0)
      : vrednost(Izracunaj(dan, mesec, leto, ura, minuta, sekunda, milisekunde)) {}
  explicit RDatum(const T_DATUM &d)
      : vrednost(Izracunaj(d.dan, d.mesec, d.leto, d.ura, d.minuta, d.sekunda, d.milisekunde)) {}
  explicit RDatum(const SYSTEMTIME &st);
  explicit RDatum(const FILETIME &ft);
  // An OLE automation date, to whole seconds. A value outside the OLE range
  // (years 100 to 9999, or not a number) gives INT64_MIN, the library's
  // mark for a time it does not have.
  explicit RDatum(double oleDatum);

  int64_t vrednost;

 private:
  static int64_t Izracunaj(unsigned char dan, unsigned char mesec, int leto, unsigned char ura,
                           unsigned char minuta, unsigned char sekunda, unsigned short ms) {
    int64_t v = IzracunajDan(dan, mesec, leto);
    return ((v * 24 + ura) * 60 + minuta) * 60000 + sekunda * 1000LL + ms;
  }
};
