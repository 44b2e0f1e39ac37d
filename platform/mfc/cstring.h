// The string of the MFC stand-ins: UTF-16 text with its length, as MFC's
// CString is. The platform layer cannot use the base library's strings.
#pragma once

#include <string>

#include "platform/win32.h"

using LPCTSTR = const WCHAR *;
using LPTSTR = WCHAR *;
using TCHAR = WCHAR;

class CString {
 public:
  CString() = default;
  // A text, or a string resource number made with MAKEINTRESOURCEW (loaded
  // from the resource module in use).
  CString(const WCHAR *text);  // NOLINT: converts as MFC's does
  CString(const WCHAR *text, int length);
  CString(WCHAR c, int repeat = 1);
  CString(const std::u16string &text) : s_(text) {}  // NOLINT

  int GetLength() const { return static_cast<int>(s_.size()); }
  bool IsEmpty() const { return s_.empty(); }
  void Empty() { s_.clear(); }
  WCHAR GetAt(int i) const { return s_[static_cast<size_t>(i)]; }
  WCHAR operator[](int i) const { return GetAt(i); }
  void SetAt(int i, WCHAR c) { s_[static_cast<size_t>(i)] = c; }
  operator const WCHAR *() const { return s_.c_str(); }  // NOLINT
  const WCHAR *GetString() const { return s_.c_str(); }
  const std::u16string &Str() const { return s_; }

  CString &operator=(const WCHAR *text);
  CString &operator=(WCHAR c);
  CString &operator+=(const CString &text);
  CString &operator+=(const WCHAR *text);
  CString &operator+=(WCHAR c);
  friend CString operator+(const CString &a, const CString &b);
  friend CString operator+(const CString &a, const WCHAR *b);
  friend CString operator+(const WCHAR *a, const CString &b);
  friend bool operator==(const CString &a, const CString &b) { return a.s_ == b.s_; }
  friend bool operator==(const CString &a, const WCHAR *b) { return a.Compare(b) == 0; }
  friend bool operator!=(const CString &a, const CString &b) { return !(a == b); }
  friend bool operator!=(const CString &a, const WCHAR *b) { return !(a == b); }
  friend bool operator<(const CString &a, const CString &b) { return a.s_ < b.s_; }

  // By code unit; the case-blind form folds ASCII letters only.
  int Compare(const WCHAR *text) const;
  int CompareNoCase(const WCHAR *text) const;

  CString Left(int count) const;
  CString Right(int count) const;
  CString Mid(int first) const;
  CString Mid(int first, int count) const;
  // The position, or -1.
  int Find(WCHAR c, int start = 0) const;
  int Find(const WCHAR *text, int start = 0) const;
  int ReverseFind(WCHAR c) const;
  CString &MakeUpper();
  CString &MakeLower();
  CString &Trim();
  int Replace(WCHAR from, WCHAR to);

  // printf-style with the Windows C run time's rules (platform/printf.h).
  void Format(const WCHAR *format, ...);
  // String `id` of the resource module in use; FALSE (and empty) when it
  // has none.
  BOOL LoadString(UINT id);

  // A buffer of at least `minLength` units; ReleaseBuffer takes its length
  // up to the terminator (-1) or the given one.
  WCHAR *GetBuffer(int minLength);
  void ReleaseBuffer(int newLength = -1);

 private:
  std::u16string s_;
};
