#include "platform/ui/LayoutGroup.h"

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace platform::ui {

const Registered LayoutGroup::registration_ = Reflect<LayoutGroup>("LayoutGroup")
                                                  .Base<Behaviour>()
                                                  .Field("padding", &LayoutGroup::padding_)
                                                  .Field("spacing", &LayoutGroup::spacing_)
                                                  .Field("childAlignment", &LayoutGroup::childAlignment_)
                                                  .Field("stretchChildren", &LayoutGroup::stretchChildren_)
                                                  .Register();
const Registered VerticalLayoutGroup::registration_ =
    Reflect<VerticalLayoutGroup>("VerticalLayoutGroup").Base<LayoutGroup>().Register();
const Registered HorizontalLayoutGroup::registration_ =
    Reflect<HorizontalLayoutGroup>("HorizontalLayoutGroup").Base<LayoutGroup>().Register();

namespace {

// 0 at the start of the free space, 0.5 in the middle, 1 at the end; along x
// the start is the left, along y the start is the top.
float AlignmentFraction(RectAlignment alignment, int axis) {
  const int part = axis == 0 ? HorizontalPart(alignment) : VerticalPart(alignment);
  return static_cast<float>(part) * 0.5f;
}

}  // namespace

void LayoutGroup::Arrange() const {
  if (!HasOwner()) return;
  const RectTransform* own = GetGameObject().GetBehaviour<RectTransform>();
  if (own == nullptr) return;
  std::vector<RectTransform*>& children = arranged_;
  children.clear();
  for (const GameObject* child : GetGameObject().Children()) {
    if (!child->ActiveSelf()) continue;
    if (auto* rect = child->GetBehaviour<RectTransform>()) children.push_back(rect);
  }
  if (children.empty()) return;

  const Rect area = own->LocalRect();
  const Vec2 innerMin = area.Min() + Vec2(padding_.x, padding_[3]);
  const Vec2 innerMax = area.Max() - Vec2(padding_.y, padding_.z);
  const Vec2 innerSize = glm::max(innerMax - innerMin, Vec2(0.0f));
  const int along = Axis() == LayoutAxis::Horizontal ? 0 : 1;
  const int across = 1 - along;

  // Sizes first: stretching across changes no length along the line.
  std::vector<Vec2>& sizes = sizes_;
  sizes.clear();
  float total = 0.0f;
  for (RectTransform* child : children) {
    Vec2 size = child->Size();
    if (stretchChildren_) size[across] = innerSize[across];
    sizes.push_back(size);
    total += size[along];
  }
  total += spacing_ * static_cast<float>(children.size() - 1);

  const float free = innerSize[along] - total;
  float cursor = AlignmentFraction(childAlignment_, along) * free;
  for (std::size_t i = 0; i < children.size(); ++i) {
    RectTransform& child = *children[i];
    const Vec2 size = sizes[i];
    Vec2 min(0.0f);
    if (along == 0) {
      min.x = innerMin.x + cursor;
    } else {
      min.y = innerMax.y - cursor - size.y;
    }
    // Across the line, alignment fraction 0 is the left edge or the top edge.
    const float acrossFree = innerSize[across] - size[across];
    if (across == 0) {
      min.x = innerMin.x + AlignmentFraction(childAlignment_, 0) * acrossFree;
    } else {
      min.y = innerMax.y - size.y - AlignmentFraction(childAlignment_, 1) * acrossFree;
    }
    // Anchored at the group's bottom-left corner, where size delta is the size.
    child.SetAnchors(Vec2(0.0f), Vec2(0.0f));
    child.SetSizeDelta(size);
    child.SetAnchoredPosition(min + child.Pivot() * size - area.Min());
    cursor += size[along] + spacing_;
  }
}

}  // namespace platform::ui
