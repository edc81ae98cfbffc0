#pragma once

#include <cstdint>

namespace bench {

// Every allocation of the program through operator new so far, so a case can
// show what a steady frame allocates. Linking bench_allocation_counter
// replaces the program's operator new and delete.
[[nodiscard]] std::int64_t AllocationCount();

}  // namespace bench
