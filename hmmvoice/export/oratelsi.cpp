// The plug-in's exports. Nothing may unwind into a C caller: an exception
// that still reaches this layer is reported like the failure of its call.
#include <cstdio>
#include <exception>

#include "hmmvoice/context.h"

#define ORATELSI_EXPORT extern "C" __attribute__((visibility("default")))

ORATELSI_EXPORT const char *OratelSi_version(void) { return "2020-03-13"; }

ORATELSI_EXPORT OratelSiContext *OratelSi_init(const char *voicePath) {
  try {
    return oratelsi::InitContext(voicePath);
  } catch (...) {
    std::fputs("Error: Out of memory.\n", stderr);
    return nullptr;
  }
}

ORATELSI_EXPORT const char *OratelSi_get_info(OratelSiContext *context, const char *key) {
  return oratelsi::ContextInfo(context, key);
}

ORATELSI_EXPORT void OratelSi_set_options(OratelSiContext *context, const OratelSiOption *options,
                                          uint32_t count) {
  oratelsi::SetOptions(context, options, count);
}

ORATELSI_EXPORT OratelSiResult OratelSi_synthesize(OratelSiContext *context, OratelSiUnit *units,
                                                   uint32_t count) {
  if (context == nullptr) return OratelSiResult{0, nullptr};
  try {
    return oratelsi::Synthesize(*context, units, count);
  } catch (...) {
    // The context stays usable: the next call starts from a clean state.
    oratelsi::RefreshEngine(*context);
    std::fputs("[THTS] Error: Synthesis step failed for unknown reason.\n", stderr);
    return OratelSiResult{0, nullptr};
  }
}

ORATELSI_EXPORT void OratelSi_fini(OratelSiContext *context) { oratelsi::FreeContext(context); }
