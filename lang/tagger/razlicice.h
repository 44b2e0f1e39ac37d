// The tagger's language variants: Slovenian, English, Albanian, French,
// German and Croatian. Each hands JzOznacevalnik1 its ending tables and
// separators, holds its reading lists with the ids of its own collection
// and overrides the number and acronym hooks its language reads otherwise.
// Only the Slovenian variant is made by the library; the others are whole
// and unused.
#pragma once

#include <cstdint>
#include <vector>

#include "lang/tagger/oznacevalnik.h"
#include "lang/tagger/seznami.h"

// Cardinals read by their last digits (Slovenian and Croatian): one, two,
// three or four, and every other number.
class RGlavniStevniki {
 public:
  explicit RGlavniStevniki(JzZbirka *zbirka);
  int32_t Dodaj(const char *stevke, TOznakaBesede *oznake, uint64_t prostor, int32_t dolzina,
                uint64_t *stevilo) const;

 private:
  RStalneOznake ena_, dva_, triStiri_, drugo_;
};

class JzOznacevalnikSL : public JzOznacevalnik1 {
 public:
  explicit JzOznacevalnikSL(JzZbirka0 *zbirka);

  int32_t DodajOznakeGlavnegaStevnika(const char *stevke, TOznakaBesede *oznake, uint64_t prostor,
                                      int32_t dolzina, uint64_t *stevilo) override;
  int32_t DodajOznakeVrstilnegaStevnika(const char *beseda, TOznakaBesede *oznake, uint64_t prostor,
                                        int32_t dolzina, uint64_t *stevilo, int32_t steviloBesed) override;
  int32_t DodajOznakeStevila(const char *beseda, TOznakaBesede *oznake, uint64_t prostor, int32_t locilo,
                             uint64_t *stevilo) override;
  int32_t DodajOznakeOstalo(const char *beseda, TOznakaBesede *oznake, uint64_t prostor, int32_t dolzina,
                            uint64_t *stevilo) override;

 private:
  RGlavniStevniki glavni_;
  RStalneOznake decimalnaOsnova_, decimalno1_, decimalno2_, decimalno34_, vrstilni_, ostalo_;
};

class JzOznacevalnikEN : public JzOznacevalnik1 {
 public:
  explicit JzOznacevalnikEN(JzZbirka0 *zbirka);
};

class JzOznacevalnikSQ : public JzOznacevalnik1 {
 public:
  explicit JzOznacevalnikSQ(JzZbirka0 *zbirka);

  // -1 for a word whose suffix after its "-" no record has.
  int32_t DodajOznakeVrstilnegaStevnika(const char *beseda, TOznakaBesede *oznake, uint64_t prostor,
                                        int32_t dolzina, uint64_t *stevilo, int32_t steviloBesed) override;
  int32_t DodajOznakeOstalo(const char *beseda, TOznakaBesede *oznake, uint64_t prostor, int32_t dolzina,
                            uint64_t *stevilo) override;

 private:
  // The readings of each suffix record, in table order.
  std::vector<RStalneOznake> pripone_;
  RStalneOznake ostalo_;
};

class JzOznacevalnikFR : public JzOznacevalnik1 {
 public:
  explicit JzOznacevalnikFR(JzZbirka0 *zbirka);
};

class JzOznacevalnikDE : public JzOznacevalnik1 {
 public:
  explicit JzOznacevalnikDE(JzZbirka0 *zbirka);

  int32_t DodajOznakeVrstilnegaStevnika(const char *beseda, TOznakaBesede *oznake, uint64_t prostor,
                                        int32_t dolzina, uint64_t *stevilo, int32_t steviloBesed) override;

 private:
  RStalneOznake vrstilni_;
};

class JzOznacevalnikHR : public JzOznacevalnik1 {
 public:
  explicit JzOznacevalnikHR(JzZbirka0 *zbirka);

  int32_t DodajOznakeGlavnegaStevnika(const char *stevke, TOznakaBesede *oznake, uint64_t prostor,
                                      int32_t dolzina, uint64_t *stevilo) override;
  int32_t DodajOznakeVrstilnegaStevnika(const char *beseda, TOznakaBesede *oznake, uint64_t prostor,
                                        int32_t dolzina, uint64_t *stevilo, int32_t steviloBesed) override;

 private:
  RGlavniStevniki glavni_;
  RStalneOznake vrstilni_;
};
