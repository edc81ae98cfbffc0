/*
 * Times the preference store's basic calls: writing an integer, writing it and flushing, writing a
 * JSON text and reading an integer back. Each benchmark function builds its own scratch store
 * before its timed loop, so creating the folder and opening the store are not measured. The
 * results go through DoNotOptimize so that the compiler keeps the calls.
 */
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/storage/PreferenceStore.h"

namespace {

// A store of its own in the temporary folder, removed afterwards.
class ScratchStore {
 public:
  // The comma expression creates the folder before the store is given a path inside it. It reads
  // folder_, so folder_ must stay declared before store_.
  ScratchStore()
      : folder_(std::filesystem::temp_directory_path() / ("ts-bench-storage-" + std::to_string(::getpid()))),
        store_((std::filesystem::create_directories(folder_), folder_ / "preferences.db")) {}
  // The error code overload is used so that a failed removal does not throw out of the destructor.
  ~ScratchStore() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  platform::PreferenceStore& Store() { return store_; }

 private:
  std::filesystem::path folder_;
  platform::PreferenceStore store_;
};

constexpr const char* kBuildingsText =
    R"({"containers":[{"id":17,"currentLevel":2,"currentResourcesCounts":[{"resourceTagName":{"name":"Resource/Wood","id":"828d4258-af7b-4820-adbe-62999a1b28d2"},"count":15}]}],"isLoaded":true})";

void BM_SetInt(benchmark::State& state) {
  ScratchStore scratch;
  int value = 0;
  // The value grows with each write, so no write repeats what the store already holds.
  for (auto _ : state) benchmark::DoNotOptimize(scratch.Store().SetInt("Resource_Resource/Wood", ++value));
}
BENCHMARK(BM_SetInt);

void BM_SetIntAndFlush(benchmark::State& state) {
  ScratchStore scratch;
  int value = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(scratch.Store().SetInt("Resource_Resource/Wood", ++value));
    benchmark::DoNotOptimize(scratch.Store().Flush());
  }
}
BENCHMARK(BM_SetIntAndFlush);

void BM_SetJsonText(benchmark::State& state) {
  ScratchStore scratch;
  // Unlike the integer cases, this writes the same text each time.
  for (auto _ : state) benchmark::DoNotOptimize(scratch.Store().SetString("UpgradableBuildings", kBuildingsText));
}
BENCHMARK(BM_SetJsonText);

void BM_GetInt(benchmark::State& state) {
  ScratchStore scratch;
  // The key is written before the loop, so that the reads find a value.
  scratch.Store().SetInt("Level", 3);
  for (auto _ : state) benchmark::DoNotOptimize(scratch.Store().GetInt("Level"));
}
BENCHMARK(BM_GetInt);

}  // namespace

BENCHMARK_MAIN();
