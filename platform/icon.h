// Icon handles. The window layer (platform/ui/icons.h) makes the icon
// objects; without it a handle is only ever null.
#pragma once

struct HICON__;
using HICON = HICON__ *;
