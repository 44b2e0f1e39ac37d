#include "sapi/fragmenti/analizatorms.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/jedro/zagon.h"
#include "base/porocila/izjeme.h"
#include "engine/interface/elementi.h"
#include "sapi/fragmenti/fonemims.h"
#include "sapi/fragmenti/oznake.h"

namespace {

// The markup values that are compared from one fragment to the next, with
// the values in force before the first.
struct T_OZNAKE {
  LANGID jezik = 0;
  LONG poudarek = 0;
  LONG hitrost = 0;
  ULONG glasnost = 100;
  LONG visina = 0;
  LONG razpon = 0;
  SPPARTOFSPEECH besednaVrsta = SPPS_Unknown;

  explicit T_OZNAKE() = default;
  explicit T_OZNAKE(const SPVSTATE &s)
      : jezik(s.LangID),
        poudarek(s.EmphAdj),
        hitrost(s.RateAdj),
        glasnost(s.Volume),
        visina(s.PitchAdj.MiddleAdj),
        razpon(s.PitchAdj.RangeAdj),
        besednaVrsta(s.ePartOfSpeech) {}
};

// One line of the fragments' trace: the markup state, then the text. Only
// as much of the phone ids and the text is taken as the trace can keep.
void DodajVSled(RNizU &sled, const SPVTEXTFRAG &f, size_t dolzina) {
  const SPVSTATE &s = f.State;
  RNizU idji;
  for (size_t i = 0; s.pPhoneIds && s.pPhoneIds[i] && idji.VrniDolzino() < ROraAnalizatorMS::NAJVEC_SLEDI;
       ++i)
    idji.DodajFormatirano(i ? u" %04x" : u"%04x", VrniLocaleC(), static_cast<unsigned>(s.pPhoneIds[i]));
  sled.DodajFormatirano(
      u"[eAction=%i,LangID=%#x,EmphAdj=%i,RateAdj=%i,Volume=%u,PitchAdj=[MiddleAdj=%i,RangeAdj=%i],"
      u"SilenceMSecs=%u,pPhoneIds=\"%ls\",ePartOfSpeech=%#x,Context=[pCategory=\"%ls\",pBefore=\"%ls\","
      u"pAfter=\"%ls\"]]",
      VrniLocaleC(), static_cast<int>(s.eAction), static_cast<unsigned>(s.LangID),
      static_cast<int>(s.EmphAdj), static_cast<int>(s.RateAdj), static_cast<unsigned>(s.Volume),
      static_cast<int>(s.PitchAdj.MiddleAdj), static_cast<int>(s.PitchAdj.RangeAdj),
      static_cast<unsigned>(s.SilenceMSecs), s.pPhoneIds ? idji.VrniNiz() : nullptr,
      static_cast<unsigned>(s.ePartOfSpeech), s.Context.pCategory, s.Context.pBefore, s.Context.pAfter);
  sled.Dodaj(f.pTextStart, std::min(dolzina, ROraAnalizatorMS::NAJVEC_SLEDI));
  sled.Dodaj(u"\n", 1);
}

}  // namespace

int32_t ROraAnalizatorMS::RazcleniFragmente(DWORD zastavice, const SPVTEXTFRAG *fragment,
                                            ROraObvestilnik *obvestilnik) {
  Ponastavi();
  auto Dodaj = [this](ROraElement *e) { vhodniElementi.DodajElement(e); };
  // A text element at its span, and its text at the same place of the
  // analysed text, with spaces for whatever lies between.
  auto Besedilo = [&](const char16_t *besedilo, size_t n, uint64_t od) {
    Dodaj(NovElement<ROraElBesedilo>(besedilo, n, T_ORAPOLOZAJ{od, od + n}));
    const size_t d = besediloAnalize.VrniDolzino();
    char16_t *t = besediloAnalize.Rezerviraj(od + n);
    std::fill(t + d, t + od, u' ');
    besediloAnalize.NastaviDolzino(od);
    besediloAnalize.Dodaj(besedilo, n);
  };

  if (zastavice & SPF_NLP_SPEAK_PUNC) Dodaj(NovElement<ROraElBeriLocila>(1, T_ORAPOLOZAJ{0, 0}));

  // The cut of the <context> in force, kept when it ends with a span.
  T_TJTRAZREZ razrez{};
  bool odprt = false;
  auto Zapri = [&](uint64_t konec) {
    if (odprt && konec > razrez.zacetek) {
      razrez.konec = konec;
      DodajVTabelo(razrezi, &razrez, 1);
    }
    odprt = false;
  };

  RNizU sled;
  T_OZNAKE prej;
  const char16_t *kategorija = nullptr;
  // Where the previous fragment ends; the units of the caller's text closed
  // up so far, and the gaps between fragments kept.
  uint64_t konecPrej = 0, zaprto = 0, vrzeli = 0;
  for (const SPVTEXTFRAG *f = fragment; f; f = f->pNext) {
    const SPVSTATE &s = f->State;
    // A text ends at its first 0; a null one is empty whatever its length.
    const size_t n = DolzinaDo(f->pTextStart, f->ulTextLen);
    const char16_t *besedilo = n ? f->pTextStart : u"";
    if (sled.VrniDolzino() < NAJVEC_SLEDI) DodajVSled(sled, *f, n);

    uint64_t od = f->ulTextSrcOffset > zaprto ? f->ulTextSrcOffset - zaprto : 0;
    if (od < konecPrej) {
      od = konecPrej;
    } else {
      // Past the room for gaps one space still parts two texts.
      const uint64_t vrzel = od - konecPrej;
      const uint64_t ostane = std::max<uint64_t>(vrzeli < NAJVEC_VRZELI ? NAJVEC_VRZELI - vrzeli : 0, 1);
      if (vrzel > ostane) {
        zaprto += vrzel - ostane;
        od = konecPrej + ostane;
      }
    }
    vrzeli += od - konecPrej;
    const T_ORAPOLOZAJ tu{od, od};

    // The markup that changed since the previous fragment.
    const T_OZNAKE zdaj(s);
    if (zdaj.jezik != prej.jezik) Dodaj(NovElement<ROraElJezik>(zdaj.jezik, tu));
    if (zdaj.poudarek != prej.poudarek) Dodaj(NovElement<ROraElPoudarek>(zdaj.poudarek != 0, tu));
    if (zdaj.hitrost != prej.hitrost)
      Dodaj(NovElement<ROraElHitrost>(static_cast<float>(std::pow(3.0, zdaj.hitrost / 10.0)), tu));
    if (zdaj.glasnost != prej.glasnost)
      Dodaj(NovElement<ROraElGlasnost>(static_cast<float>(zdaj.glasnost / 100.0), tu));
    if (zdaj.visina != prej.visina || zdaj.razpon != prej.razpon)
      Dodaj(NovElement<ROraElTon>(static_cast<float>(std::pow(2.0, zdaj.visina / 24.0)),
                                  static_cast<float>(std::pow(2.0, zdaj.razpon / 24.0)), tu));
    if (zdaj.besednaVrsta != prej.besednaVrsta) {
      char msd[DOLZINA_MSD];
      std::memcpy(msd, PRAZNA_MSD, DOLZINA_MSD);
      msd[0] = CrkaBesedneVrste(zdaj.besednaVrsta);
      Dodaj(NovElement<ROraElBesednaVrsta>(msd, tu));
    }
    prej = zdaj;

    // A new <context>: the open cut ends where the previous fragment
    // ended, and a known category opens one here.
    if (s.Context.pCategory != kategorija) {
      Zapri(konecPrej);
      razrez = T_TJTRAZREZ{};
      odprt = OznakaKonteksta(s.Context.pCategory, razrez.namig);
      razrez.zacetek = od;
      razrez.konec = UINT64_MAX;
      kategorija = s.Context.pCategory;
    }

    switch (s.eAction) {
      case SPVA_Speak: Besedilo(besedilo, n, od); break;
      case SPVA_Silence: Dodaj(NovElement<ROraElPremor>(static_cast<float>(s.SilenceMSecs), tu)); break;
      case SPVA_Pronounce: {
        RNizFMS fonemi;
        fonemi.DodajFoneme(s.pPhoneIds);
        if (n) {
          // The phonemes are the text's; the empty pronunciation after it
          // ends them.
          Dodaj(NovElement<ROraElIzgovarjava>(fonemi.VrniNiz(), fonemi.VrniDolzino(), tu));
          Besedilo(besedilo, n, od);
          Dodaj(NovElement<ROraElIzgovarjava>(tu));
        } else {
          // A word that is nothing but its pronunciation.
          Dodaj(NovElement<ROraElBeseda>(fonemi.VrniNiz(), fonemi.VrniDolzino(), obvestilnik, u"", 0, tu));
        }
        break;
      }
      case SPVA_Bookmark: Dodaj(NovElement<ROraElZaznamek>(besedilo, n, tu)); break;
      case SPVA_SpellOut:
        Dodaj(NovElement<ROraElCrkovanje>(1, tu));
        Besedilo(besedilo, n, od);
        Dodaj(NovElement<ROraElCrkovanje>(0, T_ORAPOLOZAJ{od + n, od + n}));
        break;
      default:
        // Sections and tags the speech API did not know say nothing.
        break;
    }
    konecPrej = od + n;
  }

  // No cut reaches past the analysed text: markup after the last text
  // makes none.
  const uint64_t dolzina = besediloAnalize.VrniDolzino();
  Zapri(dolzina);
  size_t k = razrezi.VrniStevilo();
  while (k && razrezi[k - 1].zacetek >= dolzina) --k;
  if (k < razrezi.VrniStevilo()) razrezi.Rezerviraj(k, true);
  if (k && razrezi[k - 1].konec > dolzina) razrezi[k - 1].konec = dolzina;
  // The sentences carry the analysed text, whose positions their spans are;
  // the trace of the markup goes to the crash report once.
  NastaviVhodnoBesedilo(besediloAnalize.VrniNiz(), besediloAnalize.VrniDolzino());
  if (!sled.JePrazen()) DodajSledNapake(sled.VrniNiz(), NAJVEC_SLEDI);
  polozaj = 0;
  return 0;
}
