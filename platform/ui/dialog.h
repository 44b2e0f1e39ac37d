// Dialogs made from RT_DIALOG templates (the DLGTEMPLATEEX layout of
// platform/resource_formats.h), and the dialog manager's keyboard.
//
// A template may come from a .tjv file, so the indirect calls take the
// template's size with it and refuse one that does not fit it
// (ERROR_RESOURCE_DATA_NOT_FOUND) instead of reading past it.
#pragma once

#include <cstddef>

#include "platform/msgbox.h"  // the button ids IDOK, IDCANCEL, ...
#include "platform/ui/controls.h"
#include "platform/ui/hwnd.h"

using INT_PTR = intptr_t;
using DLGPROC = INT_PTR (*)(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The bytes of a template; only its readers look inside.
struct DLGTEMPLATE;

constexpr UINT WM_INITDIALOG = 0x0110;
constexpr UINT WM_NEXTDLGCTL = 0x0028;
constexpr UINT DM_GETDEFID = 0x0400;
constexpr UINT DM_SETDEFID = 0x0401;
constexpr WORD DC_HASDEFID = 0x534B;

constexpr DWORD DS_ABSALIGN = 0x01;
constexpr DWORD DS_MODALFRAME = 0x80;
constexpr DWORD DS_NOFAILCREATE = 0x10;
constexpr DWORD DS_CONTROL = 0x400;
constexpr DWORD DS_CENTER = 0x800;

// The dialog's window bytes: the result of a message, the procedure, the
// user's value.
constexpr int DWLP_MSGRESULT = 0;
constexpr int DWLP_DLGPROC = static_cast<int>(sizeof(LONG_PTR));
constexpr int DWLP_USER = static_cast<int>(2 * sizeof(LONG_PTR));
inline const WCHAR *const WC_DIALOG = u"#32770";

// A modeless dialog, null on failure. WM_INITDIALOG has run when it returns.
HWND CreateDialogIndirectParamW(HINSTANCE instance, const DLGTEMPLATE *dialogTemplate, size_t size,
                                HWND parent, DLGPROC proc, LPARAM param);
// A modal dialog: the owner is disabled until EndDialog; the value given to
// EndDialog, or -1 when the dialog could not be made.
INT_PTR DialogBoxIndirectParamW(HINSTANCE instance, const DLGTEMPLATE *dialogTemplate, size_t size,
                                HWND parent, DLGPROC proc, LPARAM param);
// The same from an RT_DIALOG resource of the module.
HWND CreateDialogParamW(HINSTANCE instance, const WCHAR *name, HWND parent, DLGPROC proc, LPARAM param);
INT_PTR DialogBoxParamW(HINSTANCE instance, const WCHAR *name, HWND parent, DLGPROC proc, LPARAM param);
BOOL EndDialog(HWND dialog, INT_PTR result);

// Dialog units to pixels by the dialog's font: x * average width / 4,
// y * height / 8.
BOOL MapDialogRect(HWND dialog, RECT *rect);
// The base units of the system font: average width low, height high.
LONG GetDialogBaseUnits();
LRESULT DefDlgProcW(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The dialog keys of a message for the dialog or its controls: Tab and
// Shift+Tab, arrows within a group, Enter (the focused push button, else
// the default one), Escape (IDCANCEL), and mnemonics (Alt+letter, or the
// letter alone where the focused control takes no characters). TRUE when
// it handled the message; anything else is the caller's to dispatch.
BOOL IsDialogMessageW(HWND dialog, MSG *msg);
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);

BOOL SetDlgItemTextW(HWND dialog, int id, const WCHAR *text);
UINT GetDlgItemTextW(HWND dialog, int id, WCHAR *buffer, int size);
BOOL CheckDlgButton(HWND dialog, int id, UINT check);
BOOL CheckRadioButton(HWND dialog, int first, int last, int check);
UINT IsDlgButtonChecked(HWND dialog, int id);
LRESULT SendDlgItemMessageW(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
