// Icons from resources, made, drawn and destroyed.
#include <QImage>

#include "platform/resources.h"
#include "platform/ui/icons.h"
#include "platform/ui/tests/ui_fixture.h"

using namespace ui_test;

namespace {

// Checks how icons and cursors are chosen from resources, built from bitmaps, drawn and freed. A
// test makes a handle and reads it back, either through Centre, which draws it into a memory
// bitmap and samples the middle pixel, or through GetIconInfo, which hands over its bitmaps. The
// images in the icon resource differ in colour, so one pixel tells which of them a load picked.
class Icons : public UiTest {};

// The colour of the image an icon was made from.
QColor Centre(HICON icon) {
  HDC dc = CreateCompatibleDC(nullptr);
  SIZE s = IconSize(icon);
  HBITMAP b = CreateCompatibleBitmap(dc, s.cx, s.cy);
  SelectObject(dc, b);
  DrawIconEx(dc, 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL);
  COLORREF c = GetPixel(dc, s.cx / 2, s.cy / 2);
  // The DC goes first, so that the bitmap is no longer selected into it when it is deleted.
  DeleteDC(dc);
  DeleteObject(b);
  return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

// Loads each size both ways, because the two calls choose differently. At 20 the distances are 4
// to the 16 image and 6 to the 26 one, so LoadImageW gives red, while LoadIconWithScaleDown passes
// over 16 as too small and gives green. At 64 no image is large enough and both fall back to 48.
TEST_F(Icons, NearestImageOfAMultiSizeIconResource) {
  // Images: 16 red, 26 green, 32 blue, 48 yellow.
  struct Case {
    int size;
    QColor nearest, scaledDown;
  };
  const Case cases[] = {
      {16, Qt::red, Qt::red},       {20, Qt::red, Qt::green},  // 16 is nearer; 26 is the smallest not smaller
      {24, Qt::green, Qt::green},   {32, Qt::blue, Qt::blue},
      {40, Qt::yellow, Qt::yellow},  // 32 and 48 tie at 8: the larger
      {48, Qt::yellow, Qt::yellow}, {64, Qt::yellow, Qt::yellow},
  };
  for (const Case &c : cases) {
    auto *icon = static_cast<HICON>(
        LoadImageW(nullptr, MAKEINTRESOURCEW(5), IMAGE_ICON, c.size, c.size, LR_DEFAULTCOLOR));
    ASSERT_NE(icon, nullptr) << c.size;
    // The icon has the size that was asked for, not the size of the image it came from.
    EXPECT_EQ(IconSize(icon).cx, c.size);
    EXPECT_EQ(Centre(icon), c.nearest) << "LoadImageW " << c.size;
    EXPECT_TRUE(DestroyIcon(icon));
    HICON scaled = nullptr;
    ASSERT_EQ(LoadIconWithScaleDown(nullptr, MAKEINTRESOURCEW(5), c.size, c.size, &scaled), 0) << c.size;
    EXPECT_EQ(IconSize(scaled).cy, c.size);
    EXPECT_EQ(Centre(scaled), c.scaledDown) << "LoadIconWithScaleDown " << c.size;
    DestroyIcon(scaled);
  }
  EXPECT_EQ(LoadImageW(nullptr, MAKEINTRESOURCEW(6), IMAGE_ICON, 16, 16, 0), nullptr);
}

TEST_F(Icons, DestroyingAFreedIconFails) {
  auto *icon = static_cast<HICON>(LoadImageW(nullptr, MAKEINTRESOURCEW(5), IMAGE_ICON, 16, 16, 0));
  ASSERT_TRUE(DestroyIcon(icon));
  // Cleared so that the error read below comes from the second DestroyIcon.
  SetLastError(0);
  EXPECT_FALSE(DestroyIcon(icon));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_ICON_HANDLE);
  // Shared system icons outlive DestroyIcon.
  HICON error = LoadIconW(nullptr, IDI_ERROR);
  ASSERT_NE(error, nullptr);
  EXPECT_TRUE(DestroyIcon(error));
  EXPECT_EQ(LoadIconW(nullptr, IDI_ERROR), error);
  EXPECT_EQ(IconSize(error).cx, GetSystemMetrics(SM_CXICON));
}

TEST_F(Icons, MadeFromBitmapsTheMaskCutsWhereThereIsNoAlpha) {
  HDC dc = CreateCompatibleDC(nullptr);
  BITMAPINFO info{};
  info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 2, -1, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void *bits = nullptr;
  HBITMAP colour = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  // The top byte, alpha, is zero in both pixels, so the colours say nothing about transparency and
  // the mask has to decide.
  static_cast<uint32_t *>(bits)[0] = 0x00FF0000;
  static_cast<uint32_t *>(bits)[1] = 0x0000FF00;
  // 0x40 is 01000000 in binary: the leftmost bit, for pixel 0, is clear and the next, for pixel 1,
  // is set. Rows are padded to 16 bits, hence the second byte.
  const uint8_t maskBits[2] = {0x40, 0};  // the second pixel transparent
  HBITMAP mask = CreateBitmap(2, 1, 1, 1, maskBits);
  ICONINFO ii{TRUE, 0, 0, mask, colour};
  HICON icon = CreateIconIndirect(&ii);
  ASSERT_NE(icon, nullptr);
  ICONINFO back{};
  ASSERT_TRUE(GetIconInfo(icon, &back));
  HDC probe = CreateCompatibleDC(dc);
  SelectObject(probe, back.hbmColor);
  EXPECT_EQ(GetPixel(probe, 0, 0), RGB(0xFF, 0, 0));
  SelectObject(probe, back.hbmMask);
  EXPECT_EQ(GetPixel(probe, 0, 0), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(probe, 1, 0), RGB(255, 255, 255));
  DeleteDC(probe);
  // The bitmaps from GetIconInfo belong to the caller, who must delete them apart from the icon.
  DeleteObject(back.hbmColor);
  DeleteObject(back.hbmMask);
  DestroyIcon(icon);
  DeleteObject(colour);
  DeleteObject(mask);
  DeleteDC(dc);
}

TEST_F(Icons, SystemCursorsAndIcons) {
  for (const WCHAR *id : {IDI_ERROR, IDI_WARNING, IDI_INFORMATION, IDI_QUESTION})
    EXPECT_NE(LoadIconW(nullptr, id), nullptr);
  HCURSOR hand = LoadCursorW(nullptr, IDC_HAND), arrow = LoadCursorW(nullptr, IDC_ARROW);
  ASSERT_NE(hand, nullptr);
  ASSERT_NE(arrow, nullptr);
  EXPECT_NE(hand, arrow);
  // Sets a known cursor first, since SetCursor returns the one it replaces.
  SetCursor(arrow);
  EXPECT_EQ(SetCursor(hand), arrow);
  EXPECT_EQ(GetCursor(), hand);
}

TEST_F(Icons, ACursorResourceKeepsItsHotSpotAndTransparency) {
  for (HCURSOR c : {LoadCursorW(nullptr, MAKEINTRESOURCEW(7)),
                    static_cast<HCURSOR>(LoadImageW(nullptr, MAKEINTRESOURCEW(7), IMAGE_CURSOR, 0, 0, 0))}) {
    ASSERT_NE(c, nullptr);
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(c, &info));
    EXPECT_FALSE(info.fIcon);
    EXPECT_EQ(info.xHotspot, 7u);
    EXPECT_EQ(info.yHotspot, 9u);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    EXPECT_EQ(IconSize(c).cx, 32);
    EXPECT_EQ(Centre(c), QColor(0, 200, 0));
    // The border is the mask's: drawn over white it stays white.
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP b = CreateCompatibleBitmap(dc, 32, 32);
    SelectObject(dc, b);
    RECT r{0, 0, 32, 32};
    HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
    FillRect(dc, &r, white);
    DeleteObject(AsGdiObject(white));
    DrawIconEx(dc, 0, 0, c, 0, 0, 0, nullptr, DI_NORMAL);
    EXPECT_EQ(GetPixel(dc, 1, 1), RGB(255, 255, 255));
    DeleteDC(dc);
    DeleteObject(b);
    DestroyCursor(c);
  }
  EXPECT_EQ(LoadCursorW(nullptr, MAKEINTRESOURCEW(8)), nullptr);
}

}  // namespace
