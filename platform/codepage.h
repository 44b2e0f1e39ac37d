// Code-page conversions with the Windows semantics the system relies on:
// code pages 1250 and 1252 as Windows maps them (undefined bytes map to the
// same code point, unmappable characters become '?'), UTF-8 with U+FFFD for
// bad input. The ANSI and OEM code pages are UTF-8.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/win32.h"

constexpr UINT CP_ACP = 0;
constexpr UINT CP_OEMCP = 1;
constexpr UINT CP_THREAD_ACP = 3;
constexpr UINT CP_UTF8 = 65001;

constexpr DWORD MB_PRECOMPOSED = 0x01;
constexpr DWORD MB_ERR_INVALID_CHARS = 0x08;
constexpr DWORD WC_ERR_INVALID_CHARS = 0x80;
constexpr DWORD WC_NO_BEST_FIT_CHARS = 0x400;

// Size arguments of -1 mean "up to and including the terminator". With a
// null or 0-sized output the required size is returned. 0 means failure with
// the last error set (ERROR_INVALID_PARAMETER, ERROR_INSUFFICIENT_BUFFER,
// ERROR_NO_UNICODE_TRANSLATION).
int MultiByteToWideChar(UINT codePage, DWORD flags, const char *src, int srcBytes, WCHAR *dst, int dstUnits);
int WideCharToMultiByte(UINT codePage, DWORD flags, const WCHAR *src, int srcUnits, char *dst, int dstBytes,
                        const char *defaultChar, BOOL *usedDefault);

// The ANSI and OEM code pages of the process.
inline UINT GetACP() { return CP_UTF8; }
inline UINT GetOEMCP() { return CP_UTF8; }

// The code page the ANSI/OEM aliases stand for, or the code page itself.
UINT ResolveCodePage(UINT codePage);
// True for a code page the conversions know.
bool IsValidCodePage(UINT codePage);
// Largest number of bytes one character takes in the code page (0 if unknown).
int MaxCharSize(UINT codePage);

// The one pair of conversions between the system's UTF-16 and the UTF-8 that
// Linux takes (paths, names, environment, messages): n units or bytes, or up
// to the first 0 with kUpToNul; a null text is empty. Bad input becomes
// U+FFFD; when `valid` is given it is set to whether the input was well
// formed, and bad input gives an empty result instead.
inline constexpr size_t kUpToNul = SIZE_MAX;
std::string Utf16ToUtf8(const WCHAR *text, size_t n = kUpToNul, bool *valid = nullptr);
std::u16string Utf8ToUtf16(const char *text, size_t n = kUpToNul, bool *valid = nullptr);
inline std::string Utf16ToUtf8(const std::u16string &text, bool *valid = nullptr) {
  return Utf16ToUtf8(text.data(), text.size(), valid);
}
inline std::u16string Utf8ToUtf16(const std::string &text, bool *valid = nullptr) {
  return Utf8ToUtf16(text.data(), text.size(), valid);
}
