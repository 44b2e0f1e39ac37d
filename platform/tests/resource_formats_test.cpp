// The records tools/resgen.py wrote from tests/oblike.rc, read back by the
// record readers to the values of the source.
#include "platform/resource_formats.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/resources.h"

namespace {

// Returns a copy, so tests can cut or patch a record without touching the resource itself. A
// record that is not found gives an empty vector.
std::vector<uint8_t> Bytes(const char16_t *type, UINT id) {
  HRSRC r = FindResourceExW(nullptr, type, MAKEINTRESOURCEW(id), 0x0409);
  if (!r) return {};
  const auto *p = static_cast<const uint8_t *>(LockResource(LoadResource(nullptr, r)));
  return std::vector<uint8_t>(p, p + SizeofResource(nullptr, r));
}

// The length of bgra sets how many bytes are compared: three for 24-bit pixels, four with alpha.
// Blue comes first, so pure red is {0, 0, 255}.
void ExpectPixel(const BitmapView &b, int x, int y, std::vector<int> bgra) {
  const uint8_t *p = b.Pixel(x, y);
  for (size_t k = 0; k < bgra.size(); ++k)
    EXPECT_EQ(p[k], bgra[k]) << "pixel " << x << "," << y << " byte " << k;
}

// Ties a record to its reader. With check false only acceptance counts, which lets the cut test
// use the same readers without comparing values.
struct Case {
  const char *name;
  const char16_t *type;
  UINT id;
  // Reads the bytes; false when the reader refuses them.
  std::function<bool(const uint8_t *, size_t, bool check)> read;
};

// Two tests walk this table, so a row added here is both read back in full and tried at every
// shorter length. A reader returns true once the bytes are accepted; wrong values are reported
// through expectations instead.
const Case kCases[] = {
    {"version with one translation", RT_VERSION, 101,
     [](const uint8_t *p, size_t n, bool check) {
       VersionInfo v;
       if (!ReadVersionInfo(p, n, v)) return false;
       if (check) {
         // Each word packs two 16-bit numbers, the major one on top: 0x00010002 and 0x00030004
         // together are version 1.2.3.4.
         EXPECT_EQ(v.fixed.dwFileVersionMS, 0x00010002u);
         EXPECT_EQ(v.fixed.dwFileVersionLS, 0x00030004u);
         EXPECT_EQ(v.fixed.dwProductVersionMS, 0x00050006u);
         EXPECT_EQ(v.fixed.dwProductVersionLS, 0x00070008u);
         // The language comes first in the pair and the code page second.
         EXPECT_EQ(v.translations, (std::vector<std::pair<uint16_t, uint16_t>>{{0x0424, 1250}}));
       }
       return true;
     }},
    {"version with two translations in order", RT_VERSION, 102,
     [](const uint8_t *p, size_t n, bool check) {
       VersionInfo v;
       if (!ReadVersionInfo(p, n, v)) return false;
       if (check) {
         EXPECT_EQ(v.fixed.dwFileVersionMS, 0x00020000u);
         EXPECT_EQ(v.fixed.dwProductVersionLS, 0x00000001u);  // the file version when none is given
         EXPECT_EQ(v.translations,
                   (std::vector<std::pair<uint16_t, uint16_t>>{{0x0409, 1252}, {0x0424, 1250}}));
       }
       return true;
     }},
    {"dialog", RT_DIALOG, 200,
     [](const uint8_t *p, size_t n, bool check) {
       DialogTemplate d;
       if (!ReadDialogTemplate(p, n, d)) return false;
       if (!check) return true;
       EXPECT_EQ(d.helpId, 77u);
       EXPECT_EQ(d.style, 0x80C00080u | DS_SETFONT);
       EXPECT_EQ(d.exStyle, 0x80u);
       // The -2 shows that coordinates are signed; read as unsigned 16-bit numbers it would come
       // out as 65534.
       EXPECT_EQ((std::vector<int>{d.x, d.y, d.cx, d.cy}), (std::vector<int>{1, -2, 200, 80}));
       EXPECT_TRUE(d.menu.isOrdinal);
       EXPECT_EQ(d.menu.ordinal, 300);
       // A dialog without a class of its own reads as empty text, not as an ordinal.
       EXPECT_FALSE(d.windowClass.isOrdinal);
       EXPECT_EQ(d.windowClass.text, u"");
       EXPECT_EQ(d.caption, u"Naslov čšž");
       EXPECT_TRUE(d.hasFont);
       EXPECT_EQ(d.pointSize, 9);
       EXPECT_EQ(d.weight, 700);
       EXPECT_EQ(d.italic, 1);
       EXPECT_EQ(d.charset, 238);
       EXPECT_EQ(d.face, u"MS Shell Dlg");
       // faceOffset counts bytes from the start of the record to the 12 characters of the face
       // name. It must be even, because the text is read in place as 16-bit units.
       std::u16string face(reinterpret_cast<const char16_t *>(p + d.faceOffset), 12);
       EXPECT_EQ(face, u"MS Shell Dlg");
       EXPECT_EQ(d.faceOffset % 2, 0u);
       // The controls are indexed below, so a wrong count has to end the row here. It still
       // returns true because the reader did accept the bytes.
       if (d.controls.size() != 3) {
         ADD_FAILURE() << d.controls.size() << " controls";
         return true;
       }
       const DialogControl &ok = d.controls[0], &icon = d.controls[1], &track = d.controls[2];
       EXPECT_EQ(ok.id, 1u);
       EXPECT_EQ(ok.style, 0x40000001u);  // a child, not visible
       EXPECT_TRUE(ok.windowClass.isOrdinal);
       EXPECT_EQ(ok.windowClass.ordinal, 0x80);
       EXPECT_EQ(ok.text.text, u"V redu");
       EXPECT_EQ((std::vector<int>{ok.x, ok.y, ok.cx, ok.cy}), (std::vector<int>{10, 11, 50, 14}));
       EXPECT_EQ(icon.id, 8u);
       EXPECT_EQ(icon.style, 0x50000003u);
       EXPECT_EQ(icon.exStyle, 0x20u);
       EXPECT_EQ(icon.helpId, 9u);
       EXPECT_EQ(icon.windowClass.ordinal, 0x82);
       EXPECT_TRUE(icon.text.isOrdinal);
       EXPECT_EQ(icon.text.ordinal, 800);
       EXPECT_EQ(icon.x, -1);
       // 70000 does not fit in 16 bits and would be cut to 4464, so control ids must be kept at
       // full width.
       EXPECT_EQ(track.id, 70000u);
       EXPECT_FALSE(track.windowClass.isOrdinal);
       EXPECT_EQ(track.windowClass.text, u"msctls_trackbar32");
       EXPECT_EQ(track.style, 0x50010000u);
       EXPECT_EQ(track.text.text, u"");
       EXPECT_TRUE(track.creationData.empty());
       return true;
     }},
    {"menu", RT_MENU, 300,
     [](const uint8_t *p, size_t n, bool check) {
       MenuTemplate m;
       if (!ReadMenuTemplate(p, n, m)) return false;
       if (!check) return true;
       // The tests run from the outside in, so no level is indexed before its size is known: two
       // top items, three in the first, and one in the third of those.
       if (m.items.size() != 2 || m.items[0].items.size() != 3 || m.items[0].items[2].items.size() != 1) {
         ADD_FAILURE() << "the menu's shape";
         return true;
       }
       const MenuItem &file = m.items[0], &open = file.items[0], &sep = file.items[1],
                      &recent = file.items[2];
       EXPECT_TRUE(file.popup);
       EXPECT_EQ(file.text, u"&Datoteka");
       EXPECT_EQ(file.id, 10u);
       EXPECT_EQ(file.helpId, 44u);
       EXPECT_EQ(open.text, u"&Odpri");
       EXPECT_EQ(open.id, 57601u);
       EXPECT_EQ(open.type, MFT_OWNERDRAW);
       EXPECT_EQ(open.state, MFS_DEFAULT);
       EXPECT_FALSE(open.popup);
       EXPECT_EQ(sep.type, MFT_SEPARATOR);
       EXPECT_EQ(sep.id, 0u);
       EXPECT_TRUE(recent.popup);
       EXPECT_EQ(recent.id, 11u);
       EXPECT_EQ(recent.items[0].text, u"Prva");
       EXPECT_EQ(recent.items[0].type, MFT_RADIOCHECK);
       EXPECT_EQ(recent.items[0].state, MFS_CHECKED | MFS_GRAYED);
       EXPECT_EQ(m.items[1].text, u"&Pomoč");
       EXPECT_EQ(m.items[1].type, MFT_RIGHTJUSTIFY);
       EXPECT_FALSE(m.items[1].popup);
       return true;
     }},
    {"tool bar", RT_TOOLBAR, 400,
     [](const uint8_t *p, size_t n, bool check) {
       ToolbarTemplate t;
       if (!ReadToolbarTemplate(p, n, t)) return false;
       if (check) {
         EXPECT_EQ(t.version, 1);
         EXPECT_EQ(t.width, 16);
         EXPECT_EQ(t.height, 15);
         // 65535 is the largest 16-bit number, so commands must be read as unsigned. The 0 between
         // the two ids keeps its place in the list.
         EXPECT_EQ(t.commands, (std::vector<uint16_t>{57600, 0, 65535}));
       }
       return true;
     }},
    {"24-bit bitmap from a PNG", RT_BITMAP, 500,
     [](const uint8_t *p, size_t n, bool check) {
       BitmapView b;
       if (!ReadBitmap(p, n, b)) return false;
       if (check) {
         EXPECT_EQ(b.width, 3);
         EXPECT_EQ(b.height, 2);
         EXPECT_EQ(b.bitCount, 24);
         // Rows are padded to a multiple of 4 bytes: 3 pixels of 3 bytes are 9, rounded up to 12.
         EXPECT_EQ(b.stride, 12u);
         ExpectPixel(b, 0, 0, {0, 0, 255});
         ExpectPixel(b, 1, 0, {0, 255, 0});
         ExpectPixel(b, 2, 0, {255, 0, 0});
         ExpectPixel(b, 0, 1, {255, 255, 255});
         ExpectPixel(b, 2, 1, {128, 128, 128});
       }
       return true;
     }},
    {"32-bit bitmap from a PNG with alpha", RT_BITMAP, 501,
     [](const uint8_t *p, size_t n, bool check) {
       BitmapView b;
       if (!ReadBitmap(p, n, b)) return false;
       if (check) {
         EXPECT_EQ(b.bitCount, 32);
         EXPECT_EQ(b.width, 2);
         // The colour survives although alpha is 0, so the stored colours are not multiplied by
         // alpha.
         ExpectPixel(b, 0, 0, {30, 20, 10, 0});
         ExpectPixel(b, 1, 0, {60, 50, 40, 64});
         ExpectPixel(b, 0, 1, {90, 80, 70, 128});
         ExpectPixel(b, 1, 1, {120, 110, 100, 255});
       }
       return true;
     }},
    {"24-bit bitmap from a BMP", RT_BITMAP, 502,
     [](const uint8_t *p, size_t n, bool check) {
       BitmapView b;
       if (!ReadBitmap(p, n, b)) return false;
       if (check) {
         EXPECT_EQ(b.bitCount, 24);
         // Two pixels take 6 bytes, padded to 8.
         EXPECT_EQ(b.stride, 8u);
         ExpectPixel(b, 0, 1, {1, 2, 3});  // the file's first row is the bottom one
         ExpectPixel(b, 1, 0, {10, 11, 12});
       }
       return true;
     }},
    {"accelerators", RT_ACCELERATOR, 700,
     [](const uint8_t *p, size_t n, bool check) {
       std::vector<Accelerator> a;
       if (!ReadAccelerators(p, n, a)) return false;
       // The size is part of the condition because the entries are indexed below. In the cut test,
       // where check is false, neither branch runs.
       if (check && a.size() == 4) {
         EXPECT_EQ(a[0].key, 'N');  // a virtual key of a letter is the capital
         EXPECT_EQ(a[0].flags, FVIRTKEY | FCONTROL);
         EXPECT_EQ(a[0].command, 57600);
         EXPECT_EQ(a[1].key, 0x70);
         EXPECT_EQ(a[1].flags, FVIRTKEY | FSHIFT | FALT | FNOINVERT);
         EXPECT_EQ(a[2].key, 3);  // ^C
         EXPECT_EQ(a[2].flags, 0);
         EXPECT_EQ(a[3].key, 'a');
       } else if (check) {
         ADD_FAILURE() << a.size() << " accelerators";
       }
       return true;
     }},
    {"cursor image", RT_CURSOR, 1,
     [](const uint8_t *p, size_t n, bool check) {
       CursorImage c;
       if (!ReadCursorImage(p, n, c)) return false;
       if (check) {
         EXPECT_EQ(c.hotX, 6);
         EXPECT_EQ(c.hotY, 0);
         EXPECT_EQ(c.image.width, 32);
         EXPECT_EQ(c.image.height, 32);
         // Outside the hand the mask is set and the colour clear.
         EXPECT_EQ(c.mask[0], 0xFF);
         EXPECT_EQ(c.image.Pixel(0, 0)[3], 0);
       }
       return true;
     }},
    {"cursor directory", RT_GROUP_CURSOR, 800,
     [](const uint8_t *p, size_t n, bool check) {
       std::vector<CursorDirectoryEntry> d;
       if (!ReadCursorDirectory(p, n, d)) return false;
       if (check && d.size() == 1) {
         EXPECT_EQ(d[0].width, 32);
         // The directory's height covers the colour rows and the mask rows together, so the 32-row
         // image counts as 64.
         EXPECT_EQ(d[0].height, 64);
         EXPECT_EQ(d[0].bitCount, 32);
         EXPECT_EQ(d[0].id, 1);
         // The entry's byte count must equal the size of the cursor record its id points to, so
         // the two records are checked against each other.
         EXPECT_EQ(d[0].bytes, Bytes(RT_CURSOR, 1).size());
       } else if (check) {
         ADD_FAILURE() << d.size() << " cursor images";
       }
       return true;
     }},
};

TEST(ResourceFormats, RecordsReadBackToTheirSource) {
  for (const Case &c : kCases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> b = Bytes(c.type, c.id);
    // A missing resource comes back empty. Stopping here tells that apart from a reader that
    // refuses good bytes.
    ASSERT_FALSE(b.empty());
    EXPECT_TRUE(c.read(b.data(), b.size(), true));
  }
  // RCDATA: the file's bytes as they are.
  std::vector<uint8_t> data = Bytes(RT_RCDATA, 600);
  // The explicit length is needed because the data begins with a zero byte: 5 leading bytes and 11
  // characters of text make 16.
  EXPECT_EQ(std::string(data.begin(), data.end()), std::string("\0\1\2\xFF\x80xof 0303txt", 16));
}

TEST(ResourceFormats, EveryCutRecordIsRefused) {
  // Each record is read from a buffer of exactly its cut length, so a read
  // past the cut is a fault under the address sanitizer as well.
  for (const Case &c : kCases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> b = Bytes(c.type, c.id);
    // Starts at 0, where the buffer pointer may be null, so readers must check the length before
    // they touch the data. The full length is left out because that record is valid.
    for (size_t n = 0; n < b.size(); ++n) {
      if (c.type == RT_MENU && n == 8) continue;  // the header alone is an empty menu
      std::vector<uint8_t> cut(b.begin(), b.begin() + n);
      EXPECT_FALSE(c.read(cut.data(), n, false)) << "cut to " << n << " of " << b.size();
    }
  }
}

TEST(ResourceFormats, CountsAndOffsetsPastTheRecordAreRefused) {
  std::vector<uint8_t> d = Bytes(RT_DIALOG, 200);
  DialogTemplate dialog;
  d[16] = 4;  // four controls where three are written
  EXPECT_FALSE(ReadDialogTemplate(d.data(), d.size(), dialog));
  // Fills both bytes of the count, which makes 65535 controls.
  d[16] = 0xFF, d[17] = 0xFF;
  EXPECT_FALSE(ReadDialogTemplate(d.data(), d.size(), dialog));

  std::vector<uint8_t> t = Bytes(RT_TOOLBAR, 400);
  ToolbarTemplate toolbar;
  // Byte 6 is the low byte of the button count, which follows three 16-bit fields. Three commands
  // are written, so 4 runs past the end.
  t[6] = 4;
  EXPECT_FALSE(ReadToolbarTemplate(t.data(), t.size(), toolbar));

  std::vector<uint8_t> m = Bytes(RT_MENU, 300);
  MenuTemplate menu;
  m[2] = 0xF0;  // items after the end
  EXPECT_FALSE(ReadMenuTemplate(m.data(), m.size(), menu));

  // A version root longer than its bytes, and a child longer than its root.
  std::vector<uint8_t> v = Bytes(RT_VERSION, 102);
  VersionInfo info;
  // Only the low byte of the root's length is replaced, so this works while the size plus 4 fits
  // in one byte, which means a record of at most 251 bytes.
  v[0] = static_cast<uint8_t>(v.size() + 4);
  EXPECT_FALSE(ReadVersionInfo(v.data(), v.size(), info));
  v = Bytes(RT_VERSION, 102);
  // The root has a 6-byte header and a 32-byte key with its terminator, padded from 38 to 40. The
  // 52 bytes of the fixed part then end at 92.
  const size_t child = 92;  // VarFileInfo, after the fixed part
  v[child] = static_cast<uint8_t>(v.size() - child + 4);
  EXPECT_TRUE(ReadVersionInfo(v.data(), v.size(), info));  // the fixed part still reads
  EXPECT_TRUE(info.translations.empty());
  const void *value = nullptr;
  uint32_t length = 0;
  // A lookup by path has to go through the damaged child, so it fails where the general reader
  // just returns no translations.
  EXPECT_FALSE(FindVersionValue(v.data(), v.size(), u"\\VarFileInfo\\Translation", &value, &length));

  // A bitmap whose rows do not fit, and one with a colour table.
  std::vector<uint8_t> b = Bytes(RT_BITMAP, 500);
  BitmapView bitmap;
  // Byte 8 is the low byte of the height. Three rows of 12 bytes need 36, and the record holds 24
  // bytes of pixels.
  b[8] = 3;  // three rows
  EXPECT_FALSE(ReadBitmap(b.data(), b.size(), bitmap));
  // Starts again from a fresh copy, so the refusal below comes from the colour count at byte 32
  // and not from the changed height.
  b = Bytes(RT_BITMAP, 500);
  b[32] = 1;
  EXPECT_FALSE(ReadBitmap(b.data(), b.size(), bitmap));
}

TEST(ResourceFormats, VersionValuesByPath) {
  std::vector<uint8_t> v = Bytes(RT_VERSION, 102);
  const void *value = nullptr;
  uint32_t length = 0;
  // Names in the path match without regard to case.
  ASSERT_TRUE(FindVersionValue(v.data(), v.size(), u"\\varfileinfo\\TRANSLATION", &value, &length));
  ASSERT_EQ(length, 8u);
  uint32_t pairs[2];
  // Copies the bytes out because value is an untyped pointer. On a little-endian machine the
  // language is the low half of each number and the code page the high half: 0x04E4 is 1252.
  std::memcpy(pairs, value, 8);
  EXPECT_EQ(pairs[0], 0x04E40409u);
  EXPECT_EQ(pairs[1], 0x04E20424u);
  // A lone backslash names the root, whose value is the fixed part.
  ASSERT_TRUE(FindVersionValue(v.data(), v.size(), u"\\", &value, &length));
  EXPECT_EQ(length, sizeof(VS_FIXEDFILEINFO));
  EXPECT_FALSE(FindVersionValue(v.data(), v.size(), u"\\StringFileInfo", &value, &length));
  // The block exists, but a path without the leading backslash is refused.
  EXPECT_FALSE(FindVersionValue(v.data(), v.size(), u"VarFileInfo", &value, &length));
}

}  // namespace
