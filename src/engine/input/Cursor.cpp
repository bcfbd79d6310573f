#include "engine/input/Cursor.h"

#include <SDL.h>

#include <map>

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
  SDL_Cursor*& cursor = made[shape];
  if (!cursor) cursor = SDL_CreateSystemCursor(SystemCursorOf(shape));
  if (cursor) SDL_SetCursor(cursor);
}

Cursor::Shape Cursor::Current() { return current; }

}  // namespace engine
