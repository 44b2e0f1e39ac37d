/* One unit of an utterance as the engine hands it to the plug-in. Plain C so
   that the plug-in's public interface can carry it unchanged. */
#ifndef HMMVOICE_UNIT_H
#define HMMVOICE_UNIT_H

#include <stdint.h>

typedef struct OratelSiUnit {
  int32_t start;      /* in: a label time (0 from the engine); out: first sample */
  int32_t end;        /* in: as start; out: the sample after the unit */
  const char *symbol; /* phone, "(", "=", "|", "?" command or "." */
} OratelSiUnit;

#endif
