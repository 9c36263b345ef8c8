#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include <memory>
#include <sstream>
#include <string>

#include "sumlet/calc.h"

namespace sumlet {
namespace {

// Everything the engine logs, down to debug, while it calculates notes with words no log may hold. In a program
// of its own: loggers take the default logger's sinks when first used.
TEST(LogPrivacy, LogsNeverHoldTheNotes) {
  std::ostringstream captured;
  auto sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(captured);
  auto capture = std::make_shared<spdlog::logger>("capture", sink);
  capture->set_level(spdlog::level::debug);
  spdlog::set_default_logger(capture);

  const Calc calc;
  const std::string request =
      R"({"input":["zanzibar rent 1200","quokka 5 inches in cm","8 / (45 - 20%) marmalade","sum"],)"
      R"("options":{"precision":2}})";
  EXPECT_NE(calc.calc_json(request).find("12.70 cm"), std::string::npos);
  EXPECT_EQ(calc.calculate_format("wombat 2 * 21", FormatOptions{2}), "42");

  const std::string log = captured.str();
  EXPECT_FALSE(log.empty()) << "nothing was logged, so nothing was checked";
  for (const char* word : {"zanzibar", "quokka", "marmalade", "wombat", "1200", "inches"}) {
    EXPECT_EQ(log.find(word), std::string::npos) << word << " in:\n" << log.substr(0, 2000);
  }
}

}  // namespace
}  // namespace sumlet
