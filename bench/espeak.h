// The peer the speech benchmarks are measured against: espeak-ng speaking
// a text file in Slovenian to /dev/null.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace bench {

// The best of `ponovitev` runs in seconds; *izid is the last run's exit
// status (not 0: espeak-ng did not run, the time is then of no use). The
// path goes to the shell quoted, so one holding a quote gives -1 and no
// run.
inline double CasEspeak(const std::string &pot, int ponovitev, int *izid) {
  if (pot.find('\'') != std::string::npos) {
    *izid = -1;
    return -1;
  }
  const std::string ukaz = "espeak-ng -v sl -w /dev/null -f '" + pot + "'";
  *izid = 0;
  double sekund = 1e30;
  for (int i = 0; i < ponovitev && *izid == 0; ++i) {
    auto zacetek = std::chrono::steady_clock::now();
    *izid = std::system(ukaz.c_str());
    sekund =
        std::min(sekund, std::chrono::duration<double>(std::chrono::steady_clock::now() - zacetek).count());
  }
  return sekund;
}

// A program run to its end: its exit status (128 + the signal when one
// ended it), wall and CPU seconds, and peak resident memory.
struct T_IZVEDBA {
  int koda = -1;
  double sekund = 0, cpu = 0;
  long najvecKb = 0;
};

inline double CpuSekunde(const rusage &r) {
  return static_cast<double>(r.ru_utime.tv_sec + r.ru_stime.tv_sec) +
         static_cast<double>(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
}

inline double Mediana(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// Runs argv[0] (looked up in PATH) with its standard output to /dev/null.
// Spawned, not forked: a forked child counts the memory of the process
// that forked it until it runs the program.
inline T_IZVEDBA Pozeni(std::vector<std::string> argumenti) {
  T_IZVEDBA izid;
  std::vector<char *> argv;
  for (std::string &a : argumenti) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t akcije;
  posix_spawn_file_actions_init(&akcije);
  posix_spawn_file_actions_addopen(&akcije, 1, "/dev/null", O_WRONLY, 0);
  auto zacetek = std::chrono::steady_clock::now();
  pid_t pid = -1;
  int s = posix_spawnp(&pid, argv[0], &akcije, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&akcije);
  int status = 0;
  rusage r{};
  if (s != 0 || wait4(pid, &status, 0, &r) != pid) return izid;
  izid.sekund = std::chrono::duration<double>(std::chrono::steady_clock::now() - zacetek).count();
  izid.koda = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  izid.cpu = CpuSekunde(r);
  izid.najvecKb = r.ru_maxrss;
  return izid;
}

// espeak-ng on a text file, `ponovitev` times, its WAV output into
// `wav` (removed after): the medians of wall and CPU seconds, and the
// seconds of audio it made. A negative `zvok` when it did not run.
struct T_ESPEAK {
  double sekund = 0, cpu = 0, zvok = -1;
};

inline T_ESPEAK MeriEspeak(const std::string &pot, const std::string &wav, int ponovitev) {
  T_ESPEAK e;
  std::vector<double> sten, cpu;
  for (int i = 0; i < ponovitev; ++i) {
    T_IZVEDBA p = Pozeni({"espeak-ng", "-v", "sl", "-w", wav, "-f", pot});
    if (p.koda != 0) return e;
    sten.push_back(p.sekund);
    cpu.push_back(p.cpu);
  }
  std::ifstream f(wav, std::ios::binary);
  std::string w(std::istreambuf_iterator<char>(f), {});
  std::remove(wav.c_str());
  if (w.size() < 44) return e;
  uint32_t hz = 0;
  for (int k = 3; k >= 0; --k) hz = hz << 8 | static_cast<unsigned char>(w[24 + k]);
  e.sekund = Mediana(sten);
  e.cpu = Mediana(cpu);
  e.zvok = hz ? static_cast<double>(w.size() - 44) / 2 / hz : 0;
  return e;
}

}  // namespace bench
