/*
 * Checks how the camera picks a target, glides to it and follows it, using hand-made targets and
 * the player. The late list first expires timed targets, then lets the camera choose the best
 * remaining one and move towards it, slowly at first and faster once targetFocused is set. Some
 * tests call FindTarget directly to check the choice alone; others run frames and compare
 * positions. Time is counted in frames of 1/64 s, so the expected blend factors are exact.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlayerTestSupport.h"
#include "game/world/components/CameraRef.h"
#include "game/world/components/CameraTarget.h"
#include "game/world/player/CameraSystem.h"
#include "game/world/player/DisableCameraTargetSystem.h"
#include "platform/core/Transform.h"

namespace game::world_test {
namespace {

constexpr float kFrame = 1.0f / 64.0f;
const platform::Vec3 kOffset{0.0f, 12.0f, -8.0f};

class CameraSystemTest : public PlayerFixture {
 public:
  // The order of the two systems matters: a target whose time runs out is removed before the
  // camera searches, so the camera turns back in that same frame. The raw pointer is taken before
  // the move because the list owns the system afterwards.
  void SetUp() override {
    std::vector<std::unique_ptr<platform::ecs::ISystem>> systems;
    systems.push_back(std::make_unique<DisableCameraTargetSystem>());
    auto camera = std::make_unique<CameraSystem>();
    system_ = camera.get();
    systems.push_back(std::move(camera));
    AddList(ListStage::Late, std::move(systems));
  }

  // An entity that only offers itself to the camera.
  platform::ecs::Entity MakeTarget(int priority, platform::Vec3 position = platform::Vec3(0.0f)) {
    platform::GameObject& object = MakeObject("Target " + std::to_string(priority));
    object.GetTransform().SetPosition(position);
    const platform::ecs::Entity entity = MakeEntity(object);
    World().GetPool<CameraTarget>().Add(entity).priority = priority;
    return entity;
  }
  [[nodiscard]] CameraRef& Camera() { return World().GetPool<CameraRef>().Get(camera_); }
  [[nodiscard]] platform::Vec3 CameraPosition() const { return cameraObject_->GetTransform().Position(); }
  void ExpectNear(platform::Vec3 actual, platform::Vec3 expected, float tolerance, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
  }

  CameraSystem* system_ = nullptr;
};

TEST_F(CameraSystemTest, TheHighestPriorityAboveZeroIsChosenTheFirstAmongEquals) {
  // For priorities {3, 5, 4} index 1 wins; for {1, 2, 2} index 1 wins again, since an equal
  // priority does not replace an earlier choice. Values of zero or less are passed over, so {-1,
  // 0} yields no target.
  struct Case {
    std::string name;
    std::vector<int> priorities;
    int chosen;  // index, -1 for none
  };
  const std::vector<Case> cases{
      {"the highest", {3, 5, 4}, 1},   {"the first of equals", {1, 2, 2}, 1}, {"zero is never chosen", {0}, -1},
      {"nor below zero", {-1, 0}, -1}, {"one above zero", {-3, 1, 0}, 1},
  };
  MakeCamera();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<platform::ecs::Entity> targets;
    for (const int priority : c.priorities) targets.push_back(MakeTarget(priority));
    // Focus starts as true so that a change of target is visible as a reset to false. When nothing
    // can be chosen the target stays empty, which is no change, and the focus is kept.
    Camera().targetFocused = true;
    system_->FindTarget(Camera());
    const platform::ecs::PackedEntity expected =
        c.chosen >= 0 ? Pack(targets[c.chosen]) : platform::ecs::PackedEntity{};
    EXPECT_EQ(Camera().target, expected);
    EXPECT_EQ(Camera().targetFocused, c.chosen < 0) << "a changed choice is approached anew";
    // Targets of one case would compete with those of the next, so they are deleted and the
    // camera's choice is emptied.
    for (const platform::ecs::Entity target : targets) World().DelEntity(target);
    Camera().target = {};
  }
}

TEST_F(CameraSystemTest, KeepingTheSameTargetKeepsTheFocus) {
  MakeCamera();
  const platform::ecs::Entity target = MakeTarget(1);
  system_->FindTarget(Camera());
  // The focus is set by hand between two searches with the same outcome; losing it would drop the
  // camera back to the slow approach each time it searched.
  Camera().targetFocused = true;
  system_->FindTarget(Camera());
  EXPECT_EQ(Camera().target, Pack(target));
  EXPECT_TRUE(Camera().targetFocused);
}

TEST_F(CameraSystemTest, TheCameraGlidesFromTheOriginAndThenFollowsClosely) {
  MakeCamera();
  MakePlayer({10.0f, 0.0f, 0.0f});
  const platform::Quat rotation = cameraObject_->GetTransform().Rotation();
  Frames(1);
  // Both the offset and the position blend in at 5 x the frame time.
  const float approach = 5.0f * kFrame;
  // The factor is 5/64 = 0.078125. The offset (0, 12, -8) blends in to (0, 0.9375, -0.625), giving
  // a desired point of (10, 0.9375, -0.625), and the camera covers the same fraction of that:
  // about 0.78 in x.
  const platform::Vec3 desired = platform::Vec3(10.0f, 0.0f, 0.0f) + kOffset * approach;
  ExpectNear(CameraPosition(), desired * approach, 1e-4f, "the first frame from the origin");
  EXPECT_FALSE(Camera().targetFocused);

  // Together with the first frame this makes 192 frames, or 3 s, long enough for the glide to end
  // and the focus to be set.
  Frames(191);
  ExpectNear(CameraPosition(), platform::Vec3(10.0f, 0.0f, 0.0f) + kOffset, 0.05f, "arrived");
  ASSERT_TRUE(Camera().targetFocused);

  // Focused: a step of the target is followed at 20 x the frame time.
  const platform::Vec3 before = CameraPosition();
  // The fast factor is 20/64 = 0.3125, so a step of 1 moves the camera about 0.31 in a single
  // frame. The slow factor would give about 0.08.
  PlayerTransform().SetPosition({11.0f, 0.0f, 0.0f});
  Frames(1);
  EXPECT_NEAR(CameraPosition().x, before.x + (11.0f - before.x) * 20.0f * kFrame, 0.01f);
  EXPECT_EQ(cameraObject_->GetTransform().Rotation(), rotation) << "the rotation is never touched";
}

TEST_F(CameraSystemTest, ATimedTargetIsFollowedForItsTimeThenTheCameraReturns) {
  MakeCamera();
  MakePlayer({0.0f, 0.0f, 0.0f});
  Frames(192);
  ASSERT_TRUE(Camera().targetFocused);

  const platform::ecs::Entity arrow = MakeTarget(10, {20.0f, 0.0f, 0.0f});
  CameraTarget& timed = World().GetPool<CameraTarget>().Get(arrow);
  timed.disableByTime = true;
  timed.disableTime = 2.0f;
  int frames = 0;
  platform::Vec3 before = CameraPosition();
  // Runs until the timed target is gone; the limit of 400 frames ends the loop if it never goes.
  // Before each frame the position is stored, so afterwards it holds the camera's place just ahead
  // of the frame in which the target ran out.
  while (World().GetPool<CameraTarget>().Has(arrow) && frames < 400) {
    before = CameraPosition();
    Frames(1);
    ++frames;
    if (frames == 1) {
      EXPECT_EQ(Camera().target, Pack(arrow));
      EXPECT_FALSE(Camera().targetFocused) << "a new target is approached first";
    }
  }
  // Two seconds are 128 frames, and the component goes in frame 129. In that frame the camera at x
  // = 20 already heads for the player at 0 and covers 20 x 5/64, about 1.56.
  EXPECT_EQ(frames, 129) << "two seconds of frames, then one more";
  EXPECT_NEAR(before.x, 20.0f, 0.05f) << "it reached the arrow meanwhile";
  // In the frame the arrow's time ran out, the camera turned back to the player.
  EXPECT_EQ(Camera().target, Pack(player_)) << "back to the player";
  EXPECT_FALSE(Camera().targetFocused);
  EXPECT_NEAR(before.x - CameraPosition().x, before.x * 5.0f * kFrame, 0.01f) << "approached at the slow factor";
}

TEST_F(CameraSystemTest, WithoutTargetsOrWithADeadOneTheCameraHoldsStill) {
  MakeCamera();
  cameraObject_->GetTransform().SetPosition({1.0f, 2.0f, 3.0f});
  Frames(10);
  EXPECT_EQ(CameraPosition(), platform::Vec3(1.0f, 2.0f, 3.0f)) << "no camera target at all";

  // Priority 0 sits exactly on the limit and is not chosen, so the camera must not drift towards x
  // = 5.
  MakeTarget(0, {5.0f, 0.0f, 0.0f});
  Frames(10);
  EXPECT_EQ(CameraPosition(), platform::Vec3(1.0f, 2.0f, 3.0f)) << "no target that can be chosen";
}

}  // namespace
}  // namespace game::world_test
