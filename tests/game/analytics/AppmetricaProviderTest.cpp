/*
 * Runs AppMetrica provider scenarios in child processes and compares the text facts each child
 * returns with an expected list. A typical scenario builds a scene that installs a client factory,
 * connects a provider, notes how many lines the outbox file holds, acts, and returns the lines
 * added after that mark. The separate process is needed because the client, its factory and the
 * memory of the first connect belong to the process, not to a provider, so one scenario would
 * otherwise inherit the state of another. Since whole lists are compared, the order of the client
 * calls is checked as well as their content.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "AnalyticsTestSupport.h"
#include "game/analytics/AppmetricaAnalyticsProvider.h"
#include "game/analytics/TechnicalAnalyticsEvent.h"
#include "platform/services/Outbox.h"

namespace game {
namespace {

using testing::ContextScene;
using testing::LinesFrom;
using testing::LogCapture;
using testing::ReadLines;
using testing::RunInChildProcess;
using testing::TempFolder;
using Lines = std::vector<std::string>;

// Lets a test deliver a pause state twice, as a device can; the engine itself passes on changes only.
class PauseProbe final : public AppmetricaAnalyticsProvider {
 public:
  using AppmetricaAnalyticsProvider::OnApplicationPause;
};

// Every scenario here runs in a child process (see RunInChildProcess), with
// the outbox as the process's AppMetrica client.
struct MetricaScene {
  // The order of these members matters: the file path is built from the folder and the outbox from
  // the path. Destruction runs backwards, so the context goes first and the folder last.
  TempFolder folder;
  LogCapture log;
  std::filesystem::path file = folder / platform::Outbox::kFileName;
  std::shared_ptr<platform::Outbox> outbox = std::make_shared<platform::Outbox>(file);
  ContextScene context;

  // Passing false installs no factory, for the tests that look at the fallback client or that
  // install a factory late.
  explicit MetricaScene(bool platformClient = true) {
    if (platformClient) {
      // The lambda holds its own copy of the shared pointer instead of capturing this, so a
      // factory that outlives the scene object still has a live outbox to give to the client.
      AppmetricaAnalyticsProvider::SetPlatformClientFactory(
          [outbox = outbox] { return std::make_unique<platform::LocalAppMetricaClient>(outbox); });
    }
  }
  // Reads the file again on every call. A test takes the count as a mark and later hands it to
  // Since, which leaves out the lines written before the mark, such as Activate and ResumeSession
  // from the connection.
  [[nodiscard]] std::size_t Written() const { return ReadLines(file).size(); }
  [[nodiscard]] Lines Since(std::size_t from) const { return LinesFrom(file, from); }
};

// The exit code is checked besides the facts because two tests expect an empty list, which a child
// that failed before reporting anything could match too.
void Expect(const testing::ChildResult& child, const Lines& facts) {
  EXPECT_EQ(child.exitCode, 0);
  EXPECT_EQ(child.facts, facts);
}

// The guard against a second activation has to hold for the process, not for one provider, so the
// test repeats the connect on the same provider and then tries a different one.
TEST(AppmetricaProviderTest, OnlyTheFirstConnectOfTheProcessActivatesTheClient) {
  Expect(
      RunInChildProcess([] {
        MetricaScene stage;
        auto& first = stage.context.Add<AppmetricaAnalyticsProvider>("AppMetrica");
        // The authored values are set before Connect because Connect puts them into the Activate
        // call. Each differs visibly in the expected line, except the key, which is reported only
        // as apiKeySet.
        testing::SetAuthored(first, "apiKey", std::string("metrica-key"));
        testing::SetAuthored(first, "sessionTimeoutSeconds", 25u);
        testing::SetAuthored(first, "logs", true);
        testing::SetAuthored(first, "handleFirstActivationAsUpdate", true);
        testing::SetAuthored(first, "locationTracking", true);
        testing::SetAuthored(first, "statisticsSending", true);
        auto& second = stage.context.Add<AppmetricaAnalyticsProvider>("AppMetrica 2");

        first.Connect(std::nullopt);
        Lines facts = stage.Since(0);
        // Marks the file after the first connection, which wrote two lines. The repeat and the
        // second provider must leave the count there, so the difference reported below is 0.
        const std::size_t connected = stage.Written();
        first.Connect(std::nullopt);
        second.Connect("player-7");
        facts.push_back("later connects wrote " + std::to_string(stage.Written() - connected) + " lines");
        // Connecting moves the first provider out of its scene, as the next test shows. A provider
        // that comes too late must not be moved, so its scene path is still the one it was created
        // in.
        facts.push_back("second stays in " + second.GetGameObject().GetScene()->Path());
        return facts;
      }),
      {
          R"({"service":"AppMetrica","call":"Activate","apiKeySet":true,"sessionTimeoutSeconds":25,"logs":true,"handleFirstActivationAsUpdate":true,"statisticsSending":true,"locationTracking":true})",
          R"({"service":"AppMetrica","call":"ResumeSession"})",
          "later connects wrote 0 lines",
          "second stays in Assets/Scenes/Context.scene",
      });
}

// Connecting must carry the whole object out of the scene, with its child and its place in the
// world, even though it starts below a parent that goes away with the scene.
TEST(AppmetricaProviderTest, TheConnectedProviderOutlivesItsScene) {
  Expect(RunInChildProcess([] {
           MetricaScene stage;
           platform::Engine& engine = stage.context.engine;
           platform::GameObject& services = engine.CreateGameObject("Services", &stage.context.scene);
           // The object is deliberately not a root: surviving the unload then means leaving the
           // Services parent, not just changing scene.
           platform::GameObject& object = engine.CreateGameObject("AppMetrica", services);
           // The parent keeps its default transform, so the world position is 1 2 3 before the
           // move. Reading the same numbers at the end shows that detaching did not shift the
           // object.
           object.GetTransform().SetLocalPosition({1.0f, 2.0f, 3.0f});
           platform::GameObject& child = engine.CreateGameObject("Marker", object);
           auto& provider = object.AddBehaviour<AppmetricaAnalyticsProvider>();
           // These references turn false once their target is destroyed, which lets the test ask
           // about survival of the provider and of the child separately.
           platform::ObjRef<AppmetricaAnalyticsProvider> kept(provider);
           platform::ObjRef<platform::GameObject> keptChild(child);
           engine.Step();

           // The lookup is asked before the connection and again after the unload, so it must find
           // the provider both in an ordinary scene and in DontDestroyOnLoad.
           const bool foundBefore = AppmetricaAnalyticsProvider::InstanceObject(engine) == &provider;
           provider.Connect(std::nullopt);
           // The unload comes after Connect, which is what takes the object out of this scene. The
           // steps and the new scene that follow let the unload run its course before anything is
           // checked.
           engine.UnloadScene(stage.context.scene);
           engine.Step();
           engine.CreateScene("Assets/Scenes/Level.scene");
           engine.Step();

           const platform::Vec3 position = object.GetTransform().Position();
           return Lines{
               std::string("found before: ") + (foundBefore ? "yes" : "no"),
               std::string("alive: ") + (kept ? "yes" : "no") + ", child alive: " + (keptChild ? "yes" : "no"),
               "scene: " + object.GetScene()->Path(),
               "position: " + std::to_string(position.x) + " " + std::to_string(position.y) + " " +
                   std::to_string(position.z),
               std::string("found after: ") +
                   (AppmetricaAnalyticsProvider::InstanceObject(engine) == &provider ? "yes" : "no"),
           };
         }),
         {
             "found before: yes",
             "alive: yes, child alive: yes",
             "scene: DontDestroyOnLoad",
             "position: 1.000000 2.000000 3.000000",
             "found after: yes",
         });
}

// Five calls after the connection give three lines: the first true pauses, the second is a repeat,
// the first false resumes, the second is a repeat, and the last true pauses again.
TEST(AppmetricaProviderTest, PausingOrResumingTwiceIsPassedOnOnce) {
  Expect(RunInChildProcess([] {
           MetricaScene stage;
           auto& provider = stage.context.Add<PauseProbe>("AppMetrica");
           // Had this early pause been stored, the first true after the connection would count as
           // a repeat and the leading PauseSession line would be missing.
           provider.OnApplicationPause(true);  // not connected yet: nothing
           provider.Connect(std::nullopt);
           const std::size_t connected = stage.Written();
           for (bool paused : {true, true, false, false, true}) provider.OnApplicationPause(paused);
           return stage.Since(connected);
         }),
         {
             R"({"service":"AppMetrica","call":"PauseSession"})",
             R"({"service":"AppMetrica","call":"ResumeSession"})",
             R"({"service":"AppMetrica","call":"PauseSession"})",
         });
}

// A pause before the connection is not remembered, so the resume after it is
// not passed on either: the connection resumed the session already.
TEST(AppmetricaProviderTest, ThePauseStateFollowsTheApplication) {
  Expect(RunInChildProcess([] {
           MetricaScene stage;
           platform::Engine& engine = stage.context.engine;
           auto& provider = stage.context.Add<AppmetricaAnalyticsProvider>("AppMetrica");
           engine.Step();
           engine.SetPaused(true);
           // Connects while the application is already paused, the one order in which a resume can
           // arrive without a pause that was passed on.
           provider.Connect(std::nullopt);
           const std::size_t connected = stage.Written();
           engine.SetPaused(false);
           // The count is taken before the second pause, so this fact speaks for the first resume
           // alone. As it is 0, the lines read from the same mark below belong to the second pause
           // and resume.
           Lines facts{"after the first resume: " + std::to_string(stage.Written() - connected) + " lines"};
           engine.SetPaused(true);
           engine.SetPaused(false);
           for (const std::string& line : stage.Since(connected)) facts.push_back(line);
           return facts;
         }),
         {
             "after the first resume: 0 lines",
             R"({"service":"AppMetrica","call":"PauseSession"})",
             R"({"service":"AppMetrica","call":"ResumeSession"})",
         });
}

// Only exceptions count as reports: the info, warning and error lines leave nothing in the outbox.
// Of the five exceptions raised here, the two before the disabling arrive.
TEST(AppmetricaProviderTest, ExceptionLogsAreReportedUntilTheProviderIsDisabled) {
  Expect(RunInChildProcess([] {
           MetricaScene stage;
           platform::Engine& engine = stage.context.engine;
           auto& provider = stage.context.Add<AppmetricaAnalyticsProvider>("AppMetrica");
           provider.Connect(std::nullopt);
           const std::size_t connected = stage.Written();
           platform::Log::Info("info");
           platform::Log::Warning("warning");
           platform::Log::Error("error");
           platform::Log::Exception(std::runtime_error("boom"));
           // An exception handed to the engine takes the same road as a logged one and arrives
           // with its own message. The stack trace is empty in both lines, as standard exceptions
           // carry none.
           engine.ReportError(std::make_exception_ptr(std::logic_error("hook failed")));
           provider.SetEnabled(false);
           platform::Log::Exception(std::runtime_error("after disable"));
           provider.SetEnabled(true);  // the handler is not subscribed again
           platform::Log::Exception(std::runtime_error("after enable"));
           return stage.Since(connected);
         }),
         {
             R"({"service":"AppMetrica","call":"ReportError","message":"boom","stackTrace":""})",
             R"({"service":"AppMetrica","call":"ReportError","message":"hook failed","stackTrace":""})",
         });
}

TEST(AppmetricaProviderTest, ExceptionReportingOffReportsNothing) {
  Expect(RunInChildProcess([] {
           MetricaScene stage;
           auto& provider = stage.context.Add<AppmetricaAnalyticsProvider>("AppMetrica");
           // Set before the connection. The test above leaves this field alone and does get
           // reports, so reporting is on unless it is switched off like this.
           testing::SetAuthored(provider, "exceptionsReporting", false);
           provider.Connect(std::nullopt);
           const std::size_t connected = stage.Written();
           platform::Log::Exception(std::runtime_error("boom"));
           return stage.Since(connected);
         }),
         {});
}

TEST(AppmetricaProviderTest, ADestroyedProviderStopsReporting) {
  Expect(RunInChildProcess([] {
           MetricaScene stage;
           platform::Engine& engine = stage.context.engine;
           auto& provider = stage.context.Add<AppmetricaAnalyticsProvider>("AppMetrica");
           provider.Connect(std::nullopt);
           const std::size_t connected = stage.Written();
           // Destroys the behaviour and not its object, then steps the engine before logging. The
           // exception must find no handler left, since the log outlives the provider.
           engine.Destroy(provider);
           engine.Step();
           platform::Log::Exception(std::runtime_error("after destroy"));
           return stage.Since(connected);
         }),
         {});
}

// Goes through connecting, sending, pausing and exception reporting without a factory: none may
// fail or write, so callers need not ask whether a real client exists.
TEST(AppmetricaProviderTest, WithoutThePlatformClientEveryCallGoesToAClientThatDoesNothing) {
  Expect(RunInChildProcess([] {
           MetricaScene stage(false);
           auto& provider = stage.context.Add<PauseProbe>("AppMetrica");
           provider.Connect(std::nullopt);
           provider.SendCustomAnalyticsEvent(TechnicalAnalyticsEvent("boot", true));
           provider.OnApplicationPause(true);
           platform::Log::Exception(std::runtime_error("boom"));
           // The cast is made on a pointer, so a client of another type gives null and the fact
           // "no" instead of an exception in the child.
           const bool inert =
               dynamic_cast<platform::InertAppMetricaClient*>(&AppmetricaAnalyticsProvider::Instance()) != nullptr;
           return Lines{std::string("inert: ") + (inert ? "yes" : "no"), "lines: " + std::to_string(stage.Written())};
         }),
         {"inert: yes", "lines: 0"});
}

TEST(AppmetricaProviderTest, APlatformClientGivenAfterTheClientIsMadeIsNotUsed) {
  Expect(RunInChildProcess([] {
           MetricaScene stage(false);
           // The first call to Instance makes the client and fixes it for the process. The factory
           // set next can therefore only cause a warning, and the address stays the same.
           platform::AppMetricaClient& made = AppmetricaAnalyticsProvider::Instance();
           AppmetricaAnalyticsProvider::SetPlatformClientFactory(
               [outbox = stage.outbox] { return std::make_unique<platform::LocalAppMetricaClient>(outbox); });
           return Lines{
               std::string("same client: ") + (&AppmetricaAnalyticsProvider::Instance() == &made ? "yes" : "no"),
               std::string("warned: ") + (stage.log.Mentions("the client is made already") ? "yes" : "no")};
         }),
         {"same client: yes", "warned: yes"});
}

TEST(AppmetricaProviderTest, ThreadsAskingAtOnceGetOneClient) {
  Expect(RunInChildProcess([] {
           // Atomic because the factory would run on several threads at once if the creation were
           // not guarded, and the count has to stay right in just that case.
           std::atomic<int> made{0};
           AppmetricaAnalyticsProvider::SetPlatformClientFactory([&made] {
             ++made;
             // Keeps the creation going for a while, so that other threads ask for the client
             // before it is finished. An instant factory could let an unguarded race pass
             // unnoticed.
             std::this_thread::sleep_for(std::chrono::milliseconds(5));
             return std::make_unique<platform::InertAppMetricaClient>();
           });
           // Sized before the threads start and never grown, so each thread writes its own slot
           // and no lock is needed. The joins below must come before the slots are read.
           std::vector<platform::AppMetricaClient*> seen(8, nullptr);
           std::vector<std::thread> threads;
           for (std::size_t i = 0; i < seen.size(); ++i) {
             threads.emplace_back([&seen, i] { seen[i] = &AppmetricaAnalyticsProvider::Instance(); });
           }
           for (std::thread& thread : threads) thread.join();
           const bool same = std::ranges::all_of(seen, [&](auto* client) { return client == seen.front(); });
           return Lines{"made: " + std::to_string(made.load()), std::string("same: ") + (same ? "yes" : "no")};
         }),
         {"made: 1", "same: yes"});
}

}  // namespace
}  // namespace game
