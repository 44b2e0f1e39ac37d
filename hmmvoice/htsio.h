// Support layer of the voice loaders: files held in memory, the token
// readers of the voice text, number reading and the error report.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace oratelsi {

// A read-only view of bytes with a read position. The bytes belong to the
// caller and outlive the view.
class MemFile {
 public:
  MemFile() = default;
  MemFile(const uint8_t *data, size_t size) : data_(data), size_(size) {}

  int Getc() { return pos_ < size_ ? data_[pos_++] : -1; }
  bool Eof() const { return pos_ >= size_; }
  size_t Tell() const { return pos_; }
  size_t Size() const { return size_; }
  bool Seek(size_t pos) {
    if (pos > size_) return false;
    pos_ = pos;
    return true;
  }
  // Copies up to n little-endian 4-byte values; returns how many whole values
  // were copied.
  size_t Read4(void *out, size_t n);
  // The next size bytes as a file of their own; the read position advances.
  // False when they do not all lie in this file, or size is 0.
  bool OpenSub(size_t size, MemFile &sub);

 private:
  const uint8_t *data_ = nullptr;
  size_t size_ = 0;
  size_t pos_ = 0;
};

// A token that may be quoted and where "," alone is a token; skips spaces and
// newlines first. False at the end of the file.
bool GetPatternToken(MemFile &f, std::string &token);
// A token separated by spaces, tabs and newlines.
bool GetToken(MemFile &f, std::string &token);
// A line; empty lines are skipped.
bool GetLine(MemFile &f, std::string &line);

// Leading decimal integer (white space, sign, digits), saturated to the int
// range; 0 when there is none.
long long ReadInteger(const char *text);

// Writes "\nError: " (code above 0) or "\nWarning: " and the message to the
// standard error stream. An error never ends the process: the caller fails
// the step instead.
void HtsReport(int code, const char *format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 2, 3)))
#endif
    ;

}  // namespace oratelsi
