// The audio outputs of the speech API's client runtime: objects made from
// the tokens of the audio-output category, each over a PcmSink
// (platform/pcm.h). A voice opens its output in the engine's format, writes
// the engine's bytes and closes it at the end of a stream. The values of the
// tokens: "ALSA" reads "Naprava" (the device; empty or missing: "default"),
// "WAV" reads "Datoteka" (the file, replaced), "Null" reads the DWORD
// "RealTime" (1: paced as a device of the stream's rate).
#pragma once

#include "platform/pcm.h"
#include "platform/sapi5/tipi.h"
#include "platform/sapi5/vmesniki.h"

inline constexpr IID IID_IOraAudioOutput = {
    0x3DDEF01D, 0xDBF0, 0x4E3A, {0x80, 0x96, 0x9A, 0x22, 0x71, 0x0C, 0x81, 0x4E}};
inline constexpr CLSID CLSID_OraAlsaOutput = {
    0x8EB86466, 0x60AF, 0x4DE8, {0xB9, 0x0E, 0xC6, 0x8D, 0xE4, 0x40, 0x58, 0x7B}};
inline constexpr CLSID CLSID_OraWavOutput = {
    0x476666B2, 0x809F, 0x49CE, {0x9E, 0x51, 0x21, 0x91, 0x4C, 0x47, 0x02, 0x60}};
inline constexpr CLSID CLSID_OraNullOutput = {
    0xFB9F5FF9, 0xDA2E, 0x4DF1, {0xAC, 0x68, 0x21, 0x4C, 0x8B, 0x28, 0x23, 0x44}};

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class IOraAudioOutput : public IUnknown {
 public:
  // Opens the output for the format (closing what was open);
  // SPERR_UNSUPPORTED_FORMAT for anything but 16-bit mono PCM, E_FAIL when
  // the device or file cannot be opened.
  virtual HRESULT Open(const WAVEFORMATEX *format) = 0;
  // Whole samples only; E_FAIL when the sink refused them.
  virtual HRESULT Write(const void *data, ULONG bytes, ULONG *written) = 0;
  virtual HRESULT Close() = 0;
  // The open sink, null when closed; it stays the output's.
  virtual PcmSink *Sink() = 0;
};
#pragma GCC diagnostic pop
