/*
 * Tests button and toggle views on a live canvas, from pointer input to the service's events.
 * Controls are created at an offset from the canvas centre, register under their key when frames
 * run, and are tapped at the same offset. The service's events and the views' own hooks write to
 * one shared journal, which makes their order visible. Other tests follow registration: several
 * views under one key, early injection, and the removal of a view while its control lives on.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "UiTestFixture.h"
#include "framework/ui/views/ButtonView.h"
#include "framework/ui/views/ToggleView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"

namespace brevix::ui_test {
namespace {

// Writes its hook into the shared journal, after the service's events.
class JournalButtonView final : public ButtonView {
 public:
  // Not owned; MakeControl sets it, and the hook uses it without a null check.
  ServiceJournal* journal = nullptr;

 protected:
  void ButtonClick() override {
    // The base runs first, so anything it raises is in the journal ahead of the hook's line.
    ButtonView::ButtonClick();
    journal->Add("hook:" + button.Name());
  }
};

class JournalToggleView final : public ToggleView {
 public:
  ServiceJournal* journal = nullptr;
  bool HasBothServices() const { return uiService() != nullptr && uiService() == uiCallbacks(); }

 protected:
  // Doesn't call the base, yet the toggle tests still expect the service's event, so that event
  // can't depend on this hook.
  void ToggleClick(bool value) override { journal->Add(std::string("hook:") + (value ? "on" : "off")); }
};

class ButtonToggleViewTest : public UiTest {
 protected:
  ButtonToggleViewTest() : journal(Service()) {}

  // A control T with its view V at `position` from the canvas centre.
  template <class Control, class View, class Key>
  View& MakeControl(const Key& key, platform::Vec2 position) {
    // The control, the view, its key and its journal are all put in place before the batch ends,
    // so the view is complete by then. The control is added ahead of the view that works with it.
    Engine().BeginCreationBatch();
    platform::ui::RectTransform& rect = MakeElement(CanvasObject(), position, "control");
    rect.GetGameObject().AddBehaviour<Control>();
    View& view = rect.GetGameObject().AddBehaviour<View>();
    // Decided at compile time, since the two views keep their key in differently named fields. The
    // field belongs to the base view, hence the base type as template argument rather than the
    // journal subclass.
    if constexpr (std::is_base_of_v<ButtonView, View>) {
      SetAuthored<ButtonView>(view, "button", key);
    } else {
      SetAuthored<ToggleView>(view, "toggle", key);
    }
    view.journal = &journal;
    Engine().EndCreationBatch();
    return view;
  }
  JournalButtonView& MakeButton(const BXButton& key, platform::Vec2 position) {
    return MakeControl<platform::ui::Button, JournalButtonView>(key, position);
  }
  JournalToggleView& MakeToggle(const BXToggle& key, platform::Vec2 position) {
    return MakeControl<platform::ui::Toggle, JournalToggleView>(key, position);
  }

  // A press and release at one point make a click. The offset is measured from the canvas centre,
  // like the position given to MakeControl, so Tap(p) hits a control made at p.
  void Tap(platform::Vec2 offset) {
    Events().PointerDown(kCentre + offset);
    Events().PointerUp(kCentre + offset);
  }

  static platform::ui::RectTransform* RectOf(const platform::Behaviour& view) {
    return view.GetGameObject().GetBehaviour<platform::ui::RectTransform>();
  }

  ServiceJournal journal;
};

TEST_F(ButtonToggleViewTest, AClickRaisesTheServiceEventBeforeTheViewsHook) {
  auto& view = MakeButton(kClose, platform::Vec2(0.0f));
  Frames(1);
  // A button is registered by its RectTransform; index 0 is the first one under the key.
  EXPECT_EQ(Service().GetButton(kClose, 0), RectOf(view));
  Tap(platform::Vec2(0.0f));
  EXPECT_EQ(journal.Take(), (std::vector<std::string>{"click:Screens/Popup/Close", "hook:Screens/Popup/Close"}));
  Tap(platform::Vec2(400.0f));
  EXPECT_TRUE(journal.Take().empty()) << "a tap beside the button";
}

TEST_F(ButtonToggleViewTest, TwoButtonsUnderOneKeyBothRegisterAndBothReportThatKey) {
  auto& left = MakeButton(kSell, platform::Vec2(-300.0f, 0.0f));
  auto& right = MakeButton(kSell, platform::Vec2(300.0f, 0.0f));
  Frames(1);
  // Indices follow the order of creation. The right button is tapped first, but the event names
  // only the key, so both taps leave the same two lines.
  EXPECT_EQ(Service().GetButton(kSell, 0), RectOf(left));
  EXPECT_EQ(Service().GetButton(kSell, 1), RectOf(right));
  Tap(platform::Vec2(300.0f, 0.0f));
  Tap(platform::Vec2(-300.0f, 0.0f));
  EXPECT_EQ(journal.Take(), (std::vector<std::string>{"click:Screens/Popup/Sell", "hook:Screens/Popup/Sell",
                                                      "click:Screens/Popup/Sell", "hook:Screens/Popup/Sell"}));
}

TEST_F(ButtonToggleViewTest, DestroyingOneButtonLeavesTheOtherRegistered) {
  struct Case {
    std::string name;
    bool destroyFirst;
  };
  for (const Case& c : {Case{"first", true}, Case{"second", false}}) {
    // A new key for each pass, so registrations from the first pass can't affect the second.
    const BXButton key("shared-" + c.name, "Screens/Popup/Shared");
    auto& first = MakeButton(key, platform::Vec2(-300.0f, 0.0f));
    auto& second = MakeButton(key, platform::Vec2(300.0f, 0.0f));
    Frames(1);
    // Destroying the first button moves the second from index 1 to 0; destroying the second leaves
    // the first at 0. Either way the survivor answers at 0.
    JournalButtonView& doomed = c.destroyFirst ? first : second;
    platform::ui::RectTransform* kept = RectOf(c.destroyFirst ? second : first);
    Engine().Destroy(doomed.GetGameObject());
    Frames(1);
    EXPECT_EQ(Service().GetButton(key, 0), kept) << "destroyed " << c.name;
    // While the key still has a button, an index past the end throws. Once the last button is
    // gone, the lookup below returns null instead.
    EXPECT_THROW((void)Service().GetButton(key, 1), std::out_of_range) << "destroyed " << c.name;
    Engine().Destroy(kept->GetGameObject());
    Frames(1);
    EXPECT_EQ(Service().GetButton(key, 0), nullptr) << "the last one takes the entry with it";
  }
}

TEST_F(ButtonToggleViewTest, AButtonInjectedBeforeItStartsRegistersOnce) {
  auto& view = MakeButton(kClose, platform::Vec2(0.0f));
  // Injected by hand before any frame has run, ahead of the view's normal start. The two frames
  // that follow must not register it or attach its click handler again.
  Container().Inject(&view);
  Frames(2);
  EXPECT_EQ(Service().GetButton(kClose, 0), RectOf(view));
  EXPECT_THROW((void)Service().GetButton(kClose, 1), std::out_of_range);
  Tap(platform::Vec2(0.0f));
  // One event line and one hook line; a handler attached twice would give 4.
  EXPECT_EQ(journal.Take().size(), 2u) << "one click handler";
}

TEST_F(ButtonToggleViewTest, ADestroyedButtonNoLongerReportsClicks) {
  auto& view = MakeButton(kClose, platform::Vec2(0.0f));
  Frames(1);
  platform::ui::Button& control = *view.GetGameObject().GetBehaviour<platform::ui::Button>();
  const std::size_t handlers = control.OnClick().ListenerCount();
  // Destroys just the view, not its game object, so the reference to the control stays valid and
  // can still be pressed.
  Engine().Destroy(view);
  Frames(1);
  // Exactly one handler fewer: the view removes its own and leaves the others attached.
  EXPECT_EQ(control.OnClick().ListenerCount(), handlers - 1);
  control.Press();
  EXPECT_TRUE(journal.Take().empty());
  EXPECT_EQ(Service().GetButton(kClose, 0), nullptr);
}

TEST_F(ButtonToggleViewTest, AToggleChangeRaisesTheServiceEventWithTheNewValueBeforeTheHook) {
  auto& view = MakeToggle(kMusic, platform::Vec2(0.0f));
  Frames(1);
  EXPECT_TRUE(view.HasBothServices());
  Tap(platform::Vec2(0.0f));
  EXPECT_EQ(journal.Take(), (std::vector<std::string>{"toggle-on:Screens/Popup/Music", "hook:on"}));
  Tap(platform::Vec2(0.0f));
  EXPECT_EQ(journal.Take(), (std::vector<std::string>{"toggle-off:Screens/Popup/Music", "hook:off"}));
  // A change made from code is reported like a tap, with the same event and hook.
  view.GetGameObject().GetBehaviour<platform::ui::Toggle>()->SetIsOn(true);
  EXPECT_EQ(journal.Take(), (std::vector<std::string>{"toggle-on:Screens/Popup/Music", "hook:on"}));
}

TEST_F(ButtonToggleViewTest, AToggleStopsReportingOnceDestroyed) {
  auto& view = MakeToggle(kMusic, platform::Vec2(0.0f));
  Frames(1);
  platform::ui::Toggle& control = *view.GetGameObject().GetBehaviour<platform::ui::Toggle>();
  // As with the button, the toggle outlives its view; changing it afterwards must reach neither
  // the service nor the hook.
  Engine().Destroy(view);
  Frames(1);
  control.SetIsOn(true);
  EXPECT_TRUE(journal.Take().empty());
}

}  // namespace
}  // namespace brevix::ui_test
