// The speech API's interfaces as abstract classes, with their identifiers.
// The engine side: the engine (ISpTTSEngine), the site it writes to
// (ISpTTSEngineSite, an ISpEventSink), voice tokens (ISpObjectWithToken,
// ISpObjectToken over ISpDataKey), lexicons (ISpLexicon) and the settings
// UI of a token (ISpTokenUI). The client side: token categories and their
// enumerations, and the voice (ISpVoice over ISpEventSource and
// ISpNotifySource), of which only the methods this system calls are
// declared. Methods are in their interface order.
#pragma once

#include "platform/sapi5/tipi.h"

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

inline constexpr IID IID_ISpObjectTokenCategory = {
    0x2D3D3845, 0x39AF, 0x4850, {0xBB, 0xF9, 0x40, 0xB4, 0x97, 0x80, 0x01, 0x1D}};
inline constexpr IID IID_IEnumSpObjectTokens = {
    0x06B64F9E, 0x7FDA, 0x11D2, {0xB4, 0xF2, 0x00, 0xC0, 0x4F, 0x79, 0x73, 0x96}};
inline constexpr IID IID_ISpNotifySource = {
    0x5EFF4AEF, 0x8487, 0x11D2, {0x96, 0x1C, 0x00, 0xC0, 0x4F, 0x8E, 0xE6, 0x28}};
inline constexpr IID IID_ISpEventSource = {
    0xBE7A9CCE, 0x5F9E, 0x11D2, {0x96, 0x0F, 0x00, 0xC0, 0x4F, 0x8E, 0xE6, 0x28}};
inline constexpr IID IID_ISpVoice = {
    0x6C44DF74, 0x72B9, 0x4992, {0xA1, 0xEC, 0xEF, 0x99, 0x6E, 0x04, 0x22, 0xD4}};
// The client-side classes, served in-process by platform/sapi5.
inline constexpr CLSID CLSID_SpVoice = {
    0x96749377, 0x3391, 0x11D2, {0x9E, 0xE3, 0x00, 0xC0, 0x4F, 0x79, 0x73, 0x96}};
inline constexpr CLSID CLSID_SpObjectToken = {
    0xEF411752, 0x3736, 0x4CB4, {0x9C, 0x8C, 0x8E, 0xF4, 0xCC, 0xB5, 0x8E, 0xFE}};
inline constexpr CLSID CLSID_SpObjectTokenCategory = {
    0xA910187F, 0x0C7A, 0x45AC, {0x92, 0xCC, 0x59, 0xED, 0xAF, 0xB7, 0x7B, 0x53}};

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
// The tokens of a category, in the order EnumTokens gave them.
class IEnumSpObjectTokens : public IUnknown {
 public:
  // S_FALSE when fewer than `count` were left.
  virtual HRESULT Next(ULONG count, ISpObjectToken **tokens, ULONG *fetched) = 0;
  virtual HRESULT Skip(ULONG count) = 0;
  virtual HRESULT Reset() = 0;
  virtual HRESULT Clone(IEnumSpObjectTokens **copy) = 0;
  virtual HRESULT Item(ULONG index, ISpObjectToken **token) = 0;
  virtual HRESULT GetCount(ULONG *count) = 0;
};

// A category of tokens (the voices, the audio outputs): the data of its
// key, and the tokens below its key "Tokens".
class ISpObjectTokenCategory : public ISpDataKey {
 public:
  virtual HRESULT SetId(const char16_t *categoryId, BOOL createIfNotExist) = 0;
  virtual HRESULT GetDataKey(SPDATAKEYLOCATION location, ISpDataKey **key) = 0;
  // Attributes are queries "Name=value;Language=424"; null or empty: all.
  virtual HRESULT EnumTokens(const char16_t *required, const char16_t *optional,
                             IEnumSpObjectTokens **tokens) = 0;
  virtual HRESULT SetDefaultTokenId(const char16_t *tokenId) = 0;
  virtual HRESULT GetDefaultTokenId(char16_t **tokenId) = 0;
};

class ISpNotifySource : public IUnknown {
 public:
  // The window gets the message (posted) whenever an event of interest
  // arrives.
  virtual HRESULT SetNotifyWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) = 0;
};

class ISpEventSource : public ISpNotifySource {
 public:
  // SPFEI() bits: the events that notify, and those kept for GetEvents.
  virtual HRESULT SetInterest(ULONGLONG events, ULONGLONG queued) = 0;
  virtual HRESULT GetEvents(ULONG count, SPEVENT *events, ULONG *fetched) = 0;
};

class ISpVoice : public ISpEventSource {
 public:
  // The output is a token of the audio-output category (or null: the
  // category's default).
  virtual HRESULT SetOutput(IUnknown *output, BOOL allowFormatChanges) = 0;
  virtual HRESULT GetOutputObjectToken(ISpObjectToken **token) = 0;
  virtual HRESULT Pause() = 0;
  virtual HRESULT Resume() = 0;
  virtual HRESULT SetVoice(ISpObjectToken *token) = 0;
  virtual HRESULT GetVoice(ISpObjectToken **token) = 0;
  virtual HRESULT Speak(const char16_t *text, DWORD flags, ULONG *streamNumber) = 0;
  // The text of the last bookmark is task memory; null asks for none.
  virtual HRESULT GetStatus(SPVOICESTATUS *status, char16_t **lastBookmark) = 0;
  virtual HRESULT Skip(const char16_t *itemType, LONG items, ULONG *skipped) = 0;
  virtual HRESULT SetRate(LONG rate) = 0;
  virtual HRESULT GetRate(LONG *rate) = 0;
  virtual HRESULT SetVolume(uint16_t volume) = 0;
  virtual HRESULT GetVolume(uint16_t *volume) = 0;
  // S_FALSE when the time ran out first.
  virtual HRESULT WaitUntilDone(ULONG milliseconds) = 0;
};
#pragma GCC diagnostic pop
