// The application: its thread's message loop with the pre-translation and
// idle hooks, its start and end, its resources, profile and command line.
// Each module that links the framework (the engine library, the reader)
// has its own copy and so its own application object.
#pragma once

#include <vector>

#include "platform/mfc/cmdline.h"
#include "platform/mfc/wnd.h"
#include "platform/registry.h"

class CDocument;  // the document classes come with the frame

class CWinThread : public CCmdTarget {
  DECLARE_DYNAMIC(CWinThread)
 public:
  CWinThread() = default;
  CWnd *m_pMainWnd = nullptr;
  MSG m_msgCur{};  // the last message seen; WM_QUIT's exit code at the end

  virtual BOOL InitInstance() { return FALSE; }
  // The message loop until WM_QUIT, then ExitInstance's result.
  virtual int Run();
  // Every message of this copy's windows before it is dispatched: by
  // default the windows from its target up to the main window, each
  // PreTranslateMessage; TRUE takes the message.
  virtual BOOL PreTranslateMessage(MSG *pMsg);
  // Called with 0, 1, 2, ... while the queue stays empty, until it returns
  // FALSE; after the next message that counts, again from 0. Count 0
  // updates the command states of the main window's bars
  // (WM_IDLEUPDATECMDUI); 1 and more free the temporary objects.
  virtual BOOL OnIdle(LONG lCount);
  // Whether a message ends an idle time (not repeated mouse moves, paints
  // or the caret's timer).
  virtual BOOL IsIdleMessage(MSG *pMsg);
  virtual int ExitInstance();
  virtual CWnd *GetMainWnd() { return m_pMainWnd; }

 private:
  friend BOOL OraPreTranslateHook(MSG *);
  friend BOOL OraIdleHook(LONG);
  BOOL m_bIdle = TRUE;
  LONG m_nIdleCount = 0;
  POINT m_ptCursorLast{-1, -1};
  UINT m_nMsgLast = 0;
};

enum AFX_HELP_TYPE { afxWinHelp = 0, afxHTMLHelp = 1 };

class CWinApp : public CWinThread {
  DECLARE_DYNAMIC(CWinApp)
 public:
  // The application name, or null: the title string (57344) of the
  // resources, else the program's name.
  explicit CWinApp(const WCHAR *lpszAppName = nullptr);
  ~CWinApp() override;
  CWinApp(const CWinApp &) = delete;
  CWinApp &operator=(const CWinApp &) = delete;

  HINSTANCE m_hInstance = nullptr;
  HINSTANCE m_hPrevInstance = nullptr;
  WCHAR *m_lpCmdLine = nullptr;
  int m_nCmdShow = SW_SHOWNORMAL;
  const WCHAR *m_pszAppName = nullptr;
  const WCHAR *m_pszExeName = nullptr;
  // The settings live under HKEY_CURRENT_USER\Software\<key>\<profile>.
  const WCHAR *m_pszRegistryKey = nullptr;
  const WCHAR *m_pszProfileName = nullptr;
  const WCHAR *m_pszHelpFilePath = nullptr;
  AFX_HELP_TYPE m_eHelpType = afxWinHelp;
  CCommandLineInfo *m_pCmdInfo = nullptr;

  virtual BOOL InitApplication() { return TRUE; }
  BOOL InitInstance() override { return TRUE; }
  int Run() override;
  BOOL OnIdle(LONG lCount) override;
  int ExitInstance() override;

  // Profile. The section "" is the profile key itself. Reading creates
  // nothing; writing creates the keys it needs.
  void SetRegistryKey(const WCHAR *lpszRegistryKey);
  void SetRegistryKey(UINT nIDRegistryKey);
  // A value stored as a number (REG_DWORD, or REG_DWORD_BIG_ENDIAN); any
  // other, or none, gives the default.
  UINT GetProfileInt(const WCHAR *lpszSection, const WCHAR *lpszEntry, int nDefault);
  BOOL WriteProfileInt(const WCHAR *lpszSection, const WCHAR *lpszEntry, int nValue);
  // A value stored as text; any other, or none, gives the default.
  CString GetProfileString(const WCHAR *lpszSection, const WCHAR *lpszEntry,
                           const WCHAR *lpszDefault = nullptr);
  // A null value deletes the entry, a null entry the whole section.
  BOOL WriteProfileString(const WCHAR *lpszSection, const WCHAR *lpszEntry, const WCHAR *lpszValue);
  // The whole value in a new block (delete[]) of *pBytes bytes, whatever
  // its size; FALSE with null and 0 when there is none.
  BOOL GetProfileBinary(const WCHAR *lpszSection, const WCHAR *lpszEntry, BYTE **ppData, UINT *pBytes);
  BOOL WriteProfileBinary(const WCHAR *lpszSection, const WCHAR *lpszEntry, const BYTE *pData, UINT nBytes);
  // The open key of the profile, or of a section; null without a registry
  // key or when it cannot be had. The caller closes it.
  HKEY GetAppRegistryKey(bool create = true);
  HKEY GetSectionKey(const WCHAR *lpszSection, bool create = true);
  // The recent-file list ("Recent File List", "File1" ...) of up to
  // nMaxMRU names, written back at the end.
  void LoadStdProfileSettings(UINT nMaxMRU = 4);
  virtual void AddToRecentFileList(const WCHAR *lpszPathName);
  const std::vector<CString> &RecentFiles() const { return recent_; }

  // Command line.
  void ParseCommandLine(CCommandLineInfo &rCmdInfo);
  // New document, open, print (opens only: there is no printing from the
  // command line here), register or unregister (then FALSE: the program
  // ends), DDE (nothing: there is none).
  BOOL ProcessShellCommand(CCommandLineInfo &rCmdInfo);
  // There is no DDE here: nothing to enable.
  void EnableShellOpen() {}
  virtual CDocument *OpenDocumentFile(const WCHAR *lpszFileName);
  virtual BOOL Register() { return TRUE; }
  virtual BOOL Unregister() { return TRUE; }

  // Message boxes with the application's name as caption.
  virtual int DoMessageBox(const WCHAR *lpszPrompt, UINT nType, UINT nIDPrompt);
  void SetHelpMode(AFX_HELP_TYPE type) { m_eHelpType = type; }
  void EnableHtmlHelp();

 protected:
  // The framework's New: nothing without document templates.
  void OnFileNew() {}

 private:
  CString appName_, exeName_, registryKey_, profileName_, helpPath_;
  std::vector<CString> recent_;
  UINT maxRecent_ = 0;
  bool profileLoaded_ = false;
  friend BOOL AfxWinInit(HINSTANCE, HINSTANCE, WCHAR *, int);
};

// Starts the framework for the application: the UI application (when a
// display is there; without one the program runs, and its windows fail),
// the loop's hooks, the instance and resource handles, the command line.
BOOL AfxWinInit(HINSTANCE hInstance, HINSTANCE hPrevInstance, WCHAR *lpCmdLine, int nCmdShow);
void AfxWinTerm();
// The program's arguments (UTF-8, argv[0] the program), when main has
// them; else, and after a call with argc 0, the command line given to
// AfxWinInit is split.
void AfxSetCommandLineArguments(int argc, const char *const *argv);

CWinApp *AfxGetApp();
CWinThread *AfxGetThread();
CWnd *AfxGetMainWnd();
HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE hInstResource);
const WCHAR *AfxGetAppName();

// A message box of the application (its DoMessageBox), or a plain one.
int AfxMessageBox(const WCHAR *lpszText, UINT nType = 0, UINT nIDHelp = 0);
int AfxMessageBox(UINT nIDPrompt, UINT nType = 0, UINT nIDHelp = static_cast<UINT>(-1));

// The font that property pages take for their templates: a face (a
// 64-byte block, up to 31 characters and the terminator) and a size in
// points, or no face.
struct AFX_PROPPAGEFONTINFO {
  WCHAR *m_pszFaceName = nullptr;
  WORD m_wSize = 0;
};
AFX_PROPPAGEFONTINFO &AfxGetPropPageFontInfo();
// Sets it, copying at most 31 characters; a null face clears it.
void AfxSetPropPageFont(const WCHAR *face, WORD size);
