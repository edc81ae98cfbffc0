#pragma once

#include <glm/vec3.hpp>

namespace platform::navigation {

// A walker on the navigation mesh as game systems see it. NavMeshAgent is the
// real one; system tests pass fakes.
class INavAgent {
 public:
  virtual ~INavAgent() = default;

  // Moves by offset along the mesh surface, sliding along its edges, and writes
  // the object's position at once. With no polygon under the agent it does nothing.
  virtual void Move(const glm::vec3& offset) = 0;

  [[nodiscard]] virtual bool IsAgentEnabled() const = 0;
  // Off frees the transform for code (spawn placement, a lift ride); on again
  // snaps the agent to the nearest polygon within a small vertical extent, so a
  // rider set down on an upper floor stays on that floor.
  virtual void SetAgentEnabled(bool enabled) = 0;
};

}  // namespace platform::navigation
