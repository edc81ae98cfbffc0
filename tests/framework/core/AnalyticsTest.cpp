#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/core/analytics/BXAnalyticsProvider.h"
#include "framework/core/analytics/BXAnalyticsService.h"
#include "framework/core/context/BXDebug.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace brevix {
namespace {

// The braces in the name are deliberate test data: a log call that treated the name as a format
// string would alter or reject it.
class LevelEvent final : public BXCustomAnalyticsEvent {
 public:
  explicit LevelEvent(std::vector<BXAnalyticsParameter> parameters) : parameters_(std::move(parameters)) {}
  [[nodiscard]] std::string Name() const override { return "level_{finish}"; }
  [[nodiscard]] std::vector<BXAnalyticsParameter> AnalyticsParameters() const override { return parameters_; }

 private:
  std::vector<BXAnalyticsParameter> parameters_;
};

// Writes its line before it throws, so a failing call still shows in the journal that it was
// reached.
class RecordingProvider final : public platform::Object, public IBXAnalyticsProvider {
 public:
  // The journal is borrowed and has to outlive the provider's last call.
  RecordingProvider(std::vector<std::string>* journal, std::string name, bool fail = false)
      : journal_(journal), name_(std::move(name)), fail_(fail) {}
  void Connect(const std::optional<std::string>& userId) override {
    journal_->push_back(name_ + ":connect " + userId.value_or("null"));
    if (fail_) throw std::runtime_error("provider failed");
  }
  void SendCustomAnalyticsEvent(const BXCustomAnalyticsEvent& event) override {
    journal_->push_back(name_ + ":" + event.Name());
    if (fail_) throw std::runtime_error("provider failed");
  }

 private:
  std::vector<std::string>* journal_;
  std::string name_;
  bool fail_;
};

// A provider living on a scene object, as the outside services' providers do.
class SceneProvider final : public platform::Behaviour, public IBXAnalyticsProvider {
 public:
  // Set by the test after AddBehaviour has made the object; both methods use it unchecked, so it
  // must be set before the hub calls them.
  std::vector<std::string>* journal = nullptr;
  void Connect(const std::optional<std::string>&) override { journal->push_back("scene:connect"); }
  void SendCustomAnalyticsEvent(const BXCustomAnalyticsEvent&) override { journal->push_back("scene:event"); }
};

// Implements the interface without being a platform::Object, which is what registration by plain
// pointer refuses.
class PlainProvider final : public IBXAnalyticsProvider {
 public:
  void Connect(const std::optional<std::string>&) override {}
  void SendCustomAnalyticsEvent(const BXCustomAnalyticsEvent&) override {}
};

class AnalyticsTest : public ::testing::Test {
 protected:
  AnalyticsTest()
      : handle_(platform::Log::AddListener([this](const platform::LogEntry& e) { logged.push_back(e.message); })) {
    platform::Log::SetEcho(false);
    BXDebug::SetDebug(true);
  }
  ~AnalyticsTest() override {
    // Removed while the members are still alive, since the listener writes into logged through
    // this.
    platform::Log::RemoveListener(handle_);
    platform::Log::SetEcho(true);
    // One test turns debug mode off, so it is set to true again here for the tests that follow.
    BXDebug::SetDebug(true);
  }

  BXAnalyticsService hub;
  std::vector<std::string> journal;
  std::vector<std::string> logged;

 private:
  int handle_;
};

TEST_F(AnalyticsTest, DispatchGoesToEveryPresentProviderInRegistrationOrder) {
  hub.RegisterProvider(std::make_shared<BXAnalyticsProvider>());
  // The cast selects the plain pointer overload. A null provider is accepted and leaves no line in
  // the result.
  hub.RegisterProvider(static_cast<IBXAnalyticsProvider*>(nullptr));
  // Both providers end up in one list, so their order relative to each other can be checked.
  auto recorder = std::make_shared<RecordingProvider>(&logged, "amplitude");  // writes beside the log provider
  hub.RegisterProvider(recorder);
  hub.Connect(std::nullopt);
  hub.SendCustomAnalyticsEvent(LevelEvent({}));
  EXPECT_EQ(logged, (std::vector<std::string>{
                        "[ANALYTICS] - EVENT <color=yellow>CONNECTED</color>", "amplitude:connect null",
                        "[ANALYTICS] - EVENT <color=yellow>level_{finish}</color> SENT", "amplitude:level_{finish}"}));

  logged.clear();
  // The same object a second time: the hub does not filter duplicates.
  hub.RegisterProvider(recorder);
  hub.Connect("id");
  EXPECT_EQ(std::count(logged.begin(), logged.end(), "amplitude:connect id"), 2)
      << "a provider registered twice receives everything twice";
}

TEST_F(AnalyticsTest, TheLogProviderWritesOneLinePerParameterUnformatted) {
  BXAnalyticsProvider provider;
  // One parameter of each type. The text {0} has to come out as written, like the braces in the
  // event's name.
  provider.SendCustomAnalyticsEvent(LevelEvent({
      BXAnalyticsParameter(BXAnalyticsEventParameterTypes::Long, "level", std::int64_t{3}),
      BXAnalyticsParameter(BXAnalyticsEventParameterTypes::String, "name", std::string("{0} forest")),
      BXAnalyticsParameter(BXAnalyticsEventParameterTypes::Double, "time", 12.5),
  }));
  // All of it is one log entry: the parameters follow the heading in the same message, each after
  // a line break.
  EXPECT_EQ(logged, std::vector<std::string>{"[ANALYTICS] - EVENT <color=yellow>level_{finish}</color> SENT"
                                             "\nlevel - 3\nname - {0} forest\ntime - 12.5"});

  logged.clear();
  BXDebug::SetDebug(false);
  provider.SendCustomAnalyticsEvent(LevelEvent({}));
  provider.Connect("user");
  EXPECT_TRUE(logged.empty()) << "silent outside development builds";
}

TEST_F(AnalyticsTest, SetParameterKeepsTheName) {
  BXAnalyticsParameter parameter(BXAnalyticsEventParameterTypes::Long, "coins", std::int64_t{5});
  parameter.SetParameter(BXAnalyticsEventParameterTypes::Double, 2.5);
  EXPECT_EQ(parameter.ParameterName(), "coins");
  EXPECT_EQ(parameter.ParameterType(), BXAnalyticsEventParameterTypes::Double);
  // std::get throws if the value still held the old integer, so this also proves that the stored
  // type changed with the parameter type.
  EXPECT_EQ(std::get<double>(parameter.ParameterValue()), 2.5);
  EXPECT_EQ(static_cast<int>(BXAnalyticsEventParameterTypes::String), 2);
}

TEST_F(AnalyticsTest, AProviderErrorStopsTheLaterProviders) {
  hub.RegisterProvider(std::make_shared<RecordingProvider>(&journal, "first"));
  hub.RegisterProvider(std::make_shared<RecordingProvider>(&journal, "failing", true));
  hub.RegisterProvider(std::make_shared<RecordingProvider>(&journal, "last"));
  // The error passes through the hub to the caller. The hub stays usable: the next call starts
  // again at the first provider and stops at the same place.
  EXPECT_THROW(hub.Connect("id"), std::runtime_error);
  EXPECT_THROW(hub.SendCustomAnalyticsEvent(LevelEvent({})), std::runtime_error);
  EXPECT_EQ(journal, (std::vector<std::string>{"first:connect id", "failing:connect id", "first:level_{finish}",
                                               "failing:level_{finish}"}));
}

TEST_F(AnalyticsTest, ASceneProviderIsSkippedOnceDestroyed) {
  platform::Engine engine;
  platform::GameObject& object = engine.CreateGameObject("appsflyer");
  auto& provider = object.AddBehaviour<SceneProvider>();
  provider.journal = &journal;
  // Registered by plain pointer, so the scene object may be destroyed while the hub still lists
  // it.
  hub.RegisterProvider(&provider);
  hub.Connect(std::nullopt);
  engine.Destroy(object);
  engine.Step();
  // Must not reach the destroyed behaviour; the journal keeps just the line from the earlier
  // connect.
  hub.SendCustomAnalyticsEvent(LevelEvent({}));
  EXPECT_EQ(journal, std::vector<std::string>{"scene:connect"});

  PlainProvider plain;
  EXPECT_THROW(hub.RegisterProvider(&plain), std::invalid_argument)
      << "a provider held by reference must be an engine object";
}

}  // namespace
}  // namespace brevix
