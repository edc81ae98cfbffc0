/*
 * Turns each ray into two coloured vertices and draws them all in one call. The vertex layout is
 * set once in the constructor, and Draw refills one buffer that it keeps between frames.
 */
#include "platform/render/gl/LineRenderer.h"

#include <cstddef>

namespace platform::gl {

namespace {
constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uClipFromWorld;
out vec4 vColor;
void main() {
  vColor = aColor;
  gl_Position = uClipFromWorld * vec4(aPosition, 1.0);
}
)";
constexpr const char* kFragment = R"(#version 330 core
in vec4 vColor;
out vec4 oColor;
void main() { oColor = vColor; }
)";
}  // namespace

LineRenderer::LineRenderer() : program_(kVertex, kFragment), vertexArray_(MakeVertexArray()), vertices_(MakeBuffer()) {
  // The vertex array remembers the layout and the buffer behind each attribute. Locations 0 and 1
  // must match the vertex shader.
  glBindVertexArray(vertexArray_.Id());
  glBindBuffer(GL_ARRAY_BUFFER, vertices_.Id());
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<const void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<const void*>(offsetof(Vertex, color)));
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void LineRenderer::Draw(std::span<const DebugRay> rays, const Mat4& clipFromWorld) {
  if (rays.empty()) return;
  scratch_.clear();
  for (const DebugRay& ray : rays) {
    scratch_.push_back({ray.start, ray.color});
    // The direction carries the length: a start of (1, 0, 0) with a direction of (0, 2, 0) ends at
    // (1, 2, 0).
    scratch_.push_back({ray.start + ray.direction, ray.color});
  }
  glBindVertexArray(vertexArray_.Id());
  glBindBuffer(GL_ARRAY_BUFFER, vertices_.Id());
  // The capacity counts vertices, not bytes. Growing to twice the need avoids a new allocation for
  // every extra ray: 10 rays need 20 vertices and reserve 40. The upload below must fit in this
  // storage.
  if (scratch_.size() > capacity_) {
    capacity_ = scratch_.size() * 2;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_ * sizeof(Vertex)), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(scratch_.size() * sizeof(Vertex)), scratch_.data());
  program_.Use();
  ShaderProgram::Set(program_.Uniform("uClipFromWorld"), clipFromWorld);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(scratch_.size()));
  // Blending is switched off again, but the depth test stays on for whatever draws next.
  glDisable(GL_BLEND);
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

}  // namespace platform::gl
