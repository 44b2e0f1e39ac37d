// JzZbirka2, inflection patterns (lang/dictionaries/zbirka2.h lists its files).
// Inflection patterns of the collection file: an entry's pattern, the form
// of a pattern for a tag, all forms of a pattern, the parts and data of the
// other kinds and the lemma index.
#include <algorithm>
#include <cstring>
#include <memory>

#include "lang/codec/znaki.h"
#include "lang/dictionaries/tabelaoznak.h"
#include "lang/dictionaries/zbirka2.h"

namespace {

// Patterns nest (a compound's parts, the pattern a referring one names);
// a damaged file may nest them in a ring. Real patterns stay far below
// these bounds.
constexpr int kNajvecGlobina = 8;
constexpr int32_t kProracunVzorcev = 512;      // patterns one form may read
constexpr uint64_t kNajvecKorakov = 1u << 20;  // combinations one list may try
constexpr size_t kNajvecDelov = 255;

// The work pool of a compound's parts.
constexpr int32_t kBesediloZaloge = 8192;
constexpr int32_t kOznakZaloge = 1024;

bool JeStevka(char c) { return c >= '0' && c <= '9'; }

// The character a punctuation pseudo-word stands for, or null.
const char *Locilo(const char *osnova) {
  if (std::strcmp(osnova, "$vezaj") == 0) return "-";
  if (std::strcmp(osnova, "$vejica") == 0) return ",";
  if (std::strcmp(osnova, "$posevnica") == 0) return "/";
  return nullptr;
}

// A stored tag fits a requested one: at every position the request has '-'
// or a digit, or the stored letter is '-' (unless strict), or both agree.
bool Ustreza(const char *zahtevana, const char *shranjena, bool strogo) {
  for (size_t p = 0; p < DOLZINA_MSD; ++p) {
    char z = zahtevana[p], s = shranjena[p];
    if (!(z == '-' || JeStevka(z) || (!strogo && s == '-') || z == s)) return false;
  }
  return true;
}

// Puts a part's form (without a leading '=') in front of the text built so
// far, a space between them unless the part is "-" or "/" or the text
// begins with ',', '-' or '/'. False when the buffer cannot hold it.
bool Predpostavi(char *besedilo, const char *del) {
  if (del[0] == '=') ++del;
  size_t n = std::strlen(del), d = std::strlen(besedilo);
  bool presledek =
      d && std::strcmp(del, "-") != 0 && std::strcmp(del, "/") != 0 && !std::strchr(",-/", besedilo[0]);
  size_t skupaj = n + (presledek ? 1 : 0) + d;
  if (skupaj + 1 > JzZbirka2::kVelikostOblike) return false;
  std::memmove(besedilo + skupaj - d, besedilo, d + 1);
  std::memcpy(besedilo, del, n);
  if (presledek) besedilo[n] = ' ';
  return true;
}

}  // namespace

// A part of a compound: its pattern, case mode and tag template.
struct JzZbirka2::T_DELVZORCA {
  uint32_t vzorec;
  uint32_t velikost;
  char msd[DOLZINA_MSD];
};

uint32_t JzZbirka2::VrniVzorec(uint32_t idLeme) {
  if (idLeme & TJT_ID_UGANJENE) return idLeme;
  if (!(Lastnosti & TPZ_L_VZORCI_GESEL)) return 0;
  T_GLAVAGESLA g;
  RBralnik r;
  return PreberiGlavoGesla(idLeme, g, r) ? g.idVzorca : 0;
}

bool JzZbirka2::PreberiOsnovo(uint32_t idVzorca, uint8_t &vrsta, RBralnik &r, char *osnova) const {
  if (idVzorca == 0 || (idVzorca & TJT_ID_UGANJENE)) return false;
  r = Razdelek(TPZ_VZORCI, idVzorca);
  uint8_t n = 0;
  if (!r.Bajt(vrsta) || !r.Bajt(n) || !r.Bajti(osnova, n)) return false;
  for (size_t k = 0; k < n; ++k) osnova[k] = static_cast<char>(osnova[k] ^ TPZ_KLJUC_A);
  osnova[n] = 0;
  return true;
}

bool JzZbirka2::PreberiSkupino(RBralnik &r, const char *osnova, uint8_t &oznak, char *oblika) {
  uint8_t ohrani = 0;
  if (!r.Bajt(oznak)) return false;
  if (oznak == 0) return true;
  if (!r.Bajt(ohrani) || ohrani > std::strlen(osnova)) return false;
  std::memcpy(oblika, osnova, ohrani);
  size_t n = ohrani;
  for (uint8_t b = 0; !(b & TPZ_KONEC_KONCNICE);) {
    if (n + 1 >= kVelikostOblike || !r.Bajt(b)) return false;
    // The writer never writes a NUL into an ending: such a byte is damage,
    // and a form cut short by it (or empty) would end a list of forms early.
    const char c = static_cast<char>((b ^ TPZ_KLJUC_B) & 0x7F);
    if (c == 0) return false;
    oblika[n++] = c;
  }
  oblika[n] = 0;
  return true;
}

bool JzZbirka2::PreberiDele(RBralnik &r, uint8_t &m, char *celota, T_DELVZORCA *deli) {
  uint32_t idCelote = 0;
  r.Bajt(m);
  r.U32(idCelote);
  for (uint8_t k = 0; k < m; ++k) {
    uint32_t id = 0;
    r.U32(deli[k].vzorec);
    r.U32(deli[k].velikost);
    r.U32(id);
    NormalizirajOznako(VrniMsd(id), deli[k].msd);
  }
  NormalizirajOznako(VrniMsd(idCelote), celota);
  return r.Dobro();
}

// ---- One form ----------------------------------------------------------------------

const char *JzZbirka2::TvoriObliko(uint32_t idVzorca, const char *oznaka, uint32_t *idOznake,
                                   int32_t strogo) {
  proracun_ = kProracunVzorcev;
  return Tvori(idVzorca, oznaka, idOznake, strogo, 0, oblika_) ? oblika_ : nullptr;
}

bool JzZbirka2::Tvori(uint32_t idVzorca, const char *oznaka, uint32_t *idOznake, int32_t strogo, int globina,
                      char *izhod) {
  if (idOznake) *idOznake = 0;
  if (globina > kNajvecGlobina || --proracun_ < 0) return false;
  uint8_t vrsta = 0;
  RBralnik r;
  char osnova[256];
  if (!PreberiOsnovo(idVzorca, vrsta, r, osnova)) return false;
  const char *locilo = Locilo(osnova);
  auto osnovnaOblika = [&] {
    std::strcpy(izhod, locilo ? locilo : osnova);
    return true;
  };
  if (!oznaka) return osnovnaOblika();
  switch (vrsta) {
    case TPZ_VZOREC_PREPROSTI:
      if (oznaka[0] == '*') return osnovnaOblika();
      return TvoriPreprosto(r, osnova, oznaka, idOznake, strogo, izhod);
    case TPZ_VZOREC_SESTAVLJENI: return TvoriSestavljeno(r, oznaka, idOznake, strogo, globina, izhod);
    case TPZ_VZOREC_POVEZANI: return osnovnaOblika();
    case TPZ_VZOREC_NAPOTITVENI:
      if (oznaka[0] == '*') return osnovnaOblika();
      switch (TvoriNapoteno(r, osnova, oznaka, idOznake, strogo, globina, izhod)) {
        case NAPOTENA_OBLIKA: return true;
        case NAPOTENA_OSNOVA: return osnovnaOblika();
        default: return false;
      }
    default: return false;
  }
}

bool JzZbirka2::TvoriPreprosto(RBralnik &r, const char *osnova, const char *oznaka, uint32_t *idOznake,
                               int32_t strogo, char *izhod) {
  if (oznaka[0] == 'I') {
    switch (oznaka[1]) {
      case 'e': std::strcpy(izhod, "-"); break;
      case 'v': std::strcpy(izhod, ","); break;
      case 's': std::strcpy(izhod, "/"); break;
      default: std::strcpy(izhod, "*"); break;
    }
    return true;
  }
  // A requested tag shorter than 19 letters asks for nothing beyond them:
  // it is padded with '-' before the whole tag is compared. Compared as it
  // stands, the end of "Sozmr" would meet the letters a stored tag has
  // beyond it (the number again at letter 9, "Sozmr---m") and refuse every
  // such form, although the engine and the number speller ask with short
  // tags for exactly these forms.
  char zahtevana[DOLZINA_MSD];
  NormalizirajOznako(oznaka, zahtevana);
  const char zadnja = zahtevana[TJT_DOLZINA_OZNAKE - 1];
  char oblika[kVelikostOblike];
  for (;;) {
    uint8_t oznak = 0;
    if (!PreberiSkupino(r, osnova, oznak, oblika) || oznak == 0) return false;
    for (uint8_t k = 0; k < oznak; ++k) {
      uint32_t id = 0;
      if (!r.U32(id)) return false;
      char shranjena[DOLZINA_MSD];
      NormalizirajOznako(VrniMsd(id), shranjena);
      char s19 = shranjena[TJT_DOLZINA_OZNAKE - 1];
      if (s19 != '-' && s19 != zadnja) continue;
      if (!Ustreza(zahtevana, shranjena, strogo)) continue;
      std::strcpy(izhod, oblika);
      if (idOznake) *idOznake = id;
      return true;
    }
  }
}

bool JzZbirka2::TvoriSestavljeno(RBralnik &r, const char *oznaka, uint32_t *idOznake, int32_t strogo,
                                 int globina, char *izhod) {
  uint8_t m = 0;
  char celota[DOLZINA_MSD];
  T_DELVZORCA deli[kNajvecDelov];
  if (!PreberiDele(r, m, celota, deli) || m == 0) return false;
  izhod[0] = 0;

  if (oznaka[0] == '*') {
    // The parts' base texts joined, without their case modes.
    char del[kVelikostOblike];
    for (int k = m - 1; k >= 0; --k)
      if (!Tvori(deli[k].vzorec, nullptr, nullptr, strogo, globina + 1, del) || !Predpostavi(izhod, del))
        return false;
    if (idOznake) *idOznake = VrniIdOznake(celota);
    return true;
  }

  // Every occurrence of a digit in the templates becomes the letter.
  auto zamenjaj = [&](char stevka, char crka) {
    for (size_t p = 0; p < TJT_DOLZINA_OZNAKE; ++p) {
      if (celota[p] == stevka) celota[p] = crka;
      for (uint8_t k = 0; k < m; ++k)
        if (deli[k].msd[p] == stevka) deli[k].msd[p] = crka;
    }
  };
  // The request against the whole's template: a digit there is a variable
  // that takes the requested letter in every template.
  char zahtevana[DOLZINA_MSD];
  NormalizirajOznako(oznaka, zahtevana);
  for (size_t p = 0; p < TJT_DOLZINA_OZNAKE; ++p) {
    char z = zahtevana[p], w = celota[p];
    if (z == '-' || JeStevka(z)) continue;
    if (JeStevka(w)) {
      zamenjaj(w, z);
      continue;
    }
    if (z != w && w != '-') return false;
  }

  // The parts from the last to the first; the letters of a part's form bind
  // the digits of its template for the parts before it.
  char del[kVelikostOblike];
  for (int k = m - 1; k >= 0; --k) {
    uint32_t idDela = 0;
    if (!Tvori(deli[k].vzorec, deli[k].msd, &idDela, strogo, globina + 1, del)) return false;
    char oznakaDela[DOLZINA_MSD];
    NormalizirajOznako(VrniMsd(idDela), oznakaDela);
    for (size_t p = 0; p < TJT_DOLZINA_OZNAKE; ++p)
      if (JeStevka(deli[k].msd[p]) && oznakaDela[p] != '-') zamenjaj(deli[k].msd[p], oznakaDela[p]);
    if (!Predpostavi(izhod, del)) return false;
    if (deli[k].velikost == 1) {
      VelikaZacetnica(izhod);
    } else if (deli[k].velikost == 2) {
      PretvoriVVelikeCrke(izhod, static_cast<ptrdiff_t>(std::strcspn(izhod, " ,-")));
    }
  }
  if (idOznake) *idOznake = VrniIdOznake(celota);
  return true;
}

// A referring pattern's form: that of the pattern it names (the first
// linked one of a linked pattern), with the rest of a base text of two
// words; or the base text, or none.
int JzZbirka2::TvoriNapoteno(RBralnik &r, const char *osnova, const char *oznaka, uint32_t *idOznake,
                             int32_t strogo, int globina, char *izhod) {
  uint32_t zastavice = 0, napoteni = 0;
  r.U32(zastavice);
  if (!r.U32(napoteni)) return NAPOTENA_NIC;
  if (oznaka[0] == 'P' || (zastavice & TPZ_NAPOTITEV_OSNOVA)) return NAPOTENA_OSNOVA;
  uint8_t vrsta = 0;
  RBralnik rn;
  char osnovaNapotenega[256];
  if (!PreberiOsnovo(napoteni, vrsta, rn, osnovaNapotenega) ||
      (vrsta != TPZ_VZOREC_PREPROSTI && vrsta != TPZ_VZOREC_POVEZANI))
    return NAPOTENA_OSNOVA;
  uint32_t cilj = napoteni;
  if (vrsta == TPZ_VZOREC_POVEZANI) {
    uint8_t m = 0;
    cilj = 0;
    if (!rn.Bajt(m) || m == 0 || !rn.U32(cilj)) cilj = 0;
  }
  char oblika[kVelikostOblike];
  if (cilj && Tvori(cilj, oznaka, idOznake, strogo, globina + 1, oblika)) {
    const char *presledek = std::strchr(osnova, ' ');
    if (presledek && std::strcmp(oblika, presledek + 1) != 0) {
      size_t n = std::strlen(oblika), d = std::strlen(presledek);
      if (n + d + 1 > kVelikostOblike) return NAPOTENA_NIC;
      std::memcpy(oblika + n, presledek, d + 1);
    }
    std::strcpy(izhod, oblika);
    return NAPOTENA_OBLIKA;
  }
  if (idOznake) *idOznake = 0;
  // Without the referred form a dative has none; other cases keep the base.
  char zahtevana[DOLZINA_MSD];
  NormalizirajOznako(oznaka, zahtevana);
  return zahtevana[8] == 'd' ? NAPOTENA_NIC : NAPOTENA_OSNOVA;
}

// ---- All forms ----------------------------------------------------------------------

int32_t JzZbirka2::TvoriOblike(uint32_t idVzorca, const char *filter, char *besedilo, int32_t velikost,
                               uint32_t *idOznak, int32_t prostor) {
  int32_t stevilo = 0;
  if (!besedilo || velikost <= 0) return TJT_OBLIKE_BESEDILO;
  if (!idOznak) prostor = 0;
  return Oblike(idVzorca, filter, besedilo, velikost, idOznak, prostor, 0, stevilo);
}

int32_t JzZbirka2::Oblike(uint32_t idVzorca, const char *filter, char *besedilo, int32_t velikost,
                          uint32_t *idOznak, int32_t prostor, int globina, int32_t &stevilo) {
  stevilo = 0;
  if (globina > kNajvecGlobina) return TJT_OBLIKE_NIVZOREC;
  char zahtevana[DOLZINA_MSD];
  NormalizirajOznako(filter, zahtevana);

  if (idVzorca >= TJT_ID_POSEBNE) {
    // A registered phrase: its tag the whole's template, its words the parts.
    const T_POSEBNOBRANJE *p = VrniPosebnoBranje(idVzorca);
    if (!p || p->steviloBesed <= 0) return TJT_OBLIKE_NIVZOREC;
    int32_t m = std::min<int32_t>(p->steviloBesed, TJT_NAJVEC_DELOV);
    T_DELVZORCA deli[TJT_NAJVEC_DELOV];
    for (int32_t k = 0; k < m; ++k) {
      deli[k].vzorec = VrniVzorec(p->idLem[k]);
      deli[k].velikost = p->naciniVelikosti[k];
      NormalizirajOznako(VrniMsd(p->idOznak[k]), deli[k].msd);
    }
    char celota[DOLZINA_MSD];
    NormalizirajOznako(VrniMsd(p->idOznake), celota);
    return OblikeSestavljenega(celota, deli, m, besedilo, velikost, idOznak, prostor, globina, stevilo);
  }
  if (idVzorca == 0 || (idVzorca & TJT_ID_UGANJENE)) return TJT_OBLIKE_NIVZOREC;

  uint8_t vrsta = 0;
  RBralnik r;
  char osnova[256];
  if (!PreberiOsnovo(idVzorca, vrsta, r, osnova)) return TJT_OBLIKE_ZUNAJ;
  int32_t zasedeno = 0;
  auto dodaj = [&](const char *oblika, uint32_t id) {
    int32_t n = static_cast<int32_t>(std::strlen(oblika));
    if (n + zasedeno + 2 >= velikost) return TJT_OBLIKE_BESEDILO;
    if (stevilo >= prostor) return TJT_OBLIKE_PROSTOR;
    std::memcpy(besedilo + zasedeno, oblika, static_cast<size_t>(n) + 1);
    zasedeno += n + 1;
    idOznak[stevilo++] = id;
    return 0;
  };

  if (vrsta == TPZ_VZOREC_SESTAVLJENI) {
    uint8_t m = 0;
    char celota[DOLZINA_MSD];
    T_DELVZORCA deli[kNajvecDelov];
    if (!PreberiDele(r, m, celota, deli)) return TJT_OBLIKE_ZUNAJ;
    if (m == 0) return TJT_OBLIKE_NIVZOREC;
    return OblikeSestavljenega(celota, deli, m, besedilo, velikost, idOznak, prostor, globina, stevilo);
  }
  if (vrsta != TPZ_VZOREC_PREPROSTI) return TJT_OBLIKE_VRSTA;

  char oblika[kVelikostOblike];
  for (;;) {
    uint8_t oznak = 0;
    if (!PreberiSkupino(r, osnova, oznak, oblika)) return TJT_OBLIKE_ZUNAJ;
    if (oznak == 0) break;
    const char *locilo = Locilo(oblika);
    for (uint8_t k = 0; k < oznak; ++k) {
      uint32_t id = 0;
      if (!r.U32(id)) return TJT_OBLIKE_ZUNAJ;
      char shranjena[DOLZINA_MSD];
      NormalizirajOznako(VrniMsd(id), shranjena);
      if (!Ustreza(zahtevana, shranjena, false)) continue;
      if (int32_t s = dodaj(locilo ? locilo : oblika, id)) return s;
    }
  }
  besedilo[zasedeno] = 0;
  return stevilo ? 0 : TJT_OBLIKE_NIOBLIKE;
}

int32_t JzZbirka2::OblikeSestavljenega(const char *celota, const T_DELVZORCA *deli, int32_t m, char *besedilo,
                                       int32_t velikost, uint32_t *idOznak, int32_t prostor, int globina,
                                       int32_t &stevilo) {
  stevilo = 0;
  // Every part's forms under its template (digits free) into the pool.
  std::unique_ptr<char[]> zaloga(new char[kBesediloZaloge]);
  std::unique_ptr<uint32_t[]> oznakeZaloge(new uint32_t[kOznakZaloge]);
  std::unique_ptr<int32_t[]> odmiki(new int32_t[kOznakZaloge]);
  int32_t prva[kNajvecDelov], stevila[kNajvecDelov];
  int32_t zasedeno = 0, oblik = 0;
  for (int32_t k = 0; k < m; ++k) {
    char filter[DOLZINA_MSD];
    std::memcpy(filter, deli[k].msd, sizeof filter);
    for (char &c : filter)
      if (JeStevka(c)) c = '-';
    int32_t n = 0;
    int32_t s = Oblike(deli[k].vzorec, filter, zaloga.get() + zasedeno, kBesediloZaloge - zasedeno,
                       oznakeZaloge.get() + oblik, kOznakZaloge - oblik, globina + 1, n);
    if (s == TJT_OBLIKE_NIOBLIKE) {
      besedilo[0] = 0;
      return TJT_OBLIKE_NIOBLIKE;
    }
    if (s) return s;
    prva[k] = oblik;
    stevila[k] = n;
    for (int32_t j = 0; j < n; ++j) {
      odmiki[oblik + j] = zasedeno;
      zasedeno += static_cast<int32_t>(std::strlen(zaloga.get() + zasedeno)) + 1;
    }
    oblik += n;
  }

  // The combinations, the first part's choice changing fastest: a search
  // from the last part down, each part's form checked against its template
  // and the variables bound so far.
  struct T_RAVEN {
    int32_t izbira;
    char vezave[10];  // 0 while unbound
  };
  T_RAVEN ravni[kNajvecDelov + 1];
  char oznake[kNajvecDelov][DOLZINA_MSD];
  int32_t zasedenoIzhod = 0;
  uint64_t korakov = 0;
  std::memset(ravni[m].vezave, 0, sizeof ravni[m].vezave);
  int32_t k = m - 1;
  ravni[k].izbira = -1;
  while (k < m) {
    T_RAVEN &raven = ravni[k];
    if (++raven.izbira >= stevila[k]) {
      ++k;  // this part is exhausted: back to the one above
      continue;
    }
    if (++korakov > kNajvecKorakov) return TJT_OBLIKE_PROSTOR;
    std::memcpy(raven.vezave, ravni[k + 1].vezave, sizeof raven.vezave);
    NormalizirajOznako(VrniMsd(oznakeZaloge[prva[k] + raven.izbira]), oznake[k]);
    // Letters 1 to 18 agree; the 19th is combined below, not tied.
    bool ujema = true;
    for (size_t p = 0; ujema && p < TJT_DOLZINA_OZNAKE - 1; ++p) {
      char w = deli[k].msd[p], f = oznake[k][p];
      if (JeStevka(w)) {
        char &v = raven.vezave[w - '0'];
        if (!v) v = f;
        ujema = v == f;
      } else {
        ujema = w == f || w == '-' || f == '-';
      }
    }
    if (!ujema) continue;
    if (k > 0) {
      --k;
      ravni[k].izbira = -1;
      continue;
    }

    // A passing combination: the whole's tag and the joined text.
    char zadnja = 0;
    for (int32_t j = 0; j < m; ++j) {
      char l = oznake[j][TJT_DOLZINA_OZNAKE - 1];
      if (l != '-' && zadnja != 'n') zadnja = l;
    }
    char oznaka[DOLZINA_MSD];
    std::memcpy(oznaka, celota, sizeof oznaka);
    for (size_t p = 0; p < TJT_DOLZINA_OZNAKE; ++p)
      if (JeStevka(oznaka[p])) {
        char v = raven.vezave[oznaka[p] - '0'];
        oznaka[p] = v ? v : '-';
      }
    char &o19 = oznaka[TJT_DOLZINA_OZNAKE - 1];
    if (celota[TJT_DOLZINA_OZNAKE - 1] == 'a') {
      char l0 = oznake[0][TJT_DOLZINA_OZNAKE - 1];
      char l1 = m > 1 ? oznake[1][TJT_DOLZINA_OZNAKE - 1] : l0;
      if (l0 == l1)
        o19 = zadnja ? zadnja : '-';
      else
        o19 = zadnja && zadnja != 'a' ? zadnja : 'b';
    } else if (zadnja) {
      o19 = zadnja;
    }
    char oblika[kVelikostOblike];
    size_t n = 0;
    for (int32_t j = 0; j < m; ++j) {
      const char *del = zaloga.get() + odmiki[prva[j] + ravni[j].izbira];
      size_t d = std::strlen(del);
      bool presledek = j > 0 && n > 0 && oblika[n - 1] != '-' && del[0] != ',' && del[0] != '-';
      if (n + (presledek ? 1 : 0) + d + 1 > sizeof oblika) return TJT_OBLIKE_BESEDILO;
      if (presledek) oblika[n++] = ' ';
      std::memcpy(oblika + n, del, d + 1);
      if (deli[j].velikost) VelikaZacetnica(oblika + n);
      n += std::strlen(oblika + n);
    }
    int32_t dolzina = static_cast<int32_t>(n);
    if (dolzina + zasedenoIzhod + 2 >= velikost) return TJT_OBLIKE_BESEDILO;
    if (stevilo >= prostor) return TJT_OBLIKE_PROSTOR;
    std::memcpy(besedilo + zasedenoIzhod, oblika, n + 1);
    zasedenoIzhod += dolzina + 1;
    idOznak[stevilo++] = VrniIdOznake(oznaka);
  }
  besedilo[zasedenoIzhod] = 0;
  return stevilo ? 0 : TJT_OBLIKE_NIOBLIKE;
}

// ---- The other kinds' data -----------------------------------------------------------

int32_t JzZbirka2::VrniSeznamOblik(uint32_t idVzorca, uint32_t *id, int32_t *kode, int32_t prostor) {
  uint8_t vrsta = 0;
  RBralnik r;
  char osnova[256];
  if (!PreberiOsnovo(idVzorca, vrsta, r, osnova) || vrsta != TPZ_VZOREC_PREPROSTI) return 0;
  char oblika[kVelikostOblike];
  for (uint8_t oznak = 1; oznak;)
    if (!PreberiSkupino(r, osnova, oznak, oblika) || !r.Preskoci(4ull * oznak)) return 0;
  uint8_t m = 0;
  r.Bajt(m);
  int32_t napisanih = 0;
  for (uint8_t k = 0; k < m && napisanih < prostor; ++k) {
    uint8_t koda = 0;
    uint32_t v = 0;
    r.Bajt(koda);
    if (!r.U32(v)) break;
    if (id) id[napisanih] = v;
    if (kode) kode[napisanih] = koda;
    ++napisanih;
  }
  return napisanih;
}

int32_t JzZbirka2::VrniPovezaneVnose(uint32_t idVzorca, uint32_t *a, uint32_t *b) {
  uint8_t vrsta = 0, m = 0;
  RBralnik r;
  char osnova[256];
  if (!PreberiOsnovo(idVzorca, vrsta, r, osnova) || vrsta != TPZ_VZOREC_POVEZANI || !r.Bajt(m)) return 0;
  int32_t n = 0;
  for (; n < m && n < static_cast<int32_t>(TJT_NAJVEC_POSTAVK); ++n) {
    uint32_t prvi = 0, drugi = 0;
    r.U32(prvi);
    if (!r.U32(drugi)) break;
    if (a) a[n] = prvi;
    if (b) b[n] = drugi;
  }
  return n;
}

int32_t JzZbirka2::VrniPodatkeTipa1(uint32_t idVzorca, uint32_t *idOznakeCelote, int32_t,
                                    uint32_t *vzorciDelov, uint32_t *oznakeDelov) {
  if (idVzorca & TJT_ID_UGANJENE) return 0;
  uint8_t vrsta = 0, m = 0;
  uint32_t celota = 0;
  RBralnik r;
  char osnova[256];
  if (!PreberiOsnovo(idVzorca, vrsta, r, osnova) || vrsta != TPZ_VZOREC_SESTAVLJENI) return -1;
  r.Bajt(m);
  r.U32(celota);
  // The parts are read whole before any is handed out.
  if (!r.Dobro() || m == 0 || r.Ostane() < 12ull * m) return -1;
  if (idOznakeCelote) *idOznakeCelote = celota;
  for (uint8_t k = 0; k < m; ++k) {
    uint32_t vzorec = 0, velikost = 0, oznaka = 0;
    r.U32(vzorec);
    r.U32(velikost);
    r.U32(oznaka);
    if (vzorciDelov) vzorciDelov[k] = vzorec;
    if (oznakeDelov) oznakeDelov[k] = oznaka;
  }
  return m;
}

int32_t JzZbirka2::VrniPodatkeTipa3(uint32_t idVzorca, T_PODATKIVNOSA *podatki) {
  uint8_t vrsta = 0;
  RBralnik r;
  char osnova[256];
  if (!PreberiOsnovo(idVzorca, vrsta, r, osnova) || vrsta != TPZ_VZOREC_NAPOTITVENI) return -1;
  T_PODATKIVNOSA p{};
  if (!PreberiPodatkeVnosa(r, p)) return -1;
  if (podatki) *podatki = p;
  return 0;
}

// ---- The lemma index ------------------------------------------------------------------

uint32_t JzZbirka2::PoisciVzorecLeme(const char *lema, char besednaVrsta) {
  constexpr size_t kNajdaljsaLema = 509;
  if (!lema) return 0;
  const size_t dolzina = strnlen(lema, kNajdaljsaLema + 1);
  if (dolzina > kNajdaljsaLema) return 0;
  const uint8_t razred = static_cast<uint8_t>(VrniStevilkoBesedneVrste(besednaVrsta));
  if (razred & 0x80) return 0;

  // The key is the class byte and the lemma, one low nibble a step; every
  // step uses up a key byte, so the walk ends.
  auto bajtKljuca = [&](size_t i) { return i == 0 ? razred : static_cast<uint8_t>(lema[i - 1]); };
  const size_t dolzinaKljuca = dolzina + 1;
  uint64_t vozel = 0;
  RBralnik r;
  uint8_t zastavice = 0;
  for (size_t i = 0;; ++i) {
    r = Razdelek(TPZ_KAZALO, vozel);
    if (!r.Bajt(zastavice)) return 0;
    if (!(zastavice & TPZ_VOZEL_NOTRANJI)) break;
    if (i == dolzinaKljuca) {
      if (!r.Preskoci(4ull * TPZ_POVEZAV_KAZALA)) return 0;
      break;
    }
    uint32_t povezava = 0;
    if (!r.Preskoci(4ull * (bajtKljuca(i) & 0x0F)) || !r.U32(povezava) || povezava == 0) return 0;
    vozel = povezava;
  }

  const uint32_t kandidatov = zastavice & 0x7F;
  uint32_t kandidati[0x80];
  for (uint32_t k = 0; k < kandidatov; ++k)
    if (!r.U32(kandidati[k])) return 0;
  struct T_PREVERBA {
    int32_t cilj;
    const char *lema, *oznaka, *oblika;
  };
  static const T_PREVERBA kPreverbe[] = {
      {TJT_JEZIK_SL, "biti", "Gpppte-------------", "bo"},
      {TJT_JEZIK_EN, "be", "Gpn----------------", "be"},
      {TJT_JEZIK_EN, "can", "Gnpsde--n----------", "can"},
  };
  for (uint32_t k = 0; k < kandidatov; ++k) {
    const char *osnova = TvoriObliko(kandidati[k], nullptr, nullptr, 0);
    if (!osnova || std::strcmp(osnova, lema) != 0) continue;
    bool dobro = true;
    for (const T_PREVERBA &p : kPreverbe)
      if (CiljniJezik == p.cilj && std::strcmp(lema, p.lema) == 0) {
        const char *oblika = TvoriObliko(kandidati[k], p.oznaka, nullptr, 0);
        dobro = oblika && std::strcmp(oblika, p.oblika) == 0;
      }
    if (dobro) return kandidati[k];
  }
  return 0;
}
