#pragma once

#include "engine/content/Template.h"

namespace engine {
class Image;
class SpriteRenderer;
class Texture;
struct Sprite;
}  // namespace engine

// Shortcuts for making and placing nodes from code. Positions are local to the parent.
namespace quimbrell::Utils {

using NodeRef = engine::Ref<engine::Node>;

NodeRef CreateSceneObject(std::string name, engine::Vec3 position = {}, NodeRef parent = nullptr);
// These two warn and give nothing when there is no original.
NodeRef InstantiateSceneObject(const std::shared_ptr<engine::Template>& original, engine::Vec3 position = {},
                               NodeRef parent = nullptr);
NodeRef InstantiateTemplate(const std::string& name, engine::Vec3 position = {}, NodeRef parent = nullptr);
NodeRef InstantiateUITemplate(std::string copyName, const std::string& templatePath, NodeRef parent);

// The whole texture, standing on its bottom edge, one pixel to a unit.
std::shared_ptr<engine::Sprite> GetSpriteFromTexture(const std::shared_ptr<engine::Texture>& texture);
void SetSpriteFromTexture(engine::SpriteRenderer& renderer, std::shared_ptr<engine::Sprite> sprite,
                          int sortingOrder = 0, const std::string& sortingLayer = {});
// Shows a picture of "Textures/", as large as fits the box.
void SetSpriteOfImage(engine::Image& image, const std::string& texturePath, engine::Vec2 box);
// Adds copies to the right of it and above it until they cover that much.
void TileSprite(engine::SpriteRenderer& renderer, engine::Vec2 amount);

// What the main camera sees, in world units.
engine::Rect ScreenRect();
// x and y run from 0 to 1 across a screen-sized rectangle round the centre.
void SetPositionRelativeToCenter(engine::Node& target, engine::Vec2 center, float x, float y);
void ResizeSpriteByScreenWidth(engine::Node& sprite);

}  // namespace quimbrell::Utils
