/*
 * Gives a drop its picture and its upright stance. SetDropType stores the model and calls the
 * virtual RefreshView, which resets the node and then lets a subclass pick its sprite or its turn.
 * RotateSprites turns the pictures below the node and leaves the node itself alone. SetDropType
 * has to come before a ColorDropView is refreshed, because that reads the type from the model.
 */
#include "match3/view/pieces/DropView.h"

#include "engine/content/Asset.h"
#include "engine/render/SpriteRenderer.h"
#include "match3/model/drops/DropModel.h"
#include "tools/DebugManager.h"

namespace Match3 {

using namespace engine;

ENGINE_COMPONENT(ColorDropView);
ENGINE_COMPONENT(TeacupDropView);
ENGINE_COMPONENT(PowerUpDropView);
ENGINE_COMPONENT(AlmondDropView);

void DropViewSet::Fields(Archive& a) {
  a("sprites", sprites);
  a("glows", glows);
}

void DropView::SetDropType(DropModel* drop) {
  model = drop;
  RefreshView();
}

void DropView::RefreshView() {
  node->localScale = Vec3(1);
  node->localPosition = Vec3(0);
  node->localEuler = Vec3(0);
}

void DropView::RotateSprites(Vec3 eulerAngles) {
  // Every sprite gets the same local turn, so one nested under another would be turned twice.
  // Views made of several sprites override this and turn a common root.
  for (const auto& sprite : node->GetAllInChildren<SpriteRenderer>()) sprite->node->localEuler = eulerAngles;
}

void ColorDropView::Fields(Archive& a) {
  a("dropSpriteRenderer", dropSpriteRenderer);
  a("colors", colors);
}

void ColorDropView::RefreshView() {
  DropView::RefreshView();
  // A type that is no colour keeps the sprite it had, and the index below stays within 0 to 5.
  if (!IsColor(model->type)) return;
  const int index = static_cast<int>(model->type) - 1;
  // The debug panel may have chosen another look of the colours.
  const auto chosen = DebugManager::Instance ? DebugManager::Instance->GetSelectedDropSprite(index) : nullptr;
  dropSpriteRenderer->sprite = chosen ? chosen : colors[index];
}

void TeacupDropView::Fields(Archive& a) { a("rotationRoot", rotationRoot); }

void TeacupDropView::RotateSprites(Vec3 eulerAngles) { rotationRoot->localEuler = eulerAngles; }

void PowerUpDropView::Fields(Archive& a) { a("rotationRoot", rotationRoot); }

void PowerUpDropView::RefreshView() {
  DropView::RefreshView();
  // Passes zero through the override below, so the firework's quarter turn is put on or taken off
  // to suit the new type.
  ResetSpriteRotations();
}

void PowerUpDropView::RotateSprites(Vec3 eulerAngles) {
  // No model yet counts as not vertical. An angle of 90 gives the root 0 for a vertical firework
  // and 90 for any other power-up.
  const bool isVertical = model && model->type == DropType::FireworkVertical;
  rotationRoot->localEuler = eulerAngles + Vec3(0, 0, isVertical ? -90 : 0);
}

}  // namespace Match3
