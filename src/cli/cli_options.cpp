// SPDX-License-Identifier: MIT
#include "cli_options.h"

#include <charconv>
#include <optional>

namespace sumlet::cli {

const char* const kUsage =
    "Usage: sumlet-cli [--precision N] [--locale NAME] [--group-digits] [--rates FILE]... [--now TIME] [--tz ZONE]\n"
    "                  [--with-results | --markdown | --csv | --results] [FILE]\n"
    "       sumlet-cli --json [--rates FILE]... [--now TIME] [--tz ZONE] < request.json\n"
    "\n"
    "Evaluates a Sumlet document, one calculation per line, from FILE or standard input.\n"
    "\n"
    "  --precision N  fractional digits shown at most (default 2)\n"
    "  --locale NAME  read and show numbers as the locale writes them, such as de_DE\n"
    "                 (decimal comma); by default LC_ALL, else LC_NUMERIC, else LANG\n"
    "  --group-digits group the digits of results as the locale does (1,250,000.00)\n"
    "  --rates FILE   exchange rates to load before calculating, repeatable: a rate\n"
    "                 file (JSON), the ECB's eurofxref XML or Coinbase's exchange rates\n"
    "  --now TIME     the moment \"now\" and \"today\" stand for, such as 2026-12-16T09:00\n"
    "                 (local time; a final Z for UTC); the system clock by default\n"
    "  --tz ZONE      the local time zone, an IANA name such as Europe/Lisbon;\n"
    "                 the system's by default\n"
    "  --with-results print each line followed by its result, aligned (the default)\n"
    "  --markdown     print a Markdown table of two columns, line and result\n"
    "  --csv          print CSV records of two fields, line and result\n"
    "  --results      print only the result of each line, \"?\" where there is none\n"
    "  --json         read a calc_json request on standard input, write the response\n"
    "  --help         show this help\n";

namespace {

std::optional<OutputMode> mode_option(const std::string& arg) {
  // Each output-mode flag maps to its mode; any other argument maps to nothing, so the parser
  // checks other options next.
  if (arg == "--with-results") return OutputMode::Aligned;
  if (arg == "--markdown") return OutputMode::Markdown;
  if (arg == "--csv") return OutputMode::Csv;
  if (arg == "--results") return OutputMode::Results;
  if (arg == "--json") return OutputMode::Json;
  return std::nullopt;
}

}  // namespace

std::variant<CliOptions, std::string> parse_cli_options(const std::vector<std::string>& args) {
  // The arguments are read left to right. A later --locale, --now or --tz replaces an earlier one,
  // while --rates files accumulate. Errors come back as a message in place of the options.
  CliOptions options;
  // Precision has a default, so only this flag can tell the JSON check that it was given.
  bool precision_given = false;
  std::optional<std::string> mode_given;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Taking a value advances `i`, so the value is never read as an option of its own; at the end
    // of the list there is none.
    auto next_value = [&]() -> std::optional<std::string> {
      if (i + 1 >= args.size()) return std::nullopt;
      return args[++i];
    };
    if (arg == "--help" || arg == "-h") {
      // --help returns at once, so later arguments, even unknown ones, are never checked.
      options.mode = OutputMode::Help;
      return options;
    } else if (const auto mode = mode_option(arg)) {
      // Repeating the same mode flag is accepted; two different ones fail, as in "--csv and --json
      // exclude each other".
      if (mode_given && *mode_given != arg) return *mode_given + " and " + arg + " exclude each other";
      mode_given = arg;
      options.mode = *mode;
    } else if (arg == "--precision") {
      auto text = next_value();
      if (!text) return std::string("--precision needs a number");
      // from_chars must consume the whole text, so a sign, trailing characters such as "2x", or an
      // out-of-range value fails.
      auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), options.precision);
      if (ec != std::errc() || end != text->data() + text->size()) {
        return "--precision takes a whole number from 0 to 4294967295, not '" + *text + "'";
      }
      precision_given = true;
    } else if (arg == "--locale") {
      auto name = next_value();
      if (!name) return std::string("--locale needs a locale name, such as de_DE");
      options.locale = *name;
    } else if (arg == "--group-digits") {
      options.group_digits = true;
    } else if (arg == "--rates") {
      auto path = next_value();
      if (!path) return std::string("--rates needs a file");
      options.rate_files.push_back(*path);
    } else if (arg == "--now") {
      auto text = next_value();
      if (!text) return std::string("--now needs a time, such as 2026-12-16T09:00");
      options.now = *text;
    } else if (arg == "--tz") {
      auto zone = next_value();
      if (!zone) return std::string("--tz needs a time zone, such as Europe/Lisbon");
      options.time_zone = *zone;
    } else if (arg == "-") {
      // Standard input, the default.
    } else if (arg[0] == '-') {
      // Any other argument starting with a dash is rejected; a lone "-" was handled above.
      return "unknown option '" + arg + "'";
    } else if (options.document_path) {
      // Only the first non-option argument becomes the document; a second one is an error.
      return std::string("only one document can be given");
    } else {
      options.document_path = arg;
    }
  }
  // A JSON request carries its own document and number settings, so these flags are refused
  // alongside --json, while rates, the time and the zone remain allowed.
  if (options.mode == OutputMode::Json &&
      (options.document_path || precision_given || options.locale || options.group_digits)) {
    return std::string("--json reads its request, precision and number format included, from standard input");
  }
  return options;
}

}  // namespace sumlet::cli
