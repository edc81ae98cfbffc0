/*
 * Checks what the type registry knows about the joystick views and the input service, and how
 * authored JSON reaches a view. Each lookup yields a ClassInfo, whose field list is compared
 * directly or passed to a ValueReader together with a view, which then fills that view's members.
 * No engine, canvas or container is set up, so the views here are plain objects that have not been
 * started or injected.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/context/BXView.h"
#include "game/world/player/DynamicJoystickView.h"
#include "game/world/player/FixedJoystickView.h"
#include "game/world/player/FloatingJoystickView.h"
#include "game/world/player/InputService.h"
#include "platform/assets/Json.h"
#include "platform/assets/LoadError.h"
#include "platform/assets/ValueReader.h"
#include "platform/core/TypeRegistry.h"

namespace game {
namespace {

// Keeps the order in which the fields are registered, and the callers compare whole vectors, so
// reordering the registration fails these tests just as a missing field does.
std::vector<std::string> FieldNames(const platform::ClassInfo& info, platform::MemberUse use) {
  std::vector<std::string> names;
  for (const platform::FieldInfo& field : info.fields) {
    if (field.use == use) names.push_back(field.name);
  }
  return names;
}

TEST(JoystickAuthoringTest, TheBaseViewListsItsAuthoredFieldsAndTheInjectedService) {
  const platform::ClassInfo* info = platform::TypeRegistry::Instance().FindByName("JoystickView");
  ASSERT_NE(info, nullptr);
  // Authored and injected fields are told apart by their use, so inputService must not show up
  // among the names a scene can set.
  EXPECT_EQ(FieldNames(*info, platform::MemberUse::Authored),
            (std::vector<std::string>{"noGraphicMode", "handleRange", "deadZone", "axisOptions", "snapX", "snapY",
                                      "background", "handle"}));
  EXPECT_EQ(FieldNames(*info, platform::MemberUse::Injected), (std::vector<std::string>{"inputService"}));
  const platform::FieldInfo* service = info->FindField("inputService");
  ASSERT_NE(service, nullptr);
  // The field asks for the interface rather than InputService, which lets a container that binds
  // another implementation supply it.
  EXPECT_EQ(service->shape->target, platform::TypeOf<IInputService>());
  // Made only as one of its variants.
  EXPECT_FALSE(info->create);
}

TEST(JoystickAuthoringTest, EveryVariantIsAMakeableInjectedView) {
  const platform::TypeRegistry& registry = platform::TypeRegistry::Instance();
  for (const char* name : {"FixedJoystickView", "FloatingJoystickView", "DynamicJoystickView"}) {
    const platform::ClassInfo* info = registry.FindByName(name);
    ASSERT_NE(info, nullptr) << name;
    EXPECT_TRUE(info->create) << name;
    // The arguments run from the concrete type to the wanted one: a variant can stand in for
    // JoystickView and for BXView.
    EXPECT_TRUE(registry.IsAssignable(info->id, platform::TypeOf<JoystickView>())) << name;
    EXPECT_TRUE(registry.IsAssignable(info->id, platform::TypeOf<brevix::BXView>())) << name;
  }
  // A class lists just the fields it declares itself. The eight inherited from JoystickView are
  // absent here, though a scene can still set them on this view.
  EXPECT_EQ(FieldNames(*registry.Find<DynamicJoystickView>(), platform::MemberUse::Authored),
            (std::vector<std::string>{"moveThreshold"}));
}

TEST(JoystickAuthoringTest, TheInputServiceIsNotInjectable) {
  const platform::TypeRegistry& registry = platform::TypeRegistry::Instance();
  // The first check proves the service can be bound as the interface; the second that a container
  // has no reason to inject it.
  EXPECT_TRUE(registry.IsAssignable(platform::TypeOf<InputService>(), platform::TypeOf<IInputService>()));
  EXPECT_FALSE(registry.IsAssignable(platform::TypeOf<InputService>(), platform::TypeOf<brevix::IBXInjectable>()));
}

TEST(JoystickAuthoringTest, ASceneFileSetsTheSettingsWithAxisNamesOrNumbers) {
  struct Case {
    platform::Json axis;
    AxisOptions expected;
  };
  // An axis may be written as its name or as the enum's number, here 2 for Vertical.
  const std::vector<Case> cases{{"Horizontal", AxisOptions::Horizontal}, {2, AxisOptions::Vertical}};
  const platform::ClassInfo& info = *platform::TypeRegistry::Instance().Find<DynamicJoystickView>();
  for (const Case& c : cases) {
    DynamicJoystickView view;
    const platform::Json authored{{"noGraphicMode", true}, {"handleRange", 0.75}, {"deadZone", 0.1},
                                  {"axisOptions", c.axis}, {"snapY", true},       {"moveThreshold", 0.5}};
    // The info is that of DynamicJoystickView, while all the keys but moveThreshold belong to its
    // base, so this also proves that reading walks up to inherited fields. fromObject turns the
    // view into the handle the reader writes through.
    platform::ValueReader("ui.scene", nullptr).ReadFields(authored, info, info.fromObject(view), "joystick");
    EXPECT_TRUE(view.noGraphicMode);
    EXPECT_FLOAT_EQ(view.handleRange, 0.75f);
    EXPECT_FLOAT_EQ(view.deadZone, 0.1f);
    EXPECT_EQ(view.axisOptions, c.expected) << c.axis.dump();
    // snapX is not in the JSON, and a missing key leaves the member at its default.
    EXPECT_FALSE(view.snapX);
    EXPECT_TRUE(view.snapY);
    EXPECT_FLOAT_EQ(view.moveThreshold, 0.5f);
  }
}

TEST(JoystickAuthoringTest, AnUnknownAxisNameIsRefused) {
  const platform::ClassInfo& info = *platform::TypeRegistry::Instance().Find<FixedJoystickView>();
  FixedJoystickView view;
  const platform::Json authored{{"axisOptions", "Diagonal"}};
  EXPECT_THROW(platform::ValueReader("ui.scene", nullptr).ReadFields(authored, info, info.fromObject(view), "joystick"),
               platform::LoadError);
  // The refused name leaves the member at its default instead of a half-read value.
  EXPECT_EQ(view.axisOptions, AxisOptions::Both);
}

TEST(JoystickAuthoringTest, VariantsStartWithTheirDefaults) {
  const FixedJoystickView fixed;
  const FloatingJoystickView floating;
  const DynamicJoystickView dynamic;
  // Going through base pointers checks the shared defaults once for all three; moveThreshold
  // exists on the dynamic one alone and is checked after the loop.
  for (const JoystickView* view : std::vector<const JoystickView*>{&fixed, &floating, &dynamic}) {
    EXPECT_FALSE(view->noGraphicMode);
    EXPECT_FLOAT_EQ(view->handleRange, 1.0f);
    EXPECT_FLOAT_EQ(view->deadZone, 0.0f);
    EXPECT_EQ(view->axisOptions, AxisOptions::Both);
    EXPECT_FALSE(view->snapX);
    EXPECT_FALSE(view->snapY);
  }
  EXPECT_FLOAT_EQ(dynamic.moveThreshold, 1.0f);
}

}  // namespace
}  // namespace game
