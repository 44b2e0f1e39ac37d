// Icon handles. The stand-in has no icon objects yet: nothing makes one, so
// a handle is only ever null.
#pragma once

struct HICON__;
using HICON = HICON__ *;
