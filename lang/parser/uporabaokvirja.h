// Applying one clause frame to a finished clause search state: the working
// data of one call of JzAnaliza1::UporabiOkvirStavka and its steps, one
// source file per group (uporabaokvirja*.cpp).
//
// The frame is "(-STA", 16 letters and ":"; letter k is character 4 + k of
// the caller's frame (Crka) or of its copy at the head of the clause text
// on the frame stack (CrkaSklada). The work text is a per-call copy of the
// clause's tree text that the steps rewrite; the state's own text and
// member lists are shared with the rest of the search and never written.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/zbirke/tabela.h"
#include "lang/parser/analiza1.h"

constexpr int32_t DOLZINA_OKVIRJA_STAVKA = 22;

// Clause flags of the state that the frame reads.
constexpr uint32_t STAVEK_BREZ_OSEBKA = 0x2;
constexpr uint32_t STAVEK_GOVOR = 0x8;
constexpr uint32_t STAVEK_GOVOR2 = 0x20;

// GSE flags (member byte 7): a "GSE" unit with letter 'e', with 'i', and a
// second one of each.
constexpr uint8_t GSE_E = 0x01;
constexpr uint8_t GSE_I = 0x02;
constexpr uint8_t GSE_E2 = 0x04;
constexpr uint8_t GSE_I2 = 0x08;

// Member bytes of the clause state (cleni[]).
constexpr int32_t CLEN_GLAGOL = 0;
constexpr int32_t CLEN_POMOZNI = 1;
constexpr int32_t CLEN_NEDOLOCNIK = 2;
constexpr int32_t CLEN_VEZ = 4;
constexpr int32_t CLEN_PDO = 5;
constexpr int32_t CLEN_GSE = 6;
constexpr int32_t CLEN_POVEZAVA = 7;
constexpr int32_t CLEN_MESTO_DI = 8;

constexpr int32_t NAJVEC_ARGUMENTOV = static_cast<int32_t>(TJT_NAJVEC_POSTAVK);
// The arguments a member list holds, within its ten slots.
inline int32_t SteviloArgumentov(const T_PoDaTkIpReDlOgE *p) {
  if (!p || p->stevilo <= 0) return 0;
  return p->stevilo > NAJVEC_ARGUMENTOV ? NAJVEC_ARGUMENTOV : p->stevilo;
}

class JzUporabaOkvirja {
 public:
  JzUporabaOkvirja(JzAnaliza1 &analiza, T_STANJE_ANALIZE *stanje, const char *okvir, int32_t razredni);
  // The operation's result: 0 refused, 1 a clause without a predicate verb
  // recorded, 2 a clause with one recorded.
  int32_t Izvedi();
  // The call's buffers and the stack entry: false when there is no entry
  // or scorer, or the frame or the state's text is malformed.
  bool Pripravi();

  // ---- Steps (false: the frame is refused) ---------------------------------
  bool Sprejmi();       // admission and the verb letter
  bool PreveriMesta();  // adverbial slots
  bool PreveriRedPrislovov();
  bool PripraviBesedilo();  // work text, unexpressed subject, order terms
  bool PremakniClenke();
  bool DodajOsebek();
  void DopolniOsebek();
  void OceniRed();
  bool PostaviNaSklad();  // the frame onto the stack
  int32_t BrezPovedka();  // a clause without a predicate verb: 1 or 0
  bool OstevilciClene();
  bool PreveriRazredPomena(const char *t);
  bool SprejmiSeznam();  // member lists of the predicate
  bool PreveriCrkeSeznama();
  bool PreklopiRaven();
  int32_t ObdelajRavni();  // the level loop and storing: 2 or 0
  bool RazvrstiRaven();
  bool KoncajRaven();
  bool OdpriRaven();
  int32_t Shrani();
  bool PoveziOdnosno(int32_t odprtihRavni);
  // Binding a member of kind k (sub-mode m) at N to the level's list.
  bool Vezi(int32_t k, int32_t m, int64_t N, bool notranji = false);
  void CrkaOdvisnika(int64_t N, char *c, int32_t *vprasalni, bool *pogoj);
  int32_t Ujemanje(int32_t j, int32_t k, int64_t N, bool notranji);
  bool Vzemi(int32_t j, int32_t k, int64_t N);
  bool VeziPrislov(int32_t j, int32_t k, int64_t N);
  int32_t VeziLeksikalno(int32_t j, int64_t N);
  int32_t VeziDelezje(int32_t j, int64_t N);
  bool PrepisiVPovedek(int64_t N);
  uint32_t LemaLista(int64_t p, uint32_t *oznaka) const;
  uint32_t Lema(int64_t p) const;  // a hexadecimal id at p, 0 none
  int32_t VeziPrislovLeme(int64_t &k);
  int32_t ZdruziPredloga(int64_t k, int64_t otrok, uint32_t lema, int64_t zamik);
  bool NedolocniPovedek(int64_t k);
  bool PrvaBesedaImaLemo(int64_t k, uint32_t lema);

  // ---- Helpers -------------------------------------------------------------
  char &Crka(int32_t k) { return okvir_[4 + k]; }
  char &CrkaSklada(int32_t k);
  // The member list k (0 to 2) when it has an owner, else null.
  const T_PoDaTkIpReDlOgE *Seznam(int32_t k) const;
  uint32_t ZastaviceSeznama(int32_t k) const;
  static int32_t PrvaVrsta(const T_PoDaTkIpReDlOgE *s);
  static bool ImaVrsto(const T_PoDaTkIpReDlOgE *s, int32_t vrsta, uint32_t brezZastavice = 0);
  // The state's score plus the score change, saturated.
  int64_t Ocena() const;
  bool Vsebuje(const char *niz) const;  // in the work text
  int64_t Najdi(const char *niz, int64_t od = 0) const;
  char Znak(int64_t k) const;
  bool Na(int64_t k, const char *niz) const;
  // The end of the node at k (past its ")") and the next top-level node
  // after it (past a ","), -1 when none follows.
  int64_t KonecVozlisca(int64_t k) const;
  int64_t NaslednjeVozlisce(int64_t k) const;
  // Where the node at k's first child begins: past the first ':' or ';' of
  // its head; -1 when the head has none.
  int64_t PrviOtrok(int64_t k) const;
  bool Vstavi(int64_t p, const char *niz);
  bool Dodaj(const char *niz);
  void Izbrisi(int64_t p, int64_t n);
  // The node sign of the node at k (a "(") becomes c.
  void Podpisi(int64_t k, char c);
  bool JeJezik(std::initializer_list<int32_t> jeziki) const;

  JzAnaliza1 &a;
  T_STANJE_ANALIZE *s;
  const char *okvirKlica;
  char okvir_[DOLZINA_OKVIRJA_STAVKA + 1] = {};
  int32_t zapisi = 0;
  int64_t sprememba = 0;
  bool ls = false;
  int32_t nacinGlagola = 0;
  int32_t povratno = 0;  // 1 reflexive passive, 2 subject-less reflexive
  char crka5 = 0;

  RTabela<char> delo;  // the work text, NUL-terminated
  uint64_t dolzina = 0;
  RKazalec<T_PoDaTkIpReDlOgE> zacasni;
  T_OKVIR_STAVKA *vnos = nullptr;
  int64_t ocenaN = 0;  // the score change before the unbound-sense term

  // The level loop.
  int32_t raven = 0;
  int32_t polnitve[TJT_NAJVEC_POSTAVK] = {};
  int32_t razredi[10] = {};
  int32_t stevkaRavni = 0;
  int32_t podvojena = 0;
  char stevkaOsebka = '-';
  uint8_t sklonRavni = 0;
  char znacilke[9] = {};
  int32_t povedkov = 0;
  int64_t skok = -1;       // the level's walk goes on at this node
  bool konecHoje = false;  // the level's walk ends
  bool neumescen = false;
  int32_t nevezanih = 0;
  int32_t odprtih = 0;  // levels opened
  const T_PoDaTkIpReDlOgE *prejsnji = nullptr;
  T_PoDaTkIpReDlOgE *seznam1 = nullptr;  // the state's list 1 on entry
};
