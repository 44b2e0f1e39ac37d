// An HTTPS server for tests on 127.0.0.1 with an ephemeral port. Its
// certificates are made when it starts: a private CA and a server
// certificate signed by it. It answers from a script and records every
// request it read.
//
//   TlsTestServer server;
//   server.Script({TestReply::Text(449, "more"), TestReply::Html("<p>proxy</p>")});
//   (the client trusts server.CaFile(): WINHTTP_OPTION_TRUSTED_CA_FILE)
//   ... requests to 127.0.0.1:server.Port() ...
//   server.WaitForRequests(2);
//   server.Requests()[0].body   // the decoded chunked body
#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "testsupport/temp_folder.h"

typedef struct evp_pkey_st EVP_PKEY;
typedef struct x509_st X509;
typedef struct ssl_ctx_st SSL_CTX;

namespace testsupport {

// A private certificate authority whose certificate is written as PEM to a
// file of a temporary folder of its own (removed with it).
class TestCa {
 public:
  explicit TestCa(const std::string &commonName = "Oratel test CA");
  ~TestCa();
  TestCa(const TestCa &) = delete;
  TestCa &operator=(const TestCa &) = delete;

  const std::string &CertFile() const { return certFile_; }
  // A server context with a new key and a certificate for the names (DNS
  // names or IPv4 literals), signed by this CA. The caller frees it.
  SSL_CTX *ServerContext(const std::vector<std::string> &names) const;

 private:
  EVP_PKEY *key_ = nullptr;
  X509 *cert_ = nullptr;
  oratel_test::TempFolder dir_{"oratel-ca"};
  std::string certFile_;
};

// One scripted answer.
struct TestReply {
  enum class Framing { Length, Chunked, Close };

  int status = 200;
  std::string reason;  // empty: a standard one
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  Framing framing = Framing::Length;
  int delayMs = 0;    // wait after reading the request, before answering
  int stallMs = 0;    // wait after the head, before reading the body
  bool drop = false;  // close the connection instead of answering
  bool keepAlive = true;
  std::string raw;  // when set: these bytes as they are, then the close

  // Bytes sent as the whole reply, however wrong they are.
  static TestReply Raw(std::string bytes);

  static TestReply Text(int status, std::string body, std::string contentType = "text/plain");
  static TestReply Html(std::string page);
  // Reads the request, then closes the connection without a word.
  static TestReply Drop();
  TestReply &Delay(int ms) {
    delayMs = ms;
    return *this;
  }
  TestReply &Header(std::string name, std::string value) {
    headers.emplace_back(std::move(name), std::move(value));
    return *this;
  }
  TestReply &Chunked() {
    framing = Framing::Chunked;
    return *this;
  }
};

// A request as the server read it.
struct RecordedRequest {
  std::string requestLine;  // without its line end
  std::string method, target, version;
  std::vector<std::pair<std::string, std::string>> headers;  // in order, as sent
  std::string rawBody;                                       // the bytes after the head, framing included
  std::string body;                                          // the body with chunk framing removed
  bool chunked = false;
  std::vector<size_t> chunkSizes;           // without the final 0
  std::vector<std::string> chunkSizeLines;  // as written, e.g. "FF"
  bool complete = false;                    // the body arrived whole and well framed
  int connection = 0;                       // which connection (1, 2, ...) carried it
  std::string serverName;                   // the TLS server name the client sent, if any

  // The value of the first header of that name (any case), or "".
  std::string Header(const std::string &name) const;
  int HeaderCount(const std::string &name) const;
};

class TlsTestServer {
 public:
  struct Options {
    // Names in the server certificate.
    std::vector<std::string> names{"localhost", "127.0.0.1"};
    // The CA that signs it; null: one of the server's own.
    const TestCa *ca = nullptr;
    bool tls = true;  // false: plain HTTP
  };

  TlsTestServer();
  explicit TlsTestServer(Options options);
  ~TlsTestServer();
  TlsTestServer(const TlsTestServer &) = delete;
  TlsTestServer &operator=(const TlsTestServer &) = delete;

  uint16_t Port() const { return port_; }
  // PEM file of the CA that signed the server certificate.
  const std::string &CaFile() const;

  // Replies in the order requests come; with the script used up every
  // request gets 503.
  void Script(std::vector<TestReply> replies);
  void Push(TestReply reply);

  std::vector<RecordedRequest> Requests() const;
  // Waits until n requests were recorded (false after timeoutMs).
  bool WaitForRequests(size_t n, int timeoutMs = 10000) const;
  int Connections() const;

 private:
  void AcceptLoop();
  void Serve(int fd, int number);
  bool NextReply(TestReply *reply);
  bool Sleep(int ms);

  Options options_;
  std::unique_ptr<TestCa> ownCa_;
  SSL_CTX *ctx_ = nullptr;
  int listenFd_ = -1;
  int wakeFds_[2] = {-1, -1};
  uint16_t port_ = 0;
  std::thread acceptThread_;

  mutable std::mutex lock_;
  mutable std::condition_variable changed_;
  bool stopping_ = false;
  std::vector<TestReply> script_;
  size_t next_ = 0;
  std::vector<RecordedRequest> requests_;
  std::vector<std::thread> workers_;
  std::vector<void *> live_;  // connections being served, to end them at stop
  int connections_ = 0;
};

}  // namespace testsupport
