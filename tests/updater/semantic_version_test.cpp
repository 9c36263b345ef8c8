// SPDX-License-Identifier: MIT
#include "shell/updater/semantic_version.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace sumlet::shell {
namespace {

// Each string breaks one rule of the version grammar: missing or extra parts, a prefix, leading
// zeros in a numeric part or numeric pre-release identifier, an empty identifier after "-" or "+"
// or between dots, a surrounding space, a character outside the allowed set, or a major number one
// past the 64-bit unsigned maximum.
TEST(SemanticVersion, RefusesWhatIsNotAVersion) {
  for (const char* text :
       {"", "0.5", "0.5.0.1", "v0.5.0", "0.05.0", "01.0.0", "0.5.0-", "0.5.0-beta..1", "0.5.0-01", "0.5.0+",
        "0.5.0+build..1", "0.5.x", " 0.5.0", "0.5.0 ", "-1.0.0", "0.5.0-bet@", "18446744073709551616.0.0"}) {
    // The streamed text names the refused input in the failure output.
    EXPECT_THROW(SemanticVersion{text}, std::invalid_argument) << "'" << text << "'";
  }
}

TEST(SemanticVersion, OrdersByPrecedence) {
  // Each one ranks above the one before it.
  const char* ascending[] = {"0.0.1",
                             "0.4.0-alpha",
                             "0.4.0-alpha.1",
                             "0.4.0-alpha.beta",
                             "0.4.0-beta",
                             "0.4.0-beta.2",
                             "0.4.0-beta.11",
                             "0.4.0-rc.1",
                             "0.4.0",
                             "0.4.1",
                             "0.10.0",
                             "1.0.0",
                             "18446744073709551615.0.0"};
  for (std::size_t i = 1; i < std::size(ascending); ++i) {
    EXPECT_LT(SemanticVersion(ascending[i - 1]), SemanticVersion(ascending[i]))
        << ascending[i - 1] << " < " << ascending[i];
    EXPECT_GT(SemanticVersion(ascending[i]), SemanticVersion(ascending[i - 1]));
  }
}

// Metadata after "+" takes no part in comparison, yet text() keeps the full string.
TEST(SemanticVersion, IgnoresBuildMetadata) {
  EXPECT_EQ(SemanticVersion("0.5.0+linux.x86-64"), SemanticVersion("0.5.0"));
  EXPECT_EQ(SemanticVersion("0.5.0-rc.1+7"), SemanticVersion("0.5.0-rc.1+8"));
  EXPECT_EQ(SemanticVersion("0.5.0+linux").text(), "0.5.0+linux");
}

}  // namespace
}  // namespace sumlet::shell
