#include "lang/tokenizer/podatkijezikov.h"

#include "base/vzorci/regstevila.h"

// The Slovenian lists are the language's data (lang/parser/sl/seznamibesed.txt).
const char *const OKRAJSAVE_EN[] = {"dr",    "mr",   "mrs",    "tsp", "tbsp", "prof",  "ms",    "st",  "#no",
                                    "maj",   "gen",  "sen",    "est", "=Oct", "=Nov",  "=Brig", "=Lt", "=Pfc",
                                    "=Capt", "=Sgt", "approx", "gov", "=Inc", "C.D.C", nullptr};
const char *const OKRAJSAVE_SQ[] = {"nr", "dr", "prof", "d.m.th", "p.sh", "z", "znj", nullptr};
const char *const OKRAJSAVE_FR[] = {nullptr};
const char *const OKRAJSAVE_DE[] = {"bzw",   "evtl",    "=Nr",   "ca",   "=St",  "=Dr",   "=Hr",
                                    "=z",    "=Mio",    "=Mrd.", "=Mrd", "inkl", "=Prof", "zzgl",
                                    "zuzgl", "einschl", "bspw",  "geb",  nullptr};
const char *const OKRAJSAVE_HR[] = {"dr", "tj", "prof", nullptr};

const char *const OKRAJSAVE_KONCA_EN[] = {"etc", nullptr};
const char *const OKRAJSAVE_KONCA_SQ[] = {"etj", nullptr};
const char *const OKRAJSAVE_KONCA_FR[] = {nullptr};
const char *const OKRAJSAVE_KONCA_DE[] = {"usw", nullptr};
const char *const OKRAJSAVE_KONCA_HR[] = {nullptr};

namespace {

// A language sets five slots, in this order: the thousands separators
// (slot 4), the decimal separators (5), the date orders (34), the date
// separators (35) and the legal-act designations (49, a list).
constexpr T_RAZREDIZNAKOV Razredi(const char *tisocice, const char *decimalno, uint64_t datum,
                                  const char *lociloDatuma, const char *oznakeAktov) {
  T_RAZREDIZNAKOV r{};
  r.mesta[MESTO_LOCILOTISOCIC].niz = tisocice;
  r.mesta[MESTO_DECIMALNOLOCILO].niz = decimalno;
  r.mesta[MESTO_DATUM].stevilo = datum;
  r.mesta[MESTO_LOCILODATUMA].niz = lociloDatuma;
  r.mesta[MESTO_AKTOZNAKA].niz = oznakeAktov;
  return r;
}

}  // namespace

// English takes the Arabic decimal separator among its thousands separators
// and the Arabic thousands separator among its decimal ones, unlike the
// other languages; both sets are kept as they are.
const T_RAZREDIZNAKOV RAZREDI_ZNAKOV_SL =
    Razredi(".&#x066c; ", ",&#x066b;", DATUM_DMY | DATUM_YMD, ".-/", "EU\0ES\0");
const T_RAZREDIZNAKOV RAZREDI_ZNAKOV_EN =
    Razredi(",&#x066b; &nbsp;", ".&#x066c;", DATUM_MDY, "/", "EU\0EC\0");
const T_RAZREDIZNAKOV RAZREDI_ZNAKOV_SQ =
    Razredi(".&#x066c; &nbsp;", ",&#x066b;", DATUM_DMY, ".-/", "EU\0EC\0");
const T_RAZREDIZNAKOV RAZREDI_ZNAKOV_FR = Razredi(".&#x066c;", ",&#x066b;", DATUM_DMY, ".-/", "EU\0CE\0");
const T_RAZREDIZNAKOV RAZREDI_ZNAKOV_DE =
    Razredi(".&#x066c; &nbsp;", ",&#x066b;", DATUM_DMY, ".-/", "EU\0EG\0");
const T_RAZREDIZNAKOV RAZREDI_ZNAKOV_HR = Razredi(".&#x066c; ", ",&#x066b;", DATUM_DMY, ".-/", "EU\0EZ\0");
