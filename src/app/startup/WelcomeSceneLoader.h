#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Label;
}

namespace quimbrell {

// The first scene: something to look at while the preloader and the managers are made.
class WelcomeSceneLoader : public engine::Component {
 public:
  // In seconds since the process started.
  static inline float FirstFrameTime = 0;
  static inline float SecondFrameTime = 0;

 private:
  void OnStart() override;
};

// A label for before there is anyone to translate.
class WelcomeSceneLoadingText : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

 private:
  void OnStart() override;

  engine::Ref<engine::Label> Text;
  std::map<std::string, std::string> LanguageKeysToLoadingTexts;
};

}  // namespace quimbrell
