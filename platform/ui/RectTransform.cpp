/*
 * Computes an element's rectangle from its parent's rectangle, and writes the resulting place into
 * the transform's local position. Setters of anchors, pivot and size first absorb a move made
 * directly on the transform, then change the field, write the position and lay out the children;
 * the layout pass absorbs and writes in the same order. The place last written, its anchor
 * reference and its parent are remembered, which is how a direct move is told from the layout's
 * own write. Pointer tests go the other way, carrying a ray back into local space.
 */
#include "platform/ui/RectTransform.h"

#include <glm/gtc/matrix_inverse.hpp>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasLayout.h"
#include "platform/ui/LayoutGroup.h"

namespace platform::ui {

const Registered RectTransform::registration_ = Reflect<RectTransform>("RectTransform")
                                                    .Base<Behaviour>()
                                                    .Field("anchorMin", &RectTransform::anchorMin_)
                                                    .Field("anchorMax", &RectTransform::anchorMax_)
                                                    .Field("pivot", &RectTransform::pivot_)
                                                    .Field("anchoredPosition", &RectTransform::anchoredPosition_)
                                                    .Field("sizeDelta", &RectTransform::sizeDelta_)
                                                    .Register();

namespace {

Vec2 XY(Vec3 v) { return {v.x, v.y}; }

}  // namespace

RectTransform* RectTransform::ParentRect() const {
  if (!HasOwner()) return nullptr;
  const GameObject* parent = GetGameObject().Parent();
  return parent == nullptr ? nullptr : parent->GetBehaviour<RectTransform>();
}

// Climbs through LocalRect of each rectangle above, with no caching. Without a parent rectangle
// the area is zero, so the size delta alone gives the size.
Rect RectTransform::ParentLocalRect() const {
  const RectTransform* parent = ParentRect();
  return parent == nullptr ? Rect{} : parent->LocalRect();
}

// Anchors 0.25 and 0.75 in a parent 200 wide with a size delta of -20 give 0.5 * 200 - 20 = 80.
// Equal anchors make the size delta the whole size.
Vec2 RectTransform::ComputeSize(const Rect& parentRect) const {
  return (anchorMax_ - anchorMin_) * parentRect.Size() + sizeDelta_;
}

// The point in the parent's space where the pivot lands at anchored position zero. Anchors 0 and 1
// with pivot 0.5 in a parent spanning -100 to 100 give -100 + 200 * 0.5 = 0.
Vec2 RectTransform::AnchorReference(const Rect& parentRect) const {
  const Vec2 anchoredMin = parentRect.Min() + anchorMin_ * parentRect.Size();
  const Vec2 anchoredMax = parentRect.Min() + anchorMax_ * parentRect.Size();
  return anchoredMin + (anchoredMax - anchoredMin) * pivot_;
}

// The pivot is the local origin: a width of 80 with pivot 0.25 spans -20 to 60.
Rect RectTransform::LocalRect() const {
  const Vec2 size = ComputeSize(ParentLocalRect());
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Rect RectTransform::RectInParent() const {
  const Vec2 size = ComputeSize(ParentLocalRect());
  const Vec2 pivotPlace = HasOwner() ? XY(GetTransform().LocalPosition()) : AnchoredPosition();
  return {pivotPlace.x - pivot_.x * size.x, pivotPlace.y - pivot_.y * size.y, size.x, size.y};
}

// Reads the transform back, so a direct move counts before the next layout pass. Until the first
// write the stored value holds. Under a new parent the place is measured from that parent's
// anchors; under the same one, from the reference saved with the last write, because a parent
// resized since then must not look like a move of this element.
Vec2 RectTransform::AnchoredPosition() const {
  if (!HasOwner()) return anchoredPosition_;
  const Vec2 local = XY(GetTransform().LocalPosition());
  const RectTransform* parent = ParentRect();
  if (parent == nullptr) return local;
  if (!laidOut_) return anchoredPosition_;
  if (laidOutParent_.Get() != &parent->GetGameObject()) return local - AnchorReference(parent->LocalRect());
  return local - writtenReference_;
}

// Must run before anchors, pivot or size change and before WriteLocalPosition, which would
// overwrite the direct move. After a change of parent the element keeps its local position and the
// anchored position is recomputed to match.
void RectTransform::AbsorbDirectMove() {
  if (!HasOwner() || !laidOut_) return;
  const RectTransform* parent = ParentRect();
  if (parent == nullptr) return;
  const Vec2 local = XY(GetTransform().LocalPosition());
  if (laidOutParent_.Get() != &parent->GetGameObject()) {
    anchoredPosition_ = local - AnchorReference(parent->LocalRect());
  } else if (local != writtenLocal_) {
    anchoredPosition_ = local - writtenReference_;
  }
}

void RectTransform::WriteLocalPosition() {
  if (!HasOwner()) return;
  const RectTransform* parent = ParentRect();
  Transform& transform = GetTransform();
  const Vec3 local = transform.LocalPosition();
  if (parent == nullptr) {
    // With no parent rectangle the transform keeps its place. Clearing the record means that under
    // a later parent the stored anchored position decides the place.
    laidOut_ = false;
    laidOutParent_.Reset();
    return;
  }
  const Vec2 reference = AnchorReference(parent->LocalRect());
  const Vec2 target = reference + anchoredPosition_;
  if (target != XY(local)) transform.SetLocalPosition(Vec3(target, local.z));
  laidOut_ = true;
  writtenLocal_ = target;
  writtenReference_ = reference;
  laidOutParent_.Reset(&parent->GetGameObject());
}

void RectTransform::ApplyLayout() {
  // The layout reads this element's local position back (a direct move is
  // absorbed), so its own moves, and only those, call for a new pass.
  if (HasOwner()) GetTransform().SetWatched(true);
  AbsorbDirectMove();
  WriteLocalPosition();
}

void RectTransform::ApplyLayoutInChildren() {
  ApplyLayout();
  RelayoutChildren();
}

namespace {

void ArrangeGroupsOn(const GameObject& node) {
  for (const auto& behaviour : node.Behaviours()) {
    const auto* group = dynamic_cast<const LayoutGroup*>(behaviour.get());
    if (group != nullptr && group->IsActiveAndEnabled()) group->Arrange();
  }
}

// Pre-order, children in their order; recursive, as deep as the canvas tree, so it allocates nothing.
void RelayoutBelow(const GameObject& node) {
  for (const GameObject* child : node.Children()) {
    if (auto* rect = child->GetBehaviour<RectTransform>()) rect->ApplyLayout();
    // The child's own rectangle must be settled before its groups measure it, and the groups must
    // place the grandchildren before the descent reaches them.
    ArrangeGroupsOn(*child);
    RelayoutBelow(*child);
  }
}

}  // namespace

void RectTransform::RelayoutChildren() {
  if (!HasOwner()) return;
  ArrangeGroupsOn(GetGameObject());
  RelayoutBelow(GetGameObject());
}

void RectTransform::OnCreated() { ApplyLayout(); }

void RectTransform::SetAnchorMin(Vec2 anchor) { SetAnchors(anchor, anchorMax_); }

void RectTransform::SetAnchorMax(Vec2 anchor) { SetAnchors(anchorMin_, anchor); }

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  // A layout group sets the same anchors on every arrangement; returning here spares the whole
  // subtree a new layout.
  if (min == anchorMin_ && max == anchorMax_) return;
  AbsorbDirectMove();
  anchorMin_ = min;
  anchorMax_ = max;
  MarkLayoutChanged();
  WriteLocalPosition();
  RelayoutChildren();
}

void RectTransform::SetPivot(Vec2 pivot) {
  if (pivot == pivot_) return;
  AbsorbDirectMove();
  pivot_ = pivot;
  MarkLayoutChanged();
  WriteLocalPosition();
  RelayoutChildren();
}

void RectTransform::SetSizeDelta(Vec2 sizeDelta) {
  if (sizeDelta == sizeDelta_) return;
  AbsorbDirectMove();
  sizeDelta_ = sizeDelta;
  MarkLayoutChanged();
  WriteLocalPosition();
  RelayoutChildren();
}

// Solves ComputeSize for the size delta: a width of 80 with anchors covering half of a 200 wide
// parent needs 80 - 100 = -20.
void RectTransform::SetSize(Vec2 size) { SetSizeDelta(size - (anchorMax_ - anchorMin_) * ParentLocalRect().Size()); }

void RectTransform::SetAnchoredPosition(Vec2 position) {
  // Views set their place every frame; only a new place calls for a layout
  // pass (a direct move it undoes shows as a change of the transform).
  if (position != anchoredPosition_) MarkLayoutChanged();
  // The new place replaces any direct move, so nothing is absorbed first. The children are left
  // alone because their rectangles depend on this element's size and pivot, not its position.
  anchoredPosition_ = position;
  if (!HasOwner()) return;
  if (ParentRect() == nullptr) {
    Transform& transform = GetTransform();
    transform.SetLocalPosition(Vec3(position, transform.LocalPosition().z));
    return;
  }
  WriteLocalPosition();
}

std::array<Vec3, 4> RectTransform::WorldCorners() const {
  const Rect rect = LocalRect();
  const Mat4 toWorld = HasOwner() ? GetTransform().LocalToWorldMatrix() : Mat4(1.0f);
  auto corner = [&](float x, float y) { return Vec3(toWorld * Vec4(x, y, 0.0f, 1.0f)); };
  const Vec2 min = rect.Min();
  const Vec2 max = rect.Max();
  return {corner(min.x, min.y), corner(min.x, max.y), corner(max.x, max.y), corner(max.x, min.y)};
}

Rect RectTransform::WorldRect() const {
  const auto corners = WorldCorners();
  Vec2 min(corners[0]);
  Vec2 max(corners[0]);
  for (const Vec3& corner : corners) {
    min = glm::min(min, Vec2(corner));
    max = glm::max(max, Vec2(corner));
  }
  return Rect::FromMinMax(min, max);
}

// Intersects the ray with the plane of the element's local x and y axes, then maps the hit back
// through the inverse matrix. Gives none when the plane is degenerate, edge-on or behind the ray's
// origin. The point may lie outside the rectangle; ContainsRay checks that.
std::optional<Vec2> RectTransform::RayToLocalPoint(const Ray& ray) const {
  // Double precision: an overlay ray starts far in front of the canvas.
  const glm::dmat4 toWorld(HasOwner() ? GetTransform().LocalToWorldMatrix() : Mat4(1.0f));
  const glm::dvec3 origin(toWorld[3]);
  const glm::dvec3 normal = glm::cross(glm::dvec3(toWorld[0]), glm::dvec3(toWorld[1]));
  const glm::dvec3 direction(ray.direction);
  const double normalLength = glm::length(normal);
  const double directionLength = glm::length(direction);
  if (normalLength < 1e-12 || directionLength < 1e-12) return std::nullopt;
  const double facing = glm::dot(direction, normal);
  // Float rotations leave an edge-on element a hair off edge-on; treat that as edge-on.
  if (std::abs(facing) < 1e-5 * normalLength * directionLength) return std::nullopt;
  // Counted in lengths of the direction vector, which is why the direction need not be normalised.
  const double distance = glm::dot(origin - glm::dvec3(ray.origin), normal) / facing;
  if (distance < 0.0) return std::nullopt;
  const glm::dvec3 hit = glm::dvec3(ray.origin) + direction * distance;
  const glm::dvec4 local = glm::inverse(toWorld) * glm::dvec4(hit, 1.0);
  return Vec2(static_cast<float>(local.x), static_cast<float>(local.y));
}

std::optional<Vec2> RectTransform::ScreenPointToLocalPoint(Vec2 screenPoint) const {
  return RayToLocalPoint(Ray::ThroughScreenPoint(screenPoint));
}

std::optional<Vec2> RectTransform::PointerToLocalPoint(const PointerEventData& event) const {
  const Canvas* canvas = HasOwner() ? Canvas::Of(GetGameObject()) : nullptr;
  if (canvas != nullptr && canvas->GetRenderMode() == RenderMode::WorldSpace) {
    // A world-space canvas cannot be matched to screen pixels without a camera ray, so there is no
    // answer. Elsewhere, and without a canvas, pixels serve as world units.
    if (!event.worldRay) return std::nullopt;
    return RayToLocalPoint(*event.worldRay);
  }
  return ScreenPointToLocalPoint(event.position);
}

bool RectTransform::ContainsRay(const Ray& ray) const {
  const auto local = RayToLocalPoint(ray);
  return local.has_value() && LocalRect().Contains(*local);
}

bool RectTransform::ContainsScreenPoint(Vec2 screenPoint) const {
  return ContainsRay(Ray::ThroughScreenPoint(screenPoint));
}

}  // namespace platform::ui
