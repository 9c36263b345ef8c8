// SPDX-License-Identifier: MIT
#include "shell/tmp_file_manager.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/file_text.h"
#include "support/scoped_tmpdir.h"

namespace sumlet::shell {
namespace {

namespace fs = std::filesystem;

TEST(TmpFileManagerTest, PathsLieInTmpdirOrElseInSlashTmp) {
  // Used only to restore TMPDIR after the cases overwrite or unset it.
  const ScopedTmpdir restores_tmpdir;
  const struct {
    std::optional<const char*> tmpdir;
    const char* expected;
  } cases[] = {
      {"/var/cache/elsewhere", "/var/cache/elsewhere/sumlet.json"},
      {std::nullopt, "/tmp/sumlet.json"},
      {"", "/tmp/sumlet.json"},
  };
  for (const auto& c : cases) {
    if (c.tmpdir) {
      ::setenv("TMPDIR", *c.tmpdir, 1);
    } else {
      ::unsetenv("TMPDIR");
    }
    // An unset TMPDIR and an empty one both fall back to /tmp.
    EXPECT_EQ(TmpFileManager::file_path("sumlet.json"), c.expected) << c.tmpdir.value_or("(unset)");
  }
}

TEST(TmpFileManagerTest, WrittenFileIsPrivateRegularAndDatedNow) {
  const ScopedTmpdir tmpdir;
  // A second of slack on each side absorbs coarse file timestamps.
  const auto before = std::chrono::system_clock::now() - std::chrono::seconds(1);
  TmpFileManager::write_file("a.json", "{}");
  const auto after = std::chrono::system_clock::now() + std::chrono::seconds(1);

  struct stat info {};
  ASSERT_EQ(::lstat(tmpdir.file("a.json").c_str(), &info), 0);
  EXPECT_TRUE(S_ISREG(info.st_mode));
  // 07777 keeps the permission, setuid, setgid and sticky bits, and only owner read and write are
  // expected.
  EXPECT_EQ(info.st_mode & 07777, 0600u);
  const auto modified = TmpFileManager::modified_time("a.json");
  ASSERT_TRUE(modified.has_value());
  EXPECT_TRUE(before <= *modified && *modified <= after);
  // A missing file gives nullopt rather than an error.
  EXPECT_EQ(TmpFileManager::modified_time("missing.json"), std::nullopt);
  // Only the file itself: nothing of the write is left beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(tmpdir.path()), fs::directory_iterator()), 1);

  TmpFileManager::remove_file("a.json");
  EXPECT_FALSE(fs::exists(tmpdir.file("a.json")));
}

TEST(TmpFileManagerTest, ReadFailsOnAnythingButAUtf8RegularFile) {
  const ScopedTmpdir tmpdir;
  std::ofstream(tmpdir.file("latin1.json"), std::ios::binary) << "caf\xe9";
  std::ofstream(tmpdir.file("surrogate.json"), std::ios::binary) << "\xed\xa0\x80";
  fs::create_directory(tmpdir.file("directory.json"));
  // With no writer, a FIFO would block an ordinary open for reading, so the read must not wait on
  // it.
  ASSERT_EQ(::mkfifo(tmpdir.file("fifo.json").c_str(), 0600), 0);  // must not hang the read
  std::vector<std::string> names = {"missing.json", "latin1.json", "surrogate.json", "directory.json", "fifo.json"};
  // Only root can give a file away, so only root can plant another user's file here.
  std::ofstream(tmpdir.file("foreign.json")) << "{}";
  // Giving the file to another owner succeeds only as root, so elsewhere this case is left out.
  if (::geteuid() == 0 && ::chown(tmpdir.file("foreign.json").c_str(), 4242, 4242) == 0)
    names.push_back("foreign.json");
  for (const auto& name : names) EXPECT_EQ(TmpFileManager::read_file(name), std::nullopt) << name;
}

TEST(TmpFileManagerTest, LinkAtThePathIsNeverFollowed) {
  const ScopedTmpdir tmpdir;
  fs::create_directory(tmpdir.file("elsewhere"));
  const std::string target = tmpdir.file("elsewhere/target");
  const std::string link = tmpdir.file("link.json");
  for (const bool target_exists : {true, false}) {
    SCOPED_TRACE(target_exists ? "link to a file" : "dangling link");
    fs::remove(target);
    if (target_exists) std::ofstream(target) << "private";
    fs::remove(link);
    fs::create_symlink(target, link);

    // The read through the link gives nothing whether or not the target exists.
    EXPECT_EQ(TmpFileManager::read_file("link.json"), std::nullopt);
    // The write must neither replace the link nor write through it, so the target keeps "private"
    // or stays absent.
    TmpFileManager::write_file("link.json", "replacement");
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::exists(target), target_exists);
    if (target_exists) {
      EXPECT_EQ(file_text(target), "private");
    }

    // Removing the name takes away the link itself and leaves the target as it was.
    TmpFileManager::remove_file("link.json");
    EXPECT_FALSE(fs::is_symlink(link));
    EXPECT_EQ(fs::exists(target), target_exists);
  }
}

TEST(TmpFileManagerTest, WriteToAnUnwritableDirectoryChangesNothing) {
  const ScopedTmpdir tmpdir;
  std::ofstream(tmpdir.file("plain-file")) << "x";
  const std::string read_only = tmpdir.file("read-only");
  fs::create_directory(read_only);
  std::ofstream(read_only + "/kept.json") << "old";
  // With owner read and search only, existing files can be read but no entry can be created or
  // replaced.
  fs::permissions(read_only, fs::perms::owner_read | fs::perms::owner_exec);
  const bool permissions_bind = ::geteuid() != 0;  // root writes anywhere

  const struct {
    std::string dir;
    const char* name;
    std::optional<std::string> expected;
  } cases[] = {
      {tmpdir.file("missing"), "new.json", std::nullopt},
      {tmpdir.file("plain-file"), "new.json", std::nullopt},
      {read_only, "new.json", std::nullopt},
      {read_only, "kept.json", "old"},
  };
  for (const auto& c : cases) {
    // Root is not bound by the read-only mode, so those cases would not fail and are skipped.
    if (c.dir == read_only && !permissions_bind) continue;
    SCOPED_TRACE(c.dir + "/" + c.name);
    ::setenv("TMPDIR", c.dir.c_str(), 1);
    // The cases are a missing directory, a plain file in place of a directory and a read-only
    // directory. Each write must fail and leave kept.json holding "old".
    TmpFileManager::write_file(c.name, "new");
    EXPECT_EQ(TmpFileManager::read_file(c.name), c.expected);
  }
  // Write permission comes back so ScopedTmpdir can remove the directory's contents.
  fs::permissions(read_only, fs::perms::owner_all);
}

// Two writers and a reader at once: every read is one whole text, never a mix or a shortened one.
TEST(TmpFileManagerTest, ReadersSeeTheOldOrTheNewTextNeverAMix) {
  const ScopedTmpdir tmpdir;
  // Two 256 KiB texts, each of one letter, so a mix or a cut-off read matches neither.
  const std::string first(256 * 1024, 'a');
  const std::string second(256 * 1024, 'b');
  // Written first so the reader never meets a missing file.
  TmpFileManager::write_file("state.json", first);

  std::atomic<int> writers_left = 2;
  const auto writer = [&](const std::string& text) {
    for (int i = 0; i < 40; ++i) TmpFileManager::write_file("state.json", text);
    --writers_left;
  };
  std::thread one(writer, first);
  std::thread two(writer, second);
  int reads = 0;
  int torn = 0;
  // Reads at least once even if both writers finish before the loop starts.
  while (writers_left > 0 || reads == 0) {
    const auto text = TmpFileManager::read_file("state.json");
    // A nullopt counts as torn too, since the file exists throughout.
    if (!text || (*text != first && *text != second)) ++torn;
    ++reads;
  }
  one.join();
  two.join();
  EXPECT_EQ(torn, 0) << "of " << reads << " reads";
  // Only state.json remains: no temporary file of a write is left behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(tmpdir.path()), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace sumlet::shell
