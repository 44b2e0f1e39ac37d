// Where a program's 16-bit mono PCM goes: a WAV file (or a pipe), nowhere,
// or a sound device through ALSA. The engine hands its samples to the
// speech API on Windows; on Linux the speaking program writes them here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class PcmSink {
 public:
  virtual ~PcmSink() = default;
  // False when the samples could not all be written; Error() tells why.
  // After a failure every later write fails too.
  virtual bool Write(const int16_t *samples, size_t count) = 0;
  // Finishes the output (a WAV file gets its sizes, a device plays what it
  // holds); false when that failed. The sink takes no samples afterwards.
  virtual bool Close() = 0;
  // The samples written so far.
  uint64_t Written() const { return written_; }
  // The samples played so far: those written, less what a device still
  // holds. Callable from any thread.
  virtual uint64_t PlayedSamples() const { return written_; }
  // Holds the play position (a Write into a full device waits) or lets it
  // run on. Callable from any thread.
  virtual void Pause(bool) {}
  // Drops what has not been played and makes a Write that waits in the
  // sink return false at once. The next Write starts afresh. Callable from
  // any thread.
  virtual void Abort() {}
  const std::string &Error() const { return error_; }

 protected:
  uint64_t written_ = 0;
  std::string error_;
};

// The largest data part a WAV file's 32-bit sizes can describe.
constexpr uint64_t kWavMostDataBytes = 0xFFFFFFFFull - 36;

// A WAV file at `path` ("-" is standard output), replaced if it exists. On a
// pipe the sizes cannot be written afterwards and stay 0xFFFFFFFF, which
// readers take as "until the end". A write that would pass
// kWavMostDataBytes fails; after any failure Close still gives the header
// the sizes of what was written. Null with *error set when the file cannot
// be opened.
std::unique_ptr<PcmSink> OpenWavSink(const std::string &path, uint32_t rate, std::string *error);
// Takes everything and keeps nothing. With a real-time rate (samples a
// second) it takes them as fast as a device would play them: each write
// returns when the samples written since the first one have had their time,
// and its play position follows that clock.
std::unique_ptr<PcmSink> OpenNullSink(uint32_t realTimeRate = 0);
// Plays on the ALSA device (empty: "default"). Null with *error holding
// ALSA's message when the device cannot be opened or set up.
std::unique_ptr<PcmSink> OpenAlsaSink(const std::string &device, uint32_t rate, std::string *error);
