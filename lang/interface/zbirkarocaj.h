// The collection handle: the settings layer with the dictionary collection
// of one language pair, its reusable query and output buffers, and the
// C-level functions that create, reset and destroy such handles. It is the
// second layer of the handle chain (settings, collection, tokenizer, tagger,
// analyser); every handle of the library is one, so the query functions
// take any handle.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>

#include "base/nizi/niz.h"
#include "lang/common/status.h"
#include "lang/common/zapisi.h"
#include "lang/interface/parametri.h"

class JzZbirka0;

// RTJTZbirka is defined in: zbirkarocaj.cpp (set-up, release, the buffers), oblikerocaja.cpp (word forms and
// tags through the handle).
class RTJTZbirka : public RTJTNastavitve {
 public:
  RTJTZbirka() = default;
  ~RTJTZbirka() override;

  // Sets the handle up for the pair (only its GUID is read); a handle set up
  // before is released first. For the Slovenian pair: the block's two
  // locales and the collection, and the tags "Is", "Ip" and "Io" registered
  // in it. 0; NAPAKA_TJT_NIPARA without a pair, NAPAKA_TJT_NEPODPRTO for another pair,
  // NAPAKA_TJT_ZBIRKA when the collection cannot be had or is not ready; a failure
  // leaves nothing set up.
  int32_t Inicializiraj(const T_TJTJEZIKOVNIPAR *par);
  // Releases what set-up made (buffers, locales, collection); the handle can
  // be set up again. 0.
  virtual int32_t Sprosti();
  // Frees the query, output and readings buffers. 0.
  virtual int32_t Ponastavi();

  // The query as library text in the handle's query buffer, read in the
  // ANSI code page or as UTF-16 (n units at most, up to a NUL); its length.
  size_t NastaviPoizvedboA(const char *besedilo, size_t n);
  size_t NastaviPoizvedboW(const char16_t *besedilo, size_t n);
  const char *VrniPoizvedbo() const { return poizvedba.VrniNiz(); }
  // The output buffer with room for at least n bytes, kept between calls;
  // null when the heap refuses (the old buffer then stays).
  char *ZagotoviIzhod(size_t n);

  JzZbirka0 *VrniZbirko() const { return zbirka.get(); }

  // ---- Forms and tags through the handle (oblikerocaja.cpp) ----------------------
  // The form of an entry in the tag of a tag id: the entry's pattern (none:
  // NAPAKA_TJT_NIGESLA) made in that tag (no form: NAPAKA_TJT_NIOBLIKE); *oblika points into
  // the collection until its next call. With a record given, the form's
  // readings are looked up (the switch inverted is the sense mode, as in
  // TJTPoisciBesedo) and the one of the entry with the form's tag is copied
  // into it; when none is, the record stays as it was. 0.
  int32_t TvoriObliko(uint32_t idLeme, uint32_t idOznake, const char **oblika, TOznakaBesede *branje,
                      uint8_t stikalo);
  // The checks of TvoriObliko, then every form of the entry's pattern that
  // fits the tag, NUL-separated and ended by an empty one, with their tag
  // ids (room for `prostor`); NAPAKA_TJT_NIOBLIKE when the collection cannot list
  // them. 0.
  int32_t TvoriOblike(uint32_t idLeme, uint32_t idOznake, char *besedilo, int32_t velikost, uint32_t *idOznak,
                      int32_t prostor);
  // The id of a tag in letters; a new tag joins the pair's table. 0.
  int32_t VrniIdOznake(const char *msd, uint32_t *idOznake);
  // The reusable readings buffer with room for at least n records, all
  // initialised for a look-up (raises IZJEMA_POMNILNIK when the heap refuses).
  // Whoever fills it frees the records' further senses before the next use.
  TOznakaBesede *ZagotoviBranja(size_t n);

  std::unique_ptr<JzZbirka0> zbirka;
  RNizA poizvedba;
  char *izhod = nullptr;
  size_t velikostIzhoda = 0;
  TOznakaBesede *branja = nullptr;
  size_t steviloBranj = 0;

 protected:
  // The collection of the Slovenian pair over the handle's block; the
  // installed maker's by default.
  virtual JzZbirka0 *UstvariZbirko();

  // A layer's own step of set-up, once the layers below are set up for the
  // pair: for the Slovenian pair the worker `ustvari()` makes goes to
  // `mesto`; NAPAKA_TJT_NEPODPRTO for another pair, NAPAKA_TJT_POMNILNIK without a worker,
  // `nepripravljen` when its status is not 0. A failure releases the whole
  // handle.
  template <class W, class F>
  int32_t DodajDelavca(const T_TJTJEZIKOVNIPAR &par, std::unique_ptr<W> &mesto, F &&ustvari,
                       int32_t nepripravljen) {
    int32_t s = 0;
    if (!IsEqualGUID(par.par, GUID_TJT_SLSL)) {
      s = NAPAKA_TJT_NEPODPRTO;
    } else {
      mesto.reset(ustvari());
      if (!mesto) {
        s = NAPAKA_TJT_POMNILNIK;
      } else if (mesto->VrniStanje() != 0) {
        mesto.reset();
        s = nepripravljen;
      }
    }
    if (s < 0) Sprosti();
    return s;
  }
};

int32_t TJTUstvariZbirko(RTJTZbirka **rocaj, const T_TJTJEZIKOVNIPAR *par);
// The pair of the two languages (PoisciParTJT); without one the handle is
// set up with no pair and the call gives NAPAKA_TJT_NIPARA.
int32_t TJTUstvariZbirkoZaJezika(RTJTZbirka **rocaj, LANGID izvor, LANGID cilj);
int32_t TJTUniciZbirko(RTJTZbirka *rocaj);
// The handle's Ponastavi: the buffers go, and for a tokenizer layer or
// above the work paragraph record is emptied. 0 (NAPAKA_ARGUMENT for null).
int32_t TJTPonastavi(RTJTZbirka *rocaj);
