/*
 * Remembers whether a field is typing, tells SDL where that field lies, and keeps a string of its
 * own that stands in for the system clipboard when SDL's video is not running or holds no text.
 */
#include "engine/input/Keyboard.h"

#include <SDL.h>

#include "engine/render/Screen.h"

namespace engine {
namespace {

bool isTyping = false;
std::string ownClipboard;

}  // namespace

void Keyboard::StartTyping(const Rect& screenRect) {
  isTyping = true;
  SDL_Window* window = SDL_GetKeyboardFocus();
  if (!window) return;

  // Windows are measured in points, which are larger than pixels on a dense display.
  int width = 0;
  SDL_GetWindowSize(window, &width, nullptr);
  const float points = float(width) / Screen::Size().x;
  // SDL counts y downward, so the top edge gives the corner: on a screen 1000 pixels high at 0.5
  // points per pixel, max.y 900 becomes 50.
  const glm::ivec2 corner(Vec2(screenRect.min.x, Screen::Size().y - screenRect.max.y) * points);
  const glm::ivec2 size(screenRect.Size() * points);
  const SDL_Rect area{corner.x, corner.y, size.x, size.y};
  SDL_SetTextInputRect(&area);
}

void Keyboard::StopTyping() { isTyping = false; }

bool Keyboard::IsTyping() { return isTyping; }

std::string Keyboard::Clipboard() {
  if (!SDL_WasInit(SDL_INIT_VIDEO) || !SDL_HasClipboardText()) return ownClipboard;
  const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), SDL_free);
  return text.get();
}

void Keyboard::SetClipboard(const std::string& text) {
  ownClipboard = text;
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetClipboardText(text.c_str());
}

}  // namespace engine
