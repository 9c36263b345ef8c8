// SPDX-License-Identifier: MIT
#include "notes/welcome_note.h"

namespace sumlet::shell {

const std::string_view kWelcomeNote =
    "Welcome\n"
    "Type a calculation on any line; its result shows on the right.\n"
    "\n"
    "Numbers and percentages\n"
    "8 / (45 - 20%)\n"
    "dinner $86.40 + 15% tip\n"
    "\n"
    "Units\n"
    "5 inches in cm\n"
    "60 mph in km/h\n"
    "\n"
    "Currency (rates arrive once online)\n"
    "$9 in Euro\n"
    "\n"
    "Dates and time zones\n"
    "today + 3 weeks\n"
    "9am London in Tokyo\n"
    "\n"
    "Variables\n"
    "rent = 1200\n"
    "rent * 12\n"
    "\n"
    "Totals of a block\n"
    "Flights 250\n"
    "Hotel 129.98\n"
    "sum\n"
    "\n"
    "Lines of words are notes and show nothing.\n"
    "Ctrl+N starts a new note, Ctrl+B shows the list, Ctrl+P finds one.\n";

}  // namespace sumlet::shell
