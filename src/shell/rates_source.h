#pragma once

#include <string>
#include <string_view>

namespace sumlet::shell {

// The HTTPS address of a rate file such as "coins2.json": the base address, then "rates/", then the file. The base
// is the environment variable SUMLET_RATES_URL when set and non-empty, else the one chosen when the build was
// configured (the CMake setting of the same name), so a mirror needs no rebuild.
std::string rates_url(std::string_view file);

}  // namespace sumlet::shell
