// Speaks one sample sentence through the HMM voice plug-in, loaded the way
// the engine loads it, and writes the samples as a 16-bit mono WAV file.
//   speak-sample LIBRARY VOICE OUTPUT.wav
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "hmmvoice/oratelsi.h"

namespace {

// "Dober dan, to je Oratel." as the engine's HMM stage writes it: pitch
// commands, the phrase, then words, syllables and phones between pauses.
const char *const kSentence[] = {
    "?pa 0", "?pd 1", "(STA:s-)", "_",   "=", "|", "d",   "\"o:", "|", "b", "E", "r",
    "=",     "|",     "d",        "\"a", "n", "=", "|",   "t",    "o", "=", "|", "j",
    "E",     "=",     "|",        "O",   "|", "r", "\"a", "|",    "t", "E", "w", "_",
};

// Appends the low `bytes` bytes of value, lowest first, whatever the host's byte order: 16000
// (0x3E80) in four bytes goes out as 80 3E 00 00. `bytes` must not exceed 4, as shifting a 32-bit
// value by 32 or more is undefined.
void PutLe(std::vector<unsigned char> &out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

// Both sizes in the header follow from count, so the header is built complete before the file is
// opened and nothing is patched afterwards. Returns false when opening, either write or the close
// fails.
bool WriteWav(const char *path, const int16_t *samples, uint32_t count, uint32_t rate) {
  std::vector<unsigned char> head;
  const uint32_t dataBytes = count * 2;
  head.insert(head.end(), {'R', 'I', 'F', 'F'});
  // The RIFF size leaves out its own eight leading bytes: 36 more header bytes plus the data, so
  // 16000 samples give 32036.
  PutLe(head, 36 + dataBytes, 4);
  head.insert(head.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  PutLe(head, 16, 4);
  PutLe(head, 1, 2);  // PCM
  PutLe(head, 1, 2);  // mono
  PutLe(head, rate, 4);
  // Bytes per second: one channel of two-byte samples, so 16000 Hz gives 32000.
  PutLe(head, rate * 2, 4);
  PutLe(head, 2, 2);
  PutLe(head, 16, 2);
  head.insert(head.end(), {'d', 'a', 't', 'a'});
  PutLe(head, dataBytes, 4);
  std::FILE *f = std::fopen(path, "wb");
  if (f == nullptr) return false;
  bool ok = std::fwrite(head.data(), 1, head.size(), f) == head.size();
  std::vector<unsigned char> body;
  body.reserve(dataBytes);
  // The cast keeps the two's complement bits of a negative sample: -2 becomes 0xFFFE, stored as FE
  // FF.
  for (uint32_t i = 0; i < count; ++i) PutLe(body, static_cast<uint16_t>(samples[i]), 2);
  ok = ok && std::fwrite(body.data(), 1, body.size(), f) == body.size();
  // fclose stands first so that the file is closed even after a failed write; its result counts
  // because buffered bytes may only reach the disk here.
  return std::fclose(f) == 0 && ok;
}

// A missing symbol comes back as null, which main tests for all four at once. Nothing checks that
// T matches the export's real signature.
template <typename T>
T Bind(void *library, const char *name) {
  return reinterpret_cast<T>(dlsym(library, name));
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s LIBRARY VOICE OUTPUT.wav\n", argv[0]);
    return 2;
  }
  // RTLD_NOW makes unresolved functions fail here, not in the middle of synthesis.
  void *library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    std::fprintf(stderr, "%s: %s\n", argv[0], dlerror());
    return 1;
  }
  auto init = Bind<OratelSiInitFn>(library, "OratelSi_init");
  auto getInfo = Bind<OratelSiGetInfoFn>(library, "OratelSi_get_info");
  auto synthesize = Bind<OratelSiSynthesizeFn>(library, "OratelSi_synthesize");
  auto fini = Bind<OratelSiFiniFn>(library, "OratelSi_fini");
  if (!init || !getInfo || !synthesize || !fini) {
    std::fprintf(stderr, "%s: %s lacks the plug-in's exports\n", argv[0], argv[1]);
    return 1;
  }
  OratelSiContext *context = init(argv[2]);
  const char *version = context != nullptr ? getInfo(context, "voice_version") : nullptr;
  const char *rate = context != nullptr ? getInfo(context, "sampling_frequency") : nullptr;
  if (version == nullptr || rate == nullptr) {
    std::fprintf(stderr, "%s: the voice %s cannot be used\n", argv[0], argv[2]);
    fini(context);
    return 1;
  }
  std::vector<OratelSiUnit> units;
  for (const char *symbol : kSentence) units.push_back(OratelSiUnit{0, 0, symbol});
  OratelSiResult result = synthesize(context, units.data(), static_cast<uint32_t>(units.size()));
  int status = 0;
  const uint32_t hz = static_cast<uint32_t>(std::strtoul(rate, nullptr, 10));
  if (result.samples == nullptr) {
    std::fprintf(stderr, "%s: synthesis failed\n", argv[0]);
    status = 1;
  } else if (!WriteWav(argv[3], result.samples, result.sampleCount, hz)) {
    std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[3]);
    status = 1;
  } else {
    std::printf("%s: %u samples at %u Hz (%.2f s), voice version %s\n", argv[3], result.sampleCount, hz,
                static_cast<double>(result.sampleCount) / hz, version);
  }
  // The plug-in's code must still be mapped when fini runs, so dlclose comes after it.
  fini(context);
  dlclose(library);
  return status;
}
