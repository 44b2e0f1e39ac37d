// JzUporabniskiSlovar, additions to the shared lists (lang/dictionaries/uporabniski.h lists its files).
// Additions to the shared dictionary's lists ST, BE and GE: the list's file
// is held exclusively while it is re-read, the entry added and the file
// rewritten, so that additions of several processes follow one another.
#include <cstring>

#include "base/jedro/nakljucno.h"
#include "base/tokovi/fizdatoteka.h"
#include "lang/dictionaries/uporabniski.h"
#include "lang/dictionaries/uporabniski_notranje.h"
#include "lang/dictionaries/zbirka.h"
#include "platform/kernel.h"

namespace {

// Read and write, shared with no one, created when missing.
constexpr T_NACINODPIRANJA kZaDodajanje = NACIN_BERI | NACIN_PISI | NACIN_USTVARI | NACIN_OBSTOJECO;
constexpr int kPoskusov = 10;
constexpr size_t kVelikostLeme = 4096;

RNakljucnoVN &Nakljucno() {
  static RNakljucnoVN nakljucno;
  return nakljucno;
}

bool OdpriZaDodajanje(RMedFizDatoteka &datoteka, const RNizU &ime) {
  for (int i = 0; i < kPoskusov; ++i) {
    if (i) Sleep(Nakljucno().VrniStevilo() % 10 * 10);
    if (datoteka.Odpri(ime.VrniNiz(), kZaDodajanje) >= 0) return true;
  }
  return false;
}

// A text the line grammar reads back as it was: no control byte, and for a
// key neither the separator nor a leading '$' (which would end the list)
// and not empty.
bool JePisljivo(const char *besedilo, char locilo) {
  if (locilo && (!besedilo[0] || besedilo[0] == '$')) return false;
  for (const char *p = besedilo; *p; ++p)
    if (static_cast<unsigned char>(*p) < 32 || (locilo && *p == locilo)) return false;
  return true;
}

}  // namespace

int32_t JzUporabniskiSlovar::DodajST(const char *beseda, const char *vrednost, JzZbirka *zbirka) {
  return Dodaj(SEZNAM_ST, beseda, 0, vrednost, zbirka);
}

int32_t JzUporabniskiSlovar::DodajBE(const char *beseda, const char *vrednost, JzZbirka *zbirka) {
  return Dodaj(SEZNAM_BE, beseda, 0, vrednost, zbirka);
}

int32_t JzUporabniskiSlovar::DodajGE(uint32_t idLeme, const char *vrednost, JzZbirka *zbirka) {
  return Dodaj(SEZNAM_GE, nullptr, idLeme, vrednost, zbirka);
}

int32_t JzUporabniskiSlovar::Dodaj(Seznam seznam, const char *beseda, uint32_t idLeme, const char *vrednost,
                                   JzZbirka *zbirka) {
  if (Nacin != TJT_SKUPNI_SLOVAR || Stanje != TJT_SLOVAR_NALOZEN) return -1;
  T_BESEDNISEZNAM b = Besedni(seznam);
  if (seznam != SEZNAM_GE && (!beseda || !JePisljivo(beseda, b.locilo))) return -2;
  if (!vrednost) vrednost = "";
  if (!JePisljivo(vrednost, 0)) return -3;

  RMedFizDatoteka datoteka;
  bool odprta = OdpriZaDodajanje(datoteka, *b.datoteka);
  if (odprta) {
    int32_t s = PreberiSeznam(seznam, datoteka, true, zbirka);
    if (s < 0) return s;
  }

  int32_t najdeno = -1;
  for (int32_t i = 0; i < b.stevec->stevilo && najdeno < 0; ++i) {
    bool enako = seznam == SEZNAM_GE ? static_cast<uint32_t>(GE.idLeme[i]) == idLeme && GE.idOznake[i] == -1
                                     : std::strcmp(Besedilo((*b.kljuc)[i]), beseda) == 0;
    if (enako) najdeno = i;
  }
  if (najdeno >= 0) {
    int32_t odmik = ShraniBesedilo(vrednost);
    if (odmik < 0) return -3;
    (*b.vrednost)[najdeno] = odmik;
  } else {
    // The lemma's text is the key of a GE entry; a key without a tag part
    // takes any tag, so that the line resolves when it is read back.
    char lema[kVelikostLeme + 3];
    if (seznam == SEZNAM_GE) {
      if (!zbirka || !idLeme || zbirka->VrniLemo(idLeme, lema, kVelikostLeme, nullptr, -1) != 0 || !lema[0])
        return -4;
      if (!JePisljivo(lema, b.locilo)) return -2;
      if (!std::strchr(lema, '+')) std::strcat(lema, "+*");
      beseda = lema;
    }
    if (b.stevec->stevilo >= b.stevec->zmogljivost && !RazsiriBesedni(seznam, b.stevec->zmogljivost + 500))
      return -1;
    int32_t kljuc = ShraniBesedilo(beseda);
    if (kljuc < 0) return -2;
    int32_t odmik = ShraniBesedilo(vrednost);
    if (odmik < 0) return -3;
    DodajBesedni(seznam, static_cast<int32_t>(idLeme), -1, kljuc, odmik);
  }
  if (!odprta) return 1;
  // A file that could not be written holds less than the list: the entry
  // stays in memory only.
  bool zapisano = ZapisiSeznam(seznam, datoteka) >= 0;
  zapisano = datoteka.Zapri() >= 0 && zapisano;
  return zapisano ? 0 : 1;
}

int32_t JzUporabniskiSlovar::ZapisiSeznam(Seznam seznam, RDatoteka &datoteka) {
  T_BESEDNISEZNAM b = Besedni(seznam);
  const char locilo[] = {b.locilo, 0};
  datoteka.Premakni(0, FILE_BEGIN);
  for (int32_t i = 0; i < b.stevec->stevilo && datoteka.VrniStanje() >= 0; ++i) {
    // A line read without a value goes back as the key and its separator.
    int32_t k = (*b.kljuc)[i], v = (*b.vrednost)[i];
    for (const char *del :
         {k < 0 ? "" : Besedilo(k), static_cast<const char *>(locilo), v < 0 ? "" : Besedilo(v), "\r\n"})
      datoteka.Pisi(del, std::strlen(del));
  }
  datoteka.Pisi("$\r\n", 3);
  if (datoteka.VrniStanje() < 0) return datoteka.VrniStanje();
  return datoteka.Skrajsaj();
}
