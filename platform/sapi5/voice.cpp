// The voice: a queue of texts spoken one after another by a worker thread
// of its own through the engine of its voice token, into the output of its
// output token. Events the engine reports wait until the output has played
// up to them; the status follows the released events.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/sapi5/audio.h"
#include "platform/sapi5/fragments.h"
#include "platform/sapi5/internal.h"

namespace sapi5 {
namespace {

// The events the status follows, asked of the engine whatever the client
// wants.
constexpr ULONGLONG kStatusEvents = (1ull << SPEI_WORD_BOUNDARY) | (1ull << SPEI_SENTENCE_BOUNDARY) |
                                    (1ull << SPEI_PHONEME) | (1ull << SPEI_VISEME) |
                                    (1ull << SPEI_TTS_BOOKMARK);
// Audio goes to the output in pieces of this many milliseconds, so that a
// purge, a pause or a skip takes hold within one of them.
constexpr uint32_t kPieceMs = 10;
// How often the play position is read while the output plays out.
constexpr auto kPoll = std::chrono::milliseconds(2);

// Takes a reference of its own for the slot, so the caller still has to release the one it holds.
// The new value is referenced before the old one is released: putting the same object again could
// otherwise free it in between.
template <class T>
void Put(T *&slot, T *value) {
  if (value) value->AddRef();
  if (slot) slot->Release();
  slot = value;
}

// The default token of a category.
HRESULT DefaultToken(const char16_t *categoryId, ISpObjectToken **token) {
  *token = nullptr;
  auto *category = new TokenCategory;
  HRESULT hr = category->SetId(categoryId, FALSE);
  char16_t *id = nullptr;
  if (SUCCEEDED(hr)) hr = category->GetDefaultTokenId(&id);
  category->Release();
  if (FAILED(hr)) return hr;
  auto *made = new ObjectToken;
  // The identifier must stay allocated until SetId has returned, so it is freed below on the
  // success and failure paths alike.
  hr = made->SetId(categoryId, id, FALSE);
  CoTaskMemFree(id);
  if (FAILED(hr)) {
    made->Release();
    return hr;
  }
  *token = made;
  return S_OK;
}

// The first language of the token's "Language" attribute ("424;409").
LANGID TokenLanguage(ISpObjectToken *token) {
  // Returns 0 for a null token, a token without the attribute, or one whose value does not begin
  // with a hexadecimal digit.
  ISpDataKey *attributes = nullptr;
  if (!token || FAILED(token->OpenKey(u"Attributes", &attributes))) return 0;
  char16_t *value = nullptr;
  LANGID language = 0;
  if (SUCCEEDED(attributes->GetStringValue(u"Language", &value)) && value) {
    for (const char16_t *p = value; *p && *p != u';'; ++p) {
      const char16_t c = *p;
      int d = c >= u'0' && c <= u'9'   ? c - u'0'
              : c >= u'a' && c <= u'f' ? c - u'a' + 10
              : c >= u'A' && c <= u'F' ? c - u'A' + 10
                                       : -1;
      if (d < 0) break;
      // Digits are gathered in base 16: "424;409" gives 4, then 4*16+2 = 66, then 66*16+4 = 1060,
      // which is 0x424; the semicolon ends the loop.
      language = static_cast<LANGID>(language * 16 + d);
    }
  }
  CoTaskMemFree(value);
  attributes->Release();
  return language;
}

// Only these four fields decide whether an open output can be reused; the derived sizes and any
// extra bytes after the structure are not compared.
bool SameFormat(const WAVEFORMATEX &a, const WAVEFORMATEX &b) {
  return a.wFormatTag == b.wFormatTag && a.nChannels == b.nChannels && a.nSamplesPerSec == b.nSamplesPerSec &&
         a.wBitsPerSample == b.wBitsPerSample;
}

// An event waiting for the audio, with its own copy of a string parameter.
struct HeldEvent {
  SPEVENT event;
  // The string's home while the event is held; the event's lParam is zero meanwhile, and GetEvents
  // makes the client a fresh copy from here.
  std::u16string text;
};

class Voice;

struct Stream;

// The site the engine writes one stream to.
class Site final : public ISpTTSEngineSite {
 public:
  Site(Voice *voice, Stream *stream) : voice_(voice), stream_(stream) {}
  HRESULT QueryInterface(REFIID riid, void **object) override {
    if (!object) return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_ISpEventSink) ||
        IsEqualIID(riid, IID_ISpTTSEngineSite)) {
      *object = static_cast<ISpTTSEngineSite *>(this);
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  // The stream owns the site; the engine holds it only during Speak.
  ULONG AddRef() override { return 2; }
  // Constant counts: releasing the site never destroys it, so an engine must not use the pointer
  // after its Speak has returned.
  ULONG Release() override { return 1; }
  HRESULT AddEvents(const SPEVENT *events, ULONG count) override;
  HRESULT GetEventInterest(ULONGLONG *interest) override;
  DWORD GetActions() override;
  HRESULT Write(const void *data, ULONG bytes, ULONG *written) override;
  HRESULT GetRate(LONG *rate) override;
  HRESULT GetVolume(uint16_t *volume) override;
  HRESULT GetSkipInfo(SPVSKIPTYPE *type, LONG *items) override;
  HRESULT CompleteSkip(LONG skipped) override;

 private:
  Voice *voice_;
  Stream *stream_;
};

// One text on its way from Speak through the queue to the worker. The site keeps a raw pointer to
// its stream, so a stream must stay at one address; it is therefore passed around by unique_ptr
// and not moved itself.
struct Stream {
  explicit Stream(Voice *voice) : site(voice, this) {}
  ~Stream() {
    if (engine) engine->Release();
  }
  ULONG number = 0;
  DWORD flags = 0;
  Fragments fragments;
  // A reference of the stream's own: a queued text keeps the engine it was prepared for even when
  // a later Speak replaces the voice's engine.
  ISpTTSEngine *engine = nullptr;
  WAVEFORMATEX format{};
  Site site;
  // Guarded by the voice's lock.
  bool aborted = false;
  // Set once the engine's Speak has returned. Audio may still be playing then, but there is no
  // engine call left that could carry out a skip.
  bool engineDone = false;
  // The output stays open from one queued text to the next and its sample count runs on, so each
  // stream measures its own progress from this value.
  uint64_t origin = 0;          // the output's play position at the start, samples
  uint64_t bytesOut = 0;        // written to the output
  std::vector<HeldEvent> held;  // in offset order
};

// Clients call from their threads, the worker runs Work, and the engine calls back through Site
// into the Site* methods. They meet in the state under mutex_ and wake one another through
// changed_. Methods ending in Locked expect mutex_ to be held already.
class Voice final : public ISpVoice {
 public:
  Voice() {
    status_.dwRunningState = SPRS_DONE;
    // Started in the body, not in the initializer list, because the thread uses members that are
    // declared after worker_ and must be constructed first.
    worker_ = std::thread([this] { Work(); });
  }
  ~Voice() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      // The purge makes the current text end early; the worker looks at quit_ only between texts,
      // so without it the join would wait for the whole text to be spoken.
      PurgeLocked();
      quit_ = true;
      changed_.notify_all();
    }
    // Joined without the lock, which the worker needs in order to finish. Only after this can the
    // engine and the output be released without a call still running in them.
    worker_.join();
    for (ISpObjectToken *t : {voiceToken_, outputToken_, engineToken_})
      if (t) t->Release();
    if (engine_) engine_->Release();
    // The worker closes the output itself after the last text; one is left here when the worker
    // quits before reaching that step, for example when the text that opened it was purged from
    // the queue.
    if (output_) {
      output_->Close();
      output_->Release();
    }
  }

  HRESULT QueryInterface(REFIID riid, void **object) override {
    if (!object) return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_ISpVoice) ||
        IsEqualIID(riid, IID_ISpEventSource) || IsEqualIID(riid, IID_ISpNotifySource)) {
      *object = static_cast<ISpVoice *>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return ++references_; }
  ULONG Release() override {
    ULONG n = --references_;
    if (n == 0) delete this;
    return n;
  }

  HRESULT SetNotifyWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override {
    std::lock_guard<std::mutex> lock(mutex_);
    window_ = {window, message, wParam, lParam};
    // The new window gets a message for the next event even if the previous window never answered
    // its last one.
    notifyPending_ = false;
    return S_OK;
  }

  HRESULT SetInterest(ULONGLONG events, ULONGLONG queued) override {
    // SPFEI() marks every bit it makes; a value without its mark is no
    // interest.
    if ((events && (events & SPFEI_FLAGCHECK) != SPFEI_FLAGCHECK) || (queued & ~events)) return E_INVALIDARG;
    std::lock_guard<std::mutex> lock(mutex_);
    // The marker bits are removed so that they are not taken for wanted events when an event's bit
    // is tested or the engine asks for the interest.
    interest_ = events & ~SPFEI_FLAGCHECK;
    queuedInterest_ = queued & ~SPFEI_FLAGCHECK;
    while (!queue_events_.empty() && !(queuedInterest_ & (1ull << queue_events_.front().event.eEventId)))
      queue_events_.pop_front();
    return S_OK;
  }

  HRESULT GetEvents(ULONG count, SPEVENT *events, ULONG *fetched) override {
    // With room for one event the result alone tells whether it was filled, so the count may be
    // left out; with more it is required.
    if (!events || (count > 1 && !fetched)) return E_POINTER;
    std::lock_guard<std::mutex> lock(mutex_);
    ULONG n = 0;
    for (; n < count && !queue_events_.empty(); ++n) {
      HeldEvent &h = queue_events_.front();
      events[n] = h.event;
      // The caller owns this copy and frees it as task memory; the queue's text goes away with the
      // entry.
      if (h.event.elParamType == SPET_LPARAM_IS_STRING)
        events[n].lParam = reinterpret_cast<LPARAM>(TaskString(h.text));
      queue_events_.pop_front();
    }
    if (fetched) *fetched = n;
    return n == count ? S_OK : S_FALSE;
  }

  HRESULT SetOutput(IUnknown *output, BOOL) override {
    ISpObjectToken *token = nullptr;
    if (output && FAILED(output->QueryInterface(IID_ISpObjectToken, reinterpret_cast<void **>(&token))))
      return E_INVALIDARG;
    std::lock_guard<std::mutex> lock(mutex_);
    Put(outputToken_, token);
    // QueryInterface gave one reference and Put took a second; this gives the first back. A null
    // output clears the slot, which selects the default of the category again.
    if (token) token->Release();
    // The new output is opened for the next text after the queue.
    outputChanged_ = true;
    return S_OK;
  }

  HRESULT GetOutputObjectToken(ISpObjectToken **token) override {
    if (!token) return E_POINTER;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      *token = outputToken_;
      if (outputToken_) {
        outputToken_->AddRef();
        return S_OK;
      }
    }
    // Reached with the lock released, so the registry lookup does not hold up the worker or the
    // engine's site calls.
    return DefaultToken(SPCAT_AUDIOOUT, token);
  }

  HRESULT Pause() override {
    std::lock_guard<std::mutex> lock(mutex_);
    // Pauses do not nest: one Resume ends any number of them. Without an open output only the flag
    // is set, and Speak passes it on to the sink it opens.
    if (!paused_) {
      paused_ = true;
      if (liveSink_) liveSink_->Pause(true);
    }
    return S_OK;
  }

  HRESULT Resume() override {
    std::lock_guard<std::mutex> lock(mutex_);
    ResumeLocked();
    return S_OK;
  }

  HRESULT SetVoice(ISpObjectToken *token) override {
    std::lock_guard<std::mutex> lock(mutex_);
    Put(voiceToken_, token);
    return S_OK;
  }

  HRESULT GetVoice(ISpObjectToken **token) override {
    if (!token) return E_POINTER;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      *token = voiceToken_;
      if (voiceToken_) {
        voiceToken_->AddRef();
        return S_OK;
      }
    }
    return DefaultToken(SPCAT_VOICES, token);
  }

  HRESULT Speak(const char16_t *text, DWORD flags, ULONG *streamNumber) override;

  HRESULT GetStatus(SPVOICESTATUS *status, char16_t **lastBookmark) override {
    std::lock_guard<std::mutex> lock(mutex_);
    if (status) *status = status_;
    if (lastBookmark) *lastBookmark = TaskString(lastBookmark_);
    // The next event of interest may notify again.
    notifyPending_ = false;
    return S_OK;
  }

  HRESULT Skip(const char16_t *itemType, LONG items, ULONG *skipped) override {
    if (!itemType) return E_POINTER;
    const std::u16string type(itemType);
    if (type.size() != 8) return E_INVALIDARG;
    // Compares without regard to case by clearing bit 0x20: 's' is 0x73 and becomes 0x53, 'S'. The
    // length was checked first, so the index stays in range.
    for (size_t i = 0; i < 8; ++i)
      if ((type[i] & ~0x20) != u"SENTENCE"[i]) return E_INVALIDARG;
    std::unique_lock<std::mutex> lock(mutex_);
    if (skipped) *skipped = 0;
    Stream *s = current_;
    // With no engine call in progress there is nobody to answer the skip, so it succeeds with 0
    // items skipped.
    if (!s || s->engineDone || s->aborted) return S_OK;
    skipItems_ = items;
    skipPending_ = true;
    skipDone_ = false;
    // The rest of the sentence is not to be heard: a write waiting in the
    // output, paused or full, returns so that the engine sees the skip.
    if (liveSink_) liveSink_->Abort();
    changed_.notify_all();
    const ULONG number = s->number;
    // Waits for the engine's CompleteSkip, but also for the end of the stream, since an engine may
    // finish without answering. The stream is recognised by its number because current_ may
    // already point to the next one.
    changed_.wait(lock, [&] {
      return skipDone_ || !current_ || current_->number != number || current_->aborted ||
             current_->engineDone;
    });
    // The engine reports backward skips as negative; the client gets the size only, so -2 becomes
    // 2.
    if (skipDone_ && skipped)
      *skipped = static_cast<ULONG>(skippedCount_ < 0 ? -skippedCount_ : skippedCount_);
    // When the stream ended unanswered the request is still set; left so, SiteWrite would drop the
    // audio of the next text.
    skipPending_ = false;
    return S_OK;
  }

  HRESULT SetRate(LONG rate) override {
    if (rate < -10 || rate > 10) return E_INVALIDARG;
    std::lock_guard<std::mutex> lock(mutex_);
    // Setting the value already in force raises no flag, so the engine is not told to read a rate
    // that has not changed.
    if (rate_ != rate) rateChanged_ = true;
    rate_ = rate;
    return S_OK;
  }
  HRESULT GetRate(LONG *rate) override {
    if (!rate) return E_POINTER;
    std::lock_guard<std::mutex> lock(mutex_);
    *rate = rate_;
    return S_OK;
  }
  HRESULT SetVolume(uint16_t volume) override {
    if (volume > 100) return E_INVALIDARG;
    std::lock_guard<std::mutex> lock(mutex_);
    if (volume_ != volume) volumeChanged_ = true;
    volume_ = volume;
    return S_OK;
  }
  HRESULT GetVolume(uint16_t *volume) override {
    if (!volume) return E_POINTER;
    std::lock_guard<std::mutex> lock(mutex_);
    *volume = volume_;
    return S_OK;
  }

  HRESULT WaitUntilDone(ULONG milliseconds) override {
    std::unique_lock<std::mutex> lock(mutex_);
    // Closing counts as busy, so a successful wait also means that the device has been given back.
    // With 0 milliseconds the call just tests the state.
    auto idle = [&] { return queue_.empty() && !current_ && !closing_; };
    if (milliseconds == INFINITE) {
      changed_.wait(lock, idle);
      return S_OK;
    }
    return changed_.wait_for(lock, std::chrono::milliseconds(milliseconds), idle) ? S_OK : S_FALSE;
  }

  // The site's side.
  HRESULT SiteAddEvents(Stream *s, const SPEVENT *events, ULONG count);
  ULONGLONG SiteInterest() {
    std::lock_guard<std::mutex> lock(mutex_);
    return interest_ | queuedInterest_ | kStatusEvents;
  }
  // The rate and volume bits stay set until the engine fetches the value through SiteRate or
  // SiteVolume, and the skip bit until the skip is completed or given up. Only the current stream
  // is shown a skip.
  DWORD SiteActions(Stream *s) {
    std::lock_guard<std::mutex> lock(mutex_);
    DWORD a = SPVES_CONTINUE;
    if (s->aborted) a |= SPVES_ABORT;
    if (skipPending_ && current_ == s) a |= SPVES_SKIP;
    if (rateChanged_) a |= SPVES_RATE;
    if (volumeChanged_) a |= SPVES_VOLUME;
    return a;
  }
  HRESULT SiteWrite(Stream *s, const void *data, ULONG bytes, ULONG *written);
  LONG SiteRate() {
    std::lock_guard<std::mutex> lock(mutex_);
    rateChanged_ = false;
    return rate_;
  }
  uint16_t SiteVolume() {
    std::lock_guard<std::mutex> lock(mutex_);
    volumeChanged_ = false;
    return volume_;
  }
  LONG SiteSkipItems() {
    std::lock_guard<std::mutex> lock(mutex_);
    // The request may have been withdrawn by a purge since the engine saw the skip bit; it is then
    // told to skip nothing.
    return skipPending_ ? skipItems_ : 0;
  }
  void SiteCompleteSkip(LONG skipped) {
    std::lock_guard<std::mutex> lock(mutex_);
    skippedCount_ = skipped;
    skipDone_ = true;
    // From here SiteWrite accepts audio again, so the engine must call CompleteSkip before it
    // writes the sentence it moved to.
    skipPending_ = false;
    changed_.notify_all();
  }

 private:
  struct Window {
    HWND window = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
  };

  void ResumeLocked() {
    if (!paused_) return;
    paused_ = false;
    if (liveSink_) liveSink_->Pause(false);
    // Wakes a SiteWrite that is waiting for the pause to end.
    changed_.notify_all();
  }

  // Stops the text being spoken and drops those queued. A paused voice
  // runs again, so that nothing waits on it.
  void PurgeLocked() {
    // Dropped texts count as finished, or a synchronous Speak waiting for one would never return.
    // Numbers rise along the queue, so the last covers the others: with 3, 4 and 5 queued the mark
    // becomes 5.
    if (!queue_.empty()) finishedStream_ = std::max(finishedStream_, queue_.back()->number);
    queue_.clear();
    // The worker still owns this stream. The flag shows up in GetActions, stops SiteWrite, and
    // makes Work discard the held events.
    if (current_) current_->aborted = true;
    skipPending_ = false;
    ResumeLocked();
    if (liveSink_) liveSink_->Abort();
    changed_.notify_all();
  }

  uint64_t PlayedBytes(const Stream &s) const {
    if (!liveSink_) return s.bytesOut;
    const uint64_t played = liveSink_->PlayedSamples();
    // Samples are two bytes: at play position 5000 with origin 1000, 4000 samples or 8000 bytes
    // have been played. The result is capped at what was written and is 0 while the output has not
    // reached the origin.
    return played > s.origin ? std::min((played - s.origin) * 2, s.bytesOut) : 0;
  }

  // Takes in the events the audio has reached (all of them at the end);
  // true when the window is to be told.
  bool ReleaseLocked(Stream &s, bool all) {
    // At the end every offset passes, so events the engine placed beyond the last audio are not
    // lost.
    const uint64_t played = all ? UINT64_MAX : PlayedBytes(s);
    size_t n = 0;
    bool notify = false;
    for (; n < s.held.size() && s.held[n].event.ullAudioStreamOffset <= played; ++n)
      notify |= ApplyLocked(s.held[n]);
    s.held.erase(s.held.begin(), s.held.begin() + static_cast<ptrdiff_t>(n));
    return notify;
  }

  // Brings the status up to date first, whatever the client's interest, then queues the event if
  // it is wanted for GetEvents. True asks the caller to post the window message.
  bool ApplyLocked(const HeldEvent &h) {
    const SPEVENT &e = h.event;
    switch (e.eEventId) {
      case SPEI_START_INPUT_STREAM:
        status_.ulCurrentStream = e.ulStreamNum;
        status_.dwRunningState = SPRS_IS_SPEAKING;
        break;
      case SPEI_END_INPUT_STREAM:
        // Between two queued texts the state stays at speaking; it becomes done only when no other
        // text waits.
        if (queue_.empty()) status_.dwRunningState = SPRS_DONE;
        break;
      case SPEI_WORD_BOUNDARY:
        status_.ulInputWordPos = static_cast<ULONG>(e.lParam);
        status_.ulInputWordLen = static_cast<ULONG>(e.wParam);
        break;
      case SPEI_SENTENCE_BOUNDARY:
        status_.ulInputSentPos = static_cast<ULONG>(e.lParam);
        status_.ulInputSentLen = static_cast<ULONG>(e.wParam);
        break;
      case SPEI_PHONEME: status_.PhonemeId = static_cast<SPPHONEID>(e.lParam & 0xFFFF); break;
      case SPEI_VISEME: status_.VisemeId = static_cast<SPVISEMES>(e.lParam & 0xFFFF); break;
      case SPEI_TTS_BOOKMARK:
        status_.lBookmarkId = static_cast<LONG>(e.wParam);
        lastBookmark_ = h.text;
        break;
      default: break;
    }
    // The interest masks have 64 bits; a larger identifier gets no bit, which also avoids an
    // undefined shift.
    const ULONGLONG bit = e.eEventId < 64 ? 1ull << e.eEventId : 0;
    if (queuedInterest_ & bit) queue_events_.push_back(h);
    // One message stands for all events until the client calls GetStatus, which allows the next. A
    // client that does not call it on the message gets no more of them.
    if (!(interest_ & bit) || !window_.window || notifyPending_) return false;
    notifyPending_ = true;
    return true;
  }

  // Posts outside the lock: the window's poster may take its own.
  void Notify(std::unique_lock<std::mutex> &lock, bool notify) {
    if (!notify) return;
    const Window w = window_;
    lock.unlock();
    PostMessageW(w.window, w.message, w.wParam, w.lParam);
    lock.lock();
  }

  void AddStreamEventLocked(Stream &s, SPEVENTENUM id, uint64_t offset) {
    HeldEvent h{};
    h.event.eEventId = id;
    h.event.ulStreamNum = s.number;
    h.event.ullAudioStreamOffset = offset;
    // upper_bound finds the place after events of the same offset, so an end event added at the
    // last byte follows the engine's own events there.
    auto at = std::upper_bound(s.held.begin(), s.held.end(), offset, [](uint64_t o, const HeldEvent &x) {
      return o < x.event.ullAudioStreamOffset;
    });
    s.held.insert(at, std::move(h));
  }

  void Work();

  std::mutex mutex_;
  // Shared by waiters with different conditions, hence notify_all everywhere: notify_one could
  // wake one whose condition is still false and leave the right one asleep.
  std::condition_variable changed_;
  // One Speak at a time makes its engine and opens its output.
  std::mutex speakMutex_;  // also guards engine_ and engineToken_
  std::thread worker_;
  bool quit_ = false;

  ISpObjectToken *voiceToken_ = nullptr, *outputToken_ = nullptr;
  ISpObjectToken *engineToken_ = nullptr;
  ISpTTSEngine *engine_ = nullptr;
  IOraAudioOutput *output_ = nullptr;
  // Set and cleared together with output_, under the lock; null means there is nothing to pause or
  // abort.
  PcmSink *liveSink_ = nullptr;  // the open output's sink
  WAVEFORMATEX openFormat_{};
  bool outputChanged_ = false;
  // True while the worker closes the device without the lock. output_ is already null then, so
  // this flag is what keeps Speak from opening a new output too early.
  bool closing_ = false;

  std::deque<std::unique_ptr<Stream>> queue_;
  // Owned by Work's local pointer, not by this member; it is cleared before the stream is
  // destroyed.
  Stream *current_ = nullptr;
  std::atomic<ULONG> lastStream_{0};
  // Highest stream number that was spoken or purged; a synchronous Speak waits for it to reach its
  // own number.
  ULONG finishedStream_ = 0;
  bool paused_ = false;

  LONG rate_ = 0;
  uint16_t volume_ = 100;
  bool rateChanged_ = false, volumeChanged_ = false;
  bool skipPending_ = false, skipDone_ = false;
  LONG skipItems_ = 0, skippedCount_ = 0;

  ULONGLONG interest_ = 0, queuedInterest_ = 0;
  Window window_;
  bool notifyPending_ = false;
  std::deque<HeldEvent> queue_events_;
  SPVOICESTATUS status_{};
  std::u16string lastBookmark_;

  // The creator holds the first reference.
  std::atomic<ULONG> references_{1};
};

HRESULT Site::AddEvents(const SPEVENT *events, ULONG count) {
  return voice_->SiteAddEvents(stream_, events, count);
}
HRESULT Site::GetEventInterest(ULONGLONG *interest) {
  if (!interest) return E_POINTER;
  *interest = voice_->SiteInterest();
  return S_OK;
}
DWORD Site::GetActions() { return voice_->SiteActions(stream_); }
HRESULT Site::Write(const void *data, ULONG bytes, ULONG *written) {
  return voice_->SiteWrite(stream_, data, bytes, written);
}
HRESULT Site::GetRate(LONG *rate) {
  if (!rate) return E_POINTER;
  *rate = voice_->SiteRate();
  return S_OK;
}
HRESULT Site::GetVolume(uint16_t *volume) {
  if (!volume) return E_POINTER;
  *volume = voice_->SiteVolume();
  return S_OK;
}
HRESULT Site::GetSkipInfo(SPVSKIPTYPE *type, LONG *items) {
  if (!type || !items) return E_POINTER;
  *type = SPVST_SENTENCE;
  *items = voice_->SiteSkipItems();
  return S_OK;
}
HRESULT Site::CompleteSkip(LONG skipped) {
  voice_->SiteCompleteSkip(skipped);
  return S_OK;
}

HRESULT Voice::SiteAddEvents(Stream *s, const SPEVENT *events, ULONG count) {
  if (count && !events) return E_POINTER;
  std::unique_lock<std::mutex> lock(mutex_);
  // Late events of a stopped text are accepted and ignored, so the engine sees no error while it
  // winds down.
  if (s->aborted) return S_OK;
  for (ULONG i = 0; i < count; ++i) {
    HeldEvent h{events[i], {}};
    h.event.ulStreamNum = s->number;
    if (h.event.elParamType == SPET_LPARAM_IS_STRING && h.event.lParam) {
      h.text = reinterpret_cast<const char16_t *>(h.event.lParam);
      // The pointer belongs to the engine and may be invalid once this call returns, so it must
      // not remain in the held event.
      h.event.lParam = 0;
    }
    // In offset order; events of one offset keep theirs.
    const uint64_t offset = h.event.ullAudioStreamOffset;
    auto at = std::upper_bound(s->held.begin(), s->held.end(), offset, [](uint64_t o, const HeldEvent &x) {
      return o < x.event.ullAudioStreamOffset;
    });
    s->held.insert(at, std::move(h));
  }
  // An event at audio already played goes at once.
  Notify(lock, ReleaseLocked(*s, false));
  return S_OK;
}

HRESULT Voice::SiteWrite(Stream *s, const void *data, ULONG bytes, ULONG *written) {
  if (written) *written = 0;
  if (bytes && !data) return E_POINTER;
  // At 22050 Hz this is 22050*10/1000 = 220 samples, or 440 bytes. The division comes before the
  // doubling, so the result is a whole number of samples, and the minimum of 2 keeps very low
  // rates from giving an empty piece.
  const ULONG piece = std::max<ULONG>(2, s->format.nSamplesPerSec * kPieceMs / 1000 * 2);
  const auto *p = static_cast<const BYTE *>(data);
  ULONG done = 0;
  std::unique_lock<std::mutex> lock(mutex_);
  // The output stays open while a stream uses it.
  IOraAudioOutput *output = output_;
  while (done < bytes) {
    changed_.wait(lock, [&] { return !paused_ || s->aborted || skipPending_; });
    // Audio of a stopped text, or of a sentence being skipped, is dropped.
    if (s->aborted || skipPending_) break;
    // Cuts to whole samples: 1000 bytes go out as 440, 440 and 120. A single odd byte at the end
    // gives 0 and ends the loop below.
    const ULONG n = std::min(piece, bytes - done) & ~1u;
    if (n == 0) break;
    // The write may block on a full or paused output; Pause, Skip and a purge need the lock to
    // reach the sink meanwhile.
    lock.unlock();
    ULONG wrote = 0;
    const HRESULT hr = output->Write(p + done, n, &wrote);
    lock.lock();
    if (FAILED(hr)) {
      // An aborted sink can make the write fail; that is part of stopping or skipping and is not
      // reported to the engine as an error.
      if (s->aborted || skipPending_) break;
      return hr;
    }
    s->bytesOut += wrote;
    done += n;
    Notify(lock, ReleaseLocked(*s, false));
  }
  // Dropped audio is reported as written too, so that the engine does not see a short write and
  // carries on to its next look at GetActions.
  if (written) *written = bytes;
  return S_OK;
}

HRESULT Voice::Speak(const char16_t *text, DWORD flags, ULONG *streamNumber) {
  if (streamNumber) *streamNumber = 0;
  if (flags & ~(SPF_ASYNC | SPF_PURGEBEFORESPEAK | SPF_IS_XML | SPF_IS_NOT_XML | SPF_NLP_SPEAK_PUNC |
                SPF_PERSIST_XML))
    return E_INVALIDARG;
  if (!text && !(flags & SPF_PURGEBEFORESPEAK)) return E_POINTER;
  // This lock is taken before mutex_, never while holding it; keep that order, or two threads can
  // block each other.
  std::lock_guard<std::mutex> speaking(speakMutex_);
  ISpObjectToken *token = nullptr;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // A reference of its own keeps the token alive if SetVoice replaces it while this call works
    // without the lock.
    if (voiceToken_) (token = voiceToken_)->AddRef();
  }
  if (!token && text && *text) {
    HRESULT hr = DefaultToken(SPCAT_VOICES, &token);
    if (FAILED(hr)) return hr;
  }
  auto stream = std::make_unique<Stream>(this);
  HRESULT hr = MakeFragments(text, flags, TokenLanguage(token), &stream->fragments);
  if (FAILED(hr)) {
    if (token) token->Release();
    return hr;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Done only after the text was turned into fragments, so a text that is refused does not
    // silence what is playing.
    if (flags & SPF_PURGEBEFORESPEAK) PurgeLocked();
  }
  if (stream->fragments.Empty()) {
    if (token) token->Release();
    // Nothing was queued, so the caller gets the number of the last text that was; with a purge
    // and no text this is the normal way out.
    if (streamNumber) *streamNumber = lastStream_.load();
    return S_OK;
  }
  // The engine of the voice token, made again when the token changes; it
  // is asked outside the voice's lock, which its site calls take.
  if (!engine_ || engineToken_ != token) {
    ISpTTSEngine *engine = nullptr;
    hr = token->CreateInstance(nullptr, CLSCTX_ALL, IID_ISpTTSEngine, reinterpret_cast<void **>(&engine));
    if (FAILED(hr)) {
      token->Release();
      return hr;
    }
    // Put adds the voice's reference, and the one from CreateInstance is given back after it.
    Put(engine_, engine);
    engine->Release();
    // Holding the token keeps its address from being reused, which is what makes the pointer
    // comparison above a valid test for the same token.
    Put(engineToken_, token);
  }
  token->Release();
  GUID formatId{};
  WAVEFORMATEX *format = nullptr;
  hr = engine_->GetOutputFormat(&SPDFID_WaveFormatEx, nullptr, &formatId, &format);
  if (FAILED(hr) || !format) {
    CoTaskMemFree(format);
    return FAILED(hr) ? hr : E_FAIL;
  }
  stream->format = *format;
  CoTaskMemFree(format);
  std::unique_lock<std::mutex> lock(mutex_);
  // The output opens when nothing plays: after the last text of the queue
  // has played out it closes.
  changed_.wait(lock, [&] { return !closing_; });
  // An open output may be replaced only when no stream is queued or current, since SiteWrite uses
  // the pointer without the lock.
  const bool idle = queue_.empty() && !current_;
  if (output_ && idle && (outputChanged_ || !SameFormat(openFormat_, stream->format))) {
    output_->Close();
    output_->Release();
    output_ = nullptr;
    liveSink_ = nullptr;
  }
  if (!output_) {
    ISpObjectToken *outputToken = outputToken_;
    if (outputToken) {
      outputToken->AddRef();
    } else if (FAILED(hr = DefaultToken(SPCAT_AUDIOOUT, &outputToken))) {
      return hr;
    }
    IOraAudioOutput *output = nullptr;
    hr = outputToken->CreateInstance(nullptr, CLSCTX_ALL, IID_IOraAudioOutput,
                                     reinterpret_cast<void **>(&output));
    outputToken->Release();
    if (FAILED(hr)) return hr;
    hr = output->Open(&stream->format);
    if (FAILED(hr)) {
      output->Release();
      return hr;
    }
    // The reference from CreateInstance passes to the member here; the failure paths above release
    // it themselves.
    output_ = output;
    liveSink_ = output->Sink();
    openFormat_ = stream->format;
    outputChanged_ = false;
    if (paused_) liveSink_->Pause(true);
  }
  Put(stream->engine, engine_);
  stream->flags = flags;
  // Numbered and queued under one hold of the lock, so the order of the queue is the order of the
  // numbers, on which finishedStream_ depends. The first text is 1, leaving 0 for none.
  stream->number = ++lastStream_;
  status_.ulLastStreamQueued = stream->number;
  const ULONG number = stream->number;
  if (streamNumber) *streamNumber = number;
  queue_.push_back(std::move(stream));
  changed_.notify_all();
  if (!(flags & SPF_ASYNC)) {
    // At least, not equal: a purge can raise the mark past this number. A text that was purged
    // returns S_OK like one that was spoken.
    changed_.wait(lock, [&] { return finishedStream_ >= number; });
  }
  return S_OK;
}

// Takes one text at a time: start event, the engine's Speak, playing out, end event, and then the
// output's closing if the queue is empty. The lock is held throughout except around the engine
// call, the waits, the posts and the closing.
void Voice::Work() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    changed_.wait(lock, [&] { return quit_ || !queue_.empty(); });
    if (quit_) return;
    std::unique_ptr<Stream> s = std::move(queue_.front());
    queue_.pop_front();
    current_ = s.get();
    s->origin = liveSink_ ? liveSink_->PlayedSamples() : 0;
    // Offset 0 is reached at once, so the status changes to speaking before the engine is called.
    AddStreamEventLocked(*s, SPEI_START_INPUT_STREAM, 0);
    Notify(lock, ReleaseLocked(*s, false));
    HRESULT hr = S_OK;
    // Posting the start event may have released the lock, and a purge can have come in between.
    if (!s->aborted) {
      lock.unlock();
      // Called without the lock because the engine's calls to the site take it on this same
      // thread.
      hr = s->engine->Speak(s->flags & SPF_NLP_SPEAK_PUNC, SPDFID_WaveFormatEx, &s->format,
                            s->fragments.First(), &s->site);
      lock.lock();
    }
    s->engineDone = true;
    changed_.notify_all();
    // The events wait for the audio to play out; those past it go at the
    // end.
    while (!s->aborted && PlayedBytes(*s) < s->bytesOut) {
      // Sleeps at most one poll interval, since the output does not signal its progress here; a
      // purge wakes it sooner through changed_.
      changed_.wait_for(lock, kPoll);
      Notify(lock, ReleaseLocked(*s, false));
    }
    if (s->aborted) {
      // The engine's remaining events belong to audio that will not be heard. The end event is
      // added after this, so a client still gets it for a stopped text, and stopping is not
      // recorded as a failure.
      s->held.clear();
      hr = S_OK;
    }
    AddStreamEventLocked(*s, SPEI_END_INPUT_STREAM, s->bytesOut);
    status_.hrLastResult = hr;
    bool notify = ReleaseLocked(*s, true);
    current_ = nullptr;
    // A purge may already have raised the mark above this number, so it must not be lowered.
    finishedStream_ = std::max(finishedStream_, s->number);
    Notify(lock, notify);
    // Tested after the post, which may have let another Speak queue a text; the output then stays
    // open for it.
    if (queue_.empty() && output_) {
      // Nothing more to play: the device is given back.
      IOraAudioOutput *output = output_;
      // Cleared before the lock is released, so that no other thread can pause, abort or reuse an
      // output that is being closed.
      output_ = nullptr;
      liveSink_ = nullptr;
      closing_ = true;
      lock.unlock();
      output->Close();
      output->Release();
      lock.lock();
      closing_ = false;
    }
    s.reset();
    // Wakes synchronous Speak calls and WaitUntilDone once the stream is gone and the device is
    // closed, and a Speak that waits to open it again.
    changed_.notify_all();
  }
}

}  // namespace

// The new voice carries one reference, which passes to the caller; its worker thread is already
// running.
IUnknown *NewVoice(REFCLSID) { return static_cast<ISpVoice *>(new Voice); }

}  // namespace sapi5
