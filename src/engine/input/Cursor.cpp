/*
 * Shows system or sprite cursors through SDL and remembers which shape was asked for. Both forms
 * of Set note the shape first, then, if video is running, take the cursor from a cache or make it.
 * A sprite that cannot be turned into a picture falls back to the arrow.
 */
#include "engine/input/Cursor.h"

#include <SDL.h>

#include <map>

#include "engine/render/Picture.h"
#include "engine/render/Sprite.h"

namespace engine {

namespace {

Cursor::Shape current = Cursor::Shape::Arrow;

SDL_SystemCursor SystemCursorOf(Cursor::Shape shape) {
  switch (shape) {
    case Cursor::Shape::Crosshair:
      return SDL_SYSTEM_CURSOR_CROSSHAIR;
    case Cursor::Shape::Hand:
      return SDL_SYSTEM_CURSOR_HAND;
    case Cursor::Shape::Move:
      return SDL_SYSTEM_CURSOR_SIZEALL;
    case Cursor::Shape::Beam:
      return SDL_SYSTEM_CURSOR_IBEAM;
    case Cursor::Shape::Forbidden:
      return SDL_SYSTEM_CURSOR_NO;
    default:
      return SDL_SYSTEM_CURSOR_ARROW;
  }
}

}  // namespace

void Cursor::Set(Shape shape) {
  current = shape;
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
  // Made once a shape and kept for the process, as SDL only lets go of a cursor that is not shown.
  static std::map<Shape, SDL_Cursor*> made;
  // A failed creation leaves null in the map, so the next call tries again.
  SDL_Cursor*& cursor = made[shape];
  if (!cursor) cursor = SDL_CreateSystemCursor(SystemCursorOf(shape));
  if (cursor) SDL_SetCursor(cursor);
}

void Cursor::Set(const std::shared_ptr<Sprite>& sprite, int size) {
  if (!sprite || !sprite->texture) return Set(Shape::Arrow);
  current = Shape::Picture;
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
  static std::map<std::pair<const Sprite*, int>, SDL_Cursor*> made;
  SDL_Cursor*& cursor = made[{sprite.get(), size}];
  if (!cursor) {
    const Picture sheet = Picture::Decode(sprite->texture->Bytes());
    if (sheet.IsEmpty()) return Set(Shape::Arrow);
    // The sprite's part of its sheet, scaled to the size by its nearest pixels.
    Picture picture(size, size);
    const Rect& rect = sprite->rect;
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        // Samples at pixel centres: a part 64 wide starting at 10, drawn at size 32, takes column
        // 11 for x 0 and 73 for x 31. The clamp holds the result inside the sheet.
        const int sx = std::clamp(int(rect.min.x + (x + 0.5f) * rect.Size().x / size), 0, sheet.width - 1);
        const int sy = std::clamp(int(rect.min.y + (y + 0.5f) * rect.Size().y / size), 0, sheet.height - 1);
        picture.At(x, y) = sheet.At(sx, sy);
      }
    }
    // The surface borrows the picture's pixels, so picture must outlive it. A row is size * 4
    // bytes.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(picture.pixels.data(), size, size, 32, size * 4,
                                                              SDL_PIXELFORMAT_RGBA32);
    if (!surface) return Set(Shape::Arrow);
    // The hot spot is the top left pixel.
    cursor = SDL_CreateColorCursor(surface, 0, 0);
    SDL_FreeSurface(surface);
  }
  if (cursor) SDL_SetCursor(cursor);
}

Cursor::Shape Cursor::Current() { return current; }

}  // namespace engine
