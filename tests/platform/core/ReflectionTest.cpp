/*
 * Registers two small behaviour classes with the reflection layer and then uses them through the
 * registry alone, the way generic code would. Static registration objects describe the classes at
 * startup; the tests look up a ClassInfo, turn an Object into the address of the described class
 * with fromObject, and reach fields, methods and properties from that address. Values are then
 * read back from the real C++ object to show that both views agree.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"

namespace platform::testing {

// Two unrelated Object classes, so that a pointer to one can be offered where the other is
// expected.
struct Service : Object {};
struct OtherService : Object {};

class ReflectedBase : public Behaviour {
 public:
  // Base and derived versions store into different fields, which shows afterwards which of them
  // ran.
  virtual void Configure(Service* service) { baseConfigured = service; }
  Service* baseConfigured = nullptr;
  Service* injectedService = nullptr;
  float speed = 1.5f;

 private:
  static const Registered registration_;
};
// Runs during static initialisation, so the class is known before the tests start. Within one file
// statics are initialised in order of definition, so this class is registered ahead of
// ReflectedDerived, which names it as its base.
const Registered ReflectedBase::registration_ = Reflect<ReflectedBase>("ReflectionTest.Base")
                                                    .Base<Behaviour>()
                                                    .Field("speed", &ReflectedBase::speed)
                                                    .Inject("injectedService", &ReflectedBase::injectedService)
                                                    .InjectMethod("Configure", &ReflectedBase::Configure)
                                                    .Register();

class ReflectedDerived final : public ReflectedBase {
 public:
  void Configure(Service* service) override { derivedConfigured = service; }
  // Registered as the property "Other", so injection goes through this setter and not straight to
  // the field.
  void SetOther(OtherService* other) { this->other = other; }
  Service* derivedConfigured = nullptr;
  OtherService* other = nullptr;
  std::vector<int> levels;

 private:
  static const Registered registration_;
};
const Registered ReflectedDerived::registration_ = Reflect<ReflectedDerived>("ReflectionTest.Derived")
                                                       .Base<ReflectedBase>()
                                                       .Field("levels", &ReflectedDerived::levels)
                                                       .InjectProperty("Other", &ReflectedDerived::SetOther)
                                                       .Register();

TEST(ReflectionTest, ClassesAreFoundByTypeAndName) {
  const TypeRegistry& registry = TypeRegistry::Instance();
  const ClassInfo* derived = registry.FindByName("ReflectionTest.Derived");
  ASSERT_NE(derived, nullptr);
  EXPECT_EQ(derived, registry.Find<ReflectedDerived>());
  EXPECT_TRUE(registry.IsAssignable(TypeOf<ReflectedDerived>(), TypeOf<Behaviour>()));
  EXPECT_FALSE(registry.IsAssignable(TypeOf<ReflectedBase>(), TypeOf<ReflectedDerived>()));
  // Runs from the class itself up to its furthest registered base: Derived, Base, Behaviour.
  const auto lineage = registry.Lineage(TypeOf<ReflectedDerived>());
  ASSERT_EQ(lineage.size(), 3u);
  EXPECT_EQ(lineage[1]->name, "ReflectionTest.Base");
  EXPECT_EQ(lineage[2]->name, "Behaviour");
  ASSERT_TRUE(derived->create);
  // The factory hands back an owning pointer to a base type, so the cast checks that the object
  // made is really of the derived class.
  EXPECT_NE(dynamic_cast<ReflectedDerived*>(derived->create().get()), nullptr);
  EXPECT_FALSE(registry.Find<Behaviour>()->isAbstract);
}

TEST(ReflectionTest, FieldsPropertiesAndMethodsWorkThroughTheRuntimeObject) {
  ReflectedDerived object;
  const TypeRegistry& registry = TypeRegistry::Instance();
  const ClassInfo* base = registry.Find<ReflectedBase>();
  const ClassInfo* derived = registry.Find<ReflectedDerived>();
  Service service;
  OtherService other;

  // Field addresses and method calls take an untyped pointer to the class that declares them, so
  // the object goes through that class's own fromObject first. The derived members further down
  // use the derived class's fromObject for the same reason.
  void* asBase = base->fromObject(object);
  const FieldInfo* speed = base->FindField("speed");
  ASSERT_NE(speed, nullptr);
  EXPECT_EQ(speed->shape->kind, ShapeKind::Value);
  EXPECT_FLOAT_EQ(*static_cast<float*>(speed->address(asBase)), 1.5f);

  const FieldInfo* injected = base->FindField("injectedService");
  ASSERT_EQ(injected->shape->kind, ShapeKind::Pointer);
  EXPECT_EQ(injected->shape->target, TypeOf<Service>());
  injected->shape->writeObject(injected->address(asBase), &service);
  EXPECT_EQ(object.injectedService, &service);
  // The slot still holds &service here, so a null afterwards shows that the mismatch cleared it
  // and did not just leave it alone.
  injected->shape->writeObject(injected->address(asBase), &other);
  EXPECT_EQ(object.injectedService, nullptr) << "an object of the wrong class stores none";

  // Arguments travel as plain Object pointers, one for each parameter of the method.
  Object* arguments[] = {&service};
  base->methods[0].invoke(asBase, arguments);
  EXPECT_EQ(object.derivedConfigured, &service) << "a marked virtual method runs its override";
  EXPECT_EQ(object.baseConfigured, nullptr);

  derived->properties[0].set(derived->fromObject(object), &other);
  EXPECT_EQ(object.other, &other);

  const FieldInfo* levels = derived->FindField("levels");
  ASSERT_EQ(levels->shape->kind, ShapeKind::Sequence);
  void* sequence = levels->address(derived->fromObject(object));
  // Resizing from empty to 2 gives {0, 0}; writing 9 through the address of index 1 then gives {0,
  // 9}.
  levels->shape->resize(sequence, 2);
  *static_cast<int*>(levels->shape->at(sequence, 1)) = 9;
  EXPECT_EQ(object.levels, (std::vector<int>{0, 9}));
}

TEST(ReflectionTest, FromObjectRefusesOtherClasses) {
  Service service;
  // Service is an Object but not a ReflectedBase, so the conversion yields null, and callers have
  // to check for it.
  EXPECT_EQ(TypeRegistry::Instance().Find<ReflectedBase>()->fromObject(service), nullptr);
}

// The numbers differ from the positions 0 and 1, so code that used an enumerator's index would
// fail the test.
enum class Mood { Calm = 2, Angry = 5 };

TEST(ReflectionTest, EnumShapesGoThroughTheirNumber) {
  Mood mood = Mood::Calm;
  const TypeShape& shape = ShapeOf<Mood>();
  EXPECT_EQ(shape.kind, ShapeKind::Enum);
  EXPECT_EQ(shape.readEnum(&mood), 2);
  shape.writeEnum(&mood, 5);
  EXPECT_EQ(mood, Mood::Angry);
}

}  // namespace platform::testing
