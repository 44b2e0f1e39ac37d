// The results of the engine object (all failures): which part failed to
// start, to load the voice, or to speak.
#pragma once

#include "platform/com.h"

// Creation of the object.
constexpr HRESULT ORAMS_E_ZACETEK_ANALIZATORJA = MakeHresult(0x80045F01u);
constexpr HRESULT ORAMS_E_ZACETEK_NORMALIZATORJA = MakeHresult(0x80045F02u);
constexpr HRESULT ORAMS_E_ZACETEK_GRAFONA = MakeHresult(0x80045F03u);
constexpr HRESULT ORAMS_E_ZACETEK_TDPSOLA = MakeHresult(0x80045F06u);
constexpr HRESULT ORAMS_E_ZACETEK_ZAPISOVALNIKA = MakeHresult(0x80045F08u);
constexpr HRESULT ORAMS_E_ZACETEK_GLASNOSTI = MakeHresult(0x80045F1Cu);
// The voice of a token.
constexpr HRESULT ORAMS_E_GLAS_PROZODIJE = MakeHresult(0x80045F04u);
constexpr HRESULT ORAMS_E_GLAS_GENERATORJA = MakeHresult(0x80045F05u);
constexpr HRESULT ORAMS_E_GLAS_HMM = MakeHresult(0x80045F18u);
constexpr HRESULT ORAMS_E_DATOTEKA_PREDPOSNETKOV = MakeHresult(0x80045F1Fu);
// Speaking.
constexpr HRESULT ORAMS_E_ANALIZATOR = MakeHresult(0x80045F0Du);
constexpr HRESULT ORAMS_E_NORMALIZATOR = MakeHresult(0x80045F0Eu);
constexpr HRESULT ORAMS_E_GRAFON = MakeHresult(0x80045F0Fu);
constexpr HRESULT ORAMS_E_PROZODIJA = MakeHresult(0x80045F10u);
constexpr HRESULT ORAMS_E_GENERATOR = MakeHresult(0x80045F11u);
constexpr HRESULT ORAMS_E_TDPSOLA = MakeHresult(0x80045F12u);
constexpr HRESULT ORAMS_E_ZAPISOVALNIK = MakeHresult(0x80045F14u);
constexpr HRESULT ORAMS_E_SINTETIZATOR = MakeHresult(0x80045F1Bu);
constexpr HRESULT ORAMS_E_GLASNOST = MakeHresult(0x80045F1Du);
constexpr HRESULT ORAMS_E_PREDPOSNETKI = MakeHresult(0x80045F1Eu);
