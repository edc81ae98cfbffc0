/*
 * Drives the game with the player bot and splits each frame's cost into the bot's share and the
 * whole. Handlers on both sides of the bot's own add up its time, processor time and allocations,
 * while Step takes the same three readings around the entire engine step. PlayTo first brings the
 * level to the wanted phase by stepping until the task chain is far enough along. Task progress is
 * read from the game's entity world through Chain.
 */
#include "bench/support/level/TimedBot.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <optional>

#include "bench/support/AllocationCounter.h"
#include "bench/support/level/LevelBuildings.h"
#include "framework/core/context/BXContextRoot.h"
#include "framework/entities/BXEntity.h"
#include "game/world/components/GameTasksContainer.h"
#include "game/world/components/Player.h"
#include "game/world/tasks/GameTaskRecords.h"
#include "platform/core/Engine.h"
#include "platform/ecs/World.h"

namespace bench {

namespace {

double ThreadCpuSeconds() {
  timespec now{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Playthroughs the bot is given: it plays on past the portal for as long as a benchmark runs.
constexpr int kPlaythroughs = 1'000'000;

// Returns null until there is a container, a player and a task chain, in that order, since
// GameWorld needs the container. The pointer leads into a component pool, so callers fetch it anew
// instead of keeping it across frames.
const game::GameTasksContainer* Chain() {
  if (brevix::BXContextRoot::Container() == nullptr) return nullptr;
  platform::ecs::World& world = GameWorld();
  if (world.Filter<game::Player>().End().Empty()) return nullptr;
  const auto chain = world.Filter<game::GameTasksContainer>().End().First();
  return chain ? &world.GetPool<game::GameTasksContainer>().Get(*chain) : nullptr;
}

// The building the current task asks for, when it asks for one.
std::optional<platform::ecs::Entity> CurrentTaskBuilding(const game::GameTasksContainer& chain) {
  // An index outside the list has no task behind it, so there is no building to name.
  if (chain.currentTaskIndex < 0 || chain.currentTaskIndex >= static_cast<int>(chain.gameTasks.size())) {
    return std::nullopt;
  }
  const game::IGameTask& task = *chain.gameTasks[static_cast<std::size_t>(chain.currentTaskIndex)];
  const platform::GameObject* object = nullptr;
  // Only build and upgrade tasks name a building. For other tasks the object stays null and the
  // result is empty, as it is when the object has no entity behaviour.
  if (const auto* build = dynamic_cast<const game::BuildGameTask*>(&task)) object = build->buildingObject.Get();
  if (const auto* upgrade = dynamic_cast<const game::UpgradeBuildingGameTask*>(&task)) {
    object = upgrade->buildingObject.Get();
  }
  const auto* entity = object != nullptr ? object->GetBehaviour<brevix::BXEntity>() : nullptr;
  if (entity == nullptr) return std::nullopt;
  return entity->PackedEntity().id;
}

}  // namespace

TimedBot::SilencedOutput::SilencedOutput() {
  // Text already buffered must go to the real output before the descriptor is redirected.
  std::fflush(stdout);
  saved_ = ::dup(STDOUT_FILENO);
  const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  // When the null device can't be opened, output simply stays where it was.
  if (nowhere >= 0) {
    ::dup2(nowhere, STDOUT_FILENO);
    ::close(nowhere);
  }
}

TimedBot::SilencedOutput::~SilencedOutput() {
  // Pushes the bot's buffered text into the null device. Without this it would appear once the
  // real output is back.
  std::fflush(stdout);
  if (saved_ < 0) return;
  ::dup2(saved_, STDOUT_FILENO);
  ::close(saved_);
}

TimedBot::TimedBot(game::Game& game) : game_(&game) {
  platform::Engine& engine = game.GetEngine();
  // The clock is read last here and first in the handler after the bot, so that the other two
  // readings fall outside the measured time.
  before_ = engine.AddStageHandler(platform::Stage::Input, [this] {
    botStartAllocations_ = AllocationCount();
    botStartCpu_ = ThreadCpuSeconds();
    botStart_ = Clock::now();
  });
  bot_ = std::make_unique<game::AutoPlayer>(engine, game.GetRuntime().Events(), kPlaythroughs);
  after_ = engine.AddStageHandler(platform::Stage::Input, [this] {
    // These add to the totals instead of setting them; Step zeroes them before each timed frame.
    botSeconds_ += std::chrono::duration<double>(Clock::now() - botStart_).count();
    botCpuSeconds_ += ThreadCpuSeconds() - botStartCpu_;
    botAllocations_ += AllocationCount() - botStartAllocations_;
  });
}

int TimedBot::TaskIndex() const {
  const game::GameTasksContainer* chain = Chain();
  return chain != nullptr ? chain->currentTaskIndex : -1;
}

int TimedBot::TaskCount() const {
  const game::GameTasksContainer* chain = Chain();
  return chain != nullptr ? static_cast<int>(chain->gameTasks.size()) : 0;
}

bool TimedBot::Reached(PlayPhase phase) const {
  const game::GameTasksContainer* chain = Chain();
  if (chain == nullptr) return false;
  // For a chain of 9 tasks, Middle is reached at index 4 and Built at index 8, the last task.
  // Start needs only a chain to exist.
  const int count = static_cast<int>(chain->gameTasks.size());
  switch (phase) {
    case PlayPhase::Start: return true;
    case PlayPhase::Middle: return chain->currentTaskIndex >= count / 2;
    case PlayPhase::Built: return chain->currentTaskIndex >= count - 1;
  }
  return false;
}

bool TimedBot::PlayTo(PlayPhase phase, std::int64_t maxFrames) {
  platform::Engine& engine = game_->GetEngine();
  std::int64_t frame = 0;
  // The phase is tested before each step, so a phase already reached costs no frames. A bot that
  // finishes short of it ends the wait at once.
  for (; frame < maxFrames && !Reached(phase); ++frame) {
    if (bot_->Finished()) return false;
    engine.Step();
  }
  if (!Reached(phase) || bot_->Failed()) return false;
  if (phase == PlayPhase::Start) engine.RunFrames(kStartFrames);
  if (phase == PlayPhase::Built) {
    // Chain can't be null here, as Reached has just found one. The current task's building is left
    // out so that the bot still has that task to do.
    BuildEverything(CurrentTaskBuilding(*Chain()));
    engine.RunFrames(kSettleFrames);
  }
  // Checked again because the bot may have failed during the extra frames above.
  return !bot_->Failed();
}

FrameCost TimedBot::Step() {
  // The frames that PlayTo ran have added to these totals too, so they must start from zero for
  // each timed frame.
  botSeconds_ = 0.0;
  botCpuSeconds_ = 0.0;
  botAllocations_ = 0;
  const std::int64_t allocationsBefore = AllocationCount();
  const double cpuBefore = ThreadCpuSeconds();
  // The wall clock is started last and read first after the step, which keeps the cost of the
  // other readings out of it.
  const Clock::time_point start = Clock::now();
  game_->GetEngine().Step();
  FrameCost cost;
  cost.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  cost.cpuSeconds = ThreadCpuSeconds() - cpuBefore;
  cost.botCpuSeconds = botCpuSeconds_;
  cost.allocations = AllocationCount() - allocationsBefore;
  cost.botSeconds = botSeconds_;
  cost.botAllocations = botAllocations_;
  return cost;
}

}  // namespace bench
