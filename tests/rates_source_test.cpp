#include "shell/rates_source.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace sumlet::shell {
namespace {

TEST(RatesSourceTest, EnvironmentOverridesTheConfiguredBase) {
  std::string configured = SUMLET_DEFAULT_RATES_URL;
  // The configured default may lack a trailing slash, so the expected URLs add one, as they do for
  // the environment's base.
  if (!configured.ends_with('/')) configured += '/';
  const struct {
    std::optional<const char*> env;
    const char* file;
    std::string expected;
  } cases[] = {
      {"https://mirror.example/sumlet/", "coins2.json", "https://mirror.example/sumlet/rates/coins2.json"},
      {"https://mirror.example/sumlet", "currency.json", "https://mirror.example/sumlet/rates/currency.json"},
      {"", "currency.json", configured + "rates/currency.json"},
      {std::nullopt, "coins2.json", configured + "rates/coins2.json"},
  };
  // The variable is changed for the whole process, which is why it is unset again once the loop
  // ends.
  for (const auto& c : cases) {
    if (c.env) {
      ::setenv("SUMLET_RATES_URL", *c.env, 1);
    } else {
      ::unsetenv("SUMLET_RATES_URL");
    }
    EXPECT_EQ(rates_url(c.file), c.expected) << c.env.value_or("(unset)");
  }
  ::unsetenv("SUMLET_RATES_URL");
}

}  // namespace
}  // namespace sumlet::shell
