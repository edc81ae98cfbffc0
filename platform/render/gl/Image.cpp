/*
 * Loads pictures into RGBA memory and writes them out as PNG. Writing encodes the whole picture in
 * memory first, then stores it under a temporary name and renames it into place.
 */
#include "platform/render/gl/Image.h"

#include <fcntl.h>
#include <stb_image.h>
#include <stb_image_write.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

glm::u8vec4 Image::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return glm::u8vec4(0);
  // Four bytes a pixel: in a picture 4 wide, column 1 of row 2 starts at (2 * 4 + 1) * 4 = 36.
  const std::size_t at =
      (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
  return {rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
}

std::optional<Image> LoadPng(const std::filesystem::path& path) {
  int width = 0;
  int height = 0;
  int channels = 0;
  // The last argument forces four channels whatever the file holds, which the size computed below
  // relies on.
  stbi_uc* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
  if (pixels == nullptr) return std::nullopt;
  Image image{width, height, {}};
  image.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  std::memcpy(image.rgba.data(), pixels, image.rgba.size());
  stbi_image_free(pixels);
  return image;
}

namespace {

bool WriteAll(int descriptor, const std::vector<unsigned char>& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    // write may take only part of the bytes, so the loop goes on from where it stopped; a call
    // interrupted by a signal is simply repeated.
    const ssize_t written = ::write(descriptor, bytes.data() + done, bytes.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    done += static_cast<std::size_t>(written);
  }
  return true;
}

}  // namespace

bool WritePng(const std::filesystem::path& path, const Image& image) {
  if (image.Empty()) return false;
  std::vector<unsigned char> png;
  const auto append = [](void* context, void* data, int size) {
    auto& out = *static_cast<std::vector<unsigned char>*>(context);
    const auto* bytes = static_cast<const unsigned char*>(data);
    out.insert(out.end(), bytes, bytes + size);
  };
  if (stbi_write_png_to_func(append, &png, image.width, image.height, 4, image.rgba.data(), image.width * 4) == 0) {
    return false;
  }
  // Written beside and renamed over: a full disk leaves the file that was
  // there before (or none), never a cut-off image under the name asked for.
  std::filesystem::path partial = path;
  partial += ".partial";
  // O_TRUNC clears a leftover from an earlier attempt, and O_NOFOLLOW makes the open fail if the
  // temporary name is a symbolic link.
  const int descriptor = ::open(partial.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (descriptor < 0) return false;
  // The data is flushed before the rename, so the final name does not come to point at bytes that
  // were not yet stored. The descriptor is closed even when writing failed.
  const bool written = WriteAll(descriptor, png) && ::fsync(descriptor) == 0;
  const bool closed = ::close(descriptor) == 0;
  if (!written || !closed || ::rename(partial.c_str(), path.c_str()) != 0) {
    ::unlink(partial.c_str());
    return false;
  }
  return true;
}

}  // namespace platform
