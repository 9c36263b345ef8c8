// SPDX-License-Identifier: MIT
#include "shell/updater/update_commands.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace sumlet::shell {
namespace {

using nlohmann::json;

// Without a key the updater makes no request, so the commands can be tried without a server.
class UpdateCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override { add_update_commands(bridge_, updater_); }

  static UpdaterOptions options() {
    UpdaterOptions options;
    options.manifest_url = "https://127.0.0.1:1/desktop/update.json";
    options.current_version = "0.4.0";
    return options;
  }

  Updater updater_{options()};
  CommandBridge bridge_;
};

TEST_F(UpdateCommandsTest, RunsNetworkWorkOffTheWindowThread) {
  EXPECT_EQ(bridge_.kind("update_check"), CommandKind::Worker);
  EXPECT_EQ(bridge_.kind("update_install"), CommandKind::Worker);
}

TEST_F(UpdateCommandsTest, AnswersThePage) {
  const CommandResult check = bridge_.dispatch("update_check", json::object());
  ASSERT_TRUE(check.ok()) << check.error();
  EXPECT_EQ(check.value(), (json{{"available", false}, {"version", "0.4.0"}, {"notes", ""}}));

  const CommandResult install = bridge_.dispatch("update_install", json::object());
  ASSERT_FALSE(install.ok());
  // In the updater's own words: the window shows them.
  EXPECT_EQ(install.error(), "updates are turned off in this build");
}

}  // namespace
}  // namespace sumlet::shell
