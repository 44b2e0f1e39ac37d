// Synchronous HTTP/1.1 client with the WinHTTP calls the system makes. One
// session, one connection target, one request; the request owns the TCP
// connection and keeps it for the next send when the reply allows it. HTTPS
// always checks the server's chain and name, against the system's CA store
// or the CA file a session or request names (WINHTTP_OPTION_TRUSTED_CA_FILE).
// No proxy is ever used. Failures return FALSE (or a null handle) with the
// WinHTTP error number as the last error.
#pragma once

#include "platform/netconn.h"
#include "platform/win32.h"

using HINTERNET = void *;
using INTERNET_PORT = WORD;
using DWORD_PTR = uintptr_t;

constexpr DWORD WINHTTP_ACCESS_TYPE_DEFAULT_PROXY = 0;
constexpr DWORD WINHTTP_ACCESS_TYPE_NO_PROXY = 1;
constexpr DWORD WINHTTP_ACCESS_TYPE_AUTOMATIC_PROXY = 4;

inline const WCHAR *const WINHTTP_NO_PROXY_NAME = nullptr;
inline const WCHAR *const WINHTTP_NO_PROXY_BYPASS = nullptr;
inline const WCHAR *const WINHTTP_NO_REFERER = nullptr;
inline const WCHAR **const WINHTTP_DEFAULT_ACCEPT_TYPES = nullptr;
inline const WCHAR *const WINHTTP_NO_ADDITIONAL_HEADERS = nullptr;
inline void *const WINHTTP_NO_REQUEST_DATA = nullptr;
inline const WCHAR *const WINHTTP_HEADER_NAME_BY_INDEX = nullptr;
inline void *const WINHTTP_NO_OUTPUT_BUFFER = nullptr;
inline DWORD *const WINHTTP_NO_HEADER_INDEX = nullptr;

constexpr INTERNET_PORT INTERNET_DEFAULT_PORT = 0;
constexpr INTERNET_PORT INTERNET_DEFAULT_HTTP_PORT = 80;
constexpr INTERNET_PORT INTERNET_DEFAULT_HTTPS_PORT = 443;

// WinHttpOpenRequest flags.
constexpr DWORD WINHTTP_FLAG_REFRESH = 0x00000100;
constexpr DWORD WINHTTP_FLAG_SECURE = 0x00800000;

// WinHttpAddRequestHeaders modifiers. A length of (DWORD)-1 means up to the
// terminator.
constexpr DWORD WINHTTP_ADDREQ_FLAG_ADD_IF_NEW = 0x10000000;
constexpr DWORD WINHTTP_ADDREQ_FLAG_ADD = 0x20000000;
constexpr DWORD WINHTTP_ADDREQ_FLAG_REPLACE = 0x80000000;

// WinHttpQueryHeaders information levels and modifiers.
constexpr DWORD WINHTTP_QUERY_CONTENT_TYPE = 1;
constexpr DWORD WINHTTP_QUERY_CONTENT_LENGTH = 5;
constexpr DWORD WINHTTP_QUERY_VERSION = 18;
constexpr DWORD WINHTTP_QUERY_STATUS_CODE = 19;
constexpr DWORD WINHTTP_QUERY_STATUS_TEXT = 20;
constexpr DWORD WINHTTP_QUERY_RAW_HEADERS = 21;
constexpr DWORD WINHTTP_QUERY_RAW_HEADERS_CRLF = 22;
constexpr DWORD WINHTTP_QUERY_TRANSFER_ENCODING = 63;
constexpr DWORD WINHTTP_QUERY_CUSTOM = 65535;
constexpr DWORD WINHTTP_QUERY_FLAG_NUMBER64 = 0x08000000;
constexpr DWORD WINHTTP_QUERY_FLAG_NUMBER = 0x20000000;

// Options and credentials.
constexpr DWORD WINHTTP_OPTION_AUTOLOGON_POLICY = 77;
constexpr DWORD WINHTTP_AUTOLOGON_SECURITY_LEVEL_MEDIUM = 0;
constexpr DWORD WINHTTP_AUTOLOGON_SECURITY_LEVEL_LOW = 1;
constexpr DWORD WINHTTP_AUTOLOGON_SECURITY_LEVEL_HIGH = 2;
constexpr DWORD WINHTTP_AUTH_TARGET_SERVER = 0;
constexpr DWORD WINHTTP_AUTH_TARGET_PROXY = 1;
constexpr DWORD WINHTTP_AUTH_SCHEME_BASIC = 0x1;

// A session: the user agent and the default time-outs. Only synchronous
// sessions without a named proxy exist (flags must be 0).
HINTERNET WinHttpOpen(const WCHAR *userAgent, DWORD accessType, const WCHAR *proxyName,
                      const WCHAR *proxyBypass, DWORD flags);
// Time-outs in milliseconds for name resolution, connecting (TCP and TLS),
// each send and each receive; 0 or -1 wait for ever. On a session they apply
// to the requests opened after the call; on a request to that request.
BOOL WinHttpSetTimeouts(HINTERNET handle, int resolveMs, int connectMs, int sendMs, int receiveMs);
// The server to talk to: a host name or an IP literal; port 0 is the scheme's
// default. Nothing goes on the wire yet.
HINTERNET WinHttpConnect(HINTERNET session, const WCHAR *serverName, INTERNET_PORT port, DWORD reserved);
// verb null: GET; objectName null: "/"; version null: HTTP/1.1; acceptTypes a
// null-terminated list sent as one Accept header. WINHTTP_FLAG_SECURE makes
// the request HTTPS, WINHTTP_FLAG_REFRESH adds the no-cache headers.
HINTERNET WinHttpOpenRequest(HINTERNET connection, const WCHAR *verb, const WCHAR *objectName,
                             const WCHAR *version, const WCHAR *referrer, const WCHAR **acceptTypes,
                             DWORD flags);
// One or more "Name: value" lines separated by CR/LF. ADD (or no modifier)
// adds another line even when the name is there; ADD_IF_NEW fails with 12155
// when it is; REPLACE changes the first line of that name and drops the
// others (an empty value removes the header) and fails with 12150 when there
// is none, unless ADD is given too. A bad line (12153) changes nothing.
BOOL WinHttpAddRequestHeaders(HINTERNET request, const WCHAR *headers, DWORD length, DWORD modifiers);
// Sends the request line and headers, then the optional bytes. totalLength
// becomes Content-Length unless the headers carry Content-Length or
// Transfer-Encoding. A request may be sent again after its reply; the
// connection is reused when the last reply was read to its end and allows it.
BOOL WinHttpSendRequest(HINTERNET request, const WCHAR *headers, DWORD headersLength, LPVOID optional,
                        DWORD optionalLength, DWORD totalLength, DWORD_PTR context);
// Raw body bytes, exactly as given: the caller frames chunks itself.
BOOL WinHttpWriteData(HINTERNET request, LPCVOID buffer, DWORD bytes, DWORD *written);
// Reads the reply's status line and headers (interim 1xx replies skipped).
// May be called after a failed write: a reply the server sent still counts.
BOOL WinHttpReceiveResponse(HINTERNET request, LPVOID reserved);
// A reply header as UTF-16 text (sizes in bytes; when the buffer is too small
// the needed size including the terminator comes back with error 122) or,
// with WINHTTP_QUERY_FLAG_NUMBER(64), as a number. index, when given, picks
// the occurrence and moves on to the next one.
BOOL WinHttpQueryHeaders(HINTERNET request, DWORD infoLevel, const WCHAR *name, LPVOID buffer,
                         DWORD *bufferLength, DWORD *index);
// Body bytes that can be read now, waiting for some when none are there;
// 0 at the end of the body.
BOOL WinHttpQueryDataAvailable(HINTERNET request, DWORD *available);
// Reply body, framed by Content-Length, chunks or the close of the
// connection; fills the buffer unless the body ends first; 0 bytes at its end.
BOOL WinHttpReadData(HINTERNET request, LPVOID buffer, DWORD bytes, DWORD *read);
// Of this stand-in alone: a PEM file of the CAs that, instead of the system's
// store, are trusted for the HTTPS connections of a session (its requests
// opened later) or of one request (its next connection). The buffer holds the
// path in UTF-16, the length counts its characters; length 0 goes back to the
// system's store.
constexpr DWORD WINHTTP_OPTION_TRUSTED_CA_FILE = 0x7F000001;

// WINHTTP_OPTION_AUTOLOGON_POLICY changes nothing (there is no integrated
// logon); the other option known is WINHTTP_OPTION_TRUSTED_CA_FILE.
BOOL WinHttpSetOption(HINTERNET handle, DWORD option, LPVOID buffer, DWORD length);
// Basic credentials for the server, sent with every later send of an HTTPS
// request; other schemes, proxy targets and plain HTTP are refused (50).
BOOL WinHttpSetCredentials(HINTERNET request, DWORD target, DWORD scheme, const WCHAR *user,
                           const WCHAR *password, LPVOID params);
// Closes any handle; a call in progress on another thread ends with 12017.
BOOL WinHttpCloseHandle(HINTERNET handle);
