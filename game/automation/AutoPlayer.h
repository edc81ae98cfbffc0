#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/MathTypes.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Signal.h"
#include "platform/ecs/Entity.h"

namespace platform {
class Engine;
class GameObject;
}  // namespace platform
namespace platform::navigation {
class NavigationWorld;
}
namespace platform::ui {
class EventSystem;
}
namespace platform::ecs {
class World;
}
namespace brevix {
class BXTag;
}

namespace game {

class CraftResourcesService;
class IGameTask;
class PlayerService;
struct UpgradableBuilding;

// Plays level 1 the way a person does, `runs` times over: it looks at the
// current task, the wallet, the backpack and the world, and acts only with a
// finger on the screen, through the pointer routing of the input stage, as
// the window's mouse does: a joystick drag along a path planned on the
// navigation mesh, standing still in a zone, taps on the popups' buttons.
//
// A playthrough ends when the level is loaded again after the chain's end (the
// portal resets the progress and reloads it). Without progress (a task step,
// a unit gathered, paid or sold, a level) for `kStuckFrames` frames the bot
// gives up and says where it was.
//
// It prints, with the frame of its playthrough, each task done, the start of
// each pay-in (units leaving the backpack for a building) and each tap on an
// upgrade's Buy, so that a run can be caught in the middle of one.
class AutoPlayer {
 public:
  static constexpr std::int64_t kStuckFrames = 64 * 90;
  static constexpr std::int64_t kPopupSettleFrames = 32;
  static constexpr const char* kSellerName = "Seller Hut";
  static constexpr const char* kUpgradeHutName = "Upgrade Hut";

  AutoPlayer(platform::Engine& engine, platform::ui::EventSystem& events, int runs);
  ~AutoPlayer() = default;
  AutoPlayer(const AutoPlayer&) = delete;
  AutoPlayer& operator=(const AutoPlayer&) = delete;

  [[nodiscard]] bool Finished() const { return failed_ || RunsDone() >= runs_; }
  [[nodiscard]] bool Failed() const { return failed_; }
  // Why the bot gave up; empty while it has not.
  [[nodiscard]] const std::string& Failure() const { return failure_; }
  // Frames each finished playthrough took, from its level's first frame.
  [[nodiscard]] const std::vector<std::int64_t>& RunFrames() const { return runFrames_; }
  [[nodiscard]] int RunsDone() const { return static_cast<int>(runFrames_.size()); }
  // The task and place the bot is at, for a report.
  [[nodiscard]] std::string Where() const;

 private:
  // What the bot is after this frame.
  struct Goal {
    platform::Vec3 place{0.0f};
    float reach = 0.5f;  // close enough within this distance on the ground
    std::string what;
  };
  enum class Popup { None, Selling, Upgrade };

  void PlayFrame();
  [[nodiscard]] bool Observe();
  [[nodiscard]] std::optional<Goal> Decide();
  [[nodiscard]] std::optional<Goal> DecideTask(const IGameTask& task);
  [[nodiscard]] std::optional<Goal> Gather(const brevix::BXTag& resource, int wanted);
  // Where to stand to work the point at `at`: inside its zone, on the mesh, a
  // walk away; none when no such place can be walked to.
  [[nodiscard]] std::optional<platform::Vec3> StandingPlace(platform::ecs::Entity point, platform::Vec3 at);
  // The length of the walk to `place` beside the point at `point`; none when
  // the mesh does not lead close enough to the point there.
  [[nodiscard]] std::optional<float> CanWalkTo(platform::navigation::NavigationWorld& navigation, platform::Vec3 place,
                                               platform::Vec3 point) const;
  [[nodiscard]] float WalkLeft(platform::Vec3 goal) const;
  // Leaves a tree or rock for others, saying so once a playthrough.
  void GiveUp(platform::ecs::Entity point, const std::string& why);
  void ForgetGivenUpOnNewLevels();
  [[nodiscard]] std::optional<Goal> PayInto(platform::ecs::Entity building);
  [[nodiscard]] std::optional<Goal> EarnMoney(int price);
  [[nodiscard]] std::optional<Goal> VisitZone(platform::ecs::Entity owner, Popup popup, const std::string& what);
  [[nodiscard]] std::optional<Goal> RideAndEnterPortal();
  [[nodiscard]] std::optional<platform::ecs::Entity> BuildingOf(const platform::GameObject* object) const;
  // The bot knows the level's pieces by their objects' names; each lookup
  // below stops the bot, saying what it missed, when the name is not there.
  [[nodiscard]] std::optional<platform::ecs::Entity> TaskBuilding(const platform::GameObject* object);
  [[nodiscard]] std::optional<platform::ecs::Entity> BuildingNamed(const std::string& name);
  [[nodiscard]] const platform::GameObject* FindLevelObject(const std::string& root, const std::string& name);
  [[nodiscard]] platform::GameObject* RequireUi(const std::string& parent, const std::string& name);
  [[nodiscard]] std::optional<platform::ecs::Entity> EnergySource() const;
  [[nodiscard]] platform::Vec3 ZonePlace(platform::ecs::Entity owner) const;
  [[nodiscard]] int Count(const brevix::BXTag& resource) const;
  [[nodiscard]] int BackpackRoom() const;
  [[nodiscard]] int OwedTotal(UpgradableBuilding& building) const;

  // Input, as a finger gives it.
  void Walk(const Goal& goal);
  void Steer(platform::Vec3 direction);
  void Release();
  bool HandlePopup();
  void Tap(const platform::GameObject& button);
  [[nodiscard]] Popup OpenPopup();
  [[nodiscard]] platform::GameObject* FindUi(const std::string& parent, const std::string& name) const;
  [[nodiscard]] float CameraYaw() const;

  // Says when items start flying from the backpack into a building, once a visit.
  void AnnouncePayIn();
  void CheckProgress();
  void Fail(const std::string& why);

  platform::Engine* engine_;
  platform::ui::EventSystem* events_;
  int runs_;
  std::vector<std::int64_t> runFrames_;
  bool failed_ = false;
  std::string failure_;

  // Seen this frame.
  platform::ecs::World* world_ = nullptr;
  CraftResourcesService* wallet_ = nullptr;
  PlayerService* player_ = nullptr;
  platform::ecs::Entity playerEntity_ = -1;
  platform::ecs::Entity tasksEntity_ = -1;
  platform::Vec3 position_{0.0f};
  int taskIndex_ = 0;
  int taskCount_ = 0;
  std::string taskName_;

  // The playthrough.
  std::int64_t runFrame_ = 0;
  bool chainEnded_ = false;
  // Tasks of this playthrough already reported done (a restart reads the saved index as done before it).
  int reportedTasks_ = -1;
  std::int64_t progressSignature_ = -1;
  std::int64_t framesWithoutProgress_ = 0;
  // The zone whose popup was served on this visit: the bot walks out before it comes back.
  platform::ecs::Entity servedZone_ = -1;
  bool closing_ = false;
  std::int64_t popupFrames_ = 0;
  // The resource a gathering trip is for, kept until the backpack holds what it went for.
  std::optional<int> gatheringFor_;
  // Trees and rocks the bot gave up on, until a building's level changes.
  std::vector<platform::ecs::Entity> givenUp_;
  std::vector<platform::ecs::Entity> announcedGivenUp_;
  std::int64_t givenUpLevels_ = -1;
  // The place picked beside the point being walked to, for the mesh it was picked on.
  platform::ecs::Entity standPoint_ = -1;
  std::uint64_t standMeshVersion_ = 0;
  std::optional<platform::Vec3> standNearSide_;  // the near side was walkable, checked here
  std::optional<platform::Vec3> standPlace_;
  // The walk to it: the least left of it, and when.
  platform::ecs::Entity walkTarget_ = -1;
  float walkClosest_ = 0.0f;
  std::int64_t walkClosestFrame_ = 0;

  // The lift: the floor the player was on, and whether it must leave the ride zone before riding again.
  bool wasUp_ = false;
  bool leavingLift_ = false;

  // The finger.
  bool pressed_ = false;
  bool tapping_ = false;
  platform::Vec2 pointer_{0.0f};
  std::vector<platform::Vec3> path_;
  platform::Vec3 pathGoal_{1e9f};
  std::int64_t pathAge_ = 0;
  std::string goalWhat_;
  bool payInAnnounced_ = false;
  platform::Subscription inputStage_;
};

}  // namespace game
