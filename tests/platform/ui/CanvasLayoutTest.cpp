/*
 * Checks when the layout pass may be skipped, by comparing the CanvasLayoutPasses() counter before
 * and after a Layout() call. The fixture lays out a canvas with a panel and a counter inside it,
 * next to a world object that has no RectTransform in the test's setup. A table of changes is then
 * applied one at a time, with the expected number of full passes, 1 or 0. A last test checks that
 * skipping work for world movement does not lose a move made to an element.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "UiFixture.h"

namespace platform::ui::testing {
namespace {

// A settled canvas beside a world object; each case changes one thing and
// says whether the next layout pass must run in full.
class CanvasLayoutTest : public UiFixture {
 public:
  // Public so that the lambdas in the case table, which are not members of the fixture, can call
  // it.
  void SetScreenForCase(int width, int height) { SetScreen(width, height); }

 protected:
  void SetUp() override {
    SetScreen(1080, 1920);
    canvas_ = &MakeCanvas("Canvas");
    panel_ = &MakeElement("Panel", canvas_->GetGameObject(), Vec2(0.0f), Vec2(400.0f, 600.0f));
    counter_ = &MakeElement("Counter", panel_->GetGameObject(), Vec2(10.0f, 20.0f), Vec2(50.0f));
    world_ = &engine_.CreateGameObject("Player");
    // With a child below it, a walk or turn of the world object also moves a second transform
    // outside the canvas.
    worldChild_ = &engine_.CreateGameObject("Axe", *world_);
    // Laid out twice, so that work left over from building the hierarchy is not counted against
    // the change under test.
    Layout();
    Layout();
  }

  Canvas* canvas_ = nullptr;
  RectTransform* panel_ = nullptr;
  RectTransform* counter_ = nullptr;
  GameObject* world_ = nullptr;
  GameObject* worldChild_ = nullptr;
};

// The change receives the objects it may touch, since the table is built before a fixture exists.
struct LayoutCase {
  std::string name;
  std::function<void(CanvasLayoutTest&, RectTransform& panel, RectTransform& counter, GameObject& world)> change;
  bool runsInFull;
};

class CanvasLayoutCases : public CanvasLayoutTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(CanvasLayoutCases, RunsInFullOnlyWhenWhatItReadsChanged) {
  const LayoutCase& param = GetParam();
  param.change(*this, *panel_, *counter_, *world_);
  // Read after the change and just before Layout(), so the difference covers this one call and not
  // the passes made in SetUp().
  const std::uint64_t before = CanvasLayoutPasses();
  Layout();
  EXPECT_EQ(CanvasLayoutPasses() - before, param.runsInFull ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, CanvasLayoutCases,
    ::testing::Values(
        LayoutCase{"nothing", [](auto&, auto&, auto&, auto&) {}, false},
        LayoutCase{"a world object walks",
                   [](auto&, auto&, auto&, GameObject& world) {
                     world.GetTransform().SetLocalPosition(Vec3(3.0f, 0.0f, 4.0f));
                   },
                   false},
        LayoutCase{"a world object turns",
                   [](auto&, auto&, auto&, GameObject& world) {
                     world.GetTransform().SetLocalEulerAngles(Vec3(0.0f, 90.0f, 0.0f));
                   },
                   false},
        LayoutCase{"an element is moved directly",
                   [](auto&, auto&, RectTransform& counter, auto&) {
                     // Goes through the plain transform instead of the RectTransform setters, so
                     // the layout has to notice a write that bypasses them.
                     counter.GetTransform().SetLocalPosition(Vec3(40.0f, 70.0f, 0.0f));
                   },
                   true},
        LayoutCase{"an element is placed where it is",
                   [](auto&, auto&, RectTransform& counter, auto&) {
                     // Writing back the value already held must not count as a change.
                     counter.SetAnchoredPosition(counter.AnchoredPosition());
                   },
                   false},
        LayoutCase{"an element is placed elsewhere",
                   [](auto&, auto&, RectTransform& counter, auto&) { counter.SetAnchoredPosition(Vec2(-30.0f, 5.0f)); },
                   true},
        LayoutCase{"an element is resized",
                   [](auto&, auto&, RectTransform& counter, auto&) { counter.SetSizeDelta(Vec2(80.0f)); }, true},
        LayoutCase{"an element is hidden",
                   [](auto&, RectTransform& panel, auto&, auto&) { panel.GetGameObject().SetActive(false); }, true},
        LayoutCase{"the screen turns",
                   [](CanvasLayoutTest& test, auto&, auto&, auto&) { test.SetScreenForCase(1920, 1080); }, true}),
    [](const auto& info) {
      std::string name = info.param.name;
      // GoogleTest accepts only letters, digits and underscores in these names, so the spaces of
      // the readable case names are replaced.
      for (char& c : name)
        if (c == ' ') c = '_';
      return name;
    });

TEST_F(CanvasLayoutTest, AnElementMovedWhileTheWorldMovesKeepsItsMove) {
  world_->GetTransform().SetLocalPosition(Vec3(1.0f, 0.0f, 0.0f));
  counter_->GetTransform().SetLocalPosition(counter_->GetTransform().LocalPosition() + Vec3(5.0f, 0.0f, 0.0f));
  Layout();
  // The second pass follows a change in the world alone; it must not put the counter back at its
  // earlier place.
  world_->GetTransform().SetLocalPosition(Vec3(2.0f, 0.0f, 0.0f));
  Layout();
  // The counter started at x = 10 and was moved by 5 through its transform, so the anchored
  // position has to take the move over.
  EXPECT_FLOAT_EQ(counter_->AnchoredPosition().x, 15.0f);
}

}  // namespace
}  // namespace platform::ui::testing
