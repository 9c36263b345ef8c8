#include "rates_source.h"

#include <cstdlib>

namespace sumlet::shell {

std::string rates_url(std::string_view file) {
  const char* configured = std::getenv("SUMLET_RATES_URL");
  std::string url = configured != nullptr && *configured != '\0' ? configured : SUMLET_DEFAULT_RATES_URL;
  // "https://mirror.example/sumlet" and ".../sumlet/" name the same base.
  if (!url.ends_with('/')) url += '/';
  return url + "rates/" + std::string(file);
}

}  // namespace sumlet::shell
