// The command line of a program of the framework, and the manager of
// dialog templates (the control container).
#pragma once

#include <vector>

#include "platform/mfc/cstring.h"
#include "platform/mfc/object.h"

class CCommandLineInfo : public CObject {
 public:
  CCommandLineInfo() = default;
  // A parameter without its leading '/' or '-' when it was a flag; bLast
  // for the last one. A flag goes to ParseParamFlag as 8-bit text.
  virtual void ParseParam(const WCHAR *pszParam, BOOL bFlag, BOOL bLast);
  virtual void ParseParam(const char *pszParam, BOOL bFlag, BOOL bLast);

  enum {
    FileNew,
    FileOpen,
    FilePrint,
    FilePrintTo,
    FileDDE,
    AppRegister,
    AppUnregister,
    FileNothing = -1
  } m_nShellCommand = FileNew;
  BOOL m_bShowSplash = TRUE;
  BOOL m_bRunEmbedded = FALSE;
  BOOL m_bRunAutomated = FALSE;
  CString m_strFileName;
  CString m_strPrinterName;
  CString m_strDriverName;
  CString m_strPortName;

 protected:
  // The framework's flags, case-blind: "p", "pt", "dde", "Register" or
  // "Regserver", "Unregister" or "Unregserver", "Embedding",
  // "Automation"; others are ignored.
  void ParseParamFlag(const char *pszParam);
  // The file name, then after /pt the printer, driver and port.
  void ParseParamNotFlag(const WCHAR *pszParam);
  void ParseParamNotFlag(const char *pszParam);
  // A file name given without a command opens it.
  void ParseLast(BOOL bLast);
};

// UTF-16 of UTF-8 text (the 8-bit code page here).
CString AfxTextFromUtf8(const char *text);

// The parameters of a command line written as Windows writes one: blanks
// separate them, double quotes group, backslashes escape a quote.
std::vector<CString> AfxSplitCommandLine(const WCHAR *commandLine);

struct DLGTEMPLATE;
struct _AFX_OCC_DIALOG_INFO {
  // A template the manager made for the dialog (new BYTE[]); freed after
  // the dialog is made.
  DLGTEMPLATE *m_pNewTemplate = nullptr;
  // Templates are read within their bytes: the original's size, set
  // before PreCreateDialog, and the size of the one it made.
  size_t m_nOrigTemplateSize = 0;
  size_t m_nNewTemplateSize = 0;
};

// What prepares every dialog template before its dialog is made; the
// programs put their own in (a dialog font of the system's).
class COccManager : public CObject {
 public:
  // The template to make the dialog from: the given one, or one it made
  // and stored in pOccDialogInfo->m_pNewTemplate.
  virtual const DLGTEMPLATE *PreCreateDialog(_AFX_OCC_DIALOG_INFO *pOccDialogInfo,
                                             const DLGTEMPLATE *pOrigTemplate);
  virtual void PostCreateDialog(_AFX_OCC_DIALOG_INFO *pOccDialogInfo);
};

// Installs the manager (null: the framework's own) for the dialogs of this
// module.
void AfxEnableControlContainer(COccManager *pOccManager = nullptr);
// The manager in use; null until AfxEnableControlContainer.
COccManager *AfxGetOccManager();
