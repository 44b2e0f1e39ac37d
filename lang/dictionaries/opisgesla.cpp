// JzZbirka0, entry descriptions (lang/dictionaries/zbirka0.h lists its files).
// The description of an entry as labelled texts: for a place its kind and
// its forms for where, whither and whence with the Slovenian prepositions,
// then for any entry the forms of the entries linked to it. Every id is a
// pattern-data id: a record gives its type and the pattern-data record of
// its pattern, whose links, forms and label the description reads.
#include <cstring>

#include "lang/dictionaries/postavke.h"
#include "lang/dictionaries/zbirka0.h"

namespace {

constexpr int32_t kNajvecPovezav = 100;
constexpr int32_t kNajvecOblik = 50;

// Link codes and entry types.
constexpr uint32_t kPovezavaKraj = 13;        // the place an entry names
constexpr uint32_t kPovezavaPredlog = 42;     // the preposition class of a place
constexpr uint32_t kPovezavaPridevnik = 250;  // an adjective of the entry
constexpr uint32_t kPovezavaPrebivalec = 12;  // the inhabitants' noun
constexpr uint32_t kPovezavaSvojilni = 251;   // the possessive of the inhabitants' noun
constexpr uint32_t kTipKraj = 4;
constexpr uint32_t kTipKrajevni = 5;

// Item kinds.
enum : int64_t {
  KRAJ = 0,
  IME = 1,
  VRSTA_KRAJA = 2,
  PREDLOG_KJE = 3,
  OBLIKA_KJE = 4,
  PREDLOG_KAM = 5,
  OBLIKA_KAM = 6,
  PREDLOG_OD_KOD = 7,
  OBLIKA_OD_KOD = 8,
  PRIDEVNIK = 9,
  PREBIVALEC = 10,
  PREBIVALEC_RODILNIK = 11,
  SVOJILNI = 12,
  PREBIVALKA = 13,
  PREBIVALKA_RODILNIK = 14,
  SVOJILNI_N = 15,
};

// The preposition classes by the label of a place's code-42 link.
struct T_RAZRED {
  const char *oznaka;
  const char *kje, *kam, *odKod;  // null: "s" or "z" by the name
  char sklonKje, sklonKam;
};
constexpr T_RAZRED kRazredi[] = {
    {"v (mestu)%j{0:0:0}", "v", "v", "iz", 'm', 't'},
    {"na (kam)%a{0:0:0}", "na", "na", nullptr, 'm', 't'},
    {"pri (bli&zcaron;ina)%j{0:0:0}", "pri", "k", "od", 'm', 'd'},
    {"za (kraj)%a{0:0:0}", "za", "za", "izza", 'o', 't'},
};
constexpr T_RAZRED kBrezRazreda = {nullptr, nullptr, nullptr, nullptr, 'm', 't'};

// "s" before voiceless initials, else "z".
const char *PredlogSZ(const char *ime) {
  if (ime[0] && std::strchr("CFHKPQST", ime[0])) return "s";
  if (std::strncmp(ime, "&Ccaron;", 8) == 0 || std::strncmp(ime, "&Scaron;", 8) == 0) return "s";
  return "z";
}

// A tag of 19 letters, '-' but at the given positions.
struct ROznaka {
  char t[20];
  ROznaka() {
    std::memset(t, '-', 19);
    t[19] = 0;
  }
  ROznaka &Na(size_t p, char c) {
    t[p] = c;
    return *this;
  }
};

}  // namespace

int32_t JzZbirka0::VrniOpisGesla(uint32_t idPodatkov, uint64_t *vrste, uint64_t *odmiki, int32_t prostor,
                                 char *besedilo, int32_t velikost) {
  if (!besedilo || velikost < 1000) return -1;
  RPostavkeBesedil postavke(vrste, odmiki, prostor, besedilo, velikost);

  auto tip = [&](uint32_t id) {
    uint32_t a = 0;
    VrniPodatkeVzorca(id, &a, nullptr, nullptr, nullptr, nullptr, nullptr);
    return a;
  };
  auto vzorec = [&](uint32_t id) {
    uint32_t e = 0;
    VrniPodatkeVzorca(id, nullptr, nullptr, nullptr, nullptr, &e, nullptr);
    return e;
  };
  uint32_t kode[kNajvecPovezav], vrednosti[kNajvecPovezav];
  auto povezave = [&](uint32_t id) { return VrniSeznamVzorca2(vzorec(id), kode, vrednosti, kNajvecPovezav); };
  // A form of the pattern for a tag (without a leading '='), or null.
  auto oblika = [&](uint32_t idVzorca, const ROznaka &o) -> const char * {
    const char *f = TvoriObliko(idVzorca, o.t, nullptr, 0);
    return f && f[0] == '=' ? f + 1 : f;
  };
  auto dodaj = [&](int64_t vrsta, const char *t) { return t ? postavke.Dodaj(vrsta, t) : 0; };

  uint32_t kraj = 0;
  switch (tip(idPodatkov)) {
    case kTipKraj: kraj = idPodatkov; break;
    case kTipKrajevni: {
      int32_t n = povezave(idPodatkov);
      for (int32_t k = 0; k < n; ++k)
        if (kode[k] == kPovezavaKraj) {
          kraj = vrednosti[k];
          break;
        }
      if (!kraj || tip(kraj) != kTipKraj) return 0;
      break;
    }
    default: break;
  }

  if (kraj) {
    if (int32_t s = postavke.Dodaj(KRAJ, "1")) return s;
    char ime[512];
    std::strncpy(ime, VrniOznakoVzorca(kraj), sizeof ime - 1);
    ime[sizeof ime - 1] = 0;
    if (int32_t s = postavke.Dodaj(VRSTA_KRAJA, std::strstr(ime, "(+P)") ? "pokrajina" : "naselje")) return s;
    if (char *rez = std::strstr(ime, " (")) {
      *rez = 0;
    } else if (char *zavita = std::strchr(ime, '{')) {
      *zavita = 0;
    }

    const T_RAZRED *razred = &kBrezRazreda;
    int32_t n = povezave(kraj);
    for (int32_t k = 0; k < n && razred == &kBrezRazreda; ++k) {
      if (kode[k] != kPovezavaPredlog) continue;
      const char *oznaka = VrniOznakoVzorca(vrednosti[k]);
      for (const T_RAZRED &r : kRazredi)
        if (std::strcmp(oznaka, r.oznaka) == 0) razred = &r;
    }

    uint32_t oblike[kNajvecOblik];
    n = VrniSeznamVzorca(vzorec(kraj), oblike, kNajvecOblik);
    for (int32_t j = 0; j < n; ++j) {
      auto sklon = [&](char c) { return ROznaka().Na(4, c).Na(8, 'e'); };
      const char *imenovalnik = oblika(oblike[j], sklon('i'));
      if (int32_t s = postavke.Dodaj(IME, imenovalnik ? imenovalnik : ime)) return s;
      // A preposition and the form after it; both left out without the form.
      struct {
        int64_t vrsta;
        const char *predlog;
        char sklon;
      } const vprasanja[] = {
          {PREDLOG_KJE, razred->kje, razred->sklonKje},
          {PREDLOG_KAM, razred->kam, razred->sklonKam},
          {PREDLOG_OD_KOD, razred == &kRazredi[1] ? PredlogSZ(ime) : razred->odKod, 'r'},
      };
      for (const auto &v : vprasanja) {
        const char *f = oblika(oblike[j], sklon(v.sklon));
        if (!f) continue;
        if (v.predlog)
          if (int32_t s = postavke.Dodaj(v.vrsta, v.predlog)) return s;
        if (int32_t s = postavke.Dodaj(v.vrsta + 1, f)) return s;
      }
    }
  }

  // The entry's linked entries: the last of code 250 and of code 12.
  uint32_t pridevnik = 0, prebivalec = 0;
  int32_t n = povezave(idPodatkov);
  for (int32_t k = 0; k < n; ++k) {
    if (kode[k] == kPovezavaPridevnik) pridevnik = vrednosti[k];
    if (kode[k] == kPovezavaPrebivalec) prebivalec = vrednosti[k];
  }
  uint32_t oblike[kNajvecOblik];
  if (pridevnik) {
    int32_t m = VrniSeznamVzorca(vzorec(pridevnik), oblike, kNajvecOblik);
    for (int32_t j = 0; j < m; ++j) {
      const char *f = oblika(oblike[j], ROznaka().Na(2, 'o').Na(3, 'm').Na(4, 'e').Na(5, 'i'));
      if (f && !postavke.Ima(PRIDEVNIK, f))
        if (int32_t s = postavke.Dodaj(PRIDEVNIK, f)) return s;
    }
  }
  if (prebivalec) {
    uint32_t svojilni = 0;
    int32_t m = povezave(prebivalec);
    for (int32_t k = 0; k < m && !svojilni; ++k)
      if (kode[k] == kPovezavaSvojilni) svojilni = vrednosti[k];
    uint32_t oblikeSvojilnega[kNajvecOblik];
    const int32_t svojilnih =
        svojilni ? VrniSeznamVzorca(vzorec(svojilni), oblikeSvojilnega, kNajvecOblik) : 0;
    m = VrniSeznamVzorca(vzorec(prebivalec), oblike, kNajvecOblik);
    for (int32_t j = 0; j < m; ++j) {
      auto samostalnik = [&](char spol, char sklon) {
        return ROznaka().Na(0, 'S').Na(2, spol).Na(4, sklon).Na(8, 'e');
      };
      if (const char *f = oblika(oblike[j], samostalnik('m', 'i'))) {
        if (int32_t s = postavke.Dodaj(PREBIVALEC, f)) return s;
        if (int32_t s = dodaj(PREBIVALEC_RODILNIK, oblika(oblike[j], samostalnik('m', 'r')))) return s;
      } else {
        if (int32_t s = dodaj(PREBIVALKA, oblika(oblike[j], samostalnik('z', 'i')))) return s;
        if (int32_t s = dodaj(PREBIVALKA_RODILNIK, oblika(oblike[j], samostalnik('z', 'r')))) return s;
      }
      if (j < svojilnih) {
        const char *f = oblika(oblikeSvojilnega[j],
                               ROznaka().Na(0, 'P').Na(1, 's').Na(2, 'o').Na(3, 'm').Na(4, 'e').Na(5, 'i'));
        if (f) {
          size_t d = std::strlen(f);
          if (int32_t s = postavke.Dodaj(d && f[d - 1] == 'n' ? SVOJILNI_N : SVOJILNI, f)) return s;
        }
      }
    }
  }
  return postavke.Stevilo();
}
