/*
 * Checks the dependency container: binding an object under a type, resolving it by that type or
 * one its key can be assigned to, injecting marked members, and letting go of what is bound. The
 * small classes at the top describe their bases and marked members through reflection, and the
 * container works from those descriptions. Marked members write to one shared Journal, so most
 * order checks compare a list of strings. The fixture empties that journal before each of its
 * tests; a test outside the fixture has to do so itself.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/core/context/BXView.h"
#include "framework/core/injection/ArgumentNullError.h"
#include "framework/core/injection/BXContainer.h"
#include "platform/core/Engine.h"
#include "platform/core/Task.h"

namespace brevix {
namespace {

// A function-local static is built on first use, so it is ready for whichever test or destructor
// writes first.
std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

// ---- bound things ----

class IClock : public virtual IBXService {
  // Defined further down; initialising it registers the class, so no test has to do so by hand.
  static const platform::Registered registration_;
};
// Names IClock alone as its base and reaches IBXService through it.
class Clock final : public platform::Object, public IClock {
  static const platform::Registered registration_;
};
// Nothing here implements it, so it stands for a type that cannot be resolved: a marked method
// asking for it gets null.
class IWeather : public virtual IBXService {
  static const platform::Registered registration_;
};
// A database-like class, not injectable, with a registered base.
class WeatherBase : public platform::Object {
  static const platform::Registered registration_;
};
// Neither it nor its base reaches IBXService, so injecting everything passes it by.
class Weather final : public WeatherBase {
  static const platform::Registered registration_;
};

const platform::Registered IClock::registration_ =
    platform::Reflect<IClock>("ContainerTest.IClock").Base<IBXService>().Register();
const platform::Registered Clock::registration_ =
    platform::Reflect<Clock>("ContainerTest.Clock").Base<IClock>().Register();
const platform::Registered IWeather::registration_ =
    platform::Reflect<IWeather>("ContainerTest.IWeather").Base<IBXService>().Register();
const platform::Registered WeatherBase::registration_ =
    platform::Reflect<WeatherBase>("ContainerTest.WeatherBase").Register();
const platform::Registered Weather::registration_ =
    platform::Reflect<Weather>("ContainerTest.Weather").Base<WeatherBase>().Register();

// ---- a three-level view: each level has a marked field, property and method ----

class LevelOne : public BXView {
 public:
  IClock* _one = nullptr;
  IClock* propertyOne = nullptr;

  // Keeps the clock as well as noting the call, so a test can compare it with what the container
  // resolves.
  void SetPropertyOne(IClock* clock) {
    propertyOne = clock;
    Journal().push_back("property:one");
  }
  // Writes down whether the argument was found, because a missing dependency arrives as null and
  // does not prevent the call.
  void InitOne(IClock* clock) {
    Journal().push_back(std::string("method:one ") + (clock != nullptr ? "clock" : "null"));
  }
  // Marked here, overridden (and listed again) by LevelThree.
  virtual void Configure() { Journal().push_back("configure:one"); }

 private:
  static const platform::Registered registration_;
};

class LevelTwo : public LevelOne {
 public:
  IClock* _two = nullptr;
  void SetPropertyTwo(IClock*) { Journal().push_back("property:two"); }
  // Each parameter is resolved by its own type. With a clock bound and no weather, this writes
  // "method:two clock null".
  void InitTwo(IClock* clock, IWeather* weather) {
    Journal().push_back(std::string("method:two ") + (clock != nullptr ? "clock" : "null") + " " +
                        (weather != nullptr ? "weather" : "null"));
  }

 private:
  static const platform::Registered registration_;
};

class LevelThree final : public LevelTwo {
 public:
  IClock* _three = nullptr;
  // The first property to be set, so finding all three fields filled here proves that fields of
  // every level come before any property.
  void SetPropertyThree(IClock*) {
    Journal().push_back(std::string("property:three, fields ") +
                        (_one != nullptr && _two != nullptr && _three != nullptr ? "set" : "unset"));
  }
  void InitThree(IClock*) { Journal().push_back("method:three"); }
  void Configure() override { Journal().push_back("configure:three"); }

 protected:
  // Not marked in this class, yet expected last in the journal, after the marked methods of all
  // levels.
  void Init() override { Journal().push_back("init"); }

 private:
  static const platform::Registered registration_;
};

// The strings are the names the registry reports, and within one class the members keep the order
// in which they are listed here.
const platform::Registered LevelOne::registration_ = platform::Reflect<LevelOne>("ContainerTest.LevelOne")
                                                         .Base<BXView>()
                                                         .Inject("_one", &LevelOne::_one)
                                                         .InjectProperty("PropertyOne", &LevelOne::SetPropertyOne)
                                                         .InjectMethod("InitOne", &LevelOne::InitOne)
                                                         .InjectMethod("Configure", &LevelOne::Configure)
                                                         .Register();
const platform::Registered LevelTwo::registration_ = platform::Reflect<LevelTwo>("ContainerTest.LevelTwo")
                                                         .Base<LevelOne>()
                                                         .Inject("_two", &LevelTwo::_two)
                                                         .InjectProperty("PropertyTwo", &LevelTwo::SetPropertyTwo)
                                                         .InjectMethod("InitTwo", &LevelTwo::InitTwo)
                                                         .Register();
// Lists Configure again although LevelOne marks it too. The registry reports it once, at this
// class's place, so the override runs once.
const platform::Registered LevelThree::registration_ =
    platform::Reflect<LevelThree>("ContainerTest.LevelThree")
        .Base<LevelTwo>()
        .Inject("_three", &LevelThree::_three)
        .InjectProperty("PropertyThree", &LevelThree::SetPropertyThree)
        .InjectMethod("InitThree", &LevelThree::InitThree)
        .InjectMethod("Configure", &LevelThree::Configure)
        .Register();

// A class with marked members that does not reach IBXInjectable.
class NotInjectable final : public platform::Object {
 public:
  IClock* _clock = nullptr;
  // Stays at zero in the test, which shows that the marked method was not run.
  int calls = 0;
  void Init(IClock*) { ++calls; }

 private:
  static const platform::Registered registration_;
};
const platform::Registered NotInjectable::registration_ =
    platform::Reflect<NotInjectable>("ContainerTest.NotInjectable")
        .Inject("_clock", &NotInjectable::_clock)
        .InjectMethod("Init", &NotInjectable::Init)
        .Register();

// Services whose marked Init records its call, or throws.
class RecordingService : public platform::Object, public IBXService {
 public:
  // The name goes into the journal line, so several services of this class can be told apart.
  explicit RecordingService(std::string name = "service") : name_(std::move(name)) {}
  IClock* _clock = nullptr;
  int initCalls = 0;
  void Init() {
    ++initCalls;
    Journal().push_back("init:" + name_);
  }

 private:
  std::string name_;
  static const platform::Registered registration_;
};
const platform::Registered RecordingService::registration_ =
    platform::Reflect<RecordingService>("ContainerTest.RecordingService")
        .Base<IBXService>()
        .Inject("_clock", &RecordingService::_clock)
        .InjectMethod("Init", &RecordingService::Init)
        .Register();

// Not registered itself: injected through its registered ancestor.
class UnregisteredService final : public RecordingService {};

// A scene behaviour whose marked Init records its object's name.
class NamedBehaviour final : public platform::Behaviour, public IBXService {
 public:
  void Init() { Journal().push_back(GetGameObject().Name()); }

 private:
  static const platform::Registered registration_;
};
// Has two bases: Behaviour lets it sit on a scene object, IBXService makes it injectable.
const platform::Registered NamedBehaviour::registration_ =
    platform::Reflect<NamedBehaviour>("ContainerTest.NamedBehaviour")
        .Base<platform::Behaviour>()
        .Base<IBXService>()
        .InjectMethod("Init", &NamedBehaviour::Init)
        .Register();

// Has no marked members and does not reach the injectable marker, so scene injection passes over
// it without a trace.
class Plain final : public platform::Behaviour {};

class OtherService final : public platform::Object, public IBXService {
 public:
  void Init() { Journal().push_back("init:other"); }

 private:
  static const platform::Registered registration_;
};
const platform::Registered OtherService::registration_ = platform::Reflect<OtherService>("ContainerTest.OtherService")
                                                             .Base<IBXService>()
                                                             .InjectMethod("Init", &OtherService::Init)
                                                             .Register();

// Init fails between two sets of marked members: the field and the property come before it, After
// comes behind it.
class ThrowingService final : public platform::Object, public IBXService {
 public:
  IClock* _clock = nullptr;
  IClock* property = nullptr;
  void SetClock(IClock* clock) { property = clock; }
  void Init() { throw std::runtime_error("init failed"); }
  void After() { Journal().push_back("after"); }

 private:
  static const platform::Registered registration_;
};
// After has to be listed behind Init, or it would run before the failure and leave its line in the
// journal.
const platform::Registered ThrowingService::registration_ =
    platform::Reflect<ThrowingService>("ContainerTest.ThrowingService")
        .Base<IBXService>()
        .Inject("_clock", &ThrowingService::_clock)
        .InjectProperty("Clock", &ThrowingService::SetClock)
        .InjectMethod("Init", &ThrowingService::Init)
        .InjectMethod("After", &ThrowingService::After)
        .Register();

// An asynchronous marked Init: an error before its first wait reaches the injector.
class AsyncService final : public platform::Object, public IBXService {
 public:
  bool failEarly = false;
  // A coroutine: the early error is raised while the injector is still in the call. The late one
  // comes after the first wait, when the injector has already returned.
  platform::Task<> Init() {
    if (failEarly) throw std::runtime_error("early failure");
    co_await platform::NextFrame();
    throw std::runtime_error("late failure");
  }

 private:
  static const platform::Registered registration_;
};
const platform::Registered AsyncService::registration_ = platform::Reflect<AsyncService>("ContainerTest.AsyncService")
                                                             .Base<IBXService>()
                                                             .InjectMethod("Init", &AsyncService::Init)
                                                             .Register();

class ContainerTest : public ::testing::Test {
 protected:
  void SetUp() override { Journal().clear(); }

  // Binds a new object under its own class and hands back a shared pointer, so the test can
  // inspect what the container holds.
  template <class T>
  std::shared_ptr<T> BindNew() {
    auto object = std::make_shared<T>();
    container.Bind(object);
    return object;
  }

  BXContainer container;
};

// Turns an action into text: the error's message, or "no error" when nothing is thrown, so a
// missing error shows up as a plain mismatch.
std::string ErrorText(const std::function<void()>& action) {
  try {
    action();
  } catch (const std::exception& error) {
    return error.what();
  }
  return "no error";
}

// ---- binding ----

// Says in the journal when it goes, and whether what it leans on was still there.
class Leaning final : public platform::Object {
 public:
  // leans_ is declared before leansOn_, so the pointer is asked whether it has expired before it
  // is moved away. An empty one counts as expired, which marks an object that leans on nothing.
  Leaning(std::string name, std::weak_ptr<platform::Object> leansOn)
      : name_(std::move(name)), leans_(!leansOn.expired()), leansOn_(std::move(leansOn)) {}
  ~Leaning() override {
    // Adds the complaint if the object had something to lean on and that has gone first. A weak
    // pointer is used so that watching it does not keep it alive.
    Journal().push_back("gone " + name_ + (leans_ && leansOn_.expired() ? " after what it leans on" : ""));
  }

 private:
  std::string name_;
  bool leans_;
  std::weak_ptr<platform::Object> leansOn_;
};

TEST(ContainerTeardown, LetsGoOfTheLastBoundFirstSoNothingOutlivesWhatItLeansOn) {
  Journal().clear();
  {
    BXContainer container;
    auto module = std::make_shared<Leaning>("module", std::weak_ptr<platform::Object>());
    auto service = std::make_shared<Leaning>("service", module);
    auto view = std::make_shared<Leaning>("view", service);
    // The keys need not fit the objects; they are three different types because a key can be bound
    // once.
    container.Bind(platform::TypeOf<Clock>(), module);
    container.Bind(platform::TypeOf<Weather>(), service);
    container.Bind(platform::TypeOf<Plain>(), view);
    // With the local pointers dropped the container is the sole owner, so the journal shows the
    // order in which it lets go.
    module.reset();
    service.reset();
    view.reset();
  }
  EXPECT_EQ(Journal(), (std::vector<std::string>{"gone view", "gone service", "gone module"}));
}

TEST_F(ContainerTest, AFreshContainerHoldsOnlyItself) {
  // The container binds itself under IBXContainer, which is why later counts of bindings are one
  // higher than what the test bound.
  EXPECT_EQ(container.Bindings(), std::vector<platform::Object*>{&container});
  EXPECT_EQ(container.Resolve<IBXContainer>(), &container);
}

TEST_F(ContainerTest, BindingErrorsHaveTheirFixedTexts) {
  const std::string taken = "Object of this type already exists in the dependency container";
  container.Bind(std::make_shared<Weather>());
  struct Case {
    const char* name;
    std::function<void()> action;
    std::string expected;
  };
  // The order of the checks shows in the null cases: a null under a taken key reports the taken
  // key, while a null under a free one reports the null.
  const std::vector<Case> cases{
      {"null under its own class", [&] { container.Bind(nullptr); }, "Value cannot be null. (Parameter 'obj')"},
      {"null under a free key", [&] { container.Bind<IClock>(nullptr); }, "Value cannot be null. (Parameter 'obj')"},
      {"the same class twice", [&] { container.Bind(std::make_shared<Weather>()); }, taken},
      {"null under a taken key", [&] { container.Bind<Weather>(nullptr); }, taken},
      {"the container's own key", [&] { container.Bind<IBXContainer>(std::make_shared<Clock>()); }, taken},
  };
  for (const Case& c : cases) EXPECT_EQ(ErrorText(c.action), c.expected) << c.name;
  // Two are the container itself and the first Weather.
  EXPECT_EQ(container.Bindings().size(), 2u) << "no failed binding is kept";
}

TEST_F(ContainerTest, ArgumentErrorsNameTheParameter) {
  // Caught by hand where EXPECT_THROW would do for the type, because the parameter's name has to
  // be read from the error.
  try {
    // The cast selects the overload for engine objects; there is another for interface pointers.
    container.Inject(static_cast<platform::Object*>(nullptr));
    FAIL();
  } catch (const ArgumentNullError& error) {
    EXPECT_EQ(error.ParameterName(), "targetObject");
  }
  try {
    container.Bind(nullptr);
    FAIL();
  } catch (const ArgumentNullError& error) {
    EXPECT_EQ(error.ParameterName(), "obj");
  }
}

// ---- resolving ----

TEST_F(ContainerTest, ResolvesByKeyTypeThenByTheFirstAssignableKey) {
  auto weather = BindNew<Weather>();
  auto clock = std::make_shared<Clock>();
  container.Bind<IClock>(clock);
  auto service = std::make_shared<RecordingService>();
  container.Bind<RecordingService>(service);

  struct Case {
    const char* name;
    platform::Object* resolved;
    platform::Object* expected;
  };
  // The search goes by key, not by the object's class. WeatherBase finds the Weather key, which
  // derives from it, but Clock finds nothing although the object bound under IClock is one. When
  // several keys fit, the first bound wins: the clock comes before the service.
  const std::vector<Case> cases{
      {"exact key", container.Resolve<Weather>(), weather.get()},
      {"base of a key", container.Resolve<WeatherBase>(), weather.get()},
      {"interface key", dynamic_cast<platform::Object*>(container.Resolve<IClock>()), clock.get()},
      {"concrete class of an interface binding", container.Resolve<Clock>(), nullptr},
      {"first key implementing IBXService", container.Resolve(platform::TypeOf<IBXService>()), clock.get()},
      {"nothing bound", dynamic_cast<platform::Object*>(container.Resolve<IWeather>()), nullptr},
  };
  for (const Case& c : cases) EXPECT_EQ(c.resolved, c.expected) << c.name;
  // Unlike Resolve, this returns every fitting binding, in the order they were bound.
  EXPECT_EQ(container.GetDependencies<IBXService>(),
            (std::vector<IBXService*>{static_cast<IClock*>(clock.get()), service.get()}));
}

TEST_F(ContainerTest, AnObjectBoundUnderAKeyItIsNotResolvesToNullForThatType) {
  platform::Log::SetEcho(false);
  auto weather = std::make_shared<Weather>();
  container.Bind<IClock>(weather);
  platform::Log::SetEcho(true);
  // The typed Resolve casts the object it finds and gets null, as a Weather is no IClock. The call
  // by type below hands out the object as it is.
  EXPECT_EQ(container.Resolve<IClock>(), nullptr);
  EXPECT_EQ(container.Resolve(platform::TypeOf<IClock>()), weather.get());
}

TEST_F(ContainerTest, AnUnregisteredClassBoundUnderItselfResolvesForItsRegisteredBases) {
  // The key is a class unknown to reflection, so the search has to go by its registered ancestor.
  auto service = BindNew<UnregisteredService>();
  EXPECT_EQ(container.Resolve<RecordingService>(), service.get());
  EXPECT_EQ(container.Resolve(platform::TypeOf<IBXService>()), service.get());
  EXPECT_EQ(container.Resolve<Weather>(), nullptr);
}

TEST_F(ContainerTest, OnlyABindThatIsMadeWarnsThatTheObjectIsNotOfItsKey) {
  std::vector<std::string> warnings;
  const int listener = platform::Log::AddListener([&](const platform::LogEntry& entry) {
    if (entry.level == platform::LogLevel::Warning) warnings.push_back(entry.message);
  });
  platform::Log::SetEcho(false);
  // Debug mode is shared by the whole process, so the old value is kept and put back after the two
  // binds.
  const bool wasDebug = BXDebug::IsDebug();
  BXDebug::SetDebug(true);
  // Both things are wrong here: the key is taken and the object is not of that type. The error
  // alone is expected, without a warning.
  EXPECT_THROW(container.Bind<IBXContainer>(std::make_shared<Weather>()), std::logic_error);
  // Counted before the second bind, so a warning from the refused one cannot be mistaken for the
  // expected one.
  const std::size_t afterRefusal = warnings.size();
  container.Bind<IClock>(std::make_shared<Weather>());
  BXDebug::SetDebug(wasDebug);
  platform::Log::SetEcho(true);
  platform::Log::RemoveListener(listener);
  EXPECT_EQ(afterRefusal, 0u) << "a refused bind only raises its error";
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("which it is not"), std::string::npos) << warnings[0];
}

TEST_F(ContainerTest, KeepsEveryBoundObjectAlive) {
  std::weak_ptr<Weather> weak;
  {
    auto weather = std::make_shared<Weather>();
    // The weak pointer does not own the object, so once the block ends only the container can be
    // keeping it alive.
    weak = weather;
    container.Bind(weather);
  }
  EXPECT_FALSE(weak.expired());
}

// ---- injection ----

TEST_F(ContainerTest, TheRegistryListsMembersMostDerivedClassFirst) {
  const BXInjectableTypeInfo* info = BXInjectableTypes::Instance().Find(platform::TypeOf<LevelThree>());
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->ToString(), "ContainerTest.LevelThree");
  std::vector<std::string> fields, properties, methods;
  for (const auto& f : info->InjectableFields) fields.push_back(f.info->name);
  for (const auto& p : info->InjectableProperties) properties.push_back(p.info->name);
  for (const auto& m : info->InjectableMethods) methods.push_back(m.info->name);
  // The last entry comes from BXView, at the root of the chain.
  EXPECT_EQ(fields, (std::vector<std::string>{"_three", "_two", "_one", "_container"}));
  EXPECT_EQ(properties, (std::vector<std::string>{"PropertyThree", "PropertyTwo", "PropertyOne"}));
  // Classes run from most derived to base, while members of one class keep their listed order:
  // InitThree, then Configure. LevelOne's own Configure is not listed a second time.
  EXPECT_EQ(methods, (std::vector<std::string>{"InitThree", "Configure", "InitTwo", "InitOne", "_inject"}));
}

TEST_F(ContainerTest, InjectsFieldsThenPropertiesThenMethodsAcrossThreeLevels) {
  // Bound under Clock, not IClock; the members still get it, because the Clock key can be assigned
  // to IClock.
  BindNew<Clock>();
  LevelThree view;
  container.Inject(&view);

  // All fields come first, then the properties, then the methods, each group from LevelThree down
  // to LevelOne. No weather is bound, so the second method reports null for it.
  EXPECT_EQ(Journal(),
            (std::vector<std::string>{"property:three, fields set", "property:two", "property:one", "method:three",
                                      "configure:three", "method:two clock null", "method:one clock", "init"}));
  EXPECT_EQ(view.propertyOne, container.Resolve<IClock>());
}

TEST_F(ContainerTest, InjectionHasNoMemory) {
  LevelThree view;
  Clock stray;
  // Would survive if injection skipped members that cannot be resolved.
  view._one = &stray;  // an unbound type overwrites the member with null
  container.Inject(&view);
  EXPECT_EQ(view._one, nullptr);

  BindNew<Clock>();
  container.Inject(&view);
  EXPECT_NE(view._one, nullptr);
  // One for each Inject: a view that was already injected is run through in full again.
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "init"), 2);
}

TEST_F(ContainerTest, LeavesClassesOutsideTheMarkerUntouched) {
  BindNew<Clock>();
  NotInjectable plain;
  container.Inject(&plain);
  EXPECT_EQ(plain._clock, nullptr);
  EXPECT_EQ(plain.calls, 0);
  // Has no expectation of its own; an error thrown here would fail the test.
  container.Inject(&container);  // the container itself is not injectable either
}

// An injectable interface implemented by something that is not an engine object.
class LooseListener final : public IBXService {
 public:
  int calls = 0;
};

TEST_F(ContainerTest, AnInterfaceObjectThatIsNotAnEngineObjectIsLeftUntouched) {
  LooseListener loose;
  // The cast selects the overload for interface pointers. An object that is no engine object is
  // passed over quietly, whereas a null in the line below is still an error.
  EXPECT_NO_THROW(container.Inject(static_cast<IBXService*>(&loose)));
  EXPECT_THROW(container.Inject(static_cast<IBXService*>(nullptr)), ArgumentNullError);
}

TEST_F(ContainerTest, AnUnregisteredSubclassIsInjectedAsItsNearestRegisteredClass) {
  BindNew<Clock>();
  UnregisteredService service;
  // The subclass has no description of its own, so the members marked on RecordingService are the
  // ones filled and called.
  container.Inject(&service);
  EXPECT_EQ(service.initCalls, 1);
  EXPECT_NE(service._clock, nullptr);
}

TEST_F(ContainerTest, InjectAllRunsInBindingOrder) {
  container.Bind(std::make_shared<RecordingService>("first"));
  // Bound between the two services but not injectable, so it leaves no line and does not stop the
  // run.
  BindNew<Weather>();
  container.Bind<IBXService>(std::make_shared<OtherService>());
  container.Inject();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"init:first", "init:other"}));
}

TEST_F(ContainerTest, AThrowingMarkedMethodStopsTheInjection) {
  BindNew<Clock>();
  auto throwing = BindNew<ThrowingService>();
  // Bound after the failing service on purpose: its count of zero shows that the error ends the
  // whole run, not just one object.
  auto later = BindNew<RecordingService>();

  EXPECT_THROW(container.Inject(), std::runtime_error);
  EXPECT_NE(throwing->_clock, nullptr) << "fields before the failure are set";
  EXPECT_NE(throwing->property, nullptr) << "properties before the failure are set";
  EXPECT_TRUE(Journal().empty()) << "neither the failing object's later methods nor later bindings run";
  EXPECT_EQ(later->initCalls, 0);
}

TEST_F(ContainerTest, AnAsynchronousMethodFailingBeforeItsFirstWaitReachesTheInjector) {
  platform::Engine engine;
  platform::Log::SetEcho(false);
  AsyncService early;
  early.failEarly = true;
  EXPECT_THROW(container.Inject(&early), std::runtime_error);

  AsyncService late;
  container.Inject(&late);
  // The late service has been injected without an error so far, as it is still waiting for the
  // next frame. The step below resumes it, and the count goes from 0 to 1.
  EXPECT_EQ(engine.ErrorCount(), 0);
  engine.Step();
  EXPECT_EQ(engine.ErrorCount(), 1) << "a failure after the first wait goes to the main loop";
  platform::Log::SetEcho(true);
}

TEST_F(ContainerTest, InjectsTheBehavioursOfASceneObjectInSceneOrder) {
  platform::Engine engine;
  platform::GameObject& root = engine.CreateGameObject("root");
  root.AddBehaviour<NamedBehaviour>();
  platform::GameObject& child = engine.CreateGameObject("child", root);
  child.AddBehaviour<NamedBehaviour>();
  engine.CreateGameObject("grandchild", child).AddBehaviour<NamedBehaviour>();
  platform::GameObject& hidden = engine.CreateGameObject("hidden", root);
  hidden.AddBehaviour<NamedBehaviour>();
  // Active itself but below an inactive parent, so it is left out along with the parent when
  // inactive objects are not wanted.
  engine.CreateGameObject("under hidden", hidden).AddBehaviour<NamedBehaviour>();
  hidden.SetActive(false);
  root.AddBehaviour<NamedBehaviour>().SetEnabled(false);  // disabled behaviours count
  root.AddBehaviour<Plain>();
  engine.CreateGameObject("last", root).AddBehaviour<NamedBehaviour>();

  // False leaves out inactive objects. The name root appears twice, once for each of its
  // behaviours, the disabled one included. Children follow depth-first, so grandchild comes before
  // last.
  container.Inject(root, false);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"root", "root", "child", "grandchild", "last"}));

  Journal().clear();
  // True adds the hidden branch at its place in the scene, between grandchild and last, not at the
  // end.
  container.Inject(root, true);
  EXPECT_EQ(Journal(),
            (std::vector<std::string>{"root", "root", "child", "grandchild", "hidden", "under hidden", "last"}));
}

}  // namespace
}  // namespace brevix
