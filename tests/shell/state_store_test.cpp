// SPDX-License-Identifier: MIT
#include "shell/notes/state_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "shell/bridge/command.h"
#include "support/file_text.h"
#include "support/permissions_bind.h"
#include "support/scoped_tmpdir.h"

namespace sumlet::shell {
namespace {

namespace fs = std::filesystem;

// A complete, valid notes document with escaped non-ASCII bytes, an escaped newline, a flag and a
// nested window object; substrings of it serve as cut-short files.
const std::string kNotes =
    "{\"text\":\"rent 1200\\n5 \xE2\x82\xAC in \xC2\xA5 \xE2\x80\x94 \xF0\x9F\x98\x80\",\"highPrecision\":true,"
    "\"window\":{\"position\":{\"x\":10,\"y\":20},\"size\":{\"width\":300,\"height\":250}}}";
const std::string kNewNotes = R"({"text":"typed after the start","highPrecision":false})";
// A uid other than the test's own, used with chown only in cases that need root.
constexpr uid_t kOtherUser = 65534;

// The file is truncated or created; a failure to write is not reported.
void write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

unsigned mode_of(const std::string& path) {
  struct stat info {};
  // Keeps the set-id and sticky bits as well, so any extra bit fails the comparison; lstat gives a
  // link its own mode, and a missing path gives 0.
  return ::lstat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// Sorted names, used to show that no temporary file or stray copy is left behind.
std::set<std::string> names_in(const std::string& dir) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename());
  return names;
}

// The message a state call failed with; empty when it succeeded.
std::string failure_of(const std::function<void()>& call) {
  // Only CommandError is turned into a message; any other exception escapes and fails the test.
  try {
    call();
    return "";
  } catch (const CommandError& error) {
    return error.what();
  }
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The notes live in <tmp>/state/sumlet; earlier versions kept them in <tmp>/sumlet.json.
class StateStoreTest : public ::testing::Test {
 protected:
  // Members are built in declaration order: tmp_ first so the paths can derive from it, store_
  // last so all of its paths are set.
  ScopedTmpdir tmp_;
  std::string folder_ = tmp_.file("state/sumlet");
  std::string path_ = folder_ + "/sumlet.json";
  std::string old_file_ = tmp_.file("sumlet.json");
  StateStore store_{folder_, old_file_};
};

TEST_F(StateStoreTest, SavesDurablyIntoAPrivateFolderAndReadsBackByteForByte) {
  // Even a umask that takes the owner's own bits leaves the folder usable and the file private.
  const mode_t umask = ::umask(0277);
  // A full document, an empty object, a field the store does not know, and 300 KiB with a trailing
  // newline, all of which must come back unchanged.
  const std::string texts[] = {kNotes, "{}", R"({"text":"a","addedLater":[1,2]})",
                               "{\"text\":\"" + std::string(300 * 1024, 'x') + "\"}\n"};
  for (const std::string& text : texts) {
    SCOPED_TRACE(text.substr(0, 40));
    EXPECT_EQ(failure_of([&] { store_.save_state(text); }), "");
    EXPECT_EQ(store_.get_state(), text);
    EXPECT_EQ(file_text(path_), text);
  }
  ::umask(umask);
  EXPECT_EQ(store_.path(), path_);
  EXPECT_EQ(mode_of(folder_), 0700u);
  EXPECT_EQ(mode_of(tmp_.file("state")), 0700u);  // a parent it had to create, as XDG asks
  EXPECT_EQ(mode_of(path_), 0600u);
  // A save leaves only the notes file, with no temporary file beside it.
  EXPECT_EQ(names_in(folder_), std::set<std::string>{"sumlet.json"});

  // A folder of the user's that others may enter is made private by the next save.
  fs::permissions(folder_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                               fs::perms::others_read | fs::perms::others_exec);
  EXPECT_EQ(failure_of([&] { store_.save_state(kNewNotes); }), "");
  EXPECT_EQ(mode_of(folder_), 0700u);
}

// A folder and files left open to others (by an earlier version, another program or the user) are closed at the
// first read: the notes and every kept copy are the user's alone.
TEST_F(StateStoreTest, TheFolderAndEveryFileInItAreTheUsersAlone) {
  fs::create_directories(folder_);
  ::chmod(folder_.c_str(), 0755);
  ::chmod(tmp_.file("state").c_str(), 0755);
  write(path_, kNotes);
  ::chmod(path_.c_str(), 0644);
  // Old copies found in the folder are tightened by dropping group and other bits: 0666 becomes
  // 0600 and 0400 stays 0400.
  write(path_ + ".unreadable", "old");
  ::chmod((path_ + ".unreadable").c_str(), 0666);
  write(path_ + ".unreadable.1", "older");
  ::chmod((path_ + ".unreadable.1").c_str(), 0400);
  EXPECT_EQ(store_.get_state(), kNotes);
  EXPECT_EQ(mode_of(folder_), 0700u);
  EXPECT_EQ(mode_of(tmp_.file("state")), 0755u);  // not the notes' own folder: left as it is
  EXPECT_EQ(mode_of(path_), 0600u);
  EXPECT_EQ(mode_of(path_ + ".unreadable"), 0600u);
  EXPECT_EQ(mode_of(path_ + ".unreadable.1"), 0400u);  // never given bits it did not have

  // A copy moved aside now is private too.
  write(path_, "not json");
  ::chmod(path_.c_str(), 0644);
  // With .unreadable and .unreadable.1 taken, the bad file goes to the next free number.
  EXPECT_NE(failure_of([&] { store_.get_state(); }), "");
  EXPECT_EQ(mode_of(path_ + ".unreadable.2"), 0600u);
}

TEST_F(StateStoreTest, NoFileIsNoNotes) {
  EXPECT_EQ(store_.get_state(), "");
  // Neither the state folder nor its parent is created by a read.
  EXPECT_FALSE(fs::exists(tmp_.file("state")));  // reading creates nothing
}

// Whatever the file is, the page either gets the notes, or an error naming where they were kept; the next save
// never lands on them.
TEST_F(StateStoreTest, AFileThatCannotBeUsedIsKeptAsideAndSaidSo) {
  struct Case {
    const char* name;
    std::function<void(const std::string& path)> make;
    const char* reason;
    // What the kept copy holds, when it is a file.
    std::optional<std::string> kept = std::nullopt;
    // Giving a file to another user needs root, so that row runs only as root.
    bool needs_root = false;
  };
  // A link target holding real notes, used to show that a link is moved as it is and never read
  // through.
  const std::string elsewhere = tmp_.file("elsewhere");
  write(elsewhere, kNotes);
  const std::string bad_utf8 = "{\"text\":\"caf\xE9\"}";
  const Case cases[] = {
      {"mode 000",
       [](const std::string& p) {
         write(p, kNotes);
         fs::permissions(p, fs::perms::none);
       },
       "(Permission denied)", kNotes},
      {"another user's",
       [](const std::string& p) {
         write(p, kNotes);
         ASSERT_EQ(::chown(p.c_str(), kOtherUser, kOtherUser), 0);
       },
       "(it belongs to another user)", kNotes, true},
      {"symbolic link", [&](const std::string& p) { fs::create_symlink(elsewhere, p); }, "(it is a symbolic link)"},
      {"folder",
       [](const std::string& p) {
         // A folder with a file inside must be moved aside whole.
         fs::create_directory(p);
         write(p + "/inside", kNotes);
       },
       "(it is a folder)"},
      {"FIFO", [](const std::string& p) { ::mkfifo(p.c_str(), 0600); }, "(it is not a regular file)"},
      {"invalid UTF-8", [&](const std::string& p) { write(p, bad_utf8); }, "(it is not UTF-8 text)", bad_utf8},
      {"cut short", [](const std::string& p) { write(p, kNotes.substr(0, 60)); },
       "(it is not valid JSON, perhaps cut short)", kNotes.substr(0, 60)},
      {"an array", [](const std::string& p) { write(p, R"(["rent 1200"])"); }, "(it does not hold Sumlet's notes)",
       R"(["rent 1200"])"},
      {"text that is a number", [](const std::string& p) { write(p, R"({"text":1200})"); },
       "(it does not hold Sumlet's notes)", R"({"text":1200})"},
      {"empty", [](const std::string& p) { write(p, ""); }, "(it is empty)", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.needs_root && ::geteuid() != 0) {
      std::printf("skipped \"%s\": only root can give a file to another user\n", c.name);
      continue;
    }
    // A fresh folder for each row means the copy always gets the plain .unreadable name.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    c.make(path_);
    // The type before the read, compared with the copy's type after it, shows the file itself was
    // moved and not rewritten.
    const fs::file_type type = fs::symlink_status(path_).type();
    {
      const PermissionsBind bind;
      // The read runs only while bind reports that it binds.
      ASSERT_TRUE(bind.binds());
      const std::string failure = failure_of([&] { store_.get_state(); });
      EXPECT_TRUE(contains(failure, "Your notes could not be read " + std::string(c.reason) +
                                        ", so they were kept as " + path_ +
                                        ".unreadable. Sumlet starts with an empty page."))
          << failure;
    }
    const std::string aside = path_ + ".unreadable";
    // symlink_status counts a dangling link as present, so this proves the name is really free.
    EXPECT_FALSE(fs::exists(fs::symlink_status(path_)));
    EXPECT_EQ(fs::symlink_status(aside).type(), type);
    if (c.kept) {
      // Setting owner read lets even the mode-000 copy be read for the check.
      fs::permissions(aside, fs::perms::owner_read);
      EXPECT_EQ(file_text(aside), *c.kept);
    }
    EXPECT_EQ(failure_of([&] { store_.save_state(kNewNotes); }), "");
    EXPECT_EQ(store_.get_state(), kNewNotes);
    // The next save writes a new file beside the kept copy and leaves the copy alone.
    EXPECT_EQ(names_in(folder_), (std::set<std::string>{"sumlet.json", "sumlet.json.unreadable"}));
  }
  EXPECT_EQ(file_text(elsewhere), kNotes);  // the link was moved, its target never touched
}

TEST_F(StateStoreTest, KeptCopiesAreNumberedAndNeverReplaced) {
  fs::create_directories(folder_);
  // A link among the names tried is a name taken, neither followed nor replaced.
  write(tmp_.file("private"), "private");
  // Occupies .unreadable.1 with a link, so the second bad file has to skip to .unreadable.2.
  fs::create_symlink(tmp_.file("private"), path_ + ".unreadable.1");
  // Invalid UTF-8, a document cut at 30 bytes and an array each count as unusable notes.
  const std::string notes[] = {"{\"text\":\"caf\xE9\"}", kNotes.substr(0, 30), "[]"};
  // The first takes the plain name, the second skips the linked .1, and the third takes .3.
  const std::string kept_as[] = {".unreadable", ".unreadable.2", ".unreadable.3"};
  for (std::size_t i = 0; i < std::size(notes); ++i) {
    write(path_, notes[i]);
    EXPECT_TRUE(contains(failure_of([&] { store_.get_state(); }), "kept as " + path_ + kept_as[i] + ". "));
    store_.save_state(kNewNotes);
  }
  for (std::size_t i = 0; i < std::size(notes); ++i) EXPECT_EQ(file_text(path_ + kept_as[i]), notes[i]);
  EXPECT_EQ(file_text(tmp_.file("private")), "private");
  EXPECT_TRUE(fs::is_symlink(path_ + ".unreadable.1"));
}

TEST_F(StateStoreTest, MessagesShowPathsInTheHomeFolderFromTilde) {
  const char* home = std::getenv("HOME");
  // Copied now, because the pointer getenv returned may not survive the setenv below.
  const std::string kept_home = home ? home : "";
  ::setenv("HOME", (tmp_.path() + "/").c_str(), 1);
  fs::create_directories(folder_);
  write(path_, "[]");
  const std::string failure = failure_of([&] { store_.get_state(); });
  // HOME is put back before the check, whatever the message turns out to be.
  if (home) {
    ::setenv("HOME", kept_home.c_str(), 1);
  } else {
    ::unsetenv("HOME");
  }
  EXPECT_TRUE(contains(failure, "kept as ~/state/sumlet/sumlet.json.unreadable.")) << failure;
}

// When the file cannot even be moved aside, it stays, and no save replaces it until the user has taken it away.
TEST_F(StateStoreTest, AFileThatCannotBeMovedAsideIsNeverSavedOver) {
  struct Case {
    const char* name;
    std::function<void()> block;
    const char* reason;
  };
  // Renaming inside a folder needs write permission on it, so a read-only folder blocks the move
  // aside.
  const Case cases[] = {
      {"read-only folder", [&] { fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec); },
       "moving them aside failed: Permission denied"},
      {"every name taken",
       [&] {
         // n = 0 gives the plain name and 1 to 99 give .1 to .99: 100 names, and the store must
         // try no name beyond them for this message to appear.
         for (int n = 0; n < 100; ++n) write(path_ + ".unreadable" + (n ? "." + std::to_string(n) : ""), "older");
       },
       "every name for a copy is taken"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    // 60 bytes of kNotes is not valid JSON, so the read tries to move the file aside.
    write(path_, kNotes.substr(0, 60));
    c.block();
    const PermissionsBind bind;
    ASSERT_TRUE(bind.binds());
    const std::string failure = failure_of([&] { store_.get_state(); });
    EXPECT_TRUE(contains(failure, c.reason)) << failure;
    EXPECT_TRUE(contains(failure, "Sumlet will not save over them")) << failure;
    // Write permission comes back before the save, so the refusal below comes from the store
    // remembering the failed move, not from the folder.
    fs::permissions(folder_, fs::perms::owner_all);

    const std::string refused = failure_of([&] { store_.save_state(kNewNotes); });
    EXPECT_TRUE(contains(refused, "so it does not save over them")) << refused;
    EXPECT_EQ(file_text(path_), kNotes.substr(0, 60));

    // Once the user has taken the file away, saving works again.
    fs::rename(path_, tmp_.file("taken away"));
    EXPECT_EQ(failure_of([&] { store_.save_state(kNewNotes); }), "");
    EXPECT_EQ(store_.get_state(), kNewNotes);
  }
}

TEST_F(StateStoreTest, SaveFailuresSayWhy) {
  struct Case {
    const char* name;
    std::function<void()> make;
    std::string failure;
  };
  const Case cases[] = {
      {"a file where the folder belongs",
       [&] {
         fs::create_directories(tmp_.file("state"));
         write(folder_, "x");
       },
       "The notes cannot be kept in " + folder_ + ": it is not a folder."},
      {"a file on the folder's path", [&] { write(tmp_.file("state"), "x"); },
       "The notes cannot be kept in " + folder_ + ": Not a directory."},
      // What a link leads to is not known to be the user's private folder; the notes behind it stay as they were.
      {"a symbolic link where the folder belongs",
       [&] {
         fs::create_directories(tmp_.file("elsewhere"));
         write(tmp_.file("elsewhere/sumlet.json"), kNotes);
         fs::create_directories(tmp_.file("state"));
         fs::create_directory_symlink(tmp_.file("elsewhere"), folder_);
       },
       "The notes cannot be kept in " + folder_ + ": it is a symbolic link."},
      {"a read-only folder",
       [&] {
         fs::create_directories(folder_);
         write(path_, kNotes);
         fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
       },
       "The notes could not be written to " + path_ + ": Permission denied."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes the whole state tree so that each row starts from nothing.
    fs::remove_all(tmp_.file("state"));
    c.make();
    {
      const PermissionsBind bind;
      ASSERT_TRUE(bind.binds());
      EXPECT_EQ(failure_of([&] { store_.save_state(kNewNotes); }), c.failure);
    }
    // The link row passes this check by following the link, so it also shows the notes behind it
    // unchanged; the two rows with a file in place are skipped.
    if (fs::is_directory(folder_)) {
      EXPECT_EQ(file_text(path_), kNotes);
      EXPECT_EQ(names_in(folder_), std::set<std::string>{"sumlet.json"}) << "a temporary file was left behind";
      // Write permission is restored so the next row can remove the folder.
      fs::permissions(folder_, fs::perms::owner_all);
    }
  }
}

TEST_F(StateStoreTest, NotesOfTheOldTemporaryPlaceAreImportedOnce) {
  struct Case {
    const char* name;
    std::function<void()> make;
    // The answer, or part of the error.
    std::string answer;
    std::string failure;
    bool old_file_stays;
    bool needs_root = false;
  };
  // Going by the rows, only the user's own regular file is imported and removed, even when it is
  // cut short; a link, a folder, another user's file, an unreadable file, notes already in the new
  // place, or a new folder that cannot be made all leave the old file where it is.
  const Case cases[] = {
      {"the user's own file", [&] { write(old_file_, kNotes); }, kNotes, "", false},
      {"the user's own file, cut short", [&] { write(old_file_, kNotes.substr(0, 60)); }, "",
       "kept as " + path_ + ".unreadable. ", false},
      {"another user's file",
       [&] {
         write(old_file_, kNotes);
         ASSERT_EQ(::chown(old_file_.c_str(), kOtherUser, kOtherUser), 0);
       },
       "", "", true, true},
      {"a link",
       [&] {
         write(tmp_.file("elsewhere"), kNotes);
         fs::create_symlink(tmp_.file("elsewhere"), old_file_);
       },
       "", "", true},
      {"a folder", [&] { fs::create_directory(old_file_); }, "", "", true},
      {"unreadable",
       [&] {
         write(old_file_, kNotes);
         fs::permissions(old_file_, fs::perms::none);
       },
       "", "Your notes from an earlier version, in " + old_file_ + ", could not be read (Permission denied)", true},
      {"notes in both places",
       [&] {
         write(old_file_, "{}");
         fs::create_directories(folder_);
         write(path_, kNotes);
       },
       kNotes, "", true},
      {"no folder can be made",
       [&] {
         write(old_file_, kNotes);
         write(tmp_.file("state"), "");
       },
       kNotes, "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.needs_root && ::geteuid() != 0) {
      std::printf("skipped \"%s\": only root can give a file to another user\n", c.name);
      continue;
    }
    fs::remove_all(tmp_.file("state"));
    fs::remove_all(old_file_);
    fs::remove_all(tmp_.file("elsewhere"));
    c.make();
    std::string old_before;
    // Reads the old file even when its mode forbids that, by adding owner read for a moment and
    // then restoring the mode it had.
    if (fs::is_regular_file(fs::symlink_status(old_file_))) {
      const fs::perms perms = fs::status(old_file_).permissions();
      fs::permissions(old_file_, fs::perms::owner_read, fs::perm_options::add);
      old_before = file_text(old_file_);
      fs::permissions(old_file_, perms);
    }
    {
      const PermissionsBind bind;
      ASSERT_TRUE(bind.binds());
      std::string answer;
      // answer stays empty when get_state throws.
      const std::string failure = failure_of([&] { answer = store_.get_state(); });
      EXPECT_EQ(answer, c.answer);
      EXPECT_TRUE(c.failure.empty() ? failure.empty() : contains(failure, c.failure)) << failure;
    }
    EXPECT_EQ(fs::exists(fs::symlink_status(old_file_)), c.old_file_stays);
    if (c.old_file_stays && fs::is_regular_file(fs::symlink_status(old_file_))) {
      fs::permissions(old_file_, fs::perms::owner_read);
      EXPECT_EQ(file_text(old_file_), old_before);
    }
    if (!c.old_file_stays) {
      EXPECT_EQ(mode_of(folder_), 0700u);
    }
    // Where the notes were imported, the new file holds them and is private.
    if (c.answer == kNotes && !c.old_file_stays) {
      EXPECT_EQ(file_text(path_), kNotes);
      EXPECT_EQ(mode_of(path_), 0600u);
    }
  }
  // Imported once: the new place is used from then on.
  fs::remove_all(tmp_.file("state"));
  fs::remove_all(old_file_);
  write(old_file_, kNotes);
  EXPECT_EQ(store_.get_state(), kNotes);
  store_.save_state(kNewNotes);
  // The old place is not read again once the new place holds notes.
  write(old_file_, "{}");
  EXPECT_EQ(store_.get_state(), kNewNotes);
}

TEST(StateStoreFolder, FollowsXdgStateHomeElseTheHomeFolder) {
  struct Case {
    std::optional<std::string> state_home;
    std::optional<std::string> home;
    std::string expected;
  };
  // An absolute XDG_STATE_HOME is used with any trailing slash dropped; a relative or empty one
  // counts as unset and falls back to HOME/.local/state.
  const Case cases[] = {
      {"/data/state", "/home/ann", "/data/state/sumlet"},
      {"/data/state/", "/home/ann", "/data/state/sumlet"},
      {"relative/state", "/home/ann", "/home/ann/.local/state/sumlet"},
      {"", "/home/ann/", "/home/ann/.local/state/sumlet"},
      {std::nullopt, "/home/ann", "/home/ann/.local/state/sumlet"},
  };
  const auto keep = [](const char* name) -> std::optional<std::string> {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
  };
  const auto set = [](const char* name, const std::optional<std::string>& value) {
    if (value) {
      ::setenv(name, value->c_str(), 1);
    } else {
      ::unsetenv(name);
    }
  };
  // Both variables are saved here and restored at the end of the test.
  const auto state_home = keep("XDG_STATE_HOME"), home = keep("HOME");
  for (const Case& c : cases) {
    set("XDG_STATE_HOME", c.state_home);
    set("HOME", c.home);
    EXPECT_EQ(StateStore::default_folder(), c.expected) << c.state_home.value_or("(unset)");
  }
  // Without HOME the user database knows the home folder.
  ::unsetenv("XDG_STATE_HOME");
  ::unsetenv("HOME");
  EXPECT_TRUE(StateStore::default_folder().ends_with("/.local/state/sumlet")) << StateStore::default_folder();
  set("XDG_STATE_HOME", state_home);
  set("HOME", home);
}

// Saves overlap when the page sends them in quick succession: whoever reads, during or after, finds one whole text.
TEST_F(StateStoreTest, ParallelSavesLeaveOneWholeText) {
  std::vector<std::string> texts;
  // Eight texts of different letters and lengths, 1000 to 64,000 bytes, so a mix of two saves
  // matches none of them.
  for (int i = 0; i < 8; ++i)
    texts.push_back("{\"text\":\"" + std::string(1000 + 9000 * i, static_cast<char>('a' + i)) + "\"}");
  // Saved first, so no reader ever finds an empty store.
  store_.save_state(texts[0]);
  const auto is_one_of_them = [&texts](const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  };

  std::atomic<int> writers_left = static_cast<int>(texts.size());
  std::atomic<int> torn = 0;
  std::atomic<int> reads = 0;
  std::vector<std::thread> threads;
  for (const std::string& text : texts) {
    // Each writer captures its own text by value and saves it 15 times.
    threads.emplace_back([&, text] {
      for (int i = 0; i < 15; ++i) store_.save_state(text);
      --writers_left;
    });
  }
  for (int r = 0; r < 2; ++r) {
    threads.emplace_back([&] {
      // Readers keep reading until every writer has finished.
      while (writers_left > 0) {
        if (!is_one_of_them(store_.get_state())) ++torn;
        ++reads;
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(torn, 0) << "of " << reads << " reads";
  EXPECT_TRUE(is_one_of_them(file_text(path_)));
  // Overlapping saves leave no temporary file behind.
  EXPECT_EQ(names_in(folder_), std::set<std::string>{"sumlet.json"});
}

}  // namespace
}  // namespace sumlet::shell
