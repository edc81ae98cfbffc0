#pragma once

#include <span>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/gl/GlHandle.h"
#include "platform/render/gl/ShaderProgram.h"

namespace platform::gl {

// Draws the log's debug rays as coloured lines in the world.
class LineRenderer {
 public:
  LineRenderer();

  void Draw(std::span<const DebugRay> rays, const Mat4& clipFromWorld);

 private:
  struct Vertex {
    Vec3 position;
    Vec4 color;
  };

  ShaderProgram program_;
  VertexArray vertexArray_;
  Buffer vertices_;
  std::size_t capacity_ = 0;
  std::vector<Vertex> scratch_;
};

}  // namespace platform::gl
