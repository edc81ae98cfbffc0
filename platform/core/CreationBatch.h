#pragma once

namespace platform {

class Engine;

// Holds a creation batch of the engine open for its own lifetime, so a load
// or clone that throws half way still closes the batch it opened.
//
// Close() ends the batch on the way out of a body that succeeded, so what the
// closing raises reaches the caller as it would without the guard. A guard
// left open by an exception closes the batch in its destructor; anything the
// closing raises there is reported to the engine, never thrown, since a
// throw during unwinding would end the program.
class CreationBatch {
 public:
  explicit CreationBatch(Engine& engine);
  ~CreationBatch();
  CreationBatch(const CreationBatch&) = delete;
  CreationBatch& operator=(const CreationBatch&) = delete;

  void Close();

 private:
  Engine& engine_;
  bool open_ = true;
};

}  // namespace platform
