// SPDX-License-Identifier: MIT
#pragma once

namespace sumlet::bench {

// One benchmark per line type of the mixed document, named after its id; the
// types are read from the documents, so they are registered at run time.
void register_line_type_benchmarks();

}  // namespace sumlet::bench
