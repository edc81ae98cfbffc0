/*
 * Numbers objects from 1 and creates the shared life record only when first asked for, so an
 * object never weakly referenced allocates none.
 */
#include "platform/core/Object.h"

namespace platform {

namespace {
std::int32_t NextInstanceId() {
  static std::int32_t next = 0;
  return ++next;
}
}  // namespace

Object::Object() : instanceId_(NextInstanceId()) {}

Object::~Object() { MarkDead(); }

const std::shared_ptr<ObjectLife>& Object::Life() const {
  if (!life_) life_ = std::make_shared<ObjectLife>();
  return life_;
}

void Object::MarkDead() {
  if (life_) life_->alive = false;
}

}  // namespace platform
