// The speech API's client runtime: object tokens and token categories over
// keys of the registry store, the two helpers of the SDK that clients call,
// and the registration of the runtime's classes.
//
// A token identifier is the full path of its key, beginning with
// HKEY_LOCAL_MACHINE or HKEY_CURRENT_USER; the tokens of a category are the
// sub-keys of its key "Tokens", their attributes the values of their key
// "Attributes".
#pragma once

#include "platform/locale.h"
#include "platform/sapi5/vmesniki.h"

// The two categories clients use.
inline constexpr char16_t SPCAT_VOICES[] = u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Speech\\Voices";
inline constexpr char16_t SPCAT_AUDIOOUT[] = u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Speech\\AudioOutput";

// Makes CLSID_SpVoice, CLSID_SpObjectToken, CLSID_SpObjectTokenCategory and the audio
// outputs (platform/sapi5/audio.h) known to CoCreateInstance in this
// process; a program calls it once before it creates any of them. The
// runtime calls it itself before it creates a token's object.
void SpRegisterClasses();

// The category's first token by EnumTokens (required, optional extended by
// "VendorPreferred"); SPERR_NOT_FOUND when none matches.
HRESULT SpFindBestToken(const char16_t *categoryId, const char16_t *required, const char16_t *optional,
                        ISpObjectToken **token);

// The token's description in a language: its string value named by the
// language in hexadecimal ("424" for Slovenian), else its default value.
// The text is task memory.
HRESULT SpGetDescription(ISpObjectToken *token, char16_t **description,
                         LANGID language = GetUserDefaultUILanguage());
