/*
 * Drives the local analytics, attribution, social and haptics clients and compares the JSON lines
 * they leave in a shared outbox file. A client turns a call into one line, or into a warning when
 * the call comes too early, so the tests check both the file and the captured log. Keys show up in
 * the lines as flags that say whether one was set. Further tests cover the outbox itself across
 * restarts, torn lines and open failures, and the one-time creation of a client shared by several
 * threads.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ServicesTestSupport.h"
#include "platform/services/AmplitudeClient.h"
#include "platform/services/AppMetricaClient.h"
#include "platform/services/AppsFlyerClient.h"
#include "platform/services/FacebookPlatform.h"
#include "platform/services/HapticPresets.h"
#include "platform/services/LazyClient.h"
#include "platform/services/Outbox.h"

namespace platform {
namespace {

using testing::LogCapture;
using testing::ReadLines;
using testing::TempFolder;
using testing::WriteFile;
using Lines = std::vector<std::string>;

class AnalyticsClientsTest : public ::testing::Test {
 protected:
  TempFolder folder;
  // Members are initialised in declaration order, so the folder has to come before this path and
  // the path before the outbox that opens it.
  std::filesystem::path file = folder / "outbox.jsonl";
  std::shared_ptr<Outbox> outbox = std::make_shared<Outbox>(file);
  LogCapture log;

  // Reads the file anew at each call while the outbox is still open, so a line must be visible on
  // disk as soon as the client call returns.
  Lines Sent() const { return ReadLines(file); }

  // The ordered JSON type keeps insertion order, which lets the expected lines be compared as
  // exact text.
  static nlohmann::ordered_json TechnicalProperties() {
    nlohmann::ordered_json properties = nlohmann::ordered_json::object();
    properties["step_name"] = "boot";
    properties["first_start"] = 1;
    return properties;
  }
};

TEST_F(AnalyticsClientsTest, AmplitudeWritesEachCallAsOneLine) {
  AmplitudeClient amplitude(outbox);
  amplitude.SetLogging(true);
  amplitude.Init("0123456789abcdef0123456789abcdef");
  amplitude.LogEvent("technical", TechnicalProperties());
  // An event without properties leaves the field out of its line altogether, instead of writing an
  // empty object.
  amplitude.LogEvent("level_start");

  EXPECT_EQ(
      Sent(),
      (Lines{
          R"({"service":"Amplitude","call":"SetLogging","enabled":true})",
          R"({"service":"Amplitude","call":"Init","apiKeySet":true})",
          R"({"service":"Amplitude","call":"LogEvent","event":"technical","properties":{"step_name":"boot","first_start":1}})",
          R"({"service":"Amplitude","call":"LogEvent","event":"level_start"})",
      }));
  EXPECT_TRUE(log.Mentions(R"(Outbox: {"service":"Amplitude","call":"LogEvent","event":"level_start"})"))
      << "every line also reaches the debug log";
  EXPECT_TRUE(log.Mentions("Amplitude: logged event \"technical\" with 2 properties")) << "its own logging is on";
}

TEST_F(AnalyticsClientsTest, AmplitudeDropsEventsUntilInitialisedWithAKey) {
  AmplitudeClient amplitude(outbox);
  amplitude.LogEvent("technical");
  amplitude.Init("");
  amplitude.LogEvent("technical");
  // The failed Init still leaves a line, with the flag false, but neither event does.
  EXPECT_EQ(Sent(), (Lines{R"({"service":"Amplitude","call":"Init","apiKeySet":false})"}));
  EXPECT_FALSE(amplitude.IsInitialized());
  // One warning for the event before Init, one for the empty key and one for the event after it.
  EXPECT_EQ(log.Count(LogLevel::Warning), 3);
}

TEST_F(AnalyticsClientsTest, AppsFlyerStartsReportsOrganicConversionAndSendsTextValues) {
  AppsFlyerClient appsFlyer(outbox);
  std::vector<std::string> conversions;
  AppsFlyerConversionCallbacks callbacks;
  // The callback only collects what it receives, so the test can tell when the data came as well
  // as what it was.
  callbacks.onConversionDataSuccess = [&](const std::string& data) { conversions.push_back(data); };

  appsFlyer.SetIsDebug(false);
  appsFlyer.InitSDK("devkey-secret", "", callbacks);
  EXPECT_TRUE(conversions.empty()) << "conversion data comes once the client is started";
  appsFlyer.StartSDK();
  appsFlyer.SendEvent("technical", {{"step_name", "boot"}, {"first_start", "0"}});
  // Unlike an Amplitude event without properties, an empty value map is written out as an empty
  // object.
  appsFlyer.SendEvent("level_start", {});

  EXPECT_EQ(conversions, (std::vector<std::string>{R"({"af_status":"Organic"})"}));
  EXPECT_EQ(
      Sent(),
      (Lines{
          R"({"service":"AppsFlyer","call":"SetIsDebug","enabled":false})",
          R"({"service":"AppsFlyer","call":"InitSDK","devKeySet":true,"appId":""})",
          R"({"service":"AppsFlyer","call":"StartSDK"})",
          R"({"service":"AppsFlyer","call":"SendEvent","event":"technical","values":{"step_name":"boot","first_start":"0"}})",
          R"({"service":"AppsFlyer","call":"SendEvent","event":"level_start","values":{}})",
      }));
}

TEST_F(AnalyticsClientsTest, AppsFlyerIgnoresStartAndEventsBeforeInit) {
  AppsFlyerClient appsFlyer(outbox);
  appsFlyer.StartSDK();
  appsFlyer.SendEvent("technical", {});
  EXPECT_TRUE(Sent().empty());
  EXPECT_FALSE(appsFlyer.IsStarted());
  EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

TEST_F(AnalyticsClientsTest, AppMetricaWritesActivationSessionsEventsErrorsAndBufferSends) {
  LocalAppMetricaClient local(outbox);
  // The calls go through the base interface, as they would in code that does not know which
  // implementation it holds.
  AppMetricaClient& metrica = local;
  AppMetricaConfig config;
  config.apiKey = "metrica-secret";
  metrica.Activate(config);
  metrica.ResumeSession();
  metrica.ReportEvent("technical", TechnicalProperties());
  metrica.SendEventsBuffer();
  metrica.ReportEvent("level_start");
  // The line break in this stack trace has to be escaped in the JSON, or the record would spread
  // over two lines of the file.
  metrica.ReportError("boom", "at Frame()\nat Main()");
  metrica.PauseSession();

  // The ReportError line uses the raw string delimiter x because its text contains a closing
  // parenthesis followed by a quote, which would end a plain raw string early.
  EXPECT_EQ(
      Sent(),
      (Lines{
          R"({"service":"AppMetrica","call":"Activate","apiKeySet":true,"sessionTimeoutSeconds":10,"logs":false,"handleFirstActivationAsUpdate":false,"statisticsSending":true,"locationTracking":false})",
          R"({"service":"AppMetrica","call":"ResumeSession"})",
          R"({"service":"AppMetrica","call":"ReportEvent","event":"technical","parameters":{"step_name":"boot","first_start":1}})",
          R"({"service":"AppMetrica","call":"SendEventsBuffer"})",
          R"({"service":"AppMetrica","call":"ReportEvent","event":"level_start"})",
          R"x({"service":"AppMetrica","call":"ReportError","message":"boom","stackTrace":"at Frame()\nat Main()"})x",
          R"({"service":"AppMetrica","call":"PauseSession"})",
      }));
}

TEST_F(AnalyticsClientsTest, AppMetricaWithStatisticsSendingOffSendsNoEvents) {
  LocalAppMetricaClient metrica(outbox);
  AppMetricaConfig config;
  config.apiKey = "k";
  config.statisticsSending = false;
  metrica.Activate(config);
  metrica.ReportEvent("technical");
  metrica.ReportError("boom", "");
  metrica.SendEventsBuffer();
  metrica.ResumeSession();
  // Five calls follow one another but two lines remain: the activation and the session. The event,
  // the error and the buffer send are all held back by the switch.
  const Lines sent = Sent();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_NE(sent[0].find(R"("statisticsSending":false)"), std::string::npos);
  EXPECT_EQ(sent[1], R"({"service":"AppMetrica","call":"ResumeSession"})");
}

TEST_F(AnalyticsClientsTest, AppMetricaIgnoresCallsBeforeActivation) {
  LocalAppMetricaClient metrica(outbox);
  metrica.ResumeSession();
  metrica.ReportEvent("technical");
  metrica.SendEventsBuffer();
  EXPECT_TRUE(Sent().empty());
  // Each of the three early calls is dropped with a warning of its own.
  EXPECT_EQ(log.Count(LogLevel::Warning), 3);
}

TEST_F(AnalyticsClientsTest, TheInertAppMetricaClientWritesNothing) {
  InertAppMetricaClient inert;
  AppMetricaClient& metrica = inert;
  metrica.Activate({});
  metrica.ResumeSession();
  metrica.ReportEvent("technical", TechnicalProperties());
  metrica.SendEventsBuffer();
  EXPECT_TRUE(Sent().empty());
  // Even calls that the local client would warn about stay silent here, so the log must be empty
  // too.
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(AnalyticsClientsTest, UserIdsAndPropertiesAreSent) {
  AmplitudeClient amplitude(outbox);
  amplitude.SetUserId("player-1");
  amplitude.SetUserProperties(nlohmann::ordered_json{{"level", 3}, {"vibration", true}});
  AppsFlyerClient appsFlyer(outbox);
  appsFlyer.SetCustomerUserId("player-1");
  LocalAppMetricaClient metrica(outbox);
  // This call comes before activation and must leave no line. The total of five below proves it:
  // two from Amplitude, one from AppsFlyer, then the activation and the later profile id.
  metrica.SetUserProfileId("before activation");
  metrica.Activate({});
  metrica.SetUserProfileId("player-1");
  const Lines sent = Sent();
  ASSERT_EQ(sent.size(), 5u);
  EXPECT_EQ(sent[0], R"({"service":"Amplitude","call":"SetUserId","userId":"player-1"})");
  EXPECT_EQ(sent[1], R"({"service":"Amplitude","call":"SetUserProperties","properties":{"level":3,"vibration":true}})");
  EXPECT_EQ(sent[2], R"({"service":"AppsFlyer","call":"SetCustomerUserId","userId":"player-1"})");
  EXPECT_EQ(sent[4], R"({"service":"AppMetrica","call":"SetUserProfileId","userId":"player-1"})");
}

TEST_F(AnalyticsClientsTest, FacebookActivatesOnlyOnceInitialised) {
  FacebookPlatform facebook(outbox, {"1234567890", "client-token-secret"});
  // Too early, so it gives a warning and no line; the expected output begins with Init.
  facebook.ActivateApp();
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);

  int completions = 0;
  // The callback activates the app itself, which works only if the platform already counts as
  // initialised when it runs.
  facebook.Init([&] {
    ++completions;
    facebook.ActivateApp();
  });
  EXPECT_TRUE(facebook.IsInitialized());
  // A second Init still calls its callback but writes no second Init line.
  facebook.Init([&] { ++completions; });
  facebook.ActivateApp();

  EXPECT_EQ(completions, 2);
  // The two activations are the one made inside the first callback and the direct one after the
  // second Init.
  EXPECT_EQ(Sent(), (Lines{
                        R"({"service":"Facebook","call":"Init","appIdSet":true,"clientTokenSet":true})",
                        R"({"service":"Facebook","call":"ActivateApp"})",
                        R"({"service":"Facebook","call":"ActivateApp"})",
                    }));
}

TEST_F(AnalyticsClientsTest, HapticPresetsWriteTheirName) {
  HapticPresets haptics(outbox);
  haptics.Play(HapticPreset::SoftImpact);
  haptics.Play(HapticPreset::Selection);
  EXPECT_EQ(Sent(), (Lines{
                        R"({"service":"Haptics","call":"Play","preset":"SoftImpact"})",
                        R"({"service":"Haptics","call":"Play","preset":"Selection"})",
                    }));
}

TEST_F(AnalyticsClientsTest, TheOutboxAppendsToWhatEarlierRunsWrote) {
  HapticPresets(outbox).Play(HapticPreset::Selection);
  // Gives up the fixture's reference before a new outbox is opened on the same path, as a
  // restarted program would do.
  outbox.reset();
  auto again = std::make_shared<Outbox>(file);
  HapticPresets(again).Play(HapticPreset::SoftImpact);
  EXPECT_EQ(Sent().size(), 2u);
}

// A run killed in the middle of a line leaves it torn; the next run's first
// record must not be glued onto it, or a reader loses both.
TEST_F(AnalyticsClientsTest, AfterATornLastLineTheNextRecordStartsOnALineOfItsOwn) {
  outbox.reset();
  // The text stops inside a string and has no line break at its end, as if the write had been cut
  // off.
  WriteFile(file, R"({"service":"Haptics","call":"Play","preset":"Sel)");
  auto again = std::make_shared<Outbox>(file);
  HapticPresets(again).Play(HapticPreset::SoftImpact);
  EXPECT_EQ(ReadLines(file), (Lines{
                                 R"({"service":"Haptics","call":"Play","preset":"Sel)",
                                 R"({"service":"Haptics","call":"Play","preset":"SoftImpact"})",
                             }));
}

TEST_F(AnalyticsClientsTest, AnOutboxThatCannotBeOpenedStillLogsItsLines) {
  const auto blocked = folder / "blocked";
  // A directory takes the place of the file, so opening it for writing fails.
  std::filesystem::create_directory(blocked);
  auto unusable = std::make_shared<Outbox>(blocked);
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  HapticPresets(unusable).Play(HapticPreset::Selection);
  HapticPresets(unusable).Play(HapticPreset::Selection);
  // The count is still the one from construction: later writes do not repeat the error, though
  // their lines go on reaching the log.
  EXPECT_EQ(log.Count(LogLevel::Error), 1) << "reported once";
  EXPECT_TRUE(log.Mentions(R"(Outbox: {"service":"Haptics","call":"Play","preset":"Selection"})"));
}

TEST(LazyClientTest, ThreadsAskingAtOnceMakeOneClient) {
  // A race may not show in a single attempt, so the whole start is repeated with a fresh holder
  // each time.
  for (int round = 0; round < 20; ++round) {
    LazyClient<AppMetricaClient> lazy;
    std::atomic<int> made{0};
    std::atomic<bool> go{false};
    // Sized up front so that each thread writes to its own element and the vector is not resized
    // while they run.
    std::vector<AppMetricaClient*> seen(8, nullptr);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < seen.size(); ++i) {
      // The index is captured by value because the loop variable changes while the threads are
      // running; the rest is shared by reference.
      threads.emplace_back([&, i] {
        while (!go.load()) std::this_thread::yield();
        seen[i] = &lazy.Get([&] {
          ++made;
          return std::make_unique<InertAppMetricaClient>();
        });
      });
    }
    // The threads are still held back by the flag here, so nothing can have asked for the client
    // yet.
    EXPECT_FALSE(lazy.IsMade());
    go = true;
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(made.load(), 1);
    // Reading the results needs no lock because the threads have been joined.
    for (AppMetricaClient* client : seen) EXPECT_EQ(client, seen.front());
    EXPECT_TRUE(lazy.IsMade());
  }
}

}  // namespace
}  // namespace platform
