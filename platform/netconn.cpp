/*
 * Runs one socket in non-blocking mode and builds its time-outs from poll. Each transfer tries its
 * socket or TLS call first, sleeps in Wait when that would block, and then tries again. Connect or
 * Adopt must supply the socket before a StartTls call; from then on ssl_ is set and SendAll and
 * Receive go through OpenSSL, whose glue calls back to the same socket. Abort may come from
 * another thread: it sets aborted_, which the loops test, and shuts the socket down to wake a
 * sleeping poll. The lock around fd_ keeps Abort and Close from working on the same descriptor at
 * once.
 */
#include "platform/netconn.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// Milliseconds left until the deadline; negative timeouts stay negative.
int Remaining(int timeoutMs, Clock::time_point deadline) {
  // The value goes straight to poll, where a negative number means no limit. A deadline passed 3
  // ms ago must therefore become 0, an immediate check, and not -3.
  if (timeoutMs < 0) return -1;
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

// For a negative time-out the result is simply now; Remaining tests the time-out first and does
// not look at the deadline then.
Clock::time_point DeadlineAfter(int timeoutMs) {
  return Clock::now() + std::chrono::milliseconds(timeoutMs < 0 ? 0 : timeoutMs);
}

// EINTR is counted here too: the caller then polls and repeats the call, which suits an
// interrupted call as well.
bool WouldBlock(int err) { return err == EAGAIN || err == EWOULDBLOCK || err == EINTR; }

// The TLS layer reaches the socket through this glue so that every write uses
// MSG_NOSIGNAL: a peer that went away must not raise SIGPIPE.
int GlueWrite(BIO *bio, const char *data, int n) {
  auto *conn = static_cast<NetConnection *>(BIO_get_data(bio));
  BIO_clear_retry_flags(bio);
  ssize_t r = send(conn->Fd(), data, static_cast<size_t>(n), MSG_NOSIGNAL);
  if (r >= 0) return static_cast<int>(r);
  conn->lastErrno = errno;
  // The retry flag makes SSL_get_error answer WANT_WRITE, which the callers wait on; without it a
  // full send buffer would look like a fatal error.
  if (WouldBlock(errno)) BIO_set_retry_write(bio);
  return -1;
}

int GlueRead(BIO *bio, char *data, int n) {
  auto *conn = static_cast<NetConnection *>(BIO_get_data(bio));
  BIO_clear_retry_flags(bio);
  ssize_t r = recv(conn->Fd(), data, static_cast<size_t>(n), 0);
  // A 0 from recv, the peer's end of stream, is passed on without a retry flag, so OpenSSL takes
  // it as the end and not as a reason to wait.
  if (r >= 0) return static_cast<int>(r);
  conn->lastErrno = errno;
  if (WouldBlock(errno)) BIO_set_retry_read(bio);
  return -1;
}

// OpenSSL flushes its BIO during the handshake and needs a success there. The glue buffers
// nothing, so there is nothing to do but say 1.
long GlueCtrl(BIO *, int cmd, long, void *) { return cmd == BIO_CTRL_FLUSH ? 1 : 0; }

int GlueCreate(BIO *bio) {
  // OpenSSL refuses to read or write through a BIO that is not marked as initialised.
  BIO_set_init(bio, 1);
  return 1;
}

BIO_METHOD *GlueMethod() {
  // The static is built once, even when several threads make their first TLS connection together.
  static BIO_METHOD *method = [] {
    BIO_METHOD *m = BIO_meth_new(BIO_get_new_index() | BIO_TYPE_SOURCE_SINK, "oratel socket");
    BIO_meth_set_write(m, GlueWrite);
    BIO_meth_set_read(m, GlueRead);
    BIO_meth_set_ctrl(m, GlueCtrl);
    BIO_meth_set_create(m, GlueCreate);
    return m;
  }();
  return method;
}

// getaddrinfo has no time-out of its own: a lookup that may take long runs on
// a thread of its own, which cleans up after itself when nobody waits any
// more.
struct Lookup {
  std::mutex lock;
  std::condition_variable done;
  bool finished = false;
  // Set by the waiter when it gives up; from then on the thread owns the address list and must
  // free it.
  bool abandoned = false;
  int rc = 0;
  addrinfo *result = nullptr;
};

DWORD Resolve(const std::string &host, uint16_t port, int timeoutMs, addrinfo **out) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  // A numeric address is parsed without a name server, so this first try can run on the caller's
  // thread and needs no time limit.
  hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV;
  std::string service = std::to_string(port);
  if (getaddrinfo(host.c_str(), service.c_str(), &hints, out) == 0) return ERROR_SUCCESS;
  hints.ai_flags = AI_NUMERICSERV;
  if (timeoutMs < 0) {
    return getaddrinfo(host.c_str(), service.c_str(), &hints, out) == 0 ? ERROR_SUCCESS
                                                                        : ERROR_WINHTTP_NAME_NOT_RESOLVED;
  }
  // The waiter and the thread both hold the state, so it outlives whichever of them ends first.
  auto lookup = std::make_shared<Lookup>();
  std::thread([lookup, host, service, hints] {
    addrinfo *result = nullptr;
    int rc = getaddrinfo(host.c_str(), service.c_str(), &hints, &result);
    std::lock_guard<std::mutex> guard(lookup->lock);
    if (lookup->abandoned) {
      if (rc == 0) freeaddrinfo(result);
      return;
    }
    lookup->rc = rc;
    lookup->result = rc == 0 ? result : nullptr;
    lookup->finished = true;
    lookup->done.notify_all();
  }).detach();
  std::unique_lock<std::mutex> guard(lookup->lock);
  // The predicate is tested once more at the time-out, so a result that came in at the last moment
  // is still used. The lock is held again on return: the thread sees abandoned or has already set
  // finished, and the list has one owner either way.
  if (!lookup->done.wait_for(guard, std::chrono::milliseconds(timeoutMs), [&] { return lookup->finished; })) {
    lookup->abandoned = true;
    return ERROR_WINHTTP_TIMEOUT;
  }
  if (lookup->rc != 0) return ERROR_WINHTTP_NAME_NOT_RESOLVED;
  *out = lookup->result;
  return ERROR_SUCCESS;
}

bool IsIpLiteral(const std::string &host) {
  // Sized for the 16 bytes of an IPv6 address, which also holds the 4 bytes of IPv4.
  unsigned char buf[sizeof(in6_addr)];
  return inet_pton(AF_INET, host.c_str(), buf) == 1 || inet_pton(AF_INET6, host.c_str(), buf) == 1;
}

// Guards the creation of the shared context and the taking of references to it.
std::mutex g_contextLock;
SSL_CTX *g_clientContext = nullptr;

}  // namespace

NetConnection::~NetConnection() { Close(); }

DWORD NetConnection::Wait(short events, int timeoutMs) {
  auto deadline = DeadlineAfter(timeoutMs);
  for (;;) {
    // Tested before and after poll: the first test catches an Abort made before the wait, the
    // second one that woke it.
    if (aborted_) return ERROR_WINHTTP_OPERATION_CANCELLED;
    pollfd p{fd_, events, 0};
    int r = poll(&p, 1, Remaining(timeoutMs, deadline));
    if (aborted_) return ERROR_WINHTTP_OPERATION_CANCELLED;
    // Ready also covers an error or a hang-up on the socket; the caller's next socket call brings
    // out which it was.
    if (r > 0) return ERROR_SUCCESS;
    if (r == 0) return ERROR_WINHTTP_TIMEOUT;
    // An interrupted poll goes round again with the time that is left, so signals do not lengthen
    // the wait.
    if (errno != EINTR) {
      lastErrno = errno;
      return ERROR_WINHTTP_CONNECTION_ERROR;
    }
  }
}

DWORD NetConnection::Connect(const std::string &host, uint16_t port, int resolveMs, int connectMs) {
  Close();
  addrinfo *list = nullptr;
  DWORD err = Resolve(host, port, resolveMs, &list);
  if (aborted_) err = ERROR_WINHTTP_OPERATION_CANCELLED;
  if (err != ERROR_SUCCESS) {
    // A list can be here although err is set, when the lookup succeeded but Abort came meanwhile.
    if (list) freeaddrinfo(list);
    return err;
  }
  // One deadline covers all addresses and starts after the lookup. With connectMs 5000, a first
  // address that refuses after 3000 ms leaves 2000 ms for the rest.
  auto deadline = DeadlineAfter(connectMs);
  err = ERROR_WINHTTP_CANNOT_CONNECT;
  bool connected = false;
  for (addrinfo *ai = list; ai && !connected; ai = ai->ai_next) {
    int fd = socket(ai->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
      lastErrno = errno;
      continue;
    }
    {
      std::lock_guard<std::mutex> guard(fdLock_);
      fd_ = fd;
    }
    if (connect(fd, ai->ai_addr, ai->ai_addrlen) == 0) {
      connected = true;
      break;
    }
    lastErrno = errno;
    if (errno == EINPROGRESS) {
      // The socket turns writable when the attempt is over, whether it succeeded or not; SO_ERROR
      // then tells which.
      DWORD w = Wait(POLLOUT, Remaining(connectMs, deadline));
      if (w == ERROR_SUCCESS) {
        int soError = 0;
        socklen_t len = sizeof soError;
        getsockopt(fd, SOL_SOCKET, SO_ERROR, &soError, &len);
        if (soError == 0) {
          connected = true;
          break;
        }
        lastErrno = soError;
      } else if (w != ERROR_WINHTTP_CONNECTION_ERROR) {
        err = w;  // time-out or cancelled: no further address is tried
        Close();
        break;
      }
    }
    // The failed socket is closed before the next address replaces fd_, or its descriptor would
    // leak.
    Close();
  }
  freeaddrinfo(list);
  if (!connected) return err;
  int one = 1;
  // Sends small writes at once instead of holding them back until earlier data is acknowledged.
  setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  return ERROR_SUCCESS;
}

void NetConnection::Adopt(int fd) {
  Close();
  // A blocking socket would sleep inside recv or send, where neither the time-outs nor the retry
  // logic could act. The connection owns the descriptor from here on and Close closes it.
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
  std::lock_guard<std::mutex> guard(fdLock_);
  fd_ = fd;
}

DWORD NetConnection::SslWait(int sslError, int timeoutMs) {
  // The direction comes from OpenSSL and not from the caller's operation: a TLS read may have to
  // send first, and a write may have to receive.
  if (sslError == SSL_ERROR_WANT_READ) return Wait(POLLIN, timeoutMs);
  if (sslError == SSL_ERROR_WANT_WRITE) return Wait(POLLOUT, timeoutMs);
  return ERROR_WINHTTP_CONNECTION_ERROR;
}

DWORD NetConnection::Handshake(int timeoutMs, bool client) {
  BIO *bio = BIO_new(GlueMethod());
  if (!bio) return ERROR_NOT_ENOUGH_MEMORY;
  BIO_set_data(bio, this);
  // The SSL object takes over the BIO, one reference for both directions, and SSL_free releases
  // it. The BIO keeps a pointer to this object, which must therefore stay at its address.
  SSL_set_bio(ssl_, bio, bio);
  auto deadline = DeadlineAfter(timeoutMs);
  for (;;) {
    // SSL_get_error also looks at the thread's error queue; an old entry left there would turn a
    // plain WANT_READ into a failure.
    ERR_clear_error();
    int r = client ? SSL_connect(ssl_) : SSL_accept(ssl_);
    if (r == 1) break;
    int e = SSL_get_error(ssl_, r);
    ERR_clear_error();
    if (e != SSL_ERROR_WANT_READ && e != SSL_ERROR_WANT_WRITE) {
      sslBroken_ = true;
      return aborted_ ? ERROR_WINHTTP_OPERATION_CANCELLED : ERROR_WINHTTP_SECURE_FAILURE;
    }
    DWORD w = SslWait(e, Remaining(timeoutMs, deadline));
    if (w != ERROR_SUCCESS) {
      sslBroken_ = true;
      return w;
    }
  }
  // The verify result is also X509_V_OK when the peer sent no certificate, so its presence is
  // tested separately.
  if (client && (SSL_get0_peer_certificate(ssl_) == nullptr || SSL_get_verify_result(ssl_) != X509_V_OK)) {
    return ERROR_WINHTTP_SECURE_FAILURE;
  }
  return ERROR_SUCCESS;
}

DWORD NetConnection::StartTlsClient(SSL_CTX *ctx, const std::string &host, int timeoutMs) {
  if (fd_ < 0 || ssl_ || host.empty()) return ERROR_WINHTTP_SECURE_FAILURE;
  ssl_ = SSL_new(ctx);
  if (!ssl_) return ERROR_NOT_ENOUGH_MEMORY;
  // Partial writes let SSL_write_ex return after one record, so that SendAll can count progress:
  // 40000 bytes may go out as 16384, 16384 and 7232.
  SSL_set_mode(ssl_, SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
  bool named;
  if (IsIpLiteral(host)) {
    // An address is matched against the certificate's IP entries, and no server name is sent,
    // since that extension carries DNS names.
    named = X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(ssl_), host.c_str()) == 1;
  } else {
    // The server name goes out for virtual hosting and is the name checked.
    named = SSL_set_tlsext_host_name(ssl_, host.c_str()) == 1 && SSL_set1_host(ssl_, host.c_str()) == 1;
    // A wildcard must fill its whole label: * is accepted, w* is not.
    SSL_set_hostflags(ssl_, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
  }
  // Without a name to check, the handshake would accept a valid certificate issued for some other
  // host, so it is not started.
  if (!named) {
    ERR_clear_error();
    return ERROR_WINHTTP_SECURE_FAILURE;
  }
  return Handshake(timeoutMs, true);
}

DWORD NetConnection::StartTlsServer(SSL_CTX *ctx, int timeoutMs) {
  if (fd_ < 0 || ssl_) return ERROR_WINHTTP_SECURE_FAILURE;
  ssl_ = SSL_new(ctx);
  if (!ssl_) return ERROR_NOT_ENOUGH_MEMORY;
  SSL_set_mode(ssl_, SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
  return Handshake(timeoutMs, false);
}

DWORD NetConnection::SendAll(const void *data, size_t n, int timeoutMs, size_t *sent) {
  auto *p = static_cast<const char *>(data);
  size_t done = 0;
  DWORD err = ERROR_SUCCESS;
  while (done < n && err == ERROR_SUCCESS) {
    // The time-out given to each wait below starts afresh, so a slow peer that keeps taking data
    // can hold this loop far longer than timeoutMs in all.
    if (aborted_ || fd_ < 0) {
      err = aborted_ ? ERROR_WINHTTP_OPERATION_CANCELLED : ERROR_WINHTTP_CONNECTION_ERROR;
      break;
    }
    if (ssl_) {
      ERR_clear_error();
      size_t w = 0;
      if (SSL_write_ex(ssl_, p + done, n - done, &w) == 1) {
        done += w;
        continue;
      }
      int e = SSL_get_error(ssl_, 0);
      ERR_clear_error();
      if (e == SSL_ERROR_WANT_READ || e == SSL_ERROR_WANT_WRITE) {
        err = SslWait(e, timeoutMs);
      } else {
        sslBroken_ = true;
        err = aborted_ ? ERROR_WINHTTP_OPERATION_CANCELLED : ERROR_WINHTTP_CONNECTION_ERROR;
      }
    } else {
      ssize_t w = send(fd_, p + done, n - done, MSG_NOSIGNAL);
      if (w >= 0) {
        done += static_cast<size_t>(w);
      } else if (WouldBlock(errno)) {
        err = Wait(POLLOUT, timeoutMs);
      } else {
        lastErrno = errno;
        err = aborted_ ? ERROR_WINHTTP_OPERATION_CANCELLED : ERROR_WINHTTP_CONNECTION_ERROR;
      }
    }
  }
  // Filled in on failure too, so the caller learns how much was handed over before the error.
  if (sent) *sent = done;
  return err;
}

DWORD NetConnection::Receive(void *data, size_t n, int timeoutMs, size_t *got) {
  *got = 0;
  // Here *got is 0 as it is for a closed connection; a caller must not take the answer to an empty
  // request for the peer's end.
  if (n == 0) return ERROR_SUCCESS;
  auto deadline = DeadlineAfter(timeoutMs);
  for (;;) {
    if (aborted_) return ERROR_WINHTTP_OPERATION_CANCELLED;
    if (fd_ < 0) return ERROR_WINHTTP_CONNECTION_ERROR;
    DWORD err;
    if (ssl_) {
      ERR_clear_error();
      size_t r = 0;
      // Reading comes before polling because OpenSSL may already hold decrypted bytes that poll
      // cannot see on the socket.
      if (SSL_read_ex(ssl_, data, n, &r) == 1) {
        *got = r;
        return ERROR_SUCCESS;
      }
      int e = SSL_get_error(ssl_, 0);
      ERR_clear_error();
      // The peer's TLS goodbye is reported like a plain close: success with *got at 0.
      if (e == SSL_ERROR_ZERO_RETURN) return ERROR_SUCCESS;
      if (e != SSL_ERROR_WANT_READ && e != SSL_ERROR_WANT_WRITE) {
        sslBroken_ = true;
        return aborted_ ? ERROR_WINHTTP_OPERATION_CANCELLED : ERROR_WINHTTP_CONNECTION_ERROR;
      }
      err = SslWait(e, Remaining(timeoutMs, deadline));
    } else {
      ssize_t r = recv(fd_, data, n, 0);
      if (r >= 0) {
        *got = static_cast<size_t>(r);
        return ERROR_SUCCESS;
      }
      if (!WouldBlock(errno)) {
        lastErrno = errno;
        return aborted_ ? ERROR_WINHTTP_OPERATION_CANCELLED : ERROR_WINHTTP_CONNECTION_ERROR;
      }
      err = Wait(POLLIN, Remaining(timeoutMs, deadline));
    }
    if (err != ERROR_SUCCESS) return err;
  }
}

bool NetConnection::Idle() {
  if (fd_ < 0 || aborted_ || sslBroken_) return false;
  if (ssl_ && SSL_pending(ssl_) > 0) return false;
  pollfd p{fd_, POLLIN, 0};
  // A poll with no wait returns 1 for data, for a close and for an error alike, so 0 is the one
  // answer that means quiet and still open.
  return poll(&p, 1, 0) == 0;
}

std::string NetConnection::RequestedServerName() const {
  const char *name = ssl_ ? SSL_get_servername(ssl_, TLSEXT_NAMETYPE_host_name) : nullptr;
  return name ? name : "";
}

void NetConnection::Abort() {
  // The flag goes first: a thread woken by the shutdown must find it set, or it would take the end
  // of stream for a normal close. Nothing resets it, so a later Connect on this object is
  // cancelled as well.
  aborted_ = true;
  std::lock_guard<std::mutex> guard(fdLock_);
  // Shutdown leaves the descriptor number taken, so the other thread cannot end up on a new socket
  // that was given the same number.
  if (fd_ >= 0) shutdown(fd_, SHUT_RDWR);
}

void NetConnection::Close() {
  if (ssl_) {
    // A goodbye to a peer that is still there; never after a fatal error.
    if (!sslBroken_ && !aborted_ && fd_ >= 0) {
      ERR_clear_error();
      // Called once: it sends our goodbye without waiting for the peer's. It writes through the
      // glue, so it must run before the descriptor is closed.
      SSL_shutdown(ssl_);
      ERR_clear_error();
    }
    SSL_free(ssl_);
    ssl_ = nullptr;
  }
  sslBroken_ = false;
  // ssl_ above is outside this lock, so Close belongs to the thread that uses the connection;
  // other threads use Abort.
  std::lock_guard<std::mutex> guard(fdLock_);
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
}

namespace {

SSL_CTX *NewClientContext(const std::string &caFile, DWORD *error) {
  SSL_CTX *ctx = SSL_CTX_new(TLS_client_method());
  if (!ctx) {
    ERR_clear_error();
    *error = ERROR_NOT_ENOUGH_MEMORY;
    return nullptr;
  }
  SSL_CTX_set_min_proto_version(ctx, TLS1_2_VERSION);
  // With no callback OpenSSL's own verdict stands, and a bad chain ends the handshake itself.
  SSL_CTX_set_verify(ctx, SSL_VERIFY_PEER, nullptr);
  // Bodies are framed by length or chunks; a peer that closes without a
  // TLS goodbye ends a body framed by the close.
  SSL_CTX_set_options(ctx, SSL_OP_IGNORE_UNEXPECTED_EOF);
  int ok = caFile.empty() ? SSL_CTX_set_default_verify_paths(ctx)
                          : SSL_CTX_load_verify_locations(ctx, caFile.c_str(), nullptr);
  ERR_clear_error();
  if (ok != 1) {
    SSL_CTX_free(ctx);
    *error = ERROR_WINHTTP_SECURE_FAILURE;
    return nullptr;
  }
  return ctx;
}

}  // namespace

SSL_CTX *AcquireHttpsClientContext(const std::string &caFile, DWORD *error) {
  // A CA file is read afresh for each connection (it may have changed); the
  // system store is loaded once.
  if (!caFile.empty()) return NewClientContext(caFile, error);
  std::lock_guard<std::mutex> guard(g_contextLock);
  // Created under the lock, so two first callers do not both load the store. A failure leaves the
  // pointer null and the next call tries again.
  if (!g_clientContext) {
    g_clientContext = NewClientContext(caFile, error);
    if (!g_clientContext) return nullptr;
  }
  // The global keeps its own reference: the count goes from 1 to 2 for the first caller, whose
  // SSL_CTX_free brings it back to 1.
  SSL_CTX_up_ref(g_clientContext);
  return g_clientContext;
}
