/*
 * Fits a RectTransform's anchors to the usable part of the screen. OnCreated finds the panel and
 * applies the area once, then OnUpdate repeats the check through Refresh. Refresh compares the
 * area, size and orientation with the last ones applied and calls ApplySafeArea only on a
 * difference. The area comes from the screen itself or, where simulation is allowed and a device
 * is chosen, from that device's normalised table.
 */
#include "game/ui/SafeAreaView.h"

#include <string>

#include "game/ui/NumberText.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/SafeArea.h"

namespace game {

namespace {

const SafeAreaView::SimulatedAreas* SimulatedAreasOf(SimDevice device) {
  switch (device) {
    case SimDevice::iPhoneX: return &SafeAreaView::NSA_iPhoneX;
    case SimDevice::iPhoneXsMax: return &SafeAreaView::NSA_iPhoneXsMax;
    case SimDevice::Pixel3XL_LSL: return &SafeAreaView::NSA_Pixel3XL_LSL;
    case SimDevice::Pixel3XL_LSR: return &SafeAreaView::NSA_Pixel3XL_LSR;
    case SimDevice::None: break;
  }
  // None and values outside the enum end here; CurrentSafeArea takes null as a request for the
  // screen's own area.
  return nullptr;
}

}  // namespace

SimDevice SafeAreaView::Sim = SimDevice::None;
bool SafeAreaView::simulationAllowed_ = TS_DEVELOPMENT_BUILD != 0;

const platform::Registered SafeAreaView::registration_ = platform::Reflect<SafeAreaView>("SafeAreaView")
                                                             .Base<brevix::BXView>()
                                                             .Field("conformX", &SafeAreaView::conformX)
                                                             .Field("conformY", &SafeAreaView::conformY)
                                                             .Field("logging", &SafeAreaView::logging)
                                                             .Register();

ScreenOrientation OrientationOf(int width, int height) {
  return width < height ? ScreenOrientation::Portrait : ScreenOrientation::Landscape;
}

void SafeAreaView::OnCreated() {
  BXView::OnCreated();
  _panel = GetGameObject().GetBehaviour<platform::ui::RectTransform>();
  if (!_panel) {
    platform::Log::Error(
        "Cannot apply the safe area: there is no RectTransform on the object " + GetGameObject().Name(), this);
    // Without a RectTransform the whole game object is destroyed, not just this view, and Refresh
    // is not reached.
    GetGameObject().GetEngine().Destroy(GetGameObject());
    return;
  }
  Refresh();
}

void SafeAreaView::OnUpdate() { Refresh(); }

platform::ui::Rect SafeAreaView::CurrentSafeArea() const {
  const platform::ScreenState& screen = GetGameObject().GetEngine().Screen();
  const SimulatedAreas* simulated = simulationAllowed_ ? SimulatedAreasOf(Sim) : nullptr;
  if (simulated == nullptr) return platform::ui::SafeAreaOf(screen);
  // A square screen takes the landscape entry, matching OrientationOf.
  const platform::ui::Rect& normalised = (*simulated)[screen.width < screen.height ? 0 : 1];
  const auto width = static_cast<float>(screen.width);
  const auto height = static_cast<float>(screen.height);
  // Scales fractions to pixels. With NSA_iPhoneX on a 1125 by 2436 screen, y is about 102 and the
  // height about 2202, which leaves about 132 pixels free at the top.
  return {normalised.x * width, normalised.y * height, normalised.width * width, normalised.height * height};
}

void SafeAreaView::Refresh() {
  // OnUpdate and outside callers come straight here, so the panel is checked again.
  if (!_panel) return;
  const platform::ScreenState& screen = GetGameObject().GetEngine().Screen();
  const platform::ui::Rect area = CurrentSafeArea();
  const std::pair<int, int> size{screen.width, screen.height};
  const ScreenOrientation orientation = OrientationOf(screen.width, screen.height);
  // The first pass always gets beyond this test, because OrientationOf never returns the initial
  // AutoRotation. The conform flags are not compared, so changing one shows only at the next
  // application.
  if (area == _lastSafeArea && size == _lastScreenSize && orientation == _lastOrientation) return;
  // Must be stored before ApplySafeArea, which takes its width and height from this field.
  _lastScreenSize = size;
  _lastOrientation = orientation;
  ApplySafeArea(area);
}

void SafeAreaView::ApplySafeArea(platform::ui::Rect area) {
  // Keeps the area as it was before conforming, since Refresh compares it with a fresh
  // CurrentSafeArea. Storing the conformed one would make the two differ, and reapply every frame,
  // whenever conforming altered it.
  _lastSafeArea = area;
  const auto width = static_cast<float>(_lastScreenSize.first);
  const auto height = static_cast<float>(_lastScreenSize.second);
  area = platform::ui::ConformSafeArea(area, width, height, conformX, conformY);
  // With no anchors returned the panel keeps those it has; the logging below runs either way.
  if (const auto anchors = platform::ui::AnchorsForSafeArea(area, width, height, true, true)) {
    _panel->SetAnchors(anchors->min, anchors->max);
  }
  if (logging) {
    platform::Log::Info("New safe area applied to " + GetGameObject().Name() + ": x=" + NumberText(area.x) + ", y=" +
                            NumberText(area.y) + ", w=" + NumberText(area.width) + ", h=" + NumberText(area.height) +
                            " on full extents w=" + NumberText(width) + ", h=" + NumberText(height),
                        this);
  }
}

}  // namespace game
