#pragma once

#include "engine/injection/Inject.h"
#include "engine/scene/Node.h"
#include "match3/model/Vocabulary.h"

namespace engine {
class Image;
class Label;
struct Sprite;
}  // namespace engine

namespace Match3 {
class LevelManager;
}  // namespace Match3

namespace quimbrell {

// Dresses its node for the difficulty of the level at hand, once, as soon as the levels are known.
class LevelDifficultyChanger : public engine::Component {
 public:
  virtual void Check() = 0;

 protected:
  // One value for each difficulty, authored as normalLevelX, hardLevelX and superHardLevelX.
  template <class T>
  struct Choice {
    void Fields(engine::Archive& a, const std::string& suffix) {
      a("normalLevel" + suffix, values[0]);
      a("hardLevel" + suffix, values[1]);
      a("superHardLevel" + suffix, values[2]);
    }
    const T& Active() const { return values[ActiveIndex()]; }

    std::array<T, 3> values{};
  };

 private:
  static std::size_t ActiveIndex();

  void OnStart() override;

  engine::Inject<Match3::LevelManager> levelManager;
};

// Any of the three nodes may be left out.
class LevelDifficultyObjectEnabler : public LevelDifficultyChanger {
 public:
  void Fields(engine::Archive& a) override { objects.Fields(a, "Obj"); }
  void Check() override;

 private:
  Choice<engine::Ref<engine::Node>> objects;
};

class LevelDifficultyImageChanger : public LevelDifficultyChanger {
 public:
  void Fields(engine::Archive& a) override;
  void Check() override;

 private:
  engine::Ref<engine::Image> image;
  Choice<std::shared_ptr<engine::Sprite>> sprites;
};

// These two work on the label of their own node.
class LevelDifficultyTextColorChanger : public LevelDifficultyChanger {
 public:
  void Fields(engine::Archive& a) override { colors.Fields(a, "Color"); }
  void Check() override;

 protected:
  Choice<engine::Color> colors;
};

class LevelDifficultyOutlineColorChanger : public LevelDifficultyTextColorChanger {
 public:
  void Check() override;
};

// What a font material gives a label: the width and colour of its outline.
struct LabelMaterial {
  void Fields(engine::Archive& a);

  float outline = 0;
  engine::Color outlineColor{0, 0, 0, 1};
};

// Authored as child elements: <normalLevelMaterial outline="6" outlineColor="#8a3c12"/>.
class LevelDifficultyLabelOutlineChanger : public LevelDifficultyChanger {
 public:
  void Fields(engine::Archive& a) override { materials.Fields(a, "Material"); }
  void Check() override;

 private:
  Choice<LabelMaterial> materials;
};

}  // namespace quimbrell
