#pragma once

#include "platform/core/Reflect.h"

namespace brevix {

// Marker of the classes the container injects. Only a class that reaches it
// (directly, through a base class or through another interface) has its
// marked members filled; the marks are the Inject, InjectProperty and
// InjectMethod entries of the class's registration, which stand for the
// injection attribute.
//
// The marker is not an engine object: concrete injectable classes derive from
// platform::Object themselves, and the container casts across.
class IBXInjectable {
 public:
  virtual ~IBXInjectable() = default;

 private:
  static const platform::Registered registration_;
};

// Marker of services; every service interface of the framework extends it.
class IBXService : public virtual IBXInjectable {
 private:
  static const platform::Registered registration_;
};

// Marker of providers, such as analytics providers.
class IBXProvider : public virtual IBXInjectable {
 private:
  static const platform::Registered registration_;
};

}  // namespace brevix
