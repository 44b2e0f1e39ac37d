// What the property sheet shares with the dialog code.
#pragma once

#include <string>

#include "platform/resource_formats.h"
#include "platform/ui/dialog.h"

namespace oraui {

// A dialog from a read template; `face`, when not empty, replaces the
// template's font face (its size stays). Null on failure.
HWND CreateDialogFrom(HINSTANCE instance, const DialogTemplate &t, HWND parent, DLGPROC proc, LPARAM param,
                      const std::u16string &face);
// Runs a modal loop for a made dialog (its owner disabled meanwhile) and
// destroys it; the EndDialog value.
INT_PTR RunModal(HWND dialog, HWND owner);
// The base units of a font at the screen's DPI.
SIZE BaseUnitsOf(HFONT font);

}  // namespace oraui
