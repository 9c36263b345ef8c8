// SPDX-License-Identifier: MIT
#include "notes/welcome_note.h"

namespace sumlet::shell {

// start_notes writes this text as a new note only when there is no saved state and the notes
// folder lists nothing, so editing it changes what a first start opens and nothing else.
const std::string_view kWelcomeNote =
    "Welcome to Sumlet\n"
    "Calculate on any line; results show on the right.\n"
    "\n"
    "Percentages  20% off 50\n"
    "dinner $86.40 + 15% tip\n"
    "Units  5 inches in cm\n"
    "60 mph in km/h\n"
    "Currency  $9 in Euro\n"
    "Dates  today + 3 weeks\n"
    "Time zones  9am London in Tokyo\n"
    "\n"
    "# Variables\n"
    "rent = 1200\n"
    "rent * 12\n"
    "\n"
    "# Totals of a block\n"
    "Flights 250\n"
    "Hotel 129.98\n"
    "sum\n"
    "\n"
    "Words alone show nothing  // nor does a comment\n"
    "Ctrl+N a new note, Ctrl+B the list,\n"
    "Ctrl+P find a note.\n";

}  // namespace sumlet::shell
