#pragma once

#include <chrono>
#include <cstdint>
#include <memory>

#include "game/automation/AutoPlayer.h"
#include "game/root/Game.h"
#include "platform/core/Signal.h"

namespace bench {

// Where in level 1 the bot is brought before frames are timed.
enum class PlayPhase {
  Start,   // a second into the level's first task (its loading frames are BM_LoadLevel's)
  Middle,  // the chain half done
  Built,   // at the last task, with every other building raised to its top level
};

// What one frame cost: the whole frame, and the part of it the bot spent in
// its own input handler (reading the level, planning, pressing the finger).
struct FrameCost {
  double seconds = 0.0;
  double botSeconds = 0.0;
  // The thread's processor time in the frame, the bot's included: unlike the
  // wall clock, it leaves out the time a busy machine took the thread away.
  double cpuSeconds = 0.0;
  double botCpuSeconds = 0.0;
  std::int64_t allocations = 0;
  std::int64_t botAllocations = 0;

  [[nodiscard]] double GameSeconds() const { return seconds - botSeconds; }
  [[nodiscard]] double GameCpuSeconds() const { return cpuSeconds - botCpuSeconds; }
  [[nodiscard]] std::int64_t GameAllocations() const { return allocations - botAllocations; }
};

// The player bot playing the game, as `--autoplay` runs it, with its own cost
// kept apart from the game's: two input handlers stand on either side of the
// bot's and measure what it spends. Make it before the game's first frame.
// What the bot prints of its progress is dropped while it lives, so that it
// does not break into a benchmark's table.
class TimedBot {
 public:
  // Frames the level needs, after the buildings are raised at once, for their
  // construction animations and the wheels' unlocking to play out.
  static constexpr std::int64_t kSettleFrames = 320;
  // Frames into the level before its start is timed: the frame that loads it builds the navigation mesh.
  static constexpr std::int64_t kStartFrames = 64;

  explicit TimedBot(game::Game& game);
  TimedBot(const TimedBot&) = delete;
  TimedBot& operator=(const TimedBot&) = delete;

  // Plays until the phase (see PlayPhase); false when the bot failed or the
  // frames ran out first.
  [[nodiscard]] bool PlayTo(PlayPhase phase, std::int64_t maxFrames = 40'000);
  // One frame of play, timed.
  FrameCost Step();

  [[nodiscard]] const game::AutoPlayer& Bot() const { return *bot_; }
  // The chain's current task, counted from 0; -1 while no level is in play.
  [[nodiscard]] int TaskIndex() const;
  [[nodiscard]] int TaskCount() const;

 private:
  using Clock = std::chrono::steady_clock;

  [[nodiscard]] bool Reached(PlayPhase phase) const;

  // Standard output, put back when the bot goes.
  class SilencedOutput {
   public:
    SilencedOutput();
    ~SilencedOutput();
    SilencedOutput(const SilencedOutput&) = delete;
    SilencedOutput& operator=(const SilencedOutput&) = delete;

   private:
    int saved_ = -1;
  };

  SilencedOutput silenced_;
  game::Game* game_;
  Clock::time_point botStart_{};
  double botStartCpu_ = 0.0;
  std::int64_t botStartAllocations_ = 0;
  double botSeconds_ = 0.0;
  double botCpuSeconds_ = 0.0;
  std::int64_t botAllocations_ = 0;
  // In this order: the handler before the bot's is subscribed first, the one after it last.
  platform::Subscription before_;
  std::unique_ptr<game::AutoPlayer> bot_;
  platform::Subscription after_;
};

}  // namespace bench
