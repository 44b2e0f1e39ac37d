/*
 * Checks the conversions between calendar dates, day numbers, a 64-bit count of milliseconds, and
 * the forms FILETIME, SYSTEMTIME, struct tm and OLE date. RDatum turns its arguments into the
 * count, which is the day number times MS_NA_DAN plus the milliseconds of the day; RazcleniCas,
 * the Pretvori functions and FormatirajCas lead back out of it. The day numbers are checked on
 * their own first, since later tests build expected values from them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/jedro/datum.h"
#include "platform/oleaut_time.h"

namespace {

TEST(Datum, DayNumbersOfKnownDates) {
  // Julian day numbers, with the Gregorian calendar carried back to year 1. 1 March 2000 is 31 +
  // 29 = 60 days after 1 January, so 2000 has to count as a leap year.
  struct {
    int d, m, y, dan;
  } primeri[] = {
      {1, 1, 2000, 2451545}, {1, 1, 1601, 2305814},   {1, 3, 2000, 2451605},
      {1, 1, 1970, 2440588}, {31, 12, 9999, 5373484}, {1, 1, 1, 1721426},
  };
  for (auto &p : primeri) {
    EXPECT_EQ(IzracunajDan(p.d, p.m, p.y), p.dan) << p.d << '.' << p.m << '.' << p.y;
    unsigned char d = 0, m = 0;
    int y = 0;
    EXPECT_TRUE(RazcleniDan(p.dan, &d, &m, &y));
    EXPECT_EQ(d, p.d);
    EXPECT_EQ(m, p.m);
    EXPECT_EQ(y, p.y);
  }
  EXPECT_TRUE(RazcleniDan(2451545, nullptr, nullptr, nullptr));
}

TEST(Datum, EveryDateOfYearsOneTo9999RoundTrips) {
  static const int dolzine[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The first value comes from the function itself, so this loop proves only that days follow one
  // another; the table above pins the start to 1721426.
  int pricakovan = IzracunajDan(1, 1, 1);
  for (int y = 1; y <= 9999; ++y) {
    bool prestopno = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    for (int m = 1; m <= 12; ++m) {
      int konec = dolzine[m - 1] + (m == 2 && prestopno);
      for (int d = 1; d <= konec; ++d, ++pricakovan) {
        int dan = IzracunajDan(static_cast<unsigned char>(d), static_cast<unsigned char>(m), y);
        // ASSERT stops at the first wrong day instead of reporting up to 3.6 million of them.
        ASSERT_EQ(dan, pricakovan) << d << '.' << m << '.' << y;  // consecutive days
        unsigned char dd, mm;
        int yy;
        RazcleniDan(dan, &dd, &mm, &yy);
        ASSERT_TRUE(dd == d && mm == m && yy == y) << d << '.' << m << '.' << y;
      }
    }
  }
}

TEST(Datum, FileTimeEpochAndItsFields) {
  EXPECT_EQ(RDatum(0).vrednost, 0);  // an integer, never an OLE date
  EXPECT_EQ(RDatum(DATUM_FILETIME).vrednost, DATUM_FILETIME);
  FILETIME nic{0, 0};
  // Day 2305814, 1 January 1601, times 86400000 milliseconds is 199222329600000, which is this
  // constant.
  EXPECT_EQ(RDatum(nic).vrednost, 0xB531102FE800LL);
  EXPECT_EQ(RDatum(nic).vrednost, DATUM_FILETIME);
  EXPECT_EQ(RDatum(1, 1, 1601).vrednost, DATUM_FILETIME);
  unsigned char d, m, h, mi, s;
  unsigned short ms;
  int y;
  RazcleniCas(DATUM_FILETIME, &d, &m, &y, &h, &mi, &s, &ms);
  EXPECT_EQ(std::vector<int>({d, m, y, h, mi, s, ms}), std::vector<int>({1, 1, 1601, 0, 0, 0, 0}));

  // The 100-nanosecond remainder is dropped: 12345 ms and 6789 units.
  uint64_t v = 123456789ULL + (uint64_t(1) << 40) * 10000;
  FILETIME ft{static_cast<DWORD>(v), static_cast<DWORD>(v >> 32)};
  EXPECT_EQ(RDatum(ft).vrednost, DATUM_FILETIME + (int64_t(1) << 40) + 12345);
}

TEST(Datum, FieldsOfATimeStamp) {
  RDatum t(31, 12, 2023, 23, 59, 59, 999);
  // The last millisecond of a day is one less than the start of the next.
  EXPECT_EQ(t.vrednost, (IzracunajDan(31, 12, 2023) + 1) * MS_NA_DAN - 1);
  unsigned char d, m, h, mi, s;
  unsigned short ms;
  int y;
  RazcleniCas(t.vrednost, &d, &m, &y, &h, &mi, &s, &ms);
  EXPECT_EQ(std::vector<int>({d, m, y, h, mi, s, ms}), std::vector<int>({31, 12, 2023, 23, 59, 59, 999}));
  RazcleniCas(t.vrednost, nullptr, nullptr, nullptr, nullptr, nullptr, &s, nullptr);
  EXPECT_EQ(s, 59);

  T_DATUM z{999, 59, 59, 23, 31, 12, 2023};
  EXPECT_EQ(RDatum(z).vrednost, t.vrednost);
  SYSTEMTIME st;
  EXPECT_TRUE(PretvoriVSystemTime(t.vrednost, &st));
  EXPECT_EQ(st.wYear, 2023);
  EXPECT_EQ(st.wMonth, 12);
  EXPECT_EQ(st.wDay, 31);
  EXPECT_EQ(st.wDayOfWeek, 0);  // a Sunday
  EXPECT_EQ(st.wMilliseconds, 999);
  st.wDayOfWeek = 5;  // ignored
  EXPECT_EQ(RDatum(st).vrednost, t.vrednost);
}

TEST(Datum, WeekdayIsMondayOnNewYear2024) {
  int64_t v = RDatum(1, 1, 2024).vrednost;
  struct tm tm;
  EXPECT_TRUE(PretvoriVTm(v, &tm));
  EXPECT_EQ(tm.tm_wday, 1);
  EXPECT_EQ(tm.tm_year, 124);
  EXPECT_EQ(tm.tm_mon, 0);
  EXPECT_EQ(tm.tm_mday, 1);
  EXPECT_EQ(tm.tm_yday, 0);
  EXPECT_EQ(tm.tm_isdst, 0);
  SYSTEMTIME st;
  PretvoriVSystemTime(v, &st);
  EXPECT_EQ(st.wDayOfWeek, 1);
}

TEST(Datum, Formatting) {
  // 3723004 is 01:02:03.004: 3600000 + 120000 + 3000 + 4.
  int64_t v = static_cast<int64_t>(IzracunajDan(5, 7, 2021)) * MS_NA_DAN + 3723004;
  RNizA a;
  EXPECT_EQ(FormatirajCas(v, a, "%Y-%m-%d %H:%M:%S"), 19u);
  EXPECT_STREQ(a.VrniNiz(), "2021-07-05 01:02:03");
  RNizU u;
  EXPECT_EQ(FormatirajCas(v, u, u"%Y-%m-%d %H:%M:%S"), 19u);
  EXPECT_EQ(std::u16string(u.VrniNiz()), u"2021-07-05 01:02:03");

  // '#' drops leading zeros and chooses the long form of %c and %x. With day of the year 0 and
  // Monday as weekday 1, %U is (0 + 7 - 1) / 7 = 0, while %W, whose weeks start on Monday, is (0 +
  // 7 - 0) / 7 = 1.
  struct {
    const char *format, *izid;
  } primeri[] = {
      {"%a %A %b %B %h", "Mon Monday Jul July Jul"},
      {"%c|%x|%X", "07/05/21 01:02:03|07/05/21|01:02:03"},
      {"%#c", "Monday, July 5, 2021 01:02:03"},
      {"%#x|%#d|%#H|%e", "Monday, July 5, 2021|5|1| 5"},
      {"%I %p %r %R %T", "01 AM 01:02:03 AM 01:02 01:02:03"},
      {"%D %F %C %y %G %g %V %u %w", "07/05/21 2021-07-05 20 21 2021 21 01 1 1"},
      // The day of the year is not filled in: the year-day directives see
      // the first day of the year.
      {"%j %U %W", "001 00 01"},
      {"100%% %z %Z%n%t", "100% +0000 UTC\n\t"},
      {"literal text", "literal text"},
  };
  for (auto &p : primeri) EXPECT_STREQ(FormatirajCas(v, p.format).VrniNiz(), p.izid) << p.format;
  int64_t popoldne = v + 13 * 3600000LL;
  EXPECT_STREQ(FormatirajCas(popoldne, "%I %p|%#I").VrniNiz(), "02 PM|2");
}

TEST(Datum, FormattingEndsForEmptyLongAndBadFormats) {
  int64_t v = RDatum(5, 7, 2021).vrednost;
  RNizA a("old contents");
  EXPECT_EQ(FormatirajCas(v, a, ""), 0u);
  EXPECT_TRUE(a.JePrazen());
  // An unknown directive or a lone '%' is rejected as the run time rejects it.
  EXPECT_EQ(FormatirajCas(v, a, "%Q"), 0u);
  EXPECT_EQ(FormatirajCas(v, a, "abc%"), 0u);
  EXPECT_EQ(FormatirajCas(v, a, "%#"), 0u);
  std::string dolgo;
  // Three characters of format turn into the seven of "Monday ", so 900 become 2100: the room
  // needed cannot be taken from the length of the format.
  for (int i = 0; i < 300; ++i) dolgo += "%A ";
  RNizU u;
  std::u16string wdolgo(dolgo.begin(), dolgo.end());
  size_t n = FormatirajCas(v, u, wdolgo.c_str());
  EXPECT_EQ(n, 300u * 7);
  EXPECT_EQ(u.VrniDolzino(), n);
  EXPECT_EQ(std::u16string(u.VrniNiz()).substr(0, 14), u"Monday Monday ");

  // The buffer form reports 0 when the text does not fit.
  struct tm tm;
  PretvoriVTm(v, &tm);
  // Room for 10 characters and the terminator. Given a size of 10, the call leaves an empty
  // string, not a cut text.
  char buf[11];
  EXPECT_EQ(FormatirajTm(buf, sizeof buf, "%Y-%m-%d", &tm, nullptr), 10u);
  EXPECT_STREQ(buf, "2021-07-05");
  EXPECT_EQ(FormatirajTm(buf, 10, "%Y-%m-%d", &tm, nullptr), 0u);
  EXPECT_STREQ(buf, "");
}

TEST(Datum, OleDates) {
  // An OLE date counts days from 30 December 1899, and its fraction runs forwards even when the
  // number is negative: -1.25 is 29 December plus a quarter of a day, 06:00. Times are rounded to
  // the second: 0.4 s before midnight becomes the next day, 0.6 s before it 23:59:59.
  struct {
    double ole;
    int d, m, y, h, mi, s;
  } primeri[] = {
      {0.0, 30, 12, 1899, 0, 0, 0},
      {2.5, 1, 1, 1900, 12, 0, 0},
      {-1.25, 29, 12, 1899, 6, 0, 0},
      {-0.5, 30, 12, 1899, 12, 0, 0},
      {44382.5, 5, 7, 2021, 12, 0, 0},
      {-657434.0, 1, 1, 100, 0, 0, 0},
      {2958465.0, 31, 12, 9999, 0, 0, 0},
      {1.0 - 0.4 / 86400, 31, 12, 1899, 0, 0, 0},
      {1.0 - 0.6 / 86400, 30, 12, 1899, 23, 59, 59},
  };
  for (auto &p : primeri) {
    RDatum d(p.ole);
    EXPECT_EQ(d.vrednost, RDatum(p.d, p.m, p.y, p.h, p.mi, p.s).vrednost) << p.ole;
    SYSTEMTIME st;
    ASSERT_TRUE(VariantTimeToSystemTime(p.ole, &st));
    double nazaj;  // -0.5 and 0.5 name the same time; compare times
    ASSERT_TRUE(SystemTimeToVariantTime(&st, &nazaj));
    EXPECT_EQ(RDatum(nazaj).vrednost, d.vrednost) << p.ole;
  }
  // Just past both limits, far past them, and NaN. Comparisons with NaN are false, so asking only
  // "too small or too large?" would let it through.
  for (double slabo : {-657435.0, 2958466.0, 1e300, -1e300, std::nan("")}) {
    EXPECT_EQ(RDatum(slabo).vrednost, INT64_MIN) << slabo;
  }
  // The third field is the weekday, so this is 29 February 2021, a day that does not exist.
  SYSTEMTIME st{2021, 2, 0, 29, 0, 0, 0, 0};
  double o;
  EXPECT_FALSE(SystemTimeToVariantTime(&st, &o));
}

TEST(Datum, ClockIsUtcNow) {
  int64_t v = VrniTrenutniCas();
  int64_t unix = static_cast<int64_t>(time(nullptr));
  int64_t izUnix = static_cast<int64_t>(IzracunajDan(1, 1, 1970)) * MS_NA_DAN + unix * 1000;
  // time() drops the fraction of a second and the two clocks are read one after the other, so a
  // small difference is allowed.
  EXPECT_LT(std::llabs(v - izUnix), 5000);
}

}  // namespace
