// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "bridge/command_bridge.h"

namespace sumlet::shell {

// Asks the user where to save a new file through the desktop's dialog titled `title`, `name` suggested; nothing when
// they cancel.
using ChooseSavePath = std::function<std::optional<std::string>(const std::string& title, const std::string& name)>;

// The open note with the results the page shows, in the forms `sumlet-cli` prints it in ("text": each result after
// its line, "markdown": a table of two columns, "csv": line and result), one "" or "?" result per line without one:
//   note_in_form {form, lines, results} → the text
//   export_note {form, lines, results, name} → the path written, null when the user cancelled; `name` is the note's
//     file name, whose stem the dialog suggests with the form's extension
void add_export_commands(CommandBridge& bridge, ChooseSavePath choose);

}  // namespace sumlet::shell
