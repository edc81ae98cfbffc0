#pragma once

#include "framework/core/injection/IBXContainer.h"
#include "framework/core/injection/IBXInjectable.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Task.h"

namespace brevix {

// Base of every scene behaviour that needs services. PreInit runs when the
// object is created; the view injects itself from the context root's
// container when it starts, unless something (a pool, an instantiate-and-
// inject function) injected it before; Init runs inside the injection, after
// every marked member of the subclasses; PostInit one main-loop turn later.
//
// An error thrown by Init is reported to the engine and ends this view's
// start-up (PostInit never runs); the code that injected the view goes on.
// A view destroyed before its PostInit turn never gets it.
class BXView : public platform::Behaviour, public IBXInjectable {
 protected:
  BXView() = default;

  // Subclasses overriding these call the base version.
  void OnCreated() override;
  void OnStarted() override;

  virtual void PreInit() {}
  virtual void Init() {}
  virtual void PostInit() {}

 private:
  void _inject();
  platform::Task<> RunPostInitNextTurn();

  IBXContainer* _container = nullptr;

  static const platform::Registered registration_;
};

}  // namespace brevix
