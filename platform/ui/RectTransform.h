#pragma once

#include <array>
#include <optional>

#include "platform/core/Behaviour.h"
#include "platform/core/MathTypes.h"
#include "platform/core/ObjRef.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Ray.h"
#include "platform/ui/Rect.h"

namespace platform::ui {

// Places a canvas element inside its parent's rectangle. Anchors are fractions
// of the parent rectangle; the pivot is a fraction of the element's own one.
// Position lives in the object's Transform (local x and y are the pivot's place
// relative to the parent's pivot), so a tween of the local position moves the
// element; scale and rotation are the Transform's too.
//
// When the parent rectangle changes size, the anchored position is kept and
// the local position follows, as an element pinned to a corner expects.
class RectTransform : public Behaviour {
 public:
  RectTransform() = default;

  [[nodiscard]] Vec2 AnchorMin() const { return anchorMin_; }
  [[nodiscard]] Vec2 AnchorMax() const { return anchorMax_; }
  [[nodiscard]] Vec2 Pivot() const { return pivot_; }
  [[nodiscard]] Vec2 SizeDelta() const { return sizeDelta_; }
  // Pivot relative to the anchors' reference point, in the parent's units.
  [[nodiscard]] Vec2 AnchoredPosition() const;
  void SetAnchorMin(Vec2 anchor);
  void SetAnchorMax(Vec2 anchor);
  void SetAnchors(Vec2 min, Vec2 max);
  // Keeps the rectangle where it is on screen only for the position; like a
  // change of anchors, the anchored position is kept.
  void SetPivot(Vec2 pivot);
  void SetSizeDelta(Vec2 sizeDelta);
  void SetAnchoredPosition(Vec2 position);
  // Sets the size along the anchors: the size delta that gives `size` now.
  void SetSize(Vec2 size);

  // The parent's rectangle, or none for a root (a canvas, or a stray element).
  [[nodiscard]] RectTransform* ParentRect() const;
  // Own rectangle in own local space: the pivot is at the origin.
  [[nodiscard]] Rect LocalRect() const;
  [[nodiscard]] Vec2 Size() const { return LocalRect().Size(); }
  // Own rectangle in the parent's local space, ignoring own rotation and scale.
  [[nodiscard]] Rect RectInParent() const;
  // Corners in world space: bottom-left, top-left, top-right, bottom-right.
  // For elements of an overlay canvas world space is screen pixels.
  [[nodiscard]] std::array<Vec3, 4> WorldCorners() const;
  // Axis-aligned bounds of the world corners in x and y (screen pixels on an overlay canvas).
  [[nodiscard]] Rect WorldRect() const;

  // Where `ray` meets the element's plane, in own local space (pivot at the
  // origin); none when the ray runs along the plane or points away from it.
  [[nodiscard]] std::optional<Vec2> RayToLocalPoint(const Ray& ray) const;
  // The same for a screen point on an overlay canvas.
  [[nodiscard]] std::optional<Vec2> ScreenPointToLocalPoint(Vec2 screenPoint) const;
  // The pointer's place in own local space: through the screen point on an
  // overlay canvas, through the event's camera ray on a world-space one.
  [[nodiscard]] std::optional<Vec2> PointerToLocalPoint(const PointerEventData& event) const;
  [[nodiscard]] bool ContainsScreenPoint(Vec2 screenPoint) const;
  [[nodiscard]] bool ContainsRay(const Ray& ray) const;

  // Re-applies the anchored position against the parent rectangle as it is
  // now, taking over any direct move of the local position since the last
  // time. The canvas layout pass calls it top-down every frame.
  void ApplyLayout();
  // ApplyLayout on this element and every element below it.
  void ApplyLayoutInChildren();

 protected:
  void OnCreated() override;

 private:
  // Point in the parent's local space that the anchored position is measured from.
  [[nodiscard]] Vec2 AnchorReference(const Rect& parentRect) const;
  [[nodiscard]] Rect ParentLocalRect() const;
  [[nodiscard]] Vec2 ComputeSize(const Rect& parentRect) const;
  // Takes over a direct move of the local position (or a new parent) into the anchored position.
  void AbsorbDirectMove();
  // Writes the local position for the anchored position against the parent as it is now.
  void WriteLocalPosition();
  // After a change of own size, anchors or pivot: the children follow.
  void RelayoutChildren();

  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 anchoredPosition_{0.0f, 0.0f};
  Vec2 sizeDelta_{100.0f, 100.0f};

  // What the last layout wrote, to tell a layout write from a direct move.
  bool laidOut_ = false;
  Vec2 writtenLocal_{0.0f};
  Vec2 writtenReference_{0.0f};
  ObjRef<GameObject> laidOutParent_;

  static const Registered registration_;
};

}  // namespace platform::ui
