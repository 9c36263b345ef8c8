// SPDX-License-Identifier: MIT
#pragma once

#include <atomic>
#include <string>
#include <string_view>

namespace sumlet::shell {

// The page's saved state: "sumlet.json" in a folder of the user's own (0700, the file 0600), written so that a
// crash leaves the old text or the new one. A file that cannot be used is never answered as "no notes" and never
// saved over. Every failure throws CommandError with a message for the user.
class StateStore {
 public:
  // `folder` is where the notes live; `old_file` is where earlier versions kept them, imported once when `folder`
  // has none.
  StateStore(std::string folder, std::string old_file);

  // $XDG_STATE_HOME/sumlet when XDG_STATE_HOME is an absolute path, else ~/.local/state/sumlet; empty when the
  // user has no home folder.
  static std::string default_folder();

  // The saved text; empty only when there is no file. A file that is unreadable, not a regular file of this user's,
  // not UTF-8 or not a JSON object of the state's shape is renamed to "sumlet.json.unreadable" (".unreadable.1",
  // ".2" ... when taken) and the error says where it went; when even that fails, it stays, and every later save
  // is refused until something else has taken it away.
  std::string get_state();

  void save_state(std::string_view text);

  // Once, at the start, after get_state() read the file whole: the siblings of saves a crash interrupted, which
  // hold nothing the file lacks. Never while saves may run: each has a sibling of its own.
  void tidy_after_crash();

  const std::string& path() const { return path_; }

 private:
  // Moves the unusable file aside; the message for the user.
  std::string unusable(const std::string& why);

  std::string folder_;
  std::string path_;
  std::string old_file_;
  // A file the last read could not use and could not move aside: it may hold notes the page never saw.
  std::atomic<bool> kept_in_place_{false};
};

}  // namespace sumlet::shell
