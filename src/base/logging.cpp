// SPDX-License-Identifier: MIT
#include "sumlet/logging.h"

namespace sumlet {

std::shared_ptr<spdlog::logger> logger(const std::string& target) {
  if (auto existing = spdlog::get(target)) return existing;
  auto fallback = spdlog::default_logger();
  auto created = std::make_shared<spdlog::logger>(target, fallback->sinks().begin(), fallback->sinks().end());
  created->set_level(fallback->level());
  // Another thread may have registered it meanwhile; keep whichever won.
  try {
    spdlog::register_logger(created);
  } catch (const spdlog::spdlog_ex&) {
    return spdlog::get(target);
  }
  return created;
}

}  // namespace sumlet
