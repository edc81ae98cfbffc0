/*
 * Sends task events to the popup and checks what it shows, both at once and while it swaps one
 * task for another. An ordinary update opens the popup and draws straight away; a new task instead
 * shrinks the panel, changes its content and grows it again. The swap tests advance time in small
 * steps to look at the panel on either side of that change.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "framework/ui/views/BXScreenView.h"
#include "game/data/GameEvents.h"
#include "game/data/generated/BXScreens.h"
#include "game/ui/TaskPopupView.h"
#include "game/world/components/IGameTask.h"
#include "platform/core/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "tests/game/ui/HudFixture.h"

namespace game {
namespace {

// A task with fixed answers. Its place may be null, which means there is nowhere to navigate to
// and the popup hides the magnifier.
class FakeTask final : public IGameTask {
 public:
  FakeTask(std::string description, int target, platform::Transform* place = nullptr)
      : description_(std::move(description)), target_(target), place_(place) {}

  // Built from the description, so tasks with different descriptions also have different icons:
  // "Collect wood" gives "ui/Collect wood.png".
  [[nodiscard]] Sprite GetTaskIcon() const override { return "ui/" + description_ + ".png"; }
  [[nodiscard]] std::string GetTaskDescription() const override { return description_; }
  [[nodiscard]] int GetTaskTargetValue() const override { return target_; }
  [[nodiscard]] platform::Transform* GetNavigationTarget() const override { return place_; }

 private:
  std::string description_;
  int target_;
  platform::Transform* place_;
};

class TaskPopupTest : public testing::HudTest {
 protected:
  TaskPopupView& MakePopup() {
    platform::GameObject& object = MakeScreenObject("Task Popup");
    auto& view = object.AddBehaviour<TaskPopupView>();
    // Links the view to the screen id whose state the last test reads.
    testing::SetAuthored<brevix::BXScreenView>(view, "_screen", BXScreens::Screens_Task);
    platform::GameObject& panel = MakeObject("Panel", &object);
    view.popUpRectTransform = panel.GetBehaviour<platform::ui::RectTransform>();
    view.magnifierIconObject = &MakeObject("Magnifier", &panel);
    view.taskIcon = &MakeObject("Icon", &panel).AddBehaviour<platform::ui::Image>();
    view.taskDescription = &MakeText("Description", &panel);
    auto& bar = MakeObject("Bar", &panel).AddBehaviour<platform::ui::Image>();
    bar.SetType(platform::ui::ImageType::Filled);
    view.progressBarImage = &bar;
    view.progressText = &MakeText("Progress", &panel);
    popup_ = &view;
    // All parts are assigned before the start, so the view never runs half wired.
    return Started(view);
  }

  // The event carries a pointer to the task, and a swap draws it only later. The tests therefore
  // keep their tasks as locals that live to the end.
  void Update(const IGameTask& task, int progress, bool isNewTask) {
    GameEvents::UI_UpdateTaskProgress.Broadcast(Events(), &task, progress, isNewTask);
  }

  [[nodiscard]] std::string Description() const { return popup_->taskDescription->GetText(); }
  [[nodiscard]] std::string Progress() const { return popup_->progressText->GetText(); }
  [[nodiscard]] float Fill() const { return popup_->progressBarImage->FillAmount(); }
  // Measures the inner panel that the swap scales, whereas Opacity reads the popup's root object.
  [[nodiscard]] float PanelScale() const { return popup_->popUpRectTransform->GetTransform().LocalScale().x; }
  // MakePopup adds no CanvasGroup itself, so one must come with the screen object or the view. It
  // is dereferenced unchecked.
  [[nodiscard]] float Opacity() const {
    return popup_->GetGameObject().GetBehaviour<platform::ui::CanvasGroup>()->Alpha();
  }

  TaskPopupView* popup_ = nullptr;
};

TEST_F(TaskPopupTest, AnUpdateOpensThePopupAndDrawsTheTaskAtOnce) {
  StartServices();
  MakePopup();
  EXPECT_EQ(Opacity(), 0.0f);
  const FakeTask collect("Collect wood", 10);
  Update(collect, 3, false);
  // No frame has run since the update, so opening and drawing happen within the broadcast. The bar
  // is filled to 3/10 = 0.3.
  EXPECT_EQ(Opacity(), 1.0f);
  EXPECT_EQ(Description(), "Collect wood");
  EXPECT_EQ(Progress(), "3/10");
  EXPECT_FLOAT_EQ(Fill(), 0.3f);
  EXPECT_EQ(popup_->taskIcon->Sprite(), "ui/Collect wood.png");
  EXPECT_FALSE(popup_->magnifierIconObject->ActiveSelf());
  EXPECT_FALSE(popup_->IsSwapping());
}

TEST_F(TaskPopupTest, ATaskWithAPlaceShowsTheMagnifier) {
  StartServices();
  MakePopup();
  platform::GameObject& seller = Engine().CreateGameObject("Seller");
  const FakeTask build("Build the seller", 1, &seller.GetTransform());
  Update(build, 0, false);
  EXPECT_TRUE(popup_->magnifierIconObject->ActiveSelf());
  EXPECT_EQ(Progress(), "0/1");
}

TEST_F(TaskPopupTest, ANewTaskShrinksTheOldOneAwayAndGrowsInTheNewOne) {
  StartServices();
  MakePopup();
  const FakeTask collect("Collect wood", 10);
  const FakeTask sell("Sell wood", 5);
  Update(collect, 10, false);

  Update(sell, 0, true);
  EXPECT_TRUE(popup_->IsSwapping());
  // At 0.1 s the panel is still shrinking with the old text. By 0.225 s the new text is in, and by
  // 0.545 s the swap is over, so changing the swap's durations means adjusting these steps.
  RunSeconds(0.1);
  EXPECT_LT(PanelScale(), 1.0f);
  EXPECT_EQ(Description(), "Collect wood");
  RunSeconds(0.125);
  EXPECT_EQ(Description(), "Sell wood");
  EXPECT_EQ(Progress(), "0/5");
  RunSeconds(0.32);
  EXPECT_FALSE(popup_->IsSwapping());
  EXPECT_FLOAT_EQ(PanelScale(), 1.0f);
}

TEST_F(TaskPopupTest, AnUpdateDuringTheSwapIsWhatTheNewPanelShows) {
  StartServices();
  MakePopup();
  const FakeTask collect("Collect wood", 10);
  const FakeTask sell("Sell wood", 5);
  Update(collect, 10, false);
  Update(sell, 0, true);
  RunSeconds(0.05);
  // Arrives while the old task is still on the panel. The swap must draw the latest progress, 2/5,
  // and not the 0/5 it was started with.
  Update(sell, 2, false);
  RunSeconds(0.5);
  EXPECT_EQ(Description(), "Sell wood");
  EXPECT_EQ(Progress(), "2/5");
}

TEST_F(TaskPopupTest, ASecondNewTaskReplacesTheRunningSwap) {
  StartServices();
  MakePopup();
  const FakeTask collect("Collect wood", 10);
  const FakeTask sell("Sell wood", 5);
  Update(collect, 10, true);
  RunSeconds(0.1);
  Update(sell, 0, true);
  // One active sequence means the first swap was stopped. If both ran on, they would fight over
  // the scale and the older one could bring its own task back.
  EXPECT_EQ(Tweens().ActiveSequenceCount(), 1);
  RunSeconds(0.7);
  EXPECT_EQ(Description(), "Sell wood");
  // The panel must end at full size whatever scale the first swap was interrupted at.
  EXPECT_FLOAT_EQ(PanelScale(), 1.0f);
}

TEST_F(TaskPopupTest, ATargetOfZeroFillsTheBar) {
  StartServices();
  MakePopup();
  // A target of zero counts as complete, which avoids dividing 0 by 0. Progress past the target is
  // limited too: 6/4 would be 1.5, but the bar stops at 1, while the text keeps the raw numbers.
  const FakeTask done("Done", 0);
  Update(done, 0, false);
  EXPECT_EQ(Fill(), 1.0f);
  EXPECT_EQ(Progress(), "0/0");
  const FakeTask over("Over", 4);
  Update(over, 6, false);
  EXPECT_EQ(Fill(), 1.0f);
}

TEST_F(TaskPopupTest, TheEndOfTheChainClosesThePopup) {
  StartServices();
  MakePopup();
  const FakeTask collect("Collect wood", 10);
  Update(collect, 1, false);
  GameEvents::UI_CloseTaskPopup.Broadcast(Events());
  EXPECT_EQ(Opacity(), 0.0f);
  // The popup is already invisible after the broadcast; the screen's state is read one step later,
  // when closing has finished.
  Engine().Step();
  EXPECT_EQ(UI().GetScreenState(BXScreens::Screens_Task), brevix::BXScreenState::Closed);
}

}  // namespace
}  // namespace game
