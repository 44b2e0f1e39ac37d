/*
 * Runs the application's thread: ties the platform's message loop to message translation and idle
 * work, keeps settings in the registry and answers the Afx functions from file-level globals. A
 * CWinApp registers itself when constructed, and AfxWinInit fills in the registered object, so it
 * has to exist by then. Inside Run the two hooks find it again through AfxGetThread. Profile calls
 * open a key under HKEY_CURRENT_USER for each call and need the names that SetRegistryKey stores.
 * ExitInstance writes the recent files back and returns the exit code.
 */
#include "platform/mfc/winapp.h"

#include <cstring>
#include <memory>

#include "platform/mfc/afxdc.h"
#include "platform/msgbox.h"
#include "platform/process.h"
#include "platform/resources.h"
#include "platform/ui/app.h"

namespace {

// The object constructed last, not owned. Its destructor clears the pointer only if it still
// refers to that object.
CWinApp *g_app = nullptr;
HINSTANCE g_instance = nullptr;
HINSTANCE g_resources = nullptr;
// Set once AfxSetResourceHandle has been called, so that a later AfxWinInit keeps the chosen
// handle.
bool g_resourcesSet = false;
std::vector<CString> g_arguments;
// Tells "arguments given, but none after the program name" apart from "never given"; only the
// latter falls back to m_lpCmdLine.
bool g_haveArguments = false;

// The low four bits of a box type hold the button set, the next four the icon: 0x24 is button set
// 4 with icon 0x20.
constexpr UINT kTypeMask = 0x0F;
constexpr UINT kIconMask = 0xF0;
constexpr UINT kOkCancel = 0x01;
constexpr UINT kYesNoCancel = 0x03;
constexpr UINT kIconQuestion = 0x20;
constexpr UINT kIconExclamation = 0x30;

// Joins the parts below Software, as in Software\key\profile\section. A null or empty section
// gives the application's own key.
std::u16string SectionPath(const WCHAR *key, const WCHAR *profile, const WCHAR *section) {
  std::u16string path = u"Software\\";
  path += key;
  path += u"\\";
  path += profile;
  if (section && *section) {
    path += u"\\";
    path += section;
  }
  return path;
}

// Closes the handle on whichever path the function returns. It is meant as a local owner: a copy
// would close the same handle twice.
struct Key {
  HKEY h = nullptr;
  ~Key() {
    if (h) RegCloseKey(h);
  }
};

}  // namespace

// ---- the loop's hooks ---------------------------------------------------------------------

BOOL OraPreTranslateHook(MSG *m) {
  CWinThread *t = AfxGetThread();
  if (!t) return FALSE;
  // Keeps the current message, from whose wParam ExitInstance later takes the exit code.
  t->m_msgCur = *m;
  // A message that counts starts a new round of idle work from 0. This comes before translation,
  // so a key used up as an accelerator still leads to an update of the commands.
  if (t->IsIdleMessage(m)) {
    t->m_bIdle = TRUE;
    t->m_nIdleCount = 0;
  }
  return t->PreTranslateMessage(m);
}

// The layer calls this each time its queue has emptied; the count is the
// thread's own, which only a message that counts sets back.
BOOL OraIdleHook(LONG) {
  CWinThread *t = AfxGetThread();
  // Once OnIdle has said it is finished, nothing runs until OraPreTranslateHook sets m_bIdle
  // again.
  if (!t || !t->m_bIdle) return FALSE;
  // The count is passed before it grows, so a CWinApp gets 0, answers TRUE, then gets 1, answers
  // FALSE and rests.
  if (!t->OnIdle(t->m_nIdleCount++)) t->m_bIdle = FALSE;
  return t->m_bIdle;
}

// ---- CWinThread ----------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)

int CWinThread::Run() {
  // Armed at the start, so the first idle round runs without waiting for a message.
  m_bIdle = TRUE;
  m_nIdleCount = 0;
  int code = RunMessageLoop();
  // Puts the loop's exit code where ExitInstance looks for it, whatever message was handled last.
  m_msgCur = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(code), 0, 0};
  return ExitInstance();
}

BOOL CWinThread::PreTranslateMessage(MSG *pMsg) {
  // A message posted to the thread has no window to walk up from.
  if (!pMsg->hwnd) return FALSE;
  CWnd *main = AfxGetMainWnd();
  // Asks the message's window and its parents up to the main window; the first to return TRUE uses
  // the message up.
  if (CWnd::WalkPreTranslateTree(AfxSafeHwnd(main), pMsg)) return TRUE;
  // A window outside the main window (a modeless dialog) still lets the
  // main window see its keys, for the accelerators.
  if (main && main->m_hWnd && CWnd::FromHandle(pMsg->hwnd)->GetTopLevelParent() != main &&
      CWnd::FromHandle(pMsg->hwnd)->GetTopLevelParent()->m_hWnd != main->m_hWnd)
    return main->PreTranslateMessage(pMsg);
  return FALSE;
}

BOOL CWinThread::IsIdleMessage(MSG *pMsg) {
  if (pMsg->message == WM_MOUSEMOVE) {
    POINT p{GET_X_LPARAM(pMsg->lParam), GET_Y_LPARAM(pMsg->lParam)};
    // A move to the same point right after another move does not count: (10,10) twice in a row
    // counts once. A different message in between makes the next move count again, since
    // m_nMsgLast has changed.
    bool same = m_nMsgLast == pMsg->message && p.x == m_ptCursorLast.x && p.y == m_ptCursorLast.y;
    m_ptCursorLast = p;
    m_nMsgLast = pMsg->message;
    return !same;
  }
  m_nMsgLast = pMsg->message;
  // Painting and system timers do not count; otherwise a repaint caused by an idle update could
  // start the next round of updates.
  return pMsg->message != WM_PAINT && pMsg->message != WM_SYSTIMER;
}

// Count 0 updates the commands, count 1 and above frees temporary objects. For 0 it already
// returns FALSE, so a caller that wants the cleanup has to ask for another round, as
// CWinApp::OnIdle does.
BOOL CWinThread::OnIdle(LONG lCount) {
  if (lCount <= 0) {
    CWnd *main = GetMainWnd();
    if (main && main->m_hWnd && IsWindow(main->m_hWnd) && main->IsWindowVisible()) {
      // The main window is called directly because the next call reaches only its descendants.
      AfxWndProc(main->m_hWnd, WM_IDLEUPDATECMDUI, TRUE, 0);
      main->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
    }
  }
  if (lCount >= 1) {
    // Temporary objects handed out by FromHandle end here, so such a pointer must not be kept past
    // the handling of a message.
    AfxDeleteTempMap();
    AfxDeleteTempGdiMaps();
  }
  return lCount < 0;
}

int CWinThread::ExitInstance() { return static_cast<int>(m_msgCur.wParam); }

// ---- CWinApp -------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

CWinApp::CWinApp(const WCHAR *lpszAppName) {
  if (lpszAppName) {
    appName_ = lpszAppName;
    // Points into appName_, so the name outlives the caller's string. Without a name AfxWinInit
    // chooses one later.
    m_pszAppName = appName_;
  }
  g_app = this;
}

CWinApp::~CWinApp() {
  if (g_app == this) g_app = nullptr;
}

int CWinApp::Run() {
  // Nothing to run without a main window.
  if (!m_pMainWnd) PostQuitMessage(0);
  return CWinThread::Run();
}

BOOL CWinApp::OnIdle(LONG lCount) {
  if (lCount <= 0) {
    CWinThread::OnIdle(lCount);
    // Asks for a second round, in which count 1 clears the temporary maps.
    return TRUE;
  }
  if (lCount == 1) CWinThread::OnIdle(lCount);
  return FALSE;
}

int CWinApp::ExitInstance() {
  // While unregistering nothing is written, since a write would create the application's keys
  // again.
  bool unregistering = m_pCmdInfo && m_pCmdInfo->m_nShellCommand == CCommandLineInfo::AppUnregister;
  if (profileLoaded_ && !unregistering) {
    // Goes through each slot up to the limit, not only the filled ones. With a limit of 4 and two
    // files, File1 and File2 are written and null deletes File3 and File4.
    for (UINT i = 0; i < maxRecent_; ++i) {
      CString entry;
      entry.Format(u"File%u", i + 1);
      WriteProfileString(u"Recent File List", entry, i < recent_.size() ? recent_[i].GetString() : nullptr);
    }
  }
  return CWinThread::ExitInstance();
}

void CWinApp::SetRegistryKey(const WCHAR *lpszRegistryKey) {
  // The public pointers refer to member copies, so both must be set again whenever a copy changes.
  registryKey_ = lpszRegistryKey;
  m_pszRegistryKey = registryKey_;
  // The framework's setter names the profile after the application.
  profileName_ = m_pszAppName ? m_pszAppName : u"";
  m_pszProfileName = profileName_;
}

void CWinApp::SetRegistryKey(UINT nIDRegistryKey) {
  CString key;
  key.LoadString(nIDRegistryKey);
  SetRegistryKey(key.GetString());
}

HKEY CWinApp::GetAppRegistryKey(bool create) { return GetSectionKey(u"", create); }

// The caller owns the returned key and has to close it. On failure the result is null and the
// reason is left in GetLastError.
HKEY CWinApp::GetSectionKey(const WCHAR *lpszSection, bool create) {
  if (!m_pszRegistryKey || !*m_pszRegistryKey || !m_pszProfileName || !*m_pszProfileName) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return nullptr;
  }
  std::u16string path = SectionPath(m_pszRegistryKey, m_pszProfileName, lpszSection);
  HKEY k = nullptr;
  // Readers pass false and get a read-only key that must already exist, so asking for a setting
  // leaves no empty keys behind.
  LONG r = create ? RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                    KEY_READ | KEY_WRITE, nullptr, &k, nullptr)
                  : RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &k);
  if (r != ERROR_SUCCESS) {
    SetLastError(static_cast<DWORD>(r));
    return nullptr;
  }
  return k;
}

UINT CWinApp::GetProfileInt(const WCHAR *lpszSection, const WCHAR *lpszEntry, int nDefault) {
  Key k{GetSectionKey(lpszSection, false)};
  if (!k.h) return static_cast<UINT>(nDefault);
  DWORD type = 0, value = 0, size = sizeof value;
  if (RegQueryValueExW(k.h, lpszEntry, nullptr, &type, reinterpret_cast<BYTE *>(&value), &size) !=
          ERROR_SUCCESS ||
      size != sizeof value)
    return static_cast<UINT>(nDefault);
  // Only four-byte numbers are accepted. A big-endian value is turned round: bytes 00 00 00 05
  // load as 0x05000000 and become 5. Other types give the default.
  if (type == REG_DWORD) return value;
  if (type == REG_DWORD_BIG_ENDIAN) return __builtin_bswap32(value);
  return static_cast<UINT>(nDefault);
}

BOOL CWinApp::WriteProfileInt(const WCHAR *lpszSection, const WCHAR *lpszEntry, int nValue) {
  Key k{GetSectionKey(lpszSection)};
  if (!k.h) return FALSE;
  // A negative number keeps its bits: -1 is stored as 0xFFFFFFFF, and GetProfileInt returns the
  // same bits as a UINT.
  DWORD v = static_cast<DWORD>(nValue);
  return RegSetValueExW(k.h, lpszEntry, 0, REG_DWORD, reinterpret_cast<const BYTE *>(&v), sizeof v) ==
         ERROR_SUCCESS;
}

CString CWinApp::GetProfileString(const WCHAR *lpszSection, const WCHAR *lpszEntry,
                                  const WCHAR *lpszDefault) {
  CString fallback(lpszDefault ? lpszDefault : u"");
  Key k{GetSectionKey(lpszSection, false)};
  if (!k.h) return fallback;
  DWORD type = 0, size = 0;
  // The first query asks only for type and size. Text of the two string types is accepted, and
  // REG_EXPAND_SZ is returned without expanding its variables.
  if (RegQueryValueExW(k.h, lpszEntry, nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
      (type != REG_SZ && type != REG_EXPAND_SZ))
    return fallback;
  // The size is in bytes and one spare unit is added. The text "ab" with its terminator takes 6
  // bytes, so 4 units are reserved, 3 are read and the cut at the terminator leaves 2.
  std::u16string text(size / sizeof(WCHAR) + 1, u'\0');
  DWORD got = static_cast<DWORD>(text.size() * sizeof(WCHAR));
  if (RegQueryValueExW(k.h, lpszEntry, nullptr, &type, reinterpret_cast<BYTE *>(text.data()), &got) !=
      ERROR_SUCCESS)
    return fallback;
  // Up to the first terminator, whether the value has one or not.
  size_t units = got / sizeof(WCHAR);
  size_t end = std::u16string_view(text.data(), units).find(u'\0');
  text.resize(end == std::u16string_view::npos ? units : end);
  return CString(text);
}

BOOL CWinApp::WriteProfileString(const WCHAR *lpszSection, const WCHAR *lpszEntry, const WCHAR *lpszValue) {
  // A null entry means deleting the section with all below it. An empty section name is refused,
  // as it would stand for the application's whole key.
  if (!lpszEntry) {
    // The whole section goes.
    if (!lpszSection || !*lpszSection) return FALSE;
    Key app{GetAppRegistryKey()};
    return app.h && RegDeleteTreeW(app.h, lpszSection) == ERROR_SUCCESS;
  }
  Key k{GetSectionKey(lpszSection)};
  if (!k.h) return FALSE;
  if (!lpszValue) {
    LONG r = RegDeleteValueW(k.h, lpszEntry);
    // Deleting an entry that is not there counts as success, which ExitInstance relies on for its
    // unused slots.
    return r == ERROR_SUCCESS || r == ERROR_FILE_NOT_FOUND;
  }
  // The stored size includes the terminator: "ab" is written as 6 bytes.
  DWORD bytes = static_cast<DWORD>((std::u16string_view(lpszValue).size() + 1) * sizeof(WCHAR));
  return RegSetValueExW(k.h, lpszEntry, 0, REG_SZ, reinterpret_cast<const BYTE *>(lpszValue), bytes) ==
         ERROR_SUCCESS;
}

BOOL CWinApp::GetProfileBinary(const WCHAR *lpszSection, const WCHAR *lpszEntry, BYTE **ppData,
                               UINT *pBytes) {
  // Both results are set to null and zero before anything is read, so a failure later on leaves
  // the caller nothing to free.
  if (!ppData || !pBytes) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *ppData = nullptr;
  *pBytes = 0;
  Key k{GetSectionKey(lpszSection, false)};
  if (!k.h) return FALSE;
  // Asked for its size, then read whole; a value that grew meanwhile is
  // asked for again rather than cut.
  for (int attempt = 0; attempt < 4; ++attempt) {
    DWORD type = 0, size = 0;
    if (RegQueryValueExW(k.h, lpszEntry, nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
        type != REG_BINARY)
      return FALSE;
    // An empty value still gets a block of one byte, so success always hands over a pointer that
    // is not null. The caller owns it and frees it with delete[].
    auto data = std::make_unique<BYTE[]>(size ? size : 1);
    DWORD got = size;
    LONG r = RegQueryValueExW(k.h, lpszEntry, nullptr, &type, data.get(), &got);
    // The value grew between the two queries. After four such attempts the function gives up and
    // returns FALSE.
    if (r == ERROR_MORE_DATA) continue;
    if (r != ERROR_SUCCESS || type != REG_BINARY) return FALSE;
    *ppData = data.release();
    *pBytes = got;
    return TRUE;
  }
  return FALSE;
}

BOOL CWinApp::WriteProfileBinary(const WCHAR *lpszSection, const WCHAR *lpszEntry, const BYTE *pData,
                                 UINT nBytes) {
  Key k{GetSectionKey(lpszSection)};
  if (!k.h) return FALSE;
  return RegSetValueExW(k.h, lpszEntry, 0, REG_BINARY, pData, nBytes) == ERROR_SUCCESS;
}

void CWinApp::LoadStdProfileSettings(UINT nMaxMRU) {
  // The limit also governs AddToRecentFileList, and the flag below lets ExitInstance write the
  // list back.
  maxRecent_ = nMaxMRU;
  profileLoaded_ = true;
  recent_.clear();
  for (UINT i = 0; i < nMaxMRU; ++i) {
    CString entry;
    entry.Format(u"File%u", i + 1);
    CString name = GetProfileString(u"Recent File List", entry);
    // Gaps are closed: if only File1 and File3 are stored, they become the first two and are saved
    // as File1 and File2.
    if (!name.IsEmpty()) recent_.push_back(name);
  }
}

void CWinApp::AddToRecentFileList(const WCHAR *lpszPathName) {
  if (!lpszPathName || !*lpszPathName || maxRecent_ == 0) return;
  CString name(lpszPathName);
  // A name already in the list is moved rather than repeated: adding c to a, b, c gives c, a, b.
  // The comparison is exact, so a different spelling is a different entry.
  for (auto it = recent_.begin(); it != recent_.end(); ++it)
    if (*it == name) {
      recent_.erase(it);
      break;
    }
  recent_.insert(recent_.begin(), name);
  // The list can be one too long after the insertion, and the oldest name falls off.
  if (recent_.size() > maxRecent_) recent_.resize(maxRecent_);
}

void CWinApp::ParseCommandLine(CCommandLineInfo &rCmdInfo) {
  // Arguments already split by the system are preferred, as splitting m_lpCmdLine again would have
  // to guess at quotes and spaces.
  std::vector<CString> args = g_haveArguments ? g_arguments : AfxSplitCommandLine(m_lpCmdLine);
  for (size_t i = 0; i < args.size(); ++i) {
    const CString &a = args[i];
    // Only one leading character is taken off, so "--x" reaches ParseParam as "-x" with the flag
    // set.
    BOOL flag = a.GetLength() > 0 && (a[0] == u'-' || a[0] == u'/');
    rCmdInfo.ParseParam(flag ? a.GetString() + 1 : a.GetString(), flag, i + 1 == args.size());
  }
}

// TRUE tells the caller to go on with the program, FALSE to stop. Registering and unregistering
// return FALSE even when they succeed, because the program has nothing left to do.
BOOL CWinApp::ProcessShellCommand(CCommandLineInfo &rCmdInfo) {
  m_pCmdInfo = &rCmdInfo;
  switch (rCmdInfo.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
      // A handler in the message map comes first and OnFileNew is the fallback. Success is judged
      // by whether a main window exists afterwards.
      if (!OnCmdMsg(ID_FILE_NEW, CN_COMMAND, nullptr, nullptr)) OnFileNew();
      return m_pMainWnd != nullptr;
    case CCommandLineInfo::FilePrint:
    case CCommandLineInfo::FilePrintTo:
    case CCommandLineInfo::FileOpen: return OpenDocumentFile(rCmdInfo.m_strFileName) != nullptr;
    case CCommandLineInfo::AppRegister: Register(); return FALSE;
    case CCommandLineInfo::AppUnregister: Unregister(); return FALSE;
    case CCommandLineInfo::FileDDE:
    case CCommandLineInfo::FileNothing:
    default: return TRUE;
  }
}

// Opens nothing; the null makes ProcessShellCommand return FALSE for its open and print cases.
CDocument *CWinApp::OpenDocumentFile(const WCHAR *) { return nullptr; }

int CWinApp::DoMessageBox(const WCHAR *lpszPrompt, UINT nType, UINT nIDPrompt) {
  // The framework's icons for boxes that name none.
  if ((nType & kIconMask) == 0) {
    // MB_YESNO, 0x04, becomes 0x24 with the question icon, and a plain MB_OK becomes 0x30. Other
    // button sets stay without an icon.
    UINT buttons = nType & kTypeMask;
    if (buttons == MB_OK || buttons == kOkCancel)
      nType |= kIconExclamation;
    else if (buttons == MB_YESNO || buttons == kYesNoCancel)
      nType |= kIconQuestion;
  }
  MSGBOXPARAMSW p{};
  p.cbSize = sizeof p;
  CWnd *main = AfxGetMainWnd();
  // Without a main window the box has no owner, so it can also be shown before one is made.
  p.hwndOwner = main ? main->m_hWnd : nullptr;
  p.hInstance = m_hInstance;
  p.lpszText = lpszPrompt;
  p.lpszCaption = m_pszAppName ? m_pszAppName : u"";
  p.dwStyle = nType;
  p.dwContextHelpId = nIDPrompt;
  return MessageBoxIndirectW(&p);
}

void CWinApp::EnableHtmlHelp() {
  m_eHelpType = afxHTMLHelp;
  // Changes only a path ending in .hlp, in any case: app.HLP becomes app.chm. The path is filled
  // in by AfxWinInit, so a call before that sets only the help type.
  if (!helpPath_.IsEmpty() && helpPath_.Right(4).CompareNoCase(u".hlp") == 0) {
    helpPath_ = helpPath_.Left(helpPath_.GetLength() - 4) + u".chm";
    // Set again because the assignment may have moved the text to a new buffer.
    m_pszHelpFilePath = helpPath_;
  }
}

// ---- framework start and end ---------------------------------------------------------------

void AfxSetCommandLineArguments(int argc, const char *const *argv) {
  g_arguments.clear();
  // Starts at 1, as the first argument is the program's own name.
  for (int i = 1; i < argc; ++i) g_arguments.push_back(AfxTextFromUtf8(argv[i]));
  g_haveArguments = argc > 0;
}

BOOL AfxWinInit(HINSTANCE hInstance, HINSTANCE hPrevInstance, WCHAR *lpCmdLine, int nCmdShow) {
  g_instance = hInstance;
  if (!g_resourcesSet) g_resources = hInstance;
  // Without a display the program goes on; its windows fail with
  // ERROR_NOT_SUPPORTED.
  if (EnsureUiApplication()) SetMessageLoopHooks(OraPreTranslateHook, OraIdleHook);
  CWinApp *app = g_app;
  // Without an application object the handles and hooks are enough, and this is not an error.
  if (!app) return TRUE;
  app->m_hInstance = hInstance;
  app->m_hPrevInstance = hPrevInstance;
  app->m_lpCmdLine = lpCmdLine;
  app->m_nCmdShow = nCmdShow;
  WCHAR path[1024] = {};
  GetModuleFileNameW(nullptr, path, 1024);
  CString full(path);
  // Without a slash ReverseFind gives -1, so the cut starts at 0 and keeps the whole text.
  CString file = full.Mid(full.ReverseFind(u'/') + 1);
  int dot = file.ReverseFind(u'.');
  // A dot in the first place is part of the name, not the start of an extension, so ".tool" stays
  // whole.
  app->exeName_ = dot > 0 ? file.Left(dot) : file;
  app->m_pszExeName = app->exeName_;
  int fullDot = full.ReverseFind(u'.');
  // A dot counts as an extension only after the last slash: /opt/x.y/app gives /opt/x.y/app.hlp
  // and not /opt/x.hlp.
  app->helpPath_ = (fullDot > full.ReverseFind(u'/') ? full.Left(fullDot) : full) + u".hlp";
  app->m_pszHelpFilePath = app->helpPath_;
  // A name given to the constructor wins, then the title from the resources, and last the
  // program's file name.
  if (!app->m_pszAppName) {
    CString title;
    app->appName_ = title.LoadString(AFX_IDS_APP_TITLE) ? title : app->exeName_;
    app->m_pszAppName = app->appName_;
  }
  return TRUE;
}

void AfxWinTerm() {
  // The hooks come out first, so no idle round can run while the temporary maps are being emptied.
  SetMessageLoopHooks(nullptr, nullptr);
  AfxDeleteTempMap();
  AfxDeleteTempGdiMaps();
}

CWinApp *AfxGetApp() { return g_app; }
// The application object serves as the only thread object, so this is null until one has been
// constructed.
CWinThread *AfxGetThread() { return g_app; }
CWnd *AfxGetMainWnd() {
  CWinThread *t = AfxGetThread();
  return t ? t->GetMainWnd() : nullptr;
}
HINSTANCE AfxGetInstanceHandle() { return g_instance; }
HINSTANCE AfxGetResourceHandle() { return g_resources; }
void AfxSetResourceHandle(HINSTANCE hInstResource) {
  g_resources = hInstResource;
  g_resourcesSet = true;
}
const WCHAR *AfxGetAppName() { return g_app ? g_app->m_pszAppName : nullptr; }

int AfxMessageBox(const WCHAR *lpszText, UINT nType, UINT nIDHelp) {
  // The application adds its owner window, caption and default icon. Without one the box is shown
  // bare, with the type exactly as given.
  if (CWinApp *app = AfxGetApp()) return app->DoMessageBox(lpszText, nType, nIDHelp);
  MSGBOXPARAMSW p{};
  p.cbSize = sizeof p;
  p.lpszText = lpszText;
  p.lpszCaption = u"";
  p.dwStyle = nType;
  p.dwContextHelpId = nIDHelp;
  return MessageBoxIndirectW(&p);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp) {
  CString text;
  text.LoadString(nIDPrompt);
  // A help id of -1 means none was given, and the prompt's own id takes its place.
  return AfxMessageBox(text, nType, nIDHelp == static_cast<UINT>(-1) ? nIDPrompt : nIDHelp);
}

AFX_PROPPAGEFONTINFO &AfxGetPropPageFontInfo() {
  // One setting for each thread, made on first use and returned by reference, so
  // AfxSetPropPageFont changes it in place.
  thread_local AFX_PROPPAGEFONTINFO info;
  return info;
}

void AfxSetPropPageFont(const WCHAR *face, WORD size) {
  // Owns the face name that the info points to. The name is therefore good only on this thread and
  // until the next call changes or frees it.
  thread_local std::unique_ptr<WCHAR[]> block;
  AFX_PROPPAGEFONTINFO &info = AfxGetPropPageFontInfo();
  if (!face) {
    block.reset();
    info = AFX_PROPPAGEFONTINFO{};
    return;
  }
  if (!block) block = std::make_unique<WCHAR[]>(32);
  // 64 bytes are the 32 units of the block. Clearing them first removes the rest of a longer
  // earlier name and, as at most 31 units are copied, leaves a terminator at the end.
  std::memset(block.get(), 0, 64);
  for (int i = 0; i < 31 && face[i]; ++i) block[i] = face[i];
  info.m_pszFaceName = block.get();
  info.m_wSize = size;
}
