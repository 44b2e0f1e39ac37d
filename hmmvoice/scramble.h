// The voice files of the plug-in are stored scrambled: every byte is combined
// by exclusive or with one byte of a fixed 256-byte table. The same call
// scrambles and descrambles.
#pragma once

#include <cstddef>
#include <cstdint>

namespace oratelsi {

// Combines byte i of data with table byte (i mod 256), in place.
void ScrambleVoiceBytes(uint8_t *data, size_t size);

}  // namespace oratelsi
