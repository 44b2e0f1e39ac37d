#include "testsupport/ui_environment.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

extern char **environ;

namespace oratel_test {

std::string PinnedFontsFile() {
#ifdef ORATEL_TESTSUPPORT_DIR
  return std::string(ORATEL_TESTSUPPORT_DIR) + "/fonts.conf";
#else
  return "fonts.conf";
#endif
}

void UiEnvironment::SetUp() {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("QT_FONT_DPI", std::to_string(dpi_).c_str(), 0);
  setenv("FONTCONFIG_FILE", PinnedFontsFile().c_str(), 0);
  // Parallel test programs each keep their llvmpipe threads few.
  setenv("LP_NUM_THREADS", "2", 0);
}

PrivateXServer::PrivateXServer(int dpi) {
  int out[2];
  if (pipe(out) != 0) {
    ADD_FAILURE() << "no pipe for Xvfb";
    return;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::string d = std::to_string(dpi);
  // No reset when the last client leaves: the next one would be refused
  // while it lasts.
  const char *argv[] = {"Xvfb", "-displayfd", "1",         "-screen", "0",        "1280x1024x24",
                        "-dpi", d.c_str(),    "-nolisten", "tcp",     "-noreset", nullptr};
  pid_t pid = -1;
  int started = posix_spawnp(&pid, "Xvfb", &actions, nullptr, const_cast<char **>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (started != 0) {
    close(out[0]);
    ADD_FAILURE() << "Xvfb did not start (package xvfb)";
    return;
  }
  pid_ = pid;
  // The server writes its display number and a newline once it listens.
  std::string number;
  char c;
  while (read(out[0], &c, 1) == 1 && c != '\n') number += c;
  close(out[0]);
  if (number.empty()) {
    ADD_FAILURE() << "Xvfb gave no display";
    return;
  }
  display_ = ":" + number;
}

PrivateXServer::~PrivateXServer() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  int status;
  waitpid(pid_, &status, 0);
}

}  // namespace oratel_test
