/*
 * Pins down the screen service, the UI database and the class registrations that scenes depend on.
 * The state tests drive a bare service with null roots and compare its state and raised events
 * after each call. Tests of roots, button rectangles and button data add an engine, because the
 * service hands back pointers to objects it is given. The database tests cover both uses of the
 * authored groups: looking up button data at run time, and listing ids and paths for code
 * generation. The last test compares the type registry with a table of classes, bases and authored
 * fields.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "UiTestFixture.h"
#include "framework/ui/database/BXUIDatabase.h"
#include "framework/ui/service/BXUIService.h"
#include "platform/core/Engine.h"

namespace brevix::ui_test {
namespace {

// ---- screen states and events ----

enum class Op { Register, Show, Close, ShownCallback, ClosedCallback, Unregister };

// One call on the service with what must hold right after it. An empty events list is a check too:
// the step must raise nothing.
struct StepCase {
  Op op;
  BXScreen screen;
  BXScreenState expected;           // the screen's state after the step
  std::vector<std::string> events;  // what the step raised
};

// The steps run in order on one service, so each starts from the state its predecessor left.
struct StateCase {
  std::string name;
  std::vector<StepCase> steps;
};

// A default-constructed key, which the service treats as no screen at all.
const BXScreen kNone;

TEST(UIServiceStates, RequestsAndReportsMoveTheStateAndRaiseTheirEvents) {
  using S = BXScreenState;
  // The cases show that a state entry is what makes requests count. Register and both reports
  // create one, Unregister removes it, and Show or Close without one changes nothing and raises
  // nothing. With an entry, a request takes effect from any state: Show, Show, Close, Show reads
  // Showing, Showing, Closing, Showing and raises four events.
  const std::vector<StateCase> cases{
      {"a screen never registered reads Closed and ignores requests",
       {{Op::Show, kPopup, S::Closed, {}}, {Op::Close, kPopup, S::Closed, {}}}},
      {"the full round: register, show, shown, close, closed",
       {{Op::Register, kPopup, S::Closed, {}},
        {Op::Show, kPopup, S::Showing, {"show:Screens/Popup"}},
        {Op::ShownCallback, kPopup, S::Shown, {"shown:Screens/Popup"}},
        {Op::Close, kPopup, S::Closing, {"close:Screens/Popup"}},
        {Op::ClosedCallback, kPopup, S::Closed, {"closed:Screens/Popup"}}}},
      {"requests ignore the current state",
       {{Op::Register, kPopup, S::Closed, {}},
        {Op::Show, kPopup, S::Showing, {"show:Screens/Popup"}},
        {Op::Show, kPopup, S::Showing, {"show:Screens/Popup"}},
        {Op::Close, kPopup, S::Closing, {"close:Screens/Popup"}},
        {Op::Show, kPopup, S::Showing, {"show:Screens/Popup"}}}},
      {"registering again resets to Closed without an event",
       {{Op::Register, kPopup, S::Closed, {}},
        {Op::Show, kPopup, S::Showing, {"show:Screens/Popup"}},
        {Op::Register, kPopup, S::Closed, {}}}},
      {"after unregistering the screen reads Closed and requests are ignored",
       {{Op::Register, kPopup, S::Closed, {}},
        {Op::ShownCallback, kPopup, S::Shown, {"shown:Screens/Popup"}},
        {Op::Unregister, kPopup, S::Closed, {}},
        {Op::Show, kPopup, S::Closed, {}}}},
      {"a report for an unknown screen makes its entry, after which requests count",
       {{Op::ShownCallback, kPopup, S::Shown, {"shown:Screens/Popup"}},
        {Op::Show, kPopup, S::Showing, {"show:Screens/Popup"}},
        {Op::ClosedCallback, kOther, S::Closed, {"closed:Screens/Other"}},
        {Op::Close, kOther, S::Closing, {"close:Screens/Other"}}}},
      {"one screen's requests leave another alone",
       {{Op::Register, kPopup, S::Closed, {}},
        {Op::Register, kOther, S::Closed, {}},
        {Op::Show, kOther, S::Showing, {"show:Screens/Other"}},
        {Op::ShownCallback, kPopup, S::Shown, {"shown:Screens/Popup"}}}},
      {"None keys are ignored by requests and reports",
       {{Op::Register, kPopup, S::Closed, {}},
        {Op::Show, kNone, S::Closed, {}},
        {Op::Close, kNone, S::Closed, {}},
        {Op::ShownCallback, kNone, S::Closed, {}},
        {Op::ClosedCallback, kNone, S::Closed, {}}}},
  };

  for (const StateCase& c : cases) {
    // A fresh service for each case, so no entry leaks from one case into the next.
    BXUIService service;
    // Declared after the service and so destroyed before it, which lets the subscriptions go while
    // the service still exists.
    ServiceJournal journal(service);
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      const StepCase& step = c.steps[i];
      switch (step.op) {
        // State tracking does not need a scene object, so a null root is enough here.
        case Op::Register: service.Register(step.screen, nullptr); break;
        case Op::Show: service.ShowScreen(step.screen); break;
        case Op::Close: service.CloseScreen(step.screen); break;
        case Op::ShownCallback: service.ScreenShownCallback(step.screen); break;
        case Op::ClosedCallback: service.ScreenClosedCallback(step.screen); break;
        case Op::Unregister: service.Unregister(step.screen); break;
      }
      EXPECT_EQ(service.GetScreenState(step.screen), step.expected) << c.name << ", step " << i;
      // Take empties the journal, so an event is charged to the step that raised it and a surplus
      // one fails there, not at the end of the case.
      EXPECT_EQ(journal.Take(), step.events) << c.name << ", step " << i;
    }
    // Whatever the case did, None must not have gained an entry of its own.
    EXPECT_EQ(service.GetScreenState(kNone), BXScreenState::Closed) << c.name;
  }
}

TEST(UIServiceStates, KeysCompareByIdWhateverTheirNames) {
  BXUIService service;
  service.Register(kPopup, nullptr);
  // Same id as kPopup under another name: the request must land on the entry made by the
  // registration above.
  service.ShowScreen(BXScreen(kPopup.Id(), "Renamed/Popup"));
  EXPECT_EQ(service.GetScreenState(kPopup), BXScreenState::Showing);
}

// The state is written before the listeners run, so an exception from one cannot undo it. The
// exception also ends the round, so listeners subscribed later miss this event.
TEST(UIServiceStates, AListenerErrorPassesOutAndTheStateChangeStays) {
  BXUIService service;
  service.Register(kPopup, nullptr);
  int later = 0;
  platform::Subscription failing =
      service.OnShowScreen().Subscribe([](const BXScreen&) { throw std::runtime_error("listener failed"); });
  platform::Subscription after = service.OnShowScreen().Subscribe([&](const BXScreen&) { ++later; });
  EXPECT_THROW(service.ShowScreen(kPopup), std::runtime_error);
  EXPECT_EQ(service.GetScreenState(kPopup), BXScreenState::Showing);
  EXPECT_EQ(later, 0);
}

TEST(UIServiceStates, ListenersRunInSubscriptionOrderUntilTheirSubscriptionGoes) {
  BXUIService service;
  std::vector<int> order;
  platform::Subscription first = service.OnButtonClick().Subscribe([&](const BXButton&) { order.push_back(1); });
  platform::Subscription second = service.OnButtonClick().Subscribe([&](const BXButton&) { order.push_back(2); });
  service.ButtonClickCallback(kClose);
  // The first click logs 1 and 2. After this reset the second click logs only 2, and the None
  // click logs nothing, which gives {1, 2, 2}.
  first.Reset();
  service.ButtonClickCallback(kClose);
  service.ButtonClickCallback(BXButton());
  EXPECT_EQ(order, (std::vector<int>{1, 2, 2}));
}

TEST(UIServiceStates, ButtonAndToggleReportsRaiseTheirEventsExceptForNoneKeys) {
  BXUIService service;
  ServiceJournal journal(service);
  service.ButtonClickCallback(kClose);
  service.ToggleClickCallback(kMusic, false);
  service.ToggleClickCallback(kMusic, true);
  // The value is true, as in the call before, so it is the None key alone that silences this
  // report.
  service.ToggleClickCallback(BXToggle(), true);
  service.ButtonClickCallback(BXButton());
  EXPECT_EQ(journal.Take(), (std::vector<std::string>{"click:Screens/Popup/Close", "toggle-off:Screens/Popup/Music",
                                                      "toggle-on:Screens/Popup/Music"}));
}

// ---- loading and roots (needs scene objects) ----

class UIServiceObjects : public ::testing::Test {
 protected:
  // Declared before the service, so it is destroyed after it: the objects behind the service's
  // registered pointers outlive the service.
  platform::Engine engine;
  BXUIService service;
};

// With a None key the question is not about one screen. The answer turns true at the first
// registration and stays true even when no screen is registered any more, so it must not be read
// as "a screen is loaded now".
TEST_F(UIServiceObjects, IsLoadedWithANoneKeyTellsWhetherAnyScreenWasEverRegistered) {
  platform::GameObject& root = engine.CreateGameObject("popup");
  EXPECT_FALSE(service.IsLoaded(kNone));
  EXPECT_FALSE(service.IsLoaded(kPopup));
  service.Register(kPopup, &root);
  EXPECT_TRUE(service.IsLoaded(kNone));
  EXPECT_TRUE(service.IsLoaded(kPopup));
  EXPECT_FALSE(service.IsLoaded(kOther));
  service.Unregister(kPopup);
  EXPECT_TRUE(service.IsLoaded(kNone)) << "never reset";
  EXPECT_FALSE(service.IsLoaded(kPopup));
}

TEST_F(UIServiceObjects, AScreenWhoseRootWasDestroyedIsNotLoadedThoughStillRegistered) {
  platform::GameObject& root = engine.CreateGameObject("popup");
  service.Register(kPopup, &root);
  engine.Destroy(root);
  // Lets the engine carry out the destruction. From then on the service must answer null for the
  // root and not hand out the old pointer.
  engine.Step();
  EXPECT_FALSE(service.IsLoaded(kPopup));
  EXPECT_EQ(service.GetScreenRootGO(kPopup), nullptr);
  EXPECT_EQ(service.GetScreenState(kPopup), BXScreenState::Closed);
  // Requests look at the state entry and not at the root, so the state moves to Showing with no
  // object left to show.
  service.ShowScreen(kPopup);
  EXPECT_EQ(service.GetScreenState(kPopup), BXScreenState::Showing) << "the state entry stays";
}

TEST_F(UIServiceObjects, RegisteringAgainReplacesTheRoot) {
  platform::GameObject& first = engine.CreateGameObject("first");
  platform::GameObject& second = engine.CreateGameObject("second");
  EXPECT_EQ(service.GetScreenRootGO(kPopup), nullptr);
  service.Register(kPopup, &first);
  EXPECT_EQ(service.GetScreenRootGO(kPopup), &first);
  // No Unregister is needed in between: the entry holds one root, and the later registration wins.
  service.Register(kPopup, &second);
  EXPECT_EQ(service.GetScreenRootGO(kPopup), &second);
}

// ---- button rectangles ----

class UIServiceButtons : public UIServiceObjects {
 protected:
  // The engine owns the object. The tests pass only the address of its rectangle to the service.
  platform::ui::RectTransform& MakeRect(const std::string& name) {
    return engine.CreateGameObject(name).AddBehaviour<platform::ui::RectTransform>();
  }

  // Initialised after the base class members, so the engine already exists when MakeRect uses it.
  platform::ui::RectTransform& a = MakeRect("a");
  platform::ui::RectTransform& b = MakeRect("b");
};

// Two kinds of miss are kept apart: a button without an entry gives null, while an index outside
// an existing entry throws. After registering a, b, a the valid indexes are 0 to 2, with a at both
// 0 and 2.
TEST_F(UIServiceButtons, RectanglesAreKeptInRegistrationOrderDuplicatesIncluded) {
  EXPECT_EQ(service.GetButton(kClose, 0), nullptr) << "no entry";
  service.Register(kClose, &a);
  service.Register(kClose, &b);
  service.Register(kClose, &a);
  EXPECT_EQ(service.GetButton(kClose, 0), &a);
  EXPECT_EQ(service.GetButton(kClose, 1), &b);
  EXPECT_EQ(service.GetButton(kClose, 2), &a);
  EXPECT_THROW((void)service.GetButton(kClose, 3), std::out_of_range);
  // A negative index must be refused like one past the end, and not wrap round or be taken as the
  // first.
  EXPECT_THROW((void)service.GetButton(kClose, -1), std::out_of_range);
  EXPECT_EQ(service.GetButton(kSell, 0), nullptr);
}

// Removal goes by the rectangle and not by position. The list runs from {a} to {a}, {a, b} and
// {b}, and then the entry itself disappears.
TEST_F(UIServiceButtons, UnregisteringARectangleNeverDropsAnotherOnesRegistration) {
  service.Register(kClose, &a);
  service.Unregister(kClose, &b);
  EXPECT_EQ(service.GetButton(kClose, 0), &a) << "b was never registered: a stays";

  service.Register(kClose, &b);
  service.Unregister(kClose, &a);
  EXPECT_EQ(service.GetButton(kClose, 0), &b);
  // The list closed up after a was removed: b moved from index 1 to 0, and index 1 is now out of
  // range.
  EXPECT_THROW((void)service.GetButton(kClose, 1), std::out_of_range);

  service.Unregister(kClose, &b);
  EXPECT_EQ(service.GetButton(kClose, 0), nullptr) << "the last rectangle takes the entry with it";
  // Unregistering when the entry is already gone, or was never made, must do nothing.
  service.Unregister(kClose, &b);
  service.Unregister(kSell, &a);
  // Null also proves that the call above made no empty entry for kSell, since index 0 of an empty
  // list would throw instead.
  EXPECT_EQ(service.GetButton(kSell, 0), nullptr);
}

// Each registration is paired with one Unregister, so two users of the same rectangle can leave
// separately: {a, a} becomes {a}.
TEST_F(UIServiceButtons, UnregisteringADuplicateRemovesOneOccurrence) {
  service.Register(kClose, &a);
  service.Register(kClose, &a);
  service.Unregister(kClose, &a);
  EXPECT_EQ(service.GetButton(kClose, 0), &a);
  EXPECT_THROW((void)service.GetButton(kClose, 1), std::out_of_range);
}

// ---- button data ----

class SellData final : public BXButtonData {
 public:
  // The default of 0 lets the tests tell a fresh asset from an authored one, which is given the
  // price 7.
  int price = 0;
};
// Shares only the base class with SellData, so asking for it exercises the type mismatch.
class OtherData final : public BXButtonData {};

TEST_F(UIServiceObjects, ButtonDataComesFromTheFirstEntryWithTheButtonsId) {
  // A local object whose address goes into the database. The shared pointer that GetButtonData
  // returns refers to this very object, so it must not delete it, and the object has to outlive
  // the database.
  SellData sell;
  sell.price = 7;
  SellData shadowed;
  // The Sell id occurs twice, in Popup with sell and in Again with shadowed. The lookup walks the
  // entries in order and stops at the first, so shadowed must never come back.
  BXUIDatabase database({BXScreenGroupContainer(
      "Screens", "g1",
      {BXScreenContainer("Popup", "s1",
                         {BXButtonContainer("Close", kClose.Id()), BXButtonContainer("Sell", kSell.Id(), &sell)}),
       BXScreenContainer("Again", "s2", {BXButtonContainer("Sell", kSell.Id(), &shadowed)})})});
  service.Init(&database);

  std::shared_ptr<SellData> found = service.GetButtonData<SellData>(kSell);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found.get(), &sell);
  EXPECT_EQ(service.GetButtonData<OtherData>(kSell), nullptr) << "an entry whose data is of another class";
  EXPECT_EQ(service.GetButtonData<SellData>(kClose), nullptr) << "an entry without data";

  // An id without an entry is treated differently from an entry that lacks fitting data. The
  // former yields a new default asset and the latter null, so callers still have to check for
  // null.
  const BXButton missing("not-in-database", "Screens/Popup/Missing");
  std::shared_ptr<SellData> first = service.GetButtonData<SellData>(missing);
  std::shared_ptr<SellData> second = service.GetButtonData<SellData>(missing);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // Both results are still held here, so the second asset cannot have reused the first one's
  // address.
  EXPECT_NE(first.get(), second.get()) << "a fresh empty asset on every call";
  EXPECT_EQ(first->price, 0);
}

TEST_F(UIServiceObjects, ButtonDataWithoutADatabaseIsAFreshEmptyAsset) {
  // A missing database counts like a missing entry, so the caller gets defaults and not null.
  service.Init(nullptr);
  std::shared_ptr<SellData> data = service.GetButtonData<SellData>(kSell);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->price, 0);
}

TEST_F(UIServiceObjects, TheContainerInjectsTheUIDatabase) {
  // Declared before the container and the service, so it is still alive while they point at it.
  SellData sell;
  BXContainer container;
  container.Bind(std::make_shared<BXUIDatabase>(std::vector<BXScreenGroupContainer>{BXScreenGroupContainer(
      "Screens", "g1", {BXScreenContainer("Popup", "s1", {BXButtonContainer("Sell", kSell.Id(), &sell)})})}));
  // Kept by its concrete type as well, to compare the resolved interface pointer with it and to
  // call the GetButtonData template on it.
  auto bound = std::make_shared<BXUIService>();
  container.Bind<IBXUIService>(bound);
  // Runs after both bindings. The test does not call Init itself, so the data found below shows
  // that injection handed the database to the service.
  container.Inject();
  EXPECT_EQ(container.Resolve<IBXUIService>(), bound.get());
  EXPECT_EQ(bound->GetButtonData<SellData>(kSell).get(), &sell);
}

// ---- generation records ----

TEST(UIDatabase, GeneratesScreenButtonAndToggleTablesWithTheLaterNameForARepeatedId) {
  // The id "b-close" is used twice on purpose, as Close in Upgrade and as Back in Main, to show
  // how a repeated id is merged.
  const BXUIDatabase database({
      BXScreenGroupContainer(
          "Screens", "g1",
          {BXScreenContainer("Task", "screen-task", {BXButtonContainer("Navigate", "b-nav")}),
           BXScreenContainer("Upgrade", "screen-up",
                             {BXButtonContainer("Close", "b-close"), BXButtonContainer("Upgrade", "b-up")},
                             {BXToggleContainer("Music", "t-music")})}),
      BXScreenGroupContainer("Menus", "g2",
                             {BXScreenContainer("Main", "screen-main", {BXButtonContainer("Back", "b-close")})}),
  });
  EXPECT_EQ(database.Title(), "UI");
  EXPECT_EQ(BXUIDatabase::CreateMenuEntry, "Brevix/UI Database");

  const std::vector<BXGenerationData> records = database.GetGenerationData();
  // One record per kind of key, in the fixed order screens, buttons, toggles. The assertion stops
  // the test before the indexes below could run past the end.
  ASSERT_EQ(records.size(), 3u);
  const std::vector<std::string> usings{"using Brevix.UI.Runtime;"};
  using Properties = std::vector<std::pair<std::string, std::string>>;

  EXPECT_EQ(records[0].FileName, "BXScreens");
  EXPECT_EQ(records[0].Usings, usings);
  EXPECT_EQ(records[0].BXType, platform::TypeOf<BXScreen>());
  // Each property pairs an id with its path of titles, here group and screen, in database order
  // across the groups.
  EXPECT_EQ(
      records[0].Properties,
      (Properties{{"screen-task", "Screens/Task"}, {"screen-up", "Screens/Upgrade"}, {"screen-main", "Menus/Main"}}));

  EXPECT_EQ(records[1].FileName, "BXButtons");
  EXPECT_EQ(records[1].Usings, usings);
  EXPECT_EQ(records[1].BXType, platform::TypeOf<BXButton>());
  // Four buttons give three properties. The repeated "b-close" keeps the place of its first use,
  // second in the list, but takes the path of its last, "Menus/Main/Back".
  EXPECT_EQ(records[1].Properties, (Properties{{"b-nav", "Screens/Task/Navigate"},
                                               {"b-close", "Menus/Main/Back"},
                                               {"b-up", "Screens/Upgrade/Upgrade"}}));

  EXPECT_EQ(records[2].FileName, "BXToggles");
  EXPECT_EQ(records[2].Usings, usings);
  EXPECT_EQ(records[2].BXType, platform::TypeOf<BXToggle>());
  EXPECT_EQ(records[2].Properties, (Properties{{"t-music", "Screens/Upgrade/Music"}}));
}

// ---- registrations ----

TEST(UIRegistrations, ClassesAreRegisteredWithTheirBasesAndAuthoredFields) {
  // Field lists are compared in order and hold only what the class registers itself. PopUpView
  // therefore lists hideByDefault but not the _screen of BXScreenView.
  struct Case {
    std::string name;
    std::string base;
    std::vector<std::string> fields;
  };
  // A renamed, added, removed or reordered authored field has to be changed here too. Scene data
  // addresses these fields by class and field name, so a rename also affects scenes already
  // authored.
  const std::vector<Case> cases{
      {"BXUIService", "IBXUIService", {}},
      {"IBXUIService", "IBXService", {}},
      {"BXUIDatabase", "BXDatabase", {"screenGroupsContainers"}},
      {"BXScreenGroupContainer", "BXTypeContainer", {"screenContainers"}},
      {"BXScreenContainer", "BXTypeContainer", {"buttonContainers", "toggleContainers"}},
      {"BXButtonContainer", "BXTypeContainer", {"buttonData"}},
      {"BXToggleContainer", "BXTypeContainer", {}},
      {"BXButtonData", "BXData", {}},
      {"BXScreenView", "BXView", {"_screen"}},
      {"ScreenView", "BXScreenView", {}},
      {"PopUpView", "ScreenView", {"hideByDefault"}},
      {"ScreenAnimationView", "BXScreenView", {"hideByDefault", "showAnimations", "closeAnimations"}},
      {"ButtonView", "BXView", {"button"}},
      {"ToggleView", "BXView", {"toggle"}},
      // The curve effects share their clock fields through their base.
      {"CurveScreenAnimation", "Behaviour", {"time", "useUnscaledTime"}},
      {"FadeCurveScreenAnimation", "CurveScreenAnimation", {"fadeCurve", "images"}},
      {"MoveCurveScreenAnimation", "CurveScreenAnimation", {"endValue", "moveCurve", "rectTransform"}},
      {"ScaleCurveScreenAnimation", "CurveScreenAnimation", {"scaleCurve", "rectTransform"}},
      // The tween effects share their timing fields through their base.
      {"TweenScreenAnimation", "Behaviour", {"time", "delay", "easeType", "useUnscaledTime"}},
      {"FadeTweenScreenAnimation", "TweenScreenAnimation", {"endValue", "images"}},
      {"MoveTweenScreenAnimation", "TweenScreenAnimation", {"endValue", "rectTransform"}},
      {"ScaleTweenScreenAnimation", "TweenScreenAnimation", {"endValue", "rectTransform"}},
  };
  const platform::TypeRegistry& registry = platform::TypeRegistry::Instance();
  for (const Case& c : cases) {
    // Looked up by name, so the table can cover view and animation classes whose headers are not
    // included here.
    const platform::ClassInfo* info = registry.FindByName(c.name);
    // Asserted and not merely expected, because the pointer is dereferenced below.
    ASSERT_NE(info, nullptr) << c.name;
    const platform::ClassInfo* base = registry.FindByName(c.base);
    ASSERT_NE(base, nullptr) << c.base;
    EXPECT_TRUE(registry.IsAssignable(info->id, base->id)) << c.name << " derives from " << c.base;
    std::vector<std::string> fields;
    for (const platform::FieldInfo& field : info->fields) {
      // Injected members are registered as fields as well. Without this filter ScreenAnimationView
      // would also list tweens and fail against its three authored names.
      if (field.use == platform::MemberUse::Authored) fields.push_back(field.name);
    }
    EXPECT_EQ(fields, c.fields) << c.name;
  }
  // The animation view is handed its tween engine by the container, not by the scene file.
  const platform::FieldInfo* tweens = registry.FindByName("ScreenAnimationView")->FindField("tweens");
  ASSERT_NE(tweens, nullptr);
  EXPECT_EQ(tweens->use, platform::MemberUse::Injected);
  // The table has room for one base per class, so the animation interface is checked separately,
  // on one tween effect and one curve effect.
  const platform::ClassInfo* fade = registry.FindByName("FadeTweenScreenAnimation");
  EXPECT_TRUE(registry.IsAssignable(fade->id, registry.FindByName("IBXScreenAnimation")->id));
  EXPECT_TRUE(registry.IsAssignable(registry.FindByName("FadeCurveScreenAnimation")->id,
                                    registry.FindByName("IBXScreenAnimation")->id));
  EXPECT_TRUE(static_cast<bool>(fade->create)) << "scenes make animations by class";
}

}  // namespace
}  // namespace brevix::ui_test
