// The GDI window on a private X server at 96 and 144 DPI, compared with
// the golden images: at most 0.5% of the pixels may differ by more than 16
// levels in a channel.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "testsupport/child_process.h"
#include "testsupport/scoped_env.h"
#include "testsupport/ui_environment.h"
#include "testsupport/ui_grab.h"

namespace {

// Draws the GDI window in a helper program at each DPI and compares the result with a stored
// image. The X server and the environment come first, because the helper inherits them when it
// starts; its PNG is read after Wait has returned.
class Screenshot : public ::testing::TestWithParam<int> {};

TEST_P(Screenshot, GdiWindowMatchesItsGoldenImage) {
  const int dpi = GetParam();
  oratel_test::PrivateXServer server(dpi);
  ASSERT_FALSE(server.display().empty());
  oratel_test::ScopedEnv display("DISPLAY", server.display());
  oratel_test::ScopedEnv platform("QT_QPA_PLATFORM", nullptr);
  oratel_test::ScopedEnv fontDpi("QT_FONT_DPI", nullptr);
  // Text is drawn from a fixed set of fonts, since those installed on the machine would change the
  // glyphs and with them the pixels.
  oratel_test::ScopedEnv fonts("FONTCONFIG_FILE", oratel_test::PinnedFontsFile());
  std::filesystem::create_directories(SCREENSHOT_DIR);
  std::string png = std::string(SCREENSHOT_DIR) + "/gdi-" + std::to_string(dpi) + ".png";
  std::filesystem::remove(png);
  oratel_test::ChildProcess shot(UI_SCREENSHOT, {png});
  std::istringstream out(shot.Wait());
  // Stays 0 if the helper prints nothing, which then fails the comparison with the DPI.
  int seenDpi = 0;
  out >> seenDpi;
  EXPECT_EQ(seenDpi, dpi);
  QImage got(QString::fromStdString(png));
  ASSERT_FALSE(got.isNull()) << png;
  std::string goldenPath = std::string(GOLDEN_DIR) + "/gdi-" + std::to_string(dpi) + ".png";
  QImage golden(QString::fromStdString(goldenPath));
  ASSERT_FALSE(golden.isNull()) << "no golden image " << goldenPath << "; the new one is " << png;
  ASSERT_EQ(got.size(), golden.size());
  // The limit is a share of the image: of 100 x 100 pixels, 50 may be off.
  EXPECT_LE(oratel_test::ShareOfPixelsOff(got.convertToFormat(QImage::Format_RGB32),
                                          golden.convertToFormat(QImage::Format_RGB32)),
            0.005)
      << png << " against " << goldenPath;
}

INSTANTIATE_TEST_SUITE_P(Dpi, Screenshot, ::testing::Values(96, 144));

}  // namespace
