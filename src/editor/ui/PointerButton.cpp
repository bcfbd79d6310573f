/*
 * Turns a button click into a change of pointer: Click hands the button's pointer type to the
 * ToolManager, then sets the mouse cursor from a sprite if one is found, or else from the shape
 * that ShapeOf picks.
 */
#include "editor/ui/PointerButton.h"

#include "editor/ui/ServiceLocator.h"
#include "engine/Engine.h"
#include "engine/input/Cursor.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"

namespace Match3Editor {

ENGINE_COMPONENT(PointerButton);

namespace {

engine::Cursor::Shape ShapeOf(PointerType type) {
  switch (type) {
    case PointerType::SpawnPattern:
      return engine::Cursor::Shape::Hand;
    case PointerType::Drag:
    case PointerType::Swap:
      return engine::Cursor::Shape::Move;
    case PointerType::None:
      return engine::Cursor::Shape::Arrow;
    default:
      return engine::Cursor::Shape::Crosshair;
  }
}

}  // namespace

void PointerButton::Fields(engine::Archive& a) {
  a("PointerType", type);
  a("CursorTexture", cursorTexture);
}

void PointerButton::OnAwake() {
  node->Get<engine::Button>()->onClick.Subscribe(this, [this] { Click(); });
}

void PointerButton::Click() {
  ServiceLocator::Instance->ToolManager->SetPointerType(type);
  // An empty name skips the lookup and a name without a sprite gives null, so both end in ShapeOf:
  // a Swap button then shows Move.
  if (const auto sprite =
          cursorTexture.empty() ? nullptr : engine::Assets::Find<engine::Sprite>(cursorTexture)) {
    engine::Cursor::Set(sprite);
  } else {
    engine::Cursor::Set(ShapeOf(type));
  }
}

}  // namespace Match3Editor
