// Speak, purge, pause and resume, skips and status reads from several
// threads at once on one voice.
#include <gtest/gtest.h>

#include <thread>

#include "fake_engine.h"

namespace voice_test {
namespace {

class VoiceNiti : public VoiceFixture {};

TEST_F(VoiceNiti, SpeakPurgePauseAndStatusRace) {
  // The second word event is stamped at 150 ms, past the first 100 ms block, so it falls due while
  // the second block plays.
  script_.steps = {Event(SPEI_WORD_BOUNDARY, 0, 1, 0), Audio(100 * kBytesPerMs, 5 * kBytesPerMs),
                   Event(SPEI_WORD_BOUNDARY, 150 * kBytesPerMs, 1, 2),
                   Audio(100 * kBytesPerMs, 5 * kBytesPerMs)};
  std::atomic<bool> stop{false};
  // Each call starts a thread that repeats the body with a rising counter. The thread holds stop
  // by reference, so it must be joined before stop goes out of scope.
  auto until = [&](auto body) {
    return std::thread([&stop, body] {
      for (int i = 0; !stop; ++i) {
        body(i);
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
      }
    });
  };
  std::thread threads[] = {
      until([&](int i) {
        voice_->Speak(u"a b", SPF_ASYNC | (i % 3 == 0 ? SPF_PURGEBEFORESPEAK : 0), nullptr);
      }),
      until([&](int i) { i % 2 ? voice_->Pause() : voice_->Resume(); }),
      until([&](int) {
        SPVOICESTATUS s{};
        voice_->GetStatus(&s, nullptr);
      }),
      until([&](int i) {
        ULONG skipped = 0;
        // The count cycles through -1, 0 and 1, which covers skipping back, staying and skipping
        // forward.
        voice_->Skip(u"SENTENCE", i % 3 - 1, &skipped);
      }),
      until([&](int i) { voice_->SetRate(i % 21 - 10); }),
  };
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  stop = true;
  for (auto &t : threads) t.join();
  // A failed ASSERT returns from the test at once, which is harmless to the threads because they
  // are already joined.
  ASSERT_EQ(voice_->Speak(u"", SPF_ASYNC | SPF_PURGEBEFORESPEAK, nullptr), S_OK);
  EXPECT_EQ(voice_->WaitUntilDone(5000), S_OK);
  SPVOICESTATUS s{};
  voice_->GetStatus(&s, nullptr);
  EXPECT_EQ(s.dwRunningState, SPRS_DONE);
}

}  // namespace
}  // namespace voice_test
