// The text dump and the binary form of the elements.
#include <cstring>

#include "base/jedro/zagon.h"
#include "base/nizi/base64.h"
#include "base/nizi/pretvorbe.h"
#include "base/tokovi/datoteka.h"
#include "engine/model/elementi/elementi.h"

namespace {
// Text as UTF-8 with "&", "<" and ">" escaped.
void DodajUbezano(RNizA &izhod, const char *besedilo, size_t n) {
  // Stops at n bytes or at the first 0, whichever comes first, which suits both fixed arrays and
  // terminated names. Working on bytes is sound in UTF-8, where the bytes of a longer character
  // never equal an ASCII one. "a<b" goes in as 3 bytes and comes out as 6.
  for (size_t i = 0; i < n && besedilo[i]; ++i) {
    switch (besedilo[i]) {
      case '&': izhod += "&amp;"; break;
      case '<': izhod += "&lt;"; break;
      case '>': izhod += "&gt;"; break;
      default: izhod.Dodaj(besedilo + i, 1);
    }
  }
}
void DodajUbezano(RNizA &izhod, const RNizU &besedilo) {
  RNizA utf8 = PretvoriVUTF8(besedilo.VrniNiz(), besedilo.VrniDolzino());
  DodajUbezano(izhod, utf8.VrniNiz(), utf8.VrniDolzino());
}
void DodajFoneme(RNizA &izhod, const RNizF &fonemi) {
  // Codes without a name are skipped. Names end in a 0, hence SIZE_MAX as the limit. A name such
  // as "<" comes out escaped.
  for (size_t i = 0; i < fonemi.VrniDolzino(); ++i)
    if (const char *ime = VrniImeFonema(fonemi[i])) DodajUbezano(izhod, ime, SIZE_MAX);
}
void DodajMsd(RNizA &izhod, const char (&msd)[DOLZINA_MSD]) {
  izhod += "<msd>";
  DodajUbezano(izhod, msd, DOLZINA_MSD);
  izhod += "</msd>";
}

// Returns the stream's state and not a byte count, as every dump here does.
int32_t PisiBesedilo(RTokPodatkov &tok, const RNizA &besedilo) {
  tok.Pisi(besedilo.VrniNiz(), besedilo.VrniDolzino());
  return tok.VrniStanje();
}
int32_t ZapisiFormatirano(RTokPodatkov &tok, const char *format, ...) {
  va_list a;
  va_start(a, format);
  // Formatting in the C locale keeps the decimal point a point whatever the user's regional
  // settings are.
  RNizA s(format, VrniLocaleC(), a, ZVaList{});
  va_end(a);
  return PisiBesedilo(tok, s);
}

// Writes the fields one after another; stops at the first that fails.
struct RPisec {
  RTokPodatkov &tok;
  bool dobro;
  explicit RPisec(RTokPodatkov &t) : tok(t), dobro(t.VrniStanje() >= 0) {}
  template <class T>
  RPisec &operator<<(T v) {
    // The argument's type sets the width of the field in the stream, so callers cast to the exact
    // size they want. The bytes go out in the machine's own order.
    return Bajti(&v, sizeof v);
  }
  RPisec &Bajti(const void *p, size_t n) {
    // Once dobro is false it stays false, so a long chain needs no checks between fields. A length
    // of 0 is skipped and leaves dobro as it was, which lets an empty table through.
    if (dobro && n) dobro = tok.Pisi(p, n) == n && tok.VrniStanje() >= 0;
    return *this;
  }
};

// One field of the binary form; false when it did not arrive whole.
template <class T>
bool Preberi(RTokPodatkov &tok, T &v) {
  // A short read may leave v partly filled, so callers read into a local and assign the member
  // only on success.
  return tok.BeriElemente(&v, sizeof v, 1) == 1;
}

// Room for n elements of `velikost` bytes that the stream can still give:
// a file says how much is left, so a count beyond it allocates nothing and
// ends the stream as it would end inside the data.
bool JePostor(RTokPodatkov &tok, uint64_t n, size_t velikost) {
  // Only a file is asked for its size here; for other streams the piecewise reading in
  // PreberiTabelo limits the cost of a false count.
  auto *datoteka = dynamic_cast<RDatoteka *>(&tok);
  if (!datoteka) return true;
  int64_t velikostDatoteke = datoteka->VrniVelikost(), polozaj = datoteka->VrniPolozaj();
  if (velikostDatoteke < 0 || polozaj < 0) return true;
  uint64_t ostane = velikostDatoteke > polozaj ? static_cast<uint64_t>(velikostDatoteke - polozaj) : 0;
  // Dividing avoids the overflow that n * velikost could cause. With 10 bytes left and 4-byte
  // values, 10 / 4 = 2, so a count of 2 passes and 3 is refused.
  if (n <= ostane / velikost) return true;
  // Moving to the end reads nothing in itself; the one-byte read is what runs into the end of the
  // data.
  datoteka->Premakni(velikostDatoteke, 0);
  unsigned char b;
  datoteka->Beri(&b, 1);
  return false;
}

// Reads n values into an empty table, piece by piece so that a stream that
// ends early never costs more than it gave; a failure leaves the table empty.
template <class T>
bool PreberiTabelo(RTokPodatkov &tok, uint64_t n, RDinTabela<T> &tabela, bool siri32 = false) {
  // With siri32 the stream holds 32-bit values that are widened to T after reading, so the space
  // check must use the stored width and not sizeof(T).
  size_t velikost = siri32 ? sizeof(uint32_t) : sizeof(T);
  if (!JePostor(tok, n, velikost)) return false;
  constexpr uint64_t kKos = 4096;
  // Both buffers live on the stack: for 64-bit marks they take 32 KB + 16 KB.
  T kos[kKos];
  uint32_t kos32[kKos];
  for (uint64_t prebrano = 0; prebrano < n;) {
    // A count of 10000 is read as 4096, 4096 and 1808 values. A count of 0 never enters the loop
    // and succeeds with an empty table.
    size_t m = static_cast<size_t>(n - prebrano < kKos ? n - prebrano : kKos);
    size_t r = siri32 ? tok.BeriElemente(kos32, sizeof(uint32_t), m) : tok.BeriElemente(kos, sizeof(T), m);
    if (r != m) {
      // Pieces added in earlier rounds are dropped too, so callers never see a partial table.
      tabela.OdstraniVse();
      return false;
    }
    if (siri32)
      for (size_t i = 0; i < m; ++i) kos[i] = static_cast<T>(kos32[i]);
    DodajVTabelo(tabela, kos, m);
    prebrano += m;
  }
  return true;
}
}  // namespace

void ROraElement::PreberiPolozaj(RTokPodatkov &tok) {
  uint32_t z, k;
  // A stream that ends before the start value leaves BREZ_POLOZAJA; one that ends between the two
  // leaves the start with an end of 0. There is no result, so constructors check the stream's
  // state afterwards.
  polozaj = BREZ_POLOZAJA;
  if (!Preberi(tok, z)) return;
  polozaj = {z, 0};
  if (Preberi(tok, k)) polozaj.konec = k;
}

int32_t ROraElAktiven::Izpisi(RTokPodatkov &tok) const {
  // The switches derived from this class declare no dump of their own, so they appear under the
  // same tag.
  return ZapisiFormatirano(tok, "<aktiven>%hs</aktiven>", vkljucen ? "1" : "0");
}

int32_t ROraElBesedilo::Izpisi(RTokPodatkov &tok) const {
  RNizA s("<besedilo>");
  DodajUbezano(s, besedilo);
  s += "</besedilo>";
  return PisiBesedilo(tok, s);
}

int32_t ROraElBeseda::Izpisi(RTokPodatkov &tok) const {
  RNizA s("<besedilo>");
  DodajUbezano(s, besedilo);
  s += "</besedilo>";
  // Each entry adds a lema followed by its msd with no element around the pair, so only the order
  // ties them together.
  for (const T_ELEMENT &b : branja) {
    s += "<lema>";
    DodajUbezano(s, b.lema);
    s += "</lema>";
    DodajMsd(s, b.msd);
  }
  s.DodajFormatirano("<naglas vrsta=\"%u\">", VrniLocaleC(), static_cast<unsigned>(virNaglasa));
  DodajUbezano(s, naglas);
  s.DodajFormatirano("</naglas><izgovarjava vrsta=\"%u\">", VrniLocaleC(),
                     static_cast<unsigned>(virIzgovarjave));
  DodajFoneme(s, izgovarjava);
  s += "</izgovarjava>";
  return PisiBesedilo(tok, s);
}

int32_t ROraElLocilo::Izpisi(RTokPodatkov &tok) const {
  RNizA s("<locilo koda=\"%I32u\">", VrniLocaleC(), static_cast<uint32_t>(razred));
  DodajUbezano(s, besedilo);
  s += "</locilo>";
  return PisiBesedilo(tok, s);
}

int32_t ROraElBinBlok::Izpisi(RTokPodatkov &tok) const {
  // The block goes straight to the stream instead of through a string, so its encoded text is
  // never held whole in an RNizA. The 9 and 10 are the tag lengths without the terminator.
  if (tok.Pisi("<podatki>", 9) != 9) return tok.VrniStanje();
  {
    // 19 groups of four characters a line.
    RBase64Tok b64(19, &tok);
    // A full line is 19 * 4 = 76 characters and carries 57 bytes. The const_cast is there because
    // VrniVelikost is called on a const member. The encoder's scope ends before the closing tag is
    // written, which keeps its output inside the element.
    b64.Pisi(podatki.VrniPodatke(), static_cast<size_t>(const_cast<RPomDatoteka &>(podatki).VrniVelikost()));
    b64.Odpni();
  }
  if (tok.VrniStanje() < 0) return tok.VrniStanje();
  tok.Pisi("</podatki>", 10);
  return tok.VrniStanje();
}

int32_t ROraElPremor::Izpisi(RTokPodatkov &tok) const {
  return ZapisiFormatirano(tok, "<trajanje>%g</trajanje>", static_cast<double>(trajanje));
}

int32_t ROraElZaznamek::Izpisi(RTokPodatkov &tok) const {
  RNizA s("<id>");
  DodajUbezano(s, ime);
  s += "</id>";
  return PisiBesedilo(tok, s);
}

int32_t ROraElJezik::Izpisi(RTokPodatkov &tok) const {
  return ZapisiFormatirano(tok, "<jezik>%u</jezik>", static_cast<unsigned>(jezik));
}

int32_t ROraElHitrost::Izpisi(RTokPodatkov &tok) const {
  return ZapisiFormatirano(tok, "<hitrost>%g</hitrost>", static_cast<double>(faktor));
}

int32_t ROraElGlasnost::Izpisi(RTokPodatkov &tok) const {
  return ZapisiFormatirano(tok, "<glasnost>%g</glasnost>", static_cast<double>(faktor));
}

int32_t ROraElTon::Izpisi(RTokPodatkov &tok) const {
  return ZapisiFormatirano(tok, "<osnova>%g</osnova><razpon>%g</razpon>", static_cast<double>(osnova),
                           static_cast<double>(razpon));
}

int32_t ROraElIzgovarjava::Izpisi(RTokPodatkov &tok) const {
  RNizA s("<izgovarjava>");
  DodajFoneme(s, fonemi);
  s += "</izgovarjava>";
  return PisiBesedilo(tok, s);
}

int32_t ROraElBesednaVrsta::Izpisi(RTokPodatkov &tok) const {
  RNizA s;
  DodajMsd(s, msd);
  return PisiBesedilo(tok, s);
}

int32_t ROraElStavek::Izpisi(RTokPodatkov &tok) const {
  // The flags are in hexadecimal without prefix or padding: 16 is written as 10.
  return ZapisiFormatirano(tok, "<zastavice>%I32x</zastavice>", zastavice);
}

int32_t ROraElFonem::Izpisi(RTokPodatkov &tok) const {
  RNizA s("<fonem>");
  // A code without a name leaves the element empty but still present.
  if (const char *ime = VrniImeFonema(koda)) DodajUbezano(s, ime, SIZE_MAX);
  s.DodajFormatirano("</fonem><frekvenca vrsta=\"%u\">%g</frekvenca><trajanje vrsta=\"%u\">%g</trajanje>",
                     VrniLocaleC(), static_cast<unsigned>(vrstaF0), static_cast<double>(f0),
                     static_cast<unsigned>(vrstaTrajanja), static_cast<double>(trajanje));
  return PisiBesedilo(tok, s);
}

ROraElStavek::ROraElStavek(RTokPodatkov &tok) : zastavice(0) {
  PreberiPolozaj(tok);
  uint32_t z;
  // The flags stay 0 if the stream ends early.
  if (tok.VrniStanje() >= 0 && Preberi(tok, z)) zastavice = z;
}

// 12 bytes in all: the position's 8 and the flags' 4. The constructor above must read in the same
// order.
int32_t ROraElStavek::Zapisi(RTokPodatkov &tok) const {
  if (ROraElement::Zapisi(tok) < 0) return tok.VrniStanje();
  RPisec(tok) << zastavice;
  return tok.VrniStanje();
}

ROraElFonem::ROraElFonem(RTokPodatkov &tok) : koda(FONEM_NEZNAN) {
  PreberiPolozaj(tok);
  if (tok.VrniStanje() < 0) return;
  // Each value is assigned as soon as it arrives, so a stream that breaks off leaves the remaining
  // members at their defaults. The local types must match the casts in Zapisi below.
  uint8_t k, vf, vt;
  float f, t;
  if (!Preberi(tok, k)) return;
  koda = k;
  if (!Preberi(tok, f)) return;
  f0 = f;
  if (!Preberi(tok, t)) return;
  trajanje = t;
  if (!Preberi(tok, vf)) return;
  vrstaF0 = vf;
  if (Preberi(tok, vt)) vrstaTrajanja = vt;
}

int32_t ROraElFonem::Zapisi(RTokPodatkov &tok) const {
  if (ROraElement::Zapisi(tok) < 0) return tok.VrniStanje();
  // Written field by field, so no padding gets in: 8 bytes of position, then 1 + 4 + 4 + 1 + 1,
  // together 19. The code and both source kinds keep only their low 8 bits.
  RPisec(tok) << static_cast<uint8_t>(koda) << f0 << trajanje << static_cast<uint8_t>(vrstaF0)
              << static_cast<uint8_t>(vrstaTrajanja);
  return tok.VrniStanje();
}

ROraElZvocniZapis::ROraElZvocniZapis(RTokPodatkov &tok) {
  PreberiPolozaj(tok);
  PreberiVzorce(tok);
}

void ROraElZvocniZapis::PreberiVzorce(RTokPodatkov &tok) {
  uint32_t n;
  if (tok.VrniStanje() < 0 || !Preberi(tok, n)) return;
  // The result can be ignored because a failure shows in the stream's state, which
  // ROraElZvokFonema checks before reading on.
  PreberiTabelo(tok, n, vzorci);
}

int32_t ROraElZvocniZapis::Zapisi(RTokPodatkov &tok) const {
  if (ROraElement::Zapisi(tok) < 0) return tok.VrniStanje();
  // The count field holds 32 bits: more samples than that are not written.
  size_t n = vzorci.VrniStevilo() > UINT32_MAX ? UINT32_MAX : vzorci.VrniStevilo();
  RPisec p(tok);
  p << static_cast<uint32_t>(n);
  // The samples go out in one write, straight from the table's memory; an empty table leaves just
  // the count.
  p.Bajti(vzorci.VrniElemente(), n * sizeof(T_ORAVZOREC16M));
  return tok.VrniStanje();
}

ROraElZvokFonema::ROraElZvokFonema(RTokPodatkov &tok) : ROraElZvocniZapis(tok) {
  float p;
  uint16_t m;
  // The base constructor has already read the position and samples. If that failed, the stream no
  // longer stands at the period, so nothing more is read.
  if (tok.VrniStanje() < 0 || !Preberi(tok, p)) return;
  perioda = p;
  if (!Preberi(tok, m)) return;
  PreberiTabelo(tok, m, oznake, true);
}

int32_t ROraElZvokFonema::Zapisi(RTokPodatkov &tok) const {
  if (ROraElZvocniZapis::Zapisi(tok) < 0) return tok.VrniStanje();
  // The count field holds 16 bits, each mark 32.
  size_t m = oznake.VrniStevilo() > UINT16_MAX ? UINT16_MAX : oznake.VrniStevilo();
  RPisec p(tok);
  p << perioda << static_cast<uint16_t>(m);
  // Marks are 64-bit in memory, so they cannot be written as one block; each is cut to its low 32
  // bits. With no samples and two marks the element takes 8 + 4 + 4 + 2 + 8 = 26 bytes.
  for (size_t i = 0; i < m; ++i) p << static_cast<uint32_t>(oznake[i]);
  return tok.VrniStanje();
}
