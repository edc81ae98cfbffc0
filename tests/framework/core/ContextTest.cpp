/*
 * Drives context roots and views through a hand-stepped engine and checks which lifecycle
 * callbacks run, in what order and how often. The test service, root and views append short texts
 * to one shared journal, which the tests compare after creation, after an injection or after an
 * engine step. The container and the debug switch are static and outlast a test, so the fixtures
 * put them back, and a new test must restore whatever else it changes. The later tests capture log
 * entries through a listener to check the debug log with its switch on and off.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/core/context/BXContextRoot.h"
#include "framework/core/context/BXDebug.h"
#include "framework/core/context/BXView.h"
#include "framework/core/injection/BXContainer.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace brevix {
namespace {

// One list for the service, the root and the views, so that the order between different objects
// can be compared and not just the order within one. The function-local static is built on first
// use.
std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

class JournalService final : public platform::Object, public IBXService {
 public:
  // Reached through the InjectMethod registration below; no test calls it directly, so its entry
  // shows that the container injected the bound service.
  void Init() { Journal().push_back("service:init"); }

 private:
  static const platform::Registered registration_;
};
const platform::Registered JournalService::registration_ =
    platform::Reflect<JournalService>("ContextTest.JournalService")
        .Base<IBXService>()
        .InjectMethod("Init", &JournalService::Init)
        .Register();

class TestRoot final : public BXContextRoot {
 protected:
  void PreInit() override {
    // Records whether the static container already exists at this point; the first test requires
    // "made", which fixes that the container is built before PreInit.
    Journal().push_back(std::string("root:preinit, container ") + (Container() != nullptr ? "made" : "missing"));
  }
  void Setup(BXContainer& container) override {
    Journal().push_back("root:setup");
    container.Bind(std::make_shared<JournalService>());
  }
  void Init(BXContainer& container) override {
    // Compares addresses, so a copy or a second container would be journalled as "other".
    Journal().push_back(std::string("root:init, ") + (&container == Container() ? "same container" : "other"));
  }
};

// Not registered itself: the container injects it as a BXView.
class ProbeView final : public BXView {
 public:
  // The name prefixes the journal entries, which lets a test with two views tell them apart.
  explicit ProbeView(std::string name = "view", bool failInit = false, bool failPostInit = false)
      : name_(std::move(name)), failInit_(failInit), failPostInit_(failPostInit) {}

 protected:
  void PreInit() override { Journal().push_back(name_ + ":preinit"); }
  void Init() override {
    Journal().push_back(name_ + ":init");
    // The entry is written before the throw, so a failed call still shows in the journal and
    // differs from a call that did not happen.
    if (failInit_) throw std::runtime_error("init failed");
  }
  void PostInit() override {
    Journal().push_back(name_ + ":postinit");
    if (failPostInit_) throw std::runtime_error("post init failed");
  }

 private:
  std::string name_;
  bool failInit_;
  bool failPostInit_;
};

class ContextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A container left by an earlier test would make Container() non-null before this test has
    // created its root.
    BXContextRoot::ReleaseContainers();
    BXDebug::SetDebug(true);
    Journal().clear();
  }
  // Runs even when an ASSERT ends the test early, so tests can turn the echo off without restoring
  // it themselves. The engine member is still alive here.
  void TearDown() override {
    platform::Log::SetEcho(true);
    BXContextRoot::ReleaseContainers();
    BXDebug::SetDebug(true);
  }

  // Clearing drops the entries made while the root is created. Its Init entry comes later, in the
  // first Step, and so still appears in the journals of the tests that use this.
  void CreateRoot() {
    engine.CreateGameObject("context").AddBehaviour<TestRoot>();
    Journal().clear();
  }
  ProbeView& CreateView(const std::string& name, bool failInit = false) {
    // failPostInit is not passed on; a test that needs it has to add the ProbeView itself.
    return engine.CreateGameObject(name).AddBehaviour<ProbeView>(name, failInit);
  }

  platform::Engine engine;
};

TEST_F(ContextTest, TheRootBindsAndInjectsWhenCreatedAndInitialisesWhenItStarts) {
  EXPECT_EQ(BXContextRoot::Container(), nullptr);
  // Creation alone must produce the three entries checked next, in that order; no Step has run
  // yet.
  engine.CreateGameObject("context").AddBehaviour<TestRoot>();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"root:preinit, container made", "root:setup", "service:init"}));
  ASSERT_NE(BXContextRoot::Container(), nullptr);
  EXPECT_NE(BXContextRoot::Container()->Resolve<JournalService>(), nullptr);

  engine.Step();
  EXPECT_EQ(Journal().back(), "root:init, same container");
}

TEST_F(ContextTest, TheRootSwitchesTheDebugLog) {
  struct Case {
    bool isEditor;
    bool authoredDebug;
    bool developmentBuild;
    bool expected;
  };
  // Inside the editor the authored flag decides, outside it the build kind does. The two differ in
  // every row, so the result shows which one was used: {false, true, false} gives false because
  // the authored true is ignored.
  const std::vector<Case> cases{
      {false, false, true, true}, {false, true, false, false}, {true, true, false, true}, {true, false, true, false}};
  const platform::ClassInfo* rootClass = platform::TypeRegistry::Instance().Find<BXContextRoot>();
  ASSERT_NE(rootClass, nullptr);
  // The flag is reached through reflection on the base class, since the field is registered there
  // and not on TestRoot.
  const platform::FieldInfo* debugField = rootClass->FindField("_debug");
  ASSERT_NE(debugField, nullptr);
  for (const Case& c : cases) {
    engine.App().isEditor = c.isEditor;
    engine.App().isDevelopmentBuild = c.developmentBuild;
    // Starts from the opposite value, so a root that left the switch alone would fail the row.
    BXDebug::SetDebug(!c.expected);
    // The batch holds back the root's creation step until EndCreationBatch, which leaves time to
    // write the authored flag. Without it the root would have read the default value already.
    engine.BeginCreationBatch();
    auto& root = engine.CreateGameObject("context").AddBehaviour<TestRoot>();
    *static_cast<bool*>(debugField->address(rootClass->fromObject(root))) = c.authoredDebug;
    engine.EndCreationBatch();
    EXPECT_EQ(BXDebug::IsDebug(), c.expected)
        << "editor " << c.isEditor << ", authored " << c.authoredDebug << ", development " << c.developmentBuild;
  }
}

TEST_F(ContextTest, AViewGetsPreInitAtCreationInitAtStartAndPostInitOneTurnLater) {
  CreateRoot();
  // Journals a marker in the middle of the frame, which shows that PostInit comes later in the
  // same Step as Init and not directly after it.
  auto animators = engine.AddStageHandler(platform::Stage::Animators, [] { Journal().push_back("animators"); });
  CreateView("view");
  EXPECT_EQ(Journal(), (std::vector<std::string>{"view:preinit"}));

  engine.Step();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"view:preinit", "root:init, same container", "view:init", "animators",
                                                 "view:postinit"}));
  engine.Step();
  // Counts instead of comparing the whole journal, because the stage handler adds another marker
  // in the second step.
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "view:init"), 1) << "a view is injected once";
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "view:postinit"), 1);
}

TEST_F(ContextTest, AViewInjectedBeforeItStartsIsNotInjectedAgain) {
  CreateRoot();
  ProbeView& view = CreateView("pooled");
  // Injecting by hand runs Init at once, before the view has started. The two steps below then
  // give the start a chance to repeat it, and PostInit must still follow once.
  BXContextRoot::Container()->Inject(&view);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"pooled:preinit", "pooled:init"}));
  engine.Step();
  engine.Step();
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "pooled:init"), 1);
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "pooled:postinit"), 1);
}

TEST_F(ContextTest, AFailingInitIsReportedAndStopsOnlyThatView) {
  platform::Log::SetEcho(false);
  CreateRoot();
  ProbeView& failing = CreateView("failing", true);
  ProbeView& healthy = CreateView("healthy");
  // Init throws inside this call, yet the caller goes on to inject the next view. One error for
  // two views shows that the healthy one reported nothing.
  EXPECT_NO_THROW(BXContextRoot::Container()->Inject(&failing)) << "the error does not reach the injector";
  BXContextRoot::Container()->Inject(&healthy);
  EXPECT_EQ(engine.ErrorCount(), 1);
  engine.Step();

  // A view whose Init failed gets no PostInit, while its neighbour's still runs in the same step.
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "failing:postinit"), 0);
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "healthy:postinit"), 1);
}

TEST_F(ContextTest, AFailingPostInitIsReportedByTheMainLoop) {
  platform::Log::SetEcho(false);
  CreateRoot();
  // Added directly because CreateView cannot ask for a failing PostInit.
  engine.CreateGameObject("late").AddBehaviour<ProbeView>("late", false, true);
  // Here the exception arises inside the frame, so the step itself has to catch and count it.
  EXPECT_NO_THROW(engine.Step());
  EXPECT_EQ(engine.ErrorCount(), 1);
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "late:postinit"), 1);
}

TEST_F(ContextTest, AViewDestroyedBeforeItsPostInitTurnNeverGetsIt) {
  CreateRoot();
  // Made and injected after this frame's continuation turn (as a pool would), and freed at its end.
  bool done = false;
  auto render = engine.AddStageHandler(platform::Stage::Render, [&] {
    // The handler runs in each step; without this guard the second step would make another view
    // and the Init count would be 2.
    if (done) return;
    done = true;
    ProbeView& view = CreateView("doomed");
    BXContextRoot::Container()->Inject(&view);
    engine.Destroy(view.GetGameObject());
  });
  engine.Step();
  // This is the step in which the PostInit would have come had the view survived the first one.
  engine.Step();
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "doomed:init"), 1);
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "doomed:postinit"), 0);
  EXPECT_EQ(engine.ErrorCount(), 0);
}

TEST_F(ContextTest, AViewStartingWithoutAContainerIsReported) {
  platform::Log::SetEcho(false);
  // CreateRoot is left out on purpose, so no container exists when the view starts. That gives one
  // error and no Init.
  CreateView("orphan");
  engine.Step();
  EXPECT_EQ(engine.ErrorCount(), 1);
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "orphan:init"), 0);
}

// ---- the debug log ----

class LogCapture {
 public:
  // The listener captures this, so the object must stay where it is while registered. entries is
  // declared before handle_ and is therefore constructed before the listener that appends to it is
  // added.
  LogCapture() : handle_(platform::Log::AddListener([this](const platform::LogEntry& e) { entries.push_back(e); })) {
    platform::Log::SetEcho(false);
  }
  ~LogCapture() {
    // Must happen before entries is destroyed, or a later log call would write into a dead object.
    platform::Log::RemoveListener(handle_);
    platform::Log::SetEcho(true);
  }
  // A copy would share the handle and remove the same listener twice. Deleting the copy operations
  // also leaves the class without moves.
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<platform::LogEntry> entries;

 private:
  int handle_;
};

class BXDebugTest : public ::testing::Test {
 protected:
  void TearDown() override { BXDebug::SetDebug(true); }
  platform::Object context;
};

// One call form of the debug log. expected lists the entries in order, and withContext says
// whether the last of them carries a context.
struct LogCase {
  const char* name;
  std::function<void(const platform::Object&)> write;
  std::vector<std::pair<platform::LogLevel, std::string>> expected;
  bool withContext = false;
};

TEST_F(BXDebugTest, EveryFormWritesWhileTheSwitchIsOn) {
  using platform::LogLevel;
  // Text without arguments is not formatted, so "plain {0}" stays as it is, and an empty argument
  // list behaves alike. 1.25 under F1 is an exact tie and rounds away from zero to 1.3. A format
  // that does not fit gives two entries: an error with the reason, then the raw text at the level
  // asked for.
  const std::vector<LogCase> cases{
      {"message", [](const platform::Object&) { BXDebug::Log("plain {0}"); }, {{LogLevel::Info, "plain {0}"}}},
      {"message and context",
       [](const platform::Object& c) { BXDebug::Log("here", &c); },
       {{LogLevel::Info, "here"}},
       true},
      {"format and arguments",
       [](const platform::Object&) { BXDebug::Log("{0} and {1}", 1, "two"); },
       {{LogLevel::Info, "1 and two"}}},
      {"empty argument list",
       [](const platform::Object&) { BXDebug::Log("{0}", std::vector<FormatArgument>{}); },
       {{LogLevel::Info, "{0}"}}},
      {"context, format and arguments",
       [](const platform::Object& c) { BXDebug::Log(&c, "{0}!", 5); },
       {{LogLevel::Info, "5!"}},
       true},
      {"warning",
       [](const platform::Object&) { BXDebug::LogWarning("w {0:F1}", 1.25); },
       {{LogLevel::Warning, "w 1.3"}}},
      {"error", [](const platform::Object& c) { BXDebug::LogError("e", &c); }, {{LogLevel::Error, "e"}}, true},
      {"exception",
       [](const platform::Object&) { BXDebug::LogException(std::runtime_error("boom")); },
       {{LogLevel::Exception, "boom"}}},
      {"a format that does not fit",
       [](const platform::Object&) { BXDebug::Log("{1}", 1); },
       {{LogLevel::Error,
         "Log text could not be formatted: Format item {1} of format text \"{1}\" has no argument (1 "
         "given)"},
        {LogLevel::Info, "{1}"}}},
  };
  for (const LogCase& c : cases) {
    // A new capture for each case starts with no entries, so nothing carries over between rows.
    LogCapture capture;
    c.write(context);
    std::vector<std::pair<LogLevel, std::string>> written;
    for (const auto& entry : capture.entries) written.emplace_back(entry.level, entry.message);
    EXPECT_EQ(written, c.expected) << c.name;
    // Calling back() on an empty vector is undefined, and the comparison above has already failed
    // by then.
    if (!capture.entries.empty()) {
      EXPECT_EQ(!capture.entries.back().context.empty(), c.withContext) << c.name;
    }
  }
  (void)platform::Log::TakeRays();
  BXDebug::DrawRay(platform::Vec3(0.0f), platform::kUp);
  EXPECT_EQ(platform::Log::TakeRays().size(), 1u);
}

TEST_F(BXDebugTest, TheSwitchOffSilencesEverythingButClear) {
  BXDebug::SetDebug(false);
  int cleared = 0;
  // The handler refers to a local variable, so it is taken off again before the test returns.
  platform::Log::SetClearHandler([&] { ++cleared; });
  (void)platform::Log::TakeRays();
  {
    // The inner scope ends the capture, and with it the muted echo, before the checks on rays and
    // clearing.
    LogCapture capture;
    BXDebug::Log("a");
    BXDebug::Log("a", &context);
    BXDebug::Log("{0}", 1);
    BXDebug::Log(&context, "{0}", 1);
    BXDebug::LogWarning("w {0}", 2);
    BXDebug::LogError("e");
    BXDebug::LogException(std::runtime_error("x"), &context);
    BXDebug::LogException(std::make_exception_ptr(std::runtime_error("y")));
    BXDebug::DrawRay(platform::Vec3(0.0f), platform::kUp, platform::Vec4(1.0f, 0.0f, 0.0f, 1.0f));
    BXDebug::Break();
    EXPECT_TRUE(capture.entries.empty());
  }
  EXPECT_TRUE(platform::Log::TakeRays().empty());
  // Clear still reaches its handler although the switch is off.
  BXDebug::Clear();
  EXPECT_EQ(cleared, 1);
  platform::Log::SetClearHandler(nullptr);
}

TEST_F(BXDebugTest, SetDebugStoresAGivenValueAndRaisesTheEvent) {
  std::vector<bool> raised;
  auto subscription = BXDebug::OnDebugStateSet().Subscribe([&](bool value) { raised.push_back(value); });
  // An empty optional leaves the switch as it was and raises no event. The check for true relies
  // on the switch being on when the test begins.
  BXDebug::SetDebug(std::nullopt);
  EXPECT_TRUE(BXDebug::IsDebug());
  EXPECT_TRUE(raised.empty()) << "no value: nothing";
  BXDebug::SetDebug(false);
  EXPECT_FALSE(BXDebug::IsDebug());
  BXDebug::SetDebug(true);
  EXPECT_EQ(raised, (std::vector<bool>{false, true}));
}

}  // namespace
}  // namespace brevix
