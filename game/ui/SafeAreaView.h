#pragma once

#include <array>
#include <utility>

#include "framework/core/context/BXView.h"
#include "platform/core/ObjRef.h"
#include "platform/ui/Rect.h"
#include "platform/ui/RectTransform.h"

namespace game {

// Devices whose notches a development build can simulate on any screen.
enum class SimDevice {
  None = 0,
  iPhoneX = 1,
  iPhoneXsMax = 2,
  Pixel3XL_LSL = 3,
  Pixel3XL_LSR = 4,
};

// How the screen is held, as far as the safe area cares. AutoRotation is
// what no screen reports: the state before the first application.
enum class ScreenOrientation {
  Portrait,
  Landscape,
  AutoRotation,
};

// Keeps its own rectangle on the screen's safe area, on either axis or both,
// checking every frame; in development builds the notches of a simulated
// device can stand in for the screen's own. It writes to the engine's log
// itself, so its messages appear in every build.
class SafeAreaView final : public brevix::BXView {
 public:
  // Normalised safe areas (x, y, width, height): portrait first, then landscape.
  using SimulatedAreas = std::array<platform::ui::Rect, 2>;
  static constexpr SimulatedAreas NSA_iPhoneX{
      {{0.0f, 0.04187192f, 1.0f, 0.9039409f}, {0.05418719f, 0.056f, 0.8916256f, 0.944f}}};
  static constexpr SimulatedAreas NSA_iPhoneXsMax{
      {{0.0f, 0.03794643f, 1.0f, 0.9129464f}, {0.04910714f, 0.05072464f, 0.9017857f, 0.9492754f}}};
  static constexpr SimulatedAreas NSA_Pixel3XL_LSL{{{0.0f, 0.0f, 1.0f, 0.9422297f}, {0.0f, 0.0f, 0.9422297f, 1.0f}}};
  static constexpr SimulatedAreas NSA_Pixel3XL_LSR{
      {{0.0f, 0.0f, 1.0f, 0.9422297f}, {0.05777027f, 0.0f, 0.9422297f, 1.0f}}};

  // The simulated device of the whole process; used only where simulation is allowed.
  static SimDevice Sim;
  // On in development builds, off in release builds.
  [[nodiscard]] static bool SimulationAllowed() { return simulationAllowed_; }
  static void SetSimulationAllowed(bool allowed) { simulationAllowed_ = allowed; }

  // Authored.
  bool conformX = true;
  bool conformY = true;
  bool logging = false;

  // The area the panel should cover now, in screen pixels with a bottom-left origin.
  [[nodiscard]] platform::ui::Rect CurrentSafeArea() const;
  // Applies the current area when it, the screen size or its orientation changed.
  void Refresh();

 protected:
  void OnCreated() override;
  void OnUpdate() override;

 private:
  void ApplySafeArea(platform::ui::Rect area);

  platform::ObjRef<platform::ui::RectTransform> _panel;
  platform::ui::Rect _lastSafeArea{0.0f, 0.0f, 0.0f, 0.0f};
  std::pair<int, int> _lastScreenSize{0, 0};
  ScreenOrientation _lastOrientation = ScreenOrientation::AutoRotation;

  static bool simulationAllowed_;
  static const platform::Registered registration_;
};

// The orientation of a screen of that many pixels.
[[nodiscard]] ScreenOrientation OrientationOf(int width, int height);

}  // namespace game
