/*
 * Checks the remote configuration service against a local JSON file, on simulated time. A request
 * returns a task that finishes during a later turn of the scheduler, so the fixture advances a
 * clock by fixed frames until the task is done. The service needs its calls in order: initialise,
 * sign in, set the environment id, then fetch. After a fetch the values come from that answer,
 * from values kept earlier, or from the caller's defaults, and the origin tells which. The
 * failures covered are being offline, time limits, bad files and calls out of order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "ServicesTestSupport.h"
#include "platform/core/TaskScheduler.h"
#include "platform/services/RemoteConfigService.h"

namespace platform {
namespace {

using testing::LogCapture;
using testing::ReadLines;
using testing::TempFolder;
using testing::WriteFile;
using Json = nlohmann::ordered_json;

// A power of two, which binary floating point holds exactly, so adding up frames brings no
// rounding error into the time checks.
constexpr double kFrame = 1.0 / 64.0;
constexpr const char* kEnvironmentId = "6b2f9c4e-dev";

constexpr const char* kConfiguration = R"({
  "environments": {
    "6b2f9c4e-dev": {
      "entries": {"db_backpack": {"capacity": 12}, "greeting": "hello"},
      "rules": [
        {"conditions": {"appVersion": "0.2.0"}, "entries": {"db_backpack": {"capacity": 20}}},
        {"conditions": {"appVersion": "0.1.0", "cohort": "b"}, "entries": {"greeting": "hi b"}}
      ]
    },
    "other-env": {"entries": {"greeting": "elsewhere"}}
  }
})";

class RemoteConfigServiceTest : public ::testing::Test {
 protected:
  TempFolder folder;
  std::filesystem::path outboxFile = folder / "outbox.jsonl";
  std::filesystem::path configFile = folder / "remote-config.json";
  std::filesystem::path cacheFile = folder / "remote-config-cache.json";
  // Depends on the folder and the path above, so it must stay declared after them.
  std::shared_ptr<Outbox> outbox = std::make_shared<Outbox>(outboxFile);
  bool online = true;
  TaskScheduler scheduler;
  double now = 0.0;
  LogCapture log;

  // The file is written before a test body creates its service.
  RemoteConfigServiceTest() { WriteFile(configFile, kConfiguration); }

  RemoteConfigSettings Settings(double responseDelay = 0.0) {
    RemoteConfigSettings settings;
    settings.configFile = configFile;
    settings.cacheFile = cacheFile;
    settings.responseDelaySeconds = responseDelay;
    settings.requestTimeLimitSeconds = 5.0;
    // Reads the fixture's flag at the time of the call, so a test can go offline after the service
    // has been built.
    settings.isOnline = [this] { return online; };
    return settings;
  }

  // Main-loop turns until the task is done, at most `maxSeconds` of game time.
  template <class T>
  void RunUntilDone(const Task<T>& task, double maxSeconds = 30.0) {
    // The limit counts from the present simulated time, not from zero, so several waits can follow
    // each other within one test.
    const double end = now + maxSeconds;
    while (!task.IsDone() && now < end) {
      // Time moves before the continuations run, so a task that is not done yet gets at least one
      // turn. The default limit of 30 seconds amounts to 1920 turns, which pass without real
      // waiting.
      now += kFrame;
      scheduler.RunContinuations(now);
    }
  }

  // Initialised and signed in, with the environment id set.
  void Prepare(RemoteConfigService& service, std::string environmentName = "dev") {
    Task<> init = service.InitializeAsync(std::move(environmentName));
    RunUntilDone(init);
    // Result throws what the task failed with, so a broken preparation stops the test here instead
    // of confusing it later.
    init.Result();
    // However slow the stand-in is made, the sign-in waits for it.
    Task<> signIn = service.SignInAnonymouslyAsync(1000.0);
    // The limit is raised as well, because some tests delay the answer by 60 seconds and the
    // default of 30 would give up too soon.
    RunUntilDone(signIn, 1000.0);
    signIn.Result();
    service.SetEnvironmentId(kEnvironmentId);
  }

  FetchResult Fetch(RemoteConfigService& service, std::string appVersion = "0.1.0", Json user = Json::object()) {
    Task<FetchResult> fetch = service.FetchConfigsAsync(std::move(user), Json{{"appVersion", appVersion}});
    RunUntilDone(fetch);
    // Reports a fetch that is still pending when the waiting ends, before its result is asked for.
    EXPECT_TRUE(fetch.IsDone());
    return fetch.Result();
  }
};

TEST_F(RemoteConfigServiceTest, FetchesTheEnvironmentsEntriesFromTheLocalFile) {
  RemoteConfigService service(Settings(), outbox);
  EXPECT_EQ(service.Origin(), ConfigOrigin::Default);
  Prepare(service);
  EXPECT_TRUE(service.IsInitialized());
  EXPECT_EQ(service.EnvironmentName(), "dev");
  EXPECT_TRUE(service.IsSignedIn());
  // Only the length is checked, not the content.
  EXPECT_EQ(service.PlayerId().size(), 32u);

  const FetchResult result = Fetch(service);
  EXPECT_EQ(result.status, FetchStatus::Fetched) << result.message;
  EXPECT_EQ(service.Origin(), ConfigOrigin::Remote);
  EXPECT_EQ(service.GetJson("db_backpack", "{}"), R"({"capacity":12})");
  // Values come back as JSON text, so a string keeps its quotes.
  EXPECT_EQ(service.GetJson("greeting", "{}"), R"("hello")");
  // A key that the configuration lacks yields the default given by the caller.
  EXPECT_EQ(service.GetJson("db_tasks", "{}"), "{}");
  EXPECT_TRUE(service.HasKey("greeting"));
  EXPECT_FALSE(service.HasKey("db_tasks"));

  const auto lines = ReadLines(outboxFile);
  // One line each for the initialisation, the sign-in and the fetch. Setting the environment id
  // writes none and appears only as a flag.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], R"({"service":"Services","call":"Initialize","environment":"dev"})");
  EXPECT_EQ(lines[1], R"({"service":"Authentication","call":"SignInAnonymously"})");
  EXPECT_EQ(lines[2], R"({"service":"RemoteConfig","call":"FetchConfigs","environment":"dev","environmentIdSet":true,)"
                      R"("userAttributes":{},"appAttributes":{"appVersion":"0.1.0"}})");
}

TEST_F(RemoteConfigServiceTest, RulesApplyByTheAppAndUserAttributes) {
  RemoteConfigService service(Settings(), outbox);
  Prepare(service);
  ASSERT_EQ(Fetch(service, "0.2.0").status, FetchStatus::Fetched);
  EXPECT_EQ(service.GetJson("db_backpack", "{}"), R"({"capacity":20})");
  EXPECT_EQ(service.GetJson("greeting", "{}"), R"("hello")");

  // The fetch replaces the earlier values as a whole: the capacity of 20 from the first rule must
  // not linger.
  ASSERT_EQ(Fetch(service, "0.1.0", Json{{"cohort", "b"}}).status, FetchStatus::Fetched);
  EXPECT_EQ(service.GetJson("db_backpack", "{}"), R"({"capacity":12})") << "the values of the newer fetch";
  EXPECT_EQ(service.GetJson("greeting", "{}"), R"("hi b")");
}

TEST_F(RemoteConfigServiceTest, AnswersComeOnALaterTurnAfterTheDelay) {
  RemoteConfigService service(Settings(1.0), outbox);
  Prepare(service);
  const double start = now;
  Task<FetchResult> fetch = service.FetchConfigsAsync(Json::object(), Json{{"appVersion", "0.1.0"}});
  // The task must not finish inside the call itself, so callers can count on the answer coming in
  // a later turn.
  EXPECT_FALSE(fetch.IsDone());
  RunUntilDone(fetch);
  ASSERT_TRUE(fetch.IsDone());
  EXPECT_EQ(fetch.Result().status, FetchStatus::Fetched);
  EXPECT_GE(now - start, 1.0);
  // The answer may come up to two frames late, since time moves in whole frames: below 1.03125
  // seconds here.
  EXPECT_LT(now - start, 1.0 + 2 * kFrame);
}

TEST_F(RemoteConfigServiceTest, OfflineTheFetchIsSkippedAndNothingIsSent) {
  RemoteConfigService service(Settings(), outbox);
  Prepare(service);
  // Going offline only after the preparation is needed because the sign-in fails without a
  // connection.
  online = false;
  EXPECT_FALSE(service.IsOnline());
  const FetchResult result = Fetch(service);
  EXPECT_EQ(result.status, FetchStatus::Skipped);
  EXPECT_EQ(service.Origin(), ConfigOrigin::Default);
  EXPECT_EQ(service.GetJson("greeting", "{}"), "{}");
  // The two lines come from the initialisation and the sign-in.
  EXPECT_EQ(ReadLines(outboxFile).size(), 2u) << "no fetch line";
}

TEST_F(RemoteConfigServiceTest, WithoutAConfigurationFileTheFetchIsSkipped) {
  RemoteConfigSettings settings = Settings();
  // Having no file configured at all counts as skipped, while a configured file that is missing
  // counts as a failure.
  settings.configFile.reset();
  RemoteConfigService service(settings, outbox);
  Prepare(service);
  EXPECT_EQ(Fetch(service).status, FetchStatus::Skipped);
  EXPECT_EQ(service.Origin(), ConfigOrigin::Default);
}

TEST_F(RemoteConfigServiceTest, OfflineSignInFails) {
  RemoteConfigService service(Settings(), outbox);
  Task<> init = service.InitializeAsync("production");
  RunUntilDone(init);
  online = false;
  Task<> signIn = service.SignInAnonymouslyAsync();
  RunUntilDone(signIn);
  // The error is kept in the task and thrown when the result is read, not when the call is made.
  EXPECT_THROW(signIn.Result(), ServiceError);
  EXPECT_FALSE(service.IsSignedIn());
}

TEST_F(RemoteConfigServiceTest, AFetchWithoutAnAnswerEndsAtItsTimeLimit) {
  RemoteConfigService slow(Settings(60.0), outbox);
  Prepare(slow);
  const double start = now;
  // The limit of 2 seconds given here takes precedence over the 5 seconds in the settings and ends
  // well before the answer due after 60.
  Task<FetchResult> fetch = slow.FetchConfigsAsync(Json::object(), Json{{"appVersion", "0.1.0"}}, 2.0);
  RunUntilDone(fetch);
  ASSERT_TRUE(fetch.IsDone());
  EXPECT_EQ(fetch.Result().status, FetchStatus::TimedOut);
  EXPECT_GE(now - start, 2.0);
  EXPECT_LT(now - start, 2.0 + 2 * kFrame);
  EXPECT_EQ(slow.Origin(), ConfigOrigin::Default) << "no cache yet";
  EXPECT_EQ(slow.GetJson("greeting", "{}"), "{}");
}

TEST_F(RemoteConfigServiceTest, ASignInWithoutAnAnswerEndsAtItsTimeLimit) {
  RemoteConfigService service(Settings(60.0), outbox);
  Task<> init = service.InitializeAsync("dev");
  RunUntilDone(init);
  const double start = now;
  Task<> signIn = service.SignInAnonymouslyAsync(3.0);
  RunUntilDone(signIn);
  ASSERT_TRUE(signIn.IsDone());
  EXPECT_THROW(signIn.Result(), ServiceError);
  // The bound rules out waiting for the delayed answer, which would take 60 seconds.
  EXPECT_LT(now - start, 3.0 + 2 * kFrame);
  EXPECT_FALSE(service.IsSignedIn());
}

TEST_F(RemoteConfigServiceTest, AFailedFetchFallsBackToTheValuesOfAnEarlierSession) {
  {
    // This service is destroyed at the end of the block, so what the next one finds can only come
    // from the cache file.
    RemoteConfigService earlier(Settings(), outbox);
    Prepare(earlier);
    ASSERT_EQ(Fetch(earlier).status, FetchStatus::Fetched);
  }
  RemoteConfigService slow(Settings(60.0), outbox);
  Prepare(slow);
  Task<FetchResult> fetch = slow.FetchConfigsAsync(Json::object(), Json{{"appVersion", "0.1.0"}}, 1.0);
  // The answer is due after 60 seconds and the limit is 1, so the fetch times out and the cached
  // values take its place.
  RunUntilDone(fetch);
  EXPECT_EQ(fetch.Result().status, FetchStatus::TimedOut);
  EXPECT_EQ(slow.Origin(), ConfigOrigin::Cached);
  EXPECT_EQ(slow.GetJson("greeting", "{}"), R"("hello")");

  RemoteConfigService production(Settings(60.0), outbox);
  // The environment id is the same as before and only the name differs, so the cache has to be
  // matched by name as well.
  Prepare(production, "production");
  Task<FetchResult> other = production.FetchConfigsAsync(Json::object(), Json{{"appVersion", "0.1.0"}}, 1.0);
  RunUntilDone(other);
  EXPECT_EQ(production.Origin(), ConfigOrigin::Default) << "another environment's cache is not used";
}

TEST_F(RemoteConfigServiceTest, AFailedFetchKeepsTheValuesFetchedEarlierInTheSession) {
  RemoteConfigService service(Settings(), outbox);
  Prepare(service);
  ASSERT_EQ(Fetch(service).status, FetchStatus::Fetched);
  // The file breaks only after a good fetch, so the values in memory are what the failed one must
  // leave untouched.
  WriteFile(configFile, "{ not json");
  const FetchResult result = Fetch(service);
  EXPECT_EQ(result.status, FetchStatus::Failed);
  // Not Cached: the values fetched in this session keep their origin when a later fetch fails.
  EXPECT_EQ(service.Origin(), ConfigOrigin::Remote);
  EXPECT_EQ(service.GetJson("greeting", "{}"), R"("hello")");
}

// Configuration files the local service cannot serve, each failing the fetch with its reason.
TEST_F(RemoteConfigServiceTest, EachUnservableFileFailsTheFetch) {
  // Each file is paired with a part of the message it must cause. The number 1e309 is well-formed
  // JSON but too large for a double, and it is refused like a syntax error; the array nested 70000
  // deep must be stopped by the depth limit rather than exhaust the stack.
  const std::pair<std::string, std::string> files[] = {
      {"{ not json", "is not JSON"},
      {R"({"environments":{"6b2f9c4e-dev":{"entries":{"big":1e309}}}})", "is not JSON"},
      {"[1,2]", "has no \"environments\" object"},
      {R"({"environments":[]})", "has no \"environments\" object"},
      {R"({"environments":{"other-env":{}}})", "no environment with the id that was set"},
      {R"({"environments":{"6b2f9c4e-dev":{"entries":[1]}}})", "\"entries\" is not an object"},
      {R"({"environments":{"6b2f9c4e-dev":{"rules":{}}}})", "\"rules\" is not an array"},
      {R"({"environments":{"6b2f9c4e-dev":{"rules":[{"conditions":{}}]}}})", "lacks a \"conditions\" or"},
      {R"({"environments":{"6b2f9c4e-dev":{"entries":{"deep":)" + std::string(70000, '[') + std::string(70000, ']') +
           "}}}}",
       "nests deeper than 256 levels"},
  };
  for (const auto& [contents, reason] : files) {
    SCOPED_TRACE(contents);
    WriteFile(configFile, contents);
    // A new service for each file, so no values or state carry over from the one before.
    RemoteConfigService service(Settings(), outbox);
    Prepare(service);
    const FetchResult result = Fetch(service);
    EXPECT_EQ(result.status, FetchStatus::Failed);
    EXPECT_NE(result.message.find(reason), std::string::npos) << result.message;
    // The reason must be given without revealing the environment id.
    EXPECT_EQ(result.message.find(kEnvironmentId), std::string::npos);
    EXPECT_EQ(service.Origin(), ConfigOrigin::Default);
    ASSERT_EQ(log.Count(LogLevel::Error), 1) << "said as an error";
    EXPECT_TRUE(log.Mentions("Remote configuration " + configFile.string() + " cannot be served: "));
    // Starts the count afresh, so that the check for exactly one error applies to each file
    // separately.
    log.Clear();
  }
  std::filesystem::remove(configFile);
  RemoteConfigService missing(Settings(), outbox);
  Prepare(missing);
  EXPECT_EQ(Fetch(missing).status, FetchStatus::Failed);
}

TEST_F(RemoteConfigServiceTest, RequestsOutOfOrderAreProgrammingErrors) {
  RemoteConfigService service(Settings(), outbox);
  // No scheduler turn is needed for misuse: the task is already done when the call returns and
  // holds the error.
  Task<FetchResult> early = service.FetchConfigsAsync({}, {});
  ASSERT_TRUE(early.IsDone());
  EXPECT_THROW(early.Result(), std::logic_error);
  Task<> signIn = service.SignInAnonymouslyAsync();
  EXPECT_THROW(signIn.Result(), std::logic_error);
  Task<> unnamed = service.InitializeAsync("");
  EXPECT_THROW(unnamed.Result(), std::invalid_argument);

  Task<> init = service.InitializeAsync("dev");
  RunUntilDone(init);
  // From here each step in the order is completed and the next one left out, so each requirement
  // is tested on its own: first the sign-in, then the environment id.
  Task<FetchResult> beforeSignIn = service.FetchConfigsAsync({}, {});
  EXPECT_THROW(beforeSignIn.Result(), std::logic_error);
  Task<> signedIn = service.SignInAnonymouslyAsync();
  RunUntilDone(signedIn);
  Task<FetchResult> withoutId = service.FetchConfigsAsync({}, {});
  EXPECT_THROW(withoutId.Result(), std::logic_error);
  service.SetEnvironmentId(kEnvironmentId);
  // All the steps are complete by now, so the only thing wrong is that the attributes are an array
  // instead of an object.
  Task<FetchResult> badAttributes = service.FetchConfigsAsync(Json::array(), {});
  EXPECT_THROW(badAttributes.Result(), std::invalid_argument);

  // Default settings leave the connectivity check empty, and the constructor refuses them at once
  // instead of failing at the first request.
  EXPECT_THROW(RemoteConfigService(RemoteConfigSettings{}, outbox), std::invalid_argument)
      << "a connectivity check is required";
}

TEST_F(RemoteConfigServiceTest, AFetchOutlivesItsService) {
  std::optional<RemoteConfigService> service(std::in_place, Settings(0.5), outbox);
  Prepare(*service);
  Task<FetchResult> fetch = service->FetchConfigsAsync(Json::object(), Json{{"appVersion", "0.1.0"}});
  // The answer is still half a second away when the service goes, so the pending task must not
  // depend on the service object to finish.
  service.reset();
  RunUntilDone(fetch);
  ASSERT_TRUE(fetch.IsDone());
  EXPECT_EQ(fetch.Result().status, FetchStatus::Fetched);
}

TEST_F(RemoteConfigServiceTest, AnUnreadableCacheIsReportedAndIgnored) {
  WriteFile(cacheFile, "garbage");
  RemoteConfigService slow(Settings(60.0), outbox);
  Prepare(slow);
  Task<FetchResult> fetch = slow.FetchConfigsAsync(Json::object(), Json::object(), 1.0);
  // The time-out sends the service to its cache, where it finds text that is not JSON and falls
  // back to the defaults with one warning.
  RunUntilDone(fetch);
  EXPECT_EQ(fetch.Result().status, FetchStatus::TimedOut);
  EXPECT_EQ(slow.Origin(), ConfigOrigin::Default);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

}  // namespace
}  // namespace platform
