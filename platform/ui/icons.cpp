// Icons and cursors.
#include "platform/ui/icons.h"

#include <QApplication>
#include <QCursor>
#include <QIcon>
#include <QStyle>
#include <cstring>
#include <map>
#include <mutex>
#include <unordered_set>

#include "platform/resource_formats.h"
#include "platform/resources.h"
#include "platform/ui/ui_internal.h"

// Builds icons and cursors as one kind of heap object, holding either an ARGB32 image or a Qt
// cursor shape, from resources, bitmaps or the Qt style. Loading an icon resource goes from its
// group directory through Choose to one image, which DecodeIconImage turns into pixels before Make
// wraps and registers it. Make and DestroyIcon keep g_live and g_freed under g_lock, and Valid
// consults these sets before it reads a handle. System icons and cursors are cached and shared, so
// DestroyIcon reports success but keeps them. The loaders need a QApplication, which GuiReady
// checks first.
struct HICON__ {
  static constexpr uint32_t kMagic = 0x4F524943;  // "ORIC"
  // Zeroed by DestroyIcon just before the delete; Valid reads it only for a handle found in
  // neither set.
  uint32_t magic = kMagic;
  QImage image;  // ARGB32
  bool cursor = false;
  // DestroyIcon must not delete such an object, because the cache in SystemIcon or SystemCursor
  // will hand out the same pointer again.
  bool shared = false;
  int shape = -1;  // a Qt cursor shape, or -1 for an image
  QPoint hotspot;
};

namespace {

constexpr HRESULT kInvalidArg = static_cast<HRESULT>(0x80070057);
constexpr DWORD ERROR_INVALID_DATA = 13;
inline const char16_t *const kBitmapType = MAKEINTRESOURCEW(2);

std::mutex g_lock;
// An address is in at most one of the two sets. g_freed lets Valid refuse a destroyed handle
// without reading its memory, which is already gone. Both are guarded by g_lock.
std::unordered_set<const void *> g_live, g_freed;
// The handle last given to SetCursor. It is not owned, so DestroyIcon clears it when that very
// object is deleted.
HCURSOR g_current = nullptr;

// Every handle created here comes from this function. A null image stays null through
// convertToFormat, which is how a shape cursor ends up without pixels; an image cursor or icon
// passes -1 as its shape. The caller owns the result unless shared is set.
HICON Make(QImage image, bool cursor, int shape, QPoint hotspot, bool shared) {
  auto *icon = new HICON__;
  icon->image = image.convertToFormat(QImage::Format_ARGB32);
  icon->cursor = cursor;
  icon->shape = shape;
  icon->hotspot = hotspot;
  icon->shared = shared;
  std::lock_guard lk(g_lock);
  g_live.insert(icon);
  // The allocator may reuse the address of a destroyed icon; left in g_freed, it would mark the
  // new object as dead once it left g_live.
  g_freed.erase(icon);
  return icon;
}

// Returns the handle itself when usable, else null. It takes g_lock, so it must not be called with
// that lock held. A pointer in neither set is dereferenced for its magic, so it has to be readable
// memory.
HICON Valid(HICON icon) {
  if (!icon) return nullptr;
  {
    std::lock_guard lk(g_lock);
    if (g_live.count(icon)) return icon;
    if (g_freed.count(icon)) return nullptr;
  }
  return icon->magic == HICON__::kMagic ? icon : nullptr;  // another copy's
}

// One image of an icon resource: a PNG, or a DIB of twice the height
// (colour, then the AND mask), rows bottom-up.
QImage DecodeIconImage(const uchar *data, size_t size) {
  // A PNG brings its own size and alpha, so neither the header checks nor the AND mask apply to
  // it.
  if (size >= 8 && std::memcmp(data, "\x89PNG", 4) == 0)
    return QImage::fromData(data, static_cast<int>(size), "PNG").convertToFormat(QImage::Format_ARGB32);
  if (size < sizeof(BITMAPINFOHEADER)) return QImage();
  BITMAPINFOHEADER h;
  std::memcpy(&h, data, sizeof(h));
  int width = h.biWidth, height = h.biHeight / 2, bpp = h.biBitCount;
  // Halving biHeight leaves 32 rows for a stored 64. A negative biHeight, meaning top-down rows,
  // fails the height test, and the 1024 limit keeps the products below small.
  if (h.biSize < sizeof(h) || width <= 0 || height <= 0 || width > 1024 || height > 1024 ||
      (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32))
    return QImage();
  // A biClrUsed of 0 means the full palette: 16 colours, or 64 bytes, at 4 bits per pixel. Above 8
  // bits no palette is skipped.
  size_t colours = bpp <= 8 ? (h.biClrUsed ? h.biClrUsed : 1u << bpp) : 0;
  // Rows are padded to 4 bytes. At 24 bits a width of 33 gives (792 + 31) / 32 = 25 words, so 100
  // bytes for 99 of pixels; its mask row takes 8 bytes.
  size_t stride = ((width * bpp + 31) / 32) * 4, maskStride = ((width + 31) / 32) * 4;
  const uchar *palette = data + h.biSize;
  const uchar *pixels = palette + colours * 4;
  const uchar *mask = pixels + stride * height;
  // This one test bounds the reads of palette, pixels and mask below. The mask has to be present
  // even when the alpha channel makes it unneeded.
  if (h.biSize + colours * 4 + stride * height + maskStride * height > size) return QImage();
  QImage image(width, height, QImage::Format_ARGB32);
  bool anyAlpha = false;
  for (int y = 0; y < height; ++y) {
    const uchar *row = pixels + (height - 1 - y) * stride;
    auto *out = reinterpret_cast<QRgb *>(image.scanLine(y));
    for (int x = 0; x < width; ++x) {
      QRgb v;
      if (bpp == 32) {
        v = qRgba(row[x * 4 + 2], row[x * 4 + 1], row[x * 4], row[x * 4 + 3]);
        anyAlpha |= row[x * 4 + 3] != 0;
      } else if (bpp == 24) {
        v = qRgb(row[x * 3 + 2], row[x * 3 + 1], row[x * 3]);
      } else {
        // The leftmost pixel sits in the highest bits. At 4 bits per pixel, x = 3 reads byte 1
        // with a shift of 8 - 4 - 4 = 0, the low half.
        int index = (row[x * bpp / 8] >> (8 - bpp - (x * bpp) % 8)) & ((1 << bpp) - 1);
        // A pixel may hold an index beyond a shortened palette; it then takes the last colour
        // instead of reading pixel data as a colour.
        const uchar *c = palette + std::min<size_t>(index, colours - 1) * 4;
        v = qRgb(c[2], c[1], c[0]);
      }
      out[x] = v;
    }
  }
  // Below 32 bits anyAlpha stays false, so the mask decides. A 32-bit image with every alpha byte
  // 0 is treated the same way, since it would otherwise be wholly invisible; its opaque pixels get
  // their alpha set here.
  if (!anyAlpha) {
    for (int y = 0; y < height; ++y) {
      const uchar *row = mask + (height - 1 - y) * maskStride;
      auto *out = reinterpret_cast<QRgb *>(image.scanLine(y));
      for (int x = 0; x < width; ++x) {
        bool transparent = row[x / 8] >> (7 - x % 8) & 1;
        out[x] = transparent ? 0 : (out[x] | 0xFF000000u);
      }
    }
  }
  return image;
}

struct Entry {
  int width, height, bitCount;
  WORD id;
};

// Returns an empty list when the group is absent or too short, and Choose then gives null.
std::vector<Entry> GroupEntries(HINSTANCE instance, const WCHAR *name) {
  std::vector<Entry> out;
  HRSRC found = FindResourceW(instance, name, RT_GROUP_ICON);
  if (!found) return out;
  auto *data = static_cast<const uchar *>(LockResource(LoadResource(instance, found)));
  DWORD size = SizeofResource(instance, found);
  if (!data || size < 6) return out;
  int count = data[4] | data[5] << 8;
  // Stops at the end of the data even if the header promises more: 34 bytes hold two entries, 6 +
  // 14 * 2, whatever the count says.
  for (int i = 0; i < count && 6 + 14u * (i + 1) <= size; ++i) {
    const uchar *e = data + 6 + 14 * i;
    // A width or height of 0 stands for 256.
    out.push_back(
        Entry{e[0] ? e[0] : 256, e[1] ? e[1] : 256, e[6] | e[7] << 8, static_cast<WORD>(e[12] | e[13] << 8)});
  }
  return out;
}

// Of the deepest colour, the image nearest in size (the larger on a tie);
// with `atLeast`, the smallest that is not smaller, else the largest.
const Entry *Choose(const std::vector<Entry> &entries, int width, int height, bool atLeast) {
  int depth = 0;
  // Depths above 32 count as 32. With entries of 4 and 32 bits, only the 32-bit ones compete, even
  // if a 4-bit one has the exact size.
  for (const Entry &e : entries) depth = std::max(depth, std::min(e.bitCount, 32));
  const Entry *best = nullptr;
  for (const Entry &e : entries) {
    if (std::min(e.bitCount, 32) != depth) continue;
    if (!best) {
      best = &e;
      continue;
    }
    if (atLeast) {
      bool fits = e.width >= width && e.height >= height,
           bestFits = best->width >= width && best->height >= height;
      // Among images that fit, only the width ranks them. For 40 by 40 with square images of 32,
      // 48 and 256, 48 replaces 32 because it fits, and 256 then loses for being wider.
      if ((fits && !bestFits) || (fits && bestFits && e.width < best->width) ||
          (!fits && !bestFits && e.width > best->width))
        best = &e;
    } else {
      // The distance adds both axes. For 32 by 32, images of 16 and 48 are both 32 away, and the
      // tie goes to 48.
      int d = std::abs(e.width - width) + std::abs(e.height - height);
      int bd = std::abs(best->width - width) + std::abs(best->height - height);
      if (d < bd || (d == bd && e.width > best->width)) best = &e;
    }
  }
  return best;
}

QImage LoadIconImage(HINSTANCE instance, const WCHAR *name, int width, int height, bool atLeast) {
  // Choose returns a pointer into this vector, so it has to outlive the use of e.
  std::vector<Entry> entries = GroupEntries(instance, name);
  const Entry *e = Choose(entries, width, height, atLeast);
  if (!e) return QImage();
  HRSRC image = FindResourceW(instance, MAKEINTRESOURCEW(e->id), RT_ICON);
  if (!image) return QImage();
  QImage decoded = DecodeIconImage(static_cast<const uchar *>(LockResource(LoadResource(instance, image))),
                                   SizeofResource(instance, image));
  if (decoded.isNull()) SetLastError(ERROR_INVALID_DATA);
  // The decoded size is compared, not the one in the directory, so the result has the requested
  // size even when the two differ. The aspect ratio is not kept.
  if (decoded.isNull() || (decoded.width() == width && decoded.height() == height)) return decoded;
  return decoded.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

HICON SystemIcon(const WCHAR *name) {
  // Shared for the life of the process, past the static destructors.
  static auto &cache = *new std::map<uintptr_t, HICON>;
  // The name is an integer in pointer form, never a string, as callers test it with IsSystemId
  // first.
  auto id = reinterpret_cast<uintptr_t>(name);
  if (auto it = cache.find(id); it != cache.end()) return it->second;
  QStyle::StandardPixmap which;
  switch (id) {
    case 32513: which = QStyle::SP_MessageBoxCritical; break;
    case 32514: which = QStyle::SP_MessageBoxQuestion; break;
    case 32515: which = QStyle::SP_MessageBoxWarning; break;
    case 32516: which = QStyle::SP_MessageBoxInformation; break;
    case 32512: which = QStyle::SP_DesktopIcon; break;
    default: SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND); return nullptr;
  }
  int size = GetSystemMetrics(SM_CXICON);
  QImage image = QApplication::style()->standardIcon(which).pixmap(size, size).toImage();
  // QIcon::pixmap may return a size other than the one asked for, for example when the style has
  // no icon that large.
  if (image.size() != QSize(size, size))
    image = image.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  HICON icon = Make(image, false, -1, QPoint(), true);
  // Only successes are cached; an unknown id returned earlier with the error set. Later calls
  // return this same handle.
  cache[id] = icon;
  return icon;
}

// Works like SystemIcon, but the object holds just a shape and a null image; CursorOf later lets
// Qt draw it. The cache is separate because ids overlap: 32513 is an I-beam here and an error icon
// there.
HCURSOR SystemCursor(const WCHAR *name) {
  static auto &cache = *new std::map<uintptr_t, HCURSOR>;
  auto id = reinterpret_cast<uintptr_t>(name);
  if (auto it = cache.find(id); it != cache.end()) return it->second;
  Qt::CursorShape shape;
  switch (id) {
    case 32512: shape = Qt::ArrowCursor; break;
    case 32513: shape = Qt::IBeamCursor; break;
    case 32514: shape = Qt::WaitCursor; break;
    case 32646: shape = Qt::SizeAllCursor; break;
    case 32649: shape = Qt::PointingHandCursor; break;
    default: SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND); return nullptr;
  }
  HCURSOR c = Make(QImage(), true, shape, QPoint(), true);
  cache[id] = c;
  return c;
}

// Instance null names the program's own resources too; the system's images
// have their ids from 32512.
bool IsSystemId(HINSTANCE instance, const WCHAR *name) {
  // IS_INTRESOURCE comes first so that the address of a string name, itself a large number, is not
  // taken for an id.
  return !instance && IS_INTRESOURCE(name) && reinterpret_cast<uintptr_t>(name) >= 32512;
}

// QPixmap and the style need a QApplication; a plain QCoreApplication fails the cast and counts as
// not ready.
bool GuiReady() {
  if (qobject_cast<QApplication *>(QCoreApplication::instance())) return true;
  SetLastError(ERROR_NOT_SUPPORTED);
  return false;
}

}  // namespace

namespace oraui {

QImage IconImage(HICON icon) {
  HICON i = Valid(icon);
  return i ? i->image : QImage();
}

QCursor CursorOf(HCURSOR cursor) {
  HICON c = Valid(cursor);
  // A null or destroyed handle gives an invisible cursor, so SetCursor with null hides the pointer
  // over the widget.
  if (!c) return QCursor(Qt::BlankCursor);
  if (c->shape >= 0) return QCursor(static_cast<Qt::CursorShape>(c->shape));
  return QCursor(QPixmap::fromImage(c->image), c->hotspot.x(), c->hotspot.y());
}

bool IsCursorHandle(HCURSOR cursor) {
  HICON c = Valid(cursor);
  return c && c->cursor;
}

}  // namespace oraui

HICON CreateIconIndirect(ICONINFO *info) {
  if (!info || !GuiReady()) {
    if (!info) SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // pixelIndex below reads the mask as a paletted image, with a nonzero index as a set bit.
  QImage mask = oraui::ImageOfBitmap(info->hbmMask);
  QImage colour = info->hbmColor ? oraui::ImageOfBitmap(info->hbmColor) : QImage();
  if (mask.isNull() || (info->hbmColor && colour.isNull())) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  QImage image;
  // Without a colour bitmap the mask is twice the icon's height: 32 by 64 makes a 32 by 32 icon.
  if (colour.isNull()) {
    // A monochrome icon: the AND mask above the XOR mask.
    int height = mask.height() / 2;
    image = QImage(mask.width(), height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < mask.width(); ++x) {
        // AND 0 gives opaque black or white by the XOR bit, and AND 1 with XOR 0 is transparent.
        // Both bits set classically invert the screen, which ARGB cannot express, so that pixel
        // becomes opaque black.
        bool andBit = mask.pixelIndex(x, y), xorBit = mask.pixelIndex(x, y + height);
        image.setPixel(x, y,
                       andBit ? (xorBit ? qRgba(0, 0, 0, 0xFF) : 0) : (xorBit ? 0xFFFFFFFF : 0xFF000000));
      }
  } else {
    image = colour.convertToFormat(QImage::Format_ARGB32);
    bool anyAlpha = false;
    for (int y = 0; y < image.height() && !anyAlpha; ++y)
      for (int x = 0; x < image.width(); ++x) anyAlpha |= qAlpha(image.pixel(x, y)) != 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        QRgb v = image.pixel(x, y);
        // Pixels beyond a mask smaller than the colour bitmap count as opaque. The mask has no
        // effect once any colour pixel carries alpha.
        bool transparent = y < mask.height() && x < mask.width() && mask.pixelIndex(x, y);
        if (!anyAlpha) image.setPixel(x, y, transparent ? 0 : (v | 0xFF000000u));
      }
  }
  return Make(image, !info->fIcon, -1, QPoint(info->xHotspot, info->yHotspot), false);
}

BOOL DestroyIcon(HICON icon) {
  HICON i = Valid(icon);
  if (!i) {
    SetLastError(ERROR_INVALID_ICON_HANDLE);
    return FALSE;
  }
  // Success without deletion, so callers can destroy what LoadIconW or LoadCursorW returned
  // without knowing whether it is a system one.
  if (i->shared) return TRUE;
  // Taken only now because Valid locks the same mutex, which is not recursive.
  std::lock_guard lk(g_lock);
  if (!g_live.count(i)) return TRUE;  // another copy's: it frees its own
  // Moving the address from one set to the other before the delete makes a second DestroyIcon fail
  // with an error instead of touching freed memory.
  g_live.erase(i);
  g_freed.insert(i);
  if (g_current == i) g_current = nullptr;
  i->magic = 0;
  delete i;
  return TRUE;
}

BOOL DestroyCursor(HCURSOR cursor) { return DestroyIcon(cursor); }

BOOL GetIconInfo(HICON icon, ICONINFO *info) {
  HICON i = Valid(icon);
  if (!i || !info) {
    SetLastError(i ? ERROR_INVALID_PARAMETER : ERROR_INVALID_ICON_HANDLE);
    return FALSE;
  }
  QImage image = i->image;
  if (image.isNull())
    image = QImage(GetSystemMetrics(SM_CXCURSOR), GetSystemMetrics(SM_CYCURSOR), QImage::Format_ARGB32);
  info->fIcon = !i->cursor;
  // An icon has no stored hot spot of interest, so its centre is reported: 16, 16 for 32 by 32.
  info->xHotspot = i->cursor ? i->hotspot.x() : image.width() / 2;
  info->yHotspot = i->cursor ? i->hotspot.y() : image.height() / 2;
  info->hbmColor = oraui::BitmapFromImage(image);
  // CreateBitmap takes rows padded to 16 bits, unlike the 4-byte rows of a DIB: a width of 17
  // needs 4 bytes.
  int rowBytes = ((image.width() + 15) / 16) * 2;
  std::vector<uchar> bits(static_cast<size_t>(rowBytes) * image.height());
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(image.pixel(x, y)) == 0) bits[y * rowBytes + x / 8] |= 0x80 >> (x % 8);
  info->hbmMask = CreateBitmap(image.width(), image.height(), 1, 1, bits.data());
  return info->hbmColor && info->hbmMask;
}

SIZE IconSize(HICON icon) {
  HICON i = Valid(icon);
  // A shape cursor has a null image and so reports 0 by 0, like a dead handle.
  return i ? SIZE{i->image.width(), i->image.height()} : SIZE{0, 0};
}

BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int width, int height, UINT, HBRUSH, UINT flags) {
  HICON i = Valid(icon);
  if (!i) {
    SetLastError(ERROR_INVALID_ICON_HANDLE);
    return FALSE;
  }
  if (i->image.isNull()) return TRUE;  // a shape cursor has no image here
  if (!width) width = (flags & DI_DEFAULTSIZE) ? GetSystemMetrics(SM_CXICON) : i->image.width();
  if (!height) height = (flags & DI_DEFAULTSIZE) ? GetSystemMetrics(SM_CYICON) : i->image.height();
  QImage image = i->image;
  // With DI_MASK alone, the shape is drawn in black wherever alpha is not 0. Other combinations
  // draw the image itself.
  if ((flags & DI_NORMAL) == DI_MASK) {
    image = QImage(i->image.size(), QImage::Format_ARGB32);
    for (int yy = 0; yy < image.height(); ++yy)
      for (int xx = 0; xx < image.width(); ++xx)
        image.setPixel(xx, yy, qAlpha(i->image.pixel(xx, yy)) ? 0xFF000000u : 0);
  }
  return oraui::DrawImage(dc, QRect(x, y, width, height), image);
}

BOOL DrawIcon(HDC dc, int x, int y, HICON icon) {
  return DrawIconEx(dc, x, y, icon, 0, 0, 0, nullptr, DI_NORMAL | DI_DEFAULTSIZE);
}

HICON LoadIconW(HINSTANCE instance, const WCHAR *name) {
  if (!GuiReady()) return nullptr;
  if (IsSystemId(instance, name)) return SystemIcon(name);
  return static_cast<HICON>(LoadImageW(instance, name, IMAGE_ICON, GetSystemMetrics(SM_CXICON),
                                       GetSystemMetrics(SM_CYICON), LR_SHARED));
}

HCURSOR LoadCursorW(HINSTANCE instance, const WCHAR *name) {
  if (!GuiReady()) return nullptr;
  if (IsSystemId(instance, name)) return SystemCursor(name);
  // The group's image nearest the system's cursor size, its hot spot
  // first and the image as an icon image holds it.
  HRSRC group = FindResourceW(instance, name, RT_GROUP_CURSOR);
  if (!group) return nullptr;
  std::vector<CursorDirectoryEntry> directory;
  if (!ReadCursorDirectory(LockResource(LoadResource(instance, group)), SizeofResource(instance, group),
                           directory) ||
      directory.empty()) {
    SetLastError(ERROR_INVALID_DATA);
    return nullptr;
  }
  std::vector<Entry> entries;
  // The directory's height covers colour and mask together, so 64 becomes 32 before Choose
  // compares it with the system size.
  for (const CursorDirectoryEntry &e : directory)
    entries.push_back(Entry{e.width, e.height / 2, e.bitCount, e.id});
  const Entry *e = Choose(entries, GetSystemMetrics(SM_CXCURSOR), GetSystemMetrics(SM_CYCURSOR), false);
  HRSRC found = e ? FindResourceW(instance, MAKEINTRESOURCEW(e->id), RT_CURSOR) : nullptr;
  if (!found) return nullptr;
  auto *data = static_cast<const uchar *>(LockResource(LoadResource(instance, found)));
  DWORD size = SizeofResource(instance, found);
  CursorImage cursor;
  QImage image = data && ReadCursorImage(data, size, cursor) ? DecodeIconImage(data + 4, size - 4) : QImage();
  if (image.isNull()) {
    SetLastError(ERROR_INVALID_DATA);
    return nullptr;
  }
  // The image keeps its stored size, so the hot spot fits it without scaling.
  return Make(image, true, -1, QPoint(cursor.hotX, cursor.hotY), false);
}

HCURSOR SetCursor(HCURSOR cursor) {
  HCURSOR previous = g_current;
  // The handle is stored even off the UI thread, where no widget may be touched; GetCursor then
  // reports it although nothing on screen changed.
  g_current = cursor;
  if (!oraui::OnUiThread()) return previous;
  if (QWidget *w = QApplication::widgetAt(QCursor::pos())) w->setCursor(oraui::CursorOf(cursor));
  return previous;
}

HCURSOR GetCursor() { return g_current; }

HANDLE LoadImageW(HINSTANCE instance, const WCHAR *name, UINT type, int width, int height, UINT flags) {
  if (!GuiReady()) return nullptr;
  switch (type) {
    case IMAGE_ICON: {
      if (IsSystemId(instance, name)) return SystemIcon(name);
      // Each zero dimension is replaced on its own, so LoadIconImage is never asked to scale to 0.
      if (!width) width = GetSystemMetrics(SM_CXICON);
      if (!height) height = GetSystemMetrics(SM_CYICON);
      (void)flags;  // LR_SHARED: the caller may still destroy its copy
      QImage image = LoadIconImage(instance, name, width, height, false);
      if (image.isNull()) return nullptr;
      return Make(image, false, -1, QPoint(), false);
    }
    // The requested size and the flags play no part for cursors.
    case IMAGE_CURSOR: return LoadCursorW(instance, name);
    case IMAGE_BITMAP: {
      HRSRC found = FindResourceW(instance, name, kBitmapType);
      if (!found) return nullptr;
      auto *data = static_cast<const uchar *>(LockResource(LoadResource(instance, found)));
      DWORD size = SizeofResource(instance, found);
      if (!data || size < sizeof(BITMAPINFOHEADER)) {
        SetLastError(ERROR_INVALID_DATA);
        return nullptr;
      }
      // A DIB without the AND mask: decode it as an icon of double height
      // would misread it, so take rows directly.
      BITMAPINFOHEADER h;
      std::memcpy(&h, data, sizeof(h));
      // The sign of biHeight only tells the row order: positive is bottom-up, negative top-down.
      int w = h.biWidth, ht = h.biHeight < 0 ? -h.biHeight : h.biHeight;
      if ((h.biBitCount != 24 && h.biBitCount != 32) || w <= 0 || ht <= 0 || w > 8192 || ht > 8192) {
        SetLastError(ERROR_INVALID_DATA);
        return nullptr;
      }
      // At 24 bits a width of 5 gives (120 + 31) / 32 = 4 words, 16 bytes for 15 of pixels.
      size_t stride = ((w * h.biBitCount + 31) / 32) * 4;
      if (h.biSize + stride * ht > size) {
        SetLastError(ERROR_INVALID_DATA);
        return nullptr;
      }
      QImage image(w, ht, QImage::Format_ARGB32);
      const uchar *pixels = data + h.biSize;
      for (int y = 0; y < ht; ++y) {
        const uchar *row = pixels + (h.biHeight > 0 ? ht - 1 - y : y) * stride;
        for (int x = 0; x < w; ++x) {
          const uchar *p = row + x * (h.biBitCount / 8);
          image.setPixel(x, y, qRgba(p[2], p[1], p[0], h.biBitCount == 32 ? p[3] : 0xFF));
        }
      }
      // The bitmap keeps its own size unless both dimensions are given.
      if (width && height && (width != w || height != ht))
        image = image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
      return oraui::BitmapFromImage(image);
    }
    default: SetLastError(ERROR_INVALID_PARAMETER); return nullptr;
  }
}

HRESULT LoadIconWithScaleDown(HINSTANCE instance, const WCHAR *name, int width, int height, HICON *icon) {
  if (!icon || width <= 0 || height <= 0) return kInvalidArg;
  *icon = nullptr;
  if (!GuiReady()) return static_cast<HRESULT>(0x80070032);  // ERROR_NOT_SUPPORTED
  QImage image;
  if (IsSystemId(instance, name)) {
    HICON system = SystemIcon(name);
    // Scales a copy, so the caller gets an unshared icon to destroy while the cached one stays as
    // it was.
    if (system) image = system->image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  } else {
    image = LoadIconImage(instance, name, width, height, true);
  }
  // A missing resource and one that cannot be decoded both end here, with *icon still null.
  if (image.isNull()) return static_cast<HRESULT>(0x80070715);  // ERROR_RESOURCE_TYPE_NOT_FOUND
  *icon = Make(image, false, -1, QPoint(), false);
  return 0;
}
