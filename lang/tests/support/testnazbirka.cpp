// The in-memory test collection (testnazbirka.h).
#include "lang/tests/support/testnazbirka.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "base/jedro/kopica.h"
#include "lang/codec/znaki.h"

namespace {

// Longest word, in bytes, that PoisciBesedo looks up; a longer one has no readings even if a test
// added it.
constexpr size_t kNajdaljsaBeseda = 100;
// Size of the lemma buffer with its ending zero, so VrniLemoBrezOznak works on at most 511 bytes
// of a lemma.
constexpr size_t kVelikostLeme = 512;

// Compares byte by byte and needs both texts to end together: "Miza" equals "mIZA", but "miz" does
// not equal "miza".
bool EnakoBrezVelikosti(const std::string &a, const char *b) {
  size_t i = 0;
  for (; i < a.size() && b[i]; ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return i == a.size() && !b[i];
}

// The stored tag serves the requested one: at every position the request
// has '-' or a digit, the stored tag '-' (unless strict), or both agree.
bool UstrezaZahtevi(const char *shranjena, const char *zahteva, bool strogo) {
  // Positions past the end of either tag count as '-', so short tags may be used. Stored "S-z"
  // serves the request "Soz" only when not strict, while the request "S-z" accepts stored "Soz" in
  // both modes.
  for (size_t i = 0; i < TJT_DOLZINA_OZNAKE; ++i) {
    char z = i < std::strlen(zahteva) ? zahteva[i] : '-';
    char s = i < std::strlen(shranjena) ? shranjena[i] : '-';
    if (z == '-' || (z >= '0' && z <= '9') || (s == '-' && !strogo) || s == z) continue;
    return false;
  }
  return true;
}

template <class T>
int32_t KopirajSeznam(const std::vector<T> &seznam, T *izhod, int32_t prostor) {
  // Returns how many values were copied, not how many there are; a full output may mean a cut
  // list. Room of zero or less copies nothing.
  int32_t n = 0;
  for (; n < prostor && static_cast<size_t>(n) < seznam.size(); ++n)
    izhod[n] = seznam[static_cast<size_t>(n)];
  return n;
}

}  // namespace

JzTestnaZbirka::JzTestnaZbirka(int32_t izvorniJezik, int32_t ciljniJezik, T_PRAVILOKONCNICE *pravila)
    : JzZbirka0(&parametri, izvorniJezik, ciljniJezik, nullptr, nullptr, nullptr, nullptr, pravila),
      tabela_(new char[TJT_VELIKOST_TABELE_OZNAK]()) {
  parametri.velikost = sizeof(parametri);
  // The table is zeroed when allocated and gets the blank tag at its start before it is handed to
  // the base class.
  std::memcpy(tabela_.get(), TJT_PRAZNA_OZNAKA, sizeof(TJT_PRAZNA_OZNAKA));
  NastaviSkupnePodatke(tabela_.get(), &zaklep_, nullptr, nullptr, 2);
  PripraviOznakePravil();
}

JzTestnaZbirka::~JzTestnaZbirka() {
  // The destructor body runs before the members are destroyed, so the analyses are released while
  // their array still exists.
  if (pogosteAnalize_) SprostiPogosteAnalize(pogosteAnalize_.get());
}

// Ids are positions counted from 1, which leaves 0 for "no entry". The same lemma added twice
// makes two entries; DodajBesedo is the way to reuse one.
uint32_t JzTestnaZbirka::DodajGeslo(const std::string &lema, int32_t vrsta, int32_t lastnost) {
  T_GESLO g;
  g.lema = lema;
  g.vrsta = vrsta;
  g.lastnost = lastnost;
  gesla_.push_back(g);
  return static_cast<uint32_t>(gesla_.size());
}

void JzTestnaZbirka::DodajObliko(const std::string &oblika, uint32_t idLeme, const std::string &msd,
                                 uint32_t idNaglasa, const std::vector<uint32_t> &pomeni) {
  DodajOblikoZId(oblika, idLeme, VrniIdOznake(msd.c_str()), idNaglasa, pomeni);
}

// Readings of one form collect under its lowercased key and come back in the order they were
// added. The lemma id is not checked here.
void JzTestnaZbirka::DodajOblikoZId(const std::string &oblika, uint32_t idLeme, uint32_t idOznake,
                                    uint32_t idNaglasa, const std::vector<uint32_t> &pomeni) {
  oblike_[Kljuc(oblika)].push_back({idLeme, idOznake, idNaglasa, pomeni});
}

uint32_t JzTestnaZbirka::DodajBesedo(const std::string &oblika, const std::string &lema,
                                     const std::string &msd, uint32_t idNaglasa,
                                     const std::vector<uint32_t> &pomeni) {
  uint32_t id = VrniAliDodajGeslo(lema);
  DodajObliko(oblika, id, msd, idNaglasa, pomeni);
  return id;
}

// The match is exact, case included, and the first entry wins. Adding "bela" and then "bel", both
// with lemma "bel", therefore gives the same id twice.
uint32_t JzTestnaZbirka::VrniAliDodajGeslo(const std::string &lema) {
  for (size_t i = 0; i < gesla_.size(); ++i)
    if (gesla_[i].lema == lema) return static_cast<uint32_t>(i + 1);
  return DodajGeslo(lema);
}

void JzTestnaZbirka::NastaviVrstoGesla(uint32_t idLeme, int32_t vrsta) {
  // Id 0 wraps to the largest index, so at() throws for it just as for an id past the end. The
  // other setters by id rely on the same check.
  gesla_.at(idLeme - 1).vrsta = vrsta;
}

void JzTestnaZbirka::NastaviIzpeljavo(uint32_t idLeme, int32_t stevilo, uint32_t idIzpeljave) {
  T_GESLO &g = gesla_.at(idLeme - 1);
  g.steviloIzpeljav = stevilo;
  g.idIzpeljave = idIzpeljave;
}

void JzTestnaZbirka::NastaviPodatkeGesla(uint32_t idLeme, const T_PODATKIVNOSA &podatki) {
  T_GESLO &g = gesla_.at(idLeme - 1);
  // The flag tells an entry with all-zero data from one without data, for which VrniPodatkeGesla
  // returns -1.
  g.imaPodatke = true;
  g.podatki = podatki;
}

uint32_t JzTestnaZbirka::DodajNaglas(const std::string &naglas) {
  naglasi_.push_back(naglas);
  return static_cast<uint32_t>(naglasi_.size());
}

// The order of oblike matters: TvoriObliko returns the first form that fits, and TvoriOblike lists
// them in this order.
uint32_t JzTestnaZbirka::DodajVzorec(const std::string &osnova, const std::vector<T_OBLIKAVZORCA> &oblike) {
  vzorci_.push_back({osnova, oblike, {}});
  return static_cast<uint32_t>(vzorci_.size());
}

void JzTestnaZbirka::NastaviVzorecGesla(uint32_t idLeme, uint32_t idVzorca) {
  gesla_.at(idLeme - 1).idVzorca = idVzorca;
}

void JzTestnaZbirka::NastaviSeznamOblik(uint32_t idVzorca,
                                        const std::vector<std::pair<int32_t, uint32_t>> &seznam) {
  vzorci_.at(idVzorca - 1).seznamOblik = seznam;
}

uint32_t JzTestnaZbirka::DodajPodatkeVzorca(const T_PODATKIVZORCA &podatki) {
  podatki_.push_back(podatki);
  return static_cast<uint32_t>(podatki_.size());
}

void JzTestnaZbirka::DodajRelacijo(uint32_t idPodatkov, uint32_t vrsta, uint32_t vrednost) {
  // The two lists run in parallel: item k of seznam2b belongs to item k of seznam2a, so both must
  // grow together.
  T_PODATKIVZORCA &p = podatki_.at(idPodatkov - 1);
  p.seznam2a.push_back(vrsta);
  p.seznam2b.push_back(vrednost);
}

void JzTestnaZbirka::DodajPosebnoAnalizo(const std::string &beseda, const T_POSEBNAANALIZA &analiza) {
  posebneAnalize_.emplace_back(beseda, analiza);
}

void JzTestnaZbirka::DodajPosebnoGeslo(const std::string &prva, const std::string &druga,
                                       const std::string &oblika) {
  posebnaGesla_.push_back({{prva, druga}, oblika});
}

void JzTestnaZbirka::DodajVecbesednoZvezo(const std::vector<uint32_t> &idLemBesed, uint32_t idLeme,
                                          const std::string &msd) {
  zveze_.push_back({idLemBesed, idLeme, msd});
}

void JzTestnaZbirka::NastaviParameter(int32_t k, int32_t vrednost) {
  // An index outside the parameter table is ignored without a sign to the caller.
  if (k >= 0 && static_cast<size_t>(k) < TJT_STEVILO_PARAMETROV) Parametri[k] = vrednost;
}

void JzTestnaZbirka::PripraviPogosteBesede(const std::vector<std::string> &besede) {
  // Analyses from an earlier call are released first, since the same array is filled again below.
  if (pogosteAnalize_) SprostiPogosteAnalize(pogosteAnalize_.get());
  pogosteBesede_.assign(besede.begin(), besede.begin() + std::min(besede.size(), TJT_STEVILO_POGOSTIH));
  // The pointers lead into the strings of pogosteBesede_, which must stay unchanged until the next
  // call. Places beyond the list are null, and words beyond TJT_STEVILO_POGOSTIH were dropped
  // above.
  for (size_t i = 0; i < TJT_STEVILO_POGOSTIH; ++i)
    pogosteKazalci_[i] = i < pogosteBesede_.size() ? pogosteBesede_[i].c_str() : nullptr;
  if (!pogosteAnalize_) pogosteAnalize_.reset(new TOznakaBesede[TJT_PROSTOR_POGOSTIH_ANALIZ]);
  PripraviPogosteAnalize(pogosteKazalci_, prvePogoste_, steviloPogostih_, pogosteAnalize_.get());
  PogosteBesede = pogosteKazalci_;
  // Runs after PogosteBesede points to the new list, so the index and the list belong together.
  PripraviKazaloPogostih();
  PrvaPogostaAnaliza = prvePogoste_;
  SteviloPogostihAnaliz = steviloPogostih_;
  PogosteAnalize = pogosteAnalize_.get();
}

// Lowers only the ASCII letters, so "Miza" and "MIZA" share a key; every other byte stays as it
// is. Adding and searching must both go through here or forms will not be found.
std::string JzTestnaZbirka::Kljuc(const std::string &beseda) {
  std::string k = beseda;
  for (char &c : k)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return k;
}

// Turns a 1-based id into its entry, null for 0 or an id past the end. Adding another entry may
// move the vector, so the pointer must not be kept across that.
const JzTestnaZbirka::T_GESLO *JzTestnaZbirka::Geslo(uint32_t idLeme) const {
  return idLeme >= 1 && idLeme <= gesla_.size() ? &gesla_[idLeme - 1] : nullptr;
}

const JzTestnaZbirka::T_PODATKIVZORCA *JzTestnaZbirka::Podatki(uint32_t id) const {
  return id >= 1 && id <= podatki_.size() ? &podatki_[id - 1] : nullptr;
}

const JzTestnaZbirka::T_VZOREC *JzTestnaZbirka::Vzorec(uint32_t id) const {
  return id >= 1 && id <= vzorci_.size() ? &vzorci_[id - 1] : nullptr;
}

int32_t JzTestnaZbirka::PoisciBesedo(const char *beseda, TOznakaBesede *oznake, int64_t prostor,
                                     int32_t brezPomenov, int32_t preskociOznacene) {
  if (!beseda) return 0;
  // Each search is recorded before any test of the word, so a test also sees the searches that
  // found nothing.
  iskaneBesede.emplace_back(beseda);
  if (std::strlen(beseda) > kNajdaljsaBeseda) return 0;
  auto najdeno = oblike_.find(Kljuc(beseda));
  if (najdeno == oblike_.end()) return 0;
  int32_t n = 0;
  for (const T_BRANJE &b : najdeno->second) {
    if (n >= prostor) break;
    // On request, readings whose tag contains 0 or 1 are left out; they take no room in the
    // output.
    if (preskociOznacene && std::strpbrk(VrniMsd(b.idOznake), "01")) continue;
    TOznakaBesede &o = oznake[n++];
    o.idLeme = b.idLeme;
    o.idOznake = b.idOznake;
    o.steviloBesed = 1;
    o.idNaglasov[0] = b.idNaglasa;
    // A zero ends the list of senses, so the reading has none until some are copied. Without
    // senses wanted, this is all that is written.
    o.pomeni[0] = 0;
    if (brezPomenov) continue;
    size_t k = 0;
    for (; k < b.pomeni.size() && k < TJT_VRSTICNI_POMENI; ++k) o.pomeni[k] = b.pomeni[k];
    // The zero is written only if a place is left; a list that fills the inline places exactly has
    // none.
    if (k < TJT_VRSTICNI_POMENI) o.pomeni[k] = 0;
    if (b.pomeni.size() > TJT_VRSTICNI_POMENI) {
      // Senses that do not fit inline go to a block with its own ending zero: with two too many, m
      // is 2 and the block holds three values.
      size_t m = b.pomeni.size() - TJT_VRSTICNI_POMENI;
      auto *dodatni = static_cast<uint32_t *>(DodeliBlok((m + 1) * sizeof(uint32_t)));
      std::copy(b.pomeni.begin() + TJT_VRSTICNI_POMENI, b.pomeni.end(), dodatni);
      dodatni[m] = 0;
      o.dodatniPomeni = dodatni;
    }
  }
  return n;
}

int32_t JzTestnaZbirka::PoisciVecbesedneZveze(int32_t steviloBesed, const TOznakaBesede *oznake,
                                              const int32_t *prvaOznaka, const int32_t *steviloOznak,
                                              TOznakaBesede *izhod, int32_t prostor, int32_t,
                                              const JzPodatkiBesedila *, const char *) {
  int32_t n = 0;
  // A phrase is matched only from the first word passed in, with no gaps; the caller moves the
  // start. Results keep the order in which the phrases were added.
  for (const T_ZVEZA &z : zveze_) {
    if (n >= prostor) break;
    int32_t m = static_cast<int32_t>(z.idLemBesed.size());
    // A phrase needs at least two words, and no more than the text offers or izbrane can hold.
    if (m < 2 || m > steviloBesed || static_cast<size_t>(m) > TJT_NAJVEC_DELOV) continue;
    const TOznakaBesede *izbrane[TJT_NAJVEC_DELOV];
    bool ustreza = true;
    for (int32_t w = 0; w < m && ustreza; ++w) {
      izbrane[w] = nullptr;
      // The first reading with the wanted lemma is taken. For the phrase {5, 9}, a first word with
      // lemmas 3 and 5 gives its second reading, and the next word must then offer 9.
      for (int32_t i = 0; i < steviloOznak[w] && !izbrane[w]; ++i)
        if (oznake[prvaOznaka[w] + i].idLeme == z.idLemBesed[static_cast<size_t>(w)])
          izbrane[w] = &oznake[prvaOznaka[w] + i];
      ustreza = izbrane[w] != nullptr;
    }
    if (!ustreza) continue;
    TOznakaBesede &o = izhod[n++];
    TJTInicializirajOznake(&o, 1);
    o.idLeme = z.idLeme;
    o.idOznake = VrniIdOznake(z.msd.c_str());
    o.steviloBesed = m;
    // The parts keep accent, lemma and tag of the readings chosen above, in word order.
    for (int32_t w = 0; w < m; ++w) {
      o.idNaglasov[w] = izbrane[w]->idNaglasov[0];
      o.idLemDelov[w] = izbrane[w]->idLeme;
      o.idOznakDelov[w] = izbrane[w]->idOznake;
    }
  }
  return n;
}

int32_t JzTestnaZbirka::VrniLemo(uint32_t idLeme, char *izhod, int32_t velikost, const char *beseda,
                                 int32_t dolzina) {
  if (!izhod || velikost <= 0) return -1;
  // The output is made empty first, so an unknown id leaves an empty string along with the -1.
  izhod[0] = 0;
  if (idLeme & 0x80000000u) return VrniLemoPosebnegaId(idLeme, izhod, velikost, beseda, dolzina);
  const T_GESLO *g = Geslo(idLeme);
  if (!g) return -1;
  // A lemma that is too long is cut and still counts as success: "mizar" with velikost 5 gives
  // "miza".
  size_t n = std::min(g->lema.size(), static_cast<size_t>(velikost) - 1);
  std::memcpy(izhod, g->lema.data(), n);
  izhod[n] = 0;
  return 0;
}

const char *JzTestnaZbirka::VrniLemoBrezOznak(uint32_t idLeme, const char *beseda, int32_t dolzina,
                                              int32_t nacin) {
  if (!idLeme) return "*";
  char lema[kVelikostLeme];
  if (VrniLemo(idLeme, lema, sizeof(lema), beseda, dolzina) != 0) return nullptr;
  // Everything from the first '+' is dropped; any nonzero nacin also drops a bracketed part that
  // follows a space.
  if (char *p = std::strchr(lema, '+')) *p = 0;
  if (nacin)
    if (char *p = std::strstr(lema, " (")) *p = 0;
  // A slash before a digit becomes ';' unless a digit stands before it too: "bel/2" turns into
  // "bel;2", while "1/2" stays.
  for (char *p = lema + 1; *p; ++p)
    if (*p == '/' && p[1] >= '0' && p[1] <= '9' && !(p[-1] >= '0' && p[-1] <= '9')) *p = ';';
  if (nacin == 2) OdstraniNaglasneZnake(lema);
  // The working buffer ends with the call, so the result is kept in a member and holds only until
  // the next call.
  lema_ = lema;
  return lema_.c_str();
}

const char *JzTestnaZbirka::VrniOznakoVzorca(uint32_t idPodatkov) {
  const T_PODATKIVZORCA *p = Podatki(idPodatkov);
  return p ? p->oznaka.c_str() : "*";
}

const char *JzTestnaZbirka::TvoriObliko(uint32_t idVzorca, const char *oznaka, uint32_t *idOznake,
                                        int32_t strogo) {
  if (idOznake) *idOznake = 0;
  const T_VZOREC *v = (idVzorca & 0x80000000u) ? nullptr : Vzorec(idVzorca);
  if (!v) return nullptr;
  // No tag, or '*', asks for the base form; the tag id then stays 0.
  if (!oznaka || oznaka[0] == '*') {
    oblika_ = v->osnova;
    return oblika_.c_str();
  }
  // The last position has a stricter rule than UstrezaZahtevi: a form stored with a letter there
  // needs the same letter in the request, and a '-' or a short request does not accept it.
  char zadnja = std::strlen(oznaka) >= TJT_DOLZINA_OZNAKE ? oznaka[TJT_DOLZINA_OZNAKE - 1] : '-';
  for (const T_OBLIKAVZORCA &o : v->oblike) {
    char s = o.oznaka.size() >= TJT_DOLZINA_OZNAKE ? o.oznaka[TJT_DOLZINA_OZNAKE - 1] : '-';
    if (s != '-' && s != zadnja) continue;
    if (!UstrezaZahtevi(o.oznaka.c_str(), oznaka, strogo != 0)) continue;
    if (idOznake) *idOznake = VrniIdOznake(o.oznaka.c_str());
    oblika_ = o.oblika;
    return oblika_.c_str();
  }
  return nullptr;
}

// Writes the fitting forms one after another, each with its zero, and one more zero after the
// last. Failures differ by code: -6 for an id with the high bit, -7 for an unknown pattern, -2 for
// too little text room, -5 for too few id places, -1 when no form fits.
int32_t JzTestnaZbirka::TvoriOblike(uint32_t idVzorca, const char *filter, char *besedilo, int32_t velikost,
                                    uint32_t *idOznak, int32_t prostor) {
  if (idVzorca & 0x80000000u) return -6;
  const T_VZOREC *v = Vzorec(idVzorca);
  if (!v) return -7;
  int32_t n = 0;
  int32_t zasedeno = 0;
  for (const T_OBLIKAVZORCA &o : v->oblike) {
    if (filter && !UstrezaZahtevi(o.oznaka.c_str(), filter, false)) continue;
    int32_t d = static_cast<int32_t>(o.oblika.size());
    // Equality is refused too: a single form "miza" takes 6 bytes with both zeros but needs
    // velikost 7.
    if (d + zasedeno + 2 >= velikost) return -2;
    if (n >= prostor) return -5;
    std::memcpy(besedilo + zasedeno, o.oblika.c_str(), static_cast<size_t>(d) + 1);
    zasedeno += d + 1;
    idOznak[n++] = VrniIdOznake(o.oznaka.c_str());
  }
  if (velikost > zasedeno) besedilo[zasedeno] = 0;
  return n ? 0 : -1;
}

int32_t JzTestnaZbirka::VrniPovezaneVnose(uint32_t, uint32_t *, uint32_t *) { return 0; }

const char *JzTestnaZbirka::VrniNaglas(uint32_t idNaglasa) {
  if (!idNaglasa || idNaglasa > naglasi_.size()) return nullptr;
  return naglasi_[idNaglasa - 1].c_str();
}

int32_t JzTestnaZbirka::VrniVrstoGesla(uint32_t idLeme) {
  const T_GESLO *g = Geslo(idLeme);
  return g ? g->vrsta : 0;
}

int32_t JzTestnaZbirka::VrniLastnostGesla(uint32_t idLeme) {
  const T_GESLO *g = Geslo(idLeme);
  return g ? g->lastnost : 0;
}

uint32_t JzTestnaZbirka::PoisciVzorecLeme(const char *lema, char) {
  // A null lemma skips the loop and gives 0. The match is exact, the first pattern wins, and the
  // character argument has no effect.
  for (size_t i = 0; lema && i < vzorci_.size(); ++i)
    if (vzorci_[i].osnova == lema) return static_cast<uint32_t>(i + 1);
  return 0;
}

int32_t JzTestnaZbirka::VrniSeznamVzorca(uint32_t idPodatkov, uint32_t *vrednosti, int32_t prostor) {
  const T_PODATKIVZORCA *p = Podatki(idPodatkov);
  return p ? KopirajSeznam(p->seznam, vrednosti, prostor) : 0;
}

int32_t JzTestnaZbirka::VrniIzpeljavo(uint32_t idLeme, uint32_t *idIzpeljave) {
  const T_GESLO *g = Geslo(idLeme);
  // A count of 0 means no derivation, and idIzpeljave is then left untouched.
  if (!g || !g->steviloIzpeljav) return 0;
  if (idIzpeljave) *idIzpeljave = g->idIzpeljave;
  return g->steviloIzpeljav;
}

int32_t JzTestnaZbirka::VrniSeznamOblik(uint32_t idVzorca, uint32_t *id, int32_t *kode, int32_t prostor) {
  const T_VZOREC *v = Vzorec(idVzorca);
  int32_t n = 0;
  for (; v && n < prostor && static_cast<size_t>(n) < v->seznamOblik.size(); ++n) {
    kode[n] = v->seznamOblik[static_cast<size_t>(n)].first;
    id[n] = v->seznamOblik[static_cast<size_t>(n)].second;
  }
  return n;
}

int32_t JzTestnaZbirka::VrniPodatkeGesla(uint32_t idLeme, T_PODATKIVNOSA *podatki) {
  const T_GESLO *g = Geslo(idLeme);
  if (!g || !g->imaPodatke) return -1;
  if (podatki) *podatki = g->podatki;
  return 0;
}

int32_t JzTestnaZbirka::VrniPodatkeVzorca(uint32_t idPodatkov, uint32_t *a, uint8_t *b, uint8_t *c,
                                          uint32_t *d, uint32_t *e, uint32_t *f) {
  const T_PODATKIVZORCA *p = Podatki(idPodatkov);
  // Ids outside the test's own data go to the base class. For known ones each output may be null,
  // so a caller asks only for the fields it needs.
  if (!p) return JzZbirka0::VrniPodatkeVzorca(idPodatkov, a, b, c, d, e, f);
  if (a) *a = p->a;
  if (b) *b = p->b;
  if (c) *c = p->c;
  if (d) *d = p->d;
  if (e) *e = p->e;
  if (f) *f = p->f;
  return 0;
}

uint32_t JzTestnaZbirka::VrniVzorec(uint32_t idLeme) {
  // An id with the high bit stands for itself instead of leading to a stored pattern; TvoriObliko
  // and TvoriOblike then refuse it.
  if (idLeme & 0x80000000u) return idLeme;
  const T_GESLO *g = Geslo(idLeme);
  return g ? g->idVzorca : 0;
}

int32_t JzTestnaZbirka::VrniSeznamVzorca2(uint32_t idPodatkov, uint32_t *a, uint32_t *b, int32_t prostor) {
  const T_PODATKIVZORCA *p = Podatki(idPodatkov);
  if (!p) return 0;
  // Both lists are cut to the same room, and the count returned is that of seznam2a.
  KopirajSeznam(p->seznam2b, b, prostor);
  return KopirajSeznam(p->seznam2a, a, prostor);
}

int32_t JzTestnaZbirka::VrniSeznamVzorca3(uint32_t idPodatkov, uint32_t *vrednosti, int32_t prostor) {
  const T_PODATKIVZORCA *p = Podatki(idPodatkov);
  return p ? KopirajSeznam(p->seznam3, vrednosti, prostor) : 0;
}

// Here b comes before a among the parameters, unlike in VrniSeznamVzorca2, but the count is again
// that of the a list.
int32_t JzTestnaZbirka::VrniSeznamVzorca4(uint32_t idPodatkov, uint32_t *b, uint32_t *a, int32_t prostor) {
  const T_PODATKIVZORCA *p = Podatki(idPodatkov);
  if (!p) return 0;
  KopirajSeznam(p->seznam4b, b, prostor);
  return KopirajSeznam(p->seznam4a, a, prostor);
}

uint32_t JzTestnaZbirka::PoisciVRazprsitvi(const char *oznaka) {
  // Compares whole tags in the order added, so among equal tags the first one's id is returned.
  for (size_t i = 0; oznaka && i < podatki_.size(); ++i)
    if (podatki_[i].oznaka == oznaka) return static_cast<uint32_t>(i + 1);
  return 0;
}

int32_t JzTestnaZbirka::DodajPosebneAnalize(const char *beseda, T_POSEBNAANALIZA *postavke,
                                            const TOznakaBesede *, int32_t) {
  if (!beseda) return 0;
  int32_t n = 0;
  for (const auto &[b, analiza] : posebneAnalize_) {
    if (!EnakoBrezVelikosti(b, beseda)) continue;
    // Only the first 12 are stored, but all matches are counted: 14 matches fill 12 places and
    // return 14. With null postavke the call just counts.
    if (postavke && n < 12) postavke[n] = analiza;
    ++n;
  }
  return n;
}

const char *JzTestnaZbirka::PoisciPosebnoGeslo(const char *prva, const char *druga) {
  // Both words must match, in this order and without regard to case; a null word matches nothing.
  // The first pair added wins.
  for (const auto &[besedi, oblika] : posebnaGesla_)
    if (prva && druga && EnakoBrezVelikosti(besedi.first, prva) && EnakoBrezVelikosti(besedi.second, druga))
      return oblika.c_str();
  return nullptr;
}

bool JzTestnaZbirka::JePrekinjeno() {
  if (prekiniPo_ < 0) return JzZbirka0::JePrekinjeno();
  // The counter is compared before it rises: with prekiniPo_ 2 the first two questions get false
  // and the third and later ones true, while 0 interrupts at the first. A negative value leaves
  // the answer to the base class.
  return vprasanjZaPrekinitev++ >= prekiniPo_;
}

int32_t JzTestnaZbirka::VrniUporabniskeZapise(const T_TJTUPORABNISKIZAPIS **zapisi) {
  if (vzorciEnot.empty()) return JzZbirka0::VrniUporabniskeZapise(zapisi);
  // The caller gets a pointer into vzorciEnot itself, valid only until a test changes that vector.
  if (zapisi) *zapisi = vzorciEnot.data();
  return static_cast<int32_t>(vzorciEnot.size());
}
