// Process start to the first window shown and painted, on Qt's offscreen
// platform and under a private Xvfb (started once, not counted). Each run
// starts this program again as the child that makes the window; the time
// is from before the start to the child's line after its first paint.
// Goals: under 60 ms offscreen, under 250 ms under Xvfb. The same through
// the framework (AfxWinInit and an application's InitInstance making and
// showing its main window): under 20 ms more than the bare start,
// offscreen.
// Then a dialog of 30 controls made from its template and shown, offscreen,
// in one child that times each of 50 dialogs. Goal: under 15 ms.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/mfc/afxwin.h"
#include "platform/resource_formats.h"
#include "platform/ui/app.h"
#include "platform/ui/dialog.h"
#include "platform/ui/gdi.h"
#include "platform/ui/hwnd.h"
#include "testsupport/child_process.h"
#include "testsupport/scoped_env.h"
#include "testsupport/ui_environment.h"

namespace {

bool g_painted = false;

LRESULT Proc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(h, &ps);
    RECT r{10, 10, 300, 60};
    DrawTextW(dc, u"Bralnik", -1, &r, DT_SINGLELINE);
    EndPaint(h, &ps);
    g_painted = true;
    return 0;
  }
  return DefWindowProcW(h, m, w, l);
}

int Child() {
  if (!EnsureUiApplication()) return 2;
  WNDCLASSW wc{};
  wc.lpfnWndProc = Proc;
  wc.lpszClassName = u"Bench";
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_BTNFACE + 1));
  RegisterClassW(&wc);
  HWND w = CreateWindowExW(0, u"Bench", u"Bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 400, 300, nullptr,
                           nullptr, nullptr, nullptr);
  if (!w) return 3;
  while (!g_painted) PumpWaitingMessages();
  std::printf("painted\n");
  std::fflush(stdout);
  return 0;
}

// A DLGTEMPLATEEX of 30 controls: labels, buttons, edits, combo and list boxes.
std::vector<uint8_t> ThirtyControls() {
  std::vector<uint8_t> b;
  auto u16 = [&](uint16_t v) {
    b.push_back(v & 0xFF);
    b.push_back(v >> 8);
  };
  auto u32 = [&](uint32_t v) {
    u16(v & 0xFFFF);
    u16(v >> 16);
  };
  auto text = [&](const char16_t *t) {
    for (; *t; ++t) u16(*t);
    u16(0);
  };
  auto align = [&] {
    while (b.size() % 4) b.push_back(0);
  };
  u16(1);
  u16(0xFFFF);
  u32(0);
  u32(0);
  u32(DS_SHELLFONT | WS_POPUP | WS_CAPTION | WS_VISIBLE);
  u16(30);
  for (int v : {0, 0, 320, 200}) u16(static_cast<uint16_t>(v));
  u16(0);
  u16(0);
  text(u"Bench");
  u16(8);
  u16(400);
  b.push_back(0);
  b.push_back(1);
  text(u"MS Shell Dlg");
  const uint16_t kinds[] = {0x82, 0x80, 0x81, 0x85, 0x83};
  const uint32_t styles[] = {0, BS_AUTOCHECKBOX | WS_TABSTOP, WS_BORDER | WS_TABSTOP,
                             CBS_DROPDOWNLIST | WS_TABSTOP, LBS_NOTIFY | WS_BORDER | WS_TABSTOP};
  for (int i = 0; i < 30; ++i) {
    align();
    int kind = i % 5;
    u32(0);
    u32(0);
    u32(WS_CHILD | WS_VISIBLE | styles[kind]);
    for (int v : {7 + (i % 3) * 100, 7 + (i / 3) * 18, 90, kind == 4 ? 16 : 12})
      u16(static_cast<uint16_t>(v));
    u32(100 + i);
    u16(0xFFFF);
    u16(kinds[kind]);
    text(kind == 1 ? u"&Izbira" : kind == 0 ? u"Besedilo:" : u"");
    u16(0);
  }
  return b;
}

bool g_dialogPainted = false;
INT_PTR DialogProc(HWND, UINT m, WPARAM, LPARAM) {
  if (m == WM_PAINT) g_dialogPainted = true;
  return m == WM_INITDIALOG;
}

int DialogChild() {
  if (!EnsureUiApplication()) return 2;
  std::vector<uint8_t> t = ThirtyControls();
  std::vector<double> ms;
  for (int i = 0; i < 51; ++i) {
    g_dialogPainted = false;
    auto start = std::chrono::steady_clock::now();
    HWND d = CreateDialogIndirectParamW(nullptr, reinterpret_cast<const DLGTEMPLATE *>(t.data()), t.size(),
                                        nullptr, DialogProc, 0);
    if (!d) return 3;
    while (!g_dialogPainted) PumpWaitingMessages();
    auto end = std::chrono::steady_clock::now();
    DestroyWindow(d);
    PumpWaitingMessages();
    if (i)
      ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());  // the first warms up
  }
  std::sort(ms.begin(), ms.end());
  std::printf(
      "dialog of 30 controls made and shown: median %.2f ms, best %.2f ms, worst %.2f ms over %zu "
      "dialogs (goal < 15 ms)\n",
      ms[ms.size() / 2], ms.front(), ms.back(), ms.size());
  return 0;
}

// The framework's start: the main window is a frame of the framework's
// own class that paints a line of text.
class BenchFrame : public CWnd {
 public:
  void OnPaint() {
    CPaintDC dc(this);
    CRect r(10, 10, 300, 60);
    dc.DrawText(u"Bralnik", -1, &r, DT_SINGLELINE);
    g_painted = true;
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(BenchFrame, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

class BenchApp : public CWinApp {
 public:
  BenchApp() : CWinApp(u"Bench") {}
  BOOL InitInstance() override {
    auto *frame = new BenchFrame;
    m_pMainWnd = frame;
    const WCHAR *cls =
        AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, nullptr,
                            reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_BTNFACE + 1)));
    if (!frame->CreateEx(0, cls, u"Bench", WS_OVERLAPPEDWINDOW, 50, 50, 400, 300, nullptr, nullptr))
      return FALSE;
    frame->ShowWindow(m_nCmdShow);
    frame->UpdateWindow();
    return TRUE;
  }
};

int FrameworkChild() {
  BenchApp app;
  WCHAR line[1] = {0};
  if (!AfxWinInit(nullptr, nullptr, line, SW_SHOW) || !app.InitApplication()) return 2;
  if (!app.InitInstance()) return 3;
  while (!g_painted) PumpWaitingMessages();
  std::printf("painted\n");
  std::fflush(stdout);
  return 0;
}

// The runs of each mode, taken in turns so that the machine's load falls
// on all of them alike; each sorted.
std::vector<std::vector<double>> Runs(const char *self, int n, const std::vector<const char *> &modes) {
  std::vector<std::vector<double>> ms(modes.size());
  for (int i = 0; i < n; ++i) {
    for (size_t m = 0; m < modes.size(); ++m) {
      auto start = std::chrono::steady_clock::now();
      oratel_test::ChildProcess child(self, {modes[m]});
      std::string line = child.ReadLine();
      auto end = std::chrono::steady_clock::now();
      child.Wait();
      if (line != "painted\n") {
        std::fprintf(stderr, "the child (%s) did not paint\n", modes[m]);
        return std::vector<std::vector<double>>(modes.size());
      }
      ms[m].push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
  }
  for (auto &v : ms) std::sort(v.begin(), v.end());
  return ms;
}

std::vector<double> Runs(const char *self, int n) { return Runs(self, n, {"child"})[0]; }

void Report(const char *name, const std::vector<double> &ms, double goal) {
  if (ms.empty()) return;
  std::printf(
      "%-9s start to first paint: median %.1f ms, best %.1f ms, worst %.1f ms over %zu runs (goal < %.0f "
      "ms)\n",
      name, ms[ms.size() / 2], ms.front(), ms.back(), ms.size(), goal);
}

}  // namespace

int main(int argc, char **argv) {
  if (argc > 1 && std::strcmp(argv[1], "child") == 0) return Child();
  if (argc > 1 && std::strcmp(argv[1], "framework") == 0) return FrameworkChild();
  if (argc > 1 && std::strcmp(argv[1], "dialog") == 0) return DialogChild();
  const char *self = "/proc/self/exe";
  std::string program(4096, '\0');
  ssize_t n = readlink(self, program.data(), program.size() - 1);
  if (n <= 0) return 1;
  program.resize(static_cast<size_t>(n));
  {
    oratel_test::ScopedEnv platform("QT_QPA_PLATFORM", "offscreen");
    oratel_test::ScopedEnv fonts("FONTCONFIG_FILE", oratel_test::PinnedFontsFile());
    auto runs = Runs(program.c_str(), 20, {"child", "framework"});
    const std::vector<double> &bare = runs[0], &framework = runs[1];
    Report("offscreen", bare, 60);
    if (!bare.empty() && !framework.empty())
      std::printf(
          "framework start to first paint: median %.1f ms, %.1f ms beyond the bare start (goal < 20 ms)\n",
          framework[framework.size() / 2], framework[framework.size() / 2] - bare[bare.size() / 2]);
    oratel_test::ChildProcess dialogs(program, {"dialog"});
    std::printf("%s", dialogs.Wait().c_str());
  }
  {
    oratel_test::PrivateXServer server(96);
    if (server.display().empty()) return 1;
    oratel_test::ScopedEnv display("DISPLAY", server.display());
    oratel_test::ScopedEnv platform("QT_QPA_PLATFORM", nullptr);
    oratel_test::ScopedEnv fonts("FONTCONFIG_FILE", oratel_test::PinnedFontsFile());
    Report("Xvfb", Runs(program.c_str(), 20), 250);
  }
  return 0;
}
