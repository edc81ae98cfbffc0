/*
 * Builds a GL program from two shader sources and sends uniform values to it. The constructor
 * compiles both stages, links them and turns a failure into an exception with the driver's log.
 * The Set overloads write to whichever program is in use, so Use must come before them.
 */
#include "platform/render/gl/ShaderProgram.h"

#include <glm/gtc/type_ptr.hpp>
#include <stdexcept>
#include <string>

namespace platform::gl {

namespace {
// The length is passed along, so the source need not end in a null character. A shader that fails
// is deleted before the throw, leaving the caller nothing to free.
GLuint Compile(GLenum stage, std::string_view source) {
  const GLuint shader = glCreateShader(stage);
  const char* text = source.data();
  const auto length = static_cast<GLint>(source.size());
  glShaderSource(shader, 1, &text, &length);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    glDeleteShader(shader);
    throw std::runtime_error(std::string(stage == GL_VERTEX_SHADER ? "Vertex" : "Fragment") +
                             " shader does not compile: " + log);
  }
  return shader;
}
}  // namespace

ShaderProgram::ShaderProgram(std::string_view vertexSource, std::string_view fragmentSource) {
  const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource);
  GLuint fragment = 0;
  // The vertex shader is a bare GL name that nothing else would release if the fragment stage
  // throws.
  try {
    fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource);
  } catch (...) {
    glDeleteShader(vertex);
    throw;
  }
  program_ = Program(glCreateProgram());
  glAttachShader(program_.Id(), vertex);
  glAttachShader(program_.Id(), fragment);
  glLinkProgram(program_.Id());
  // GL only marks attached shaders for deletion, so they last as long as the program needs them.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(program_.Id(), GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    char log[2048] = {};
    glGetProgramInfoLog(program_.Id(), sizeof log, nullptr, log);
    throw std::runtime_error(std::string("Shaders do not link: ") + log);
  }
}

// glm stores matrices by column, as GL expects, hence no transpose. GL silently ignores location
// -1, which Uniform gives for a name the program lacks.
void ShaderProgram::Set(GLint location, const Mat4& value) {
  glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(value));
}
void ShaderProgram::Set(GLint location, Vec4 value) { glUniform4f(location, value.x, value.y, value.z, value.w); }
void ShaderProgram::Set(GLint location, Vec3 value) { glUniform3f(location, value.x, value.y, value.z); }
void ShaderProgram::Set(GLint location, Vec2 value) { glUniform2f(location, value.x, value.y); }
void ShaderProgram::Set(GLint location, float value) { glUniform1f(location, value); }
void ShaderProgram::Set(GLint location, int value) { glUniform1i(location, value); }

}  // namespace platform::gl
