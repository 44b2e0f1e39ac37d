/*
 * Implements a blocking HTTP/1.x client behind WinHTTP-style calls, over a socket with optional
 * TLS. Handles are numbers that a global table maps to shared session, connection and request
 * objects; settings are copied downwards when a child is opened, and the network connection
 * belongs to the request. A request is sent, optionally written to, then its response received,
 * and only after that can headers and body be read; its state field enforces this order. The body
 * passes through one buffer, where the framing code decides which bytes belong to it. Failures are
 * reported through the calling thread's last error.
 */
#include "platform/winhttp.h"

#include <arpa/inet.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/ssl.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/codepage.h"

namespace {

// Limits one reply head, line ends included. ReadHead starts a new count for each interim reply.
constexpr size_t kMaxHeadBytes = 64 * 1024;
constexpr size_t kReadBlock = 16 * 1024;

// Lets a function store the error and return in one statement; the false also converts to FALSE in
// functions that return BOOL.
bool Fail(DWORD error) {
  SetLastError(error);
  return false;
}

size_t Length16(const WCHAR *s) { return std::char_traits<char16_t>::length(s); }

// Folds only ASCII letters and does so by hand, so the result does not depend on the locale. Bytes
// from 0x80 up must match exactly.
bool EqualNoCase(const std::string &a, const std::string &b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

bool IsTokenChar(unsigned char c) {
  // This test must come first: strchr also finds the terminating NUL, so a zero byte would
  // otherwise count as one of the separators by accident. Taking the byte as unsigned keeps values
  // from 0x80 up from looking negative.
  if (c <= 0x20 || c >= 0x7F) return false;
  return std::strchr("()<>@,;:\\\"/[]?={}", c) == nullptr;
}

// The explicit test is needed because all_of is true for an empty range, and an empty verb or
// header name must be refused.
bool IsToken(const std::string &s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return IsTokenChar(c); });
}

// Strips spaces and tabs only. CR and LF stay in place, so a check for them after trimming still
// finds them.
std::string Trim(const std::string &s) {
  size_t b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return {};
  size_t e = s.find_last_not_of(" \t");
  return s.substr(b, e - b + 1);
}

// Waits in milliseconds as WinHTTP counts them: 0 and -1 are for ever.
int Wait(int ms) { return ms <= 0 ? kWaitForever : ms; }

// All in milliseconds. WinHttpSetTimeouts fills this by position, so the order of the fields must
// stay resolve, connect, send, receive. The default 0 for resolve becomes an endless wait through
// Wait.
struct Timeouts {
  int resolve = 0;
  int connect = 60000;
  int send = 30000;
  int receive = 30000;
};

struct Header {
  std::string name;
  std::string value;
};

// Finds the match with zero-based number nth. The counter drops only when the name matches: with
// nth 1 and two matching headers, the first lowers it to 0 and the second is returned. The pointer
// goes into the list and is lost when the list changes.
const Header *FindHeader(const std::vector<Header> &list, const std::string &name, DWORD nth = 0) {
  for (const Header &h : list) {
    if (EqualNoCase(h.name, name) && nth-- == 0) return &h;
  }
  return nullptr;
}

// Find compares this tag before its static cast, so each derived type must pass its own kind to
// Object.
enum class Kind { Session, Connection, Request };

struct Object {
  explicit Object(Kind k) : kind(k) {}
  virtual ~Object() = default;
  const Kind kind;
  std::mutex lock;  // one call at a time on a handle
  // Atomic because WinHttpCloseHandle sets it without holding the lock. Request calls test it
  // after taking the lock, since the handle may have been closed while they waited.
  std::atomic<bool> closed{false};
  Timeouts timeouts;
  std::string caFile;  // empty: the system's CA store
};

struct Session : Object {
  Session() : Object(Kind::Session) {}
  std::string agent;
};

// Holds only the target and copied settings, no socket. Its fields do not change after
// registration: the option and timeout calls refuse this kind.
struct Connection : Object {
  Connection() : Object(Kind::Connection) {}
  std::string agent;
  std::string host;
  INTERNET_PORT port = 0;
};

// Ready is before the first send, Sent allows writing and receiving, Reply allows queries and body
// reads. Broken covers a send in progress and any failed send or receive; a new send may start
// from it, on a fresh connection.
enum class State { Ready, Sent, Reply, Broken };
enum class Framing { Length, Chunked, Close };
// The cycle is Size, Data, DataEnd and back to Size for each chunk; a size of 0 leads to Trailer,
// which ends the body.
enum class Chunk { Size, Data, DataEnd, Trailer };

struct Request : Object {
  Request() : Object(Kind::Request) {}
  // Wipes the encoded credentials before the string gives its memory back. OPENSSL_cleanse is used
  // because a plain memset just before release may be optimised away.
  ~Request() override { OPENSSL_cleanse(authorization.data(), authorization.size()); }

  std::string agent, host, verb, path, version;
  INTERNET_PORT port = 0;
  bool secure = false;
  bool refresh = false;
  std::string accept;
  std::vector<Header> headers;
  std::string authorization;

  NetConnection net;
  State state = State::Ready;
  bool reusable = false;
  // The first failed write is remembered so that later writes fail alike, but the response can
  // still be received: a server may answer and close before it has read the whole body.
  DWORD writeError = ERROR_SUCCESS;

  // The reply.
  int status = 0;
  std::string replyVersion, reason;
  std::vector<std::string> rawLines;
  std::vector<Header> reply;

  // Its body: buffered bytes from the connection and the framing state.
  std::string in;
  // Bytes before this index are already used; the unread data runs from here to the end of the
  // buffer.
  size_t inPos = 0;
  bool eof = false;
  Framing framing = Framing::Close;
  Chunk chunk = Chunk::Size;
  // Bytes left in the body for Length, or in the current chunk for Chunked. Close framing does not
  // use it.
  uint64_t remaining = 0;
  bool done = false;
  // A body found malformed or cut off stays failed for every later read.
  DWORD bodyError = ERROR_SUCCESS;

  size_t Buffered() const { return in.size() - inPos; }
  // n must not exceed Buffered(). Once everything is used the buffer is emptied, so the next read
  // starts at its beginning.
  void Consume(size_t n) {
    inPos += n;
    if (inPos == in.size()) {
      in.clear();
      inPos = 0;
    }
  }
};

// Guards the table and the counter only. It is released before an object's own lock is taken, so a
// slow network call does not block handle lookups.
std::mutex g_handlesLock;
std::unordered_map<uintptr_t, std::shared_ptr<Object>> g_handles;
// Starts above zero so that no handle equals null, and only goes up: the first is 0x1000, the next
// 0x1010. A closed number is not given out again, so a stale handle fails instead of reaching a
// newer object.
uintptr_t g_nextHandle = 0x1000;

HINTERNET Register(std::shared_ptr<Object> object) {
  std::lock_guard<std::mutex> guard(g_handlesLock);
  uintptr_t id = g_nextHandle;
  g_nextHandle += 0x10;
  g_handles.emplace(id, std::move(object));
  return reinterpret_cast<HINTERNET>(id);
}

// Returns a shared reference, which keeps the object alive for the caller even if another thread
// closes the handle meanwhile.
std::shared_ptr<Object> FindObject(HINTERNET handle) {
  std::lock_guard<std::mutex> guard(g_handlesLock);
  auto it = g_handles.find(reinterpret_cast<uintptr_t>(handle));
  if (it == g_handles.end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  return it->second;
}

// The kind must match before the downcast, because static_pointer_cast checks nothing at run time.
// A handle of the wrong kind gets a different error from an unknown one.
template <class T>
std::shared_ptr<T> Find(HINTERNET handle, Kind kind) {
  auto object = FindObject(handle);
  if (!object) return nullptr;
  if (object->kind != kind) {
    SetLastError(ERROR_WINHTTP_INCORRECT_HANDLE_TYPE);
    return nullptr;
  }
  return std::static_pointer_cast<T>(object);
}

// The request target as it goes on the wire: bytes that may not appear in a
// request line are escaped.
std::string EscapePath(const std::string &path) {
  static const char hex[] = "0123456789ABCDEF";
  std::string out;
  // A target must start with a slash, except the lone asterisk: "a b" becomes "/a%20b".
  if (path.empty() || (path[0] != '/' && path != "*")) out = "/";
  for (unsigned char c : path) {
    // A percent sign passes unchanged, so a path that is already escaped is not escaped twice.
    // Each byte outside the range becomes three characters, for example 0xC3 becomes "%C3".
    if (c <= 0x20 || c >= 0x7F) {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// Spaces, slashes and line ends are refused because the name is copied into the Host header. The
// colon admits IPv6 addresses, given without brackets; HostHeader adds those.
bool ValidHost(const std::string &host) {
  if (host.empty()) return false;
  return std::all_of(host.begin(), host.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == ':';
  });
}

// Splits header text into lines and checks each; false on a bad line.
bool ParseHeaderLines(const std::string &text, std::vector<Header> *out) {
  // CR and LF each end a line, so a CR LF pair leaves an empty line that is skipped. For "A:
  // 1\r\nB: 2" the position goes 0, 5, 6 and then 11, past the length of 10, which ends the loop.
  // On failure the output may already hold earlier lines, so callers must drop it.
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(pos, end - pos);
    pos = end + 1;
    if (Trim(line).empty()) continue;
    size_t colon = line.find(':');
    if (colon == std::string::npos) return false;
    // Only the first colon separates, so a value such as "host:8080" keeps its own. A line that
    // starts with a space fails the token check below, so folded lines are not accepted here.
    Header h{line.substr(0, colon), Trim(line.substr(colon + 1))};
    if (!IsToken(h.name)) return false;
    for (unsigned char c : h.value) {
      if ((c < 0x20 && c != '\t') || c == 0x7F) return false;
    }
    out->push_back(std::move(h));
  }
  return true;
}

void AddHeaders(std::vector<Header> &list, std::vector<Header> lines) {
  for (Header &h : lines) list.push_back(std::move(h));
}

// The standard port for the scheme is left out. Host "::1" on port 8080 gives "[::1]:8080"; the
// brackets keep the address apart from the port.
std::string HostHeader(const Request &r) {
  std::string host = r.host.find(':') != std::string::npos ? "[" + r.host + "]" : r.host;
  INTERNET_PORT standard = r.secure ? INTERNET_DEFAULT_HTTPS_PORT : INTERNET_DEFAULT_HTTP_PORT;
  if (r.port != standard) host += ":" + std::to_string(r.port);
  return host;
}

// A header set by the caller takes the place of the default of the same name, whatever its letter
// case, so none of the defaults is sent twice. The agent, path and values must have been checked
// for line ends before they get here.
std::string BuildHead(const Request &r, DWORD totalLength) {
  auto has = [&](const char *name) { return FindHeader(r.headers, name) != nullptr; };
  std::string head = r.verb + " " + r.path + " " + r.version + "\r\n";
  if (!has("Host")) head += "Host: " + HostHeader(r) + "\r\n";
  if (!r.agent.empty() && !has("User-Agent")) head += "User-Agent: " + r.agent + "\r\n";
  if (!r.accept.empty() && !has("Accept")) head += "Accept: " + r.accept + "\r\n";
  if (r.refresh) {
    if (!has("Pragma")) head += "Pragma: no-cache\r\n";
    if (!has("Cache-Control")) head += "Cache-Control: no-cache\r\n";
  }
  if (!r.authorization.empty() && !has("Authorization")) {
    head += "Authorization: Basic " + r.authorization + "\r\n";
  }
  for (const Header &h : r.headers) head += h.name + ": " + h.value + "\r\n";
  // A caller that sends Transfer-Encoding frames the body itself, so no length is added. Without a
  // body, GET and HEAD get no length line, but a POST gets "Content-Length: 0" so that the server
  // knows nothing follows.
  if (!has("Content-Length") && !has("Transfer-Encoding") &&
      (totalLength > 0 || (r.verb != "GET" && r.verb != "HEAD"))) {
    head += "Content-Length: " + std::to_string(totalLength) + "\r\n";
  }
  head += "\r\n";
  return head;
}

// Connects first and adds TLS only for a secure request. On failure the half-open connection is
// left for WinHttpSendRequest to close.
DWORD OpenConnection(Request &r) {
  DWORD err = r.net.Connect(r.host, r.port, Wait(r.timeouts.resolve), Wait(r.timeouts.connect));
  if (err != ERROR_SUCCESS || !r.secure) return err;
  SSL_CTX *ctx = AcquireHttpsClientContext(r.caFile, &err);
  if (!ctx) return err;
  err = r.net.StartTlsClient(ctx, r.host, Wait(r.timeouts.connect));
  // Drops only the reference acquired here; OpenSSL gives each SSL object its own, so an
  // established session keeps the context alive.
  SSL_CTX_free(ctx);
  return err;
}

// Reads once from the connection into the reply buffer.
DWORD ReadMore(Request &r) {
  // After the end of the stream this succeeds without reading, so a caller that loops must test
  // eof itself or it would never stop.
  if (r.eof) return ERROR_SUCCESS;
  // Moves the unread bytes to the front only once more than half the buffer is used up, which
  // keeps copying rare. With 9000 of 16384 bytes used, the other 7384 are moved.
  if (r.inPos > 0 && r.inPos > r.in.size() / 2) {
    r.in.erase(0, r.inPos);
    r.inPos = 0;
  }
  size_t old = r.in.size();
  r.in.resize(old + kReadBlock);
  size_t got = 0;
  DWORD err = r.net.Receive(r.in.data() + old, kReadBlock, Wait(r.timeouts.receive), &got);
  // Cuts the block back to what arrived, on errors too; otherwise the filler zeros would be taken
  // for reply data.
  r.in.resize(old + got);
  if (err == ERROR_SUCCESS && got == 0) r.eof = true;
  return err;
}

// One line of the reply head, without its line end.
DWORD ReadLine(Request &r, std::string *line, size_t *headBytes) {
  for (;;) {
    size_t nl = r.in.find('\n', r.inPos);
    if (nl != std::string::npos) {
      size_t end = nl > r.inPos && r.in[nl - 1] == '\r' ? nl - 1 : nl;
      *line = r.in.substr(r.inPos, end - r.inPos);
      *headBytes += nl + 1 - r.inPos;
      r.Consume(nl + 1 - r.inPos);
      return *headBytes > kMaxHeadBytes ? ERROR_WINHTTP_INVALID_SERVER_RESPONSE : ERROR_SUCCESS;
    }
    // Checks the unfinished line as well, so a server that never sends a line end cannot make the
    // buffer grow without limit.
    if (*headBytes + r.Buffered() > kMaxHeadBytes) return ERROR_WINHTTP_INVALID_SERVER_RESPONSE;
    // If the stream ends before any byte of this head, the connection was lost; if it ends part
    // way, the response itself is bad.
    if (r.eof) {
      return *headBytes == 0 && r.Buffered() == 0 ? ERROR_WINHTTP_CONNECTION_ERROR
                                                  : ERROR_WINHTTP_INVALID_SERVER_RESPONSE;
    }
    DWORD err = ReadMore(r);
    if (err != ERROR_SUCCESS) return err;
  }
}

// Works by fixed positions: in "HTTP/1.1 200 OK" the version is at 0 to 7, the status at 9 to 11
// and the reason from 13. The request is changed only once the whole line has passed.
bool ParseStatusLine(Request &r, const std::string &line) {
  // HTTP/d.d SP ddd [SP reason]
  if (line.size() < 12 || line.compare(0, 5, "HTTP/") != 0 || line[6] != '.' || line[8] != ' ') {
    return false;
  }
  if (!isdigit(static_cast<unsigned char>(line[5])) || !isdigit(static_cast<unsigned char>(line[7]))) {
    return false;
  }
  int status = 0;
  for (int i = 9; i < 12; ++i) {
    if (!isdigit(static_cast<unsigned char>(line[i]))) return false;
    status = status * 10 + (line[i] - '0');
  }
  // Refuses a fourth digit, as in "2000". A line that stops after the status, or after the space
  // behind it, gives an empty reason.
  if (line.size() > 12 && line[12] != ' ') return false;
  r.status = status;
  r.replyVersion = line.substr(0, 8);
  r.reason = line.size() > 13 ? line.substr(13) : std::string();
  return true;
}

// Digits only, so signs and spaces fail. Nineteen digits reach at most 9999999999999999999, which
// fits in 64 bits; twenty could overflow. The output is untouched on failure.
bool ParseLength(const std::string &s, uint64_t *value) {
  if (s.empty() || s.size() > 19) return false;
  uint64_t v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + static_cast<uint64_t>(c - '0');
  }
  *value = v;
  return true;
}

DWORD ReadHead(Request &r) {
  for (;;) {
    // Clears whatever an interim reply or a failed attempt left, so that headers of two replies
    // are not mixed.
    r.rawLines.clear();
    r.reply.clear();
    size_t headBytes = 0;
    std::string line;
    DWORD err = ReadLine(r, &line, &headBytes);
    if (err != ERROR_SUCCESS) return err;
    if (!ParseStatusLine(r, line)) return ERROR_WINHTTP_INVALID_SERVER_RESPONSE;
    r.rawLines.push_back(line);
    for (;;) {
      err = ReadLine(r, &line, &headBytes);
      if (err != ERROR_SUCCESS) return err;
      if (line.empty()) break;
      if (line[0] == ' ' || line[0] == '\t') {
        // A folded line continues the header before it.
        if (r.reply.empty()) return ERROR_WINHTTP_INVALID_SERVER_RESPONSE;
        r.reply.back().value += " " + Trim(line);
        r.rawLines.back() += " " + Trim(line);
        continue;
      }
      size_t colon = line.find(':');
      // The token check also refuses a space before the colon, as in "Name : x".
      if (colon == std::string::npos || !IsToken(line.substr(0, colon))) {
        return ERROR_WINHTTP_INVALID_SERVER_RESPONSE;
      }
      r.reply.push_back({line.substr(0, colon), Trim(line.substr(colon + 1))});
      r.rawLines.push_back(line);
    }
    // Interim replies go by; the final one follows on the same connection.
    if (r.status >= 100 && r.status < 200 && r.status != 101) continue;
    return ERROR_SUCCESS;
  }
}

// Decides where the body ends and whether the connection may carry another request. The order of
// the tests matters: replies that have no body come first, then Transfer-Encoding, which overrides
// Content-Length, and reading to the close is the last resort.
DWORD SetUpBody(Request &r) {
  r.done = false;
  r.bodyError = ERROR_SUCCESS;
  r.chunk = Chunk::Size;
  r.remaining = 0;
  const Header *te = FindHeader(r.reply, "Transfer-Encoding");
  const Header *cl = FindHeader(r.reply, "Content-Length");
  const Header *conn = FindHeader(r.reply, "Connection");
  bool close = conn && EqualNoCase(Trim(conn->value), "close");
  bool keep = conn && EqualNoCase(Trim(conn->value), "keep-alive");
  // HTTP/1.1 connections persist unless the server says close; any other version persists only if
  // it says keep-alive.
  r.reusable = r.replyVersion == "HTTP/1.1" ? !close : keep;
  // These replies carry no body even when a length is given: the reply to HEAD states the size a
  // GET would return. Waiting for those bytes would hang.
  if (r.verb == "HEAD" || r.status == 204 || r.status == 304 || r.status < 200) {
    r.framing = Framing::Length;
    r.done = true;
  } else if (te) {
    // Length and chunks at once is how requests get smuggled: no reuse.
    if (cl) r.reusable = false;
    std::string codings = te->value;
    // Only the last coding decides the framing. "gzip, chunked" is read as chunks, and the caller
    // receives the data still compressed.
    size_t comma = codings.rfind(',');
    std::string last = Trim(comma == std::string::npos ? codings : codings.substr(comma + 1));
    r.framing = EqualNoCase(last, "chunked") ? Framing::Chunked : Framing::Close;
  } else if (cl) {
    uint64_t length = 0;
    if (!ParseLength(cl->value, &length)) return ERROR_WINHTTP_INVALID_SERVER_RESPONSE;
    // Starts at 1 because the first one is already parsed. Repeated lengths must agree: 5 and 5
    // pass, 5 and 7 make the response invalid.
    for (DWORD i = 1; const Header *more = FindHeader(r.reply, "Content-Length", i); ++i) {
      uint64_t other = 0;
      if (!ParseLength(more->value, &other) || other != length) return ERROR_WINHTTP_INVALID_SERVER_RESPONSE;
    }
    r.framing = Framing::Length;
    r.remaining = length;
    r.done = length == 0;
  } else {
    r.framing = Framing::Close;
  }
  // Here the close of the connection is what marks the end of the body, so nothing is left to
  // reuse.
  if (r.framing == Framing::Close) r.reusable = false;
  return ERROR_SUCCESS;
}

// Unlike ReadLine this never reads from the network. On false nothing is consumed, so the caller
// can fetch more and try the same line again.
bool TakeLine(Request &r, std::string *line) {
  size_t nl = r.in.find('\n', r.inPos);
  if (nl == std::string::npos) return false;
  size_t end = nl > r.inPos && r.in[nl - 1] == '\r' ? nl - 1 : nl;
  *line = r.in.substr(r.inPos, end - r.inPos);
  r.Consume(nl + 1 - r.inPos);
  return true;
}

// The size is hexadecimal and anything from a semicolon on is ignored: "1A;x=1" gives 1 * 16 + 10
// = 26. Fifteen digits are 60 bits, so the value cannot overflow.
bool ParseChunkSize(const std::string &line, uint64_t *size) {
  std::string digits = Trim(line.substr(0, line.find(';')));
  if (digits.empty() || digits.size() > 15) return false;
  uint64_t v = 0;
  for (char c : digits) {
    int d = (c >= '0' && c <= '9')   ? c - '0'
            : (c >= 'a' && c <= 'f') ? c - 'a' + 10
            : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                     : -1;
    if (d < 0) return false;
    v = v * 16 + static_cast<uint64_t>(d);
  }
  *size = v;
  return true;
}

DWORD MoveFraming(Request &r, size_t *ready);

// Moves the framing over what is buffered; *ready gets the body bytes that
// can be handed out now without reading.
DWORD Prepare(Request &r, size_t *ready) {
  *ready = 0;
  // Once an error is stored the framing is not touched again and no bytes are offered, since the
  // position in the stream can no longer be relied on.
  if (r.bodyError == ERROR_SUCCESS) r.bodyError = MoveFraming(r, ready);
  return r.bodyError;
}

// Steps through the framing until body bytes are at hand, the body ends or the buffer runs short.
// For chunks "5", "hello", "0" and a blank line: Size sets remaining to 5, Data offers 5 bytes,
// DataEnd takes the line end, Size reads 0, and Trailer ends at the blank line. Success with 0
// ready and done still false means that more must be read.
DWORD MoveFraming(Request &r, size_t *ready) {
  while (!r.done) {
    size_t have = r.Buffered();
    switch (r.framing) {
      case Framing::Length:
        if (r.remaining == 0) {
          r.done = true;
          // Inside the switch this continues the outer loop, which then sees done and stops.
          continue;
        }
        *ready = static_cast<size_t>(std::min<uint64_t>(r.remaining, have));
        return ERROR_SUCCESS;
      case Framing::Close:
        // Both conditions are needed: bytes still buffered belong to the body even after the
        // stream has ended.
        if (have == 0 && r.eof) {
          r.done = true;
          continue;
        }
        *ready = have;
        return ERROR_SUCCESS;
      case Framing::Chunked: {
        std::string line;
        if (r.chunk == Chunk::Data) {
          if (r.remaining == 0) {
            r.chunk = Chunk::DataEnd;
            continue;
          }
          *ready = static_cast<size_t>(std::min<uint64_t>(r.remaining, have));
          return ERROR_SUCCESS;
        }
        if (!TakeLine(r, &line)) {
          // A size or trailer line may take a while to arrive, but more than 4096 bytes without a
          // line end is refused, which bounds the buffer.
          if (r.Buffered() > 4096) return ERROR_WINHTTP_INVALID_SERVER_RESPONSE;
          return ERROR_SUCCESS;
        }
        if (r.chunk == Chunk::DataEnd) {
          // The data of a chunk must be followed by an empty line; anything else means that the
          // stated size was wrong.
          if (!line.empty()) return ERROR_WINHTTP_INVALID_SERVER_RESPONSE;
          r.chunk = Chunk::Size;
        } else if (r.chunk == Chunk::Size) {
          if (!ParseChunkSize(line, &r.remaining)) return ERROR_WINHTTP_INVALID_SERVER_RESPONSE;
          r.chunk = r.remaining == 0 ? Chunk::Trailer : Chunk::Data;
        } else if (line.empty()) {
          r.done = true;
        }
        continue;
      }
    }
  }
  return ERROR_SUCCESS;
}

void FinishBody(Request &r) {
  // Bytes after the end of the body are not ours: the connection goes.
  if (r.Buffered() > 0) r.reusable = false;
}

// Waits for body bytes; *ready 0 only at the end of the body.
DWORD Available(Request &r, size_t *ready) {
  // What is buffered is handed out before the end of the stream is looked at, so a body that is
  // cut off still delivers the bytes that arrived.
  for (;;) {
    DWORD err = Prepare(r, ready);
    if (err != ERROR_SUCCESS) return err;
    if (*ready > 0) return ERROR_SUCCESS;
    if (r.done) {
      FinishBody(r);
      return ERROR_SUCCESS;
    }
    if (r.eof) return r.bodyError = ERROR_WINHTTP_CONNECTION_ERROR;  // cut off before its end
    err = ReadMore(r);
    // A failed read, such as a time-out, is not stored in bodyError, so a later call tries the
    // connection again.
    if (err != ERROR_SUCCESS) return err;
  }
}

// Blocks until n bytes are copied or the body ends, so a short count with success means the end of
// the body or an error after some data.
DWORD ReadBody(Request &r, char *out, size_t n, size_t *got) {
  *got = 0;
  while (*got < n) {
    size_t ready = 0;
    DWORD err = Available(r, &ready);
    if (err != ERROR_SUCCESS) {
      r.reusable = false;
      // Bytes already copied have left the buffer, so they must be reported now. A stored body
      // error comes back on the next call.
      return *got > 0 ? ERROR_SUCCESS : err;
    }
    if (ready == 0) break;
    size_t take = std::min(ready, n - *got);
    std::memcpy(out + *got, r.in.data() + r.inPos, take);
    r.Consume(take);
    // Available promised no more than remaining, so this cannot go below zero.
    if (r.framing != Framing::Close) r.remaining -= take;
    *got += take;
  }
  // A body read to its last byte counts as ended even before the next call.
  size_t ready = 0;
  // Takes in a final chunk that is already buffered, without waiting for the network, so that the
  // next send can reuse the connection. An error found here is kept and reported by the next read.
  if (!r.done && Prepare(r, &ready) == ERROR_SUCCESS && r.done) FinishBody(r);
  return ERROR_SUCCESS;
}

// Output takes four characters for every three bytes begun, plus the NUL that EVP_EncodeBlock
// writes: 5 bytes need 4 * 2 + 1 = 9. The resize then drops the NUL and leaves 8.
std::string Base64(const std::string &s) {
  std::string out(4 * ((s.size() + 2) / 3) + 1, '\0');
  int n = EVP_EncodeBlock(reinterpret_cast<unsigned char *>(out.data()),
                          reinterpret_cast<const unsigned char *>(s.data()), static_cast<int>(s.size()));
  out.resize(static_cast<size_t>(n));
  return out;
}

// The text a query asks for; false with the error when there is none.
bool QueryText(Request &r, DWORD level, const WCHAR *name, DWORD *index, std::string *text) {
  switch (level) {
    case WINHTTP_QUERY_STATUS_CODE: *text = std::to_string(r.status); return true;
    case WINHTTP_QUERY_STATUS_TEXT: *text = r.reason; return true;
    case WINHTTP_QUERY_VERSION: *text = r.replyVersion; return true;
    case WINHTTP_QUERY_RAW_HEADERS:
    case WINHTTP_QUERY_RAW_HEADERS_CRLF: {
      // Each line ends with a NUL (or CR LF), and one more ends the list.
      std::string sep = level == WINHTTP_QUERY_RAW_HEADERS ? std::string(1, '\0') : std::string("\r\n");
      text->clear();
      for (const std::string &line : r.rawLines) *text += line + sep;
      *text += sep;
      return true;
    }
    default: break;
  }
  std::string header;
  switch (level) {
    case WINHTTP_QUERY_CONTENT_TYPE: header = "Content-Type"; break;
    case WINHTTP_QUERY_CONTENT_LENGTH: header = "Content-Length"; break;
    case WINHTTP_QUERY_TRANSFER_ENCODING: header = "Transfer-Encoding"; break;
    case WINHTTP_QUERY_CUSTOM:
      if (!name || !*name) return Fail(ERROR_INVALID_PARAMETER);
      header = Utf16ToUtf8(name);
      break;
    default: return Fail(ERROR_WINHTTP_INVALID_QUERY_REQUEST);
  }
  // Without an index the first header of that name is returned.
  const Header *h = FindHeader(r.reply, header, index ? *index : 0);
  if (!h) return Fail(ERROR_WINHTTP_HEADER_NOT_FOUND);
  *text = h->value;
  return true;
}

}  // namespace

HINTERNET WinHttpOpen(const WCHAR *userAgent, DWORD accessType, const WCHAR *proxyName,
                      const WCHAR *proxyBypass, DWORD flags) {
  (void)proxyBypass;
  // These access types all lead to a direct connection. A named proxy or any flag is refused
  // instead of silently ignored.
  bool direct = accessType == WINHTTP_ACCESS_TYPE_DEFAULT_PROXY ||
                accessType == WINHTTP_ACCESS_TYPE_NO_PROXY ||
                accessType == WINHTTP_ACCESS_TYPE_AUTOMATIC_PROXY;
  if (!direct || (proxyName && *proxyName) || flags != 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto session = std::make_shared<Session>();
  session->agent = Utf16ToUtf8(userAgent);
  // The agent goes into the request head as it is, so a line end in it would start a header of its
  // own.
  if (session->agent.find_first_of("\r\n") != std::string::npos) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return Register(session);
}

// Values of 0 and -1 mean no limit. On a session they apply only to connections opened afterwards,
// since each child has its own copy; on a request they apply to its next waits.
BOOL WinHttpSetTimeouts(HINTERNET handle, int resolveMs, int connectMs, int sendMs, int receiveMs) {
  if (resolveMs < -1 || connectMs < -1 || sendMs < -1 || receiveMs < -1) {
    return Fail(ERROR_INVALID_PARAMETER);
  }
  auto object = FindObject(handle);
  if (!object) return FALSE;
  if (object->kind == Kind::Connection) return Fail(ERROR_WINHTTP_INCORRECT_HANDLE_TYPE);
  std::lock_guard<std::mutex> guard(object->lock);
  object->timeouts = {resolveMs, connectMs, sendMs, receiveMs};
  return TRUE;
}

// No network traffic happens here; the connection is made when a request is sent, so an
// unreachable server shows up only then.
HINTERNET WinHttpConnect(HINTERNET sessionHandle, const WCHAR *serverName, INTERNET_PORT port,
                         DWORD reserved) {
  auto session = Find<Session>(sessionHandle, Kind::Session);
  if (!session) return nullptr;
  if (!serverName || !*serverName || reserved != 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto connection = std::make_shared<Connection>();
  connection->host = Utf16ToUtf8(serverName);
  if (!ValidHost(connection->host)) {
    SetLastError(ERROR_WINHTTP_INVALID_URL);
    return nullptr;
  }
  connection->port = port;
  {
    // Another thread may be changing these settings, so they are copied together under the
    // session's lock.
    std::lock_guard<std::mutex> guard(session->lock);
    connection->agent = session->agent;
    connection->timeouts = session->timeouts;
    connection->caFile = session->caFile;
  }
  return Register(connection);
}

HINTERNET WinHttpOpenRequest(HINTERNET connectionHandle, const WCHAR *verb, const WCHAR *objectName,
                             const WCHAR *version, const WCHAR *referrer, const WCHAR **acceptTypes,
                             DWORD flags) {
  auto connection = Find<Connection>(connectionHandle, Kind::Connection);
  if (!connection) return nullptr;
  auto request = std::make_shared<Request>();
  request->verb = verb && *verb ? Utf16ToUtf8(verb) : "GET";
  request->version = version && *version ? Utf16ToUtf8(version) : "HTTP/1.1";
  // Both end up in the request line, where a space or line end would break it up. The token check
  // covers the verb and the fixed choice covers the version.
  if (!IsToken(request->verb) || (request->version != "HTTP/1.1" && request->version != "HTTP/1.0")) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  request->path = EscapePath(objectName ? Utf16ToUtf8(objectName) : "/");
  request->secure = (flags & WINHTTP_FLAG_SECURE) != 0;
  request->refresh = (flags & WINHTTP_FLAG_REFRESH) != 0;
  // Read without the connection's lock because nothing changes these fields once it is registered.
  request->host = connection->host;
  request->port = connection->port != INTERNET_DEFAULT_PORT
                      ? connection->port
                      : (request->secure ? INTERNET_DEFAULT_HTTPS_PORT : INTERNET_DEFAULT_HTTP_PORT);
  request->agent = connection->agent;
  request->timeouts = connection->timeouts;
  request->caFile = connection->caFile;
  // The list ends with a null pointer. Entries are joined into one header, so "text/html" and
  // "text/plain" give "text/html, text/plain".
  for (const WCHAR **type = acceptTypes; type && *type; ++type) {
    std::string t = Trim(Utf16ToUtf8(*type));
    if (t.empty()) continue;
    if (t.find_first_of("\r\n") != std::string::npos) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return nullptr;
    }
    request->accept += (request->accept.empty() ? "" : ", ") + t;
  }
  if (referrer && *referrer) {
    std::vector<Header> lines;
    // Goes through the header parser so that the same checks apply. Exactly one line must come
    // back; a line end inside the referrer would otherwise add a second header.
    if (!ParseHeaderLines("Referer: " + Utf16ToUtf8(referrer), &lines) || lines.size() != 1) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return nullptr;
    }
    AddHeaders(request->headers, std::move(lines));
  }
  return Register(request);
}

BOOL WinHttpAddRequestHeaders(HINTERNET handle, const WCHAR *headers, DWORD length, DWORD modifiers) {
  auto r = Find<Request>(handle, Kind::Request);
  if (!r) return FALSE;
  if (!headers) return Fail(ERROR_INVALID_PARAMETER);
  // A length of -1 means the text ends at its NUL. Otherwise the text ends at the first NUL within
  // the length, or at the length itself.
  size_t n = length == static_cast<DWORD>(-1) ? Length16(headers)
                                              : std::find(headers, headers + length, u'\0') - headers;
  std::vector<Header> lines;
  if (!ParseHeaderLines(Utf16ToUtf8(headers, n), &lines)) return Fail(ERROR_WINHTTP_INVALID_HEADER);
  if (lines.empty()) return Fail(ERROR_INVALID_PARAMETER);
  std::lock_guard<std::mutex> guard(r->lock);
  if (r->closed) return Fail(ERROR_WINHTTP_OPERATION_CANCELLED);
  bool replace = (modifiers & WINHTTP_ADDREQ_FLAG_REPLACE) != 0;
  bool add = (modifiers & WINHTTP_ADDREQ_FLAG_ADD) != 0;
  bool ifNew = (modifiers & WINHTTP_ADDREQ_FLAG_ADD_IF_NEW) != 0;
  // Every line is checked before any is applied.
  for (const Header &h : lines) {
    bool present = FindHeader(r->headers, h.name) != nullptr;
    if (ifNew && present) return Fail(ERROR_WINHTTP_HEADER_ALREADY_EXISTS);
    // Replace without add demands that the header exists; together with add, a missing one is
    // simply appended.
    if (replace && !add && !present) return Fail(ERROR_WINHTTP_HEADER_NOT_FOUND);
  }
  for (Header &h : lines) {
    if (!replace) {
      r->headers.push_back(std::move(h));
      continue;
    }
    auto same = [&](const Header &x) { return EqualNoCase(x.name, h.name); };
    auto first = std::find_if(r->headers.begin(), r->headers.end(), same);
    if (first == r->headers.end()) {
      if (!h.value.empty()) r->headers.push_back(std::move(h));
      continue;
    }
    // The first match keeps its place and later ones are removed: replacing X with 9 in X: 1, Y:
    // 2, X: 3 leaves X: 9, Y: 2. An empty value deletes the header altogether.
    size_t at = static_cast<size_t>(first - r->headers.begin());
    r->headers.erase(std::remove_if(r->headers.begin() + static_cast<long>(at) + 1, r->headers.end(), same),
                     r->headers.end());
    if (h.value.empty()) {
      r->headers.erase(r->headers.begin() + static_cast<long>(at));
    } else {
      r->headers[at].value = std::move(h.value);
    }
  }
  return TRUE;
}

BOOL WinHttpSendRequest(HINTERNET handle, const WCHAR *headers, DWORD headersLength, LPVOID optional,
                        DWORD optionalLength, DWORD totalLength, DWORD_PTR context) {
  (void)context;
  auto r = Find<Request>(handle, Kind::Request);
  if (!r) return FALSE;
  if (optionalLength > 0 && !optional) return Fail(ERROR_INVALID_PARAMETER);
  // Must happen before the lock below, because the called function takes the same lock and
  // std::mutex cannot be locked twice by one thread. Headers added here stay on the request for
  // later sends.
  if (headers && headersLength != 0 &&
      !WinHttpAddRequestHeaders(handle, headers, headersLength, WINHTTP_ADDREQ_FLAG_ADD)) {
    return FALSE;
  }
  std::lock_guard<std::mutex> guard(r->lock);
  if (r->closed) return Fail(ERROR_WINHTTP_OPERATION_CANCELLED);
  // A connection is kept only after a reply that was read to its end.
  bool keep = r->state == State::Ready || (r->state == State::Reply && r->done && r->reusable);
  if (!keep || !r->net.Idle()) r->net.Close();
  // Set before anything can fail, so that every error return leaves a request that refuses reads
  // until it is sent again.
  r->state = State::Broken;
  r->writeError = ERROR_SUCCESS;
  r->in.clear();
  r->inPos = 0;
  r->eof = false;
  r->rawLines.clear();
  r->reply.clear();
  // The announced length covers data still to come: a total of 100 with 20 bytes given here leaves
  // 80 for WinHttpWriteData. A total of 0 with 20 bytes announces 20.
  std::string head = BuildHead(*r, std::max(totalLength, optionalLength));
  // Head and first body bytes share one buffer, so a second attempt sends exactly the same data.
  if (optionalLength > 0) head.append(static_cast<const char *>(optional), optionalLength);
  // Runs at most twice. A retry is allowed only for a kept connection, and since that one has been
  // closed the second pass opens a new one.
  for (int attempt = 0;; ++attempt) {
    bool reused = r->net.IsOpen();
    DWORD err = reused ? ERROR_SUCCESS : OpenConnection(*r);
    if (err == ERROR_SUCCESS) err = r->net.SendAll(head.data(), head.size(), Wait(r->timeouts.send), nullptr);
    if (err == ERROR_SUCCESS) break;
    r->net.Close();
    // A kept connection the server dropped meanwhile: once more on a new one.
    if (reused && attempt == 0 && err == ERROR_WINHTTP_CONNECTION_ERROR) continue;
    return Fail(err);
  }
  r->state = State::Sent;
  return TRUE;
}

// Sends the bytes exactly as given, so a caller that chose chunked transfer must write the chunk
// sizes itself.
BOOL WinHttpWriteData(HINTERNET handle, LPCVOID buffer, DWORD bytes, DWORD *written) {
  auto r = Find<Request>(handle, Kind::Request);
  if (!r) return FALSE;
  if (written) *written = 0;
  if (bytes > 0 && !buffer) return Fail(ERROR_INVALID_PARAMETER);
  std::lock_guard<std::mutex> guard(r->lock);
  if (r->closed) return Fail(ERROR_WINHTTP_OPERATION_CANCELLED);
  if (r->state != State::Sent) return Fail(ERROR_WINHTTP_INCORRECT_HANDLE_STATE);
  if (r->writeError != ERROR_SUCCESS) return Fail(r->writeError);
  size_t sent = 0;
  DWORD err = r->net.SendAll(buffer, bytes, Wait(r->timeouts.send), &sent);
  // Reported on failure too, so the caller learns how much went out before the error.
  if (written) *written = static_cast<DWORD>(sent);
  if (err != ERROR_SUCCESS) {
    r->writeError = err;
    return Fail(err);
  }
  return TRUE;
}

BOOL WinHttpReceiveResponse(HINTERNET handle, LPVOID reserved) {
  (void)reserved;
  auto r = Find<Request>(handle, Kind::Request);
  if (!r) return FALSE;
  std::lock_guard<std::mutex> guard(r->lock);
  if (r->closed) return Fail(ERROR_WINHTTP_OPERATION_CANCELLED);
  if (r->state != State::Sent) return Fail(ERROR_WINHTTP_INCORRECT_HANDLE_STATE);
  DWORD err = ReadHead(*r);
  if (err == ERROR_SUCCESS) err = SetUpBody(*r);
  if (err != ERROR_SUCCESS) {
    r->net.Close();
    r->state = State::Broken;
    return Fail(err);
  }
  // Must come after SetUpBody, which sets reusable anew. A request body that was not sent in full
  // leaves the connection unfit for another request.
  if (r->writeError != ERROR_SUCCESS) r->reusable = false;
  r->state = State::Reply;
  return TRUE;
}

BOOL WinHttpQueryHeaders(HINTERNET handle, DWORD infoLevel, const WCHAR *name, LPVOID buffer,
                         DWORD *bufferLength, DWORD *index) {
  auto r = Find<Request>(handle, Kind::Request);
  if (!r) return FALSE;
  if (!bufferLength) return Fail(ERROR_INVALID_PARAMETER);
  std::lock_guard<std::mutex> guard(r->lock);
  if (r->closed) return Fail(ERROR_WINHTTP_OPERATION_CANCELLED);
  if (r->state != State::Reply) return Fail(ERROR_WINHTTP_INCORRECT_HANDLE_STATE);
  // The upper 16 bits hold the conversion flags and the lower 16 the item asked for.
  DWORD modifiers = infoLevel & 0xFFFF0000u;
  DWORD level = infoLevel & 0xFFFFu;
  if (modifiers & ~(WINHTTP_QUERY_FLAG_NUMBER | WINHTTP_QUERY_FLAG_NUMBER64)) {
    return Fail(ERROR_WINHTTP_INVALID_QUERY_REQUEST);
  }
  std::string text;
  if (!QueryText(*r, level, name, index, &text)) return FALSE;
  if (modifiers) {
    bool wide = (modifiers & WINHTTP_QUERY_FLAG_NUMBER64) != 0;
    DWORD need = wide ? 8 : 4;
    uint64_t value = 0;
    std::string digits = Trim(text);
    // Without the 64-bit flag the value must fit a DWORD: 4294967295 passes and 4294967296 fails.
    // If both number flags are set, the 64-bit form is used.
    if (!ParseLength(digits, &value) || (!wide && value > 0xFFFFFFFFu)) {
      return Fail(ERROR_WINHTTP_INVALID_SERVER_RESPONSE);
    }
    if (!buffer || *bufferLength < need) {
      *bufferLength = need;
      return Fail(ERROR_INSUFFICIENT_BUFFER);
    }
    if (wide) {
      // Copied bytewise because the caller's buffer need not be aligned for the number.
      std::memcpy(buffer, &value, 8);
    } else {
      DWORD v = static_cast<DWORD>(value);
      std::memcpy(buffer, &v, 4);
    }
    *bufferLength = need;
  } else {
    std::u16string wide = Utf8ToUtf16(text);
    // Counted in bytes with the NUL: "OK" needs (2 + 1) * 2 = 6. On success the length reported
    // leaves the NUL out, so it becomes 4.
    DWORD need = static_cast<DWORD>((wide.size() + 1) * sizeof(WCHAR));
    if (!buffer || *bufferLength < need) {
      *bufferLength = need;
      return Fail(ERROR_INSUFFICIENT_BUFFER);
    }
    std::memcpy(buffer, wide.c_str(), need);
    *bufferLength = need - sizeof(WCHAR);
  }
  // Moves on only after success. A call repeated with a larger buffer gets the same header, and a
  // loop with the index visits repeated headers until none is found.
  if (index) ++*index;
  return TRUE;
}

// Waits until body bytes are buffered; 0 with success means the end of the body. Nothing is
// consumed, so the bytes are still there for WinHttpReadData.
BOOL WinHttpQueryDataAvailable(HINTERNET handle, DWORD *available) {
  auto r = Find<Request>(handle, Kind::Request);
  if (!r) return FALSE;
  if (available) *available = 0;
  std::lock_guard<std::mutex> guard(r->lock);
  if (r->closed) return Fail(ERROR_WINHTTP_OPERATION_CANCELLED);
  if (r->state != State::Reply) return Fail(ERROR_WINHTTP_INCORRECT_HANDLE_STATE);
  size_t ready = 0;
  DWORD err = Available(*r, &ready);
  if (err != ERROR_SUCCESS) {
    r->reusable = false;
    return Fail(err);
  }
  if (available) *available = static_cast<DWORD>(std::min<size_t>(ready, 0xFFFFFFFFu));
  return TRUE;
}

BOOL WinHttpReadData(HINTERNET handle, LPVOID buffer, DWORD bytes, DWORD *read) {
  auto r = Find<Request>(handle, Kind::Request);
  if (!r) return FALSE;
  if (read) *read = 0;
  if (bytes > 0 && !buffer) return Fail(ERROR_INVALID_PARAMETER);
  std::lock_guard<std::mutex> guard(r->lock);
  if (r->closed) return Fail(ERROR_WINHTTP_OPERATION_CANCELLED);
  if (r->state != State::Reply) return Fail(ERROR_WINHTTP_INCORRECT_HANDLE_STATE);
  size_t got = 0;
  DWORD err = ReadBody(*r, static_cast<char *>(buffer), bytes, &got);
  if (read) *read = static_cast<DWORD>(got);
  // TRUE with 0 bytes read marks the end of the body when the buffer was not empty.
  return err == ERROR_SUCCESS ? TRUE : Fail(err);
}

BOOL WinHttpSetOption(HINTERNET handle, DWORD option, LPVOID buffer, DWORD length) {
  auto object = FindObject(handle);
  if (!object) return FALSE;
  if (option == WINHTTP_OPTION_TRUSTED_CA_FILE) {
    if (object->kind == Kind::Connection) return Fail(ERROR_WINHTTP_INCORRECT_HANDLE_TYPE);
    if (length > 0 && !buffer) return Fail(ERROR_INVALID_PARAMETER);
    const auto *path = static_cast<const WCHAR *>(buffer);
    // The length counts characters, not bytes, and must leave out the terminator: a NUL anywhere
    // within it is refused.
    if (std::find(path, path + length, u'\0') != path + length) return Fail(ERROR_INVALID_PARAMETER);
    std::string file = Utf16ToUtf8(path, length);
    std::lock_guard<std::mutex> guard(object->lock);
    if (object->closed) return Fail(ERROR_WINHTTP_OPERATION_CANCELLED);
    if (object->kind == Kind::Request && file != object->caFile) {
      // A kept connection was trusted by the old setting.
      static_cast<Request *>(object.get())->net.Close();
    }
    object->caFile = std::move(file);
    return TRUE;
  }
  if (option != WINHTTP_OPTION_AUTOLOGON_POLICY) return Fail(ERROR_WINHTTP_INVALID_OPTION);
  if (object->kind != Kind::Request) return Fail(ERROR_WINHTTP_INCORRECT_HANDLE_TYPE);
  if (!buffer || length != sizeof(DWORD)) return Fail(ERROR_INVALID_PARAMETER);
  DWORD level;
  std::memcpy(&level, buffer, sizeof level);
  // The level is checked but changes no state. BuildHead adds credentials of its own only after
  // WinHttpSetCredentials has stored them.
  if (level > WINHTTP_AUTOLOGON_SECURITY_LEVEL_HIGH) return Fail(ERROR_INVALID_PARAMETER);
  return TRUE;
}

// Stores the credentials for the next send; BuildHead then adds them without waiting for the
// server to ask, unless the caller has set an Authorization header.
BOOL WinHttpSetCredentials(HINTERNET handle, DWORD target, DWORD scheme, const WCHAR *user,
                           const WCHAR *password, LPVOID params) {
  auto r = Find<Request>(handle, Kind::Request);
  if (!r) return FALSE;
  if (!user || params) return Fail(ERROR_INVALID_PARAMETER);
  std::lock_guard<std::mutex> guard(r->lock);
  if (r->closed) return Fail(ERROR_WINHTTP_OPERATION_CANCELLED);
  // Basic credentials are readable by anyone on the path: only over TLS.
  if (target != WINHTTP_AUTH_TARGET_SERVER || scheme != WINHTTP_AUTH_SCHEME_BASIC || !r->secure) {
    return Fail(ERROR_NOT_SUPPORTED);
  }
  std::string pair = Utf16ToUtf8(user) + ":" + Utf16ToUtf8(password);
  // Wipes the old value before the assignment, which may release its memory; the joined plain text
  // is wiped below, once encoded.
  OPENSSL_cleanse(r->authorization.data(), r->authorization.size());
  r->authorization = Base64(pair);
  OPENSSL_cleanse(pair.data(), pair.size());
  return TRUE;
}

// Closing a session or connection leaves the objects opened from it usable, because they hold
// copies and no link to their parent.
BOOL WinHttpCloseHandle(HINTERNET handle) {
  std::shared_ptr<Object> object;
  {
    std::lock_guard<std::mutex> guard(g_handlesLock);
    auto it = g_handles.find(reinterpret_cast<uintptr_t>(handle));
    if (it == g_handles.end()) return Fail(ERROR_INVALID_HANDLE);
    // Taken out of the table under its lock, so of two threads closing the same handle only one
    // succeeds and the other gets an invalid handle error.
    object = std::move(it->second);
    g_handles.erase(it);
  }
  object->closed = true;  // a call that found the handle just before gives up
  if (object->kind == Kind::Request) {
    auto *r = static_cast<Request *>(object.get());
    // Does not wait for the lock, because its holder may be blocked on the network for as long as
    // its time-out allows. If the lock is free no call is using the connection and it can be
    // closed here.
    if (r->lock.try_lock()) {
      r->net.Close();
      r->lock.unlock();
    } else {
      r->net.Abort();  // the call in progress ends and drops the last reference
    }
  }
  return TRUE;
}
