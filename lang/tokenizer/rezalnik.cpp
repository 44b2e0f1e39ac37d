#include "lang/tokenizer/rezalnik.h"

#include <cstring>

#include "base/jedro/napredek.h"
#include "lang/codec/sgml.h"
#include "lang/codec/znaki.h"
#include "lang/common/razpon.h"
#include "lang/tokenizer/locilabesed.h"
#include "lang/tokenizer/podatkijezikov.h"

namespace {

// An entity unit is read over at most this many bytes.
constexpr size_t NAJVEC_ENTITETA = 50;
// A class a language rule gives a full stop that stays a letter.
constexpr int RAZRED_CRKA_PIKA = 22;

bool JeStevka(char c) { return c >= '0' && c <= '9'; }
bool JeAsciiCrkaAliStevka(char c) { return JeStevka(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool ZacneZ(const char *besedilo, const char *predpona) {
  return std::strncmp(besedilo, predpona, std::strlen(predpona)) == 0;
}

// Units that may follow a number as a token of their own.
const char *const kEnote[] = {
    "m",        "cm",       "mm",  "km",  "&euro;", "&curren;", "&dollar;", "&pound;", "&yen;",    "&cent;",
    "&percnt;", "&permil;", "ms",  "s",   "&deg;C", "&deg;F",   "&deg;K",   "&deg;",   "&micro;s", "&ohm;",
    "&micro;m", "dag",      "ccm", "Hz",  "kHz",    "MHz",      "GHz",      "g",       "kg",       "W",
    "lb",       "lbs",      "hPa", "nm",  "mg",     "k&ohm;",   "M&ohm;",   "V",       "A",        "pc",
    "oz",       "ml",       "min", "mph", "t",      "ft",       "in",       "m2",      "km2",      "cm2",
    "m3",       "km3",      "cm3", "Ah",  "mAh",    "EUR",      "USD",      "DEM",     "SIT",      "kV",
    "l",        "kB",       "MB",  "GB",  "TB",     "stopinj",  "gr"};

// What may follow a unit: white space, a few punctuation marks, the end.
bool JeKonecEnote(const char *besedilo) {
  char c = *besedilo;
  return c == '\0' || std::strchr("\t\v\f\n\r !\"),./:;?", c) || ZacneZ(besedilo, "&quot;");
}

bool SlediEnota(const char *besedilo) {
  for (const char *e : kEnote) {
    size_t n = std::strlen(e);
    if (std::strncmp(besedilo, e, n) == 0 && JeKonecEnote(besedilo + n)) return true;
  }
  return false;
}

// File-name and domain endings after which a full stop stays in the word.
const char *const kKonciceDatotek[] = {"BAT", "EXE", "CPP", "DOC", "net", "com",
                                       "org", "si",  "NET", "COM", "ORG", "SI"};

}  // namespace

// One pass of the tokenizer over one text: the scan state and the steps
// that write into the record. Every step moves the position on.
class RPrehodRezalnika {
 public:
  RPrehodRezalnika(JzRezalnik1 &r, JzPodatkiBesedila &zapis, const char *t, size_t n, size_t meja,
                   const T_DoLoCeNiRaZrEz *razrezi, int32_t omejitev)
      : r_(r), g_(r.slovnica), z_(zapis), t_(t), n_(n), meja_(meja), razrezi_(razrezi), omejitev_(omejitev) {
    const JzZbirka0 *zb = r.zbirkaJezika;
    jezik_ = zb ? zb->IzvorniJezik : TJT_JEZIK_SL;
    oznakeInOmembe_ = zb && zb->Nastavitve && zb->Nastavitve->oznakeInOmembe == 1;
  }

  int32_t Izvedi();

 private:
  // ---- the record ----
  bool Dodaj(JzRezalnik1::T_SKUPINA s) {
    int32_t st = r_.Dodaj(&z_, s);
    if (st < 0) napaka_ = st;
    return st >= 0;
  }
  bool DodajZeton(size_t od, size_t dolzina, int32_t razred, int32_t vrsta) {
    OdpriSegment();
    int32_t i = z_.steviloBesed;
    z_.odmikBesede[i] = static_cast<int32_t>(od);
    z_.dolzinaBesede[i] = static_cast<int32_t>(dolzina);
    z_.razredBesede[i] = razred;
    z_.vrstaBesede[i] = vrsta;
    z_.steviloOznak[i] = 0;
    z_.prvaOznaka[i] = 0;
    z_.izbranaOznaka[i] = 0;
    z_.izbraniPomen[i] = 0;
    return Dodaj(JzRezalnik1::T_SKUPINA::BESEDA);
  }
  void OdpriSegment() {
    if (segmentOdprt_) return;
    segmentOdprt_ = true;
    prvaBeseda_ = z_.steviloBesed;
    nepresledna_ = false;
  }
  // Ends the sentence of the open segment when it holds a token, with the
  // given flags or (-1) those of the quote state; an empty segment is
  // dropped.
  bool KoncajPoved(int zastavice = -1) {
    if (!segmentOdprt_) return true;
    segmentOdprt_ = false;
    int32_t besed = z_.steviloBesed - prvaBeseda_;
    if (besed <= 0) return true;
    if (zastavice < 0) zastavice = Zastavice();
    int32_t s = z_.steviloSegmentov;
    z_.segmentPrvaBeseda[s] = prvaBeseda_;
    z_.segmentSteviloBesed[s] = besed;
    z_.segmentBesedilo[s] = 0;
    z_.segmentNadaljevanje[s] = 0;
    z_.segmentPovezava[s] = 0;
    if (!Dodaj(JzRezalnik1::T_SKUPINA::SEGMENT)) return false;
    int32_t k = z_.steviloPovedi;
    z_.povedPrviSegment[k] = s;
    z_.povedSteviloSegmentov[k] = 1;
    z_.povedBesedilo[k] = 0;
    z_.povedOmejitev[k] = 0;
    z_.povedZastavice[k] = static_cast<uint8_t>(zastavice);
    return Dodaj(JzRezalnik1::T_SKUPINA::POVED);
  }
  // The flags of a sentence that ends without a closing quote: inside a
  // quotation 1, and 2 for the sentence that opened it.
  uint8_t Zastavice() {
    if (narekovaj_ == 0) return 0;
    uint8_t z = POVED_V_NAVEDKU;
    if (narekovaj_ == 1) {
      z |= POVED_ZACNE_NAVEDEK;
      narekovaj_ = 2;
    }
    return z;
  }
  // Takes the closing quote at p into the sentence and ends it.
  bool SprejmiNarekovaj() {
    size_t d = DolzinaEnote(p_);
    uint8_t z = POVED_V_NAVEDKU | POVED_KONCA_NAVEDEK | (narekovaj_ == 1 ? POVED_ZACNE_NAVEDEK : 0);
    narekovaj_ = 0;
    if (!DodajZeton(p_, d, RAZRED_LOCILO, VRSTA_NAVADNA)) return false;
    p_ += d;
    return KoncajPoved(z);
  }
  bool ZapriBesedo(size_t konec) {
    if (!beseda_) return true;
    beseda_ = false;
    zascitenKonec_ = 0;
    return DodajZeton(zacetek_, konec - zacetek_, RAZRED_BESEDA, VRSTA_NAVADNA);
  }
  // A word begins at p; a minus sign that begins one leaves its shape to
  // the characters after it.
  void OdpriBesedo(size_t p, size_t d, int razred, bool minus = false) {
    beseda_ = true;
    zacetek_ = p;
    oblika_ = {p, true, true, true};
    if (!minus) PosodobiObliko(p, d, razred);
    zascitenKonec_ = JeAsciiCrkaAliStevka(t_[p]) && !JeStevka(t_[p]) ? ZascitenKonec(p) : 0;
  }
  void PosodobiObliko(size_t p, size_t d, int razred) {
    bool stevka = d == 1 && JeStevka(t_[p]);
    bool crka = razred == RAZRED_CRKA_PIKA || (!stevka && RazvrstiEnoto(p, d) == ZNAK_CRKA);
    bool velika = crka && razred != RAZRED_CRKA_PIKA && JeVelikaCrka(t_ + p);
    oblika_.vseStevke = oblika_.vseStevke && stevka;
    oblika_.vseCrke = oblika_.vseCrke && crka;
    oblika_.vseVelike = oblika_.vseVelike && velika;
  }

  // ---- units ----
  bool Konec(size_t x) const { return x >= n_; }
  size_t DolzinaEnote(size_t p) const;
  // The unit as a NUL-terminated copy for its class; an entity keeps the
  // byte after it, which tells "&nbsp" before a space from one before a
  // letter.
  const char *Enota(size_t p, size_t d) {
    size_t m = d + (t_[p] == '&' && !Konec(p + d) ? 1 : 0);
    if (m >= sizeof enota_) m = sizeof enota_ - 1;
    std::memcpy(enota_, t_ + p, m);
    enota_[m] = '\0';
    return enota_;
  }
  int RazredEnote(size_t p, size_t d) {
    return t_[p] == ZACETEK_RAZPONA ? ZNAK_KRMILNI : RazvrstiEnoto(p, d);
  }
  // The unit's class by its bytes; the scan asks for the same unit twice
  // (its token's class, then the word's shape), so the last one is kept.
  int RazvrstiEnoto(size_t p, size_t d) {
    // Plain letters and digits, most of a text, are letters by their byte.
    if (JeAsciiCrkaAliStevka(t_[p])) return ZNAK_CRKA;
    if (p != razvrscenaMesto_ || d != razvrscenaDolzina_) {
      razvrscenaMesto_ = p;
      razvrscenaDolzina_ = d;
      razvrscenRazred_ = RazvrstiZnakSgml(Enota(p, d));
    }
    return razvrscenRazred_;
  }
  bool JeMeja(size_t x) { return g_.JeMeja(t_, meja_, x); }
  size_t ZascitenKonec(size_t z) const;
  bool Prekinjeno() const {
    const JzZbirka0 *zb = r_.zbirkaJezika;
    return zb && zb->Nastavitve && zb->Nastavitve->napredek && zb->Nastavitve->napredek->JePrekinjeno();
  }

  // ---- steps ----
  bool KonecBesedila() const {
    return Konec(p_) || t_[p_] == '\0' || (omejitev_ >= 0 && z_.steviloSegmentov >= omejitev_);
  }
  int PrisilniRazrez() const;
  bool PosebniZeton();
  bool Znak();
  bool LociloVBesedi(size_t d, int &razred, bool &obdelano);
  bool PripetaPika(size_t p, size_t *konec);
  bool Pika(size_t d);
  bool KonecPovedi(size_t d, size_t zacetekEnote);
  bool Locilo(size_t d, int razred);

  JzRezalnik1 &r_;
  RSlovnicaRezalnika &g_;
  JzPodatkiBesedila &z_;
  const char *t_;
  size_t n_;     // the text's length (a NUL stands there)
  size_t meja_;  // the length the recognizers get: the caller's, or none
  const T_DoLoCeNiRaZrEz *razrezi_;
  int32_t omejitev_;
  int32_t jezik_;
  bool oznakeInOmembe_;
  int32_t napaka_ = 0;

  size_t p_ = 0;
  bool beseda_ = false;
  size_t zacetek_ = 0;
  T_ODPRTABESEDA oblika_{};
  size_t zascitenKonec_ = 0;
  bool segmentOdprt_ = false;
  int32_t prvaBeseda_ = 0;
  bool nepresledna_ = false;  // the segment has had a unit other than a space
  int narekovaj_ = 0;         // 0 none, 1 opened by this sentence, 2 continued
  bool vodilnaOmemba_ = true;
  char enota_[NAJVEC_ENTITETA + 8];
  size_t razvrscenaMesto_ = SIZE_MAX, razvrscenaDolzina_ = 0;
  int razvrscenRazred_ = 0;
  T_ZNAKIBESEDE znakiBesede_;  // of the word the last special token was tried in
};

size_t RPrehodRezalnika::DolzinaEnote(size_t p) const {
  const char *t = t_;
  char c = t[p];
  if (c == ZACETEK_RAZPONA) return KonecZascitenegaRazpona(t, p, n_) - p;
  if (c == '!' || c == '?') {
    if (t[p + 1] == c && t[p + 2] == c) return 3;
    if (t[p + 1] == c && (p == 0 || t[p - 1] != c)) return 2;
    return 1;
  }
  if (c == '.') {
    if (ZacneZ(t + p, "....") && t[p + 4] != '.') return 4;
    if (ZacneZ(t + p, "...")) return 3;
    if (t[p + 1] == '.' && (p == 0 || t[p - 1] != '.')) return 2;
    return 1;
  }
  if (c == '&') {
    size_t q = p + 1;
    for (; !Konec(q) && q - p < NAJVEC_ENTITETA; ++q) {
      if (t[q] == ';') return q - p + 1;
      if (t[q] == ' ') break;
    }
    return q - p;
  }
  return 1;
}

// A word that looks like an address or a host name: over letters, digits,
// '-' and '_', inner full stops and one '@', after an optional scheme. Its
// end when the run ends well and is long and dotted enough, else 0.
size_t RPrehodRezalnika::ZascitenKonec(size_t z) const {
  const char *t = t_;
  size_t q = z;
  bool shema = false;
  for (const char *s : {"http://", "https://", "ftp://"})
    if (t[q] == s[0] && ZacneZ(t + q, s)) {
      q += std::strlen(s);
      shema = true;
      break;
    }
  int pike = 0;
  bool afna = false;
  for (;;) {
    char c = t[q];
    if (JeAsciiCrkaAliStevka(c) || c == '-' || c == '_') {
      ++q;
    } else if (c == '.' && JeAsciiCrkaAliStevka(t[q + 1])) {
      ++pike;
      ++q;
    } else if (c == '@' && !afna && JeAsciiCrkaAliStevka(t[q + 1])) {
      afna = true;
      ++q;
    } else {
      break;
    }
  }
  char c = t[q];
  bool dobro = c == '\0' || std::strchr("\n !,.;?", c);
  if (dobro && pike >= 1 && q - z > 4 && (shema || pike >= 2 || afna)) return q;
  return 0;
}

// The first forced cut that starts at the position, or -1.
int RPrehodRezalnika::PrisilniRazrez() const {
  if (!razrezi_) return -1;
  for (int k = 0; razrezi_[k].dolzina != 0; ++k)
    if (razrezi_[k].zacetek == p_) return k;
  return -1;
}

bool RPrehodRezalnika::PosebniZeton() {
  if (beseda_ || t_[p_] == ZACETEK_RAZPONA || g_.presledek.Razpoznaj(t_, p_, meja_, 0)) return false;
  if (g_.RimskoDoMeje(t_, meja_, p_) && g_.rimskoStevilo.Razpoznaj(t_, p_, meja_, 0) &&
      JeMeja(g_.rimskoStevilo.konec))
    return false;
  size_t konec = p_;
  int32_t vrsta = g_.PosebniZeton(t_, meja_, p_, &konec, &znakiBesede_);
  if (vrsta == 0 || konec <= p_) return false;
  if (DodajZeton(p_, konec - p_, RAZRED_BESEDA, vrsta)) p_ = konec;
  return true;
}

int32_t RPrehodRezalnika::Izvedi() {
  for (;;) {
    if (napaka_ < 0) return napaka_;
    if (KonecBesedila()) {
      if (!ZapriBesedo(p_)) return napaka_;
      KoncajPoved();
      return napaka_;
    }
    int k = PrisilniRazrez();
    if (k >= 0) {
      if (!ZapriBesedo(p_)) return napaka_;
      size_t d = razrezi_[k].dolzina;
      if (d > n_ - p_) d = n_ - p_;
      if (DodajZeton(p_, d, RAZRED_BESEDA, -(k + 1))) p_ += d;
      continue;
    }
    if (PosebniZeton()) continue;
    if (!Znak()) return napaka_ < 0 ? napaka_ : USTAVITEV_REZALNIKA;
  }
}

// One unit of the character scan; false when the pass must end (a stop
// request, or the record failed).
bool RPrehodRezalnika::Znak() {
  const char *t = t_;
  size_t p = p_;
  // Most units: a plain letter inside a word that is not a number (after
  // which a unit may begin a word of its own). It only goes on with the
  // word and its shape, which a protected address keeps as it was.
  const char c0 = t[p];
  if (beseda_ && segmentOdprt_ && nepresledna_ && !oblika_.vseStevke &&
      ((c0 >= 'a' && c0 <= 'z') || (c0 >= 'A' && c0 <= 'Z'))) {
    if (p >= zascitenKonec_) oblika_.vseVelike = oblika_.vseVelike && c0 >= 'A' && c0 <= 'Z';
    p_ = p + 1;
    return true;
  }
  size_t d = DolzinaEnote(p);
  int razred = RazredEnote(p, d);

  // A smiley right after a word.
  if (beseda_ && (razred == ZNAK_LOCILO || razred == ZNAK_PIKA || razred == ZNAK_KONEC) &&
      !(d == 1 && t[p] == '>') && g_.LahkoSmesko(t, p, meja_) && g_.smesko.Razpoznaj(t, p, meja_, 0) &&
      JeMeja(g_.smesko.konec)) {
    size_t konec = g_.smesko.konec;
    if (!ZapriBesedo(p) || !DodajZeton(p, konec - p, RAZRED_BESEDA, VRSTA_SMESKO)) return false;
    p_ = konec;
    return true;
  }

  bool obdelano = false;
  if (!LociloVBesedi(d, razred, obdelano)) return false;
  if (obdelano) return true;

  // The sentence's first unit other than a space tells whether it opens a
  // quotation.
  OdpriSegment();
  if (!nepresledna_ && razred != ZNAK_PRESLEDEK && razred != ZNAK_KRMILNI) {
    nepresledna_ = true;
    if (JeNarekovaj(t + p)) {
      if (narekovaj_ == 0) narekovaj_ = 1;
    } else if (narekovaj_ == 1) {
      narekovaj_ = 2;
    }
  }

  // A unit after a number starts a word of its own.
  if (razred == ZNAK_CRKA && beseda_ &&
      (oblika_.vseStevke ||
       (p > 0 && JeStevka(t[p - 1]) && (ZacneZ(t + p, "&percnt;") || ZacneZ(t + p, "&deg;")))) &&
      SlediEnota(t + p)) {
    if (!ZapriBesedo(p)) return false;
  }
  if (oznakeInOmembe_ && d == 1) {
    if ((t[p] == '#' || t[p] == '@') && !beseda_) razred = ZNAK_CRKA;
    if (t[p] == '_' && beseda_ && t[zacetek_] == '@') razred = ZNAK_CRKA;
  }

  if (beseda_) {
    bool ostane = p < zascitenKonec_;
    char c = t[p];
    if (!ostane && d == 1 && (c == '.' || c == ',')) {
      if (JeStevka(t[p - 1]) && JeStevka(t[p + 1])) {
        ostane = true;
      } else if (c == '.' && Konec(p + 1) && oblika_.vseStevke &&
                 (jezik_ == TJT_JEZIK_SL || jezik_ == TJT_JEZIK_SQ) &&
                 ((p >= 2 && t[p - 2] == '.') || (p >= 3 && t[p - 3] == '.'))) {
        // A full stop ending the text after a dotted number stands alone.
        if (!ZapriBesedo(p) || !DodajZeton(p, 1, RAZRED_NEKONCNA_PIKA, VRSTA_NAVADNA)) return false;
        p_ = p + 1;
        return true;
      }
    }
    if (!ostane && d == 1 && (c == ':' || c == '/') && JeStevka(t[p - 1]) && JeStevka(t[p + 1]))
      ostane = c == ':' || p < 2 || t[p - 2] != ',';
    if (!ostane && d == 1 && c == '.')
      for (const char *k : kKonciceDatotek) ostane = ostane || ZacneZ(t + p + 1, k);
    if (ostane) {
      p_ = p + d;
      return true;
    }
    size_t konec;
    if (razred == ZNAK_PIKA && PripetaPika(p, &konec)) {
      if (!ZapriBesedo(konec)) return false;
      p_ = konec;
      return true;
    }
  }

  switch (razred) {
    case ZNAK_CRKA:
    case RAZRED_CRKA_PIKA:
      if (!beseda_)
        OdpriBesedo(p, d, razred);
      else
        PosodobiObliko(p, d, razred);
      p_ = p + d;
      return true;
    case ZNAK_PIKA: return Pika(d);
    case ZNAK_KRMILNI:
    case ZNAK_PRESLEDEK:
    case ZNAK_LOCILO: return Locilo(d, razred);
    default: {
      // A sentence end: "!", "?", a tab, an ellipsis, or what a language
      // rule made one.
      if (!ZapriBesedo(p)) return false;
      if (t[p] != '\t' && t[p] != '\n' && !DodajZeton(p, d, RAZRED_LOCILO, VRSTA_NAVADNA)) return false;
      p_ = p + d;
      return KonecPovedi(d, p);
    }
  }
}

// The language's rule for punctuation right after a word; `obdelano` when
// the rule closed the word with the unit.
bool RPrehodRezalnika::LociloVBesedi(size_t d, int &razred, bool &obdelano) {
  // The rules are for punctuation: a plain letter or digit is left as it is.
  if (!beseda_ || JeAsciiCrkaAliStevka(t_[p_])) return true;
  switch (::LociloVBesedi(jezik_, t_, oblika_, p_, d)) {
    case T_LOCILOBESEDE::ZNAK_BESEDE: razred = ZNAK_CRKA; break;
    case T_LOCILOBESEDE::CRKA: razred = RAZRED_CRKA_PIKA; break;
    case T_LOCILOBESEDE::KONEC_POVEDI: razred = ZNAK_KONEC; break;
    case T_LOCILOBESEDE::ZAPRI_Z_ENOTO:
      obdelano = true;
      if (!ZapriBesedo(p_ + d)) return false;
      p_ += d;
      break;
    case T_LOCILOBESEDE::NESPREMENJENO: break;
  }
  return true;
}

// A sentence ends after the unit just taken at `zacetekEnote`: a closing
// quote or parenthesis right after a single mark comes into it.
bool RPrehodRezalnika::KonecPovedi(size_t d, size_t zacetekEnote) {
  if (!segmentOdprt_) return true;
  const char *u = t_ + zacetekEnote;
  bool znak = (d == 1 && std::strchr(",!?.", *u)) || (d >= 3 && (ZacneZ(u, "...") || ZacneZ(u, "&hellip;")));
  if (znak && narekovaj_ != 0 && !Konec(p_) && JeZakljucniNarekovaj(t_ + p_)) return SprejmiNarekovaj();
  if (znak && t_[p_] == ')') {
    if (!DodajZeton(p_, 1, RAZRED_LOCILO, VRSTA_NAVADNA)) return false;
    ++p_;
  }
  return KoncajPoved();
}

// A space, a span or a punctuation mark: the word ends; a mark becomes a
// token of its own.
bool RPrehodRezalnika::Locilo(size_t d, int razred) {
  const char *t = t_;
  size_t p = p_;
  bool zaprl = beseda_;
  if (!ZapriBesedo(p)) return false;
  if (razred == ZNAK_PRESLEDEK) {
    if (oznakeInOmembe_ && vodilnaOmemba_ && segmentOdprt_ && z_.steviloBesed > prvaBeseda_) {
      if (t[z_.odmikBesede[z_.steviloBesed - 1]] == '@') {
        if (!KoncajPoved(0)) return false;
      } else {
        vodilnaOmemba_ = false;
      }
    }
    p_ = p + d;
    return true;
  }
  if (razred == ZNAK_KRMILNI) {
    p_ = p + d;
    return true;
  }
  if (d == 1 && t[p] == '-') {
    bool stevkaSledi = JeStevka(t[p + 1]);
    bool pikaPred = p >= 1 && (t[p - 1] == '.' || (t[p - 1] == ' ' && p >= 2 && t[p - 2] == '.'));
    if (!(stevkaSledi && pikaPred)) {
      if (zaprl || !stevkaSledi || (p > 0 && JeStevka(t[p - 1]))) {
        if (t[p + 1] == '-') d = 2;
      } else {
        // A minus sign before a number begins the word.
        OdpriBesedo(p, 1, ZNAK_LOCILO, true);
        p_ = p + 1;
        return true;
      }
    }
  }
  if (!DodajZeton(p, d, RAZRED_LOCILO, VRSTA_NAVADNA)) return false;
  p_ = p + d;
  if (!segmentOdprt_ || narekovaj_ == 0 || Konec(p_)) return true;
  if (d == 1 && std::strchr(",!?.", t[p]) && JeZakljucniNarekovaj(t + p_)) return SprejmiNarekovaj();
  // In German and Albanian the mark may follow the closing quote.
  if ((jezik_ == TJT_JEZIK_DE || jezik_ == TJT_JEZIK_SQ) && JeZakljucniNarekovaj(t + p) &&
      std::strchr("!,.?", t[p_])) {
    uint8_t z = POVED_V_NAVEDKU | POVED_KONCA_NAVEDEK | (narekovaj_ == 1 ? POVED_ZACNE_NAVEDEK : 0);
    narekovaj_ = 0;
    if (!DodajZeton(p_, 1, RAZRED_LOCILO, VRSTA_NAVADNA)) return false;
    ++p_;
    return KoncajPoved(z);
  }
  return true;
}

// A full stop that the bytes after it tie to the word: before a lower-case
// word (after a short word or a number), a comma, a lower-case letter, or a
// capital after a number of two digits. Its end (in Slovenian a letter
// after a number with a space or ')' after it comes too).
bool RPrehodRezalnika::PripetaPika(size_t p, size_t *konec) {
  const char *t = t_;
  char za = t[p + 1];
  if (za == '-') return false;
  size_t n = p - zacetek_;
  bool stevkaNaKoncu = JeStevka(t[p - 1]);
  bool pripni = za == ' ' && (n <= 3 || stevkaNaKoncu) &&
                (JeMalaCrka(t + p + 2) || (stevkaNaKoncu && JeStevka(t[p + 2])));
  if (!pripni)
    pripni = za == ',' || JeMalaCrka(t + p + 1) || (oblika_.vseStevke && n <= 2 && JeVelikaCrka(t + p + 1));
  if (!pripni) return false;
  *konec = p + 1;
  if (jezik_ == TJT_JEZIK_SL && oblika_.vseStevke && JeMalaCrka(t + p + 1)) {
    size_t za2 = p + 1 + DolzinaEnote(p + 1);
    if (!Konec(za2) && (t[za2] == ')' || RazredEnote(za2, DolzinaEnote(za2)) == ZNAK_PRESLEDEK)) *konec = za2;
  }
  return true;
}

// A full stop: it belongs to the word before it (an abbreviation, an
// ordinal) or is a token of its own, and ends the sentence or not.
bool RPrehodRezalnika::Pika(size_t d) {
  if (Prekinjeno()) return false;
  const char *t = t_;
  size_t p = p_;
  bool pripet = false, koncna = false;
  int neKoncni = 0;
  if (beseda_) {
    const char *w = t + zacetek_;
    size_t n = p - zacetek_;
    auto Je = [&](const char *s) { return std::strlen(s) == n && std::memcmp(w, s, n) == 0; };
    if (jezik_ == TJT_JEZIK_DE && oblika_.vseStevke) pripet = true;
    bool nekoncnaBeseda = false;
    if (jezik_ == TJT_JEZIK_SL) {
      if (Je("C") || Je("X")) {
        neKoncni = 2;
      } else {
        for (const char *const *s = NEKONCNE_BESEDE_SL; *s; ++s) nekoncnaBeseda = nekoncnaBeseda || Je(*s);
        if (nekoncnaBeseda) neKoncni = 1;
      }
      nekoncnaBeseda = neKoncni != 0;
    }
    if ((jezik_ == TJT_JEZIK_SL || jezik_ == TJT_JEZIK_HR || jezik_ == TJT_JEZIK_SQ) && oblika_.vseStevke &&
        n <= 3 && w[0] != '-' && !(zacetek_ > 0 && (t[zacetek_ - 1] == '-' || t[zacetek_ - 1] == '/'))) {
      if (ZacneZ(t + p + 1, "&nbsp;"))
        pripet = true;
      else
        neKoncni = 1;
    }
    bool preskoci = false;
    if (g_.rimskoStevilo.Razpoznaj(t, zacetek_, meja_, 0) && g_.rimskoStevilo.konec == p) {
      int32_t z = z_.steviloBesed - 1;
      bool poNa =
          Je("i") && z >= 0 && z_.dolzinaBesede[z] == 2 && std::memcmp(t + z_.odmikBesede[z], "na", 2) == 0;
      if (poNa)
        preskoci = true;
      else if (neKoncni == 0)
        neKoncni = 1;
    }
    // "!": not at the end of the text; "#": also a space and a digit after
    // it; "=": the exact word.
    auto Pogoj = [&](const char *&e) {
      bool niKonec = false, stevka = false;
      if (*e == '!' || *e == '#') {
        niKonec = true;
        stevka = *e == '#';
        ++e;
      }
      bool natancno = *e == '=';
      if (natancno) ++e;
      bool enako = std::strlen(e) == n &&
                   (natancno ? std::memcmp(e, w, n) == 0 : PrimerjajNeobcutljivoA(e, w, n, nullptr) == 0);
      if (!enako) return -1;
      return (!niKonec || !Konec(p + 1)) && (!stevka || (t[p + 1] == ' ' && JeStevka(t[p + 2]))) ? 1 : 0;
    };
    if (!preskoci) {
      if (jezik_ == TJT_JEZIK_SQ && !JeStevka(w[0]) && std::memchr(w, '.', n)) pripet = true;
      // A word that the Slovenian list keeps before the sentence's next word
      // keeps its full stop as a token of its own.
      if (!nekoncnaBeseda && r_.okrajsave)
        for (const char *const *o = r_.okrajsave; *o; ++o) {
          const char *e = *o;
          int u = Pogoj(e);
          if (u < 0) continue;
          if (u > 0) pripet = true;
          break;
        }
    }
    if (r_.okrajsaveKonca)
      for (const char *const *o = r_.okrajsaveKonca; *o; ++o) {
        const char *e = *o;
        int u = Pogoj(e);
        if (u < 0) continue;
        if (u > 0) pripet = koncna = true;
        break;
      }
    if (n == 1 && w[0] >= 'A' && w[0] <= 'Z' && neKoncni != 2) pripet = true;
    beseda_ = false;
    zascitenKonec_ = 0;
    if (!DodajZeton(zacetek_, n + (pripet ? 1 : 0), RAZRED_BESEDA, VRSTA_NAVADNA)) return false;
  }
  if (!pripet && !DodajZeton(p, d, neKoncni ? RAZRED_NEKONCNA_PIKA : RAZRED_LOCILO, VRSTA_NAVADNA))
    return false;
  p_ = p + d;
  if (!segmentOdprt_) return true;
  bool zakljucni = narekovaj_ != 0 && !Konec(p_) && JeZakljucniNarekovaj(t + p_);
  if ((pripet && !koncna) || neKoncni) return zakljucni ? SprejmiNarekovaj() : true;
  if (zakljucni) return SprejmiNarekovaj();
  if (narekovaj_ == 0) {
    size_t q = t[p_] == ' ' && t[p_ + 1] == ')' ? p_ + 1 : p_;
    if (t[q] == ')') {
      if (!DodajZeton(q, 1, RAZRED_LOCILO, VRSTA_NAVADNA)) return false;
      p_ = q + 1;
    }
  }
  return KoncajPoved();
}

JzRezalnik1::JzRezalnik1(JzZbirka0 *zbirka, const char *const *okrajsave_, const char *const *okrajsaveKonca_,
                         const T_RAZREDIZNAKOV *razredi)
    : JzRezalnik(zbirka, zbirka && zbirka->Nastavitve ? &zbirka->Nastavitve->napredek : nullptr),
      okrajsave(okrajsave_),
      okrajsaveKonca(okrajsaveKonca_),
      slovnica(razredi),
      zbirkaJezika(zbirka) {
  stanje = 0;
}

int32_t JzRezalnik1::Dodaj(JzPodatkiBesedila *zapis, T_SKUPINA skupina) {
  switch (skupina) {
    case T_SKUPINA::BESEDA: return zapis->DodajBesedo();
    case T_SKUPINA::SEGMENT: return zapis->DodajSegment();
    default: return zapis->DodajPoved();
  }
}

int32_t JzRezalnik1::Razrezi(JzPodatkiBesedila *zapis, const char *besedilo, int32_t dolzina,
                             int32_t omejitev, int32_t vrednost, const T_DoLoCeNiRaZrEz *razrezi) {
  if (!zapis) return NAPAKA_ARGUMENT;
  RKazalnikNapredka *napredek_ = napredek ? *napredek : nullptr;
  if (napredek_ && napredek_->JePrekinjeno()) return USTAVITEV_REZALNIKA;
  int32_t s = zapis->Inicializiraj(ZAPIS_POVEDI, ZAPIS_SEGMENTI, ZAPIS_BESEDE, ZAPIS_OZNAKE, ZAPIS_NIZI);
  if (s < 0) return s;
  // The caller's value is the request's unsigned option word.
  zapis->uporabniskaVrednost = static_cast<uint32_t>(vrednost);
  if (!besedilo) return 0;
  size_t n, meja = SIZE_MAX;
  const char *t = besedilo;
  if (dolzina < 0) {
    n = std::strlen(besedilo);
  } else {
    meja = static_cast<size_t>(dolzina);
    n = DolzinaDo(besedilo, meja);
    // The pass looks a few bytes ahead: a text with no NUL within its
    // length is read from a copy that has one.
    if (n == meja) {
      kopija.Nastavi(besedilo, n);
      t = kopija.VrniNiz();
    }
  }
  RPrehodRezalnika prehod(*this, *zapis, t, n, meja, razrezi, omejitev);
  return prehod.Izvedi();
}
