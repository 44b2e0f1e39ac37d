// What the UI tests run in: Qt's offscreen platform at a pinned DPI with the
// pinned fonts (testsupport/fonts.conf), or for screenshots a private X
// server of their own. Set before the UI application is made; the
// application itself is the test's (EnsureUiApplication).
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace oratel_test {

// The source folder's fonts.conf (ORATEL_TESTSUPPORT_DIR is set by the
// build for the UI test programs).
std::string PinnedFontsFile();

// Sets QT_QPA_PLATFORM=offscreen, QT_FONT_DPI and FONTCONFIG_FILE, unless
// the variables are set already (a child process inherits its parent's).
class UiEnvironment : public ::testing::Environment {
 public:
  explicit UiEnvironment(int dpi = 96) : dpi_(dpi) {}
  void SetUp() override;

 private:
  int dpi_;
};

// A private X server: Xvfb -displayfd 1 -screen 0 1280x1024x24 -dpi <N>
// -nolisten tcp -noreset, ended by its process id. display() is ":<n>", empty when
// it did not start (a test failure).
class PrivateXServer {
 public:
  explicit PrivateXServer(int dpi);
  ~PrivateXServer();
  PrivateXServer(const PrivateXServer &) = delete;
  PrivateXServer &operator=(const PrivateXServer &) = delete;
  const std::string &display() const { return display_; }

 private:
  int pid_ = -1;
  std::string display_;
};

}  // namespace oratel_test
