#include "hmmvoice/context.h"

#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>

#include "hmmvoice/numparse.h"
#include "hmmvoice/scramble.h"

namespace oratelsi {
namespace {

// Reads the whole file; on any failure its message is printed and the
// buffer stays empty, so that the voice load after it fails.
std::unique_ptr<uint8_t[]> ReadVoiceFile(const char *path, size_t &size) {
  size = 0;
  std::FILE *f = path != nullptr ? std::fopen(path, "rb") : nullptr;
  // A folder opens here but is no file to read (and reports a size of
  // 2^63 - 1); treat it as the open failing, as it does elsewhere.
  struct stat st;
  if (f != nullptr && fstat(fileno(f), &st) == 0 && S_ISDIR(st.st_mode)) {
    std::fclose(f);
    f = nullptr;
  }
  if (f == nullptr) {
    std::fputs("fopen failed\n", stderr);
    return nullptr;
  }
  std::unique_ptr<uint8_t[]> buffer;
  long length = -1;
  if (std::fseek(f, 0, SEEK_END) == 0) length = std::ftell(f);
  if (length < 0 || std::fseek(f, 0, SEEK_SET) != 0) {
    std::fputs("fread failed\n", stderr);
  } else if (length > 0) {
    buffer.reset(new (std::nothrow) uint8_t[static_cast<size_t>(length)]);
    if (buffer == nullptr) {
      std::fputs("malloc failed\n", stderr);
    } else if (std::fread(buffer.get(), 1, static_cast<size_t>(length), f) != static_cast<size_t>(length)) {
      std::fputs("fread failed\n", stderr);
      buffer.reset();
    } else {
      size = static_cast<size_t>(length);
    }
  }
  std::fclose(f);
  return buffer;
}

double ClampDouble(double v, double lo, double hi) {
  if (!(v >= lo)) return lo;
  return v > hi ? hi : v;
}

// Option numbers are clamped while still double, so that no out-of-range
// value is ever narrowed.
float OptionValue(const char *text, float lo, float hi) {
  return static_cast<float>(ClampDouble(ParseNumber(text), lo, hi));
}

}  // namespace

float ClampFloat(float v, float lo, float hi) {
  if (!(v >= lo)) return lo;
  return v > hi ? hi : v;
}

OratelSiContext *InitContext(const char *voicePath) {
  std::unique_ptr<OratelSiContext> c(new (std::nothrow) OratelSiContext());
  if (c == nullptr) {
    std::fputs("Error: Out of memory.\n", stderr);
    return nullptr;
  }
  size_t size = 0;
  std::unique_ptr<uint8_t[]> bytes = ReadVoiceFile(voicePath, size);
  if (size != 0) ScrambleVoiceBytes(bytes.get(), size);
  static const uint8_t kNothing = 0;
  if (!LoadVoice(c->conditions, c->models, size != 0 ? bytes.get() : &kNothing, size)) {
    std::fprintf(stderr, "Error: HTS voice %s cannot be loaded.\n",
                 voicePath != nullptr ? voicePath : "(null)");
    return nullptr;
  }
  bytes.reset();
  c->speed = 1.0f;
  c->volume = 1.0f;
  c->pitch = 0.0f;
  c->limiter = false;
  c->builder = NewLabelBuilder();
  if (c->builder == nullptr) {
    std::fputs("Error: Out of memory.\n", stderr);
    return nullptr;
  }
  // Left uninitialised: pages are only touched as results fill them.
  c->samples.reset(new (std::nothrow) int16_t[kFirstSampleCapacity]);
  if (c->samples == nullptr) {
    std::fputs("Error: Out of memory.\n", stderr);
    return nullptr;
  }
  c->capacity = kFirstSampleCapacity;
  c->samplingFrequencyText = std::to_string(c->conditions.samplingFrequency);
  c->framePeriodText = std::to_string(c->conditions.framePeriod);
  return c.release();
}

void FreeContext(OratelSiContext *context) {
  if (context == nullptr) return;
  RefreshEngine(*context);
  delete context;
}

const char *ContextInfo(OratelSiContext *context, const char *key) {
  if (context == nullptr || key == nullptr) return nullptr;
  if (std::strcmp(key, "voice_version") == 0) return context->models.voiceVersion.c_str();
  // The engine needs the voice's own rate and frame period; the interface
  // has no other way to hand them out.
  if (std::strcmp(key, "sampling_frequency") == 0) return context->samplingFrequencyText.c_str();
  if (std::strcmp(key, "frame_period") == 0) return context->framePeriodText.c_str();
  return nullptr;
}

void SetOptions(OratelSiContext *context, const OratelSiOption *options, uint32_t count) {
  if (context == nullptr || options == nullptr) return;
  OratelSiContext &c = *context;
  for (uint32_t i = 0; i < count; ++i) {
    const char *name = options[i].name;
    const char *value = options[i].value;
    if (name == nullptr) continue;
    if (std::strcmp(name, "volume") == 0 || std::strcmp(name, "glasnost") == 0) {
      c.volume = OptionValue(value, kVolumeMin, kVolumeMax);
    } else if (std::strcmp(name, "speed") == 0 || std::strcmp(name, "hitrost") == 0) {
      c.speed = OptionValue(value, kSpeedMin, kSpeedMax);
    } else if (std::strcmp(name, "pitch") == 0 || std::strcmp(name, "visina") == 0) {
      c.pitch = OptionValue(value, kPitchMin, kPitchMax);
    } else if (std::strcmp(name, "gv") == 0) {
      if (!c.conditions.gvWeight.empty())
        c.conditions.gvWeight[0] = ClampDouble(ParseNumber(value), kGvMin, kGvMax);
    } else if (std::strcmp(name, "ampscale") == 0) {
      if (value != nullptr && std::strcmp(value, "true") == 0) c.limiter = true;
      if (value != nullptr && std::strcmp(value, "false") == 0) c.limiter = false;
    }
  }
}

}  // namespace oratelsi
