#pragma once

#include <optional>

#include "platform/core/AppState.h"
#include "platform/core/Behaviour.h"
#include "platform/ui/Rect.h"

namespace platform::ui {

class RectTransform;

// Anchors that make a full-parent rectangle cover exactly part of the screen.
struct SafeAreaAnchors {
  Vec2 min{0.0f};
  Vec2 max{1.0f};
  friend bool operator==(const SafeAreaAnchors&, const SafeAreaAnchors&) = default;
};

// The screen's safe area in pixels, bottom-left origin.
[[nodiscard]] Rect SafeAreaOf(const ScreenState& screen);

// `area` on a screen of `width` by `height` pixels as a panel follows it:
// without `conformX` it spans the full width, without `conformY` the full height.
[[nodiscard]] Rect ConformSafeArea(Rect area, float width, float height, bool conformX, bool conformY);

// Anchors for `area` on a screen of `width` by `height` pixels. Without
// `conformX` the area spans the full width, without `conformY` the full height.
// None when the screen has no size or an anchor would fall below 0.
[[nodiscard]] std::optional<SafeAreaAnchors> AnchorsForSafeArea(Rect area, float width, float height, bool conformX,
                                                                bool conformY);

// Keeps its own rectangle on the screen's safe area: refreshes the anchors
// whenever the safe area or the screen size changes. Place it on a full-screen
// panel directly under an overlay canvas.
class SafeAreaFitter : public Behaviour {
 public:
  SafeAreaFitter() = default;

  [[nodiscard]] bool ConformX() const { return conformX_; }
  [[nodiscard]] bool ConformY() const { return conformY_; }
  void SetConform(bool x, bool y);

  // Applies the current safe area when it or the screen changed since the last time.
  void Refresh();

 protected:
  void OnCreated() override;
  void OnUpdate() override;

 private:
  void Apply(const ScreenState& screen);

  bool conformX_ = true;
  bool conformY_ = true;
  std::optional<Rect> lastArea_;
  Vec2 lastScreenSize_{0.0f};

  static const Registered registration_;
};

}  // namespace platform::ui
