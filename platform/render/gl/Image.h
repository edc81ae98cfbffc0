#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "platform/core/MathTypes.h"

namespace platform {

// Eight-bit RGBA pixels, rows from the top.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;

  [[nodiscard]] bool Empty() const { return width <= 0 || height <= 0; }
  // The pixel at column x and row y counted from the top; (0,0,0,0) outside.
  [[nodiscard]] glm::u8vec4 At(int x, int y) const;
};

[[nodiscard]] std::optional<Image> LoadPng(const std::filesystem::path& path);
// Returns false when the file cannot be written.
bool WritePng(const std::filesystem::path& path, const Image& image);

}  // namespace platform
