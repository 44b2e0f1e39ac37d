// Icons and cursors: images with a mask or alpha, and Qt's cursor shapes.
// Handles of platform/icon.h are real icon objects here.
#pragma once

#include "platform/icon.h"
#include "platform/ui/gdi.h"

struct ICONINFO {
  BOOL fIcon;
  DWORD xHotspot;
  DWORD yHotspot;
  HBITMAP hbmMask;  // set bits: transparent (where the colour bitmap has no alpha)
  HBITMAP hbmColor;
};
// The bitmaps are copied; the caller keeps its own.
HICON CreateIconIndirect(ICONINFO *info);
// FALSE with ERROR_INVALID_ICON_HANDLE for an icon that is not live.
BOOL DestroyIcon(HICON icon);
BOOL DestroyCursor(HCURSOR cursor);
// New bitmaps (32-bit colour with alpha, monochrome mask) the caller deletes.
BOOL GetIconInfo(HICON icon, ICONINFO *info);
constexpr UINT DI_MASK = 0x0001;
constexpr UINT DI_IMAGE = 0x0002;
constexpr UINT DI_NORMAL = 0x0003;
constexpr UINT DI_DEFAULTSIZE = 0x0008;
// Size 0 with DI_DEFAULTSIZE: SM_CXICON; else 0 is the icon's own size.
BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int width, int height, UINT step, HBRUSH flicker,
                UINT flags);
BOOL DrawIcon(HDC dc, int x, int y, HICON icon);
// The icon's own size, for tests and callers that lay out around it.
SIZE IconSize(HICON icon);

inline const WCHAR *const IDI_APPLICATION = reinterpret_cast<const WCHAR *>(32512);
inline const WCHAR *const IDI_ERROR = reinterpret_cast<const WCHAR *>(32513);
inline const WCHAR *const IDI_HAND = IDI_ERROR;
inline const WCHAR *const IDI_QUESTION = reinterpret_cast<const WCHAR *>(32514);
inline const WCHAR *const IDI_WARNING = reinterpret_cast<const WCHAR *>(32515);
inline const WCHAR *const IDI_EXCLAMATION = IDI_WARNING;
inline const WCHAR *const IDI_INFORMATION = reinterpret_cast<const WCHAR *>(32516);
inline const WCHAR *const IDI_ASTERISK = IDI_INFORMATION;
inline const WCHAR *const IDC_ARROW = reinterpret_cast<const WCHAR *>(32512);
inline const WCHAR *const IDC_IBEAM = reinterpret_cast<const WCHAR *>(32513);
inline const WCHAR *const IDC_WAIT = reinterpret_cast<const WCHAR *>(32514);
inline const WCHAR *const IDC_SIZEALL = reinterpret_cast<const WCHAR *>(32646);
inline const WCHAR *const IDC_HAND = reinterpret_cast<const WCHAR *>(32649);
// Instance null: the system icons (from the Qt style) and cursors; else the
// module's ICON resource at SM_CXICON. Shared: DestroyIcon leaves them.
HICON LoadIconW(HINSTANCE instance, const WCHAR *name);
HCURSOR LoadCursorW(HINSTANCE instance, const WCHAR *name);
// The cursor of the window under the pointer until it moves on; the
// previous one.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();

constexpr UINT IMAGE_BITMAP = 0;
constexpr UINT IMAGE_ICON = 1;
constexpr UINT IMAGE_CURSOR = 2;
constexpr UINT LR_DEFAULTCOLOR = 0x0000;
constexpr UINT LR_DEFAULTSIZE = 0x0040;
constexpr UINT LR_CREATEDIBSECTION = 0x2000;
constexpr UINT LR_SHARED = 0x8000;
// IMAGE_ICON: the group's image nearest to the size (0: the first image's
// own size, or SM_CXICON with LR_DEFAULTSIZE), scaled to it. IMAGE_BITMAP
// reads an RT_BITMAP resource as a 32-bit DIB section. IMAGE_CURSOR from
// instance null is a system cursor.
HANDLE LoadImageW(HINSTANCE instance, const WCHAR *name, UINT type, int width, int height, UINT flags);
// The smallest image at least as large as the size, scaled down to it
// (else the largest scaled up); S_OK or E_INVALIDARG style failures as
// HRESULT.
HRESULT LoadIconWithScaleDown(HINSTANCE instance, const WCHAR *name, int width, int height, HICON *icon);
