#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>

#include "game/root/Game.h"
#include "platform/core/Log.h"

// Counts every allocation of the program, so the case can show what a steady
// headless frame of the real game allocates once the boot is over.
namespace {
std::atomic<std::int64_t> allocations{0};

[[gnu::noinline]] void* CountedAllocate(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}
[[gnu::noinline]] void Release(void* memory) noexcept { std::free(memory); }
}  // namespace

void* operator new(std::size_t size) { return CountedAllocate(size); }
void* operator new[](std::size_t size) { return CountedAllocate(size); }
void operator delete(void* memory) noexcept { Release(memory); }
void operator delete(void* memory, std::size_t) noexcept { Release(memory); }
void operator delete[](void* memory) noexcept { Release(memory); }
void operator delete[](void* memory, std::size_t) noexcept { Release(memory); }

namespace {

constexpr std::int64_t kBootFrames = 300;

// Boots the game headless on the fixed clock with a fresh user data folder,
// runs it until the context scene has settled, then times frames.
void BM_SteadyHeadlessFrame(benchmark::State& state) {
  platform::Log::SetEcho(false);
  const auto folder = std::filesystem::temp_directory_path() / "timberstone-bench-frame";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  platform::RuntimeSettings settings;
  settings.userDataFolder = folder;
  {
    auto game = std::make_unique<game::Game>(settings);
    platform::Engine& engine = game->GetEngine();
    engine.RunFrames(kBootFrames);
    const std::int64_t before = allocations.load();
    for (auto _ : state) engine.Step();
    state.counters["allocations"] =
        benchmark::Counter(static_cast<double>(allocations.load() - before), benchmark::Counter::kAvgIterations);
    state.counters["errors"] = static_cast<double>(engine.ErrorCount());
  }
  std::filesystem::remove_all(folder);
  platform::Log::SetEcho(true);
}
BENCHMARK(BM_SteadyHeadlessFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
