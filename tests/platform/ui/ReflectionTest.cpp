/*
 * Checks the UI classes as seen through the type registry: that each is found by name, derives
 * from the expected base and lists its fields in a fixed order. It then builds objects the way
 * authored data does, by creating them from the registry, writing raw fields and attaching them to
 * a game object. Raw writes go past the setters, so out-of-range values have to be corrected by
 * the time the creation batch ends. A last table checks the limits of the fill amount through its
 * setter.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

namespace platform::ui::testing {
namespace {

// Keeps the order of the registry, so comparing the result also checks the order of the fields.
std::vector<std::string> FieldNames(const ClassInfo& info) {
  std::vector<std::string> names;
  for (const FieldInfo& field : info.fields) names.push_back(field.name);
  return names;
}

// Gives direct access to a field by name. The name must be registered in info, and T must be
// exactly the field's type: the address is untyped, and the cast below relies on that match. The
// checks are EXPECT because gtest's ASSERT macros need a function that returns void.
template <class T>
T& Field(Object& object, const ClassInfo& info, std::string_view name) {
  const FieldInfo* field = info.FindField(name);
  EXPECT_NE(field, nullptr) << name;
  EXPECT_EQ(field->shape->id, TypeOf<T>()) << name;
  // The object is first turned into a pointer to its registered class, and the field's address is
  // then taken from that.
  return *static_cast<T*>(field->address(info.fromObject(object)));
}

struct ClassCase {
  const char* name;
  const char* base;
  std::vector<std::string> fields;
};

class UiClassTest : public ::testing::TestWithParam<ClassCase> {};

TEST_P(UiClassTest, IsRegisteredWithItsAuthoredFields) {
  const ClassCase& c = GetParam();
  const TypeRegistry& registry = TypeRegistry::Instance();
  const ClassInfo* info = registry.FindByName(c.name);
  // Has to end the test on failure, as info is dereferenced below; the same goes for base.
  ASSERT_NE(info, nullptr);
  const ClassInfo* base = registry.FindByName(c.base);
  ASSERT_NE(base, nullptr);
  EXPECT_TRUE(registry.IsAssignable(info->id, base->id));
  // Asked apart from the direct base, so the chain is followed over more than one step: Button to
  // Selectable to Behaviour.
  EXPECT_TRUE(registry.IsAssignable(info->id, TypeOf<Behaviour>()));
  EXPECT_EQ(FieldNames(*info), c.fields);
}

// The lists must match in full, so adding, removing, renaming or moving a registered field needs a
// change here too. Button and the two layout groups are expected with an empty list.
INSTANTIATE_TEST_SUITE_P(
    Classes, UiClassTest,
    ::testing::Values(
        ClassCase{"RectTransform", "Behaviour", {"anchorMin", "anchorMax", "pivot", "anchoredPosition", "sizeDelta"}},
        ClassCase{"Canvas",
                  "Behaviour",
                  {"renderMode", "sortOrder", "overrideSorting", "scaleMode", "referenceResolution",
                   "matchWidthOrHeight", "scaleFactor"}},
        ClassCase{"CanvasGroup", "Behaviour", {"alpha", "interactable", "blocksRaycasts", "ignoreParentGroups"}},
        ClassCase{"Image",
                  "Graphic",
                  {"sprite", "uvRect", "border", "preserveAspect", "type", "fillMethod", "fillOrigin", "fillClockwise",
                   "fillAmount"}},
        ClassCase{"Text", "Graphic", {"text", "font", "fontSize", "alignment", "wrapLines"}},
        ClassCase{"Button", "Selectable", {}}, ClassCase{"Toggle", "Selectable", {"isOn", "graphic", "group"}},
        ClassCase{"ToggleGroup", "Behaviour", {"allowSwitchOff"}},
        ClassCase{"Slider",
                  "Selectable",
                  {"minValue", "maxValue", "wholeNumbers", "value", "direction", "fillRect", "handleRect"}},
        ClassCase{"SafeAreaFitter", "Behaviour", {"conformX", "conformY"}},
        ClassCase{"VerticalLayoutGroup", "LayoutGroup", {}}, ClassCase{"HorizontalLayoutGroup", "LayoutGroup", {}}),
    [](const ::testing::TestParamInfo<ClassCase>& info) { return std::string(info.param.name); });

class AuthoredUiTest : public UiFixture {};

// What the scene loader does: make by name, write the fields, attach.
TEST_F(AuthoredUiTest, AuthoredFieldsTakeEffectWhenTheObjectIsCreated) {
  SetScreen(1080, 1920);
  Canvas& canvas = MakeCanvas("Canvas");
  GameObject& object = engine_.CreateGameObject("Authored", canvas.GetGameObject());
  const TypeRegistry& registry = TypeRegistry::Instance();

  const ClassInfo& rectInfo = *registry.FindByName("RectTransform");
  std::unique_ptr<Object> rectObject = rectInfo.create();
  Field<Vec2>(*rectObject, rectInfo, "anchorMin") = Vec2(0.0f);
  Field<Vec2>(*rectObject, rectInfo, "anchorMax") = Vec2(0.0f);
  Field<Vec2>(*rectObject, rectInfo, "pivot") = Vec2(0.0f);
  Field<Vec2>(*rectObject, rectInfo, "anchoredPosition") = Vec2(30.0f, 40.0f);
  // With the anchors and pivot at the canvas's bottom-left corner, the anchored position is the
  // world corner: (30, 40).
  Field<Vec2>(*rectObject, rectInfo, "sizeDelta") = Vec2(200.0f, 20.0f);

  const ClassInfo& sliderInfo = *registry.FindByName("Slider");
  std::unique_ptr<Object> sliderObject = sliderInfo.create();
  Field<float>(*sliderObject, sliderInfo, "maxValue") = 10.0f;
  Field<bool>(*sliderObject, sliderInfo, "wholeNumbers") = true;
  // Above the maximum of 10 and not whole, on purpose. Nothing corrects it here, and the slider
  // has to read 10 once it is created.
  Field<float>(*sliderObject, sliderInfo, "value") = 12.6f;

  const ClassInfo& imageInfo = *registry.FindByName("Image");
  std::unique_ptr<Object> imageObject = imageInfo.create();
  // Above the full amount of 1, to be brought back to 1 in the same way.
  Field<float>(*imageObject, imageInfo, "fillAmount") = 1.7f;
  Field<ImageType>(*imageObject, imageInfo, "type") = ImageType::Filled;

  // All three are attached inside one batch, and their values are read only after it has ended.
  engine_.BeginCreationBatch();
  // Ownership moves from a pointer to Object to a pointer to Behaviour, which needs release() and
  // a new unique_ptr. The casts are not checked at run time and hold because the class was looked
  // up by name above. The reference is valid after the move because Attach returns it.
  auto& rect = static_cast<RectTransform&>(
      object.Attach(std::unique_ptr<Behaviour>(static_cast<Behaviour*>(rectObject.release()))));
  auto& slider =
      static_cast<Slider&>(object.Attach(std::unique_ptr<Behaviour>(static_cast<Behaviour*>(sliderObject.release()))));
  auto& image =
      static_cast<Image&>(object.Attach(std::unique_ptr<Behaviour>(static_cast<Behaviour*>(imageObject.release()))));
  engine_.EndCreationBatch();

  ExpectRect(rect.WorldRect(), {30.0f, 40.0f, 200.0f, 20.0f});
  EXPECT_FLOAT_EQ(slider.Value(), 10.0f);
  EXPECT_FLOAT_EQ(image.FillAmount(), 1.0f);
  EXPECT_EQ(image.Type(), ImageType::Filled);
}

// An amount passed to the setter and the amount the getter must give back.
struct FillCase {
  float written;
  float read;
};

class FillAmountTest : public ::testing::TestWithParam<FillCase> {};

// The image stands alone, with no engine or game object, so the limit must come from the setter
// itself.
TEST_P(FillAmountTest, IsKeptInTheUnitRange) {
  Image image;
  image.SetFillAmount(GetParam().written);
  EXPECT_FLOAT_EQ(image.FillAmount(), GetParam().read);
}

// NaN is the special row: every comparison with it is false, so std::clamp would hand it back
// unchanged, while 0 is expected here. Infinity is limited to 1 like any large number.
INSTANTIATE_TEST_SUITE_P(Amounts, FillAmountTest,
                         ::testing::Values(FillCase{0.3f, 0.3f}, FillCase{-0.5f, 0.0f}, FillCase{2.0f, 1.0f},
                                           FillCase{std::numeric_limits<float>::quiet_NaN(), 0.0f},
                                           FillCase{std::numeric_limits<float>::infinity(), 1.0f}));

}  // namespace
}  // namespace platform::ui::testing
