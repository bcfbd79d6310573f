#pragma once

namespace quimbrell {

namespace SceneNames {
inline constexpr char Welcome[] = "WelcomeScene";
inline constexpr char Preloader[] = "PreLoader";
inline constexpr char Main[] = "MainScene";
inline constexpr char Match3[] = "Match3Scene";
inline constexpr char Match3Editor[] = "Match3EditorScene";
inline constexpr char Loading[] = "LoadingScene";
inline constexpr char Quit[] = "QuitScene";
}  // namespace SceneNames

// Every scene that can be switched to fires this once it is fit to be seen. Until then the curtain stays
// shut.
struct SceneReadySignal {};

// The curtain has opened and is gone.
struct LoadingSceneAnimationFinishedSignal {};

// The main scene is alone on screen, its HUD shows and its start checks have queued their popups.
struct MainSceneLoaderCompleteSignal {};

}  // namespace quimbrell
