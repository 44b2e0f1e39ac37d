// The records and constants of the speech API: on the engine side text
// fragments with their markup state, events, wave formats and lexicon
// pronunciations; on the client side the voice's status. Text is UTF-16;
// SAPI's `long` is 32 bits.
#pragma once

#include "platform/com.h"
#include "platform/kernel.h"

// One phone identifier of a pronunciation (a UTF-16 unit).
using SPPHONEID = char16_t;
using PCSPPHONEID = const SPPHONEID *;

// Wave formats.
constexpr WORD WAVE_FORMAT_PCM = 1;

#pragma pack(push, 1)
struct WAVEFORMATEX {
  WORD wFormatTag;
  WORD nChannels;
  DWORD nSamplesPerSec;
  DWORD nAvgBytesPerSec;
  WORD nBlockAlign;
  WORD wBitsPerSample;
  WORD cbSize;  // bytes of format data after the record
};
#pragma pack(pop)
static_assert(sizeof(WAVEFORMATEX) == 18);

// Format identifiers.
inline constexpr GUID SPDFID_Text = {
    0x7CEEF9F9, 0x3D13, 0x11D2, {0x9E, 0xE7, 0x00, 0xC0, 0x4F, 0x79, 0x73, 0x96}};
inline constexpr GUID SPDFID_WaveFormatEx = {
    0xC31ADBAE, 0x527F, 0x4FF5, {0xA2, 0x30, 0xF6, 0x2B, 0xB6, 0x1F, 0xF7, 0x0C}};

// Speak flags.
constexpr DWORD SPF_DEFAULT = 0;
constexpr DWORD SPF_ASYNC = 0x1;
constexpr DWORD SPF_PURGEBEFORESPEAK = 0x2;
constexpr DWORD SPF_IS_FILENAME = 0x4;
constexpr DWORD SPF_IS_XML = 0x8;
constexpr DWORD SPF_IS_NOT_XML = 0x10;
constexpr DWORD SPF_PERSIST_XML = 0x20;
constexpr DWORD SPF_NLP_SPEAK_PUNC = 0x40;

// Parts of speech, of markup and of lexicon entries.
enum SPPARTOFSPEECH : int32_t {
  SPPS_NotOverriden = -1,
  SPPS_Unknown = 0,
  SPPS_Noun = 0x1000,
  SPPS_Verb = 0x2000,
  SPPS_Modifier = 0x3000,
  SPPS_Function = 0x4000,
  SPPS_Interjection = 0x5000,
};

// What the engine is to do with a fragment.
enum SPVACTIONS : int32_t {
  SPVA_Speak = 0,
  SPVA_Silence = 1,
  SPVA_Pronounce = 2,
  SPVA_Bookmark = 3,
  SPVA_SpellOut = 4,
  SPVA_Section = 5,
  SPVA_ParseUnknownTag = 6,
};

struct SPVPITCH {
  LONG MiddleAdj;  // -10 to 10
  LONG RangeAdj;   // -10 to 10
};

// The <context> markup: the strings are the caller's; fragments of one
// context share one category pointer.
struct SPVCONTEXT {
  const char16_t *pCategory;
  const char16_t *pBefore;
  const char16_t *pAfter;
};

// The markup state in force for a fragment.
struct SPVSTATE {
  SPVACTIONS eAction;
  LANGID LangID;
  WORD wReserved;
  LONG EmphAdj;
  LONG RateAdj;
  ULONG Volume;  // 0 to 100
  SPVPITCH PitchAdj;
  ULONG SilenceMSecs;
  SPPHONEID *pPhoneIds;  // 0-terminated, for SPVA_Pronounce
  SPPARTOFSPEECH ePartOfSpeech;
  SPVCONTEXT Context;
};

// One fragment of the text of a Speak call; offsets count UTF-16 units of
// the caller's source text.
struct SPVTEXTFRAG {
  SPVTEXTFRAG *pNext;
  SPVSTATE State;
  const char16_t *pTextStart;
  ULONG ulTextLen;
  ULONG ulTextSrcOffset;
};

// Events. Bit n of an event interest is event n.
enum SPEVENTENUM : uint16_t {
  SPEI_UNDEFINED = 0,
  SPEI_START_INPUT_STREAM = 1,
  SPEI_END_INPUT_STREAM = 2,
  SPEI_VOICE_CHANGE = 3,
  SPEI_TTS_BOOKMARK = 4,
  SPEI_WORD_BOUNDARY = 5,
  SPEI_PHONEME = 6,
  SPEI_SENTENCE_BOUNDARY = 7,
  SPEI_VISEME = 8,
  SPEI_TTS_AUDIO_LEVEL = 9,
  SPEI_TTS_PRIVATE = 15,
  SPEI_MIN_TTS = 1,
  SPEI_MAX_TTS = 15,
};

// What an event's lParam holds.
enum SPEVENTLPARAMTYPE : uint16_t {
  SPET_LPARAM_IS_UNDEFINED = 0,
  SPET_LPARAM_IS_TOKEN = 1,
  SPET_LPARAM_IS_OBJECT = 2,
  SPET_LPARAM_IS_POINTER = 3,
  SPET_LPARAM_IS_STRING = 4,
};

// An interest holds two reserved bits besides those of its events.
constexpr ULONGLONG SPFEI_FLAGCHECK = (1ull << 30) | (1ull << 33);
constexpr ULONGLONG SPFEI(unsigned e) { return (1ull << e) | SPFEI_FLAGCHECK; }

struct SPEVENT {
  SPEVENTENUM eEventId : 16;
  SPEVENTLPARAMTYPE elParamType : 16;
  ULONG ulStreamNum;
  ULONGLONG ullAudioStreamOffset;  // bytes
  WPARAM wParam;
  LPARAM lParam;
};
static_assert(sizeof(SPEVENT) == 16 + 2 * sizeof(void *));

// Phoneme and viseme event features (high word of lParam).
constexpr uint32_t SPVFEATURE_STRESSED = 1;
constexpr uint32_t SPVFEATURE_EMPHASIS = 2;

// What the site asks of the engine (ISpTTSEngineSite::GetActions).
constexpr DWORD SPVES_CONTINUE = 0;
constexpr DWORD SPVES_ABORT = 1;
constexpr DWORD SPVES_SKIP = 2;
constexpr DWORD SPVES_RATE = 4;
constexpr DWORD SPVES_VOLUME = 8;

enum SPVSKIPTYPE : int32_t {
  SPVST_SENTENCE = 1,
};

// Lexicons.
enum SPLEXICONTYPE : int32_t {
  eLEXTYPE_USER = 1,
  eLEXTYPE_APP = 2,
  eLEXTYPE_VENDORLEXICON = 4,
  eLEXTYPE_LETTERTOSOUND = 8,
  eLEXTYPE_MORPHOLOGY = 16,
};

enum SPWORDTYPE : int32_t {
  eWORDTYPE_ADDED = 1,
  eWORDTYPE_DELETED = 2,
};

// One pronunciation; the phone identifiers follow the record and end with
// a 0 unit.
struct SPWORDPRONUNCIATION {
  SPWORDPRONUNCIATION *pNextWordPronunciation;
  SPLEXICONTYPE eLexiconType;
  LANGID LangID;
  WORD wPronunciationFlags;
  SPPARTOFSPEECH ePartOfSpeech;
  SPPHONEID szPronunciation[1];
};

// The pronunciations of a look-up. The lexicon lays them out in pvBuffer
// (ulSize bytes, task memory), which it grows when they do not fit; the
// caller reuses the buffer and frees it with CoTaskMemFree.
struct SPWORDPRONUNCIATIONLIST {
  ULONG ulSize;
  BYTE *pvBuffer;
  SPWORDPRONUNCIATION *pFirstWordPronunciation;
};

struct SPWORD {
  SPWORD *pNextWord;
  LANGID LangID;
  WORD wReserved;
  SPWORDTYPE eWordType;
  char16_t *pszWord;
  SPWORDPRONUNCIATION *pFirstWordPronunciation;
};

// Words of a lexicon, laid out in pvBuffer as the pronunciation list is.
struct SPWORDLIST {
  ULONG ulSize;
  BYTE *pvBuffer;
  SPWORD *pFirstWord;
};

// Speech-API results the engine gives or tells apart.
constexpr HRESULT SPERR_UNINITIALIZED = MakeHresult(0x80045001u);
constexpr HRESULT SPERR_ALREADY_INITIALIZED = MakeHresult(0x80045002u);
constexpr HRESULT SPERR_UNSUPPORTED_FORMAT = MakeHresult(0x80045003u);
constexpr HRESULT SPERR_NOT_FOUND = MakeHresult(0x8004503Au);
constexpr HRESULT SPERR_NOT_IN_LEX = MakeHresult(0x80045019u);
constexpr HRESULT SPERR_NO_MORE_ITEMS = MakeHresult(0x80045039u);
// Markup in a text to speak that cannot be read.
constexpr HRESULT SPERR_INVALID_XML = MakeHresult(0x80045042u);

// The client side: what a voice is doing.
constexpr DWORD SPRS_DONE = 1;
constexpr DWORD SPRS_IS_SPEAKING = 2;

enum SPVISEMES : int32_t {
  SP_VISEME_0 = 0,  // silence
  SP_VISEME_21 = 21,
};

// A voice's status; the positions count UTF-16 units of the text given to
// Speak.
struct SPVOICESTATUS {
  ULONG ulCurrentStream;
  ULONG ulLastStreamQueued;
  HRESULT hrLastResult;
  DWORD dwRunningState;  // SPRS_* bits
  ULONG ulInputWordPos;
  ULONG ulInputWordLen;
  ULONG ulInputSentPos;
  ULONG ulInputSentLen;
  LONG lBookmarkId;
  SPPHONEID PhonemeId;
  SPVISEMES VisemeId;
  DWORD dwReserved1;
  DWORD dwReserved2;
};
static_assert(sizeof(SPVOICESTATUS) == 52);

// Where a token category's data key lies.
enum SPDATAKEYLOCATION : int32_t {
  SPDKL_DefaultLocation = 0,
  SPDKL_CurrentUser = 1,
  SPDKL_LocalMachine = 2,
  SPDKL_CurrentConfig = 5,
};
