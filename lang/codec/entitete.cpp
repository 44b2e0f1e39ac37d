/*
 * Looks up named character entities in both directions. A name goes through a hash index built
 * over TabelaEntitet on the first call, with a shortcut for six caron letters; a value is found by
 * binary search through IndeksEntitetPoVrednosti. Both return pointers into the constant table, so
 * nothing is to be freed. The three columns at the end form a separate small table and take no
 * part in these lookups.
 */
#include "lang/codec/entitete.h"

#include <cstring>

namespace {

// FNV-1a: xor a byte, then multiply, wrapping at 32 bits. The unsigned cast gives bytes above 127
// the same hash whether or not char is signed.
uint32_t RazprsiIme(const char *ime, size_t dolzina) {
  uint32_t h = 2166136261u;
  for (size_t i = 0; i < dolzina; ++i) h = (h ^ static_cast<unsigned char>(ime[i])) * 16777619u;
  return h;
}

// The first record of every name by a hash of the name: the tokenizer asks
// for a name at every reference it reads, again and again.
class RKazaloImen {
 public:
  RKazaloImen() {
    for (size_t i = 0; i < STEVILO_ENTITET; ++i) {
      // Byte order puts equal names next to each other, so comparing with the previous record is
      // enough to keep only the first.
      if (i > 0 && !std::memcmp(TabelaEntitet[i - 1].ime, TabelaEntitet[i].ime, sizeof(T_ENTITETA::ime)))
        continue;
      const char *ime = TabelaEntitet[i].ime;
      uint32_t m = RazprsiIme(ime, strnlen(ime, sizeof(T_ENTITETA::ime))) & kMaska;
      while (mesta_[m]) m = (m + 1) & kMaska;
      // Stored plus one, because 0 marks an empty place and record 0 is a real one.
      mesta_[m] = static_cast<uint16_t>(i + 1);
    }
    // Must follow the loop above: karoni_ is still null here, so Najdi passes over its shortcut
    // and finds these names through the hash.
    for (size_t k = 0; k < 6; ++k) {
      const char karon[7] = {kKaroni[k], 'c', 'a', 'r', 'o', 'n', 0};
      karoni_[k] = Najdi(karon, 6);
    }
  }
  const char16_t *Najdi(const char *ime, size_t dolzina) const {
    // The carons, most of the references of Slovenian text, without a hash.
    if (dolzina == 6 && !std::memcmp(ime + 1, "caron", 5))
      if (const char *k = static_cast<const char *>(std::memchr(kKaroni, ime[0], 6)))
        if (karoni_[k - kKaroni]) return karoni_[k - kKaroni];
    // A name is compared as its record holds it, padded with NULs.
    for (uint32_t m = RazprsiIme(ime, strnlen(ime, dolzina)) & kMaska; mesta_[m]; m = (m + 1) & kMaska) {
      const T_ENTITETA &e = TabelaEntitet[mesta_[m] - 1];
      // The second test rejects a record whose name merely begins with the one asked for, such as
      // "amp" for "am". It needs dolzina to be at most 11, which NajdiEntiteto ensures.
      if (!std::memcmp(e.ime, ime, dolzina) && !e.ime[dolzina]) return e.vrednost;
    }
    return nullptr;
  }

 private:
  // One less than a power of two, so that masking can replace the remainder and wrap the probing
  // round.
  static constexpr uint32_t kMaska = 4095;  // room for about three times the names
  uint16_t mesta_[kMaska + 1] = {};         // record + 1, 0 empty
  static constexpr char kKaroni[6] = {'c', 's', 'z', 'C', 'S', 'Z'};
  const char16_t *karoni_[6] = {};
};
// Probing stops only at an empty place, so the table must never fill up; this keeps it less than
// half full.
static_assert(STEVILO_ENTITET < 4096 / 2);

}  // namespace

const char16_t *NajdiEntiteto(const char *ime, size_t dolzina) {
  if (!ime || dolzina == 0 || dolzina >= sizeof(T_ENTITETA::ime)) return nullptr;
  static const RKazaloImen kazalo;
  return kazalo.Najdi(ime, dolzina);
}

namespace {

// Compares all three units, and the zero padding puts a shorter value before a longer one it
// begins. This must agree with the order of IndeksEntitetPoVrednosti, or the binary search misses
// records.
int PrimerjajVrednosti(const char16_t *a, const char16_t *b) {
  for (int i = 0; i < 3; ++i)
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
  return 0;
}

}  // namespace

const T_ENTITETA *NajdiEntitetoPoVrednosti(const char16_t *enote, size_t n) {
  if (!enote || n == 0 || n > 3) return nullptr;
  char16_t kljuc[3] = {};
  for (size_t i = 0; i < n; ++i) {
    // A zero unit would look like padding: 0x0026 followed by 0 with n = 2 would otherwise match
    // the one-unit value of "amp".
    if (!enote[i]) return nullptr;
    kljuc[i] = enote[i];
  }
  size_t lo = 0, hi = STEVILO_ENTITET;
  while (lo < hi) {
    size_t m = lo + (hi - lo) / 2;
    int r = PrimerjajVrednosti(TabelaEntitet[IndeksEntitetPoVrednosti[m]].vrednost, kljuc);
    // The search may land anywhere in a run of equal values, so it steps back to the start of the
    // run.
    if (r == 0) {
      // Of several names for one value the first in byte order.
      while (m > 0 && !PrimerjajVrednosti(TabelaEntitet[IndeksEntitetPoVrednosti[m - 1]].vrednost, kljuc))
        --m;
      return &TabelaEntitet[IndeksEntitetPoVrednosti[m]];
    }
    if (r < 0)
      lo = m + 1;
    else
      hi = m;
  }
  return nullptr;
}

// The rows as the converters try them. "ohm" and "yen" have no byte in the
// code page and stand for 0x01.
const unsigned char ZnakiEntitet1250[STEVILO_ENTITET_1250 + 1] = {
    0x26, 0x3C, 0x3E, 0x27, 0x25, 0x24, 0xE8, 0xC8, 0x9A, 0x8A, 0x9E, 0x8E, 0xE6, 0xC6, 0xF0, 0xD0,
    0xE4, 0xC4, 0xF6, 0xD6, 0xFC, 0xDC, 0xE1, 0xC1, 0xE9, 0xC9, 0xED, 0xCD, 0xF3, 0xD3, 0xFA, 0xDA,
    0xE2, 0xC2, 0xEE, 0xCE, 0xF4, 0xD4, 0xEB, 0xCB, 0xE7, 0xC7, 0xB0, 0x22, 0xA0, 0x85, 0xAB, 0xBB,
    0xA9, 0x96, 0x97, 0x92, 0x80, 0xEE, 0xCE, 0xDF, 0x84, 0x94, 0x93, 0x95, 0xB5, 0x01, 0x01, 0x89,
    0x91, 0x85, 0x9F, 0x8F, 0xF1, 0xD1, 0x9C, 0x8C, 0xB3, 0xA3, 0xBA, 0xAA, 0xEC, 0xCC, 0xA8, 0,
};
// Row i here belongs to row i of the other two columns, so rows are added or removed in all three
// together. With too few initialisers the array still compiles and ends in extra nulls. "icirc",
// "Icirc" and "hellip" occur twice, with the same byte and value each time.
const char *const ImenaEntitet1250[STEVILO_ENTITET_1250 + 1] = {
    "amp",    "lt",     "gt",     "apos",   "percnt", "dollar", "ccaron", "Ccaron", "scaron", "Scaron",
    "zcaron", "Zcaron", "cacute", "Cacute", "dstrok", "Dstrok", "auml",   "Auml",   "ouml",   "Ouml",
    "uuml",   "Uuml",   "aacute", "Aacute", "eacute", "Eacute", "iacute", "Iacute", "oacute", "Oacute",
    "uacute", "Uacute", "acirc",  "Acirc",  "icirc",  "Icirc",  "ocirc",  "Ocirc",  "euml",   "Euml",
    "ccedil", "Ccedil", "deg",    "quot",   "nbsp",   "hellip", "laquo",  "raquo",  "copy",   "ndash",
    "mdash",  "rsquo",  "euro",   "icirc",  "Icirc",  "szlig",  "bdquo",  "rdquo",  "ldquo",  "bull",
    "micro",  "ohm",    "yen",    "permil", "lsquo",  "hellip", "zacute", "Zacute", "nacute", "Nacute",
    "sacute", "Sacute", "lstrok", "Lstrok", "scedil", "Scedil", "ecaron", "Ecaron", "Dot",    nullptr,
};
// Unicode values, not code-page bytes: row 6, "ccaron", is 0x010D here and 0xE8 in the byte
// column.
const char16_t VrednostiEntitet1250[STEVILO_ENTITET_1250 + 1] = {
    0x0026, 0x003C, 0x003E, 0x0027, 0x0025, 0x0024, 0x010D, 0x010C, 0x0161, 0x0160, 0x017E, 0x017D,
    0x0107, 0x0106, 0x0111, 0x0110, 0x00E4, 0x00C4, 0x00F6, 0x00D6, 0x00FC, 0x00DC, 0x00E1, 0x00C1,
    0x00E9, 0x00C9, 0x00ED, 0x00CD, 0x00F3, 0x00D3, 0x00FA, 0x00DA, 0x00E2, 0x00C2, 0x00EE, 0x00CE,
    0x00F4, 0x00D4, 0x00EB, 0x00CB, 0x00E7, 0x00C7, 0x00B0, 0x0022, 0x00A0, 0x2026, 0x00AB, 0x00BB,
    0x00A9, 0x2013, 0x2014, 0x2019, 0x20AC, 0x00EE, 0x00CE, 0x00DF, 0x201E, 0x201D, 0x201C, 0x2022,
    0x00B5, 0x2126, 0x00A5, 0x2030, 0x2018, 0x2026, 0x017A, 0x0179, 0x0144, 0x0143, 0x015B, 0x015A,
    0x0142, 0x0141, 0x015F, 0x015E, 0x011B, 0x011A, 0x00A8, 0,
};
