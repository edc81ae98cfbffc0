#pragma once

#include "platform/core/Behaviour.h"

namespace brevix {

class BXContainer;

// The scene behaviour that starts a context. When created it switches the
// debug log (the authored `_debug` inside the editor, else whether this is a
// development build), makes the process-wide container, lets the concrete
// root bind everything (PreInit, then Setup) and injects every binding; when
// it starts it lets the concrete root finish (Init).
class BXContextRoot : public platform::Behaviour {
 public:
  // The container made by the last context root created; null before any.
  [[nodiscard]] static BXContainer* Container();
  // Every container made stays alive for the process, since scene objects keep
  // non-owning pointers into them. This drops them all: for shutdown and tests.
  static void ReleaseContainers();

 protected:
  void OnCreated() override;
  void OnStarted() override;

  virtual void PreInit() = 0;
  virtual void Setup(BXContainer& container) = 0;
  virtual void Init(BXContainer& container) = 0;

 private:
  bool _debug = false;

  static const platform::Registered registration_;
};

}  // namespace brevix
