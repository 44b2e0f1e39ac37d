/*
 * Keeps the text in one std::u16string, so lengths and positions count UTF-16 units, not
 * characters. Assigning, appending, comparing and searching take null text as empty. A plain
 * pointer enters through the assignment operator, which passes resource numbers on to LoadString.
 * A caller that writes through GetBuffer must call ReleaseBuffer before relying on the length
 * again.
 */
#include "platform/mfc/cstring.h"

#include <cstdarg>
#include <vector>

#include "platform/mfc/winapp.h"
#include "platform/printf.h"
#include "platform/resources.h"

namespace {

WCHAR Fold(WCHAR c) { return c >= u'A' && c <= u'Z' ? static_cast<WCHAR>(c + 32) : c; }

std::u16string Clip(const std::u16string &s, size_t first, size_t count) {
  // substr throws when first lies beyond the end, so that case gives an empty string; a count that
  // is too large is cut by substr itself.
  if (first >= s.size()) return {};
  return s.substr(first, count);
}

}  // namespace

CString::CString(const WCHAR *text) { *this = text; }

CString::CString(const WCHAR *text, int length) {
  if (text && length > 0) s_.assign(text, static_cast<size_t>(length));
}

CString::CString(WCHAR c, int repeat) {
  if (repeat > 0) s_.assign(static_cast<size_t>(repeat), c);
}

CString &CString::operator=(const WCHAR *text) {
  // Null also passes IS_INTRESOURCE, so it is ruled out first and clears the text below. A number
  // without a string leaves the text empty.
  if (text && IS_INTRESOURCE(text)) {
    LoadString(static_cast<UINT>(reinterpret_cast<uintptr_t>(text)));
  } else if (text) {
    s_ = text;
  } else {
    s_.clear();
  }
  return *this;
}

CString &CString::operator=(WCHAR c) {
  s_.assign(1, c);
  return *this;
}

CString &CString::operator+=(const CString &text) {
  s_ += text.s_;
  return *this;
}

CString &CString::operator+=(const WCHAR *text) {
  if (text) s_ += text;
  return *this;
}

CString &CString::operator+=(WCHAR c) {
  s_ += c;
  return *this;
}

CString operator+(const CString &a, const CString &b) { return CString(a.s_ + b.s_); }
CString operator+(const CString &a, const WCHAR *b) {
  CString r(a);
  r += b;
  return r;
}
CString operator+(const WCHAR *a, const CString &b) {
  CString r(a);
  r += b;
  return r;
}

int CString::Compare(const WCHAR *text) const {
  std::u16string_view other = text ? text : u"";
  int c = std::u16string_view(s_).compare(other);
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}

int CString::CompareNoCase(const WCHAR *text) const {
  // Both sides are read up to their first zero unit. Letters fold to lower case, so "A" (97 once
  // folded) sorts after "_" (95), while Compare puts it before (65).
  const WCHAR *a = s_.c_str();
  const WCHAR *b = text ? text : u"";
  for (;; ++a, ++b) {
    WCHAR x = Fold(*a), y = Fold(*b);
    if (x != y) return x < y ? -1 : 1;
    if (!x) return 0;
  }
}

CString CString::Left(int count) const { return CString(Clip(s_, 0, count < 0 ? 0 : count)); }

CString CString::Right(int count) const {
  if (count <= 0) return CString();
  // Without the limit the subtraction below would wrap: Right(5) of "abc" takes n = 3 and starts
  // at 0.
  size_t n = std::min(s_.size(), static_cast<size_t>(count));
  return CString(s_.substr(s_.size() - n));
}

CString CString::Mid(int first) const {
  return CString(Clip(s_, first < 0 ? 0 : first, std::u16string::npos));
}

CString CString::Mid(int first, int count) const {
  return CString(Clip(s_, first < 0 ? 0 : first, count < 0 ? 0 : count));
}

int CString::Find(WCHAR c, int start) const {
  if (start < 0) start = 0;
  size_t p = s_.find(c, static_cast<size_t>(start));
  return p == std::u16string::npos ? -1 : static_cast<int>(p);
}

int CString::Find(const WCHAR *text, int start) const {
  if (!text || start < 0) start = 0;
  size_t p = s_.find(text ? text : u"", static_cast<size_t>(start));
  return p == std::u16string::npos ? -1 : static_cast<int>(p);
}

int CString::ReverseFind(WCHAR c) const {
  size_t p = s_.rfind(c);
  return p == std::u16string::npos ? -1 : static_cast<int>(p);
}

CString &CString::MakeUpper() {
  for (auto &c : s_)
    if (c >= u'a' && c <= u'z') c = static_cast<WCHAR>(c - 32);
  return *this;
}

CString &CString::MakeLower() {
  for (auto &c : s_) c = Fold(c);
  return *this;
}

CString &CString::Trim() {
  auto blank = [](WCHAR c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; };
  size_t b = 0, e = s_.size();
  while (b < e && blank(s_[b])) ++b;
  while (e > b && blank(s_[e - 1])) --e;
  s_ = s_.substr(b, e - b);
  return *this;
}

int CString::Replace(WCHAR from, WCHAR to) {
  int n = 0;
  for (auto &c : s_)
    if (c == from) {
      c = to;
      ++n;
    }
  return n;
}

void CString::Format(const WCHAR *format, ...) {
  std::vector<WCHAR> buffer(256);
  for (;;) {
    va_list args;
    va_start(args, format);
    int n = _vsnwprintf_l(buffer.data(), buffer.size(), format, nullptr, args);
    va_end(args);
    // A result that fills the whole buffer has no room for its terminator and counts as too small.
    // The text changes only after formatting, so arguments may point into this string.
    if (n >= 0 && static_cast<size_t>(n) < buffer.size()) {
      s_.assign(buffer.data(), static_cast<size_t>(n));
      return;
    }
    // -1 is also a formatting error: give up once the buffer is large.
    if (buffer.size() > (1u << 20)) {
      s_.clear();
      return;
    }
    // Sizes run 256, 1024 and so on; 1,048,576 does not exceed the limit, so 4,194,304 is the last
    // one tried.
    buffer.resize(buffer.size() * 4);
  }
}

BOOL CString::LoadString(UINT id) {
  const WCHAR *text = nullptr;
  // With a buffer length of 0, LoadStringW stores a pointer to the resource's own characters. They
  // need not end in a zero, so the returned count sets the length.
  int n = LoadStringW(AfxGetResourceHandle(), id, reinterpret_cast<WCHAR *>(&text), 0);
  if (n <= 0 || !text) {
    s_.clear();
    return FALSE;
  }
  s_.assign(text, static_cast<size_t>(n));
  return TRUE;
}

WCHAR *CString::GetBuffer(int minLength) {
  if (minLength > GetLength()) s_.resize(static_cast<size_t>(minLength));
  return s_.data();
}

void CString::ReleaseBuffer(int newLength) {
  // c_str() ends in a zero even when the caller filled the whole buffer, so the measuring stops at
  // the end at the latest.
  if (newLength < 0) newLength = static_cast<int>(std::u16string_view(s_.c_str()).size());
  s_.resize(static_cast<size_t>(newLength));
}
