// SPDX-License-Identifier: MIT
// mimalloc's settings for the programs that link it (sumlet_link_allocator in
// the top CMakeLists.txt), set as the program starts.
#include <mimalloc.h>

namespace {

// A long line makes and drops lists of megabytes stage after stage. Memory
// freed was given back to the system after mimalloc's 25 ms and taken again a
// few stages later, a page fault for every page; kept a quarter of a second,
// it serves the next stage's lists, and an idle program still returns it.
constexpr long kDecommitDelayMs = 250;

[[maybe_unused]] const bool kAllocatorSet = [] {
  mi_option_set(mi_option_decommit_delay, kDecommitDelayMs);
  return true;
}();

}  // namespace
