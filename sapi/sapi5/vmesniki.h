// The speech API's engine-side interfaces as abstract classes, with their
// identifiers: the engine (ISpTTSEngine), the site it writes to
// (ISpTTSEngineSite, an ISpEventSink), voice tokens (ISpObjectWithToken,
// ISpObjectToken over ISpDataKey), lexicons (ISpLexicon) and the settings
// UI of a token (ISpTokenUI). Methods are in their interface order.
#pragma once

#include "sapi/sapi5/tipi.h"

inline constexpr IID IID_ISpEventSink = {
    0xBE7A9CC9, 0x5F9E, 0x11D2, {0x96, 0x0F, 0x00, 0xC0, 0x4F, 0x8E, 0xE6, 0x28}};
inline constexpr IID IID_ISpTTSEngineSite = {
    0x9880499B, 0xCCE9, 0x11D2, {0xB5, 0x03, 0x00, 0xC0, 0x4F, 0x79, 0x73, 0x96}};
inline constexpr IID IID_ISpTTSEngine = {
    0xA74D7C8E, 0x4CC5, 0x4F2F, {0xA6, 0xEB, 0x80, 0x4D, 0xEE, 0x18, 0x50, 0x0E}};
inline constexpr IID IID_ISpObjectWithToken = {
    0x5B559F40, 0xE952, 0x11D2, {0xBB, 0x91, 0x00, 0xC0, 0x4F, 0x8E, 0xE6, 0xC0}};
inline constexpr IID IID_ISpDataKey = {
    0x14056581, 0xE16C, 0x11D2, {0xBB, 0x90, 0x00, 0xC0, 0x4F, 0x8E, 0xE6, 0xC0}};
inline constexpr IID IID_ISpObjectToken = {
    0x14056589, 0xE16C, 0x11D2, {0xBB, 0x90, 0x00, 0xC0, 0x4F, 0x8E, 0xE6, 0xC0}};
inline constexpr IID IID_ISpLexicon = {
    0xDA41A7C2, 0x5383, 0x4DB2, {0x91, 0x6B, 0x6C, 0x17, 0x19, 0xE3, 0xDB, 0x58}};
inline constexpr IID IID_ISpTokenUI = {
    0xF8E690F0, 0x39CB, 0x4843, {0xB8, 0xD7, 0xC8, 0x46, 0x96, 0xE1, 0x11, 0x9D}};
// The speech API's lexicon object: the user and application lexicons.
inline constexpr CLSID CLSID_SpLexicon = {
    0x0655E396, 0x25D0, 0x11D3, {0x9C, 0x26, 0x00, 0xC0, 0x4F, 0x8E, 0xF8, 0x7C}};

class ISpObjectToken;
class ISpObjectTokenCategory;

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class ISpEventSink : public IUnknown {
 public:
  // The events are copied before the call returns (string parameters too).
  virtual HRESULT AddEvents(const SPEVENT *events, ULONG count) = 0;
  // Bit n: the client wants event n.
  virtual HRESULT GetEventInterest(ULONGLONG *interest) = 0;
};

class ISpTTSEngineSite : public ISpEventSink {
 public:
  // SPVES_* bits the client has asked for since the last answers.
  virtual DWORD GetActions() = 0;
  // Audio in the format of the Speak call.
  virtual HRESULT Write(const void *data, ULONG bytes, ULONG *written) = 0;
  // -10 to 10.
  virtual HRESULT GetRate(LONG *rate) = 0;
  // 0 to 100.
  virtual HRESULT GetVolume(uint16_t *volume) = 0;
  // Items to skip, negative backwards.
  virtual HRESULT GetSkipInfo(SPVSKIPTYPE *type, LONG *items) = 0;
  virtual HRESULT CompleteSkip(LONG skipped) = 0;
};

class ISpTTSEngine : public IUnknown {
 public:
  virtual HRESULT Speak(DWORD flags, REFGUID formatId, const WAVEFORMATEX *waveFormat,
                        const SPVTEXTFRAG *fragments, ISpTTSEngineSite *site) = 0;
  // The format the engine will produce for the one asked for; the wave
  // format is task memory the caller frees.
  virtual HRESULT GetOutputFormat(const GUID *targetFormatId, const WAVEFORMATEX *targetWaveFormat,
                                  GUID *formatId, WAVEFORMATEX **waveFormat) = 0;
};

// A key of a token's data. Strings handed out are task memory.
class ISpDataKey : public IUnknown {
 public:
  virtual HRESULT SetData(const char16_t *valueName, ULONG bytes, const BYTE *data) = 0;
  virtual HRESULT GetData(const char16_t *valueName, ULONG *bytes, BYTE *data) = 0;
  virtual HRESULT SetStringValue(const char16_t *valueName, const char16_t *value) = 0;
  virtual HRESULT GetStringValue(const char16_t *valueName, char16_t **value) = 0;
  virtual HRESULT SetDWORD(const char16_t *valueName, DWORD value) = 0;
  virtual HRESULT GetDWORD(const char16_t *valueName, DWORD *value) = 0;
  virtual HRESULT OpenKey(const char16_t *subKeyName, ISpDataKey **subKey) = 0;
  virtual HRESULT CreateKey(const char16_t *subKeyName, ISpDataKey **subKey) = 0;
  virtual HRESULT DeleteKey(const char16_t *subKeyName) = 0;
  virtual HRESULT DeleteValue(const char16_t *valueName) = 0;
  virtual HRESULT EnumKeys(ULONG index, char16_t **subKeyName) = 0;
  virtual HRESULT EnumValues(ULONG index, char16_t **valueName) = 0;
};

class ISpObjectToken : public ISpDataKey {
 public:
  virtual HRESULT SetId(const char16_t *categoryId, const char16_t *tokenId, BOOL createIfNotExist) = 0;
  virtual HRESULT GetId(char16_t **tokenId) = 0;
  virtual HRESULT GetCategory(ISpObjectTokenCategory **category) = 0;
  virtual HRESULT CreateInstance(IUnknown *outer, DWORD context, REFIID riid, void **object) = 0;
  virtual HRESULT GetStorageFileName(REFCLSID caller, const char16_t *valueName,
                                     const char16_t *fileNameSpecifier, ULONG folder,
                                     char16_t **filePath) = 0;
  virtual HRESULT RemoveStorageFileName(REFCLSID caller, const char16_t *keyName, BOOL deleteFile) = 0;
  virtual HRESULT Remove(const CLSID *caller) = 0;
  virtual HRESULT IsUISupported(const char16_t *typeOfUI, void *extraData, ULONG extraBytes, IUnknown *object,
                                BOOL *supported) = 0;
  virtual HRESULT DisplayUI(HWND parent, const char16_t *title, const char16_t *typeOfUI, void *extraData,
                            ULONG extraBytes, IUnknown *object) = 0;
  virtual HRESULT MatchesAttributes(const char16_t *attributes, BOOL *matches) = 0;
};

class ISpObjectWithToken : public IUnknown {
 public:
  virtual HRESULT SetObjectToken(ISpObjectToken *token) = 0;
  virtual HRESULT GetObjectToken(ISpObjectToken **token) = 0;
};

// Types of the settings UI a token's object may offer.
inline constexpr char16_t SPDUI_EngineProperties[] = u"EngineProperties";
inline constexpr char16_t SPDUI_AddRemoveWord[] = u"AddRemoveWord";

// The settings UI a token's object offers ("EngineProperties", ...).
class ISpTokenUI : public IUnknown {
 public:
  virtual HRESULT IsUISupported(const char16_t *typeOfUI, void *extraData, ULONG extraBytes, IUnknown *object,
                                BOOL *supported) = 0;
  virtual HRESULT DisplayUI(HWND parent, const char16_t *title, const char16_t *typeOfUI, void *extraData,
                            ULONG extraBytes, ISpObjectToken *token, IUnknown *object) = 0;
};

// Flags are SPLEXICONTYPE bits: the lexicons to search.
class ISpLexicon : public IUnknown {
 public:
  // SPERR_NOT_IN_LEX when no lexicon of the flags has the word.
  virtual HRESULT GetPronunciations(const char16_t *word, LANGID language, DWORD flags,
                                    SPWORDPRONUNCIATIONLIST *list) = 0;
  virtual HRESULT AddPronunciation(const char16_t *word, LANGID language, SPPARTOFSPEECH partOfSpeech,
                                   PCSPPHONEID pronunciation) = 0;
  virtual HRESULT RemovePronunciation(const char16_t *word, LANGID language, SPPARTOFSPEECH partOfSpeech,
                                      PCSPPHONEID pronunciation) = 0;
  virtual HRESULT GetGeneration(DWORD *generation) = 0;
  virtual HRESULT GetGenerationChange(DWORD flags, DWORD *generation, SPWORDLIST *words) = 0;
  virtual HRESULT GetWords(DWORD flags, DWORD *generation, DWORD *cookie, SPWORDLIST *words) = 0;
};
#pragma GCC diagnostic pop
