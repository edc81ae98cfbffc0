// The remote configuration file served by the local stand-in: a whole fetch,
// then its values applied over a database as the context root does.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "FuzzScratch.h"
#include "game/data/BackpackDatabase.h"
#include "platform/core/Log.h"
#include "platform/core/TaskScheduler.h"
#include "platform/services/RemoteConfigService.h"

namespace {

// Drives a task on a pretend clock without waiting: at most 64 turns of 1/64 s, one second in all.
// `now` is the caller's, so time carries on from task to task. The task may still be unfinished on
// return.
template <class T>
void RunUntilDone(platform::TaskScheduler& scheduler, double& now, const platform::Task<T>& task) {
  for (int turn = 0; turn < 64 && !task.IsDone(); ++turn) {
    now += 1.0 / 64.0;
    scheduler.RunContinuations(now);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  platform::Log::SetEcho(false);
  const auto& scratch = fuzz::Scratch::Instance();
  platform::RemoteConfigSettings settings;
  settings.configFile = scratch.Write("remote-config.json", fuzz::Text(data, size));
  settings.isOnline = [] { return true; };
  auto outbox = std::make_shared<platform::Outbox>(scratch.Root() / "outbox.jsonl");
  // The scratch folder serves every input of this process, so a file left by an earlier one is
  // removed. A missing file is no error for remove.
  std::filesystem::remove(scratch.Root() / "outbox.jsonl");

  platform::TaskScheduler scheduler;
  double now = 0.0;
  platform::RemoteConfigService service(settings, outbox);
  platform::Task<> initialise = service.InitializeAsync("dev");
  RunUntilDone(scheduler, now, initialise);
  platform::Task<> signIn = service.SignInAnonymouslyAsync();
  RunUntilDone(scheduler, now, signIn);
  service.SetEnvironmentId("6b2f9c4e-dev");
  platform::Task<platform::FetchResult> fetch =
      service.FetchConfigsAsync(nlohmann::ordered_json::object(), {{"appVersion", "0.1.0"}});
  RunUntilDone(scheduler, now, fetch);
  // The turn limit may have ended the wait first, so the result is read only from a finished task.
  if (fetch.IsDone()) (void)fetch.Result();

  game::BackpackDatabase backpack;
  // No exception is caught in this target, so one that gets out of here ends the process.
  backpack.UpdateRemoteData(service.GetJson("db_backpack", "{}"));
  (void)service.GetJson("greeting", "\"\"");
  return 0;
}
