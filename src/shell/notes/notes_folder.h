// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "files/own_files.h"

namespace sumlet::shell {

struct NoteEntry {
  std::string name;                    // "Trip.txt"
  std::string title;                   // the first line, or the name's stem when that is empty
  std::int64_t modified_ms = 0;        // since the epoch
  std::optional<std::string> problem;  // why it opens read-only
};

struct NoteText {
  std::string text;
  std::optional<std::string> read_only;  // why the note is shown but never saved, for the user
};

struct NoteSaved {
  std::string name;                     // where the note lives now: a new first line renames an unnamed note
  std::optional<std::string> conflict;  // the note another program's version of the file was kept as
};

// The notes: plain UTF-8 ".txt" files in a folder of the user's own (0700, each file 0600), each saved durably.
// Hidden files, folders, links and other names are not notes. A file that is not UTF-8 or is larger than
// kMaxNoteBytes is a note shown read-only and never written. No save replaces bytes the program has not seen: when
// another program changed the file since it was last read or saved here, its version is kept as a
// "… (conflict).txt" note first. Every failure throws CommandError with a message for the user. Thread-safe.
class NotesFolder {
 public:
  static constexpr std::size_t kMaxNoteBytes = 4 * 1024 * 1024;

  explicit NotesFolder(std::string path);

  // $XDG_DATA_HOME/sumlet/notes, else ~/.local/share/sumlet/notes; empty without a home folder.
  static std::string default_path();

  std::string path() const;
  // Another folder, chosen by the user; what was known of the old one is forgotten.
  void move_to(std::string path);
  // Why the folder at `path` cannot hold notes, in words for the user; nothing when it can (made when missing).
  static std::optional<std::string> unusable(const std::string& path);

  // Newest first.
  std::vector<NoteEntry> list();
  NoteText read(const std::string& name);
  // A new note named from `text`'s first line; its name.
  std::string create(std::string_view text);
  NoteSaved save(const std::string& name, std::string_view text);
  // The note's new name, made from `title`.
  std::string rename(const std::string& name, std::string_view title);
  // To the desktop's trash; never deleted for good.
  void trash(const std::string& name);
  // The note trashed last under `name` back from the trash; the name it has now.
  std::string restore(const std::string& name);

  // Once, at the start: the siblings of saves a crash interrupted. A sibling of a note that is there is removed
  // (the note is whole: the old text or the new); one whose note never got its name is the only copy of a new
  // note's text, and takes that name.
  void tidy_after_crash();

 private:
  PrivateFolder open_folder() const;
  // Writes `text` under the first free name made from `stem`; its name.
  std::string create_named(const PrivateFolder& folder, std::string_view stem, std::string_view text);
  std::string rename_locked(const PrivateFolder& folder, const std::string& name, std::string_view stem);

  mutable std::mutex mutex_;
  std::string path_;
  // The text of each note as last read or written here: what another program's change is told apart from.
  std::map<std::string, std::string> known_;
  std::set<std::string> read_only_;
};

}  // namespace sumlet::shell
