// The prosody block of a voice from a text table: lines "offset type value"
// with the types f32, i32, u32 and u8; lines starting with "#" are comments.
#pragma once

#include <string>

#include "engine/interface/glasovi.h"

bool PreberiTabeloProzodije(const std::string &besedilo, T_ORAPROZODIJA &blok, std::string &napaka);
