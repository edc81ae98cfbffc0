/*
 * Checks how plain engine objects are bound to a container, looked up again and injected into
 * services. A module goes in either by reference, where the caller keeps ownership, or as a shared
 * pointer, where the binding keeps it alive. Lookups come in a form that returns null and a form
 * that throws, and the tests cover a hit, a miss, a null module and a second binding.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "framework/core/injection/BXContainer.h"
#include "framework/core/injection/BXEngineModule.h"
#include "framework/core/injection/IBXInjectable.h"
#include "platform/core/Reflect.h"

namespace brevix {
namespace {

// Stands in for an engine module: a plain class, not an engine object.
struct Clock {
  int ticks = 0;
};
// Not bound in any of these tests, so looking it up is a sure miss.
struct Radio {};

// A service handed its module by injection, as the scene and pool services are.
class ClockReader final : public platform::Object, public IBXInjectable {
 public:
  BXEngineModule<Clock>* clock = nullptr;

  static const platform::Registered registration_;
};

// Naming the field here is what lets the container fill it; no code in the tests assigns it.
const platform::Registered ClockReader::registration_ = platform::Reflect<ClockReader>("EngineModuleTestClockReader")
                                                            .Base<IBXInjectable>()
                                                            .Inject("clock", &ClockReader::clock)
                                                            .Register();

TEST(EngineModuleTest, ABoundModuleIsResolvedAndInjectedAsItself) {
  Clock clock;
  BXContainer container;
  BindEngineModule(container, clock);
  auto reader = std::make_shared<ClockReader>();
  // The reader has to be bound before Inject() runs, since that call fills what the container
  // holds.
  container.Bind(reader);
  container.Inject();

  EXPECT_EQ(ResolveEngineModule<Clock>(container), &clock);
  EXPECT_EQ(&RequireEngineModule<Clock>(container, "The test"), &clock);
  ASSERT_NE(reader->clock, nullptr);
  EXPECT_EQ(ModuleOf(reader->clock), &clock);
  EXPECT_EQ(reader->clock->Shared().use_count(), 0) << "a module bound by reference is not owned";
}

TEST(EngineModuleTest, AModuleNotBoundIsNullOrAnErrorNamingWhoNeedsItAndWhat) {
  Clock clock;
  BXContainer container;
  BindEngineModule(container, clock);
  auto reader = std::make_shared<ClockReader>();
  EXPECT_EQ(ResolveEngineModule<Radio>(container), nullptr);
  EXPECT_EQ(ModuleOf<Radio>(nullptr), nullptr);
  try {
    (void)RequireEngineModule<Radio>(container, "The radio system");
    // Reached only when nothing was thrown; an exception of another type would escape the catch
    // and fail the test as well.
    FAIL() << "no radio is bound";
  } catch (const std::logic_error& error) {
    const std::string text = error.what();
    EXPECT_NE(text.find("The radio system"), std::string::npos) << text;
    EXPECT_NE(text.find("Radio"), std::string::npos) << text;
  }
  EXPECT_THROW((void)RequireSharedEngineModule<Radio>(container, "The radio system"), std::logic_error);

  // The clock is bound in the other container only, and that one has not injected the reader, so
  // the field can be null only if this container looks no further than itself.
  BXContainer empty;
  empty.Bind(reader);
  empty.Inject();
  EXPECT_EQ(reader->clock, nullptr) << "nothing found elsewhere: no module that lives now is reached";
}

TEST(EngineModuleTest, ASharedModuleStaysAliveWithItsBindingAndANullOneIsRefused) {
  auto clock = std::make_shared<Clock>();
  std::weak_ptr<Clock> watch = clock;
  {
    BXContainer container;
    // Moving hands over the test's own reference. A copy would leave an owner here and the check
    // after the scope would fail.
    BindEngineModule(container, std::move(clock));
    EXPECT_FALSE(watch.expired());
    // Both shared pointers are temporaries that die with this statement, so they do not extend the
    // clock's life.
    EXPECT_EQ(RequireSharedEngineModule<Clock>(container, "The test").get(), watch.lock().get());
  }
  EXPECT_TRUE(watch.expired()) << "the binding was the last owner";

  BXContainer container;
  // The refusal leaves no half-made binding behind, as the lookup that follows shows.
  EXPECT_THROW(BindEngineModule(container, std::shared_ptr<Clock>()), std::invalid_argument);
  EXPECT_EQ(ResolveEngineModule<Clock>(container), nullptr);
}

TEST(EngineModuleTest, AModuleIsBoundOnce) {
  Clock first;
  Clock second;
  BXContainer container;
  BindEngineModule(container, first);
  // The second module is turned away and the first stays in place, rather than being replaced.
  EXPECT_THROW(BindEngineModule(container, second), std::logic_error);
  EXPECT_EQ(ResolveEngineModule<Clock>(container), &first);
}

}  // namespace
}  // namespace brevix
