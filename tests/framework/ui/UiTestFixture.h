#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/context/BXContextRoot.h"
#include "framework/core/injection/BXContainer.h"
#include "framework/core/injection/BXEngineModule.h"
#include "framework/ui/database/BXUIDatabase.h"
#include "framework/ui/service/BXUIService.h"
#include "framework/ui/views/BXScreenView.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace brevix::ui_test {

inline constexpr double kFrame = 1.0 / 64.0;

inline const BXScreen kPopup{"0b6d6c5e-4d1c-4a36-9a53-6f1f3c1e0001", "Screens/Popup"};
inline const BXScreen kOther{"0b6d6c5e-4d1c-4a36-9a53-6f1f3c1e0002", "Screens/Other"};
inline const BXButton kClose{"0b6d6c5e-4d1c-4a36-9a53-6f1f3c1e0003", "Screens/Popup/Close"};
inline const BXButton kSell{"0b6d6c5e-4d1c-4a36-9a53-6f1f3c1e0004", "Screens/Popup/Sell"};
inline const BXToggle kMusic{"0b6d6c5e-4d1c-4a36-9a53-6f1f3c1e0005", "Screens/Popup/Music"};

// Writes an authored field through the class registration, as a scene file would.
template <class Declaring, class Value>
void SetAuthored(platform::Object& object, std::string_view field, Value value) {
  const platform::ClassInfo* info = platform::TypeRegistry::Instance().Find<Declaring>();
  ASSERT_NE(info, nullptr);
  const platform::FieldInfo* found = info->FindField(field);
  ASSERT_NE(found, nullptr) << field;
  ASSERT_EQ(found->shape->id, platform::TypeOf<Value>()) << field << " holds another type";
  *static_cast<Value*>(found->address(info->fromObject(object))) = std::move(value);
}

// Binds the screen service under its interface, with an empty UI database,
// and the tween engine it is given, if any.
class UiTestRoot final : public BXContextRoot {
 public:
  explicit UiTestRoot(platform::Tweens* tweens = nullptr) : tweens_(tweens) {}

 protected:
  void PreInit() override {}
  void Setup(BXContainer& container) override {
    if (tweens_ != nullptr) BindEngineModule(container, *tweens_);
    container.Bind(std::make_shared<BXUIDatabase>());
    container.Bind<IBXUIService>(std::make_shared<BXUIService>());
  }
  void Init(BXContainer& /*container*/) override {}

 private:
  platform::Tweens* tweens_;
};

// An engine at the fixed headless frame time (1/64 s) with its tween engine,
// an event system, a context root binding the screen service and the tween
// engine, and a root
// overlay canvas of 1080 x 1920 pixels to put screens on.
class UiTest : public ::testing::Test {
 protected:
  UiTest() {
    BXContextRoot::ReleaseContainers();
    engine_.emplace();
    tweens_.emplace(*engine_);
    events_.emplace(*engine_);
    platform::ScreenState& screen = engine_->Screen();
    screen.width = 1080;
    screen.height = 1920;
    screen.safeArea = platform::Vec4(0.0f, 0.0f, 1080.0f, 1920.0f);
    engine_->CreateGameObject("context").AddBehaviour<UiTestRoot>(&*tweens_);
    platform::GameObject& canvasObject = engine_->CreateGameObject("canvas");
    canvasObject.AddBehaviour<platform::ui::RectTransform>();
    canvasObject.AddBehaviour<platform::ui::Canvas>().SetScaleMode(platform::ui::ScaleMode::ConstantPixelSize);
    canvas_ = &canvasObject;
  }
  ~UiTest() override {
    events_.reset();
    tweens_.reset();
    engine_.reset();
    BXContextRoot::ReleaseContainers();
  }

  [[nodiscard]] platform::Engine& Engine() { return *engine_; }
  [[nodiscard]] platform::Tweens& Tweens() { return *tweens_; }
  [[nodiscard]] platform::ui::EventSystem& Events() { return *events_; }
  [[nodiscard]] IBXUIService& Service() { return *BXContextRoot::Container()->Resolve<IBXUIService>(); }
  [[nodiscard]] BXContainer& Container() { return *BXContextRoot::Container(); }

  void Frames(int count) { engine_->RunFrames(count); }

  // A full-screen element under the canvas carrying its own canvas and canvas
  // group and the view T (added last, so it finds its siblings when created).
  // `configure` sets the view's authored fields before it is created.
  template <class T, class Configure>
  T& MakeScreen(const BXScreen& screen, Configure configure, bool withCanvasGroup = true) {
    engine_->BeginCreationBatch();
    platform::GameObject& object = engine_->CreateGameObject("screen", *canvas_);
    auto& rect = object.AddBehaviour<platform::ui::RectTransform>();
    rect.SetAnchors(platform::Vec2(0.0f), platform::Vec2(1.0f));
    rect.SetSizeDelta(platform::Vec2(0.0f));
    object.AddBehaviour<platform::ui::Canvas>();
    if (withCanvasGroup) object.AddBehaviour<platform::ui::CanvasGroup>();
    T& view = object.AddBehaviour<T>();
    SetAuthored<BXScreenView>(view, "_screen", screen);
    configure(view);
    engine_->EndCreationBatch();
    return view;
  }
  template <class T>
  T& MakeScreen(const BXScreen& screen) {
    return MakeScreen<T>(screen, [](T&) {});
  }

  // A 200 x 200 element with an image at `position` (from the canvas centre) under `parent`.
  platform::ui::RectTransform& MakeElement(platform::GameObject& parent, platform::Vec2 position,
                                           const std::string& name = "element") {
    platform::GameObject& object = engine_->CreateGameObject(name, parent);
    auto& rect = object.AddBehaviour<platform::ui::RectTransform>();
    rect.SetSizeDelta(platform::Vec2(200.0f));
    rect.SetAnchoredPosition(position);
    object.AddBehaviour<platform::ui::Image>();
    return rect;
  }

  [[nodiscard]] platform::GameObject& CanvasObject() { return *canvas_; }

  static constexpr platform::Vec2 kCentre{540.0f, 960.0f};

 private:
  std::optional<platform::Engine> engine_;
  std::optional<platform::Tweens> tweens_;
  std::optional<platform::ui::EventSystem> events_;
  platform::GameObject* canvas_ = nullptr;
};

// Everything the screen service raises, as "event:key" lines.
class ServiceJournal {
 public:
  explicit ServiceJournal(IBXUIService& service) {
    subscriptions_.push_back(service.OnShowScreen().Subscribe([this](const BXScreen& s) { Add("show", s); }));
    subscriptions_.push_back(service.OnCloseScreen().Subscribe([this](const BXScreen& s) { Add("close", s); }));
    subscriptions_.push_back(service.OnScreenShown().Subscribe([this](const BXScreen& s) { Add("shown", s); }));
    subscriptions_.push_back(service.OnScreenClosed().Subscribe([this](const BXScreen& s) { Add("closed", s); }));
    subscriptions_.push_back(service.OnButtonClick().Subscribe([this](const BXButton& b) { Add("click", b); }));
    subscriptions_.push_back(service.OnToggleClick().Subscribe(
        [this](const BXToggle& t, bool value) { Add(value ? "toggle-on" : "toggle-off", t); }));
  }

  // The lines since the last call.
  std::vector<std::string> Take() { return std::exchange(lines_, {}); }
  void Add(std::string line) { lines_.push_back(std::move(line)); }

 private:
  void Add(const std::string& event, const BXType& key) { lines_.push_back(event + ":" + key.Name()); }

  std::vector<std::string> lines_;
  std::vector<platform::Subscription> subscriptions_;
};

}  // namespace brevix::ui_test
