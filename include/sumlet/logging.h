// SPDX-License-Identifier: MIT
#pragma once

#include <spdlog/spdlog.h>

#include <memory>
#include <string>

namespace sumlet {

// The logger of a target such as "sumlet::calc", created on first use with
// the default logger's sinks and level.
std::shared_ptr<spdlog::logger> logger(const std::string& target);

}  // namespace sumlet
