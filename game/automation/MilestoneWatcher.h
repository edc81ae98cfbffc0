#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string_view>

#include "platform/core/Signal.h"
#include "platform/ecs/Entity.h"

namespace platform {
class Engine;
}
namespace platform::ecs {
class World;
}

namespace game {

// The points of level 1 a player remembers, in the order a playthrough meets them.
enum class Milestone { FirstWood, SellerBuilt, LiftRidden, PortalReached };

inline constexpr std::array kMilestones{Milestone::FirstWood, Milestone::SellerBuilt, Milestone::LiftRidden,
                                        Milestone::PortalReached};

// "first-wood", "seller-built", "lift-ridden", "portal-reached": fit for a file name.
[[nodiscard]] std::string_view MilestoneName(Milestone milestone);

// Tells `reached` of each milestone the first time the run gets there, late
// in the frame it happens, after the frame's systems and before the frame is
// drawn: the wood count rises for the first time, the seller (the building
// with a resource converter) stands built, a lift has carried its rider up,
// the portal sends the player on to the next level. It only looks, whoever
// plays.
class MilestoneWatcher {
 public:
  using Reached = std::function<void(Milestone)>;

  MilestoneWatcher(platform::Engine& engine, Reached reached);
  ~MilestoneWatcher() = default;
  MilestoneWatcher(const MilestoneWatcher&) = delete;
  MilestoneWatcher& operator=(const MilestoneWatcher&) = delete;

  [[nodiscard]] bool Seen(Milestone milestone) const { return seen_[Index(milestone)]; }

 private:
  static constexpr std::size_t Index(Milestone milestone) { return static_cast<std::size_t>(milestone); }

  void Watch();
  void Report(Milestone milestone);
  [[nodiscard]] bool SellerBuilt(platform::ecs::World& world) const;
  // True on the frame a lift has set its rider down at the top.
  [[nodiscard]] bool RiddenUp(platform::ecs::World& world);

  Reached reached_;
  std::array<bool, kMilestones.size()> seen_{};
  std::optional<int> wood_;
  // The lift carrying someone.
  std::optional<platform::ecs::Entity> riding_;
  platform::Subscription portal_;
  platform::Subscription graphsStage_;
};

}  // namespace game
