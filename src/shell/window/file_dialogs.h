// SPDX-License-Identifier: MIT
#pragma once

#include <gtk/gtk.h>

#include <optional>
#include <string>

namespace sumlet::shell {

// The desktop's own dialogs for choosing a folder or where to save a file (a portal's where the desktop has
// one), modal over the window; nothing when the user cancels. Main thread only: each runs until it is answered.
class FileDialogs {
 public:
  // Under automation, a test may answer for the user with the folder named by SUMLET_TEST_DIALOG_FOLDER: the
  // variable is the starter's, out of any page's reach, and without automation it is not read.
  FileDialogs(GtkWindow* parent, bool automation);

  // A folder, the dialog opening at `current`.
  std::optional<std::string> choose_folder(const std::string& title, const std::string& current) const;
  // A path for a new file, `name` suggested; the dialog asks before replacing a file.
  std::optional<std::string> choose_save_path(const std::string& title, const std::string& name) const;

 private:
  GtkWindow* parent_;
  std::optional<std::string> test_folder_;
};

}  // namespace sumlet::shell
