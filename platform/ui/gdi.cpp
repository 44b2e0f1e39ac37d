// GDI on images: every DC paints into a QImage, through a QPainter for
// shapes and text and pixel by pixel for the raster operations.
#include "platform/ui/gdi.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QScreen>
#include <cstring>
#include <memory>
#include <mutex>
#include <unordered_set>

#include "platform/process.h"
#include "platform/ui/monitor.h"
#include "platform/ui/ui_internal.h"

// One struct serves brushes, pens, fonts and bitmaps; type says which group of fields counts, and
// the others keep their defaults. SelectObject picks the DC slot from type, so it has to be set
// before the object is handed out.
struct HGDIOBJ__ {
  static constexpr uint32_t kMagic = 0x4F524744;  // "ORGD"
  uint32_t magic = kMagic;
  DWORD type = 0;
  // Set for the objects in the static tables of Stock and GetSysColorBrush. DeleteObject answers
  // TRUE for them without freeing anything, which it must, as they were not made with new.
  bool stock = false;
  // How many times DCs hold the object in a slot. DeleteObject refuses while it is above zero, so
  // a DC is not left with a bitmap or font that is gone.
  int selected = 0;
  // brush and pen
  bool null = false;
  QColor colour;
  // A null image means a solid brush painted with colour; otherwise this is the tile, kept with
  // its top row first.
  QImage pattern;
  // The tile then holds indexes instead of colours: 0 is painted in the DC's text colour and 1 in
  // its background colour, looked up at the time of painting.
  bool monoPattern = false;
  int penWidth = 1;
  int penStyle = PS_SOLID;
  // font
  LOGFONTW logFont{};
  QFont font;
  // bitmap
  QImage image;
  // The image of a DIB section lies directly on this buffer and does not own it, so the buffer has
  // to live as long as the image. Both go together when the object is deleted.
  std::unique_ptr<uchar[]> bits;  // of a DIB section
  bool mono = false;
  bool bottomUp = false;
  int bitCount = 32;
};

namespace {

enum class Kind { kScreen, kWindow, kMemory };

// What SaveDC pushes and RestoreDC puts back. The object handles are plain pointers here: being
// saved does not raise an object's selected count.
struct State {
  HGDIOBJ bitmap, font, brush, pen;
  COLORREF text, bk;
  int bkMode;
  QPoint windowOrg, viewportOrg, brushOrg;
  QRegion clip;
  bool hasClip;
};

}  // namespace

// The state of one device context. Logical coordinates are turned into pixels of the target by
// Shift, and the pixels belong to the selected bitmap, the window's surface or the dummy, as
// Target decides.
struct HDC__ {
  static constexpr uint32_t kMagic = 0x4F524443;  // "ORDC"
  uint32_t magic = kMagic;
  Kind kind = Kind::kMemory;
  HWND window = nullptr;
  bool paint = false;
  QImage *target = nullptr;
  // One white pixel that stands in when there is nothing to paint on, as for a screen DC or a
  // memory DC with no bitmap selected. It lets the drawing calls run without a null check.
  QImage dummy;
  QPoint offset;  // of the client area in the target
  HGDIOBJ bitmap = nullptr, font = nullptr, brush = nullptr, pen = nullptr;
  COLORREF text = 0, bk = 0xFFFFFF;
  int bkMode = OPAQUE;
  QPoint windowOrg, viewportOrg, brushOrg, position;
  QRegion clip;  // device coordinates of the target
  bool hasClip = false;
  // Made on first use by Painter and kept for later calls. It has the target, clip and origin
  // built in, so whatever changes one of these, or touches the pixels directly, calls EndPainter
  // first.
  std::unique_ptr<QPainter> painter;
  std::vector<State> saved;
};

namespace {

std::mutex g_lock;
// Addresses of objects in use and of objects already deleted. Remembering the deleted ones lets
// Valid turn down an old handle without reading freed memory.
std::unordered_set<const void *> g_live, g_freed;

// The allocator may hand out an address that was freed earlier, so a birth also takes it off the
// freed list; otherwise Valid would refuse the new object.
template <class T>
void Born(T *p) {
  std::lock_guard lk(g_lock);
  g_live.insert(p);
  g_freed.erase(p);
}

template <class T>
void Died(T *p) {
  std::lock_guard lk(g_lock);
  g_live.erase(p);
  g_freed.insert(p);
}

// Ours and live, or another copy's (which we never free): its magic says.
template <class T>
T *Valid(T *p) {
  if (!p) return nullptr;
  {
    std::lock_guard lk(g_lock);
    if (g_live.count(p)) return p;
    // This test has to come before the magic is read below, since the memory of a freed object
    // must not be touched. Stock objects are in neither set and pass by their magic.
    if (g_freed.count(p)) return nullptr;
  }
  return p->magic == T::kMagic ? p : nullptr;
}

// Valid for the public calls: the same answer, but a refused handle also sets
// ERROR_INVALID_HANDLE. Where a bad handle is no error, Valid is used directly.
HDC CheckDC(HDC dc) {
  HDC d = Valid(dc);
  if (!d) SetLastError(ERROR_INVALID_HANDLE);
  return d;
}

HGDIOBJ CheckObject(HGDIOBJ o) {
  HGDIOBJ g = Valid(o);
  if (!g) SetLastError(ERROR_INVALID_HANDLE);
  return g;
}

// A selected bitmap counts for memory DCs alone; window DCs have a target, and what is left falls
// back to the dummy. The reference goes stale when another bitmap is selected.
QImage &Target(HDC dc) {
  if (dc->bitmap && dc->kind == Kind::kMemory) return dc->bitmap->image;
  return dc->target ? *dc->target : dc->dummy;
}

bool BottomUp(HDC dc) { return dc->kind == Kind::kMemory && dc->bitmap && dc->bitmap->bottomUp; }

void EndPainter(HDC dc) { dc->painter.reset(); }

// Adding this to a logical point gives a pixel of the target. With offset 2, viewport origin 10
// and window origin 4, logical x 5 lands on 5 + 2 + 10 - 4 = 13.
QPoint Shift(HDC dc) { return dc->offset + dc->viewportOrg - dc->windowOrg; }

// The order matters. The flip for a bottom-up DIB comes first, then the clip, which is in target
// coordinates and must be set before the origin moves, and last the shift to logical coordinates.
// The painter is shared by later calls, so a caller that changes its clip or composition mode has
// to undo that.
QPainter &Painter(HDC dc) {
  if (dc->painter) return *dc->painter;
  QImage &image = Target(dc);
  dc->painter = std::make_unique<QPainter>(&image);
  QPainter &p = *dc->painter;
  // Maps y to height - y: in an image 10 rows high the band from 0 to 1 lands on 9 to 10, the last
  // row in memory, which is the top row of a bottom-up DIB.
  if (BottomUp(dc)) p.setTransform(QTransform(1, 0, 0, -1, 0, image.height()));
  if (dc->hasClip) p.setClipRegion(dc->clip);
  p.translate(Shift(dc));
  return p;
}

// Whether a device pixel may be painted.
bool InClip(HDC dc, int x, int y) {
  QImage &image = Target(dc);
  if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) return false;
  // Without hasClip the whole image may be painted. An empty clip with hasClip set is something
  // else: then nothing may.
  return !dc->hasClip || dc->clip.contains(QPoint(x, y));
}

// Device pixels, rows as seen (a bottom-up DIB is turned over here).
int Row(HDC dc, int y) { return BottomUp(dc) ? Target(dc).height() - 1 - y : y; }

bool IsMono(const QImage &image) { return image.format() == QImage::Format_Mono; }

// The pixel as 0xRRGGBB whatever the format. A 32-bit image also gives its top byte, the alpha,
// which RasterOp needs for copies; monochrome pixels come back as white or black.
uint32_t RawPixel(HDC dc, int x, int y) {
  QImage &image = Target(dc);
  int row = Row(dc, y);
  if (IsMono(image)) return image.pixelIndex(x, row) ? 0xFFFFFF : 0;
  if (image.depth() == 32) return reinterpret_cast<const uint32_t *>(image.constScanLine(row))[x];
  return image.pixel(x, row) & 0xFFFFFF;
}

void SetRawPixel(HDC dc, int x, int y, uint32_t v) {
  QImage &image = Target(dc);
  int row = Row(dc, y);
  if (IsMono(image)) {
    uint32_t bk = oraui::ToQColor(dc->bk).rgb() & 0xFFFFFF;
    // Going to monochrome, a pixel in the DC's background colour becomes 1, as does a white one;
    // every other colour becomes 0. setPixel takes the index here, not a colour.
    image.setPixel(x, row, (v & 0xFFFFFF) == bk || (v & 0xFFFFFF) == 0xFFFFFF ? 1 : 0);
  } else if (image.format() == QImage::Format_ARGB32) {
    // An ARGB image stores the value with the alpha it was given. The RGB32 branch below forces
    // the top byte to 0xFF, which Qt expects in that format.
    reinterpret_cast<uint32_t *>(image.scanLine(row))[x] = v;
  } else if (image.depth() == 32) {
    reinterpret_cast<uint32_t *>(image.scanLine(row))[x] = v | 0xFF000000u;
  } else {
    image.setPixel(x, row, v | 0xFF000000u);
  }
}

// A COLORREF has red in its low byte, the images have it in the third. RGB(0x0A, 0x24, 0x6A) is
// 0x6A240A as a COLORREF and 0x0A246A here.
uint32_t Rgb(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }

// A brush handle may also be a small number, a system colour index plus one, as window classes use
// it. The value 6 gives the brush of colour 5, white in the table of GetSysColor. Such a value
// must be resolved before Valid sees it, which would read it as a pointer.
HBRUSH ResolveBrush(HBRUSH b) {
  auto v = reinterpret_cast<uintptr_t>(b);
  if (v > 0 && v <= 31) return GetSysColorBrush(static_cast<int>(v - 1));
  return b;
}

// The brush's pixel at a device point.
uint32_t PatternPixel(HDC dc, int x, int y) {
  HGDIOBJ b = Valid(reinterpret_cast<HGDIOBJ>(dc->brush));
  if (!b || b->null) return 0;
  if (b->pattern.isNull()) return b->colour.rgb() & 0xFFFFFF;
  int w = b->pattern.width(), h = b->pattern.height();
  // C++ gives a negative remainder for points left of or above the origin, so the width is added
  // and the remainder taken again. With a tile 8 wide, origin 3 and x 1, -2 becomes 6.
  int px = ((x - dc->brushOrg.x()) % w + w) % w, py = ((y - dc->brushOrg.y()) % h + h) % h;
  if (b->monoPattern) return b->pattern.pixelIndex(px, py) ? Rgb(dc->bk) : Rgb(dc->text);
  return b->pattern.pixel(px, py) & 0xFFFFFF;
}

// Each bit of the code is the result for one combination of pattern (4), source (2) and
// destination (1), applied to all 32 bits at once. SRCCOPY's 0xCC has bits 2, 3, 6 and 7 set, just
// those whose index contains 2, so the result is s.
uint32_t Rop3(uint8_t code, uint32_t p, uint32_t s, uint32_t d) {
  uint32_t r = 0;
  for (int i = 0; i < 8; ++i) {
    if (code >> i & 1) r |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
  }
  return r;
}

// A logical rectangle in target pixels. A negative width or height reaches left or up from the
// point; normalized() turns the edges round so that loops from left to right and top to bottom
// still cover it.
QRect DeviceRect(HDC dc, int x, int y, int w, int h) {
  QRect r(QPoint(x, y) + Shift(dc), QSize(w, h));
  return r.normalized();
}

// The raster operation over a device rectangle; source pixels come from
// `source` at the same offset (null: none).
void RasterOp(HDC dest, const QRect &area, HDC source, QPoint sourceOrigin, DWORD rop) {
  // The loops below reach the pixels directly, so an open painter on either image is ended first.
  // The next drawing call makes a new one.
  EndPainter(dest);
  if (source) EndPainter(source);
  // The operation's truth table sits in bits 16 to 23 of the rop; the rest is not used.
  uint8_t code = static_cast<uint8_t>(rop >> 16);
  // An operand matters if flipping it changes the result, so the halves of the code that differ
  // just in that operand are compared. For 0xCC the source test compares 0x33 with 0x00, so it is
  // used, and the pattern test 0x0C with 0x0C, so it is not.
  bool usesSource = ((code >> 2) & 0x33) != (code & 0x33);
  bool usesPattern = ((code >> 4) & 0x0F) != (code & 0x0F);
  bool monoSource = source && IsMono(Target(source));
  bool destIs32 = Target(dest).depth() == 32;
  QImage &sourceImage = source ? Target(source) : Target(dest);
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if (!InClip(dest, x, y)) continue;
      uint32_t s = 0;
      if (usesSource && source) {
        int sx = sourceOrigin.x() + (x - area.left()), sy = sourceOrigin.y() + (y - area.top());
        // Where the source has no pixel the destination keeps its own.
        if (sx < 0 || sy < 0 || sx >= sourceImage.width() || sy >= sourceImage.height()) continue;
        s = RawPixel(source, sx, sy);
        // A monochrome source takes the destination's colours: its 1 pixels become the background
        // colour and its 0 pixels the text colour.
        if (monoSource) s = s ? Rgb(dest->bk) : Rgb(dest->text);
      }
      uint32_t p = usesPattern ? PatternPixel(dest, x, y) : 0;
      uint32_t d = RawPixel(dest, x, y);
      uint32_t v = Rop3(code, p, s, d);
      // Only a copy carries the source's alpha.
      if (!(destIs32 && code == 0xCC)) v = (v & 0xFFFFFF) | (d & 0xFF000000u);
      SetRawPixel(dest, x, y, v);
    }
  }
}

void FreeObject(HGDIOBJ o) {
  // The address is reported dead before the memory is released. The other way round, another
  // thread could get the same address for a new object, which would then be marked as freed.
  Died(o);
  o->magic = 0;
  delete o;
}

HGDIOBJ Stock(int index);

// The object is not registered here. CreateFontIndirectW calls Born for it, while Stock copies the
// fields and deletes it again; a new caller has to do one or the other.
HGDIOBJ MakeFont(const LOGFONTW &lf) {
  auto *o = new HGDIOBJ__;
  o->type = OBJ_FONT;
  o->logFont = lf;
  QString face =
      QString::fromUtf16(lf.lfFaceName, static_cast<int>(std::char_traits<char16_t>::length(lf.lfFaceName)));
  QFont f(face.isEmpty() ? QStringLiteral("MS Shell Dlg") : face);
  int height = lf.lfHeight;
  // Height 0 asks for the default, 11 pixels at 96 DPI; at 144 DPI that is 16.5, rounded to 17. It
  // is made negative because a negative lfHeight means the character height, without leading.
  if (height == 0) height = -oraui::Scale(11);
  if (height < 0) {
    f.setPixelSize(-height);
  } else {
    // A cell height: the character height is the cell less the leading.
    f.setPixelSize(height);
    // The font is first made with the cell height as its pixel size, measured, and then scaled
    // down by the ratio, rounded. If 20 is asked for and the trial cell measures 24, the size is
    // (400 + 12) / 24 = 17. At least 1, since Qt takes no pixel size of zero.
    QFontMetrics m(f);
    int cell = m.ascent() + m.descent();
    if (cell > 0) f.setPixelSize(std::max(1, (height * height + cell / 2) / cell));
  }
  // Weight 0 counts as normal. The steps are coarse: 500 still gives a normal face, 600 to 699 a
  // demi-bold one, and 700 or more bold.
  LONG weight = lf.lfWeight ? lf.lfWeight : FW_NORMAL;
  f.setWeight(weight >= 700   ? QFont::Bold
              : weight >= 600 ? QFont::DemiBold
              : weight <= 300 ? QFont::Light
                              : QFont::Normal);
  f.setItalic(lf.lfItalic);
  f.setUnderline(lf.lfUnderline);
  f.setStrikeOut(lf.lfStrikeOut);
  if (lf.lfQuality == 3) f.setStyleStrategy(QFont::NoAntialias);
  o->font = f;
  return o;
}

QFont FontOf(HDC dc) {
  HGDIOBJ f = Valid(dc->font);
  return f ? f->font : Stock(SYSTEM_FONT)->font;
}

// The stock objects live in a static table indexed by the GDI number. Brushes and pens are filled
// in once; the two fonts have to wait for the Qt application. An index without an object gives
// null.
HGDIOBJ Stock(int index) {
  static HGDIOBJ__ objects[20];
  static std::once_flag once;
  std::call_once(once, [] {
    auto brush = [](int i, QColor c, bool null = false) {
      objects[i].type = OBJ_BRUSH;
      objects[i].colour = c;
      objects[i].null = null;
    };
    brush(WHITE_BRUSH, Qt::white);
    brush(1, QColor(0xC0, 0xC0, 0xC0));
    brush(2, QColor(0x80, 0x80, 0x80));
    brush(3, QColor(0x40, 0x40, 0x40));
    brush(BLACK_BRUSH, Qt::black);
    brush(NULL_BRUSH, Qt::black, true);
    auto pen = [](int i, QColor c, bool null = false) {
      objects[i].type = OBJ_PEN;
      objects[i].colour = c;
      objects[i].null = null;
    };
    pen(WHITE_PEN, Qt::white);
    pen(BLACK_PEN, Qt::black);
    pen(NULL_PEN, Qt::black, true);
    // Marks the whole table, the font slots too although they are filled later, so that
    // DeleteObject leaves them alone whenever it is called.
    for (HGDIOBJ__ &o : objects) o.stock = true;
  });
  if (index == SYSTEM_FONT || index == DEFAULT_GUI_FONT) {
    HGDIOBJ__ &slot = objects[index];
    // Tried again on each request until an application exists. Until then the slot is returned
    // with its type still 0 and a default QFont, so FontOf can read it either way.
    if (slot.type != OBJ_FONT && QCoreApplication::instance()) {
      NONCLIENTMETRICSW m{};
      m.cbSize = sizeof(m);
      SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(m), &m, 0);
      HGDIOBJ made = MakeFont(m.lfMessageFont);
      slot.type = OBJ_FONT;
      slot.logFont = made->logFont;
      slot.font = made->font;
      // Deleted directly instead of through FreeObject, because it was never registered with Born.
      delete made;
    }
    return &slot;
  }
  if (index < 0 || index >= 20 || objects[index].type == 0) return nullptr;
  return &objects[index];
}

// The starting brush, pen and font are stock objects put in without raising their selected count.
// The counts are therefore lowered with a floor of zero elsewhere. A new DC has no clip and no
// bitmap.
HDC NewDC(Kind kind) {
  auto *dc = new HDC__;
  dc->kind = kind;
  dc->dummy = QImage(1, 1, QImage::Format_RGB32);
  dc->dummy.fill(Qt::white);
  dc->brush = AsGdiObject(reinterpret_cast<HBRUSH>(Stock(WHITE_BRUSH)));
  dc->pen = Stock(BLACK_PEN);
  dc->font = Stock(SYSTEM_FONT);
  Born(dc);
  return dc;
}

// Gives up the DC's hold on its objects, after which DeleteObject accepts those no other DC has
// selected. The handle must not be used after this.
void Release(HDC dc) {
  for (HGDIOBJ o : {dc->bitmap, dc->font, dc->brush, dc->pen}) {
    if (HGDIOBJ v = Valid(o)) v->selected = std::max(0, v->selected - 1);
  }
  EndPainter(dc);
  Died(dc);
  dc->magic = 0;
  delete dc;
}

// A RECT's right and bottom lie just outside it, a QRect's corners are both inside. 0 to 10
// becomes corners 0 and 9, width 10.
QRect ToQRect(const RECT &r) { return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)); }

// Fills a logical rectangle through the painter, which applies shift and clip. A null brush, an
// invalid one or an empty rectangle paints nothing. PatternPixel is its counterpart for the raster
// operations, and the two must agree on how tiles are coloured.
void Fill(HDC dc, const QRect &logical, HBRUSH brush) {
  HGDIOBJ b = Valid(reinterpret_cast<HGDIOBJ>(ResolveBrush(brush)));
  if (!b || b->null || logical.isEmpty()) return;
  QPainter &p = Painter(dc);
  if (b->pattern.isNull()) {
    p.fillRect(logical, b->colour);
    return;
  }
  QImage tile = b->pattern;
  if (b->monoPattern) {
    tile = tile.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < tile.height(); ++y)
      for (int x = 0; x < tile.width(); ++x)
        tile.setPixel(
            x, y,
            b->pattern.pixelIndex(x, y) ? oraui::ToQColor(dc->bk).rgb() : oraui::ToQColor(dc->text).rgb());
  }
  QBrush qb(tile);
  // brushOrg is in target pixels but the painter takes logical ones, so the shift is taken off
  // again. With brushOrg 0 and a shift of 10 the origin is -10, which the painter moves back to
  // pixel 0.
  p.setBrushOrigin(dc->brushOrg - Shift(dc));
  p.fillRect(logical, qb);
}

struct Line {
  QString text;
  int underline = -1;  // index of the prefixed character
};

// Takes the & prefixes out and reports where the first marked character ends up. "Save && E&xit"
// becomes "Save & Exit" with underline 8, the x. A lone & at the end stays as text, and
// DT_HIDEPREFIX removes the prefixes without reporting one.
QString Expand(const QString &s, UINT format, int *underline) {
  *underline = -1;
  if (format & DT_NOPREFIX) return s;
  QString out;
  for (int i = 0; i < s.size(); ++i) {
    if (s[i] == '&' && i + 1 < s.size()) {
      ++i;
      if (s[i] != '&' && *underline < 0 && !(format & DT_HIDEPREFIX)) *underline = out.size();
    }
    out += s[i];
  }
  return out;
}

// Greedy breaking at spaces; a word wider than the width keeps a line of
// its own.
std::vector<Line> Break(const QString &text, int underline, const QFontMetrics &m, int width, UINT format) {
  std::vector<Line> lines;
  QStringList paragraphs;
  if (format & DT_SINGLELINE) {
    QString one = text;
    // A line break becomes one space in single-line text. The pair is replaced first, otherwise it
    // would leave two.
    one.replace(QLatin1String("\r\n"), QLatin1String(" ")).replace('\n', ' ').replace('\r', ' ');
    paragraphs << one;
  } else {
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    paragraphs = t.split('\n');
  }
  int base = 0;
  for (const QString &para : paragraphs) {
    if (!(format & DT_WORDBREAK) || (format & DT_SINGLELINE)) {
      Line l{para, underline >= base && underline < base + para.size() ? underline - base : -1};
      lines.push_back(l);
      base += para.size() + 1;
      continue;
    }
    int start = 0;
    while (true) {
      // Tries one word more each round and keeps the last end that fitted. With "aa bb cc" and
      // room for "aa bb", lineEnd goes to 2, then 5; at 8 the text is too wide, so the line is "aa
      // bb" and the next starts at "cc".
      int lineEnd = -1, pos = start;
      while (true) {
        int next = para.indexOf(' ', pos);
        if (next < 0) next = para.size();
        int w = m.horizontalAdvance(para.mid(start, next - start));
        // The first word is accepted whatever its width, so that each line makes progress and the
        // loop ends. An empty paragraph also passes here once and gives an empty line, which keeps
        // blank lines in the height.
        if (lineEnd < 0 || w <= width) lineEnd = next;
        if (w > width || next >= para.size()) break;
        pos = next + 1;
      }
      QString lineText = para.mid(start, lineEnd - start);
      while (lineText.endsWith(' ')) lineText.chop(1);
      int u = underline - base - start;
      lines.push_back(Line{lineText, u >= 0 && u < lineText.size() ? u : -1});
      start = lineEnd;
      while (start < para.size() && para[start] == ' ') ++start;
      if (start >= para.size()) break;
    }
    base += para.size() + 1;
  }
  return lines;
}

}  // namespace

namespace oraui {

QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }
COLORREF FromQColor(const QColor &c) { return RGB(c.red(), c.green(), c.blue()); }

// Without a QGuiApplication there is no screen to ask, and 96 is assumed, at which Scale changes
// nothing.
int ScreenDpiX() {
  QScreen *s = qobject_cast<QGuiApplication *>(QCoreApplication::instance())
                   ? QGuiApplication::primaryScreen()
                   : nullptr;
  return s ? qRound(s->logicalDotsPerInchX()) : 96;
}

int ScreenDpiY() {
  QScreen *s = qobject_cast<QGuiApplication *>(QCoreApplication::instance())
                   ? QGuiApplication::primaryScreen()
                   : nullptr;
  return s ? qRound(s->logicalDotsPerInchY()) : 96;
}

int Scale(int length96) { return MulDiv(length96, ScreenDpiY(), 96); }

// A DC on the window's surface with its origin at the client area. With an inset of 2 a widget of
// 100 by 50 gets a client clip of 96 by 46 at (2, 2). For painting this is cut down to the invalid
// region, moved from client to surface coordinates; kWhole has no clip, so the frame can be drawn,
// at negative coordinates.
HDC MakeWindowDC(QWidget *w, WindowRecord &r, DCArea area) {
  HDC dc = NewDC(Kind::kWindow);
  dc->window = HandleOf(w);
  dc->target = &SurfaceOf(w, r);
  int inset = ClientInset(r);
  dc->offset = QPoint(inset, inset);
  dc->paint = area == DCArea::kPaint;
  if (area != DCArea::kWhole) {
    QRegion client(QRect(inset, inset, w->width() - 2 * inset, w->height() - 2 * inset));
    dc->clip = area == DCArea::kPaint ? client.intersected(r.invalid.translated(inset, inset)) : client;
    dc->hasClip = true;
  }
  if (HGDIOBJ f = Valid(r.font)) {
    dc->font = f;
    // Counted like a selected font, so the program cannot delete the window's font while this DC
    // uses it; Release takes the count back.
    ++f->selected;
  }
  return dc;
}

// Unlike DeleteDC this passes silently over a null or already freed handle and sets no error.
void FreeDC(HDC dc) {
  if (Valid(dc)) Release(dc);
}

HBRUSH BackgroundBrush(const WindowRecord &r) { return ResolveBrush(r.background); }

bool DrawImage(HDC dc, const QRect &logical, const QImage &image) {
  HDC d = CheckDC(dc);
  if (!d) return false;
  QPainter &p = Painter(d);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.drawImage(logical, image);
  return true;
}

HBITMAP BitmapFromImage(const QImage &image) {
  BITMAPINFO info{};
  // The negative height asks for a top-down DIB, so rows are in the same order as the QImage's. At
  // 32 bits a row is exactly width * 4 bytes with no padding, which the copy below relies on.
  info.bmiHeader = BITMAPINFOHEADER{
      sizeof(BITMAPINFOHEADER), image.width(), -image.height(), 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void *bits = nullptr;
  HBITMAP b = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!b) return nullptr;
  QImage argb = image.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < argb.height(); ++y)
    std::memcpy(static_cast<uchar *>(bits) + y * argb.width() * 4, argb.constScanLine(y), argb.width() * 4);
  return b;
}

// The result has its own pixels and its top row first, so it stays good after the bitmap is
// changed or deleted. Anything but a valid bitmap gives a null image.
QImage ImageOfBitmap(HBITMAP bitmap) {
  HGDIOBJ b = Valid(bitmap);
  if (!b || b->type != OBJ_BITMAP) return QImage();
  return b->bottomUp ? b->image.mirrored() : b->image.copy();
}

}  // namespace oraui

using namespace oraui;

// With no window this is a screen DC. It serves for measuring and device capabilities; drawing
// goes to its one-pixel dummy and does not reach the screen.
HDC GetDC(HWND window) {
  if (!UiReady()) return nullptr;
  if (!window) return NewDC(Kind::kScreen);
  WindowRecord *r = CheckedRecord(window);
  if (!r) return nullptr;
  return MakeWindowDC(WidgetOf(window), *r, DCArea::kClient);
}

int ReleaseDC(HWND, HDC dc) {
  HDC d = Valid(dc);
  if (!d || d->kind == Kind::kMemory) return 0;
  // Kept aside because Release deletes the DC. The window itself may be gone by now, hence the
  // look at its record before the widget is asked to repaint and show what was drawn.
  HWND window = d->window;
  Release(d);
  if (window && RecordOf(window)) WidgetOf(window)->update();
  return 1;
}

HDC CreateCompatibleDC(HDC) {
  if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return nullptr;
  }
  return NewDC(Kind::kMemory);
}

BOOL DeleteDC(HDC dc) {
  HDC d = CheckDC(dc);
  if (!d) return FALSE;
  Release(d);
  return TRUE;
}

HWND WindowFromDC(HDC dc) {
  HDC d = Valid(dc);
  return d ? d->window : nullptr;
}

// The DC is made first, so that its clip takes a copy of the invalid region before that is cleared
// below. rcPaint is the clip's bounding box moved back to client coordinates.
HDC BeginPaint(HWND window, PAINTSTRUCT *paint) {
  WindowRecord *r = CheckedRecord(window);
  if (!r || !paint) return nullptr;
  std::memset(paint, 0, sizeof(*paint));
  QWidget *w = WidgetOf(window);
  HDC dc = MakeWindowDC(w, *r, DCArea::kPaint);
  int inset = ClientInset(*r);
  QRect bounds = dc->clip.boundingRect().translated(-inset, -inset);
  paint->hdc = dc;
  paint->rcPaint =
      RECT{bounds.left(), bounds.top(), bounds.left() + bounds.width(), bounds.top() + bounds.height()};
  if (r->erasePending) {
    // Cleared before the message goes out, so that a BeginPaint from inside the handler does not
    // erase a second time. fErase is TRUE when the handler returned 0 and the background is still
    // to be painted.
    r->erasePending = false;
    paint->fErase = Dispatch(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) ? FALSE : TRUE;
  }
  // The erase handler may have destroyed the window, so the record is looked up again instead of
  // using the old pointer.
  if ((r = RecordOf(window))) r->invalid = QRegion();
  return dc;
}

BOOL EndPaint(HWND window, const PAINTSTRUCT *paint) {
  if (!paint) return FALSE;
  FreeDC(paint->hdc);
  WindowRecord *r = RecordOf(window);
  // Inside a paint pass no further repaint is asked for; a BeginPaint and EndPaint pair outside
  // one needs it to bring the surface to the screen.
  if (r && !r->inPaint) WidgetOf(window)->update();
  return TRUE;
}

// The DPI comes from the screen whatever the DC. The sizes are the monitor's for a screen DC and
// those of the whole target image otherwise, so a window DC counts its frame too.
int GetDeviceCaps(HDC dc, int index) {
  HDC d = CheckDC(dc);
  if (!d) return 0;
  switch (index) {
    case LOGPIXELSX: return ScreenDpiX();
    case LOGPIXELSY: return ScreenDpiY();
    case HORZRES: return d->kind == Kind::kScreen ? GetSystemMetrics(SM_CXSCREEN) : Target(d).width();
    case VERTRES: return d->kind == Kind::kScreen ? GetSystemMetrics(SM_CYSCREEN) : Target(d).height();
    case BITSPIXEL: return d->kind == Kind::kMemory && d->bitmap ? d->bitmap->bitCount : 32;
    case PLANES: return 1;
    default: return 0;
  }
}

HGDIOBJ GetStockObject(int index) { return Stock(index); }

HBRUSH CreateSolidBrush(COLORREF colour) {
  auto *o = new HGDIOBJ__;
  o->type = OBJ_BRUSH;
  o->colour = ToQColor(colour);
  Born(o);
  return reinterpret_cast<HBRUSH>(o);
}

HBRUSH CreatePatternBrush(HBITMAP bitmap) {
  HGDIOBJ b = CheckObject(bitmap);
  if (!b || b->type != OBJ_BITMAP) return nullptr;
  auto *o = new HGDIOBJ__;
  o->type = OBJ_BRUSH;
  o->monoPattern = b->mono;
  // The brush gets its own copy of the pixels with the top row first, so the bitmap may be changed
  // or deleted afterwards.
  o->pattern = b->bottomUp ? b->image.mirrored() : b->image.copy();
  Born(o);
  return reinterpret_cast<HBRUSH>(o);
}

HPEN CreatePen(int style, int width, COLORREF colour) {
  auto *o = new HGDIOBJ__;
  o->type = OBJ_PEN;
  o->penStyle = style;
  o->penWidth = std::max(width, 1);
  o->colour = ToQColor(colour);
  o->null = style == PS_NULL;
  Born(o);
  return o;
}

// Puts the object in the slot for its type and returns the one it replaces, which the caller
// should select again before deleting its own. Bitmaps go into memory DCs alone.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
  HDC d = CheckDC(dc);
  HGDIOBJ o = Valid(object);
  if (!d || !o) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  HGDIOBJ *slot = nullptr;
  switch (o->type) {
    case OBJ_BITMAP:
      if (d->kind != Kind::kMemory) return nullptr;
      slot = &d->bitmap;
      break;
    case OBJ_FONT: slot = &d->font; break;
    case OBJ_BRUSH: slot = &d->brush; break;
    case OBJ_PEN: slot = &d->pen; break;
    default: return nullptr;
  }
  // Has to come before the slot changes: an open painter still paints on the old bitmap's image.
  EndPainter(d);
  HGDIOBJ previous = *slot;
  if (HGDIOBJ p = Valid(previous)) p->selected = std::max(0, p->selected - 1);
  *slot = o;
  ++o->selected;
  // A memory DC starts with a 1 x 1 monochrome bitmap on Windows; here a
  // null one, which is what is given back.
  return previous;
}

// An object still selected is refused, so a bitmap can go after another one has taken its place in
// the DC or the DC has been deleted.
BOOL DeleteObject(HGDIOBJ object) {
  HGDIOBJ o = CheckObject(object);
  if (!o) return FALSE;
  if (o->stock) return TRUE;
  if (o->selected > 0) return FALSE;
  FreeObject(o);
  return TRUE;
}

DWORD GetObjectType(HGDIOBJ object) {
  HGDIOBJ o = Valid(object);
  return o ? o->type : 0;
}

HGDIOBJ GetCurrentObject(HDC dc, UINT type) {
  HDC d = CheckDC(dc);
  if (!d) return nullptr;
  switch (type) {
    case OBJ_BITMAP: return d->bitmap;
    case OBJ_FONT: return d->font;
    case OBJ_BRUSH: return d->brush;
    case OBJ_PEN: return d->pen;
    default: return nullptr;
  }
}

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height) {
  HDC d = CheckDC(dc);
  if (!d || width <= 0 || height <= 0) {
    if (d) SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto *o = new HGDIOBJ__;
  o->type = OBJ_BITMAP;
  // Monochrome just when the memory DC already holds a monochrome bitmap. A fresh memory DC holds
  // none here, so it gives a 32-bit one. Both kinds start out black.
  bool mono = d->kind == Kind::kMemory && d->bitmap && d->bitmap->mono;
  if (mono) {
    o->mono = true;
    o->bitCount = 1;
    o->image = QImage(width, height, QImage::Format_Mono);
    o->image.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    o->image.fill(0);
  } else {
    o->image = QImage(width, height, QImage::Format_RGB32);
    o->image.fill(Qt::black);
  }
  Born(o);
  return o;
}

HBITMAP CreateDIBSection(HDC, const BITMAPINFO *info, UINT usage, void **bits, HANDLE section, DWORD) {
  if (bits) *bits = nullptr;
  if (!info || usage != DIB_RGB_COLORS || section) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const BITMAPINFOHEADER &h = info->bmiHeader;
  // A negative height means top-down rows; from here on the height is positive and bottomUp keeps
  // the order. The upper limits below keep the stride calculation within an int.
  int width = h.biWidth, height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
  if (h.biSize < sizeof(BITMAPINFOHEADER) || width <= 0 || height <= 0 || h.biCompression != BI_RGB ||
      (h.biBitCount != 24 && h.biBitCount != 32) || width > 32768 || height > 32768) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // DIB rows are padded to four bytes: 5 pixels at 24 bits are 120 bits, which makes 16 bytes for
  // 15 used.
  int stride = ((width * h.biBitCount + 31) / 32) * 4;
  auto *o = new HGDIOBJ__;
  o->type = OBJ_BITMAP;
  o->bitCount = h.biBitCount;
  o->bottomUp = h.biHeight > 0;
  o->bits.reset(new uchar[static_cast<size_t>(stride) * height]());
  // The image is laid over the buffer, so what GDI paints shows up in the caller's bits and the
  // other way round. This holds as long as the QImage is not shared during a write, as Qt would
  // then detach it onto memory of its own; so copies are handed out as copy() or mirrored().
  o->image = QImage(o->bits.get(), width, height, stride,
                    h.biBitCount == 32 ? QImage::Format_ARGB32 : QImage::Format_BGR888);
  Born(o);
  if (bits) *bits = o->bits.get();
  return o;
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitCount, const void *bits) {
  if (width <= 0 || height <= 0 || planes != 1 || (bitCount != 1 && bitCount != 32)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto *o = new HGDIOBJ__;
  o->type = OBJ_BITMAP;
  o->bitCount = static_cast<int>(bitCount);
  if (bitCount == 1) {
    o->mono = true;
    o->image = QImage(width, height, QImage::Format_Mono);
    o->image.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    o->image.fill(0);
    // The caller's monochrome rows are padded to two bytes, the QImage's to four, so they are
    // copied one at a time. A width of 20 has 4 bytes in each source row, of which 3 hold pixels.
    int rowBytes = ((width + 15) / 16) * 2;
    if (bits) {
      for (int y = 0; y < height; ++y)
        std::memcpy(o->image.scanLine(y), static_cast<const uchar *>(bits) + y * rowBytes, (width + 7) / 8);
    }
  } else {
    o->image = QImage(width, height, QImage::Format_ARGB32);
    o->image.fill(0);
    if (bits) {
      for (int y = 0; y < height; ++y)
        std::memcpy(o->image.scanLine(y), static_cast<const uchar *>(bits) + y * width * 4, width * 4);
    }
  }
  Born(o);
  return o;
}

// A null buffer asks for the size needed, and one that is too small gets 0 and is left alone. For
// a monochrome bitmap the row size is the two-byte GDI one, not the QImage's own. Brushes and pens
// give 0.
int GetObjectW(HGDIOBJ object, int size, void *buffer) {
  HGDIOBJ o = CheckObject(object);
  if (!o) return 0;
  if (o->type == OBJ_BITMAP) {
    if (!buffer) return sizeof(BITMAP);
    if (size < static_cast<int>(sizeof(BITMAP))) return 0;
    BITMAP b{0,
             o->image.width(),
             o->image.height(),
             static_cast<LONG>(o->mono ? ((o->image.width() + 15) / 16) * 2 : o->image.bytesPerLine()),
             1,
             static_cast<WORD>(o->bitCount),
             o->bits.get()};
    std::memcpy(buffer, &b, sizeof(b));
    return sizeof(BITMAP);
  }
  if (o->type == OBJ_FONT) {
    if (!buffer) return sizeof(LOGFONTW);
    if (size < static_cast<int>(sizeof(LOGFONTW))) return 0;
    std::memcpy(buffer, &o->logFont, sizeof(LOGFONTW));
    return sizeof(LOGFONTW);
  }
  return 0;
}

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sx, int sy, DWORD rop) {
  HDC d = CheckDC(dest);
  // No source at all is allowed, for operations that need none; a source that is given but not
  // valid makes the call fail.
  HDC s = source ? CheckDC(source) : nullptr;
  if (!d || (source && !s)) return FALSE;
  QRect area = DeviceRect(d, x, y, width, height);
  QPoint origin = s ? QPoint(sx, sy) + Shift(s) : QPoint();
  RasterOp(d, area, s, origin, rop);
  return TRUE;
}

BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC source, int sx, int sy, int sw, int sh,
                DWORD rop) {
  HDC d = CheckDC(dest);
  HDC s = CheckDC(source);
  if (!d || !s) return FALSE;
  // At equal size any raster operation will do, so it goes to BitBlt. Real stretching is done by
  // QPainter, and just for a plain copy.
  if (width == sw && height == sh) return BitBlt(dest, x, y, width, height, source, sx, sy, rop);
  if (rop != SRCCOPY) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return FALSE;
  }
  EndPainter(s);
  QImage &si = Target(s);
  QPoint so = QPoint(sx, sy) + Shift(s);
  // The part is turned upright and copied before the painter on the destination is opened, so
  // stretching within one bitmap reads the pixels as they were.
  QImage part = (BottomUp(s) ? si.mirrored() : si).copy(QRect(so, QSize(sw, sh)));
  QPainter &p = Painter(d);
  // Source mode replaces the pixels, alpha included, instead of blending. It is put back
  // afterwards because the painter stays open for later calls.
  p.setCompositionMode(QPainter::CompositionMode_Source);
  p.drawImage(QRect(x, y, width, height), part);
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  return TRUE;
}

BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop) {
  HDC d = CheckDC(dc);
  if (!d) return FALSE;
  RasterOp(d, DeviceRect(d, x, y, width, height), nullptr, QPoint(), rop);
  return TRUE;
}

int FillRect(HDC dc, const RECT *rect, HBRUSH brush) {
  HDC d = CheckDC(dc);
  if (!d || !rect) return 0;
  Fill(d, ToQRect(*rect), brush);
  return 1;
}

int FrameRect(HDC dc, const RECT *rect, HBRUSH brush) {
  HDC d = CheckDC(dc);
  if (!d || !rect || IsRectEmpty(rect)) return 0;
  const RECT &r = *rect;
  Fill(d, QRect(r.left, r.top, r.right - r.left, 1), brush);
  Fill(d, QRect(r.left, r.bottom - 1, r.right - r.left, 1), brush);
  Fill(d, QRect(r.left, r.top, 1, r.bottom - r.top), brush);
  Fill(d, QRect(r.right - 1, r.top, 1, r.bottom - r.top), brush);
  return 1;
}

BOOL DrawFocusRect(HDC dc, const RECT *rect) {
  HDC d = CheckDC(dc);
  if (!d || !rect || IsRectEmpty(rect)) return FALSE;
  EndPainter(d);
  QRect area = DeviceRect(d, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top);
  // Every other pixel of the outline, inverted: drawn twice it is gone.
  auto flip = [&](int x, int y) {
    if (((x + y) & 1) == 0 && InClip(d, x, y)) SetRawPixel(d, x, y, RawPixel(d, x, y) ^ 0xFFFFFF);
  };
  for (int x = area.left(); x <= area.right(); ++x) {
    flip(x, area.top());
    // A rectangle one row high has the same top and bottom edge; flipping it twice would leave
    // nothing to see. The loop over the sides leaves out the corners for the same reason.
    if (area.bottom() != area.top()) flip(x, area.bottom());
  }
  for (int y = area.top() + 1; y < area.bottom(); ++y) {
    flip(area.left(), y);
    if (area.right() != area.left()) flip(area.right(), y);
  }
  return TRUE;
}

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom) {
  HDC d = CheckDC(dc);
  if (!d) return FALSE;
  Fill(d, QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)), reinterpret_cast<HBRUSH>(d->brush));
  HGDIOBJ pen = Valid(d->pen);
  if (pen && !pen->null) {
    QPainter &p = Painter(d);
    QRect r(QPoint(left, top), QPoint(right - 1, bottom - 1));
    // The frame is four bars inside the rectangle, so a wider pen grows inwards. For 0 to 10 with
    // a width of 2 the lower bar covers rows 8 and 9.
    p.fillRect(QRect(r.left(), r.top(), r.width(), pen->penWidth), pen->colour);
    p.fillRect(QRect(r.left(), r.bottom() - pen->penWidth + 1, r.width(), pen->penWidth), pen->colour);
    p.fillRect(QRect(r.left(), r.top(), pen->penWidth, r.height()), pen->colour);
    p.fillRect(QRect(r.right() - pen->penWidth + 1, r.top(), pen->penWidth, r.height()), pen->colour);
  }
  return TRUE;
}

BOOL MoveToEx(HDC dc, int x, int y, POINT *previous) {
  HDC d = CheckDC(dc);
  if (!d) return FALSE;
  if (previous) *previous = POINT{d->position.x(), d->position.y()};
  d->position = QPoint(x, y);
  return TRUE;
}

BOOL LineTo(HDC dc, int x, int y) {
  HDC d = CheckDC(dc);
  if (!d) return FALSE;
  HGDIOBJ pen = Valid(d->pen);
  QPoint from = d->position, to(x, y);
  // The position moves on even if nothing is drawn, with a null pen or a line of no length, so
  // that a chain of LineTo calls keeps its points.
  d->position = to;
  if (!pen || pen->null || from == to) return TRUE;
  QPainter &p = Painter(d);
  QPen qp(pen->colour, pen->penWidth, pen->penStyle == PS_DOT ? Qt::DotLine : Qt::SolidLine, Qt::FlatCap);
  p.setPen(qp);
  p.setRenderHint(QPainter::Antialiasing, false);
  // The last point is not drawn.
  QPoint step((to.x() > from.x()) - (to.x() < from.x()), (to.y() > from.y()) - (to.y() < from.y()));
  // Qt draws both ends of a one-pixel line, so it is stopped a step short: from (0, 0) to (5, 0)
  // it ends at 4. A wider line with flat caps already ends at the point itself.
  if (pen->penWidth == 1)
    p.drawLine(from, to - step);
  else
    p.drawLine(from, to);
  return TRUE;
}

COLORREF SetPixel(HDC dc, int x, int y, COLORREF colour) {
  HDC d = CheckDC(dc);
  if (!d) return CLR_INVALID;
  EndPainter(d);
  QPoint p = QPoint(x, y) + Shift(d);
  if (!InClip(d, p.x(), p.y())) return CLR_INVALID;
  SetRawPixel(d, p.x(), p.y(), Rgb(colour) | 0xFF000000u);
  return colour;
}

COLORREF GetPixel(HDC dc, int x, int y) {
  HDC d = CheckDC(dc);
  if (!d) return CLR_INVALID;
  EndPainter(d);
  QPoint p = QPoint(x, y) + Shift(d);
  QImage &image = Target(d);
  // Just the image's bounds count when reading; a pixel outside the clip can be read although
  // SetPixel would refuse to change it.
  if (p.x() < 0 || p.y() < 0 || p.x() >= image.width() || p.y() >= image.height()) return CLR_INVALID;
  uint32_t v = RawPixel(d, p.x(), p.y());
  return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
}

BOOL DrawEdge(HDC dc, RECT *rect, UINT edge, UINT flags) {
  HDC d = CheckDC(dc);
  if (!d || !rect) return FALSE;
  RECT r = *rect;
  // Works on r, the rectangle still left. The top and left sides are drawn after the bottom and
  // right ones, so they win the two corners they share.
  auto side = [&](int colourIndex, bool topLeft) {
    HBRUSH b = GetSysColorBrush(colourIndex);
    if (topLeft) {
      if (flags & BF_LEFT) Fill(d, QRect(r.left, r.top, 1, r.bottom - r.top), b);
      if (flags & BF_TOP) Fill(d, QRect(r.left, r.top, r.right - r.left, 1), b);
    } else {
      if (flags & BF_RIGHT) Fill(d, QRect(r.right - 1, r.top, 1, r.bottom - r.top), b);
      if (flags & BF_BOTTOM) Fill(d, QRect(r.left, r.bottom - 1, r.right - r.left, 1), b);
    }
  };
  // Moves in just the sides that were asked for, so the inner ring stays flush with an edge that
  // has no border. With both rings and all four sides, 0 to 20 ends as 2 to 18, which BF_ADJUST
  // hands back as the room inside.
  auto shrink = [&] {
    if (flags & BF_LEFT) ++r.left;
    if (flags & BF_TOP) ++r.top;
    if (flags & BF_RIGHT) --r.right;
    if (flags & BF_BOTTOM) --r.bottom;
  };
  // Outer ring, then inner; the bottom and right first, as Windows does.
  if (edge & (BDR_RAISEDOUTER | BDR_SUNKENOUTER)) {
    bool sunken = edge & BDR_SUNKENOUTER;
    side(sunken ? COLOR_3DHIGHLIGHT : COLOR_3DDKSHADOW, false);
    side(sunken ? COLOR_3DSHADOW : COLOR_3DLIGHT, true);
    shrink();
  }
  if (edge & (BDR_RAISEDINNER | BDR_SUNKENINNER)) {
    bool sunken = edge & BDR_SUNKENINNER;
    side(sunken ? COLOR_3DLIGHT : COLOR_3DSHADOW, false);
    side(sunken ? COLOR_3DDKSHADOW : COLOR_3DHIGHLIGHT, true);
    shrink();
  }
  if (flags & BF_ADJUST) *rect = r;
  return TRUE;
}

HFONT CreateFontIndirectW(const LOGFONTW *font) {
  if (!font) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return nullptr;
  }
  HGDIOBJ o = MakeFont(*font);
  Born(o);
  return o;
}

BOOL GetTextMetricsW(HDC dc, TEXTMETRICW *metrics) {
  HDC d = CheckDC(dc);
  if (!d || !metrics) return FALSE;
  QFont f = FontOf(d);
  QFontMetrics m(f);
  std::memset(metrics, 0, sizeof(*metrics));
  metrics->tmAscent = m.ascent();
  metrics->tmDescent = m.descent();
  metrics->tmHeight = m.ascent() + m.descent();
  // The part of the cell above the pixel size: ascent 11 and descent 3 with a font of 11 pixels
  // give 3. MakeFont sets the size in pixels, which this depends on.
  metrics->tmInternalLeading = std::max(0, metrics->tmHeight - f.pixelSize());
  metrics->tmExternalLeading = std::max(0, m.leading());
  metrics->tmAveCharWidth = m.averageCharWidth();
  metrics->tmMaxCharWidth = m.maxWidth();
  metrics->tmWeight = f.bold() ? FW_BOLD : FW_NORMAL;
  metrics->tmDigitizedAspectX = metrics->tmDigitizedAspectY = ScreenDpiX();
  metrics->tmFirstChar = 0x20;
  metrics->tmLastChar = 0xFFFC;
  metrics->tmDefaultChar = 0x1F;
  metrics->tmBreakChar = 0x20;
  metrics->tmItalic = f.italic();
  metrics->tmUnderlined = f.underline();
  metrics->tmStruckOut = f.strikeOut();
  metrics->tmPitchAndFamily = 0x06;  // variable pitch, TrueType
  metrics->tmCharSet = DEFAULT_CHARSET;
  return TRUE;
}

BOOL GetTextExtentPoint32W(HDC dc, const WCHAR *text, int length, SIZE *size) {
  HDC d = CheckDC(dc);
  if (!d || !size || length < 0 || (!text && length)) return FALSE;
  QFontMetrics m(FontOf(d));
  QString s = QString::fromUtf16(text, length);
  *size = SIZE{m.horizontalAdvance(s), m.ascent() + m.descent()};
  return TRUE;
}

COLORREF SetTextColor(HDC dc, COLORREF colour) {
  HDC d = CheckDC(dc);
  if (!d) return CLR_INVALID;
  COLORREF old = d->text;
  // No need to end the painter: text and pattern fills read the colours anew on each call.
  d->text = colour;
  return old;
}
COLORREF GetTextColor(HDC dc) {
  HDC d = CheckDC(dc);
  return d ? d->text : CLR_INVALID;
}
COLORREF SetBkColor(HDC dc, COLORREF colour) {
  HDC d = CheckDC(dc);
  if (!d) return CLR_INVALID;
  COLORREF old = d->bk;
  d->bk = colour;
  return old;
}
COLORREF GetBkColor(HDC dc) {
  HDC d = CheckDC(dc);
  return d ? d->bk : CLR_INVALID;
}
int SetBkMode(HDC dc, int mode) {
  HDC d = CheckDC(dc);
  if (!d || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
  int old = d->bkMode;
  d->bkMode = mode;
  return old;
}
int GetBkMode(HDC dc) {
  HDC d = CheckDC(dc);
  return d ? d->bkMode : 0;
}

namespace {

// y is the top of the cell, while Qt wants the baseline, hence the ascent. The mnemonic's line is
// drawn by hand one pixel below the baseline and as wide as its character. In OPAQUE mode the
// background is filled first, just behind the text.
void DrawLine(HDC d, const QFont &f, const QFontMetrics &m, int x, int y, const Line &line) {
  QPainter &p = Painter(d);
  int width = m.horizontalAdvance(line.text);
  if (d->bkMode == OPAQUE) p.fillRect(QRect(x, y, width, m.ascent() + m.descent()), ToQColor(d->bk));
  p.setFont(f);
  p.setPen(ToQColor(d->text));
  p.drawText(QPoint(x, y + m.ascent()), line.text);
  if (line.underline >= 0) {
    int ux = x + m.horizontalAdvance(line.text.left(line.underline));
    int uw = m.horizontalAdvance(line.text.mid(line.underline, 1));
    p.fillRect(QRect(ux, y + m.ascent() + 1, uw, 1), ToQColor(d->text));
  }
}

}  // namespace

BOOL TextOutW(HDC dc, int x, int y, const WCHAR *text, int length) {
  HDC d = CheckDC(dc);
  if (!d || length < 0 || (!text && length)) return FALSE;
  QFont f = FontOf(d);
  QFontMetrics m(f);
  DrawLine(d, f, m, x, y, Line{QString::fromUtf16(text, length), -1});
  return TRUE;
}

int DrawTextW(HDC dc, const WCHAR *text, int length, RECT *rect, UINT format) {
  HDC d = CheckDC(dc);
  if (!d || !rect || (!text && length)) return 0;
  // A negative length means the text ends with a null. Null text with such a length has already
  // been turned away above.
  if (length < 0) length = static_cast<int>(std::char_traits<char16_t>::length(text));
  QFont f = FontOf(d);
  QFontMetrics m(f);
  int underline;
  QString expanded = Expand(QString::fromUtf16(text, length), format, &underline);
  if (format & DT_EXPANDTABS) expanded.replace('\t', QString(8, ' '));
  int width = rect->right - rect->left;
  std::vector<Line> lines = Break(expanded, underline, m, width, format);
  int lineHeight = m.ascent() + m.descent();
  int height = lineHeight * static_cast<int>(lines.size());
  // Measures without drawing: the rectangle keeps its left and top and is fitted to the widest
  // line and the total height. With DT_WORDBREAK its old width has already decided the breaks.
  if (format & DT_CALCRECT) {
    int widest = 0;
    for (const Line &l : lines) widest = std::max(widest, m.horizontalAdvance(l.text));
    rect->right = rect->left + widest;
    rect->bottom = rect->top + height;
    return height;
  }
  if ((format & DT_SINGLELINE) && (format & DT_END_ELLIPSIS) && !lines.empty() &&
      m.horizontalAdvance(lines[0].text) > width) {
    lines[0].text = m.elidedText(lines[0].text, Qt::ElideRight, width);
    lines[0].underline = -1;
  }
  int y = rect->top;
  // Vertical alignment applies to single-line text alone. In a rectangle 30 high a line of 14 is
  // centred 8 below the top.
  if (format & DT_SINGLELINE) {
    if (format & DT_VCENTER)
      y = rect->top + (rect->bottom - rect->top - lineHeight) / 2;
    else if (format & DT_BOTTOM)
      y = rect->bottom - lineHeight;
  }
  QPainter &p = Painter(d);
  // The rectangle's clip is for this call alone, and the painter lives on, so its state is saved
  // and restored. DrawLine gets the same painter from Painter; nothing in between may end it.
  p.save();
  if (!(format & DT_NOCLIP)) p.setClipRect(ToQRect(*rect), Qt::IntersectClip);
  for (const Line &l : lines) {
    int lw = m.horizontalAdvance(l.text);
    int x = (format & DT_CENTER)  ? rect->left + (width - lw) / 2
            : (format & DT_RIGHT) ? rect->right - lw
                                  : rect->left;
    DrawLine(d, f, m, x, y, l);
    y += lineHeight;
  }
  p.restore();
  return height;
}

int SetMapMode(HDC dc, int mode) {
  HDC d = CheckDC(dc);
  if (!d) return 0;
  // Another mode sets the error but still returns MM_TEXT, which stays in force.
  if (mode != MM_TEXT) SetLastError(ERROR_NOT_SUPPORTED);
  return MM_TEXT;
}

BOOL SetWindowOrgEx(HDC dc, int x, int y, POINT *previous) {
  HDC d = CheckDC(dc);
  if (!d) return FALSE;
  if (previous) *previous = POINT{d->windowOrg.x(), d->windowOrg.y()};
  // The shift is built into an open painter, so it has to be made anew. With window origin 10,
  // logical x 10 is drawn where 0 was before.
  EndPainter(d);
  d->windowOrg = QPoint(x, y);
  return TRUE;
}

BOOL SetViewportOrgEx(HDC dc, int x, int y, POINT *previous) {
  HDC d = CheckDC(dc);
  if (!d) return FALSE;
  if (previous) *previous = POINT{d->viewportOrg.x(), d->viewportOrg.y()};
  EndPainter(d);
  d->viewportOrg = QPoint(x, y);
  return TRUE;
}

BOOL GetWindowOrgEx(HDC dc, POINT *point) {
  HDC d = CheckDC(dc);
  if (!d || !point) return FALSE;
  *point = POINT{d->windowOrg.x(), d->windowOrg.y()};
  return TRUE;
}

BOOL GetViewportOrgEx(HDC dc, POINT *point) {
  HDC d = CheckDC(dc);
  if (!d || !point) return FALSE;
  *point = POINT{d->viewportOrg.x(), d->viewportOrg.y()};
  return TRUE;
}

// MM_TEXT: the extents are fixed at 1 : 1.
BOOL SetWindowExtEx(HDC dc, int, int, SIZE *previous) {
  if (!CheckDC(dc)) return FALSE;
  if (previous) *previous = SIZE{1, 1};
  return TRUE;
}

BOOL SetViewportExtEx(HDC dc, int, int, SIZE *previous) {
  if (!CheckDC(dc)) return FALSE;
  if (previous) *previous = SIZE{1, 1};
  return TRUE;
}

BOOL SetBrushOrgEx(HDC dc, int x, int y, POINT *previous) {
  HDC d = CheckDC(dc);
  if (!d) return FALSE;
  if (previous) *previous = POINT{d->brushOrg.x(), d->brushOrg.y()};
  // The painter may stay open, as Fill sets the brush origin each time and PatternPixel reads it
  // for each pixel.
  d->brushOrg = QPoint(x, y);
  return TRUE;
}

int GetClipBox(HDC dc, RECT *rect) {
  HDC d = CheckDC(dc);
  if (!d || !rect) return 0;
  QImage &image = Target(d);
  QRegion area = d->hasClip ? d->clip : QRegion(image.rect());
  // The clip is kept in target coordinates and reported in logical ones, so the shift is taken
  // off.
  QRect b = area.boundingRect().translated(-Shift(d));
  *rect = RECT{b.left(), b.top(), b.left() + b.width(), b.top() + b.height()};
  if (area.isEmpty()) return NULLREGION;
  return area.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

int IntersectClipRect(HDC dc, int left, int top, int right, int bottom) {
  HDC d = CheckDC(dc);
  if (!d) return 0;
  EndPainter(d);
  // The rectangle is moved to target coordinates here, once, so a later change of origin does not
  // move the clip. The first clip is also cut to the image.
  QRegion r(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)).translated(Shift(d)));
  d->clip = d->hasClip ? d->clip.intersected(r) : r.intersected(Target(d).rect());
  d->hasClip = true;
  return d->clip.isEmpty() ? NULLREGION : d->clip.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

int SaveDC(HDC dc) {
  HDC d = CheckDC(dc);
  if (!d) return 0;
  d->saved.push_back(State{d->bitmap, d->font, d->brush, d->pen, d->text, d->bk, d->bkMode, d->windowOrg,
                           d->viewportOrg, d->brushOrg, d->clip, d->hasClip});
  // The number returned is the depth of the stack, counted from 1, and is what RestoreDC takes.
  return static_cast<int>(d->saved.size());
}

BOOL RestoreDC(HDC dc, int saved) {
  HDC d = CheckDC(dc);
  if (!d) return FALSE;
  int n = static_cast<int>(d->saved.size());
  // Positive numbers name a level, negative ones count back from the top. With three saved, -1
  // gives index 2, the latest, and 1 gives index 0.
  int index = saved < 0 ? n + saved : saved - 1;
  if (index < 0 || index >= n) return FALSE;
  EndPainter(d);
  const State &s = d->saved[index];
  for (auto [slot, value] :
       {std::pair{&d->bitmap, s.bitmap}, {&d->font, s.font}, {&d->brush, s.brush}, {&d->pen, s.pen}}) {
    if (*slot == value) continue;
    // The counts follow the slots: the object leaving loses one and the one coming back gains one,
    // just as in SelectObject. A slot that does not change is skipped.
    if (HGDIOBJ o = Valid(*slot)) o->selected = std::max(0, o->selected - 1);
    if (HGDIOBJ o = Valid(value)) ++o->selected;
    *slot = value;
  }
  d->text = s.text;
  d->bk = s.bk;
  d->bkMode = s.bkMode;
  d->windowOrg = s.windowOrg;
  d->viewportOrg = s.viewportOrg;
  d->brushOrg = s.brushOrg;
  d->clip = s.clip;
  d->hasClip = s.hasClip;
  // Drops the restored level and those above it. It has to come last, since s refers into this
  // vector.
  d->saved.resize(index);
  return TRUE;
}

DWORD GetSysColor(int index) {
  // The classic scheme.
  static const COLORREF kColours[31] = {
      RGB(0xC8, 0xC8, 0xC8), RGB(0x3A, 0x6E, 0xA5), RGB(0x0A, 0x24, 0x6A), RGB(0x80, 0x80, 0x80),
      RGB(0xD4, 0xD0, 0xC8), RGB(0xFF, 0xFF, 0xFF), RGB(0x00, 0x00, 0x00), RGB(0x00, 0x00, 0x00),
      RGB(0x00, 0x00, 0x00), RGB(0xFF, 0xFF, 0xFF), RGB(0xD4, 0xD0, 0xC8), RGB(0xD4, 0xD0, 0xC8),
      RGB(0x80, 0x80, 0x80), RGB(0x0A, 0x24, 0x6A), RGB(0xFF, 0xFF, 0xFF), RGB(0xD4, 0xD0, 0xC8),
      RGB(0x80, 0x80, 0x80), RGB(0x80, 0x80, 0x80), RGB(0x00, 0x00, 0x00), RGB(0xD4, 0xD0, 0xC8),
      RGB(0xFF, 0xFF, 0xFF), RGB(0x40, 0x40, 0x40), RGB(0xD4, 0xD0, 0xC8), RGB(0x00, 0x00, 0x00),
      RGB(0xFF, 0xFF, 0xE1), RGB(0xB5, 0xB5, 0xB5), RGB(0x00, 0x00, 0x80), RGB(0xA6, 0xCA, 0xF0),
      RGB(0xC0, 0xC0, 0xC0), RGB(0x31, 0x6A, 0xC5), RGB(0xEC, 0xE9, 0xD8)};
  // An unknown index gives 0, which cannot be told from black; GetSysColorBrush returns null for
  // it.
  return index >= 0 && index < 31 ? kColours[index] : 0;
}

HBRUSH GetSysColorBrush(int index) {
  // The brushes belong to this table for the whole run and are marked as stock, so a caller may
  // pass one to DeleteObject without harm.
  static HGDIOBJ__ brushes[31];
  static std::once_flag once;
  std::call_once(once, [] {
    for (int i = 0; i < 31; ++i) {
      brushes[i].type = OBJ_BRUSH;
      brushes[i].stock = true;
      brushes[i].colour = ToQColor(GetSysColor(i));
    }
  });
  return index >= 0 && index < 31 ? reinterpret_cast<HBRUSH>(&brushes[index]) : nullptr;
}

int GetSystemMetrics(int index) {
  // Sizes are given for 96 DPI and scaled by the vertical DPI for both directions: 17 becomes 26
  // at 144 DPI. The one-pixel border is not scaled.
  auto scaled = [](int v) { return MulDiv(v, ScreenDpiY(), 96); };
  switch (index) {
    case SM_CXSCREEN:
    case SM_CYSCREEN: {
      MONITORINFO info{sizeof(info), {}, {}, 0};
      if (!GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &info)) return 0;
      return index == SM_CXSCREEN ? info.rcMonitor.right - info.rcMonitor.left
                                  : info.rcMonitor.bottom - info.rcMonitor.top;
    }
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL: return scaled(17);
    case SM_CYCAPTION: return scaled(19);
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return scaled(3);
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR: return scaled(32);
    case SM_CYMENU: return scaled(19);
    case SM_CXFRAME:
    case SM_CYFRAME: return scaled(4);
    case SM_CXEDGE:
    case SM_CYEDGE: return scaled(2);
    case SM_CXSMICON:
    case SM_CYSMICON: return scaled(16);
    case SM_CYSMCAPTION: return scaled(15);
    case SM_CXMENUCHECK:
    case SM_CYMENUCHECK: return scaled(13);
    case SM_CMONITORS: {
      int n = 0;
      // Monitor handles are numbered from 1 here, so they are tried in turn until one is refused,
      // 64 at most.
      for (int i = 0; i < 64; ++i) {
        MONITORINFO info{sizeof(info), {}, {}, 0};
        if (!GetMonitorInfoW(reinterpret_cast<HMONITOR>(static_cast<uintptr_t>(i + 1)), &info)) break;
        ++n;
      }
      return n;
    }
    default: return 0;
  }
}
