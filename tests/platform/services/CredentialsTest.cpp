/*
 * Feeds recognisable keys to the service clients and then searches the places where they could
 * surface. The clients share one outbox and run in an inner scope, through early calls, normal use
 * and a failing fetch. Afterwards the outbox file, the remote configuration cache and the captured
 * log are searched for each key. The closing check on the flags makes sure that the keys did reach
 * the clients, so the absence of a key means something.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ServicesTestSupport.h"
#include "platform/core/TaskScheduler.h"
#include "platform/services/AmplitudeClient.h"
#include "platform/services/AppMetricaClient.h"
#include "platform/services/AppsFlyerClient.h"
#include "platform/services/FacebookPlatform.h"
#include "platform/services/Outbox.h"
#include "platform/services/RemoteConfigService.h"

namespace platform {
namespace {

using testing::LogCapture;
using testing::ReadFile;
using testing::TempFolder;
using testing::WriteFile;

// Keys of outside services as a build would hand them over. Each is
// distinctive, so finding any part of one in the outbox or the log is a leak.
const std::vector<std::string> kSecrets = {
    "a1b2c3d4e5f60718293a4b5c6d7e8f90",     // Amplitude API key
    "AF-dev-key-9f8e7d6c5b4a",              // AppsFlyer developer key
    "metrica-api-key-0c1d2e3f",             // AppMetrica API key
    "fb-app-id-55501234",                   // Facebook app id
    "fb-client-token-77aa88bb",             // Facebook client token
    "remote-environment-id-6b2f9c4e-7d1a",  // remote configuration environment id
};

// Every client, driven through its calls (the misused ones too), with the keys above.
TEST(CredentialsTest, NoKeyEverReachesTheOutboxOrTheLog) {
  TempFolder folder;
  const auto outboxFile = folder / "outbox.jsonl";
  const auto configFile = folder / "remote-config.json";
  // The environment id is itself a key in this file, so the service has to handle it in order to
  // find the entries.
  WriteFile(configFile, R"({"environments":{")" + kSecrets[5] + R"(":{"entries":{"db":{"price":3}}}}})");
  LogCapture log;
  {
    auto outbox = std::make_shared<Outbox>(outboxFile);

    AmplitudeClient amplitude(outbox);
    // Early calls like this one take the warning path, whose text is also searched for keys.
    amplitude.LogEvent("before_init");
    amplitude.SetLogging(true);
    amplitude.Init(kSecrets[0]);
    amplitude.LogEvent("technical", nlohmann::ordered_json{{"step_name", "boot"}});

    AppsFlyerClient appsFlyer(outbox);
    appsFlyer.SendEvent("before_init", {});
    appsFlyer.SetIsDebug(true);
    appsFlyer.InitSDK(kSecrets[1], "", {});
    appsFlyer.StartSDK();
    appsFlyer.SendEvent("technical", {{"step_name", "boot"}});

    LocalAppMetricaClient metrica(outbox);
    metrica.ReportEvent("before_activation");
    AppMetricaConfig config;
    config.apiKey = kSecrets[2];
    // Switches on the client's own logging, so that those messages are part of the search as well.
    config.logs = true;
    metrica.Activate(config);
    metrica.ReportEvent("technical");
    metrica.SendEventsBuffer();

    FacebookPlatform facebook(outbox, {kSecrets[3], kSecrets[4]});
    facebook.ActivateApp();
    facebook.Init([&] { facebook.ActivateApp(); });

    TaskScheduler scheduler;
    RemoteConfigSettings settings;
    settings.configFile = configFile;
    settings.cacheFile = folder / "remote-config-cache.json";
    settings.isOnline = [] { return true; };
    RemoteConfigService remote(settings, outbox);
    Task<> init = remote.InitializeAsync("dev");
    Task<> signIn = remote.SignInAnonymouslyAsync();
    // The times passed to the scheduler rise from call to call, 0.1 then 0.2 then 0.3, and each
    // turn lets the requests started before it finish.
    scheduler.RunContinuations(0.1);
    remote.SetEnvironmentId(kSecrets[5]);
    Task<FetchResult> fetch =
        remote.FetchConfigsAsync(nlohmann::ordered_json::object(), nlohmann::ordered_json{{"appVersion", "0.1.0"}});
    scheduler.RunContinuations(0.2);
    ASSERT_TRUE(fetch.IsDone());
    EXPECT_EQ(fetch.Result().status, FetchStatus::Fetched);
    // The file has no environment with this id, so the next fetch fails and produces an error
    // message that can be examined.
    remote.SetEnvironmentId("another-id");
    Task<FetchResult> failed = remote.FetchConfigsAsync({}, {});
    scheduler.RunContinuations(0.3);
    ASSERT_TRUE(failed.IsDone());
    EXPECT_EQ(failed.Result().status, FetchStatus::Failed);
    // The message must not carry the id of the environment that was used before, even though the
    // file still contains it.
    EXPECT_EQ(failed.Result().message.find(kSecrets[5]), std::string::npos);
  }

  const std::string outbox = ReadFile(outboxFile);
  const std::string cache = ReadFile(folder / "remote-config-cache.json");
  // An empty file would pass the search for keys without proving anything, so both files must have
  // content first.
  ASSERT_FALSE(outbox.empty());
  ASSERT_FALSE(cache.empty());
  for (const std::string& secret : kSecrets) {
    SCOPED_TRACE(secret);
    EXPECT_EQ(outbox.find(secret), std::string::npos);
    EXPECT_EQ(cache.find(secret), std::string::npos);
    EXPECT_FALSE(log.Mentions(secret));
  }
  // A flag that is true shows that its client received a key that was not empty.
  for (const char* flag : {R"("apiKeySet":true)", R"("devKeySet":true)", R"("appIdSet":true)",
                           R"("clientTokenSet":true)", R"("environmentIdSet":true)"}) {
    EXPECT_NE(outbox.find(flag), std::string::npos) << flag;
  }
}

}  // namespace
}  // namespace platform
