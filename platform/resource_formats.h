// Binary layouts of the resources tools/resgen.py writes, and readers for
// them. Resources may come from a .tjv file next to the program, so every
// reader checks each size, count and offset against the bytes it is given
// before it reads them, and refuses (false) instead of reading past them.
// Numbers are little-endian; records inside a resource start on 4-byte
// boundaries counted from its first byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/file.h"
#include "platform/win32.h"

// A name or an ordinal inside a template: 0x0000 = none, 0xFFFF followed by
// a 16-bit ordinal, or a UTF-16 text ending in 0.
struct ResourceNameOrOrdinal {
  bool isOrdinal = false;
  uint16_t ordinal = 0;
  std::u16string text;  // empty and no ordinal: none
};

// RT_DIALOG, the DLGTEMPLATEEX layout:
//   u16 version 1, u16 signature 0xFFFF, u32 help id, u32 extended style,
//   u32 style, u16 control count, i16 x, y, cx, cy (dialog units),
//   name-or-ordinal menu, name-or-ordinal class, text caption,
//   with DS_SETFONT or DS_SHELLFONT in the style: u16 point size,
//   u16 weight, u8 italic, u8 charset, text face name;
// then each control, 4-aligned: u32 help id, u32 extended style, u32 style,
//   i16 x, y, cx, cy, u32 id, name-or-ordinal class (ordinals 0x80 button,
//   0x81 edit, 0x82 static, 0x83 list box, 0x84 scroll bar, 0x85 combo
//   box), name-or-ordinal text, u16 size of creation data, the data.
constexpr uint32_t DS_SETFONT = 0x40;
constexpr uint32_t DS_SHELLFONT = 0x48;

struct DialogControl {
  uint32_t helpId = 0, exStyle = 0, style = 0;
  int16_t x = 0, y = 0, cx = 0, cy = 0;
  uint32_t id = 0;
  ResourceNameOrOrdinal windowClass, text;
  std::vector<uint8_t> creationData;
};

struct DialogTemplate {
  uint32_t helpId = 0, exStyle = 0, style = 0;
  int16_t x = 0, y = 0, cx = 0, cy = 0;
  ResourceNameOrOrdinal menu, windowClass;
  std::u16string caption;
  bool hasFont = false;
  uint16_t pointSize = 0, weight = 0;
  uint8_t italic = 0, charset = 0;
  std::u16string face;
  // Where the face name starts in the record (when hasFont), for callers
  // that patch a copy.
  size_t faceOffset = 0;
  std::vector<DialogControl> controls;
};
bool ReadDialogTemplate(const void *data, size_t size, DialogTemplate &out);

// RT_MENU, the MENUEX layout: u16 version 1, u16 offset of the items from
// the end of this field (4), u32 help id; then the items, each 4-aligned:
//   u32 type (MFT_*), u32 state (MFS_*), u32 id, u16 flags (0x01 popup,
//   0x80 last of its menu), text ending in 0; a popup then has, 4-aligned,
//   u32 help id followed by its own items.
constexpr uint32_t MFT_STRING = 0x0000;
constexpr uint32_t MFT_BITMAP = 0x0004;
constexpr uint32_t MFT_MENUBARBREAK = 0x0020;
constexpr uint32_t MFT_MENUBREAK = 0x0040;
constexpr uint32_t MFT_OWNERDRAW = 0x0100;
constexpr uint32_t MFT_RADIOCHECK = 0x0200;
constexpr uint32_t MFT_SEPARATOR = 0x0800;
constexpr uint32_t MFT_RIGHTORDER = 0x2000;
constexpr uint32_t MFT_RIGHTJUSTIFY = 0x4000;
constexpr uint32_t MFS_GRAYED = 0x0003;
constexpr uint32_t MFS_DISABLED = MFS_GRAYED;
constexpr uint32_t MFS_CHECKED = 0x0008;
constexpr uint32_t MFS_HILITE = 0x0080;
constexpr uint32_t MFS_DEFAULT = 0x1000;
// Popups deeper than this are refused.
constexpr int kMenuDepthLimit = 16;

struct MenuItem {
  uint32_t type = 0, state = 0, id = 0;
  std::u16string text;
  bool popup = false;
  uint32_t helpId = 0;  // popups only
  std::vector<MenuItem> items;
};

struct MenuTemplate {
  uint32_t helpId = 0;
  std::vector<MenuItem> items;
};
bool ReadMenuTemplate(const void *data, size_t size, MenuTemplate &out);

// RT_TOOLBAR (241): u16 version 1, u16 image width, u16 image height,
// u16 item count, then one u16 command id per item (0: a separator).
struct ToolbarTemplate {
  uint16_t version = 0, width = 0, height = 0;
  std::vector<uint16_t> commands;
};
bool ReadToolbarTemplate(const void *data, size_t size, ToolbarTemplate &out);

// RT_ACCELERATOR: 8-byte entries u16 flags, u16 key, u16 command, u16 0;
// flag 0x80 marks the last entry.
constexpr uint16_t FVIRTKEY = 0x01;
constexpr uint16_t FNOINVERT = 0x02;
constexpr uint16_t FSHIFT = 0x04;
constexpr uint16_t FCONTROL = 0x08;
constexpr uint16_t FALT = 0x10;
struct Accelerator {
  uint16_t flags = 0;  // without the end mark
  uint16_t key = 0, command = 0;
};
bool ReadAccelerators(const void *data, size_t size, std::vector<Accelerator> &out);

// RT_BITMAP: a device-independent bitmap without the file header: a
// BITMAPINFOHEADER (40 bytes or larger: u32 size, i32 width, i32 height,
// u16 planes 1, u16 bits 24 or 32, u32 compression 0 (BI_RGB) or 3
// (BI_BITFIELDS, 32 bits, three u32 masks after the header), u32 image
// size, i32, i32, u32 colours used 0, u32), then the rows, each padded to 4
// bytes, bottom-up for a positive height and top-down for a negative one.
// 32-bit pixels are B, G, R, A.
struct BitmapView {
  int32_t width = 0, height = 0;  // height positive
  bool topDown = false;
  uint16_t bitCount = 0;
  uint32_t compression = 0;
  const uint8_t *pixels = nullptr;  // inside the given bytes
  size_t stride = 0;
  // The B, G, R (and A for 32 bits) of the pixel at (x, y), y counted from
  // the top.
  const uint8_t *Pixel(int32_t px, int32_t py) const {
    int32_t row = topDown ? py : height - 1 - py;
    return pixels + static_cast<size_t>(row) * stride + static_cast<size_t>(px) * (bitCount / 8);
  }
};
bool ReadBitmap(const void *data, size_t size, BitmapView &out);

// RT_CURSOR: u16 hot spot x, u16 hot spot y, then the image as an icon
// image holds it (a DIB of twice the height: colours, then the AND mask).
// RT_GROUP_CURSOR: u16 0, u16 2, u16 count, then 14-byte entries u16 width,
// u16 height (twice the image's), u16 planes, u16 bits, u32 image size,
// u16 RT_CURSOR id.
struct CursorImage {
  uint16_t hotX = 0, hotY = 0;
  BitmapView image;               // the colours, half the DIB's height
  const uint8_t *mask = nullptr;  // the AND mask's rows, bottom-up, each 4-aligned
};
bool ReadCursorImage(const void *data, size_t size, CursorImage &out);
struct CursorDirectoryEntry {
  uint16_t width = 0, height = 0, planes = 0, bitCount = 0;
  uint32_t bytes = 0;
  uint16_t id = 0;
};
bool ReadCursorDirectory(const void *data, size_t size, std::vector<CursorDirectoryEntry> &out);

// RT_VERSION, the VS_VERSIONINFO tree. Each node: u16 length (of the node
// with its children), u16 value length (bytes; characters for a text
// value), u16 type (1 text, 0 binary), key ending in 0, padding to 4, the
// value, padding to 4, the children. The root's key is "VS_VERSION_INFO"
// and its value a VS_FIXEDFILEINFO; a child "VarFileInfo" holds
// "Translation", an array of (u16 language, u16 code page) pairs.
struct VersionInfo {
  VS_FIXEDFILEINFO fixed{};
  std::vector<std::pair<uint16_t, uint16_t>> translations;  // (language, code page)
};
bool ReadVersionInfo(const void *data, size_t size, VersionInfo &out);
// The value under a path of keys ("\" for the root's, "\VarFileInfo\Translation"),
// keys compared without ASCII case; the value lies inside the bytes given.
bool FindVersionValue(const void *data, size_t size, const char16_t *path, const void **value,
                      uint32_t *length);

// RT_STRING blocks: 16 strings, each a u16 length and that many UTF-16
// units. A block that ends after fewer strings holds empty ones after its
// end. False for an odd size or a length past the block.
bool CheckStringBlock(const void *data, size_t size);

// A UI-language module (.tjv) file:
//   8 bytes magic "ORATJV\r\n", u32 format version 1, u32 entry count,
//   then the entries, 20 bytes each: u32 type, u32 name (numbers), u16
//   language, u16 0, u32 size, u32 offset from the start of the file
//   (4-aligned); then the data.
constexpr char kTjvMagic[8] = {'O', 'R', 'A', 'T', 'J', 'V', '\r', '\n'};
constexpr uint32_t kTjvVersion = 1;
constexpr size_t kTjvHeaderSize = 16;
constexpr size_t kTjvEntrySize = 20;
struct TjvEntry {
  uint32_t type = 0, name = 0;
  uint16_t language = 0;
  uint32_t size = 0, offset = 0;
};
// The entries of a module's bytes; false for a wrong magic or version, a
// count the file cannot hold, an entry outside the file or not aligned, or a
// string block CheckStringBlock refuses.
bool ReadTjvTable(const void *data, size_t size, std::vector<TjvEntry> &out);
