// The framework's window after two F5 presses and a click, and a property
// sheet of two pages after a click that enables Apply, on a private X
// server at 96 and 144 DPI, compared with the golden images: at most 0.5%
// of the pixels may differ by more than 16 levels in a channel.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <tuple>

#include "testsupport/child_process.h"
#include "testsupport/scoped_env.h"
#include "testsupport/ui_environment.h"
#include "testsupport/ui_grab.h"

namespace {

struct Shot {
  const char *name;
  const char *program;
  int second;  // what the program prints after the DPI: commands seen, Apply enabled
};

void PrintTo(const Shot &s, std::ostream *os) { *os << s.name; }

class Screenshot : public ::testing::TestWithParam<std::tuple<Shot, int>> {};

TEST_P(Screenshot, MatchesItsGoldenImage) {
  const Shot shotCase = std::get<0>(GetParam());
  const int dpi = std::get<1>(GetParam());
  const std::string name = std::string(shotCase.name) + "-" + std::to_string(dpi) + ".png";
  oratel_test::PrivateXServer server(dpi);
  ASSERT_FALSE(server.display().empty());
  oratel_test::ScopedEnv display("DISPLAY", server.display());
  oratel_test::ScopedEnv platform("QT_QPA_PLATFORM", nullptr);
  oratel_test::ScopedEnv fontDpi("QT_FONT_DPI", nullptr);
  oratel_test::ScopedEnv fonts("FONTCONFIG_FILE", oratel_test::PinnedFontsFile());
  std::filesystem::create_directories(SCREENSHOT_DIR);
  std::string png = std::string(SCREENSHOT_DIR) + "/" + name;
  std::filesystem::remove(png);
  oratel_test::ChildProcess shot(shotCase.program, {png});
  std::istringstream out(shot.Wait());
  int seenDpi = 0, second = -1;
  out >> seenDpi >> second;
  EXPECT_EQ(seenDpi, dpi);
  EXPECT_EQ(second, shotCase.second);
  QImage got(QString::fromStdString(png));
  ASSERT_FALSE(got.isNull()) << png;
  std::string goldenPath = std::string(GOLDEN_DIR) + "/" + name;
  QImage golden(QString::fromStdString(goldenPath));
  ASSERT_FALSE(golden.isNull()) << "no golden image " << goldenPath << "; the new one is " << png;
  ASSERT_EQ(got.size(), golden.size());
  EXPECT_LE(oratel_test::ShareOfPixelsOff(got.convertToFormat(QImage::Format_RGB32),
                                          golden.convertToFormat(QImage::Format_RGB32)),
            0.005)
      << png << " against " << goldenPath;
}

INSTANTIATE_TEST_SUITE_P(Dpi, Screenshot,
                         ::testing::Combine(::testing::Values(Shot{"frame", MFC_SCREENSHOT, 2},
                                                              Shot{"sheet", MFC_SCREENSHOT_SHEET, 1}),
                                            ::testing::Values(96, 144)),
                         [](const auto &info) {
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  std::to_string(std::get<1>(info.param));
                         });

}  // namespace
