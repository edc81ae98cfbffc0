/*
 * Checks what the Amplitude, AppsFlyer and AppMetrica providers do on connecting, alone and
 * together behind the analytics service. The tests give providers clients that write to an outbox
 * file, connect them, and compare the recorded lines or the log with the expected text, so the
 * order of calls counts. The debug switch is shared by the whole process, and the fixture turns it
 * on again after each of its tests. The boot scenarios run in child processes because the
 * AppMetrica client, once made, stays for the life of its process.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "AnalyticsTestSupport.h"
#include "framework/core/analytics/BXAnalyticsProvider.h"
#include "framework/core/analytics/BXAnalyticsService.h"
#include "framework/core/context/BXDebug.h"
#include "game/analytics/AmplitudeAnalyticsProvider.h"
#include "game/analytics/AppmetricaAnalyticsProvider.h"
#include "game/analytics/AppsFlyerAnalyticsProvider.h"
#include "game/analytics/TechnicalAnalyticsEvent.h"
#include "platform/services/Outbox.h"

namespace game {
namespace {

using testing::ContextScene;
using testing::LogCapture;
using testing::ReadLines;
using testing::TempFolder;

class ProviderConnectTest : public ::testing::Test {
 protected:
  // The quiet AppsFlyer rows turn the debug log off. Restoring it in the destructor works even
  // when an assertion ends a test early, so no later test inherits the setting.
  ~ProviderConnectTest() override { brevix::BXDebug::SetDebug(true); }

  // The file path needs the folder and the outbox needs the path, so this order must stay. Clients
  // share the outbox by pointer, which lets several write into one file.
  TempFolder folder;
  LogCapture log;
  std::filesystem::path file = folder / platform::Outbox::kFileName;
  std::shared_ptr<platform::Outbox> outbox = std::make_shared<platform::Outbox>(file);
};

TEST_F(ProviderConnectTest, AmplitudeSwitchesItsLoggingOnThenInitialises) {
  auto client = std::make_shared<platform::AmplitudeClient>(outbox);
  AmplitudeAnalyticsProvider amplitude(client, {"0123456789abcdef0123456789abcdef"});
  amplitude.Connect("player-7");  // the user id is not passed on
  // The whole file is compared, so this also shows that constructing the provider writes nothing.
  // Logging must be switched on before Init, and the key itself is not recorded, only that one was
  // set.
  EXPECT_EQ(ReadLines(file), (std::vector<std::string>{
                                 R"({"service":"Amplitude","call":"SetLogging","enabled":true})",
                                 R"({"service":"Amplitude","call":"Init","apiKeySet":true})",
                             }));
  EXPECT_TRUE(client->IsLogging());
  EXPECT_TRUE(client->IsInitialized());
}

// Amplitude refuses a missing client in its constructor, so a provider that exists has one.
// AppsFlyer is made by the scene and gets its client later, so it can only fail on connecting.
TEST_F(ProviderConnectTest, AmplitudeNeedsAClient) {
  EXPECT_THROW(AmplitudeAnalyticsProvider(nullptr, {"0123456789abcdef0123456789abcdef"}), std::invalid_argument);
}

// One combination of the two switches. The expected calls depend on debug alone; sendCustomEvents
// varies to show that it has no effect on connecting.
struct AppsFlyerConnectCase {
  std::string label;
  bool debug;
  bool sendCustomEvents;
};

// GoogleTest finds this by argument-dependent lookup and prints the label for a row, where it
// would otherwise dump the bytes of the struct.
void PrintTo(const AppsFlyerConnectCase& row, std::ostream* out) { *out << row.label; }

// Takes the parameter interface separately because the fixture base is a plain Test, without
// parameters of its own.
class AppsFlyerConnectTest : public ProviderConnectTest, public ::testing::WithParamInterface<AppsFlyerConnectCase> {};

// Whatever the switches, the client is initialised (no iOS app id off iOS) and started;
// its debug mode, and with it the conversion callback's log line, follows the debug log.
TEST_P(AppsFlyerConnectTest, InitialisesAndStartsTheClient) {
  const AppsFlyerConnectCase& row = GetParam();
  // Must come before Connect, which reads the switch to choose the client's debug mode.
  brevix::BXDebug::SetDebug(row.debug);
  ContextScene context;
  auto& appsFlyer = context.Add<AppsFlyerAnalyticsProvider>("AppsFlyer");
  testing::SetAuthored(appsFlyer, "key", std::string("dev-key"));
  // A filled-in id makes the check meaningful: the empty appId in the InitSDK line then shows that
  // it was held back, not that it was never set.
  testing::SetAuthored(appsFlyer, "iOSAppId", std::string("id1234567"));
  testing::SetAuthored(appsFlyer, "sendCustomEvents", row.sendCustomEvents);
  auto client = std::make_shared<platform::AppsFlyerClient>(outbox);
  appsFlyer.SetClient(client);

  appsFlyer.Connect(std::nullopt);

  const std::string debug = row.debug ? "true" : "false";
  // Debug mode is set before the SDK is initialised, and starting comes last. With debug off only
  // the first line changes, to "enabled":false.
  EXPECT_EQ(ReadLines(file), (std::vector<std::string>{
                                 R"({"service":"AppsFlyer","call":"SetIsDebug","enabled":)" + debug + "}",
                                 R"({"service":"AppsFlyer","call":"InitSDK","devKeySet":true,"appId":""})",
                                 R"({"service":"AppsFlyer","call":"StartSDK"})",
                             }));
  EXPECT_TRUE(client->IsStarted());
  // Compared with the switch in both directions: the conversion line must be in the log with debug
  // on and absent with it off, although the client is started either way.
  EXPECT_EQ(log.Mentions(R"(AppsFlyer: onConversionDataSuccess {"af_status":"Organic"})"), row.debug);
}

// All four combinations of two switches. The labels become test names, so they must be unique and
// keep to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Switches, AppsFlyerConnectTest,
                         ::testing::Values(AppsFlyerConnectCase{"debug_custom_events", true, true},
                                           AppsFlyerConnectCase{"debug_no_custom_events", true, false},
                                           AppsFlyerConnectCase{"quiet_custom_events", false, true},
                                           AppsFlyerConnectCase{"quiet_no_custom_events", false, false}),
                         [](const auto& info) { return info.param.label; });

TEST_F(ProviderConnectTest, AppsFlyerWithoutAClientFailsToConnectAndDropsEvents) {
  ContextScene context;
  auto& appsFlyer = context.Add<AppsFlyerAnalyticsProvider>("AppsFlyer");
  // Custom events are on, so the drop seen below comes from the missing client and not from this
  // switch, which would also stop the event.
  testing::SetAuthored(appsFlyer, "sendCustomEvents", true);
  EXPECT_THROW(appsFlyer.Connect(std::nullopt), std::logic_error);
  // Sending is more lenient than connecting: without a client the event is dropped with a log
  // line, so a failed connection does not make every later event throw.
  EXPECT_NO_THROW(appsFlyer.SendCustomAnalyticsEvent(TechnicalAnalyticsEvent("boot", true)));
  EXPECT_TRUE(log.Mentions("event dropped, the provider has no client"));
  EXPECT_TRUE(ReadLines(file).empty());
}

TEST_F(ProviderConnectTest, AppsFlyerCallbacksWriteTheirNameAndText) {
  brevix::BXDebug::SetDebug(true);
  ContextScene context;
  auto& appsFlyer = context.Add<AppsFlyerAnalyticsProvider>("AppsFlyer");
  appsFlyer.SetClient(std::make_shared<platform::AppsFlyerClient>(outbox));
  appsFlyer.Connect(std::nullopt);

  // The callbacks are called directly, as the client would call them. Each must log its own name
  // followed by the text it was given, so "no network" ends up behind onConversionDataFail.
  appsFlyer.onConversionDataFail("no network");
  appsFlyer.onAppOpenAttribution("deep link");
  appsFlyer.onAppOpenAttributionFailure("bad link");
  for (const char* line : {"AppsFlyer: onConversionDataFail no network", "AppsFlyer: onAppOpenAttribution deep link",
                           "AppsFlyer: onAppOpenAttributionFailure bad link"}) {
    EXPECT_TRUE(log.Mentions(line)) << line;
  }
}

// The client keeps the callbacks; once the provider is gone they must not reach it.
TEST_F(ProviderConnectTest, AppsFlyerCallbacksAfterTheProviderIsGoneDoNothing) {
  brevix::BXDebug::SetDebug(true);
  ContextScene context;
  auto& appsFlyer = context.Add<AppsFlyerAnalyticsProvider>("AppsFlyer");
  // The test keeps its own share of the client, so the client is still there to call back after
  // the provider has been destroyed.
  auto client = std::make_shared<platform::AppsFlyerClient>(outbox);
  appsFlyer.SetClient(client);
  appsFlyer.Connect(std::nullopt);
  context.engine.Destroy(appsFlyer.GetGameObject());
  context.engine.Step();

  // Connecting started the client, which reported the conversion data once while the provider was
  // alive. That gives the one line counted here.
  const auto before = std::ranges::count_if(log.Messages(), [](const std::string& message) {
    return message.starts_with("AppsFlyer: onConversionDataSuccess");
  });
  client->StartSDK();  // reports the conversion data again
  // This is the total again, not the increase, so 1 means that the second start added no line.
  const auto after = std::ranges::count_if(log.Messages(), [](const std::string& message) {
    return message.starts_with("AppsFlyer: onConversionDataSuccess");
  });
  EXPECT_EQ(before, 1);
  EXPECT_EQ(after, 1);
}

// Follows the lookup through its states: null with no provider, null with only an inactive one,
// then first, still first while cached, then the reactivated one, and at last second.
TEST(AppsFlyerInstanceObjectTest, FindsTheFirstActiveProviderAndKeepsItWhileItLives) {
  LogCapture log;
  ContextScene context;
  EXPECT_EQ(AppsFlyerAnalyticsProvider::InstanceObject(context.engine), nullptr);
  platform::GameObject& hidden = context.engine.CreateGameObject("Hidden", &context.scene);
  auto& inactive = hidden.AddBehaviour<AppsFlyerAnalyticsProvider>();
  hidden.SetActive(false);
  EXPECT_EQ(AppsFlyerAnalyticsProvider::InstanceObject(context.engine), nullptr);

  platform::GameObject& services = context.engine.CreateGameObject("Services", &context.scene);
  // Placed below a parent, so the search has to go down the hierarchy and not stop at root
  // objects.
  platform::GameObject& child = context.engine.CreateGameObject("AppsFlyer", services);
  auto& first = child.AddBehaviour<AppsFlyerAnalyticsProvider>();
  EXPECT_EQ(AppsFlyerAnalyticsProvider::InstanceObject(context.engine), &first);

  platform::Scene& later = context.engine.CreateScene("Assets/Scenes/Later.scene");
  auto& second = context.engine.CreateGameObject("AppsFlyer", &later).AddBehaviour<AppsFlyerAnalyticsProvider>();
  hidden.SetActive(true);  // now first in its scene, but the cache holds
  EXPECT_EQ(AppsFlyerAnalyticsProvider::InstanceObject(context.engine), &first);

  // Destroying the cached provider forces a new search. The variable called inactive refers to a
  // provider that is active by now, and its scene comes before the later one, so it is found ahead
  // of second.
  context.engine.Destroy(child);
  context.engine.Step();
  EXPECT_EQ(AppsFlyerAnalyticsProvider::InstanceObject(context.engine), &inactive);
  context.engine.Destroy(hidden);
  context.engine.Step();
  EXPECT_EQ(AppsFlyerAnalyticsProvider::InstanceObject(context.engine), &second);

  // The class-wide cache serves only the engine its instance lives on, and
  // an engine made later (the one that lives now) is not searched instead.
  ContextScene other;
  EXPECT_EQ(AppsFlyerAnalyticsProvider::InstanceObject(other.engine), nullptr);
  EXPECT_EQ(AppsFlyerAnalyticsProvider::InstanceObject(context.engine), &second);
}

// The composition root's road: the log provider, Amplitude, and the two scene
// providers found in the scene (an absent one registered as none), connected
// with no user id; then a technical event.
std::vector<std::string> BootAndSendTechnical(bool withAppsFlyer) {
  TempFolder folder;
  LogCapture log;
  // The AppsFlyer debug line expected by the boot test is true because of this call, which
  // therefore has to come before the connection.
  brevix::BXDebug::SetDebug(true);
  const auto file = folder / platform::Outbox::kFileName;
  auto outbox = std::make_shared<platform::Outbox>(file);
  // Installed before the providers connect, because a factory given after the client exists is not
  // used.
  AppmetricaAnalyticsProvider::SetPlatformClientFactory(
      [outbox] { return std::make_unique<platform::LocalAppMetricaClient>(outbox); });
  ContextScene context;
  if (withAppsFlyer) {
    auto& appsFlyer = context.Add<AppsFlyerAnalyticsProvider>("AppsFlyer");
    testing::SetAuthored(appsFlyer, "key", std::string("dev-key"));
    testing::SetAuthored(appsFlyer, "sendCustomEvents", true);
    appsFlyer.SetClient(std::make_shared<platform::AppsFlyerClient>(outbox));
  }
  // No authored values are set here, so the Activate line in the boot test shows the provider's
  // defaults, such as a timeout of 10 and no key.
  context.Add<AppmetricaAnalyticsProvider>("AppMetrica");

  brevix::BXAnalyticsService hub;
  hub.RegisterProvider(std::make_shared<brevix::BXAnalyticsProvider>());
  hub.RegisterProvider(std::make_shared<AmplitudeAnalyticsProvider>(
      std::make_shared<platform::AmplitudeClient>(outbox), AmplitudeSettings{"0123456789abcdef0123456789abcdef"}));
  // Without AppsFlyer in the scene the lookup gives null, and the service must accept that
  // registration and carry on with the rest.
  hub.RegisterProvider(AppsFlyerAnalyticsProvider::InstanceObject(context.engine));
  hub.RegisterProvider(AppmetricaAnalyticsProvider::InstanceObject(context.engine));
  hub.Connect(std::nullopt);
  hub.SendCustomAnalyticsEvent(TechnicalAnalyticsEvent("boot", false));

  // The log shows both the log provider's lines and every outbox line, in the order written.
  std::vector<std::string> seen;
  // The outbox repeats its lines in the log, which puts them in one sequence with those of the log
  // provider. The outbox file alone could not show how the two interleave.
  for (const std::string& message : log.Messages()) {
    if (message.starts_with("[ANALYTICS]") || message.starts_with("Outbox: ")) seen.push_back(message);
  }
  return seen;
}

// The service finishes connecting every provider before the event goes out, and both passes follow
// the registration order. The false flag arrives as the number 0, but as the text "0" at
// AppsFlyer.
TEST(AnalyticsBootTest, ATechnicalEventReachesEveryProviderInRegistrationOrder) {
  const testing::ChildResult child = testing::RunInChildProcess([] { return BootAndSendTechnical(true); });
  EXPECT_EQ(child.exitCode, 0);
  EXPECT_EQ(
      child.facts,
      (std::vector<std::string>{
          "[ANALYTICS] - EVENT <color=yellow>CONNECTED</color>",
          R"(Outbox: {"service":"Amplitude","call":"SetLogging","enabled":true})",
          R"(Outbox: {"service":"Amplitude","call":"Init","apiKeySet":true})",
          R"(Outbox: {"service":"AppsFlyer","call":"SetIsDebug","enabled":true})",
          R"(Outbox: {"service":"AppsFlyer","call":"InitSDK","devKeySet":true,"appId":""})",
          R"(Outbox: {"service":"AppsFlyer","call":"StartSDK"})",
          R"(Outbox: {"service":"AppMetrica","call":"Activate","apiKeySet":false,"sessionTimeoutSeconds":10,"logs":false,"handleFirstActivationAsUpdate":false,"statisticsSending":true,"locationTracking":false})",
          R"(Outbox: {"service":"AppMetrica","call":"ResumeSession"})",
          "[ANALYTICS] - EVENT <color=yellow>technical</color> SENT\nstep_name - boot\nfirst_start - 0",
          R"(Outbox: {"service":"Amplitude","call":"LogEvent","event":"technical","properties":{"step_name":"boot","first_start":0}})",
          R"(Outbox: {"service":"AppsFlyer","call":"SendEvent","event":"technical","values":{"step_name":"boot","first_start":"0"}})",
          R"(Outbox: {"service":"AppMetrica","call":"ReportEvent","event":"technical","parameters":{"step_name":"boot","first_start":0}})",
          R"(Outbox: {"service":"AppMetrica","call":"SendEventsBuffer"})",
      }));
}

TEST(AnalyticsBootTest, AProviderMissingFromTheSceneIsSkipped) {
  const testing::ChildResult child = testing::RunInChildProcess([] { return BootAndSendTechnical(false); });
  EXPECT_EQ(child.exitCode, 0);
  EXPECT_TRUE(std::ranges::none_of(
      child.facts, [](const std::string& line) { return line.find("AppsFlyer") != std::string::npos; }));
  // An empty list would satisfy the check above, so this one proves that the boot ran to its end.
  // AppMetrica is registered after the gap, so its last line shows that the service went past it.
  EXPECT_NE(std::ranges::find(child.facts, R"(Outbox: {"service":"AppMetrica","call":"SendEventsBuffer"})"),
            child.facts.end());
}

}  // namespace
}  // namespace game
