/*
 * Reads voice data held in memory and prints error reports. The text readers work alike: they skip
 * leading separators, collect bytes up to the next separator and consume it, so repeated calls
 * walk through the file by its read position. A negative character marks the end, and a token cut
 * off by the end still counts.
 */
#include "hmmvoice/htsio.h"

#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace oratelsi {

size_t MemFile::Read4(void *out, size_t n) {
  size_t avail = size_ - pos_;
  // Dividing the rest instead of multiplying n avoids overflow. With 10 bytes left and n = 3, all
  // 10 are copied and consumed, and 2 is returned.
  size_t bytes = n > avail / 4 ? avail : n * 4;
  std::memcpy(out, data_ + pos_, bytes);
  pos_ += bytes;
  return bytes / 4;
}

bool MemFile::OpenSub(size_t size, MemFile &sub) {
  if (size == 0 || size > size_ - pos_) return false;
  sub = MemFile(data_ + pos_, size);
  pos_ += size;
  return true;
}

bool GetPatternToken(MemFile &f, std::string &token) {
  token.clear();
  int c = f.Getc();
  while (c == ' ' || c == '\n') c = f.Getc();
  if (c < 0) return false;
  int quote = 0;
  if (c == '"' || c == '\'') {
    quote = c;
    c = f.Getc();
  }
  // A comma stands alone only at the start of a token: ",b" gives "," and then "b", while "a,b"
  // stays whole.
  if (!quote && c == ',') {
    token.push_back(',');
    return true;
  }
  for (;;) {
    if (c < 0) break;
    if (quote) {
      if (c == quote) break;
    } else if (c == ' ' || c == '\n') {
      break;
    }
    token.push_back(static_cast<char>(c));
    c = f.Getc();
  }
  return true;
}

bool GetToken(MemFile &f, std::string &token) {
  token.clear();
  int c = f.Getc();
  while (c == ' ' || c == '\t' || c == '\n') c = f.Getc();
  if (c < 0) return false;
  while (c >= 0 && c != ' ' && c != '\t' && c != '\n') {
    token.push_back(static_cast<char>(c));
    c = f.Getc();
  }
  return true;
}

bool GetLine(MemFile &f, std::string &line) {
  line.clear();
  int c = f.Getc();
  while (c == '\n') c = f.Getc();
  if (c < 0) return false;
  while (c >= 0 && c != '\n') {
    line.push_back(static_cast<char>(c));
    c = f.Getc();
  }
  return true;
}

long long ReadInteger(const char *text) {
  while (*text == ' ' || *text == '\t' || *text == '\n' || *text == '\r' || *text == '\f' || *text == '\v')
    ++text;
  bool negative = false;
  if (*text == '-' || *text == '+') negative = *text++ == '-';
  long long value = 0;
  for (; *text >= '0' && *text <= '9'; ++text) {
    value = value * 10 + (*text - '0');
    // Pinning the value after each digit keeps the next multiplication in range, and one above
    // INT_MAX lets a long negative number end at INT_MIN exactly.
    if (value > INT_MAX) value = static_cast<long long>(INT_MAX) + 1;
  }
  if (negative) value = -value;
  if (value > INT_MAX) value = INT_MAX;
  return value;
}

void HtsReport(int code, const char *format, ...) {
  std::fflush(stdout);
  std::fflush(stderr);
  std::fputs(code > 0 ? "\nError: " : "\nWarning: ", stderr);
  va_list args;
  va_start(args, format);
  std::vfprintf(stderr, format, args);
  va_end(args);
  std::fflush(stderr);
}

}  // namespace oratelsi
