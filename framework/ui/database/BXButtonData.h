#pragma once

#include "framework/core/keys/BXData.h"

namespace brevix {

// Base of the data assets a game attaches to buttons in the UI database. It
// holds nothing itself; each game derives the records it needs.
class BXButtonData : public BXData {
 public:
  ~BXButtonData() override = 0;

 private:
  static const platform::Registered registration_;
};

}  // namespace brevix
