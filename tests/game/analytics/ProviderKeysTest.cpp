/*
 * Checks that no analytics key ends up in anything the providers write. A child process builds a
 * scene with the providers, sends their traffic into one shared outbox file, and returns the
 * outbox lines plus the captured log messages as its facts. The test in the parent process then
 * searches those facts for each key, whole and by prefix, and for the flags that may stand in for
 * the keys. Running the scenario in a child keeps the debug switch and the client factory it sets
 * out of the other tests.
 */
#include <gtest/gtest.h>

#include <memory>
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
using testing::TempFolder;

// Distinctive keys: any part of one in the outbox or the log is a leak.
constexpr const char* kAmplitudeKey = "5f0c3e9a1b7d4c2e8f6a0b1c2d3e4f5a";
constexpr const char* kAppsFlyerKey = "AF-dev-key-q7w8e9r0t1y2";
constexpr const char* kAppsFlyerAppId = "id9988776655";
constexpr const char* kMetricaKey = "metrica-key-1a2b3c4d5e6f";

// Every provider through everything it does, with every log switch on; the
// child hands back every outbox line and every log message.
std::vector<std::string> EverythingWritten() {
  TempFolder folder;
  LogCapture log;
  brevix::BXDebug::SetDebug(true);
  const auto file = folder / platform::Outbox::kFileName;
  auto outbox = std::make_shared<platform::Outbox>(file);
  // The factory is set on the class, not on an instance, so it is in place before the scene
  // creates its AppMetrica provider. It captures the shared outbox, which puts that client's lines
  // in the same file as the others.
  AppmetricaAnalyticsProvider::SetPlatformClientFactory(
      [outbox] { return std::make_unique<platform::LocalAppMetricaClient>(outbox); });
  ContextScene context;
  auto& appsFlyer = context.Add<AppsFlyerAnalyticsProvider>("AppsFlyer");
  testing::SetAuthored(appsFlyer, "key", std::string(kAppsFlyerKey));
  testing::SetAuthored(appsFlyer, "iOSAppId", std::string(kAppsFlyerAppId));
  testing::SetAuthored(appsFlyer, "sendCustomEvents", true);
  appsFlyer.SetClient(std::make_shared<platform::AppsFlyerClient>(outbox));
  auto& metrica = context.Add<AppmetricaAnalyticsProvider>("AppMetrica");
  testing::SetAuthored(metrica, "apiKey", std::string(kMetricaKey));
  testing::SetAuthored(metrica, "logs", true);

  brevix::BXAnalyticsService hub;
  hub.RegisterProvider(std::make_shared<brevix::BXAnalyticsProvider>());
  hub.RegisterProvider(std::make_shared<AmplitudeAnalyticsProvider>(std::make_shared<platform::AmplitudeClient>(outbox),
                                                                    AmplitudeSettings{kAmplitudeKey}));
  // These two belong to the scene and are registered by plain pointer. The hub is declared after
  // the context, so it is destroyed first and does not outlive them.
  hub.RegisterProvider(&appsFlyer);
  hub.RegisterProvider(&metrica);
  hub.Connect(std::nullopt);
  hub.SendCustomAnalyticsEvent(TechnicalAnalyticsEvent("boot", true));
  context.engine.Step();
  context.engine.SetPaused(true);
  context.engine.SetPaused(false);
  platform::Log::Exception(std::runtime_error("boom"));

  // Both sources are read while the folder and the log capture are still in scope.
  std::vector<std::string> written = testing::ReadLines(file);
  for (const std::string& message : log.Messages()) written.push_back(message);
  return written;
}

TEST(ProviderKeysTest, NoKeyReachesTheOutboxOrTheLog) {
  const testing::ChildResult child = testing::RunInChildProcess(EverythingWritten);
  // When the child fails, its first fact, if there is one, is shown as the reason.
  ASSERT_EQ(child.exitCode, 0) << (child.facts.empty() ? "" : child.facts.front());
  ASSERT_GT(child.facts.size(), 20u);  // the scenario did run through
  for (const std::string key : {kAmplitudeKey, kAppsFlyerKey, kAppsFlyerAppId, kMetricaKey}) {
    for (const std::string& written : child.facts) {
      EXPECT_EQ(written.find(key), std::string::npos) << key << " in: " << written;
      // The prefix search also catches a key that was shortened before it was written, as long as
      // ten characters of it survive.
      EXPECT_EQ(written.find(key.substr(0, 10)), std::string::npos) << key << " in part in: " << written;
    }
  }
  // Only whether each key was set goes out.
  for (const char* flag : {R"("apiKeySet":true,"sessionTimeoutSeconds")", R"("devKeySet":true)",
                           R"({"service":"Amplitude","call":"Init","apiKeySet":true})"}) {
    // A flag has to appear in some line exactly as spelled, field order and spacing included. The
    // Amplitude one is a whole JSON object, so an extra field in that line would break the match.
    EXPECT_TRUE(std::ranges::any_of(child.facts, [&](const std::string& line) {
      return line.find(flag) != std::string::npos;
    })) << flag;
  }
}

}  // namespace
}  // namespace game
