/*
 * Tests StateStore's save_state and get_state against a fresh directory that ScopedTmpdir names in
 * TMPDIR, where the state is expected as sumlet.json. Saved text must come back byte for byte.
 * State that is missing or not UTF-8 must read as empty, and such content must be moved aside
 * under the first free name of sumlet.json.unreadable, then .1, .2 and so on before the next save.
 * A symlink at the state path must be neither followed nor moved. Overlapping saves must never let
 * a reader see anything but one whole saved text.
 */
#include "shell/state_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/file_text.h"
#include "support/scoped_tmpdir.h"

namespace sumlet::shell {
namespace {

namespace fs = std::filesystem;

TEST(StateStoreTest, SavedTextComesBackByteForByte) {
  const ScopedTmpdir tmpdir;
  // The cases are JSON, empty text, non-JSON, multibyte UTF-8 ending in CRLF, a text with an
  // embedded NUL and a 200 KiB text. The NUL case needs the explicit length 10, because a plain
  // literal would stop at the NUL.
  const std::string cases[] = {
      R"({"text":"8 / (45 - 20%)\n$9 in Euro","highPrecision":true,"x":10,"y":20})",
      "",
      "not JSON at all",
      "Grüße, 5 € in ¥ — 😀\r\n\n",
      std::string("nul\0inside", 10),
      std::string(200 * 1024, 'x'),
  };
  for (const auto& text : cases) {
    SCOPED_TRACE(text.substr(0, 40));
    StateStore::save_state(text);
    EXPECT_EQ(StateStore::get_state(), text);
    EXPECT_EQ(file_text(tmpdir.file("sumlet.json")), text);  // no framing, no added line break
  }
}

TEST(StateStoreTest, UnreadableStateIsEmpty) {
  const ScopedTmpdir tmpdir;
  EXPECT_EQ(StateStore::get_state(), "");  // never saved

  // These bytes are written straight into the state file and are not UTF-8, so get_state must
  // answer empty rather than return them.
  std::ofstream(tmpdir.file("sumlet.json"), std::ios::binary) << "{\"text\":\"\xff\xfe\"}";
  EXPECT_EQ(StateStore::get_state(), "");
}

TEST(StateStoreTest, SaveIntoAMissingDirectoryIsIgnored) {
  const ScopedTmpdir tmpdir;
  ::setenv("TMPDIR", tmpdir.file("missing").c_str(), 1);
  StateStore::save_state("{}");
  EXPECT_EQ(StateStore::get_state(), "");
}

// The names in the directory, so that a file moved, added or left behind shows.
std::set<std::string> names_in(const std::string& dir) {
  std::set<std::string> names;
  // filename() gives only the last component, so the set compares bare names such as
  // "sumlet.json".
  for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename());
  return names;
}

// The page saves its defaults after an empty answer: notes that are not UTF-8 must survive that save beside it.
TEST(StateStoreTest, UnreadableStateIsKeptAsideBeforeTheNextSave) {
  const ScopedTmpdir tmpdir;
  // There are three contents that are not UTF-8. The second one carries an embedded NUL, which is
  // why its length of 5 is given.
  const std::string notes[] = {"{\"text\":\"caf\xe9\"}", std::string("\xff\xfe{\0}", 5), "\xed\xa0\x80"};
  // A link among the names tried is a name taken, neither followed nor replaced.
  fs::create_directory(tmpdir.file("elsewhere"));
  std::ofstream(tmpdir.file("elsewhere/private")) << "private";
  // The link holds the name .unreadable.1, so the second note has to skip to .2 and the third to
  // .3, as kept_as expects.
  fs::create_symlink(tmpdir.file("elsewhere/private"), tmpdir.file("sumlet.json.unreadable.1"));
  const char* kept_as[] = {"sumlet.json.unreadable", "sumlet.json.unreadable.2", "sumlet.json.unreadable.3"};

  for (std::size_t i = 0; i < std::size(notes); ++i) {
    SCOPED_TRACE(kept_as[i]);
    std::ofstream(tmpdir.file("sumlet.json"), std::ios::binary) << notes[i];
    EXPECT_EQ(StateStore::get_state(), "");
    // The empty read itself has moved the file aside, so the state path is already free before the
    // save.
    EXPECT_FALSE(fs::exists(tmpdir.file("sumlet.json")));
    StateStore::save_state("{\"text\":\"defaults\"}");
    EXPECT_EQ(StateStore::get_state(), "{\"text\":\"defaults\"}");
    // Every earlier note is checked again each round, so a later move that overwrote an earlier
    // kept file would show.
    for (std::size_t earlier = 0; earlier <= i; ++earlier)
      EXPECT_EQ(file_text(tmpdir.file(kept_as[earlier])), notes[earlier]);
  }
  EXPECT_TRUE(fs::is_symlink(tmpdir.file("sumlet.json.unreadable.1")));
  EXPECT_EQ(file_text(tmpdir.file("elsewhere/private")), "private");
  EXPECT_EQ(names_in(tmpdir.path()),
            (std::set<std::string>{"elsewhere", "sumlet.json", "sumlet.json.unreadable", "sumlet.json.unreadable.1",
                                   "sumlet.json.unreadable.2", "sumlet.json.unreadable.3"}));
}

// A link at the state path leads to a file the program must not touch, whatever that file holds.
TEST(StateStoreTest, LinkAtTheStatePathIsNeverFollowedNorMoved) {
  const ScopedTmpdir tmpdir;
  fs::create_directory(tmpdir.file("elsewhere"));
  const std::string target = tmpdir.file("elsewhere/target");
  const std::string link = tmpdir.file("sumlet.json");
  // The link points at a JSON file, then at a file that is not UTF-8, and then at nothing.
  const std::optional<std::string> targets[] = {"{\"text\":\"someone else's\"}", "caf\xe9", std::nullopt};
  for (const auto& target_text : targets) {
    SCOPED_TRACE(target_text.value_or("dangling link"));
    fs::remove(target);
    if (target_text) std::ofstream(target, std::ios::binary) << *target_text;
    fs::remove(link);
    fs::create_symlink(target, link);

    EXPECT_EQ(StateStore::get_state(), "");
    StateStore::save_state("{\"text\":\"mine\"}");
    // The save through a link-held path must not produce readable state either, so the read is
    // still empty.
    EXPECT_EQ(StateStore::get_state(), "");
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::exists(target), target_text.has_value());
    if (target_text) {
      EXPECT_EQ(file_text(target), *target_text);
    }
    // Nothing is kept aside for a link: only the link and the directory remain.
    EXPECT_EQ(names_in(tmpdir.path()), (std::set<std::string>{"elsewhere", "sumlet.json"}));
  }
}

// Saves overlap when the page sends them in quick succession: whoever reads, during or after, finds one whole text.
TEST(StateStoreTest, ParallelSavesLeaveOneWholeText) {
  const ScopedTmpdir tmpdir;
  std::vector<std::string> texts;
  for (int i = 0; i < 8; ++i)
    texts.push_back("{\"text\":\"" + std::string(1000 + 9000 * i, static_cast<char>('a' + i)) + "\"}");
  // The first save makes the file exist before any reader starts. The empty answer for a missing
  // file is not among texts and would count as torn.
  StateStore::save_state(texts[0]);
  const auto is_one_of_them = [&texts](const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  };

  std::atomic<int> writers_left = static_cast<int>(texts.size());
  std::atomic<int> torn = 0;
  std::atomic<int> reads = 0;
  std::vector<std::thread> threads;
  for (const std::string& text : texts) {
    threads.emplace_back([&, text] {
      for (int i = 0; i < 15; ++i) StateStore::save_state(text);
      --writers_left;
    });
  }
  for (int r = 0; r < 2; ++r) {
    threads.emplace_back([&] {
      // Readers loop only while a writer is still busy, so reads may be zero if the writers finish
      // first.
      while (writers_left > 0) {
        if (!is_one_of_them(StateStore::get_state())) ++torn;
        ++reads;
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(torn, 0) << "of " << reads << " reads";
  EXPECT_TRUE(is_one_of_them(file_text(tmpdir.file("sumlet.json"))));
  // After all the saves, only the state file is left: no temporary files remain beside it.
  EXPECT_EQ(names_in(tmpdir.path()), std::set<std::string>{"sumlet.json"});
}

}  // namespace
}  // namespace sumlet::shell
