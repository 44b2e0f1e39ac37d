// Message boxes through a user-interface hook. A headless process has no
// hook and shows nothing; a program with a user interface (or a test that
// scripts the answers) installs one.
#pragma once

#include "platform/win32.h"

constexpr UINT MB_OK = 0x0;
constexpr UINT MB_OKCANCEL = 0x1;
constexpr UINT MB_ABORTRETRYIGNORE = 0x2;
constexpr UINT MB_YESNOCANCEL = 0x3;
constexpr UINT MB_YESNO = 0x4;
constexpr UINT MB_RETRYCANCEL = 0x5;
constexpr UINT MB_CANCELTRYCONTINUE = 0x6;
constexpr UINT MB_ICONERROR = 0x10;
constexpr UINT MB_ICONHAND = MB_ICONERROR;
constexpr UINT MB_ICONQUESTION = 0x20;
constexpr UINT MB_ICONEXCLAMATION = 0x30;
constexpr UINT MB_ICONWARNING = MB_ICONEXCLAMATION;
constexpr UINT MB_ICONINFORMATION = 0x40;
constexpr UINT MB_ICONASTERISK = MB_ICONINFORMATION;
constexpr UINT MB_USERICON = 0x80;
constexpr UINT MB_DEFBUTTON1 = 0x000;
constexpr UINT MB_DEFBUTTON2 = 0x100;
constexpr UINT MB_DEFBUTTON3 = 0x200;
constexpr UINT MB_DEFBUTTON4 = 0x300;
constexpr UINT MB_SYSTEMMODAL = 0x1000;
constexpr UINT MB_TASKMODAL = 0x2000;
constexpr UINT MB_TOPMOST = 0x40000;
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;
constexpr int IDCLOSE = 8;
constexpr int IDHELP = 9;
constexpr int IDTRYAGAIN = 10;
constexpr int IDCONTINUE = 11;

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
