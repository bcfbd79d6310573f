#include "app/startup/WelcomeSceneLoader.h"

#include "app/SceneFlow.h"
#include "core/localization/LocalizationManager.h"
#include "core/utils/TimerHelper.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/ui/Label.h"

namespace quimbrell {

using engine::Time;

namespace {

engine::Routine MarkSecondFrame() {
  co_await engine::NextFrame();
  WelcomeSceneLoader::SecondFrameTime = static_cast<float>(Time::Realtime());
}

}  // namespace

ENGINE_COMPONENT(WelcomeSceneLoader);
ENGINE_COMPONENT(WelcomeSceneLoadingText);

// What is begun here ends after this scene has gone.
void WelcomeSceneLoader::OnStart() {
  Time::SetTargetFrameRate(60);
  // Until the café is ready beneath the title, whose frames the player only watches.
  engine::Application::SetBackgroundLoadingPriority(engine::ThreadPriority::High);
  engine::Application::SetFramesPaced(false);
  FirstFrameTime = static_cast<float>(Time::Realtime());

  TimerHelper::StartTimer("PreLoaderScene", "LoadScene");
  engine::Scenes::Load(SceneNames::Preloader)->completed.Subscribe(engine::Owner::Forever(), [] {
    TimerHelper::EndTimer("PreLoaderScene", "LoadScene");
  });
  engine::Run(engine::Owner::Forever(), MarkSecondFrame());
}

void WelcomeSceneLoadingText::Fields(engine::Archive& a) {
  a("Text", Text);
  a("LanguageKeysToLoadingTexts", LanguageKeysToLoadingTexts);
}

void WelcomeSceneLoadingText::OnStart() {
  const auto text = LanguageKeysToLoadingTexts.find(LocalizationManager::GetActiveLanguageCode());
  Text->SetText(text == LanguageKeysToLoadingTexts.end() ? "Loading..." : text->second);
}

}  // namespace quimbrell
