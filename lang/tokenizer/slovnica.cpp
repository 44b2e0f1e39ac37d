#include "lang/tokenizer/slovnica.h"

#include <cstring>

#include "base/vzorci/regrazredi.h"

namespace {

// The chemical element symbols in order of atomic number through 111, the
// provisional names of 112 to 118, then deuterium, J and tritium. The first
// symbol that matches wins, so "Na" after "N" is never reached.
constexpr char kElementi[] =
    "H\0He\0Li\0Be\0B\0C\0N\0O\0F\0Ne\0Na\0Mg\0Al\0Si\0P\0S\0Cl\0Ar\0K\0Ca\0"
    "Sc\0Ti\0V\0Cr\0Mn\0Fe\0Co\0Ni\0Cu\0Zn\0Ga\0Ge\0As\0Se\0Br\0Kr\0Rb\0Sr\0Y\0Zr\0"
    "Nb\0Mo\0Tc\0Ru\0Rh\0Pd\0Ag\0Cd\0In\0Sn\0Sb\0Te\0I\0Xe\0Cs\0Ba\0La\0Ce\0Pr\0Nd\0"
    "Pm\0Sm\0Eu\0Gd\0Tb\0Dy\0Ho\0Er\0Tm\0Yb\0Lu\0Hf\0Ta\0W\0Re\0Os\0Ir\0Pt\0Au\0Hg\0"
    "Tl\0Pb\0Bi\0Po\0At\0Rn\0Fr\0Ra\0Ac\0Th\0Pa\0U\0Np\0Pu\0Am\0Cm\0Bk\0Cf\0Es\0Fm\0"
    "Md\0No\0Lr\0Rf\0Db\0Sg\0Bh\0Hs\0Mt\0Ds\0Rg\0Uub\0Uut\0Uuq\0Uup\0Uuh\0Uus\0Uuo\0"
    "D\0J\0T\0";

const char *const kStevke[10] = {
    "0&#x24ea;&#xff10;",
    "1&#x2460;&#x2474;&#x2776;&#x2780;&#x278a;&#xff11;",
    "2&#x2461;&#x2475;&#x2777;&#x2781;&#x278b;&#xff12;",
    "3&#x2462;&#x2476;&#x2778;&#x2782;&#x278c;&#xff13;",
    "4&#x2463;&#x2477;&#x2779;&#x2783;&#x278d;&#xff14;",
    "5&#x2464;&#x2478;&#x277a;&#x2784;&#x278e;&#xff15;",
    "6&#x2465;&#x2479;&#x277b;&#x2785;&#x278f;&#xff16;",
    "7&#x2466;&#x247a;&#x277c;&#x2786;&#x2790;&#xff17;",
    "8&#x2467;&#x247b;&#x277d;&#x2787;&#x2791;&#xff18;",
    "9&#x2468;&#x247c;&#x277e;&#x2788;&#x2792;&#xff19;",
};

const char *const kRimski[9] = {"Ii&#x2160;&#x2170;",         "Vv&#x2164;&#x2174;", "Xx&#x2169;&#x2179;",
                                "Ll&#x216c;&#x217c;",         "Cc&#x216d;&#x217d;", "Dd&#x216e;&#x217e;",
                                "Mm&#x216f;&#x217f;&#x2180;", "&#x2181;",           "&#x2182;"};

// The slot's string, or the default when the record or the slot is null.
const char *Niz(const T_RAZREDIZNAKOV *r, size_t k, const char *privzeto) {
  return r && r->mesta[k].niz ? r->mesta[k].niz : privzeto;
}

template <class E>
RRegElStevnikCeli10P<char> Celo10(E (&s)[10]) {
  return RRegElStevnikCeli10P<char>(&s[0], &s[1], &s[2], &s[3], &s[4], &s[5], &s[6], &s[7], &s[8], &s[9]);
}

RRegElIPv4NaslovP<char> IPv4(RRegElZnakSGML (&s)[10], RRegElementP<char> *pika) {
  return RRegElIPv4NaslovP<char>(&s[0], &s[1], &s[2], &s[3], &s[4], &s[5], &s[6], &s[7], &s[8], &s[9], pika);
}

RRegElIPv6NaslovP<char> IPv6(RRegElZnakSGML (&s)[10], RRegElMaskaSGML (&h)[6], RRegElementP<char> *locilo,
                             RRegElementP<char> *oznaka, RRegElementP<char> *obmocje) {
  return RRegElIPv6NaslovP<char>(&s[0], &s[1], &s[2], &s[3], &s[4], &s[5], &s[6], &s[7], &s[8], &s[9], &h[0],
                                 &h[1], &h[2], &h[3], &h[4], &h[5], locilo, oznaka, obmocje);
}

// Endings that make a host name without a scheme a URL, by the least
// length of the name; a name beginning with "www" counts too.
const char *const kKoncnice3[] = {".si", ".uk", ".it", ".eu", ".hr", ".de", ".co", ".jp", ".hu", ".at",
                                  ".al", ".je", ".se", ".sk", ".fr", ".ba", ".mk", ".ch", ".tv", ".ca"};
const char *const kKoncnice4[] = {".biz", ".com", ".edu", ".gov", ".net"};

bool KoncaZ(const char *ime, size_t n, const char *koncnica, size_t m) {
  // The first byte, a full stop that folding leaves alone, decides most.
  return n >= m && ime[n - m] == koncnica[0] &&
         PrimerjajNeobcutljivoA(ime + n - m, koncnica, m, nullptr) == 0;
}

bool JeZnanGostitelj(const char *ime, size_t n) {
  if (n < 3) return false;
  if (PrimerjajNeobcutljivoA(ime, "www", 3, nullptr) == 0) return true;
  for (const char *k : kKoncnice3)
    if (KoncaZ(ime, n, k, 3)) return true;
  if (n >= 4)
    for (const char *k : kKoncnice4)
      if (KoncaZ(ime, n, k, 4)) return true;
  return n >= 5 && KoncaZ(ime, n, ".info", 5);
}

bool JeKonec(const char *besedilo, size_t dolzina, size_t x) { return x >= dolzina || besedilo[x] == '\0'; }

bool JeBelZnak(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Whether a character of the text from p to the next white space, read as
// the recognizers read it (an entity as its character), passes `ustreza`:
// an address or a formula needs such a character, and most words have
// none, so their costly recognizers are not tried.
template <class F>
bool ImaVBesedi(const char *besedilo, size_t dolzina, size_t p, F &&ustreza) {
  char16_t medpomnilnik[2];
  for (size_t i = p, naslednji = p; !JeKonec(besedilo, dolzina, i) && !JeBelZnak(besedilo[i]);
       i = naslednji) {
    const char16_t *c = PreberiZnakSGML(besedilo, i, dolzina, &naslednji, medpomnilnik);
    if (ustreza(c, i)) return true;
    if (naslednji <= i) break;
  }
  return false;
}

// The characters of the word from p that the address recognizers need one
// of, read in one pass: an e-mail address holds an '@', an IPv6 address a
// colon, and a URL a colon, a bracket or a full stop that more of the word
// follows (the full stop that only ends a word, as most sentences end,
// makes no host).
T_ZNAKIBESEDE PreberiZnakeBesede(const char *besedilo, size_t dolzina, size_t p) {
  T_ZNAKIBESEDE z;
  z.od = p;
  z.doKonca = p;
  size_t pika = 0;
  ImaVBesedi(besedilo, dolzina, p, [&](const char16_t *c, size_t i) {
    const char16_t u = c[0];
    if (pika) z.lociloNaslova = pika;
    pika = u == u'.' ? i + 1 : 0;
    if (u == u'@') z.afna = i + 1;
    if (u == u':') z.dvopicje = i + 1;
    if (u == u':' || u == u'[') z.lociloNaslova = i + 1;
    z.doKonca = i + 1;
    return false;
  });
  return z;
}

}  // namespace

ptrdiff_t PrimerjajNeobcutljivoA(const char *a, const char *b, size_t n, _locale_t locale) {
  for (size_t i = 0; i < n; ++i) {
    unsigned char ca = static_cast<unsigned char>(RegPomanjsaj(a[i], locale));
    unsigned char cb = static_cast<unsigned char>(RegPomanjsaj(b[i], locale));
    if (ca == 0 && cb == 0) return 0;
    ptrdiff_t mesto = static_cast<ptrdiff_t>(i + 1);
    if (ca != cb) return ca > cb ? mesto : -mesto;
  }
  return 0;
}

RSlovnicaRezalnika::RSlovnicaRezalnika(const T_RAZREDIZNAKOV *r)
    : plus(Niz(r, MESTO_PLUS, "+"), SIZE_MAX),
      minus(Niz(r, MESTO_MINUS, "-&minus;"), SIZE_MAX),
      plusMinus(Niz(r, MESTO_PLUSMINUS, "&plusmn;&mnplus;"), SIZE_MAX),
      plusEksponenta(Niz(r, MESTO_PLUSEKSPONENTA, "+"), SIZE_MAX),
      minusEksponenta(Niz(r, MESTO_MINUSEKSPONENTA, "-&minus;"), SIZE_MAX),
      lociloTisocic(Niz(r, MESTO_LOCILOTISOCIC, ""), SIZE_MAX),
      decimalnoLocilo(Niz(r, MESTO_DECIMALNOLOCILO, ""), SIZE_MAX),
      stevka{{"0", 1}, {"1", 1}, {"2", 1}, {"3", 1}, {"4", 1},
             {"5", 1}, {"6", 1}, {"7", 1}, {"8", 1}, {"9", 1}},
      hex{{"aA", 2}, {"bB", 2}, {"cC", 2}, {"dD", 2}, {"eE", 2}, {"fF", 2}},
      razredStevke{{Niz(r, MESTO_STEVKA0 + 0, kStevke[0]), SIZE_MAX},
                   {Niz(r, MESTO_STEVKA0 + 1, kStevke[1]), SIZE_MAX},
                   {Niz(r, MESTO_STEVKA0 + 2, kStevke[2]), SIZE_MAX},
                   {Niz(r, MESTO_STEVKA0 + 3, kStevke[3]), SIZE_MAX},
                   {Niz(r, MESTO_STEVKA0 + 4, kStevke[4]), SIZE_MAX},
                   {Niz(r, MESTO_STEVKA0 + 5, kStevke[5]), SIZE_MAX},
                   {Niz(r, MESTO_STEVKA0 + 6, kStevke[6]), SIZE_MAX},
                   {Niz(r, MESTO_STEVKA0 + 7, kStevke[7]), SIZE_MAX},
                   {Niz(r, MESTO_STEVKA0 + 8, kStevke[8]), SIZE_MAX},
                   {Niz(r, MESTO_STEVKA0 + 9, kStevke[9]), SIZE_MAX}},
      celoStevilo(Celo10(stevka)),
      celoStevilo10(Celo10(razredStevke)),
      celoSteviloTisocice(&celoStevilo10, &lociloTisocic),
      rimski{{Niz(r, MESTO_RIMSKI1 + 0, kRimski[0]), SIZE_MAX},
             {Niz(r, MESTO_RIMSKI1 + 1, kRimski[1]), SIZE_MAX},
             {Niz(r, MESTO_RIMSKI1 + 2, kRimski[2]), SIZE_MAX},
             {Niz(r, MESTO_RIMSKI1 + 3, kRimski[3]), SIZE_MAX},
             {Niz(r, MESTO_RIMSKI1 + 4, kRimski[4]), SIZE_MAX},
             {Niz(r, MESTO_RIMSKI1 + 5, kRimski[5]), SIZE_MAX},
             {Niz(r, MESTO_RIMSKI1 + 6, kRimski[6]), SIZE_MAX},
             {Niz(r, MESTO_RIMSKI1 + 7, kRimski[7]), SIZE_MAX},
             {Niz(r, MESTO_RIMSKI1 + 8, kRimski[8]), SIZE_MAX}},
      rimskoStevilo(&rimski[0], &rimski[1], &rimski[2], &rimski[3], &rimski[4], &rimski[5], &rimski[6],
                    &rimski[7], &rimski[8]),
      dan(Celo10(stevka)),
      mesec(Celo10(stevka)),
      leto(Celo10(stevka)),
      lociloDatuma(Niz(r, MESTO_LOCILODATUMA, ""), SIZE_MAX),
      datum(&dan, &mesec, &leto, &lociloDatuma, &presledek,
            r ? static_cast<unsigned>(r->mesta[MESTO_DATUM].stevilo) : 0u),
      pika(".", 1),
      ipv4(IPv4(stevka, &pika)),
      dvopicje(":", 1),
      odstotek("%", 1),
      odstotek25("%25", 3),
      obmocje(&znakObmocja, 0, SIZE_MAX, true),
      ipv6(IPv6(stevka, hex, &dvopicje, &odstotek, &obmocje)),
      ipv6URL(IPv6(stevka, hex, &dvopicje, &odstotek25, &obmocje)),
      oglatiOklepaj("[", 1),
      oglatiZaklepaj("]", 1),
      znakDNS(true),
      dnsNaslov(false, &znakDNS, &pika),
      shemaHttp({"https", "http"}),
      shemaFtp("ftp", 3),
      shemaMailto("mailto", 6),
      shemaFile("file", 4),
      dvopicjeURL(":", 1),
      posevnica("/", 1),
      uporabnik(&znakUporabnika, 1, SIZE_MAX, true),
      geslo(&znakGesla, 1, SIZE_MAX, true),
      vprasaj("?", 1),
      lojtra("#", 1),
      pot(&znakPoti, &vprasaj, &lojtra),
      // The "@" is built right after the URL, which only keeps its address.
      url(&shemaHttp, &shemaFtp, &shemaMailto, &shemaFile, &uporabnik, &geslo, &ipv4, &ipv6URL, &dnsNaslov,
          &celoStevilo, &pot, &dvopicjeURL, &posevnica, &afna, &oglatiOklepaj, &oglatiZaklepaj),
      afna("@", 1),
      ePosta(&uporabnik, &ipv4, &ipv6, &dnsNaslov, &afna, &oglatiOklepaj, &oglatiZaklepaj),
      smeskoZnak(Niz(r, MESTO_SMESKOZNAK, "&#x2639;&#x263a;&#x263b;"), SIZE_MAX),
      smeskoKapa(Niz(r, MESTO_SMESKOKAPA, "O0"), SIZE_MAX),
      smeskoOci(Niz(r, MESTO_SMESKOOCI, ":&semi;=>|8P"), SIZE_MAX),
      smeskoNos(Niz(r, MESTO_SMESKONOS, "-'oxOX"), SIZE_MAX),
      smeskoUsta(Niz(r, MESTO_SMESKOUSTA, "[(|/)]pdPD"), SIZE_MAX),
      smesko(&smeskoZnak, &smeskoKapa, &smeskoOci, &smeskoNos, &smeskoUsta),
      stevec(Celo10(razredStevke)),
      imenovalec(Celo10(razredStevke)),
      ulomkovaCrta(Niz(r, MESTO_ULOMKOVACRTA, "/&divide;&#x2215;"), SIZE_MAX),
      ulomek(&stevec, &ulomkovaCrta, &imenovalec),
      racionalnoStevilo(&plus, &minus, &plusMinus, &celoStevilo10, &ulomek, &presledek),
      decimalke(Celo10(razredStevke)),
      eksponentCrka(Niz(r, MESTO_EKSPONENTCRKA, "eE"), SIZE_MAX),
      eksponent(Celo10(razredStevke)),
      decimalnoStevilo(&plus, &minus, &plusMinus, &celoSteviloTisocice, &decimalnoLocilo, &decimalke,
                       &eksponentCrka, &plusEksponenta, &minusEksponenta, &eksponent),
      ure(Celo10(razredStevke)),
      minute(Celo10(razredStevke)),
      sekunde(Celo10(razredStevke)),
      delciSekunde(Celo10(razredStevke)),
      lociloCasa(Niz(r, MESTO_LOCILOCASA, ":"), SIZE_MAX),
      cas(&ure, &minute, &sekunde, &delciSekunde, &lociloCasa, &decimalnoLocilo),
      telefonskaStevka(Niz(r, MESTO_TELEFONSKASTEVKA, "0123456789*#"), SIZE_MAX),
      telefonPlus(Niz(r, MESTO_TELEFONPLUS, "+"), SIZE_MAX),
      telefonOklepaj(Niz(r, MESTO_TELEFONOKLEPAJ, "("), SIZE_MAX),
      telefonZaklepaj(Niz(r, MESTO_TELEFONZAKLEPAJ, ")"), SIZE_MAX),
      telefonLocilo(Niz(r, MESTO_TELEFONLOCILO, "-&shy;&dash;&ndash;&mdash;/"), SIZE_MAX),
      telefonskaStevilka(&telefonskaStevka, &telefonPlus, &telefonOklepaj, &telefonZaklepaj, &telefonLocilo,
                         &presledek),
      kemijskiElementi(Niz(r, MESTO_KEMIJSKIELEMENTI, kElementi), SIZE_MAX),
      kemijskeStevke(Niz(r, MESTO_KEMIJSKESTEVKE, "0123456789"), SIZE_MAX),
      naboj(Niz(r, MESTO_NABOJ, "+-&minus;"), SIZE_MAX),
      kemijskaSpojina(&kemijskiElementi, &kemijskeStevke, &naboj),
      aktLeto(Celo10(razredStevke)),
      aktStevilka(Celo10(razredStevke)),
      aktPosevnica(Niz(r, MESTO_AKTPOSEVNICA, "/"), SIZE_MAX),
      aktOznaka(Niz(r, MESTO_AKTOZNAKA, ""), SIZE_MAX) {}

bool RSlovnicaRezalnika::JeMeja(const char *besedilo, size_t dolzina, size_t x) {
  return JeKonec(besedilo, dolzina, x) ||
         presledekAliLocilo.Razpoznaj(besedilo, x, dolzina, REG_LF_FF_PRESLEDEK);
}

// A date written without spaces: one that holds a space-like character is
// left to the character scan, and so is one that a further separator and
// digit continue ("1.2.3.4" is an address, not the date 1.2.3).
bool RSlovnicaRezalnika::JeDatum(const char *besedilo, size_t dolzina, size_t p, size_t *konec) {
  if (!datum.Razpoznaj(besedilo, p, dolzina, 0) || !JeMeja(besedilo, dolzina, datum.konec)) return false;
  size_t k = datum.konec;
  if (lociloDatuma.Razpoznaj(besedilo, k, dolzina, 0)) {
    size_t d = lociloDatuma.konec;
    if (!JeKonec(besedilo, dolzina, d) && besedilo[d] >= '0' && besedilo[d] <= '9') return false;
  }
  for (size_t d = p; d < k;) {
    if (presledek.Razpoznaj(besedilo, d, dolzina, REG_LF_FF_PRESLEDEK)) return false;
    char16_t medpomnilnik[2];
    PreberiZnakSGML(besedilo, d, dolzina, &d, medpomnilnik);
  }
  *konec = k;
  return true;
}

bool RSlovnicaRezalnika::JeURL(const char *besedilo, size_t dolzina, size_t p, bool lociloNaslova, bool afna,
                               size_t *konec) {
  // A scheme's colon, a host's dot, an IPv6 address's colon or bracket, or
  // a host that begins with "www".
  bool www = true;
  for (size_t k = 0; k < 3 && www; ++k)
    www = !JeKonec(besedilo, dolzina, p + k) && (besedilo[p + k] | 0x20) == 'w';
  if (!www && !lociloNaslova) return false;
  // A user part ends at an '@': without one in the word it is not tried,
  // which would read the whole rest of the word from every position.
  const size_t najvecUporabnika = uporabnik.max;
  if (!afna) uporabnik.max = 0;
  const bool jeURL = url.Razpoznaj(besedilo, p, dolzina, 0);
  uporabnik.max = najvecUporabnika;
  if (!jeURL || !JeMeja(besedilo, dolzina, url.konec)) return false;
  bool shema = shemaHttp.Ujema() || shemaFtp.Ujema() || shemaMailto.Ujema() || shemaFile.Ujema();
  if (!shema) {
    // A user and "@" without a scheme make an e-mail address, which the
    // e-mail rule takes.
    if (uporabnik.Ujema()) return false;
    bool gostitelj = ipv4.Ujema() || ipv6URL.Ujema() ||
                     (dnsNaslov.Ujema() &&
                      JeZnanGostitelj(besedilo + dnsNaslov.zacetek, dnsNaslov.konec - dnsNaslov.zacetek));
    if (!gostitelj) return false;
  }
  size_t k = url.konec;
  char zadnji = besedilo[k - 1];
  if (zadnji == '!' || zadnji == ',' || zadnji == '.' || zadnji == ':' || zadnji == '?') --k;
  *konec = k;
  return true;
}

bool RSlovnicaRezalnika::JeAkt(const char *besedilo, size_t dolzina, size_t p, size_t *konec) {
  if (!aktLeto.Razpoznaj(besedilo, p, dolzina, 0)) return false;
  uint64_t l = aktLeto.vrednost;
  if (!((l >= 1990 && l <= 2099) || (l >= 60 && l <= 98))) return false;
  size_t k;
  if (!RegZaporedje<char>(besedilo, aktLeto.konec, dolzina, 0, k, &aktPosevnica, &aktStevilka, &aktPosevnica,
                          &aktOznaka) ||
      !JeMeja(besedilo, dolzina, k))
    return false;
  *konec = k;
  return true;
}

bool RSlovnicaRezalnika::JeDecimalno(const char *besedilo, size_t dolzina, size_t p) {
  if (!decimalnoStevilo.Razpoznaj(besedilo, p, dolzina, 0)) return false;
  if (besedilo[p] == '0' && !JeKonec(besedilo, dolzina, p + 1) && besedilo[p + 1] == ' ') return false;
  if (!celoSteviloTisocice.zdruzeno && !decimalke.Ujema() && !eksponent.Ujema()) return false;
  size_t k = decimalnoStevilo.konec;
  if (JeKonec(besedilo, dolzina, k) || presledek.Razpoznaj(besedilo, k, dolzina, REG_LF_FF_PRESLEDEK))
    return true;
  // One punctuation character, then a space or the end of the given length
  // (a NUL there does not count).
  if (!locilo.Razpoznaj(besedilo, k, dolzina, 0)) return false;
  k = locilo.konec;
  return k >= dolzina || presledek.Razpoznaj(besedilo, k, dolzina, REG_LF_FF_PRESLEDEK);
}

namespace {
bool JeCrkaAscii(int c) { return (c | 0x20) >= 'a' && (c | 0x20) <= 'z'; }
}  // namespace

namespace {
bool Zacne(RRegElementP<char> *e, const char *znak, size_t n = 1) {
  bool da = e->Razpoznaj(znak, 0, n, 0) || e->Razpoznaj(znak, 0, n, REG_BREZ_VELIKOSTI);
  e->Ponastavi();
  return da;
}
}  // namespace

bool RSlovnicaRezalnika::ZacneStevilo(const char *znak, size_t n) {
  // The elements that can stand first in the groups of numbers: a sign, a
  // digit, a separator, a phone number's plus or bracket.
  RRegElementP<char> *stevila[] = {&plus,          &minus,           &plusMinus,
                                   &lociloTisocic, &decimalnoLocilo, &telefonskaStevka,
                                   &telefonPlus,   &telefonOklepaj};
  bool stevilo = false;
  for (auto *e : stevila) stevilo = stevilo || Zacne(e, znak, n);
  for (auto &e : razredStevke) stevilo = stevilo || Zacne(&e, znak, n);
  for (auto &e : stevka) stevilo = stevilo || Zacne(&e, znak, n);
  return stevilo;
}

uint8_t RSlovnicaRezalnika::ZacetekDrugega(const char *besedilo, size_t dolzina, size_t p) {
  char16_t medpomnilnik[2];
  size_t naslednji;
  const char16_t *c = PreberiZnakSGML(besedilo, p, dolzina, &naslednji, medpomnilnik);
  char znak[16];
  const size_t n = naslednji - p;
  // A character of more units, or a reference too long to copy, may begin
  // anything.
  if (!c[0] || c[1] || naslednji <= p || n >= sizeof znak) return 0xFF;
  T_ZACETEKZNAKA &z = zacetkiZnakov_[c[0] & 31];
  if (z.znak != c[0]) {
    // The recognizers compare decoded characters, so the answer holds for
    // every spelling of the character.
    std::memcpy(znak, besedilo + p, n);
    znak[n] = 0;
    const bool smeska =
        Zacne(&smeskoZnak, znak, n) || Zacne(&smeskoKapa, znak, n) || Zacne(&smeskoOci, znak, n);
    z = {c[0], static_cast<uint8_t>(
                   ~((ZacneStevilo(znak, n) ? 0 : ZACETEK_STEVILA) | (smeska ? 0 : ZACETEK_SMESKA)))};
  }
  return z.zacetek;
}

uint8_t RSlovnicaRezalnika::Zacetek(const char *besedilo, size_t dolzina, size_t p) {
  if (!zacetkiPripravljeni_ || zacetkiLocale_ != plus.locale) PripraviZacetke();
  const unsigned char prvi = static_cast<unsigned char>(besedilo[p]);
  return prvi < 0x80 && JeCrkaAscii(prvi) ? zacetki_[prvi] : ZacetekDrugega(besedilo, dolzina, p);
}

bool RSlovnicaRezalnika::LahkoSmesko(const char *besedilo, size_t dolzina, size_t p) {
  return JeKonec(besedilo, dolzina, p) || (Zacetek(besedilo, dolzina, p) & ZACETEK_SMESKA);
}

void RSlovnicaRezalnika::PripraviZacetke() {
  // The elements that can stand first in each group, tried on every ASCII
  // letter alone, as written and case-blind.
  RRegElementP<char> *smeska[] = {&smeskoZnak, &smeskoKapa, &smeskoOci};
  auto zacne = [](RRegElementP<char> *e, const char *znak) { return Zacne(e, znak); };
  for (T_ZACETEKZNAKA &z : zacetkiZnakov_) z = T_ZACETEKZNAKA{};
  for (int c = 0; c < 128; ++c) {
    zacetki_[c] = 0;
    const char znak[2] = {static_cast<char>(c), 0};
    if (c && c != '&') {
      bool rimsko = false;
      for (auto &e : rimski) rimsko = rimsko || zacne(&e, znak);
      if (rimsko) zacetki_[c] |= ZACETEK_RIMSKO;
      const bool meja = presledekAliLocilo.Razpoznaj(znak, 0, 1, REG_LF_FF_PRESLEDEK);
      presledekAliLocilo.Ponastavi();
      if (meja) zacetki_[c] |= ZACETEK_MEJA;
      const bool spojina = kemijskeStevke.Razpoznaj(znak, 0, 1, 0) || naboj.Razpoznaj(znak, 0, 1, 0);
      kemijskeStevke.Ponastavi();
      naboj.Ponastavi();
      if (spojina) zacetki_[c] |= ZACETEK_SPOJINA;
    }
    if (!JeCrkaAscii(c)) continue;
    bool stevilo = ZacneStevilo(znak, 1), ipv6Zacetek = false, smeskoZacetek = false;
    for (auto &e : hex) ipv6Zacetek = ipv6Zacetek || zacne(&e, znak);
    ipv6Zacetek = ipv6Zacetek || zacne(&dvopicje, znak);
    for (auto *e : smeska) smeskoZacetek = smeskoZacetek || zacne(e, znak);
    zacetki_[c] |=
        static_cast<uint8_t>((stevilo ? ZACETEK_STEVILA | ZACETEK_IPV6 : 0) |
                             (ipv6Zacetek ? ZACETEK_IPV6 : 0) | (smeskoZacetek ? ZACETEK_SMESKA : 0));
  }
  zacetkiLocale_ = plus.locale;
  zacetkiPripravljeni_ = true;
}

bool RSlovnicaRezalnika::LahkoRimsko(const char *besedilo, size_t p) {
  const unsigned char b = static_cast<unsigned char>(besedilo[p]);
  if (b >= 0x80 || b == '&' || b == 0) return true;
  if (!zacetkiPripravljeni_ || zacetkiLocale_ != plus.locale) PripraviZacetke();
  return zacetki_[b] & ZACETEK_RIMSKO;
}

bool RSlovnicaRezalnika::RimskoDoMeje(const char *besedilo, size_t dolzina, size_t p) {
  if (!LahkoRimsko(besedilo, p)) return false;
  if (presledekAliLocilo.locale != zacetkiLocale_) return true;
  // Over plain bytes the numeral reads one symbol a byte: when they run
  // over symbols that are no boundary and stop at a byte that is neither,
  // wherever the numeral ends a letter follows it ("cesta", "vidno").
  for (size_t i = p; !JeKonec(besedilo, dolzina, i); ++i) {
    const unsigned char b = static_cast<unsigned char>(besedilo[i]);
    if (b >= 0x80 || b == '&' || (zacetki_[b] & ZACETEK_MEJA)) return true;
    if (!(zacetki_[b] & ZACETEK_RIMSKO)) return false;
  }
  return true;
}

int32_t RSlovnicaRezalnika::PosebniZeton(const char *besedilo, size_t dolzina, size_t p, size_t *konec,
                                         T_ZNAKIBESEDE *kept) {
  if (JeKonec(besedilo, dolzina, p)) return 0;
  const uint8_t zacetek = Zacetek(besedilo, dolzina, p);
  const bool stevilo = zacetek & ZACETEK_STEVILA;
  if (stevilo && JeDatum(besedilo, dolzina, p, konec)) return VRSTA_DATUM;
  T_ZNAKIBESEDE lastni;
  T_ZNAKIBESEDE &z = kept ? *kept : lastni;
  if (!z.Velja(p)) z = PreberiZnakeBesede(besedilo, dolzina, p);
  // Each holds for the rest of the word from p.
  const bool afna = z.afna > p, dvopicje = z.dvopicje > p;
  if (JeURL(besedilo, dolzina, p, z.lociloNaslova > p, afna, konec)) return VRSTA_URL;
  if (stevilo && JeAkt(besedilo, dolzina, p, konec)) return VRSTA_AKT;
  if (stevilo && ipv4.Razpoznaj(besedilo, p, dolzina, 0) && JeMeja(besedilo, dolzina, ipv4.konec)) {
    *konec = ipv4.konec;
    return VRSTA_IP;
  }
  // An IPv6 address holds a colon before any white space.
  if ((zacetek & ZACETEK_IPV6) && dvopicje && ipv6.Razpoznaj(besedilo, p, dolzina, 0) &&
      JeMeja(besedilo, dolzina, ipv6.konec)) {
    *konec = ipv6.konec;
    return VRSTA_IP;
  }
  if (afna && ePosta.Razpoznaj(besedilo, p, dolzina, 0) && JeMeja(besedilo, dolzina, ePosta.konec)) {
    *konec = ePosta.konec;
    return VRSTA_EPOSTA;
  }
  bool osem = besedilo[p] == '8' && !JeKonec(besedilo, dolzina, p + 1) && besedilo[p + 1] == ')';
  if (!osem && (zacetek & ZACETEK_SMESKA) && smesko.Razpoznaj(besedilo, p, dolzina, 0) &&
      JeMeja(besedilo, dolzina, smesko.konec)) {
    *konec = smesko.konec;
    return VRSTA_SMESKO;
  }
  if (stevilo && telefonskaStevilka.Razpoznaj(besedilo, p, dolzina, 0) &&
      JeMeja(besedilo, dolzina, telefonskaStevilka.konec)) {
    const RNizA &s = telefonskaStevilka.stevilka;
    size_t n = s.VrniDolzino();
    if (n >= 6 && n <= 15 && (s.VrniNiz()[0] == '+' || s.VrniNiz()[0] == '0')) {
      *konec = telefonskaStevilka.konec;
      return VRSTA_TELEFON;
    }
  }
  if (stevilo && racionalnoStevilo.Razpoznaj(besedilo, p, dolzina, 0) && ulomek.Ujema()) {
    size_t k = racionalnoStevilo.konec;
    if (JeKonec(besedilo, dolzina, k) ||
        (besedilo[k] != '/' && presledekAliLocilo.Razpoznaj(besedilo, k, dolzina, REG_LF_FF_PRESLEDEK))) {
      *konec = k;
      return VRSTA_ULOMEK;
    }
  }
  if (stevilo && JeDecimalno(besedilo, dolzina, p)) {
    *konec = decimalnoStevilo.konec;
    return VRSTA_DECIMALNO;
  }
  if (stevilo && cas.Razpoznaj(besedilo, p, dolzina, 0) && minute.konec - minute.zacetek == 2 &&
      JeMeja(besedilo, dolzina, cas.konec)) {
    *konec = cas.konec;
    return VRSTA_CAS;
  }
  // A formula that counts begins with an element (the cheap test, first)
  // and holds a count's digit or a charge's sign.
  char16_t medpomnilnik[2];
  size_t naslednji;
  const char16_t *c = PreberiZnakSGML(besedilo, p, dolzina, &naslednji, medpomnilnik);
  const bool steviloAliNaboj =
      kemijskiElementi.LahkoZacneZ(c[0]) && ImaVBesedi(besedilo, dolzina, p, [&](const char16_t *, size_t i) {
        // A plain byte's answer is in the table.
        const unsigned char b = static_cast<unsigned char>(besedilo[i]);
        if (b < 0x80 && b != '&') return (zacetki_[b] & ZACETEK_SPOJINA) != 0;
        return kemijskeStevke.Razpoznaj(besedilo, i, dolzina, 0) || naboj.Razpoznaj(besedilo, i, dolzina, 0);
      });
  if (steviloAliNaboj && kemijskaSpojina.Razpoznaj(besedilo, p, dolzina, 0) &&
      kemijskaSpojina.konec - p >= 3 && (kemijskaSpojina.imaStevilo || kemijskaSpojina.imaNaboj) &&
      JeMeja(besedilo, dolzina, kemijskaSpojina.konec)) {
    *konec = kemijskaSpojina.konec;
    return VRSTA_SPOJINA;
  }
  return 0;
}
