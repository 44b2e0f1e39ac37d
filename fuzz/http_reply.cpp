// HTTP replies: the input is what a server on the loopback address answers
// to one request. The client's verdict on the head (accepted or the error),
// its status code, and the body with the way it ends (cleanly or with the
// error) must be those of a decoder written here from the framing rules,
// for reads of one byte and of many; a failed body read stays failed.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/property.h"
#include "platform/winhttp.h"

namespace {

// Both the reference and the client report failures as one of these two codes: bytes that break
// the framing rules, or data that stop too early.
constexpr DWORD kInvalid = ERROR_WINHTTP_INVALID_SERVER_RESPONSE;
constexpr DWORD kCutOff = ERROR_WINHTTP_CONNECTION_ERROR;

// ---------------------------------------------------------------- reference

struct Expected {
  // 0 means the head is accepted, and only then does RunOnce compare the status and body. A
  // nonzero bodyError can stand beside a non-empty body, the part that came before the failure.
  DWORD headError = 0;
  int status = 0;
  std::string body;
  DWORD bodyError = 0;
};

std::string Lower(std::string s) {
  for (char &c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

std::string Trim(const std::string &s) {
  size_t b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

// The byte is unsigned, so 0x80 and above fail the range test. A zero byte must be refused before
// strchr, which would match it against the string's terminator.
bool Token(const std::string &s) {
  if (s.empty()) return false;
  for (unsigned char c : s)
    if (c <= 0x20 || c >= 0x7F || std::strchr("()<>@,;:\\\"/[]?={}", c)) return false;
  return true;
}

bool Digit(char c) { return c >= '0' && c <= '9'; }

// Holds a reference to the reply, so the string must outlive it. Decoding moves pos_ forward and
// never rewinds, so one object decodes once.
class Reply {
 public:
  explicit Reply(const std::string &bytes) : s_(bytes) {}

  Expected Decode() {
    Expected e;
    std::vector<std::pair<std::string, std::string>> headers;
    for (;;) {  // interim replies go by
      headers.clear();
      std::string line;
      size_t headStart = pos_;
      if (!Line(line)) {
        // A failed Line leaves pos_ alone, so this tells nothing left at all (an empty reply, or
        // the end right after an interim one) from a status line begun but not ended.
        e.headError = pos_ == headStart && pos_ == s_.size() ? kCutOff : kInvalid;
        return e;
      }
      // "HTTP/1.1 200" is exactly 12 characters, so the size test guards every index after it. The
      // reason phrase may be missing, but a thirteenth character must be a space.
      if (line.size() < 12 || line.compare(0, 5, "HTTP/") || !Digit(line[5]) || line[6] != '.' ||
          !Digit(line[7]) || line[8] != ' ' || !Digit(line[9]) || !Digit(line[10]) || !Digit(line[11]) ||
          (line.size() > 12 && line[12] != ' ')) {
        e.headError = kInvalid;
        return e;
      }
      e.status = (line[9] - '0') * 100 + (line[10] - '0') * 10 + (line[11] - '0');
      for (;;) {
        if (!Line(line)) {
          e.headError = kInvalid;
          return e;
        }
        if (line.empty()) break;
        // A folded line joins the previous value with one space. A line of blanks is a fold too,
        // not the end of the head: after "content-length: 5" it makes the value "5 ", which the
        // digit check below refuses.
        if (line[0] == ' ' || line[0] == '\t') {
          if (headers.empty()) {
            e.headError = kInvalid;
            return e;
          }
          headers.back().second += " " + Trim(line);
          continue;
        }
        size_t colon = line.find(':');
        // An empty name fails Token, and so does one with a space before the colon.
        if (colon == std::string::npos || !Token(line.substr(0, colon))) {
          e.headError = kInvalid;
          return e;
        }
        headers.emplace_back(Lower(line.substr(0, colon)), Trim(line.substr(colon + 1)));
      }
      if (e.status >= 100 && e.status < 200 && e.status != 101) continue;
      break;
    }
    auto find = [&](const char *name) -> const std::string * {
      for (auto &h : headers)
        if (h.first == name) return &h.second;
      return nullptr;
    };
    const std::string *te = find("transfer-encoding"), *cl = find("content-length");
    // Tested before the framing headers, so a malformed content-length on a 204 is no error. The
    // last test takes in 101 and codes below 100, which leave the loop above.
    if (e.status == 204 || e.status == 304 || e.status < 200) return e;
    // Transfer-encoding wins over content-length, which then goes unchecked. Only the last coding
    // counts: "gzip, chunked" is read as chunks, "chunked, gzip" runs to the end of the data.
    if (te) {
      size_t comma = te->rfind(',');
      std::string last = Lower(Trim(comma == std::string::npos ? *te : te->substr(comma + 1)));
      if (last == "chunked") {
        Chunked(e);
      } else {
        e.body = s_.substr(pos_);
      }
      return e;
    }
    if (cl) {
      uint64_t length = 0;
      for (auto &h : headers) {
        if (h.first != "content-length") continue;
        uint64_t v = 0;
        // Nineteen digits stay below 2^64, so the sum cannot overflow.
        if (h.second.empty() || h.second.size() > 19) {
          e.headError = kInvalid;
          return e;
        }
        for (char c : h.second) {
          if (!Digit(c)) {
            e.headError = kInvalid;
            return e;
          }
          v = v * 10 + static_cast<uint64_t>(c - '0');
        }
        // cl points at the first such header, which sets length; later ones must equal it by
        // value, so "5" and "05" agree.
        if (&h.second != cl && v != length) {
          e.headError = kInvalid;
          return e;
        }
        length = v;
      }
      size_t have = s_.size() - pos_;
      e.body = s_.substr(pos_, length < have ? static_cast<size_t>(length) : have);
      // With length 10 and 4 bytes left, the body is those 4 bytes and the error follows them.
      if (length > have) e.bodyError = kCutOff;
      return e;
    }
    e.body = s_.substr(pos_);
    return e;
  }

 private:
  // A line without its line end; false when none ends before the data do.
  bool Line(std::string &line) {
    // A bare "\n" ends a line as well as "\r\n", and only one "\r" is dropped. The nl > pos_ test
    // keeps the look back inside this line.
    size_t nl = s_.find('\n', pos_);
    if (nl == std::string::npos) return false;
    size_t end = nl > pos_ && s_[nl - 1] == '\r' ? nl - 1 : nl;
    line = s_.substr(pos_, end - pos_);
    pos_ = nl + 1;
    return true;
  }

  // A framing line of the body that never ends: past 4096 bytes it is
  // malformed, before that the body was cut off.
  DWORD Unended() const { return s_.size() - pos_ > 4096 ? kInvalid : kCutOff; }

  // Starts with pos_ on the first body byte. Each round takes a size line, that many bytes and an
  // empty line; data already added stay in the body when a later step fails.
  void Chunked(Expected &e) {
    std::string line;
    for (;;) {
      if (!Line(line)) {
        e.bodyError = Unended();
        return;
      }
      // Without a ';' find gives npos and substr keeps the whole line; "1A;x" gives "1A", which is
      // 26.
      std::string digits = Trim(line.substr(0, line.find(';')));
      // Fifteen hex digits need at most 60 bits, so n cannot overflow.
      if (digits.empty() || digits.size() > 15) {
        e.bodyError = kInvalid;
        return;
      }
      uint64_t n = 0;
      for (char c : digits) {
        int d = Digit(c)                 ? c - '0'
                : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                         : -1;
        if (d < 0) {
          e.bodyError = kInvalid;
          return;
        }
        n = n * 16 + static_cast<uint64_t>(d);
      }
      if (n == 0) break;
      size_t have = s_.size() - pos_;
      if (n > have) {
        e.body += s_.substr(pos_);
        e.bodyError = kCutOff;
        return;
      }
      e.body += s_.substr(pos_, static_cast<size_t>(n));
      pos_ += static_cast<size_t>(n);
      if (!Line(line)) {
        e.bodyError = Unended();
        return;
      }
      if (!line.empty()) {
        e.bodyError = kInvalid;
        return;
      }
    }
    // Trailer lines are skipped unchecked, but the body is already complete here, so data ending
    // among them give a whole body with an error.
    for (;;) {  // trailers up to the empty line
      if (!Line(line)) {
        e.bodyError = Unended();
        return;
      }
      if (line.empty()) return;
    }
  }

  const std::string &s_;
  size_t pos_ = 0;
};

// ---------------------------------------------------------------- client

struct Server {
  int listener = -1;
  uint16_t port = 0;
  HINTERNET session = nullptr;
  Server() {
    listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The zeroed port lets the system choose a free one, which getsockname then reads back.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    Check(listener >= 0 && bind(listener, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0 &&
              listen(listener, 8) == 0 && getsockname(listener, reinterpret_cast<sockaddr *>(&a), &len) == 0,
          "a loopback listener");
    port = ntohs(a.sin_port);
    session = WinHttpOpen(u"fuzz", WINHTTP_ACCESS_TYPE_NO_PROXY, nullptr, nullptr, 0);
    Check(session != nullptr, "a session");
    WinHttpSetTimeouts(session, 5000, 5000, 5000, 5000);
  }
};

Server &TheServer() {
  static Server s;
  return s;
}

void WriteAll(int fd, const uint8_t *p, size_t n) {
  while (n > 0) {
    ssize_t w = write(fd, p, n);
    Check(w > 0, "the reply goes out");
    p += w;
    n -= static_cast<size_t>(w);
  }
}

// One thread plays both sides, so the order matters: the listen queue lets the client connect and
// send before accept, and the whole reply is written before the client is asked to receive it.
void RunOnce(const uint8_t *data, size_t size, const Expected &want, DWORD readSize) {
  Server &srv = TheServer();
  HINTERNET connection = WinHttpConnect(srv.session, u"127.0.0.1", srv.port, 0);
  HINTERNET request = WinHttpOpenRequest(connection, u"GET", u"/", nullptr, nullptr, nullptr, 0);
  Check(connection && request, "a request");
  Check(WinHttpSendRequest(request, nullptr, 0, nullptr, 0, 0, 0), "the request goes out");
  int peer = accept4(srv.listener, nullptr, nullptr, SOCK_CLOEXEC);
  Check(peer >= 0, "the server takes the connection");
  // The whole request first, so that closing sends no reset.
  std::string got;
  char buf[4096];
  while (got.find("\r\n\r\n") == std::string::npos) {
    ssize_t r = read(peer, buf, sizeof buf);
    Check(r > 0, "the request arrives");
    got.append(buf, static_cast<size_t>(r));
  }
  WriteAll(peer, data, size);
  // Ends the stream while peer stays open. A body without a length needs this end, and a cut-off
  // one is noticed by it.
  shutdown(peer, SHUT_WR);

  BOOL received = WinHttpReceiveResponse(request, nullptr);
  DWORD headError = received ? 0 : GetLastError();
  Check(headError == want.headError, "the head is judged as the reference judges it");
  if (received) {
    DWORD status = 0, length = sizeof status;
    Check(WinHttpQueryHeaders(request, WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER, nullptr,
                              &status, &length, nullptr) &&
              status == static_cast<DWORD>(want.status),
          "the status code");
    std::string body;
    std::vector<char> chunk(readSize);
    DWORD error = 0;
    for (;;) {
      DWORD n = 0;
      if (!WinHttpReadData(request, chunk.data(), readSize, &n)) {
        error = GetLastError();
        break;
      }
      if (n == 0) break;
      Check(n <= readSize, "a read fits its buffer");
      body.append(chunk.data(), n);
    }
    // Compared after a failed read too: the bytes before the error must still have been delivered.
    Check(body == want.body, "the body is the reference's");
    Check(error == want.bodyError, "the body ends as the reference's ends");
    if (error) {
      DWORD n = 0;
      Check(!WinHttpReadData(request, chunk.data(), readSize, &n) && GetLastError() == error,
            "a failed body stays failed");
    }
  }
  WinHttpCloseHandle(request);
  WinHttpCloseHandle(connection);
  close(peer);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  // Larger replies might reach the client in parts, and the 4096-byte rule
  // for unended lines would then depend on timing.
  if (size > 12000) return 0;
  const std::string bytes(reinterpret_cast<const char *>(data), size);
  const Expected want = Reply(bytes).Decode();
  // One-byte reads stop at every position inside chunks and at their borders, while the large ones
  // can span several; both must match the same expectation, each over a new connection.
  RunOnce(data, size, want, 1);
  RunOnce(data, size, want, 4096);
  return 0;
}
