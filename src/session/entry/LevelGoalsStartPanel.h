#pragma once

#include "engine/injection/Inject.h"
#include "engine/scene/Node.h"

namespace engine {
class RectTransform;
class Template;
}  // namespace engine

namespace Match3 {
class LevelManager;
}  // namespace Match3

namespace quimbrell {

// The strip of goals that slides over the board as a level starts.
class LevelGoalsStartPanel : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

  void Init();
  // Each takes half a second.
  void Show();
  void Hide();

 private:
  engine::Inject<Match3::LevelManager> levelManager;

  engine::Ref<engine::RectTransform> rectTransform;
  engine::Ref<engine::Node> layout;
  std::shared_ptr<engine::Template> goalItemTemplate;
};

}  // namespace quimbrell
