#pragma once

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Reflect.h"

namespace platform::graphs {

// A scene object handed to an "object" variable of a graph's blackboard by the owner that runs it.
struct GraphObjectVariable {
  std::string name;
  ObjRef<GameObject> object;

 private:
  static const Registered registration_;
};

}  // namespace platform::graphs
