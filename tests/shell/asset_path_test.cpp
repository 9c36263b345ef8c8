// SPDX-License-Identifier: MIT
#include "shell/bridge/asset_path.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace sumlet::shell {
namespace {

// The empty path and the root both map to the entry page. Every other accepted path comes back
// unchanged, so an accepted request always names one file inside the bundle.
TEST(AssetPath, PlainPathsNameTheirFile) {
  EXPECT_EQ(bundle_path(""), "/index.html");
  EXPECT_EQ(bundle_path("/"), "/index.html");
  for (const char* path : {"/index.html", "/assets/main-682de091.js", "/close.svg", "/assets/index-b8ab4631.css"}) {
    EXPECT_EQ(bundle_path(path), std::string(path));
  }
}

TEST(AssetPath, AnythingElseIsRefused) {
  for (const char* path : {"/..", "/../etc/passwd", "/assets/../index.html", "/assets/..", "/./index.html",
                           "//index.html", "/assets//app.js", "/assets/", "index.html", "/assets/app%2ejs", "/%2e%2e/x",
                           "/assets\\app.js", "/index.html?x=1", "/a b", "/caf\xC3\xA9.js", "/x\n"}) {
    EXPECT_EQ(bundle_path(path), std::nullopt) << path;
  }
  // The string_view is given length 4 so that it keeps the NUL byte and the "y" after it. A plain
  // literal would stop at "/x", so this checks that a NUL inside the path is refused.
  EXPECT_EQ(bundle_path(std::string_view("/x\0y", 4)), std::nullopt);
}

}  // namespace
}  // namespace sumlet::shell
