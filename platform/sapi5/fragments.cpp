/*
 * Cuts speech text into a linked list of fragments, each with the voice state that applies to it.
 * MakeFragments copies the text and asks IsMarkup how to read it: plain text becomes one fragment,
 * while markup goes through the Parser. There Run collects the text between tags and entities, Tag
 * reads a tag and Apply changes the current state, which Add copies into each fragment. Fragments
 * hold pointers into the copied text and into the string store, so both must stay unchanged while
 * the list is used. Link comes last, once the list has stopped growing.
 */
#include "platform/sapi5/fragments.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace sapi5 {
namespace {

bool IsBlank(char16_t c) {
  return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\v' || c == u'\f';
}

bool IsNameChar(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_' ||
         c == u'-' || c == u':' || c == u'.';
}

// Folds ASCII letters only, so names compare without case for ASCII alone.
char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

bool Same(const std::u16string &a, const char16_t *b) {
  size_t i = 0;
  for (; i < a.size() && b[i]; ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return i == a.size() && !b[i];
}

bool SameName(const std::u16string &a, const std::u16string &b) { return Same(a, b.c_str()); }

// Takes long long so that a sum of the current setting and a parsed number cannot overflow before
// it is limited.
LONG Clamp(long long v, LONG lo, LONG hi) { return static_cast<LONG>(std::clamp<long long>(v, lo, hi)); }

// A whole decimal number with an optional sign.
std::optional<long long> Number(const std::u16string &s) {
  size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == u'-' || s[i] == u'+')) negative = s[i++] == u'-';
  // An empty string or a lone sign is not a number.
  if (i == s.size()) return std::nullopt;
  long long v = 0;
  for (; i < s.size(); ++i) {
    if (s[i] < u'0' || s[i] > u'9') return std::nullopt;
    // Long numbers stop at INT32_MAX instead of overflowing, while the remaining digits are still
    // checked: "99999999999" gives 2147483647, "99999999999x" nothing.
    v = std::min<long long>(v * 10 + (s[i] - u'0'), INT32_MAX);
  }
  return negative ? -v : v;
}

struct Attribute {
  std::u16string name, value;
};

// Reads the markup in one pass and fails at the first error. It keeps references to the text, the
// strings and the list, so all three must outlive it.
class Parser {
 public:
  Parser(const std::u16string &text, LANGID language, std::deque<std::u16string> &strings,
         std::vector<SPVTEXTFRAG> &list)
      : t_(text), strings_(strings), list_(list) {
    state_.eAction = SPVA_Speak;
    state_.LangID = language;
    state_.Volume = 100;
    state_.ePartOfSpeech = SPPS_Unknown;
  }

  bool Run() {
    // run is the start of plain text not yet added. "a&amp;b" gives "a", "&" and "b" with source
    // offsets 0, 1 and 6.
    size_t run = 0, i = 0;
    while (i < t_.size()) {
      if (t_[i] == u'<') {
        Text(run, i);
        if (!Tag(i)) return false;
        run = i;
      } else if (t_[i] == u'&') {
        Text(run, i);
        const size_t at = i;
        std::u16string decoded;
        if (!Entity(i, &decoded)) return false;
        // A decoded character has no place in the source text, so it is stored here. A deque
        // leaves its elements where they are when it grows at the end, which keeps earlier
        // fragments' pointers good.
        strings_.push_back(std::move(decoded));
        Add(state_, strings_.back().c_str(), static_cast<ULONG>(strings_.back().size()), at);
        run = i;
      } else {
        ++i;
      }
    }
    Text(run, i);
    // Elements still open end with the text.
    return true;
  }

 private:
  // An element waiting for its closing tag, with the state from before it.
  struct Open {
    std::u16string name;
    SPVSTATE saved;
  };

  // The offset always refers to the source text, even when the fragment's text lies in the string
  // store. pNext stays null until Link.
  void Add(const SPVSTATE &state, const char16_t *text, ULONG length, size_t offset) {
    SPVTEXTFRAG f{};
    f.State = state;
    f.pTextStart = text;
    f.ulTextLen = length;
    f.ulTextSrcOffset = static_cast<ULONG>(offset);
    list_.push_back(f);
  }

  void Text(size_t from, size_t to) {
    if (to > from) Add(state_, t_.data() + from, static_cast<ULONG>(to - from), from);
  }

  // "&amp;", "&lt;", "&gt;", "&quot;", "&apos;", "&#N;" and "&#xN;".
  bool Entity(size_t &i, std::u16string *out) {
    const size_t end = t_.find(u';', i);
    // The limit keeps a stray '&' from pairing with a distant ';'. The longest form of a code
    // point without leading zeros, "&#x10FFFF;", has its ';' at distance 9.
    if (end == std::u16string::npos || end - i > 10) return false;
    const std::u16string name = t_.substr(i + 1, end - i - 1);
    i = end + 1;
    static const struct {
      const char16_t *name;
      char16_t c;
    } kNamed[] = {{u"amp", u'&'}, {u"lt", u'<'}, {u"gt", u'>'}, {u"quot", u'"'}, {u"apos", u'\''}};
    // Named entities are compared with case: "&AMP;" is not found here and fails at the test for
    // '#'.
    for (const auto &n : kNamed)
      if (name == n.name) {
        *out = std::u16string(1, n.c);
        return true;
      }
    if (name.size() < 2 || name[0] != u'#') return false;
    const bool hex = name[1] == u'x' || name[1] == u'X';
    uint32_t v = 0;
    size_t k = hex ? 2 : 1;
    if (k == name.size()) return false;
    for (; k < name.size(); ++k) {
      const char16_t c = Lower(name[k]);
      uint32_t d;
      if (c >= u'0' && c <= u'9')
        d = c - u'0';
      else if (hex && c >= u'a' && c <= u'f')
        d = c - u'a' + 10;
      else
        return false;
      v = v * (hex ? 16 : 10) + d;
      // Checked after every digit, so the next multiplication by 16 still fits in 32 bits.
      if (v > 0x10FFFF) return false;
    }
    // Zero would end the string early, and a lone surrogate is not a character.
    if (v == 0 || (v >= 0xD800 && v <= 0xDFFF)) return false;
    if (v < 0x10000) {
      *out = std::u16string(1, static_cast<char16_t>(v));
    } else {
      // U+1F600 leaves 0xF600: the upper part 0x3D gives 0xD83D, the lower ten bits 0x200 give
      // 0xDE00.
      v -= 0x10000;
      *out = {static_cast<char16_t>(0xD800 + (v >> 10)), static_cast<char16_t>(0xDC00 + (v & 0x3FF))};
    }
    return true;
  }

  bool Name(size_t &i, std::u16string *name) {
    const size_t from = i;
    while (i < t_.size() && IsNameChar(t_[i])) ++i;
    *name = t_.substr(from, i - from);
    return !name->empty();
  }

  void SkipBlanks(size_t &i) {
    while (i < t_.size() && IsBlank(t_[i])) ++i;
  }

  // A tag at t_[i] == '<'; i ends past it.
  bool Tag(size_t &i) {
    const size_t at = i;
    // Comments have to be tested before the "<!" case, which would end at the first '>' even
    // inside the comment. The search starts past "<!--" so that its own dashes cannot close it.
    if (t_.compare(i, 4, u"<!--") == 0) {
      const size_t end = t_.find(u"-->", i + 4);
      if (end == std::u16string::npos) return false;
      i = end + 3;
      return true;
    }
    if (t_.compare(i, 2, u"<?") == 0 || t_.compare(i, 2, u"<!") == 0) {
      const size_t end = t_.find(u'>', i + 2);
      if (end == std::u16string::npos) return false;
      i = end + 1;
      return true;
    }
    ++i;
    const bool closing = i < t_.size() && t_[i] == u'/';
    if (closing) ++i;
    std::u16string name;
    if (!Name(i, &name)) return false;
    std::vector<Attribute> attributes;
    bool empty = false;
    for (;;) {
      // Remembers whether blanks were skipped: an attribute must be set off from what precedes it,
      // so a="1"b="2" fails.
      const size_t before = i;
      SkipBlanks(i);
      if (i >= t_.size()) return false;
      if (t_[i] == u'>') {
        ++i;
        break;
      }
      if (t_[i] == u'/' && !closing) {
        if (i + 1 >= t_.size() || t_[i + 1] != u'>') return false;
        i += 2;
        empty = true;
        break;
      }
      if (closing || before == i) return false;
      Attribute a;
      if (!Name(i, &a.name)) return false;
      SkipBlanks(i);
      if (i >= t_.size() || t_[i] != u'=') return false;
      ++i;
      SkipBlanks(i);
      if (i >= t_.size() || (t_[i] != u'"' && t_[i] != u'\'')) return false;
      const char16_t quote = t_[i++];
      const size_t end = t_.find(quote, i);
      if (end == std::u16string::npos) return false;
      // The value's entities are decoded; a '<' in it is not markup.
      for (size_t k = i; k < end;) {
        // A raw '<' in a value makes the whole text invalid; it has to be written as an entity.
        if (t_[k] == u'<') return false;
        if (t_[k] == u'&') {
          std::u16string decoded;
          // Entity looks for ';' in the whole text, so it may run past the closing quote, as in
          // a="&lt" b=";". Such a value is refused.
          if (!Entity(k, &decoded) || k > end) return false;
          a.value += decoded;
        } else {
          a.value += t_[k++];
        }
      }
      i = end + 1;
      attributes.push_back(std::move(a));
    }
    if (closing) {
      // Closing tags must match the innermost open element, so crossed elements fail.
      if (open_.empty() || !SameName(open_.back().name, name)) return false;
      // Undoes everything changed since the opening tag, including the effect of empty tags inside
      // the element.
      state_ = open_.back().saved;
      open_.pop_back();
      return true;
    }
    // The state is saved before Apply changes it. An empty tag is not pushed, so <rate speed="3"/>
    // stays in force until the enclosing element closes, or to the end of the text.
    if (!empty) open_.push_back({name, state_});
    return Apply(name, attributes, empty, at);
  }

  const std::u16string *Value(const std::vector<Attribute> &attributes, const char16_t *name) {
    // If an attribute is repeated, the first one counts.
    for (const auto &a : attributes)
      if (Same(a.name, name)) return &a.value;
    return nullptr;
  }

  // A numeric attribute: absent is fine, anything but a number is not.
  bool Numeric(const std::vector<Attribute> &attributes, const char16_t *name, std::optional<long long> *v) {
    const std::u16string *s = Value(attributes, name);
    v->reset();
    if (!s) return true;
    *v = Number(*s);
    return v->has_value();
  }

  bool Apply(const std::u16string &name, const std::vector<Attribute> &attributes, bool empty, size_t at) {
    std::optional<long long> a, b;
    if (Same(name, u"rate")) {
      if (!Numeric(attributes, u"absspeed", &a) || !Numeric(attributes, u"speed", &b)) return false;
      // The absolute value comes first and the relative one is added to it: absspeed="-4"
      // speed="2" gives -2. A speed of 5 on a current 8 gives 13, limited to 10.
      if (a) state_.RateAdj = Clamp(*a, -10, 10);
      if (b) state_.RateAdj = Clamp(state_.RateAdj + *b, -10, 10);
    } else if (Same(name, u"volume")) {
      if (!Numeric(attributes, u"level", &a)) return false;
      if (a) state_.Volume = static_cast<ULONG>(Clamp(*a, 0, 100));
    } else if (Same(name, u"pitch")) {
      if (!Numeric(attributes, u"absmiddle", &a) || !Numeric(attributes, u"middle", &b)) return false;
      if (a) state_.PitchAdj.MiddleAdj = Clamp(*a, -10, 10);
      if (b) state_.PitchAdj.MiddleAdj = Clamp(state_.PitchAdj.MiddleAdj + *b, -10, 10);
    } else if (Same(name, u"emph")) {
      // An empty element encloses no text, and setting the state would affect what follows, as
      // nothing would restore it.
      if (!empty) state_.EmphAdj = 1;
    } else if (Same(name, u"spell")) {
      if (!empty) state_.eAction = SPVA_SpellOut;
    } else if (Same(name, u"silence")) {
      if (!Numeric(attributes, u"msec", &a)) return false;
      // Works on a copy, so the silence belongs to this one fragment and the text after it is
      // spoken as before.
      SPVSTATE s = state_;
      s.eAction = SPVA_Silence;
      // A missing or negative length becomes 0.
      s.SilenceMSecs = a ? static_cast<ULONG>(std::max<long long>(*a, 0)) : 0;
      Add(s, t_.data() + at, 0, at);
    } else if (Same(name, u"bookmark")) {
      const std::u16string *mark = Value(attributes, u"mark");
      // A bookmark without a mark still gets a fragment, with an empty name.
      strings_.push_back(mark ? *mark : std::u16string());
      SPVSTATE s = state_;
      s.eAction = SPVA_Bookmark;
      Add(s, strings_.back().c_str(), static_cast<ULONG>(strings_.back().size()), at);
    } else if (Same(name, u"context")) {
      // Fragments of one context share its name.
      const std::u16string *id = Value(attributes, u"id");
      if (id) {
        strings_.push_back(*id);
        state_.Context.pCategory = strings_.back().c_str();
      } else {
        state_.Context.pCategory = nullptr;
      }
    } else if (Same(name, u"partofsp")) {
      const std::u16string *part = Value(attributes, u"part");
      static const struct {
        const char16_t *name;
        SPPARTOFSPEECH part;
      } kParts[] = {{u"unknown", SPPS_Unknown},   {u"noun", SPPS_Noun},
                    {u"verb", SPPS_Verb},         {u"modifier", SPPS_Modifier},
                    {u"function", SPPS_Function}, {u"interjection", SPPS_Interjection}};
      // Without the attribute the current value stays; an unknown word fails the parse.
      if (part) {
        bool known = false;
        for (const auto &p : kParts)
          if (Same(*part, p.name)) {
            state_.ePartOfSpeech = p.part;
            known = true;
          }
        if (!known) return false;
      }
    }
    // "voice" keeps the voice; "pron" and any other tag leave the text as
    // it is.
    return true;
  }

  const std::u16string &t_;
  std::deque<std::u16string> &strings_;
  std::vector<SPVTEXTFRAG> &list_;
  SPVSTATE state_{};
  std::vector<Open> open_;
};

}  // namespace

// Must run after the last fragment is added: a growing vector moves its elements, and links made
// earlier would point to the old places.
void Fragments::Link() {
  for (size_t i = 0; i + 1 < list_.size(); ++i) list_[i].pNext = &list_[i + 1];
  if (!list_.empty()) list_.back().pNext = nullptr;
}

// The flags decide first; only without them is the text itself looked at, and then a '<' after
// leading blanks is enough.
bool IsMarkup(const char16_t *text, DWORD flags) {
  if (flags & SPF_IS_XML) return true;
  if (flags & SPF_IS_NOT_XML) return false;
  if (!text) return false;
  while (*text && IsBlank(*text)) ++text;
  return *text == u'<';
}

HRESULT MakeFragments(const char16_t *text, DWORD flags, LANGID language, Fragments *out) {
  if ((flags & SPF_IS_XML) && (flags & SPF_IS_NOT_XML)) return E_INVALIDARG;
  // The fragments point into this copy and not into the caller's string, which may go away after
  // the call. Null counts as empty text.
  out->text_ = text ? text : u"";
  out->strings_.clear();
  out->list_.clear();
  if (!IsMarkup(text, flags)) {
    // Empty text is a success with an empty list.
    if (!out->text_.empty()) {
      SPVTEXTFRAG f{};
      f.State.eAction = SPVA_Speak;
      f.State.LangID = language;
      f.State.Volume = 100;
      f.pTextStart = out->text_.c_str();
      f.ulTextLen = static_cast<ULONG>(out->text_.size());
      out->list_.push_back(f);
    }
    out->Link();
    return S_OK;
  }
  Parser parser(out->text_, language, out->strings_, out->list_);
  if (!parser.Run()) {
    // The fragments made before the error are dropped, so a failed call leaves no partial list.
    out->list_.clear();
    out->strings_.clear();
    return SPERR_INVALID_XML;
  }
  out->Link();
  return S_OK;
}

}  // namespace sapi5
