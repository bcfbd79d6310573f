/*
 * Passes on the engine's touches and adds a range check for access by index.
 */
#pragma once

#include <span>

#include "engine/base/Log.h"
#include "engine/input/Input.h"

// The touches of this frame.
namespace quimbrell::InputHelper {

inline int TouchCount() { return engine::Input::TouchCount(); }
inline std::span<const engine::Touch> GetTouches() { return engine::Input::Touches(); }

inline engine::Touch GetTouch(int index) {
  // Indexing a span is not checked by itself, so with two touches an index of 2 has to be stopped
  // here.
  if (index < 0 || index >= TouchCount()) throw engine::Error("There is no touch {}", index);
  return GetTouches()[index];
}

}  // namespace quimbrell::InputHelper
