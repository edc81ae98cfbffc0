#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "framework/core/events/BXEventsService.h"
#include "framework/core/injection/BXContainer.h"
#include "framework/core/injection/BXEngineModule.h"
#include "framework/core/keys/BXKeyRow.h"
#include "framework/ui/database/BXUIDatabase.h"
#include "framework/ui/service/BXUIService.h"
#include "framework/ui/views/ButtonView.h"
#include "game/services/SettingsService.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/game/services/ServicesTestSupport.h"

namespace game::testing {

// Writes an authored field through the class registration, as a scene file would.
template <class Declaring, class Value>
void SetAuthored(platform::Object& object, std::string_view field, const Value& value) {
  // A key table row is stored as its key.
  using Stored = brevix::BXStoredKeyOf<Value>;
  const platform::ClassInfo* info = platform::TypeRegistry::Instance().Find<Declaring>();
  ASSERT_NE(info, nullptr);
  const platform::FieldInfo* found = info->FindField(field);
  ASSERT_NE(found, nullptr) << field;
  ASSERT_EQ(found->shape->id, platform::TypeOf<Stored>()) << field << " holds another type";
  *static_cast<Stored*>(found->address(info->fromObject(object))) = static_cast<const Stored&>(value);
}

inline constexpr int kFramesPerSecond = 64;

// The game's services over a real store in a temporary folder (the wallet,
// the player, the bookkeeping, the settings, the screen service and the
// messenger, with the small test databases), an engine at the headless frame
// time with its tween engine, and an overlay canvas to put widgets on.
// Views are injected by hand before they start, as a pool would inject them.
class HudTest : public ::testing::Test, public StoreFixture {
 protected:
  HudTest() {
    platform::ScreenState& screen = engine_.Screen();
    screen.width = 1080;
    screen.height = 1920;
    screen.safeArea = platform::Vec4(0.0f, 0.0f, 1080.0f, 1920.0f);
    platform::GameObject& canvas = engine_.CreateGameObject("Canvas");
    canvas.AddBehaviour<platform::ui::RectTransform>();
    canvas.AddBehaviour<platform::ui::Canvas>().SetScaleMode(platform::ui::ScaleMode::ConstantPixelSize);
    canvas_ = &canvas;
  }
  ~HudTest() override { engine_.DestroyEverything(); }

  // Binds and injects the services, then runs the turns their set-up waits for.
  void StartServices(std::shared_ptr<CraftResourcesDatabase> resources = MakeCraftResourcesDatabase()) {
    brevix::BindEngineModule(container_, tweens_);
    container_.Bind(std::move(resources));
    container_.Bind(MakeCraftToolsDatabase());
    container_.Bind(MakeBackpackDatabase());
    container_.Bind(std::make_shared<brevix::BXUIDatabase>());
    container_.Bind<brevix::IBXUIService>(ui_);
    container_.Bind<brevix::IBXEventsService>(events_);
    container_.Bind(settings_);
    container_.Bind(wallet_);
    container_.Bind(Save());
    container_.Bind(player_);
    container_.Bind(bookkeeping_);
    container_.Bind(std::make_shared<GameTaskService>());
    container_.Inject();
    engine_.RunFrames(2);
  }

  // A child of `parent` (the canvas when none) with a rectangle.
  platform::GameObject& MakeObject(const std::string& name, platform::GameObject* parent = nullptr) {
    platform::GameObject& object = engine_.CreateGameObject(name, parent != nullptr ? *parent : *canvas_);
    object.AddBehaviour<platform::ui::RectTransform>();
    return object;
  }
  platform::ui::Text& MakeText(const std::string& name, platform::GameObject* parent = nullptr) {
    return MakeObject(name, parent).AddBehaviour<platform::ui::Text>();
  }
  platform::ui::Button& MakeButton(const std::string& name, platform::GameObject* parent = nullptr) {
    platform::GameObject& object = MakeObject(name, parent);
    object.AddBehaviour<platform::ui::Image>();
    return object.AddBehaviour<platform::ui::Button>();
  }
  // A screen object: canvas group and nested canvas, as the screen views need.
  platform::GameObject& MakeScreenObject(const std::string& name) {
    platform::GameObject& object = MakeObject(name);
    object.AddBehaviour<platform::ui::Canvas>();
    object.AddBehaviour<platform::ui::CanvasGroup>();
    return object;
  }

  // Injects the view and runs the turn after, in which its PostInit runs.
  template <class View>
  View& Started(View& view) {
    container_.Inject(&view);
    engine_.Step();
    return view;
  }
  // Injects the view; its PostInit runs in the next turn.
  template <class View>
  View& Injected(View& view) {
    container_.Inject(&view);
    return view;
  }

  // A button control with a button view of class View carrying `key`.
  template <class View>
  View& MakeButtonView(const std::string& name, const brevix::BXButton& key, platform::GameObject* parent = nullptr) {
    platform::ui::Button& control = MakeButton(name, parent);
    auto& view = control.GetGameObject().AddBehaviour<View>();
    SetAuthored<brevix::ButtonView>(view, "button", key);
    return view;
  }

  void RunSeconds(double seconds) { engine_.RunFrames(static_cast<int>(seconds * kFramesPerSecond)); }

  [[nodiscard]] CraftResourcesService& Wallet() { return *wallet_; }
  [[nodiscard]] PlayerService& Player() { return *player_; }
  [[nodiscard]] SettingsService& Settings() { return *settings_; }
  [[nodiscard]] brevix::IBXUIService& UI() { return *ui_; }
  [[nodiscard]] brevix::IBXEventsService& Events() { return *events_; }
  [[nodiscard]] platform::Engine& Engine() { return engine_; }
  [[nodiscard]] platform::Tweens& Tweens() { return tweens_; }

 private:
  platform::Engine engine_;
  platform::Tweens tweens_{engine_};
  brevix::BXContainer container_;
  std::shared_ptr<brevix::BXUIService> ui_ = std::make_shared<brevix::BXUIService>();
  std::shared_ptr<brevix::BXEventsService> events_ = std::make_shared<brevix::BXEventsService>();
  std::shared_ptr<SettingsService> settings_ = std::make_shared<SettingsService>();
  std::shared_ptr<CraftResourcesService> wallet_ = std::make_shared<CraftResourcesService>();
  std::shared_ptr<PlayerService> player_ = std::make_shared<PlayerService>();
  std::shared_ptr<SaveControllerService> bookkeeping_ = std::make_shared<SaveControllerService>();
  platform::GameObject* canvas_ = nullptr;
};

}  // namespace game::testing
