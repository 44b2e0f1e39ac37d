/*
 * Splits a command line into arguments, reads arguments into a CCommandLineInfo and keeps the
 * manager of dialog templates in use. ParseParam expects one argument at a time, in order, and
 * stores it as a flag or a name before ParseLast settles the command on the last one. Narrow and
 * Widen convert between UTF-16 and UTF-8, so 8-bit and wide callers share the same rules.
 */
#include "platform/mfc/cmdline.h"

#include <memory>

namespace {

// Folds ASCII letters only. The loop stops at the end of the shorter text and the last line then
// asks whether both ended, so "p" does not match "pt".
bool SameNoCase(const char *a, const char *b) {
  for (; *a && *b; ++a, ++b) {
    char x = *a >= 'A' && *a <= 'Z' ? static_cast<char>(*a + 32) : *a;
    char y = *b >= 'A' && *b <= 'Z' ? static_cast<char>(*b + 32) : *b;
    if (x != y) return false;
  }
  return *a == *b;
}

// UTF-8, the 8-bit code page here.
std::string Narrow(const WCHAR *s) {
  std::string out;
  for (; s && *s; ++s) {
    uint32_t c = *s;
    // Reading s[1] stays within the text, as the furthest it reaches is the terminating zero. D83D
    // DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600; a lone surrogate is written as three bytes.
    if (c >= 0xD800 && c < 0xDC00 && s[1] >= 0xDC00 && s[1] < 0xE000) {
      c = 0x10000 + ((c - 0xD800) << 10) + (s[1] - 0xDC00);
      ++s;
    }
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | c >> 6);
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | c >> 12);
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | c >> 18);
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

std::u16string Widen(const char *s) {
  std::u16string out;
  const auto *p = reinterpret_cast<const unsigned char *>(s);
  while (p && *p) {
    uint32_t c = *p;
    int more = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    c = more == 3 ? c & 0x07 : more == 2 ? c & 0x0F : more == 1 ? c & 0x1F : c;
    ++p;
    // Stops at the first byte that does not continue the character, so a cut-off sequence does not
    // run past the zero. E2 82 AC starts as 2, becomes 0x82 and ends as 0x20AC.
    for (int i = 0; i < more && (*p & 0xC0) == 0x80; ++i, ++p) c = c << 6 | (*p & 0x3F);
    if (c >= 0x10000) {
      out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      out += static_cast<char16_t>(c);
    }
  }
  return out;
}

std::unique_ptr<COccManager> g_ownManager;
COccManager *g_manager = nullptr;

}  // namespace

void CCommandLineInfo::ParseParam(const WCHAR *pszParam, BOOL bFlag, BOOL bLast) {
  if (bFlag)
    ParseParamFlag(Narrow(pszParam).c_str());
  else
    ParseParamNotFlag(pszParam);
  ParseLast(bLast);
}

void CCommandLineInfo::ParseParam(const char *pszParam, BOOL bFlag, BOOL bLast) {
  if (bFlag)
    ParseParamFlag(pszParam);
  else
    ParseParamNotFlag(pszParam);
  ParseLast(bLast);
}

void CCommandLineInfo::ParseParamFlag(const char *p) {
  if (SameNoCase(p, "pt")) {
    m_nShellCommand = FilePrintTo;
  } else if (SameNoCase(p, "p")) {
    m_nShellCommand = FilePrint;
  } else if (SameNoCase(p, "Register") || SameNoCase(p, "Regserver")) {
    m_nShellCommand = AppRegister;
  } else if (SameNoCase(p, "Unregister") || SameNoCase(p, "Unregserver")) {
    m_nShellCommand = AppUnregister;
  } else if (SameNoCase(p, "dde")) {
    m_nShellCommand = FileDDE;
  } else if (SameNoCase(p, "Embedding")) {
    m_bRunEmbedded = TRUE;
    m_bShowSplash = FALSE;
  } else if (SameNoCase(p, "Automation")) {
    m_bRunAutomated = TRUE;
    m_bShowSplash = FALSE;
  }
}

void CCommandLineInfo::ParseParamNotFlag(const WCHAR *p) {
  // Each name takes the first empty field, so the order counts: after pt, "a.txt P D L" fills
  // file, printer, driver and port. Without pt a second name is dropped.
  if (m_strFileName.IsEmpty())
    m_strFileName = p;
  else if (m_nShellCommand == FilePrintTo && m_strPrinterName.IsEmpty())
    m_strPrinterName = p;
  else if (m_nShellCommand == FilePrintTo && m_strDriverName.IsEmpty())
    m_strDriverName = p;
  else if (m_nShellCommand == FilePrintTo && m_strPortName.IsEmpty())
    m_strPortName = p;
}

void CCommandLineInfo::ParseParamNotFlag(const char *p) { ParseParamNotFlag(Widen(p).c_str()); }

CString AfxTextFromUtf8(const char *text) { return CString(Widen(text)); }

void CCommandLineInfo::ParseLast(BOOL bLast) {
  if (!bLast) return;
  // Only the default command changes: "a.txt" alone becomes FileOpen, while a print flag given
  // with it stays.
  if (m_nShellCommand == FileNew && !m_strFileName.IsEmpty()) m_nShellCommand = FileOpen;
  m_bShowSplash = !m_bRunEmbedded && !m_bRunAutomated;
}

std::vector<CString> AfxSplitCommandLine(const WCHAR *line) {
  std::vector<CString> out;
  const WCHAR *p = line ? line : u"";
  for (;;) {
    while (*p == u' ' || *p == u'\t') ++p;
    if (!*p) break;
    std::u16string arg;
    bool quoted = false;
    for (; *p && (quoted || (*p != u' ' && *p != u'\t')); ++p) {
      if (*p == u'\\') {
        size_t n = 0;
        while (p[n] == u'\\') ++n;
        if (p[n] == u'"') {
          // 2n backslashes and a quote: n backslashes and a group mark;
          // 2n + 1: n backslashes and a quote.
          arg.append(n / 2, u'\\');
          // Leaves p on the quote, which the loop's own ++p then steps over. For three backslashes
          // and a quote, one backslash and the quote are added and the group is unchanged.
          p += n;
          if (n % 2) {
            arg += u'"';
          } else {
            quoted = !quoted;
          }
        } else {
          arg.append(n, u'\\');
          p += n - 1;
        }
      } else if (*p == u'"') {
        // A doubled quote inside a group is a quote.
        if (quoted && p[1] == u'"') {
          arg += u'"';
          ++p;
        } else {
          quoted = !quoted;
        }
      } else {
        arg += *p;
      }
    }
    // Added even when empty, so a bare pair of quotes counts as an argument.
    out.emplace_back(arg);
  }
  return out;
}

const DLGTEMPLATE *COccManager::PreCreateDialog(_AFX_OCC_DIALOG_INFO *info, const DLGTEMPLATE *original) {
  if (info) info->m_pNewTemplate = nullptr;
  return original;
}

void COccManager::PostCreateDialog(_AFX_OCC_DIALOG_INFO *info) {
  if (!info) return;
  // Deleted as the BYTE array it was made as. The default PreCreateDialog leaves null here, and
  // deleting null does nothing.
  delete[] reinterpret_cast<BYTE *>(info->m_pNewTemplate);
  info->m_pNewTemplate = nullptr;
}

void AfxEnableControlContainer(COccManager *pOccManager) {
  if (!pOccManager) {
    // Made once and kept, so repeated calls with null give the same manager. A caller's own
    // manager is not owned here and must outlive its use.
    if (!g_ownManager) g_ownManager = std::make_unique<COccManager>();
    pOccManager = g_ownManager.get();
  }
  g_manager = pOccManager;
}

COccManager *AfxGetOccManager() { return g_manager; }
