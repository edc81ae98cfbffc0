#pragma once

#include "framework/core/context/BXView.h"

namespace brevix {

// Starts the graphs of its scene object once the container exists: when the
// view is injected, every state-machine owner and then every behaviour-tree
// owner on the object starts, in component order, so no graph task runs
// before its services are there. When the view is destroyed it stops them
// the same way, each stop reporting success. The owners are authored not to
// start by themselves.
class BXGraphOwnerView final : public BXView {
 protected:
  void Init() override;
  void OnDestroyed() override;

 private:
  static const platform::Registered registration_;
};

}  // namespace brevix
