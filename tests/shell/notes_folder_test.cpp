// SPDX-License-Identifier: MIT
#include "shell/notes/notes_folder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <thread>

#include "shell/bridge/command.h"
#include "shell/notes/note_names.h"
#include "shell/notes/notes_start.h"
#include "shell/notes/state_store.h"
#include "shell/notes/welcome_note.h"
#include "support/file_text.h"
#include "support/permissions_bind.h"
#include "support/scoped_tmpdir.h"

namespace sumlet::shell {
namespace {

namespace fs = std::filesystem;

void write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

unsigned mode_of(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

std::set<std::string> names_in(const std::string& dir) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename());
  return names;
}

std::string failure_of(const std::function<void()>& call) {
  try {
    call();
    return "";
  } catch (const CommandError& error) {
    return error.what();
  }
}

std::vector<std::string> listed_names(NotesFolder& notes) {
  std::vector<std::string> names;
  for (const NoteEntry& entry : notes.list()) names.push_back(entry.name);
  return names;
}

// Sets a file's modification time, so that "newest first" does not hang on the clock's resolution.
void age(const std::string& path, int seconds_ago) {
  const auto when = fs::file_time_type::clock::now() - std::chrono::seconds(seconds_ago);
  fs::last_write_time(path, when);
}

class NotesFolderTest : public ::testing::Test {
 protected:
  ScopedTmpdir tmp_;
  std::string folder_ = tmp_.file("data/sumlet/notes");
  NotesFolder notes_{folder_};
  std::string note(const std::string& name) const { return folder_ + "/" + name; }
};

TEST(NoteNames, StemsFromTheFirstLine) {
  const std::pair<std::string, std::string> cases[] = {
      {"Trip to Lisbon\nFlights 250", "Trip to Lisbon"},
      {"  a/b\\c: d*e?  \n", "a b c d e"},
      {"..hidden", "hidden"},
      {"", "Untitled"},
      {"\n\nsecond", "Untitled"},
      {"tab\there", "tab here"},
      {std::string(70, 'x'), std::string(60, 'x')},
      // 59 bytes, then a two-byte character the cut must not split.
      {std::string(59, 'x') + "\xC3\xA9", std::string(59, 'x')},
  };
  for (const auto& [text, stem] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(note_stem(text), stem);
  }
  EXPECT_EQ(numbered_note_name("Trip", 1), "Trip.txt");
  EXPECT_EQ(numbered_note_name("Trip", 3), "Trip 3.txt");
  EXPECT_EQ(unnumbered_stem("Trip 3.txt"), "Trip");
  EXPECT_EQ(unnumbered_stem("Route 66 2.txt"), "Route 66");
  EXPECT_EQ(unnumbered_stem("Trip.txt"), "Trip");
  EXPECT_FALSE(is_note_name(".hidden.txt"));
  EXPECT_FALSE(is_note_name("a/b.txt"));
  EXPECT_FALSE(is_note_name("notes.md"));
  EXPECT_TRUE(is_note_name("Trip 2.txt"));
}

TEST_F(NotesFolderTest, NotesArePrivateFilesNamedFromTheirFirstLineAndNumberedOnClashes) {
  const mode_t umask = ::umask(0);
  EXPECT_EQ(notes_.create("Trip\nFlights 250"), "Trip.txt");
  EXPECT_EQ(notes_.create("Trip\nHotel 129.98"), "Trip 2.txt");
  ::umask(umask);
  EXPECT_EQ(file_text(note("Trip.txt")), "Trip\nFlights 250");
  EXPECT_EQ(file_text(note("Trip 2.txt")), "Trip\nHotel 129.98");
  EXPECT_EQ(mode_of(folder_), 0700U);
  EXPECT_EQ(mode_of(note("Trip.txt")), 0600U);
  EXPECT_EQ(notes_.read("Trip.txt").text, "Trip\nFlights 250");
  EXPECT_EQ(notes_.read("Trip.txt").read_only, std::nullopt);
}

TEST_F(NotesFolderTest, ListsNotesNewestFirstAndNothingElse) {
  notes_.create("Older");
  notes_.create("Newer\nline");
  notes_.create("");
  age(note("Older.txt"), 60);
  age(note("Untitled.txt"), 30);
  write(note(".hidden.txt"), "hidden");
  write(note("readme.md"), "not a note");
  fs::create_directory(note("folder.txt"));
  fs::create_symlink(note("Newer.txt"), note("link.txt"));
  const std::vector<NoteEntry> list = notes_.list();
  ASSERT_EQ(list.size(), 3U);
  EXPECT_EQ(list[0].name, "Newer.txt");
  EXPECT_EQ(list[0].title, "Newer");
  EXPECT_EQ(list[1].title, "Untitled");
  EXPECT_EQ(list[2].name, "Older.txt");
  EXPECT_GT(list[0].modified_ms, list[2].modified_ms);
}

TEST_F(NotesFolderTest, SavesDurablyAndFollowsTheFirstLineUntilTheUserNamesTheNote) {
  const std::string name = notes_.create("");
  EXPECT_EQ(notes_.save(name, "T").name, "T.txt");
  EXPECT_EQ(notes_.save("T.txt", "Trip\n250").name, "Trip.txt");
  EXPECT_EQ(file_text(note("Trip.txt")), "Trip\n250");
  EXPECT_EQ(names_in(folder_), (std::set<std::string>{"Trip.txt"}));
  EXPECT_EQ(notes_.rename("Trip.txt", "Lisbon 2027"), "Lisbon 2027.txt");
  const NoteSaved saved = notes_.save("Lisbon 2027.txt", "Trip to Lisbon\n250");
  EXPECT_EQ(saved.name, "Lisbon 2027.txt");
  EXPECT_EQ(saved.conflict, std::nullopt);
  EXPECT_EQ(file_text(note("Lisbon 2027.txt")), "Trip to Lisbon\n250");
}

TEST_F(NotesFolderTest, AChangeByAnotherProgramIsKeptAsAConflictNoteBeforeASaveReplacesIt) {
  notes_.create("Budget\nrent 1200");
  notes_.read("Budget.txt");
  write(note("Budget.txt"), "Budget\nrent 1300 from the phone");
  const NoteSaved saved = notes_.save("Budget.txt", "Budget\nrent 1200\nfood 400");
  ASSERT_EQ(saved.conflict, "Budget (conflict).txt");
  EXPECT_EQ(file_text(note("Budget (conflict).txt")), "Budget\nrent 1300 from the phone");
  EXPECT_EQ(file_text(note("Budget.txt")), "Budget\nrent 1200\nfood 400");
  // A second conflict never replaces the first copy.
  write(note("Budget.txt"), "Budget\nrent 1400");
  EXPECT_EQ(notes_.save("Budget.txt", "Budget\nmine").conflict, "Budget (conflict) 2.txt");
  EXPECT_EQ(file_text(note("Budget (conflict).txt")), "Budget\nrent 1300 from the phone");
  // The same text on both sides is no conflict, and a note removed meanwhile is written again.
  write(note("Budget.txt"), "Budget\nsame");
  EXPECT_EQ(notes_.save("Budget.txt", "Budget\nsame").conflict, std::nullopt);
  fs::remove(note("Budget.txt"));
  EXPECT_EQ(notes_.save("Budget.txt", "Budget\nstill here").conflict, std::nullopt);
  EXPECT_EQ(file_text(note("Budget.txt")), "Budget\nstill here");
}

TEST_F(NotesFolderTest, BadFilesAreListedAndShownReadOnlyButNeverWritten) {
  notes_.create("good");
  const std::string latin1 = "caf\xE9 3.50\n";
  const std::string large = "big\n" + std::string(NotesFolder::kMaxNoteBytes, 'x');
  write(note("latin1.txt"), latin1);
  write(note("large.txt"), large);
  std::map<std::string, NoteEntry> listed;
  for (NoteEntry& entry : notes_.list()) listed[entry.name] = entry;
  ASSERT_EQ(listed.size(), 3U);
  EXPECT_EQ(listed["good.txt"].problem, std::nullopt);
  ASSERT_TRUE(listed["latin1.txt"].problem);
  EXPECT_NE(listed["latin1.txt"].problem->find("not UTF-8"), std::string::npos);
  EXPECT_EQ(listed["latin1.txt"].title, "caf\xEF\xBF\xBD 3.50");
  ASSERT_TRUE(listed["large.txt"].problem);
  EXPECT_NE(listed["large.txt"].problem->find("larger than 4 MB"), std::string::npos);

  const NoteText shown = notes_.read("latin1.txt");
  EXPECT_EQ(shown.text, "caf\xEF\xBF\xBD 3.50\n");
  EXPECT_TRUE(shown.read_only);
  EXPECT_EQ(notes_.read("large.txt").text.size(), NotesFolder::kMaxNoteBytes);
  for (const std::string name : {"latin1.txt", "large.txt"}) {
    EXPECT_NE(failure_of([&] { notes_.save(name, "typed"); }).find("read-only"), std::string::npos);
  }
  EXPECT_EQ(file_text(note("latin1.txt")), latin1);
  EXPECT_EQ(file_text(note("large.txt")), large);
}

TEST_F(NotesFolderTest, AFileThatCannotBeReadIsNeverSavedOver) {
  notes_.create("locked");
  const PermissionsBind bind;
  if (!bind.binds()) GTEST_SKIP() << "permissions do not bind this root";
  ::chmod(note("locked.txt").c_str(), 0);
  EXPECT_NE(failure_of([&] { notes_.read("locked.txt"); }).find("cannot be opened"), std::string::npos);
  EXPECT_NE(failure_of([&] { notes_.save("locked.txt", "typed"); }).find("does not save over it"), std::string::npos);
  ::chmod(note("locked.txt").c_str(), 0600);
  EXPECT_EQ(file_text(note("locked.txt")), "locked");
}

TEST_F(NotesFolderTest, NamesThePageGivesStayInTheFolder) {
  for (const std::string name : {"../escape.txt", ".hidden.txt", "notes.md", "a/b.txt"}) {
    EXPECT_NE(failure_of([&] { notes_.save(name, "x"); }), "") << name;
  }
  EXPECT_FALSE(fs::exists(tmp_.file("data/sumlet/escape.txt")));
}

TEST_F(NotesFolderTest, ACrashedSavesSiblingGoesOnceItsNoteIsWholeAndANewNotesTakesItsName) {
  notes_.create("kept");
  write(note(".kept.txt.12345.tmp"), "half a sa");
  write(note(".lost.txt.678.tmp"), "the only copy");
  write(note(".other.tmp"), "not a sibling");
  notes_.tidy_after_crash();
  EXPECT_EQ(names_in(folder_), (std::set<std::string>{"kept.txt", "lost.txt", ".other.tmp"}));
  EXPECT_EQ(file_text(note("kept.txt")), "kept");
  EXPECT_EQ(file_text(note("lost.txt")), "the only copy");
}

TEST_F(NotesFolderTest, TrashedNotesComeBackFromTheDesktopTrash) {
  ::setenv("XDG_DATA_HOME", tmp_.file("data").c_str(), 1);
  notes_.create("Groceries\nmilk 1.20");
  notes_.trash("Groceries.txt");
  EXPECT_FALSE(fs::exists(note("Groceries.txt")));
  EXPECT_EQ(file_text(tmp_.file("data/Trash/files/Groceries.txt")), "Groceries\nmilk 1.20");
  // Its name was taken meanwhile: it comes back numbered, nothing replaced.
  notes_.create("Groceries\nother");
  EXPECT_EQ(notes_.restore("Groceries.txt"), "Groceries 2.txt");
  EXPECT_EQ(file_text(note("Groceries 2.txt")), "Groceries\nmilk 1.20");
  EXPECT_EQ(file_text(note("Groceries.txt")), "Groceries\nother");
  EXPECT_NE(failure_of([&] { notes_.restore("Groceries.txt"); }), "");
  ::unsetenv("XDG_DATA_HOME");
}

class NotesStartTest : public NotesFolderTest {
 protected:
  std::string state_folder_ = tmp_.file("state/sumlet");
  StateStore state_{state_folder_, tmp_.file("old-sumlet.json")};
};

TEST_F(NotesStartTest, TheFirstStartEverOpensTheWelcomeNote) {
  const NotesStart first = start_notes(state_, notes_);
  EXPECT_TRUE(first.first_start);
  EXPECT_EQ(first.note, "Welcome to Sumlet.txt");
  EXPECT_EQ(file_text(note("Welcome to Sumlet.txt")), kWelcomeNote);
  state_.save_state(R"({"note":"Welcome to Sumlet.txt","highPrecision":false})");
  const NotesStart second = start_notes(state_, notes_);
  EXPECT_FALSE(second.first_start);
  EXPECT_EQ(second.note, "Welcome to Sumlet.txt");
  EXPECT_EQ(listed_names(notes_), (std::vector<std::string>{"Welcome to Sumlet.txt"}));
}

TEST_F(NotesStartTest, TheStateFilesDocumentBecomesANoteAndLeavesTheStateOnlyThen) {
  const std::string old_state =
      R"({"text":"Rent\n1200 * 12","highPrecision":true,"window":{"size":{"width":1,"height":2}}})";
  state_.save_state(old_state);
  // The folder cannot be made: the document stays where it is.
  write(tmp_.file("data"), "a file where the folder belongs");
  EXPECT_NE(failure_of([&] { start_notes(state_, notes_); }), "");
  EXPECT_EQ(file_text(state_folder_ + "/sumlet.json"), old_state);
  fs::remove(tmp_.file("data"));

  const NotesStart start = start_notes(state_, notes_);
  EXPECT_FALSE(start.first_start);
  EXPECT_EQ(start.note, "Rent.txt");
  EXPECT_EQ(file_text(note("Rent.txt")), "Rent\n1200 * 12");
  const auto saved = nlohmann::json::parse(file_text(state_folder_ + "/sumlet.json"));
  EXPECT_FALSE(saved.contains("text"));
  EXPECT_EQ(saved["note"], "Rent.txt");
  EXPECT_EQ(saved["highPrecision"], true);
  EXPECT_EQ(saved["window"]["size"]["height"], 2);
  EXPECT_EQ(nlohmann::json::parse(start.state), saved);
}

TEST_F(NotesStartTest, AStartCutShortAfterTheNoteWasWrittenMakesNoSecondNote) {
  notes_.create("Rent\n1200 * 12");
  state_.save_state(R"({"text":"Rent\n1200 * 12"})");
  EXPECT_EQ(start_notes(state_, notes_).note, "Rent.txt");
  EXPECT_EQ(listed_names(notes_), (std::vector<std::string>{"Rent.txt"}));
}

TEST_F(NotesStartTest, TheStateFilesSiblingGoesOnceTheStateIsWhole) {
  state_.save_state(R"({"note":"x.txt"})");
  write(state_folder_ + "/.sumlet.json.4242.tmp", "{\"te");
  start_notes(state_, notes_);
  EXPECT_EQ(names_in(state_folder_), (std::set<std::string>{"sumlet.json"}));
}

TEST_F(NotesStartTest, TheNotesAreInTheFolderTheStateNames) {
  const std::string synced = tmp_.file("Sync/notes");
  fs::create_directories(synced);
  write(synced + "/Trip.txt", "Trip\n2 * 3");
  state_.save_state(R"({"note":"Trip.txt","notesFolder":")" + synced + R"("})");
  const NotesStart start = start_notes(state_, notes_);
  EXPECT_EQ(start.note, "Trip.txt");
  EXPECT_EQ(notes_.path(), synced);
  EXPECT_EQ(mode_of(synced), 0700u);
  EXPECT_FALSE(fs::exists(folder_));
}

TEST_F(NotesStartTest, AFolderThatCannotHoldNotesIsToldInWords) {
  write(tmp_.file("a file"), "");
  const struct {
    std::string path;
    const char* says;
  } cases[] = {
      {"relative/notes", "it is not an absolute path"},
      {tmp_.file("a file"), "The notes cannot be kept in"},
      {tmp_.file("a file/notes"), "Not a directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const std::string says = NotesFolder::unusable(c.path).value_or("");
    EXPECT_NE(says.find(c.says), std::string::npos) << says;
  }
  EXPECT_EQ(NotesFolder::unusable(tmp_.file("fresh/notes")), std::nullopt);
}

}  // namespace
}  // namespace sumlet::shell
