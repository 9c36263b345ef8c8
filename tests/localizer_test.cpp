// SPDX-License-Identifier: MIT
#include "vocabulary/localizer.h"

#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "sumlet/logging.h"

namespace sumlet {
namespace {

// Built-in text in the same quoted key = value form a localization file uses: "x.variants" and
// "x.format" also appear in the test files, while "y.format" is only here, so a test can tell
// which source each value came from.
constexpr std::string_view kBuiltin =
    "\"x.variants\" = \"r\";\n"
    "\"x.format\" = \"%@ built-in\";\n"
    "\"y.format\" = \"%@ y\";\n";

class LocalizerTest : public testing::Test {
 protected:
  // Routes the localizer's logger into the in-memory stream with the pattern "level message", so
  // each test can compare the exact log text. The level is set to debug so the line logged after a
  // successful parse is captured too.
  void SetUp() override {
    sink_ = std::make_shared<spdlog::sinks::ostream_sink_mt>(log_);
    sink_->set_pattern("%l %v");
    saved_sinks_ = log_target_->sinks();
    saved_level_ = log_target_->level();
    log_target_->sinks() = {sink_};
    log_target_->set_level(spdlog::level::debug);
    std::filesystem::create_directories(dir_);
  }

  // The logger is shared by every test in the process, so its previous sinks and level are put
  // back here.
  void TearDown() override {
    log_target_->sinks() = saved_sinks_;
    log_target_->set_level(saved_level_);
    std::filesystem::remove_all(dir_);
  }

  std::string write_file(const std::string& name, std::string_view content) {
    const std::string path = (dir_ / name).string();
    // The temporary stream is flushed and closed at the end of this statement, so the file is
    // complete before its path is returned. Binary mode writes "\r\n" line ends unchanged.
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }

  // As the calculator builds it: the localization file first, then the built-in text.
  Localizer localizer_from(const std::string& path) {
    Localizer localizer;
    localizer.parse_loc_file(path);
    localizer.parse_builtin(kBuiltin);
    return localizer;
  }

  // Holds exactly when nothing from a file was kept: the only variant is the built-in "r" and the
  // format is the built-in one.
  static void expect_builtin_only(const Localizer& localizer) {
    EXPECT_EQ(localizer.get_strings("x.variants"), (std::vector<std::string_view>{"r"}));
    EXPECT_EQ(localizer.get_string("x.format"), "%@ built-in");
  }

  std::ostringstream log_;
  // Per process, as ctest runs the tests of several builds side by side.
  const std::filesystem::path dir_ =
      std::filesystem::path(testing::TempDir()) / ("localizer_test_" + std::to_string(::getpid()));

 private:
  // The logger the localizer writes to, looked up by its name.
  std::shared_ptr<spdlog::logger> log_target_ = logger("sumlet::localizer");
  std::shared_ptr<spdlog::sinks::ostream_sink_mt> sink_;
  std::vector<spdlog::sink_ptr> saved_sinks_;
  spdlog::level::level_enum saved_level_ = spdlog::level::info;
};

TEST_F(LocalizerTest, FileAddsVariantsAndReplacesFormats) {
  const std::string path = write_file("de.strings",
                                      "/* German */\r\n"
                                      "\"x.variants\" = \"p,q\";\r\n"
                                      "\"x.format\" = \"%@ loc\";\r\n"
                                      "\"z.variants\" = \"only here\";\r\n");
  const Localizer localizer = localizer_from(path);

  // The file's variants "p,q" are split at the comma and come before the built-in "r". The file's
  // "x.format" replaces the built-in one, while "y.format" still comes from the built-in text.
  EXPECT_EQ(localizer.get_strings("x.variants"), (std::vector<std::string_view>{"p", "q", "r"}));
  EXPECT_EQ(localizer.get_strings("z.variants"), (std::vector<std::string_view>{"only here"}));
  EXPECT_TRUE(localizer.get_strings("absent").empty());
  EXPECT_EQ(localizer.get_string("x.format"), "%@ loc");
  EXPECT_EQ(localizer.get_string("y.format"), "%@ y");
  EXPECT_EQ(localizer.get_string("absent"), std::nullopt);
  // The "\r\n" line ends and the leading comment are accepted, and one debug line is the only log
  // output.
  EXPECT_EQ(log_.str(), "debug Parsed loc file: " + path + "\n");
}

TEST_F(LocalizerTest, WithoutFileServesTheBuiltinText) {
  Localizer localizer;
  localizer.parse_builtin(kBuiltin);
  expect_builtin_only(localizer);
  EXPECT_EQ(localizer.get_string("y.format"), "%@ y");
  // Parsing only the built-in text logs nothing.
  EXPECT_EQ(log_.str(), "");
}

TEST_F(LocalizerTest, MissingFileIsLoggedOnceAndIgnored) {
  const std::string path = (dir_ / "missing.strings").string();
  expect_builtin_only(localizer_from(path));
  EXPECT_EQ(log_.str(), "error Failed to open localization file " + path + "\n");
}

TEST_F(LocalizerTest, UnreadableFileIsLoggedAndIgnored) {
  // Each case can be opened but not read as text: a directory, bytes that are not valid UTF-8, and
  // an encoded surrogate. In the first file, the line for "x.variants" is well formed, but
  // expect_builtin_only still sees only "r", so a read failure drops the whole file.
  const struct {
    const char* name;
    std::string path;
  } cases[] = {
      {"directory", dir_.string()},
      {"invalid UTF-8", write_file("latin1.strings", "\"x.variants\" = \"p\";\n\"x.format\" = \"%@ \xE9t\xE9\";\n")},
      {"encoded surrogate", write_file("surrogate.strings", "\"x.format\" = \"\xED\xA0\x80\";\n")},
  };
  for (const auto& [name, path] : cases) {
    // The stream is cleared for each case, so each case expects exactly one error line.
    log_.str("");
    expect_builtin_only(localizer_from(path));
    EXPECT_EQ(log_.str(), "error Failed to read localization file " + path + "\n") << name;
  }
}

}  // namespace
}  // namespace sumlet
