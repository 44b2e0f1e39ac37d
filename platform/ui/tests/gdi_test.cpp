// GDI by pixels: word breaking, the raster operations, alpha.
#include <cstring>

#include "platform/ui/gdi.h"
#include "platform/ui/tests/ui_fixture.h"

using namespace ui_test;

namespace {

// Checks text measurement, raster operations and DIB memory layout by comparing returned sizes and
// raw pixels. Each test starts with a memory DC of its own from SetUp; Dib selects a bitmap into
// it and hands back the pixel memory. Bitmaps recorded in made_ outlive the test body, since
// TearDown deletes the DC first and them afterwards. Other fonts, brushes, bitmaps and DCs are
// released by the test that creates them.
class Gdi : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    dc_ = CreateCompatibleDC(nullptr);
    ASSERT_NE(dc_, nullptr);
  }
  void TearDown() override {
    DeleteDC(dc_);
    // A DC leaves the objects selected into it.
    for (HGDIOBJ o : made_) EXPECT_TRUE(DeleteObject(o));
    UiTest::TearDown();
  }
  // A top-down 32-bit DIB selected into the DC.
  uint32_t *Dib(int width, int height) {
    // The negative height puts the top row first in memory, and 32-bit rows need no padding, so
    // pixel (x, y) is at index y * width + x.
    BITMAPINFO info{};
    info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void *bits = nullptr;
    HBITMAP b = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    EXPECT_NE(b, nullptr);
    SelectObject(dc_, b);
    made_.push_back(b);
    return static_cast<uint32_t *>(bits);
  }
  HDC dc_ = nullptr;
  std::vector<HGDIOBJ> made_;
};

TEST_F(Gdi, DrawTextWordBreakWrapsAtTheRightEdge) {
  LOGFONTW lf{};
  lf.lfHeight = -13;
  // 26 bytes are the 12 characters and the terminating zero, two bytes each.
  std::memcpy(lf.lfFaceName, u"MS Shell Dlg", 26);
  HFONT font = CreateFontIndirectW(&lf);
  SelectObject(dc_, font);
  // Three equal words, so that any two of them measure the same.
  const std::u16string text = u"mama mama mama";
  auto extent = [&](const std::u16string &s) {
    SIZE size;
    GetTextExtentPoint32W(dc_, s.c_str(), static_cast<int>(s.size()), &size);
    return size;
  };
  int line = extent(u"mama").cy;
  int all = extent(text).cx, two = extent(u"mama mama").cx, one = extent(u"mama").cx;
  ASSERT_LT(one, two);
  struct Case {
    int width;
    int lines;
    int right;  // the fitted rectangle's width
  };
  // An exact fit stays on the line, one pixel less wraps. At all - 1 the third word moves down,
  // leaving "mama mama" as the widest line, hence two. At width 1 no word fits, but words are not
  // split, so the rectangle grows to one.
  const Case cases[] = {
      {all, 1, all}, {all - 1, 2, two}, {two, 2, two}, {two - 1, 3, one}, {one, 3, one}, {1, 3, one},
  };
  for (const Case &c : cases) {
    // The origin off zero shows that measuring keeps left and top and rewrites only right and
    // bottom; the 1000 is replaced.
    RECT r{5, 7, 5 + c.width, 1000};
    int height = DrawTextW(dc_, text.c_str(), -1, &r, DT_CALCRECT | DT_WORDBREAK);
    EXPECT_EQ(height, c.lines * line) << "width " << c.width;
    EXPECT_EQ(r.bottom, 7 + c.lines * line) << "width " << c.width;
    EXPECT_EQ(r.left, 5);
    EXPECT_EQ(r.right - r.left, c.right) << "width " << c.width;
  }
  // Without DT_WORDBREAK one line whatever the width; a prefix is not
  // counted, a doubled one is.
  RECT r{0, 0, 1, 0};
  EXPECT_EQ(DrawTextW(dc_, u"&mama mama mama", -1, &r, DT_CALCRECT | DT_SINGLELINE), line);
  EXPECT_EQ(r.right, all);
  RECT raw{0, 0, 1, 0};
  DrawTextW(dc_, u"&&ena", -1, &raw, DT_CALCRECT | DT_SINGLELINE);
  EXPECT_EQ(raw.right, extent(u"&ena").cx);
  DrawTextW(dc_, u"&ena", -1, &raw, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  EXPECT_EQ(raw.right, extent(u"&ena").cx);
  // A font cannot be deleted while selected, so the stock font takes its place first.
  SelectObject(dc_, GetStockObject(SYSTEM_FONT));
  EXPECT_TRUE(DeleteObject(font));
}

TEST_F(Gdi, Rop0xB8074APaintsTheBrushOnlyWhereTheMonochromeSourceIsBlack) {
  uint32_t *pixels = Dib(8, 2);
  for (int i = 0; i < 16; ++i) pixels[i] = 0xFF112233;
  // Row 0: 10100101, row 1: 01011010 (a set bit is white).
  const uint8_t rows[4] = {0xA5, 0, 0x5A, 0};
  // Rows of a CreateBitmap source are padded to 16 bits, so each 8-pixel row takes two bytes and
  // row y starts at rows[y * 2].
  HBITMAP mask = CreateBitmap(8, 2, 1, 1, rows);
  HDC maskDC = CreateCompatibleDC(dc_);
  SelectObject(maskDC, mask);
  HBRUSH brush = CreateSolidBrush(RGB(0xC0, 0x10, 0x20));
  SelectObject(dc_, AsGdiObject(brush));
  // In a blit from monochrome to colour, clear bits take the text colour and set bits the
  // background colour. Black and white make the source all zeros or all ones, so the operation
  // yields purely brush or purely destination.
  SetTextColor(dc_, RGB(0, 0, 0));
  SetBkColor(dc_, RGB(255, 255, 255));
  ASSERT_TRUE(BitBlt(dc_, 0, 0, 8, 2, maskDC, 0, 0, 0x00B8074A));
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 8; ++x) {
      // The leftmost pixel is the highest bit. In row 0, 0xA5 >> 7 & 1 is 1, so x = 0 keeps
      // 0x112233; 0xA5 >> 6 & 1 is 0, so x = 1 becomes 0xC01020.
      bool white = rows[y * 2] >> (7 - x) & 1;
      EXPECT_EQ(pixels[y * 8 + x] & 0xFFFFFF, white ? 0x112233u : 0xC01020u) << x << "," << y;
    }
  SelectObject(dc_, GetStockObject(WHITE_BRUSH));
  DeleteObject(AsGdiObject(brush));
  DeleteDC(maskDC);
  DeleteObject(mask);
}

TEST_F(Gdi, ThirtyTwoBitDibKeepsItsAlphaThroughBitBlt) {
  HDC source = CreateCompatibleDC(dc_);
  BITMAPINFO info{};
  info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 4, 1, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void *bits = nullptr;
  HBITMAP b = CreateDIBSection(source, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  auto *in = static_cast<uint32_t *>(bits);
  const uint32_t values[4] = {0x00000000, 0x40102030, 0x80FF0000, 0xFF00FF00};  // premultiplied, soft alpha
  std::memcpy(in, values, sizeof(values));
  SelectObject(source, b);
  uint32_t *out = Dib(4, 1);
  ASSERT_TRUE(BitBlt(dc_, 0, 0, 4, 1, source, 0, 0, SRCCOPY));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(out[i], values[i]) << i;
  // A compatible (opaque) target keeps the colour.
  HDC opaque = CreateCompatibleDC(dc_);
  HBITMAP c = CreateCompatibleBitmap(dc_, 4, 1);
  SelectObject(opaque, c);
  BitBlt(opaque, 0, 0, 4, 1, source, 0, 0, SRCCOPY);
  // Pixel 3 is 0xFF00FF00, green with full alpha. GetPixel returns a COLORREF, which has no alpha.
  EXPECT_EQ(GetPixel(opaque, 3, 0), RGB(0, 0xFF, 0));
  DeleteDC(opaque);
  DeleteObject(c);
  DeleteDC(source);
  DeleteObject(b);
}

TEST_F(Gdi, BottomUpDibRowsAndOrigins) {
  BITMAPINFO info{};
  info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 2, 3, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void *bits = nullptr;
  HBITMAP b = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  SelectObject(dc_, b);
  made_.push_back(b);
  // Logical (0, 0) now means device (1, 0). With three rows of two pixels the top row starts at
  // index 4, so the pixel set below lands at index 5.
  SetViewportOrgEx(dc_, 1, 0, nullptr);
  SetPixel(dc_, 0, 0, RGB(1, 2, 3));
  // The top row of a bottom-up DIB is the last in memory.
  EXPECT_EQ(static_cast<uint32_t *>(bits)[2 * 2 + 1] & 0xFFFFFF, 0x010203u);
  EXPECT_EQ(GetPixel(dc_, 0, 0), RGB(1, 2, 3));
  RECT clip;
  EXPECT_EQ(GetClipBox(dc_, &clip), SIMPLEREGION);
  // The clip box is in logical units: device columns 0 to 2 less the origin of 1 give -1 to 1.
  EXPECT_EQ(clip.left, -1);
  EXPECT_EQ(clip.right, 1);
  // The refused deletion leaves the handle valid, so TearDown can still delete it once the DC is
  // gone.
  EXPECT_FALSE(DeleteObject(b)) << "selected";
}

}  // namespace
