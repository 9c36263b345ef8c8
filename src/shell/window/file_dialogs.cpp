// SPDX-License-Identifier: MIT
#include "window/file_dialogs.h"

#include <cstdlib>

namespace sumlet::shell {
namespace {

constexpr const char* kTestFolderVariable = "SUMLET_TEST_DIALOG_FOLDER";

std::optional<std::string> run(GtkFileChooserNative* dialog) {
  std::optional<std::string> chosen;
  if (gtk_native_dialog_run(GTK_NATIVE_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT) {
    // Cancelled, closed, or accepted without a local file name, the answer is nothing.
    if (gchar* path = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog))) {
      chosen = path;
      g_free(path);
    }
  }
  // The dialog is released here whatever the answer, so callers must not touch it after run.
  g_object_unref(dialog);
  return chosen;
}

}  // namespace

FileDialogs::FileDialogs(GtkWindow* parent, bool automation) : parent_(parent) {
  const char* folder = automation ? std::getenv(kTestFolderVariable) : nullptr;
  // Only an absolute path counts: an unset, empty or relative value leaves the real dialogs in
  // use.
  if (folder != nullptr && folder[0] == '/') test_folder_ = folder;
}

std::optional<std::string> FileDialogs::choose_folder(const std::string& title, const std::string& current) const {
  // The test folder answers at once; no dialog is shown.
  if (test_folder_) return test_folder_;
  GtkFileChooserNative* dialog =
      gtk_file_chooser_native_new(title.c_str(), parent_, GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER, "_Choose", nullptr);
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(dialog), TRUE);
  // With no current folder given, the dialog opens wherever GTK chooses.
  if (!current.empty()) gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(dialog), current.c_str());
  return run(dialog);
}

std::optional<std::string> FileDialogs::choose_save_path(const std::string& title, const std::string& name) const {
  // Under test the save path is the folder joined to the suggested name: "/tmp/t" and "sum.txt"
  // give "/tmp/t/sum.txt".
  if (test_folder_) return *test_folder_ + "/" + name;
  GtkFileChooserNative* dialog =
      gtk_file_chooser_native_new(title.c_str(), parent_, GTK_FILE_CHOOSER_ACTION_SAVE, "_Save", nullptr);
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(dialog), TRUE);
  gtk_file_chooser_set_do_overwrite_confirmation(GTK_FILE_CHOOSER(dialog), TRUE);
  gtk_file_chooser_set_current_name(GTK_FILE_CHOOSER(dialog), name.c_str());
  return run(dialog);
}

}  // namespace sumlet::shell
