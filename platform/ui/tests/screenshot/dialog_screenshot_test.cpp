// The test dialog of every control and a two-page property sheet on a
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

// Compares a dialog and a property sheet, as drawn by a separate helper program, with stored
// images. The test starts an X server at the wanted DPI, sets the environment, and only then
// starts the helper, which inherits it and writes a PNG. The helper also prints the DPI it saw, so
// a wrong scale is reported separately from a wrong picture.
class DialogScreenshot : public ::testing::TestWithParam<std::tuple<std::string, int>> {};

TEST_P(DialogScreenshot, MatchesItsGoldenImage) {
  const auto &[what, dpi] = GetParam();
  oratel_test::PrivateXServer server(dpi);
  ASSERT_FALSE(server.display().empty());
  oratel_test::ScopedEnv display("DISPLAY", server.display());
  oratel_test::ScopedEnv platform("QT_QPA_PLATFORM", nullptr);
  oratel_test::ScopedEnv fontDpi("QT_FONT_DPI", nullptr);
  oratel_test::ScopedEnv fonts("FONTCONFIG_FILE", oratel_test::PinnedFontsFile());
  std::filesystem::create_directories(SCREENSHOT_DIR);
  std::string name = what + "-" + std::to_string(dpi) + ".png";
  std::string png = std::string(SCREENSHOT_DIR) + "/" + name;
  // Without this, an image left by an earlier run could pass for a new one if the helper wrote
  // nothing.
  std::filesystem::remove(png);
  oratel_test::ChildProcess shot(UI_DIALOG_HELPER, {"shot", png, what});
  std::istringstream out(shot.Wait());
  int seenDpi = 0;
  out >> seenDpi;
  EXPECT_EQ(seenDpi, dpi);
  QImage got(QString::fromStdString(png));
  ASSERT_FALSE(got.isNull()) << png;
  std::string goldenPath = std::string(GOLDEN_DIR) + "/" + name;
  QImage golden(QString::fromStdString(goldenPath));
  ASSERT_FALSE(golden.isNull()) << "no golden image " << goldenPath << "; the new one is " << png;
  ASSERT_EQ(got.size(), golden.size());
  // Both images are converted to one format, so how each PNG was stored does not affect the
  // comparison.
  EXPECT_LE(oratel_test::ShareOfPixelsOff(got.convertToFormat(QImage::Format_RGB32),
                                          golden.convertToFormat(QImage::Format_RGB32)),
            0.005)
      << png << " against " << goldenPath;
}

// Two scenes at two resolutions make four runs, each with its own golden file, such as
// sheet-144.png.
INSTANTIATE_TEST_SUITE_P(Dpi, DialogScreenshot,
                         ::testing::Combine(::testing::Values("dialog", "sheet"),
                                            ::testing::Values(96, 144)));

}  // namespace
