// SPDX-License-Identifier: MIT
#include "shell/bridge/command_bridge.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <future>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "shell/bridge/app_commands.h"

namespace sumlet::shell {
namespace {

using nlohmann::json;

// Building the calculator is the slow part, so every test shares one.
ManagedAppState& shared_state() {
  // A function-local static is built on first use, and C++ makes that first use thread-safe. Every
  // test in the file then shares this one state, including the probe commands.
  static ManagedAppState state{AppState{Calc{}}};
  return state;
}

// The state file in memory, counting writes so a rejected save can be seen not to have run; with a failure set,
// both reads and writes fail with it, as the real store does.
struct FakeStateFile {
  // Starts empty, so get_state answers "" before anything has been saved.
  std::string text;
  int writes = 0;
  std::optional<std::string> failure;

  // Both lambdas capture this, so the FakeStateFile must outlive any bridge they are given to. In
  // the fixture, file_ is declared before bridge_, so it is built first and destroyed last.
  StateFile access() {
    return {[this] {
              // The throw comes before the text is returned, so a failing read never answers stale
              // text.
              if (failure) throw CommandError(*failure);
              return text;
            },
            [this](const std::string& written) {
              if (failure) throw CommandError(*failure);
              text = written;
              // Counted only after the failure check, so a failed save leaves writes unchanged.
              ++writes;
            }};
  }
};

// Commands only these tests use, one of each kind, to see the bridge's own checks: they are not the program's.
void add_probe_commands(CommandBridge& bridge) {
  // Builds a handler that answers the byte length of one string argument as decimal text. args.at
  // and get_ref would throw on a missing or non-string value, but the declared argument types rule
  // that out before the handler runs.
  auto size_of = [](const char* name) {
    return
        [name](const json& args) -> json { return std::to_string(args.at(name).get_ref<const std::string&>().size()); };
  };
  // Wraps the length in "_" and "=", so a text of "abc" answers "_3=".
  bridge.add({"test_calculate", CommandKind::Worker, {{"text", ArgType::String}}, [size_of](const json& args) -> json {
                return "_" + size_of("text")(args).get<std::string>() + "=";
              }});
  bridge.add({"greet", CommandKind::MainThread, {{"name", ArgType::String}}, size_of("name")});
}

class CommandBridgeTest : public ::testing::Test {
 protected:
  // The app commands are added first. Adding any name twice throws, so the probe names must stay
  // clear of the app's names.
  CommandBridgeTest() {
    add_app_commands(bridge_, shared_state(), file_.access());
    add_probe_commands(bridge_);
  }

  // On a failed dispatch this records a test failure and returns "<error>", so the caller's
  // comparison also fails and shows the gap.
  json answer(const std::string& name, const json& args) const {
    CommandResult result = bridge_.dispatch(name, args);
    EXPECT_TRUE(result.ok()) << name << " " << args.dump() << ": " << result.error();
    return result.ok() ? result.value() : json("<error>");
  }

  // The mirror of answer: a command that answers records a failure and gives "<answered>" in place
  // of a message.
  std::string error(const std::string& name, const json& args) const {
    CommandResult result = bridge_.dispatch(name, args);
    EXPECT_FALSE(result.ok()) << name << " " << args.dump() << " answered " << result.value().dump();
    return result.ok() ? "<answered>" : result.error();
  }

  FakeStateFile file_;
  CommandBridge bridge_;
};

// Sets or clears one environment variable for the life of the guard, then puts the old value back.
class EnvGuard {
 public:
  // The old value is copied into a std::string. The pointer that getenv returns may not stay valid
  // after the next setenv or unsetenv.
  EnvGuard(const char* name, const std::optional<std::string>& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    set(value);
  }
  // An old value of nullopt unsets the variable, so one that was unset before ends up unset again.
  ~EnvGuard() { set(old_); }

 private:
  void set(const std::optional<std::string>& value) {
    if (value) {
      setenv(name_, value->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

  // Only the pointer is kept, so the name must outlive the guard. Every use in this file passes a
  // string literal.
  const char* name_;
  std::optional<std::string> old_;
};

// "prev" and "sum" make any leak between requests running at once visible in the answer.
const json kDocument =
    json::parse(R"({"input":["1+1","prev*3","sum","1/3","10 inches in cm",""],"options":{"precision":7}})");
// Traced from kDocument: 1+1 is 2, and prev*3 is 6. sum adds the lines above it, 2+6=8. 1/3 at
// precision 7 is 0.3333333. The empty last line answers "?".
const json kDocumentAnswer =
    json::parse(R"({"result":[{"value":"2","error":null},{"value":"6","error":null},{"value":"8","error":null},)"
                R"({"value":"0.3333333","error":null},{"value":"25.40 cm","error":null},{"value":"?","error":null}]})");

// A calculation request of one line.
json one_line(const std::string& line, const json& precision = 2) {
  // Precision is taken as json and not as a number, so the malformed-request test can pass
  // fractions, strings and out-of-range values through it.
  return {{"input", {line}}, {"options", {{"precision", precision}}}};
}

// The answer of one line with a value.
json one_value(const std::string& value) { return {{"result", {{{"value", value}, {"error", nullptr}}}}}; }

TEST_F(CommandBridgeTest, CommandsAnswer) {
  struct Case {
    std::string name;
    json args;
    json expected;
  };
  // In the second case, "digits" and the top-level "precision" of 7 are ignored, so 1/3 uses
  // precision 2 and gives 0.33. Precision 0 rounds 1/3 to "0". An empty input gives an empty
  // result. get_env_var answers null for PATH and ignores the extra "text" argument.
  const std::vector<Case> cases = {
      {"calc_json", kDocument, kDocumentAnswer},
      // Keys the request does not know are left alone, as `sumlet-cli --json` leaves them.
      {"calc_json",
       {{"input", {"1/3"}}, {"options", {{"precision", 2}, {"digits", 7}}}, {"precision", 7}},
       one_value("0.33")},
      {"calc_json", one_line("1/3", 0), one_value("0")},
      {"calc_json", one_line("hello"), one_value("?")},
      {"calc_json", {{"input", json::array()}, {"options", {{"precision", 0}}}}, {{"result", json::array()}}},
      // An edit answers the results that changed: here, of the whole document it sends.
      {"calc_json",
       {{"input", {"2", "x"}}, {"options", {{"precision", 2}}}, {"edit", {{"base", 0}}}},
       json::parse(
           R"({"revision":1,"lines":2,"changed":[[0,{"value":"2","error":null}],[1,{"value":"?","error":null}]]})")},
      {"get_env_var", {{"name", "PATH"}, {"text", "ignored"}}, nullptr},
  };
  for (const Case& c : cases) EXPECT_EQ(answer(c.name, c.args), c.expected) << c.name << " " << c.args.dump();
}

// The page builds its requests itself, so a malformed one is a fault of the program: it fails as a command,
// and the calculator never sees it.
TEST_F(CommandBridgeTest, MalformedDocumentIsRejected) {
  const std::string bad_line = "command `calc_json` failed: every line of `input` must be a string";
  const std::string bad_precision = "command `calc_json` failed: `options.precision` must be a count of digits";
  // A field of the wrong JSON type is refused by the bridge's own checks, which gives an "invalid
  // args" message. A field of the right type but a wrong value is refused inside the command,
  // which gives "command ... failed". Precision 4294967296, one above the largest unsigned 32-bit
  // value, is refused.
  const std::vector<std::pair<json, std::string>> cases = {
      {{{"input", {"1", 2}}, {"options", {{"precision", 2}}}}, bad_line},
      {{{"input", {"1", nullptr}}, {"options", {{"precision", 2}}}}, bad_line},
      {{{"input", {{"1"}}}, {"options", {{"precision", 2}}}}, bad_line},
      {{{"input", {"1"}}, {"options", json::object()}}, bad_precision},
      {one_line("1", -1), bad_precision},
      {{{"input", {"1"}}, {"options", {{"precision", 2.5}}}}, bad_precision},
      {{{"input", {"1"}}, {"options", {{"precision", "2"}}}}, bad_precision},
      {{{"input", {"1"}}, {"options", {{"precision", 4294967296}}}}, bad_precision},
      {{{"input", "1"}, {"options", {{"precision", 2}}}},
       "invalid args `input` for command `calc_json`: expected array, got string"},
      {{{"input", {"1"}}}, "invalid args `options` for command `calc_json`: missing field `options`"},
      {{{"input", {"1"}}, {"options", {{"precision", 2}}}, {"edit", 1}},
       "command `calc_json` failed: `edit` must be an object"},
      {{{"input", {"1"}}, {"options", {{"precision", 2}}}, {"edit", {{"base", -1}}}},
       "command `calc_json` failed: `edit.base` must be a count"},
  };
  for (const auto& [args, expected] : cases) EXPECT_EQ(error("calc_json", args), expected) << args.dump();
  // 4294967295, the largest unsigned 32-bit value, is accepted. Together with the refusal of
  // 4294967296, this marks the exact upper bound for a precision.
  EXPECT_EQ(answer("calc_json", one_line("1", 4294967295)), one_value("1"));
}

TEST_F(CommandBridgeTest, KindsTellTheShellWhereToRun) {
  const std::vector<std::pair<std::string, CommandKind>> kinds = {
      {"calc_json", CommandKind::Calculator},
      {"get_state", CommandKind::Worker},
      {"save_state", CommandKind::Worker},
      {"get_env_var", CommandKind::MainThread},
  };
  for (const auto& [name, kind] : kinds) EXPECT_EQ(bridge_.kind(name), kind) << name;
  // Lookup is by exact name, so a different case or an empty name finds no command.
  EXPECT_EQ(bridge_.kind("Get_state"), std::nullopt);
  EXPECT_EQ(bridge_.kind(""), std::nullopt);
}

// Uses a fresh bridge with no probes added, so any kind found here would have to come from
// add_app_commands.
TEST(AppCommands, TheProgramShipsNoCommandOnlyTestsUse) {
  CommandBridge bridge;
  FakeStateFile file;
  add_app_commands(bridge, shared_state(), file.access());
  for (const char* name : {"test_calculate", "greet"}) EXPECT_EQ(bridge.kind(name), std::nullopt) << name;
}

// The empty answer shows that a missing state reads as "", not as an error.
TEST_F(CommandBridgeTest, StateCommandsStoreTextAsGiven) {
  EXPECT_EQ(answer("get_state", json::object()), "");
  // Text with non-ASCII bytes and a trailing newline must come back byte for byte.
  const std::string text = "{\"text\":\"5 \xE2\x82\xAC\"}\n";
  EXPECT_EQ(answer("save_state", {{"json", text}}), nullptr);
  EXPECT_EQ(file_.text, text);
  // get_state ignores its extra "unused" argument.
  EXPECT_EQ(answer("get_state", {{"unused", 1}}), text);
  EXPECT_EQ(answer("save_state", {{"json", ""}}), nullptr);
  EXPECT_EQ(answer("get_state", json::object()), "");
  // The count is two, one per save. Saving "" is a real write, not a delete.
  EXPECT_EQ(file_.writes, 2);
}

// The page shows these messages to the user, so they arrive without the command's name in front.
TEST_F(CommandBridgeTest, StateFailuresReachThePageInPlainWords) {
  file_.failure = "Your notes could not be read (it is empty), so they were kept as /s/sumlet.json.unreadable.";
  EXPECT_EQ(error("get_state", json::object()), *file_.failure);
  file_.failure = "The notes could not be written to /s/sumlet.json: No space left on device.";
  EXPECT_EQ(error("save_state", {{"json", "{}"}}), *file_.failure);
  // Both failures throw before the write is counted, so the store's text is never touched.
  EXPECT_EQ(file_.writes, 0);
}

TEST_F(CommandBridgeTest, EnvVarAnswersOnlyTheUpdateSwitch) {
  ASSERT_NE(std::getenv("PATH"), nullptr);
  // The lowercase variable is set too, to show that the name is matched in its exact case and is
  // never folded.
  EnvGuard other("disable_update", "1");
  const std::vector<std::string> names = {"PATH", "disable_update", "DISABLE_UPDATE ", "",
                                          std::string("DISABLE_UPDATE\0", 15)};
  for (const std::string& name : names) {
    // Set inside the loop, so each name is tried while DISABLE_UPDATE really has a value. The
    // answer of null then cannot come from the variable being unset.
    EnvGuard set("DISABLE_UPDATE", "1");
    EXPECT_EQ(answer("get_env_var", {{"name", name}}), nullptr) << name;
  }
}

TEST_F(CommandBridgeTest, EnvVarAnswersTheValueWhenItIsText) {
  struct Case {
    std::optional<std::string> value;
    json expected;
  };
  // A value that is not valid UTF-8 answers null, the same as an unset variable, and not an error.
  // An empty value answers "" and stays apart from unset.
  const std::vector<Case> cases = {
      {std::nullopt, nullptr},
      {"1", "1"},
      {"", ""},
      {"0", "0"},
      {"\xC3\xA9", "\xC3\xA9"},                  // two bytes
      {"\xE0\xA0\x80", "\xE0\xA0\x80"},          // U+0800, lowest three-byte
      {"\xEF\xBF\xBF", "\xEF\xBF\xBF"},          // U+FFFF
      {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},  // four bytes
      {"\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},  // U+10FFFF, the last code point
      {"1\xFF", nullptr},
      {"\x80", nullptr},                  // continuation without a lead
      {"\xC0\x80", nullptr},              // overlong NUL
      {"\xC1\xBF", nullptr},              // overlong
      {"\xE0\x9F\xBF", nullptr},          // overlong three-byte
      {"\xF0\x8F\xBF\xBF", nullptr},      // overlong four-byte
      {"\xED\xA0\x80", nullptr},          // surrogate
      {"\xF4\x90\x80\x80", nullptr},      // above U+10FFFF
      {"\xF5\x80\x80\x80", nullptr},      // invalid lead
      {"\xE2\x82", nullptr},              // truncated
      {"\xE2\x28\xA1", nullptr},          // bad continuation
      {"\xC3\xA9\xF0\x9F\x98", nullptr},  // valid then truncated
  };
  for (const Case& c : cases) {
    EnvGuard set("DISABLE_UPDATE", c.value);
    EXPECT_EQ(answer("get_env_var", {{"name", "DISABLE_UPDATE"}}), c.expected) << c.value.value_or("<unset>");
  }
}

TEST_F(CommandBridgeTest, UnknownCommandIsRejectedByName) {
  // This message puts the name without backticks, unlike the argument and failure messages. With
  // an empty name, that leaves two spaces.
  EXPECT_EQ(error("calc", json::object()), "command calc not found");
  EXPECT_EQ(error("", json::object()), "command  not found");
  EXPECT_EQ(error("CALC_JSON", kDocument), "command CALC_JSON not found");
}

TEST_F(CommandBridgeTest, BadArgumentsAreRejectedAndNothingRuns) {
  // Counts calls to the handler. It stays 0 through every refused case, which shows that argument
  // checks run before the command does.
  int runs = 0;
  bridge_.add({"probe",
               CommandKind::Worker,
               {{"text", ArgType::String},
                {"count", ArgType::Number},
                {"flag", ArgType::Boolean},
                {"options", ArgType::Object},
                {"items", ArgType::Array}},
               [&runs](const json&) -> json {
                 ++runs;
                 return "ran";
               }});
  // Passes all five type checks. A count of 1.5 shows that Number accepts fractions, and the -3
  // used later shows it accepts negatives.
  const json good = {{"text", "a"}, {"count", 1.5}, {"flag", false}, {"options", json::object()}, {"items", {1, 2}}};
  // Both helpers copy good and change one key, so each case breaks exactly one field.
  auto with = [&good](const std::string& key, const json& value) {
    json args = good;
    args[key] = value;
    return args;
  };
  auto without = [&good](const std::string& key) {
    json args = good;
    args.erase(key);
    return args;
  };

  struct Case {
    std::string name;
    json args;
    std::string expected;
  };
  // "Input" with a capital letter counts as missing, since keys are matched exactly. Args that are
  // not an object are refused as a whole, before any field is looked at. In the eighth case the
  // input is valid, so the error names options.
  const std::vector<Case> cases = {
      {"calc_json", json::object(), "invalid args `input` for command `calc_json`: missing field `input`"},
      {"calc_json",
       {{"Input", kDocument["input"]}, {"options", kDocument["options"]}},
       "invalid args `input` for command `calc_json`: missing field `input`"},
      {"calc_json",
       {{"input", 5}, {"options", kDocument["options"]}},
       "invalid args `input` for command `calc_json`: expected array, got number"},
      {"calc_json",
       {{"input", nullptr}, {"options", kDocument["options"]}},
       "invalid args `input` for command `calc_json`: expected array, got null"},
      {"calc_json", json::array({kDocument}), "invalid args for command `calc_json`: expected object, got array"},
      {"calc_json", kDocument.dump(), "invalid args for command `calc_json`: expected object, got string"},
      {"get_state", nullptr, "invalid args for command `get_state`: expected object, got null"},
      {"calc_json",
       {{"input", {"1+1"}}, {"options", 2}},
       "invalid args `options` for command `calc_json`: expected object, got number"},
      {"save_state",
       {{"json", {{"a", 1}}}},
       "invalid args `json` for command `save_state`: expected string, got object"},
      {"save_state", {{"text", "x"}}, "invalid args `json` for command `save_state`: missing field `json`"},
      {"get_env_var", {{"name", true}}, "invalid args `name` for command `get_env_var`: expected string, got boolean"},
      {"get_env_var", {{"text", "abc"}}, "invalid args `name` for command `get_env_var`: missing field `name`"},
      {"probe", without("items"), "invalid args `items` for command `probe`: missing field `items`"},
      {"probe", with("text", 1), "invalid args `text` for command `probe`: expected string, got number"},
      {"probe", with("count", "1"), "invalid args `count` for command `probe`: expected number, got string"},
      {"probe", with("flag", 0), "invalid args `flag` for command `probe`: expected boolean, got number"},
      {"probe", with("options", json::array()),
       "invalid args `options` for command `probe`: expected object, got array"},
      {"probe", with("items", json::object()), "invalid args `items` for command `probe`: expected array, got object"},
  };
  for (const Case& c : cases) EXPECT_EQ(error(c.name, c.args), c.expected) << c.name << " " << c.args.dump();
  EXPECT_EQ(runs, 0);
  // No refused save_state ever reached the store.
  EXPECT_EQ(file_.writes, 0);

  EXPECT_EQ(answer("probe", with("count", -3)), "ran");
  EXPECT_EQ(runs, 1);
}

TEST_F(CommandBridgeTest, ANameAnswersOneCommand) {
  // The duplicate add throws and is refused. The next two checks show that the first command keeps
  // its kind and its handler.
  EXPECT_THROW(bridge_.add({"get_env_var", CommandKind::Worker, {}, [](const json&) -> json { return "other"; }}),
               std::invalid_argument);
  EXPECT_EQ(bridge_.kind("get_env_var"), CommandKind::MainThread);
  EnvGuard set("DISABLE_UPDATE", "1");
  EXPECT_EQ(answer("get_env_var", {{"name", "DISABLE_UPDATE"}}), "1");
}

// kDocument uses prev and sum, which depend on earlier lines. A calculation sharing state with one
// running at the same time would give a different answer.
TEST_F(CommandBridgeTest, ConcurrentCalculationsAnswerAsIfAlone) {
  const json& document_args = kDocument;
  const json expected = answer("calc_json", document_args);
  ASSERT_EQ(expected, kDocumentAnswer);

  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  // Eight threads each dispatch 25 times, 200 requests in all, and every answer must equal the
  // single-threaded one.
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 25; ++i) {
        CommandResult result = bridge_.dispatch("calc_json", document_args);
        if (!result.ok() || result.value() != expected) ++wrong;
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(wrong, 0);
}

TEST(ManagedAppState, LetsOneUserInAtATime) {
  ManagedAppState& state = shared_state();
  std::atomic<int> inside{0};
  std::atomic<int> overlaps{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 200; ++i) {
        state.with_lock([&](AppState&) {
          // fetch_add returns the count from before the increment, so anything other than 0 means
          // another thread was already inside.
          if (inside.fetch_add(1) != 0) ++overlaps;
          // Yielding while inside widens the window in which a second thread could get in if the
          // lock did not exclude it.
          std::this_thread::yield();
          inside.fetch_sub(1);
        });
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(overlaps, 0);
}

TEST_F(CommandBridgeTest, AThrowingCommandReleasesTheLockAndLaterRequestsAreAnswered) {
  // The handler throws while holding the state lock, either a std::exception or an int, to show
  // the lock is released on both paths.
  bridge_.add({"explode", CommandKind::Worker, {{"what", ArgType::String}}, [](const json& args) -> json {
                 return shared_state().with_lock([&](AppState&) -> json {
                   if (args["what"] == "std") throw std::runtime_error("boom");
                   throw 42;
                 });
               }});
  EXPECT_EQ(error("explode", {{"what", "std"}}), "command `explode` failed: boom");
  // A thrown value that is not a std::exception has no message, so only the prefix is left.
  EXPECT_EQ(error("explode", {{"what", "int"}}), "command `explode` failed");

  // On another thread, so a lock left held fails the test instead of hanging it.
  std::promise<CommandResult> answered;
  std::future<CommandResult> later = answered.get_future();
  // Dispatched on its own thread so the wait below can time out. If the lock were still held, a
  // dispatch here would block forever.
  std::thread next([&] { answered.set_value(bridge_.dispatch("calc_json", kDocument)); });
  if (later.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
    // Joining a thread that is stuck on the lock would hang the test, so it is detached before the
    // test fails.
    next.detach();
    FAIL() << "calc_json still waits for the lock";
  }
  next.join();
  CommandResult result = later.get();
  ASSERT_TRUE(result.ok()) << result.error();
  EXPECT_EQ(result.value(), kDocumentAnswer);
}

// Requests of many threads at once, each with answers no other request shares, while calculations that throw
// under the state lock are mixed in: every request gets its single-threaded answer, and none waits for ever.
TEST_F(CommandBridgeTest, ManyThreadsGetTheirOwnAnswersWhileOthersThrow) {
  bridge_.add({"explode", CommandKind::Worker, {}, [](const json&) -> json {
                 return shared_state().with_lock([](AppState&) -> json { throw std::runtime_error("boom"); });
               }});
  struct Request {
    std::string name;
    json args;
    json expected;
  };
  std::vector<Request> requests;
  // Twelve numbers with two requests each make 24 requests. Precision i % 8 varies the rounding
  // between them.
  for (int i = 1; i <= 12; ++i) {
    const std::string n = std::to_string(i);
    const json document = {{"input", {n + " + " + n, "prev * 3", "sum", n + " km in m", "1/" + n, "nonsense"}},
                           {"options", {{"precision", i % 8}}}};
    requests.push_back({"calc_json", document, nullptr});
    requests.push_back({"calc_json", one_line(n + " inches in cm"), nullptr});
  }
  std::set<std::string> distinct;
  for (Request& request : requests) {
    // Each expected answer is taken single-threaded first. The distinct check then makes sure no
    // two requests share an answer, so an answer given to the wrong request is always caught.
    request.expected = answer(request.name, request.args);
    distinct.insert(request.expected.dump());
  }
  ASSERT_EQ(distinct.size(), requests.size());

  constexpr int kThreads = 8;
  std::atomic<int> wrong{0};
  std::atomic<int> wrong_failures{0};
  std::atomic<int> finished{0};
  std::promise<void> all_finished;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      // Each thread makes 72 dispatches, three passes over the 24 requests.
      for (std::size_t i = 0; i < requests.size() * 3; ++i) {
        // Each thread walks the requests from its own starting point, so different requests meet.
        const Request& request = requests[(i + static_cast<std::size_t>(t) * 5) % requests.size()];
        CommandResult result = bridge_.dispatch(request.name, request.args);
        if (!result.ok() || result.value() != request.expected) ++wrong;
        // The explode request runs only when i % 4 equals t % 4, so each thread throws on a
        // quarter of its steps. Threads with different t % 4 throw on different steps.
        if (i % 4 != static_cast<std::size_t>(t) % 4) continue;
        CommandResult thrown = bridge_.dispatch("explode", json::object());
        if (thrown.ok() || thrown.error() != "command `explode` failed: boom") ++wrong_failures;
      }
      // ++finished gives the new count, so only the last thread to finish sees kThreads and sets
      // the promise, exactly once.
      if (++finished == kThreads) all_finished.set_value();
    });
  }
  // A lock left held fails the test instead of hanging it.
  if (all_finished.get_future().wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
    // Detached rather than joined, because a thread stuck on the lock would never return from
    // join.
    for (std::thread& thread : threads) thread.detach();
    FAIL() << "requests still wait for the lock";
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(wrong_failures, 0);
}

}  // namespace
}  // namespace sumlet::shell
