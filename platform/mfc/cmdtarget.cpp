/*
 * Sends commands and notifications to handlers listed in message maps, and updates menu items and
 * controls by the same route. OnCmdMsg splits a code into message, code and id, FindEntry searches
 * the maps from the object's own class towards the base, and the entry found is called. DoUpdate
 * sends a CCmdUI down that route, so a handler can call Enable, SetCheck or SetText on it.
 */
#include "platform/mfc/cmdtarget.h"

#include "platform/mfc/afxmenu.h"
#include "platform/mfc/wnd.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP *CCmdTarget::GetThisMessageMap() {
  // The null handler ends the list for FindEntry, and the null base getter in the map ends the
  // chain.
  static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr, nullptr}};
  static const AFX_MSGMAP map = {nullptr, entries};
  return &map;
}

const AFX_MSGMAP *CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

const AFX_MSGMAP_ENTRY *CCmdTarget::FindEntry(const AFX_MSGMAP *map, UINT message, UINT code, UINT id) {
  // The first match wins, so a derived class's entry hides the base's.
  for (; map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
    for (const AFX_MSGMAP_ENTRY *e = map->lpEntries; e->pfn; ++e) {
      bool same = e->nMessage == ORA_REGISTERED_MESSAGE && e->pRegistered ? *e->pRegistered == message
                                                                          : e->nMessage == message;
      if (same && e->nCode == code && id >= e->nID && id <= e->nLastID) return e;
    }
  }
  return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void *pExtra, AFX_CMDHANDLERINFO *pHandlerInfo) {
  UINT message = WM_COMMAND;
  UINT code = static_cast<UINT>(nCode);
  AFX_CALL call{};
  call.nID = nID;
  call.pExtra = pExtra;
  if (nCode != CN_UPDATE_COMMAND_UI) {
    UINT n = static_cast<UINT>(nCode);
    // The high word can carry the message and the low word the code: 0x004EFFFE is WM_NOTIFY with
    // code -2.
    UINT high = HIWORD(n);
    if (high == WM_NOTIFY || high == WM_NOTIFY + WM_REFLECT_BASE) {
      message = high;
      // Notification codes are negative 16-bit numbers, kept widened.
      code = static_cast<UINT>(static_cast<int>(static_cast<int16_t>(LOWORD(n))));
      auto *notify = static_cast<AFX_NOTIFY *>(pExtra);
      call.pExtra = notify ? notify->pNMHDR : nullptr;
      call.pResult = notify ? notify->pResult : nullptr;
      // Reflected messages are looked up under id 0; call.nID still holds the real id for the
      // handler.
      if (high != WM_NOTIFY) nID = 0;
    } else if (high == WM_COMMAND + WM_REFLECT_BASE) {
      message = high;
      code = LOWORD(n);
      nID = 0;
    }
  }
  const AFX_MSGMAP_ENTRY *e = FindEntry(GetMessageMap(), message, code, nID);
  if (!e) return FALSE;
  // With pHandlerInfo the call only asks: the handler is reported and not run.
  if (pHandlerInfo) {
    pHandlerInfo->pTarget = this;
    pHandlerInfo->pEntry = e;
    return TRUE;
  }
  call.message = message;
  return e->pfn(this, call);
}

// ---- CCmdUI --------------------------------------------------------------------------------

// Button messages, for the items that are controls.
namespace {
constexpr UINT kSetCheck = 0x00F1;  // BM_SETCHECK
}  // namespace

void CCmdUI::Enable(BOOL on) {
  if (m_pMenu) {
    // A popup's own item is left as it is; its items decide for themselves.
    if (!m_pSubMenu)
      ::EnableMenuItem(m_pMenu->m_hMenu, m_nIndex,
                       MF_BYPOSITION | (on ? MF_ENABLED : MF_DISABLED | MF_GRAYED));
    m_bEnableChanged = TRUE;
    return;
  }
  if (m_pOther && m_pOther->GetSafeHwnd()) {
    // Moving the focus off a control about to be disabled, as dialogs do.
    if (!on && ::GetFocus() == m_pOther->GetSafeHwnd()) ::SetFocus(::GetParent(m_pOther->GetSafeHwnd()));
    ::EnableWindow(m_pOther->GetSafeHwnd(), on);
  }
  m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int check) {
  if (m_pMenu) {
    if (!m_pSubMenu)
      ::CheckMenuItem(m_pMenu->m_hMenu, m_nIndex, MF_BYPOSITION | (check ? MF_CHECKED : MF_UNCHECKED));
    return;
  }
  // A control gets the number itself, so 2 can show a third state; a menu item knows only checked
  // or not.
  if (m_pOther && m_pOther->GetSafeHwnd()) m_pOther->SendMessage(kSetCheck, static_cast<WPARAM>(check), 0);
}

void CCmdUI::SetRadio(BOOL on) { SetCheck(on ? 1 : 0); }

void CCmdUI::SetText(const WCHAR *text) {
  if (m_pMenu) {
    if (m_pSubMenu) return;
    HMENU menu = m_pMenu->m_hMenu;
    // ModifyMenu sets the whole item: keep its check and enabled state.
    UINT checked = ::CheckMenuItem(menu, m_nIndex, MF_BYPOSITION | MF_UNCHECKED) & MF_CHECKED;
    // Both calls return the state from before their change, which is how the old flags are read;
    // ModifyMenuW then puts them back.
    UINT grayed = static_cast<UINT>(::EnableMenuItem(menu, m_nIndex, MF_BYPOSITION | MF_ENABLED)) &
                  (MF_GRAYED | MF_DISABLED);
    ::ModifyMenuW(menu, m_nIndex, MF_BYPOSITION | MF_STRING | checked | grayed, m_nID, text);
    return;
  }
  if (!m_pOther || !m_pOther->GetSafeHwnd()) return;
  CString now;
  m_pOther->GetWindowText(now);
  if (now != (text ? text : u"")) m_pOther->SetWindowText(text);
}

BOOL CCmdUI::DoUpdate(CCmdTarget *pTarget, BOOL bDisableIfNoHndler) {
  if (m_nID == 0 || !pTarget) return TRUE;  // separators and items without ids stay as they are
  m_bEnableChanged = FALSE;
  m_bContinueRouting = FALSE;
  BOOL handled = pTarget->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, nullptr);
  // A handler that set m_bContinueRouting has not settled the item, so the default below may still
  // apply.
  if (handled && !m_bContinueRouting) return TRUE;
  if (bDisableIfNoHndler && !m_bEnableChanged) {
    // Passing info makes this a question whether a handler for the command exists: the item is
    // enabled if so, disabled if not, and the command does not run.
    AFX_CMDHANDLERINFO info{};
    Enable(pTarget->OnCmdMsg(m_nID, CN_COMMAND, this, &info));
  }
  return handled;
}
