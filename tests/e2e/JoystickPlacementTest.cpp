#include <gtest/gtest.h>

#include "GameFixture.h"
#include "framework/core/context/BXContextRoot.h"
#include "framework/core/injection/BXContainer.h"
#include "game/world/player/FloatingJoystickView.h"
#include "game/world/player/IInputService.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace game::testing {
namespace {

constexpr const char* kUiPath = "scenes/UI.json";

// The joystick as the UI scene places it, reached through the real pointer
// routing: in the lower part of the screen, under the popups.
class JoystickPlacementTest : public GameFixture {
 protected:
  void SetUp() override {
    StartGame();
    // The scene's objects start in the frames after it is found, the more of them the later.
    ASSERT_GE(StepUntil([&] { return JoystickStarted(); }), 0) << "the boot did not bring up the UI's joystick";
    ui_ = Engine().FindSceneByPath(kUiPath);
    input_ = brevix::BXContextRoot::Container()->Resolve<IInputService>();
    ASSERT_NE(input_, nullptr);
  }

  [[nodiscard]] bool JoystickStarted() {
    const platform::Scene* ui = Engine().FindSceneByPath(kUiPath);
    const platform::GameObject* screen = ui != nullptr ? ui->FindRoot("Game Screen") : nullptr;
    const platform::GameObject* joystick = screen != nullptr ? screen->FindChild("Joystick") : nullptr;
    const auto* view = joystick != nullptr ? joystick->GetBehaviour<FloatingJoystickView>() : nullptr;
    return view != nullptr && view->HasStarted();
  }

  // A press in the lower half of the screen dragged a little to the right.
  platform::Vec2 PressAndDrag() {
    GetRuntime().Events().PointerDown(kPress);
    GetRuntime().Events().PointerMove(kPress + platform::Vec2(30.0f, 0.0f));
    const platform::Vec2 direction = input_->Direction();
    GetRuntime().Events().PointerUp(kPress + platform::Vec2(30.0f, 0.0f));
    return direction;
  }

  // What a popup puts over the screen while it is open: a full-screen raycast target.
  platform::GameObject& OpenPopup() {
    platform::GameObject* popups = ui_->FindRoot("Popups");
    EXPECT_NE(popups, nullptr);
    platform::GameObject& popup = Engine().CreateGameObject("Test Popup", *popups);
    auto& rect = popup.AddBehaviour<platform::ui::RectTransform>();
    rect.SetAnchors(platform::Vec2(0.0f), platform::Vec2(1.0f));
    rect.SetSizeDelta(platform::Vec2(0.0f));
    popup.AddBehaviour<platform::ui::Image>();
    Engine().Step();
    return popup;
  }

  static constexpr platform::Vec2 kPress{270.0f, 200.0f};
  platform::Scene* ui_ = nullptr;
  IInputService* input_ = nullptr;
};

TEST_F(JoystickPlacementTest, TheJoystickSitsOnTheOverlayCanvasBelowThePopups) {
  ASSERT_NE(ui_, nullptr);
  platform::GameObject* screen = ui_->FindRoot("Game Screen");
  ASSERT_NE(screen, nullptr);
  platform::GameObject* joystick = screen->FindChild("Joystick");
  ASSERT_NE(joystick, nullptr);
  ASSERT_NE(joystick->GetBehaviour<FloatingJoystickView>(), nullptr);
  const platform::ui::Canvas* gameCanvas = platform::ui::Canvas::Of(*joystick);
  ASSERT_NE(gameCanvas, nullptr);
  EXPECT_EQ(gameCanvas->GetRenderMode(), platform::ui::RenderMode::ScreenSpaceOverlay);

  platform::GameObject* popups = ui_->FindRoot("Popups");
  ASSERT_NE(popups, nullptr);
  const auto* popupCanvas = popups->GetBehaviour<platform::ui::Canvas>();
  ASSERT_NE(popupCanvas, nullptr);
  EXPECT_GT(popupCanvas->SortOrder(), gameCanvas->SortOrder()) << "popups draw above and take presses first";
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(JoystickPlacementTest, APressOnTheScreenSteersUnlessAPopupIsOpen) {
  const platform::Vec2 free = PressAndDrag();
  EXPECT_GT(free.x, 0.1f) << "the joystick took the press";
  EXPECT_EQ(input_->Direction(), platform::Vec2(0.0f)) << "released";

  platform::GameObject& popup = OpenPopup();
  EXPECT_EQ(PressAndDrag(), platform::Vec2(0.0f)) << "the open popup shields the joystick";

  popup.SetActive(false);
  Engine().Step();
  EXPECT_GT(PressAndDrag().x, 0.1f) << "closed again, the joystick steers";
}

}  // namespace
}  // namespace game::testing
