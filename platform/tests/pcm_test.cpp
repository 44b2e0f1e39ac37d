// PCM output: WAV files and pipes, the null sink, and ALSA devices from a
// configuration of the test's own (a file PCM and a null PCM, no sound card).
#include "platform/pcm.h"

#include <alsa/asoundlib.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "testsupport/scoped_env.h"
#include "testsupport/temp_folder.h"

namespace {

using oratel_test::ScopedEnv;
using oratel_test::TempFolder;

std::string ReadAll(const std::string &path) {
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

uint32_t Le32(const std::string &s, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(s[at + i]);
  return v;
}

std::vector<int16_t> Ramp(size_t n) {
  std::vector<int16_t> v(n);
  for (size_t i = 0; i < n; ++i) v[i] = static_cast<int16_t>(i * 37 - 20000);
  return v;
}

std::string LeBytes(const std::vector<int16_t> &v) {
  std::string s;
  for (int16_t x : v) {
    s += static_cast<char>(x & 0xff);
    s += static_cast<char>((x >> 8) & 0xff);
  }
  return s;
}

// The header fields every one of our files must have.
void ExpectHeader(const std::string &f, uint32_t rate, uint32_t riff, uint32_t data) {
  ASSERT_GE(f.size(), 44u);
  EXPECT_EQ(f.substr(0, 4), "RIFF");
  EXPECT_EQ(Le32(f, 4), riff);
  EXPECT_EQ(f.substr(8, 8), "WAVEfmt ");
  EXPECT_EQ(Le32(f, 16), 16u);
  EXPECT_EQ(Le32(f, 20), 0x00010001u);  // PCM, mono
  EXPECT_EQ(Le32(f, 24), rate);
  EXPECT_EQ(Le32(f, 28), rate * 2);
  EXPECT_EQ(Le32(f, 32), 0x00100002u);  // block of 2 bytes, 16 bits
  EXPECT_EQ(f.substr(36, 4), "data");
  EXPECT_EQ(Le32(f, 40), data);
}

}  // namespace

TEST(PcmWav, FileHoldsTheSamplesAndTheirSizes) {
  TempFolder dir;
  for (size_t n : {size_t{0}, size_t{1}, size_t{10000}}) {
    std::string path = dir / "out.wav", error;
    auto sink = OpenWavSink(path, 22050, &error);
    ASSERT_TRUE(sink) << error;
    auto v = Ramp(n);
    // In two writes, so that a write's sizes add up.
    EXPECT_TRUE(sink->Write(v.data(), n / 2));
    EXPECT_TRUE(sink->Write(v.data() + n / 2, n - n / 2));
    EXPECT_EQ(sink->Written(), n);
    EXPECT_TRUE(sink->Close());
    std::string f = ReadAll(path);
    ASSERT_EQ(f.size(), 44 + 2 * n);
    ExpectHeader(f, 22050, static_cast<uint32_t>(36 + 2 * n), static_cast<uint32_t>(2 * n));
    EXPECT_EQ(f.substr(44), LeBytes(v));
  }
}

TEST(PcmWav, UnopenableFileIsAnError) {
  std::string error;
  EXPECT_FALSE(OpenWavSink("/nonexistent-folder/x.wav", 16000, &error));
  EXPECT_NE(error.find("No such file"), std::string::npos) << error;
  // A device that is always full.
  error.clear();
  EXPECT_FALSE(OpenWavSink("/dev/full", 16000, &error));
  EXPECT_NE(error.find("No space"), std::string::npos) << error;
}

TEST(PcmWav, PipeGetsOpenSizes) {
  TempFolder dir;
  std::string fifo = dir / "pipe";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  std::string error;
  auto sink = OpenWavSink(fifo, 16000, &error);
  ASSERT_TRUE(sink) << error;
  auto v = Ramp(100);
  EXPECT_TRUE(sink->Write(v.data(), v.size()));
  EXPECT_TRUE(sink->Close());
  std::string got(1000, 0);
  ssize_t k = read(reader, got.data(), got.size());
  close(reader);
  ASSERT_EQ(k, 244);
  got.resize(244);
  ExpectHeader(got, 16000, 0xFFFFFFFFu, 0xFFFFFFFFu);
  EXPECT_EQ(got.substr(44), LeBytes(v));
}

TEST(PcmWav, FullDiskLeavesAValidFileOfWhatWasWritten) {
  TempFolder dir;
  std::string path = dir / "full.wav";
  // A file-size limit stands in for the full disk, in a process of its own;
  // the limit falls inside a sample.
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    signal(SIGXFSZ, SIG_IGN);
    rlimit lim{44 + 1001, 44 + 1001};
    setrlimit(RLIMIT_FSIZE, &lim);
    std::string error;
    auto sink = OpenWavSink(path, 16000, &error);
    if (!sink) _exit(2);
    auto v = Ramp(1000);
    bool wrote = sink->Write(v.data(), v.size());
    bool laterWrite = sink->Write(v.data(), 1);
    bool closed = sink->Close();
    _exit(!wrote && !laterWrite && !closed && !sink->Error().empty() ? 0 : 3);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  std::string f = ReadAll(path);
  ASSERT_EQ(f.size(), 44u + 1000);
  ExpectHeader(f, 16000, 36 + 1000, 1000);
  EXPECT_EQ(f.substr(44), LeBytes(Ramp(500)));
}

TEST(PcmWav, DataBeyondWhatTheSizesHoldIsRefused) {
  TempFolder dir;
  std::string path = dir / "big.wav", error;
  auto sink = OpenWavSink(path, 16000, &error);
  ASSERT_TRUE(sink);
  int16_t one = 1;
  // Refused before any sample is read.
  EXPECT_FALSE(sink->Write(&one, kWavMostDataBytes / 2 + 1));
  EXPECT_NE(sink->Error().find("4 GB"), std::string::npos);
  EXPECT_EQ(sink->Written(), 0u);
  sink->Close();
  ExpectHeader(ReadAll(path), 16000, 36, 0);
}

TEST(PcmNull, TakesEverything) {
  auto sink = OpenNullSink();
  auto v = Ramp(500);
  EXPECT_TRUE(sink->Write(v.data(), v.size()));
  EXPECT_EQ(sink->Written(), 500u);
  EXPECT_TRUE(sink->Close());
}

// The paced Null sink plays by its clock: 8 kHz, so 80 samples are 10 ms.
TEST(PcmNull, PacedPositionPausesAndAborts) {
  auto sink = OpenNullSink(8000);
  std::vector<int16_t> second(8000);
  EXPECT_EQ(sink->PlayedSamples(), 0u);
  std::thread writer([&] { EXPECT_FALSE(sink->Write(second.data(), second.size())); });
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  const uint64_t before = sink->PlayedSamples();
  EXPECT_GT(before, 800u);
  EXPECT_LT(before, 4000u);
  sink->Pause(true);
  const uint64_t paused = sink->PlayedSamples();
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  // Paused: the position holds and the write still waits.
  EXPECT_EQ(sink->PlayedSamples(), paused);
  sink->Pause(false);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_GT(sink->PlayedSamples(), paused);
  // The abort ends the waiting write long before its second is up; what
  // was not played is dropped and the position stays.
  sink->Abort();
  writer.join();
  const uint64_t dropped = sink->PlayedSamples();
  EXPECT_LT(dropped, 8000u);
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  EXPECT_EQ(sink->PlayedSamples(), dropped);
  // The next write plays again from there.
  EXPECT_TRUE(sink->Write(second.data(), 80));
  EXPECT_EQ(sink->PlayedSamples(), dropped + 80);
  EXPECT_EQ(sink->Written(), 8080u);
}

TEST(PcmWav, PlaysAsItIsWritten) {
  TempFolder dir;
  auto sink = OpenWavSink(dir / "a.wav", 16000, nullptr);
  ASSERT_TRUE(sink);
  auto v = Ramp(300);
  sink->Pause(true);
  EXPECT_TRUE(sink->Write(v.data(), v.size()));
  EXPECT_EQ(sink->PlayedSamples(), 300u);
}

namespace {

// ALSA reads this file in place of its own configuration.
class AlsaConfig {
 public:
  explicit AlsaConfig(const TempFolder &dir)
      : path_(dir / "asound.conf"), raw_(dir / "played.raw"), env_("ALSA_CONFIG_PATH", Write(path_, raw_)) {
    snd_config_update_free_global();
  }
  ~AlsaConfig() { snd_config_update_free_global(); }
  const std::string &Raw() const { return raw_; }

 private:
  static std::string Write(const std::string &path, const std::string &raw) {
    std::ofstream f(path);
    f << "pcm.quiet { type null }\n"
      << "pcm.capture { type file slave.pcm \"quiet\" file \"" << raw << "\" format \"raw\" }\n";
    return path;
  }
  std::string path_, raw_;
  ScopedEnv env_;
};

}  // namespace

TEST(PcmAlsa, FileDeviceGetsTheSamples) {
  TempFolder dir;
  AlsaConfig config(dir);
  std::string error;
  auto sink = OpenAlsaSink("capture", 16000, &error);
  ASSERT_TRUE(sink) << error;
  auto v = Ramp(5000);
  EXPECT_TRUE(sink->Write(v.data(), v.size()));
  EXPECT_TRUE(sink->Close());
  EXPECT_EQ(ReadAll(config.Raw()), LeBytes(v));
}

TEST(PcmAlsa, NullDeviceNeedsNoCard) {
  TempFolder dir;
  AlsaConfig config(dir);
  std::string error;
  auto sink = OpenAlsaSink("quiet", 48000, &error);
  ASSERT_TRUE(sink) << error;
  auto v = Ramp(4800);
  EXPECT_TRUE(sink->Write(v.data(), v.size()));
  EXPECT_TRUE(sink->Close());
}

// An abort drops the device's samples; the writes after it play again,
// paused or not, and the device still closes cleanly.
TEST(PcmAlsa, WritesAfterAnAbortPlay) {
  TempFolder dir;
  AlsaConfig config(dir);
  std::string error;
  auto sink = OpenAlsaSink("quiet", 48000, &error);
  ASSERT_TRUE(sink) << error;
  auto v = Ramp(4800);
  EXPECT_TRUE(sink->Write(v.data(), v.size()));
  sink->Abort();
  EXPECT_TRUE(sink->Write(v.data(), v.size()));
  EXPECT_EQ(sink->Written(), 9600u);
  EXPECT_LE(sink->PlayedSamples(), 9600u);
  sink->Pause(true);
  sink->Pause(false);
  sink->Abort();
  EXPECT_TRUE(sink->Close());
}

TEST(PcmAlsa, UnknownDeviceGivesAlsasMessage) {
  TempFolder dir;
  AlsaConfig config(dir);
  std::string error;
  EXPECT_FALSE(OpenAlsaSink("no-such-device", 16000, &error));
  EXPECT_EQ(error.rfind("no-such-device: ", 0), 0u) << error;
  EXPECT_GT(error.size(), std::strlen("no-such-device: "));
}
