/*
 * Wraps cairo image surfaces, with PNG read from and written to memory through two stream
 * callbacks.
 */
#include "packer/Canvas.h"

namespace packer {
namespace {

// Cairo wants exactly `size` bytes, so a shorter rest is an error. The view moves past what was
// copied, ready for the next call; it is the constructor's own parameter, so the caller's view
// stays as it was.
cairo_status_t ReadBytes(void* from, unsigned char* data, unsigned size) {
  std::string_view& rest = *static_cast<std::string_view*>(from);
  if (rest.size() < size) return CAIRO_STATUS_READ_ERROR;
  rest.remove_prefix(rest.copy(reinterpret_cast<char*>(data), size));
  return CAIRO_STATUS_SUCCESS;
}

cairo_status_t WriteBytes(void* to, const unsigned char* data, unsigned size) {
  static_cast<std::string*>(to)->append(data, data + size);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

Canvas::Canvas(int width, int height)
    : surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)) {}

Canvas::Canvas(std::string_view png) : surface(cairo_image_surface_create_from_png_stream(ReadBytes, &png)) {}

std::string Canvas::ToPng() const {
  std::string png;
  const cairo_status_t status = cairo_surface_write_to_png_stream(Surface(), WriteBytes, &png);
  if (status != CAIRO_STATUS_SUCCESS) throw std::runtime_error(cairo_status_to_string(status));
  return png;
}

}  // namespace packer
