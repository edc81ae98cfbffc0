/*
 * Replaces the program's operator new and delete with malloc and free, and counts each allocation
 * on the way. The plain and array forms all go through the same two helpers, and AllocationCount
 * reads the total, which only grows, so callers compare two readings.
 */
#include "bench/support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::int64_t> allocations{0};

[[gnu::noinline]] void* CountedAllocate(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  // malloc may return null for a size of 0, which would look like a failure here, while operator
  // new must return a pointer; hence at least one byte.
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}

[[gnu::noinline]] void Release(void* memory) noexcept { std::free(memory); }

}  // namespace

namespace bench {

std::int64_t AllocationCount() { return allocations.load(std::memory_order_relaxed); }

}  // namespace bench

void* operator new(std::size_t size) { return CountedAllocate(size); }
void* operator new[](std::size_t size) { return CountedAllocate(size); }
void operator delete(void* memory) noexcept { Release(memory); }
void operator delete(void* memory, std::size_t) noexcept { Release(memory); }
void operator delete[](void* memory) noexcept { Release(memory); }
void operator delete[](void* memory, std::size_t) noexcept { Release(memory); }
