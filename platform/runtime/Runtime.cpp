#include "platform/runtime/Runtime.h"

namespace platform {

namespace {
Runtime*& CurrentRuntime() {
  static Runtime* current = nullptr;
  return current;
}
}  // namespace

Runtime::Runtime(RuntimeSettings settings)
    : settings_(std::move(settings)),
      engine_(settings_.engine),
      physics_(engine_),
      tweens_(engine_),
      events_(engine_),
      assets_(engine_, settings_.assetsRoot),
      preferences_(settings_.userDataFolder / PreferenceStore::kFileName),
      outbox_(settings_.userDataFolder / Outbox::kFileName),
      previous_(CurrentRuntime()) {
  CurrentRuntime() = this;
}

Runtime::~Runtime() {
  // Scenes go first, while every module their behaviours talk to still exists.
  engine_.DestroyEverything();
  if (CurrentRuntime() == this) CurrentRuntime() = previous_;
}

Runtime* Runtime::Current() { return CurrentRuntime(); }

}  // namespace platform
