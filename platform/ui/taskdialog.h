// Task dialogs on a Qt dialog: the main instruction larger and bold above
// the content, the main icon from the style, the caller's buttons in their
// order with their ids, and the verification box. Command links, radio
// buttons, the expandable part, the footer and the callback have no
// counterpart here and are not shown. The comctl32 version and its entry
// points, as run-time binding finds them, are here too.
#pragma once

#include "platform/com.h"
#include "platform/ui/hwnd.h"

struct TASKDIALOG_BUTTON {
  int nButtonID;
  const WCHAR *pszButtonText;  // a text, or a string number of hInstance
};

// dwFlags.
constexpr UINT TDF_ENABLE_HYPERLINKS = 0x0001;
constexpr UINT TDF_USE_HICON_MAIN = 0x0002;
constexpr UINT TDF_USE_HICON_FOOTER = 0x0004;
constexpr UINT TDF_ALLOW_DIALOG_CANCELLATION = 0x0008;
constexpr UINT TDF_USE_COMMAND_LINKS = 0x0010;
constexpr UINT TDF_VERIFICATION_FLAG_CHECKED = 0x0100;
constexpr UINT TDF_POSITION_RELATIVE_TO_WINDOW = 0x1000;

// Main icons by number.
inline const WCHAR *const TD_WARNING_ICON = reinterpret_cast<const WCHAR *>(0xFFFF);
inline const WCHAR *const TD_ERROR_ICON = reinterpret_cast<const WCHAR *>(0xFFFE);
inline const WCHAR *const TD_INFORMATION_ICON = reinterpret_cast<const WCHAR *>(0xFFFD);
inline const WCHAR *const TD_SHIELD_ICON = reinterpret_cast<const WCHAR *>(0xFFFC);

using PFTASKDIALOGCALLBACK = HRESULT (*)(HWND window, UINT notification, WPARAM wParam, LPARAM lParam,
                                         LONG_PTR data);

struct TASKDIALOGCONFIG {
  UINT cbSize;
  HWND hwndParent;
  HINSTANCE hInstance;  // where string numbers are looked up
  UINT dwFlags;
  UINT dwCommonButtons;
  const WCHAR *pszWindowTitle;  // a text or a string number
  union {
    HICON hMainIcon;  // with TDF_USE_HICON_MAIN
    const WCHAR *pszMainIcon;
  };
  const WCHAR *pszMainInstruction;  // a text or a string number
  const WCHAR *pszContent;          // a text or a string number
  UINT cButtons;
  const TASKDIALOG_BUTTON *pButtons;
  int nDefaultButton;  // an id; 0 for the first button
  UINT cRadioButtons;
  const TASKDIALOG_BUTTON *pRadioButtons;
  int nDefaultRadioButton;
  const WCHAR *pszVerificationText;  // a text or a string number
  const WCHAR *pszExpandedInformation;
  const WCHAR *pszExpandedControlText;
  const WCHAR *pszCollapsedControlText;
  union {
    HICON hFooterIcon;
    const WCHAR *pszFooterIcon;
  };
  const WCHAR *pszFooter;
  PFTASKDIALOGCALLBACK pfCallback;
  LONG_PTR lpCallbackData;
  UINT cxWidth;
};

// Shows the dialog modally over its parent and gives the pressed button's
// id and the verification box's state. Escape and closing the window give
// IDCANCEL (2) only when a button has that id or the flags allow
// cancellation; otherwise they do nothing. A dialog without buttons has OK
// (1). Fails with E_INVALIDARG (no configuration, a wrong size, a button
// list missing), HRESULT_FROM_WIN32(ERROR_INVALID_WINDOW_HANDLE) for a bad
// parent, of ERROR_RESOURCE_NAME_NOT_FOUND for a string number the instance
// lacks, of ERROR_NOT_SUPPORTED without a UI application and of
// ERROR_ACCESS_DENIED off its thread; the outputs are then untouched.
HRESULT TaskDialogIndirect(const TASKDIALOGCONFIG *config, int *button, int *radioButton,
                           BOOL *verificationChecked);

// DllGetVersion's record.
struct DLLVERSIONINFO {
  UINT cbSize;  // 20
  UINT dwMajorVersion;
  UINT dwMinorVersion;
  UINT dwBuildNumber;
  UINT dwPlatformID;
};
// comctl32's version: 6.10; 5.82 under the test seam below. E_INVALIDARG
// for a record of another size.
HRESULT Comctl32GetVersion(DLLVERSIONINFO *info);
// The comctl32 entry points run-time binding looks up by name
// ("TaskDialogIndirect", "LoadIconWithScaleDown", "DllGetVersion"); null
// for other names, and for the first two under the seam.
void *Comctl32Function(const char *name);
// Test seam: comctl32 5.82, without TaskDialogIndirect and
// LoadIconWithScaleDown.
void SetComctl32Version5ForTesting(bool version5);
