#include "main/state_store.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "support/scoped_tmpdir.h"

namespace sumlet::shell {
namespace {

std::string file_text(const std::string& path) {
  std::ostringstream text;
  text << std::ifstream(path, std::ios::binary).rdbuf();
  return text.str();
}

TEST(StateStoreTest, SavedTextComesBackByteForByte) {
  const ScopedTmpdir tmpdir;
  const std::string cases[] = {
      R"({"text":"8 / (45 - 20%)\n$9 in Euro","highPrecision":true,"x":10,"y":20})",
      "",
      "not JSON at all",
      "Grüße, 5 € in ¥ — 😀\r\n\n",
      std::string("nul\0inside", 10),
      std::string(200 * 1024, 'x'),
  };
  for (const auto& text : cases) {
    SCOPED_TRACE(text.substr(0, 40));
    StateStore::save_state(text);
    EXPECT_EQ(StateStore::get_state(), text);
    EXPECT_EQ(file_text(tmpdir.file("sumlet.json")), text);  // no framing, no added line break
  }
}

TEST(StateStoreTest, UnreadableStateIsEmpty) {
  const ScopedTmpdir tmpdir;
  EXPECT_EQ(StateStore::get_state(), "");  // never saved

  std::ofstream(tmpdir.file("sumlet.json"), std::ios::binary) << "{\"text\":\"\xff\xfe\"}";
  EXPECT_EQ(StateStore::get_state(), "");
}

TEST(StateStoreTest, SaveIntoAMissingDirectoryIsIgnored) {
  const ScopedTmpdir tmpdir;
  ::setenv("TMPDIR", tmpdir.file("missing").c_str(), 1);
  StateStore::save_state("{}");
  EXPECT_EQ(StateStore::get_state(), "");
}

}  // namespace
}  // namespace sumlet::shell
