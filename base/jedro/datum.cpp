/*
 * Converts between millisecond time stamps and calendar fields, and formats them with strftime
 * directives. A stamp splits into a day number and a remainder within the day, and integer
 * formulas turn day numbers into dates and back. SYSTEMTIME and OLE dates pass through those
 * formulas, while FILETIME needs just another unit and origin. Formatting a stamp fills a struct
 * tm, measures the text in one pass and writes it in a second; a caller's fixed buffer is filled
 * in a single pass. One set of templates serves both character widths.
 */
#include "base/jedro/datum.h"

#include <cmath>
#include <cstring>

#include "platform/oleaut_time.h"

// The year is counted from March, which puts the leap day at its end; January and February belong
// to the year before. clen is the number of days before the month: 0 for March, 31 for April, 306
// for January. For 1 January 2000 y is 1999, and the sum is 1 + 306 + 36159 + 693960 + 1721119 =
// 2451545.
int IzracunajDan(unsigned char dan, unsigned char mesec, int leto) {
  int y = leto, clen;
  if (mesec <= 2) {
    y = leto - 1;
    clen = (153 * mesec + 1379) / 5;
  } else {
    clen = (153 * mesec - 457) / 5;
  }
  // The products come before the divisions by 4, which keeps the leap days: 1461 * 99 / 4 is
  // 36159, while 99 years of 365 days are 36135.
  return dan + clen + 1461 * (y % 100) / 4 + 146097 * (y / 100) / 4 + 1721119;
}

// Undoes IzracunajDan in quarter days: takes off the centuries (b), then the years of the century
// (e), then the months counted from March (g). Day 2451545 gives b = 19, e = 99, f = 1535 and g =
// 10, so day 1 of month 1; g of 10 or more lies in the next calendar year, hence 2000.
bool RazcleniDan(int dan, unsigned char *danVMesecu, unsigned char *mesec, int *leto) {
  int a = 4 * dan - 6884476;
  int b = (a - 1) / 146097;
  a -= 146097 * b;
  int c = ((a - 1) / 4) * 4;
  int e = (c + 3) / 1461;
  c -= 1461 * e;
  int f = ((c + 7) / 4) * 5;
  int g = (f - 3) / 153;
  if (danVMesecu) *danVMesecu = static_cast<unsigned char>((f - 153 * g + 2) / 5);
  if (mesec) *mesec = static_cast<unsigned char>(g < 10 ? g + 3 : g - 9);
  if (leto) *leto = 100 * b + e + (g >= 10 ? 1 : 0);
  return true;
}

bool RazcleniCas(int64_t vrednost, unsigned char *danVMesecu, unsigned char *mesec, int *leto,
                 unsigned char *ura, unsigned char *minuta, unsigned char *sekunda,
                 unsigned short *milisekunde) {
  int dan = static_cast<int>(vrednost / MS_NA_DAN);
  RazcleniDan(dan, danVMesecu, mesec, leto);
  if (!ura && !minuta && !sekunda && !milisekunde) return true;
  // The rest is below 86400000, so it fits 32 bits and the hours need no remainder: 45296789 gives
  // 12:34:56.789.
  int32_t r = static_cast<int32_t>(vrednost - dan * MS_NA_DAN);
  if (milisekunde) *milisekunde = static_cast<unsigned short>(r % 1000);
  if (sekunda) *sekunda = static_cast<unsigned char>(r / 1000 % 60);
  if (minuta) *minuta = static_cast<unsigned char>(r / 60000 % 60);
  if (ura) *ura = static_cast<unsigned char>(r / 3600000);
  return true;
}

namespace {
// Day number 0 was a Monday; Sunday counts 0.
int DanVTednu(int64_t vrednost) {
  // Day 2451545 leaves 5 after division by 7, which becomes 6, a Saturday.
  int dan = static_cast<int>(vrednost / MS_NA_DAN);
  return (dan % 7 + 1) % 7;
}
}  // namespace

bool PretvoriVTm(int64_t vrednost, struct tm *tm) {
  unsigned char d, m, h, mi, s;
  int y;
  RazcleniCas(vrednost, &d, &m, &y, &h, &mi, &s, nullptr);
  // Clearing the whole structure also covers members a platform adds to struct tm and the
  // assignments below do not name.
  std::memset(tm, 0, sizeof(*tm));
  tm->tm_sec = s;
  tm->tm_min = mi;
  tm->tm_hour = h;
  tm->tm_mday = d;
  tm->tm_mon = m - 1;
  tm->tm_year = y - 1900;
  tm->tm_wday = DanVTednu(vrednost);
  return true;
}

bool PretvoriVSystemTime(int64_t vrednost, SYSTEMTIME *st) {
  unsigned char d, m, h, mi, s;
  unsigned short ms;
  int y;
  RazcleniCas(vrednost, &d, &m, &y, &h, &mi, &s, &ms);
  st->wYear = static_cast<WORD>(y);
  st->wMonth = m;
  st->wDay = d;
  st->wHour = h;
  st->wMinute = mi;
  st->wSecond = s;
  st->wMilliseconds = ms;
  st->wDayOfWeek = static_cast<WORD>(DanVTednu(vrednost));
  return true;
}

// wDayOfWeek is not read, since the date itself fixes the weekday.
RDatum::RDatum(const SYSTEMTIME &st)
    : vrednost(Izracunaj(static_cast<unsigned char>(st.wDay), static_cast<unsigned char>(st.wMonth), st.wYear,
                         static_cast<unsigned char>(st.wHour), static_cast<unsigned char>(st.wMinute),
                         static_cast<unsigned char>(st.wSecond), st.wMilliseconds)) {}

RDatum::RDatum(const FILETIME &ft) {
  // The high half is widened before the shift; shifting a 32-bit value by 32 is undefined.
  int64_t v = static_cast<int64_t>((static_cast<uint64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime);
  // FILETIME counts units of 100 ns, 10000 to the millisecond; the remainder is dropped.
  vrednost = v / 10000 + DATUM_FILETIME;
}

// The mark is set first and stays when the conversion refuses the value.
RDatum::RDatum(double oleDatum) : vrednost(INT64_MIN) {
  SYSTEMTIME st;
  if (VariantTimeToSystemTime(oleDatum, &st)) vrednost = RDatum(st).vrednost;
}

int64_t VrniTrenutniCas() {
  FILETIME ft;
  GetSystemTimeAsFileTime(&ft);
  return RDatum(ft).vrednost;
}

// ---- strftime ----

namespace {

// Indexed by tm_wday, Sunday first. The short forms are the first three letters of these names.
const char *const kDnevi[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
const char *const kMeseci[] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};

// Writes as much as fits and counts everything, so that the caller learns
// the full length.
template <class C>
struct Pisec {
  C *izhod;
  size_t prostor;  // characters that may be written before the terminator
  size_t n = 0;

  // n goes on counting past the limit, and with prostor 0 the buffer is not touched, so izhod may
  // then be null.
  void Enota(C c) {
    if (n < prostor) izhod[n] = c;
    ++n;
  }
  // The step through unsigned char keeps a byte above 127 from being sign-extended in a wider
  // unit.
  void Znak(char c) { Enota(static_cast<C>(static_cast<unsigned char>(c))); }
  void Besedilo(const char *s, size_t najvec = SIZE_MAX) {
    for (size_t i = 0; s[i] && i < najvec; ++i) Znak(s[i]);
  }
  // At least `sirina` digits, filled with `polnilo` (0 for none).
  void Stevilo(long long v, int sirina, char polnilo = '0') {
    // Room for the 20 digits of the largest 64-bit number; they are produced lowest first and
    // written backwards.
    char buf[24];
    int k = 0;
    bool negativno = v < 0;
    unsigned long long u = static_cast<unsigned long long>(v);
    // Negated as unsigned, so that the smallest long long has a magnitude too. The sign does not
    // count towards the width: -5 at width 2 gives "-05".
    if (negativno) u = 0ULL - u;
    do {
      buf[k++] = static_cast<char>('0' + u % 10);
      u /= 10;
    } while (u);
    if (negativno) Znak('-');
    if (polnilo)
      for (int i = k; i < sirina; ++i) Znak(polnilo);
    while (k) Znak(buf[--k]);
  }
};

// Weeks of an ISO year: 53 when it begins on a Thursday, or on a Wednesday
// in a leap year.
int IsoTednov(long long y) {
  // p is the weekday of 31 December, Sunday 0. For 2020 it is 2510 % 7 = 4, a Thursday, so that
  // year has 53 weeks.
  auto p = [](long long l) { return ((l + l / 4 - l / 100 + l / 400) % 7 + 7) % 7; };
  return 52 + (p(y) == 4 || p(y - 1) == 3 ? 1 : 0);
}

void IsoTeden(const struct tm *tm, long long *leto, int *teden) {
  long long y = tm->tm_year + 1900LL;
  int pon = (tm->tm_wday + 6) % 7;  // Monday 0
  // Friday 1 January 2021 gives (0 - 4 + 10) / 7 = 0 and so falls into week 53 of 2020; Monday 30
  // December 2024 gives 53, more than that year's 52, and becomes week 1 of 2025.
  int t = (tm->tm_yday - pon + 10) / 7;
  if (t < 1) {
    --y;
    t = IsoTednov(y);
  } else if (t > IsoTednov(y)) {
    ++y;
    t = 1;
  }
  *leto = y;
  *teden = t;
}

// Declared ahead because the composite directives call back into it.
template <class C>
bool Izpisi(Pisec<C> &p, const C *format, const struct tm *tm);

// The composite directives are spelled in narrow text.
template <class C>
bool IzpisiSestavljeno(Pisec<C> &p, const char *format, const struct tm *tm) {
  // The longest composite below takes 23 units and a terminator; a new one must fit in here as
  // well.
  C sirok[48];
  size_t i = 0;
  for (; format[i]; ++i) sirok[i] = static_cast<C>(format[i]);
  sirok[i] = C();
  return Izpisi(p, static_cast<const C *>(sirok), tm);
}

template <class C>
bool Izpisi(Pisec<C> &p, const C *format, const struct tm *tm) {
  // Keeps the table indexes in range whatever the caller's fields hold: weekday -1 reads as 6. The
  // numeric month directive still prints tm_mon as given.
  int wday = ((tm->tm_wday % 7) + 7) % 7, mon = ((tm->tm_mon % 12) + 12) % 12;
  long long leto = tm->tm_year + 1900LL;
  for (const C *f = format; *f; ++f) {
    if (*f != C('%')) {
      p.Enota(*f);
      continue;
    }
    ++f;
    bool lojtra = false;
    if (*f == C('#')) {
      lojtra = true;
      ++f;
    }
    // The modifiers are skipped without effect. '#' has to stand before them, so "%E#d" is
    // rejected.
    if (*f == C('E') || *f == C('O')) ++f;
    // With '#', numbers lose their leading zeros.
    auto stevilo = [&](long long v, int sirina) { p.Stevilo(v, lojtra ? 1 : sirina); };
    switch (static_cast<char16_t>(*f)) {
      case u'a': p.Besedilo(kDnevi[wday], 3); break;
      case u'A': p.Besedilo(kDnevi[wday]); break;
      case u'b':
      case u'h': p.Besedilo(kMeseci[mon], 3); break;
      case u'B': p.Besedilo(kMeseci[mon]); break;
      case u'c':
        if (!IzpisiSestavljeno(p, lojtra ? "%A, %B %#d, %Y %H:%M:%S" : "%m/%d/%y %H:%M:%S", tm)) return false;
        break;
      case u'C': stevilo(leto / 100, 2); break;
      case u'd': stevilo(tm->tm_mday, 2); break;
      // The result may be dropped here, as the text consists of directives known to the switch.
      case u'D': IzpisiSestavljeno(p, "%m/%d/%y", tm); break;
      case u'e': p.Stevilo(tm->tm_mday, 2, lojtra ? 0 : ' '); break;
      case u'F': IzpisiSestavljeno(p, "%Y-%m-%d", tm); break;
      case u'g':
      case u'G':
      case u'V': {
        long long il;
        int it;
        IsoTeden(tm, &il, &it);
        if (*f == C('g'))
          stevilo(il % 100, 2);
        else if (*f == C('G'))
          stevilo(il, 1);
        else
          stevilo(it, 2);
        break;
      }
      case u'H': stevilo(tm->tm_hour, 2); break;
      // Hours 0 and 12 both show as 12, and 13 shows as 1.
      case u'I': stevilo(tm->tm_hour % 12 ? tm->tm_hour % 12 : 12, 2); break;
      case u'j': stevilo(tm->tm_yday + 1, 3); break;
      case u'm': stevilo(tm->tm_mon + 1, 2); break;
      case u'M': stevilo(tm->tm_min, 2); break;
      case u'n': p.Znak('\n'); break;
      case u'p': p.Besedilo(tm->tm_hour < 12 ? "AM" : "PM"); break;
      case u'r': IzpisiSestavljeno(p, "%I:%M:%S %p", tm); break;
      case u'R': IzpisiSestavljeno(p, "%H:%M", tm); break;
      case u'S': stevilo(tm->tm_sec, 2); break;
      case u't': p.Znak('\t'); break;
      case u'T': IzpisiSestavljeno(p, "%H:%M:%S", tm); break;
      case u'u': stevilo(wday ? wday : 7, 1); break;
      // Counts the Sundays so far. If 1 January is a Saturday, it gives (0 + 7 - 6) / 7 = 0 and
      // the next day (1 + 7 - 0) / 7 = 1.
      case u'U': stevilo((tm->tm_yday + 7 - wday) / 7, 2); break;
      case u'w': stevilo(wday, 1); break;
      case u'W': stevilo((tm->tm_yday + 7 - (wday + 6) % 7) / 7, 2); break;
      case u'x':
        if (!IzpisiSestavljeno(p, lojtra ? "%A, %B %#d, %Y" : "%m/%d/%y", tm)) return false;
        break;
      case u'X': IzpisiSestavljeno(p, "%H:%M:%S", tm); break;
      // The second remainder brings negative years into 0 to 99: -1 gives 99.
      case u'y': stevilo(((leto % 100) + 100) % 100, 2); break;
      case u'Y': stevilo(leto, 1); break;
      // The library's times are UTC.
      case u'z': p.Besedilo("+0000"); break;
      case u'Z': p.Besedilo("UTC"); break;
      case u'%': p.Znak('%'); break;
      // Leaving at a final '%' also keeps f from stepping past the terminator.
      default: return false;  // unknown directive, or '%' at the end
    }
  }
  return true;
}

// The full length of the text, or -1 for a format the run time rejects.
template <class C>
long long Oblikuj(C *izhod, size_t prostor, const C *format, const struct tm *tm) {
  // One place is held back for the terminator, which is left to the callers.
  Pisec<C> p{izhod, prostor ? prostor - 1 : 0};
  if (!format || !tm || !Izpisi(p, format, tm)) return -1;
  return static_cast<long long>(p.n);
}

template <class C>
size_t FormatirajTmV(C *izhod, size_t prostor, const C *format, const struct tm *tm) {
  if (!izhod || !prostor) return 0;
  long long n = Oblikuj(izhod, prostor, format, tm);
  // Text of exactly `prostor` characters is already too long, since the terminator needs a place.
  // The partial text is then discarded.
  if (n < 0 || static_cast<size_t>(n) >= prostor) {
    izhod[0] = C();
    return 0;
  }
  izhod[n] = C();
  return static_cast<size_t>(n);
}

template <class C, class S>
size_t FormatirajCasV(int64_t vrednost, S &izhod, const C *format) {
  struct tm tm;
  PretvoriVTm(vrednost, &tm);
  // Measure first: a format whose text is empty must end with an empty
  // string, not grow the buffer for ever.
  long long n = Oblikuj(static_cast<C *>(nullptr), 0, format, &tm);
  // A rejected format (-1) and an empty text (0) end the same way.
  if (n <= 0) {
    izhod.Pripravi(0);
    izhod.NastaviDolzino(0);
    return 0;
  }
  size_t m = static_cast<size_t>(n);
  C *p = izhod.Pripravi(m < 128 ? 128 : m);
  // The size m + 1 lets exactly the m measured characters through.
  Oblikuj(p, m + 1, format, &tm);
  izhod.NastaviDolzino(m);
  return m;
}

}  // namespace

// The locale is not used: day and month names come out in English.
size_t FormatirajTm(char *izhod, size_t prostor, const char *format, const struct tm *tm, _locale_t) {
  return FormatirajTmV(izhod, prostor, format, tm);
}

size_t FormatirajTm(char16_t *izhod, size_t prostor, const char16_t *format, const struct tm *tm, _locale_t) {
  return FormatirajTmV(izhod, prostor, format, tm);
}

size_t FormatirajCas(int64_t vrednost, RNizA &izhod, const char *format, _locale_t) {
  return FormatirajCasV(vrednost, izhod, format);
}

size_t FormatirajCas(int64_t vrednost, RNizU &izhod, const char16_t *format, _locale_t) {
  return FormatirajCasV(vrednost, izhod, format);
}

RNizA FormatirajCas(int64_t vrednost, const char *format, _locale_t locale) {
  RNizA s;
  FormatirajCas(vrednost, s, format, locale);
  return s;
}

RNizU FormatirajCas(int64_t vrednost, const char16_t *format, _locale_t locale) {
  RNizU s;
  FormatirajCas(vrednost, s, format, locale);
  return s;
}
