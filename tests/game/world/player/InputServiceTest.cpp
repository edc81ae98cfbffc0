/*
 * Exercises InputService on its own, with no view, pointer or engine behind it. A test writes a
 * raw vector with SetInput, may run FormatInput or HandleInput on it, and reads the outcome
 * through Input, Direction, Horizontal or Vertical. HandleInput takes a magnitude and unit vector
 * worked out by the caller, so its test computes both from the same vector it stored. Each case
 * builds a fresh service, because stored input, snapping and the active flag all carry over
 * between calls.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/injection/BXContainer.h"
#include "game/world/player/InputService.h"

namespace game {
namespace {

using platform::Vec2;

// A unit vector `degrees` clockwise from straight up (towards +x).
Vec2 FromUp(float degrees) {
  // The factor is pi / 180. Sine goes to x and cosine to y because the angle starts at up: 90
  // gives (1, 0) and -30 gives about (-0.5, 0.87).
  const float radians = degrees * 0.017453292f;
  return {std::sin(radians), std::cos(radians)};
}

TEST(InputServiceTest, StartsActiveCentredAndUnsnapped) {
  const InputService service;
  EXPECT_TRUE(service.IsActive());
  EXPECT_EQ(service.Input(), Vec2(0.0f));
  EXPECT_EQ(service.Direction(), Vec2(0.0f));
  EXPECT_EQ(service.HandleRange(), 0.0f);
  EXPECT_EQ(service.DeadZone(), 0.0f);
  EXPECT_EQ(service.MoveThreshold(), 0.0f);
  EXPECT_EQ(service.GetAxisOptions(), AxisOptions::Both);
  EXPECT_FALSE(service.SnapX());
  EXPECT_FALSE(service.SnapY());
}

TEST(InputServiceTest, RangeSettersKeepTheAbsoluteValue) {
  InputService service;
  service.SetHandleRange(-1.5f);
  service.SetDeadZone(-0.25f);
  service.SetMoveThreshold(-2.0f);
  EXPECT_EQ(service.HandleRange(), 1.5f);
  EXPECT_EQ(service.DeadZone(), 0.25f);
  EXPECT_EQ(service.MoveThreshold(), 2.0f);
  // A positive value must come through unchanged, which tells an absolute value from a plain
  // change of sign.
  service.SetDeadZone(0.5f);
  EXPECT_EQ(service.DeadZone(), 0.5f);
}

TEST(InputServiceTest, InactiveInputReadsZeroButKeepsWhatWasWritten) {
  InputService service;
  service.SetInput({0.3f, -0.4f});
  // The active flag masks what is read and leaves the stored vector alone, so switching it back on
  // brings the same numbers back without a new SetInput.
  service.SetActive(false);
  EXPECT_EQ(service.Input(), Vec2(0.0f));
  EXPECT_EQ(service.Direction(), Vec2(0.0f));
  service.SetActive(true);
  EXPECT_EQ(service.Input(), Vec2(0.3f, -0.4f));
}

TEST(InputServiceTest, FormatInputDropsTheAxisLeftOut) {
  struct Case {
    AxisOptions axes;
    Vec2 expected;
  };
  // FormatInput rewrites the stored vector: with Horizontal, (0.6, 0.8) becomes (0.6, 0).
  const std::vector<Case> cases{
      {AxisOptions::Both, {0.6f, 0.8f}},
      {AxisOptions::Horizontal, {0.6f, 0.0f}},
      {AxisOptions::Vertical, {0.0f, 0.8f}},
  };
  for (const Case& c : cases) {
    InputService service;
    service.SetAxisOptions(c.axes);
    service.SetInput({0.6f, 0.8f});
    service.FormatInput();
    EXPECT_EQ(service.Input(), c.expected) << static_cast<int>(c.axes);
  }
}

TEST(InputServiceTest, HandleInputAppliesDeadZoneAndUnitLimit) {
  struct Case {
    std::string name;
    bool active;
    float deadZone;
    Vec2 input;
    Vec2 expected;
  };
  // The dead zone includes its own edge: (0.3, 0.4) has length 0.5 and is dropped at a dead zone
  // of 0.5, while (0.3, 0.41), about 0.508 long, passes. What passes is not rescaled to start from
  // zero. Past length 1 the unit vector replaces the input, so (3, 4) of length 5 becomes (0.6,
  // 0.8).
  const std::vector<Case> cases{
      {"inside the dead zone", true, 0.2f, {0.1f, 0.1f}, {0.0f, 0.0f}},
      {"exactly on the dead zone", true, 0.5f, {0.3f, 0.4f}, {0.0f, 0.0f}},
      {"just past the dead zone", true, 0.5f, {0.3f, 0.41f}, {0.3f, 0.41f}},
      {"proportional up to the edge", true, 0.0f, {0.6f, 0.8f}, {0.6f, 0.8f}},
      {"beyond the edge: the unit vector", true, 0.0f, {3.0f, 4.0f}, {0.6f, 0.8f}},
      {"zero input with no dead zone", true, 0.0f, {0.0f, 0.0f}, {0.0f, 0.0f}},
      {"inactive", false, 0.0f, {0.3f, 0.4f}, {0.0f, 0.0f}},
  };
  for (const Case& c : cases) {
    InputService service;
    service.SetDeadZone(c.deadZone);
    service.SetInput(c.input);
    service.SetActive(c.active);
    const float magnitude = glm::length(c.input);
    // The threshold avoids dividing by zero for the zero input case, which would hand NaN to the
    // service.
    const Vec2 normalized = magnitude > 0.00001f ? c.input / magnitude : Vec2(0.0f);
    service.HandleInput(magnitude, normalized);
    // Read back as active: an inactive event must have cleared the stored input, not only hidden it.
    service.SetActive(true);
    EXPECT_NEAR(service.Input().x, c.expected.x, 1e-6f) << c.name;
    EXPECT_NEAR(service.Input().y, c.expected.y, 1e-6f) << c.name;
  }
}

TEST(InputServiceTest, SnappingWithBothAxesFollowsTheAngleFromUp) {
  struct Case {
    float degreesFromUp;
    Vec2 expected;
  };
  // With both axes snapped the circle falls into eight sectors of 45 degrees, with borders at
  // 22.5, 67.5, 112.5 and 157.5 on either side of up. The cases sit 0.1 degrees off each border so
  // float rounding cannot decide them. Diagonals give (1, 1), not a unit vector.
  const std::vector<Case> cases{
      {0.0f, {0.0f, 1.0f}},      {10.0f, {0.0f, 1.0f}},   {22.4f, {0.0f, 1.0f}},   {22.6f, {1.0f, 1.0f}},
      {30.0f, {1.0f, 1.0f}},     {67.4f, {1.0f, 1.0f}},   {67.6f, {1.0f, 0.0f}},   {80.0f, {1.0f, 0.0f}},
      {90.0f, {1.0f, 0.0f}},     {112.4f, {1.0f, 0.0f}},  {112.6f, {1.0f, -1.0f}}, {157.4f, {1.0f, -1.0f}},
      {157.6f, {0.0f, -1.0f}},   {180.0f, {0.0f, -1.0f}}, {-30.0f, {-1.0f, 1.0f}}, {-80.0f, {-1.0f, 0.0f}},
      {-150.0f, {-1.0f, -1.0f}},
  };
  for (const Case& c : cases) {
    InputService service;
    service.SetSnapX(true);
    service.SetSnapY(true);
    // The length of 0.7 shows that the angle alone picks the result and that a partial deflection
    // still snaps to a full step.
    service.SetInput(FromUp(c.degreesFromUp) * 0.7f);
    EXPECT_EQ(service.Direction(), c.expected) << c.degreesFromUp << " degrees";
  }
}

TEST(InputServiceTest, SnappingOneAxisLeavesTheOtherProportional) {
  InputService service;
  service.SetSnapX(true);
  // 30 degrees is past the 22.5 border, so x snaps to 1, while y stays at about 0.87 * 0.5 = 0.43.
  service.SetInput(FromUp(30.0f) * 0.5f);
  EXPECT_EQ(service.Horizontal(), 1.0f);
  EXPECT_FLOAT_EQ(service.Vertical(), FromUp(30.0f).y * 0.5f);
}

TEST(InputServiceTest, WithOneAxisDrivenAnyNonZeroValueSnapsToItsSign) {
  struct Case {
    float x;
    float expected;
  };
  const std::vector<Case> cases{{0.01f, 1.0f}, {0.7f, 1.0f}, {-0.02f, -1.0f}, {-1.0f, -1.0f}, {0.0f, 0.0f}};
  for (const Case& c : cases) {
    InputService service;
    service.SetAxisOptions(AxisOptions::Horizontal);
    service.SetSnapX(true);
    // The large y matters: (0.01, 0.9) lies less than one degree from up, so the angle rule for
    // both axes would snap x to 0. With one axis driven the sign decides instead, giving 1.
    service.SetInput({c.x, 0.9f});
    service.FormatInput();
    EXPECT_EQ(service.Horizontal(), c.expected) << c.x;
    EXPECT_EQ(service.Vertical(), 0.0f) << c.x;
  }
}

TEST(InputServiceTest, SnapFloatForBothAxesKeepsTheValue) {
  InputService service;
  service.SetInput(FromUp(45.0f));
  // The second argument names the axis the value belongs to. Both names no single axis, so 0.3
  // comes back as it is, and a zero stays zero even though the stored input points at 45 degrees.
  EXPECT_FLOAT_EQ(service.SnapFloat(0.3f, AxisOptions::Both), 0.3f);
  EXPECT_EQ(service.SnapFloat(0.0f, AxisOptions::Horizontal), 0.0f);
}

TEST(InputServiceTest, InactiveServiceSnapsToZero) {
  InputService service;
  service.SetSnapX(true);
  service.SetSnapY(true);
  // While active this direction would snap to (1, 1), so the zero below comes from the active
  // flag.
  service.SetInput(FromUp(30.0f));
  service.SetActive(false);
  EXPECT_EQ(service.Direction(), Vec2(0.0f));
}

TEST(InputServiceTest, TheContainerResolvesItByItsInterfaceAndNeverInjectsIt) {
  brevix::BXContainer container;
  auto service = std::make_shared<InputService>();
  service->SetDeadZone(0.25f);
  container.Bind<IInputService>(service);
  EXPECT_EQ(container.Resolve<IInputService>(), service.get());
  // Inject runs over a container holding a class that is not injectable; it must get through and
  // leave the service's settings as they were.
  container.Inject();
  EXPECT_EQ(service->DeadZone(), 0.25f);

  brevix::BXContainer byClass;
  // Bound under its own class, the service must still be found when asked for by the interface.
  byClass.Bind(std::make_shared<InputService>());
  EXPECT_NE(byClass.Resolve<IInputService>(), nullptr);
}

}  // namespace
}  // namespace game
