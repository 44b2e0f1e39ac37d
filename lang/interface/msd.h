// For callers: morphosyntactic tags, their field length DOLZINA_MSD (letters
// TJT_DOLZINA_OZNAKE and a NUL), the comparison PrimerjajMsd with '-' as a
// wildcard, and the library's other tag utilities. They are the text
// codec's, which every part of the library shares.
#pragma once

#include "lang/codec/msd.h"
