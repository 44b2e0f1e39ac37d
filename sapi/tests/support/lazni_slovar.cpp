/*
 * Serves word look-ups from an in-memory entry list and puts that one lexicon behind COM's class
 * registration. A creation request reaches the factory, which passes it to QueryInterface of the
 * shared lexicon, so entries added by the test are seen through every pointer handed out.
 * Reference counts start at one and are only counted: Release frees nothing, and the lifetime
 * follows the C++ owner. Look-ups, additions and the question log share one mutex.
 */
#include "sapi/tests/support/lazni_slovar.h"

#include <cstddef>
#include <cstring>

namespace oratel_test {

HRESULT RLazniSlovar::QueryInterface(REFIID riid, void **object) {
  if (!object) return E_POINTER;
  if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_ISpLexicon)) {
    *object = static_cast<ISpLexicon *>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

HRESULT RLazniSlovar::GetPronunciations(const char16_t *word, LANGID language, DWORD flags,
                                        SPWORDPRONUNCIATIONLIST *list) {
  if (!word || !list) return E_POINTER;
  std::lock_guard<std::mutex> g(kljucavnica_);
  // Logged before the search, so words without an entry appear too, and repeated questions are
  // kept.
  vprasanja_.push_back(word);
  std::vector<const T_VNOS *> najdeni;
  // Language 0 matches entries of every language; flags is a bit mask over lexicon types, so 0
  // finds nothing. The pointers stay valid because the lock keeps the entry vector from growing.
  for (const T_VNOS &v : vnosi_)
    if (v.beseda == word && (language == 0 || v.jezik == language) && (v.slovar & flags))
      najdeni.push_back(&v);
  if (najdeni.empty()) return SPERR_NOT_IN_LEX;

  // Each record is followed by its ids and their terminator, 8-aligned.
  auto velikost = [](const T_VNOS *v) {
    size_t n = offsetof(SPWORDPRONUNCIATION, szPronunciation) + (v->idji.size() + 1) * sizeof(SPPHONEID);
    // Rounds up to a multiple of 8: 26 becomes 33 and is masked to 32, while 32 stays 32.
    return (n + 7) & ~size_t(7);
  };
  size_t skupaj = 0;
  for (const T_VNOS *v : najdeni) skupaj += velikost(v);
  // A large enough buffer is reused. Growing may move it, so the links are set only afterwards; if
  // growing fails, the list keeps its old buffer.
  if (list->ulSize < skupaj) {
    void *nov = CoTaskMemRealloc(list->pvBuffer, skupaj);
    if (!nov) return E_OUTOFMEMORY;
    list->pvBuffer = static_cast<BYTE *>(nov);
    list->ulSize = static_cast<ULONG>(skupaj);
  }
  BYTE *p = list->pvBuffer;
  SPWORDPRONUNCIATION *prejsnja = nullptr;
  for (const T_VNOS *v : najdeni) {
    auto *z = reinterpret_cast<SPWORDPRONUNCIATION *>(p);
    z->pNextWordPronunciation = nullptr;
    z->eLexiconType = v->slovar;
    z->LangID = v->jezik;
    z->wPronunciationFlags = 0;
    z->ePartOfSpeech = v->vrsta;
    std::memcpy(z->szPronunciation, v->idji.c_str(), (v->idji.size() + 1) * sizeof(SPPHONEID));
    if (prejsnja)
      prejsnja->pNextWordPronunciation = z;
    else
      list->pFirstWordPronunciation = z;
    prejsnja = z;
    p += velikost(v);
  }
  return S_OK;
}

HRESULT RLazniSlovar::AddPronunciation(const char16_t *word, LANGID language, SPPARTOFSPEECH partOfSpeech,
                                       PCSPPHONEID pronunciation) {
  if (!word || !pronunciation) return E_POINTER;
  Dodaj({word, language, partOfSpeech, eLEXTYPE_USER, pronunciation});
  return S_OK;
}

void RLazniSlovar::Dodaj(const T_VNOS &vnos) {
  std::lock_guard<std::mutex> g(kljucavnica_);
  vnosi_.push_back(vnos);
}

std::vector<std::u16string> RLazniSlovar::Vprasanja() const {
  std::lock_guard<std::mutex> g(kljucavnica_);
  return vprasanja_;
}

class RRegistriranSlovar::RTovarna final : public IClassFactory {
 public:
  explicit RTovarna(RLazniSlovar &slovar) : slovar_(slovar) {}
  HRESULT QueryInterface(REFIID riid, void **object) override {
    if (!object) return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IClassFactory)) {
      *object = static_cast<IClassFactory *>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return ++reference_; }
  ULONG Release() override { return --reference_; }
  HRESULT CreateInstance(IUnknown *outer, REFIID riid, void **object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    return slovar_.QueryInterface(riid, object);
  }
  HRESULT LockServer(BOOL) override { return S_OK; }

 private:
  RLazniSlovar &slovar_;
  std::atomic<ULONG> reference_{1};
};

// The factory binds to slovar, which is declared before it and so is already built.
RRegistriranSlovar::RRegistriranSlovar() : tovarna_(new RTovarna(slovar)) {
  if (FAILED(CoRegisterClassObject(CLSID_SpLexicon, tovarna_, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE,
                                   &piskotek_)))
    piskotek_ = 0;
}

RRegistriranSlovar::~RRegistriranSlovar() {
  // Revoked before the delete, because COM holds a pointer to the factory until then.
  if (piskotek_) CoRevokeClassObject(piskotek_);
  delete tovarna_;
}

}  // namespace oratel_test
