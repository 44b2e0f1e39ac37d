// Message boxes through a user-interface hook. A headless process has no
// hook and shows nothing; a program with a user interface (or a test that
// scripts the answers) installs one.
#pragma once

#include "platform/win32.h"

constexpr UINT MB_OK = 0x0;
constexpr UINT MB_YESNO = 0x4;
constexpr UINT MB_ICONERROR = 0x10;
constexpr int IDOK = 1;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

struct MSGBOXPARAMSW {
  UINT cbSize;
  HANDLE hwndOwner;
  HMODULE hInstance;
  const WCHAR *lpszText;
  const WCHAR *lpszCaption;  // the text itself (a resource id is not used here)
  DWORD dwStyle;
  const WCHAR *lpszIcon;
  ULONG_PTR dwContextHelpId;
  void *lpfnMsgBoxCallback;
  DWORD dwLanguageId;
};

// Shows one box and returns the button pressed (IDOK, IDYES, IDNO, ...).
using MessageBoxHook = int (*)(const WCHAR *text, const WCHAR *caption, UINT style);
// Installs the hook (null: none) and returns the previous one.
MessageBoxHook SetMessageBoxHook(MessageBoxHook hook);
// True when a hook is installed, that is when boxes can be shown at all.
bool CanShowMessageBoxes();

// 0 with ERROR_NOT_SUPPORTED when there is no hook.
int MessageBoxIndirectW(const MSGBOXPARAMSW *params);
