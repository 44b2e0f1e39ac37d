#include "platform/pcm.h"

#include <alsa/asoundlib.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

namespace {

void PutLe32(unsigned char *p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}

void PutLe16(unsigned char *p, uint16_t v) {
  p[0] = static_cast<unsigned char>(v);
  p[1] = static_cast<unsigned char>(v >> 8);
}

// The 44-byte header of 16-bit mono PCM with `dataBytes` of data.
void WavHeader(unsigned char (&h)[44], uint32_t rate, uint32_t dataBytes) {
  std::memcpy(h, "RIFF", 4);
  PutLe32(h + 4, dataBytes == 0xFFFFFFFFu ? dataBytes : dataBytes + 36);
  std::memcpy(h + 8, "WAVEfmt ", 8);
  PutLe32(h + 16, 16);
  PutLe16(h + 20, 1);  // PCM
  PutLe16(h + 22, 1);  // mono
  PutLe32(h + 24, rate);
  PutLe32(h + 28, rate * 2);
  PutLe16(h + 32, 2);
  PutLe16(h + 34, 16);
  std::memcpy(h + 36, "data", 4);
  PutLe32(h + 40, dataBytes);
}

// Writes all of the bytes, or as many as it can; returns how many.
size_t WriteAll(int fd, const void *data, size_t n, int *err) {
  const char *p = static_cast<const char *>(data);
  size_t done = 0;
  while (done < n) {
    ssize_t k = ::write(fd, p + done, n - done);
    if (k < 0) {
      if (errno == EINTR) continue;
      *err = errno;
      break;
    }
    if (k == 0) {
      *err = ENOSPC;
      break;
    }
    done += static_cast<size_t>(k);
  }
  return done;
}

class WavSink : public PcmSink {
 public:
  WavSink(int fd, bool owned, bool seekable, uint32_t rate)
      : fd_(fd), owned_(owned), seekable_(seekable), rate_(rate) {}
  ~WavSink() override { Close(); }

  bool Start() {
    unsigned char h[44];
    WavHeader(h, rate_, seekable_ ? 0 : 0xFFFFFFFFu);
    int err = 0;
    if (WriteAll(fd_, h, sizeof h, &err) != sizeof h) return Fail(err);
    return true;
  }

  bool Write(const int16_t *samples, size_t count) override {
    if (fd_ < 0 || !error_.empty()) return false;
    uint64_t bytes = static_cast<uint64_t>(count) * 2;
    if (dataBytes_ + bytes > kWavMostDataBytes) {
      error_ = "the WAV file would pass the 4 GB its sizes can describe";
      return false;
    }
    int err = 0;
    size_t done = 0;
    // Little-endian on disk whatever the machine's order.
    unsigned char block[8192];
    while (done < count) {
      size_t n = std::min(count - done, sizeof block / 2);
      for (size_t i = 0; i < n; ++i) PutLe16(block + 2 * i, static_cast<uint16_t>(samples[done + i]));
      size_t wrote = WriteAll(fd_, block, 2 * n, &err);
      dataBytes_ += wrote;
      written_ += wrote / 2;
      played_.store(written_, std::memory_order_relaxed);
      if (wrote != 2 * n) return Fail(err);
      done += n;
    }
    return true;
  }

  bool Close() override {
    if (fd_ < 0) return closedOk_;
    bool ok = error_.empty();
    if (seekable_) {
      // Half a sample left by a full disk is cut off.
      if (dataBytes_ & 1) {
        --dataBytes_;
        if (::ftruncate(fd_, static_cast<off_t>(44 + dataBytes_)) != 0 && ok) ok = Fail(errno);
      }
      unsigned char h[44];
      WavHeader(h, rate_, static_cast<uint32_t>(dataBytes_));
      int err = 0;
      if ((::lseek(fd_, 0, SEEK_SET) != 0 || WriteAll(fd_, h, sizeof h, &err) != sizeof h) && ok)
        ok = Fail(err ? err : errno);
    }
    if (owned_) {
      if (::close(fd_) != 0 && ok) ok = Fail(errno);
    }
    fd_ = -1;
    closedOk_ = ok;
    return ok;
  }

  // A file plays as it is written.
  uint64_t PlayedSamples() const override { return played_.load(std::memory_order_relaxed); }

 private:
  bool Fail(int err) {
    if (error_.empty()) error_ = std::strerror(err ? err : EIO);
    return false;
  }

  std::atomic<uint64_t> played_{0};

  int fd_;
  bool owned_;
  bool seekable_;
  uint32_t rate_;
  uint64_t dataBytes_ = 0;
  bool closedOk_ = false;
};

class NullSink : public PcmSink {
 public:
  explicit NullSink(uint32_t realTimeRate) : rate_(realTimeRate) {}

  bool Write(const int16_t *, size_t count) override {
    std::unique_lock<std::mutex> lock(mutex_);
    written_ += count;
    if (!rate_) {
      queued_ += count;
      return true;
    }
    const Clock::time_point now = Clock::now();
    // The clock starts at the first sample, and again after the device ran
    // dry, as a device starts again after an underrun.
    if (PlayedAt(now) >= queued_) {
      base_ = queued_;
      since_ = now;
    }
    queued_ += count;
    const uint64_t aborts = aborts_;
    // A write returns when a device would have played everything written.
    while (PlayedAt(Clock::now()) < queued_) {
      if (aborts_ != aborts) return false;
      if (paused_) {
        changed_.wait(lock);
      } else {
        changed_.wait_until(lock, since_ + Ticks(queued_ - base_));
      }
    }
    return aborts_ == aborts;
  }

  bool Close() override { return true; }

  uint64_t PlayedSamples() const override {
    std::lock_guard<std::mutex> lock(mutex_);
    return PlayedAt(Clock::now());
  }

  void Pause(bool pause) override {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!rate_ || pause == paused_) return;
    const Clock::time_point now = Clock::now();
    base_ = PlayedAt(now);
    since_ = now;
    paused_ = pause;
    changed_.notify_all();
  }

  void Abort() override {
    std::lock_guard<std::mutex> lock(mutex_);
    const Clock::time_point now = Clock::now();
    base_ = queued_ = PlayedAt(now);
    since_ = now;
    ++aborts_;
    changed_.notify_all();
  }

 private:
  using Clock = std::chrono::steady_clock;

  Clock::duration Ticks(uint64_t samples) const {
    return std::chrono::duration_cast<Clock::duration>(
        std::chrono::nanoseconds(samples * 1000000000ull / rate_));
  }
  uint64_t PlayedAt(Clock::time_point now) const {
    if (!rate_) return queued_;
    if (paused_ || now <= since_) return std::min(base_, queued_);
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(now - since_).count();
    const uint64_t played = base_ + static_cast<uint64_t>(ns) * rate_ / 1000000000ull;
    return std::min(played, queued_);
  }

  const uint32_t rate_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  // Samples handed to the clock (less those an abort dropped), and the
  // clock: `base_` samples had played at `since_`.
  uint64_t queued_ = 0, base_ = 0;
  Clock::time_point since_;
  bool paused_ = false;
  uint64_t aborts_ = 0;
};

class AlsaSink : public PcmSink {
 public:
  explicit AlsaSink(snd_pcm_t *pcm) : pcm_(pcm) {}
  ~AlsaSink() override { Close(); }

  bool Write(const int16_t *samples, size_t count) override {
    if (!pcm_ || !error_.empty()) return false;
    // An abort before this write is none of its business; the device it
    // dropped is made ready again.
    aborted_.store(false);
    if (snd_pcm_state(pcm_) == SND_PCM_STATE_SETUP) {
      int r = snd_pcm_prepare(pcm_);
      if (r < 0) return Fail(r);
    }
    while (count > 0) {
      snd_pcm_sframes_t k = snd_pcm_writei(pcm_, samples, count);
      if (aborted_.exchange(false) || k == -EBADFD) {
        // Dropped by Abort: the device is made ready for the next write.
        int r = snd_pcm_prepare(pcm_);
        if (r < 0) return Fail(r);
        return false;
      }
      if (k == -EPIPE) {
        // An underrun: the device starts again from here.
        int r = snd_pcm_prepare(pcm_);
        if (r < 0) return Fail(r);
        continue;
      }
      if (k == -EINTR || k == -EAGAIN) continue;
      if (k == -ESTRPIPE) {
        int r = snd_pcm_recover(pcm_, static_cast<int>(k), 1);
        if (r < 0) return Fail(r);
        continue;
      }
      if (k < 0) return Fail(static_cast<int>(k));
      samples += k;
      count -= static_cast<size_t>(k);
      written_ += static_cast<uint64_t>(k);
      writtenShared_.store(written_);
    }
    return true;
  }

  uint64_t PlayedSamples() const override {
    const uint64_t written = writtenShared_.load();
    snd_pcm_sframes_t delay = 0;
    if (!pcm_ || snd_pcm_delay(pcm_, &delay) < 0 || delay < 0) return written;
    return written > static_cast<uint64_t>(delay) ? written - static_cast<uint64_t>(delay) : 0;
  }

  void Pause(bool pause) override {
    // Devices that cannot pause play on.
    if (pcm_) snd_pcm_pause(pcm_, pause ? 1 : 0);
  }

  void Abort() override {
    if (!pcm_) return;
    aborted_.store(true);
    snd_pcm_drop(pcm_);
  }

  bool Close() override {
    if (!pcm_) return closedOk_;
    bool ok = error_.empty();
    // A device an abort dropped has nothing left to play.
    if (ok && snd_pcm_state(pcm_) != SND_PCM_STATE_SETUP) {
      int r = snd_pcm_drain(pcm_);
      if (r < 0) ok = Fail(r);
    }
    snd_pcm_close(pcm_);
    pcm_ = nullptr;
    closedOk_ = ok;
    return ok;
  }

 private:
  bool Fail(int r) {
    if (error_.empty()) error_ = snd_strerror(r);
    return false;
  }

  snd_pcm_t *pcm_;
  bool closedOk_ = false;
  std::atomic<uint64_t> writtenShared_{0};
  std::atomic<bool> aborted_{false};
};

}  // namespace

std::unique_ptr<PcmSink> OpenWavSink(const std::string &path, uint32_t rate, std::string *error) {
  int fd = 1;
  bool owned = false;
  if (path != "-") {
    fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (error) *error = std::strerror(errno);
      return nullptr;
    }
    owned = true;
  }
  // In append mode every write goes to the end, so the sizes could never be
  // written back into the header: such a file is written as a stream.
  const int flags = ::fcntl(fd, F_GETFL);
  bool seekable = flags != -1 && !(flags & O_APPEND) && ::lseek(fd, 0, SEEK_CUR) == 0;
  auto sink = std::make_unique<WavSink>(fd, owned, seekable, rate);
  if (!sink->Start()) {
    if (error) *error = sink->Error();
    return nullptr;
  }
  return sink;
}

std::unique_ptr<PcmSink> OpenNullSink(uint32_t realTimeRate) {
  return std::make_unique<NullSink>(realTimeRate);
}

std::unique_ptr<PcmSink> OpenAlsaSink(const std::string &device, uint32_t rate, std::string *error) {
  snd_pcm_t *pcm = nullptr;
  const char *name = device.empty() ? "default" : device.c_str();
  int r = snd_pcm_open(&pcm, name, SND_PCM_STREAM_PLAYBACK, 0);
  if (r >= 0) {
    // Half a second of buffer: enough to ride out a slow sentence.
    r = snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1, rate, 1, 500000);
    if (r < 0) snd_pcm_close(pcm);
  }
  if (r < 0) {
    if (error) *error = std::string(name) + ": " + snd_strerror(r);
    return nullptr;
  }
  return std::make_unique<AlsaSink>(pcm);
}
