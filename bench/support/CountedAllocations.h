#pragma once

// Replaces the program's operator new and delete so that a benchmark can count
// every allocation it makes, and show that a steady loop makes none. Include
// it in exactly one source file of a benchmark program.

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace bench {
namespace detail {
inline std::atomic<std::int64_t> allocations{0};

[[gnu::noinline]] inline void* CountedAllocate(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}
[[gnu::noinline]] inline void Release(void* memory) noexcept { std::free(memory); }
}  // namespace detail

// Allocations made by the program so far.
inline std::int64_t AllocationCount() { return detail::allocations.load(std::memory_order_relaxed); }
}  // namespace bench

void* operator new(std::size_t size) { return bench::detail::CountedAllocate(size); }
void* operator new[](std::size_t size) { return bench::detail::CountedAllocate(size); }
void operator delete(void* memory) noexcept { bench::detail::Release(memory); }
void operator delete(void* memory, std::size_t) noexcept { bench::detail::Release(memory); }
void operator delete[](void* memory) noexcept { bench::detail::Release(memory); }
void operator delete[](void* memory, std::size_t) noexcept { bench::detail::Release(memory); }
