// SPDX-License-Identifier: MIT
#include "shell/notes/tmp_file_manager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "support/scoped_tmpdir.h"

namespace sumlet::shell {
namespace {

TEST(TmpFileManagerTest, PathsLieInTmpdirOrElseInSlashTmp) {
  const ScopedTmpdir restores_tmpdir;
  const struct {
    std::optional<const char*> tmpdir;
    const char* expected;
  } cases[] = {
      {"/var/cache/elsewhere", "/var/cache/elsewhere/sumlet.json"},
      {std::nullopt, "/tmp/sumlet.json"},
      {"", "/tmp/sumlet.json"},
  };
  // An empty TMPDIR is treated like an unset one, and both fall back to /tmp.
  for (const auto& c : cases) {
    if (c.tmpdir) {
      ::setenv("TMPDIR", *c.tmpdir, 1);
    } else {
      ::unsetenv("TMPDIR");
    }
    // The path is formed by joining TMPDIR and the name with one slash.
    EXPECT_EQ(TmpFileManager::file_path("sumlet.json"), c.expected) << c.tmpdir.value_or("(unset)");
  }
}

}  // namespace
}  // namespace sumlet::shell
