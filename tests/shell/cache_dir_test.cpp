// SPDX-License-Identifier: MIT
#include "shell/rates/cache_dir.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "support/file_text.h"
#include "support/scoped_tmpdir.h"

namespace sumlet::shell {
namespace {

namespace fs = std::filesystem;

// Uses lstat, so it reports the permission bits of the entry itself and never those of a link's
// target. A path that cannot be read gives 0, which never equals an expected mode.
unsigned mode_of(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// Returns nullopt for an unset variable, which is different from one set to empty text. This lets
// the test put back exactly what the runner had.
std::optional<std::string> env(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}

// nullopt unsets the variable instead of setting it to empty text. The overwrite flag 1 replaces
// any value already set.
void set_or_unset(const char* name, const std::optional<std::string>& value) {
  if (value) {
    ::setenv(name, value->c_str(), 1);
  } else {
    ::unsetenv(name);
  }
}

TEST(CacheDirTest, TheUsersCacheFollowsTheXdgRules) {
  const ScopedTmpdir tmpdir;
  const std::optional<std::string> xdg = env("XDG_CACHE_HOME");
  const std::optional<std::string> home = env("HOME");
  const struct {
    const char* label;
    std::optional<std::string> xdg;
    std::optional<std::string> home;
    std::string expected;
  } cases[] = {
      {"XDG_CACHE_HOME, created with its parents", tmpdir.file("x/y"), tmpdir.file("home"), tmpdir.file("x/y/sumlet")},
      {"else ~/.cache", std::nullopt, tmpdir.file("home"), tmpdir.file("home/.cache/sumlet")},
      {"a relative XDG_CACHE_HOME is ignored", "relative/cache", tmpdir.file("home"),
       tmpdir.file("home/.cache/sumlet")},
  };
  // Each case sets both variables before calling user_cache, so no case depends on the one before
  // it. The 0700 check on the expected path shows that user_cache makes the folder itself. In the
  // first case, x and x/y did not exist yet, so their parents are made too.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    set_or_unset("XDG_CACHE_HOME", c.xdg);
    set_or_unset("HOME", c.home);
    const std::optional<CacheDir> cache = CacheDir::user_cache();
    ASSERT_TRUE(cache.has_value());
    EXPECT_EQ(cache->path(), c.expected);
    EXPECT_EQ(mode_of(c.expected), 0700U);
  }
  // Without HOME the user database knows the home folder; it is only named here, not made.
  set_or_unset("XDG_CACHE_HOME", std::nullopt);
  set_or_unset("HOME", std::nullopt);
  // With HOME unset, xdg_folder still finds a home folder from the user database. That folder
  // depends on the account running the test, so only the end of the path is checked.
  EXPECT_TRUE(xdg_folder(XdgFolder::Cache).ends_with("/.cache/sumlet")) << xdg_folder(XdgFolder::Cache);
  // Puts back the values read at the start, so later tests see the runner's own environment.
  set_or_unset("XDG_CACHE_HOME", xdg);
  set_or_unset("HOME", home);
}

TEST(CacheDirTest, OnlyAPrivateDirectoryOfTheUsersIsUsed) {
  const ScopedTmpdir tmpdir;
  const std::string shared = tmpdir.file("shared");
  fs::create_directory(shared);
  ::chmod(shared.c_str(), 0777);
  // A directory that everyone can write is not refused. open narrows its mode to 0700, as the next
  // line checks.
  ASSERT_TRUE(CacheDir::open(shared).has_value());
  EXPECT_EQ(mode_of(shared), 0700U) << "made private";

  const std::string elsewhere = tmpdir.file("elsewhere");
  fs::create_directory(elsewhere);
  fs::create_directory_symlink(elsewhere, tmpdir.file("link"));
  // The link points at a real directory, so this refusal shows that open looks at the entry itself
  // and not at what it resolves to.
  EXPECT_FALSE(CacheDir::open(tmpdir.file("link")).has_value()) << "a link in its place";
  std::ofstream(tmpdir.file("file")) << "text";
  EXPECT_FALSE(CacheDir::open(tmpdir.file("file")).has_value()) << "a file in its place";
  EXPECT_FALSE(CacheDir::open("relative").has_value());

  const std::string theirs = tmpdir.file("theirs");
  fs::create_directory(theirs);
  // Only root can hand the folder to another owner, so on any other account this case is skipped.
  if (::geteuid() == 0 && ::chown(theirs.c_str(), 12345, 12345) == 0) {
    EXPECT_FALSE(CacheDir::open(theirs).has_value()) << "another user's";
  }
}

TEST(CacheDirTest, ReadingTakesOnlyTheUsersOwnRegularTextFiles) {
  const ScopedTmpdir tmpdir;
  const std::optional<CacheDir> cache = CacheDir::open(tmpdir.file("cache"));
  ASSERT_TRUE(cache.has_value());
  const std::string dir = cache->path();
  std::ofstream(dir + "/text") << "rates";
  // The bytes written here must be rejected as not text.
  std::ofstream(dir + "/binary") << "\xC3\x28";
  std::ofstream(dir + "/large") << std::string(2000, 'x');
  std::ofstream(tmpdir.file("target")) << "not ours to read";
  fs::create_symlink(tmpdir.file("target"), dir + "/link");
  // A FIFO is not a regular file, so it must be refused like the link and the missing name.
  ASSERT_EQ(::mkfifo((dir + "/fifo").c_str(), 0600), 0);
  const struct {
    const char* name;
    std::optional<std::string> expected;
  } cases[] = {
      {"text", "rates"},      {"binary", std::nullopt},  {"large", std::nullopt},     {"link", std::nullopt},
      {"fifo", std::nullopt}, {"missing", std::nullopt}, {"../target", std::nullopt}, {"", std::nullopt},
  };
  for (const auto& c : cases) {
    // The limit of 1000 bytes refuses "large", which is 2000 bytes. A name that leaves the folder
    // and an empty name give nullopt, just as a missing file does.
    const std::optional<CachedFile> file = cache->read(c.name, 1000);
    // Only the text is compared, so any other field of CachedFile plays no part here.
    EXPECT_EQ(file ? std::optional(file->text) : std::nullopt, c.expected) << c.name;
  }
}

TEST(CacheDirTest, WritingReplacesTheFileInOneStepAndPrivately) {
  const ScopedTmpdir tmpdir;
  const std::optional<CacheDir> cache = CacheDir::open(tmpdir.file("cache"));
  ASSERT_TRUE(cache.has_value());
  const std::string dir = cache->path();
  std::ofstream(tmpdir.file("target")) << "untouched";
  // A link is planted under the name before the first write. The write must put a file there in
  // place of the link, and the link's target must keep its text.
  fs::create_symlink(tmpdir.file("target"), dir + "/feed.xml");
  ASSERT_TRUE(cache->write("feed.xml", "<Envelope/>"));
  EXPECT_EQ(file_text(dir + "/feed.xml"), "<Envelope/>");
  EXPECT_EQ(mode_of(dir + "/feed.xml"), 0600U);
  EXPECT_EQ(file_text(tmpdir.file("target")), "untouched") << "a link at the name is replaced, never followed";
  ASSERT_TRUE(cache->write("feed.xml", "newer"));
  EXPECT_EQ(file_text(dir + "/feed.xml"), "newer");
  // A name with a parent step is refused. The file count that follows then shows that the failed
  // write left no temporary file behind.
  EXPECT_FALSE(cache->write("../escape", "x"));
  // Nothing but the file is left behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace sumlet::shell
