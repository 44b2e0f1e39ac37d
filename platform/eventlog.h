// The event log on syslog: an event source is a syslog identity, and each
// reported event becomes one message at the priority its type gives, sent to
// the local syslog socket.
#pragma once

#include "platform/win32.h"

constexpr WORD EVENTLOG_SUCCESS = 0x0000;
constexpr WORD EVENTLOG_ERROR_TYPE = 0x0001;
constexpr WORD EVENTLOG_WARNING_TYPE = 0x0002;
constexpr WORD EVENTLOG_INFORMATION_TYPE = 0x0004;
constexpr WORD EVENTLOG_AUDIT_SUCCESS = 0x0008;
constexpr WORD EVENTLOG_AUDIT_FAILURE = 0x0010;

constexpr DWORD RPC_S_SERVER_UNAVAILABLE = 1722;
constexpr DWORD RPC_S_UNKNOWN_IF = 1717;

// Only this computer has a log: a server name other than null or "" fails
// with RPC_S_SERVER_UNAVAILABLE.
HANDLE RegisterEventSourceW(const WCHAR *server, const WCHAR *source);
BOOL DeregisterEventSource(HANDLE h);
// The message is "event <id>, category <n>: " and the texts joined by "; ",
// then "data:" and the raw bytes in hex when there are any.
BOOL ReportEventW(HANDLE h, WORD type, WORD category, DWORD eventId, void *userSid, WORD numStrings,
                  DWORD dataSize, const WCHAR **strings, void *rawData);

// Sends the events to the datagram socket at this path from now on; null
// goes back to "/dev/log". For tests.
void SetEventLogSocket(const char *path);
