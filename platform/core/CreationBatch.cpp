/*
 * Ends the engine's batch once, through Close or else the destructor.
 */
#include "platform/core/CreationBatch.h"

#include <exception>

#include "platform/core/Engine.h"

namespace platform {

CreationBatch::CreationBatch(Engine& engine) : engine_(engine) { engine_.BeginCreationBatch(); }

CreationBatch::~CreationBatch() {
  if (!open_) return;
  open_ = false;
  try {
    engine_.EndCreationBatch();
  } catch (...) {
    engine_.ReportError(std::current_exception());
  }
}

void CreationBatch::Close() {
  if (!open_) return;
  // Cleared first, so if the engine throws, the destructor does not end the batch again.
  open_ = false;
  engine_.EndCreationBatch();
}

}  // namespace platform
