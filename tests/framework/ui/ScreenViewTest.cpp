/*
 * Runs real screen views on a live engine and checks that a view's canvas group, the service's
 * screen state and the raised events stay in step. Each test puts a view under the fixture's
 * canvas, runs a frame so that it starts, sends a request through the view or the service, and
 * runs frames again for the report that ends the request. The fixture's service is shared by all
 * views of one test, so distinct keys keep them apart. Where event order matters, a journal is
 * attached after the first frame and records only what the requests raise.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestFixture.h"
#include "framework/ui/views/PopUpView.h"
#include "framework/ui/views/ScreenAnimationView.h"
#include "framework/ui/views/ScreenView.h"

namespace brevix::ui_test {
namespace {

// What a canvas group lets the player see and touch. The floats compare exactly, which suits the
// end values 0 and 1 but not a value read in the middle of a fade.
struct Visibility {
  float alpha;
  bool interactable;
  bool blocksRaycasts;
  friend bool operator==(const Visibility&, const Visibility&) = default;
};
std::ostream& operator<<(std::ostream& out, const Visibility& v) {
  return out << "{alpha " << v.alpha << ", interactable " << v.interactable << ", blocks " << v.blocksRaycasts << "}";
}
constexpr Visibility kVisible{1.0f, true, true};
constexpr Visibility kHidden{0.0f, false, false};

// Reads the group beside the view on the same object and needs one to be there, so views made
// without a canvas group must not be passed in.
Visibility Of(const platform::Behaviour& view) {
  const auto* group = view.GetGameObject().GetBehaviour<platform::ui::CanvasGroup>();
  return {group->Alpha(), group->Interactable(), group->BlocksRaycasts()};
}

// A popup whose show refreshes, as the game's popups do.
class RefreshingPopup final : public PopUpView {
 public:
  std::vector<std::string> log;
  BXScreenState StateNow() const { return State(); }

 protected:
  // The base runs first, so by the time "refresh" is logged the base part of the show has been
  // carried out.
  void OnShowScreen() override {
    PopUpView::OnShowScreen();
    log.push_back("refresh");
  }
};

using ScreenViewTest = UiTest;

TEST_F(ScreenViewTest, APopupStartsAsItsHideByDefaultSays) {
  struct Case {
    bool hideByDefault;
    Visibility expected;
    BXScreenState state;
  };
  for (const Case& c : {Case{true, kHidden, BXScreenState::Closed}, Case{false, kVisible, BXScreenState::Shown}}) {
    for (bool animated : {false, true}) {
      // All four rounds share one service, and keys compare by id, so each round needs its own id,
      // such as "popup-hidden-a" for hidden and animated. The name can stay the same.
      const BXScreen key(std::string("popup-") + (c.hideByDefault ? "hidden" : "shown") + (animated ? "-a" : ""),
                         "Screens/Popup");
      // The two view classes are handled through their common Behaviour base, which is all that Of
      // and the root check need.
      platform::Behaviour* view = nullptr;
      if (animated) {
        view = &MakeScreen<ScreenAnimationView>(key, [&](ScreenAnimationView& v) {
          // The field has to be written inside the configure callback, which runs before the
          // creation batch ends. Each view class registers its own hideByDefault, hence the
          // declaring class as template argument.
          SetAuthored<ScreenAnimationView>(v, "hideByDefault", c.hideByDefault);
        });
      } else {
        view = &MakeScreen<PopUpView>(
            key, [&](PopUpView& v) { SetAuthored<PopUpView>(v, "hideByDefault", c.hideByDefault); });
      }
      Frames(1);
      EXPECT_EQ(Of(*view), c.expected) << "hideByDefault " << c.hideByDefault << ", animated " << animated;
      EXPECT_EQ(Service().GetScreenState(key), c.state) << "hideByDefault " << c.hideByDefault;
      EXPECT_TRUE(Service().IsLoaded(key));
      EXPECT_EQ(Service().GetScreenRootGO(key), &view->GetGameObject());
    }
  }
}

TEST_F(ScreenViewTest, AScreenViewShowsAndHidesAtOnceAndReportsEachWhenDone) {
  auto& view = MakeScreen<PopUpView>(kPopup);
  Frames(1);
  ServiceJournal journal(Service());
  EXPECT_EQ(Of(view), kHidden);

  view.ShowScreen();
  EXPECT_EQ(Of(view), kVisible);
  // The group has already changed within the call, while the state stays at Showing until the next
  // frame brings the report.
  EXPECT_EQ(Service().GetScreenState(kPopup), BXScreenState::Showing);
  Frames(1);
  EXPECT_EQ(Service().GetScreenState(kPopup), BXScreenState::Shown) << "what waits for Shown sees it";
  EXPECT_EQ(journal.Take(), (std::vector<std::string>{"show:Screens/Popup", "shown:Screens/Popup"}))
      << "every listener sees the request before its end";

  view.CloseScreen();
  EXPECT_EQ(Of(view), kHidden);
  Frames(1);
  EXPECT_EQ(Service().GetScreenState(kPopup), BXScreenState::Closed);
  EXPECT_EQ(journal.Take(), (std::vector<std::string>{"close:Screens/Popup", "closed:Screens/Popup"}));
}

TEST_F(ScreenViewTest, AReportOvertakenByANewerRequestIsDropped) {
  auto& view = MakeScreen<PopUpView>(kPopup);
  Frames(1);
  ServiceJournal journal(Service());
  view.ShowScreen();
  view.CloseScreen();
  // Gives the overtaken shown report time to arrive if it were still pending. The journal below
  // must then hold no "shown" line between "show" and "close".
  Frames(2);
  EXPECT_EQ(Of(view), kHidden);
  EXPECT_EQ(Service().GetScreenState(kPopup), BXScreenState::Closed);
  EXPECT_EQ(journal.Take(),
            (std::vector<std::string>{"show:Screens/Popup", "close:Screens/Popup", "closed:Screens/Popup"}));
}

TEST_F(ScreenViewTest, ASubclassRefreshesAfterTheBaseShowOnTheOwnShowOnly) {
  auto& popup = MakeScreen<RefreshingPopup>(kPopup);
  auto& other = MakeScreen<RefreshingPopup>(kOther);
  Frames(1);
  // Goes through the service, whose show event reaches both popups, so each view has to compare
  // the key with its own before acting.
  Service().ShowScreen(kPopup);
  EXPECT_EQ(popup.log, (std::vector<std::string>{"refresh"}));
  EXPECT_EQ(popup.StateNow(), BXScreenState::Showing) << "still within the request";
  Frames(1);
  EXPECT_EQ(popup.StateNow(), BXScreenState::Shown);
  EXPECT_TRUE(other.log.empty());
  EXPECT_EQ(Of(other), kHidden) << "another screen's show leaves this view untouched";
}

TEST_F(ScreenViewTest, AViewWithoutCanvasGroupIgnoresRequests) {
  // The last argument leaves the canvas group out. The short overload has no such parameter, so an
  // empty configure callback is passed.
  auto& view = MakeScreen<PopUpView>(
      kPopup, [](PopUpView&) {}, false);
  Frames(1);
  view.ShowScreen();
  EXPECT_EQ(Service().GetScreenState(kPopup), BXScreenState::Showing) << "no report without a group";
}

TEST_F(ScreenViewTest, ADestroyedViewUnregistersAndStopsListening) {
  auto& view = MakeScreen<PopUpView>(kPopup);
  Frames(1);
  const std::size_t listening = Service().OnShowScreen().ListenerCount();
  // Leaves a show in progress when the view goes. A shown report arriving afterwards would create
  // a new state entry and make the screen read Shown instead of Closed.
  Service().ShowScreen(kPopup);
  Engine().Destroy(view.GetGameObject());
  Frames(1);
  EXPECT_EQ(Service().GetScreenState(kPopup), BXScreenState::Closed);
  EXPECT_FALSE(Service().IsLoaded(kPopup));
  EXPECT_EQ(Service().GetScreenRootGO(kPopup), nullptr);
  EXPECT_EQ(Service().OnShowScreen().ListenerCount(), listening - 1);
  EXPECT_EQ(Service().OnScreenClosed().ListenerCount(), 0u);

  Service().ShowScreen(kPopup);
  Frames(2);
  EXPECT_EQ(Service().GetScreenState(kPopup), BXScreenState::Closed) << "nothing is left to take or show the request";
}

TEST_F(ScreenViewTest, AViewInjectedBeforeItStartsRegistersOnce) {
  auto& view = MakeScreen<PopUpView>(kPopup);
  // Injects before the first frame, so that the view's own start in the frames below comes second.
  Container().Inject(&view);
  EXPECT_EQ(Service().GetScreenState(kPopup), BXScreenState::Closed);
  // Plants a state that registering would wipe: Register sets Closed, so Shown survives only if
  // the view's start does not register again.
  Service().ScreenShownCallback(kPopup);
  Frames(2);
  EXPECT_EQ(Service().GetScreenState(kPopup), BXScreenState::Shown) << "a second registration would reset it";
  EXPECT_EQ(Service().OnShowScreen().ListenerCount(), 1u);
  view.InitializeScreenInternal(&Service());
  EXPECT_EQ(Service().OnShowScreen().ListenerCount(), 1u) << "a later call does nothing";
}

TEST_F(ScreenViewTest, TheViewKeepsItsCanvasAndKey) {
  auto& view = MakeScreen<PopUpView>(kPopup);
  EXPECT_EQ(view.Canvas(), view.GetGameObject().GetBehaviour<platform::ui::Canvas>());
  EXPECT_TRUE(view.Screen().Equals(&kPopup));
}

}  // namespace
}  // namespace brevix::ui_test
