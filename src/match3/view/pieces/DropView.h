#pragma once

#include "engine/scene/Component.h"

namespace engine {
struct Sprite;
class SpriteRenderer;
}  // namespace engine

namespace Match3 {

struct DropModel;

// One look of the drops, among which the debug menu chooses.
struct DropViewSet {
  void Fields(engine::Archive& a);

  std::vector<std::shared_ptr<engine::Sprite>> sprites;
  std::vector<std::shared_ptr<engine::Sprite>> glows;
};

// A drop's sprites. They are turned against the drop, so that it stays upright whichever way its clip points.
class DropView : public engine::Component {
 public:
  virtual void SetDropType(DropModel* drop);
  virtual void RefreshView();
  void ResetSpriteRotations() { RotateSprites(engine::Vec3(0)); }
  void RotateSprites(float degrees) { RotateSprites(engine::Vec3(0, 0, degrees)); }
  virtual void RotateSprites(engine::Vec3 eulerAngles);

 protected:
  DropModel* model = nullptr;
};

class ColorDropView : public DropView {
 public:
  void Fields(engine::Archive& a) override;
  void RefreshView() override;

 private:
  engine::Ref<engine::SpriteRenderer> dropSpriteRenderer;
  std::array<std::shared_ptr<engine::Sprite>, 6> colors;
};

// A drop of several sprites, which are turned as one.
class TeacupDropView : public DropView {
 public:
  using DropView::RotateSprites;

  void Fields(engine::Archive& a) override;
  void RotateSprites(engine::Vec3 eulerAngles) override;

 private:
  engine::Ref<engine::Node> rotationRoot;
};

// The same, and it stands the vertical firework on end.
class PowerUpDropView : public DropView {
 public:
  using DropView::RotateSprites;

  void Fields(engine::Archive& a) override;
  void RefreshView() override;
  void RotateSprites(engine::Vec3 eulerAngles) override;

 private:
  engine::Ref<engine::Node> rotationRoot;
};

class AlmondDropView : public DropView {};

}  // namespace Match3
