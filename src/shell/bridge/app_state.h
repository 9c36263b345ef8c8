// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <mutex>
#include <type_traits>
#include <utility>

#include "sumlet/calc.h"

namespace sumlet::shell {

struct AppState {
  Calc calculator;
};

// The one AppState of the program behind one lock: the calculator is single-threaded, so calculations
// from the worker pool must never overlap.
class ManagedAppState {
 public:
  explicit ManagedAppState(AppState state) : state_(std::move(state)) {}

  // The lock is released however `use` ends, so a calculation that throws cannot block later requests.
  template <typename Use>
  std::invoke_result_t<Use, AppState&> with_lock(Use&& use) {
    std::lock_guard lock(mutex_);
    return std::invoke(std::forward<Use>(use), state_);
  }

 private:
  std::mutex mutex_;
  AppState state_;
};

}  // namespace sumlet::shell
