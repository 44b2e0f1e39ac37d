/*
 * Starts a program with pipes on its standard input and output, lets the test exchange lines with
 * it, and collects its end. Wait closes the input, drains the output, then reaps the child; a
 * second call returns an empty string, so the destructor can call it too.
 */
#include "testsupport/child_process.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace oratel_test {

ChildProcess::ChildProcess(const std::string &program, std::vector<std::string> arguments) {
  int in[2], out[2];
  if (pipe(in) != 0) {
    ADD_FAILURE() << "no pipe for " << program;
    return;
  }
  if (pipe(out) != 0) {
    ADD_FAILURE() << "no pipe for " << program;
    close(in[0]);
    close(in[1]);
    return;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  // A child holding the write end of its own input would never see end of file there.
  posix_spawn_file_actions_addclose(&actions, in[1]);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  arguments.insert(arguments.begin(), program);
  std::vector<char *> argv;
  for (std::string &a : arguments) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int started = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent drops the child's ends; with out[1] still open here, reading the output would never
  // end.
  close(in[0]);
  close(out[1]);
  if (started != 0) {
    ADD_FAILURE() << program << " did not start";
    close(in[1]);
    close(out[0]);
    return;
  }
  pid_ = pid;
  input_ = in[1];
  output_ = fdopen(out[0], "r");
}

ChildProcess::~ChildProcess() { Wait(); }

std::string ChildProcess::ReadLine() {
  std::string line;
  char b[256];
  // A line longer than 255 characters arrives in several pieces; at end of output the result may
  // lack a newline or be empty.
  while (output_ && std::fgets(b, sizeof b, output_)) {
    line += b;
    if (line.back() == '\n') break;
  }
  return line;
}

void ChildProcess::WriteLine(const std::string &line) {
  const std::string text = line + "\n";
  EXPECT_EQ(write(input_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
}

std::string ChildProcess::Wait() {
  if (pid_ < 0) return {};
  close(input_);
  std::string all;
  // Drained before waitpid, since a child blocked on a full pipe would not exit.
  for (int c; output_ && (c = std::fgetc(output_)) != EOF;) all += static_cast<char>(c);
  if (output_) std::fclose(output_);
  int status = 0;
  EXPECT_EQ(waitpid(pid_, &status, 0), pid_);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  pid_ = -1;
  input_ = -1;
  output_ = nullptr;
  return all;
}

}  // namespace oratel_test
