#include "app/startup/WelcomeSceneLoader.h"

#include "app/SceneFlow.h"
#include "core/localization/LocalizationManager.h"
#include "core/utils/TimerHelper.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/render/Texture.h"
#include "engine/ui/Label.h"

namespace quimbrell {

using engine::Time;

namespace {

engine::Routine MarkSecondFrame() {
  co_await engine::NextFrame();
  WelcomeSceneLoader::SecondFrameTime = static_cast<float>(Time::Realtime());
}

// The title draws its art from its first frame, and a frame that draws a picture still being decoded waits
// for it. Its decodes, begun as the window opened, are most often done by then; on a first start after the
// content has left the system's memory they read it from the disk, and the title's first frame stood 9 ms
// on the decode of its buttons (21.7 ms in all). Until they are done, this scene's own frames are shown.
engine::Routine LoadTitleOnceItsArtIsDecoded() {
  co_await engine::While(engine::Texture::IsDecodingAhead);
  TimerHelper::StartTimer("PreLoaderScene", "LoadScene");
  engine::Scenes::Load(SceneNames::Preloader)->completed.Subscribe(engine::Owner::Forever(), [] {
    TimerHelper::EndTimer("PreLoaderScene", "LoadScene");
  });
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

  engine::Run(engine::Owner::Forever(), LoadTitleOnceItsArtIsDecoded());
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
