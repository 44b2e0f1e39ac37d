// The speaker run as a program, the way a user runs it: arguments, extra
// environment, standard input from a file, standard output into a file or a
// pipe, standard error into a file, a limit on the size of files it writes.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace proces {

struct T_ZAGON {
  std::vector<std::string> argumenti;  // without the program
  std::vector<std::string> okolje;     // "NAME=value"
  std::string vhod = "/dev/null";      // empty: standard input closed
  std::string izhod = "/dev/null";     // ignored with cev
  bool dodaj = false;                  // standard output opened for appending
  bool cev = false;                    // standard output into a pipe the parent reads
  size_t beriDo = SIZE_MAX;            // the parent closes the pipe after this many bytes
  std::string napake = "/dev/null";
  rlim_t najvecDatoteke = RLIM_INFINITY;
};

struct T_IZID {
  int koda = -1;       // the exit status, or 128 + the signal
  long najvecKb = 0;   // peak resident memory
  std::string izCevi;  // what came through the pipe
};

class RProces {
 public:
  RProces(const std::string &program, const T_ZAGON &z) {
    int cev[2] = {-1, -1};
    if (z.cev && pipe(cev) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      if (z.najvecDatoteke != RLIM_INFINITY) {
        struct rlimit r = {z.najvecDatoteke, z.najvecDatoteke};
        setrlimit(RLIMIT_FSIZE, &r);
        signal(SIGXFSZ, SIG_IGN);
      }
      for (const std::string &o : z.okolje) putenv(const_cast<char *>(o.c_str()));
      int vhod = z.vhod.empty() ? -2 : open(z.vhod.c_str(), O_RDONLY);
      int izhod =
          z.cev ? cev[1] : open(z.izhod.c_str(), O_WRONLY | O_CREAT | (z.dodaj ? O_APPEND : O_TRUNC), 0644);
      int napake = open(z.napake.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (vhod == -1 || izhod < 0 || napake < 0) _exit(127);
      if (vhod == -2)
        close(0);
      else
        dup2(vhod, 0);
      dup2(izhod, 1);
      dup2(napake, 2);
      if (z.cev) close(cev[0]);
      std::vector<char *> argv;
      argv.push_back(const_cast<char *>(program.c_str()));
      for (const std::string &a : z.argumenti) argv.push_back(const_cast<char *>(a.c_str()));
      argv.push_back(nullptr);
      execv(program.c_str(), argv.data());
      _exit(127);
    }
    if (z.cev) {
      close(cev[1]);
      cev_ = cev[0];
      beriDo_ = z.beriDo;
    }
  }
  ~RProces() {
    if (pid_ > 0 && !koncan_) {
      kill(pid_, SIGKILL);
      Pocakaj();
    }
  }
  RProces(const RProces &) = delete;
  RProces &operator=(const RProces &) = delete;

  void Signal(int s) { kill(pid_, s); }

  T_IZID Pocakaj() {
    T_IZID izid;
    if (cev_ >= 0) {
      char b[65536];
      for (ssize_t n; izid.izCevi.size() < beriDo_ && (n = read(cev_, b, sizeof b)) != 0;) {
        if (n < 0) break;
        izid.izCevi.append(b, static_cast<size_t>(n));
      }
      close(cev_);
      cev_ = -1;
    }
    int status = 0;
    struct rusage r = {};
    if (pid_ <= 0 || wait4(pid_, &status, 0, &r) != pid_) return izid;
    koncan_ = true;
    izid.koda = WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
    izid.najvecKb = r.ru_maxrss;
    return izid;
  }

 private:
  pid_t pid_ = -1;
  int cev_ = -1;
  size_t beriDo_ = SIZE_MAX;
  bool koncan_ = false;
};

inline T_IZID Pozeni(const std::string &program, const T_ZAGON &z) { return RProces(program, z).Pocakaj(); }

}  // namespace proces
