// The voice over a scripted engine: queueing and waiting, the status
// against the paced output's play position, purge, pause, skips, volume
// and rate, notifications, tokens and outputs.
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "fake_engine.h"

namespace voice_test {
namespace {

using std::chrono::milliseconds;

// The tests share one pattern: fill script_.steps with what the engine is to do, call Speak, then
// compare Status and the script's counters with it. Audio sizes are written as milliseconds times
// kBytesPerMs, and since the output is paced, they also decide how long a text takes.
class Voice : public VoiceFixture {};

TEST_F(Voice, AsyncSpeakReturnsBeforeAudioAndWaitEndsWithTheStream) {
  // The gate holds the engine before its first audio, so the zero bytes and the timeout below do
  // not depend on how fast the threads run.
  script_.steps = {Gate(), Audio(100 * kBytesPerMs)};
  ULONG number = 0;
  ASSERT_EQ(voice_->Speak(u"Dober dan.", SPF_ASYNC, &number), S_OK);
  EXPECT_EQ(number, 1u);
  EXPECT_EQ(script_.written.load(), 0u);
  // S_FALSE means that the wait timed out with the text still unfinished.
  EXPECT_EQ(voice_->WaitUntilDone(50), S_FALSE);
  script_.OpenGate();
  ASSERT_EQ(voice_->WaitUntilDone(3000), S_OK);
  EXPECT_EQ(script_.written.load(), 100 * kBytesPerMs);
  SPVOICESTATUS s = Status();
  EXPECT_EQ(s.dwRunningState, SPRS_DONE);
  EXPECT_EQ(s.ulCurrentStream, 1u);
  EXPECT_EQ(s.ulLastStreamQueued, 1u);
  EXPECT_EQ(script_.texts.at(0), u"Dober dan.");

  // Without SPF_ASYNC the call returns when its text has been spoken.
  ASSERT_EQ(voice_->Speak(u"Nasvidenje.", 0, &number), S_OK);
  EXPECT_EQ(number, 2u);
  // A wait of 0 ms only asks, and S_OK shows that nothing was left to do when Speak returned.
  EXPECT_EQ(voice_->WaitUntilDone(0), S_OK);
  // The counter runs on over both texts, and the same steps were played twice: 100 ms and another
  // 100 ms.
  EXPECT_EQ(script_.written.load(), 200 * kBytesPerMs);
}

TEST_F(Voice, StatusFollowsEventsInOffsetOrderAtThePlayPosition) {
  // One second of audio in one write; the events come before it, one out
  // of order, one past the end of the audio.
  script_.steps = {Event(SPEI_WORD_BOUNDARY, 0, 5, 0),
                   Event(SPEI_VISEME, 0, 0, 3),
                   Event(SPEI_WORD_BOUNDARY, 500 * kBytesPerMs, 4, 10),
                   Event(SPEI_WORD_BOUNDARY, 250 * kBytesPerMs, 3, 6),
                   Event(SPEI_VISEME, 250 * kBytesPerMs, 0, 7),
                   Event(SPEI_WORD_BOUNDARY, 1250 * kBytesPerMs, 2, 15),
                   Audio(1000 * kBytesPerMs)};
  // The state expected at a moment of play. Words start at 0, 250 and 500 ms, and the first three
  // samples lie halfway between or 125 ms past them, which leaves room for timing noise. At 375 ms
  // the word at 250 must show although the engine sent it after the one at 500. The viseme stays
  // 7, since no later one follows.
  struct Row {
    int ms;
    ULONG pos, len;
    SPVISEMES viseme;
  };
  const Row rows[] = {{125, 0, 5, SPVISEMES(3)},
                      {375, 6, 3, SPVISEMES(7)},
                      {625, 10, 4, SPVISEMES(7)},
                      {900, 10, 4, SPVISEMES(7)}};
  ASSERT_EQ(voice_->Speak(u"Prva druga tretja ne", SPF_ASYNC, nullptr), S_OK);
  const auto start = Clock::now();
  for (const Row &r : rows) {
    // Sleeping until a fixed moment instead of for a duration keeps delays from adding up over the
    // rows.
    std::this_thread::sleep_until(start + milliseconds(r.ms));
    SPVOICESTATUS s = Status();
    EXPECT_EQ(s.dwRunningState, SPRS_IS_SPEAKING) << r.ms;
    EXPECT_EQ(s.ulInputWordPos, r.pos) << r.ms;
    EXPECT_EQ(s.ulInputWordLen, r.len) << r.ms;
    EXPECT_EQ(s.VisemeId, r.viseme) << r.ms;
  }
  ASSERT_EQ(voice_->WaitUntilDone(3000), S_OK);
  // The event past the audio came at the end, not before and not lost.
  SPVOICESTATUS s = Status();
  EXPECT_EQ(s.ulInputWordPos, 15u);
  EXPECT_EQ(s.ulInputWordLen, 2u);
  EXPECT_EQ(s.dwRunningState, SPRS_DONE);
}

TEST_F(Voice, PurgeEndsAWriteBlockedOnThePacedOutput) {
  // Ten seconds in one write; the engine asks for its actions after it.
  script_.steps = {Audio(10000 * kBytesPerMs), Audio(10000 * kBytesPerMs)};
  ASSERT_EQ(voice_->Speak(u"Dolgo besedilo.", SPF_ASYNC, nullptr), S_OK);
  ASSERT_EQ(voice_->Speak(u"Naslednje.", SPF_ASYNC, nullptr), S_OK);
  // Time for the first text to get into its long write, so that the purge meets an engine that is
  // blocked and not one yet to start.
  std::this_thread::sleep_for(milliseconds(100));
  // An empty text with the purge flag stops what is playing and drops the queue without adding
  // anything to hear.
  ASSERT_EQ(voice_->Speak(u"", SPF_ASYNC | SPF_PURGEBEFORESPEAK, nullptr), S_OK);
  // One second is far below the ten of a single write, so the wait can succeed only if the blocked
  // write was cut short.
  EXPECT_EQ(voice_->WaitUntilDone(1000), S_OK);
  EXPECT_EQ(Status().dwRunningState, SPRS_DONE);
  EXPECT_EQ(script_.aborts.load(), 1);
  // The queued text went with it.
  EXPECT_EQ(script_.speaks.load(), 1);
}

TEST_F(Voice, PurgeWhilePausedLeavesTheVoiceIdleAndRunning) {
  script_.steps = {Audio(10000 * kBytesPerMs)};
  ASSERT_EQ(voice_->Speak(u"Dolgo besedilo.", SPF_ASYNC, nullptr), S_OK);
  std::this_thread::sleep_for(milliseconds(50));
  ASSERT_EQ(voice_->Pause(), S_OK);
  // A null text is accepted with the purge flag and acts like the empty one in the test above.
  ASSERT_EQ(voice_->Speak(nullptr, SPF_ASYNC | SPF_PURGEBEFORESPEAK, nullptr), S_OK);
  EXPECT_EQ(voice_->WaitUntilDone(1000), S_OK);
  EXPECT_EQ(Status().dwRunningState, SPRS_DONE);
  // Not paused: the next text plays without Resume.
  script_.steps = {Audio(50 * kBytesPerMs)};
  ASSERT_EQ(voice_->Speak(u"Kratko.", SPF_ASYNC, nullptr), S_OK);
  // 50 ms of audio fits easily into the limit. Had the pause outlived the purge, the wait would
  // time out instead.
  EXPECT_EQ(voice_->WaitUntilDone(2000), S_OK);
}

TEST_F(Voice, PauseFreezesThePlayPositionAndResumeGoesOn) {
  script_.steps = {Event(SPEI_WORD_BOUNDARY, 0, 3, 0), Event(SPEI_WORD_BOUNDARY, 300 * kBytesPerMs, 5, 4),
                   Audio(600 * kBytesPerMs)};
  ASSERT_EQ(voice_->Speak(u"Ena dveje", SPF_ASYNC, nullptr), S_OK);
  const auto start = Clock::now();
  std::this_thread::sleep_for(milliseconds(100));
  ASSERT_EQ(voice_->Pause(), S_OK);
  // About 500 ms have now passed since the start, but only about 100 ms of audio. The word at 300
  // ms must not show yet.
  std::this_thread::sleep_for(milliseconds(400));
  // Past 300 ms of time, not of audio.
  EXPECT_EQ(Status().ulInputWordPos, 0u);
  // A paused text is not a finished one.
  EXPECT_EQ(voice_->WaitUntilDone(0), S_FALSE);
  ASSERT_EQ(voice_->Resume(), S_OK);
  ASSERT_EQ(voice_->WaitUntilDone(3000), S_OK);
  EXPECT_EQ(Status().ulInputWordPos, 4u);
  // 600 ms of audio and a 400 ms pause make 1000 ms. The bound is 100 ms lower because the clock
  // was read only after Speak returned and sleeps are not exact.
  EXPECT_GE(Clock::now() - start, milliseconds(900));
}

// What the scripted engine answers when asked to skip. Answer ignores its argument, so a row can
// make the engine report a count other than the one requested.
LONG g_answer = 0;
LONG Answer(LONG) { return g_answer; }

TEST_F(Voice, SkipReachesTheEngineAndReturnsItsCount) {
  struct Row {
    // What is asked, what the engine answers and what the caller gets. Asked for 3 and answering
    // 2, the engine makes Skip return 2. A step back of -1 comes back as 1, because the result has
    // no sign.
    LONG items, answer;
    ULONG skipped;
  };
  // The engine's count, not the one asked, comes back.
  const Row rows[] = {{-1, -1, 1}, {0, 0, 0}, {1, 1, 1}, {3, 2, 2}};
  script_.skipAnswer = Answer;
  for (const Row &r : rows) {
    script_.steps = {Audio(5000 * kBytesPerMs, 10 * kBytesPerMs)};
    // Set before Speak, so that the answer is in place before the engine can be asked.
    g_answer = r.answer;
    ASSERT_EQ(voice_->Speak(u"Stavek ena. Stavek dva.", SPF_ASYNC, nullptr), S_OK);
    std::this_thread::sleep_for(milliseconds(50));
    // 99 is none of the expected counts, so a call that left the variable alone would be noticed.
    ULONG skipped = 99;
    ASSERT_EQ(voice_->Skip(u"SENTENCE", r.items, &skipped), S_OK) << r.items;
    EXPECT_EQ(skipped, r.skipped) << r.items;
    {
      // The engine records its skips on another thread. The block ends the lock before the purge,
      // which needs the engine to move on.
      std::lock_guard<std::mutex> lock(script_.mutex);
      ASSERT_FALSE(script_.skipsAsked.empty());
      EXPECT_EQ(script_.skipsAsked.back(), r.items);
    }
    // Cuts off the rest of the five seconds, so the next row starts with an idle voice.
    ASSERT_EQ(voice_->Speak(u"", SPF_ASYNC | SPF_PURGEBEFORESPEAK, nullptr), S_OK);
    ASSERT_EQ(voice_->WaitUntilDone(2000), S_OK);
  }
  // Paused, with the engine's write waiting in the output: the skip still
  // reaches the engine.
  script_.steps = {Audio(5000 * kBytesPerMs, 10 * kBytesPerMs)};
  g_answer = 1;
  ASSERT_EQ(voice_->Speak(u"Stavek ena. Stavek dva.", SPF_ASYNC, nullptr), S_OK);
  std::this_thread::sleep_for(milliseconds(50));
  ASSERT_EQ(voice_->Pause(), S_OK);
  // Gives the engine time to run into the paused output, the state this part is about.
  std::this_thread::sleep_for(milliseconds(20));
  ULONG skipped = 99;
  EXPECT_EQ(voice_->Skip(u"SENTENCE", 1, &skipped), S_OK);
  EXPECT_EQ(skipped, 1u);
  ASSERT_EQ(voice_->Resume(), S_OK);
  ASSERT_EQ(voice_->Speak(u"", SPF_ASYNC | SPF_PURGEBEFORESPEAK, nullptr), S_OK);
  ASSERT_EQ(voice_->WaitUntilDone(2000), S_OK);

  // The kind of item is checked even while nothing is being spoken. The next call shows that its
  // case does not matter.
  EXPECT_EQ(voice_->Skip(u"WORD", 1, &skipped), E_INVALIDARG);
  // Nothing is being spoken: nothing to skip.
  EXPECT_EQ(voice_->Skip(u"sentence", 1, &skipped), S_OK);
  EXPECT_EQ(skipped, 0u);
}

TEST_F(Voice, VolumeAndRateOutsideTheirRangesAreRefused) {
  // Values inside the ranges and away from their ends, so a refused call has something
  // recognizable to leave alone.
  ASSERT_EQ(voice_->SetVolume(75), S_OK);
  ASSERT_EQ(voice_->SetRate(-3), S_OK);
  struct {
    uint16_t volume;
    HRESULT hr;
  } volumes[] = {{101, E_INVALIDARG}, {150, E_INVALIDARG}, {100, S_OK}, {0, S_OK}};
  for (const auto &v : volumes) {
    uint16_t before = 0, after = 0;
    voice_->GetVolume(&before);
    EXPECT_EQ(voice_->SetVolume(v.volume), v.hr) << v.volume;
    voice_->GetVolume(&after);
    // A refused value must leave the old one in place: after 101 the volume is still 75. The
    // limits 0 and 100 themselves are accepted.
    EXPECT_EQ(after, v.hr == S_OK ? v.volume : before) << v.volume;
  }
  struct {
    LONG rate;
    HRESULT hr;
  } rates[] = {{11, E_INVALIDARG}, {-11, E_INVALIDARG}, {10, S_OK}, {-10, S_OK}};
  for (const auto &r : rates) {
    LONG before = 0, after = 0;
    voice_->GetRate(&before);
    EXPECT_EQ(voice_->SetRate(r.rate), r.hr) << r.rate;
    voice_->GetRate(&after);
    // The same for the rate, whose limits are -10 and 10: after 11 it is still -3.
    EXPECT_EQ(after, r.hr == S_OK ? r.rate : before) << r.rate;
  }
}

// One call to the message poster, with the thread it came from, so a test can tell whether the
// voice posted it from a thread of its own.
struct Posted {
  HWND window;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  std::thread::id thread;
};
// Guards g_posted, which is filled on the voice's thread and counted on the test's.
std::mutex g_postedMutex;
std::vector<Posted> g_posted;

// Stands in for the window: it records the message and reports success, so no real window or
// message loop is needed.
BOOL FakeWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  std::lock_guard<std::mutex> lock(g_postedMutex);
  g_posted.push_back({window, message, wParam, lParam, std::this_thread::get_id()});
  return TRUE;
}

size_t PostedCount() {
  std::lock_guard<std::mutex> lock(g_postedMutex);
  return g_posted.size();
}

TEST_F(Voice, NotificationsReachTheWindowOnePendingUntilGetStatus) {
  g_posted.clear();
  // The poster is set for the whole process, not for one voice, so the old one is kept and put
  // back at the end.
  const WindowMessagePoster before = SetWindowMessagePoster(FakeWindow);
  HWND window = reinterpret_cast<HWND>(0x1234);
  ASSERT_EQ(voice_->SetNotifyWindowMessage(window, WM_USER + 5, 7, 9), S_OK);
  // Event bits alone are refused. The SPFEI macro, used in the next test, adds the check bits that
  // SAPI requires in the mask.
  EXPECT_EQ(voice_->SetInterest(1ull << SPEI_WORD_BOUNDARY, 0), E_INVALIDARG);
  ASSERT_EQ(voice_->SetInterest(0x240000126ull, 0), S_OK);
  script_.steps = {Event(SPEI_WORD_BOUNDARY, 0, 1, 0), Event(SPEI_VISEME, 50 * kBytesPerMs, 0, 4),
                   Event(SPEI_WORD_BOUNDARY, 100 * kBytesPerMs, 1, 2), Audio(150 * kBytesPerMs)};
  ASSERT_EQ(voice_->Speak(u"a b", SPF_ASYNC, nullptr), S_OK);
  ASSERT_EQ(voice_->WaitUntilDone(2000), S_OK);
  // Five events of interest, one notification: nobody asked for the status.
  ASSERT_EQ(PostedCount(), 1u);
  EXPECT_EQ(g_posted[0].window, window);
  EXPECT_EQ(g_posted[0].message, WM_USER + 5);
  EXPECT_EQ(g_posted[0].wParam, 7u);
  EXPECT_EQ(g_posted[0].lParam, 9);
  // The message is posted from a thread other than the one that called Speak.
  EXPECT_NE(g_posted[0].thread, std::this_thread::get_id());
  // Reading the status clears the pending notification. Without it the second text would post
  // nothing and the count would stay at 1.
  Status();
  ASSERT_EQ(voice_->Speak(u"a b", SPF_ASYNC, nullptr), S_OK);
  ASSERT_EQ(voice_->WaitUntilDone(2000), S_OK);
  EXPECT_EQ(PostedCount(), 2u);
  SetWindowMessagePoster(before);
}

TEST_F(Voice, EventsOutsideTheInterestDoNotNotify) {
  g_posted.clear();
  const WindowMessagePoster before = SetWindowMessagePoster(FakeWindow);
  ASSERT_EQ(voice_->SetNotifyWindowMessage(reinterpret_cast<HWND>(1), WM_USER, 0, 0), S_OK);
  // Only bookmarks are of interest, and the script sends none, just a word.
  ASSERT_EQ(voice_->SetInterest(SPFEI(SPEI_TTS_BOOKMARK), 0), S_OK);
  script_.steps = {Event(SPEI_WORD_BOUNDARY, 0, 1, 0), Audio(20 * kBytesPerMs)};
  ASSERT_EQ(voice_->Speak(u"a", SPF_ASYNC, nullptr), S_OK);
  ASSERT_EQ(voice_->WaitUntilDone(2000), S_OK);
  EXPECT_EQ(PostedCount(), 0u);
  // The status follows the events all the same.
  EXPECT_EQ(Status().ulInputWordLen, 1u);
  SetWindowMessagePoster(before);
}

std::u16string IdOf(ISpObjectToken *t) {
  char16_t *id = nullptr;
  // Null and failure both give "?", which no real id equals, so a test can compare the result
  // without checking first.
  if (!t || FAILED(t->GetId(&id))) return u"?";
  std::u16string s = id;
  CoTaskMemFree(id);
  return s;
}

TEST_F(Voice, VoiceAndOutputTokens) {
  ISpObjectToken *token = nullptr;
  ASSERT_EQ(voice_->GetVoice(&token), S_OK);
  EXPECT_EQ(IdOf(token), U16(u"HKEY_LOCAL_MACHINE\\") + kVoices + u"Fake");
  // The voice accepts back the very token it handed out.
  ASSERT_EQ(voice_->SetVoice(token), S_OK);
  token->Release();
  ASSERT_EQ(voice_->GetOutputObjectToken(&token), S_OK);
  EXPECT_EQ(IdOf(token), U16(u"HKEY_LOCAL_MACHINE\\") + kOutputs + u"Null");
  token->Release();
  // Something that is no token is no output.
  EXPECT_EQ(voice_->SetOutput(voice_, TRUE), E_INVALIDARG);
  // Null asks for the default output. Which one that is depends on the setup, so only a readable
  // id is expected.
  ASSERT_EQ(voice_->SetOutput(nullptr, TRUE), S_OK);
  ASSERT_EQ(voice_->GetOutputObjectToken(&token), S_OK);
  EXPECT_NE(IdOf(token), u"?");
  token->Release();
}

TEST_F(Voice, OutputsTakeTheEnginesFormat) {
  UseOutput(u"Wav");
  script_.steps = {Audio(100 * kBytesPerMs)};
  ASSERT_EQ(voice_->Speak(u"V datoteko.", 0, nullptr), S_OK);
  ASSERT_EQ(voice_->WaitUntilDone(2000), S_OK);
  // The usual WAV header of 44 bytes followed by the 100 ms of audio. The size is exact, so
  // nothing may be lost or padded.
  EXPECT_EQ(std::filesystem::file_size(WavPath()), 44u + 100 * kBytesPerMs);
  // 8-bit audio is refused by the output, and the text is not queued.
  script_.bits = 8;
  UseOutput(u"Null");
  // The format is settled inside the call, so the refusal comes back from Speak itself even with
  // SPF_ASYNC.
  EXPECT_EQ(voice_->Speak(u"Osem bitov.", SPF_ASYNC, nullptr), SPERR_UNSUPPORTED_FORMAT);
  // Still 1, from the text written to the file.
  EXPECT_EQ(script_.speaks.load(), 1);
}

TEST_F(Voice, MalformedMarkupFailsTheCall) {
  // The text is parsed before it is queued, so the error is returned at once. No flag says it is
  // markup: its leading tag is enough.
  EXPECT_EQ(voice_->Speak(u"<rate absspeed=\"1\">a</volume>", SPF_ASYNC, nullptr), SPERR_INVALID_XML);
  // Nothing was queued, so there is nothing to wait for.
  EXPECT_EQ(voice_->WaitUntilDone(0), S_OK);
  EXPECT_EQ(script_.speaks.load(), 0);
  // The two flags contradict each other, and the call is refused although the text is harmless.
  EXPECT_EQ(voice_->Speak(u"a", SPF_ASYNC | SPF_IS_XML | SPF_IS_NOT_XML, nullptr), E_INVALIDARG);
}

}  // namespace
}  // namespace voice_test
