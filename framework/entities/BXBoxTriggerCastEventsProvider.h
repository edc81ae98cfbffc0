#pragma once

#include "framework/entities/BXTriggerCastEventsProvider.h"
#include "framework/entities/Box.h"

namespace brevix {

// Queries a world-axis-aligned box centred on the object's transform applied
// to the authored centre, with the authored extents: the object's scale moves
// the centre but never sizes the box, and its rotation never turns it.
class BXBoxTriggerCastEventsProvider final : public BXTriggerCastEventsProvider {
 public:
  [[nodiscard]] const Box& Bounds() const { return bounds; }
  void SetBounds(const Box& box) { bounds = box; }

 protected:
  void CheckColliders() override;

 private:
  Box bounds;

  static const platform::Registered registration_;
};

}  // namespace brevix
