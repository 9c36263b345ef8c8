// SPDX-License-Identifier: MIT
#include "shell/files/durable_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "support/file_text.h"
#include "support/scoped_tmpdir.h"

namespace sumlet::shell {
namespace {

namespace fs = std::filesystem;

class DurableFileTest : public testing::Test {
 protected:
  // Opens tmpdir as a directory descriptor, so replace_file_at resolves names relative to it.
  // O_CLOEXEC keeps the descriptor out of any child process.
  void SetUp() override { folder_ = ::open(tmpdir_.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); }
  void TearDown() override { ::close(folder_); }

  // Counts what is in the folder, so a test can show that no temporary file was left next to the
  // target.
  std::ptrdiff_t entries() const {
    return std::distance(fs::directory_iterator(tmpdir_.path()), fs::directory_iterator());
  }

  ScopedTmpdir tmpdir_;
  int folder_ = -1;
};

TEST_F(DurableFileTest, ReplacesTheFileWithTheModeAskedAndLeavesNothingBeside) {
  std::ofstream(tmpdir_.file("a.json")) << "old";
  // A umask of 077 is in force while writing, yet a.json comes out as 0644. This shows that the
  // requested mode is applied fully and not narrowed by the umask.
  const mode_t umask_before = ::umask(077);
  EXPECT_EQ(replace_file_at(folder_, "a.json", "new", 0644), 0);
  // A file that did not exist before is created, and an empty text gives an empty file.
  EXPECT_EQ(replace_file_at(folder_, "b.json", "", 0600), 0);
  ::umask(umask_before);

  struct stat info {};
  ASSERT_EQ(::lstat(tmpdir_.file("a.json").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0644u);
  EXPECT_EQ(file_text(tmpdir_.file("a.json")), "new");
  EXPECT_EQ(file_text(tmpdir_.file("b.json")), "");
  // Only a.json and b.json exist, so neither replace left anything else behind.
  EXPECT_EQ(entries(), 2);
}

// A link at the name is replaced by the file; whatever it pointed at is untouched.
TEST_F(DurableFileTest, NeverWritesThroughALink) {
  std::ofstream(tmpdir_.file("target")) << "private";
  fs::create_symlink(tmpdir_.file("target"), tmpdir_.file("link.json"));
  EXPECT_EQ(replace_file_at(folder_, "link.json", "new", 0600), 0);
  EXPECT_FALSE(fs::is_symlink(tmpdir_.file("link.json")));
  EXPECT_EQ(file_text(tmpdir_.file("target")), "private");
}

TEST_F(DurableFileTest, AFailedWriteNamesItsCauseAndChangesNothing) {
  fs::create_directory(tmpdir_.file("folder.json"));
  std::ofstream(tmpdir_.file("folder.json/inside")) << "x";
  // A directory at the name is refused with EISDIR. The directory and the file inside it are left
  // as they were.
  EXPECT_EQ(replace_file_at(folder_, "folder.json", "new", 0600), EISDIR);
  // A descriptor of -1 fails with EBADF and creates nothing.
  EXPECT_EQ(replace_file_at(-1, "a.json", "new", 0600), EBADF);
  // Only folder.json remains after both failures.
  EXPECT_EQ(entries(), 1);
  if (::geteuid() != 0) {  // root writes anywhere
    std::ofstream(tmpdir_.file("kept.json")) << "old";
    // Read and search permission without write means no entry can be created or renamed in the
    // folder, so the replace must fail.
    fs::permissions(tmpdir_.path(), fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(replace_file_at(folder_, "kept.json", "new", 0600), EACCES);
    // Write permission is given back so the temporary folder can be removed afterwards.
    fs::permissions(tmpdir_.path(), fs::perms::owner_all);
    EXPECT_EQ(file_text(tmpdir_.file("kept.json")), "old");
  }
}

// Two writers and a reader at once: every read is one whole text, never a mix or a shortened one.
TEST_F(DurableFileTest, ReadersSeeTheOldOrTheNewTextNeverAMix) {
  // Both texts are 256 KiB, so a partly written file would differ from both of them.
  const std::string first(256 * 1024, 'a');
  const std::string second(256 * 1024, 'b');
  ASSERT_EQ(replace_file_at(folder_, "state.json", first, 0600), 0);

  std::atomic<int> writers_left = 2;
  std::atomic<int> failed = 0;
  const auto writer = [&](const std::string& text) {
    // Adds 1 for each call that returns nonzero, so any failed write out of the 80 shows up.
    for (int i = 0; i < 40; ++i) failed += replace_file_at(folder_, "state.json", text, 0600) != 0;
    --writers_left;
  };
  std::thread one(writer, first);
  std::thread two(writer, second);
  int reads = 0;
  int torn = 0;
  // The condition reads at least once even if both writers finish before the loop starts.
  while (writers_left > 0 || reads == 0) {
    const std::string text = file_text(tmpdir_.file("state.json"));
    // Any text other than one of the two whole texts is counted as torn, including an empty or
    // shortened one.
    if (text != first && text != second) ++torn;
    ++reads;
  }
  one.join();
  two.join();
  EXPECT_EQ(failed, 0);
  EXPECT_EQ(torn, 0) << "of " << reads << " reads";
  // After 80 replaces, only state.json is left in the folder.
  EXPECT_EQ(entries(), 1);
}

}  // namespace
}  // namespace sumlet::shell
