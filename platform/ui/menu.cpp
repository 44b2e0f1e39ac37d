// Menus as objects every copy of the layer shares, popups on QMenu, and the
// system menu that Alt+Space opens.
#include "platform/ui/menu.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <algorithm>
#include <cstring>

#include "platform/resource_formats.h"
#include "platform/ui/ui_internal.h"

namespace oraui {

namespace {

// Keeps each menu as a QObject record under one holder object of the application; the handle given
// out is that record's QObject pointer. The public calls pass a handle through Valid, which finds
// it among the holder's children before it reads the record, then use Find to reach an item by
// position or by command. TrackPopupMenuEx mirrors a record as a PopupMenu, tells the owner window
// what happens while the popup's loop runs, and at the end returns or posts the chosen id. One
// Tracking value on its stack is shared by the popup and its submenus, so they must be gone before
// the call returns.
constexpr const char *kHolderName = "oratelMenus";
constexpr const char *kSystemMenuProperty = "oratelSystemMenu";
// FromFlags splits MF_ flags with these two masks. MF_POPUP and MF_BYPOSITION are in neither, so
// they are not stored: MF_POPUP | MF_GRAYED leaves type 0 and state MF_GRAYED.
constexpr UINT kStateBits = MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_HILITE | MF_DEFAULT;
constexpr UINT kTypeBits = MF_BITMAP | MF_MENUBARBREAK | MF_MENUBREAK | MF_OWNERDRAW | MF_SEPARATOR;

struct Item {
  UINT type = 0, state = 0, id = 0;
  std::u16string text;
  // Kept as a handle, not a record pointer: the submenu may be destroyed on its own, so it goes
  // through Valid before its record is read.
  HMENU sub = nullptr;
  ULONG_PTR data = 0;
};

// A menu's record. Its layout is the same in every copy (one source).
class MenuRecord : public QObject {
 public:
  static constexpr uint32_t kMagic = 0x4F524D4E;  // "ORMN"
  uint32_t magic = kMagic;
  bool popup = false;
  bool system = false;
  QPointer<QWidget> systemOf;  // the window whose system menu this is
  std::vector<Item> items;
};

// Menus are children of one object of the application, whichever copy
// made them, so that a handle is checked without being read.
QObject *Holder(bool make) {
  QCoreApplication *app = QCoreApplication::instance();
  if (!app) return nullptr;
  // Found by name among the application's direct children, so a second copy of this code finds the
  // holder the first one made instead of starting its own.
  QObject *h = app->findChild<QObject *>(kHolderName, Qt::FindDirectChildrenOnly);
  if (!h && make) {
    h = new QObject(app);
    h->setObjectName(kHolderName);
  }
  return h;
}

MenuRecord *Valid(HMENU menu) {
  if (!menu || !OnUiThread()) return nullptr;
  QObject *h = Holder(false);
  // The handle is only compared with the addresses of living records here. A stale or foreign
  // value drops out before anything is read through it.
  if (!h || !h->children().contains(static_cast<QObject *>(menu))) return nullptr;
  auto *m = static_cast<MenuRecord *>(static_cast<QObject *>(menu));
  if (m->magic != MenuRecord::kMagic) return nullptr;
  // A system menu goes with its window (the widget itself is freed later).
  if (m->system && (!m->systemOf || !RecordOf(HandleOf(m->systemOf)))) return nullptr;
  return m;
}

// Valid for the calls that report failure: a bad handle also sets ERROR_INVALID_MENU_HANDLE.
// IsMenu and the internal lookups use Valid itself and leave the last error alone.
MenuRecord *Checked(HMENU menu) {
  if (!UiReady()) return nullptr;
  MenuRecord *m = Valid(menu);
  if (!m) SetLastError(ERROR_INVALID_MENU_HANDLE);
  return m;
}

HMENU Make(bool popup) {
  if (!UiReady()) return nullptr;
  auto *m = new MenuRecord;
  m->popup = popup;
  // Being a child of the holder is what makes the handle pass Valid, so the record counts as a
  // menu only from here on.
  m->setParent(Holder(true));
  return static_cast<QObject *>(m);
}

void Destroy(MenuRecord *m, int depth) {
  // The record is invalidated and detached before its submenus are visited. If A holds B and B
  // holds A, destroying A reaches B, whose item A no longer passes Valid, so the recursion ends
  // and A is deleted once. A submenu listed twice is likewise gone from the holder by its second
  // turn.
  m->magic = 0;
  m->setParent(nullptr);
  for (Item &i : m->items)
    if (MenuRecord *sub = depth < kMenuDepthLimit ? Valid(i.sub) : nullptr) Destroy(sub, depth + 1);
  delete m;
}

// Names an item by menu and index, so it holds only until that menu's item list changes.
struct Found {
  MenuRecord *menu = nullptr;
  size_t index = 0;
  Item &item() const { return menu->items[index]; }
};

// By position, or by command through the submenus (a popup's own id last).
bool Find(MenuRecord *m, UINT item, UINT flags, Found &f, int depth = 0) {
  // A position counts only in the menu given; submenus are not entered.
  if (flags & MF_BYPOSITION) {
    if (item >= m->items.size()) return false;
    f = Found{m, item};
    return true;
  }
  // Depth first in item order, and the first match wins. With a popup of id 5 that contains a
  // command 5, looking for 5 gives the inner command. The depth limit ends the search when menus
  // contain each other.
  for (size_t i = 0; i < m->items.size(); ++i) {
    Item &it = m->items[i];
    // Separators are passed over because they too carry an id, often 0, which would otherwise
    // answer a search for command 0.
    if (!it.sub && !(it.type & MF_SEPARATOR) && it.id == item) {
      f = Found{m, i};
      return true;
    }
    if (MenuRecord *sub = depth < kMenuDepthLimit ? Valid(it.sub) : nullptr) {
      if (Find(sub, item, flags, f, depth + 1)) return true;
      if (it.id == item) {
        f = Found{m, i};
        return true;
      }
    }
  }
  return false;
}

// Tells the two failures apart for the caller: ERROR_INVALID_MENU_HANDLE for the menu,
// ERROR_MENU_ITEM_NOT_FOUND for the item.
bool FindChecked(HMENU menu, UINT item, UINT flags, Found &f) {
  MenuRecord *m = Checked(menu);
  if (!m) return false;
  if (!Find(m, item, flags, f)) {
    SetLastError(ERROR_MENU_ITEM_NOT_FOUND);
    return false;
  }
  return true;
}

std::u16string Text(const WCHAR *t) { return t ? std::u16string(t) : std::u16string(); }

// Fills an item from MF_ flags; false for a popup that is no menu.
bool FromFlags(Item &it, UINT flags, UINT_PTR item, const WCHAR *text, bool keepText) {
  // The submenu is checked before anything is written, so on failure the item is as it was.
  HMENU sub = nullptr;
  if (flags & MF_POPUP) {
    sub = reinterpret_cast<HMENU>(item);
    if (!Valid(sub)) {
      SetLastError(ERROR_INVALID_MENU_HANDLE);
      return false;
    }
  }
  // Type and state are replaced, not merged: an item modified without MF_CHECKED loses its check
  // mark.
  it.type = flags & kTypeBits;
  it.state = flags & kStateBits;
  it.sub = sub;
  // For a popup the argument is the handle, so the id stays: 0 in a new item, the former id in a
  // modified one.
  if (!sub) it.id = static_cast<UINT>(item);
  // With MF_BITMAP or MF_OWNERDRAW the text argument need not point to a string, so it is not
  // read.
  if (!(flags & (MF_SEPARATOR | MF_BITMAP | MF_OWNERDRAW)) && !(keepText && !text)) it.text = Text(text);
  if (flags & MF_SEPARATOR) it.text.clear();
  return true;
}

// Copies a parsed template into the menu, making a submenu record for each popup and filling it
// before its item is added to the parent. False means that a record could not be made.
bool Build(MenuRecord *m, const std::vector<MenuItem> &items) {
  for (const MenuItem &t : items) {
    Item it;
    it.type = t.type;
    it.state = t.state;
    it.id = t.id;
    it.text = t.text;
    if (t.popup) {
      it.sub = Make(true);
      if (!it.sub || !Build(Valid(it.sub), t.items)) return false;
    }
    m->items.push_back(std::move(it));
  }
  return true;
}

// ---- popups -------------------------------------------------------------------------------

struct Tracking {
  HWND owner = nullptr;
  UINT flags = 0;
  bool system = false;
  // Whether the latest input was the mouse or a key; it decides MF_MOUSESELECT in WM_MENUSELECT.
  bool mouse = false;
  bool idleSent = false;
  // 0 stands for no choice, so an item whose id is 0 is reported as if nothing had been chosen.
  UINT chosen = 0;
};
// Points to the local state of the running TrackPopupMenuEx, null otherwise; a second call made
// meanwhile is refused.
Tracking *g_tracking = nullptr;

// One level of a shown menu. It holds the handle, not the record, and looks it up again at each
// use, because the owner may change or destroy the menu while the popup is open.
class PopupMenu : public QMenu {
 public:
  PopupMenu(QWidget *parent, HMENU menu, int position, Tracking *t)
      : QMenu(parent), menu_(menu), position_(position), t_(t) {
    // EndMenu knows these popups from other Qt popups by this property.
    setProperty("oratelPopup", true);
    connect(this, &QMenu::aboutToShow, this, [this] {
      if (filled_) return;  // the first popup was filled before it was placed
      Init();
    });
    // Forgetting the fill makes a submenu that is opened again send WM_INITMENUPOPUP again and
    // rebuild its items.
    connect(this, &QMenu::aboutToHide, this, [this] { filled_ = false; });
    connect(this, &QMenu::hovered, this, [this](QAction *a) { Selected(a); });
  }

  // WM_INITMENUPOPUP, then the items as they are now.
  void Init() {
    // The owner is told before Fill, so items it adds, checks or grays in its handler appear in
    // this popup.
    Dispatch(t_->owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu_),
             MAKELPARAM(position_, t_->system ? 1 : 0));
    Fill();
  }

 protected:
  void mouseMoveEvent(QMouseEvent *e) override {
    // Set ahead of the base handler, which may emit hovered and so send a WM_MENUSELECT that reads
    // the flag.
    t_->mouse = true;
    QMenu::mouseMoveEvent(e);
  }
  void keyPressEvent(QKeyEvent *e) override {
    t_->mouse = false;
    QMenu::keyPressEvent(e);
  }
  void mouseReleaseEvent(QMouseEvent *e) override {
    // Dropping the release keeps QMenu from triggering the item under the pointer.
    if (e->button() == Qt::RightButton && !(t_->flags & TPM_RIGHTBUTTON)) return;
    QMenu::mouseReleaseEvent(e);
  }

 private:
  void Fill() {
    filled_ = true;
    // clear() does not delete submenus, so the popups of an earlier fill are released here.
    for (QMenu *old : subs_)
      if (old) old->deleteLater();
    subs_.clear();
    clear();
    // The menu may have been destroyed by the WM_INITMENUPOPUP handler; the popup then stays
    // empty.
    MenuRecord *m = Valid(menu_);
    if (!m) return;
    for (size_t i = 0; i < m->items.size(); ++i) {
      const Item &it = m->items[i];
      if (it.type & MF_SEPARATOR) {
        addSeparator();
        continue;
      }
      QString text = QString::fromUtf16(it.text.data(), static_cast<int>(it.text.size()));
      QAction *a;
      if (Valid(it.sub)) {
        auto *sub = new PopupMenu(this, it.sub, static_cast<int>(i), t_);
        subs_.push_back(sub);
        a = addMenu(sub);
        a->setText(text);
      } else {
        a = addAction(text);
        // Only items without a valid submenu get data; the triggered handler in TrackPopupMenuEx
        // takes an id only from an action that has it.
        a->setData(it.id);
      }
      // The index in the record, separators counted, so that Selected finds the same item: in
      // Open, separator, Exit, the last one carries 2.
      a->setProperty("oratelIndex", static_cast<int>(i));
      if (it.state & MF_CHECKED) {
        a->setCheckable(true);
        a->setChecked(true);
      }
      a->setEnabled(!(it.state & (MF_GRAYED | MF_DISABLED)));
      if (it.state & MF_DEFAULT) {
        QFont f = a->font();
        f.setBold(true);
        a->setFont(f);
      }
    }
  }

  // Sends WM_MENUSELECT for the highlighted item. Qt emits hovered on the parent menus too, so
  // without the first test each open level would report the same move.
  void Selected(QAction *a) {
    if (!actions().contains(a)) return;  // a submenu's own
    MenuRecord *m = Valid(menu_);
    int index = a->property("oratelIndex").toInt();
    // The record may have shrunk since the popup was filled, so the stored index is checked
    // against its present size.
    if (!m || index < 0 || static_cast<size_t>(index) >= m->items.size()) return;
    const Item &it = m->items[index];
    UINT flags = MF_HILITE | (it.state & (MF_CHECKED | MF_GRAYED | MF_DISABLED | MF_DEFAULT));
    if (it.sub) flags |= MF_POPUP;
    if (t_->system) flags |= MF_SYSMENU;
    if (t_->mouse) flags |= MF_MOUSESELECT;
    // The low word is the position for a popup item, the id for others. A checked command 100
    // under the mouse gives 100 with flags MF_HILITE | MF_CHECKED | MF_MOUSESELECT, 0x8088.
    UINT low = it.sub ? static_cast<UINT>(index) : it.id;
    Dispatch(t_->owner, WM_MENUSELECT, MAKELPARAM(low, flags), reinterpret_cast<LPARAM>(menu_));
  }

  HMENU menu_;
  int position_;
  Tracking *t_;
  bool filled_ = false;
  std::vector<QPointer<QMenu>> subs_;
};

bool Intersects(const QRect &a, const RECT &b) {
  // Both rectangles end before their far edge, so touching is no overlap: a popup from 0 with
  // width 100 clears a rectangle that starts at 100. QRect::right() is one less than that edge,
  // hence left plus width.
  return a.left() < b.right && b.left < a.left() + a.width() && a.top() < b.bottom &&
         b.top < a.top() + a.height();
}

// Where the popup goes: aligned on the point, flipped to stay on the
// screen, and moved off the excluded rectangle (below or above it with
// TPM_VERTICAL, else right or left of it).
QPoint Place(QSize size, int x, int y, UINT flags, const RECT *exclude) {
  QScreen *screen = QGuiApplication::screenAt(QPoint(x, y));
  if (!screen) screen = QGuiApplication::primaryScreen();
  // The whole screen, panels included. Without any screen, a square of 32768 at the origin stands
  // in.
  QRect area = screen ? screen->geometry() : QRect(0, 0, 1 << 15, 1 << 15);
  int w = size.width(), h = size.height();
  int left = (flags & TPM_RIGHTALIGN) ? x - w : (flags & TPM_CENTERALIGN) ? x - w / 2 : x;
  int top = (flags & TPM_BOTTOMALIGN) ? y - h : (flags & TPM_VCENTERALIGN) ? y - h / 2 : y;
  // QRect's right and bottom are inclusive, hence the + 1. On a screen 1920 wide, a popup of width
  // 200 at x 1850 would end at 2050, so it flips to end at x and starts at 1650.
  if (left + w > area.right() + 1) left = x - w;
  if (top + h > area.bottom() + 1) top = y - h;
  // Tested after the flips, on the position they gave. With TPM_VERTICAL, a rectangle from 1000 to
  // 1040, a popup 100 high and a screen 1080 high, 1140 does not fit below, so the top becomes
  // 900.
  if (exclude && Intersects(QRect(left, top, w, h), *exclude)) {
    if (flags & TPM_VERTICAL)
      top = exclude->bottom + h <= area.bottom() + 1 ? exclude->bottom : exclude->top - h;
    else
      left = exclude->right + w <= area.right() + 1 ? exclude->right : exclude->left - w;
  }
  // Staying on the screen comes last and wins over the excluded rectangle. The inner max keeps the
  // upper bound from falling under the lower one, as std::clamp requires; a popup wider than the
  // screen starts at its left edge.
  left = std::clamp(left, area.left(), std::max(area.left(), area.right() + 1 - w));
  top = std::clamp(top, area.top(), std::max(area.top(), area.bottom() + 1 - h));
  return QPoint(left, top);
}

void Enable(MenuRecord *m, UINT command, bool on) {
  Found f;
  // A command the program has removed from its system menu is passed over without an error.
  if (Find(m, command, MF_BYCOMMAND, f))
    f.item().state = (f.item().state & ~(MF_GRAYED | MF_DISABLED)) | (on ? 0 : MF_GRAYED);
}

}  // namespace

// Alt+Space on a top-level window opens its system menu at the client's
// top-left; a child hands the key to its top-level window.
LRESULT KeyMenu(HWND window, LPARAM character) {
  if (!RecordOf(window)) return 0;
  QWidget *w = WidgetOf(window);
  if (!w->isWindow()) {
    QWidget *top = w->window();
    // Sent on as SC_KEYMENU with the same character, so the top-level window's own handling of
    // WM_SYSCOMMAND decides what happens.
    return RecordOf(HandleOf(top)) ? Dispatch(HandleOf(top), WM_SYSCOMMAND, SC_KEYMENU, character) : 0;
  }
  if (character != u' ') return 0;
  HMENU menu = GetSystemMenu(window, FALSE);
  POINT origin{0, 0};
  if (!menu || !ClientToScreen(window, &origin)) return 0;
  // Without TPM_RETURNCMD the choice is posted to the window as WM_SYSCOMMAND, so the result is
  // not needed here.
  TrackPopupMenuEx(menu, TPM_LEFTALIGN | TPM_TOPALIGN, origin.x, origin.y, window, nullptr);
  return 0;
}

}  // namespace oraui

using namespace oraui;

HMENU CreateMenu() { return Make(false); }
HMENU CreatePopupMenu() { return Make(true); }

BOOL DestroyMenu(HMENU menu) {
  MenuRecord *m = Checked(menu);
  if (!m) return FALSE;
  // Only a system menu has systemOf. Clearing the window's property lets the next GetSystemMenu
  // build a new menu.
  if (m->systemOf) m->systemOf->setProperty(kSystemMenuProperty, QVariant());
  Destroy(m, 0);
  return TRUE;
}

BOOL IsMenu(HMENU menu) { return Valid(menu) != nullptr; }

HMENU LoadMenuIndirectW(const void *menuTemplate, size_t size) {
  if (!UiReady()) return nullptr;
  MenuTemplate t;
  if (!menuTemplate || !ReadMenuTemplate(menuTemplate, size, t)) {
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return nullptr;
  }
  HMENU menu = Make(false);
  if (!Build(Valid(menu), t.items)) {
    DestroyMenu(menu);
    // Set after DestroyMenu, so that nothing the cleanup does replaces this error.
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  return menu;
}

BOOL AppendMenuW(HMENU menu, UINT flags, UINT_PTR item, const WCHAR *text) {
  MenuRecord *m = Checked(menu);
  if (!m) return FALSE;
  // Built apart from the menu, so a bad submenu handle leaves the menu unchanged.
  Item it;
  if (!FromFlags(it, flags, item, text, false)) return FALSE;
  m->items.push_back(std::move(it));
  return TRUE;
}

BOOL InsertMenuItemW(HMENU menu, UINT item, BOOL byPosition, const MENUITEMINFOW *info) {
  MenuRecord *m = Checked(menu);
  if (!m) return FALSE;
  if (!info || info->cbSize != sizeof(MENUITEMINFOW)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  Item it;
  // Fields whose mask bit is missing keep the defaults of a new Item. Type and state are stored
  // unconverted, so the MF_ tests elsewhere rely on the MFT_ and MFS_ values agreeing with them.
  if (info->fMask & (MIIM_TYPE | MIIM_FTYPE)) it.type = info->fType;
  if ((info->fMask & MIIM_STRING) ||
      ((info->fMask & MIIM_TYPE) && !(info->fType & (MFT_SEPARATOR | MFT_BITMAP))))
    it.text = Text(info->dwTypeData);
  if (info->fMask & MIIM_STATE) it.state = info->fState;
  if (info->fMask & MIIM_ID) it.id = info->wID;
  if (info->fMask & MIIM_DATA) it.data = info->dwItemData;
  if ((info->fMask & MIIM_SUBMENU) && info->hSubMenu) {
    if (!Valid(info->hSubMenu)) {
      SetLastError(ERROR_INVALID_MENU_HANDLE);
      return FALSE;
    }
    it.sub = info->hSubMenu;
  }
  // Before the item named; past the end (or an unknown command): appended.
  MenuRecord *into = m;
  // By command the match may lie in a submenu, and the new item then goes into that submenu.
  // Position 3 in a menu of three items finds nothing and so appends at the end.
  size_t at = m->items.size();
  Found f;
  if (Find(m, item, byPosition ? MF_BYPOSITION : MF_BYCOMMAND, f)) {
    into = f.menu;
    at = f.index;
  }
  into->items.insert(into->items.begin() + static_cast<std::ptrdiff_t>(at), std::move(it));
  return TRUE;
}

BOOL ModifyMenuW(HMENU menu, UINT position, UINT flags, UINT_PTR item, const WCHAR *text) {
  Found f;
  if (!FindChecked(menu, position, flags & MF_BYPOSITION, f)) return FALSE;
  // Works on a copy: a failure leaves the item untouched, and what FromFlags does not set, such as
  // the item data, is carried over.
  Item it = f.item();
  if (!FromFlags(it, flags & ~MF_BYPOSITION, item, text, (flags & MF_POPUP) != 0)) return FALSE;
  f.item() = std::move(it);
  return TRUE;
}

DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags) {
  Found f;
  if (!FindChecked(menu, item, flags & MF_BYPOSITION, f)) return static_cast<DWORD>(-1);
  DWORD previous = f.item().state & MF_CHECKED;
  // Only the check bit is taken from the flags; other state stays. MF_UNCHECKED is 0, so leaving
  // out MF_CHECKED clears the mark.
  f.item().state = (f.item().state & ~MF_CHECKED) | (flags & MF_CHECKED);
  return previous;
}

BOOL EnableMenuItem(HMENU menu, UINT item, UINT flags) {
  Found f;
  if (!FindChecked(menu, item, flags & MF_BYPOSITION, f)) return -1;
  BOOL previous = static_cast<BOOL>(f.item().state & (MF_GRAYED | MF_DISABLED));
  // Both bits are replaced together. An item with MF_CHECKED | MF_GRAYED, given MF_ENABLED (0),
  // keeps MF_CHECKED, and the call returns 1.
  f.item().state = (f.item().state & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
  return previous;
}

int GetMenuItemCount(HMENU menu) {
  MenuRecord *m = Checked(menu);
  return m ? static_cast<int>(m->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int position) {
  MenuRecord *m = Checked(menu);
  if (!m || position < 0 || static_cast<size_t>(position) >= m->items.size() || m->items[position].sub)
    return static_cast<UINT>(-1);
  return m->items[position].id;
}

HMENU GetSubMenu(HMENU menu, int position) {
  MenuRecord *m = Checked(menu);
  if (!m || position < 0 || static_cast<size_t>(position) >= m->items.size()) return nullptr;
  return Valid(m->items[position].sub) ? m->items[position].sub : nullptr;
}

int GetMenuStringW(HMENU menu, UINT item, WCHAR *buffer, int size, UINT flags) {
  Found f;
  if (!FindChecked(menu, item, flags & MF_BYPOSITION, f)) return 0;
  const std::u16string &t = f.item().text;
  if (!buffer) return static_cast<int>(t.size());
  if (size <= 0) return 0;
  // One place is kept for the terminator: a text of 10 in a buffer of 5 gives 4 characters and a
  // null, and returns 4.
  int n = std::min<int>(static_cast<int>(t.size()), size - 1);
  std::memcpy(buffer, t.data(), n * sizeof(WCHAR));
  buffer[n] = 0;
  return n;
}

UINT GetMenuDefaultItem(HMENU menu, UINT byPosition, UINT flags) {
  MenuRecord *m = Checked(menu);
  for (int depth = 0; m && depth < kMenuDepthLimit; ++depth) {
    size_t i = 0;
    while (i < m->items.size() && !(m->items[i].state & MF_DEFAULT)) ++i;
    // The first item marked MF_DEFAULT is the one considered; later marks are not looked at.
    if (i == m->items.size()) break;
    const Item &it = m->items[i];
    if ((it.state & (MF_GRAYED | MF_DISABLED)) && !(flags & GMDI_USEDISABLED)) break;
    MenuRecord *sub = Valid(it.sub);
    // A submenu is entered only if it has a default of its own to give; otherwise the popup item
    // itself is the answer. A position returned from inside counts within that submenu.
    if ((flags & GMDI_GOINTOPOPUPS) && sub && GetMenuDefaultItem(it.sub, byPosition, flags) != UINT(-1)) {
      m = sub;
      continue;
    }
    return byPosition ? static_cast<UINT>(i) : it.id;
  }
  return static_cast<UINT>(-1);
}

HMENU GetSystemMenu(HWND window, BOOL revert) {
  if (!CheckedRecord(window)) return nullptr;
  QWidget *w = WidgetOf(window);
  if (!w->isWindow()) return nullptr;
  // The handle is kept as a property of the widget, so each copy of this code finds the same
  // system menu.
  HMENU existing = w->property(kSystemMenuProperty).value<QObject *>();
  if (!Valid(existing)) existing = nullptr;
  if (revert) {
    if (existing) DestroyMenu(existing);
    return nullptr;
  }
  if (existing) return existing;
  HMENU menu = Make(true);
  MenuRecord *m = Valid(menu);
  // Both fields are set before the first AppendMenuW, which checks the handle again: a system menu
  // without its window does not pass Valid.
  m->system = true;
  m->systemOf = w;
  AppendMenuW(menu, MF_STRING, SC_RESTORE, u"&Restore");
  AppendMenuW(menu, MF_STRING, SC_MOVE, u"&Move");
  AppendMenuW(menu, MF_STRING, SC_SIZE, u"&Size");
  AppendMenuW(menu, MF_STRING, SC_MINIMIZE, u"Mi&nimize");
  AppendMenuW(menu, MF_STRING, SC_MAXIMIZE, u"Ma&ximize");
  AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(menu, MF_STRING | MF_DEFAULT, SC_CLOSE, u"&Close\tAlt+F4");
  // Qt's own functions, so the menu goes with its window whichever copy
  // made it.
  QObject::connect(w, &QObject::destroyed, m, &QObject::deleteLater);
  w->setProperty(kSystemMenuProperty, QVariant::fromValue(static_cast<QObject *>(m)));
  return menu;
}

BOOL TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND owner, const TPMPARAMS *params) {
  MenuRecord *m = Checked(menu);
  if (!m) return FALSE;
  if (!CheckedRecord(owner)) return FALSE;
  // g_tracking covers a call that is still running here; the Qt test covers popups opened by
  // anyone else in the application.
  if (g_tracking || QApplication::activePopupWidget()) {
    SetLastError(ERROR_POPUP_ALREADY_ACTIVE);
    return FALSE;
  }
  Tracking t;
  t.owner = owner;
  t.flags = flags;
  t.system = m->system;
  if (m->system) {
    QWidget *w = m->systemOf;
    // Refreshed at each opening, as the window's state may have changed: for a maximized window
    // Restore and Minimize are enabled and Maximize is grayed.
    bool changed = w->isMinimized() || w->isMaximized();
    Enable(m, SC_RESTORE, changed);
    Enable(m, SC_MINIMIZE, !w->isMinimized());
    Enable(m, SC_MAXIMIZE, !w->isMaximized());
  }
  g_tracking = &t;
  auto *popup = new PopupMenu(nullptr, menu, 0, &t);
  QPointer<PopupMenu> alive(popup);
  // Filled ahead of exec because Place needs the size of the finished popup; filled_ then keeps
  // aboutToShow from doing it twice.
  popup->Init();
  QPoint at = Place(popup->sizeHint(), x, y, flags, params ? &params->rcExclude : nullptr);
  // Qt also emits triggered on the first popup for actions of its submenus, so this one connection
  // catches a choice at any level.
  QObject::connect(popup, &QMenu::triggered, popup, [&t](QAction *a) {
    if (a->data().isValid()) t.chosen = a->data().toUInt();
  });
  QMetaObject::Connection idle = QObject::connect(
      QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, popup, [&t, alive] {
        if (t.idleSent || !alive) return;
        t.idleSent = true;  // once for each pause
        Dispatch(t.owner, WM_ENTERIDLE, MSGF_MENU,
                 reinterpret_cast<LPARAM>(static_cast<QWidget *>(alive.data())));
      });
  QMetaObject::Connection awake =
      QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake, popup,
                       [&t] { t.idleSent = false; });
  popup->exec(at);
  QObject::disconnect(idle);
  QObject::disconnect(awake);
  // The popup and its submenus hold the address of t, so they are deleted before it goes out of
  // scope. The QPointer makes this a no-op if the popup is already gone.
  delete alive.data();
  // Cleared before the closing WM_MENUSELECT, so a popup opened by that handler is not refused on
  // its account.
  g_tracking = nullptr;
  // The owner may have been destroyed while the loop ran, and again by this message, so it is
  // looked up before each use.
  if (RecordOf(owner)) Dispatch(owner, WM_MENUSELECT, MAKELPARAM(0, 0xFFFF), 0);
  UINT chosen = t.chosen;
  if (flags & TPM_RETURNCMD) return static_cast<BOOL>(chosen);
  // Posted, so the owner handles the command after this call has returned. t.system was saved at
  // the start because the menu may be gone by now.
  if (chosen && !(flags & TPM_NONOTIFY) && RecordOf(owner))
    PostMessageW(owner, t.system ? WM_SYSCOMMAND : WM_COMMAND, chosen, 0);
  return TRUE;
}

BOOL EndMenu() {
  if (!OnUiThread()) return FALSE;
  QWidget *open = QApplication::activePopupWidget();
  if (!open || !open->property("oratelPopup").toBool()) return FALSE;
  // Closing the first popup closes its submenus.
  while (auto *parent = qobject_cast<QMenu *>(open->parentWidget())) open = parent;
  // Ends the exec in TrackPopupMenuEx without triggering an item, so chosen stays 0.
  open->close();
  return TRUE;
}
