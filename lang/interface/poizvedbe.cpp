/*
 * Answers dictionary queries on a handle's collection for callers that use code page text, UTF-16
 * or the collection's own SGML text. Templates do the shared work: they get the collection,
 * convert the key with O::Vhod, ask the collection and convert the answer with O::Izhod, and the
 * exported functions choose the text form. Several answers pass through the handle's one output
 * buffer, so a pointer into it should not be kept across another request for that buffer. Searches
 * and lists return a count in which 0 also covers failure, while text queries return a status,
 * with a note when the output was cut.
 */
#include "lang/interface/poizvedbe.h"

#include <climits>
#include <cstring>

#include "lang/codec/izpeljave.h"
#include "lang/dictionaries/zbirka0.h"
#include "lang/interface/internal/oblikebesedila.h"
#include "lang/interface/zbirkarocaj.h"

using namespace oblike_besedila;

namespace {

// The room first given a lemma text, and the most it grows to: a collection
// that fills the room may have cut the lemma, so it is asked again with more.
constexpr size_t kProstorLeme = 512;
// Doubling from 512 reaches this size in seven steps, so a lemma is asked for at most eight times.
// At this size it is passed on even if it fills the room.
constexpr size_t kNajvecProstoraLeme = 65536;

// The collection of a handle, or null.
JzZbirka0 *Zbirka(RTJTZbirka *rocaj) { return rocaj ? rocaj->VrniZbirko() : nullptr; }

// The status of a handle that cannot answer.
int32_t NapakaRocaja(RTJTZbirka *rocaj) { return rocaj ? NAPAKA_TJT_ZBIRKA : NAPAKA_ARGUMENT; }

// Saturates instead of casting: a size of 4294967296 would turn into 0 in a plain cast, but
// becomes INT32_MAX here.
int32_t Omeji(size_t n) { return n > INT32_MAX ? INT32_MAX : static_cast<int32_t>(n); }

// A text of the collection into the caller's output: 0, or the note when it
// was cut.
template <class O>
int32_t Izpisi(typename O::Znak *izhod, size_t kapaciteta, const char *besedilo, size_t dolzina = DO_NICLE) {
  // Starts as true so that a null output counts as cut and gives the note, not success.
  bool odrezano = true;
  if (izhod) O::Izhod(izhod, kapaciteta, besedilo, dolzina, odrezano);
  return odrezano ? OPOMBA_TJT_ODREZANO : 0;
}

// The caller's output made empty where it has room.
template <class Z>
void Izprazni(Z *izhod, size_t kapaciteta) {
  if (izhod && kapaciteta) izhod[0] = 0;
}

// The handle's output buffer for twice the caller's capacity, or null when
// that does not fit a collection's size (a collection given no buffer
// reports failure).
char *DelovniIzhod(RTJTZbirka &rocaj, size_t kapaciteta, int32_t &velikost) {
  // The size stays 0 on both ways to a null buffer, so pointer and size agree for the collection.
  velikost = 0;
  // The largest capacity let through is 1073741823, which doubles to 2147483646 and still fits
  // int32_t.
  if (kapaciteta > INT32_MAX / 2) return nullptr;
  char *b = rocaj.ZagotoviIzhod(2 * kapaciteta);
  if (b) velikost = static_cast<int32_t>(2 * kapaciteta);
  return b;
}

// Returns a number of readings and no error codes: a null handle, a missing collection, no room, a
// word that cannot be converted and a failed search all give 0, just like a word without readings.
template <class O>
int32_t PoisciBesedoV(RTJTZbirka *rocaj, const typename O::Znak *beseda, size_t dolzina,
                      TOznakaBesede *oznake, size_t n, uint8_t stikalo) {
  JzZbirka0 *z = Zbirka(rocaj);
  if (!z || !oznake || n == 0) return 0;
  const char *poizvedba = O::Vhod(*rocaj, beseda, dolzina, nullptr);
  if (!poizvedba) return 0;
  // All n records are initialized, not only those the search fills. The returns above leave the
  // caller's array untouched.
  TJTInicializirajOznake(oznake, n);
  int64_t prostor = n > INT64_MAX ? INT64_MAX : static_cast<int64_t>(n);
  // The switch is inverted on its way to the collection: 0 is passed as 1, and any other value as
  // 0.
  int32_t najdenih = z->PoisciBesedo(poizvedba, oznake, prostor, stikalo == 0 ? 1 : 0, 0);
  if (najdenih < 0) return 0;
  // The search may report more readings than there is room for. The result is held to n, so 12
  // found with room for 5 gives 5 and the caller can use it as a loop bound.
  return static_cast<size_t>(najdenih) > n ? Omeji(n) : najdenih;
}

// Finds the lemma id and tag id of a key; either output may be null, and the collection is then
// given null for it too.
template <class O>
int32_t PoisciGesloV(RTJTZbirka *rocaj, const typename O::Znak *kljuc, size_t dolzina, int32_t *idLeme,
                     int32_t *idOznake) {
  JzZbirka0 *z = Zbirka(rocaj);
  if (!z) return NapakaRocaja(rocaj);
  const char *poizvedba = O::Vhod(*rocaj, kljuc, dolzina, nullptr);
  // A key that cannot be converted is reported like one that is not found, but here the caller's
  // outputs keep their old values.
  if (!poizvedba) return NAPAKA_TJT_NIGESLA;
  uint32_t lema = 0, oznaka = 0;
  int32_t s = z->PoisciGeslo(poizvedba, idLeme ? &lema : nullptr, idOznake ? &oznaka : nullptr);
  // The outputs are written before the status is looked at, so a failed search overwrites them as
  // well, with 0 unless the collection has stored something else.
  if (idLeme) *idLeme = static_cast<int32_t>(lema);
  if (idOznake) *idOznake = static_cast<int32_t>(oznaka);
  return s != 0 ? NAPAKA_TJT_NIGESLA : 0;
}

// Fetches a lemma's text into the handle's buffer, enlarging the buffer until the text clearly
// fits, and then converts it for the caller.
template <class O>
int32_t VrniLemoV(RTJTZbirka *rocaj, int32_t idLeme, const typename O::Znak *beseda, size_t dolzina,
                  typename O::Znak *izhod, size_t kapaciteta) {
  JzZbirka0 *z = Zbirka(rocaj);
  if (!z) return NapakaRocaja(rocaj);
  size_t d = 0;
  // The word is optional; without one, the length passed on stays 0. The query is still read after
  // ZagotoviIzhod has been called, so it must not lie in the output buffer.
  const char *poizvedba = beseda ? O::Vhod(*rocaj, beseda, dolzina, &d) : "";
  // A lemma of 600 bytes fills the first room of 512, so it is fetched again with 1024, where 601
  // is below the room and the loop ends. A lemma of exactly 511 bytes also costs a second round,
  // because it looks the same as a cut one.
  for (size_t prostor = kProstorLeme;; prostor *= 2) {
    char *lema = rocaj->ZagotoviIzhod(prostor);
    if (!lema || z->VrniLemo(static_cast<uint32_t>(idLeme), lema, static_cast<int32_t>(prostor), poizvedba,
                             Omeji(d)) < 0)
      return NAPAKA_TJT_NIGESLA;
    // The scan is bounded by the room, so it stays inside the buffer even if the text fills it
    // without a terminator.
    size_t dolzinaLeme = strnlen(lema, prostor);
    if (dolzinaLeme + 1 < prostor || prostor >= kNajvecProstoraLeme)
      return Izpisi<O>(izhod, kapaciteta, lema, dolzinaLeme);
  }
}

template <class O>
int32_t VrniOznakoVzorcaV(RTJTZbirka *rocaj, int32_t idVzorca, typename O::Znak *izhod, size_t kapaciteta) {
  JzZbirka0 *z = Zbirka(rocaj);
  if (!z) return NapakaRocaja(rocaj);
  const char *oznaka = z->VrniOznakoVzorca(static_cast<uint32_t>(idVzorca));
  if (!oznaka) return NAPAKA_TJT_NIOZNAKEVZORCA;
  // The tag is converted straight from the collection's own text, without the handle's buffer, and
  // is read up to its terminator.
  return Izpisi<O>(izhod, kapaciteta, oznaka);
}

// Asks the handle and not the collection, so only a null handle is checked here; other failures
// come back as the handle's own status.
template <class O>
int32_t TvoriOblikoV(RTJTZbirka *rocaj, int32_t idLeme, int32_t idOznake, typename O::Znak *izhod,
                     size_t kapaciteta, TOznakaBesede *branje, uint8_t stikalo) {
  if (!rocaj) return NAPAKA_ARGUMENT;
  const char *oblika = nullptr;
  int32_t s = rocaj->TvoriObliko(static_cast<uint32_t>(idLeme), static_cast<uint32_t>(idOznake), &oblika,
                                 branje, stikalo);
  // Only negative values are passed on. A positive status is replaced below by 0 or the note about
  // cut text.
  if (s < 0) return s;
  return Izpisi<O>(izhod, kapaciteta, oblika);
}

// Has the handle build the list of forms in the working buffer and then converts the whole list
// for the caller.
template <class O>
int32_t TvoriOblikeV(RTJTZbirka *rocaj, int32_t idLeme, int32_t idOznake, typename O::Znak *izhod,
                     size_t kapaciteta, uint32_t *idOznak, int32_t prostor) {
  if (!rocaj) return NAPAKA_ARGUMENT;
  int32_t velikost = 0;
  char *delovni = DelovniIzhod(*rocaj, kapaciteta, velikost);
  int32_t s = rocaj->TvoriOblike(static_cast<uint32_t>(idLeme), static_cast<uint32_t>(idOznake), delovni,
                                 velikost, idOznak, prostor);
  if (s < 0) return s;
  // The query has already run when `izhod` is checked, so a null output gives the note and not an
  // error, and the tag ids the handle has written stay with the caller.
  bool cel = izhod && IzhodSeznama<O>(izhod, kapaciteta, delovni, static_cast<size_t>(velikost));
  return cel ? 0 : OPOMBA_TJT_ODREZANO;
}

using OpisGesla = int32_t (JzZbirka::*)(uint32_t, uint64_t *, uint64_t *, int32_t, char *, int32_t);

// Serves both list queries through a member pointer. The collection writes its items into the
// working buffer and their offsets into `odmiki`; each item is then converted into the caller's
// buffer, and its offset is rewritten to count the caller's characters.
template <class O>
int32_t VrniPostavkeV(OpisGesla operacija, RTJTZbirka *rocaj, int32_t idLeme, uint64_t *vrste,
                      uint64_t *odmiki, size_t prostor, typename O::Znak *izhod, size_t kapaciteta) {
  JzZbirka0 *z = Zbirka(rocaj);
  // `odmiki` is required because it carries the collection's offsets in as well as the new ones
  // out; `vrste` is passed on unchecked.
  if (!z || !izhod || !odmiki) return 0;
  int32_t velikost = 0;
  char *delovni = DelovniIzhod(*rocaj, kapaciteta, velikost);
  int32_t n =
      (z->*operacija)(static_cast<uint32_t>(idLeme), vrste, odmiki, Omeji(prostor), delovni, velikost);
  if (n <= 0) return 0;
  size_t polozaj = 0;
  for (int32_t i = 0; i < n; ++i) {
    // An offset outside the working buffer has no text behind it, so the list ends with the i
    // items already converted.
    if (odmiki[i] >= static_cast<uint64_t>(velikost)) return i;
    size_t odmik = static_cast<size_t>(odmiki[i]);
    bool odrezano = true;
    size_t zapisanih = 0;
    // After an exact fit `polozaj` equals the capacity. The item is then skipped with `odrezano`
    // still true, which ends the list below.
    if (polozaj < kapaciteta)
      zapisanih = O::Izhod(izhod + polozaj, kapaciteta - polozaj, delovni + odmik,
                           static_cast<size_t>(velikost) - odmik, odrezano);
    // Only whole items are counted. From index i on, `odmiki` still holds offsets into the working
    // buffer, so the caller may use only the first i of them.
    if (odrezano) return i;
    // The old offset has been read by now and can be replaced. Items of 3 and 5 characters get the
    // offsets 0 and 4, and the next one would start at 10, the 1 being for the terminator.
    odmiki[i] = polozaj;
    polozaj += zapisanih + 1;
  }
  return n;
}

// The collection's own text needs no conversion, so it goes directly into the caller's buffer and
// the offsets are right as written. Unlike the general template, this one lets a null `izhod`
// through, with size 0, and leaves `odmiki` unchecked.
template <>
int32_t VrniPostavkeV<T_KNJIZNICNO>(OpisGesla operacija, RTJTZbirka *rocaj, int32_t idLeme, uint64_t *vrste,
                                    uint64_t *odmiki, size_t prostor, char *izhod, size_t kapaciteta) {
  JzZbirka0 *z = Zbirka(rocaj);
  if (!z) return 0;
  int32_t n = (z->*operacija)(static_cast<uint32_t>(idLeme), vrste, odmiki, Omeji(prostor), izhod,
                              izhod ? Omeji(kapaciteta) : 0);
  return n < 0 ? 0 : n;
}

// Finds the lemmas of a phrase together with their senses and returns the number of lemmas; here
// too 0 stands for failure as well as for no match.
template <class O>
int32_t VrniLemeZvezeV(RTJTZbirka *rocaj, const typename O::Znak *besedilo, size_t dolzina, uint32_t *idLem,
                       size_t prostorLem, uint64_t *prviPomen, uint64_t *konecPomenov, uint32_t *pomeni,
                       size_t prostorPomenov) {
  JzZbirka0 *z = Zbirka(rocaj);
  if (!z) return 0;
  const char *poizvedba = O::Vhod(*rocaj, besedilo, dolzina, nullptr);
  if (!poizvedba) return 0;
  // The collection fills `konecPomenov` with counts. A first sense of 3 with a count of 2 becomes
  // an end of 5 below, so that lemma owns the senses at 3 and 4. If `prviPomen` is null, the
  // counts stay as they are.
  int32_t n = z->VrniLemeZveze(poizvedba, idLem, Omeji(prostorLem), prviPomen, konecPomenov, pomeni,
                               Omeji(prostorPomenov));
  if (n <= 0) return 0;
  // The caller gets where each lemma's senses end instead of their count.
  if (prviPomen && konecPomenov)
    for (int32_t i = 0; i < n; ++i) konecPomenov[i] += prviPomen[i];
  return n;
}

// The position of the last '#' of a pronunciation outside entity
// references, or -1.
ptrdiff_t ZadnjaLojtra(const char *naglas) {
  // Stays -1 if no separator is found, which callers must tell apart from 0, a separator at the
  // very start.
  ptrdiff_t lojtra = -1;
  for (size_t i = 0; naglas[i]; ++i) {
    if (naglas[i] == '&') {
      // The result counts from the character after '&'. With '&' at index 1 and k = 4, i becomes 6
      // and the loop goes on at 7, so a '#' at index 2, inside the reference, is not taken for a
      // separator. A negative result leaves '&' as an ordinary character.
      ptrdiff_t k = PoisciKonecEntitete(naglas + i + 1, SIZE_MAX);
      if (k >= 0) i += static_cast<size_t>(k) + 1;
    } else if (naglas[i] == '#') {
      // Each later match replaces the earlier one, so the last one remains.
      lojtra = static_cast<ptrdiff_t>(i);
    }
  }
  return lojtra;
}

// Returns the part of a pronunciation after its last separator; TJTVrniPrviDelNaglasa returns the
// part before it. For ab#cd the position is 2, this function gives cd and the other one ab.
template <class O>
int32_t VrniNaglasV(RTJTZbirka *rocaj, int32_t idNaglasa, typename O::Znak *izhod, size_t kapaciteta) {
  JzZbirka0 *z = Zbirka(rocaj);
  if (!z) return NapakaRocaja(rocaj);
  const char *naglas = z->VrniNaglas(static_cast<uint32_t>(idNaglasa));
  // An unknown id leaves the caller's output as it was, while a pronunciation without the wanted
  // part empties it below.
  if (!naglas) return NAPAKA_TJT_NINAGLASA;
  ptrdiff_t p = ZadnjaLojtra(naglas);
  // Without the accented part an empty text would pass for a result.
  if (p < 0 || !naglas[p + 1]) {
    Izprazni(izhod, kapaciteta);
    return NAPAKA_TJT_NINAGLASA;
  }
  return Izpisi<O>(izhod, kapaciteta, naglas + p + 1);
}

}  // namespace

// ---- Readings and keys -------------------------------------------------------------

int32_t TJTPoisciBesedoA(RTJTZbirka *rocaj, const char *beseda, size_t dolzina, TOznakaBesede *oznake,
                         size_t n, uint8_t stikalo) {
  return PoisciBesedoV<T_KODNASTRAN>(rocaj, beseda, dolzina, oznake, n, stikalo);
}
int32_t TJTPoisciBesedo(RTJTZbirka *rocaj, const char16_t *beseda, size_t dolzina, TOznakaBesede *oznake,
                        size_t n, uint8_t stikalo) {
  return PoisciBesedoV<T_UTF16>(rocaj, beseda, dolzina, oznake, n, stikalo);
}
int32_t TJTPoisciBesedoSgml(RTJTZbirka *rocaj, const char *beseda, size_t, TOznakaBesede *oznake, size_t n,
                            uint8_t stikalo) {
  // The length argument is ignored and the word is read up to its terminator, so it has to have
  // one. The same holds for the SGML forms of the key search and the phrase search.
  return PoisciBesedoV<T_KNJIZNICNO>(rocaj, beseda, DO_NICLE, oznake, n, stikalo);
}

int32_t TJTPoisciGesloA(RTJTZbirka *rocaj, const char *kljuc, size_t dolzina, int32_t *idLeme,
                        int32_t *idOznake) {
  return PoisciGesloV<T_KODNASTRAN>(rocaj, kljuc, dolzina, idLeme, idOznake);
}
int32_t TJTPoisciGeslo(RTJTZbirka *rocaj, const char16_t *kljuc, size_t dolzina, int32_t *idLeme,
                       int32_t *idOznake) {
  return PoisciGesloV<T_UTF16>(rocaj, kljuc, dolzina, idLeme, idOznake);
}
int32_t TJTPoisciGesloSgml(RTJTZbirka *rocaj, const char *kljuc, size_t, int32_t *idLeme, int32_t *idOznake) {
  return PoisciGesloV<T_KNJIZNICNO>(rocaj, kljuc, DO_NICLE, idLeme, idOznake);
}

// ---- Texts of an entry -------------------------------------------------------------

int32_t TJTVrniLemoA(RTJTZbirka *rocaj, int32_t idLeme, const char *beseda, size_t dolzina, char *izhod,
                     size_t kapaciteta) {
  return VrniLemoV<T_KODNASTRAN>(rocaj, idLeme, beseda, dolzina, izhod, kapaciteta);
}
int32_t TJTVrniLemo(RTJTZbirka *rocaj, int32_t idLeme, const char16_t *beseda, size_t dolzina,
                    char16_t *izhod, size_t kapaciteta) {
  return VrniLemoV<T_UTF16>(rocaj, idLeme, beseda, dolzina, izhod, kapaciteta);
}
int32_t TJTVrniLemoSgml(RTJTZbirka *rocaj, int32_t idLeme, const char *beseda, size_t dolzina, char *izhod,
                        size_t kapaciteta) {
  // Here the caller's length is passed on, unlike in the SGML searches that read up to the
  // terminator.
  return VrniLemoV<T_KNJIZNICNO>(rocaj, idLeme, beseda, dolzina, izhod, kapaciteta);
}

int32_t TJTVrniOznakoVzorcaA(RTJTZbirka *rocaj, int32_t idVzorca, char *izhod, size_t kapaciteta) {
  return VrniOznakoVzorcaV<T_KODNASTRAN>(rocaj, idVzorca, izhod, kapaciteta);
}
int32_t TJTVrniOznakoVzorca(RTJTZbirka *rocaj, int32_t idVzorca, char16_t *izhod, size_t kapaciteta) {
  return VrniOznakoVzorcaV<T_UTF16>(rocaj, idVzorca, izhod, kapaciteta);
}
int32_t TJTVrniOznakoVzorcaSgml(RTJTZbirka *rocaj, int32_t idVzorca, char *izhod, size_t kapaciteta) {
  return VrniOznakoVzorcaV<T_KNJIZNICNO>(rocaj, idVzorca, izhod, kapaciteta);
}

int32_t TJTTvoriOblikoA(RTJTZbirka *rocaj, int32_t idLeme, int32_t idOznake, char *izhod, size_t kapaciteta,
                        TOznakaBesede *branje, uint8_t stikalo) {
  return TvoriOblikoV<T_KODNASTRAN>(rocaj, idLeme, idOznake, izhod, kapaciteta, branje, stikalo);
}
int32_t TJTTvoriObliko(RTJTZbirka *rocaj, int32_t idLeme, int32_t idOznake, char16_t *izhod,
                       size_t kapaciteta, TOznakaBesede *branje, uint8_t stikalo) {
  return TvoriOblikoV<T_UTF16>(rocaj, idLeme, idOznake, izhod, kapaciteta, branje, stikalo);
}
int32_t TJTTvoriOblikoSgml(RTJTZbirka *rocaj, int32_t idLeme, int32_t idOznake, char *izhod,
                           size_t kapaciteta, TOznakaBesede *branje, uint8_t stikalo) {
  return TvoriOblikoV<T_KNJIZNICNO>(rocaj, idLeme, idOznake, izhod, kapaciteta, branje, stikalo);
}

int32_t TJTTvoriOblikeA(RTJTZbirka *rocaj, int32_t idLeme, int32_t idOznake, char *izhod, size_t kapaciteta,
                        uint32_t *idOznak, int32_t prostor) {
  return TvoriOblikeV<T_KODNASTRAN>(rocaj, idLeme, idOznake, izhod, kapaciteta, idOznak, prostor);
}
int32_t TJTTvoriOblike(RTJTZbirka *rocaj, int32_t idLeme, int32_t idOznake, char16_t *izhod,
                       size_t kapaciteta, uint32_t *idOznak, int32_t prostor) {
  return TvoriOblikeV<T_UTF16>(rocaj, idLeme, idOznake, izhod, kapaciteta, idOznak, prostor);
}
int32_t TJTTvoriOblikeSgml(RTJTZbirka *rocaj, int32_t idLeme, int32_t idOznake, char *izhod,
                           size_t kapaciteta, uint32_t *idOznak, int32_t prostor) {
  if (!rocaj) return NAPAKA_ARGUMENT;
  // The handle writes the list directly into the caller's buffer. Its status is returned
  // unchanged, whereas the other two forms turn anything not negative into 0 or the note.
  return rocaj->TvoriOblike(static_cast<uint32_t>(idLeme), static_cast<uint32_t>(idOznake), izhod,
                            izhod ? Omeji(kapaciteta) : 0, idOznak, prostor);
}

int32_t TJTVrniOpisGeslaA(RTJTZbirka *rocaj, int32_t idLeme, uint64_t *vrste, uint64_t *odmiki,
                          size_t prostor, char *izhod, size_t kapaciteta) {
  return VrniPostavkeV<T_KODNASTRAN>(&JzZbirka::VrniOpisGesla, rocaj, idLeme, vrste, odmiki, prostor, izhod,
                                     kapaciteta);
}
int32_t TJTVrniOpisGesla(RTJTZbirka *rocaj, int32_t idLeme, uint64_t *vrste, uint64_t *odmiki, size_t prostor,
                         char16_t *izhod, size_t kapaciteta) {
  return VrniPostavkeV<T_UTF16>(&JzZbirka::VrniOpisGesla, rocaj, idLeme, vrste, odmiki, prostor, izhod,
                                kapaciteta);
}
int32_t TJTVrniOpisGeslaSgml(RTJTZbirka *rocaj, int32_t idLeme, uint64_t *vrste, uint64_t *odmiki,
                             size_t prostor, char *izhod, size_t kapaciteta) {
  // Selects the specialization without a working buffer, so the offsets count bytes of the
  // caller's buffer.
  return VrniPostavkeV<T_KNJIZNICNO>(&JzZbirka::VrniOpisGesla, rocaj, idLeme, vrste, odmiki, prostor, izhod,
                                     kapaciteta);
}
int32_t TJTVrniVseOblikeA(RTJTZbirka *rocaj, int32_t idLeme, uint64_t *vrste, uint64_t *odmiki,
                          size_t prostor, char *izhod, size_t kapaciteta) {
  return VrniPostavkeV<T_KODNASTRAN>(&JzZbirka::VrniVseOblike, rocaj, idLeme, vrste, odmiki, prostor, izhod,
                                     kapaciteta);
}
int32_t TJTVrniVseOblike(RTJTZbirka *rocaj, int32_t idLeme, uint64_t *vrste, uint64_t *odmiki, size_t prostor,
                         char16_t *izhod, size_t kapaciteta) {
  return VrniPostavkeV<T_UTF16>(&JzZbirka::VrniVseOblike, rocaj, idLeme, vrste, odmiki, prostor, izhod,
                                kapaciteta);
}
int32_t TJTVrniVseOblikeSgml(RTJTZbirka *rocaj, int32_t idLeme, uint64_t *vrste, uint64_t *odmiki,
                             size_t prostor, char *izhod, size_t kapaciteta) {
  return VrniPostavkeV<T_KNJIZNICNO>(&JzZbirka::VrniVseOblike, rocaj, idLeme, vrste, odmiki, prostor, izhod,
                                     kapaciteta);
}

int32_t TJTVrniLemeZvezeA(RTJTZbirka *rocaj, const char *besedilo, size_t dolzina, uint32_t *idLem,
                          size_t prostorLem, uint64_t *prviPomen, uint64_t *konecPomenov, uint32_t *pomeni,
                          size_t prostorPomenov) {
  return VrniLemeZvezeV<T_KODNASTRAN>(rocaj, besedilo, dolzina, idLem, prostorLem, prviPomen, konecPomenov,
                                      pomeni, prostorPomenov);
}
int32_t TJTVrniLemeZveze(RTJTZbirka *rocaj, const char16_t *besedilo, size_t dolzina, uint32_t *idLem,
                         size_t prostorLem, uint64_t *prviPomen, uint64_t *konecPomenov, uint32_t *pomeni,
                         size_t prostorPomenov) {
  return VrniLemeZvezeV<T_UTF16>(rocaj, besedilo, dolzina, idLem, prostorLem, prviPomen, konecPomenov, pomeni,
                                 prostorPomenov);
}
int32_t TJTVrniLemeZvezeSgml(RTJTZbirka *rocaj, const char *besedilo, size_t, uint32_t *idLem,
                             size_t prostorLem, uint64_t *prviPomen, uint64_t *konecPomenov, uint32_t *pomeni,
                             size_t prostorPomenov) {
  return VrniLemeZvezeV<T_KNJIZNICNO>(rocaj, besedilo, DO_NICLE, idLem, prostorLem, prviPomen, konecPomenov,
                                      pomeni, prostorPomenov);
}

// ---- Pronunciation -----------------------------------------------------------------

int32_t TJTVrniNaglas(RTJTZbirka *rocaj, int32_t idNaglasa, char16_t *izhod, size_t kapaciteta) {
  return VrniNaglasV<T_UTF16>(rocaj, idNaglasa, izhod, kapaciteta);
}
int32_t TJTVrniNaglasSgml(RTJTZbirka *rocaj, int32_t idNaglasa, char *izhod, size_t kapaciteta) {
  return VrniNaglasV<T_KNJIZNICNO>(rocaj, idNaglasa, izhod, kapaciteta);
}

// Copies the part before the last separator byte by byte, with no conversion, so entity references
// stay as they are and a cut may fall inside one.
int32_t TJTVrniPrviDelNaglasa(RTJTZbirka *rocaj, int32_t idNaglasa, char *izhod, size_t kapaciteta) {
  JzZbirka0 *z = Zbirka(rocaj);
  if (!z) return NapakaRocaja(rocaj);
  const char *naglas = z->VrniNaglas(static_cast<uint32_t>(idNaglasa));
  if (!naglas) return NAPAKA_TJT_NIPRVEGADELA;
  ptrdiff_t p = ZadnjaLojtra(naglas);
  // A separator at position 0 means an empty first part, which is treated like a missing one, so
  // success always comes with some text.
  if (p <= 0) {
    Izprazni(izhod, kapaciteta);
    return NAPAKA_TJT_NIPRVEGADELA;
  }
  size_t n = static_cast<size_t>(p);
  // Checked only after the part is known to exist, so a caller without a buffer still learns from
  // the note that there is one.
  if (!izhod || kapaciteta == 0) return OPOMBA_TJT_ODREZANO;
  // One place is kept for the terminator. With a capacity of 4, a part of 3 bytes is copied whole
  // and gives 0, while one of 4 or 6 bytes is cut to 3 and gives the note.
  size_t k = n < kapaciteta ? n : kapaciteta - 1;
  std::memcpy(izhod, naglas, k);
  izhod[k] = 0;
  return k < n ? OPOMBA_TJT_ODREZANO : 0;
}

// ---- Other queries -----------------------------------------------------------------

int32_t TJTVrniLastnostGesla(RTJTZbirka *rocaj, int32_t idLeme, int32_t *izhod) {
  JzZbirka0 *z = Zbirka(rocaj);
  if (!z) return NapakaRocaja(rocaj);
  int32_t lastnost = z->VrniLastnostGesla(static_cast<uint32_t>(idLeme));
  if (izhod) *izhod = lastnost;
  // Whatever value the collection answers counts as success; only a handle without a collection
  // fails.
  return 0;
}

int32_t TJTPoisciPovezanoObliko(RTJTZbirka *rocaj, int32_t stikalo, int32_t idOznake, int32_t idLeme,
                                int32_t *prvi, int32_t *drugi) {
  JzZbirka0 *z = Zbirka(rocaj);
  if (!z) return NapakaRocaja(rocaj);
  // With no output to fill, the collection is not asked, so this 0 does not say that a linked form
  // exists.
  if (!prvi && !drugi) return 0;
  uint32_t id =
      z->PoisciPovezanoObliko(stikalo, static_cast<uint32_t>(idOznake), static_cast<uint32_t>(idLeme));
  // The id 0 stands for no linked form; the outputs then keep their old values.
  if (!id) return NAPAKA_TJT_NINAGLASA;
  // Both outputs receive the same id, so a caller may pass whichever one it needs.
  if (prvi) *prvi = static_cast<int32_t>(id);
  if (drugi) *drugi = static_cast<int32_t>(id);
  return 0;
}

int32_t TJTVrniMsd(RTJTZbirka *rocaj, int32_t idOznake, const char **msd) {
  // Cleared before any check, so every failure leaves the caller with null and not an old pointer.
  if (msd) *msd = nullptr;
  JzZbirka0 *z = Zbirka(rocaj);
  if (!z) return NapakaRocaja(rocaj);
  uint32_t id = static_cast<uint32_t>(idOznake);
  // The test below compares addresses, not texts, with the answer for id 0. An id whose masked
  // bits are 0 is exempt, because it really names the first slot.
  const char *oznaka = z->VrniMsd(id);
  // The collection answers an id that names no slot of its table with the
  // table's first tag.
  if (!oznaka || !*oznaka || ((id & TJT_MASKA_OZNAKE) != 0 && oznaka == z->VrniMsd(0)))
    return NAPAKA_TJT_NIMSD;
  // The caller gets the collection's own pointer, not a copy, so it must not free it.
  if (msd) *msd = oznaka;
  return 0;
}

int TJTPrimerjajLemiA(RTJTZbirka *, const char *a, size_t dolzinaA, const char *b, size_t dolzinaB,
                      _locale_t locale) {
  // The handle is not used: the result depends on the two texts and the locale, so a null handle
  // does no harm. The same is true of the two forms below.
  return PrimerjajLemiZIzpeljavo(a, dolzinaA, b, dolzinaB, locale);
}
int TJTPrimerjajLemi(RTJTZbirka *, const char16_t *a, size_t dolzinaA, const char16_t *b, size_t dolzinaB,
                     _locale_t locale) {
  return PrimerjajLemiZIzpeljavoW(a, dolzinaA, b, dolzinaB, locale);
}
int TJTPrimerjajLemiSgml(RTJTZbirka *, const char *a, size_t dolzinaA, const char *b, size_t dolzinaB,
                         _locale_t locale) {
  // Both lemmas are converted first, so the SGML form is compared by the same wide routine as
  // UTF-16 text. The lengths passed on are those of the converted strings, not the caller's.
  RNizU prvi = SgmlVNizU(a, dolzinaA);
  RNizU drugi = SgmlVNizU(b, dolzinaB);
  return PrimerjajLemiZIzpeljavoW(prvi.VrniNiz(), prvi.VrniDolzino(), drugi.VrniNiz(), drugi.VrniDolzino(),
                                  locale);
}
