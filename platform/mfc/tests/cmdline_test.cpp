// Command lines to shell commands, file names and the parser's calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/mfc/tests/mfc_fixture.h"

namespace {

// Records the calls of ParseParam.
class Recording : public CCommandLineInfo {
 public:
  std::vector<std::u16string> calls;
  // Notes the call as one string, such as "flag:p" or "a.txt:last", then passes it to the base
  // parser, so one run checks both the calls and the resulting command and file.
  void ParseParam(const WCHAR *p, BOOL flag, BOOL last) override {
    std::u16string call = flag ? u"flag:" : u"";
    call += p;
    if (last) call += u":last";
    calls.push_back(call);
    CCommandLineInfo::ParseParam(p, flag, last);
  }
};

TEST(CommandLine, ShellCommandFileAndTheParserCalls) {
  struct Case {
    const WCHAR *line;
    int command;
    const WCHAR *file;
    std::vector<std::u16string> calls;
  };
  // An unknown flag changes nothing: -x alone still gives FileNew, and with a.txt FileOpen. Quotes
  // hold a name with blanks together, an escaped quote inside them stays as a plain one, and a
  // second name leaves the first as the file.
  const Case cases[] = {
      {u"", CCommandLineInfo::FileNew, u"", {}},
      {u"besedilo.txt", CCommandLineInfo::FileOpen, u"besedilo.txt", {u"besedilo.txt:last"}},
      {u"/p besedilo.txt", CCommandLineInfo::FilePrint, u"besedilo.txt", {u"flag:p", u"besedilo.txt:last"}},
      {u"/pt a.txt tiskalnik gonilnik vrata",
       CCommandLineInfo::FilePrintTo,
       u"a.txt",
       {u"flag:pt", u"a.txt", u"tiskalnik", u"gonilnik", u"vrata:last"}},
      {u"/Register", CCommandLineInfo::AppRegister, u"", {u"flag:Register:last"}},
      {u"-regserver", CCommandLineInfo::AppRegister, u"", {u"flag:regserver:last"}},
      {u"/Unregister", CCommandLineInfo::AppUnregister, u"", {u"flag:Unregister:last"}},
      {u"/dde", CCommandLineInfo::FileDDE, u"", {u"flag:dde:last"}},
      {u"-x", CCommandLineInfo::FileNew, u"", {u"flag:x:last"}},
      {u"-x a.txt", CCommandLineInfo::FileOpen, u"a.txt", {u"flag:x", u"a.txt:last"}},
      {u"\"C:/Moji dokumenti/a b.txt\"",
       CCommandLineInfo::FileOpen,
       u"C:/Moji dokumenti/a b.txt",
       {u"C:/Moji dokumenti/a b.txt:last"}},
      {u"  \"x\\\"y\" second", CCommandLineInfo::FileOpen, u"x\"y", {u"x\"y", u"second:last"}},
      {u"/UILang:1060 a.txt", CCommandLineInfo::FileOpen, u"a.txt", {u"flag:UILang:1060", u"a.txt:last"}},
  };
  for (const Case &c : cases) {
    // m_lpCmdLine takes a writable pointer, so each case gets its own copy, which must outlive the
    // parsing.
    std::u16string line = c.line;
    WCHAR *buffer = line.data();
    CWinApp app(u"OraMini");
    app.m_lpCmdLine = buffer;
    Recording info;
    app.ParseCommandLine(info);
    EXPECT_EQ(static_cast<int>(info.m_nShellCommand), c.command) << std::string(line.begin(), line.end());
    EXPECT_EQ(info.m_strFileName, c.file);
    EXPECT_EQ(info.calls, c.calls);
  }
}

TEST(CommandLine, TheArgumentsOfMainGoBeforeTheCommandLine) {
  // The literal is split because a hex escape takes every hex digit after it: joined, \x8d would
  // swallow the a of "aj". The two bytes are č in UTF-8.
  const char *argv[] = {"oramini", "/p",
                        "\xc4\x8d"
                        "aj z mlekom.txt"};
  AfxSetCommandLineArguments(3, argv);
  std::u16string line = u"other.txt";
  CWinApp app(u"OraMini");
  app.m_lpCmdLine = line.data();
  CCommandLineInfo info;
  app.ParseCommandLine(info);
  EXPECT_EQ(info.m_nShellCommand, CCommandLineInfo::FilePrint);
  EXPECT_EQ(info.m_strFileName, u"čaj z mlekom.txt");
  // The arguments stay set from one parse to the next; clearing them lets the second parse read
  // m_lpCmdLine and keeps them out of later tests.
  AfxSetCommandLineArguments(0, nullptr);
  CCommandLineInfo fromLine;
  app.ParseCommandLine(fromLine);
  EXPECT_EQ(fromLine.m_strFileName, u"other.txt");
}

TEST(CommandLine, PrintToNamesPrinterDriverAndPort) {
  // Calls the parser directly, without a command line: after the flag pt the plain names are file,
  // printer, driver and port, in that order. The flag goes in as narrow text, the names as UTF-16.
  CCommandLineInfo info;
  info.ParseParam("pt", TRUE, FALSE);
  info.ParseParam(u"a.txt", FALSE, FALSE);
  info.ParseParam(u"tiskalnik", FALSE, FALSE);
  info.ParseParam(u"gonilnik", FALSE, FALSE);
  info.ParseParam(u"vrata", FALSE, TRUE);
  EXPECT_EQ(info.m_strPrinterName, u"tiskalnik");
  EXPECT_EQ(info.m_strDriverName, u"gonilnik");
  EXPECT_EQ(info.m_strPortName, u"vrata");
}

// Registering ends the program after the registration; a file is opened
// for print commands too (nothing is printed); DDE is none.
class Shell : public CWinApp {
 public:
  Shell() : CWinApp(u"OraMini") {}
  std::vector<std::u16string> log;
  BOOL Register() override {
    log.push_back(u"register");
    return TRUE;
  }
  BOOL Unregister() override {
    log.push_back(u"unregister");
    return TRUE;
  }
  // No document comes back, so the FileOpen and FilePrint cases below expect FALSE although the
  // file was asked for.
  CDocument *OpenDocumentFile(const WCHAR *name) override {
    log.push_back(std::u16string(u"open ") + name);
    return nullptr;
  }
};

TEST(CommandLine, ProcessShellCommand) {
  struct Case {
    int command;
    BOOL result;
    std::vector<std::u16string> log;
  };
  // Registering expects FALSE even though Register itself returns TRUE, because FALSE is what ends
  // the program.
  const Case cases[] = {
      {CCommandLineInfo::AppRegister, FALSE, {u"register"}},
      {CCommandLineInfo::AppUnregister, FALSE, {u"unregister"}},
      {CCommandLineInfo::FileOpen, FALSE, {u"open a.txt"}},
      {CCommandLineInfo::FilePrint, FALSE, {u"open a.txt"}},
      {CCommandLineInfo::FileDDE, TRUE, {}},
      {CCommandLineInfo::FileNothing, TRUE, {}},
      {CCommandLineInfo::FileNew, FALSE, {}},  // no main window made
  };
  for (const Case &c : cases) {
    Shell app;
    CCommandLineInfo info;
    info.m_nShellCommand = static_cast<decltype(info.m_nShellCommand)>(c.command);
    info.m_strFileName = u"a.txt";
    EXPECT_EQ(app.ProcessShellCommand(info), c.result) << c.command;
    EXPECT_EQ(app.log, c.log) << c.command;
  }
}

TEST(ControlContainer, TheManagerInUseIsTheOneGivenOrTheFrameworks) {
  // Holds only while nothing earlier in the process has enabled a container, since the manager in
  // use is shared.
  EXPECT_EQ(AfxGetOccManager(), nullptr);
  AfxEnableControlContainer();
  COccManager *own = AfxGetOccManager();
  ASSERT_NE(own, nullptr);
  _AFX_OCC_DIALOG_INFO info;
  // Only the address matters here: the framework's manager must hand back the very template it was
  // given.
  auto *original = reinterpret_cast<const DLGTEMPLATE *>(&info);
  EXPECT_EQ(own->PreCreateDialog(&info, original), original);
  struct Mine : COccManager {
    int calls = 0;
    const DLGTEMPLATE *PreCreateDialog(_AFX_OCC_DIALOG_INFO *i, const DLGTEMPLATE *t) override {
      ++calls;
      // The new template is left in info for PostCreateDialog, which is not overridden here; the
      // test expects the pointer to be null after that call.
      i->m_pNewTemplate = reinterpret_cast<DLGTEMPLATE *>(new BYTE[8]);
      return i->m_pNewTemplate ? i->m_pNewTemplate : t;
    }
  } mine;
  AfxEnableControlContainer(&mine);
  COccManager *m = AfxGetOccManager();
  EXPECT_NE(m->PreCreateDialog(&info, original), original);
  m->PostCreateDialog(&info);
  EXPECT_EQ(info.m_pNewTemplate, nullptr);
  EXPECT_EQ(mine.calls, 1);
  // Puts the default back before mine goes out of scope, as only its address was handed over.
  AfxEnableControlContainer();
}

}  // namespace
