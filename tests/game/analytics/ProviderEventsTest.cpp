/*
 * Checks how a custom analytics event is written for each service. A table pairs a provider setup
 * and an event builder with the lines expected in the outbox, and one parameterised test runs the
 * rows. For each row a child process connects the provider, marks the length of the file, sends
 * the event and returns what was added after the mark.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "AnalyticsTestSupport.h"
#include "framework/core/context/BXDebug.h"
#include "game/analytics/AmplitudeAnalyticsProvider.h"
#include "game/analytics/AppmetricaAnalyticsProvider.h"
#include "game/analytics/AppsFlyerAnalyticsProvider.h"
#include "game/analytics/TechnicalAnalyticsEvent.h"
#include "platform/services/Outbox.h"

namespace game {
namespace {

using brevix::BXAnalyticsEventParameterTypes;
using brevix::BXCustomAnalyticsEvent;
using testing::ContextScene;
using testing::NamedEvent;
using testing::TempFolder;

// The third value is not another service but the AppsFlyer provider with its custom events
// switched off.
enum class Provider { Amplitude, AppsFlyer, AppsFlyerWithoutCustomEvents, AppMetrica };

struct SendCase {
  std::string label;
  Provider provider;
  // A builder instead of an event, because GoogleTest copies the rows and a unique_ptr cannot be
  // copied. The event is thus made anew when the row runs.
  std::function<std::unique_ptr<BXCustomAnalyticsEvent>()> make;
  std::vector<std::string> lines;  // what the send adds to the outbox, after the connection's lines
};

void PrintTo(const SendCase& row, std::ostream* out) { *out << row.label; }

std::unique_ptr<BXCustomAnalyticsEvent> Technical(bool firstStart) {
  return std::make_unique<TechnicalAnalyticsEvent>("boot", firstStart);
}
// No parameters, and a space in the name.
std::unique_ptr<BXCustomAnalyticsEvent> Bare() {
  return std::make_unique<NamedEvent>("level up", std::vector<brevix::BXAnalyticsParameter>{});
}
// Every value type, and a name given twice (a map keeps the first place and the later value).
std::unique_ptr<BXCustomAnalyticsEvent> Mixed() {
  // The second "count" comes after "who" on purpose. Keeping the first place gives share, count,
  // who with count at 4; moving the name to the end or keeping -3 would show in the expected line.
  return std::make_unique<NamedEvent>("mixed", std::vector<brevix::BXAnalyticsParameter>{
                                                   {BXAnalyticsEventParameterTypes::Double, "share", 0.5},
                                                   {BXAnalyticsEventParameterTypes::Long, "count", std::int64_t{-3}},
                                                   {BXAnalyticsEventParameterTypes::String, "who", std::string("a b")},
                                                   {BXAnalyticsEventParameterTypes::Long, "count", std::int64_t{4}},
                                               });
}

// The rows show where the services differ. For "level up" all write level_up, but AppsFlyer keeps
// an empty values object where the other two leave the field out. AppsFlyer gets its numbers as
// text, "0.5" and "4", while the others get plain numbers. AppMetrica adds a SendEventsBuffer line
// after every event.
const std::vector<SendCase> kSends = {
    {"amplitude_technical",
     Provider::Amplitude,
     [] { return Technical(true); },
     {R"({"service":"Amplitude","call":"LogEvent","event":"technical","properties":{"step_name":"boot","first_start":1}})"}},
    {"amplitude_without_parameters",
     Provider::Amplitude,
     Bare,
     {R"({"service":"Amplitude","call":"LogEvent","event":"level_up"})"}},
    {"amplitude_mixed_values",
     Provider::Amplitude,
     Mixed,
     {R"({"service":"Amplitude","call":"LogEvent","event":"mixed","properties":{"share":0.5,"count":4,"who":"a b"}})"}},
    {"appsflyer_technical_first_start",
     Provider::AppsFlyer,
     [] { return Technical(true); },
     {R"({"service":"AppsFlyer","call":"SendEvent","event":"technical","values":{"step_name":"boot","first_start":"1"}})"}},
    {"appsflyer_technical_later_start",
     Provider::AppsFlyer,
     [] { return Technical(false); },
     {R"({"service":"AppsFlyer","call":"SendEvent","event":"technical","values":{"step_name":"boot","first_start":"0"}})"}},
    {"appsflyer_without_parameters",
     Provider::AppsFlyer,
     Bare,
     {R"({"service":"AppsFlyer","call":"SendEvent","event":"level_up","values":{}})"}},
    {"appsflyer_mixed_values",
     Provider::AppsFlyer,
     Mixed,
     {R"({"service":"AppsFlyer","call":"SendEvent","event":"mixed","values":{"share":"0.5","count":"4","who":"a b"}})"}},
    {"appsflyer_custom_events_off", Provider::AppsFlyerWithoutCustomEvents, [] { return Technical(true); }, {}},
    {"appsflyer_custom_events_off_without_parameters", Provider::AppsFlyerWithoutCustomEvents, Bare, {}},
    {"appmetrica_technical",
     Provider::AppMetrica,
     [] { return Technical(true); },
     {R"({"service":"AppMetrica","call":"ReportEvent","event":"technical","parameters":{"step_name":"boot","first_start":1}})",
      R"({"service":"AppMetrica","call":"SendEventsBuffer"})"}},
    {"appmetrica_without_parameters",
     Provider::AppMetrica,
     Bare,
     {R"({"service":"AppMetrica","call":"ReportEvent","event":"level_up"})",
      R"({"service":"AppMetrica","call":"SendEventsBuffer"})"}},
    {"appmetrica_mixed_values",
     Provider::AppMetrica,
     Mixed,
     {R"({"service":"AppMetrica","call":"ReportEvent","event":"mixed","parameters":{"share":0.5,"count":4,"who":"a b"}})",
      R"({"service":"AppMetrica","call":"SendEventsBuffer"})"}},
};

// Connects one provider to a fresh outbox, sends the event, and returns what the send added.
std::vector<std::string> SentLines(Provider provider, const BXCustomAnalyticsEvent& event) {
  // Declared first so that it is destroyed last, after the outbox and the context that depend on
  // its file.
  TempFolder folder;
  testing::LogCapture log;
  const auto file = folder / platform::Outbox::kFileName;
  auto outbox = std::make_shared<platform::Outbox>(file);
  ContextScene context;
  // Points at either the local Amplitude provider or a behaviour in the context, both of which
  // live until the function returns. A new enumerator needs its own case below, since the pointer
  // starts out null and is used right after the switch.
  brevix::IBXAnalyticsProvider* sender = nullptr;
  // Declared outside the switch, as a provider made inside a case block would be gone before the
  // event is sent.
  std::unique_ptr<AmplitudeAnalyticsProvider> amplitude;
  switch (provider) {
    case Provider::Amplitude:
      amplitude = std::make_unique<AmplitudeAnalyticsProvider>(std::make_shared<platform::AmplitudeClient>(outbox),
                                                               AmplitudeSettings{"0123456789abcdef0123456789abcdef"});
      sender = amplitude.get();
      break;
    case Provider::AppsFlyer:
    case Provider::AppsFlyerWithoutCustomEvents: {
      auto& appsFlyer = context.Add<AppsFlyerAnalyticsProvider>("AppsFlyer");
      testing::SetAuthored(appsFlyer, "key", std::string("dev-key"));
      // The only difference between the two AppsFlyer setups: true for the plain one, false for
      // the one without custom events.
      testing::SetAuthored(appsFlyer, "sendCustomEvents", provider == Provider::AppsFlyer);
      // Has to precede the connection, because this provider throws when it is connected without a
      // client.
      appsFlyer.SetClient(std::make_shared<platform::AppsFlyerClient>(outbox));
      sender = &appsFlyer;
      break;
    }
    case Provider::AppMetrica: {
      // Has to precede the connection too, which makes the process's one client from whatever
      // factory is set by then.
      AppmetricaAnalyticsProvider::SetPlatformClientFactory(
          [outbox] { return std::make_unique<platform::LocalAppMetricaClient>(outbox); });
      auto& metrica = context.Add<AppmetricaAnalyticsProvider>("AppMetrica");
      testing::SetAuthored(metrica, "apiKey", std::string("metrica-key"));
      sender = &metrica;
      break;
    }
  }
  sender->Connect(std::nullopt);
  // Taken between connecting and sending, so the connection's lines are cut off without the table
  // having to know how many each service writes.
  const std::size_t connected = testing::ReadLines(file).size();
  sender->SendCustomAnalyticsEvent(event);
  return testing::LinesFrom(file, connected);
}

class ProviderEventsTest : public ::testing::TestWithParam<SendCase> {};

// Each row runs in a child process of its own, so the AppMetrica rows meet its process-wide client fresh.
TEST_P(ProviderEventsTest, WritesWhatTheServiceWouldReceive) {
  const SendCase& row = GetParam();
  // The event made here is a temporary that lives until SentLines has returned, so passing it by
  // reference is enough.
  const testing::ChildResult child = testing::RunInChildProcess([&] { return SentLines(row.provider, *row.make()); });
  // Needed for the two rows with custom events off, whose expected list is empty and could also be
  // matched by a child that failed early.
  EXPECT_EQ(child.exitCode, 0);
  EXPECT_EQ(child.facts, row.lines);
}

INSTANTIATE_TEST_SUITE_P(Sends, ProviderEventsTest, ::testing::ValuesIn(kSends),
                         [](const ::testing::TestParamInfo<SendCase>& info) { return info.param.label; });

}  // namespace
}  // namespace game
