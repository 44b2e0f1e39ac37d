// Dictionary queries through a collection handle (an analyser handle is
// one): readings of a word form, the entry of a key, lemmas, pattern labels,
// word forms, descriptions, pronunciations, the lemmas of a multi-word text
// and the tag of a tag id. Each forwards to the handle's collection.
//
// Most come in three forms that differ only in the caller's text: the name
// with A takes and gives text in the ANSI code page (capacities in bytes),
// the plain name UTF-16 (capacities in units), the name with Sgml the
// library's entity-coded text unchanged. Ids are the collection's; a
// guessed lemma's id is negative. An output that does not fit is cut and
// the call gives the note OPOMBA_TJT_ODREZANO; the caller tries again with more
// room. A null handle gives NAPAKA_ARGUMENT (0 where the result is a count), a
// handle without a collection NAPAKA_TJT_ZBIRKA.
#pragma once

#include <cstddef>
#include <cstdint>

#include "lang/common/zapisi.h"
#include "platform/locale.h"

class RTJTZbirka;

// ---- Readings and keys ---------------------------------------------------------
// The readings of a word form (at most `dolzina` units, up to a NUL; the
// Sgml form reads to the NUL) into n records, which are initialised first:
// their number, 0 when there are none or on a failure. The records may own
// further senses afterwards (TJTSprostiOznake). `stikalo` 0 leaves the
// senses out.
int32_t TJTPoisciBesedoA(RTJTZbirka *rocaj, const char *beseda, size_t dolzina, TOznakaBesede *oznake,
                         size_t n, uint8_t stikalo);
int32_t TJTPoisciBesedo(RTJTZbirka *rocaj, const char16_t *beseda, size_t dolzina, TOznakaBesede *oznake,
                        size_t n, uint8_t stikalo);
int32_t TJTPoisciBesedoSgml(RTJTZbirka *rocaj, const char *beseda, size_t dolzina, TOznakaBesede *oznake,
                            size_t n, uint8_t stikalo);

// The entry and tag of a key of a lemma, '+' and a tag ("minus+Somei"): 0,
// or NAPAKA_TJT_NIGESLA when the dictionary has none (the ids as the collection
// left them).
int32_t TJTPoisciGesloA(RTJTZbirka *rocaj, const char *kljuc, size_t dolzina, int32_t *idLeme,
                        int32_t *idOznake);
int32_t TJTPoisciGeslo(RTJTZbirka *rocaj, const char16_t *kljuc, size_t dolzina, int32_t *idLeme,
                       int32_t *idOznake);
int32_t TJTPoisciGesloSgml(RTJTZbirka *rocaj, const char *kljuc, size_t dolzina, int32_t *idLeme,
                           int32_t *idOznake);

// ---- Texts of an entry -----------------------------------------------------------
// The lemma text of an entry; a guessed lemma is made from the word form
// (which the others may leave null). 0; NAPAKA_TJT_NIGESLA when there is none.
int32_t TJTVrniLemoA(RTJTZbirka *rocaj, int32_t idLeme, const char *beseda, size_t dolzina, char *izhod,
                     size_t kapaciteta);
int32_t TJTVrniLemo(RTJTZbirka *rocaj, int32_t idLeme, const char16_t *beseda, size_t dolzina,
                    char16_t *izhod, size_t kapaciteta);
int32_t TJTVrniLemoSgml(RTJTZbirka *rocaj, int32_t idLeme, const char *beseda, size_t dolzina, char *izhod,
                        size_t kapaciteta);

// The label of an inflection pattern. 0; NAPAKA_TJT_NIOZNAKEVZORCA when it has none.
int32_t TJTVrniOznakoVzorcaA(RTJTZbirka *rocaj, int32_t idVzorca, char *izhod, size_t kapaciteta);
int32_t TJTVrniOznakoVzorca(RTJTZbirka *rocaj, int32_t idVzorca, char16_t *izhod, size_t kapaciteta);
int32_t TJTVrniOznakoVzorcaSgml(RTJTZbirka *rocaj, int32_t idVzorca, char *izhod, size_t kapaciteta);

// The form of an entry in the tag of a tag id, and with a record given the
// form's reading of that entry (RTJTZbirka::TvoriObliko). 0; NAPAKA_TJT_NIGESLA
// without a pattern, NAPAKA_TJT_NIOBLIKE without a form for the tag.
int32_t TJTTvoriOblikoA(RTJTZbirka *rocaj, int32_t idLeme, int32_t idOznake, char *izhod, size_t kapaciteta,
                        TOznakaBesede *branje, uint8_t stikalo);
int32_t TJTTvoriObliko(RTJTZbirka *rocaj, int32_t idLeme, int32_t idOznake, char16_t *izhod,
                       size_t kapaciteta, TOznakaBesede *branje, uint8_t stikalo);
int32_t TJTTvoriOblikoSgml(RTJTZbirka *rocaj, int32_t idLeme, int32_t idOznake, char *izhod,
                           size_t kapaciteta, TOznakaBesede *branje, uint8_t stikalo);

// Every form of the entry's pattern that fits the tag, each ended by a NUL
// and the list by an empty form, with their tag ids (room for `prostor`).
// Only whole forms are written; a list that did not fit whole gives the
// note. 0; NAPAKA_TJT_NIGESLA, NAPAKA_TJT_NIOBLIKE.
int32_t TJTTvoriOblikeA(RTJTZbirka *rocaj, int32_t idLeme, int32_t idOznake, char *izhod, size_t kapaciteta,
                        uint32_t *idOznak, int32_t prostor);
int32_t TJTTvoriOblike(RTJTZbirka *rocaj, int32_t idLeme, int32_t idOznake, char16_t *izhod,
                       size_t kapaciteta, uint32_t *idOznak, int32_t prostor);
int32_t TJTTvoriOblikeSgml(RTJTZbirka *rocaj, int32_t idLeme, int32_t idOznake, char *izhod,
                           size_t kapaciteta, uint32_t *idOznak, int32_t prostor);

// Labelled texts of an entry: its description, or all its forms. Each item
// has a kind and the offset of its NUL-ended text in the output; the A and
// UTF-16 forms write the texts from the start of the output one after the
// other, the Sgml form as the collection lays them out. The number of
// items whose text was written whole; 0 on a failure.
int32_t TJTVrniOpisGeslaA(RTJTZbirka *rocaj, int32_t idLeme, uint64_t *vrste, uint64_t *odmiki,
                          size_t prostor, char *izhod, size_t kapaciteta);
int32_t TJTVrniOpisGesla(RTJTZbirka *rocaj, int32_t idLeme, uint64_t *vrste, uint64_t *odmiki, size_t prostor,
                         char16_t *izhod, size_t kapaciteta);
int32_t TJTVrniOpisGeslaSgml(RTJTZbirka *rocaj, int32_t idLeme, uint64_t *vrste, uint64_t *odmiki,
                             size_t prostor, char *izhod, size_t kapaciteta);
int32_t TJTVrniVseOblikeA(RTJTZbirka *rocaj, int32_t idLeme, uint64_t *vrste, uint64_t *odmiki,
                          size_t prostor, char *izhod, size_t kapaciteta);
int32_t TJTVrniVseOblike(RTJTZbirka *rocaj, int32_t idLeme, uint64_t *vrste, uint64_t *odmiki, size_t prostor,
                         char16_t *izhod, size_t kapaciteta);
int32_t TJTVrniVseOblikeSgml(RTJTZbirka *rocaj, int32_t idLeme, uint64_t *vrste, uint64_t *odmiki,
                             size_t prostor, char *izhod, size_t kapaciteta);

// The lemmas of a text of two or three words, with their senses when all
// three sense outputs are given: the first sense index and the end index
// (one past the last) of each lemma's senses. The number of lemmas; 0 on a
// failure.
int32_t TJTVrniLemeZvezeA(RTJTZbirka *rocaj, const char *besedilo, size_t dolzina, uint32_t *idLem,
                          size_t prostorLem, uint64_t *prviPomen, uint64_t *konecPomenov, uint32_t *pomeni,
                          size_t prostorPomenov);
int32_t TJTVrniLemeZveze(RTJTZbirka *rocaj, const char16_t *besedilo, size_t dolzina, uint32_t *idLem,
                         size_t prostorLem, uint64_t *prviPomen, uint64_t *konecPomenov, uint32_t *pomeni,
                         size_t prostorPomenov);
int32_t TJTVrniLemeZvezeSgml(RTJTZbirka *rocaj, const char *besedilo, size_t dolzina, uint32_t *idLem,
                             size_t prostorLem, uint64_t *prviPomen, uint64_t *konecPomenov, uint32_t *pomeni,
                             size_t prostorPomenov);

// ---- Pronunciation ---------------------------------------------------------------
// A pronunciation string is a part in phoneme symbols, '#' and the
// accented form with '|' between its parts ("#go|t&ocirc;|vo"); the last
// '#' outside an entity reference divides them.
// The accented form. 0; NAPAKA_TJT_NINAGLASA when there is no pronunciation, no '#'
// or nothing after it (the output is then empty when it has room).
int32_t TJTVrniNaglas(RTJTZbirka *rocaj, int32_t idNaglasa, char16_t *izhod, size_t kapaciteta);
int32_t TJTVrniNaglasSgml(RTJTZbirka *rocaj, int32_t idNaglasa, char *izhod, size_t kapaciteta);
// The part before the '#', in library text, ended by a NUL within the
// capacity. 0; NAPAKA_TJT_NIPRVEGADELA when there is no pronunciation, no '#' or
// nothing before it.
int32_t TJTVrniPrviDelNaglasa(RTJTZbirka *rocaj, int32_t idNaglasa, char *izhod, size_t kapaciteta);

// ---- Other queries ---------------------------------------------------------------
// The entry's property bits into *izhod. 0.
int32_t TJTVrniLastnostGesla(RTJTZbirka *rocaj, int32_t idLeme, int32_t *izhod);
// The linked form of a reading whose tag begins "Sq": the id goes to every
// output given. 0 (also when neither is given); NAPAKA_TJT_NINAGLASA when there is
// none.
int32_t TJTPoisciPovezanoObliko(RTJTZbirka *rocaj, int32_t stikalo, int32_t idOznake, int32_t idLeme,
                                int32_t *prvi, int32_t *drugi);
// The MSD tag of a tag id (20 bytes in the pair's table). 0; NAPAKA_TJT_NIMSD and
// null when the id names no tag.
int32_t TJTVrniMsd(RTJTZbirka *rocaj, int32_t idOznake, const char **msd);

// The order of two dictionary keys with derivations (PrimerjajLemiZIzpeljavo):
// -1, 0 or 1. The handle is not used; the Sgml form decodes both keys first.
int TJTPrimerjajLemiA(RTJTZbirka *rocaj, const char *a, size_t dolzinaA, const char *b, size_t dolzinaB,
                      _locale_t locale);
int TJTPrimerjajLemi(RTJTZbirka *rocaj, const char16_t *a, size_t dolzinaA, const char16_t *b,
                     size_t dolzinaB, _locale_t locale);
int TJTPrimerjajLemiSgml(RTJTZbirka *rocaj, const char *a, size_t dolzinaA, const char *b, size_t dolzinaB,
                         _locale_t locale);
