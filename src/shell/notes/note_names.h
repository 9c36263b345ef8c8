// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace sumlet::shell {

// The name a note's file takes from the note's first line, without ".txt": trimmed, with what file names or the
// tools that sync them trip over (control characters and / \ : * ? " < > |) turned into spaces, spaces run
// together, no leading dot, at most 60 bytes cut at a character's boundary; "Untitled" when nothing is left.
std::string note_stem(std::string_view text);

// "Trip.txt" for the stem "Trip", "Trip 2.txt" for the second note that wants it, and so on.
std::string numbered_note_name(std::string_view stem, int number);

// A name the page may pass for a note: a plain "….txt" file name in the folder, not hidden.
bool is_note_name(std::string_view name);

// The stem of "Trip.txt" or of its numbered clashes ("Trip 2.txt"): both answer "Trip".
std::string unnumbered_stem(std::string_view name);

}  // namespace sumlet::shell
