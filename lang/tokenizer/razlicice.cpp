/*
 * Each constructor passes the collection on to the shared tokenizer with the abbreviations, the
 * sentence-ending abbreviations and the address of the character classes of one language; the
 * tables are namespace-scope constants, so no variant owns or frees them.
 */
#include "lang/tokenizer/razlicice.h"

#include "lang/tokenizer/podatkijezikov.h"

JzRezalnikSL::JzRezalnikSL(JzZbirka0 *zbirka)
    : JzRezalnik1(zbirka, OKRAJSAVE_SL, OKRAJSAVE_KONCA_SL, &RAZREDI_ZNAKOV_SL) {}
JzRezalnikEN::JzRezalnikEN(JzZbirka0 *zbirka)
    : JzRezalnik1(zbirka, OKRAJSAVE_EN, OKRAJSAVE_KONCA_EN, &RAZREDI_ZNAKOV_EN) {}
JzRezalnikSQ::JzRezalnikSQ(JzZbirka0 *zbirka)
    : JzRezalnik1(zbirka, OKRAJSAVE_SQ, OKRAJSAVE_KONCA_SQ, &RAZREDI_ZNAKOV_SQ) {}
JzRezalnikFR::JzRezalnikFR(JzZbirka0 *zbirka)
    : JzRezalnik1(zbirka, OKRAJSAVE_FR, OKRAJSAVE_KONCA_FR, &RAZREDI_ZNAKOV_FR) {}
JzRezalnikDE::JzRezalnikDE(JzZbirka0 *zbirka)
    : JzRezalnik1(zbirka, OKRAJSAVE_DE, OKRAJSAVE_KONCA_DE, &RAZREDI_ZNAKOV_DE) {}
JzRezalnikHR::JzRezalnikHR(JzZbirka0 *zbirka)
    : JzRezalnik1(zbirka, OKRAJSAVE_HR, OKRAJSAVE_KONCA_HR, &RAZREDI_ZNAKOV_HR) {}
