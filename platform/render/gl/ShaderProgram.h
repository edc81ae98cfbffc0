#pragma once

#include <string_view>

#include "platform/core/MathTypes.h"
#include "platform/render/gl/GlHandle.h"

namespace platform::gl {

// A linked vertex and fragment shader pair. Throws std::runtime_error with
// the driver's log when a stage does not compile or the pair does not link.
class ShaderProgram {
 public:
  ShaderProgram(std::string_view vertexSource, std::string_view fragmentSource);

  void Use() const { glUseProgram(program_.Id()); }
  [[nodiscard]] GLint Uniform(const char* name) const { return glGetUniformLocation(program_.Id(), name); }

  static void Set(GLint location, const Mat4& value);
  static void Set(GLint location, Vec4 value);
  static void Set(GLint location, Vec3 value);
  static void Set(GLint location, Vec2 value);
  static void Set(GLint location, float value);
  static void Set(GLint location, int value);

 private:
  Program program_;
};

}  // namespace platform::gl
