/*
 * Drives the platform's WinHTTP calls against a scripted server on the loopback address and checks
 * both ends: what the client gets back and what the server recorded. Client bundles the three
 * handles and takes its trusted CA from g_trusted, which the HttpsNiti fixture sets before a test
 * and clears after it. The usual order is script, send, write, receive, read. The server runs on
 * threads of its own, so WaitForRequests comes before a recorded request is looked at. With no
 * script the server answers 503, which is enough for tests that look only at the request.
 */
#include "platform/winhttp.h"

#include <gtest/gtest.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "platform/tests/support/tls_test_server.h"

using testsupport::RecordedRequest;
using testsupport::TestCa;
using testsupport::TestReply;
using testsupport::TlsTestServer;

namespace {

// The CA file the test clients' sessions trust instead of the system's
// store; empty: the system's.
std::string g_trusted;
// The value outlives the test that set it, so whoever sets it must reset it with null. Client
// reads it only while being built; a later change does not touch clients that exist already.
void TrustOnly(const char *caFile) { g_trusted = caFile ? caFile : ""; }

// Widens each byte to one UTF-16 unit, which fits ASCII paths. The length passed on counts
// characters, not bytes, and leaves out the terminator. Works on a session or a request; a
// connection handle is refused.
bool SetTrust(HINTERNET handle, const std::string &caFile) {
  std::u16string path(caFile.begin(), caFile.end());
  return WinHttpSetOption(handle, WINHTTP_OPTION_TRUSTED_CA_FILE, path.data(),
                          static_cast<DWORD>(path.size()));
}

// A session, a connection and one request, to 127.0.0.1 unless told.
struct Client {
  // A test may take the request over by setting the member to null; the destructor then leaves it
  // alone.
  HINTERNET session = nullptr, connection = nullptr, request = nullptr;

  // Uses EXPECT throughout because gtest's ASSERT macros cannot return from a constructor. The
  // receive time-out comes before the send time-out in the parameters, the reverse of their order
  // in WinHttpSetTimeouts.
  Client(uint16_t port, const WCHAR *verb, const WCHAR *path = u"/upload/",
         DWORD flags = WINHTTP_FLAG_SECURE | WINHTTP_FLAG_REFRESH, int receiveMs = 10000, int sendMs = 10000,
         const WCHAR *host = u"127.0.0.1") {
    session = WinHttpOpen(u"Test/1.0", WINHTTP_ACCESS_TYPE_DEFAULT_PROXY, WINHTTP_NO_PROXY_NAME,
                          WINHTTP_NO_PROXY_BYPASS, 0);
    EXPECT_NE(session, nullptr);
    // Has to happen before the request is opened: a session's trust setting reaches only requests
    // opened after it.
    if (!g_trusted.empty()) {
      EXPECT_TRUE(SetTrust(session, g_trusted));
    }
    EXPECT_TRUE(WinHttpSetTimeouts(session, 5000, 10000, sendMs, receiveMs));
    connection = WinHttpConnect(session, host, port, 0);
    EXPECT_NE(connection, nullptr);
    // The list of accepted types ends with a null pointer; without it the call would read on past
    // the array.
    const WCHAR *accept[] = {u"text/plain", nullptr};
    request = WinHttpOpenRequest(connection, verb, path, u"HTTP/1.1", WINHTTP_NO_REFERER, accept, flags);
    EXPECT_NE(request, nullptr) << GetLastError();
  }
  ~Client() {
    // Children go before their parents: request, connection, session.
    if (request) WinHttpCloseHandle(request);
    if (connection) WinHttpCloseHandle(connection);
    if (session) WinHttpCloseHandle(session);
  }
  bool Add(const WCHAR *line, DWORD modifiers = WINHTTP_ADDREQ_FLAG_ADD) {
    // A length of -1 means the text runs to its terminator.
    return WinHttpAddRequestHeaders(request, line, static_cast<DWORD>(-1), modifiers);
  }
  // Sends the head only; total announces how many body bytes will follow through Write. It stays 0
  // for a GET and for a chunked body, which has no length to announce.
  bool Send(DWORD total = 0) {
    return WinHttpSendRequest(request, WINHTTP_NO_ADDITIONAL_HEADERS, 0, WINHTTP_NO_REQUEST_DATA, 0, total,
                              0);
  }
  bool Write(const std::string &bytes) {
    DWORD written = 0;
    bool ok = WinHttpWriteData(request, bytes.data(), static_cast<DWORD>(bytes.size()), &written);
    if (ok) {
      // A successful write must have taken all the bytes; a short count is a failure here, not
      // something to retry.
      EXPECT_EQ(written, bytes.size());
    }
    return ok;
  }
  // One chunk framed as the caller frames it: size line, bytes, line end.
  bool WriteChunk(const std::string &bytes) {
    // The size is written in upper-case hex, so 255 bytes give "FF". An empty string would come
    // out as "0", line end, line end, which is the end of the whole body; tests write that
    // terminator themselves.
    char size[32];
    std::snprintf(size, sizeof size, "%zX\r\n", bytes.size());
    return Write(size) && Write(bytes) && Write("\r\n");
  }
  bool Receive() { return WinHttpReceiveResponse(request, nullptr); }
  DWORD Status() {
    DWORD status = 0, size = sizeof status;
    EXPECT_TRUE(WinHttpQueryHeaders(request, WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                                    WINHTTP_HEADER_NAME_BY_INDEX, &status, &size, WINHTTP_NO_HEADER_INDEX));
    return status;
  }
  // Asks twice. The first call has no buffer and must fail, giving the bytes needed with the
  // terminator; the second gives the bytes without it, hence the second resize. "449" needs 8
  // bytes, then returns 6. The failed call must not move index, or every other header of a name
  // would be skipped.
  std::u16string Text(DWORD level, const WCHAR *name = nullptr, DWORD *index = nullptr) {
    DWORD size = 0;
    EXPECT_FALSE(WinHttpQueryHeaders(request, level, name, WINHTTP_NO_OUTPUT_BUFFER, &size, index));
    if (GetLastError() != ERROR_INSUFFICIENT_BUFFER) {
      ADD_FAILURE() << "query " << level << " failed with " << GetLastError();
      return u"<error>";
    }
    std::u16string text(size / 2, u'\0');
    EXPECT_TRUE(WinHttpQueryHeaders(request, level, name, text.data(), &size, index));
    text.resize(size / 2);
    return text;
  }
  // Reads until a call succeeds with 0 bytes, which marks the end of the body. The block may be at
  // most 4096, the size of the buffer. The odd default of 7 makes reads cross chunk boundaries at
  // shifting places.
  std::string ReadAll(DWORD block = 7) {
    std::string body;
    for (;;) {
      char buf[4096];
      DWORD got = 0;
      EXPECT_TRUE(WinHttpReadData(request, buf, block, &got)) << GetLastError();
      if (got == 0) return body;
      body.append(buf, got);
    }
  }
};

// Repeats the alphabet, so bytes lost or swapped show up in a comparison, as they would not in a
// run of one letter.
std::string Pattern(size_t n) {
  std::string s;
  for (size_t i = 0; i < n; ++i) s += static_cast<char>('a' + i % 26);
  return s;
}

// gtest builds a new fixture for each test, so every test has its own server, port and CA. Clients
// are locals of the test body and are gone before the server is.
class HttpsNiti : public ::testing::Test {
 protected:
  void SetUp() override { TrustOnly(server.CaFile().c_str()); }
  void TearDown() override { TrustOnly(nullptr); }
  TlsTestServer server;
};

TEST_F(HttpsNiti, ChunkedPostGoesOutAsWrittenAndTheReplyComesBack) {
  server.Script({TestReply::Text(200, "received", "text/plain; charset=utf-8")});
  Client c(server.Port(), u"POST");
  ASSERT_TRUE(c.Add(u"Transfer-Encoding: chunked"));
  ASSERT_TRUE(c.Add(u"Content-Type: application/x-test"));
  ASSERT_TRUE(c.Send()) << GetLastError();
  // 255 is the largest size with two hex digits, and the byte 0xA5 is not ASCII, so any text
  // conversion on the way would show.
  std::string big(255, '\xA5');
  ASSERT_TRUE(c.WriteChunk(big));
  ASSERT_TRUE(c.WriteChunk("abc"));
  ASSERT_TRUE(c.Write("0\r\n\r\n"));
  ASSERT_TRUE(c.Receive()) << GetLastError();
  EXPECT_EQ(c.Status(), 200u);
  EXPECT_EQ(c.Text(WINHTTP_QUERY_CONTENT_TYPE), u"text/plain; charset=utf-8");
  EXPECT_EQ(c.ReadAll(), "received");

  ASSERT_TRUE(server.WaitForRequests(1));
  RecordedRequest r = server.Requests()[0];
  EXPECT_EQ(r.requestLine, "POST /upload/ HTTP/1.1");
  EXPECT_EQ(r.Header("Host"), "127.0.0.1:" + std::to_string(server.Port()));
  EXPECT_EQ(r.Header("User-Agent"), "Test/1.0");
  EXPECT_EQ(r.Header("Accept"), "text/plain");
  EXPECT_EQ(r.Header("Cache-Control"), "no-cache");
  EXPECT_EQ(r.Header("Pragma"), "no-cache");
  EXPECT_EQ(r.Header("Content-Type"), "application/x-test");
  EXPECT_EQ(r.HeaderCount("Transfer-Encoding"), 1);
  // Send passed a total of 0, yet no length may go out beside the chunked framing: the two
  // contradict each other.
  EXPECT_EQ(r.HeaderCount("Content-Length"), 0);
  EXPECT_TRUE(r.complete);
  // The framing arrives exactly once, as the test wrote it. WinHttpWriteData must pass bytes
  // through and not frame them a second time.
  EXPECT_EQ(r.rawBody, "FF\r\n" + big + "\r\n3\r\nabc\r\n0\r\n\r\n");
  EXPECT_EQ(r.body, big + "abc");
  EXPECT_EQ(r.chunkSizeLines, (std::vector<std::string>{"FF", "3"}));
}

TEST_F(HttpsNiti, HeaderModifiersAddReplaceAndRefuse) {
  Client c(server.Port(), u"GET", u"/h");
  EXPECT_TRUE(c.Add(u"X-Twice: 1"));
  EXPECT_TRUE(c.Add(u"x-twice: 2"));
  // One call may carry several lines. Below, replacing with an empty value removes X-Gone, and add
  // together with replace works whether the header exists (X-One) or not (X-New).
  EXPECT_TRUE(c.Add(u"X-One: old\r\nX-Gone: soon"));
  EXPECT_TRUE(c.Add(u"X-One: new", WINHTTP_ADDREQ_FLAG_ADD | WINHTTP_ADDREQ_FLAG_REPLACE));
  EXPECT_TRUE(c.Add(u"X-Gone:", WINHTTP_ADDREQ_FLAG_REPLACE));
  EXPECT_TRUE(c.Add(u"X-New: yes", WINHTTP_ADDREQ_FLAG_ADD | WINHTTP_ADDREQ_FLAG_REPLACE));
  // Refused calls must leave the headers as they were. In the third case the first line is valid,
  // but the second has no colon, so X-Fine must not be added either; the count of 0 at the end
  // checks that.
  struct {
    const WCHAR *line;
    DWORD modifiers;
    DWORD error;
  } refused[] = {
      {u"X-Missing: v", WINHTTP_ADDREQ_FLAG_REPLACE, ERROR_WINHTTP_HEADER_NOT_FOUND},
      {u"X-One: again", WINHTTP_ADDREQ_FLAG_ADD_IF_NEW, ERROR_WINHTTP_HEADER_ALREADY_EXISTS},
      {u"X-Fine: 1\r\nno colon here", WINHTTP_ADDREQ_FLAG_ADD, ERROR_WINHTTP_INVALID_HEADER},
      {u"Bad Name: 1", WINHTTP_ADDREQ_FLAG_ADD, ERROR_WINHTTP_INVALID_HEADER},
  };
  for (auto &r : refused) {
    EXPECT_FALSE(c.Add(r.line, r.modifiers));
    EXPECT_EQ(GetLastError(), r.error);
  }
  // A length cuts the text short.
  EXPECT_TRUE(WinHttpAddRequestHeaders(c.request, u"X-Cut: abcdef", 9, WINHTTP_ADDREQ_FLAG_ADD));
  ASSERT_TRUE(c.Send());
  ASSERT_TRUE(c.Receive());
  ASSERT_TRUE(server.WaitForRequests(1));
  RecordedRequest r = server.Requests()[0];
  EXPECT_EQ(r.HeaderCount("X-Twice"), 2);
  EXPECT_EQ(r.HeaderCount("X-One"), 1);
  EXPECT_EQ(r.Header("X-One"), "new");
  EXPECT_EQ(r.HeaderCount("X-Gone"), 0);
  EXPECT_EQ(r.Header("X-New"), "yes");
  // The nine characters allowed are the seven of "X-Cut: " and then "ab".
  EXPECT_EQ(r.Header("X-Cut"), "ab");
  EXPECT_EQ(r.HeaderCount("X-Fine"), 0);
  EXPECT_EQ(r.HeaderCount("Content-Length"), 0);  // a GET without body has none
}

TEST_F(HttpsNiti, OneRequestSentAgainKeepsItsConnectionAndOneContentType) {
  server.Script(
      {TestReply::Text(200, "one"), TestReply::Text(449, "two").Chunked(), TestReply::Text(200, "three")});
  Client c(server.Port(), u"POST");
  ASSERT_TRUE(c.Add(u"Transfer-Encoding: chunked"));
  // Headers stay on the request handle from one send to the next. Transfer-Encoding is therefore
  // added once, and Content-Type is set with replace each time; with a plain add the third request
  // would carry three of them.
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(
        c.Add(u"Content-Type: application/x-test", WINHTTP_ADDREQ_FLAG_ADD | WINHTTP_ADDREQ_FLAG_REPLACE));
    ASSERT_TRUE(c.Send()) << i << " " << GetLastError();
    ASSERT_TRUE(c.WriteChunk("file " + std::to_string(i)));
    ASSERT_TRUE(c.Write("0\r\n\r\n"));
    ASSERT_TRUE(c.Receive()) << GetLastError();
    EXPECT_EQ(c.Status(), i == 1 ? 449u : 200u);
    // Reading the reply to its end is what leaves the connection free for the next send. The
    // single connection counted below depends on it.
    c.ReadAll();
  }
  ASSERT_TRUE(server.WaitForRequests(3));
  auto requests = server.Requests();
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(requests[i].HeaderCount("Content-Type"), 1);
    EXPECT_EQ(requests[i].body, "file " + std::to_string(i));
  }
  EXPECT_EQ(server.Connections(), 1);
}

TEST_F(HttpsNiti, ANewConnectionWhenTheLastReplyWasNotReadOrEndedIt) {
  // Without a length or chunks the body ends where the connection does, so nothing can follow it
  // there.
  TestReply closing = TestReply::Text(200, "bye");
  closing.framing = TestReply::Framing::Close;
  server.Script({TestReply::Text(200, std::string(5000, 'x')), closing, TestReply::Text(200, "ok")});
  Client c(server.Port(), u"GET", u"/");
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(c.Send()) << GetLastError();
    ASSERT_TRUE(c.Receive()) << GetLastError();
    if (i == 1) {
      EXPECT_EQ(c.ReadAll(), "bye");  // the first reply stays unread
    }
  }
  // The first reply still has 5000 unread bytes, which would be taken for the head of the next
  // reply, and the second ended its connection. Each send therefore needs a new one: three in all.
  EXPECT_EQ(server.Connections(), 3);
}

TEST_F(HttpsNiti, ReplyBodiesFramedByLengthChunksOrClose) {
  std::string body = Pattern(2000);
  for (auto framing : {TestReply::Framing::Length, TestReply::Framing::Chunked, TestReply::Framing::Close}) {
    TestReply reply = TestReply::Text(200, body);
    reply.framing = framing;
    // Two equal replies for each framing: one is read in small blocks to the end, the other with a
    // single large read.
    server.Script({reply, reply});
    Client c(server.Port(), u"GET", u"/");
    ASSERT_TRUE(c.Send());
    ASSERT_TRUE(c.Receive());
    DWORD available = 0;
    ASSERT_TRUE(WinHttpQueryDataAvailable(c.request, &available));
    EXPECT_GT(available, 0u);
    EXPECT_EQ(c.ReadAll(7), body) << static_cast<int>(framing);
    // At the end of the body the query succeeds with 0; running out of data is not an error.
    ASSERT_TRUE(WinHttpQueryDataAvailable(c.request, &available));
    EXPECT_EQ(available, 0u);

    // One read takes as much as asked for, whatever the chunk boundaries.
    ASSERT_TRUE(c.Send());
    ASSERT_TRUE(c.Receive());
    char buf[520];
    DWORD got = 0;
    ASSERT_TRUE(WinHttpReadData(c.request, buf, sizeof buf, &got));
    EXPECT_EQ(std::string(buf, got), body.substr(0, 520));
  }
}

TEST_F(HttpsNiti, RepliesAsServersReallyWriteThem) {
  // Replies are sent byte for byte and then the connection closes. A 100 head is skipped, bare
  // line feeds, folded lines, chunk extensions and trailers are accepted. A body shorter than its
  // length is a connection error, while broken framing is an invalid response. Two differing
  // lengths already fail in the receive call.
  struct {
    const char *reply;
    DWORD receiveError;  // 0: the head is fine
    // Good bytes ahead of the fault are still delivered. In the "worldX" case the fault shows only
    // after the second chunk's five bytes, so "helloworld" comes out before the error.
    const char *body;    // what reading gives before readError
    DWORD readError;
  } cases[] = {
      {"HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok", 0, "ok", 0},
      {"HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok", 0, "ok", 0},
      {"HTTP/1.1 200 OK\nX-Folded: a\n b\nContent-Length: 2\n\nok", 0, "ok", 0},
      {"HTTP/1.0 200 OK\r\n\r\nuntil the close", 0, "until the close", 0},
      {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2;ext=1\r\nok\r\n0\r\nX-T: 1\r\n\r\n", 0, "ok",
       0},
      {"HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nshort", 0, "short", ERROR_WINHTTP_CONNECTION_ERROR},
      {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n", 0, "",
       ERROR_WINHTTP_INVALID_SERVER_RESPONSE},
      {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nokXX\r\n0\r\n\r\n", 0, "ok",
       ERROR_WINHTTP_INVALID_SERVER_RESPONSE},
      // A bad size line after some body: what follows it is never body.
      {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
       "5\r\nhello\r\nZZ\r\n5\r\nworld\r\n0\r\n\r\n",
       0, "hello", ERROR_WINHTTP_INVALID_SERVER_RESPONSE},
      {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
       "5\r\nhello\r\n5\r\nworldX\r\n3\r\nabc\r\n0\r\n\r\n",
       0, "helloworld", ERROR_WINHTTP_INVALID_SERVER_RESPONSE},
      {"HTTP/1.1 200 OK\r\nContent-Length: 2\r\nContent-Length: 3\r\n\r\nok",
       ERROR_WINHTTP_INVALID_SERVER_RESPONSE, "", 0},
      {"HTTP/1.1 200 OK\r\nContent-Length: -1\r\n\r\n", ERROR_WINHTTP_INVALID_SERVER_RESPONSE, "", 0},
      {"SMTP ready\r\n\r\n", ERROR_WINHTTP_INVALID_SERVER_RESPONSE, "", 0},
      {"HTTP/1.1 200 OK\r\nContent-Le", ERROR_WINHTTP_INVALID_SERVER_RESPONSE, "", 0},
  };
  // Whatever the size of the reads, the body and its end (clean or not)
  // are the same, and a failure stays for every later read.
  for (auto &k : cases) {
    // No read size may exceed the 64 bytes of buf below.
    for (DWORD readSize : {1u, 3u, 7u, 64u}) {
      server.Script({TestReply::Raw(k.reply)});
      Client c(server.Port(), u"GET", u"/");
      ASSERT_TRUE(c.Send());
      if (k.receiveError) {
        EXPECT_FALSE(c.Receive()) << k.reply;
        EXPECT_EQ(GetLastError(), k.receiveError) << k.reply;
        // A reply refused at its head has no body to read, so other read sizes would add nothing.
        break;
      }
      ASSERT_TRUE(c.Receive()) << k.reply << " " << GetLastError();
      EXPECT_EQ(c.Status(), 200u);
      std::string body;
      char buf[64];
      DWORD got = 0;
      // The loop ends in two ways: success with 0 bytes is a clean end, failure is a broken one.
      // The last error counts only in the second, so the check below compares 0 when ok is set.
      BOOL ok;
      while ((ok = WinHttpReadData(c.request, buf, readSize, &got)) && got > 0) body.append(buf, got);
      EXPECT_EQ(body, k.body) << k.reply << " in reads of " << readSize;
      EXPECT_EQ(ok ? 0u : GetLastError(), k.readError) << k.reply << " in reads of " << readSize;
      if (k.readError) {
        // The failure has to stick. If a later read resumed, the caller could take bytes after the
        // bad framing for body.
        EXPECT_FALSE(WinHttpReadData(c.request, buf, readSize, &got)) << k.reply;
        EXPECT_EQ(GetLastError(), k.readError) << k.reply;
        DWORD available = 0;
        EXPECT_FALSE(WinHttpQueryDataAvailable(c.request, &available)) << k.reply;
      }
    }
  }
}

TEST_F(HttpsNiti, ReplyHeadersAsTextNumbersAndRawLines) {
  // 14 characters plus 200 make 214, which need 430 bytes with the terminator. The small buffer
  // below has only 256.
  std::string longType = "text/plain; x=" + std::string(200, 'q');
  server.Script({TestReply::Text(449, "more", longType).Header("X-Multi", "a").Header("X-Multi", "b")});
  Client c(server.Port(), u"GET", u"/");
  ASSERT_TRUE(c.Send());
  ASSERT_TRUE(c.Receive());

  // Too small a buffer: the size needed, terminator included, in bytes.
  WCHAR small[128];
  DWORD size = sizeof small;
  EXPECT_FALSE(WinHttpQueryHeaders(c.request, WINHTTP_QUERY_CONTENT_TYPE, nullptr, small, &size, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  EXPECT_EQ(size, (longType.size() + 1) * 2);
  EXPECT_EQ(c.Text(WINHTTP_QUERY_CONTENT_TYPE), std::u16string(longType.begin(), longType.end()));

  EXPECT_EQ(c.Status(), 449u);
  EXPECT_EQ(c.Text(WINHTTP_QUERY_STATUS_CODE), u"449");
  EXPECT_EQ(c.Text(WINHTTP_QUERY_STATUS_TEXT), u"Retry With");
  // Two bytes cannot hold a number. The failed call writes the needed 4 into lengthSize, and that
  // lets the second call succeed with the same variable.
  DWORD length = 0, lengthSize = 2;
  EXPECT_FALSE(WinHttpQueryHeaders(c.request, WINHTTP_QUERY_CONTENT_LENGTH | WINHTTP_QUERY_FLAG_NUMBER,
                                   nullptr, &length, &lengthSize, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  EXPECT_EQ(lengthSize, 4u);
  EXPECT_TRUE(WinHttpQueryHeaders(c.request, WINHTTP_QUERY_CONTENT_LENGTH | WINHTTP_QUERY_FLAG_NUMBER,
                                  nullptr, &length, &lengthSize, nullptr));
  EXPECT_EQ(length, 4u);

  // The index goes in and out: it names the match to start from and moves on after each success.
  // Two matches leave it at 2, and the next query finds nothing.
  DWORD index = 0;
  EXPECT_EQ(c.Text(WINHTTP_QUERY_CUSTOM, u"x-multi", &index), u"a");
  EXPECT_EQ(c.Text(WINHTTP_QUERY_CUSTOM, u"x-multi", &index), u"b");
  EXPECT_EQ(index, 2u);
  size = sizeof small;
  EXPECT_FALSE(WinHttpQueryHeaders(c.request, WINHTTP_QUERY_CUSTOM, u"X-Multi", small, &size, &index));
  EXPECT_EQ(GetLastError(), ERROR_WINHTTP_HEADER_NOT_FOUND);
  EXPECT_FALSE(WinHttpQueryHeaders(c.request, WINHTTP_QUERY_CUSTOM, u"X-None", small, &size, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_WINHTTP_HEADER_NOT_FOUND);

  std::u16string crlf = c.Text(WINHTTP_QUERY_RAW_HEADERS_CRLF);
  EXPECT_EQ(crlf.substr(0, 25), u"HTTP/1.1 449 Retry With\r\n");
  EXPECT_EQ(crlf.substr(crlf.size() - 4), u"\r\n\r\n");
  std::u16string raw = c.Text(WINHTTP_QUERY_RAW_HEADERS);
  // The raw form ends each line with a null character instead of a line end. The literals need
  // explicit lengths, since a plain one would stop at the first null: 23 characters and the null
  // make 24.
  EXPECT_EQ(raw.substr(0, 24), std::u16string(u"HTTP/1.1 449 Retry With\0", 24));
  EXPECT_NE(raw.find(std::u16string(u"\0X-Multi: b\0", 12)), std::u16string::npos);
}

TEST_F(HttpsNiti, TimeOutsOnReceiveAndSend) {
  // The reply comes after 5000 ms while the client waits only 200, so the receive call has to give
  // up on its own.
  server.Script({TestReply::Text(200, "late").Delay(5000)});
  {
    Client c(server.Port(), u"GET", u"/", WINHTTP_FLAG_SECURE, 200);
    ASSERT_TRUE(c.Send());
    EXPECT_FALSE(c.Receive());
    EXPECT_EQ(GetLastError(), ERROR_WINHTTP_TIMEOUT);
  }
  TestReply stall = TestReply::Text(200, "never");
  // The server reads the head and then leaves the body alone, so unread data piles up between the
  // two ends.
  stall.stallMs = 10000;
  server.Script({stall});
  Client c(server.Port(), u"POST", u"/", WINHTTP_FLAG_SECURE, 10000, 200);
  ASSERT_TRUE(c.Add(u"Transfer-Encoding: chunked"));
  ASSERT_TRUE(c.Send());
  std::string block(1 << 20, 'z');
  bool failed = false;
  // Early writes succeed because the socket buffers still have room; only when they are full does
  // a write wait and time out after 200 ms. The cap of 512 blocks of 1 MiB keeps the loop finite.
  // WriteChunk stops at the failed part, so its last error is still there to check.
  for (int i = 0; i < 512 && !failed; ++i) failed = !c.WriteChunk(block);
  ASSERT_TRUE(failed);
  EXPECT_EQ(GetLastError(), ERROR_WINHTTP_TIMEOUT);
}

TEST_F(HttpsNiti, AServerThatHangsUpGivesConnectionErrorsNotSignals) {
  server.Script({TestReply::Drop()});
  Client c(server.Port(), u"POST");
  // Ten bytes are announced and ten written, so the server reads a whole request before it hangs
  // up.
  ASSERT_TRUE(c.Send(10));
  ASSERT_TRUE(c.Write("0123456789"));
  ASSERT_TRUE(server.WaitForRequests(1));
  // Writing on after the server closed must fail, not raise SIGPIPE.
  bool failed = false;
  // A write just after the close can still succeed locally, because the refusal has yet to come
  // back. Hence many small writes with a pause between them until one fails.
  for (int i = 0; i < 2000 && !failed; ++i) {
    failed = !c.Write(std::string(1024, 'w'));
    if (!failed) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(failed);
  EXPECT_EQ(GetLastError(), ERROR_WINHTTP_CONNECTION_ERROR);
  EXPECT_FALSE(c.Receive());
  EXPECT_EQ(GetLastError(), ERROR_WINHTTP_CONNECTION_ERROR);
  EXPECT_EQ(server.Requests()[0].rawBody, "0123456789");
}

TEST_F(HttpsNiti, NoReplyAtAll) {
  server.Script({TestReply::Drop()});
  Client c(server.Port(), u"GET", u"/");
  ASSERT_TRUE(c.Send());
  // The request still goes out, so the hang-up first shows when the reply is awaited.
  EXPECT_FALSE(c.Receive());
  EXPECT_EQ(GetLastError(), ERROR_WINHTTP_CONNECTION_ERROR);
}

TEST(HttpsTrustNiti, ServersThatCannotBeTrustedAreRefused) {
  // Both must outlive the table below, which keeps pointers into their file names.
  TestCa ca, otherCa;
  struct {
    const char *what;
    const char *caFile;  // null: the system store
    std::vector<std::string> names;
  } cases[] = {
      {"signed by another CA", otherCa.CertFile().c_str(), {"localhost", "127.0.0.1"}},
      {"a private CA the system does not know", nullptr, {"localhost", "127.0.0.1"}},
      {"a certificate for another name", ca.CertFile().c_str(), {"wrong.example", "127.0.0.2"}},
  };
  for (auto &k : cases) {
    TlsTestServer server({k.names, &ca, true});
    TrustOnly(k.caFile);
    Client c(server.Port(), u"GET", u"/");
    // Certificates are checked during the send, so that is the call that fails, not the receive.
    EXPECT_FALSE(c.Send()) << k.what;
    EXPECT_EQ(GetLastError(), ERROR_WINHTTP_SECURE_FAILURE) << k.what;
    // Refusal has to come before any of the request goes out; headers may hold credentials.
    EXPECT_TRUE(server.Requests().empty()) << k.what;
  }
  // The counterpart to the cases above: the same CA with a matching address is accepted, so the
  // refusals come from what each case changed.
  TrustOnly(ca.CertFile().c_str());
  TlsTestServer good({{"127.0.0.1"}, &ca, true});
  Client c(good.Port(), u"GET", u"/");
  EXPECT_TRUE(c.Send()) << GetLastError();
  TrustOnly(nullptr);
}

// Trust belongs to a session or a request, never to the process.
TEST(HttpsTrustNiti, EachSessionAndRequestHasItsOwn) {
  TestCa ca;
  TlsTestServer server({{"127.0.0.1"}, &ca, true});
  TrustOnly(nullptr);
  {
    Client trusting(server.Port(), u"GET", u"/");
    ASSERT_TRUE(SetTrust(trusting.session, ca.CertFile()));
    Client plain(server.Port(), u"GET", u"/");
    // The session's setting reaches the requests opened after it.
    EXPECT_FALSE(trusting.Send());
    EXPECT_EQ(GetLastError(), ERROR_WINHTTP_SECURE_FAILURE);
    // Set on the request itself, the option works at once, even after a send that failed.
    ASSERT_TRUE(SetTrust(trusting.request, ca.CertFile()));
    EXPECT_TRUE(trusting.Send()) << GetLastError();
    // This client has a session of its own. The send that just succeeded to the same server must
    // not make it trusting.
    EXPECT_FALSE(plain.Send());
    EXPECT_EQ(GetLastError(), ERROR_WINHTTP_SECURE_FAILURE);
    // Length 0: the system's store again, on a new connection.
    ASSERT_TRUE(WinHttpSetOption(trusting.request, WINHTTP_OPTION_TRUSTED_CA_FILE, nullptr, 0));
    EXPECT_FALSE(trusting.Send());
    EXPECT_EQ(GetLastError(), ERROR_WINHTTP_SECURE_FAILURE);
    // Only sessions and requests take this option; the connection between them is refused by its
    // type.
    EXPECT_FALSE(SetTrust(trusting.connection, ca.CertFile()));
    EXPECT_EQ(GetLastError(), ERROR_WINHTTP_INCORRECT_HANDLE_TYPE);
  }
  TrustOnly(ca.CertFile().c_str());
  Client later(server.Port(), u"GET", u"/");
  EXPECT_TRUE(later.Send()) << GetLastError();
  TrustOnly(nullptr);
}

// Only where "localhost" means 127.0.0.1 alone: no test reaches further.
bool LocalhostIsOnlyLoopback() {
  addrinfo hints{};
  hints.ai_socktype = SOCK_STREAM;
  addrinfo *list = nullptr;
  // If the name cannot be resolved the answer is false as well, and the test that asks is skipped.
  if (getaddrinfo("localhost", "443", &hints, &list) != 0) return false;
  bool only = true;
  for (addrinfo *ai = list; ai; ai = ai->ai_next) {
    // The family is tested first, so the cast is made only for IPv4 entries. An IPv6 entry such as
    // ::1 makes the answer false.
    only = only && ai->ai_family == AF_INET &&
           reinterpret_cast<sockaddr_in *>(ai->ai_addr)->sin_addr.s_addr == htonl(INADDR_LOOPBACK);
  }
  freeaddrinfo(list);
  return only;
}

TEST(HttpsTrustNiti, HostNamesGoOutAsServerNameAndAreChecked) {
  if (!LocalhostIsOnlyLoopback()) GTEST_SKIP() << "localhost is more than 127.0.0.1 here";
  TestCa ca;
  TrustOnly(ca.CertFile().c_str());
  for (bool named : {true, false}) {
    TlsTestServer server({{named ? "localhost" : "127.0.0.1"}, &ca, true});
    Client c(server.Port(), u"GET", u"/", WINHTTP_FLAG_SECURE, 10000, 10000, u"localhost");
    EXPECT_EQ(c.Send(), named) << GetLastError();
    if (named) {
      ASSERT_TRUE(server.WaitForRequests(1));
      EXPECT_EQ(server.Requests()[0].serverName, "localhost");
      EXPECT_EQ(server.Requests()[0].Header("Host"), "localhost:" + std::to_string(server.Port()));
    } else {
      EXPECT_EQ(GetLastError(), ERROR_WINHTTP_SECURE_FAILURE);
    }
  }
  TrustOnly(nullptr);
}

TEST(HttpNiti, PlainRequestsAndCredentialsOnlyOverTls) {
  TlsTestServer::Options options;
  options.tls = false;
  TlsTestServer server(options);
  server.Script({TestReply::Text(200, "plain")});
  Client c(server.Port(), u"GET", u"/a b", 0);
  // Refused when they are set, not when the request is sent: Basic credentials would cross a plain
  // connection readable. The request itself stays usable, as the send below shows.
  EXPECT_FALSE(WinHttpSetCredentials(c.request, WINHTTP_AUTH_TARGET_SERVER, WINHTTP_AUTH_SCHEME_BASIC, u"u",
                                     u"p", nullptr));
  EXPECT_EQ(GetLastError(), ERROR_NOT_SUPPORTED);
  ASSERT_TRUE(c.Send()) << GetLastError();
  ASSERT_TRUE(c.Receive());
  EXPECT_EQ(c.ReadAll(), "plain");
  ASSERT_TRUE(server.WaitForRequests(1));
  RecordedRequest r = server.Requests()[0];
  // The space in the path has to be escaped, since a bare one would end the target in the request
  // line.
  EXPECT_EQ(r.requestLine, "GET /a%20b HTTP/1.1");
  EXPECT_EQ(r.HeaderCount("Authorization"), 0);
  EXPECT_EQ(r.HeaderCount("Pragma"), 0);
}

TEST_F(HttpsNiti, BasicCredentialsGoWithTheRequest) {
  Client c(server.Port(), u"GET", u"/");
  ASSERT_TRUE(WinHttpSetCredentials(c.request, WINHTTP_AUTH_TARGET_SERVER, WINHTTP_AUTH_SCHEME_BASIC, u"user",
                                    u"pa:ss", nullptr));
  ASSERT_TRUE(c.Send());
  ASSERT_TRUE(server.WaitForRequests(1));
  // Basic sends user, colon and password in base64. The user name ends at the first colon, so the
  // password may contain one, as it does here.
  EXPECT_EQ(server.Requests()[0].Header("Authorization"), "Basic dXNlcjpwYTpzcw==");
}

TEST(HttpErrors, BadArgumentsHandlesAndOrder) {
  HINTERNET session = WinHttpOpen(u"T", WINHTTP_ACCESS_TYPE_DEFAULT_PROXY, nullptr, nullptr, 0);
  ASSERT_NE(session, nullptr);
  EXPECT_EQ(WinHttpOpen(u"T", WINHTTP_ACCESS_TYPE_DEFAULT_PROXY, u"proxy:8080", nullptr, 0), nullptr);
  EXPECT_EQ(WinHttpConnect(session, u"bad host", 443, 0), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_WINHTTP_INVALID_URL);
  // Values below -1 are not valid time-outs.
  EXPECT_FALSE(WinHttpSetTimeouts(session, -2, 0, 0, 0));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);

  // A port nothing listens on.
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr), 0);
  // Binding to port 0 let the system choose a free port, and this call tells which. Closing the
  // socket leaves nothing listening there, so a connection attempt is refused at once.
  getsockname(fd, reinterpret_cast<sockaddr *>(&addr), &len);
  close(fd);
  HINTERNET connection = WinHttpConnect(session, u"127.0.0.1", ntohs(addr.sin_port), 0);
  ASSERT_NE(connection, nullptr);
  HINTERNET request =
      WinHttpOpenRequest(connection, u"POST", u"/", nullptr, nullptr, nullptr, WINHTTP_FLAG_SECURE);
  ASSERT_NE(request, nullptr);

  DWORD n = 0;
  // Writing and receiving need a request that was sent. Both are tried before the send, and the
  // handle must still be good for it.
  EXPECT_FALSE(WinHttpWriteData(request, "x", 1, &n));
  EXPECT_EQ(GetLastError(), ERROR_WINHTTP_INCORRECT_HANDLE_STATE);
  EXPECT_FALSE(WinHttpReceiveResponse(request, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_WINHTTP_INCORRECT_HANDLE_STATE);
  EXPECT_FALSE(WinHttpAddRequestHeaders(session, u"A: b", static_cast<DWORD>(-1), WINHTTP_ADDREQ_FLAG_ADD));
  EXPECT_EQ(GetLastError(), ERROR_WINHTTP_INCORRECT_HANDLE_TYPE);
  EXPECT_FALSE(WinHttpSendRequest(request, nullptr, 0, nullptr, 0, 0, 0));
  EXPECT_EQ(GetLastError(), ERROR_WINHTTP_CANNOT_CONNECT);

  EXPECT_TRUE(WinHttpCloseHandle(request));
  // A second close must be recognised as a dead handle and not free it twice.
  EXPECT_FALSE(WinHttpCloseHandle(request));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_TRUE(WinHttpCloseHandle(connection));
  EXPECT_TRUE(WinHttpCloseHandle(session));
}

TEST_F(HttpsNiti, ClosingTheHandleEndsAWaitingCall) {
  server.Script({TestReply::Text(200, "late").Delay(20000)});
  Client c(server.Port(), u"GET", u"/");
  ASSERT_TRUE(c.Send());
  HINTERNET request = c.request;
  // Takes the handle away from the client, so the closer thread is the only one to close it.
  c.request = nullptr;
  std::thread closer([&] {
    // Waits until the server has the request, then a little longer so that the main thread is
    // probably inside the receive call. The reply is 20 seconds away and the receive time-out 10,
    // so a call that was not ended by the close would fail with a time-out instead.
    server.WaitForRequests(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    WinHttpCloseHandle(request);
  });
  EXPECT_FALSE(WinHttpReceiveResponse(request, nullptr));
  // Cancelled while waiting; closed already when the call came too late.
  DWORD error = GetLastError();
  EXPECT_TRUE(error == ERROR_WINHTTP_OPERATION_CANCELLED || error == ERROR_INVALID_HANDLE) << error;
  // The thread uses locals by reference and has to end before they go out of scope.
  closer.join();
}

}  // namespace
