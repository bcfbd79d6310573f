#pragma once

#include <cairo.h>

#include <string>

#include "packer/Handle.h"

namespace packer {

// A picture in memory, and the pen that draws on it.
class Canvas {
 public:
  Canvas(int width, int height);
  explicit Canvas(std::string_view png);

  cairo_t* Pen() const { return pen.get(); }
  cairo_surface_t* Surface() const { return surface.get(); }
  std::string ToPng() const;

 private:
  Handle<cairo_surface_t, cairo_surface_destroy> surface;
  Handle<cairo_t, cairo_destroy> pen{cairo_create(surface.get())};
};

}  // namespace packer
