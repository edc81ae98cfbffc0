/*
 * Checks that two analytics providers can be made by class name through the type registry, the way
 * a scene loader makes them. A table lists, for each class, its authored fields in order with
 * their initial values. The parameterized test looks the class up, creates an object from its
 * registration, and reads each field back through the registered address to compare it with the
 * table. Renaming, reordering or adding a field, or changing a default, therefore needs a matching
 * change in the table.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "framework/core/analytics/IBXAnalyticsProvider.h"
#include "game/analytics/AppmetricaAnalyticsProvider.h"
#include "game/analytics/AppsFlyerAnalyticsProvider.h"
#include "platform/core/TypeRegistry.h"

namespace game {
namespace {

struct AuthoredField {
  std::string name;
  nlohmann::json initial;  // the value of a newly made provider
};

struct ProviderClass {
  std::string name;
  std::vector<AuthoredField> fields;  // in declaration order
};

// GoogleTest finds this by argument-dependent lookup and prints the class name for a failing row
// instead of its raw bytes.
void PrintTo(const ProviderClass& row, std::ostream* out) { *out << row.name; }

// The address is untyped, so the registered type id decides which cast is valid. A type not
// handled here yields a string that equals none of the table's values, so the comparison fails
// instead of misreading memory.
nlohmann::json Read(const platform::FieldInfo& field, void* self) {
  void* address = field.address(self);
  const platform::TypeId type = field.shape->id;
  if (type == platform::TypeOf<std::string>()) return *static_cast<std::string*>(address);
  if (type == platform::TypeOf<bool>()) return *static_cast<bool*>(address);
  if (type == platform::TypeOf<unsigned>()) return *static_cast<unsigned*>(address);
  return "unexpected type";
}

const std::vector<ProviderClass> kClasses = {
    {"AppsFlyerAnalyticsProvider", {{"key", ""}, {"iOSAppId", ""}, {"sendCustomEvents", false}}},
    {"AppmetricaAnalyticsProvider",
     {{"apiKey", ""},
      {"exceptionsReporting", true},
      {"sessionTimeoutSeconds", 10u},
      {"locationTracking", false},
      {"logs", false},
      {"handleFirstActivationAsUpdate", false},
      {"statisticsSending", true}}},
};

class ProviderRegistrationTest : public ::testing::TestWithParam<ProviderClass> {};

// Scene files name the class and its authored fields; the loader makes it through the registration.
TEST_P(ProviderRegistrationTest, SceneFilesCanMakeTheProviderWithItsAuthoredFields) {
  const ProviderClass& row = GetParam();
  const platform::ClassInfo* info = platform::TypeRegistry::Instance().FindByName(row.name);
  ASSERT_NE(info, nullptr);
  ASSERT_TRUE(info->create);
  EXPECT_TRUE(platform::TypeRegistry::Instance().IsAssignable(info->id, platform::TypeOf<platform::Behaviour>()));
  EXPECT_TRUE(
      platform::TypeRegistry::Instance().IsAssignable(info->id, platform::TypeOf<brevix::IBXAnalyticsProvider>()));

  // The object has to stay alive through the loop, because self and the field addresses point into
  // it.
  const std::unique_ptr<platform::Object> made = info->create();
  void* self = info->fromObject(*made);
  ASSERT_NE(self, nullptr);
  // Equal sizes make the shared index valid for both lists, and also reveal a registered field
  // that the table does not have.
  ASSERT_EQ(info->fields.size(), row.fields.size());
  for (std::size_t i = 0; i < row.fields.size(); ++i) {
    SCOPED_TRACE(row.fields[i].name);
    EXPECT_EQ(info->fields[i].name, row.fields[i].name);
    EXPECT_EQ(info->fields[i].use, platform::MemberUse::Authored);
    EXPECT_EQ(Read(info->fields[i], self), row.fields[i].initial);
  }
}

// The class name becomes the test name suffix, so it must be unique in the table and made of
// characters GoogleTest accepts.
INSTANTIATE_TEST_SUITE_P(Providers, ProviderRegistrationTest, ::testing::ValuesIn(kClasses),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace game
