/*
 * Turns the screen's safe area into anchors and puts them on the RectTransform beside the fitter.
 * Creation, each update and a change of the conform flags all lead to Refresh, which goes on to
 * Apply only when the area or the screen size differs from the remembered pair. The arithmetic
 * sits in free functions that take plain numbers, so it needs no engine or object.
 */
#include "platform/ui/SafeArea.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/RectTransform.h"

namespace platform::ui {

const Registered SafeAreaFitter::registration_ = Reflect<SafeAreaFitter>("SafeAreaFitter")
                                                     .Base<Behaviour>()
                                                     .Field("conformX", &SafeAreaFitter::conformX_)
                                                     .Field("conformY", &SafeAreaFitter::conformY_)
                                                     .Register();

Rect SafeAreaOf(const ScreenState& screen) { return Rect::FromVec4(screen.safeArea); }

Rect ConformSafeArea(Rect area, float width, float height, bool conformX, bool conformY) {
  if (!conformX) {
    area.x = 0.0f;
    area.width = width;
  }
  if (!conformY) {
    area.y = 0.0f;
    area.height = height;
  }
  return area;
}

std::optional<SafeAreaAnchors> AnchorsForSafeArea(Rect area, float width, float height, bool conformX, bool conformY) {
  area = ConformSafeArea(area, width, height, conformX, conformY);
  if (!(width > 0.0f && height > 0.0f)) return std::nullopt;
  // Pixels become fractions of the screen: an area at y 100, 1800 high, on a screen 2000 high
  // gives anchors 0.05 and 0.95 in y.
  const SafeAreaAnchors anchors{{area.x / width, area.y / height},
                                {(area.x + area.width) / width, (area.y + area.height) / height}};
  const float values[] = {anchors.min.x, anchors.min.y, anchors.max.x, anchors.max.y};
  for (float value : values) {
    // Written as a negation so that NaN, which fails every comparison, is refused along with
    // negative values.
    if (!(value >= 0.0f) || std::isinf(value)) return std::nullopt;
  }
  return anchors;
}

void SafeAreaFitter::SetConform(bool x, bool y) {
  conformX_ = x;
  conformY_ = y;
  // Without forgetting the last area, Refresh would see an unchanged screen and return before
  // using the new flags.
  lastArea_.reset();
  Refresh();
}

void SafeAreaFitter::OnCreated() { Refresh(); }

void SafeAreaFitter::OnUpdate() { Refresh(); }

void SafeAreaFitter::Refresh() {
  if (!HasOwner()) return;
  const ScreenState& screen = GetGameObject().GetEngine().Screen();
  const Rect area = SafeAreaOf(screen);
  const Vec2 size(static_cast<float>(screen.width), static_cast<float>(screen.height));
  if (lastArea_ == area && lastScreenSize_ == size) return;
  // Remembered before Apply runs, so a missing RectTransform is logged once per change of screen
  // and not on every update.
  lastArea_ = area;
  lastScreenSize_ = size;
  Apply(screen);
}

void SafeAreaFitter::Apply(const ScreenState& screen) {
  RectTransform* rect = GetGameObject().GetBehaviour<RectTransform>();
  if (rect == nullptr) {
    Log::Error("The safe area cannot be applied: the object has no RectTransform: " + GetGameObject().Name(), this);
    return;
  }
  const auto anchors = AnchorsForSafeArea(SafeAreaOf(screen), static_cast<float>(screen.width),
                                          static_cast<float>(screen.height), conformX_, conformY_);
  if (!anchors) return;
  rect->SetAnchors(anchors->min, anchors->max);
}

}  // namespace platform::ui
