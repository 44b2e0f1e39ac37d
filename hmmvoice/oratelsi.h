/* The HMM voice plug-in's C interface: one loaded voice per context, unit
   arrays in, 16-bit mono samples at the voice's sampling frequency out.
   Messages go to the standard error stream; callers see only a null context
   or an empty result. */
#ifndef HMMVOICE_ORATELSI_H
#define HMMVOICE_ORATELSI_H

#include <stdint.h>

#include "hmmvoice/unit.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct OratelSiResult {
  uint32_t sampleCount;
  int16_t *samples; /* owned by the context; valid until its next synthesis */
} OratelSiResult;

typedef struct OratelSiOption {
  const char *name;
  const char *value; /* a decimal number (always with a point) or a word */
} OratelSiOption;

typedef struct OratelSiContext OratelSiContext;

const char *OratelSi_version(void);
OratelSiContext *OratelSi_init(const char *voicePath);
/* "voice_version", "sampling_frequency" (Hz) or "frame_period" (samples);
   null for any other key. The text belongs to the context. */
const char *OratelSi_get_info(OratelSiContext *context, const char *key);
void OratelSi_set_options(OratelSiContext *context, const OratelSiOption *options, uint32_t count);
OratelSiResult OratelSi_synthesize(OratelSiContext *context, OratelSiUnit *units, uint32_t count);
void OratelSi_fini(OratelSiContext *context);

/* The exports' types, for callers that bind them by name. */
typedef const char *(*OratelSiVersionFn)(void);
typedef OratelSiContext *(*OratelSiInitFn)(const char *);
typedef const char *(*OratelSiGetInfoFn)(OratelSiContext *, const char *);
typedef void (*OratelSiSetOptionsFn)(OratelSiContext *, const OratelSiOption *, uint32_t);
typedef OratelSiResult (*OratelSiSynthesizeFn)(OratelSiContext *, OratelSiUnit *, uint32_t);
typedef void (*OratelSiFiniFn)(OratelSiContext *);

#ifdef __cplusplus
}
#endif

#endif
