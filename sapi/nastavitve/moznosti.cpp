/*
 * Supplies each reading option's profile name and default; callers pick entries by index, so
 * reordering them would switch options silently.
 */
#include "sapi/nastavitve/moznosti.h"

const T_ORAMOZNOSTBRANJA MOZNOSTI_BRANJA[STEVILO_MOZNOSTI_PROFILA] = {
    {u"Analizator", 0},
    {u"BeriRimskaStevila", 1},
    {u"BeriDatume", 1},
    {u"BeriMesecePoimensko", 0},
    {u"BeriUre", 1},
    {u"BeriElNaslove", 1},
    {u"BeriTelStevilke", 1},
    {u"BeriMonetarneZapise", 1},
    {u"BeriRezultate", 1},
    {u"BeriOkrajsave", 1},
    {u"CrkujEnoznacneBesede", 0},
    {u"CrkujSumljiveDele", 0},
};
