/*
 * Plays the level by itself through one simulated finger: an input-stage handler turns the state
 * of the world into pointer events on the joystick and on popup buttons. In each frame the level
 * is read first, then progress is checked, an open popup is served, and otherwise a goal (a place,
 * a reach and a text) is chosen and walked to. The goal methods rely on the world, services,
 * position and task index stored by that first read, so they must not run before it succeeds. An
 * empty goal lifts the finger, while a failure is kept and ends the play. Choices are made afresh
 * every frame, with a few members remembering the trip under way, the zone already served and the
 * points given up.
 */
#include "game/automation/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <glm/geometric.hpp>
#include <span>

#include "framework/core/context/BXContextRoot.h"
#include "framework/core/injection/BXContainer.h"
#include "framework/entities/BXEntity.h"
#include "framework/entities/IBXWorldsService.h"
#include "framework/entities/ReferenceComponents.h"
#include "game/automation/ScreenJoystick.h"
#include "game/data/generated/BXTags.h"
#include "game/services/CraftResourcesService.h"
#include "game/services/PlayerService.h"
#include "game/world/buildings/UpgradeRules.h"
#include "game/world/components/CameraRef.h"
#include "game/world/components/CraftResourcePoint.h"
#include "game/world/components/CraftResourcePointEmpty.h"
#include "game/world/components/EnergyLimit.h"
#include "game/world/components/GameTasksContainer.h"
#include "game/world/components/InteractionZone.h"
#include "game/world/components/IsDropping.h"
#include "game/world/components/Player.h"
#include "game/world/components/Station.h"
#include "game/world/components/StationWheel.h"
#include "game/world/components/UpgradableBuilding.h"
#include "game/world/player/JoystickView.h"
#include "game/world/tasks/GameTaskRecords.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace game {

using platform::Vec2;
using platform::Vec3;
using platform::ecs::Entity;

namespace {

constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;
// The plateau's floor is six units up; anything above half of it is up there.
constexpr float kUpperFloorHeight = 3.0f;
// How far from a tree or rock the bot stands: inside its zone, outside its obstacle.
constexpr float kCraftDistance = 1.1f;
// A planned path is planned again after this many frames, as obstacles come and go.
constexpr std::int64_t kPathFrames = 32;
// Around the player and its goals, how far the mesh is looked for.
constexpr Vec3 kPathSearch{2.0f, 4.0f, 2.0f};
// A path's corner is reached this close; nearer than kCornerNear it is passed
// as soon as the next corner is in a straight line.
constexpr float kCornerReached = 0.05f;
constexpr float kCornerNear = 0.2f;
// The bot stands this close to the place it picked beside a tree or rock.
constexpr float kStandReach = 0.25f;
// Places tried round a tree or rock whose near side cannot be walked to.
constexpr int kRingSteps = 16;
// A walk to a tree or rock is given up when it has not come this much closer for this long.
constexpr float kCloserBy = 0.25f;
constexpr std::int64_t kGiveUpFrames = 64 * 6;

// Height is ignored, so a place on the plateau straight above the player is at distance 0. Callers
// that care about the floor compare y with kUpperFloorHeight themselves.
float GroundDistance(Vec3 a, Vec3 b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

// Along the ground from `from` through each corner of a path.
float WalkLength(Vec3 from, std::span<const Vec3> corners) {
  float length = 0.0f;
  for (const Vec3 corner : corners) {
    // An empty path adds nothing and gives 0, so a caller must tell "no path" from "already there"
    // before asking.
    length += GroundDistance(from, corner);
    from = corner;
  }
  return length;
}

// Every resource other than rock maps to the axe. Gather picks its points by this tool and not by
// the resource, so a further resource with a tool of its own needs a case here.
const brevix::BXTag& ToolFor(const brevix::BXTag& resource) {
  return resource == BXTags::Resource_Rock.Get() ? BXTags::CraftTool_Pickaxe.Get() : BXTags::CraftTool_Axe.Get();
}

// Depth first, with the root itself included; where a name occurs more than once, the first in
// child order wins. The const_cast lets one search serve both read-only callers and those that tap
// what was found.
platform::GameObject* FindNamed(const platform::GameObject& root, const std::string& name) {
  if (root.Name() == name) return const_cast<platform::GameObject*>(&root);
  for (const platform::GameObject* child : root.Children()) {
    if (platform::GameObject* found = FindNamed(*child, name)) return found;
  }
  return nullptr;
}

}  // namespace

AutoPlayer::AutoPlayer(platform::Engine& engine, platform::ui::EventSystem& events, int runs)
    : engine_(&engine), events_(&events), runs_(runs) {
  // The handler captures this object's address, so the player must stay where it is for as long as
  // the handler is registered.
  inputStage_ = engine.AddStageHandler(platform::Stage::Input, [this] { PlayFrame(); });
}

// Built from what the last Observe stored, so it describes the player as of that read. The index
// counts from zero and the text from one: index 2 of 9 reads "task 3 of 9".
std::string AutoPlayer::Where() const {
  char place[96];
  std::snprintf(place, sizeof place, "(%.1f, %.1f, %.1f)", position_.x, position_.y, position_.z);
  const std::string task = taskIndex_ < taskCount_ ? "task " + std::to_string(taskIndex_ + 1) + " of " +
                                                         std::to_string(taskCount_) + " \"" + taskName_ + "\""
                                                   : "the task chain done, on the way to the portal";
  return "playthrough " + std::to_string(RunsDone() + 1) + ", " + task + ", player at " + place + ", " +
         (goalWhat_.empty() ? std::string("waiting") : goalWhat_);
}

// Runs one frame of play. The order matters: a pending tap is finished before anything else,
// Observe fills the members the later steps use, and a popup takes the whole frame so that nobody
// walks under it.
void AutoPlayer::PlayFrame() {
  if (Finished()) return;
  // A tap spans two frames: Tap puts the finger down and the next frame lifts it at the same
  // point. That second frame does nothing else and is not counted in runFrame_.
  if (tapping_) {
    events_->PointerUp(pointer_);
    tapping_ = false;
    return;
  }
  // With no level in play the finger must come up, or the stick would stay pushed while the level
  // reloads.
  if (!Observe()) {
    Release();
    return;
  }
  ++runFrame_;
  CheckProgress();
  if (failed_) return;
  AnnouncePayIn();
  if (HandlePopup()) return;
  const std::optional<Goal> goal = Decide();
  if (!goal) {
    Release();
    goalWhat_.clear();
    return;
  }
  // The goal's text doubles as its identity: a changed text lets AnnouncePayIn print again.
  if (goal->what != goalWhat_) payInAnnounced_ = false;
  goalWhat_ = goal->what;
  Walk(*goal);
}

// Reads the level as the screen shows it; false while no level is in play.
bool AutoPlayer::Observe() {
  brevix::IBXContainer* container = brevix::BXContextRoot::Container();
  if (container == nullptr) return false;
  auto* worlds = container->Resolve<brevix::IBXWorldsService>();
  // The services are resolved anew on each call and kept as plain pointers for the rest of the
  // frame, which is why a null one ends the read here.
  wallet_ = container->Resolve<CraftResourcesService>();
  player_ = container->Resolve<PlayerService>();
  if (worlds == nullptr || wallet_ == nullptr || player_ == nullptr) return false;
  world_ = &worlds->Default();

  const auto& players = world_->Filter<Player, brevix::TransformRef>().End();
  const auto& tasks = world_->Filter<GameTasksContainer>().End();
  const bool inPlay = !players.Empty() && !tasks.Empty();
  // Between the portal and the reloaded level nothing is in play: the playthrough
  // counts once the level is back at its first task, with the reset stored.
  if (!inPlay) {
    return false;
  }
  playerEntity_ = *players.First();
  tasksEntity_ = *tasks.First();
  const platform::Transform* body = world_->GetPool<brevix::TransformRef>().Get(playerEntity_).instance.Get();
  if (body == nullptr) return false;
  position_ = body->Position();
  const GameTasksContainer& chain = world_->GetPool<GameTasksContainer>().Get(tasksEntity_);
  // Each task the chain moves past is reported once, in the order it is done.
  if (reportedTasks_ < 0) reportedTasks_ = chain.currentTaskIndex;
  // If 2 tasks were reported and the index is now 4, this prints tasks 3 and 4. The second bound
  // keeps an index beyond the chain's end from reading past gameTasks.
  for (int done = reportedTasks_; done < chain.currentTaskIndex && done < static_cast<int>(chain.gameTasks.size());
       ++done) {
    std::printf("Timberstone: task %d \"%s\" done at frame %lld\n", done + 1,
                chain.gameTasks[static_cast<std::size_t>(done)]->GetTaskDescription().c_str(),
                static_cast<long long>(runFrame_));
  }
  // The maximum keeps the count from falling when the chain restarts; it goes back to 0 only once
  // the restart has been recognised as a finished playthrough below.
  reportedTasks_ = std::max(reportedTasks_, chain.currentTaskIndex);
  std::fflush(stdout);
  taskIndex_ = chain.currentTaskIndex;
  taskCount_ = static_cast<int>(chain.gameTasks.size());
  const bool ended = taskIndex_ >= taskCount_;
  taskName_ = ended ? "the portal" : chain.gameTasks[static_cast<std::size_t>(taskIndex_)]->GetTaskDescription();
  // Stays set over the frames until the index drops below the count again. Only the two together,
  // a chain once ended and now unfinished, mean that the level was reloaded.
  if (ended) chainEnded_ = true;
  if (chainEnded_ && !ended) {
    // The level came back at its first task: the portal's reset and reload happened between two frames.
    runFrames_.push_back(runFrame_);
    std::printf("Timberstone: playthrough %d reached the portal in %lld frames\n", RunsDone(),
                static_cast<long long>(runFrame_));
    std::fflush(stdout);
    chainEnded_ = false;
    reportedTasks_ = 0;
    taskIndex_ = 0;
    runFrame_ = 0;
    // What is remembered about entities belongs to the level just left. An id kept over the reload
    // could match a different entity, so all of these go back to "none", for which -1 stands in
    // the single-entity members.
    servedZone_ = -1;
    gatheringFor_.reset();
    givenUp_.clear();
    announcedGivenUp_.clear();
    walkTarget_ = -1;
    standPoint_ = -1;
    return false;
  }
  return true;
}

// Sums the state into one number and counts the frames in which it stays the same. A change in
// either direction counts, so spending is progress too. Each quantity has its own weight so that
// opposite changes do not cancel: one wood sold for 2 money moves the sum by -31 + 82 = 51. Should
// two states still share a sum, that frame merely counts as idle.
void AutoPlayer::CheckProgress() {
  // Everything the bot can move forward: the chain, the wallet, the buildings' payments and levels.
  std::int64_t signature = taskIndex_ * 1000003LL;
  signature += world_->GetPool<GameTasksContainer>().Get(tasksEntity_).currentTaskProgress * 7919LL;
  signature +=
      Count(BXTags::Resource_Wood) * 31LL + Count(BXTags::Resource_Rock) * 37LL + Count(BXTags::Resource_Money) * 41LL;
  for (const Entity entity : world_->Filter<UpgradableBuilding>().End()) {
    const UpgradableBuilding& building = world_->GetPool<UpgradableBuilding>().Get(entity);
    signature += building.currentLevel * 104729LL;
    for (const auto& [tag, paid] : building.currentResourceCounts) signature += paid * 43LL;
  }
  // Only the floor is counted and not the position, so that walking to and fro without result does
  // not pass for progress.
  signature += static_cast<std::int64_t>(position_.y > kUpperFloorHeight) * 15485863LL;
  if (signature != progressSignature_) {
    progressSignature_ = signature;
    framesWithoutProgress_ = 0;
    return;
  }
  if (++framesWithoutProgress_ >= kStuckFrames) {
    Fail("no progress for " + std::to_string(kStuckFrames) + " frames");
  }
}

// Only the first reason is kept and logged; later calls return at once. Callers go on to return an
// empty goal, so the finger stays up afterwards.
void AutoPlayer::Fail(const std::string& why) {
  if (failed_) return;
  failed_ = true;
  failure_ = why;
  Release();
  platform::Log::Error("Autoplay is stuck: " + why + " at " + Where());
}

// Takes the goal of the current task, or of the portal once the chain is done, and puts a lift
// ride in front of it when its place is on the other floor. The goal's text is carried along in
// the ride's text.
std::optional<AutoPlayer::Goal> AutoPlayer::Decide() {
  const GameTasksContainer& chain = world_->GetPool<GameTasksContainer>().Get(tasksEntity_);
  std::optional<Goal> goal = taskIndex_ >= taskCount_
                                 ? RideAndEnterPortal()
                                 : DecideTask(*chain.gameTasks[static_cast<std::size_t>(taskIndex_)]);
  if (!goal) return goal;
  // The other floor is reached only by the lift.
  const bool up = position_.y > kUpperFloorHeight;
  // A change of floor between two frames means that the lift has just carried the player, so its
  // zone has to be left before it can be used again.
  if (up != wasUp_) leavingLift_ = true;
  wasUp_ = up;
  // A reach above 1e8 marks a goal that means "stay where you are", which needs no lift. Otherwise
  // a goal at y = 6 with the player at y = 0 leads to the ride below.
  if ((goal->place.y > kUpperFloorHeight) == up || goal->reach > 1e8f) return goal;
  const platform::GameObject* zone = FindLevelObject("Lift", "Ride Zone");
  if (zone == nullptr) return std::nullopt;
  const auto* box = zone->GetBehaviour<platform::BoxCollider>();
  Vec3 ride = zone->GetTransform().TransformPoint(box != nullptr ? box->Center() : Vec3(0.0f));
  // The ride place takes the player's own height, so the shallow mesh search stays on this floor
  // and does not pick the other one.
  ride.y = position_.y;
  // Where the lift's zone meets this floor's mesh: the deck stands beside the plateau, not on it.
  if (auto* navigation = platform::navigation::NavigationWorld::Find(*engine_)) {
    if (const auto nearest = navigation->FindNearest(ride, Vec3(3.0f, 1.0f, 3.0f))) ride = nearest->position;
  }
  const std::string what = "riding the lift " + std::string(up ? "down" : "up") + " for " + goal->what;
  // Just carried here: the zone admits again only after the rider has left it.
  if (leavingLift_) {
    // The goal lies 3.5 from the zone with a reach of 0.3, so the walk ends at least 3.2 away.
    // That is beyond this limit of 3.0, and the flag then clears.
    if (GroundDistance(ride, position_) < 3.0f) {
      Vec3 out = position_ - ride;
      out.y = 0.0f;
      // A player right on the centre has no direction to leave by, and normalizing a zero vector
      // would give NaN, so a fixed direction is used.
      out = glm::length(out) > 1e-3f ? glm::normalize(out) : Vec3(0.0f, 0.0f, up ? 1.0f : -1.0f);
      return Goal{ride + out * 3.5f, 0.3f, "stepping off the lift before " + what};
    }
    leavingLift_ = false;
  }
  // The walk stops within 0.3 and standing still starts within 0.4, so once arrived the bot does
  // not flicker between the two.
  if (GroundDistance(ride, position_) < 0.4f) return Goal{position_, 1e9f, what};
  return Goal{ride, 0.3f, what};
}

// Chooses by the task's concrete type. A type without a branch gives no goal: the bot stands until
// the progress check fails the run.
std::optional<AutoPlayer::Goal> AutoPlayer::DecideTask(const IGameTask& task) {
  const int progress = world_->GetPool<GameTasksContainer>().Get(tasksEntity_).currentTaskProgress;
  if (const auto* collect = dynamic_cast<const CollectResourceGameTask*>(&task)) {
    // Gather wants a total in the wallet and not an amount to add. With a target of 10, progress 4
    // and 3 carried, it is asked for 10 - 4 + 3 = 9, that is 6 more.
    return Gather(collect->resourceTag, collect->targetCount - progress + Count(collect->resourceTag));
  }
  if (const auto* build = dynamic_cast<const BuildGameTask*>(&task)) {
    const auto building = TaskBuilding(build->buildingObject.Get());
    if (!building) return std::nullopt;
    return PayInto(*building);
  }
  if (const auto* upgrade = dynamic_cast<const UpgradeBuildingGameTask*>(&task)) {
    const auto building = TaskBuilding(upgrade->buildingObject.Get());
    if (!building) return std::nullopt;
    return PayInto(*building);
  }
  if (const auto* sell = dynamic_cast<const SellResourceGameTask*>(&task)) {
    // One load at a time. With 15 still to sell, 3 carried and room for 7, wanted is min(15, 10) =
    // 10. While gathering, the carried count grows as the room shrinks, so the limit holds still
    // until the load is complete and the trip turns to the seller.
    const int wanted = std::min(sell->targetCount - progress, Count(sell->resourceTag) + BackpackRoom());
    if (Count(sell->resourceTag) < wanted) return Gather(sell->resourceTag, wanted);
    const auto seller = BuildingNamed(kSellerName);
    if (!seller) return std::nullopt;
    return VisitZone(*seller, Popup::Selling, "selling at the seller");
  }
  int price = 0;
  if (dynamic_cast<const UpgradeBackpackGameTask*>(&task) != nullptr) {
    // The price belongs to the level after the current one, hence the + 1 here and for the tools.
    price = player_->GetBackpackUpgradeData(player_->GetBackpackLevel() + 1).Price();
  } else if (const auto* tool = dynamic_cast<const UpgradeCraftToolGameTask*>(&task)) {
    price = player_->GetCraftToolUpgradeData(tool->craftToolTag, player_->GetCraftToolLevel(tool->craftToolTag) + 1)
                .Price();
  } else {
    return std::nullopt;
  }
  if (Count(BXTags::Resource_Money) < price) return EarnMoney(price);
  const auto hut = BuildingNamed(kUpgradeHutName);
  if (!hut) return std::nullopt;
  return VisitZone(*hut, Popup::Upgrade, "buying at the upgrade hut");
}

// Finds the next step towards carrying the wanted total. An empty result means that nothing more
// can be gathered now: the total is reached, the backpack is full, or the call has failed the run.
// Callers take it as the end of the trip.
std::optional<AutoPlayer::Goal> AutoPlayer::Gather(const brevix::BXTag& resource, int wanted) {
  // Capped by the backpack: 8 carried, room for 2 and 30 wanted gives 10, so a full backpack ends
  // the trip instead of leaving the bot at the tree.
  const int target = std::min(wanted, Count(resource) + BackpackRoom());
  if (Count(resource) >= target) return std::nullopt;
  ForgetGivenUpOnNewLevels();
  const brevix::BXTag& tool = ToolFor(resource);
  auto& points = world_->GetPool<CraftResourcePoint>();
  const auto* empty = world_->FindPool<CraftResourcePointEmpty>();
  std::optional<Entity> best;
  Vec3 bestPlace{0.0f};
  bool growing = false;
  for (const Entity entity : world_->Filter<CraftResourcePoint, brevix::TransformRef>().End()) {
    if (!(points.Get(entity).craftToolTag == tool)) continue;
    if (std::find(givenUp_.begin(), givenUp_.end(), entity) != givenUp_.end()) continue;
    // An emptied point cannot be worked now but is remembered, since it separates waiting for
    // regrowth from having no point left. Given-up points were skipped before this, so they do not
    // count as growing.
    if (empty != nullptr && empty->Has(entity)) {
      growing = true;
      continue;
    }
    const platform::Transform* at = world_->GetPool<brevix::TransformRef>().Get(entity).instance.Get();
    if (at == nullptr) continue;
    const Vec3 place = at->Position();
    // Nearness is judged on the ground plan alone, so points on both floors compete; Decide adds
    // the lift if the other floor wins.
    if (!best || GroundDistance(place, position_) < GroundDistance(bestPlace, position_)) {
      best = entity;
      bestPlace = place;
    }
  }
  if (!best) {
    if (!growing) {
      Fail("no " + resource.Name() + " point is left that the player can reach");
      return std::nullopt;
    }
    return Goal{position_, 1e9f, "waiting for a " + resource.Name() + " point to grow back"};
  }
  // Once beside the point the bot stands still and the crafting does the rest.
  if (GroundDistance(bestPlace, position_) <= kCraftDistance + 0.3f) {
    // Clearing the target makes the next walk start with a fresh clock, even if it goes to the
    // same point.
    walkTarget_ = -1;
    return Goal{position_, 1e9f, "gathering " + resource.Name()};
  }
  const std::optional<Vec3> stand = StandingPlace(*best, bestPlace);
  if (!stand) {
    GiveUp(*best, "no place in its zone can be walked to");
    // The recursion ends because GiveUp has just put the point on the list this search skips, and
    // the building levels, whose change would empty that list, stay the same within the call.
    return Gather(resource, wanted);
  }
  // A place on the outer ring can leave the bot farther from the point than the check above
  // allows, so having reached the chosen place counts as arrival too.
  if (GroundDistance(*stand, position_) <= kStandReach) {
    walkTarget_ = -1;
    return Goal{position_, 1e9f, "gathering " + resource.Name()};
  }
  // A walk that comes no closer for a while meets something the mesh does not show.
  const float left = WalkLeft(*stand);
  // On the way to the lift the distance to the point says nothing about progress, so the clock
  // restarts every frame until both are on one floor.
  const bool otherFloor = (bestPlace.y > kUpperFloorHeight) != (position_.y > kUpperFloorHeight);
  // From a closest distance of 5.0, only less than 4.75 counts as closer. Smaller gains do not
  // move the clock, so jostling against an obstacle cannot keep a walk alive.
  if (walkTarget_ != *best || otherFloor || left < walkClosest_ - kCloserBy) {
    walkTarget_ = *best;
    walkClosest_ = left;
    walkClosestFrame_ = runFrame_;
  } else if (runFrame_ - walkClosestFrame_ >= kGiveUpFrames) {
    // The limit is 64 * 6 = 384 counted frames, which the message gives as 6 s.
    GiveUp(*best, "it came no closer for " + std::to_string(kGiveUpFrames / 64) + " s");
    return Gather(resource, wanted);
  }
  return Goal{*stand, kStandReach, "walking to gather " + resource.Name()};
}

// Gives the place to walk to beside a resource point, or nothing if none can be walked to. The
// answer is kept for one point and one mesh version, because trying a whole ring of paths each
// frame would be costly. An engaged standNearSide_ means that the near side works; an empty one
// means that standPlace_ holds the ring's answer.
std::optional<Vec3> AutoPlayer::StandingPlace(Entity point, Vec3 at) {
  auto* navigation = platform::navigation::NavigationWorld::Find(*engine_);
  Vec3 away = position_ - at;
  away.y = 0.0f;
  const float length = glm::length(away);
  away = length > 1e-3f ? away / length : Vec3(0.0f, 0.0f, -1.0f);
  // Where a person would stand: on the near side, just inside the zone.
  const Vec3 near = at + away * kCraftDistance;
  if (navigation == nullptr) return near;
  const std::uint64_t version = navigation->MeshVersion();
  const bool sameMesh = standPoint_ == point && standMeshVersion_ == version;
  // The near side turns with the player. While it has moved less than 0.25 from the place last
  // checked, the fresh position is used without a new path search.
  if (sameMesh && standNearSide_ && GroundDistance(*standNearSide_, near) < kStandReach) return near;
  // A ring place stays fixed while the player moves, so the target does not jump from one side of
  // the point to the other on the way.
  if (sameMesh && !standNearSide_) return standPlace_;
  standPoint_ = point;
  standMeshVersion_ = version;
  // This tests whether a length was returned and not whether it is above zero: a walk of 0 is a
  // valid answer.
  if (CanWalkTo(*navigation, near, at)) {
    standNearSide_ = near;
    return near;
  }
  // Else the nearest walk to a place of the zone: round the ring from the near side, and on rings nearer and farther.
  standNearSide_.reset();
  standPlace_.reset();
  float shortest = 0.0f;
  for (const float radius : {kCraftDistance, kCraftDistance + 0.2f}) {
    // Step 0 of the first ring is the near side that has just failed, so that ring starts at 1.
    // The steps are 22.5 degrees apart, and the two rings give 15 + 16 = 31 places.
    for (int step = radius == kCraftDistance ? 1 : 0; step < kRingSteps; ++step) {
      const float angle = static_cast<float>(step) * 2.0f * 3.14159265f / static_cast<float>(kRingSteps);
      const Vec3 turned(away.x * std::cos(angle) - away.z * std::sin(angle), 0.0f,
                        away.x * std::sin(angle) + away.z * std::cos(angle));
      const Vec3 place = at + turned * radius;
      const std::optional<float> walk = CanWalkTo(*navigation, place, at);
      // Only a strictly shorter walk replaces the choice, so on a tie the earlier place and the
      // inner ring win. On the other floor each length is 0, and the first place that passes is
      // kept.
      if (walk && (!standPlace_ || *walk < shortest)) {
        standPlace_ = place;
        shortest = *walk;
      }
    }
  }
  return standPlace_;
}

// Returns the length of the walk to the place, or nothing if the mesh does not lead there or ends
// too far from the point.
std::optional<float> AutoPlayer::CanWalkTo(platform::navigation::NavigationWorld& navigation, Vec3 place,
                                           Vec3 point) const {
  // The mesh keeps walkers a little off the point (its obstacle, grown by the
  // walker's size): the place counts when the mesh's nearest point to it is
  // still close enough to the point to work it.
  const auto onMesh = navigation.FindNearest(place, Vec3(0.5f, 1.0f, 0.5f));
  // The limit is 1.1 + 0.25 = 1.35 from the point: a mesh position 1.3 away still counts, one 1.4
  // away is refused.
  if (!onMesh || GroundDistance(onMesh->position, point) > kCraftDistance + 0.25f) return std::nullopt;
  // The other floor is reached by the lift, which the mesh does not show.
  if ((onMesh->position.y > kUpperFloorHeight) != (position_.y > kUpperFloorHeight)) return 0.0f;
  const std::vector<Vec3> path = navigation.FindPath(position_, onMesh->position, kPathSearch);
  // A path that cannot get there ends as close as the mesh allows, short of it.
  if (path.empty() || GroundDistance(path.back(), onMesh->position) > 0.05f) return std::nullopt;
  return WalkLength(position_, path);
}

// Uses the path that Walk left from an earlier frame, as long as it was planned for nearly the
// same goal. Walk removes the corners it has passed, so the sum shrinks along the way. Without
// such a path the straight distance stands in.
float AutoPlayer::WalkLeft(Vec3 goal) const {
  if (path_.empty() || glm::length(goal - pathGoal_) > 0.2f) return GroundDistance(position_, goal);
  return WalkLength(position_, path_);
}

// Two lists with different lives: givenUp_ keeps the point out of Gather and is emptied when
// building levels change, while announcedGivenUp_ lasts for the playthrough so that each point is
// printed once. Dropping the walk target and the standing place makes the next choice start
// afresh.
void AutoPlayer::GiveUp(Entity point, const std::string& why) {
  givenUp_.push_back(point);
  walkTarget_ = -1;
  standPoint_ = -1;
  if (std::find(announcedGivenUp_.begin(), announcedGivenUp_.end(), point) != announcedGivenUp_.end()) return;
  announcedGivenUp_.push_back(point);
  const auto* object = world_->GetPool<brevix::SceneObjectRef>().Find(point);
  const std::string name = object != nullptr && object->instance ? object->instance->Name() : "a resource point";
  std::printf("Timberstone: giving up on %s at frame %lld: %s\n", name.c_str(), static_cast<long long>(runFrame_),
              why.c_str());
  std::fflush(stdout);
}

void AutoPlayer::ForgetGivenUpOnNewLevels() {
  // A building put up or raised can open a way, or close one.
  std::int64_t levels = 0;
  for (const Entity entity : world_->Filter<UpgradableBuilding>().End()) {
    // The factor makes the order count: levels 1 and 2 give 33, levels 2 and 1 give 63, so two
    // buildings trading levels would still be noticed.
    levels = levels * 31 + world_->GetPool<UpgradableBuilding>().Get(entity).currentLevel;
  }
  if (levels != givenUpLevels_) givenUp_.clear();
  givenUpLevels_ = levels;
}

// Chooses between paying what is carried and fetching more for the building's next level. While
// the building needs more energy than there is, the payment goes into an energy source instead.
// With nothing owed there is no goal.
std::optional<AutoPlayer::Goal> AutoPlayer::PayInto(Entity building) {
  UpgradableBuilding& record = world_->GetPool<UpgradableBuilding>().Get(building);
  const auto* limit = world_->FindPool<EnergyLimit>();
  if (limit != nullptr && limit->Has(building) &&
      player_->GetCurrentEnergyCount() < limit->Get(building).energyLimitValue) {
    const auto source = EnergySource();
    if (!source) return std::nullopt;
    return PayInto(*source);
  }
  const std::span<const UpgradePriceData> prices = NextLevelPrices(record);
  // What is owed and carried is paid first; then a trip for the largest debt.
  const UpgradePriceData* largest = nullptr;
  int largestOwed = 0;
  for (const UpgradePriceData& entry : prices) {
    const int owed = OwedUnits(record, entry);
    if (owed <= 0) continue;
    // While gatheringFor_ is set, a part load is not brought in. With 10 owed, 1 carried and room
    // for 4, min(10, 5) = 5 must be carried before this branch pays.
    if (Count(entry.resourceTag) > 0 &&
        !(gatheringFor_ && Count(entry.resourceTag) < std::min(owed, BackpackRoom() + Count(entry.resourceTag)))) {
      return VisitZone(building, Popup::None,
                       "paying " + entry.resourceTag.Name() + " into " +
                           world_->GetPool<brevix::SceneObjectRef>().Get(building).instance->Name());
    }
    if (owed > largestOwed) {
      largest = &entry;
      largestOwed = owed;
    }
  }
  if (largest == nullptr) return std::nullopt;
  // Only whether this holds a value is ever tested; the number 1 has no meaning. EarnMoney shares
  // the flag for its wood trips.
  gatheringFor_ = 1;
  std::optional<Goal> trip =
      Gather(largest->resourceTag, std::min(largestOwed, Count(largest->resourceTag) + BackpackRoom()));
  // Gather has nothing more to add, so the trip is over and the bot takes what it carries to the
  // building.
  if (!trip) {
    gatheringFor_.reset();
    return VisitZone(building, Popup::None, "paying " + largest->resourceTag.Name());
  }
  return trip;
}

// Only buildings with a next level to pay for are considered. A wheel already above level 0 is
// returned at once, whereas a station is merely remembered, so it is used only if no such wheel
// turns up.
std::optional<Entity> AutoPlayer::EnergySource() const {
  // A wheel of the station open for payment, else the station itself.
  const auto* wheels = world_->FindPool<StationWheel>();
  std::optional<Entity> station;
  for (const Entity entity : world_->Filter<UpgradableBuilding>().End()) {
    UpgradableBuilding& record = world_->GetPool<UpgradableBuilding>().Get(entity);
    if (NextLevelPrices(record).empty()) continue;
    const bool wheel = wheels != nullptr && wheels->Has(entity);
    if (wheel && record.currentLevel > 0) return entity;
    const auto* stations = world_->FindPool<Station>();
    if (stations != nullptr && stations->Has(entity)) station = entity;
  }
  return station;
}

std::optional<AutoPlayer::Goal> AutoPlayer::EarnMoney(int price) {
  const int wood = Count(BXTags::Resource_Wood);
  // Counts each wood as 2 money and rounds up: a price of 25 with 10 in hand leaves 15, so (15 +
  // 1) / 2 = 8 wood.
  const int needed = (price - Count(BXTags::Resource_Money) + 1) / 2;
  // A new wood trip starts only with no wood at all; otherwise what is carried gets sold first. A
  // trip already under way goes on until the load is complete.
  if (wood < std::min(needed, wood + BackpackRoom()) && (gatheringFor_ || wood == 0)) {
    gatheringFor_ = 1;
    std::optional<Goal> trip = Gather(BXTags::Resource_Wood, std::min(needed, wood + BackpackRoom()));
    if (trip) return trip;
  }
  gatheringFor_.reset();
  const auto seller = BuildingNamed(kSellerName);
  if (!seller) return std::nullopt;
  return VisitZone(*seller, Popup::Selling, "selling for money");
}

// Walks into a building's zone and stands there. A zone whose popup was already served is first
// left by more than 3.0, with the same 3.5 step away as at the lift, because standing in it brings
// nothing new.
std::optional<AutoPlayer::Goal> AutoPlayer::VisitZone(Entity owner, Popup, const std::string& what) {
  const Vec3 place = ZonePlace(owner);
  if (servedZone_ == owner) {
    // Out of the zone and back in again opens its popup again.
    if (GroundDistance(place, position_) < 3.0f) {
      Vec3 out = position_ - place;
      out.y = 0.0f;
      out = glm::length(out) > 1e-3f ? glm::normalize(out) : Vec3(0.0f, 0.0f, -1.0f);
      return Goal{place + out * 3.5f, 0.3f, "leaving the zone of " + what};
    }
    servedZone_ = -1;
  }
  if (GroundDistance(place, position_) < 0.45f) return Goal{position_, 1e9f, what};
  return Goal{place, 0.3f, what};
}

// The centre of the root's box, else of its sphere, else the root's own position, in world space.
// Without a scene object it gives the player's position, which callers see as distance 0.
Vec3 AutoPlayer::ZonePlace(Entity owner) const {
  const auto* object = world_->GetPool<brevix::SceneObjectRef>().Find(owner);
  if (object == nullptr || !object->instance) return position_;
  const platform::GameObject& root = *object->instance;
  if (const auto* box = root.GetBehaviour<platform::BoxCollider>()) {
    return root.GetTransform().TransformPoint(box->Center());
  }
  if (const auto* sphere = root.GetBehaviour<platform::SphereCollider>()) {
    return root.GetTransform().TransformPoint(sphere->Center());
  }
  return root.GetTransform().Position();
}

// The floor alone decides the stage: below, the lift; above, the portal. Nothing is stored, so
// arriving on the plateau switches the target by itself.
std::optional<AutoPlayer::Goal> AutoPlayer::RideAndEnterPortal() {
  const bool up = position_.y > kUpperFloorHeight;
  const platform::GameObject* zone =
      up ? FindLevelObject("Portal Gate", "Portal Zone") : FindLevelObject("Lift", "Ride Zone");
  if (zone == nullptr) return std::nullopt;
  const auto* box = zone->GetBehaviour<platform::BoxCollider>();
  const Vec3 place = zone->GetTransform().TransformPoint(box != nullptr ? box->Center() : Vec3(0.0f));
  if (GroundDistance(place, position_) < 0.4f) return Goal{position_, 1e9f, up ? "in the portal" : "riding the lift"};
  return Goal{place, 0.3f, up ? "walking into the portal" : "walking onto the lift"};
}

// A missing object fails the run and does not just return null, since the level cannot be finished
// without it. A scene whose root lacks the object does not end the search.
const platform::GameObject* AutoPlayer::FindLevelObject(const std::string& root, const std::string& name) {
  for (const platform::Scene* scene : engine_->LoadedScenes()) {
    if (const platform::GameObject* top = scene->FindRoot(root)) {
      if (const platform::GameObject* found = FindNamed(*top, name)) return found;
    }
  }
  Fail("no object \"" + name + "\" under \"" + root + "\" in the loaded scenes");
  return nullptr;
}

// Matches the scene object's exact name, so renaming the seller or the upgrade hut in the level
// stops the run here.
std::optional<Entity> AutoPlayer::BuildingNamed(const std::string& name) {
  for (const Entity entity : world_->Filter<UpgradableBuilding>().End()) {
    const auto* object = world_->GetPool<brevix::SceneObjectRef>().Find(entity);
    if (object != nullptr && object->instance && object->instance->Name() == name) return entity;
  }
  Fail("no building named \"" + name + "\" in the level");
  return std::nullopt;
}

// The failing form of BuildingOf, for tasks that cannot go on without their building.
std::optional<Entity> AutoPlayer::TaskBuilding(const platform::GameObject* object) {
  const auto building = BuildingOf(object);
  if (!building) {
    Fail("the task's building " + (object != nullptr ? "\"" + object->Name() + "\" is not an upgradable building"
                                                     : std::string("is not in the level")));
  }
  return building;
}

std::optional<Entity> AutoPlayer::BuildingOf(const platform::GameObject* object) const {
  if (object == nullptr) return std::nullopt;
  const auto* entity = object->GetBehaviour<brevix::BXEntity>();
  if (entity == nullptr) return std::nullopt;
  const Entity id = entity->PackedEntity().id;
  // PayInto fetches this component without asking whether it exists, so an entity without it must
  // be turned away here.
  if (!world_->GetPool<UpgradableBuilding>().Has(id)) return std::nullopt;
  return id;
}

int AutoPlayer::Count(const brevix::BXTag& resource) const { return wallet_->GetResourceCount(resource); }

// Only wood and rock take up room; money does not. Capacity 10 with 4 wood and 3 rock leaves 3,
// and an overfull backpack gives 0 and not a negative number.
int AutoPlayer::BackpackRoom() const {
  const int capacity = player_->GetBackpackUpgradeData(player_->GetBackpackLevel()).Capacity();
  return std::max(0, capacity - Count(BXTags::Resource_Wood) - Count(BXTags::Resource_Rock));
}

// ---- the finger ----

void AutoPlayer::Walk(const Goal& goal) {
  // Goals that mean standing still carry a reach of 1e9 and so end here with the finger lifted.
  if (GroundDistance(goal.place, position_) <= goal.reach) {
    Release();
    return;
  }
  auto* navigation = platform::navigation::NavigationWorld::Find(*engine_);
  if (navigation == nullptr) return;
  // The age is raised first, so it counts on every call whatever the other tests say. An empty
  // path here means that its last corner was passed while the goal is still out of reach.
  if (++pathAge_ >= kPathFrames || glm::length(goal.place - pathGoal_) > 0.2f || path_.empty()) {
    path_ = navigation->FindPath(position_, goal.place, kPathSearch);
    pathGoal_ = goal.place;
    pathAge_ = 0;
  }
  // The joystick points at the first corner not yet rounded. A corner close by
  // is passed once the next one can be walked to straight: cutting it sooner
  // would push the player into the wall it turns round, where the mesh's edge
  // holds it.
  while (!path_.empty()) {
    const float away = GroundDistance(path_.front(), position_);
    // The last corner has no next one to look at, so coming within 0.2 of it is enough.
    const bool rounded =
        away < kCornerReached ||
        (away < kCornerNear && (path_.size() == 1 || navigation->IsWalkClear(position_, path_[1], kPathSearch)));
    if (!rounded) break;
    path_.erase(path_.begin());
  }
  Vec3 toward = path_.empty() ? goal.place : path_.front();
  toward -= position_;
  toward.y = 0.0f;
  // Directly on the target there is no direction, and normalizing a zero vector would send NaN to
  // the joystick.
  if (glm::length(toward) < 1e-3f) {
    Release();
    return;
  }
  Steer(glm::normalize(toward));
}

// Pushes the stick towards a world direction. The finger goes down once, at the joystick's press
// point, and from then on only moves until Release lifts it; pointer_ keeps the last point for
// that lift.
void AutoPlayer::Steer(Vec3 direction) {
  JoystickView* joystick = FindReadyJoystick(*engine_);
  if (joystick == nullptr) return;
  // The inverse of the movement's turn by the camera's yaw.
  const float yaw = CameraYaw();
  const float cosine = std::cos(yaw);
  const float sine = std::sin(yaw);
  // At yaw 0 the push equals the direction's x and z. At 90 degrees (cosine 0, sine 1) walking
  // along world +x needs the push (0, 1).
  const Vec2 push(direction.x * cosine - direction.z * sine, direction.x * sine + direction.z * cosine);
  if (!pressed_) {
    pointer_ = JoystickPressPoint(*joystick);
    events_->PointerDown(pointer_);
    pressed_ = true;
  }
  pointer_ = JoystickPushPoint(*joystick, push);
  events_->PointerMove(pointer_);
}

// Lifts only a finger held on the joystick, and does nothing if there is none. A button tap is
// tracked by tapping_ and lifted by PlayFrame.
void AutoPlayer::Release() {
  if (!pressed_) return;
  events_->PointerUp(pointer_);
  pressed_ = false;
}

void AutoPlayer::Tap(const platform::GameObject& button) {
  const auto* rect = button.GetBehaviour<platform::ui::RectTransform>();
  if (rect == nullptr) return;
  // There is one finger and one pointer_, so the stick has to be let go before the point is
  // overwritten, or the lift would be sent at the button.
  Release();
  pointer_ = rect->WorldRect().Center();
  events_->PointerDown(pointer_);
  tapping_ = true;
}

AutoPlayer::Popup AutoPlayer::OpenPopup() {
  auto open = [this](const char* name) {
    // The popup's object has to exist even while it is closed; if it is missing, RequireUi fails
    // the run.
    const platform::GameObject* popup = RequireUi("Popups", name);
    if (popup == nullptr || !popup->ActiveInHierarchy()) return false;
    const auto* group = popup->GetBehaviour<platform::ui::CanvasGroup>();
    // A popup that is still fading counts as closed until it takes input and is nearly opaque.
    // Without a canvas group, being active is enough.
    return group == nullptr || (group->Interactable() && group->BlocksRaycasts() && group->Alpha() > 0.99f);
  };
  if (open("Selling Popup")) return Popup::Selling;
  if (open("Upgrade Popup")) return Popup::Upgrade;
  return Popup::None;
}

// Serves an open popup: what the current task needs, then the close button. True while a popup is up.
bool AutoPlayer::HandlePopup() {
  // Served over several frames: wait for the panel to settle, tap the one button the visit is for,
  // then tap Close until the popup is gone. Once it is gone, both the flag and the frame count
  // start over for the next one.
  const Popup popup = OpenPopup();
  if (popup == Popup::None) {
    closing_ = false;
    popupFrames_ = 0;
    return false;
  }
  Release();
  // The zone that opened it is the one the player stands in.
  std::optional<Entity> zone;
  for (const Entity entity : world_->Filter<UpgradableBuilding>().End()) {
    if (GroundDistance(ZonePlace(entity), position_) < 2.0f) zone = entity;
  }
  // Tells VisitZone that this zone has had its popup, so the bot walks out before it uses the zone
  // again.
  if (zone) servedZone_ = *zone;
  // A popup's panel is still moving in for a moment after it starts taking taps.
  if (++popupFrames_ < kPopupSettleFrames) return true;
  const std::string panel = popup == Popup::Selling ? "Selling Popup" : "Upgrade Popup";
  if (!closing_) {
    // Set before the tap, so each opening gets one Sell All or Buy; every later pass goes to
    // Close.
    closing_ = true;
    if (popup == Popup::Selling) {
      if (platform::GameObject* button = RequireUi("Selling Popup", "Sell All")) Tap(*button);
      return true;
    }
    const GameTasksContainer& chain = world_->GetPool<GameTasksContainer>().Get(tasksEntity_);
    if (taskIndex_ < taskCount_) {
      const IGameTask& task = *chain.gameTasks[static_cast<std::size_t>(taskIndex_)];
      std::string row;
      if (dynamic_cast<const UpgradeBackpackGameTask*>(&task) != nullptr) row = "Backpack Row";
      if (const auto* tool = dynamic_cast<const UpgradeCraftToolGameTask*>(&task)) {
        row = tool->craftToolTag == BXTags::CraftTool_Pickaxe.Get() ? "Pickaxe Row" : "Axe Row";
      }
      // The row stays empty when the current task is no upgrade, and the popup is then closed
      // without buying.
      if (!row.empty()) {
        if (platform::GameObject* buy = RequireUi(row, "Buy")) {
          std::printf("Timberstone: tapping Buy on the %s at frame %lld\n", row.c_str(),
                      static_cast<long long>(runFrame_));
          std::fflush(stdout);
          Tap(*buy);
        }
        return true;
      }
    }
  }
  if (platform::GameObject* close = RequireUi(panel, "Close")) Tap(*close);
  return true;
}

platform::GameObject* AutoPlayer::RequireUi(const std::string& parent, const std::string& name) {
  platform::GameObject* found = FindUi(parent, name);
  if (found == nullptr) Fail("no \"" + name + "\" under \"" + parent + "\" on the screen");
  return found;
}

// Prints a pay-in once per goal text: PlayFrame clears the flag when the goal changes. It runs
// before Decide, so it still belongs to the goal of the frame before.
void AutoPlayer::AnnouncePayIn() {
  const auto* requests = world_->FindPool<IsDropping>();
  const IsDropping* request = requests != nullptr ? requests->Find(playerEntity_) : nullptr;
  if (request == nullptr || payInAnnounced_) return;
  payInAnnounced_ = true;
  std::string building = "a building";
  // The target is stored as a packed entity and may be gone by now; the general wording then
  // stays.
  if (const auto target = platform::ecs::Unpack(world_, request->dropTargetPackedEntity)) {
    const auto* object = world_->GetPool<brevix::SceneObjectRef>().Find(*target);
    if (object != nullptr && object->instance) building = "the " + object->instance->Name();
  }
  std::printf("Timberstone: paying %s into %s at frame %lld\n", request->resourceTag.Name().c_str(), building.c_str(),
              static_cast<long long>(runFrame_));
  std::fflush(stdout);
}

// Looks for the name beneath the first match of the parent under each root, and goes on to the
// next root if it is not there. Whether the object is active is not tested; OpenPopup does that
// for popups.
platform::GameObject* AutoPlayer::FindUi(const std::string& parent, const std::string& name) const {
  for (const platform::Scene* scene : engine_->LoadedScenes()) {
    for (const platform::GameObject* root : scene->RootObjects()) {
      const platform::GameObject* under = FindNamed(*root, parent);
      if (under == nullptr) continue;
      if (platform::GameObject* found = FindNamed(*under, name)) return found;
    }
  }
  return nullptr;
}

// In radians, from the first camera entity whose transform is still there. Without one it is 0,
// and the stick's axes then match the world's.
float AutoPlayer::CameraYaw() const {
  for (const Entity entity : world_->Filter<CameraRef, brevix::TransformRef>().End()) {
    const platform::Transform* camera = world_->GetPool<brevix::TransformRef>().Get(entity).instance.Get();
    if (camera != nullptr) return camera->EulerAngles().y * kDegreesToRadians;
  }
  return 0.0f;
}

}  // namespace game
