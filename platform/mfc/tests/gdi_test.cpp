// Drawing objects over the layer's GDI: painting through them, and the
// temporary objects that stand for borrowed handles.
#include "platform/mfc/tests/mfc_fixture.h"

using namespace mfc_test;

namespace {

// Checks the drawing classes by reading back pixels, handles and sizes. Painted draws a red square
// and a blue line in its paint handler, and the first test samples both through a separate client
// DC once paints shows that a paint has finished. The other tests need no window: one draws into
// bitmaps selected in a memory DC, the other asks a font and a palette to describe themselves.
class Painted : public CWnd {
 public:
  int paints = 0;
  void OnPaint() {
    CPaintDC dc(this);
    CBrush red(RGB(255, 0, 0));
    CRect r(0, 0, 20, 20);
    dc.FillRect(&r, &red);
    CPen blue(PS_SOLID, 1, RGB(0, 0, 255));
    CPen *old = dc.SelectObject(&blue);
    dc.MoveTo(0, 30);
    dc.LineTo(40, 30);
    // Locals are destroyed in reverse order, so blue goes before dc; the old pen must be back in
    // the DC by then.
    dc.SelectObject(old);
    ++paints;
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(Painted, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

class Drawing : public AppTest<CWinApp> {};

TEST_F(Drawing, APaintDCPaintsWhatTheHandlerDrawsAndAClientDCReadsIt) {
  Painted w;
  ASSERT_TRUE(MakeFrame(w));
  w.UpdateWindow();
  ASSERT_TRUE(PumpUntil([&] { return w.paints > 0; }));
  CClientDC dc(&w);
  EXPECT_EQ(dc.GetPixel(5, 5), RGB(255, 0, 0));
  EXPECT_EQ(dc.GetPixel(10, 30), RGB(0, 0, 255));
}

TEST_F(Drawing, AMemoryDCWithABitmapAndTheObjectsItBorrows) {
  CBitmap first, second;
  CDC memory;
  ASSERT_TRUE(memory.CreateCompatibleDC(nullptr));
  ASSERT_TRUE(first.CreateCompatibleBitmap(&memory, 8, 8));
  ASSERT_TRUE(second.CreateCompatibleBitmap(&memory, 8, 8));
  BITMAP info{};
  ASSERT_EQ(second.GetBitmap(&info), static_cast<int>(sizeof info));
  EXPECT_EQ(info.bmWidth, 8);
  memory.SelectObject(&first);
  // What a selection gives back stands for the handle it replaced.
  CBitmap *previous = memory.SelectObject(&second);
  ASSERT_NE(previous, nullptr);
  EXPECT_EQ(previous->m_hObject, first.m_hObject);
  // Two objects now share one handle. The returned one lasts only until the temporary maps are
  // emptied below, so later lines use first instead.
  EXPECT_NE(previous, &first);
  CBrush system;
  ASSERT_TRUE(system.CreateSysColorBrush(COLOR_WINDOW));
  CRect all(0, 0, 8, 8);
  memory.FillRect(&all, &system);
  // Right and bottom are exclusive: the rectangle covers pixels 2 and 3 each way, which makes (3,
  // 3) the last one inside.
  memory.FillSolidRect(CRect(2, 2, 4, 4), RGB(1, 2, 3));
  EXPECT_EQ(memory.GetPixel(0, 0), GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(memory.GetPixel(3, 3), RGB(1, 2, 3));
  // Freeing the stand-ins at idle time leaves the handles.
  AfxDeleteTempGdiMaps();
  EXPECT_EQ(GetObjectType(first.m_hObject), static_cast<DWORD>(OBJ_BITMAP));
  // The system colour's brush is never deleted.
  HGDIOBJ brush = system.m_hObject;
  {
    // The inner scope runs this object's destructor while system still holds the same brush.
    CBrush again;
    again.CreateSysColorBrush(COLOR_WINDOW);
  }
  EXPECT_EQ(AsGdiObject(GetSysColorBrush(COLOR_WINDOW)), brush);
  EXPECT_EQ(GetObjectType(brush), static_cast<DWORD>(OBJ_BRUSH));
  memory.SelectObject(&first);
}

TEST_F(Drawing, FontsMadeFromPointsAtTheScreensDpi) {
  CFont font;
  ASSERT_TRUE(font.CreatePointFont(100, u"Comic Sans MS"));
  LOGFONTW lf{};
  ASSERT_EQ(font.GetLogFont(&lf), static_cast<int>(sizeof lf));
  // Point sizes are given in tenths, so 100 is 10 points: 10 * 96 / 72 rounds to 13, and the minus
  // sign marks a character height.
  EXPECT_EQ(lf.lfHeight, -MulDiv(10, 96, 72));
  EXPECT_EQ(std::u16string(lf.lfFaceName), u"Comic Sans MS");
  CPalette palette;
  LOGPALETTE lp{0x300, 1, {{1, 2, 3, 0}}};
  ASSERT_TRUE(palette.CreatePalette(&lp));
  EXPECT_EQ(palette.GetEntryCount(), 1);
}

}  // namespace
