/*
 * Parses binary resources into plain structs, or into pointers to parts of them. Most parsers pull
 * fields in record order through a Reader; because its failure sticks, a run of reads can be
 * tested once at its end. Pixels, cursor masks and the values FindVersionValue returns are not
 * copied but point into the caller's bytes, which must outlive them. Version lookups walk a tree
 * one node at a time from the root, and ReadVersionInfo is built on that lookup. A parser that
 * returns false may leave its output partly filled, so the output counts only after true.
 */
#include "platform/resource_formats.h"

#include <cstring>

namespace {

// Reads little-endian fields from [p, p + size); every read checks the room
// left first, and a failed read leaves the reader failed for good.
class Reader {
 public:
  Reader(const void *data, size_t size) : p_(static_cast<const uint8_t *>(data)), size_(data ? size : 0) {}

  bool ok() const { return ok_; }
  size_t at() const { return at_; }
  // Zero once a read has failed, which also ends the loops that run while bytes are left.
  size_t left() const { return ok_ ? size_ - at_ : 0; }
  const uint8_t *here() const { return p_ + at_; }

  bool Skip(size_t n) {
    // at_ never passes size_, so this subtraction cannot wrap, whereas at_ + n could for a huge n.
    if (!ok_ || n > size_ - at_) return ok_ = false;
    at_ += n;
    return true;
  }
  // To the next multiple of 4 from the start; the end of the bytes counts
  // as aligned, so that a record may end there.
  bool Align4() {
    // At 6 the padding is (4 - 2) % 4 = 2, giving 8; at 8 the outer % 4 turns 4 into 0. With only
    // 7 bytes in total, position 6 moves to 7 instead.
    size_t pad = (4 - at_ % 4) % 4;
    if (ok_ && pad > size_ - at_) {
      at_ = size_;
      return true;
    }
    return Skip(pad);
  }
  uint8_t U8() {
    uint8_t v = 0;
    if (Skip(1)) v = p_[at_ - 1];
    return v;
  }
  uint16_t U16() {
    uint16_t v = 0;
    if (Skip(2)) v = static_cast<uint16_t>(p_[at_ - 2] | p_[at_ - 1] << 8);
    return v;
  }
  uint32_t U32() {
    // Read in a statement of its own, since the operands of | have no fixed order of evaluation
    // and the low half must come first.
    uint32_t lo = U16();
    return lo | static_cast<uint32_t>(U16()) << 16;
  }
  int16_t I16() { return static_cast<int16_t>(U16()); }
  // UTF-16 units up to a 0, which is consumed.
  bool Text(std::u16string &out) {
    out.clear();
    while (ok_) {
      char16_t c = U16();
      if (!ok_) return false;
      if (!c) return true;
      out.push_back(c);
    }
    return false;
  }
  bool NameOrOrdinal(ResourceNameOrOrdinal &out) {
    out = ResourceNameOrOrdinal();
    uint16_t first = U16();
    if (!ok_) return false;
    if (first == 0xFFFF) {
      out.isOrdinal = true;
      out.ordinal = U16();
      return ok_;
    }
    if (first == 0) return true;
    // This unit had to be read to tell the three forms apart and is already the first of the text;
    // Text fetches the rest.
    out.text.push_back(first);
    std::u16string rest;
    if (!Text(rest)) return false;
    out.text += rest;
    return true;
  }

 private:
  const uint8_t *p_;
  size_t size_;
  size_t at_ = 0;
  bool ok_ = true;
};

// Reads one menu level and calls itself for a popup's items, leaving r just past the last item so
// that the parent level continues from there. The depth, 0 for the top level, bounds the
// recursion, which nested data could otherwise drive until the stack runs out.
bool ReadMenuItems(Reader &r, std::vector<MenuItem> &out, int depth) {
  if (depth > kMenuDepthLimit) return false;
  for (;;) {
    if (!r.Align4()) return false;
    MenuItem item;
    item.type = r.U32();
    item.state = r.U32();
    item.id = r.U32();
    uint16_t flags = r.U16();
    // Also catches a failed read of the fixed fields above, as Text returns false at once on a
    // failed reader.
    if (!r.Text(item.text)) return false;
    item.popup = flags & 0x01;
    if (item.popup) {
      if (!r.Align4()) return false;
      item.helpId = r.U32();
      if (!r.ok() || !ReadMenuItems(r, item.items, depth + 1)) return false;
    }
    out.push_back(std::move(item));
    // Tested before the bytes left, because the last item may end exactly where the data does.
    if (flags & 0x80) return true;
    if (r.left() == 0) return false;  // a menu without its last item
  }
}

char16_t Upper(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; }

// One node of a version tree, read from [start, limit).
struct VersionNode {
  // Offsets count from the first byte of the whole resource, not from the parent, and keep start
  // <= value <= valueEnd <= children <= end.
  size_t start = 0, end = 0;       // the node with its children
  size_t value = 0, valueEnd = 0;  // its value
  size_t children = 0;             // the first child
  std::u16string key;
};

// Reads one node's header and key and works out where its value and children lie. For a root with
// a 52-byte value, the 6-byte header and the 32-byte key end at 38, the value starts at 40 and
// ends at 92, and the children start at 92.
bool ReadVersionNode(const uint8_t *p, size_t start, size_t limit, VersionNode &n) {
  if (start > limit || limit - start < 6) return false;
  Reader r(p + start, limit - start);
  uint16_t length = r.U16(), valueLength = r.U16(), type = r.U16();
  // A length of at least 6 also guarantees that FindChild moves forward with each sibling.
  if (length < 6 || length > limit - start || type > 1) return false;
  // A second reader confined to the node's own length, so that its key and value cannot run into a
  // sibling.
  Reader node(p + start, length);
  node.Skip(6);
  if (!node.Text(n.key) || !node.Align4()) return false;
  // Text values give their length in UTF-16 units: 5 means 10 bytes.
  size_t valueBytes = type == 1 ? size_t{valueLength} * 2 : valueLength;
  if (valueBytes > node.left()) return false;
  n.start = start;
  n.end = start + length;
  n.value = start + node.at();
  n.valueEnd = n.value + valueBytes;
  node.Skip(valueBytes);
  node.Align4();
  n.children = start + node.at();
  return true;
}

bool KeyEquals(const std::u16string &key, const char16_t *name, size_t n) {
  if (key.size() != n) return false;
  for (size_t i = 0; i < n; ++i)
    if (Upper(key[i]) != Upper(name[i])) return false;
  return true;
}

// The child of `parent` called name[0..n), if any.
bool FindChild(const uint8_t *p, const VersionNode &parent, const char16_t *name, size_t n,
               VersionNode &out) {
  // Siblings are tried in order and the first match wins. A malformed one ends the search, since
  // the position of the next depends on its length.
  size_t at = parent.children;
  while (at < parent.end) {
    VersionNode child;
    if (!ReadVersionNode(p, at, parent.end, child)) return false;
    if (KeyEquals(child.key, name, n)) {
      out = child;
      return true;
    }
    // The next sibling starts on a 4-byte boundary: a child ending at 70 is followed by one at 72.
    at = (child.end + 3) & ~size_t{3};
  }
  return false;
}

bool ReadRoot(const void *data, size_t size, VersionNode &root) {
  static constexpr char16_t kRootKey[] = u"VS_VERSION_INFO";
  const auto *p = static_cast<const uint8_t *>(data);
  if (!p || !ReadVersionNode(p, 0, size, root)) return false;
  // sizeof counts the ending 0 too: 32 / 2 - 1 = 15 units to compare.
  return KeyEquals(root.key, kRootKey, sizeof kRootKey / 2 - 1);
}

}  // namespace

bool ReadDialogTemplate(const void *data, size_t size, DialogTemplate &out) {
  out = DialogTemplate();
  Reader r(data, size);
  if (r.U16() != 1 || r.U16() != 0xFFFF) return false;
  out.helpId = r.U32();
  out.exStyle = r.U32();
  out.style = r.U32();
  uint16_t count = r.U16();
  out.x = r.I16();
  out.y = r.I16();
  out.cx = r.I16();
  out.cy = r.I16();
  if (!r.ok() || !r.NameOrOrdinal(out.menu) || !r.NameOrOrdinal(out.windowClass) || !r.Text(out.caption))
    return false;
  // DS_SHELLFONT (0x48) contains this bit, so the test covers both styles.
  if (out.style & DS_SETFONT) {
    out.hasFont = true;
    out.pointSize = r.U16();
    out.weight = r.U16();
    out.italic = r.U8();
    out.charset = r.U8();
    out.faceOffset = r.at();
    if (!r.Text(out.face)) return false;
  }
  // Each control takes at least 24 bytes: a count no template could hold
  // is refused before anything is reserved for it.
  if (count > r.left() / 24 + 1) return false;
  out.controls.reserve(count);
  for (uint16_t k = 0; k < count; ++k) {
    if (!r.Align4()) return false;
    DialogControl c;
    c.helpId = r.U32();
    c.exStyle = r.U32();
    c.style = r.U32();
    c.x = r.I16();
    c.y = r.I16();
    c.cx = r.I16();
    c.cy = r.I16();
    c.id = r.U32();
    if (!r.ok() || !r.NameOrOrdinal(c.windowClass) || !r.NameOrOrdinal(c.text)) return false;
    uint16_t extra = r.U16();
    // Must come before the bytes are copied, because here() + extra is plain pointer arithmetic
    // that the reader does not check.
    if (!r.ok() || extra > r.left()) return false;
    c.creationData.assign(r.here(), r.here() + extra);
    r.Skip(extra);
    out.controls.push_back(std::move(c));
  }
  return r.ok();
}

bool ReadMenuTemplate(const void *data, size_t size, MenuTemplate &out) {
  out = MenuTemplate();
  Reader r(data, size);
  uint16_t version = r.U16(), offset = r.U16();
  if (!r.ok() || version != 1 || offset < 4) return false;
  out.helpId = r.U32();
  // The items start `offset` bytes after the offset field.
  Reader items(data, size);
  // An offset of 4 gives 8, just past the help id; the check above refuses smaller ones, which
  // would overlap it.
  if (!r.ok() || !items.Skip(4 + size_t{offset})) return false;
  if (items.left() == 0) return true;  // an empty menu
  return ReadMenuItems(items, out.items, 0);
}

bool ReadToolbarTemplate(const void *data, size_t size, ToolbarTemplate &out) {
  out = ToolbarTemplate();
  Reader r(data, size);
  out.version = r.U16();
  out.width = r.U16();
  out.height = r.U16();
  uint16_t count = r.U16();
  // The count is held against the bytes left before the vector is sized by it.
  if (!r.ok() || out.version != 1 || size_t{count} * 2 > r.left()) return false;
  out.commands.resize(count);
  for (uint16_t &c : out.commands) c = r.U16();
  return r.ok();
}

bool ReadAccelerators(const void *data, size_t size, std::vector<Accelerator> &out) {
  out.clear();
  Reader r(data, size);
  while (r.left() >= 8) {
    Accelerator a;
    uint16_t flags = r.U16();
    // The end mark is stripped here, so the loop tests the raw flags below.
    a.flags = flags & 0x7F;
    a.key = r.U16();
    a.command = r.U16();
    r.U16();
    out.push_back(a);
    if (flags & 0x80) return true;
  }
  return false;  // no entry marked last inside the bytes
}

namespace {

// A DIB; an icon or cursor image has twice its height in the header, the
// colour rows followed by a 1-bit AND mask of as many rows.
bool ReadDib(const void *data, size_t size, BitmapView &out, const uint8_t **mask) {
  out = BitmapView();
  Reader r(data, size);
  uint32_t headerSize = r.U32();
  int32_t width = static_cast<int32_t>(r.U32()), height = static_cast<int32_t>(r.U32());
  uint16_t planes = r.U16(), bits = r.U16();
  uint32_t compression = r.U32();
  r.Skip(12);
  uint32_t colours = r.U32();
  if (!r.ok() || headerSize < 40 || headerSize > size || planes != 1 || colours != 0) return false;
  if (bits != 24 && bits != 32) return false;
  if (!(compression == 0 || (compression == 3 && bits == 32))) return false;
  // INT32_MIN is refused because its positive counterpart does not fit the int32_t height of the
  // view.
  if (width <= 0 || height == 0 || height == INT32_MIN) return false;
  // Only a 40-byte header has the three colour masks after it; with a larger one the pixels are
  // taken to start right at its end.
  size_t offset = headerSize + (compression == 3 && headerSize == 40 ? 12 : 0);
  // Rounds the row up to whole 32-bit words: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4
  // words, so 16 bytes.
  uint64_t stride = (static_cast<uint64_t>(width) * bits + 31) / 32 * 4;
  uint64_t rows = height < 0 ? static_cast<uint64_t>(-static_cast<int64_t>(height)) : height;
  uint64_t maskBytes = 0;
  if (mask) {
    // A header height of 64 means 32 colour rows and 32 mask rows, so an odd height cannot be
    // split. At 32 pixels wide, that mask takes 4 * 32 = 128 bytes.
    if (height < 0 || rows % 2) return false;
    rows /= 2;
    maskBytes = (static_cast<uint64_t>(width) + 31) / 32 * 4 * rows;
  }
  // The sizes are 64-bit, so extreme widths and heights cannot wrap the product and slip under the
  // limit.
  if (offset > size || stride * rows + maskBytes > size - offset) return false;
  if (mask) *mask = static_cast<const uint8_t *>(data) + offset + stride * rows;
  out.width = width;
  out.height = static_cast<int32_t>(rows);
  out.topDown = height < 0;
  out.bitCount = bits;
  out.compression = compression;
  out.pixels = static_cast<const uint8_t *>(data) + offset;
  out.stride = static_cast<size_t>(stride);
  return true;
}

}  // namespace

bool ReadBitmap(const void *data, size_t size, BitmapView &out) { return ReadDib(data, size, out, nullptr); }

bool ReadCursorImage(const void *data, size_t size, CursorImage &out) {
  out = CursorImage();
  // Without this check, size - 4 below would wrap for shorter input.
  if (!data || size < 4) return false;
  Reader r(data, size);
  out.hotX = r.U16();
  out.hotY = r.U16();
  return ReadDib(static_cast<const uint8_t *>(data) + 4, size - 4, out.image, &out.mask);
}

bool ReadCursorDirectory(const void *data, size_t size, std::vector<CursorDirectoryEntry> &out) {
  out.clear();
  Reader r(data, size);
  uint16_t reserved = r.U16(), type = r.U16(), count = r.U16();
  if (!r.ok() || reserved != 0 || type != 2 || size_t{count} * 14 > r.left()) return false;
  for (uint16_t k = 0; k < count; ++k) {
    CursorDirectoryEntry e;
    e.width = r.U16();
    e.height = r.U16();
    e.planes = r.U16();
    e.bitCount = r.U16();
    e.bytes = r.U32();
    e.id = r.U16();
    out.push_back(e);
  }
  return r.ok();
}

// Takes the path one key at a time, each looked up among the children of the node found before;
// runs of backslashes count as one. "\" names no key and so yields the root's value. The outputs
// are written only on success.
bool FindVersionValue(const void *data, size_t size, const char16_t *path, const void **value,
                      uint32_t *length) {
  VersionNode node;
  if (!path || path[0] != u'\\' || !ReadRoot(data, size, node)) return false;
  const auto *p = static_cast<const uint8_t *>(data);
  const char16_t *at = path;
  for (;;) {
    while (*at == u'\\') ++at;
    if (!*at) break;
    size_t n = 0;
    while (at[n] && at[n] != u'\\') ++n;
    VersionNode child;
    if (!FindChild(p, node, at, n, child)) return false;
    node = child;
    at += n;
  }
  *value = p + node.value;
  *length = static_cast<uint32_t>(node.valueEnd - node.value);
  return true;
}

bool ReadVersionInfo(const void *data, size_t size, VersionInfo &out) {
  out = VersionInfo();
  const void *fixed = nullptr;
  uint32_t n = 0;
  if (!FindVersionValue(data, size, u"\\", &fixed, &n) || n < sizeof(VS_FIXEDFILEINFO)) return false;
  // Copied rather than cast, since the caller's bytes need not be aligned for the struct.
  std::memcpy(&out.fixed, fixed, sizeof out.fixed);
  if (out.fixed.dwSignature != 0xFEEF04BD) return false;
  const void *pairs = nullptr;
  // The translations are optional: without them the list stays empty and the result is still true.
  if (FindVersionValue(data, size, u"\\VarFileInfo\\Translation", &pairs, &n)) {
    Reader r(pairs, n);
    while (r.left() >= 4) {
      uint16_t language = r.U16();
      // The language is read beforehand because function arguments have no fixed order of
      // evaluation.
      out.translations.emplace_back(language, r.U16());
    }
  }
  return true;
}

bool CheckStringBlock(const void *data, size_t size) {
  if (size % 2) return false;
  Reader r(data, size);
  // Stopping early at the end of the bytes is what permits a short block; anything after the
  // sixteenth string is not looked at.
  for (int k = 0; k < 16 && r.left(); ++k) {
    uint16_t n = r.U16();
    if (!r.Skip(size_t{n} * 2)) return false;
  }
  return true;
}

bool ReadTjvTable(const void *data, size_t size, std::vector<TjvEntry> &out) {
  out.clear();
  if (!data || size < kTjvHeaderSize || std::memcmp(data, kTjvMagic, sizeof kTjvMagic) != 0) return false;
  Reader r(data, size);
  r.Skip(sizeof kTjvMagic);
  uint32_t version = r.U32(), count = r.U32();
  // Dividing the bytes left avoids a product that could overflow for a huge count.
  if (!r.ok() || version != kTjvVersion || count > r.left() / kTjvEntrySize) return false;
  const size_t dataStart = kTjvHeaderSize + size_t{count} * kTjvEntrySize;
  const auto *p = static_cast<const uint8_t *>(data);
  out.reserve(count);
  for (uint32_t k = 0; k < count; ++k) {
    TjvEntry e;
    e.type = r.U32();
    e.name = r.U32();
    e.language = r.U16();
    r.U16();
    e.size = r.U32();
    e.offset = r.U32();
    // The offset is held against size first, so that size - e.offset cannot wrap. With 2 entries,
    // dataStart is 16 + 2 * 20 = 56, and a lower offset would point into the table itself.
    if (e.offset % 4 || e.offset < dataStart || e.offset > size || e.size > size - e.offset) return false;
    if (e.type == 6 && !CheckStringBlock(p + e.offset, e.size)) return false;
    out.push_back(e);
  }
  return r.ok();
}
