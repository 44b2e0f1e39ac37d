// JzZbirka0, construction, frequent words, parameters, the special-reading registry
// (lang/dictionaries/zbirka0.h lists its files).
// Construction, the frequent-word readings, parameters, linked forms and the special-reading registry.
#include "lang/dictionaries/zbirka0.h"

#include <cstring>

#include "base/jedro/kopica.h"
#include "base/jedro/napredek.h"
#include "lang/dictionaries/branja.h"
#include "lang/dictionaries/postavke.h"
#include "platform/heap.h"

namespace {

// Room for the first special readings; Registriraj adds 100 places at a time, so the first growth
// goes from 5 to 105.
constexpr int32_t kZacetnaZmogljivostPosebnih = 5;

char MalaAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

bool EnakoBrezVelikostiAscii(const char *a, const char *b) {
  for (; *a && *b; ++a, ++b)
    if (MalaAscii(*a) != MalaAscii(*b)) return false;
  // The loop stops at the first NUL in either text, so this holds only when both ended together.
  return *a == *b;
}

// A word is a candidate for a table word when each of its first two
// characters is the table's character or that character's capital.
bool JeKandidat(const char *beseda, const char *pogosta) {
  // The test is one-sided: table word "da" accepts "Da" and "DA", but a capital in the table's
  // first two places does not accept a small letter. The full comparison that follows folds only A
  // to Z.
  for (int i = 0; i < 2; ++i) {
    unsigned char b = static_cast<unsigned char>(beseda[i]);
    unsigned char p = static_cast<unsigned char>(pogosta[i]);
    if (b != p && b + 32 != p) return false;
    if (!p) break;
  }
  return EnakoBrezVelikostiAscii(beseda, pogosta);
}

}  // namespace

JzZbirka0::JzZbirka0(T_TJTPARAMETRI *nastavitve, int32_t izvorniJezik, int32_t ciljniJezik,
                     const char *const *pogosteBesede, int64_t *prvaPogostaAnaliza,
                     int64_t *steviloPogostihAnaliz, TOznakaBesede *pogosteAnalize,
                     T_PRAVILOKONCNICE *pravilaKoncnic)
    : IzvorniJezik(izvorniJezik),
      CiljniJezik(ciljniJezik),
      Nastavitve(nastavitve),
      PogosteBesede(pogosteBesede),
      PrvaPogostaAnaliza(prvaPogostaAnaliza),
      SteviloPogostihAnaliz(steviloPogostihAnaliz),
      PogosteAnalize(pogosteAnalize),
      PravilaKoncnic(pravilaKoncnic) {
  // The index and the word lengths are computed once here, so the table words must be in place
  // before construction and must not change afterwards.
  PripraviKazaloPogostih();
  Posebna = static_cast<T_POSEBNOBRANJE *>(DodeliBlok(kZacetnaZmogljivostPosebnih * sizeof(T_POSEBNOBRANJE)));
  ZmogljivostPosebnih = kZacetnaZmogljivostPosebnih;
  Stanje = 0;
}

// Only these two blocks are released; the tables, settings, lock and dictionaries passed in stay
// with their owners.
JzZbirka0::~JzZbirka0() {
  SprostiBlok(OznakePravil);
  SprostiBlok(Posebna);
}

void JzZbirka0::NastaviSkupnePodatke(char *tabelaOznak, RNevarenOdsek *zaklepPodatkov,
                                     JzUporabniskiSlovar *slovarZbirke, JzUporabniskiSlovar *skupniSlovar,
                                     int32_t stanjeNalaganja) {
  TabelaOznak = tabelaOznak;
  ZaklepPodatkov = zaklepPodatkov;
  SlovarZbirke = slovarZbirke;
  SkupniSlovar = skupniSlovar;
  StanjeNalaganja = stanjeNalaganja;
}

// Builds one list of word indices per possible first byte, laid end to end in KazaloPogostih. List
// b runs from ZacetkiPogostih[b] up to ZacetkiPogostih[b + 1], and the extra entry 256 closes the
// last one.
void JzZbirka0::PripraviKazaloPogostih() {
  // The indices are stored in single bytes, so a larger table would wrap.
  static_assert(TJT_STEVILO_POGOSTIH <= 256);
  uint16_t k = 0;
  for (size_t i = 0; i < TJT_STEVILO_POGOSTIH; ++i)
    DolzinePogostih[i] = PogosteBesede && PogosteBesede[i] ? std::strlen(PogosteBesede[i]) : 0;
  for (unsigned b = 0; b < 256; ++b) {
    ZacetkiPogostih[b] = k;
    for (size_t i = 0; PogosteBesede && i < TJT_STEVILO_POGOSTIH; ++i) {
      const unsigned p = PogosteBesede[i] ? static_cast<unsigned char>(PogosteBesede[i][0]) : 256;
      // A word is listed under its first byte and under that byte less 32: one starting with 'd'
      // (100) appears in lists 100 and 68. KazaloPogostih therefore needs up to two places per
      // word.
      if (p == b || p == b + 32) KazaloPogostih[k++] = static_cast<uint8_t>(i);
    }
  }
  ZacetkiPogostih[256] = k;
}

int32_t JzZbirka0::VrniPogosteAnalize(const char *beseda, TOznakaBesede *oznake, int32_t prostor) {
  if (!PogosteBesede || !PrvaPogostaAnaliza || !SteviloPogostihAnaliz || !PogosteAnalize || !beseda) return 0;
  // Only the words of the first byte's list can be candidates.
  const unsigned char b = static_cast<unsigned char>(beseda[0]);
  const size_t dolzina = std::strlen(beseda);
  for (uint16_t r = ZacetkiPogostih[b]; r < ZacetkiPogostih[b + 1]; ++r) {
    const size_t i = KazaloPogostih[r];
    const char *pogosta = PogosteBesede[i];
    // The length goes first: a null table word has length 0 and so is never handed to JeKandidat.
    if (DolzinePogostih[i] != dolzina || !JeKandidat(beseda, pogosta)) continue;
    int64_t n = SteviloPogostihAnaliz[i];
    // Either the whole set of readings fits or none is copied; the caller never gets a partial
    // set.
    if (n > prostor || !oznake) return 0;
    const TOznakaBesede *vir = PogosteAnalize + PrvaPogostaAnaliza[i];
    for (int64_t k = 0; k < n; ++k) {
      oznake[k] = vir[k];
      // The plain copy shares the table's sense list, so the record is given the result of
      // TJTKopirajPomene in its place.
      if (vir[k].dodatniPomeni) oznake[k].dodatniPomeni = TJTKopirajPomene(vir[k].dodatniPomeni);
    }
    return static_cast<int32_t>(n);
  }
  return 0;
}

// Fills the arrays VrniPogosteAnalize reads. The record array must hold
// TJT_PROSTOR_POGOSTIH_ANALIZ items, and it is initialised first because PoisciBesedo requires
// that. After a failure the readings already stored remain in it.
int32_t JzZbirka0::PripraviPogosteAnalize(const char *const *besede, int64_t *prve, int64_t *stevila,
                                          TOznakaBesede *oznake) {
  if (!besede || !prve || !stevila || !oznake) return -1;
  TJTInicializirajOznake(oznake, TJT_PROSTOR_POGOSTIH_ANALIZ);
  int64_t shranjenih = 0;
  for (size_t i = 0; i < TJT_STEVILO_POGOSTIH; ++i) {
    int32_t n = 0;
    if (besede[i]) {
      n = PoisciBesedo(besede[i], oznake + shranjenih,
                       static_cast<int64_t>(TJT_PROSTOR_POGOSTIH_ANALIZ) - shranjenih, 0, 0);
      if (n < 0) return -1;
    }
    // Readings are packed without gaps: counts 2, 0 and 3 give starts 0, 2 and 2.
    prve[i] = shranjenih;
    stevila[i] = n;
    shranjenih += n;
  }
  return 0;
}

void SprostiPogosteAnalize(TOznakaBesede *oznake) {
  if (oznake) TJTSprostiOznake(oznake, TJT_PROSTOR_POGOSTIH_ANALIZ);
}

// Gives the address of the settings' own field, so a change made through it is seen by the next
// JePrekinjeno. A null collection or one of another class gives null.
RKazalnikNapredka **MestoNapredkaZbirke(JzZbirka *zbirka) {
  auto *z = dynamic_cast<JzZbirka0 *>(zbirka);
  return z && z->Nastavitve ? &z->Nastavitve->napredek : nullptr;
}

uint32_t JzZbirka0::PoisciPovezanoObliko(int32_t stikalo, uint32_t idOznake, uint32_t idLeme) {
  if (!stikalo || !idLeme) return 0;
  char oznaka[DOLZINA_MSD];
  std::strncpy(oznaka, VrniMsd(idOznake), TJT_DOLZINA_OZNAKE);
  // strncpy adds no NUL when the tag fills all the places.
  oznaka[TJT_DOLZINA_OZNAKE] = 0;
  if (oznaka[0] != 'S' || oznaka[1] != 'q') return 0;
  // The linked entry is the pattern-data record the entry's own record names.
  uint32_t povezano = 0;
  // The result is not tested: `povezano` starts at 0, and the version in this class also sets it
  // to 0 when it fails.
  VrniPodatkeVzorca(idLeme, nullptr, nullptr, nullptr, nullptr, &povezano, nullptr);
  if (povezano == idLeme) return 0;
  uint32_t vzorec = 0;
  if (VrniSeznamVzorca(povezano, &vzorec, 1) != 1) return 0;
  // The linked form is sought under the same tag with the 'q' replaced by '-'.
  oznaka[1] = '-';
  uint32_t idOblike = 0;
  const char *oblika = TvoriObliko(vzorec, oznaka, &idOblike, 0);
  if (!oblika) return 0;

  constexpr int32_t kProstor = 400;
  RBranja branja(kProstor, false);
  TOznakaBesede *o = branja.Vrni();
  int32_t n = PoisciBesedo(oblika, o, kProstor, 0, 0);
  // The form may have unrelated readings, so both the linked sense and the generated tag must
  // match before the accent is taken.
  for (int32_t i = 0; i < n && i < kProstor; ++i)
    if (o[i].pomeni[0] == povezano && o[i].idOznake == idOblike) return o[i].idNaglasov[0];
  return 0;
}

int32_t JzZbirka0::VrniPodatkeGesla(uint32_t, T_PODATKIVNOSA *) { return -1; }
int32_t JzZbirka0::VrniPodatkeTipa3(uint32_t, T_PODATKIVNOSA *) { return -1; }

// Fails, yet gives every requested output a defined value.
int32_t JzZbirka0::VrniPodatkeVzorca(uint32_t, uint32_t *a, uint8_t *b, uint8_t *c, uint32_t *d, uint32_t *e,
                                     uint32_t *f) {
  if (a) *a = 0;
  if (b) *b = 0;
  if (c) *c = '-';
  if (d) *d = 0;
  if (e) *e = 0;
  if (f) *f = 0;
  return -1;
}

int32_t JzZbirka0::VrniParameter(int32_t k) {
  if (k < 0 || static_cast<size_t>(k) >= TJT_STEVILO_PARAMETROV) return 0;
  return Parametri[k];
}

int32_t JzZbirka0::VrniVseOblike(uint32_t idLeme, uint64_t *vrste, uint64_t *odmiki, int32_t prostor,
                                 char *besedilo, int32_t velikost) {
  if (!besedilo || velikost < 1000) return -1;
  RPostavkeBesedil postavke(vrste, odmiki, prostor, besedilo, velikost);
  constexpr int32_t kNajvecOblik = 20;
  uint32_t id[kNajvecOblik];
  int32_t kode[kNajvecOblik];
  int32_t n = VrniSeznamOblik(VrniVzorec(idLeme), id, kode, kNajvecOblik);
  // The list may report more forms than the arrays hold, so the count is cut to what can be read.
  if (n > kNajvecOblik) n = kNajvecOblik;
  for (int32_t i = 0; i < n; ++i) {
    int64_t vrsta;
    switch (kode[i]) {
      case 0: vrsta = 0; break;
      case 2:
      case 4: vrsta = 1; break;
      case 6: vrsta = 4; break;
      case 8:
      case 16: vrsta = 3; break;
      case 10: vrsta = 5; break;
      case 18: vrsta = 2; break;
      // Continues the outer loop, so a form with an unlisted code is left out rather than stored
      // under a wrong kind.
      default: continue;
    }
    const char *oblika = TvoriObliko(id[i], nullptr, nullptr, 0);
    if (!oblika) continue;
    if (int32_t s = postavke.Dodaj(vrsta, oblika)) return s;
  }
  return postavke.Stevilo();
}

bool JzZbirka0::JePrekinjeno() {
  return Nastavitve && Nastavitve->napredek && Nastavitve->napredek->JePrekinjeno();
}

// Equal records share one id, and an id is the record's position, so records must never be moved
// or removed. The result is 0, no lemma, when the id space or the memory runs out.
uint32_t JzZbirka0::Registriraj(const T_POSEBNOBRANJE &zapis) {
  for (int32_t k = 0; k < SteviloPosebnih; ++k)
    if (std::memcmp(&Posebna[k], &zapis, sizeof(zapis)) == 0)
      return TJT_ID_POSEBNE + static_cast<uint32_t>(k);
  constexpr int32_t kNajvec = static_cast<int32_t>(0x10000000);  // the ids up to 0xEFFFFFFF
  if (SteviloPosebnih >= kNajvec) return 0;
  if (SteviloPosebnih == ZmogljivostPosebnih) {
    int32_t nova = ZmogljivostPosebnih + 100;
    // The block must come from the heap of VrniKopico. The result is held apart because a failed
    // HeapReAlloc leaves the old block valid.
    void *blok = Posebna ? HeapReAlloc(VrniKopico(), 0, Posebna, static_cast<size_t>(nova) * sizeof(zapis))
                         : HeapAlloc(VrniKopico(), 0, static_cast<size_t>(nova) * sizeof(zapis));
    if (!blok) return 0;
    Posebna = static_cast<T_POSEBNOBRANJE *>(blok);
    ZmogljivostPosebnih = nova;
  }
  Posebna[SteviloPosebnih] = zapis;
  return TJT_ID_POSEBNE + static_cast<uint32_t>(SteviloPosebnih++);
}

// Id 0xE0000002 is position 2 and is found once three records exist. The pointer lasts only until
// Registriraj next enlarges the block.
const T_POSEBNOBRANJE *JzZbirka0::VrniPosebnoBranje(uint32_t id) const {
  if (id < TJT_ID_POSEBNE || id >= TJT_ID_DODATNE) return nullptr;
  uint32_t k = id - TJT_ID_POSEBNE;
  return k < static_cast<uint32_t>(SteviloPosebnih) ? &Posebna[k] : nullptr;
}

// Joins "a" and "b" to "a$b"; a single value gets no "$", and two empty ones give null. The text
// stays in buffer k until the next call with the same k, which must be a valid index.
const char *JzZbirka0::ZdruziUporabniskeVrednosti(int k, const char *prva, const char *druga) {
  bool imaPrva = prva && prva[0];
  bool imaDruga = druga && druga[0];
  if (!imaPrva && !imaDruga) return nullptr;
  char *izhod = UporabniskeVrednosti[k];
  size_t n = 0;
  auto dodaj = [&](const char *t) {
    // Stops one place short, so an overlong value is cut and the NUL still fits.
    for (; *t && n + 1 < TJT_VELIKOST_UPORABNISKE_VREDNOSTI; ++t) izhod[n++] = *t;
  };
  if (imaPrva) dodaj(prva);
  if (imaPrva && imaDruga) dodaj("$");
  if (imaDruga) dodaj(druga);
  izhod[n] = 0;
  return izhod;
}
