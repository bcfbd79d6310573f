/*
 * Makes nodes from scratch, from templates or as copies, and fits sprites to a box, an area or the
 * main camera's view. InstantiateTemplate only looks up the original and leaves the rest to
 * InstantiateSceneObject, while the UI variant has the engine load by path and takes no position.
 * The last two functions measure against ScreenRect, so they need a main camera.
 */
#include "core/utils/SceneUtils.h"

#include "core/utils/Utils.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"

namespace quimbrell::Utils {
namespace {

using engine::Sprite;
using engine::Vec2;
using engine::Vec3;

constexpr char templateFolder[] = "Prefabs/";

NodeRef PlacedAt(NodeRef node, Vec3 position) {
  node->localPosition = position;
  return node;
}

}  // namespace

NodeRef CreateSceneObject(std::string name, Vec3 position, NodeRef parent) {
  return PlacedAt(engine::Node::Create(std::move(name), parent), position);
}

NodeRef InstantiateSceneObject(const std::shared_ptr<engine::Template>& original, Vec3 position,
                               NodeRef parent) {
  if (!original) {
    engine::Log::Warning("The object to instantiate is absent");
    return nullptr;
  }
  const NodeRef copy = engine::Instantiate(original);
  // The parent comes before the position: keeping the world pose recalculates the local position,
  // which the next line then replaces with the one asked for.
  copy->SetParent(parent, engine::Node::KeepWorldPose);
  return PlacedAt(copy, position);
}

NodeRef InstantiateTemplate(const std::string& name, Vec3 position, NodeRef parent) {
  // GetAssetAtPath turns a failed lookup into null, so a wrong name ends in the warning below and
  // not in an exception.
  if (const auto original = GetAssetAtPath<engine::Template>(templateFolder + name)) {
    return InstantiateSceneObject(original, position, parent);
  }
  engine::Log::Warning("There is no template named " + name);
  return nullptr;
}

NodeRef InstantiateUITemplate(std::string copyName, const std::string& templatePath, NodeRef parent) {
  const NodeRef copy = engine::Instantiate(templateFolder + templatePath, parent);
  copy->name = std::move(copyName);
  copy->localScale = Vec3(1);
  return copy;
}

std::shared_ptr<Sprite> GetSpriteFromTexture(const std::shared_ptr<engine::Texture>& texture) {
  const auto sprite = std::make_shared<Sprite>();
  sprite->texture = texture;
  sprite->rect.max = texture->Size();
  sprite->pivot = {0.5f, 0};
  sprite->pixelsPerUnit = 1;
  return sprite;
}

void SetSpriteFromTexture(engine::SpriteRenderer& renderer, std::shared_ptr<Sprite> sprite, int sortingOrder,
                          const std::string& sortingLayer) {
  renderer.sprite = std::move(sprite);
  renderer.sorting.order = sortingOrder;
  // An empty name leaves the renderer on its present layer, whereas the order is overwritten in
  // either case.
  if (!sortingLayer.empty()) renderer.sorting.layer = sortingLayer;
}

void SetSpriteOfImage(engine::Image& image, const std::string& texturePath, Vec2 box) {
  const auto sprite = GetAssetAtPath<Sprite>("Textures/" + texturePath);
  if (sprite) {
    // How often the canvas fits each way. The smaller ratio keeps the proportions: a 200 by 100
    // canvas in a 100 by 100 box gives 0.5 and 1, and so is shown at 100 by 50.
    const Vec2 room = box / sprite->CanvasSize();
    image.rect->SetSize(sprite->CanvasSize() * std::min(room.x, room.y));
  }
  image.SetSprite(sprite);
}

void TileSprite(engine::SpriteRenderer& renderer, Vec2 amount) {
  const NodeRef first = renderer.node;
  const Vec2 size = renderer.sprite->WorldSize();
  // Rounded up, so that the last tile may reach past the edge: 250 by 100 with tiles of 100 by 100
  // takes 3 columns and 1 row, which means two copies.
  const glm::ivec2 count = glm::ceil(amount / size);
  for (int column = 0; column < count.x; ++column) {
    // The original already fills column 0, row 0, so the first column starts at row 1.
    for (int row = column == 0 ? 1 : 0; row < count.y; ++row) {
      PlacedAt(engine::Instantiate(first, first->Parent()),
               first->localPosition + Vec3(size * Vec2(column, row), 0));
    }
  }
}

engine::Rect ScreenRect() {
  const auto camera = engine::Camera::Main();
  return {camera->ScreenToWorld({0, 0}), camera->ScreenToWorld(engine::Screen::Size())};
}

void SetPositionRelativeToCenter(engine::Node& target, Vec2 center, float x, float y) {
  // Half is subtracted so that 0.5 lands on the centre: on a view 10 units wide, an x of 0.75 lies
  // 2.5 to the right of it. The depth is kept.
  target.SetPosition({center + ScreenRect().Size() * (Vec2(x, y) - 0.5f), target.Position().z});
}

void ResizeSpriteByScreenWidth(engine::Node& sprite) {
  // The local rectangle leaves the scale out, so repeated calls agree: a sprite 4 wide in a view
  // of 10 gets 2.5 each time. The height does not follow.
  sprite.localScale.x = ScreenRect().Size().x / sprite.Get<engine::SpriteRenderer>()->LocalRect().Size().x;
}

}  // namespace quimbrell::Utils
