/*
 * Reports events through the Windows event log calls and compares the syslog messages that arrive
 * on a socket owned by the fixture. A test registers a source, reports through its handle, reads
 * the message with Next and deregisters the source.
 */
#include "platform/eventlog.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include "platform/tests/support/syslog_receiver.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// A syslog socket of the test's own in a temporary directory.
class Dnevnik : public ::testing::Test {
 protected:
  // If the socket cannot be opened, the fatal assertion keeps the test body from running.
  void SetUp() override { ASSERT_TRUE(syslog_.Open()); }
  void TearDown() override { syslog_.Close(); }
  std::string Next() { return syslog_.Next(); }
  SyslogReceiver syslog_;
};

TEST_F(Dnevnik, PrednostInIdentiteta) {
  HANDLE h = RegisterEventSourceW(nullptr, u"Demo vir");
  ASSERT_NE(h, nullptr);
  struct {
    WORD type;
    // Syslog priority is facility times 8 plus severity. With facility 1 (user), an error is 8 + 3
    // = 11, a warning 12, a notice 13 and information 14.
    const char *priority;
  } cases[] = {{EVENTLOG_ERROR_TYPE, "<11>"},
               {EVENTLOG_WARNING_TYPE, "<12>"},
               {EVENTLOG_INFORMATION_TYPE, "<14>"},
               {EVENTLOG_SUCCESS, "<13>"}};
  for (const auto &c : cases) {
    const WCHAR *texts[] = {u"a", u"\u010d"};
    ASSERT_TRUE(ReportEventW(h, c.type, 7, 42, nullptr, 2, 0, texts, nullptr));
    std::string m = Next();
    // rfind from position 0 can match only at the start, so this is a prefix check.
    EXPECT_EQ(m.rfind(c.priority, 0), 0u) << m;
    // The strings are joined by a semicolon and arrive as UTF-8: U+010D becomes C4 8D. The header
    // between priority and source name is not compared.
    std::string tail = "Demo vir[" + std::to_string(getpid()) + "]: event 42, category 7: a; \xc4\x8d";
    EXPECT_NE(m.find(tail), std::string::npos) << m;
    EXPECT_EQ(m.substr(m.size() - tail.size()), tail);
  }
  unsigned char data[] = {0x01, 0xab};
  // Raw data without strings is written as two-digit hex bytes.
  ASSERT_TRUE(ReportEventW(h, EVENTLOG_INFORMATION_TYPE, 0, 1, nullptr, 0, 2, nullptr, data));
  std::string m = Next();
  std::string konec = "event 1, category 0: data: 01 ab";
  EXPECT_EQ(m.substr(m.size() - konec.size()), konec) << m;
  EXPECT_TRUE(DeregisterEventSource(h));
  EXPECT_FALSE(DeregisterEventSource(h));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_FALSE(ReportEventW(h, 0, 0, 0, nullptr, 0, 0, nullptr, nullptr));
}

TEST_F(Dnevnik, NapakeOdpiranjaInPosiljanja) {
  // Naming another server gives a null handle, not INVALID_HANDLE_VALUE.
  EXPECT_EQ(RegisterEventSourceW(u"drugi", u"Demo"), nullptr);
  EXPECT_EQ(GetLastError(), RPC_S_SERVER_UNAVAILABLE);
  EXPECT_EQ(RegisterEventSourceW(nullptr, u""), nullptr);
  HANDLE h = RegisterEventSourceW(u"", u"Demo");
  ASSERT_NE(h, nullptr);
  // The path changes after registration, so the missing socket shows up when reporting. The handle
  // stays valid and can still be deregistered.
  SetEventLogSocket((syslog_.Dir() + "/none").c_str());
  EXPECT_FALSE(ReportEventW(h, 0, 0, 0, nullptr, 0, 0, nullptr, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_TRUE(DeregisterEventSource(h));
}

}  // namespace
