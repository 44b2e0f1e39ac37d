// A helper program run in a process of its own, talked to through its
// standard input and output: lines read one at a time, the rest of its
// output read whole when it ends.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace oratel_test {

class ChildProcess {
 public:
  // Starts `program` with `arguments` (the program name comes first on its
  // own); a start that fails is a test failure and leaves nothing to wait for.
  ChildProcess(const std::string &program, std::vector<std::string> arguments);
  ~ChildProcess();
  ChildProcess(const ChildProcess &) = delete;
  ChildProcess &operator=(const ChildProcess &) = delete;

  // One line of its output with the newline, empty at its end.
  std::string ReadLine();
  void WriteLine(const std::string &line = "");
  // Ends its input, waits for it and gives the rest of its output; a test
  // failure unless it exited with 0.
  std::string Wait();

 private:
  int pid_ = -1;
  int input_ = -1;
  std::FILE *output_ = nullptr;
};

}  // namespace oratel_test
