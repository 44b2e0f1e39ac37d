// One TCP connection, plain or TLS, with time-outs on every wait. Failures
// come back as WinHTTP error numbers. Writes never raise SIGPIPE. Shared by
// the HTTP client and the loopback test server.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>

#include "platform/win32.h"

typedef struct ssl_st SSL;
typedef struct ssl_ctx_st SSL_CTX;

// A time-out in milliseconds; negative waits for ever.
constexpr int kWaitForever = -1;

class NetConnection {
 public:
  NetConnection() = default;
  ~NetConnection();
  NetConnection(const NetConnection &) = delete;
  NetConnection &operator=(const NetConnection &) = delete;

  // Resolves the host (within resolveMs) and connects to the first address
  // that accepts (all of them within connectMs). Errors: 12007 name not
  // resolved, 12002 time-out, 12029 cannot connect, 12017 cancelled.
  DWORD Connect(const std::string &host, uint16_t port, int resolveMs, int connectMs);
  // Takes over a connected socket (the server side of an accept).
  void Adopt(int fd);

  // TLS client handshake with the peer's certificate chain checked against
  // the CA store and its name checked against the host (a DNS name or an IP
  // literal). Error 12175 when the peer cannot be trusted, 12002 on time-out.
  DWORD StartTlsClient(SSL_CTX *ctx, const std::string &host, int timeoutMs);
  // TLS server handshake.
  DWORD StartTlsServer(SSL_CTX *ctx, int timeoutMs);

  // Sends all n bytes, each wait at most timeoutMs; *sent gets what went out.
  DWORD SendAll(const void *data, size_t n, int timeoutMs, size_t *sent);
  // Receives up to n bytes, waiting at most timeoutMs for the first; *got 0
  // means the peer closed the connection.
  DWORD Receive(void *data, size_t n, int timeoutMs, size_t *got);

  // True when the connection is open, nothing waits to be read and the peer
  // has not closed it: it may carry another request.
  bool Idle();
  bool IsOpen() const { return fd_ >= 0; }
  // On the server side of TLS: the name the client asked for, or "".
  std::string RequestedServerName() const;

  // Ends the connection from another thread: a wait in progress returns
  // 12017 at once.
  void Abort();
  void Close();

  // Used by the socket glue of the TLS layer.
  int Fd() const { return fd_; }
  int lastErrno = 0;

 private:
  DWORD Wait(short events, int timeoutMs);
  DWORD Handshake(int timeoutMs, bool client);
  DWORD SslWait(int sslError, int timeoutMs);

  int fd_ = -1;
  SSL *ssl_ = nullptr;
  bool sslBroken_ = false;  // a fatal TLS error: no goodbye, no reuse
  std::mutex fdLock_;
  std::atomic<bool> aborted_{false};
};

// Client TLS context: the system CA store, or, for a non-empty caFile (a PEM
// file, UTF-8 path), only the CAs of that file. TLS 1.2 at least, peer
// verification required. Returns a new reference (SSL_CTX_free when done)
// or null with *error set.
SSL_CTX *AcquireHttpsClientContext(const std::string &caFile, DWORD *error);
