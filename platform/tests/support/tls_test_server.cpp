/*
 * Runs a small HTTP/1.1 server on the loopback address, over TLS or plain, that answers from a
 * scripted list and records what it was sent. One thread accepts, and each connection gets a
 * worker that reads a request, picks the next reply, stores the request and then answers, until
 * either side ends the connection. The script, the records, the live connections and the stop flag
 * are shared under one lock, with one condition variable for both new requests and stopping.
 * Certificates are made on the spot by a test authority, whose own certificate goes to a file for
 * clients to trust.
 */
#include "platform/tests/support/tls_test_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <openssl/bn.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "platform/netconn.h"

namespace testsupport {
namespace {

constexpr int kIoMs = 10000;

void Check(bool ok, const char *what) {
  if (!ok) {
    ERR_print_errors_fp(stderr);
    throw std::runtime_error(std::string("test server: ") + what);
  }
}

EVP_PKEY *NewKey() {
  EVP_PKEY *key = EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256");
  Check(key != nullptr, "key generation");
  return key;
}

// value is in OpenSSL's configuration syntax. X509_add_ext stores a copy, so the extension made
// here is freed.
void AddExtension(X509 *cert, X509V3_CTX *ctx, int nid, const std::string &value) {
  X509_EXTENSION *ext = X509V3_EXT_conf_nid(nullptr, ctx, nid, value.c_str());
  Check(ext != nullptr, "certificate extension");
  X509_add_ext(cert, ext, -1);
  X509_EXTENSION_free(ext);
}

// A certificate for key, signed by the issuer (itself when issuer is null).
X509 *NewCertificate(EVP_PKEY *key, const std::string &commonName, X509 *issuer, EVP_PKEY *issuerKey,
                     const std::vector<std::string> &names) {
  X509 *cert = X509_new();
  Check(cert != nullptr, "certificate");
  // The field counts from zero: 2 means version 3, the one that allows extensions.
  X509_set_version(cert, 2);
  BIGNUM *serial = BN_new();
  BN_rand(serial, 63, BN_RAND_TOP_ANY, BN_RAND_BOTTOM_ANY);
  BN_to_ASN1_INTEGER(serial, X509_get_serialNumber(cert));
  BN_free(serial);
  X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert), 2 * 86400);
  X509_set_pubkey(cert, key);
  X509_NAME *subject = X509_get_subject_name(cert);
  X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_UTF8,
                             reinterpret_cast<const unsigned char *>(commonName.c_str()), -1, -1, 0);
  X509_set_issuer_name(cert, issuer ? X509_get_subject_name(issuer) : subject);
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  // Tells the extension code which certificates to take key identifiers from. The public key is
  // already set, because "hash" is computed from it, and "keyid:always" copies the identifier that
  // the issuer got the same way.
  X509V3_set_ctx(&ctx, issuer ? issuer : cert, cert, nullptr, nullptr, 0);
  AddExtension(cert, &ctx, NID_subject_key_identifier, "hash");
  if (!issuer) {
    AddExtension(cert, &ctx, NID_basic_constraints, "critical,CA:TRUE");
    AddExtension(cert, &ctx, NID_key_usage, "critical,keyCertSign,cRLSign");
  } else {
    AddExtension(cert, &ctx, NID_authority_key_identifier, "keyid:always");
    AddExtension(cert, &ctx, NID_basic_constraints, "critical,CA:FALSE");
    AddExtension(cert, &ctx, NID_key_usage, "critical,digitalSignature");
    AddExtension(cert, &ctx, NID_ext_key_usage, "serverAuth");
    std::string san;
    for (const std::string &name : names) {
      unsigned char ip[4];
      bool isIp = inet_pton(AF_INET, name.c_str(), ip) == 1;
      san += (san.empty() ? "" : ",") + std::string(isIp ? "IP:" : "DNS:") + name;
    }
    if (!san.empty()) AddExtension(cert, &ctx, NID_subject_alt_name, san);
  }
  // Signed last, since the signature covers all the fields and extensions above. Without an issuer
  // key the certificate is signed with its own.
  Check(X509_sign(cert, issuerKey ? issuerKey : key, EVP_sha256()) > 0, "signing");
  return cert;
}

const char *Reason(int status) {
  switch (status) {
    case 200: return "OK";
    case 404: return "Not Found";
    case 449: return "Retry With";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
  }
}

bool EqualNoCase(const std::string &a, const std::string &b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

std::string Trim(const std::string &s) {
  size_t b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

// Reads from a connection on demand, keeping what came but was not used.
struct Reader {
  NetConnection &conn;
  std::string in;

  bool More() {
    char buf[16384];
    size_t got = 0;
    if (conn.Receive(buf, sizeof buf, kIoMs, &got) != ERROR_SUCCESS || got == 0) return false;
    in.append(buf, got);
    return true;
  }
  // A line with its CR LF (kept in *raw), false at the end of the stream.
  bool Line(std::string *line, std::string *raw) {
    for (;;) {
      size_t end = in.find("\r\n");
      if (end != std::string::npos) {
        *line = in.substr(0, end);
        if (raw) *raw += in.substr(0, end + 2);
        in.erase(0, end + 2);
        return true;
      }
      // Bounds a line that never ends: past 65536 buffered bytes without a CR LF, reading stops.
      if (in.size() > 65536 || !More()) return false;
    }
  }
  // Appends to *out only when all n bytes have come; on failure they stay in the buffer.
  bool Bytes(size_t n, std::string *out) {
    while (in.size() < n) {
      if (!More()) return false;
    }
    *out += in.substr(0, n);
    in.erase(0, n);
    return true;
  }
};

bool ReadChunked(Reader &reader, RecordedRequest &rec) {
  for (;;) {
    std::string line;
    if (!reader.Line(&line, &rec.rawBody)) return false;
    // An extension after ';' is dropped, so "1a;x=y" gives "1a", a chunk of 26 bytes.
    std::string digits = Trim(line.substr(0, line.find(';')));
    // 15 hex digits are at most 60 bits, so neither stoull nor the size + 2 below can overflow.
    if (digits.empty() || digits.size() > 15 ||
        digits.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
      return false;
    }
    size_t size = std::stoull(digits, nullptr, 16);
    if (size == 0) {
      for (;;) {
        if (!reader.Line(&line, &rec.rawBody)) return false;
        if (line.empty()) return true;
      }
    }
    rec.chunkSizeLines.push_back(line);
    rec.chunkSizes.push_back(size);
    std::string data;
    // Takes the CR LF after the data in the same read. rawBody gets it as it came, before the
    // check, while body gets the first size bytes alone.
    if (!reader.Bytes(size + 2, &data)) return false;
    rec.rawBody += data;
    if (data.compare(size, 2, "\r\n") != 0) return false;
    rec.body.append(data, 0, size);
  }
}

}  // namespace

TestCa::TestCa(const std::string &commonName) {
  key_ = NewKey();
  cert_ = NewCertificate(key_, commonName, nullptr, nullptr, {});
  Check(dir_.Ok(), "temporary folder");
  certFile_ = dir_ / "ca.pem";
  FILE *f = std::fopen(certFile_.c_str(), "w");
  Check(f != nullptr, "CA file");
  PEM_write_X509(f, cert_);
  std::fclose(f);
}

TestCa::~TestCa() {
  X509_free(cert_);
  EVP_PKEY_free(key_);
}

// Makes a new key and certificate on each call. The context holds its own references to both, so
// the local ones are released, and the caller has to free the context.
SSL_CTX *TestCa::ServerContext(const std::vector<std::string> &names) const {
  EVP_PKEY *key = NewKey();
  X509 *cert = NewCertificate(key, names.empty() ? "server" : names[0], cert_, key_, names);
  SSL_CTX *ctx = SSL_CTX_new(TLS_server_method());
  Check(ctx != nullptr, "server context");
  SSL_CTX_set_min_proto_version(ctx, TLS1_2_VERSION);
  Check(SSL_CTX_use_certificate(ctx, cert) == 1 && SSL_CTX_use_PrivateKey(ctx, key) == 1 &&
            SSL_CTX_check_private_key(ctx) == 1,
        "server certificate");
  X509_free(cert);
  EVP_PKEY_free(key);
  return ctx;
}

TestReply TestReply::Text(int status, std::string body, std::string contentType) {
  TestReply r;
  r.status = status;
  r.body = std::move(body);
  if (!contentType.empty()) r.headers.emplace_back("Content-Type", std::move(contentType));
  return r;
}

TestReply TestReply::Html(std::string page) { return Text(200, std::move(page), "text/html"); }

TestReply TestReply::Raw(std::string bytes) {
  TestReply r;
  r.raw = std::move(bytes);
  return r;
}

TestReply TestReply::Drop() {
  TestReply r;
  r.drop = true;
  return r;
}

// Returns the first match, and an empty string both for a missing header and for an empty one;
// HeaderCount tells these apart.
std::string RecordedRequest::Header(const std::string &name) const {
  for (const auto &h : headers) {
    if (EqualNoCase(h.first, name)) return h.second;
  }
  return {};
}

int RecordedRequest::HeaderCount(const std::string &name) const {
  int n = 0;
  for (const auto &h : headers) n += EqualNoCase(h.first, name);
  return n;
}

TlsTestServer::TlsTestServer() : TlsTestServer(Options{}) {}

TlsTestServer::TlsTestServer(Options options) : options_(std::move(options)) {
  if (!options_.ca) {
    ownCa_ = std::make_unique<TestCa>();
    options_.ca = ownCa_.get();
  }
  if (options_.tls) ctx_ = options_.ca->ServerContext(options_.names);
  listenFd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  Check(listenFd_ >= 0, "socket");
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = 0;
  socklen_t len = sizeof addr;
  Check(bind(listenFd_, reinterpret_cast<sockaddr *>(&addr), sizeof addr) == 0 &&
            listen(listenFd_, 16) == 0 &&
            getsockname(listenFd_, reinterpret_cast<sockaddr *>(&addr), &len) == 0,
        "listen");
  port_ = ntohs(addr.sin_port);
  Check(pipe2(wakeFds_, O_CLOEXEC) == 0, "pipe");
  acceptThread_ = std::thread(&TlsTestServer::AcceptLoop, this);
}

// Each kind of waiting needs its own wake-up: Abort for network calls, changed_ for Sleep, the
// pipe for poll. The flag is set under the lock, so a connection accepted from then on is closed
// or left by its worker. The accept thread is joined first, because it alone adds to workers_; the
// descriptors and the context are released when no thread uses them.
TlsTestServer::~TlsTestServer() {
  {
    std::lock_guard<std::mutex> guard(lock_);
    stopping_ = true;
    for (void *c : live_) static_cast<NetConnection *>(c)->Abort();
  }
  changed_.notify_all();
  char byte = 1;
  (void)!write(wakeFds_[1], &byte, 1);
  acceptThread_.join();
  for (std::thread &t : workers_) t.join();
  close(listenFd_);
  close(wakeFds_[0]);
  close(wakeFds_[1]);
  if (ctx_) SSL_CTX_free(ctx_);
}

const std::string &TlsTestServer::CaFile() const { return options_.ca->CertFile(); }

void TlsTestServer::Script(std::vector<TestReply> replies) {
  std::lock_guard<std::mutex> guard(lock_);
  script_ = std::move(replies);
  next_ = 0;
}

void TlsTestServer::Push(TestReply reply) {
  std::lock_guard<std::mutex> guard(lock_);
  script_.push_back(std::move(reply));
}

std::vector<RecordedRequest> TlsTestServer::Requests() const {
  std::lock_guard<std::mutex> guard(lock_);
  return requests_;
}

bool TlsTestServer::WaitForRequests(size_t n, int timeoutMs) const {
  std::unique_lock<std::mutex> guard(lock_);
  return changed_.wait_for(guard, std::chrono::milliseconds(timeoutMs),
                           [&] { return requests_.size() >= n; });
}

int TlsTestServer::Connections() const {
  std::lock_guard<std::mutex> guard(lock_);
  return connections_;
}

bool TlsTestServer::NextReply(TestReply *reply) {
  std::lock_guard<std::mutex> guard(lock_);
  // Once the script is used up, each further request gets a 503, so a client is not left waiting.
  if (next_ < script_.size()) {
    *reply = script_[next_++];
  } else {
    *reply = TestReply::Text(503, "no scripted reply");
  }
  return true;
}

bool TlsTestServer::Sleep(int ms) {
  std::unique_lock<std::mutex> guard(lock_);
  // True when the full time has passed, false when the server is stopping. Notifications about new
  // requests also wake it, and the predicate sends it back to waiting.
  return !changed_.wait_for(guard, std::chrono::milliseconds(ms), [&] { return stopping_; });
}

void TlsTestServer::AcceptLoop() {
  for (;;) {
    pollfd p[2] = {{listenFd_, POLLIN, 0}, {wakeFds_[0], POLLIN, 0}};
    if (poll(p, 2, -1) < 0) continue;
    // The pipe is looked at first, so a stop wins over a connection that is pending at the same
    // time.
    if (p[1].revents) return;
    if (!p[0].revents) continue;
    int fd = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    std::lock_guard<std::mutex> guard(lock_);
    if (stopping_) {
      close(fd);
      return;
    }
    workers_.emplace_back(&TlsTestServer::Serve, this, fd, ++connections_);
  }
}

void TlsTestServer::Serve(int fd, int number) {
  NetConnection conn;
  conn.Adopt(fd);
  {
    std::lock_guard<std::mutex> guard(lock_);
    if (stopping_) return;
    // The list points at a local object, so leave must run on every way out after this, or the
    // destructor would abort a connection that no longer exists.
    live_.push_back(&conn);
  }
  auto leave = [&] {
    std::lock_guard<std::mutex> guard(lock_);
    std::erase(live_, static_cast<void *>(&conn));
  };
  if (ctx_ && conn.StartTlsServer(ctx_, kIoMs) != ERROR_SUCCESS) {
    leave();
    return;
  }
  Reader reader{conn, {}};
  for (;;) {
    RecordedRequest rec;
    rec.connection = number;
    rec.serverName = conn.RequestedServerName();
    std::string line;
    if (!reader.Line(&line, nullptr)) break;
    rec.requestLine = line;
    // "GET /a HTTP/1.1" has its spaces at 3 and 6, giving "GET", "/a" and "HTTP/1.1". With fewer
    // than two spaces the parts stay empty and requestLine alone holds the text.
    size_t a = line.find(' '), b = line.rfind(' ');
    if (a != std::string::npos && b > a) {
      rec.method = line.substr(0, a);
      rec.target = line.substr(a + 1, b - a - 1);
      rec.version = line.substr(b + 1);
    }
    bool headOk = true;
    for (;;) {
      if (!reader.Line(&line, nullptr)) {
        headOk = false;
        break;
      }
      if (line.empty()) break;
      size_t colon = line.find(':');
      if (colon == std::string::npos) continue;
      rec.headers.emplace_back(line.substr(0, colon), Trim(line.substr(colon + 1)));
    }
    if (!headOk) break;
    TestReply reply;
    // The reply is picked before the body is read, because its stallMs delays that reading.
    NextReply(&reply);
    if (reply.stallMs > 0 && !Sleep(reply.stallMs)) break;
    std::string te = rec.Header("Transfer-Encoding");
    std::string cl = rec.Header("Content-Length");
    // Chunked coding wins over a Content-Length; with neither, the request has no body.
    if (EqualNoCase(Trim(te), "chunked")) {
      rec.chunked = true;
      rec.complete = ReadChunked(reader, rec);
    } else if (!cl.empty()) {
      size_t n = std::strtoull(cl.c_str(), nullptr, 10);
      rec.complete = reader.Bytes(n, &rec.rawBody);
      rec.body = rec.rawBody;
    } else {
      rec.complete = true;
    }
    {
      std::lock_guard<std::mutex> guard(lock_);
      // An incomplete request is recorded too, with complete false. This happens before any answer
      // is sent, so a client that has its answer finds its request listed.
      requests_.push_back(rec);
    }
    changed_.notify_all();
    if (!rec.complete || reply.drop) break;
    if (reply.delayMs > 0 && !Sleep(reply.delayMs)) break;

    if (!reply.raw.empty()) {
      conn.SendAll(reply.raw.data(), reply.raw.size(), kIoMs, nullptr);
      break;
    }
    std::string out = "HTTP/1.1 " + std::to_string(reply.status) + " " +
                      (reply.reason.empty() ? Reason(reply.status) : reply.reason) + "\r\n";
    for (const auto &h : reply.headers) out += h.first + ": " + h.second + "\r\n";
    // With Close framing the end of the connection marks the end of the body, so keepAlive has no
    // effect.
    bool close = !reply.keepAlive || reply.framing == TestReply::Framing::Close;
    if (close) out += "Connection: close\r\n";
    if (reply.framing == TestReply::Framing::Length) {
      out += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n\r\n" + reply.body;
    } else if (reply.framing == TestReply::Framing::Chunked) {
      // Small chunks, so that a reader meets several boundaries.
      out += "Transfer-Encoding: chunked\r\n\r\n";
      char size[32];
      for (size_t at = 0; at < reply.body.size(); at += 100) {
        std::string part = reply.body.substr(at, 100);
        std::snprintf(size, sizeof size, "%zx\r\n", part.size());
        out += size + part + "\r\n";
      }
      out += "0\r\n\r\n";
    } else {
      out += "\r\n" + reply.body;
    }
    if (conn.SendAll(out.data(), out.size(), kIoMs, nullptr) != ERROR_SUCCESS || close) break;
  }
  leave();
}

}  // namespace testsupport
