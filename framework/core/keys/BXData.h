#pragma once

#include "platform/core/Object.h"
#include "platform/core/Reflect.h"

namespace brevix {

// Empty base of data assets that are not databases.
class BXData : public platform::Object {
 private:
  static const platform::Registered registration_;
};

// Empty base of plain model classes.
class BXModel {
 public:
  virtual ~BXModel() = default;

 private:
  static const platform::Registered registration_;
};

}  // namespace brevix
