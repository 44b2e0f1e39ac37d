// Status codes of the speech-API front's stages.
#pragma once

#include <cstdint>

#include "base/jedro/status.h"

// The site refused the audio samples.
constexpr int32_t ORAMS_E_PISANJE = Status(0x81c00020);

T_IMENASTATUSOV &ImenaStatusovOraMS();
inline const bool g_imenaStatusovOraMS = RegistrirajImenaStatusov(ImenaStatusovOraMS());
