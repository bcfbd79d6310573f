/*
 * Reads the command line into the options of the game and of the window, then either prepares the
 * drawing code and quits, or brings up the game and runs its window until that returns. Slow work
 * is started early, on the side, and is waited for only where it is needed.
 */
#include <CLI/CLI.hpp>

#include "app/GameEnvironment.h"
#include "app/SceneFlow.h"
#include "app/startup/Preloader.h"
#include "engine/Window.h"
#include "engine/audio/Audio.h"
#include "engine/scene/Scenes.h"

int main(int argc, char** argv) {
  quimbrell::GameEnvironment::Options game{.isBackendStartedAside = true};
  engine::Window::Options view{.title = "Quimbrell"};
  // Starts from the window's defaults, so leaving out --size writes the same numbers back after
  // parsing.
  std::pair size(view.width, view.height);

  CLI::App app("A match-3 and café game. F11 switches to full screen and back.", "quimbrell");
  app.add_option("--profile", game.profileFolder, "The folder of the saves")
      ->type_name("DIR")
      ->capture_default_str();
  app.add_option("--backend", game.backendUrl, "A backend to use in place of the built-in one")
      ->type_name("URL");
  // The text splits at the x, so 1280x720 gives a width of 1280 and a height of 720, each checked
  // against the range.
  app.add_option("--size", size, "Of the window, as 1280x720")
      ->type_name("WxH")
      ->delimiter('x')
      ->allow_extra_args(false)
      ->check(CLI::Range(1, 16384));
  app.add_flag("--fullscreen", view.fullScreen, "Start in full screen");
  app.add_flag("--dev", game.isDevelopment, "Run as the Development platform, where everyone may cheat");
  bool editor = false;
  app.add_flag("--editor", editor, "Open the level editor, on the Development platform");
  bool isPreparing = false;
  app.add_flag(
      "--prepare-drawing", isPreparing,
      "Make the renderer's code for what the window draws at that size, which it keeps on the disk for "
      "the starts after, and quit: ./play does so once it has built the game");
  app.add_flag_callback(
      "--verbose", [] { engine::Log::printLevel = engine::LogType::Info; }, "Print the whole log");
  // Returns from main by itself on --help or a bad argument, so nothing below runs then.
  CLI11_PARSE(app, argc, argv);
  std::tie(view.width, view.height) = size;
  if (editor) {
    game.isDevelopment = true;
    quimbrell::Preloader::openInstead = quimbrell::SceneNames::Match3Editor;
  }

  try {
    if (isPreparing) {
      engine::Window::MakeDrawingCodeAhead(view);
      return EXIT_SUCCESS;
    }
    // Declared first, so it is destroyed last: the jthread joins only after the window, the audio
    // and the environment are gone.
    const std::jthread driver = engine::Window::LoadDriverAhead();
    quimbrell::GameEnvironment environment(game);
    engine::Random::Seed(std::random_device()());
    const engine::Audio audio;
    quimbrell::Preloader::DecodeArtAhead();
    engine::Window window(view);
    // The backend was told to start aside, so the first scene must not load before this wait ends.
    environment.AwaitBackend();
    engine::Scenes::Load(quimbrell::SceneNames::Welcome);
    window.Run();
  } catch (const std::exception& error) {
    fmt::print(stderr, "{}\n", error.what());
    return EXIT_FAILURE;
  }
  return EXIT_SUCCESS;
}
