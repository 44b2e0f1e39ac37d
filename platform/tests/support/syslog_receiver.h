// A syslog socket of a test's own in a temporary directory: the event log
// writes to it while the test holds it.
#pragma once

#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <optional>
#include <string>

#include "platform/eventlog.h"
#include "testsupport/temp_folder.h"

class SyslogReceiver {
 public:
  // False when the socket cannot be made.
  bool Open() {
    folder_.emplace("syslog_test");
    if (!folder_->Ok()) return false;
    dir_ = folder_->Path();
    path_ = dir_ + "/log";
    fd_ = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    std::strcpy(a.sun_path, path_.c_str());
    if (fd_ < 0 || bind(fd_, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0) return false;
    timeval t{5, 0};
    setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &t, sizeof t);
    SetEventLogSocket(path_.c_str());
    return true;
  }
  void Close() {
    SetEventLogSocket(nullptr);
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
    folder_.reset();
  }
  // The next message, or "" after 5 s without one.
  std::string Next() {
    char b[4096];
    ssize_t r = recv(fd_, b, sizeof b, 0);
    return r > 0 ? std::string(b, static_cast<size_t>(r)) : std::string();
  }
  const std::string &Dir() const { return dir_; }

 private:
  std::optional<oratel_test::TempFolder> folder_;
  std::string dir_, path_;
  int fd_ = -1;
};
