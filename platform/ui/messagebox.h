// Message boxes. On the UI thread a Qt message box shows at once; from any
// other thread (the crash reporter asks from its own) the box is shown by
// the helper program oratel-sporocilo, started and waited for, whose exit
// code is the button. Without the helper the answer is 0 with
// ERROR_NOT_SUPPORTED. The UI application installs this as the hook of
// platform/msgbox.h when it starts, unless a hook is installed already.
#pragma once

#include "platform/msgbox.h"
#include "platform/ui/hwnd.h"

// The button's id (IDOK, IDCANCEL, IDYES, ...), 0 on failure. The buttons
// follow the MB_ button set in Windows' order; Escape and closing the box
// answer IDCANCEL where the set has Cancel, IDOK for an OK-only box, and do
// nothing otherwise.
int MessageBoxW(HWND owner, const WCHAR *text, const WCHAR *caption, UINT type);

// The helper the other threads run: oratel-sporocilo next to the module
// holding this code, else next to the program. A test names its own (an
// empty path: none; null: back to the search).
void SetMessageBoxHelperForTesting(const char *path);
