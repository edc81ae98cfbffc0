/*
 * Ties the lifetime of OpenGL objects to C++ scope through a move-only handle, with one deleter
 * type for each kind of object. The name 0 stands for "nothing owned", which is what a
 * default-made or moved-from handle holds. Making and releasing both call OpenGL, so the context
 * must be current at both times.
 */
#pragma once

#include <epoxy/gl.h>

#include <utility>

namespace platform::gl {

// Owns one OpenGL object name and deletes it with `Deleter`.
template <class Deleter>
class Handle {
 public:
  Handle() = default;
  explicit Handle(GLuint id) : id_(id) {}
  ~Handle() { Reset(); }
  Handle(Handle&& other) noexcept : id_(std::exchange(other.id_, 0)) {}
  Handle& operator=(Handle&& other) noexcept {
    // Without this test, moving a handle onto itself would delete the object it holds.
    if (this != &other) {
      Reset();
      id_ = std::exchange(other.id_, 0);
    }
    return *this;
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;

  [[nodiscard]] GLuint Id() const { return id_; }
  explicit operator bool() const { return id_ != 0; }
  void Reset() {
    // The field is cleared as the name is passed on, so a second Reset or the destructor does not
    // delete it again.
    if (id_ != 0) Deleter{}(std::exchange(id_, 0));
  }

 private:
  GLuint id_ = 0;
};

struct BufferDeleter {
  void operator()(GLuint id) const { glDeleteBuffers(1, &id); }
};
struct VertexArrayDeleter {
  void operator()(GLuint id) const { glDeleteVertexArrays(1, &id); }
};
struct TextureDeleter {
  void operator()(GLuint id) const { glDeleteTextures(1, &id); }
};
struct ProgramDeleter {
  void operator()(GLuint id) const { glDeleteProgram(id); }
};

using Buffer = Handle<BufferDeleter>;
using VertexArray = Handle<VertexArrayDeleter>;
using Texture = Handle<TextureDeleter>;
using Program = Handle<ProgramDeleter>;

[[nodiscard]] inline Buffer MakeBuffer() {
  GLuint id = 0;
  glGenBuffers(1, &id);
  return Buffer(id);
}
[[nodiscard]] inline VertexArray MakeVertexArray() {
  GLuint id = 0;
  glGenVertexArrays(1, &id);
  return VertexArray(id);
}
[[nodiscard]] inline Texture MakeTexture() {
  GLuint id = 0;
  glGenTextures(1, &id);
  return Texture(id);
}

}  // namespace platform::gl
