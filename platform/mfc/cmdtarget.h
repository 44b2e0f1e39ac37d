// Command targets and message maps. A class's map is a table of entries,
// each naming a message (or a command, notification or update) and a small
// function that calls the class's handler with the message's parts; the
// tables chain to the base class's. Commands are routed through OnCmdMsg.
#pragma once

#include "platform/mfc/afxtypes.h"
#include "platform/mfc/object.h"

class CCmdTarget;
class CCmdUI;
class CWnd;
class CMenu;  // the menu classes come with the menus of the window layer

// What a handler is called with.
struct AFX_CALL {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  UINT nID;          // commands, updates and notifications
  void *pExtra;      // CCmdUI * of an update, NMHDR * of a notification
  LRESULT *pResult;  // of a notification
  LRESULT result;    // of a message
};
// FALSE: the entry let the message go on (the _EX forms).
using AFX_PMSG = BOOL (*)(CCmdTarget *target, AFX_CALL &call);

struct AFX_MSGMAP_ENTRY {
  UINT nMessage;  // 0xC000 with pRegistered: a registered message
  UINT nCode;     // notification or command code
  UINT nID;       // first command or control id
  UINT nLastID;   // last id of a range
  const UINT *pRegistered;
  AFX_PMSG pfn;
};

struct AFX_MSGMAP {
  const AFX_MSGMAP *(*pfnGetBaseMap)();
  const AFX_MSGMAP_ENTRY *lpEntries;
};

// Codes of OnCmdMsg besides control notifications.
constexpr int CN_COMMAND = 0;
constexpr int CN_UPDATE_COMMAND_UI = -1;
constexpr UINT ORA_REGISTERED_MESSAGE = 0xC000;

// Filled by OnCmdMsg when asked only whether a handler exists.
struct AFX_CMDHANDLERINFO {
  CCmdTarget *pTarget;
  const AFX_MSGMAP_ENTRY *pEntry;
};

// A notification's parts for OnCmdMsg (code MAKELONG(code, WM_NOTIFY)).
struct AFX_NOTIFY {
  LRESULT *pResult;
  NMHDR *pNMHDR;
};

class CCmdTarget : public CObject {
  DECLARE_DYNAMIC(CCmdTarget)
 public:
  CCmdTarget() = default;
  // Finds the handler of a command (code CN_COMMAND or a control's
  // notification code), an update (CN_UPDATE_COMMAND_UI, pExtra the CCmdUI)
  // or a notification (MAKELONG(code, WM_NOTIFY), pExtra an AFX_NOTIFY) in
  // this object's map and calls it. With pHandlerInfo it only looks and
  // fills it in. TRUE when handled.
  virtual BOOL OnCmdMsg(UINT nID, int nCode, void *pExtra, AFX_CMDHANDLERINFO *pHandlerInfo);

 protected:
  static const AFX_MSGMAP *GetThisMessageMap();
  virtual const AFX_MSGMAP *GetMessageMap() const;
  // The first entry of the map chain for a message, code and id.
  static const AFX_MSGMAP_ENTRY *FindEntry(const AFX_MSGMAP *map, UINT message, UINT code, UINT id);
  friend class CWnd;
};

// The state of one user-interface item (a menu item, a control of a bar or
// dialog) while the handlers of its command decide it. The base form sets
// a window (m_pOther); the menu form comes with the menus.
class CCmdUI {
 public:
  CCmdUI() = default;
  virtual ~CCmdUI() = default;
  virtual void Enable(BOOL on = TRUE);
  virtual void SetCheck(int check = 1);  // 0 clear, 1 checked, 2 indeterminate
  virtual void SetRadio(BOOL on = TRUE);
  virtual void SetText(const WCHAR *text);
  void ContinueRouting() { m_bContinueRouting = TRUE; }
  // Asks the target; without an update handler the item is enabled when
  // the target handles the command, and with bDisableIfNoHndler disabled
  // when it does not. TRUE when an update handler decided.
  BOOL DoUpdate(CCmdTarget *pTarget, BOOL bDisableIfNoHndler);

  UINT m_nID = 0;
  UINT m_nIndex = 0;
  CMenu *m_pMenu = nullptr;
  CMenu *m_pSubMenu = nullptr;
  CWnd *m_pOther = nullptr;
  UINT m_nIndexMax = 0;
  BOOL m_bEnableChanged = FALSE;
  BOOL m_bContinueRouting = FALSE;
};

#define DECLARE_MESSAGE_MAP()                   \
 protected:                                     \
  static const AFX_MSGMAP *GetThisMessageMap(); \
  const AFX_MSGMAP *GetMessageMap() const override;

#define ORA_BEGIN_MESSAGE_MAP_BODY(theClass, baseClass) \
  {                                                     \
    using ThisClass = theClass;                         \
    using TheBaseClass = baseClass;                     \
    static const AFX_MSGMAP_ENTRY _messageEntries[] = {
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                      \
  const AFX_MSGMAP *theClass::GetMessageMap() const { return GetThisMessageMap(); } \
  const AFX_MSGMAP *theClass::GetThisMessageMap() ORA_BEGIN_MESSAGE_MAP_BODY(theClass, baseClass)

#define BEGIN_TEMPLATE_MESSAGE_MAP(theClass, type_name, baseClass) \
  template <typename type_name>                                    \
  const AFX_MSGMAP *theClass<type_name>::GetMessageMap() const {   \
    return GetThisMessageMap();                                    \
  }                                                                \
  template <typename type_name>                                    \
  const AFX_MSGMAP *theClass<type_name>::GetThisMessageMap()       \
      ORA_BEGIN_MESSAGE_MAP_BODY(theClass<type_name>, baseClass)

#define END_MESSAGE_MAP()                                                                       \
  { 0, 0, 0, 0, nullptr, nullptr }                                                              \
  }                                                                                             \
  ;                                                                                             \
  static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]}; \
  return &messageMap;                                                                           \
  }

#define ORA_ENTRY(message, code, id, last, body)                  \
  {static_cast<UINT>(message),                                    \
   static_cast<UINT>(code),                                       \
   static_cast<UINT>(id),                                         \
   static_cast<UINT>(last),                                       \
   nullptr,                                                       \
   [](CCmdTarget *t_, AFX_CALL &c_) -> BOOL {                     \
     [[maybe_unused]] auto *self_ = static_cast<ThisClass *>(t_); \
     [[maybe_unused]] AFX_CALL &call_ = c_;                       \
     body                                                         \
   }},

// Commands and their updates.
#define ON_COMMAND(id, fn) ORA_ENTRY(WM_COMMAND, CN_COMMAND, id, id, self_->fn(); return TRUE;)
#define ON_COMMAND_EX(id, fn) ORA_ENTRY(WM_COMMAND, CN_COMMAND, id, id, return self_->fn(call_.nID);)
#define ON_COMMAND_RANGE(id, idLast, fn) \
  ORA_ENTRY(WM_COMMAND, CN_COMMAND, id, idLast, self_->fn(call_.nID); return TRUE;)
#define ON_UPDATE_COMMAND_UI(id, fn)                                                                  \
  ORA_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, id, id, self_->fn(static_cast<CCmdUI *>(call_.pExtra)); \
            return TRUE;)
#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, fn)                                                        \
  ORA_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, id, idLast, self_->fn(static_cast<CCmdUI *>(call_.pExtra)); \
            return TRUE;)
// Control notifications through WM_COMMAND, and their reflected forms that
// the control itself handles.
#define ON_CONTROL(code, id, fn) ORA_ENTRY(WM_COMMAND, code, id, id, self_->fn(); return TRUE;)
#define ON_CONTROL_RANGE(code, id, idLast, fn) \
  ORA_ENTRY(WM_COMMAND, code, id, idLast, self_->fn(call_.nID); return TRUE;)
#define ON_CONTROL_REFLECT(code, fn) \
  ORA_ENTRY(WM_COMMAND + WM_REFLECT_BASE, code, 0, 0, self_->fn(); return TRUE;)
#define ON_CONTROL_REFLECT_EX(code, fn) \
  ORA_ENTRY(WM_COMMAND + WM_REFLECT_BASE, code, 0, 0, return self_->fn();)
#define ON_BN_CLICKED(id, fn) ON_CONTROL(0, id, fn)
#define ON_CBN_SELCHANGE(id, fn) ON_CONTROL(1, id, fn)
// WM_NOTIFY.
#define ON_NOTIFY(code, id, fn)                                                                    \
  ORA_ENTRY(WM_NOTIFY, code, id, id, self_->fn(static_cast<NMHDR *>(call_.pExtra), call_.pResult); \
            return TRUE;)
#define ON_NOTIFY_RANGE(code, id, idLast, fn)                                        \
  ORA_ENTRY(WM_NOTIFY, code, id, idLast,                                             \
            self_->fn(call_.nID, static_cast<NMHDR *>(call_.pExtra), call_.pResult); \
            return TRUE;)
#define ON_NOTIFY_REFLECT(code, fn)                                       \
  ORA_ENTRY(WM_NOTIFY + WM_REFLECT_BASE, code, 0, 0,                      \
            self_->fn(static_cast<NMHDR *>(call_.pExtra), call_.pResult); \
            return TRUE;)
#define ON_NOTIFY_REFLECT_EX(code, fn)               \
  ORA_ENTRY(WM_NOTIFY + WM_REFLECT_BASE, code, 0, 0, \
            return self_->fn(static_cast<NMHDR *>(call_.pExtra), call_.pResult);)
// Any message: LRESULT fn(WPARAM, LPARAM).
#define ON_MESSAGE(message, fn) \
  ORA_ENTRY(message, 0, 0, 0, call_.result = self_->fn(call_.wParam, call_.lParam); return TRUE;)
#define ON_REGISTERED_MESSAGE(variable, fn)                                                 \
  {ORA_REGISTERED_MESSAGE, 0, 0, 0, &(variable), [](CCmdTarget *t_, AFX_CALL &c_) -> BOOL { \
     c_.result = static_cast<ThisClass *>(t_)->fn(c_.wParam, c_.lParam);                    \
     return TRUE;                                                                           \
   }},
