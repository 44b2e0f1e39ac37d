// A task dialog with its verification box and an open popup menu on a
// private X server at 96 and 144 DPI, compared with the golden images: at
// most 0.5% of the pixels may differ by more than 16 levels in a channel.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <tuple>

#include "testsupport/child_process.h"
#include "testsupport/scoped_env.h"
#include "testsupport/ui_environment.h"
#include "testsupport/ui_grab.h"

namespace {

// Has a helper program draw a task dialog or a popup menu on an X server of its own and compares
// the picture with a stored one. Scene and DPI together name both the new PNG and its golden
// image. The server and the environment must be in place before the helper starts, and the helper
// must have ended before its PNG is read.
class MenuScreenshot : public ::testing::TestWithParam<std::tuple<const char *, int>> {};

TEST_P(MenuScreenshot, SceneMatchesItsGoldenImage) {
  const std::string scene = std::get<0>(GetParam());
  const int dpi = std::get<1>(GetParam());
  oratel_test::PrivateXServer server(dpi);
  ASSERT_FALSE(server.display().empty());
  oratel_test::ScopedEnv display("DISPLAY", server.display());
  // An inherited QT_QPA_PLATFORM or QT_FONT_DPI could override the X display or the server's DPI,
  // so neither is passed on.
  oratel_test::ScopedEnv platform("QT_QPA_PLATFORM", nullptr);
  oratel_test::ScopedEnv fontDpi("QT_FONT_DPI", nullptr);
  oratel_test::ScopedEnv fonts("FONTCONFIG_FILE", oratel_test::PinnedFontsFile());
  std::filesystem::create_directories(SCREENSHOT_DIR);
  const std::string name = scene + "-" + std::to_string(dpi) + ".png";
  const std::string png = std::string(SCREENSHOT_DIR) + "/" + name;
  std::filesystem::remove(png);
  oratel_test::ChildProcess shot(UI_SCREENSHOT_MENUS, {png, scene});
  std::istringstream out(shot.Wait());
  int seenDpi = 0;
  out >> seenDpi;
  EXPECT_EQ(seenDpi, dpi);
  QImage got(QString::fromStdString(png));
  ASSERT_FALSE(got.isNull()) << png;
  const std::string goldenPath = std::string(GOLDEN_DIR) + "/" + name;
  QImage golden(QString::fromStdString(goldenPath));
  ASSERT_FALSE(golden.isNull()) << "no golden image " << goldenPath << "; the new one is " << png;
  // Fatal, because a pixel by pixel comparison means nothing between images of different sizes.
  ASSERT_EQ(got.size(), golden.size());
  EXPECT_LE(oratel_test::ShareOfPixelsOff(got.convertToFormat(QImage::Format_RGB32),
                                          golden.convertToFormat(QImage::Format_RGB32)),
            0.005)
      << png << " against " << goldenPath;
}

INSTANTIATE_TEST_SUITE_P(Scenes, MenuScreenshot,
                         ::testing::Combine(::testing::Values("taskdialog", "popup"),
                                            ::testing::Values(96, 144)),
                         [](const auto &info) {
                           // GoogleTest names may hold only letters, digits and underscores, hence
                           // popup_144 here while the file is popup-144.png.
                           return std::string(std::get<0>(info.param)) + "_" +
                                  std::to_string(std::get<1>(info.param));
                         });

}  // namespace
