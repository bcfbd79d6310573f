#pragma once

#include <vector>

#include "engine/scene/Component.h"

namespace engine {
class Button;
class Dropdown;
class Image;
class Label;
class Toggle;
}  // namespace engine

namespace Match3Editor {

class Square;

// The pattern editor of one spawner or ice-cream machine at a time: its slots are painted with the current
// tool like squares, and its order and flags are set beside them.
class SpawnPatternPanel : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

  void Open(Square& square);
  void Close(const Square& square);
  void HideAll();

 private:
  void OnAwake() override;
  void OnUpdate() override;
  void Show();

  engine::Ref<engine::Label> Text;
  engine::Ref<engine::Dropdown> Dropdown;
  engine::Ref<engine::Toggle> ImmediateToggle;
  engine::Ref<engine::Toggle> GeneratorToggle;
  engine::Ref<engine::Button> CopyButton;
  engine::Ref<engine::Button> PasteButton;
  engine::Ref<engine::Node> Slots;

  Square* square = nullptr;
  bool showing = false;
};

}  // namespace Match3Editor
